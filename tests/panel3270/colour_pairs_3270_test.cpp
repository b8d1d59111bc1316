// The 24 colour pairs of ryx3270: names, built-in pairs, where each element
// lies in the session (so the shared painters find the edit classes), and
// the checks of ColorPairSet with their messages.
#include <gtest/gtest.h>

#include <string>

#include "core/colour_classes.h"
#include "core/session.h"
#include "panel3270/frame/colour_pairs_3270.h"
#include "support/fake_front_end.h"

namespace {

class ColourPairs3270Test : public SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        Use3270();
        ColourElementsDefaults(session);
    }
    std::pair<int, int> PairOf(int element) const
    {
        return {ColourElementFg(session, element), ColourElementBg(session, element)};
    }
};

TEST_F(ColourPairs3270Test, ElementNamesAndBuiltInPairs)
{
    struct {
        int element;
        const char* name;
        int fg;
        int bg;
    } cases[] = {
        {ELEM_DIALOG_LABEL, "DIALOG_LABEL", 6, 0},         {ELEM_DIALOG_INPUT, "DIALOG_INPUT", 0, 3},
        {ELEM_DIALOG_BUTTON, "DIALOG_BUTTON", 3, 1},       {ELEM_FILELIST_DIR, "FILE LIST DIR ENTRY", 3, 0},
        {ELEM_FILELIST_FILE, "FILE LIST FILE ENTRY", 6, 0}, {ELEM_STATUS_LINE, "STATUS", 7, 10},
        {ELEM_EDIT_TEXT, "EDIT", 0, 3},                    {ELEM_SELECTED_TEXT, "SELECT", 3, 0},
        {ELEM_FOUND_TEXT, "FIND", 0, 14},                  {ELEM_LINE_NUMBERS, "NUMBERS", 3, 2},
        {ELEM_LINE_LABELS, "OTHER", 7, 10},                {ELEM_FIELDBAR_LINE, "FIELDBAR", 0, 2},
        {ELEM_TOFBOF_LINE, "TOF", 0, 2},
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(ColourElementName(c.element), c.name) << c.element;
        EXPECT_EQ(PairOf(c.element), std::make_pair(c.fg, c.bg)) << c.name;
    }
    EXPECT_STREQ(ColourElementName(24), "");
    EXPECT_STREQ(ColourElementName(-1), "");
    EXPECT_EQ(ColourElementInfo(24), nullptr);
}

// The painters shared with ryxgui ask the session for a colour class; in
// ryx3270 that must be the pair of element class + 6, and the screen's own
// elements must lie beyond the 18 classes.
TEST_F(ColourPairs3270Test, EditClassesAndScreenElementsHaveTheirOwnSlots)
{
    ASSERT_EQ(r3270::ColorPairSet(session, ELEM_EDIT_TEXT, 4, 5), 0);
    ASSERT_EQ(r3270::ColorPairSet(session, ELEM_DIALOG_LABEL, 9, 1), 0);
    ASSERT_EQ(r3270::ColorPairSet(session, ELEM_TOFBOF_LINE, 12, 13), 0);
    ASSERT_EQ(r3270::ColorPairSet(session, ELEM_STATUS_LINE, 14, 15), 0);
    struct {
        int slot;
        int fg;
        int bg;
    } slots[] = {{COLOUR_EDIT, 4, 5}, {COLOUR_TOF, 12, 13}, {18, 9, 1}, {23, 14, 15}};
    for (const auto& s : slots) {
        int32_t fg = -1, bg = -1;
        SessGetColourPair(session, s.slot, &fg, &bg);
        EXPECT_EQ(fg, s.fg) << s.slot;
        EXPECT_EQ(bg, s.bg) << s.slot;
    }
    EXPECT_EQ(ColourElementOfClass(COLOUR_EDIT), ELEM_EDIT_TEXT);
    EXPECT_EQ(ColourElementOfClass(COLOUR_TOF), ELEM_TOFBOF_LINE);
    EXPECT_EQ(ColourElementOfClass(COLOUR_CLASS_COUNT), -1);
    EXPECT_EQ(ColourElementSlot(24), -1);
}

TEST_F(ColourPairs3270Test, RefusalsNameTheElementAndKeepTheOldPair)
{
    struct {
        int element;
        int fg;
        int bg;
        const char* message;
    } cases[] = {
        {ELEM_STATUS_LINE, 7, 7, "'STATUS' foreground color must different than background color."},
        // The foreground is looked at before the background.
        {ELEM_EDIT_TEXT, 16, 99, "'EDIT' foreground color must be between 0 and 15."},
        {ELEM_FOUND_TEXT, -1, 3, "'FIND' foreground color must be between 0 and 15."},
        {ELEM_DIALOG_INPUT, 2, 16, "'DIALOG_INPUT' background color must be between 0 and 15."},
        {ELEM_FILELIST_DIR, 2, -3, "'FILE LIST DIR ENTRY' background color must be between 0 and 15."},
        // Named OTHER in messages though the scheme calls it LineLabels.
        {ELEM_LINE_LABELS, 5, 5, "'OTHER' foreground color must different than background color."},
    };
    for (const auto& c : cases) {
        fe.Clear();
        auto before = PairOf(c.element);
        EXPECT_EQ(r3270::ColorPairSet(session, c.element, c.fg, c.bg), -1) << c.message;
        ASSERT_EQ(fe.messages.size(), 1u) << c.message;
        EXPECT_EQ(fe.messages[0].text, c.message);
        EXPECT_EQ(fe.messages[0].popup, 1);
        EXPECT_EQ(PairOf(c.element), before) << c.message;
    }
}

TEST_F(ColourPairs3270Test, AcceptedPairsAtTheEdgesAreStored)
{
    EXPECT_EQ(r3270::ColorPairSet(session, ELEM_STATUS_LINE, 0, 15), 0);
    EXPECT_EQ(PairOf(ELEM_STATUS_LINE), std::make_pair(0, 15));
    EXPECT_EQ(r3270::ColorPairSet(session, ELEM_TOFBOF_LINE, 15, 0), 0);
    EXPECT_EQ(PairOf(ELEM_TOFBOF_LINE), std::make_pair(15, 0));
    EXPECT_TRUE(fe.messages.empty());
    // No element beyond the table: nothing stored, nothing said.
    EXPECT_EQ(r3270::ColorPairSet(session, 24, 1, 2), 0);
    EXPECT_TRUE(fe.messages.empty());
}

TEST_F(ColourPairs3270Test, ParseSkipsBlanksAndReadsAMissingBackgroundAsZero)
{
    EXPECT_EQ(r3270::ColorPairParse(session, ELEM_EDIT_TEXT, "  4, 11"), 0);
    EXPECT_EQ(PairOf(ELEM_EDIT_TEXT), std::make_pair(4, 11));
    EXPECT_EQ(r3270::ColorPairParse(session, ELEM_EDIT_TEXT, "9"), 0);
    EXPECT_EQ(PairOf(ELEM_EDIT_TEXT), std::make_pair(9, 0));
    // Values that are not numbers are refused by name, in a box; the pair
    // stays.
    const char* const notNumbers[] = {"x,y", "abc", "", "3,x", "3,"};
    for (const char* text : notNumbers) {
        SCOPED_TRACE(text);
        fe.Clear();
        EXPECT_EQ(r3270::ColorPairParse(session, ELEM_EDIT_TEXT, text), -1);
        ASSERT_EQ(fe.messages.size(), 1u);
        EXPECT_EQ(fe.messages[0].text, std::string("'EDIT' color value '") + text + "' is not a number.");
        EXPECT_EQ(PairOf(ELEM_EDIT_TEXT), std::make_pair(9, 0));
    }
}

} // namespace
