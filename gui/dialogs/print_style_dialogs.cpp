// The print set-up and print-style dialogs.
#include "gui/dialogs/print_style_dialogs.h"

#include <windows.h>
#include <commdlg.h>

#include <cstdlib>
#include <cstring>

#include "core/front_end.h"
#include "core/memory.h"
#include "core/messages.h"
#include "core/session.h"
#include "core/variables.h"
#include "gui/dialogs/dialog_run.h"
#include "gui/dialogs/dialog_vars.h"
#include "gui/dialogs/object_dialogs.h"
#include "gui/dialogs/prop_sheet.h"
#include "shell/frame_stack.h"
#include "shell/printer_setup.h"
#include "shell/profile_object_list.h"
#include "shell/session_windows.h"

namespace {

// Runs the printer set-up and keeps the print styles through a list and a property sheet. An
// action in the list selects, deletes, edits or creates a style; the last two fill a style text,
// turn it into a sheet, run it, apply the changed items and write the style if there were any. The
// sheet is created once per edit and freed on each path, while the style text belongs to the list
// reply. Paths that do not open a sheet mostly end by showing the list again.
constexpr ProfileObjectKind kStyles = {PSTL_PATH_VAR, PSTL_EXT, "Describe", 17, 16};
constexpr ObjectListKind kStyleList = {"PrnStyle", "prnstyle", "PRNSTYLE", "print style", "Print Style"};

PropSheet* StyleSheet(Session* session)
{
    return PropSheetCreate(session, "Print Style Options", "help_gpcmd.txt", "PRINTSTYLE");
}

// Owns the sheet until it is handed on: a failed fill frees it here, otherwise PrnStyleSheetSave
// frees it after the run. The style is a local of the caller, so the work on it has to be finished
// before this returns.
void OpenSheet(Session* session, PrintStyleText* style)
{
    PropSheet* sheet = StyleSheet(session);
    // The null test comes first, so the fill never sees a missing sheet; the branch then frees
    // only a sheet that was created.
    if (sheet == nullptr || PrnStyleSheetFill(session, sheet, style) != 0) {
        if (sheet != nullptr)
            PropSheetFree(session, sheet);
        DlgShowAgain(session, kStyleList.dialog);
        return;
    }
    PrnStyleCheck(session, sheet, style);
}

} // namespace

// --- Printer set-up ------------------------------------------------------------

void DlgPrnSetup(Session* session)
{
    if (session == nullptr)
        return;
    PrinterSetupRun(session);
    // The set-up does not go through DialogRun, so its frame is pushed by hand before the stack is
    // resumed.
    DlgStkPush(session, FRAME_DIALOG, "prnsetup");
    DlgStkResume(session);
}

// --- The style list --------------------------------------------------------------

std::vector<std::string> PrnStyleListRows(Session* session)
{
    return ProfileObjectRows(session, kStyles);
}

void DlgPrnStyle(Session* session)
{
    if (session == nullptr)
        return;
    // Has to come before ZPRNSTYLE is read, so that the dialog names the style as this call leaves
    // it.
    PrnStyleActiveRepair(session);
    VarSetValue(session, "PrnStyle.Name", VarGetValue(session, "ZPRNSTYLE"));
    ObjectListRun(session, kStyleList, PrnStyleListRows(session), DlgPrnStyleReply);
}

void DlgPrnStyleReply(Session* session)
{
    std::string name;
    switch (ObjectListAction(session, kStyleList, &name)) {
    case 'N': {
        PrintStyleText style;
        // A new style starts from the defaults, so the sheet has a value to show for each
        // property.
        PrintStyleDefaults(&style);
        OpenSheet(session, &style);
        return;
    }
    case 'S':
        VarSetValue(session, "ZPRNSTYLE", name.c_str());
        VarSetPersist(session, "ZPRNSTYLE", 1);
        DlgShowAgain(session, kStyleList.dialog);
        return;
    case 'E': {
        PrintStyleText style;
        // A style that cannot be read opens no sheet, as its text would not be complete.
        if (PrnStyleRead(session, name.c_str(), &style) != 0) {
            DlgShowAgain(session, kStyleList.dialog);
            return;
        }
        OpenSheet(session, &style);
        return;
    }
    case 'D':
        PrnStyleDelete(session, name.c_str());
        DlgShowAgain(session, kStyleList.dialog);
        return;
    default:
        return;
    }
}

// --- The style sheet -------------------------------------------------------------

int PrnStyleSheetFill(Session* session, PropSheet* sheet, const PrintStyleText* style)
{
    int rc = 0;
    // One index serves both the row table and PrintStyleGet, so the two must keep the same order.
    // A failed property does not end the loop; the rest are still added and the result is -1.
    for (int i = 0; i < PSTL_KEYS; i++)
        if (PropertyAdd(session, sheet, PrintStyleRows[i].property, PrintStyleRows[i].typeSpec,
                        PrintStyleGet(style, i)) != 0)
            rc = -1;
    return rc;
}

// Returns 1 when at least one change was applied and 0 otherwise. The sheet is freed here and must
// not be used by the caller afterwards.
int PrnStyleSheetSave(Session* session, PropSheet* sheet, PrintStyleText* style)
{
    PropSheetRun(session, sheet);
    char changed[256];
    PropSheetChangedList(session, sheet, changed, sizeof changed);
    int applied = 0;
    for (char* p = changed; *p != '\0';) {
        // The list holds item numbers parted by blanks, and strtol moves p past each one: "3 7 12"
        // handles items 3, 7 and 12. Text that is not a number would not move p, so the loop
        // depends on that form.
        int n = static_cast<int>(strtol(p, &p, 10));
        while (*p == ' ')
            p++;
        char item[PROP_NAME_MAX + PROP_VALUE_MAX + 3];
        PropSheetGetItem(session, sheet, item, sizeof item, n);
        // The first refused item ends the loop. Changes applied before it stay in the style and
        // still count in the result.
        if (PrnStyleApply(session, style, item) != 0)
            break;
        applied = 1;
    }
    PropSheetFree(session, sheet);
    return applied;
}

int PrnStyleCommit(Session* session, PrintStyleText* style)
{
    // Validation comes before the write, so a style that fails it is not written. The persist mark
    // is set only once the write has succeeded.
    if (PrnStyleValidate(session, style, true) != 0)
        return -1;
    if (PrnStyleWrite(session, style) != 0)
        return -1;
    VarSetPersist(session, "ZPRNSTYLE", 1);
    return 0;
}

void PrnStyleCheck(Session* session, PropSheet* sheet, PrintStyleText* style)
{
    // Without an applied change nothing is validated or written. The stack is resumed in either
    // case.
    if (PrnStyleSheetSave(session, sheet, style))
        PrnStyleCommit(session, style);
    DlgStkResume(session);
}
