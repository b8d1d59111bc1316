// The lists of print styles and user commands along their folders: heading
// rows with two or more folders, names of earlier folders hiding later
// ones, and the description placed after the name.
#include "shell/profile_object_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/variables.h"
#include "support/fake_front_end.h"
#include "support/test_files.h"

namespace {

// Both folders are scratch space, so the lists hold just what a test writes; user stands first in
// the list where both are used, and its names win.
class ProfileObjectListTest : public SessionTest {
protected:
    ScratchDir user;
    ScratchDir shipped;
    void SetUp() override
    {
        SessionTest::SetUp();
        // The folder lists live in session variables, so a store must exist before the first
        // VarSetValue; one that the base set up already is kept.
        if (SessVarStore(session) == nullptr)
            SessSetVarStore(session, VarStoreCreate());
    }
};

TEST_F(ProfileObjectListTest, TwoFoldersHaveHeadingsAndHideRepeatedNames)
{
    user.Write("draft.pstl", "Name=DRAFT\nDescribe=My draft\n");
    shipped.Write("DRAFT.pstl", "Name=DRAFT\nDescribe=Shipped draft\n");
    shipped.Write("DEFAULT.pstl", "Name=DEFAULT\nDescribe=Portrait\n");
    shipped.Write("RAW.pstl", "Name=RAW\n");
    // This name has 17 characters and so fills the whole name column, yet two blanks still part it
    // from its text; DRAFT is padded with 12 blanks to reach the same column.
    shipped.Write("ABCDEFGHIJKLMNOPQ.pstl", "Describe=long name\n");
    shipped.Write("notes.txt", "Describe=not a style\n");
    VarSetValue(session, "ZPATH.PRINTSTYLES", (user.path() + " ; " + shipped.path()).c_str());
    std::vector<std::string> rows = ProfileObjectRows(session, {"ZPATH.PRINTSTYLES", ".pstl", "Describe", 17, 16});
    // The second DRAFT is hidden although its file name differs in case. Rows are sorted within
    // their folder, notes.txt has the wrong extension, and RAW has no description, so its row ends
    // at the name.
    std::vector<std::string> want = {
        "<In: " + user.path() + ">",
        "DRAFT            My draft",
        "<In: " + shipped.path() + ">",
        "ABCDEFGHIJKLMNOPQ  long name",
        "DEFAULT          Portrait",
        "RAW",
    };
    EXPECT_EQ(rows, want);
    EXPECT_TRUE(ProfileObjectRowIsHeading(rows[0].c_str()));
    // A heading yields an empty name, so a caller can tell it from an object by the name too.
    EXPECT_EQ(ProfileObjectRowName(rows[0].c_str()), "");
    EXPECT_EQ(ProfileObjectRowName(rows[1].c_str()), "DRAFT");
}

TEST_F(ProfileObjectListTest, OneFolderHasNoHeadingAndTheCommandWidthIsTwelve)
{
    user.Write("CC.ucmd", "Name=CC\nDescription=Compile\n");
    user.Write("TWELVECHARSX.ucmd", "Description=exactly\n");
    VarSetValue(session, "ZPATH.USERCOMMANDS", user.path().c_str());
    std::vector<std::string> rows = ProfileObjectRows(session, {"ZPATH.USERCOMMANDS", ".ucmd", "Description", 12, 13});
    // Here a name as long as the column, 12 characters, is followed by its description with no
    // blank between.
    std::vector<std::string> want = {"CC          Compile", "TWELVECHARSXexactly"};
    EXPECT_EQ(rows, want);
}

TEST_F(ProfileObjectListTest, FolderListsSplitAtSemicolons)
{
    // Blanks around a folder and the empty piece between two semicolons are dropped; the blank
    // inside "b c" stays.
    std::vector<std::string> want = {"C:\\a", "D:\\b c"};
    EXPECT_EQ(PathListFolders(" C:\\a ;; D:\\b c ;"), want);
    EXPECT_TRUE(PathListFolders("").empty());
}

} // namespace
