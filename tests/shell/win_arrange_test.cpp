// The arithmetic of the window arrangements: the tile limit by the work
// area's width, the refusals, and where every window goes.
#include <gtest/gtest.h>

#include <vector>

#include "shell/win_arrange.h"

// Found by argument-dependent lookup, so beside ArrangeMove's own namespace.
inline bool operator==(const ArrangeMove& a, const ArrangeMove& b)
{
    // Comparing vectors of moves uses this for each pair in order, so a list with the right moves
    // in another order does not match.
    return a.session == b.session && a.rect.x == b.rect.x && a.rect.y == b.rect.y && a.rect.cx == b.rect.cx &&
           a.rect.cy == b.rect.cy;
}

// GoogleTest calls this to print a move when a comparison fails, for example {1: 341,50 341x400};
// without it the message would show raw bytes.
inline void PrintTo(const ArrangeMove& m, std::ostream* os)
{
    *os << "{" << m.session << ": " << m.rect.x << "," << m.rect.y << " " << m.rect.cx << "x" << m.rect.cy << "}";
}

namespace {

TEST(WinArrangeTest, TileLimitByWorkAreaWidth)
{
    struct Case {
        int width;
        int limit;
    };
    // The widths come in pairs around each step, so 799 still gives 2 and 800 gives 3. From 1280
    // on the limit stays at 6.
    const Case cases[] = {{639, 0}, {640, 2}, {799, 2}, {800, 3}, {1023, 3}, {1024, 4},
                          {1151, 4}, {1152, 5}, {1279, 5}, {1280, 6}, {2560, 6}};
    for (const Case& c : cases)
        EXPECT_EQ(ArrangeTileLimit(c.width), c.limit) << c.width;
}

TEST(WinArrangeTest, Refusals)
{
    struct Case {
        ArrangeCommand command;
        int sessions;
        int width;
        ArrangeRefusal why;
    };
    // A limit of 0 means no limit: nine sessions tile on a width of 600, while four on 800 exceed
    // its limit of 3. The overlays only need more than one session, and the steps need exactly
    // two.
    const Case cases[] = {
        {ARRANGE_OVERLAY, 1, 1024, ARRANGE_ONE_SESSION},     {ARRANGE_OVERLAY, 7, 1024, ARRANGE_OK},
        {ARRANGE_OVERLAYFULL, 1, 1024, ARRANGE_ONE_SESSION}, {ARRANGE_STEPH, 1, 1024, ARRANGE_NOT_TWO},
        {ARRANGE_STEPH, 3, 1024, ARRANGE_NOT_TWO},           {ARRANGE_STEPV, 2, 1024, ARRANGE_OK},
        {ARRANGE_TILEH, 1, 1024, ARRANGE_ONE_SESSION},       {ARRANGE_TILEH, 4, 800, ARRANGE_OVER_LIMIT},
        {ARRANGE_TILEH, 3, 800, ARRANGE_OK},                 {ARRANGE_TILEV, 9, 600, ARRANGE_OK},
        {ARRANGE_TILEV, 7, 1280, ARRANGE_OVER_LIMIT},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ArrangeCheck(c.command, c.sessions, c.width), c.why) << c.command << " " << c.sessions;
}

TEST(WinArrangeTest, Geometry)
{
    struct Case {
        const char* what;
        ArrangeCommand command;
        // In order: number of sessions, width and height of the work area, then left, top, right
        // and bottom of the current window, and last the step distance.
        ArrangeInput in;
        // Each move is a session index and its x, y, width and height; a session that stays where
        // it is has no entry.
        std::vector<ArrangeMove> moves;
    };
    // Tiling divides one direction and keeps the window's place in the other: 1024 / 3 = 341,
    // leaving one pixel unused, with top 50 and height 400 kept. A step moves session 1 when there
    // is room, so top 50 becomes 80. At the bottom edge session 1 stays at 340 and session 0 goes
    // up to 310. A window as high as the work area is first shortened by the step, 740 - 30 = 710,
    // so that both fit.
    const Case cases[] = {
        {"three side by side on 1024", ARRANGE_TILEV, {3, 1024, 740, 100, 50, 600, 450, 0},
         {{0, {0, 50, 341, 400}}, {1, {341, 50, 341, 400}}, {2, {682, 50, 341, 400}}}},
        {"two stacked", ARRANGE_TILEH, {2, 1024, 740, 100, 50, 600, 450, 0},
         {{0, {100, 0, 500, 370}}, {1, {100, 370, 500, 370}}}},
        {"overlay takes the current rectangle", ARRANGE_OVERLAY, {2, 1024, 740, 10, 20, 410, 320, 0},
         {{0, {10, 20, 400, 300}}, {1, {10, 20, 400, 300}}}},
        {"overlay full from the origin", ARRANGE_OVERLAYFULL, {3, 1000, 700, 300, 100, 500, 300, 0},
         {{0, {0, 0, 1000, 700}}, {1, {0, 0, 1000, 700}}, {2, {0, 0, 1000, 700}}}},
        {"step down with room below", ARRANGE_STEPH, {2, 1024, 740, 100, 50, 600, 450, 30},
         {{1, {100, 80, 500, 400}}}},
        {"step down touching the bottom", ARRANGE_STEPH, {2, 1024, 740, 100, 340, 600, 740, 30},
         {{0, {100, 310, 500, 400}}, {1, {100, 340, 500, 400}}}},
        {"step down of a window as high as the work area", ARRANGE_STEPH, {2, 1024, 740, 0, 0, 500, 740, 30},
         {{0, {0, 0, 500, 710}}, {1, {0, 30, 500, 710}}}},
        {"step right with room", ARRANGE_STEPV, {2, 1024, 740, 100, 50, 600, 450, 72},
         {{1, {172, 50, 500, 400}}}},
        {"step right touching the edge", ARRANGE_STEPV, {2, 1024, 740, 524, 50, 1024, 450, 72},
         {{0, {452, 50, 500, 400}}, {1, {524, 50, 500, 400}}}},
        {"step with three sessions moves nothing", ARRANGE_STEPV, {3, 1024, 740, 0, 0, 100, 100, 72}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ArrangeGeometry(c.command, c.in), c.moves);
    }
}

TEST(WinArrangeTest, CommandWords)
{
    // Starts with a value that neither word below stands for, so the comparisons prove that the
    // call wrote its result.
    ArrangeCommand command = ARRANGE_OVERLAY;
    ASSERT_TRUE(ArrangeCommandOfWord("WINTILEV", &command));
    EXPECT_EQ(command, ARRANGE_TILEV);
    ASSERT_TRUE(ArrangeCommandOfWord("WINOVERLAYFULL", &command));
    EXPECT_EQ(command, ARRANGE_OVERLAYFULL);
    // The word has to match completely: the beginning of WINTILEV is not enough, and a null word
    // is refused rather than read.
    EXPECT_FALSE(ArrangeCommandOfWord("WINTILE", &command));
    EXPECT_FALSE(ArrangeCommandOfWord(nullptr, &command));
}

} // namespace
