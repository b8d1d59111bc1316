// The popup command lists as one text and back, and the alias list rows.
#include "shell/popup_cmd_lists.h"

#include <string>

#include <gtest/gtest.h>

#include "core/variables.h"
#include "support/fake_front_end.h"

namespace {

// Popup commands live in numbered variables, one series for each letter, and these tests turn a
// series into a single text and a text back into a series. Slot and SetSlot build the variable
// names, so a test can prepare or inspect single slots around the join and split calls. The alias
// row tests need no variables.
class PopupCmdListsTest : public SessionTest {
protected:
    std::string Slot(char letter, int n)
    {
        // Letter P and number 1 give ZEDIT.POP.PCMD.1.
        return VarGetValue(session, ("ZEDIT.POP." + std::string(1, letter) + "CMD." + std::to_string(n)).c_str());
    }
    void SetSlot(char letter, int n, const char* value)
    {
        VarSetValue(session, ("ZEDIT.POP." + std::string(1, letter) + "CMD." + std::to_string(n)).c_str(), value);
    }
};

TEST_F(PopupCmdListsTest, JoinStopsAtTheFirstEmptyAndQuotesCommandsWithBlanksOrCommas)
{
    const char* commands[] = {"Cut", "Copy", "Paste", "Delete"};
    for (int n = 1; n <= 4; n++)
        SetSlot('P', n, commands[n - 1]);
    SetSlot('P', 5, "");
    // This slot lies behind an empty one, so the join must not reach it.
    SetSlot('P', 6, "after the gap");
    EXPECT_EQ(PopupCmdJoin(session, 'P'), "Cut,Copy,Paste,Delete");
    SetSlot('L', 1, "X Y");
    SetSlot('L', 2, "A,B");
    SetSlot('L', 3, "D");
    EXPECT_EQ(PopupCmdJoin(session, 'L'), "\"X Y\",\"A,B\",D");
}

TEST_F(PopupCmdListsTest, SplitStoresTheItemsAndEmptiesTheRest)
{
    struct Case {
        const char* text;
        std::vector<std::string> items;
    };
    // Blanks and commas both separate, and a run of them yields no empty item. An unclosed quote
    // extends to the end of the text, and a thirteenth item is dropped because there are twelve
    // slots.
    const Case cases[] = {
        {"a,\"b c\",,d", {"a", "b c", "d"}},
        {"", {}},
        {"  one  two,three ", {"one", "two", "three"}},
        {"\"open quote", {"open quote"}},
        {"1 2 3 4 5 6 7 8 9 10 11 12 13", {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Filling the slots first exposes any that the split fails to empty.
        for (int n = 1; n <= 12; n++)
            SetSlot('L', n, "old");
        PopupCmdSplit(session, c.text, 'L');
        for (int n = 1; n <= 12; n++) {
            std::string expected = n <= static_cast<int>(c.items.size()) ? c.items[n - 1] : "";
            EXPECT_EQ(Slot('L', n), expected) << n;
        }
    }
}

TEST_F(PopupCmdListsTest, JoinAndSplitGiveBackTheSameList)
{
    PopupCmdSplit(session, "FIND,\"CHANGE ALL\",SAVE", 'P');
    EXPECT_EQ(PopupCmdJoin(session, 'P'), "FIND,\"CHANGE ALL\",SAVE");
}

TEST_F(PopupCmdListsTest, AliasRowsPadTheAliasAndGiveItBack)
{
    // The alias is padded to 14 characters and followed by two blanks, so a full 14-character
    // alias still has a gap before its command.
    EXPECT_EQ(AliasListRow("ED", "EDIT"), "ED" + std::string(12, ' ') + "  EDIT");
    EXPECT_EQ(AliasListRow("FOURTEENCHARSX", "X"), "FOURTEENCHARSX  X");
    EXPECT_EQ(AliasListRowAlias(AliasListRow("ED", "EDIT").c_str()), "ED");
    EXPECT_EQ(AliasListRowAlias(""), "");
}

} // namespace
