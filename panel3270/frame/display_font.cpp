// The display font and the STATUS row of ryx3270.
#include "panel3270/frame/display_font.h"

#include <windows.h>

#include <cstdlib>
#include <cstring>

#include "core/edit_task.h"
#include "core/fixed_text.h"
#include "core/messages.h"
#include "core/session.h"
#include "core/variables.h"
#include "panel3270/frame/context_3270.h"
#include "panel3270/frame/screen_window.h"
#include "shell/captions.h"
#include "shell/font_specs.h"
#include "shell/front_end_common.h"
#include "shell/session_windows.h"
#include "shell/status_line.h"

namespace {

constexpr int kWeightBold = 700;
constexpr int kWeightNormal = 400;

// Windows owns its stock objects and they need no DeleteObject, which is why ReleaseOldFont
// compares with this handle.
HFONT StockFixedFont()
{
    return static_cast<HFONT>(GetStockObject(SYSTEM_FIXED_FONT));
}

// The font the session held before: a font of our own is deleted once the
// new one is in; the stock font never is.
void ReleaseOldFont(HFONT old, HFONT current)
{
    if (old != nullptr && old != current && old != StockFixedFont())
        DeleteObject(old);
}

// A positive height asks for a cell height, and a width of 0 lets Windows choose the matching
// width. CreateFontA takes the nearest font for an unknown face, so a missing face does not by
// itself lead to null.
HFONT FontFromRequest(const DisplayFontRequest& request)
{
    if (request.stockFixed)
        return StockFixedFont();
    return CreateFontA(request.height, 0, 0, 0, request.weight, request.italic ? TRUE : FALSE, FALSE, FALSE,
                       request.oem ? OEM_CHARSET : ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                       DEFAULT_QUALITY, FIXED_PITCH, request.face);
}

// The screen follows the new cell size: rows, columns and margins are
// built again from the measured metrics.
void ScreenRebuild(Session* session)
{
    // Without a screen there is nothing to replace. Otherwise the old DlmScreen is destroyed, so a
    // pointer from DlmScreenOf must be fetched again after EditFontCreate.
    DlmScreen* screen = DlmScreenOf(session);
    if (screen == nullptr)
        return;
    DlmScreenDestroy(screen);
    DlmScreenCreate(session);
}

} // namespace

// A null value is split like an empty one. "Bold" and "Italic" must match in case; other text
// gives weight 400 and an upright font. A size of 12 at 96 pixels per inch asks for 16 pixels.
DisplayFontRequest DisplayFontRequestOf(const char* value, int pixelsPerInch)
{
    FontFields fields;
    FontFieldsSplit(value != nullptr ? value : "", &fields);
    DisplayFontRequest request = {};
    TextCopyBounded(request.face, sizeof request.face, fields.face);
    request.height = FontCellHeight(atoi(fields.size), pixelsPerInch);
    request.weight = strcmp(fields.bold, "Bold") == 0 ? kWeightBold : kWeightNormal;
    request.italic = strcmp(fields.italic, "Italic") == 0;
    request.oem = FontFaceIsOem(fields.face);
    request.stockFixed = strcmp(fields.face, "Fixedsys") == 0;
    return request;
}

bool StatusInfoOf(Session* session, DlmStatusInfo* info)
{
    if (session == nullptr || info == nullptr)
        return false;
    // A false result leaves info as it was, so the caller must not read it then.
    EditTask* task = SessCurrentTask(session);
    if (task == nullptr || task->profile == nullptr || task->fileName[0] == '\0')
        return false;
    StatusFacts facts = StatusFactsOf(session);
    DlmScreen* screen = DlmScreenOf(session);
    *info = {};
    info->firstShownColumn = TaskLeftColumn(task);
    info->screenCols = screen != nullptr ? DlmGetCols(screen) : SessCols(session);
    info->prefixWidth = TaskPrefixWidth(task);
    info->maxRecordLength = TaskMaxRecLen(task);
    info->cursorLine = facts.line;
    info->cursorColumn = facts.column;
    info->taskCount = facts.tasks;
    info->browse = facts.browse;
    info->saveDisabled = facts.saveDisabled;
    info->overtype = facts.overtype;
    return true;
}

namespace r3270 {

int EditFontCreate(Session* session)
{
    if (session == nullptr)
        return -1;
    HWND main = GuiHwnd(SessWindow(session));
    // The device context serves twice, for the pixels per inch and for measuring the font, so it
    // is released only after the metrics are read.
    HDC dc = GetDC(main);
    DisplayFontRequest request =
        DisplayFontRequestOf(VarGetValue(session, "ZFONT.DISPLAY"), GetDeviceCaps(dc, LOGPIXELSY));
    int result = 0;
    HFONT font = FontFromRequest(request);
    if (font == nullptr) {
        FontFields fields;
        FontFieldsSplit(VarGetValue(session, "ZFONT.DISPLAY"), &fields);
        MsgOutFmt(session, 1, 2, "Unable to set edit font, '%s,%s,%s,%s', using default font.", fields.face,
                  fields.size, fields.bold, fields.italic);
        // The fallback is measured and shown like a requested font; -1 tells of the substitute,
        // not of a session without a font.
        font = StockFixedFont();
        result = -1;
    }
    HFONT old = GuiHfont(SessEditFont(session));
    // The session takes the new handle before the old font is deleted, so it does not keep a dead
    // one.
    SessSetEditFont(session, GuiFontHandle(font));
    ReleaseOldFont(old, font);

    HGDIOBJ previous = SelectObject(dc, font);
    TEXTMETRICA tm = {};
    GetTextMetricsA(dc, &tm);
    SelectObject(dc, previous);
    ReleaseDC(main, dc);
    // No extra line leading in this program: a row is one character high.
    SessSetCharWidth(session, tm.tmAveCharWidth);
    // A height of 16 with an external leading of 1 makes both values 17. They are set before
    // ScreenRebuild, which needs the new cell size.
    SessSetCharHeight(session, tm.tmHeight + tm.tmExternalLeading);
    SessSetLineHeight(session, tm.tmHeight + tm.tmExternalLeading);
    ScreenRebuild(session);
    return result;
}

void StatusLineUpdate(Session* session)
{
    if (session == nullptr)
        return;
    // A message on the STATUS row outlives exactly one refresh.
    if (SessGetMsgShown(session) != 0) {
        // This comes before the quiet test, so the flag is used up in quiet mode too.
        SessSetMsgShown(session, 0);
        return;
    }
    if (SessQuiet(session))
        return;
    DlmScreen* screen = DlmScreenOf(session);
    if (screen == nullptr)
        return;
    DlmStatusInfo info;
    if (!StatusInfoOf(session, &info)) {
        DlmSetStatusText(screen, "");
        return;
    }
    char text[DLM_LINE_SIZE];
    DlmStatusTaskText(info, DlmGetCols(screen), text, sizeof text);
    DlmSetStatusText(screen, text);
}

} // namespace r3270
