// Window arrangement: the geometry and the run over the shared block.
#include "shell/win_arrange.h"

#include <windows.h>

#include <cstdio>
#include <cstring>

#include "core/messages.h"
#include "shell/session_windows.h"
#include "shell/shared_block.h"

namespace {

// Places the sessions' windows by one of six arrangements. ArrangeWindowsRun gathers the session
// count, the work area and the current window's rectangle, and ArrangeCheck decides whether the
// command may run. Refuse reports a no; otherwise ArrangeGeometry returns a list of moves, which
// are then applied one by one. The checks and the geometry call no window functions, so they
// depend on their arguments alone.
struct TileLimitRow {
    int fromWidth;
    int limit;
};

// Work areas from this width on tile at most this many windows.
constexpr TileLimitRow kTileLimits[] = {
    {1280, 6}, {1152, 5}, {1024, 4}, {800, 3}, {640, 2},
};

// The order is that of ArrangeCommand, because ArrangeCommandOfWord casts the index found here to
// the enum.
constexpr const char* kWords[] = {"WINOVERLAY", "WINOVERLAYFULL", "WINSTEPH", "WINSTEPV", "WINTILEH", "WINTILEV"};

// Entry 0 is for WINTILEH and entry 1 for WINTILEV; Refuse picks between them and fills in the
// limit.
constexpr const char* kLimitTexts[] = {
    "WINTILEH max tileable sessions %d with current desktop resolution, command ignored",
    "WINTILEV max tileable sessions %d with current desktop resolution, command ignored",
};

bool IsTile(ArrangeCommand command)
{
    return command == ARRANGE_TILEH || command == ARRANGE_TILEV;
}

std::vector<ArrangeMove> Everyone(int n, const ArrangeRect& rect)
{
    std::vector<ArrangeMove> moves;
    for (int i = 0; i < n; i++)
        moves.push_back({i, rect});
    return moves;
}

// Positions along one axis: i * (extent / n), advancing only while the next
// position stays within the extent.
std::vector<int> TilePositions(int n, int extent)
{
    std::vector<int> positions;
    // n must be at least 1, which ArrangeGeometry sees to. The division drops the remainder: 3
    // windows on 1000 pixels get 0, 333 and 666, and with shares of 333 the last pixel stays
    // uncovered.
    int step = extent / n;
    int at = 0;
    for (int i = 0; i < n; i++) {
        positions.push_back(at);
        if (at + step <= extent)
            at += step;
    }
    return positions;
}

// WINTILEV sets windows side by side and keeps the current window's top and height; WINTILEH
// stacks them and keeps its left edge and width. Four sessions on a width of 1280 get 320 each, at
// 0, 320, 640 and 960.
std::vector<ArrangeMove> Tile(ArrangeCommand command, const ArrangeInput& in)
{
    std::vector<ArrangeMove> moves;
    bool vertical = command == ARRANGE_TILEV;
    int extent = vertical ? in.workWidth : in.workHeight;
    int share = extent / in.sessions;
    std::vector<int> at = TilePositions(in.sessions, extent);
    for (int i = 0; i < in.sessions; i++) {
        if (vertical)
            moves.push_back({i, {at[i], in.top, share, in.bottom - in.top}});
        else
            moves.push_back({i, {in.left, at[i], in.right - in.left, share}});
    }
    return moves;
}

// The cascade of two windows along one axis: "lo" and "hi" are the current
// window's edges on that axis, "size" the other axis's extent.
struct Cascade {
    int newLo;
    int length;
    bool moveFirst;
};

// Makes room for a second window one step further on. With lo 100, hi 900, extent 1000 and step
// 150, the length 800 fits, but only 100 pixels are free after hi. So newLo becomes 50, and the
// second window runs from 200 to 1000.
Cascade CascadeAlong(int lo, int hi, int extent, int step)
{
    Cascade c = {lo, hi - lo, false};
    // A window too long to leave one step free is shortened: 1000 on an extent of 1000 with step
    // 30 becomes 970.
    if (extent - c.length < step)
        c.length = extent - step;
    if (extent - hi < step) {
        c.newLo = lo - (step - (extent - hi));
        if (c.newLo < 0)
            c.newLo = 0;
        c.moveFirst = true;
    }
    return c;
}

// Session 1 is always placed one step after newLo. Session 0 gets a move only when the cascade had
// to shift back to make room.
std::vector<ArrangeMove> Step(ArrangeCommand command, const ArrangeInput& in)
{
    std::vector<ArrangeMove> moves;
    if (command == ARRANGE_STEPH) {
        Cascade c = CascadeAlong(in.top, in.bottom, in.workHeight, in.step);
        int w = in.right - in.left;
        if (c.moveFirst)
            moves.push_back({0, {in.left, c.newLo, w, c.length}});
        moves.push_back({1, {in.left, c.newLo + in.step, w, c.length}});
        return moves;
    }
    Cascade c = CascadeAlong(in.left, in.right, in.workWidth, in.step);
    int h = in.bottom - in.top;
    if (c.moveFirst)
        moves.push_back({0, {c.newLo, in.top, c.length, h}});
    moves.push_back({1, {c.newLo + in.step, in.top, c.length, h}});
    return moves;
}

// Refusals other than the tile limit use the program's own text for the command; the limit text is
// built here because it carries a number.
void Refuse(Session* session, const ArrangeProgram& program, ArrangeCommand command, ArrangeRefusal why, int width)
{
    if (why != ARRANGE_OVER_LIMIT) {
        MsgOut(session, program.refusals[command], program.popup, BEEP_ASTERISK);
        return;
    }
    char text[160];
    snprintf(text, sizeof text, kLimitTexts[command == ARRANGE_TILEV ? 1 : 0], ArrangeTileLimit(width));
    if (program.limitInBox)
        MsgOutPopup(session, text);
    else
        MsgOut(session, text, program.popup, BEEP_ASTERISK);
}

// WINSTEPH steps by a frame plus a caption, so the title bar of the rear window stays in view.
// Commands that do not cascade get 0, as does WINSTEPV without a stepWidth function.
int StepOf(Session* session, ArrangeCommand command, const ArrangeProgram& program)
{
    if (command == ARRANGE_STEPH)
        return GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION);
    return command == ARRANGE_STEPV && program.stepWidth != nullptr ? program.stepWidth(session) : 0;
}

// Another process's window busy or hung must not hold this session up.
void KillFocus(HWND window)
{
    DWORD_PTR ignored = 0;
    // The wait ends after 2000 ms at the latest, and the reply is not used.
    SendMessageTimeoutA(window, WM_KILLFOCUS, 0, 0, SMTO_ABORTIFHUNG, 2000, &ignored);
}

} // namespace

// The rows run from wide to narrow and the first that fits wins, so their order matters: a width
// of 1100 passes over 1280 and 1152 and gets 4 from the 1024 row.
int ArrangeTileLimit(int workWidth)
{
    for (const TileLimitRow& row : kTileLimits)
        if (workWidth >= row.fromWidth)
            return row.limit;
    return 0;
}

// The cascades need exactly two sessions, the others at least two. Only tiling has an upper limit:
// five sessions on a width of 1024 are refused, while an overlay of five is allowed.
ArrangeRefusal ArrangeCheck(ArrangeCommand command, int sessions, int workWidth)
{
    if (command == ARRANGE_STEPH || command == ARRANGE_STEPV)
        return sessions == 2 ? ARRANGE_OK : ARRANGE_NOT_TWO;
    if (sessions <= 1)
        return ARRANGE_ONE_SESSION;
    int limit = ArrangeTileLimit(workWidth);
    if (IsTile(command) && limit > 0 && sessions > limit)
        return ARRANGE_OVER_LIMIT;
    return ARRANGE_OK;
}

std::vector<ArrangeMove> ArrangeGeometry(ArrangeCommand command, const ArrangeInput& in)
{
    // Tile divides by the session count, so zero must not get past this point.
    if (in.sessions < 1)
        return {};
    switch (command) {
    case ARRANGE_OVERLAY:
        return Everyone(in.sessions, {in.left, in.top, in.right - in.left, in.bottom - in.top});
    case ARRANGE_OVERLAYFULL: return Everyone(in.sessions, {0, 0, in.workWidth, in.workHeight});
    case ARRANGE_STEPH:
    // Step names sessions 0 and 1 outright, so any other count yields no moves.
    case ARRANGE_STEPV: return in.sessions == 2 ? Step(command, in) : std::vector<ArrangeMove>{};
    case ARRANGE_TILEH:
    case ARRANGE_TILEV: return Tile(command, in);
    }
    return {};
}

// The comparison is case-sensitive. When nothing matches, *command is left untouched.
bool ArrangeCommandOfWord(const char* word, ArrangeCommand* command)
{
    for (int i = 0; i < 6; i++) {
        if (word != nullptr && strcmp(kWords[i], word) == 0) {
            *command = static_cast<ArrangeCommand>(i);
            return true;
        }
    }
    return false;
}

void ArrangeWindowsRun(Session* session, ArrangeCommand command, const ArrangeProgram& program)
{
    SharedSessionBlock* shared = SharedOf(session);
    HWND current = MainWindowOf(session);
    RECT work = {0, 0, 0, 0};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    // Without a shared block this session counts as the only one, which makes ArrangeCheck refuse
    // all six commands.
    int sessions = shared != nullptr ? SharedSessionCount(shared) : 1;
    int workWidth = work.right - work.left;
    ArrangeRefusal why = ArrangeCheck(command, sessions, workWidth);
    if (why != ARRANGE_OK || current == nullptr) {
        // A missing current window is reported like a single session, since ArrangeCheck itself
        // found nothing wrong.
        Refuse(session, program, command, why == ARRANGE_OK ? ARRANGE_ONE_SESSION : why, workWidth);
        return;
    }
    RECT rect;
    // Read before the first move, because the current window may itself be moved in the loop and
    // the geometry builds on its old place.
    GetWindowRect(current, &rect);
    ArrangeInput in = {sessions,  workWidth,    work.bottom - work.top,         rect.left,
                       rect.top,  rect.right,   rect.bottom, StepOf(session, command, program)};
    for (const ArrangeMove& move : ArrangeGeometry(command, in)) {
        // A table entry without a window is skipped, but its place in the arrangement stays
        // reserved.
        HWND window = SharedSessionWindow(shared, move.session);
        if (window == nullptr)
            continue;
        MoveWindow(window, move.rect.x, move.rect.y, move.rect.cx, move.rect.cy, TRUE);
        if (IsTile(command) && window != current)
            KillFocus(window);
    }
    // The focus returns to the current window only after the moves, and afterFocus relies on that
    // having been done.
    SetForegroundWindow(current);
    SetFocus(current);
    if (program.afterFocus != nullptr)
        program.afterFocus(session);
}
