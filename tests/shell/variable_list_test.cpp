// The variables list and the edit of one variable: the row layout, the
// dialogs' own variables left out, and a value edited from its row kept
// whole: leading blanks and values longer than 255 characters.
#include "shell/variable_list.h"

#include <gtest/gtest.h>

#include <string>

#include "core/variables.h"
#include "support/fake_front_end.h"

namespace {

// Fills a fresh variable store, builds the list from it and compares the rows, then follows a row
// into the edit fields and back into the store. Each test starts with its own empty store, so the
// expected rows can be given exactly. Editing goes from VarListingBuild through VarEditFromRow to
// VarEditStore, and the value has to survive that path unchanged.
class VariableListTest : public SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        SessSetVarStore(session, VarStoreCreate());
    }
};

TEST_F(VariableListTest, RowsShowNamePersistAndValue)
{
    VarSetValue(session, "ZABC", "one");
    VarSetPersist(session, "ZABC", 1);
    VarSetValue(session, "LONGERNAME", "two");
    // A variable with an empty value gets no row, which is why five variables give only two rows.
    VarSetValue(session, "EMPTYONE", "");
    VarSetValue(session, "Vars.List.1", "own");
    VarSetValue(session, "Vars2.Value", "own");
    VarListing listing = VarListingBuild(session);
    // The longest name of the store sets the width ("VARS.LIST.1" is 11).
    ASSERT_EQ(listing.rows.size(), 2u);
    // The name column is the longest name plus four, here 11 + 4 = 15, even though that longest
    // name has no row itself. ZABC comes before LONGERNAME, so the rows are not in alphabetical
    // order.
    EXPECT_EQ(listing.rows[0], "ZABC           YES    one");
    EXPECT_EQ(listing.rows[1], "LONGERNAME     NO     two");
    EXPECT_EQ(listing.header, "      Name   Persist        Value");
    // The start of a name in lower case is enough to find its row; the result is the row's index,
    // or -1 for no match.
    EXPECT_EQ(VarListingFind(listing, "longer"), 1);
    EXPECT_EQ(VarListingFind(listing, "nosuch"), -1);
}

TEST_F(VariableListTest, EachProgramLeavesOutItsOwnEditorsFields)
{
    VarSetValue(session, "Vars2.Value", "gui editor");
    VarSetValue(session, "VarEdit.Value", "3270 editor");
    VarSetValue(session, "KEPT", "x");
    // Cuts each row at its first blank to get the name and joins the names, so one comparison
    // checks both which rows exist and their order.
    auto names = [](const VarListing& listing) {
        std::string all;
        for (const std::string& row : listing.rows)
            all += row.substr(0, row.find(' ')) + ",";
        return all;
    };
    EXPECT_EQ(names(VarListingBuild(session)), "VAREDIT.VALUE,KEPT,");
    // The given prefix replaces the default one rather than adding to it, so VARS2.VALUE now
    // appears.
    EXPECT_EQ(names(VarListingBuild(session, "VarEdit.")), "VARS2.VALUE,KEPT,");
}

TEST_F(VariableListTest, EditingKeepsLeadingBlanksAndLongValues)
{
    std::string paths;
    // Ten entries of 11 characters and thirty of 12 make 470.
    for (int i = 0; i < 40; i++)
        paths += "C:\\folder" + std::to_string(i) + ";";
    ASSERT_GT(paths.size(), 255u);
    VarSetValue(session, "ZPATH.MACROS", paths.c_str());
    VarSetPersist(session, "ZPATH.MACROS", 1);
    VarSetValue(session, "ZINDENT", "   four");
    VarListing listing = VarListingBuild(session);
    for (const std::string& row : listing.rows) {
        VarEditFields fields = VarEditFromRow(session, row);
        if (fields.name == "ZPATH.MACROS") {
            EXPECT_EQ(fields.value, paths);
            EXPECT_TRUE(fields.persist);
        } else {
            EXPECT_EQ(fields.name, "ZINDENT");
            EXPECT_EQ(fields.value, "   four");
            EXPECT_FALSE(fields.persist);
        }
        // Each value is stored back unedited, so the reads after the loop show whether opening and
        // saving alone would trim or cut it.
        EXPECT_TRUE(VarEditStore(session, fields));
    }
    EXPECT_EQ(std::string(VarGetValue(session, "ZPATH.MACROS")), paths);
    EXPECT_STREQ(VarGetValue(session, "ZINDENT"), "   four");
}

TEST_F(VariableListTest, StoringNeedsANameAndSetsPersistence)
{
    // An empty name is refused; the fields are name, value and persistence, in that order.
    EXPECT_FALSE(VarEditStore(session, VarEditFields{"", "x", true}));
    EXPECT_TRUE(VarEditStore(session, VarEditFields{"MYVAR", "  value", true}));
    EXPECT_STREQ(VarGetValue(session, "MYVAR"), "  value");
    // VarFindOrCreate would make a missing variable, so the value is checked first to prove that
    // the store call created it.
    EXPECT_EQ(VarFindOrCreate(session, "MYVAR")->persist, 1);
    EXPECT_TRUE(VarEditStore(session, VarEditFields{"MYVAR", "v", false}));
    EXPECT_EQ(VarFindOrCreate(session, "MYVAR")->persist, 0);
}

} // namespace
