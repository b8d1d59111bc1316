#include "setup/client.h"

#include <gtest/gtest.h>

namespace ryx::setup {
namespace {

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
    EXPECT_NE(text.find("ZPATH.MACROS,C:\\e\\macros;X:\\e\\macros\nZPATH.MENUS,C:\\e\\menus;X:\\e\\menus\n"
                        "ZPATH.PRINTSTYLES"),
              std::string::npos)
        << text;
}

}  // namespace
}  // namespace ryx::setup
