/*
 * Runs LOCATE and DELETE as typed command lines on small scenario files and compares the resulting
 * top line, cursor, layout and messages with expected text; the label lookup and the jump to the
 * n-th visible line are also called directly. The task, session and recording front end belong to
 * the fixture and outlive a single table row. Loops over cases therefore close the open files
 * first, and clear the front end where recorded output is checked. In a layout string `>` marks
 * the top line of the view, `-` a hidden line and `Xn` the placeholder of n hidden lines.
 */
#include "edit/locate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/variables.h"
#include "edit/command_processor.h"
#include "support/edit_scenario.h"
#include "support/test_files.h"

namespace {

class LocateTest : public EditScenario {
protected:
    // Twenty data lines: line 8 labelled .A, a NOTE line after line 12,
    // line 15 changed.
    std::vector<std::string> Sample()
    {
        std::vector<std::string> lines;
        // Each data line's text equals its data line number, so a case can read the expected top
        // line straight from the operand. The NOTE line takes a list position but no number: "13"
        // is at list position 14, yet `l 13` still finds it.
        for (int i = 1; i <= 20; i++) {
            std::string text = std::to_string(i);
            if (i == 8)
                text = ".A|" + text;
            if (i == 15)
                text = "chg|" + text;
            lines.push_back(text);
            if (i == 12)
                lines.push_back("NOTE|a note");
        }
        return lines;
    }

    // A failed lookup becomes the text "(null)", so tables can hold hits and misses in the same
    // string column.
    std::string Word(const LineRecord* line) { return line != nullptr ? LayoutWord(line) : "(null)"; }
};

TEST_F(LocateTest, LocateBringsTheLineToTheTop)
{
    // An untouched file opens with the top-of-file line on top, which is why a refused command in
    // a case without setup expects "T".
    const struct {
        const char* before; // sets the view first
        int cursorRow;      // then the cursor row (column 1)
        const char* line;
        const char* top;
        // The cursor column is the data column minus left, plus the prefix width of 6: column 10
        // gives 16, and column 74 gives 80, the last one reached without scrolling. For column 200
        // left becomes 199, the count of columns scrolled off, and the cursor stands at 200 - 199
        // + 6 = 7. A row of 0 means that the cursor stays on the command line.
        int row, col, left;
        const char* messages;
    } cases[] = {
        {"", 0, "locate 5", "5", 0, 0, 0, ""},
        {"", 0, "l 0", "T", 0, 0, 0, ""},
        {"", 0, "l 21", "B", 0, 0, 0, ""},
        {"", 0, "l 999999", "B", 0, 0, 0, ""},
        {"", 0, "l 99999999999999999999", "B", 0, 0, 0, ""},
        // With a column the cursor stands on that column of the line.
        {"", 0, "l 5 10", "5", 1, 16, 0, ""},
        {"", 0, "l 5,10", "5", 1, 16, 0, ""},
        {"", 0, "l 5 , 10", "5", 1, 16, 0, ""},
        {"", 0, "l 5 74", "5", 1, 80, 0, ""},
        // A column beyond the shown ones becomes the first shown column.
        {"", 0, "l 5 200", "5", 1, 7, 199, ""},
        {"", 0, "l 5 255", "5", 1, 7, 254, ""},
        {"", 0, "l 5 X", "T", 0, 0, 0, "[1,2] LOCATE, invalid colume number.\n"},
        {"", 0, "l 5 0", "T", 0, 0, 0, "[1,2] LOCATE, invalid colume number.\n"},
        {"", 0, "l 5 256", "T", 0, 0, 0, "[1,2] LOCATE, colume number greater than maximum record length.\n"},
        {"", 0, "l abc", "T", 0, 0, 0, "[1,2] LOCATE, invalid line number.\n"},
        {"", 0, "l -3", "T", 0, 0, 0, "[1,2] LOCATE, invalid line number.\n"},
        // Labels, compared in upper case.
        {"", 0, "l .a", "8", 0, 0, 0, ""},
        {"", 0, "l .A junk", "8", 0, 0, 0, ""},
        {"", 0, "l .a,5", "8", 0, 0, 0, ""},
        {"", 0, "l .nope", "T", 0, 0, 0, "[0,1] Label '.NOPE' not found.\n"},
        {"", 0, "l .abcdefghijk", "T", 0, 0, 0, "[0,1] Label '.ABCDEFGH' not found.\n"},
        // For LOCATE the special labels are the end lines of the file.
        {"l 9", 0, "l .zf", "T", 0, 0, 0, ""},
        {"l 9", 0, "l .ZFIRST", "T", 0, 0, 0, ""},
        {"", 0, "l .zl", "B", 0, 0, 0, ""},
        {"", 0, "l .zlast", "B", 0, 0, 0, ""},
        {"", 3, "l .zc", "2", 0, 0, 0, ""},
        {"l 9", 0, "l .zcsr", "9", 0, 0, 0, ""},
        {"", 0, "l .zq", "T", 0, 0, 0, "[0,1] Label '.ZQ' not found.\n"},
        // The next special, labelled or changed line after the cursor line.
        {"", 0, "l special", "NOTE:a note", 0, 0, 0, ""},
        {"", 0, "l s", "NOTE:a note", 0, 0, 0, ""},
        {"", 0, "l saved", "NOTE:a note", 0, 0, 0, ""},
        {"l 13", 0, "l special", "B", 0, 0, 0, ""},
        {"l 99", 0, "l special", "B", 0, 0, 0, "[0,1] SPECIAL line not found.\n"},
        {"", 0, "l label", "8", 0, 0, 0, ""},
        {"", 0, "l l", "8", 0, 0, 0, ""},
        {"l 9", 0, "l label", "9", 0, 0, 0, "[0,1] LABEL line not found.\n"},
        {"", 0, "l change", "15", 0, 0, 0, ""},
        {"l 5", 4, "l C", "15", 0, 0, 0, ""},
        {"l 16", 0, "l change", "16", 0, 0, 0, "[0,1] CHANGE line not found.\n"},
    };
    for (const auto& c : cases) {
        CloseAll();
        fe.Clear();
        Open(Sample());
        Run({Cmd(c.before), CursorAt(c.cursorRow, 1)});
        // Drops whatever the setup commands recorded, so that Messages() holds only the output of
        // the command under test.
        fe.Clear();
        // Must be read after the setup run, because that run places the cursor.
        const int rowBefore = TaskCursorRow(task);
        Run(c.line);
        EXPECT_EQ(TopWord(), c.top) << c.line;
        EXPECT_EQ(Messages(), c.messages) << c.line;
        EXPECT_EQ(TaskLeftColumn(task), c.left) << c.line;
        if (c.messages[0] == '\0') {
            EXPECT_EQ(TaskCursorRow(task), c.row) << c.line;
            EXPECT_EQ(TaskCursorCol(task), c.col) << c.line;
            // The focus has to follow the cursor: only a LOCATE with a column moves it into the
            // edit pane.
            EXPECT_EQ(task->focusPane, c.row > 0 ? FOCUS_EDIT : FOCUS_COMMAND) << c.line;
        } else {
            EXPECT_EQ(TaskCursorRow(task), rowBefore) << c.line; // a refusal changes nothing
        }
    }
}

TEST_F(LocateTest, TheColumnCountsFromTheProfileOffset)
{
    // With an Offset of 6 the view starts at left 6 instead of 0. Column 10 is then at cursor
    // column 10 - 6 + 6 = 10, and column 7 is the first one shown. Column 2 lies to the left of
    // that, so left drops to 1 and the cursor goes to 2 - 1 + 6 = 7.
    const struct {
        const char* line;
        int col, left;
    } cases[] = {
        {"l 3 10", 10, 6},
        {"l 3 7", 7, 6},
        // Left of the Offset: that column becomes the first shown one.
        {"l 3 2", 7, 1},
    };
    for (const auto& c : cases) {
        CloseAll();
        ScenarioFile file;
        file.offset = 6;
        Open(Sample(), file);
        Run(c.line);
        EXPECT_EQ(TopWord(), "3") << c.line;
        EXPECT_EQ(TaskCursorRow(task), 1) << c.line;
        EXPECT_EQ(TaskCursorCol(task), c.col) << c.line;
        EXPECT_EQ(TaskLeftColumn(task), c.left) << c.line;
    }
}

TEST_F(LocateTest, AHiddenLineIsShownAndItsPlaceholderRebuilt)
{
    Open({"1", "2", "x .A|3", "x|4", "5"});
    ASSERT_EQ(Layout(), ">T|1|2|X2|-3|-4|5|B");
    Run("locate .a");
    EXPECT_EQ(Layout(), "T|1|2|>3|X1|-4|5|B");
    EXPECT_EQ(TaskLinesChanged(task), 0);
}

TEST_F(LocateTest, LocatedHiddenLineSurvivesDeleteOfTheOthers)
{
    Open({"1", "x .A|2", "x|3", "chg|4"});
    Run({Cmd("locate .a"), Cmd("delete x;foo")});
    EXPECT_EQ(Dump(),
              " TOF *** Top of File ***\n"
              " DATA 1\n"
              ">DATA 2 .A\n"
              " DATA 4 chg\n"
              " BOF *** Bottom of File ***\n"
              "cursor 1,1\n"
              "counts 0/0\n"
              "modified 1\n"
              "command FOO\n");
}

TEST_F(LocateTest, LocateReadsTheWholeFile)
{
    ScratchDir dir;
    // Opening reads only the first part of a large file.
    VarSetValue(session, "ZEDITVIRTUALLOAD", "TRUE");
    std::string bytes;
    for (int i = 1; i <= 30000; i++)
        bytes += "line " + std::to_string(i) + "\r\n";
    const std::string path = dir.Write("big.txt", bytes);
    for (const char* line : {"l 29000", "l .zl"}) {
        CloseAll();
        ASSERT_NE(OpenFile(path), nullptr);
        // Proves that the tail is not loaded yet; otherwise the checks below would pass even if
        // LOCATE read nothing.
        ASSERT_EQ(TaskNthDataLine(task, 30000), nullptr);
        Run(line);
        EXPECT_EQ(TopWord(), line[2] == '.' ? "B" : "line 29000") << line;
        // Checked with ASSERT because LineText on the next statement needs a line.
        ASSERT_NE(TaskNthDataLine(task, 30000), nullptr) << line;
        EXPECT_EQ(LineText(TaskNthDataLine(task, 30000)), "line 30000") << line;
    }
    // `dir` is destroyed at the end of this body, before the fixture's teardown, so the file
    // opened from it is closed here.
    CloseAll();
}

TEST_F(LocateTest, LocateWithoutOperandAsksForTheLine)
{
    // Only DIALOG_BUTTON in the GUI program acts on the value; an empty value then leaves the view
    // alone without a message. Help and return expect no resume frame, while cancel and failure
    // expect one although nothing is located.
    const struct {
        bool gui;
        int result;
        const char* value;
        const char* top;
        int resumes;
        const char* commands;
        const char* messages;
    } cases[] = {
        {true, DIALOG_BUTTON, "4", "4", 1, "", ""},
        {true, DIALOG_BUTTON, "", "T", 1, "", ""},
        {true, DIALOG_BUTTON, "x", "T", 1, "", "[1,2] LOCATE, invalid line number.\n"},
        {true, DIALOG_HELP, "4", "T", 0, "HELP (posted)\n", ""},
        {true, DIALOG_RETURN, "4", "T", 0, "", ""},
        {true, DIALOG_CANCELLED, "4", "T", 1, "", ""},
        {true, DIALOG_FAILED, "4", "T", 1, "", ""},
        // ryx3270's panel replies later, by itself.
        {false, DIALOG_BUTTON, "4", "T", 0, "", ""},
    };
    for (const auto& c : cases) {
        CloseAll();
        fe.Clear();
        session->program = c.gui ? PROGRAM_GUI : PROGRAM_3270;
        Open(Sample());
        // The scripted dialog supplies only a result code. The line number the user would have
        // typed is taken from this variable, so it has to be set before the command runs.
        VarSetValue(session, "Locate.LineNumber", c.value);
        fe.dialogResults.push_back(c.result);
        Run("locate");
        // Both programs must ask for the panel exactly once; ASSERT also guards the index below.
        ASSERT_EQ(fe.dialogs.size(), 1u);
        EXPECT_EQ(fe.dialogs[0], "locate");
        EXPECT_EQ(TopWord(), c.top) << c.result;
        int resumes = 0;
        for (const RecordedFrame& f : fe.frames)
            resumes += f.op == "resume" ? 1 : 0;
        EXPECT_EQ(resumes, c.resumes) << c.result;
        EXPECT_EQ(Commands(), c.commands) << c.result;
        EXPECT_EQ(Messages(), c.messages) << c.result;
    }
}

TEST_F(LocateTest, LabelFindLineResolvesNamesAndSpecialLabels)
{
    // `.AB` lies between the existing `.A` and `.ABC`, so it catches a lookup that matches by
    // prefix in either direction. The NOTE lines at both ends show that `.ZF` and `.ZL` skip
    // special lines. For `.ZC`, row 4 counts T, the NOTE, 1 and then 2.
    const struct {
        const char* name;
        int cursorRow;
        const char* line;
    } cases[] = {
        {".A", 0, "2"},
        {".ABC", 0, "3"},
        {".AB", 0, "(null)"},
        {".a", 0, "(null)"}, // names compare exactly; callers upper-case
        // The special labels name data lines here, not the end lines.
        {".ZF", 0, "1"},
        {".ZFIRST", 0, "1"},
        {".ZL", 0, "4"},
        {".ZLAST", 0, "4"},
        {".ZC", 4, "2"},
        {".ZCSR", 0, "T"},
        {".ZX", 0, "(null)"},
        {".Z", 0, "(null)"},
        {"A", 0, "(null)"},
        {"", 0, "(null)"},
        {nullptr, 0, "(null)"},
    };
    for (const auto& c : cases) {
        CloseAll();
        Open({"NOTE|head", "1", ".A|2", ".ABC|3", "4", "NOTE|tail"});
        Run({CursorAt(c.cursorRow, 1)});
        // A null name cannot be streamed as a C string, so the failure text uses a word instead.
        EXPECT_EQ(Word(LabelFindLine(task, c.name)), c.line) << (c.name != nullptr ? c.name : "null");
    }
    EXPECT_EQ(LabelFindLine(nullptr, ".A"), nullptr);
}

TEST_F(LocateTest, DeleteRemovesDataLinesByRangeAndExclusion)
{
    const char* const kStart = ">T|1|2|X2|-3|-4|5|6|X1|-7|8|9|B";
    // The labels are `.A` on 2, `.B` on 6 and `.C` on 9. Two labels bound a range in either order,
    // while a single one runs to the end of the file: `delete .b` removes 6 to 9, and `delete .a
    // x` removes the hidden 3, 4 and 7. Without X or NX a range takes hidden lines too, so `delete
    // .A .B` also drops 3 and 4.
    const struct {
        const char* line;
        const char* layout;
        const char* messages;
    } cases[] = {
        {"delete x all", ">T|1|2|5|6|8|9|B", ""},
        {"delete x", ">T|1|2|5|6|8|9|B", ""},
        {"del all x", ">T|1|2|5|6|8|9|B", ""},
        {"delete x .zf .zl", ">T|1|2|5|6|8|9|B", ""},
        // With 5 and 6 gone the hidden lines around them form one run.
        {"delete nx .A .B", ">T|1|X3|-3|-4|-7|8|9|B", ""},
        {"delete nx .B .A", ">T|1|X3|-3|-4|-7|8|9|B", ""},
        {"delete .A .B", ">T|1|X1|-7|8|9|B", ""},
        {"delete .b", ">T|1|2|X2|-3|-4|5|B", ""},
        {"delete .a x", ">T|1|2|5|6|8|9|B", ""},
        {"delete all", ">T|B", ""},
        // The hidden lines left close up into one run.
        {"delete nx", ">T|X3|-3|-4|-7|B", ""},
        // Refusals delete nothing.
        {"delete y", kStart, "[1,2] Invalid parameter, Y\n"},
        {"delete x nxx", kStart, "[1,2] Invalid parameter, NXX\n"},
        {"delete .A .B .C", kStart, "[1,2] Too many labels.\n"},
        {"delete .Q", kStart, "[1,2] Label '.Q' not found\n"},
        {"delete x .a .q", kStart, "[1,2] Label '.Q' not found\n"},
    };
    for (const auto& c : cases) {
        CloseAll();
        fe.Clear();
        Open({"1", ".A|2", "x|3", "x|4", "5", ".B|6", "x|7", "8", ".C|9"});
        ASSERT_EQ(Layout(), kStart);
        // The cursor starts away from 1,1 so that the move there after a successful delete can be
        // told from a refusal, which leaves it at 3,9.
        Run({CursorAt(3, 9), Cmd(c.line)});
        EXPECT_EQ(Layout(), c.layout) << c.line;
        EXPECT_EQ(Messages(), c.messages) << c.line;
        const bool deleted = c.messages[0] == '\0';
        EXPECT_EQ(TaskLinesChanged(task), deleted ? 1 : 0) << c.line;
        EXPECT_EQ(TaskCursorRow(task), deleted ? 1 : 3) << c.line;
        EXPECT_EQ(TaskCursorCol(task), deleted ? 1 : 9) << c.line;
    }
}

TEST_F(LocateTest, DeleteRenumbersTheRecordsThatRemain)
{
    Open({"1", "x|2", "3", "x|4", "5"});
    Run("delete x");
    ASSERT_EQ(Layout(), ">T|1|3|5|B");
    // Numbers must close up after a delete: the records with texts 3 and 5 become 2 and 3.
    EXPECT_EQ(LineGetNumber(Data(1)), 1);
    EXPECT_EQ(LineGetNumber(Data(2)), 2);
    EXPECT_EQ(LineGetNumber(Data(3)), 3);
}

TEST_F(LocateTest, DeleteTakesTheHexLinesOfADeletedLine)
{
    Open({"a", ".B|b", "c"});
    Run("hex on;delete .b .b");
    // If the hex lines of b stayed behind, two h|l|s groups would stand next to each other between
    // a and c.
    EXPECT_EQ(Layout(), ">T|h|l|s|a|h|l|s|c|h|l|s|B");
}

TEST_F(LocateTest, DeleteIsRefusedInBrowse)
{
    ScenarioFile file;
    file.browse = true;
    Open({"1", "x|2"}, file);
    Run("delete x");
    EXPECT_EQ(Layout(), ">T|1|X1|-2|B");
    EXPECT_EQ(Messages(), "[1,2] In BROWSE, no modify allowed\n");
}

TEST_F(LocateTest, DeleteWithoutOperandsDeletesNothingWhenCalledDirectly)
{
    Open({"1", "2"});
    // Null operands must return -1 and not be taken as the whole file, which needs an explicit
    // `all`.
    EXPECT_EQ(CmdDelete(task, nullptr), -1);
    EXPECT_EQ(Layout(), ">T|1|2|B");
}

TEST_F(LocateTest, GotoVisibleLineCountsTheShownLines)
{
    // Shown: T 1 2 X2 5 B, numbered 1 to 6 from the top-of-file line.
    const struct {
        // A placeholder counts as one line and its hidden lines as none, so 4 is X2 and 5 is
        // already the line after the run. Values outside 1 to 6 are clamped to the nearest end.
        int n;
        const char* top;
    } cases[] = {
        {0, "T"}, {1, "T"}, {2, "1"}, {4, "X2"}, {5, "5"}, {6, "B"}, {99, "B"},
    };
    for (const auto& c : cases) {
        CloseAll();
        Open({"1", "2", "x|3", "x|4", "5"});
        GotoVisibleLine(task, c.n);
        EXPECT_EQ(TopWord(), c.top) << c.n;
        EXPECT_EQ(TaskCursorRow(task), 1) << c.n;
        // The caret and repaint flags are expected even for 0 and 1, where the top-of-file line is
        // already on top.
        EXPECT_EQ(TaskCaretPending(task), 1) << c.n;
        EXPECT_EQ(TaskNeedsRepaint(task), 1) << c.n;
    }
}

TEST_F(LocateTest, GotoVisibleLineCountsHexLinesWithTheirRecord)
{
    Open({"1", "2", "3"});
    Run("hex on");
    // Counting gives T, 1, 2. If hex lines counted by themselves, the third shown line would not
    // be record 2.
    GotoVisibleLine(task, 3);
    EXPECT_EQ(TopWord(), "2");
}

} // namespace
