// ryx3270's mouse-drag selection: the geometry of a step (edges, pointer
// cell, mode, pause) on plain numbers, and steps on a task of the 80 x 24
// screen (cells 8 x 16 pixels, no fixed row: data rows from screen row 2)
// with recorded window services.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/edit_task.h"
#include "core/line_record.h"
#include "core/variables.h"
#include "edit/scrolling.h"
#include "edit/selection.h"
#include "panel3270/frame/mouse_select_3270.h"
#include "support/screen_session_3270.h"

using namespace r3270;

namespace {

// The last two fields of DragGeometry are the first data row and the number of data rows, not the
// last row. With {8, 16, 80, 3, 21} the last row is 3 + 21 - 1 = 23, so a fixed row moves the top
// edge but leaves the bottom one at 360.
TEST(DragGeometry, EdgesLieInTheMiddleOfTheFirstAndLastDataRowAndOfTheLastColumn)
{
    struct Case {
        DragGeometry g;
        DragEdges edges;
    };
    // The top edge is measured down from the upper border of its row, bottom and right back from
    // the far border. For 7 x 15 cells the bottom is 11 * 15 - 7 = 158, where counting down from
    // above would give 157; the right edge is 99 * 7 - 3 = 690.
    const Case cases[] = {
        {{8, 16, 80, 2, 22}, {24, 360, 636}},
        {{8, 16, 80, 3, 21}, {40, 360, 636}}, // under a fixed row
        {{7, 15, 99, 2, 10}, {22, 158, 690}}, // odd cells: halves rounded down
    };
    for (const Case& c : cases) {
        const DragEdges e = DragEdgesOf(c.g);
        EXPECT_EQ(e.top, c.edges.top) << c.g.firstDataRow;
        EXPECT_EQ(e.bottom, c.edges.bottom) << c.g.firstDataRow;
        EXPECT_EQ(e.right, c.edges.right) << c.g.cols;
    }
}

TEST(DragGeometry, ThePointerCellIsRoundedUp)
{
    // Cells are 1-based and own their far border: x = 8 is still column 1 and 9 opens column 2.
    // Pixel 0 yields column 0, which lies outside the screen.
    const DragGeometry g = {8, 16, 80, 2, 22};
    const int xs[][2] = {{0, 0}, {1, 1}, {8, 1}, {9, 2}, {16, 2}, {17, 3}};
    for (const auto& x : xs)
        EXPECT_EQ(DragPointerCol(x[0], g), x[1]) << x[0];
    const int ys[][2] = {{16, 1}, {17, 2}, {32, 2}, {33, 3}};
    for (const auto& y : ys)
        EXPECT_EQ(DragPointerRow(y[0], g), y[1]) << y[0];
}

TEST(DragGeometry, ModeAndPause)
{
    // Ctrl outranks the prefix: column 2 lies within a prefix of 6, yet the result is 1. Column 6
    // still counts as prefix, column 7 is the first text column.
    EXPECT_EQ(DragMode(true, 2, 6), 1);
    EXPECT_EQ(DragMode(false, 6, 6), 3);
    EXPECT_EQ(DragMode(false, 7, 6), 2);
    // The pause falls by 20 ms per speed step from 200, so "9" gives 200 - 180 = 20. "10" would
    // reach 0 and is held at 1.
    const std::pair<const char*, int> pauses[] = {{"5", 100}, {"9", 20}, {"1", 180}, {"10", 1}, {"", 200}};
    for (const auto& p : pauses)
        EXPECT_EQ(DragPauseMs(p.first), p.second) << p.first;
}

// --- Steps on a task ---

std::vector<std::string> g_calls;
// The recorders are plain functions without a context argument, so their answers and the call log
// live in globals that SetUp resets before each test.
bool g_ctrl = false;
bool g_waiting = false;

bool RecCtrl() { return g_ctrl; }
void RecRepaint(WindowHandle) { g_calls.push_back("repaint"); }
void RecPause(int ms) { g_calls.push_back("pause " + std::to_string(ms)); }
bool RecWaiting(WindowHandle) { return g_waiting; }
void RecSend(WindowHandle, int x, int y) { g_calls.push_back("move " + std::to_string(x) + "," + std::to_string(y)); }
constexpr MouseSelectOps kRecordingMouse = {RecCtrl, RecRepaint, RecPause, RecWaiting, RecSend};

// The recorders ignore the handle; it only has to differ from null, because a null window
// suppresses the repetition.
WindowHandle SomeWindow() { return reinterpret_cast<WindowHandle>(0x10); }

class MouseSelectTest : public Screen3270Scenario {
protected:
    EditTask* task = nullptr;
    // Text column n of a line stands at task column prefix + n.
    int prefix = 0;

    void SetUp() override
    {
        Screen3270Scenario::SetUp();
        g_calls.clear();
        g_ctrl = false;
        g_waiting = false;
        MouseSelectOpsSet(&kRecordingMouse);
        VarSetValue(session, "ZSCROLLSPEED", "5");
        std::vector<std::string> lines;
        for (int i = 1; i <= 60; i++)
            lines.push_back("line " + std::to_string(i) + " text");
        // Index 1 is the second data line, the one looked up as Data(2).
        lines[1] = "abc";
        task = OpenTask(lines);
        ASSERT_NE(task, nullptr);
        prefix = TaskPrefixWidth(task);
    }
    void TearDown() override
    {
        // The recording table is removed so that it does not stay installed after this fixture.
        MouseSelectOpsSet(nullptr);
        Screen3270Scenario::TearDown();
    }
    // Task rows count from 1 on screen row 2.
    void CursorAt(int taskRow, int col)
    {
        TaskSetCursorRow(task, taskRow);
        TaskSetCursorCol(task, col);
    }
    // Client pixel of the middle of a screen cell (1-based).
    static int X(int col) { return (col - 1) * kCellWidth + 4; }
    // Rounding up brings the middle of a cell back to that cell: Y(5) = 72, and 72 / 16 rounded up
    // is 5. The matching task row is one less, 4.
    static int Y(int row) { return (row - 1) * kCellHeight + 8; }
};

TEST_F(MouseSelectTest, ADragRightAndDownSelectsAStreamToThePointer)
{
    CursorAt(2, prefix + 1);
    r3270::MouseAutoScroll(SomeWindow(), task, X(prefix + 5), Y(5));
    EXPECT_EQ(TaskCursorCol(task), prefix + 5);
    EXPECT_EQ(TaskCursorRow(task), 4);
    ASSERT_TRUE(TaskHasSelection(task));
    EXPECT_EQ(TaskSelKind(task), 2);
    EXPECT_TRUE(g_calls.empty()); // inside the edges: no scroll, no repeat
}

TEST_F(MouseSelectTest, WithCtrlHeldTheSelectionIsABlockAndInThePrefixWholeLines)
{
    g_ctrl = true;
    CursorAt(2, prefix + 1);
    r3270::MouseAutoScroll(nullptr, task, X(prefix + 3), Y(4));
    ASSERT_TRUE(TaskHasSelection(task));
    EXPECT_EQ(TaskSelKind(task), 1);

    g_ctrl = false;
    SelectionReset(task); // a plain click starts anew
    CursorAt(2, 1);
    r3270::MouseAutoScroll(nullptr, task, X(1), Y(6));
    EXPECT_EQ(TaskSelKind(task), 3);
    EXPECT_EQ(TaskCursorRow(task), 5);
}

TEST_F(MouseSelectTest, TheCursorStopsOneColumnPastTheEndOfAShortLine)
{
    // The line "abc", shown on screen row task row + 1.
    const int abcRow = TaskRowOfLine(task, Data(2));
    ASSERT_GT(abcRow, 0);
    CursorAt(abcRow, prefix + 1);
    r3270::MouseAutoScroll(nullptr, task, X(prefix + 30), Y(abcRow + 1));
    // The text fills columns prefix + 1 to prefix + 3, so the pointer at prefix + 30 is pulled
    // back to prefix + 4.
    EXPECT_EQ(TaskCursorCol(task), prefix + 4);
}

TEST_F(MouseSelectTest, NothingMovesWhileTheCursorIsInTheCommandArea)
{
    // Task row 0 lies above the data rows. The pointer itself is on a data cell, so only the
    // cursor position can stop the step.
    CursorAt(0, 0);
    r3270::MouseAutoScroll(SomeWindow(), task, X(20), Y(10));
    EXPECT_EQ(TaskCursorRow(task), 0);
    EXPECT_FALSE(TaskHasSelection(task));
}

TEST_F(MouseSelectTest, AtTheBottomEdgeTheViewScrollsRepaintsPausesAndTheStepComesAgain)
{
    VarSetValue(session, "ZSCROLLSPEED", "9");
    const int lastRow = DlmGetBodyRows(screen) + 1;
    CursorAt(lastRow - 1, prefix + 1);
    const LineRecord* topBefore = TaskTopLine(task);
    // With 22 body rows lastRow is 23 and y is 22 * 16 + 14 = 366, beyond the bottom edge at 360.
    const int y = (lastRow - 1) * kCellHeight + kCellHeight - 2; // outer half of the last data row
    r3270::MouseAutoScroll(SomeWindow(), task, X(prefix + 1), y);
    EXPECT_NE(TaskTopLine(task), topBefore);
    // The move repeats the same pixel, so a mouse held still keeps scrolling. Comparing the whole
    // vector also fixes the order of the calls.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"repaint", "pause 20", "move " + std::to_string(X(prefix + 1)) + "," +
                                                                            std::to_string(y)}));
    ASSERT_TRUE(TaskHasSelection(task));
}

TEST_F(MouseSelectTest, AWaitingMouseMessageEndsTheRepetitionAndNoWindowMeansNone)
{
    const int lastRow = DlmGetBodyRows(screen) + 1;
    const int y = (lastRow - 1) * kCellHeight + kCellHeight - 2;
    g_waiting = true;
    CursorAt(lastRow - 1, prefix + 1);
    r3270::MouseAutoScroll(SomeWindow(), task, X(prefix + 1), y);
    // The repaint and the pause still happen; a waiting message holds back only the repeated move.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"repaint", "pause 100"}));

    g_calls.clear();
    g_waiting = false;
    r3270::MouseAutoScroll(nullptr, task, X(prefix + 1), y);
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(MouseSelectTest, AtTheTopOfFileTheTopEdgeDoesNotScroll)
{
    // Scrolled up so that task row 1 shows the top-of-file line.
    for (int guard = 0; guard < 5 && TaskFrameLine(task, 1)->kind != LINE_TOP; guard++)
        ViewScrollUpLine(task);
    ASSERT_EQ(TaskFrameLine(task, 1)->kind, LINE_TOP);
    CursorAt(2, prefix + 1);
    const LineRecord* top = TaskTopLine(task);
    // This pixel is 18, above the top edge at 24 but still in screen row 2, so the step would
    // scroll if a line were left above.
    r3270::MouseAutoScroll(SomeWindow(), task, X(prefix + 1), kCellHeight + 2);
    EXPECT_EQ(TaskTopLine(task), top);
    EXPECT_LE(TaskCursorRow(task), 2);
    EXPECT_TRUE(g_calls.empty()); // nothing to scroll: no repeat
}

} // namespace
