/*
 * Covers the path rules of setup: which texts are drive paths or roots, how folders are cut and
 * compared, which profiles are kept, and when a folder counts as holding files. The early tests
 * work on path text alone, while the later ones build real trees through TempFolder, which creates
 * a folder of its own and removes it with its contents at the end of the scope. FolderHoldsFiles
 * is checked on trees that grow step by step or differ by a single file.
 */
#include "setup/setup_paths.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <string>

namespace ryx::setup {
namespace {

// The form is a letter, a colon and a backslash, so C:foo, which is relative to the drive's
// current folder, fails, and so does a network share.
TEST(SetupPaths, DrivePathForm)
{
    struct Case {
        const char* path;
        bool ok;
    } cases[] = {
        {"C:\\Program Files\\X", true}, {"d:\\a", true}, {"C:\\", true},      {"C:", false},
        {"C:foo", false},               {"\\\\server\\share", false},        {"1:\\a", false},
        {"", false},                    {"relative\\path", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HasDrivePathForm(c.path), c.ok) << c.path;
}

// Dots are resolved before the test: C:\temp\.. is the root, but C:\a\b\.. is C:\a and is not. A
// server and share name without a folder below also counts as a root.
TEST(SetupPaths, DriveRootsAreKnownWhateverTheSpelling)
{
    struct Case {
        const char* path;
        bool root;
    } cases[] = {
        {"C:\\", true},          {"C:", true},          {"c:\\\\", true},         {"C:\\.", true},
        {"C:\\temp\\..", true},  {"\\\\srv\\share", true}, {"\\\\srv\\share\\", true},
        {"C:\\temp", false},     {"C:\\a\\b\\..", false}, {"\\\\srv\\share\\dir", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsDriveRoot(c.path), c.root) << c.path;
}

TEST(SetupPaths, FolderOfCutsAtTheLastBackslash)
{
    EXPECT_EQ(FolderOf("C:\\dist\\install.exe"), "C:\\dist");
    EXPECT_EQ(FolderOf("C:\\dist\\setup-program.exe"), "C:\\dist");
    EXPECT_EQ(FolderOf("C:\\my long folder name\\i.exe"), "C:\\my long folder name");
    EXPECT_EQ(FolderOf("install.exe"), "");
}

TEST(SetupPaths, OwnFolderHoldsTheRunningProgram)
{
    std::string own = OwnFolder();
    ASSERT_FALSE(own.empty());
    EXPECT_TRUE(IsDirectory(own));
    // OwnFolder has no trailing backslash here, so one character more than its length takes in the
    // separator and shows that the cut falls on a whole component.
    EXPECT_EQ(OwnProgramPath().substr(0, own.size() + 1), own + "\\");
}

TEST(SetupPaths, InsideFolderIgnoresCaseAndNeedsAWholeComponent)
{
    EXPECT_TRUE(IsInsideFolder("C:\\Prog\\A\\x.txt", "c:\\prog\\a"));
    EXPECT_TRUE(IsInsideFolder("C:\\Prog\\A", "C:\\Prog\\A\\"));
    // The text C:\Prog\A is a prefix of C:\Prog\AB, yet the match must end at a component
    // boundary.
    EXPECT_FALSE(IsInsideFolder("C:\\Prog\\AB\\x.txt", "C:\\Prog\\A"));
    // The path resolves to C:\Prog\B, outside the folder, although its text begins with it.
    EXPECT_FALSE(IsInsideFolder("C:\\Prog\\A\\..\\B", "C:\\Prog\\A"));
    EXPECT_TRUE(SamePath("C:\\Prog\\A\\", "c:\\PROG\\a"));
}

// The whole file name has to match, whatever its case, so a .bak copy of a kept profile is an
// ordinary file.
TEST(SetupPaths, KeptProfilesAreTheTwoMainProfiles)
{
    EXPECT_TRUE(IsKeptProfile("C:\\I\\profiles\\RYXGUI.PRF"));
    EXPECT_TRUE(IsKeptProfile("C:\\I\\profiles\\ryx3270.prf"));
    EXPECT_FALSE(IsKeptProfile("C:\\I\\profiles\\C.fp"));
    EXPECT_FALSE(IsKeptProfile("C:\\I\\profiles\\RYXGUI.PRF.bak"));
}

// Owns a scratch folder for the length of a scope. The process id and a counter make the name, so
// two instances alive in one test, such as dist and temp below, do not share a folder.
class TempFolder {
public:
    TempFolder()
    {
        char base[MAX_PATH];
        GetTempPathA(MAX_PATH, base);
        static int made = 0;
        path_ = JoinPath(base, "ryx_setup_paths_" + std::to_string(GetCurrentProcessId()) + "_" +
                                   std::to_string(++made));
        // Process ids are reused, so a folder of the same name may remain from an earlier run; its
        // files would upset the checks for emptiness.
        RemoveTree(path_);
        CreateDirectoryA(path_.c_str(), nullptr);
    }
    ~TempFolder() { RemoveTree(path_); }
    const std::string& path() const { return path_; }

    // Returns void because the ASSERT macros need that. A failed assertion leaves this helper but
    // not the test that called it.
    static void Write(const std::string& path, const char* contents = "x\n")
    {
        std::FILE* f = std::fopen(path.c_str(), "w");
        ASSERT_NE(f, nullptr) << path;
        std::fputs(contents, f);
        std::fclose(f);
    }

private:
    // Works depth first, since a folder must be empty before RemoveDirectoryA takes it. On a
    // missing folder the search finds nothing and the last call fails without harm, which lets the
    // constructor call it first.
    static void RemoveTree(const std::string& folder)
    {
        WIN32_FIND_DATAA entry;
        HANDLE find = FindFirstFileA(JoinPath(folder, "*").c_str(), &entry);
        if (find != INVALID_HANDLE_VALUE) {
            do {
                std::string name = entry.cFileName;
                // Following these two entries would recurse into the same folder or climb to its
                // parent. The continue still runs the loop condition, so the search moves on.
                if (name == "." || name == "..")
                    continue;
                std::string path = JoinPath(folder, name);
                if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                    RemoveTree(path);
                else
                    DeleteFileA(path.c_str());
            } while (FindNextFileA(find, &entry));
            // An open search handle can keep the folder from being removed.
            FindClose(find);
        }
        RemoveDirectoryA(folder.c_str());
    }
    std::string path_;
};

TEST(SetupPaths, FolderHoldsFilesCountsAllButKeptProfiles)
{
    TempFolder temp;
    EXPECT_FALSE(FolderHoldsFiles(temp.path()));
    std::string profiles = JoinPath(temp.path(), "profiles");
    ASSERT_TRUE(MakeFolder(profiles));
    EXPECT_FALSE(FolderHoldsFiles(temp.path())) << "empty folders are no files";
    TempFolder::Write(JoinPath(profiles, "RYXGUI.PRF"));
    EXPECT_FALSE(FolderHoldsFiles(temp.path())) << "an uninstall's leftover profile";
    TempFolder::Write(JoinPath(profiles, "notes.txt"));
    EXPECT_TRUE(FolderHoldsFiles(temp.path()));
}

// What an uninstall leaves: the kept profile and, at the top, the running
// uninstall.exe; only a copy of the distribution's own uninstall.exe counts
// as a leftover.
TEST(SetupPaths, FolderHoldsFilesAcceptsTheUninstallersLeftovers)
{
    // Declared outside the loop so that the distribution's uninstall.exe exists for every case,
    // while temp is made afresh for each.
    TempFolder dist;
    std::string own = JoinPath(dist.path(), "uninstall.exe");
    TempFolder::Write(own, "MZ our uninstaller\n");
    // The exemption needs three things at once: the name in any case, the same contents as the
    // distribution's file, and a place at the top. The copy under bin fails the last one.
    struct Case {
        const char* file;
        const char* contents;
        bool holds;
    } cases[] = {
        {"uninstall.exe", "MZ our uninstaller\n", false},
        {"UNINSTALL.EXE", "MZ our uninstaller\n", false},
        {"uninstall.exe", "MZ another program\n", true},
        {"bin\\uninstall.exe", "MZ our uninstaller\n", true},
        {"uninstall.txt", "C:\\x\n", true},
    };
    for (const Case& c : cases) {
        TempFolder temp;
        ASSERT_TRUE(MakeFolder(JoinPath(temp.path(), "profiles")));
        ASSERT_TRUE(MakeFolder(JoinPath(temp.path(), "bin")));
        TempFolder::Write(JoinPath(temp.path(), "profiles\\RYXGUI.PRF"));
        TempFolder::Write(JoinPath(temp.path(), c.file), c.contents);
        EXPECT_EQ(FolderHoldsFiles(temp.path(), own), c.holds) << c.file << " " << c.contents;
        // With no second argument there is nothing to compare with, so even the matching
        // uninstall.exe counts as a file.
        EXPECT_TRUE(FolderHoldsFiles(temp.path())) << "without our uninstaller to compare: " << c.file;
    }
}

TEST(SetupPaths, MakePathLevelsMakesEveryMissingLevel)
{
    TempFolder temp;
    std::string deep = JoinPath(temp.path(), "a\\b\\c");
    // An empty string means success; otherwise the result is the path of the level that failed.
    EXPECT_EQ(MakePathLevels(deep), "");
    EXPECT_TRUE(IsDirectory(deep));
    std::string file = JoinPath(temp.path(), "file");
    TempFolder::Write(file);
    // A file in the way is the level that cannot be made.
    EXPECT_EQ(MakePathLevels(JoinPath(file, "below")), file);
}

}  // namespace
}  // namespace ryx::setup
