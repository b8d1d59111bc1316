// Every example of the file-list primary commands' help (help_fpcmd.txt)
// runs on a file list of a small folder and is accepted: no refusal (a
// message with the exclamation or hand beep), and the command word is not
// handed on whole to the global commands, as a word no list command knows
// would be. CHANGE, FIND and SEARCH keep the files that hold their string.
// The examples of ALLLOWER, ALLUPPER, PRINTLIST, RESET and SELECT do what
// their topics say: the files renamed, the list printed, the marks gone,
// the named files opened.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "core/front_end.h"
#include "core/platform.h"
#include "core/variables.h"
#include "filelist/file_list.h"
#include "filelist/file_list_cmd.h"
#include "filelist/file_list_lcmd.h"
#include "support/fake_front_end.h"
#include "support/help_examples.h"
#include "support/recording_printer.h"
#include "support/test_files.h"

namespace {

class HelpFileListExamplesTest : public SessionTest {
protected:
    ScratchDir dir;
    RecordedPrint printed;

    void SetUp() override
    {
        SessionTest::SetUp();
        const char* defaults[][2] = {
            {"ZFLIST.TYPE", "*.*"},          {"ZFLIST.DIRMASK", "*.*"},       {"ZFLIST.RECURS", "FALSE"},
            {"ZFLIST.SHOW.DIRS", "TRUE"},    {"ZFLIST.SHOW.FILES", "TRUE"},   {"ZFLIST.SHOW.HIDDEN", "FALSE"},
            {"ZFLIST.SHOW.SYSTEM", "FALSE"}, {"ZFLIST.EXTSEPARATE", "TRUE"},  {"ZFLIST.MAXWIDTHNAME", "30"},
            {"ZFLIST.MAXWIDTHEXT", "6"},     {"ZFLIST.MAXENTRIES", "30000"},  {"ZFLIST.SORT", "NAME ASCENDING"},
            {"ZFLIST.FORMAT.DATE", "USA"},   {"ZFLIST.INCLUDE.ACTION", "TRUE"}, {"ZFLIST.CONFIRMDELETE", "TRUE"},
        };
        for (auto& d : defaults)
            VarSetValue(session, d[0], d[1]);
        dir.MakeDir("TEMP");
        dir.MakeDir("SRC");
        const std::string src = dir.Join("SRC");
        dir.Write("SRC\\PAYROLL.CBL", "       CALL \"DATEPGM\" USING WS-DATE.\r\n       COPY OLDLIB.\r\n");
        dir.Write("SRC\\INVOICE.TXT", "Invoice 17\r\n");
        dir.Write("SRC\\DATES.CPY", "       01  WS-DATE PIC X(8).\r\n");
        dir.Write("SRC\\TOTALS.CPY", "       01  WS-TOTAL PIC 9(8).\r\n");
        VarSetValue(session, "ZFLIST.PATH", src.c_str());
        // PRINTLIST prints as on a user's printer, with a shipped style.
        VarSetValue(session, "ZPATH.PRINTSTYLES", ShippedProfilesFolder().c_str());
        VarSetValue(session, "ZPRNSTYLE", "DEFAULT");
        fe.printRecord = &printed;
        fe.printerReady = true;
    }

    void TearDown() override
    {
        FileListsDestroyAll(session);
        SessionTest::TearDown();
    }

    // The example's file names moved into the scratch folder.
    std::string Localised(std::string command)
    {
        const std::string drive = "C:\\";
        for (size_t at = command.find(drive); at != std::string::npos; at = command.find(drive, at)) {
            command.replace(at, drive.size(), dir.path() + "\\");
            at += dir.path().size() + 1;
        }
        return command;
    }

    std::string Refusals()
    {
        std::string out;
        for (const RecordedMessage& m : fe.messages)
            if (m.beep >= BEEP_EXCLAMATION)
                out += m.text + "\n";
        return out;
    }

    // The files the list shows, separated by blanks.
    std::string Files()
    {
        std::string out;
        FileListRec* rec = FileListStackTop(session);
        for (DirEntry* e = rec != nullptr ? FileListFirstVisible(rec) : nullptr; e != nullptr;
             e = FileListNextVisible(rec, e))
            if (!e->isDirectory)
                out += (out.empty() ? "" : " ") + std::string(e->name);
        return out;
    }

    // The files of the source folder on disk, as the folder names them.
    std::string OnDisk()
    {
        std::vector<std::string> names;
        PlatDirEntry entry;
        PlatDirScan* scan = PlatDirFirst(dir.Join("SRC\\*").c_str(), &entry);
        for (bool more = scan != nullptr; more; more = PlatDirNext(scan, &entry))
            if ((entry.attributes & PLAT_ATTR_DIRECTORY) == 0)
                names.push_back(entry.name);
        if (scan != nullptr)
            PlatDirClose(scan);
        std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
            return _stricmp(a.c_str(), b.c_str()) < 0;
        });
        std::string out;
        for (const std::string& n : names)
            out += (out.empty() ? "" : " ") + n;
        return out;
    }

    // The one example line of a topic.
    std::string ExampleOf(const std::string& topic)
    {
        for (const HelpExample& ex : HelpExamples("help_fpcmd.txt"))
            if (ex.topic == topic && ex.intro.rfind("Example", 0) == 0 && !ex.lines.empty())
                return ex.lines[0];
        ADD_FAILURE() << "no example for " << topic;
        return "";
    }

    // A fresh list of the source folder with the fake front end's records
    // emptied.
    void FreshList()
    {
        FileListsDestroyAll(session);
        VarSetValue(session, "ZFLIST.PATH", dir.Join("SRC").c_str());
        ASSERT_EQ(FileListCreate(session, 1), 0);
        fe.Clear();
    }

    DirEntry* Entry(const char* name)
    {
        return FileListFindEntry(session, dir.Join(std::string("SRC\\") + name).c_str());
    }

    std::string HandedOn(const std::string& command)
    {
        for (const RecordedCommand& c : fe.commands)
            if (c.text == command)
                return c.text;
        return "";
    }
};

TEST_F(HelpFileListExamplesTest, EveryExampleIsAccepted)
{
    int run = 0;
    for (const HelpExample& ex : HelpExamples("help_fpcmd.txt")) {
        if (ex.intro.rfind("Example", 0) != 0)
            continue;
        for (const std::string& line : ex.lines) {
            if (line.empty())
                continue;
            // A fresh list of the source folder (PARENT moves the list up).
            FileListsDestroyAll(session);
            VarSetValue(session, "ZFLIST.PATH", dir.Join("SRC").c_str());
            ASSERT_EQ(FileListCreate(session, 1), 0);
            fe.Clear();
            fe.askAnswers.push_back(ANSWER_YES); // CHANGE asks before it changes every file
            const std::string command = Localised(line);
            FileListCommand(session, command.c_str());
            run++;
            EXPECT_EQ(Refusals(), "") << ex.Where() << ": " << line;
            EXPECT_EQ(HandedOn(command), "") << ex.Where() << ": " << line;
            // What the help says the searches leave in the list.
            const struct {
                const char* topic;
                const char* files;
            } kept[] = {{"CHANGE", "PAYROLL.CBL"}, {"FIND", "PAYROLL.CBL"}, {"SEARCH", "INVOICE.TXT"}};
            for (const auto& k : kept) {
                if (ex.topic == k.topic) {
                    EXPECT_EQ(Files(), k.files) << ex.Where() << ": " << line;
                }
            }
        }
    }
    EXPECT_GT(run, 20);
    // CHANGE changed the file it kept.
    EXPECT_NE(ReadFileBytes(dir.Join("SRC\\PAYROLL.CBL")).find("COPY NEWLIB."), std::string::npos);
}

// ALLLOWER and ALLUPPER rename the files on disk (after their question is
// answered OK) and the list, read again, shows the new names; Cancel
// renames nothing.
TEST_F(HelpFileListExamplesTest, CaseRenamesChangeTheFilesAndTheList)
{
    const struct {
        const char* topic;
        int answer;
        const char* question;
        const char* names;
    } cases[] = {
        {"ALLLOWER", ANSWER_CANCEL, "Rename ALL files in current list to ALL lowercase?",
         "DATES.CPY INVOICE.TXT PAYROLL.CBL TOTALS.CPY"},
        {"ALLLOWER", ANSWER_OK, "Rename ALL files in current list to ALL lowercase?",
         "dates.cpy invoice.txt payroll.cbl totals.cpy"},
        {"ALLUPPER", ANSWER_OK, "Rename ALL files in current list to ALL uppercase?",
         "DATES.CPY INVOICE.TXT PAYROLL.CBL TOTALS.CPY"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.topic) + " answered " + std::to_string(c.answer));
        FreshList();
        fe.askAnswers.push_back(c.answer);
        FileListCommand(session, ExampleOf(c.topic).c_str());
        ASSERT_EQ(fe.questions.size(), 1u);
        EXPECT_NE(fe.questions[0].find(c.question), std::string::npos) << fe.questions[0];
        EXPECT_EQ(Refusals(), "");
        EXPECT_EQ(OnDisk(), c.names);
        EXPECT_EQ(Files(), c.names);
    }
}

// PRINTLIST prints the list's rows on the printer and leaves no list file
// behind.
TEST_F(HelpFileListExamplesTest, PrintListPrintsTheRows)
{
    dir.Write("T.pstl", "HdrShow=FALSE\nTopMarg=0\nLeftMarg=0\n");
    VarSetValue(session, "ZPATH.PRINTSTYLES", dir.path().c_str());
    VarSetValue(session, "ZPRNSTYLE", "T");
    FreshList();
    RecordedPrint record;
    fe.printRecord = &record;
    fe.printerReady = true;
    FileListCommand(session, ExampleOf("PRINTLIST").c_str());
    EXPECT_EQ(Refusals(), "");
    ASSERT_EQ(record.pages.size(), 1u);
    std::string printed;
    for (const std::string& row : record.pages[0])
        printed += row + "\n";
    for (const char* name : {"DATES", "INVOICE", "PAYROLL", "TOTALS"})
        EXPECT_NE(printed.find(name), std::string::npos) << name << " not in:\n" << printed;
    // The list file was only the printout's source.
    EXPECT_EQ(OnDisk(), "DATES.CPY INVOICE.TXT PAYROLL.CBL TOTALS.CPY");
    EXPECT_FALSE(PlatFileExists(dir.Join("TEMP\\$RYXLIST.TXT").c_str()));
    fe.printRecord = nullptr;
}

// RESET takes the pending line commands off the rows and clears the
// selection; the files stay listed.
TEST_F(HelpFileListExamplesTest, ResetClearsTheMarksAndTheSelection)
{
    FreshList();
    FlistMarkEntry(session, Entry("PAYROLL.CBL"), "E");
    FlistMarkEntry(session, Entry("INVOICE.TXT"), "D");
    Entry("DATES.CPY")->selected = 1;
    FileListStackTop(session)->list->selectionPresent = 1;
    ASSERT_STREQ(Entry("PAYROLL.CBL")->pendingCommand.text, "E");
    FileListCommand(session, ExampleOf("RESET").c_str());
    EXPECT_EQ(Refusals(), "");
    for (const char* name : {"DATES.CPY", "INVOICE.TXT", "PAYROLL.CBL", "TOTALS.CPY"}) {
        SCOPED_TRACE(name);
        ASSERT_NE(Entry(name), nullptr);
        EXPECT_STREQ(Entry(name)->pendingCommand.text, "");
        EXPECT_EQ(Entry(name)->selected, 0);
    }
    EXPECT_EQ(FileListStackTop(session)->list->selectionPresent, 0);
    EXPECT_EQ(SListCount(&FileListStackTop(session)->marks), 0);
    EXPECT_EQ(Files(), "DATES.CPY INVOICE.TXT PAYROLL.CBL TOTALS.CPY");
    // The next Enter runs nothing: no file was opened or deleted.
    EXPECT_EQ(OnDisk(), "DATES.CPY INVOICE.TXT PAYROLL.CBL TOTALS.CPY");
}

// SELECT opens the named files: for editing, or for browsing when ZBROWSE
// is TRUE, through the global EDIT or BROWSE (which opens a list of the
// matches for a name with wild cards).
TEST_F(HelpFileListExamplesTest, SelectOpensTheNamedFiles)
{
    const std::string example = ExampleOf("SELECT");
    const std::string operand = example.substr(example.find(' ') + 1);
    for (const char* browse : {"FALSE", "TRUE"}) {
        SCOPED_TRACE(browse);
        FreshList();
        VarSetValue(session, "ZBROWSE", browse);
        FileListCommand(session, example.c_str());
        EXPECT_EQ(Refusals(), "");
        const std::string want = std::string(strcmp(browse, "TRUE") == 0 ? "BROWSE " : "EDIT ") + operand;
        ASSERT_EQ(fe.commands.size(), 1u);
        EXPECT_EQ(fe.commands[0].text, want);
        EXPECT_EQ(fe.commands[0].post, 0);
    }
}

} // namespace
