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
#include "gui/dialogs/prop_sheet.h"
#include "shell/frame_stack.h"
#include "shell/printer_setup.h"
#include "shell/profile_object_list.h"
#include "shell/session_windows.h"

namespace {

constexpr ProfileObjectKind kStyles = {PSTL_PATH_VAR, PSTL_EXT, "Describe", 17, 16};
constexpr const char* kPopupItems[] = {"Select", "Edit", "Copy", "Delete", "Rename"};

PropSheet* StyleSheet(Session* session)
{
    return PropSheetCreate(session, "Print Style Options", "help_gpcmd.txt", "PRINTSTYLE");
}

// The style a list action works on: "" after the refusal was shown.
std::string SelectedStyle(Session* session)
{
    if (VarGetInt(session, "PrnStyle.List.Reply.0") < 1) {
        MsgOut(session, "Must select a print style before applying operation.", 1, BEEP_ASTERISK);
        return "";
    }
    const char* row = VarGetValue(session, "PrnStyle.List.Reply.1");
    if (ProfileObjectRowIsHeading(row)) {
        MsgOut(session, "Not allowed to select path entry.", 1, BEEP_ASTERISK);
        return "";
    }
    return ProfileObjectRowName(row);
}

void OpenSheet(Session* session, PrintStyleText* style)
{
    PropSheet* sheet = StyleSheet(session);
    if (sheet == nullptr || PrnStyleSheetFill(session, sheet, style) != 0) {
        if (sheet != nullptr)
            PropSheetFree(session, sheet);
        DlgShowAgain(session, "PRNSTYLE");
        return;
    }
    PrnStyleCheck(session, sheet, style);
}

void ObjectDialog(Session* session, const char* kind, const char* title, const std::string& name)
{
    std::string k = kind;
    VarSetValue(session, ("Z" + k + ".TITLE").c_str(), title);
    VarSetValue(session, (k + ".FROM").c_str(), name.c_str());
    VarSetValue(session, (k + ".TO").c_str(), "");
    DlgPost(session, ("DIALOG " + k).c_str());
}

} // namespace

// --- Printer set-up ------------------------------------------------------------

void DlgPrnSetup(Session* session)
{
    if (session == nullptr)
        return;
    PrinterSetupRun(session);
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
    PrnStyleActiveRepair(session);
    VarSetValue(session, "PrnStyle.Name", VarGetValue(session, "ZPRNSTYLE"));
    DlgStemSet(session, "PrnStyle.LIST", PrnStyleListRows(session));
    DlgStemSet(session, "PrnStyle.Popup", std::vector<std::string>(std::begin(kPopupItems), std::end(kPopupItems)));
    VarSetValue(session, "PrnStyle.Popup.Reply", "");
    int result = DialogRun(session, "prnstyle");
    if (result == 0)
        DlgPrnStyleReply(session);
    else
        DlgResultDefault(session, result);
}

void DlgPrnStyleReply(Session* session)
{
    char letter = DlgActionLetter(session, "PrnStyle.Popup.Reply", "PrnStyle.BtnPushed");
    if (letter == 'N') {
        PrintStyleText style;
        PrintStyleDefaults(&style);
        OpenSheet(session, &style);
        return;
    }
    if (strchr("SECRD", letter) == nullptr || letter == '\0') {
        DlgStkResume(session); // OK, Cancel, Close: the list is done
        return;
    }
    std::string name = SelectedStyle(session);
    if (name.empty()) {
        DlgShowAgain(session, "PRNSTYLE");
        return;
    }
    switch (letter) {
    case 'S':
        VarSetValue(session, "ZPRNSTYLE", name.c_str());
        VarSetPersist(session, "ZPRNSTYLE", 1);
        DlgShowAgain(session, "PRNSTYLE");
        return;
    case 'E': {
        PrintStyleText style;
        if (PrnStyleRead(session, name.c_str(), &style) != 0) {
            DlgShowAgain(session, "PRNSTYLE");
            return;
        }
        OpenSheet(session, &style);
        return;
    }
    case 'C': ObjectDialog(session, "COPYOBJ", "Copy Print Style", name); return;
    case 'R': ObjectDialog(session, "RENAMEOBJ", "Rename Print Style", name); return;
    default: // 'D'
        PrnStyleDelete(session, name.c_str());
        DlgShowAgain(session, "PRNSTYLE");
        return;
    }
}

// --- The style sheet -------------------------------------------------------------

int PrnStyleSheetFill(Session* session, PropSheet* sheet, const PrintStyleText* style)
{
    int rc = 0;
    for (int i = 0; i < PSTL_KEYS; i++)
        if (PropertyAdd(session, sheet, PrintStyleRows[i].property, PrintStyleRows[i].typeSpec,
                        PrintStyleGet(style, i)) != 0)
            rc = -1;
    return rc;
}

int PrnStyleSheetSave(Session* session, PropSheet* sheet, PrintStyleText* style)
{
    PropSheetRun(session, sheet);
    char changed[256];
    PropSheetChangedList(session, sheet, changed, sizeof changed);
    int applied = 0;
    for (char* p = changed; *p != '\0';) {
        int n = static_cast<int>(strtol(p, &p, 10));
        while (*p == ' ')
            p++;
        char item[PROP_NAME_MAX + PROP_VALUE_MAX + 3];
        PropSheetGetItem(session, sheet, item, sizeof item, n);
        if (PrnStyleApply(session, style, item) != 0)
            break;
        applied = 1;
    }
    PropSheetFree(session, sheet);
    return applied;
}

int PrnStyleCommit(Session* session, PrintStyleText* style)
{
    if (PrnStyleValidate(session, style, true) != 0)
        return -1;
    if (PrnStyleWrite(session, style) != 0)
        return -1;
    VarSetPersist(session, "ZPRNSTYLE", 1);
    return 0;
}

void PrnStyleCheck(Session* session, PropSheet* sheet, PrintStyleText* style)
{
    if (PrnStyleSheetSave(session, sheet, style))
        PrnStyleCommit(session, style);
    DlgStkResume(session);
}
