// Every example of the edit primary and line commands' help
// (help_epcmd.txt, help_elcmd.txt) runs on a small file through the edit
// layer and is accepted: no refusal (a message with the exclamation or
// hand beep), and the command word is one the edit window knows. Where the
// help states what an example does, the test checks that too.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/edit_task.h"
#include "core/line_record.h"
#include "core/undo_journal.h"
#include "core/variables.h"
#include "edit/command_processor.h"
#include "support/edit_scenario.h"
#include "support/help_examples.h"
#include "support/recording_printer.h"
#include "support/test_files.h"

namespace {

// The file every example runs on (a real file, so that SAVE and its kin
// write it): a bit of COBOL, labels .A and .B on lines 2 and 5, and a
// function name for TAGFIND.
const char* const kFixture = "       IDENTIFICATION DIVISION.\r\n"
                             "       PROCEDURE DIVISION.\r\n"
                             "           PERFORM CALC-TOTAL.\r\n"
                             "           MOVE WS-DATE TO WS-OUT.\r\n"
                             "           DISPLAY WS-OUT.\r\n"
                             "int CalcTotal(void)\r\n"
                             "           STOP RUN.\r\n";

// The file with twenty lines more, for the examples that name lines up to
// twenty.
std::string FixtureText()
{
    std::string text = kFixture;
    for (int n = 1; n <= 20; n++)
        text += "      * note " + std::to_string(n) + "\r\n";
    return text;
}

class HelpEditExamplesTest : public EditScenario {
protected:
    ScratchDir scratch;
    std::string profiles;
    RecordedPrint printed;

    void SetUp() override
    {
        EditScenario::SetUp();
        profiles = VarGetValue(session, "ZPATH.FILEPROFILES");
        // The files the examples name, under the scratch folder.
        scratch.MakeDir("SRC");
        scratch.MakeDir("TEMP");
        scratch.MakeDir("BUILD");
        scratch.Write("SRC\\COPYBOOK.CPY", "       01  WS-REC.\r\n           05  WS-A  PIC X.\r\n");
        scratch.Write("SRC\\HEADER.TXT", "header line\r\n");
        scratch.MakeDir("My Files");
        std::string data;
        for (int n = 1; n <= 30; n++)
            data += "data record " + std::to_string(n) + "\r\n";
        scratch.Write("My Files\\data.txt", data);
        scratch.Write("BUILD\\PAYROLL.ERR", "PAYROLL.CBL\r\nPAYROLL.CBL(3) : unknown name CALC-TOTAL\r\n");
        scratch.Write("tags", "CalcTotal\t" + scratch.Join("SRC\\PAYROLL.TXT") + "\t/^int CalcTotal(void)$/;\"\tf\n");
        VarSetValue(session, "ZCTAGSFILE", scratch.Join("tags").c_str());
        VarSetValue(session, "ZCTAGSACTION", "browse");
    }

    // The example's file names moved into the scratch folder.
    std::string Localised(std::string command)
    {
        const std::string drive = "C:\\";
        for (size_t at = command.find(drive); at != std::string::npos; at = command.find(drive, at))
            command.replace(at, drive.size(), scratch.path() + "\\"),
                at += scratch.path().size() + 1;
        return command;
    }

    // A fresh file, the cursor on the data column 2 of data line 3 (the
    // PERFORM line), or on the function name for TAGFIND; a selection of
    // the lines for the commands that work on one.
    void Fresh(const std::string& command)
    {
        CloseAll();
        fe.Clear();
        const std::string word = Word(command);
        // TEMPLATE works in a C source, whose shipped profile binds the C
        // templates: the only ones the installation ships, so the template
        // path holds them alone.
        if (word == "TEMPLATE") {
            VarSetValue(session, "ZPATH.FILEPROFILES", ShippedProfilesFolder().c_str());
            scratch.MakeDir("TPL");
            scratch.MakeDir("TPL\\C");
            for (const char* name : {"SOURCE.tpl", "HEADER.tpl"})
                scratch.Write(std::string("TPL\\C\\") + name,
                              ReadFileBytes(ShippedDistFolder("templates") + "\\C\\" + name));
            VarSetValue(session, "ZPATH.TEMPLATES", scratch.Join("TPL").c_str());
            ASSERT_NE(OpenFile(scratch.Write("SRC\\PAYROLL.C", "int x;\r\n")), nullptr);
            Run({CursorAt(2, 6 + 3)});
            return;
        }
        // PRINT prints as on a user's printer, with a shipped style.
        fe.printRecord = &printed;
        fe.printerReady = word == "PRINT";
        if (word == "PRINT") {
            VarSetValue(session, "ZPATH.PRINTSTYLES", ShippedProfilesFolder().c_str());
            VarSetValue(session, "ZPRNSTYLE", "DEFAULT");
            VarSetValue(session, "ZFLIST.FORMAT.DATE", "USA");
        }
        VarSetValue(session, "ZPATH.FILEPROFILES", profiles.c_str());
        ASSERT_NE(OpenFile(scratch.Write("SRC\\PAYROLL.TXT", FixtureText())), nullptr);
        Run({CursorAt(3, 6 + 1), Cmd(".A"), CursorAt(6, 6 + 1), Cmd(".B")});
        if (word == "TAGFIND")
            Run({CursorAt(7, 6 + 5)}); // on CalcTotal
        else if (word == "MATCH")
            Run({CursorAt(7, 6 + 13)}); // on its (
        else
            Run({CursorAt(4, 6 + 12)});
        if (word == "COPYL")
            Run({TypePrefix(3, "A"), PressEnter()});
        if (word == "UNDO")
            Run({Cmd("UNDO ON"), Cmd("CHANGE STOP HALT ALL")});
        if (word == "UNNUMBER")
            Run("NUMBER COBOL");
        static const char* const kNeedsSelection[] = {"COLSCOPY", "COLSCUT", "COLSDELETE", "COLSINSERT",
                                                      "EXPORT",   "STOLOWER", "STOUPPER",  "SXCLUDE"};
        if (std::find(std::begin(kNeedsSelection), std::end(kNeedsSelection), word) != std::end(kNeedsSelection))
            Run("SELECT BLOCK 2 8 4 16");
        if (word == "COLSPASTE")
            fe.clipboard = "XYZ\r\n";
        if (word == "PASTE")
            fe.clipboard = "pasted line\r\n";
    }

    static std::string Word(const std::string& command)
    {
        std::string word = command.substr(0, command.find(' '));
        std::transform(word.begin(), word.end(), word.begin(), ::toupper);
        return word;
    }

    // The data lines' texts, separated by '/'.
    std::string Texts()
    {
        std::string out;
        for (LineRecord* line = TaskFirstLine(task); line != nullptr; line = LineBelow(line))
            if (LineIsData(line))
                out += (out.empty() ? "" : "/") + LineText(line);
        return out;
    }

    // The refusals among the messages, one a line: the messages with the
    // exclamation or hand beep, but for those that report work done.
    std::string Refusals()
    {
        static const char* const kDone[] = {"cleared, line numbers now OFF", "Data shift incomplete."};
        std::string out;
        for (const RecordedMessage& m : fe.messages) {
            bool done = false;
            for (const char* d : kDone)
                done = done || m.text.find(d) != std::string::npos;
            if (m.beep >= BEEP_EXCLAMATION && !done)
                out += m.text + "\n";
        }
        return out;
    }
};

TEST_F(HelpEditExamplesTest, EveryExampleIsAccepted)
{
    int run = 0;
    // The examples stand under "Example:" or "Examples:" (other indented
    // blocks show the form of a command's operands). The lines of one
    // example run one after the other on one file (a label set by the first
    // is used by the next). A leading & is the command field's: it keeps
    // the command there and hands the rest to the edit window.
    EditSetProfileEditor([](Session*, const char*) {});
    for (const HelpExample& ex : HelpExamples("help_epcmd.txt")) {
        if (ex.intro.rfind("Example", 0) != 0)
            continue;
        Fresh(ex.lines.front());
        for (const std::string& line : ex.lines) {
            if (line.empty())
                continue;
            const std::string command = Localised(line[0] == '&' ? line.substr(1) : line);
            fe.Clear();
            Run(command);
            run++;
            EXPECT_EQ(Refusals(), "") << ex.Where() << ": " << line << "\n" << Messages();
            // A word of the edit window is not handed on whole to the global
            // commands (as a word no table knows would be); a command may
            // run others of its own (CANCEL ends the view with END).
            EXPECT_EQ(("\n" + Commands()).find("\n" + command + "\n"), std::string::npos)
                << ex.Where() << ": " << line;
        }
    }
    EditSetProfileEditor(nullptr);
    EXPECT_GT(run, 60);
}

bool TopicHasExample(const std::string& topic, const std::string& example)
{
    for (const HelpExample& ex : HelpExamples("help_epcmd.txt"))
        if (ex.topic == topic && std::find(ex.lines.begin(), ex.lines.end(), example) != ex.lines.end())
            return true;
    return false;
}

// Every example of the line commands' help (help_elcmd.txt) is accepted:
// each line of an example is typed over the prefix of every second line
// from the second on (so a block has lines between its ends), then Enter
// runs them. A line that starts with a colon is the primary command form.
TEST_F(HelpEditExamplesTest, EveryLineCommandExampleIsAccepted)
{
    int run = 0;
    for (const HelpExample& ex : HelpExamples("help_elcmd.txt")) {
        if (ex.intro.rfind("Example", 0) != 0)
            continue;
        // What the commands work on: the dashed line of the twenty
        // excluded note lines (list position 8) for F, L and S; three note
        // lines above the second line for MD and MDD; the cursor on the line
        // TS splits.
        Fresh(ex.lines.front());
        const std::string word = Word(ex.lines.front().substr(0, ex.lines.front().find_first_of(" 0123456789")));
        int position = 2;
        if (word == "F" || word == "L" || word == "S") {
            Run("EXCLUDE 'note' ALL");
            position = 8;
        }
        if (word == "MD" || word == "MDD")
            Run({CursorAt(3, 6 + 1), Cmd("NOTELINE n1"), Cmd("NOTELINE n2"), Cmd("NOTELINE n3")});
        if (word == "TS")
            Run({CursorAt(3, 6 + 12)});
        fe.Clear();
        std::vector<ScenarioStep> steps;
        for (const std::string& line : ex.lines) {
            const std::string typed = line.substr(0, line.find(' '));
            if (typed.empty())
                continue;
            if (typed[0] == ':') {
                steps.push_back(Cmd(typed));
            } else {
                steps.push_back(TypePrefix(position, typed));
                position += 2;
            }
            run++;
        }
        steps.push_back(PressEnter());
        Run(steps);
        EXPECT_EQ(Refusals(), "") << ex.Where() << "\n" << Messages();
    }
    EXPECT_GT(run, 50);
}

// "SORT 1 8 D 20 30 A sorts by columns 1 to 8 descending and, among lines
// equal there, by columns 20 to 30 ascending."
TEST_F(HelpEditExamplesTest, SortExampleSortsAsItsHelpSays)
{
    const std::string example = "SORT 1 8 D 20 30 A";
    ASSERT_TRUE(TopicHasExample("SORT", example));
    //                        1       9          20
    Open({"AAAAAAAA           zzz", "BBBBBBBB           yyy", "BBBBBBBB           xxx", "AAAAAAAA           aaa"});
    Run(example);
    EXPECT_EQ(Texts(), "BBBBBBBB           xxx/BBBBBBBB           yyy/AAAAAAAA           aaa/"
                           "AAAAAAAA           zzz");
    EXPECT_EQ(Refusals(), "");
}

// "SORT cannot be undone: it empties the UNDO journal."
TEST_F(HelpEditExamplesTest, SortEmptiesTheUndoJournalAsItsHelpSays)
{
    Open({"b", "a", "c"});
    Run("UNDO ON");
    Run({CursorAt(2, 7)});
    Run("CHANGE 'c' 'd' ALL");
    Run("SORT");
    EXPECT_EQ(Texts(), "a/b/d");
    fe.Clear();
    Run("UNDO");
    EXPECT_EQ(Texts(), "a/b/d");
    EXPECT_NE(MessageTexts().find("UNDO journal empty"), std::string::npos) << Messages();
}

} // namespace
