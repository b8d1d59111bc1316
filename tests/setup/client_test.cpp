/*
 * Exercises the client setup helpers: finding the server's home from the program's path, building
 * the profile text from a client and a server folder, and turning a folder's state into a message
 * and a return code. ProbeClientFolder gets a FolderState from the file system and
 * ClientFolderVerdict reports one; they are tested apart, so the verdict cases need no folder that
 * really fails. Console output goes to a temporary stream, which Printed reads back.
 */
#include "setup/client.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <string>

namespace ryx::setup {
namespace {

// The last folder must be the whole name bin, in either case: X:\apps\cabin merely ends in those
// letters and gives an empty home, as does a bare program name.
TEST(Client, ServerHomeIsThePathAboveTheBinFolder)
{
    struct Case {
        const char* program;
        const char* home;
    } cases[] = {
        {"X:\\apps\\editor\\bin\\client.exe", "X:\\apps\\editor"},
        {"X:\\apps\\editor\\BIN\\CLIENT.EXE", "X:\\apps\\editor"},
        {"X:\\apps\\editor\\tools\\client.exe", ""},
        {"X:\\apps\\cabin\\client.exe", ""},
        {"client.exe", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClientServerHome(c.program), c.home) << c.program;
}

// Each paired path puts the client folder before the server folder, while ZPATH.HELP names the
// server alone. Several variables share the profiles folder.
TEST(Client, GuiProfileNamesClientFoldersFirst)
{
    EXPECT_EQ(ClientProfileText("C:\\apps\\ed", "X:\\apps\\ed", false),
              "ZCLIENT,TRUE\n"
              "ZPATH.COLORIZATION,C:\\apps\\ed\\profiles;X:\\apps\\ed\\profiles\n"
              "ZPATH.DIALOGS,C:\\apps\\ed\\dialogs;X:\\apps\\ed\\dialogs\n"
              "ZPATH.FILEPROFILES,C:\\apps\\ed\\profiles;X:\\apps\\ed\\profiles\n"
              "ZPATH.MACROS,C:\\apps\\ed\\macros;X:\\apps\\ed\\macros\n"
              "ZPATH.PRINTSTYLES,C:\\apps\\ed\\profiles;X:\\apps\\ed\\profiles\n"
              "ZPATH.PROJECTS,C:\\apps\\ed\\profiles;X:\\apps\\ed\\profiles\n"
              "ZPATH.TEMPLATES,C:\\apps\\ed\\templates;X:\\apps\\ed\\templates\n"
              "ZPATH.USERCOMMANDS,C:\\apps\\ed\\profiles;X:\\apps\\ed\\profiles\n"
              "ZPATH.HELP,X:\\apps\\ed\\help\n");
}

TEST(Client, The3270ProfileAddsTheMenusPath)
{
    std::string text = ClientProfileText("C:\\e", "X:\\e", true);
    // One search string spans three lines, so it also proves the order: ZPATH.MENUS comes straight
    // after ZPATH.MACROS and before ZPATH.PRINTSTYLES.
    EXPECT_NE(text.find("ZPATH.MACROS,C:\\e\\macros;X:\\e\\macros\nZPATH.MENUS,C:\\e\\menus;X:\\e\\menus\n"
                        "ZPATH.PRINTSTYLES"),
              std::string::npos)
        << text;
}

// What the console printed, read back from its output file.
std::string Printed(std::FILE* out)
{
    // The stream was just written to; C requires a reposition or flush before reading from it, and
    // the text starts at the beginning.
    std::rewind(out);
    std::string text;
    // An int keeps EOF apart from a byte of value 255.
    for (int c; (c = std::fgetc(out)) != EOF;)
        text += static_cast<char>(c);
    return text;
}

// Each way the client folder can fail has its own message: one that cannot
// be opened, one whose status cannot be read, and a file.
TEST(Client, EachFolderFaultHasItsOwnMessage)
{
    struct Case {
        FolderState state;
        int result;
        const char* printed;
    } cases[] = {
        {FolderState::Inaccessible, -1, "\a\nUnable to access C:\\ed\n"},
        {FolderState::NoStatus, -1, "\a\nUnable to get status for C:\\ed\n"},
        {FolderState::NotDirectory, -1, "\a\nC:\\ed is not a directory\n"},
        {FolderState::Directory, 0, ""},
    };
    for (const Case& c : cases) {
        std::FILE* out = std::tmpfile();
        ASSERT_NE(out, nullptr);
        Console console(stdin, out);
        EXPECT_EQ(ClientFolderVerdict(console, "C:\\ed", c.state), c.result) << c.printed;
        EXPECT_EQ(Printed(out), c.printed);
        // Closing a tmpfile stream also deletes its file.
        std::fclose(out);
    }
}

// The probe tells a folder, a file and a missing name apart.
TEST(Client, TheProbeTellsFoldersFilesAndMissingNamesApart)
{
    char temp[MAX_PATH];
    ASSERT_NE(GetTempPathA(sizeof temp, temp), 0u);
    const std::string folder = std::string(temp) + "ryx_client_probe";
    // The result is ignored because a folder left by an earlier run serves as well.
    CreateDirectoryA(folder.c_str(), nullptr);
    const std::string file = folder + "\\file.txt";
    std::FILE* f = std::fopen(file.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    EXPECT_EQ(ProbeClientFolder(folder), FolderState::Directory);
    EXPECT_EQ(ProbeClientFolder(file), FolderState::NotDirectory);
    EXPECT_EQ(ProbeClientFolder(folder + "\\missing"), FolderState::Inaccessible);
    // The file goes first, since RemoveDirectoryA removes empty folders only.
    DeleteFileA(file.c_str());
    RemoveDirectoryA(folder.c_str());
}

}  // namespace
}  // namespace ryx::setup
