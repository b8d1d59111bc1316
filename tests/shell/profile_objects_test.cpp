// Profile objects along a folder list: the rows of a list dialog with their
// heading rows and hidden names, the check of a new name, and copy, rename
// and delete in the folder where the object was found.
#include "shell/profile_objects.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/platform.h"
#include "core/variables.h"
#include "support/fake_front_end.h"
#include "support/test_files.h"

namespace {

// The tests put their folder list into ZPATH.FILEPROFILES, whatever extension they look for, since
// the variable name and the extension are separate arguments.
class ProfileObjectsTest : public SessionTest {
protected:
    ScratchDir first;
    ScratchDir second;

    void UseFolders(const std::string& list) { VarSetValue(session, "ZPATH.FILEPROFILES", list.c_str()); }
    // The first folder is given without a closing backslash and the second with one, so both
    // spellings have to lead to the same form of heading and path.
    std::string Both() const { return first.path() + ";" + second.path() + "\\"; }
    static std::string Heading(const std::string& folder)
    {
        // Builds the heading a folder should get: upper case, with exactly one backslash at the
        // end.
        std::string upper = folder + "\\";
        // The cast to unsigned char is needed because toupper is undefined for negative char
        // values, which a path with accented letters may hold.
        for (char& c : upper)
            c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
        return "<In: " + upper + ">";
    }
};

TEST_F(ProfileObjectsTest, RowsHeadEachFolderAndHideNamesOfEarlierFolders)
{
    first.Write("cobol.fp", "Recfm=Fixed\n");
    first.Write("TXT.FP", "\n");
    first.Write("notes.txt", "not a profile\n");
    second.Write("Cobol.fp", "hidden by the first folder\n");
    second.Write("c.fp", "\n");
    UseFolders(Both());
    // Names come out in upper case and sorted within their folder. TXT.FP matches the extension
    // "fp", and Cobol.fp in the second folder is hidden by cobol.fp in the first, so case counts
    // in neither comparison.
    std::vector<std::string> expected = {Heading(first.path()), "COBOL", "TXT", Heading(second.path()), "C"};
    EXPECT_EQ(ProfileObjectRows(session, "ZPATH.FILEPROFILES", "fp"), expected);
}

TEST_F(ProfileObjectsTest, OneFolderHasNoHeadingAndAMissingFolderNone)
{
    first.Write("b.clr", "\n");
    first.Write("a.clr", "\n");
    UseFolders(first.path());
    EXPECT_EQ(ProfileObjectRows(session, "ZPATH.FILEPROFILES", "clr"), (std::vector<std::string>{"A", "B"}));
    // The missing folder gets no heading of its own, but it still counts as a second entry of the
    // list, so the first folder now has one.
    UseFolders(first.path() + ";" + first.Join("missing"));
    EXPECT_EQ(ProfileObjectRows(session, "ZPATH.FILEPROFILES", "clr"),
              (std::vector<std::string>{Heading(first.path()), "A", "B"}));
}

TEST_F(ProfileObjectsTest, HeadingRowsAreRecognised)
{
    EXPECT_TRUE(ProfileObjectIsHeading("<In: C:\\X\\>"));
    EXPECT_FALSE(ProfileObjectIsHeading("COBOL"));
}

TEST_F(ProfileObjectsTest, NewNamesAreCheckedBeforeTheyBecomeFileNames)
{
    // A case with an empty message expects the result 0 and silence; the others expect -1 and
    // exactly this text.
    struct Case {
        const char* name;
        int max;
        const char* message; // "" accepted
    };
    // The limit of 7 refuses ABCDEFGH with its 8 characters. A path such as "..\X" already fails
    // on its characters, so a name cannot lead out of the folder. Device names are found in either
    // case and quoted as typed.
    const Case cases[] = {
        {"COBOL2", 7, ""},
        {"", 7, "Copy name must be specified."},
        {"A.B", 7, "Copy name must be all alphanumeric characters (A..Z,0..9)"},
        {"A B", 7, "Copy name must be all alphanumeric characters (A..Z,0..9)"},
        {"..\\X", 7, "Copy name must be all alphanumeric characters (A..Z,0..9)"},
        {"ABCDEFGH", 7, "Copy name may have at most 7 characters."},
        {"con", 7, "Copy name 'con' is a name Windows reserves for a device, pick another name."},
        {"LPT1", 7, "Copy name 'LPT1' is a name Windows reserves for a device, pick another name."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this a message of the case before could be taken for one of this case.
        fe.Clear();
        EXPECT_EQ(ProfileObjectNameCheck(session, "Copy name", c.name, c.max), c.message[0] == '\0' ? 0 : -1);
        EXPECT_EQ(fe.LastMessage(), c.message);
    }
}

// JCL lies in the second folder only, so the copy must land there even though the first folder
// comes earlier in the list. The last argument, false, asks for a copy, which leaves the source in
// place.
TEST_F(ProfileObjectsTest, CopyGoesIntoTheFolderWhereTheObjectWasFound)
{
    second.Write("JCL.fp", "Recfm=Fixed\n");
    UseFolders(Both());
    EXPECT_EQ(ProfileObjectCopyOrRename(session, "JCL", "JCL2", "fp", "ZPATH.FILEPROFILES", false), 0);
    EXPECT_TRUE(PlatFileExists(second.Join("JCL2.fp").c_str()));
    EXPECT_FALSE(PlatFileExists(first.Join("JCL2.fp").c_str()));
    EXPECT_TRUE(PlatFileExists(second.Join("JCL.fp").c_str()));
}

TEST_F(ProfileObjectsTest, RenameMovesAndRefusalsChangeNoFile)
{
    first.Write("A.fp", "one\n");
    first.Write("B.fp", "two\n");
    UseFolders(first.path());
    // The refusals come first on purpose: the rename to C further down works only if the refused
    // rename to B has left A.fp where it was.
    EXPECT_EQ(ProfileObjectCopyOrRename(session, "A", "B", "fp", "ZPATH.FILEPROFILES", true), -1);
    EXPECT_EQ(fe.LastMessage(), "'B' already exists, request ignored.");
    EXPECT_TRUE(PlatFileExists(first.Join("A.fp").c_str()));
    EXPECT_EQ(ProfileObjectCopyOrRename(session, "Z", "Y", "fp", "ZPATH.FILEPROFILES", true), -1);
    EXPECT_EQ(fe.LastMessage(), "'Z' not found.");
    EXPECT_EQ(ProfileObjectCopyOrRename(session, "A", "C", "fp", "ZPATH.FILEPROFILES", true), 0);
    EXPECT_FALSE(PlatFileExists(first.Join("A.fp").c_str()));
    EXPECT_TRUE(PlatFileExists(first.Join("C.fp").c_str()));
}

TEST_F(ProfileObjectsTest, DeleteRemovesOnlyTheFirstFileAlongThePath)
{
    first.Write("T.clr", "\n");
    second.Write("T.clr", "\n");
    UseFolders(Both());
    // Both folders hold T, and one call removes a single file, the one found first.
    EXPECT_EQ(ProfileObjectDelete(session, "ZPATH.FILEPROFILES", "T", "clr"), 0);
    EXPECT_FALSE(PlatFileExists(first.Join("T.clr").c_str()));
    EXPECT_TRUE(PlatFileExists(second.Join("T.clr").c_str()));
    // With the first T gone, the second is no longer hidden and shows up. The emptied folder keeps
    // its heading because it still exists and the list has two folders.
    EXPECT_EQ(ProfileObjectRows(session, "ZPATH.FILEPROFILES", "clr"),
              (std::vector<std::string>{Heading(first.path()), Heading(second.path()), "T"}));
    EXPECT_EQ(ProfileObjectDelete(session, "ZPATH.FILEPROFILES", "NONE", "clr"), -1);
}

} // namespace
