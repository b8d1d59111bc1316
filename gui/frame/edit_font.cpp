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

// Copies the field that starts at text up to the next comma (cut to the
// buffer) and returns where the next field starts, or null after the last.
const char* FieldTake(const char* text, char* out, size_t outSize)
{
    out[0] = '\0';
    if (text == nullptr)
        return nullptr;
    const char* comma = strchr(text, ',');
    size_t length = comma != nullptr ? static_cast<size_t>(comma - text) : strlen(text);
    if (length >= outSize)
        length = outSize - 1;
    memcpy(out, text, length);
    out[length] = '\0';
    return comma != nullptr ? comma + 1 : nullptr;
}

struct Metrics {
    int charWidth;
    int charHeight;
};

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

void FontFieldsSplit(const char* value, FontFields* fields)
{
    const char* next = value;
    next = FieldTake(next, fields->face, sizeof fields->face);
    next = FieldTake(next, fields->size, sizeof fields->size);
    next = FieldTake(next, fields->bold, sizeof fields->bold);
    FieldTake(next, fields->italic, sizeof fields->italic);
}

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
    int leading = atoi(VarGetValue(session, "ZLINELEADING"));
    if (leading < 0)
        leading = 0;
    SessSetCharWidth(session, m.charWidth);
    SessSetCharHeight(session, m.charHeight);
    SessSetLineHeight(session, m.charHeight + leading);
    SessSetStatusHeight(session, m.charHeight + 6);
}

// --- Status pane -------------------------------------------------------------------

void StatusLineText(const StatusFacts& facts, char* out, size_t outSize)
{
    if (out == nullptr || outSize == 0)
        return;
    char line[16] = "L -";
    char column[16] = "C -";
    if (facts.line > 0)
        snprintf(line, sizeof line, "L %d", facts.line);
    if (facts.column > 0)
        snprintf(column, sizeof column, "C %d", facts.column);
    char tasks[24] = "";
    if (facts.tasks > 1)
        snprintf(tasks, sizeof tasks, "  Task %d", facts.tasks);
    const char* mode = facts.browse ? "  BROWSE" : facts.saveDisabled ? "  SAVE DISABLED" : "";
    snprintf(out, outSize, " %s  %s%s%s", line, column, tasks, mode);
}

StatusFacts StatusFactsOf(const Session* session)
{
    StatusFacts facts = {};
    EditTask* task = session != nullptr ? SessCurrentTask(session) : nullptr;
    if (task == nullptr)
        return facts;
    const LineRecord* line = TaskCursorLine(task);
    if (LineIsData(line) && LineGetNumber(line) > 0)
        facts.line = LineGetNumber(line);
    if (TaskCursorRow(task) > 0 && TaskCursorCol(task) > TaskPrefixWidth(task)) {
        int32_t column = TaskCursorDataCol(task);
        if (column > 0)
            facts.column = column;
    }
    facts.tasks = SessTaskCount(session);
    facts.browse = TaskIsBrowse(task);
    facts.saveDisabled = !facts.browse && TaskLoadState(task) == 0;
    return facts;
}

void StatusLineUpdate(Session* session)
{
    if (session == nullptr || SessQuiet(session))
        return;
    EditTask* task = SessCurrentTask(session);
    if (task == nullptr || task->profile == nullptr || task->fileName[0] == '\0')
        return;
    char text[128];
    StatusLineText(StatusFactsOf(session), text, sizeof text);
    if (HWND pane = GuiHwnd(SessStatusPane(session)))
        SetWindowTextA(pane, text);
}
