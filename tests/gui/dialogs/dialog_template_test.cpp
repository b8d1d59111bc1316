// Layout of dialog definitions in dialog units and the in-memory templates
// written from them.
#include "gui/dialogs/dialog_template.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/memory.h"
#include "core/session.h"
#include "core/variables.h"
#include "gui/dialogs/dialog_cache.h"
#include "gui/dialogs/dialog_def.h"
#include "support/fake_front_end.h"
#include "support/test_files.h"

namespace {

// All members zero or false, which leaves the legacy layout off, so the size comes from the
// controls.
constexpr DlgLegacyFrame kNoLegacy{};

// Fixture for layout and template tests. No dialog is shown: definitions are read from a scratch
// folder, laid out and examined in memory.
class DialogLayoutTest : public SessionTest {
protected:
    ScratchDir dir;

    void SetUp() override
    {
        SessionTest::SetUp();
        VarSetValue(session, "ZPATH.DIALOGS", dir.path().c_str());
        SessSetDlgCharWidth(session, 8);
        SessSetDlgLineHeight(session, 16);
    }
    void TearDown() override
    {
        // Dialogs first, then the cache block, then the session's pointer to the current dialog,
        // before the base fixture takes the session down.
        DlgCacheFreeAll(session);
        MemFree(DlgCacheOf(session));
        SessSetCurDialog(session, nullptr);
        SessionTest::TearDown();
    }

    DlgDef* Laid(const std::string& objects, const DlgLegacyFrame& legacy = kNoLegacy)
    {
        DlgCacheDrop(session, "L");
        dir.Write("L.dlg", "DIALOG TITLE=Layout }\n" + objects);
        DlgDef* d = DialogRead(session, "L");
        if (d != nullptr)
            DlgLayout(d, 8, 16, legacy);
        return d;
    }

    // Collects the objects in definition order, so index i here is the control with id 32 + i.
    static std::vector<DlgObj*> Objects(DlgDef* d)
    {
        std::vector<DlgObj*> out;
        for (auto* o = static_cast<DlgObj*>(SListNext(&d->objects)); o != nullptr;
             o = static_cast<DlgObj*>(ListNext(o)))
            out.push_back(o);
        return out;
    }
};

TEST(DialogUnits, Conversions)
{
    EXPECT_EQ(PixelsToDlgUnitsX(80, 8), 40);
    EXPECT_EQ(PixelsToDlgUnitsX(7, 8), 4);  // (28 + 4) / 8
    EXPECT_EQ(PixelsToDlgUnitsY(16, 16), 8);
    EXPECT_EQ(PixelsToDlgUnitsY(20, 16), 10);
    EXPECT_EQ(DlgUnitsToPixelsX(40, 8), 80);
    EXPECT_EQ(DlgUnitsToPixelsX(3, 7), 5);  // (21 + 2) / 4
    EXPECT_EQ(DlgUnitsToPixelsY(8, 16), 16);
    EXPECT_EQ(DlgUnitsToPixelsY(12, 13), 20); // (156 + 4) / 8
}

TEST_F(DialogLayoutTest, GridToDialogUnits)
{
    DlgDef* d = Laid("OBJ TYPE=INPUT ROW=1 COL=1 WIDTH=10 VAR=a }\n"
                     "OBJ TYPE=INPUT ROW=2 COL=3 WIDTH=10 VAR=b }\n"
                     "OBJ TYPE=LIST ROW=3 COL=1 WIDTH=10 DEPTH=8 VAR=c }\n"
                     "OBJ TYPE=BUTTON ROW=12 COL=1 TEXT=OK }\n"
                     "OBJ TYPE=STATIC ROW=1 COL=20 TEXT=Hello }\n"
                     "OBJ TYPE=COMBO ROW=13 COL=1 WIDTH=10 DEPTH=8 VAR=d }\n");
    ASSERT_NE(d, nullptr) << fe.LastMessage();
    std::vector<DlgObj*> o = Objects(d);
    struct Want {
        int id, x, y, cx, cy;
    };
    // A column is 4 units and a row 16, with margins of 3 and 4: COL=3 gives 2 * 4 + 3 = 11 and
    // ROW=12 gives 11 * 16 + 4 = 180. A one-row control is 12 high, and a list of 8 rows is 8 * 16
    // - 4 = 124. The static sits 2 units lower than an input on the same row.
    const Want want[] = {
        {32, 3, 4, 40, 12},  {33, 11, 20, 40, 12}, {34, 3, 36, 40, 124},
        {35, 3, 180, 8, 12}, {36, 79, 6, 20, 12},  {37, 3, 196, 40, 12},
    };
    ASSERT_EQ(o.size(), 6u);
    for (size_t i = 0; i < o.size(); i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ(o[i]->id, want[i].id);
        EXPECT_EQ(o[i]->x, want[i].x);
        EXPECT_EQ(o[i]->y, want[i].y);
        EXPECT_EQ(o[i]->cx, want[i].cx);
        EXPECT_EQ(o[i]->cy, want[i].cy);
    }
    // The widest right edge is the static's (79 + 20 - 1), the lowest
    // bottom the combo's one row (196 + 12 - 1).
    EXPECT_EQ(d->width, 98 + 7);
    EXPECT_EQ(d->height, 207 + 8);
}

TEST_F(DialogLayoutTest, SmallDialogSize)
{
    DlgDef* d = Laid("OBJ TYPE=STATIC ROW=1 COL=1 TEXT=abcde }\nOBJ TYPE=BUTTON ROW=3 COL=1 WIDTH=8 TEXT=x }\n");
    ASSERT_NE(d, nullptr);
    // The button decides both sizes. Its right edge is 3 + 32 - 1 = 34, plus 7 is 41; its bottom
    // is 36 + 12 - 1 = 47, plus 8 is 55.
    EXPECT_EQ(d->width, 41);
    EXPECT_EQ(d->height, 55);
}

TEST_F(DialogLayoutTest, SeparatorSpansTheDialog)
{
    DlgDef* d = Laid("OBJ TYPE=INPUT ROW=1 COL=5 WIDTH=20 VAR=a }\nOBJ TYPE=SEPARATOR ROW=2 COL=9 }\n");
    ASSERT_NE(d, nullptr);
    DlgObj* sep = Objects(d)[1];
    // COL=9 has no effect on a separator, which starts at the left edge. Its width is taken from
    // the finished dialog, so the input alone decides how wide the dialog is.
    EXPECT_EQ(sep->x, 0);
    EXPECT_EQ(sep->cx, d->width);
    EXPECT_EQ(d->width, 19 + 80 - 1 + 7);
}

TEST_F(DialogLayoutTest, LegacyLayoutCoversTheMainWindow)
{
    // In this mode the size comes from the 800 by 600 window and not from the one short label. It
    // works out at 393 by 274 units, and at 394 by 273 when maximized.
    DlgLegacyFrame legacy{true, 800, 600, 4, 4, 19, false};
    DlgDef* d = Laid("OBJ TYPE=STATIC ROW=1 COL=1 TEXT=abcde }\n", legacy);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->width, PixelsToDlgUnitsX(800 - 16 + 1, 8));
    EXPECT_EQ(d->height, PixelsToDlgUnitsY(600 - 38 - 16 + 2, 16));
    legacy.maximized = true;
    d = Laid("OBJ TYPE=STATIC ROW=1 COL=1 TEXT=abcde }\n", legacy);
    EXPECT_EQ(d->width, PixelsToDlgUnitsX(800 - 16 + 1 + 2, 8));
    EXPECT_EQ(d->height, PixelsToDlgUnitsY(600 - 38 - 16 - 1, 16));
}

// One control of a template as the dialog box will create it.
struct TplItem {
    DWORD style, exStyle;
    int x, y, cx, cy, id;
    std::wstring className, text;
};

// Rounds an address up to a multiple of 4, where each item of a dialog template has to start: 5
// becomes 8, and 8 stays 8.
const BYTE* Align4(const BYTE* p)
{
    return reinterpret_cast<const BYTE*>((reinterpret_cast<uintptr_t>(p) + 3) & ~uintptr_t{3});
}

// Reads a zero-terminated string of 16-bit units and returns the position after the zero, where
// the next field starts. An empty string still takes one unit.
const WORD* WideString(const WORD* w, std::wstring* out)
{
    out->clear();
    while (*w != 0)
        out->push_back(static_cast<wchar_t>(*w++));
    return w + 1;
}

// A template taken apart for checking. The point size stays 0 and the face empty when the template
// names no font.
struct Tpl {
    DLGTEMPLATE header;
    std::wstring title, face;
    WORD pointSize = 0;
    std::vector<TplItem> items;
};

// Walks the template in the order the window system reads it: header, menu, class, title, optional
// font, then the aligned items. The fields have no fixed offsets, so one wrong step would garble
// everything after it.
Tpl ReadTemplate(const void* memory)
{
    Tpl t;
    auto* base = static_cast<const BYTE*>(memory);
    memcpy(&t.header, base, sizeof(DLGTEMPLATE));
    auto* w = reinterpret_cast<const WORD*>(base + sizeof(DLGTEMPLATE));
    // One unit each is right only while both are a single zero, meaning no menu and the standard
    // dialog class.
    w += 2; // menu, class
    w = WideString(w, &t.title);
    // The size and face are present only with this style bit; reading them without it would
    // swallow the start of the first item.
    if (t.header.style & DS_SETFONT) {
        t.pointSize = *w++;
        w = WideString(w, &t.face);
    }
    const BYTE* p = Align4(reinterpret_cast<const BYTE*>(w));
    for (int i = 0; i < t.header.cdit; i++) {
        DLGITEMTEMPLATE item;
        memcpy(&item, p, sizeof item);
        TplItem ti{item.style, item.dwExtendedStyle, item.x, item.y, item.cx, item.cy, item.id, L"", L""};
        auto* iw = reinterpret_cast<const WORD*>(p + sizeof(DLGITEMTEMPLATE));
        iw = WideString(iw, &ti.className);
        iw = WideString(iw, &ti.text);
        // A single unit, which is right for an item that carries no creation data.
        iw++; // creation data
        t.items.push_back(ti);
        p = Align4(reinterpret_cast<const BYTE*>(iw));
    }
    return t;
}

TEST_F(DialogLayoutTest, TemplateHoldsEveryControlWithItsClassStyleAndId)
{
    // Only the face and the size are looked for in the template; the two words after them are not
    // checked here.
    VarSetValue(session, "ZFONT.DIALOG", "Courier New,9,Bold,Normal");
    // MULTICOL names a variable, so it is this value that turns on the columns of the second list.
    VarSetValue(session, "ZCOLS", "TRUE");
    DlgDef* d = Laid("OBJ TYPE=STATIC ROW=1 COL=1 TEXT=Name }\n"
                     "OBJ TYPE=OUTPUT ROW=1 COL=8 WIDTH=5 VAR=o }\n"
                     "OBJ TYPE=INPUT ROW=2 COL=1 WIDTH=9 VAR=i PASSWORD=YES HSCROLL=YES UPCASE=YES HALIGN=CENTER }\n"
                     "OBJ TYPE=LIST ROW=3 COL=1 WIDTH=9 VAR=l MULTISELECT=YES SORT=YES VSCROLL=YES }\n"
                     "OBJ TYPE=LIST ROW=3 COL=12 WIDTH=9 VAR=m MULTICOL=ZCOLS COLWIDTH=4 VSCROLL=YES }\n"
                     "OBJ TYPE=COMBO ROW=12 COL=1 WIDTH=9 DEPTH=5 VAR=c MODIFIABLE=YES LOWCASE=YES }\n"
                     "OBJ TYPE=COMBO ROW=13 COL=1 WIDTH=9 VAR=k VSCROLL=YES }\n"
                     "OBJ TYPE=BUTTON ROW=14 COL=1 TEXT=OK DEFAULT=YES }\n"
                     "OBJ TYPE=BUTTON ROW=14 COL=5 TEXT=No }\n"
                     "OBJ TYPE=CHECKBOX ROW=15 COL=1 TEXT=Box TEXTSIDE=LEFT VAR=b }\n"
                     "OBJ TYPE=SEPARATOR ROW=16 }\n");
    ASSERT_NE(d, nullptr) << fe.LastMessage();
    ASSERT_TRUE(DlgTemplateBuild(session, d));
    Tpl t = ReadTemplate(d->tmpl);
    EXPECT_EQ(t.header.style, static_cast<DWORD>(WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_SETFONT));
    EXPECT_EQ(t.header.dwExtendedStyle, 0u);
    EXPECT_EQ(t.header.x, 0);
    EXPECT_EQ(t.header.cx, d->width);
    EXPECT_EQ(t.header.cy, d->height);
    EXPECT_EQ(t.title, L"Layout");
    EXPECT_EQ(t.face, L"Courier New");
    EXPECT_EQ(t.pointSize, 9);
    ASSERT_EQ(t.items.size(), 11u);
    const DWORD base = WS_CHILD | WS_VISIBLE;
    struct Want {
        const wchar_t* cls;
        const wchar_t* text;
        DWORD ex, style;
    };
    // Styles are compared whole here, so an extra bit fails too. The multi-column list asks for
    // VSCROLL but gets the horizontal bar, as its columns run sideways. Push buttons and the
    // output have no text in the template, while the label and the check box do.
    const Want want[] = {
        {L"STATIC", L"Name", 0, base | SS_LEFT},
        {L"STATIC", L"", 0, base | SS_LEFT},
        {L"EDIT", L"", WS_EX_CLIENTEDGE, base | WS_BORDER | WS_TABSTOP | ES_PASSWORD | ES_AUTOHSCROLL | ES_UPPERCASE | ES_CENTER},
        {L"LISTBOX", L"", WS_EX_CLIENTEDGE, base | WS_BORDER | WS_TABSTOP | LBS_NOTIFY | WS_VSCROLL | LBS_EXTENDEDSEL | LBS_SORT},
        {L"LISTBOX", L"", WS_EX_CLIENTEDGE, base | WS_BORDER | WS_TABSTOP | LBS_NOTIFY | WS_HSCROLL | LBS_MULTICOLUMN},
        {L"COMBOBOX", L"", 0, base | WS_TABSTOP | CBS_LOWERCASE | CBS_DROPDOWN},
        {L"COMBOBOX", L"", 0, base | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST},
        {L"BUTTON", L"", 0, base | WS_TABSTOP | BS_DEFPUSHBUTTON},
        {L"BUTTON", L"", 0, base | WS_TABSTOP | BS_PUSHBUTTON},
        {L"BUTTON", L"Box", 0, base | WS_TABSTOP | BS_AUTOCHECKBOX | BS_LEFTTEXT},
        {L"STATIC", L"", 0, base},
    };
    std::vector<DlgObj*> o = Objects(d);
    for (size_t i = 0; i < t.items.size(); i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ(t.items[i].className, want[i].cls);
        EXPECT_EQ(t.items[i].text, want[i].text);
        EXPECT_EQ(t.items[i].exStyle, want[i].ex);
        EXPECT_EQ(t.items[i].style, want[i].style);
        EXPECT_EQ(t.items[i].id, 32 + static_cast<int>(i));
        EXPECT_EQ(t.items[i].x, o[i]->x);
        EXPECT_EQ(t.items[i].y, o[i]->y);
    }
    // A combo drops down over its depth while it takes one row.
    EXPECT_EQ(o[5]->cy, 12);
    EXPECT_EQ(t.items[5].cy, 5 * 12);
    // This combo gives no DEPTH and drops down over 8 rows, 96 units.
    EXPECT_EQ(t.items[6].cy, 8 * 12);
}

TEST_F(DialogLayoutTest, FontBelowSixPointsLeavesTheSystemFont)
{
    VarSetValue(session, "ZFONT.DIALOG", "Courier,5");
    DlgDef* d = Laid("OBJ TYPE=STATIC ROW=1 COL=1 TEXT=abcde }\n");
    ASSERT_TRUE(DlgTemplateBuild(session, d));
    Tpl t = ReadTemplate(d->tmpl);
    // Without the font bit ReadTemplate skips no font fields, so finding the label's text below
    // also shows that the template left them out.
    EXPECT_EQ(t.header.style & DS_SETFONT, 0u);
    ASSERT_EQ(t.items.size(), 1u);
    EXPECT_EQ(t.items[0].text, L"abcde");
}

TEST_F(DialogLayoutTest, TemplateFontDefaultsAndTheKeyboardDialog)
{
    // One size is passed for both buffers, so they have to be equally long.
    char face[64], size[64];
    VarSetValue(session, "ZFONT.DIALOG", "");
    DlgTemplateFont(session, "FIND", face, size, sizeof face);
    EXPECT_STREQ(face, "Courier");
    EXPECT_STREQ(size, "10");
    VarSetValue(session, "ZFONT.EDIT", "Lucida Console,12,Normal,Normal");
    // This dialog name takes its font from ZFONT.EDIT, while FIND above used ZFONT.DIALOG and fell
    // back to Courier 10 when that was empty.
    DlgTemplateFont(session, "XKEYBRD", face, size, sizeof face);
    EXPECT_STREQ(face, "Lucida Console");
    EXPECT_STREQ(size, "12");
}

TEST(DlgTplWideCopy, CopiesAndCountsTheZeroUnit)
{
    WCHAR buffer[16];
    // The result counts units written, including the closing zero, so it is the distance to the
    // next field.
    EXPECT_EQ(DlgTplWideCopy(buffer, "abc"), 4);
    EXPECT_EQ(std::wstring(buffer), L"abc");
    EXPECT_EQ(DlgTplWideCopy(buffer, ""), 1);
    EXPECT_EQ(buffer[0], 0);
}

} // namespace
