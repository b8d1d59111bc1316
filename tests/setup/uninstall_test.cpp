/*
 * Pins down which recorded lines an uninstall may delete, given the folder it runs from.
 * UninstallMayRemove accepts the install folder itself and particular menu folders and desktop
 * links, and refuses the rest.
 */
#include "setup/uninstall.h"

#include <gtest/gtest.h>

namespace ryx::setup {
namespace {

TEST(Uninstall, RemovesOnlyWhatBelongsToItsInstallation)
{
    const char* install = "C:\\Program Files\\VURED40-GUI";
    struct Case {
        const char* line;
        bool removed;
    } cases[] = {
        {"C:\\Program Files\\VURED40-GUI", true},
        {"c:\\program files\\vured40-gui\\", true},
        {"C:\\Windows\\Start Menu\\Programs\\RYXQuillframe-GUI", true},
        {"C:\\Documents and Settings\\All Users\\Start Menu\\Programs\\RYXQuillframe-3270", true},
        {"C:\\Windows\\Desktop\\GUI Option.lnk", true},
        {"C:\\Documents and Settings\\All Users\\Desktop\\3270 Option.lnk", true},
        {"C:\\", false},
        {"C:", false},
        {"C:\\Program Files", false},
        {"C:\\Program Files\\VURED40-GUI\\..", false},
        {"C:\\Windows", false},
        {"C:\\Windows\\Desktop", false},
        {"C:\\Users\\me\\Documents", false},
        {"relative", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UninstallMayRemove(c.line, install), c.removed) << c.line;
}

// An install folder that is a drive root vetoes every line tried, even a desktop link that the
// first test accepts.
TEST(Uninstall, NothingGoesWhenItRunsFromADriveRoot)
{
    EXPECT_FALSE(UninstallMayRemove("C:\\", "C:\\"));
    EXPECT_FALSE(UninstallMayRemove("C:\\Windows\\Desktop\\GUI Option.lnk", "C:\\"));
}

}  // namespace
}  // namespace ryx::setup
