// The edit font and the status pane of ryxgui.
#include "edit_font.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/edit_task.h"
#include "core/fixed_text.h"
#include "core/line_record.h"
#include "core/messages.h"
#include "core/session.h"
#include "core/variables.h"
#include "gui_front_end.h"

namespace {

// Turns the ZFONT.EDIT setting into a font and stores it in the session with the character, line
// and status-pane sizes measured from it. EditFontCreate measures whichever font it ended up with,
// so the sizes still fit after a fall back to the stock font. StatusLineUpdate works from the
// session's current task instead and writes its text to the status pane, except in quiet mode.
struct Metrics {
    int charWidth;
    int charHeight;
};

// The height includes the external leading, the gap the font asks for between rows. The old font
// is selected back before the caller releases the DC.
Metrics MeasureFont(HDC dc, HFONT font)
{
    HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRICA tm = {};
    GetTextMetricsA(dc, &tm);
    SelectObject(dc, old);
    return {tm.tmAveCharWidth, tm.tmHeight + tm.tmExternalLeading};
}

HFONT StockFixedFont()
{
    return static_cast<HFONT>(GetStockObject(SYSTEM_FIXED_FONT));
}

} // namespace

// Face names must match exactly, case included; a null face gives false.
bool EditFontItalicOffset(const char* face, bool italic)
{
    return italic && face != nullptr && (strcmp(face, "Courier") == 0 || strcmp(face, "Terminal") == 0);
}

void EditFontCreate(Session* session)
{
    if (session == nullptr)
        return;
    FontFields fields;
    FontFieldsSplit(VarGetValue(session, "ZFONT.EDIT"), &fields);
    bool bold = strcmp(fields.bold, "Bold") == 0;
    bool italic = strcmp(fields.italic, "Italic") == 0;

    HWND main = GuiHwnd(SessWindow(session));
    HDC dc = GetDC(main);
    HFONT font = nullptr;
    // Cleared first, so both ways to the stock font leave it 0.
    SessSetEditFontFlag(session, 0);
    if (strcmp(fields.face, "Fixedsys") == 0) {
        font = StockFixedFont();
    } else {
        int height = FontCellHeight(atoi(fields.size), GetDeviceCaps(dc, LOGPIXELSY));
        font = CreateFontA(height, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, italic ? TRUE : FALSE, FALSE, FALSE,
                           FontFaceIsOem(fields.face) ? OEM_CHARSET : ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                           CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FIXED_PITCH, fields.face);
        if (font != nullptr) {
            SessSetEditFontFlag(session, EditFontItalicOffset(fields.face, italic) ? 1 : 0);
        } else {
            MsgOutFmt(session, 1, BEEP_EXCLAMATION, "Unable to set edit font, '%s,%s,%s,%s', using default font.",
                      fields.face, fields.size, fields.bold, fields.italic);
            font = StockFixedFont();
        }
    }
    SessSetEditFont(session, GuiFontHandle(font));

    Metrics m = MeasureFont(dc, font);
    ReleaseDC(main, dc);
    // With a measured height of 16 and ZLINELEADING 2, the line height is 18 and the status height
    // 22; a negative setting counts as 0.
    int leading = atoi(VarGetValue(session, "ZLINELEADING"));
    if (leading < 0)
        leading = 0;
    SessSetCharWidth(session, m.charWidth);
    SessSetCharHeight(session, m.charHeight);
    SessSetLineHeight(session, m.charHeight + leading);
    SessSetStatusHeight(session, m.charHeight + 6);
}

// --- Status pane -------------------------------------------------------------------

void StatusLineUpdate(Session* session)
{
    if (session == nullptr || SessQuiet(session))
        return;
    EditTask* task = SessCurrentTask(session);
    // Without a profile or file name the pane keeps its last text.
    if (task == nullptr || task->profile == nullptr || task->fileName[0] == '\0')
        return;
    char text[128];
    StatusLineText(StatusFactsOf(session), text, sizeof text);
    if (HWND pane = GuiHwnd(SessStatusPane(session)))
        SetWindowTextA(pane, text);
}
