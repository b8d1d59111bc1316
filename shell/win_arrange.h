// Window arrangement: WINOVERLAY, WINOVERLAYFULL, WINSTEPH, WINSTEPV,
// WINTILEH and WINTILEV move the main windows of every session of the
// program (in the order of the shared block's session table) over the work
// area. The geometry is pure arithmetic here; ArrangeWindowsRun reads the
// sessions, the work area and the current window and moves the windows.
// The two programs differ only in their messages and in the step of
// WINSTEPV, which they give as data.
#pragma once

#include <vector>

struct Session;

enum ArrangeCommand { ARRANGE_OVERLAY, ARRANGE_OVERLAYFULL, ARRANGE_STEPH, ARRANGE_STEPV, ARRANGE_TILEH, ARRANGE_TILEV };

struct ArrangeRect {
    int x, y, cx, cy;
};

struct ArrangeMove {
    int session; // index in the session table
    ArrangeRect rect;
};

// What the arithmetic needs: n sessions, the work area's size, the current
// window's rectangle (left, top, right, bottom) and the step of the cascades.
struct ArrangeInput {
    int sessions;
    int workWidth, workHeight;
    int left, top, right, bottom;
    int step;
};

enum ArrangeRefusal { ARRANGE_OK, ARRANGE_ONE_SESSION, ARRANGE_NOT_TWO, ARRANGE_OVER_LIMIT };

// How many sessions may be tiled on a work area this wide; 0: no limit.
int ArrangeTileLimit(int workWidth);
// Why the command may not run with these sessions; ARRANGE_OK when it may.
ArrangeRefusal ArrangeCheck(ArrangeCommand command, int sessions, int workWidth);
// The windows to move and where to.
std::vector<ArrangeMove> ArrangeGeometry(ArrangeCommand command, const ArrangeInput& in);

// The texts and services that differ between the programs.
struct ArrangeProgram {
    // By command: the refusal with one session (or without exactly two for
    // the cascades).
    const char* refusals[6];
    // 1: refusals are popups (ryxgui); 0: they go to the message line.
    int popup;
    // The limit refusals go to a message box even when refusals do not.
    bool limitInBox;
    // The step of WINSTEPV in pixels.
    int (*stepWidth)(Session* session);
    // Run after the focus went to the current window; may be null.
    void (*afterFocus)(Session* session);
};

// The command word of an arrangement ("WINTILEV"); false when the word is
// none.
bool ArrangeCommandOfWord(const char* word, ArrangeCommand* command);
// Runs an arrangement for the session with the program's texts.
void ArrangeWindowsRun(Session* session, ArrangeCommand command, const ArrangeProgram& program);
