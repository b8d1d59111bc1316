/*
 * Checks how the edit font setting is split and turned into a GDI font with its metrics, and how
 * the status line text is built and shown. The plain tests call the text functions directly with
 * tables of input and expected output. The font tests store two variables, run EditFontCreate and
 * read the font, the offset flag and the heights back from the session. The status tests open a
 * task, change its cursor, mode and load state, and read the result from a real window.
 */
#include "gui/frame/edit_font.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "core/edit_task.h"
#include "core/session.h"
#include "core/variables.h"
#include "gui/frame/gui_front_end.h"
#include "support/edit_scenario.h"
#include "support/fake_front_end.h"

namespace {

TEST(FontFieldsSplit, FourCommaSeparatedFieldsEachCutToItsBuffer)
{
    // Fields that are missing or blank come back as empty strings, and a fifth field is dropped:
    // "a,b,c,d,e" ends with italic "d", not "d,e".
    struct Case {
        const char* value;
        const char* face;
        const char* size;
        const char* bold;
        const char* italic;
    } cases[] = {
        {"Courier New,10,Bold,Italic", "Courier New", "10", "Bold", "Italic"},
        {"Fixedsys,9,,", "Fixedsys", "9", "", ""},
        {"Terminal", "Terminal", "", "", ""},
        {",12", "", "12", "", ""},
        {"a,b,c,d,e", "a", "b", "c", "d"},
        {"", "", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        FontFields f;
        FontFieldsSplit(c.value, &f);
        EXPECT_STREQ(f.face, c.face);
        EXPECT_STREQ(f.size, c.size);
        EXPECT_STREQ(f.bold, c.bold);
        EXPECT_STREQ(f.italic, c.italic);
    }
    // An overlong face is cut at FONT_FIELD_MAX characters, yet the split still goes on after the
    // real comma, so the size is "10" and not the rest of the name.
    std::string longFace(200, 'F');
    FontFields f;
    FontFieldsSplit((longFace + ",10").c_str(), &f);
    EXPECT_EQ(std::string(f.face), std::string(FONT_FIELD_MAX, 'F'));
    EXPECT_STREQ(f.size, "10");
    // f still holds the long face here, so the empty result shows that a null value clears the
    // fields of the earlier call.
    FontFieldsSplit(nullptr, &f);
    EXPECT_STREQ(f.face, "");
}

TEST(StatusLineText, FieldsAfterOneBlankSeparatedByTwo)
{
    // A line or column of zero or below shows as a dash, and the task number appears for 2 but not
    // for 1 or 0. BROWSE takes the place of OVR when both are set.
    struct Case {
        StatusFacts facts;
        const char* text;
    } cases[] = {
        {{12, 0, 1, false, false, false}, " L 12  C -"},
        {{0, 0, 1, false, false, false}, " L -  C -"},
        {{3, 17, 1, false, false, false}, " L 3  C 17"},
        {{3, 17, 1, false, false, true}, " L 3  C 17  OVR"},
        {{3, 17, 2, false, false, false}, " L 3  C 17  Task 2"},
        {{3, 17, 2, true, false, false}, " L 3  C 17  Task 2  BROWSE"},
        {{3, 17, 2, true, false, true}, " L 3  C 17  Task 2  BROWSE"},
        {{1, 1, 1, false, true, false}, " L 1  C 1  SAVE DISABLED"},
        {{1, 1, 1, false, true, true}, " L 1  C 1  OVR  SAVE DISABLED"},
        {{-1, -4, 0, false, false, false}, " L -  C -"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        char out[80];
        StatusLineText(c.facts, out, sizeof out);
        EXPECT_STREQ(out, c.text);
    }
    // Six bytes hold five characters and the terminator, so " L 12345" is cut to " L 12".
    char small[6];
    StatusLineText({12345, 1, 1, false, false, false}, small, sizeof small);
    EXPECT_STREQ(small, " L 12");
}

class EditFontTest : public SessionTest {
protected:
    // GetObject gives back the attributes the font was requested with, even when GDI draws with a
    // substitute face, so they can be compared exactly.
    LOGFONTA Logical()
    {
        LOGFONTA lf = {};
        GetObjectA(GuiHfont(SessEditFont(session)), sizeof lf, &lf);
        return lf;
    }
    // The expected font height depends on the screen resolution, so it is read at run time instead
    // of being fixed in the test.
    int PixelsPerInch()
    {
        HDC dc = GetDC(nullptr);
        int ppi = GetDeviceCaps(dc, LOGPIXELSY);
        ReleaseDC(nullptr, dc);
        return ppi;
    }
    // Both variables must be stored before EditFontCreate, which is handed only the session. The
    // default leading of "0" keeps the line height equal to the character height.
    void Create(const char* setting, const char* leading = "0")
    {
        VarSetValue(session, "ZFONT.EDIT", setting);
        VarSetValue(session, "ZLINELEADING", leading);
        EditFontCreate(session);
    }
};

TEST_F(EditFontTest, CourierNewBoldItalicIsMadeAsAskedWithoutTheItalicOffset)
{
    Create("Courier New,10,Bold,Italic");
    ASSERT_NE(SessEditFont(session), nullptr);
    EXPECT_NE(GuiHfont(SessEditFont(session)), GetStockObject(SYSTEM_FIXED_FONT));
    LOGFONTA lf = Logical();
    EXPECT_EQ(lf.lfHeight, FontCellHeight(10, PixelsPerInch()));
    EXPECT_EQ(lf.lfWeight, FW_BOLD);
    EXPECT_TRUE(lf.lfItalic);
    EXPECT_EQ(lf.lfCharSet, ANSI_CHARSET);
    EXPECT_STREQ(lf.lfFaceName, "Courier New");
    // Only "Courier" and "Terminal" lean far enough for the offset.
    EXPECT_EQ(SessEditFontFlag(session), 0);
    // Wine may substitute the face: the metrics are checked for sense only.
    EXPECT_GT(SessCharWidth(session), 3);
    EXPECT_LT(SessCharWidth(session), 30);
    // These bounds can hold only for a positive lfHeight, which GDI takes as the height of the
    // whole cell.
    EXPECT_GE(SessCharHeight(session), lf.lfHeight / 2);
    EXPECT_LT(SessCharHeight(session), 3 * lf.lfHeight);
    EXPECT_EQ(SessLineHeight(session), SessCharHeight(session));
    EXPECT_EQ(SessStatusHeight(session), SessCharHeight(session) + 6);
    EXPECT_TRUE(fe.messages.empty());
}

TEST_F(EditFontTest, ItalicOffsetOnlyForItalicCourierAndTerminal)
{
    // The flag needs both a fitting face and Italic: "Terminal,9,Bold,Italic" gives 1, while
    // "Courier,10,Bold," gives 0. The character set follows the face alone.
    struct Case {
        const char* setting;
        int flag;
        BYTE charset;
        LONG weight;
    } cases[] = {
        {"Courier,10,,Italic", 1, ANSI_CHARSET, FW_NORMAL},
        {"Terminal,9,Bold,Italic", 1, OEM_CHARSET, FW_BOLD},
        {"Courier,10,Bold,", 0, ANSI_CHARSET, FW_BOLD},
        {"WinPTFnt,9,,", 0, OEM_CHARSET, FW_NORMAL},
        // Exact case only, for the face and for the switches.
        {"courier,10,bold,italic", 0, ANSI_CHARSET, FW_NORMAL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        // 7 is neither expected value, so a flag that EditFontCreate left untouched would fail
        // every case.
        SessSetEditFontFlag(session, 7);
        Create(c.setting);
        EXPECT_EQ(SessEditFontFlag(session), c.flag);
        LOGFONTA lf = Logical();
        EXPECT_EQ(lf.lfCharSet, c.charset);
        EXPECT_EQ(lf.lfWeight, c.weight);
    }
}

TEST_F(EditFontTest, FixedsysTakesTheStockFontWhateverTheSize)
{
    for (const char* setting : {"Fixedsys,9,,", "Fixedsys,30,Bold,Italic"}) {
        SCOPED_TRACE(setting);
        // The flag starts at 1 so that its clearing shows, even for the setting that asks for
        // Italic: the stock font is used as it is.
        SessSetEditFontFlag(session, 1);
        Create(setting);
        EXPECT_EQ(GuiHfont(SessEditFont(session)), GetStockObject(SYSTEM_FIXED_FONT));
        EXPECT_EQ(SessEditFontFlag(session), 0);
        EXPECT_GT(SessCharWidth(session), 0);
        EXPECT_GT(SessCharHeight(session), 0);
    }
    EXPECT_TRUE(fe.messages.empty());
}

TEST_F(EditFontTest, AnUnknownFaceStillGivesAUsableFont)
{
    Create("NoSuchFaceAnywhere,12,,");
    ASSERT_NE(SessEditFont(session), nullptr);
    EXPECT_GT(SessCharWidth(session), 0);
    EXPECT_GT(SessCharHeight(session), 0);
    EXPECT_TRUE(fe.messages.empty());
}

TEST_F(EditFontTest, LineLeadingAddsToTheLineHeightButNeverTakesAway)
{
    // Only a positive number adds pixels: "2" gives 2, while "-3", an empty value and "abc" all
    // count as 0.
    struct Case {
        const char* leading;
        int extra;
    } cases[] = {{"-3", 0}, {"0", 0}, {"2", 2}, {"", 0}, {"abc", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.leading);
        Create("Courier New,10,,", c.leading);
        EXPECT_EQ(SessLineHeight(session), SessCharHeight(session) + c.extra);
    }
}

// The status pane of a scenario task.
class StatusLineTest : public EditScenario {
protected:
    HWND pane = nullptr;

    void SetUp() override
    {
        EditScenario::SetUp();
        // The window has no parent and is not visible; it only has to keep the text written to it.
        pane = CreateWindowExA(0, "static", "", 0, 0, 0, 300, 20, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(pane, nullptr);
        SessSetStatusPane(session, GuiWindowHandle(pane));
    }
    void TearDown() override
    {
        DestroyWindow(pane);
        EditScenario::TearDown();
    }
    std::string Pane()
    {
        char text[200] = "";
        GetWindowTextA(pane, text, sizeof text);
        return text;
    }
};

TEST_F(StatusLineTest, PaneShowsTheCursorLineColumnAndMode)
{
    std::vector<std::string> lines;
    for (int i = 1; i <= 14; i++)
        lines.push_back("line " + std::to_string(i));
    Open(lines);
    // Data line 4 on the top row puts data line 12 on row 9.
    TaskSetTopLine(task, Data(4));
    // Data starts in screen column 7, so column 9 is data column 9 - 7 + 1 = 3. In the prefix the
    // line is known but the column is not.
    struct Case {
        int row;
        int column;
        const char* text;
    } cases[] = {
        {9, 3, " L 12  C -"},  // prefix area of data line 12
        {9, 9, " L 12  C 3"},  // third data column
        {0, 0, " L -  C -"},   // command field
    };
    // Insert mode keeps OVR out of the texts in the table.
    SessSetInsertMode(session, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TaskSetCursorRow(task, c.row);
        TaskSetCursorCol(task, c.column);
        StatusLineUpdate(session);
        EXPECT_EQ(Pane(), c.text);
    }
    task->browse = 1;
    TaskSetCursorRow(task, 9);
    TaskSetCursorCol(task, 9);
    StatusLineUpdate(session);
    EXPECT_EQ(Pane(), " L 12  C 3  BROWSE");
    // Browse has to be off first, since it would hide the OVR checked next.
    task->browse = 0;
    SessSetInsertMode(session, 0);
    StatusLineUpdate(session);
    EXPECT_EQ(Pane(), " L 12  C 3  OVR");
    TaskSetLoadState(task, 0);
    StatusLineUpdate(session);
    EXPECT_EQ(Pane(), " L 12  C 3  OVR  SAVE DISABLED");
}

TEST_F(StatusLineTest, NothingIsWrittenInQuietModeOrWithoutATask)
{
    // The marker text shows whether the pane was written. The last update, with a task and quiet
    // mode off, proves that the pane does change when nothing holds it back.
    SetWindowTextA(pane, "old");
    StatusLineUpdate(session);
    EXPECT_EQ(Pane(), "old");
    Open({"a"});
    SessSetQuiet(session, 1);
    StatusLineUpdate(session);
    EXPECT_EQ(Pane(), "old");
    SessSetQuiet(session, 0);
    StatusLineUpdate(session);
    EXPECT_NE(Pane(), "old");
}

} // namespace
