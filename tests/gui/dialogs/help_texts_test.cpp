// The shipped help texts against the tables that open them: every title of
// the table of contents, every row of the quick references, every command
// of the command tables and every topic of the dialog help map must be a
// heading of its file, and the FIND that the help process runs must land on
// that heading (the first line holding "TOPIC: <name>", case ignored as the
// FIND ignores it, is the heading itself, so no longer name and no body
// text comes first).
#include <algorithm>
#include <cctype>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "edit/command_processor.h"
#include "filelist/file_list_cmd.h"
#include "gui/frame/global_cmd.h"
#include "shell/help_topics.h"
#include "support/help_headings.h"
#include "support/test_files.h"

namespace {

std::string Lower(std::string s)
{
    for (char& c : s)
        c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string TrimRight(std::string s)
{
    while (!s.empty() && (s.back() == ' ' || s.back() == '\r'))
        s.pop_back();
    return s;
}

class HelpTextsTest : public ::testing::Test {
protected:
    std::string folder = ShippedDistFolder("help");

    std::vector<std::string> Lines(const char* file)
    {
        std::string bytes = ReadFileBytes(folder + "\\" + file);
        EXPECT_FALSE(bytes.empty()) << file;
        std::vector<std::string> lines;
        std::istringstream in(bytes);
        for (std::string line; std::getline(in, line);)
            lines.push_back(TrimRight(line));
        return lines;
    }

    // The heading the help process's FIND of the text finds: the first line
    // that holds it, case ignored; "" when none does.
    static std::string FoundLine(const std::vector<std::string>& lines, const std::string& heading)
    {
        std::string wanted = Lower(heading);
        for (const std::string& line : lines)
            if (Lower(line).find(wanted) != std::string::npos)
                return line;
        return "";
    }

    void ExpectHeadings(const char* file, const std::vector<std::string>& topics)
    {
        std::vector<std::string> lines = Lines(file);
        for (const std::string& topic : topics) {
            std::string heading = "TOPIC: " + topic;
            EXPECT_EQ(Lower(FoundLine(lines, heading)), Lower(heading)) << file;
        }
    }

    static std::vector<std::string> Names(const CmdTableRow* table)
    {
        std::vector<std::string> names;
        for (const CmdTableRow* row = table; row->name[0] != '\0'; row++)
            names.push_back(row->name);
        return names;
    }

    static std::vector<std::string> ListNames(const char* const* list)
    {
        std::vector<std::string> names;
        for (int i = 0; list[i][0] != '\0'; i++)
            names.push_back(list[i]);
        return names;
    }
};

TEST_F(HelpTextsTest, TableOfContentsHeadingsOfTheManual)
{
    std::vector<std::string> lines = Lines("help_general.txt");
    for (int i = 0; i < HelpTocCount(); i++) {
        std::string heading = TrimRight(HelpTocRow(i));
        EXPECT_EQ(FoundLine(lines, heading), heading);
    }
    // The manual's headings are the rows of the table of contents, each
    // once, and the topics that only ryx3270's table of contents has (the
    // manual serves both programs). (Its chapters need not stand in the
    // same order: a chapter whose topic names begin other topics' names, as
    // DIALOG begins "Dialog Font", comes before them so that the FIND lands
    // on its own heading.)
    static const std::vector<std::string> k3270Only = {"TOPIC: Command Options for RYX3270.EXE",
                                                       "TOPIC: QUEUEMACRO"};
    std::vector<std::string> headings;
    for (const std::string& line : lines) {
        const bool heading =
            line.rfind("CHAPTER: ", 0) == 0 || line.rfind("TOPIC: ", 0) == 0 || line.rfind("SUBTOPIC: ", 0) == 0;
        if (heading && std::find(k3270Only.begin(), k3270Only.end(), line) == k3270Only.end())
            headings.push_back(line);
    }
    std::vector<std::string> rows;
    for (int i = 0; i < HelpTocCount(); i++)
        rows.push_back(TrimRight(HelpTocRow(i)));
    std::sort(headings.begin(), headings.end());
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(headings, rows);
}

TEST_F(HelpTextsTest, EveryCommandOfTheTablesHasATopic)
{
    std::vector<std::string> global = Names(GlobalCmdTable);
    global.insert(global.end(), {"Introduction", "File List"});
    ExpectHeadings("help_gpcmd.txt", global);

    std::vector<std::string> edit = Names(EditCmdTable);
    edit.insert(edit.end(), {"Introduction", ".", ":", "&"});
    ExpectHeadings("help_epcmd.txt", edit);

    std::vector<std::string> fileList = Names(FileListCmdTable);
    fileList.push_back("Introduction");
    ExpectHeadings("help_fpcmd.txt", fileList);
}

// HELP of every word of ryxgui's global command table opens the help file
// of the first command table that knows the word (edit, global, file list,
// as HELP looks), and the FIND there lands on the word's own topic. (The
// same check over ryx3270's table stands beside its help lists.)
TEST_F(HelpTextsTest, HelpOfEveryGlobalCommandLandsOnItsTopic)
{
    const CmdTableRow* const tables[3] = {EditCmdTable, GlobalCmdTable, FileListCmdTable};
    std::vector<std::vector<std::string>> files;
    for (const char* file : HelpCommandFiles)
        files.push_back(HelpHeadingLines(file));
    int words = 0;
    for (const CmdTableRow* row = GlobalCmdTable; row->name[0] != '\0'; row++) {
        const int table = HelpTableOfWord(nullptr, tables, row->name);
        ASSERT_GE(table, 0) << row->name;
        EXPECT_TRUE(HelpTopicFound(files[static_cast<size_t>(table)], row->name))
            << row->name << " in " << HelpCommandFiles[table];
        words++;
    }
    EXPECT_EQ(words, GLOBAL_CMD_ROWS);
}

TEST_F(HelpTextsTest, EveryLineCommandOfTheQuickReferencesHasATopic)
{
    ExpectHeadings("help_elcmd.txt", ListNames(QrfEditLineCmdList));
    ExpectHeadings("help_flcmd.txt", ListNames(QrfFileListLineCmdList));
}

TEST_F(HelpTextsTest, EveryDialogOfTheHelpMapHasItsTopic)
{
    for (const DialogHelpRow* row = DialogHelpMap; row->dialog != nullptr; row++) {
        SCOPED_TRACE(row->dialog);
        // The FIND ignores case: the topic COLORIZATION is the heading
        // "TOPIC: Colorization".
        std::string heading = std::string("TOPIC: ") + row->topic;
        EXPECT_EQ(Lower(FoundLine(Lines(HelpFileOfKey(row->key).c_str()), heading)), Lower(heading));
    }
}

TEST_F(HelpTextsTest, WholeFilesOfTheHelpMenuAreThere)
{
    for (const char* file : {"help_faq.txt", "help_license.txt", "rdme_changes.txt", "rdme_general.txt",
                             "rdme_network.txt", "rdme_microfocus.txt", "ctags_readme.txt", "ctags_gnulicense.txt",
                             "ctags_cmdoptions.txt", "ctags_source.txt"})
        EXPECT_GT(Lines(file).size(), 5u) << file;
}

} // namespace
