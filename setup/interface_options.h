// The two interface options an installation holds, and every name that
// depends on the option: the master archive, the default folder, the Start
// Menu folder, the shortcut files and the texts of the manual instructions.
// install, client and uninstall all read them from this one table.
#pragma once

#include <string_view>

namespace ryx::setup {

struct InterfaceOption {
  std::string_view name;              // "GUI" or "3270"
  std::string_view masterArchive;     // in the distribution folder
  std::string_view programFile;       // in the installation's bin folder
  std::string_view startMenuFolder;   // below a Start Menu base
  std::string_view shortcutFile;      // shipped shortcut to the program
  std::string_view olderShortcut;     // an earlier release's shortcut name
  std::string_view uninstallShortcut; // shipped shortcut to uninstall.exe
  std::string_view manualShortcut;    // name the user gives a shortcut by hand
  std::string_view manualUninstall;
  bool hasMenus;                      // the menus folder and part
};

inline constexpr InterfaceOption kInterfaceOptions[] = {
    {"GUI", "ryxgui.zip", "ryxgui.exe", "\\RYXQuillframe-GUI", "GUI Option.lnk",
     "VURED 4.0G.lnk", "Uninstall 4.0G.lnk", "VURED 4.0G", "Uninstall 4.0G", false},
    {"3270", "ryx3270.zip", "ryx3270.exe", "\\RYXQuillframe-3270", "3270 Option.lnk",
     "VURED 4.0.lnk", "Uninstall 4.0.lnk", "VURED 4.0", "Uninstall 4.0", true},
};

inline constexpr std::string_view kDefaultInstallBase = "C:\\Program Files\\VURED40";

// The Start Menu and desktop folders of older Windows, tried first; the
// shell's own folders follow (see shell_folders.h).
inline constexpr std::string_view kStartMenuBases[] = {
    "C:\\Windows\\Start Menu\\Programs",
    "C:\\Documents and Settings\\All Users\\Start Menu\\Programs",
};
inline constexpr std::string_view kDesktopFolders[] = {
    "C:\\Windows\\Desktop",
    "C:\\Documents and Settings\\All Users\\Desktop",
};

// The main profiles an uninstall keeps, so a later installation finds the
// user's settings again.
inline constexpr std::string_view kKeptProfiles[] = {"RYXGUI.PRF", "RYX3270.PRF"};

// Returns the row of an option name ("GUI" or "3270", exact), or nullptr.
const InterfaceOption* FindInterfaceOption(std::string_view name);

}  // namespace ryx::setup
