// The show operations of the settings and utility dialogs by name.
#include "gui/dialogs/settings_dialog_shows.h"

#include "gui/dialogs/colors_dialog.h"
#include "gui/dialogs/dialog_test_dialog.h"
#include "gui/dialogs/file_open_dialogs.h"
#include "gui/dialogs/key_dialogs.h"
#include "gui/dialogs/multi_open_dialog.h"
#include "gui/dialogs/option_dialogs.h"
#include "gui/dialogs/print_style_dialogs.h"
#include "gui/dialogs/recent_vars_dialogs.h"
#include "gui/dialogs/user_cmd_dialogs.h"
#include "gui/dialogs/xcmd_dialogs.h"
#include "gui/frame/global_cmd.h"

namespace {

// Connects dialog names with the functions that show them by passing each table row to the
// dialog-name chain. Registration has to come before any of these names is looked up there.
struct ShowRow {
    const char* name;
    DialogShowFn show;
};

// Each function must take a Session pointer and return nothing, as DialogShowFn requires. A dialog
// added here needs only a new row; the loop below picks it up.
constexpr ShowRow kShows[] = {
    {"PRNSETUP", DlgPrnSetup}, {"PRNSTYLE", DlgPrnStyle}, {"USERCMD", DlgUserCmd}, {"USERCMD2", DlgUserCmd2},
    {"KEYS", DlgKeys},         {"KEYSBASE", DlgKeysBase}, {"KEYSSHFT", DlgKeysShft}, {"KEYSCTRL", DlgKeysCtrl},
    {"KEYSALT", DlgKeysAlt},   {"KEYSATOZ", DlgKeysAtoZ}, {"KEYSRCTL", DlgKeysRCtl}, {"MULTOPEN", DlgMultOpen},
    {"XCMD", DlgXcmd},         {"XKEYBRD", DlgXKeybrd},   {"COLORS", DlgColors},     {"DLGTEST", DlgDlgTest},
    {"FILEOPEN", DlgFileOpen}, {"FILTERS", DlgFilters},   {"FILTERS2", DlgFilters2}, {"FLISTOPT", DlgFlistOpt},
    {"GENOPT", DlgGenOpt},     {"PATHS", DlgPaths},       {"RECENT", DlgRecent},     {"VARS", DlgVars},
    {"VARS2", DlgVars2},
};

} // namespace

void SettingsDialogShowsRegister()
{
    for (const ShowRow& row : kShows)
        DialogChainSetShow(row.name, row.show);
    // USERCMD is registered twice for different uses: as a dialog name in the table, and here as a
    // global command with its own handler.
    GlobalCmdSetHandler("USERCMD", RunUserCmdCommand);
}
