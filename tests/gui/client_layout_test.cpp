// The geometry of the client window (text grid and pane rectangles) and the
// user items of the edit popup menu.
#include "gui/frame/client_layout.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "core/session.h"
#include "core/variables.h"
#include "gui/frame/client_window.h"
#include "gui/frame/gui_front_end.h"
#include "support/fake_front_end.h"

// Rectangles in failure messages (found by argument-dependent lookup).
static void PrintTo(const LayoutRect& r, std::ostream* os)
{
    *os << "{" << r.x << "," << r.y << "," << r.width << "," << r.height << "}";
}

namespace {

// An 800 by 600 client area, an 8 by 16 font with a 16-pixel line and
// status row, 16-pixel scroll bars, toolbar and both bars on, no PF keys.
ClientGridInput BaseGrid()
{
    // The empty braces leave the ruler, the key bar and its row count off, so a case needs to set
    // just what it changes.
    ClientGridInput in = {};
    in.clientWidth = 800;
    in.clientHeight = 600;
    in.charWidth = 8;
    in.charHeight = 16;
    in.lineHeight = 16;
    in.statusHeight = 16;
    in.scrollThickness = 16;
    in.toolbar = true;
    in.vertBar = true;
    in.horizBar = true;
    return in;
}

// The layout input matching a grid input, with the grid it gives.
ClientLayoutInput LayoutOf(const ClientGridInput& g)
{
    // The grid is computed first, so columns, rows and bar heights agree with the sizes beside
    // them. Change g before calling: a later change to the returned input, such as cols or browse,
    // does not go through the grid again.
    ClientGrid grid = ClientGridCompute(g);
    ClientLayoutInput in = {};
    in.clientWidth = g.clientWidth;
    in.clientHeight = g.clientHeight;
    in.charWidth = g.charWidth;
    in.charHeight = g.charHeight;
    in.lineHeight = g.lineHeight;
    in.statusHeight = g.statusHeight;
    in.scrollThickness = g.scrollThickness;
    in.cols = grid.cols;
    in.rows = grid.rows;
    in.toolbarHeight = grid.toolbarHeight;
    in.cmdBarHeight = grid.cmdBarHeight;
    in.rulerHeight = grid.rulerHeight;
    in.toolbar = g.toolbar;
    in.vertBar = g.vertBar;
    in.horizBar = g.horizBar;
    in.keyBar = g.keyBar;
    in.keyRows = g.keyRows;
    // The keyRowOn flags stay false: a test that wants key buttons has to set them besides
    // keyRows.
    in.keyBarExists = true;
    in.rulerOn = g.rulerOn;
    in.colsFieldWidth = CLIENT_DEFAULT_COLS_FIELD_WIDTH;
    // Record length 255 and one task give a status pane of 17 characters, the width that later
    // tests count from.
    in.maxRecLen = 255;
    in.taskCount = 1;
    return in;
}

// --- Grid --------------------------------------------------------------------------

struct GridCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table must not capture anything.
    void (*change)(ClientGridInput*);
    int cols;
    int rows;
};

// W = 800 - 4 - 16 = 780 gives (780 - 3) / 8 = 97 columns; the data height
// 596 - 28 (toolbar) - 28 (command bar) - 16 (horizontal bar) - 16 (status)
// = 508 gives (508 - 4) / 16 = 31 rows. The cases change one thing each.
const GridCase kGridCases[] = {
    {"defaults", [](ClientGridInput*) {}, 97, 31},
    {"toolbar off gains 28 pixels", [](ClientGridInput* in) { in->toolbar = false; }, 97, 33},
    {"ruler on takes CH + 4", [](ClientGridInput* in) { in->rulerOn = true; }, 97, 30},
    {"no scroll bars",
     [](ClientGridInput* in) {
         // W = 796 gives 793 / 8 = 99 columns. The data height grows by 16 to 524, and 520 / 16 =
         // 32 rows.
         in->vertBar = false;
         in->horizBar = false;
     },
     99, 32},
    {"one PF row takes 20",
     [](ClientGridInput* in) {
         // 508 - 20 = 488, and 484 / 16 = 30 rows; the ruler costs the same 20 pixels and ends at
         // 30 too.
         in->keyBar = true;
         in->keyRows = 1;
     },
     97, 30},
    {"four PF rows take 71",
     [](ClientGridInput* in) {
         // The first row takes 20 and each further one 17: 20 + 3 * 17 = 71. That leaves 437, and
         // 433 / 16 = 27 rows with one pixel to spare.
         in->keyBar = true;
         in->keyRows = 4;
     },
     97, 27},
    {"PF rows without ZPFSHOW take nothing", [](ClientGridInput* in) { in->keyRows = 4; }, 97, 31},
    {"ZPFSHOW with no rows takes nothing", [](ClientGridInput* in) { in->keyBar = true; }, 97, 31},
    {"very wide and tall is capped",
     [](ClientGridInput* in) {
         // Without the cap this would be 4977 / 8 = 622 columns and 4904 / 16 = 306 rows.
         in->clientWidth = 5000;
         in->clientHeight = 5000;
     },
     200, 100},
    {"tiny keeps the minimum",
     [](ClientGridInput* in) {
         // Only 17 / 8 = 2 columns and 24 / 16 = 1 row would fit; the grid is raised to 9 by 3, so
         // it can be larger than the window.
         in->clientWidth = 40;
         in->clientHeight = 120;
     },
     9, 3},
};

TEST(ClientGridTest, ColumnsAndRowsByCase)
{
    for (const GridCase& c : kGridCases) {
        SCOPED_TRACE(c.name);
        ClientGridInput in = BaseGrid();
        c.change(&in);
        ClientGrid grid = ClientGridCompute(in);
        EXPECT_TRUE(grid.changed);
        EXPECT_EQ(grid.cols, c.cols);
        EXPECT_EQ(grid.rows, c.rows);
    }
}

TEST(ClientGridTest, BarMetricsFollowTheFont)
{
    ClientGridInput in = BaseGrid();
    // Character and line height differ, so the results tell them apart: ruler 20 + 4, command bar
    // 20 + 12 and key row 20 follow the characters, not the 22-pixel line. The toolbar keeps its
    // 28 pixels.
    in.charHeight = 20;
    in.lineHeight = 22;
    ClientGrid grid = ClientGridCompute(in);
    ASSERT_TRUE(grid.changed);
    EXPECT_EQ(grid.rulerHeight, 24);
    EXPECT_EQ(grid.cmdBarHeight, 32);
    EXPECT_EQ(grid.keyRowHeight, 20);
    EXPECT_EQ(grid.toolbarHeight, 28);
}

TEST(ClientGridTest, TooSmallLeavesTheGridUnchanged)
{
    struct Case {
        const char* name;
        int width;
        int height;
    };
    // 23 wide leaves W - 3 = 0; 90 high leaves a negative data height.
    const Case cases[] = {{"too narrow", 23, 600}, {"too low", 800, 90}, {"nothing", 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClientGridInput in = BaseGrid();
        in.clientWidth = c.width;
        in.clientHeight = c.height;
        // One side that is too small is enough: 800 by 90 has room for columns, but its data
        // height is 90 - 4 - 88 = -2.
        EXPECT_FALSE(ClientGridCompute(in).changed);
    }
    ClientGridInput in = BaseGrid();
    in.clientWidth = 24; // one pixel more than too narrow
    // W - 3 = 1 pixel holds no whole character, yet the grid is taken: the refusal goes by the
    // pixels left, not by the columns that fit.
    EXPECT_TRUE(ClientGridCompute(in).changed);
}

// --- Panes -------------------------------------------------------------------------

TEST(ClientLayoutTest, ToolbarOffMovesTheCommandBarUpAndGivesTheEditArea28Pixels)
{
    ClientGridInput on = BaseGrid();
    ClientGridInput off = BaseGrid();
    off.toolbar = false;
    ClientLayout withBar = ClientLayoutCompute(LayoutOf(on));
    ClientLayout without = ClientLayoutCompute(LayoutOf(off));

    EXPECT_EQ(withBar.toolbar, (LayoutRect{0, 0, 800, 28}));
    // A pane that is off gets a zero rectangle; the tests below expect the same for the ruler, the
    // scroll bars and the key bar.
    EXPECT_EQ(without.toolbar, (LayoutRect{0, 0, 0, 0}));
    EXPECT_EQ(withBar.cmdBar.y, 28);
    EXPECT_EQ(without.cmdBar.y, 1);
    // The command bar moves up 27 pixels, from 28 to 1, while the edit area's height grows by 28.
    EXPECT_EQ(without.edit.height - withBar.edit.height, 28);
    // The edit area overlaps the command bar's bottom border by one pixel.
    EXPECT_EQ(withBar.edit.y, withBar.cmdBar.y + withBar.cmdBar.height - 1);
    EXPECT_EQ(without.edit.y, without.cmdBar.y + without.cmdBar.height - 1);
    EXPECT_EQ(withBar.client, (LayoutRect{0, 0, 800, 600}));
}

TEST(ClientLayoutTest, CommandBarChildrenSitSideBySideInThePanel)
{
    ClientLayoutInput in = LayoutOf(BaseGrid());
    // Counted in characters: the indicator comes out one character wider, 11 * 8 = 88 pixels.
    in.colsFieldWidth = 10;
    ClientLayout out = ClientLayoutCompute(in);
    const int cw = in.charWidth;
    const int width = in.clientWidth - 4;
    EXPECT_EQ(out.cmdBar, (LayoutRect{1, 28, width, in.charHeight + 12}));
    // The children are placed relative to the panel, not to the client area: the label's y of 5
    // lies inside a bar whose own y is 28.
    EXPECT_EQ(out.cmdLabel, (LayoutRect{4, 5, 8 * cw, in.charHeight}));
    EXPECT_EQ(out.cmdField.x, 8 * cw + 4);
    EXPECT_EQ(out.cmdField.height, in.charHeight / 4 + in.charHeight + 4);
    EXPECT_EQ(out.colsField.width, 11 * cw);
    // One character between the field and the COLS indicator; the END button
    // follows the indicator and ends half a character (and one) before the
    // panel's right edge.
    EXPECT_EQ(out.cmdField.x + out.cmdField.width + cw, out.colsField.x);
    EXPECT_EQ(out.colsField.x + out.colsField.width, out.endButton.x);
    // The button ends at 796 - 4 - 1 = 791. The widths of field and button have no fixed numbers
    // here; the chain of edges ties them together.
    EXPECT_EQ(out.endButton.x + out.endButton.width + cw / 2 + 1, width);
    EXPECT_EQ(out.endButton.height, in.charHeight + 2);
}

TEST(ClientLayoutTest, RulerPaneSitsBetweenCommandBarAndEditArea)
{
    ClientGridInput g = BaseGrid();
    ClientLayout off = ClientLayoutCompute(LayoutOf(g));
    g.rulerOn = true;
    ClientLayoutInput in = LayoutOf(g);
    ClientLayout on = ClientLayoutCompute(in);

    EXPECT_EQ(off.ruler, (LayoutRect{0, 0, 0, 0}));
    // y = 28 + 28 - 1 = 55: the ruler covers the command bar's bottom border, and the edit area at
    // 74 covers the ruler's.
    EXPECT_EQ(on.ruler, (LayoutRect{1, on.cmdBar.y + on.cmdBar.height - 1, 796, in.charHeight + 4}));
    EXPECT_EQ(on.edit.y, on.ruler.y + on.ruler.height - 1);
    // Because of the shared pixel row the edit area loses 19 pixels, not the ruler's full 20.
    EXPECT_EQ(off.edit.height - on.edit.height, in.rulerHeight - 1);
}

TEST(ClientLayoutTest, KeyBarHeightAndButtonsByRowsShown)
{
    struct Case {
        const char* name;
        bool rows[CLIENT_KEY_ROWS];
        int barHeight;
        // Hidden rows take no room: y goes by the place among the rows shown, 2 + 17 * place, so
        // row 3 of the last case lands at 19.
        int firstButtonY[CLIENT_KEY_ROWS]; // 0: row not shown
    };
    const Case cases[] = {
        {"base only", {true, false, false, false}, 20, {2, 0, 0, 0}},
        {"all four", {true, true, true, true}, 71, {2, 19, 36, 53}},
        {"shift and alt", {false, true, false, true}, 37, {0, 2, 0, 19}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClientGridInput g = BaseGrid();
        g.keyBar = true;
        g.keyRows = 0;
        // The grid goes by this count and the layout also gets the flags; both come from the same
        // case, so the room taken and the rows shown agree.
        for (bool row : c.rows)
            g.keyRows += row ? 1 : 0;
        ClientLayoutInput in = LayoutOf(g);
        for (int r = 0; r < CLIENT_KEY_ROWS; r++)
            in.keyRowOn[r] = c.rows[r];
        ClientLayout out = ClientLayoutCompute(in);

        EXPECT_EQ(out.keyBar.height, c.barHeight);
        EXPECT_EQ(out.keyBar.x, 1);
        EXPECT_EQ(out.keyBar.width, 798);
        // The bar starts right under the edit area, and the recorded top
        // edge is the edit area's last pixel row.
        EXPECT_EQ(out.keyBarTop, out.edit.y + out.edit.height - 1);
        EXPECT_EQ(out.keyBar.y, out.keyBarTop + 1);
        // The bar ends where the edit area ends without it: 4 pixels above
        // the bottom (the client window's border and a margin).
        EXPECT_EQ(out.keyBar.y + out.keyBar.height, in.clientHeight - 4);
        // B = (798 - 13) / 12 = 65, M = (798 - 780 - 15) / 2 = 1.
        EXPECT_EQ(out.keyButtonWidth, 65);
        EXPECT_EQ(out.keyMargin, 1);
        for (int r = 0; r < CLIENT_KEY_ROWS; r++) {
            // The buttons lie row after row in one array, and a hidden row keeps its slots, so row
            // r starts at r * CLIENT_KEYS_PER_ROW whatever is shown.
            const LayoutRect& first = out.keyButtons[r * CLIENT_KEYS_PER_ROW];
            const LayoutRect& last = out.keyButtons[r * CLIENT_KEYS_PER_ROW + 11];
            EXPECT_EQ(out.keyRowShown[r], c.rows[r]);
            if (!c.rows[r]) {
                EXPECT_EQ(first, (LayoutRect{0, 0, 0, 0}));
                continue;
            }
            EXPECT_EQ(first, (LayoutRect{2, c.firstButtonY[r], 65, 16}));
            // Buttons repeat every 66 pixels, 65 wide and one between. The last runs from 728 to
            // 793, inside the bar's 798.
            EXPECT_EQ(last.x, 2 + 11 * 66);
            EXPECT_LE(last.x + last.width, out.keyBar.width);
            EXPECT_LE(first.y + first.height, out.keyBar.height);
        }
    }
}

TEST(ClientLayoutTest, KeyBarHiddenWithoutRowsOrWindow)
{
    ClientGridInput g = BaseGrid();
    g.keyBar = true;
    g.keyRows = 1;
    ClientLayoutInput in = LayoutOf(g);
    in.keyRowOn[0] = true;
    // Setting, count and flag ask for the bar here; the missing window alone hides it.
    in.keyBarExists = false;
    EXPECT_EQ(ClientLayoutCompute(in).keyBar, (LayoutRect{0, 0, 0, 0}));

    g.keyBar = false;
    in = LayoutOf(g);
    // LayoutOf has built a new input in which the window exists again, so the flag is set anew and
    // keyBar is what hides the bar now.
    in.keyRowOn[0] = true;
    ClientLayout out = ClientLayoutCompute(in);
    EXPECT_EQ(out.keyBar, (LayoutRect{0, 0, 0, 0}));
    EXPECT_EQ(out.edit.y + out.edit.height, in.clientHeight - 4);
}

TEST(ClientLayoutTest, ScrollBarsCornerAndStatusRow)
{
    struct Case {
        const char* name;
        bool vert;
        bool horiz;
    };
    const Case cases[] = {{"both", true, true}, {"vertical", true, false}, {"horizontal", false, true},
                          {"none", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClientGridInput g = BaseGrid();
        g.vertBar = c.vert;
        g.horizBar = c.horiz;
        ClientLayoutInput in = LayoutOf(g);
        ClientLayout out = ClientLayoutCompute(in);
        // With both bars this is 97 * 8 = 776 wide and 31 * 16 = 496 high.
        const int textWidth = in.cols * in.charWidth;
        const int textHeight = in.rows * in.lineHeight;
        const LayoutRect none = {0, 0, 0, 0};

        // The second extra pixel closes the gap to the horizontal bar: with both bars this one
        // covers y 0 to 497, and the horizontal bar and the corner start at 498.
        EXPECT_EQ(out.vScroll, (c.vert ? LayoutRect{textWidth + 1, 0, 16, textHeight + (c.horiz ? 2 : 1)} : none));
        EXPECT_EQ(out.hScroll, (c.horiz ? LayoutRect{1, textHeight + 2, textWidth, 16} : none));
        EXPECT_EQ(out.corner, (c.vert && c.horiz ? LayoutRect{textWidth + 1, textHeight + 2, 16, 16} : none));
        // 496 + 1 + 17 = 514 below a horizontal bar; the 17 is its 16 pixels and the one above it.
        EXPECT_EQ(out.statusPane.y, textHeight + 1 + (c.horiz ? 17 : 0));
        EXPECT_EQ(out.statusPane.height, in.statusHeight + 1);
        // Message and status pane share the full width, overlapping one pixel.
        const int full = textWidth + (c.vert ? 16 : 0);
        EXPECT_EQ(out.msgPane.x, 1);
        // The message pane runs from x 1 to its width, so the status pane starts on its last
        // pixel. With both bars the row is 776 + 16 = 792: 136 for the status and 656, or 82
        // characters, for the message.
        EXPECT_EQ(out.statusPane.x, out.msgPane.width);
        EXPECT_EQ(out.msgPane.width + out.statusPane.width, full);
        EXPECT_EQ(out.msgWidth, out.msgPane.width / in.charWidth);
        // The status row stays inside the edit area (borders included).
        EXPECT_LE(out.statusPane.y + out.statusPane.height, out.edit.height);
    }
}

TEST(ClientLayoutTest, StatusPaneCharacters)
{
    struct Case {
        // Digits beyond five add nothing: 32760 and 999999 both give 16 + 2 + 1 = 19. Length 0
        // with no tasks gives the same 16 as length 9 with one task.
        int maxRecLen;
        // Two tasks add 8 characters and ten add 9, so 17 becomes 25 or 26. BROWSE adds 8 and save
        // disabled 15; with both set BROWSE wins. Twelve tasks with save disabled give 17 + 9 + 15
        // = 41.
        int tasks;
        bool browse;
        bool saveDisabled;
        int chars;
    };
    // 13..16 by the record length's digits, + 2, + 1.
    const Case cases[] = {
        {9, 1, false, false, 16},     {99, 1, false, false, 16},   {100, 1, false, false, 17},
        {255, 1, false, false, 17},   {4096, 1, false, false, 18}, {32760, 1, false, false, 19},
        {999999, 1, false, false, 19}, {0, 0, false, false, 16},
        {255, 2, false, false, 25},   {255, 9, false, false, 25},  {255, 10, false, false, 26},
        {255, 1, true, false, 25},    {255, 1, false, true, 32},   {255, 1, true, true, 25},
        {255, 12, false, true, 41},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.maxRecLen << " " << c.tasks << " " << c.browse << " "
                                        << c.saveDisabled);
        EXPECT_EQ(StatusPaneChars(c.maxRecLen, c.tasks, c.browse, c.saveDisabled), c.chars);
        // OVR in overtype mode takes five more, except in BROWSE.
        EXPECT_EQ(StatusPaneChars(c.maxRecLen, c.tasks, c.browse, c.saveDisabled, true), c.chars + (c.browse ? 0 : 5));
    }
}

TEST(ClientLayoutTest, StatusPaneWidensForBrowseAndSaveDisabled)
{
    ClientLayoutInput in = LayoutOf(BaseGrid());
    ClientLayout normal = ClientLayoutCompute(in);
    in.saveDisabled = true;
    ClientLayout disabled = ClientLayoutCompute(in);
    // Taken back first, so each width differs from the normal one by a single cause.
    in.saveDisabled = false;
    in.browse = true;
    ClientLayout browse = ClientLayoutCompute(in);

    EXPECT_EQ(normal.statusPane.width, 17 * in.charWidth);
    EXPECT_EQ(disabled.statusPane.width - normal.statusPane.width, 15 * in.charWidth);
    EXPECT_EQ(browse.statusPane.width - normal.statusPane.width, 8 * in.charWidth);
    // What the status pane gains, the message pane loses.
    EXPECT_EQ(normal.msgWidth - disabled.msgWidth, 15);
    in.browse = false;
    in.overtype = true;
    ClientLayout overtype = ClientLayoutCompute(in);
    EXPECT_EQ(overtype.statusPane.width - normal.statusPane.width, 5 * in.charWidth);
}

TEST(ClientLayoutTest, NarrowEditAreaGivesTheWholeRowToTheStatusPane)
{
    // 9 columns of 8 pixels without a vertical bar: 72 pixels, less than
    // the 17 status characters.
    ClientGridInput g = BaseGrid();
    // (40 - 4 - 3) / 8 = 4 columns, raised to the minimum of 9.
    g.clientWidth = 40;
    g.vertBar = false;
    ClientLayoutInput in = LayoutOf(g);
    ASSERT_EQ(in.cols, 9);
    ClientLayout out = ClientLayoutCompute(in);
    EXPECT_EQ(out.msgWidth, 0);
    EXPECT_EQ(out.msgPane, (LayoutRect{0, 0, 0, 0}));
    // Without a message pane the status pane starts at 1, inside the border, not at 0.
    EXPECT_EQ(out.statusPane.x, 1);
    EXPECT_EQ(out.statusPane.width, 72);

    // 16 status characters (record length 80) of 8 pixels = 128.
    in.maxRecLen = 80;
    struct Case {
        // Set straight into the layout input, past the grid, so the row can be sized right around
        // the point where the message pane disappears.
        int cols;
        bool vert;
        int thickness;
        int msgWidth;
        int statusX;
    };
    const Case cases[] = {
        {18, false, 16, 2, 16},  // 144 - 128 = 16 pixels
        {17, false, 16, 1, 8},   // 8 pixels: one character
        {16, false, 16, 0, 1},   // nothing left
        {16, true, 5, 0, 1},     // 133 - 128 = 5 pixels: less than a character
        {16, true, 16, 2, 16},   // the vertical bar's width joins the row
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cols << " " << c.vert << " " << c.thickness);
        in.cols = c.cols;
        in.vertBar = c.vert;
        in.scrollThickness = c.thickness;
        out = ClientLayoutCompute(in);
        EXPECT_EQ(out.msgWidth, c.msgWidth);
        EXPECT_EQ(out.statusPane.x, c.statusX);
        // The status pane keeps its 128 pixels even when 5 are left over; those go to neither
        // pane.
        EXPECT_EQ(out.statusPane.width, 128);
        EXPECT_EQ(out.msgPane.width, c.msgWidth > 0 ? c.statusX : 0);
    }
}

// --- Popup menu ----------------------------------------------------------------------

class EditPopupTest : public SessionTest {
protected:
    // Owned by the fixture: TearDown destroys it through this member, so that works even after a
    // test has set the session's menu to null.
    HMENU menu = nullptr;

    void SetUp() override
    {
        // The base comes first, because the menu is set on its session; TearDown goes the other
        // way round.
        SessionTest::SetUp();
        menu = CreatePopupMenu();
        ASSERT_NE(menu, nullptr);
        SessSetPopupMenu(session, GuiMenuHandle(menu));
    }
    void TearDown() override
    {
        DestroyMenu(menu);
        SessionTest::TearDown();
    }

    // The items as "id:text", a separator as "-".
    std::string Items() const
    {
        std::string items;
        int count = GetMenuItemCount(menu);
        for (int i = 0; i < count; i++) {
            if (!items.empty())
                items += ',';
            // Made new for each item: GetMenuItemInfoA overwrites cch with the length of the text,
            // so a structure kept from the last round would offer too little room.
            MENUITEMINFOA info = {};
            char text[64] = "";
            info.cbSize = sizeof info;
            info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_STRING;
            info.dwTypeData = text;
            info.cch = sizeof text;
            // TRUE makes i a position instead of an item ID, so separators are reached as well.
            GetMenuItemInfoA(menu, static_cast<UINT>(i), TRUE, &info);
            if (info.fType & MFT_SEPARATOR)
                items += "-";
            else
                items += std::to_string(info.wID) + ":" + text;
        }
        return items;
    }
};

TEST_F(EditPopupTest, EmptyFirstLineCommandGivesOneSeparatorBeforeTheFirstItemAppended)
{
    VarSetValue(session, "ZEDIT.POP.LCMD.2", "TS");
    VarSetValue(session, "ZEDIT.POP.LCMD.4", "))");
    // Shared by the whole loop and true until a line item is appended. Item 1 is empty and leaves
    // it alone, so the separator comes with item 2.
    bool first = true;
    for (int n = 1; n <= EDIT_POPUP_ITEMS; n++)
        EditPopupAddLcmd(session, &first, n);
    // Line item IDs are 260 + n. An empty entry leaves a gap in the IDs and nothing in the menu.
    EXPECT_EQ(Items(), "-,262:TS,264:))");
    EXPECT_FALSE(first);
}

TEST_F(EditPopupTest, PrimaryItemsThenLineItems)
{
    VarSetValue(session, "ZEDIT.POP.PCMD.1", "Cut");
    VarSetValue(session, "ZEDIT.POP.PCMD.12", "Copy");
    VarSetValue(session, "ZEDIT.POP.LCMD.1", "I");
    for (int n = 1; n <= EDIT_POPUP_ITEMS; n++)
        EditPopupAddPcmd(session, n);
    bool first = true;
    for (int n = 1; n <= EDIT_POPUP_ITEMS; n++)
        EditPopupAddLcmd(session, &first, n);
    // Primary item IDs are 240 + n, so 12 gives 252. Beyond n = 20 they would run into the line
    // items, which start at 261.
    EXPECT_EQ(Items(), "241:Cut,252:Copy,-,261:I");
}

TEST_F(EditPopupTest, NoLineItemsNoSeparator)
{
    VarSetValue(session, "ZEDIT.POP.PCMD.3", "Paste");
    EditPopupAddPcmd(session, 3);
    bool first = true;
    for (int n = 1; n <= EDIT_POPUP_ITEMS; n++)
        EditPopupAddLcmd(session, &first, n);
    EXPECT_EQ(Items(), "243:Paste");
    // The separator waits for a line item, so the menu does not end in a bare line.
    EXPECT_TRUE(first);
}

TEST_F(EditPopupTest, NoMenuAppendsNothing)
{
    VarSetValue(session, "ZEDIT.POP.LCMD.1", "I");
    SessSetPopupMenu(session, nullptr);
    bool first = true;
    EditPopupAddLcmd(session, &first, 1);
    EditPopupAddPcmd(session, 1);
    // Without a menu the flag is left alone, although LCMD.1 is filled. The count below reads the
    // fixture's menu, which the session no longer refers to.
    EXPECT_TRUE(first);
    EXPECT_EQ(GetMenuItemCount(menu), 0);
}

} // namespace
