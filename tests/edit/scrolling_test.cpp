#include "edit/scrolling.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/file_vars.h"
#include "core/session.h"
#include "core/variables.h"
#include "edit/command_processor.h"
#include "edit/cursor.h"
#include "edit/selection.h"
#include "support/edit_scenario.h"
#include "support/test_files.h"

namespace {

// Ten rows of 80 columns, 8 x 10 pixels a cell; the prefix area is 6
// columns, so 74 data columns show and data position p is in column p + 6.
constexpr int kPw = 6;
constexpr int kZZPair = TASK_BLOCK_PAIRS - 1;

// What the drag hooks saw.
struct HookLog {
    bool ctrl = false;
    bool inputWaiting = false;
    int repaints = 0;
    std::vector<std::pair<int, int>> moves;
};
HookLog g_hooks;

class ScrollingTest : public EditScenario {
protected:
    void SetUp() override
    {
        EditScenario::SetUp();
        g_hooks = HookLog{};
        EditSetMouseScrollHooks(MouseScrollHooks{
            [] { return g_hooks.ctrl; },
            [](WindowHandle) { g_hooks.repaints++; },
            [](WindowHandle) { return g_hooks.inputWaiting; },
            [](WindowHandle, int x, int y) { g_hooks.moves.emplace_back(x, y); },
        });
    }
    void TearDown() override
    {
        EditSetMouseScrollHooks(MouseScrollHooks{});
        EditScenario::TearDown();
    }

    static std::vector<std::string> Numbers(int n)
    {
        std::vector<std::string> lines;
        for (int i = 1; i <= n; i++)
            lines.push_back("L" + std::to_string(i));
        return lines;
    }
    // Thirty lines, the view starting at L11 (rows 1 to 10 show L11..L20).
    void OpenMiddle()
    {
        Open(Numbers(30));
        TaskSetTopLine(task, Data(11));
    }
    std::string Where() { return std::to_string(TaskCursorRow(task)) + "," + std::to_string(TaskCursorCol(task)); }
    std::string CursorWord()
    {
        LineRecord* line = TaskCursorLine(task);
        return line != nullptr ? LayoutWord(line) : "(none)";
    }
    // A window handle the hooks are given; never looked into.
    WindowHandle FakeWindow() { return reinterpret_cast<WindowHandle>(&windowToken); }
    int windowToken = 0;
};

// --- UP and DOWN -----------------------------------------------------------------

TEST_F(ScrollingTest, UpByANumberKeepsTheCursorOnItsLine)
{
    SessSetRows(session, 20);
    Open(Numbers(40));
    TaskSetTopLine(task, Data(20));
    Run({CursorAt(3, kPw + 2), Cmd("up 5")});
    EXPECT_EQ(TopWord(), "L15");
    EXPECT_EQ(Where(), "8,8");
    EXPECT_EQ(CursorWord(), "L22");
    EXPECT_EQ(fe.focusCommandLine, 0);
    EXPECT_EQ(Messages(), "");
}

TEST_F(ScrollingTest, VerticalAmounts)
{
    const struct {
        const char* command;
        int row, col;        // the cursor before (row 0: the command field)
        const char* top;     // the top line after
        const char* where;   // the cursor after
        int focusToCommand;
    } cases[] = {
        {"down 5", 7, 10, "L16", "2,10", 0},
        {"down 5", 3, 10, "L16", "0,0", 1}, // the cursor line left the view
        {"up 5", 3, 10, "L6", "8,10", 0},
        {"up 5", 7, 10, "L6", "0,0", 1},
        {"up 0", 5, 10, "L11", "5,10", 0},
        // The edges: the cursor line just stays in view, or just leaves it.
        {"down 5", 6, 10, "L16", "1,10", 0},
        {"down 5", 5, 10, "L16", "0,0", 1},
        {"up 5", 5, 10, "L6", "10,10", 0},
        {"up 5", 6, 10, "L6", "0,0", 1},
        {"down half", 8, 10, "L16", "3,10", 0},
        {"down h", 4, 10, "L16", "0,0", 1},
        {"up half", 4, 10, "L6", "9,10", 0},
        {"down page", 5, 10, "L21", "0,0", 1},
        {"up p", 5, 10, "L1", "0,0", 1},
        {"up pxyz", 0, 0, "L1", "0,0", 1}, // only the first letter counts
        // DATA keeps one line of the old page in view.
        {"down data", 10, 10, "L20", "1,10", 0},
        {"up d", 1, 10, "L2", "10,10", 0},
        // CSR: DOWN makes the cursor line the top line, UP the last one.
        {"down csr", 6, 10, "L16", "1,10", 0},
        {"down csr", 0, 0, "L21", "0,0", 1},
        {"down c", 1, 10, "L21", "0,0", 1},
        {"up csr", 3, 10, "L4", "10,10", 0},
        {"up csr", 10, 10, "L1", "0,0", 1},
        // MAX runs TOP or BOTTOM; BOTTOM leaves the bottom line in the last row.
        {"up max", 5, 10, "T", "0,0", 1},
        {"down m", 5, 10, "L22", "0,0", 1},
        // One line is the one-line step of the cursor keys: the cursor goes
        // to the edge row it steps from.
        {"up 1", 5, 10, "L10", "1,10", 0},
        {"down 1", 5, 10, "L12", "10,10", 0},
        {"down 1", 0, 0, "L12", "0,0", 1},
        // Fewer lines at the start of the file.
        {"up 20", 0, 0, "T", "0,0", 1},
    };
    for (const auto& c : cases) {
        OpenMiddle();
        fe.focusCommandLine = 0;
        Run({CursorAt(c.row, c.col), Cmd(c.command)});
        EXPECT_EQ(TopWord(), c.top) << c.command << " from row " << c.row;
        EXPECT_EQ(Where(), c.where) << c.command << " from row " << c.row;
        EXPECT_EQ(fe.focusCommandLine > 0 ? 1 : 0, c.focusToCommand) << c.command << " from row " << c.row;
        EXPECT_EQ(Messages(), "") << c.command;
        CloseAll();
    }
}

TEST_F(ScrollingTest, WithoutAnAmountTheDefaultOfTheVariableCounts)
{
    const struct {
        const char* command;
        const char* variable;
        const char* value;
        const char* top;
        int32_t left;
    } cases[] = {
        {"down", "ZSCROLL.VERT", "PAGE", "L21", 0},
        {"down", "ZSCROLL.VERT", "3", "L14", 0},
        {"up", "ZSCROLL.VERT", "HALF", "L6", 0},
        // An empty setting reads as PAGE, the main profile's default.
        {"down", "ZSCROLL.VERT", "", "L21", 0},
        {"right", "ZSCROLL.HORIZ", "HALF", "L11", 37},
        {"right", "ZSCROLL.HORIZ", "12", "L11", 12},
    };
    for (const auto& c : cases) {
        OpenMiddle();
        VarSetValue(session, c.variable, c.value);
        fe.focusCommandLine = 0;
        Run(c.command);
        EXPECT_EQ(TopWord(), c.top) << c.command << " " << c.value;
        EXPECT_EQ(TaskLeftColumn(task), c.left) << c.command << " " << c.value;
        EXPECT_EQ(Messages(), "") << c.value;
        CloseAll();
    }
    // DOWN with the default PAGE puts the focus into the command field.
    OpenMiddle();
    VarSetValue(session, "ZSCROLL.VERT", "PAGE");
    fe.focusCommandLine = 0;
    Run({CursorAt(4, 10), Cmd("down")});
    EXPECT_EQ(TopWord(), "L21");
    EXPECT_EQ(Where(), "0,0");
    EXPECT_EQ(fe.focusCommandLine, 1);
}

TEST_F(ScrollingTest, TheEndsOfTheFileStopTheView)
{
    const struct {
        const char* what;
        int lines;                       // L1 .. Ln, opened at the top
        std::vector<ScenarioStep> steps;
        const char* top;                 // the top line after
        const char* where;               // the cursor after; null: not looked at
    } cases[] = {
        {"UP at the top does nothing", 30, {Cmd("up 5")}, "T", nullptr},
        {"DOWN with the cursor on the bottom-of-file line does nothing", 3, {CursorAt(5, 10), Cmd("down 2")}, "T",
         "5,10"},
        {"DOWN by a number past the end stops at the last line", 30, {Cmd("down 50")}, "B", nullptr},
        {"UP by a number past the start stops at the first", 30, {Cmd("down 50"), Cmd("up 50")}, "T", nullptr},
        {"UP CSR with the whole file in view and the cursor on the bottom line puts the cursor on the first row", 3,
         {CursorAt(5, 10), Cmd("up csr")}, "T", "1,10"},
    };
    for (const auto& c : cases) {
        Open(Numbers(c.lines));
        Run(c.steps);
        EXPECT_EQ(TopWord(), c.top) << c.what;
        if (c.where != nullptr) {
            EXPECT_EQ(Where(), c.where) << c.what;
        }
        EXPECT_EQ(Messages(), "") << c.what;
        CloseAll();
    }
}

TEST_F(ScrollingTest, ScrollingClearsTheFindWrap)
{
    OpenMiddle();
    task->rfindWrap = task->rchangeWrap = 1;
    Run("down 2");
    EXPECT_EQ(task->rfindWrap, 0);
    EXPECT_EQ(task->rchangeWrap, 0);
}

TEST_F(ScrollingTest, HexModeScrollsWholeRecords)
{
    // Four display lines a record; eight of the ten rows are used.
    const struct {
        const char* steps[2];
        const char* top;
    } cases[] = {
        {{"down 10", nullptr}, "L2"},   // 8 display lines: T and L1 with their hex lines
        {{"down 3", nullptr}, "T"},     // less than a record
        {{"down data", nullptr}, "L1"}, // one record less than ten rows rounded
        {{"down 12", "up 10"}, "L1"},
        // The one-line step passes over the high and low hex lines.
        {{"down 1", nullptr}, "s"},
        {{"down 1", "down 1"}, "L1"},
        {{"down 8", "up 1"}, "s"},
    };
    for (const auto& c : cases) {
        Open(Numbers(30));
        Run("hex on");
        for (const char* step : c.steps)
            if (step != nullptr)
                Run(step);
        EXPECT_EQ(TopWord(), c.top) << c.steps[0] << (c.steps[1] != nullptr ? c.steps[1] : "");
        EXPECT_EQ(Messages(), "");
        CloseAll();
    }
}

TEST_F(ScrollingTest, HexModeUpCsrEndsOnTheLastDataRow)
{
    Open(Numbers(30));
    Run("hex on");
    TaskSetTopLine(task, Data(1));
    // Row 2 is the high hex line of L1: the cursor goes to its record first.
    Run({CursorAt(2, 10), Cmd("up csr")});
    EXPECT_EQ(TopWord(), "T");
    EXPECT_EQ(CursorWord(), "L1");
    EXPECT_EQ(Where(), "5,10");
    // CursorFirstDataLine is the bottom-row move: the last data row, not a hex row.
    TaskSetCursorRow(task, 1);
    CursorFirstDataLine(task);
    EXPECT_EQ(Where(), "5,10");
}

TEST_F(ScrollingTest, ExcludedLinesTakeOneRow)
{
    std::vector<std::string> lines = {"a", "x|b", "x|c", "d"};
    for (int i = 1; i <= 12; i++)
        lines.push_back("e" + std::to_string(i));
    Open(lines);
    Run("down 3");
    EXPECT_EQ(TopWord(), "d");
    Run("up 1");
    EXPECT_EQ(TopWord(), "X2");
    Run("down 1");
    EXPECT_EQ(TopWord(), "d");
    Run("up 2");
    EXPECT_EQ(TopWord(), "a");
}

// --- LEFT and RIGHT ------------------------------------------------------------------

TEST_F(ScrollingTest, HorizontalAmounts)
{
    const struct {
        const char* command;
        int32_t maxRecLen;
        int32_t left;    // before
        int col;         // cursor column before (row 2)
        int32_t newLeft;
        int newCol;
    } cases[] = {
        // RIGHT: a cursor in the data moves left with its text.
        {"right 10", 255, 0, 20, 10, 10},
        {"right 10", 255, 0, 12, 10, 7},
        {"right page", 255, 0, 7, 74, 7},
        {"right half", 255, 0, 7, 37, 7},
        {"right data", 255, 0, 7, 73, 7},
        {"right 300", 255, 0, 7, 254, 7},
        {"right csr", 255, 0, 30, 23, 7},
        {"right csr", 255, 0, 3, 74, 3}, // cursor in the prefix area: a page
        {"right max", 255, 0, 30, 254, 7},
        // LEFT: the amount is cut to the columns scrolled off.
        {"left 10", 255, 50, 20, 40, 30},
        {"left 10", 255, 5, 20, 0, 25},
        {"left page", 255, 100, 7, 26, 80},
        {"left half", 255, 100, 10, 63, 47},
        {"left data", 255, 100, 7, 27, 80},
        {"left 10", 255, 50, 3, 40, 3}, // a cursor in the prefix area stays
        {"left csr", 255, 100, 30, 50, 80},
        {"left csr", 255, 20, 30, 0, 80},
        {"left max", 255, 100, 30, 0, 7},
        // A short record: the shown width is MaxRecLen, not the window.
        {"right page", 40, 0, 7, 39, 7},
        {"left page", 40, 39, 7, 0, 46},
        {"right max", 40, 0, 7, 39, 7},
    };
    for (const auto& c : cases) {
        ScenarioFile file;
        file.maxRecLen = c.maxRecLen;
        Open(Numbers(5), file);
        TaskSetLeftColumn(task, c.left);
        Run({CursorAt(2, c.col), Cmd(c.command)});
        EXPECT_EQ(TaskLeftColumn(task), c.newLeft) << c.command << " from " << c.left << "," << c.col;
        EXPECT_EQ(Where(), "2," + std::to_string(c.newCol)) << c.command << " from " << c.left << "," << c.col;
        EXPECT_EQ(Messages(), "") << c.command;
        CloseAll();
    }
}

TEST_F(ScrollingTest, SidewaysScrollingRepaintsTheRuler)
{
    Open(Numbers(5));
    TaskSetRuler(task, 1);
    fe.rulerPaints = 0;
    Run("right 5");
    EXPECT_EQ(TaskLeftColumn(task), 5);
    EXPECT_EQ(fe.rulerPaints, 1);
    Run("left 5");
    EXPECT_EQ(TaskLeftColumn(task), 0);
    EXPECT_EQ(fe.rulerPaints, 2);
}

TEST_F(ScrollingTest, InvalidAmountsAreRefused)
{
    const char* cases[] = {"left x", "up 0x", "down ?", "right 5a", "up 5 6", "down =", "right ZZ"};
    for (const char* command : cases) {
        OpenMiddle();
        TaskSetLeftColumn(task, 10);
        Run({CursorAt(3, 10), Cmd(command)});
        const std::string operand = std::string(command).substr(std::string(command).find(' ') + 1);
        EXPECT_EQ(Messages(), "[1,2] Invalid scroll amount " + operand + "\n") << command;
        EXPECT_EQ(TopWord(), "L11") << command;
        EXPECT_EQ(TaskLeftColumn(task), 10) << command;
        EXPECT_EQ(Where(), "3,10") << command;
        fe.Clear();
        CloseAll();
    }
}

TEST_F(ScrollingTest, The3270TableReachesTheScrollCommands)
{
    Use3270();
    OpenMiddle();
    Run({CursorAt(5, 10), Cmd("left 5"), Cmd("right 7"), Cmd("down 2"), Cmd("up 1")});
    EXPECT_EQ(TaskLeftColumn(task), 7);
    EXPECT_EQ(TopWord(), "L12");
    EXPECT_EQ(Messages(), "");
}

// --- One-column steps ---------------------------------------------------------------

TEST_F(ScrollingTest, OneColumnSteps)
{
    ScenarioFile file;
    file.maxRecLen = 80;
    Open(Numbers(3), file);
    Run({CursorAt(2, 30)});
    ViewScrollLeftColumn(task); // nothing scrolled off: the cursor goes to the first data column
    EXPECT_EQ(TaskLeftColumn(task), 0);
    EXPECT_EQ(Where(), "2,7");
    ViewScrollRightColumn(task);
    EXPECT_EQ(TaskLeftColumn(task), 1);
    EXPECT_EQ(Where(), "2,80");
    // 74 columns show: the view stops once column 80 is in it.
    for (int i = 0; i < 10; i++)
        ViewScrollRightColumn(task);
    EXPECT_EQ(TaskLeftColumn(task), 6);
    ViewScrollLeftColumn(task);
    EXPECT_EQ(TaskLeftColumn(task), 5);
    EXPECT_EQ(Where(), "2,7");
    EXPECT_TRUE(TaskCaretPending(task));
    // With the focus in the command field, the step sends it there.
    task->focusPane = FOCUS_COMMAND;
    fe.focusCommandLine = 0;
    ViewScrollRightColumn(task);
    EXPECT_EQ(fe.focusCommandLine, 1);
}

// --- MERGEMSG -----------------------------------------------------------------------

class MergeMsgTest : public ScrollingTest {
protected:
    ScratchDir dir;

    void OpenSource(int32_t modified = 0)
    {
        Open({"l1", "l2", "l3", "l4", "l5", "l6"});
        task->modified = modified;
    }
    // A format-1 line: the name in a field padded with zero bytes.
    static std::string FixedField(const std::string& name, const std::string& rest)
    {
        std::string line = name;
        line.resize(70, '\0');
        return line + rest + "\r\n";
    }
};

TEST_F(MergeMsgTest, FormatTwoPutsNotesUnderTheNamedLines)
{
    const std::string path = dir.Write("PROG.ERR",
                                       "C:\\src\\PROG.C\r\n"
                                       "PROG.C(2) : missing ;\r\n"
                                       "prog.c(4,5): undefined x\r\n"
                                       "OTHER.C(1) : not ours\r\n"
                                       "no parenthesis here\r\n"
                                       "PROG(3) : a name without an extension\r\n"
                                       "C:\\src\\PROG.C(2) :: second for line 2\r\n");
    for (int32_t modified : {0, 1}) {
        OpenSource(modified);
        Run("mergemsg " + path);
        EXPECT_EQ(Messages(), "");
        EXPECT_EQ(Layout(), "T|l1|l2|>NOTE:missing ;|NOTE:second for line 2|l3|l4|NOTE:(Col 5) undefined x|l5|l6|B");
        EXPECT_EQ(TaskLinesChanged(task), modified);
        CloseAll();
    }
}

TEST_F(MergeMsgTest, ABareNameIsLookedForInTheEditedFilesFolder)
{
    dir.Write("PROG.ERR", "PROG.C\nPROG.C(1) found in the folder\n");
    SetFileNameVars(session, dir.Join("PROG.C").c_str());
    OpenSource();
    Run("mergemsg PROG.ERR");
    EXPECT_EQ(Messages(), "");
    EXPECT_EQ(Layout(), "T|l1|>NOTE:found in the folder|l2|l3|l4|l5|l6|B");
    // The operand's &-references are replaced first.
    CloseAll();
    OpenSource();
    Run("mergemsg &zdsnpath\\PROG.ERR");
    EXPECT_EQ(Layout(), "T|l1|>NOTE:found in the folder|l2|l3|l4|l5|l6|B");
}

TEST_F(MergeMsgTest, FormatOneNamesTheSourceByTheMessageFile)
{
    const std::string path = dir.Write("PROG.LST", FixedField("PROG.C", "  3   1: first problem") +
                                                       FixedField("prog.c", " 1 7 :: second problem") +
                                                       FixedField("OTHER.C", " 2 1: not ours"));
    OpenSource();
    Run("mergemsg " + path);
    EXPECT_EQ(Messages(), "");
    EXPECT_EQ(Layout(), "T|l1|>NOTE:second problem|l2|l3|NOTE:first problem|l4|l5|l6|B");
    EXPECT_EQ(TaskLinesChanged(task), 0);
}

TEST_F(MergeMsgTest, NotesAreCutToTheRecordLength)
{
    const std::string path = dir.Write("PROG.ERR", "PROG.C\nPROG.C(1) : " + std::string(30, 'x') + "\n");
    ScenarioFile file;
    file.maxRecLen = 20;
    Open({"l1"}, file);
    Run("mergemsg " + path);
    EXPECT_EQ(Layout(), "T|l1|>NOTE:" + std::string(20, 'x') + "|B");
}

TEST_F(MergeMsgTest, ErrorsStopTheMergeAndKeepTheNotesSoFar)
{
    const struct {
        const char* name;
        std::string content;
        const char* message;
        const char* layout;
    } cases[] = {
        {"A.ERR", "PROG.C\nPROG.C(1) : kept\nPROG.C(99) : beyond\nPROG.C(2) : never\n",
         "MERGEMSG: unable to locate error line.", "T|l1|>NOTE:kept|l2|l3|l4|l5|l6|B"},
        {"B.ERR", "PROG.C\nPROG.C(2) : kept\nPROG.C(0) : zero\n", "MERGEMSG: line number must be greater than 0.",
         "T|l1|l2|>NOTE:kept|l3|l4|l5|l6|B"},
        {"C.ERR", "PROG.C\nPROG.C(x) : no number\n",
         "MERGEMSG: message file not in format: file-name(line-number) : ...msg...", ">T|l1|l2|l3|l4|l5|l6|B"},
        {"D.ERR", "PROG.C\nPROG.C(3 : no closing parenthesis\n",
         "MERGEMSG: message file not in format: file-name(line-number) : ...msg...", ">T|l1|l2|l3|l4|l5|l6|B"},
        {"E.ERR", "C:\\src\\PROG.C\r\n", "MERGEMSG: no error messages.", ">T|l1|l2|l3|l4|l5|l6|B"},
        {"F.ERR", "", "MERGEMSG: no error messages.", ">T|l1|l2|l3|l4|l5|l6|B"},
        {"PROG.LST", FixedField("PROG.C", " 2 1: kept") + FixedField("PROG.C", " : no number"),
         "MERGEMSG: message file not in correct format", "T|l1|l2|>NOTE:kept|l3|l4|l5|l6|B"},
    };
    for (const auto& c : cases) {
        const std::string path = dir.Write(c.name, c.content);
        OpenSource();
        Run("mergemsg " + path);
        EXPECT_EQ(Messages(), std::string("[1,2] ") + c.message + "\n") << c.name;
        EXPECT_EQ(Layout(), c.layout) << c.name;
        EXPECT_EQ(TaskLinesChanged(task), 0) << c.name;
        fe.Clear();
        CloseAll();
    }
}

TEST_F(MergeMsgTest, MissingNameOrFile)
{
    OpenSource();
    Run("mergemsg");
    EXPECT_EQ(Messages(), "[1,2] MERGEMSG: command requires file name.\n");
    fe.Clear();
    const std::string missing = dir.Join("NONE.ERR");
    Run("mergemsg " + missing);
    EXPECT_EQ(Messages(), "[1,2] Unable to open error message file '" + missing + "'\n");
    EXPECT_EQ(Layout(), ">T|l1|l2|l3|l4|l5|l6|B");
}

// --- Selection ----------------------------------------------------------------------

TEST_F(ScrollingTest, SelectWordAtCursor)
{
    // Data positions: "alpha" 3-7, "beta" 9-12, "gamma" 15-19.
    const std::string text = "  alpha beta  gamma";
    const struct {
        int position;      // data position of the cursor
        int32_t first, last; // marked columns; 0 = nothing selected
    } cases[] = {
        {5, 3, 8},   // the blank after the word goes with it
        {3, 3, 8},
        {8, 3, 8},   // on a blank: the word to its left
        {14, 9, 13},
        {17, 15, 19}, // the word that ends the line
        {40, 15, 19}, // past the end of the text: from its last character
        {1, 0, 0},    // only blanks to the left
    };
    for (const auto& c : cases) {
        Open({text, "next"});
        Run({CursorAt(2, kPw + c.position)});
        SelectWordAtCursor(task);
        LineRecord* line = Data(1);
        if (c.first == 0) {
            EXPECT_FALSE(TaskHasSelection(task)) << c.position;
            EXPECT_EQ(LineGetColStart(line), 0) << c.position;
            CloseAll();
            continue;
        }
        ASSERT_TRUE(TaskHasSelection(task)) << c.position;
        EXPECT_EQ(TaskSelection(task), line);
        EXPECT_EQ(TaskSelLines(task), line);
        EXPECT_EQ(TaskSelKind(task), 2);
        EXPECT_EQ(TaskSelStartCol(task), c.first) << c.position;
        EXPECT_EQ(TaskSelEndCol(task), c.last + 1) << c.position;
        EXPECT_EQ(LineGetColStart(line), c.first) << c.position;
        EXPECT_EQ(LineGetColEnd(line), c.last) << c.position;
        EXPECT_EQ(LineGetColStart(Data(2)), 0);
        EXPECT_EQ(Where(), "2," + std::to_string(kPw + c.last + 1)) << c.position;
        CloseAll();
    }
}

TEST_F(ScrollingTest, SelectWordAtColumnOneAndNowhereElse)
{
    Open({"word rest", "", "NOTE|a note"});
    Run({CursorAt(2, kPw + 2)});
    SelectWordAtCursor(task);
    EXPECT_EQ(TaskSelStartCol(task), 1);
    EXPECT_EQ(TaskSelEndCol(task), 6);
    // No word: an empty line, a NOTE line, the prefix area, the top line.
    const struct {
        int row, col;
    } none[] = {{3, kPw + 1}, {4, kPw + 2}, {2, 3}, {1, kPw + 2}};
    for (const auto& c : none) {
        Run({CursorAt(c.row, c.col)});
        SelectWordAtCursor(task);
        EXPECT_FALSE(TaskHasSelection(task)) << c.row << "," << c.col;
        EXPECT_EQ(LineGetColStart(Data(1)), 0) << "the old selection is reset";
    }
}

TEST_F(ScrollingTest, SelectWordScrollsTheWordIntoView)
{
    const struct {
        int32_t left;
        int position;
        int32_t newLeft;
        int col;
    } cases[] = {
        // "xxxxx" at 100-104 and its blank 105: the cursor at 106 in the last column.
        {30, 100, 32, 80},
        // The word 45-60 starts left of the view.
        {50, 52, 44, 24},
    };
    for (const auto& c : cases) {
        std::string text(120, ' ');
        text.replace(99, 5, "xxxxx");
        text.replace(44, 16, std::string(16, 'y'));
        Open({text});
        TaskSetLeftColumn(task, c.left);
        Run({CursorAt(2, kPw + c.position - c.left)});
        SelectWordAtCursor(task);
        EXPECT_EQ(TaskLeftColumn(task), c.newLeft) << c.position;
        EXPECT_EQ(Where(), "2," + std::to_string(c.col)) << c.position;
        CloseAll();
    }
}

TEST_F(ScrollingTest, ASelectedWordGrowsWithShiftRight)
{
    Open({"  alpha beta"});
    Run({CursorAt(2, kPw + 4)});
    SelectWordAtCursor(task);
    CursorRight(task, 2);
    EXPECT_EQ(TaskSelStartCol(task), 3);
    EXPECT_EQ(TaskSelEndCol(task), 10);
    EXPECT_EQ(LineGetColEnd(Data(1)), 9);
}

TEST_F(ScrollingTest, SelectionResetClearsEveryMark)
{
    Open(Numbers(4));
    for (int n = 1; n <= 3; n++) {
        LineSetColStart(Data(n), 1);
        LineSetColEnd(Data(n), 64000);
    }
    task->selFirst = Data(1);
    task->selEnd = Data(3);
    task->selMode = 3;
    task->selStartCol = 1;
    task->selEndCol = 64000;
    task->blockPairs[kZZPair] = LinePair{Data(1), Data(3)};
    task->blockPairs[2] = LinePair{Data(2), nullptr}; // a waiting block of another kind stays
    TaskSetRepaint(task, 0);
    SelectionReset(task);
    EXPECT_FALSE(TaskHasSelection(task));
    EXPECT_EQ(task->selEnd, nullptr);
    EXPECT_EQ(task->selMode, 0);
    EXPECT_EQ(task->selStartCol, 0);
    EXPECT_EQ(task->selEndCol, 0);
    for (int n = 1; n <= 4; n++) {
        EXPECT_EQ(LineGetColStart(Data(n)), 0) << n;
        EXPECT_EQ(LineGetColEnd(Data(n)), 0) << n;
    }
    EXPECT_EQ(task->blockPairs[kZZPair].first, nullptr);
    EXPECT_EQ(task->blockPairs[kZZPair].last, nullptr);
    EXPECT_EQ(task->blockPairs[2].first, Data(2));
    EXPECT_TRUE(TaskNeedsRepaint(task));
    // A plain cursor move forgets a selection the same way.
    Run({CursorAt(2, kPw + 2)});
    SelectWordAtCursor(task);
    task->blockPairs[kZZPair] = LinePair{Data(1), Data(1)};
    CursorDown(task, 0);
    EXPECT_FALSE(TaskHasSelection(task));
    EXPECT_EQ(task->blockPairs[kZZPair].first, nullptr);
    EXPECT_EQ(LineGetColStart(Data(1)), 0);
}

// --- Drag scrolling -----------------------------------------------------------------

TEST_F(ScrollingTest, DragStepsFollowTheMouseAndScrollAtTheEdges)
{
    const struct {
        const char* what;
        int row, col;    // the cursor before
        int x, y;        // the mouse
        const char* top; // the top line after
        int32_t left;
        const char* where;
        bool selected;
    } cases[] = {
        {"inside", 5, 10, 160, 35, "L11", 0, "4,20", true},
        {"below the last row", 10, 10, 80, 97, "L12", 0, "10,10", true},
        {"above the first row", 1, 10, 80, 2, "L10", 0, "1,10", true},
        {"right of the last column", 5, 80, 638, 45, "L11", 1, "5,80", true},
        {"left of the edit area", 5, 10, -4, 45, "L11", 0, "5,10", false},
        {"below the edit area", 5, 10, 80, 120, "L11", 0, "5,10", false},
        {"past MaxRecLen + 1", 5, 10, 8 * 300, 45, "L11", 0, "5,10", false},
        {"cursor in the command field", 0, 0, 80, 97, "L11", 0, "0,0", false},
    };
    for (const auto& c : cases) {
        OpenMiddle();
        task->cursorScroll = 1;
        Run({CursorAt(c.row, c.col)});
        task->mouseSelecting = 1;
        task->mouseX = c.col * 8;
        task->mouseY = c.row * 10 - 5;
        MouseAutoScroll(nullptr, task, c.x, c.y);
        EXPECT_EQ(TopWord(), c.top) << c.what;
        EXPECT_EQ(TaskLeftColumn(task), c.left) << c.what;
        EXPECT_EQ(Where(), c.where) << c.what;
        EXPECT_EQ(TaskHasSelection(task), c.selected) << c.what;
        if (c.selected) {
            EXPECT_EQ(TaskSelKind(task), 2) << c.what;
        }
        CloseAll();
    }
}

TEST_F(ScrollingTest, DragModesAndTheTopOfFile)
{
    // Ctrl held: a block.
    OpenMiddle();
    g_hooks.ctrl = true;
    Run({CursorAt(5, 10)});
    MouseAutoScroll(nullptr, task, 200, 65);
    EXPECT_EQ(TaskSelKind(task), 1);
    g_hooks.ctrl = false;
    // From the prefix area: whole lines.
    CloseAll();
    OpenMiddle();
    Run({CursorAt(5, 3)});
    MouseAutoScroll(nullptr, task, 20, 75);
    EXPECT_EQ(Where(), "8,3");
    EXPECT_EQ(TaskSelKind(task), 3);
    // Moving up from the top-of-file line does nothing.
    CloseAll();
    Open(Numbers(30));
    Run({CursorAt(1, 10)});
    task->mouseY = 50;
    MouseAutoScroll(nullptr, task, 80, 2);
    EXPECT_EQ(TopWord(), "T");
    EXPECT_EQ(Where(), "1,10");
    EXPECT_FALSE(TaskHasSelection(task));
}

TEST_F(ScrollingTest, AScrolledDragStepRepeatsUntilTheUserMovesOn)
{
    const struct {
        const char* what;
        bool buttonDown;
        bool inputWaiting;
        bool withWindow;
        int y;
        int repaints;
        int moves;
    } cases[] = {
        {"scrolled", true, false, true, 97, 1, 1},
        {"a mouse message is waiting", true, true, true, 97, 1, 0},
        {"button released", false, false, true, 97, 0, 0},
        {"nothing scrolled", true, false, true, 45, 0, 0},
        {"no window", true, false, false, 97, 0, 0},
    };
    for (const auto& c : cases) {
        OpenMiddle();
        VarSetValue(session, "ZSCROLLSPEED", "9");
        g_hooks = HookLog{};
        g_hooks.inputWaiting = c.inputWaiting;
        Run({CursorAt(10, 10)});
        task->mouseSelecting = c.buttonDown ? 1 : 0;
        MouseAutoScroll(c.withWindow ? FakeWindow() : nullptr, task, 80, c.y);
        EXPECT_EQ(g_hooks.repaints, c.repaints) << c.what;
        ASSERT_EQ(static_cast<int>(g_hooks.moves.size()), c.moves) << c.what;
        if (c.moves > 0) {
            EXPECT_EQ(g_hooks.moves[0], std::make_pair(80, c.y)) << c.what;
        }
        CloseAll();
    }
    // At the bottom of the file the repetition ends: nothing moves any more.
    Open(Numbers(3));
    VarSetValue(session, "ZSCROLLSPEED", "9");
    g_hooks = HookLog{};
    Run({CursorAt(5, 10)});
    task->mouseSelecting = 1;
    task->mouseY = 97;
    MouseAutoScroll(FakeWindow(), task, 80, 97);
    EXPECT_EQ(g_hooks.moves.size(), 0u);
}

TEST_F(ScrollingTest, DragPauseFollowsTheScrollSpeed)
{
    Open(Numbers(3));
    const struct {
        const char* speed;
        int ms;
    } cases[] = {{"5", 40}, {"9", 0}, {"0", 90}, {"12", 0}, {"", 90}, {"-3", 90}};
    for (const auto& c : cases) {
        VarSetValue(session, "ZSCROLLSPEED", c.speed);
        EXPECT_EQ(MouseAutoScrollDelayMs(task), c.ms) << c.speed;
    }
}

} // namespace
