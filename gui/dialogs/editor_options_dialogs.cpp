// The editor-options chooser and sheet.
#include "gui/dialogs/editor_options_dialogs.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/edit_task.h"
#include "core/front_end.h"
#include "core/messages.h"
#include "core/session.h"
#include "core/variables.h"
#include "gui/dialogs/dialog_run.h"
#include "gui/dialogs/prop_sheet.h"
#include "gui/frame/edit_font.h"
#include "gui/frame/global_cmd.h"
#include "shell/frame_stack.h"
#include "shell/frame_view.h"
#include "shell/editor_options.h"

namespace {

// Adapter between the fill functions, which hand the sheet on as an untyped pointer, and
// PropertyAdd. The cast holds only because the callers below pass a PropSheet.
int AddToSheet(Session* session, void* sheet, const char* name, const char* spec, const char* value)
{
    return PropertyAdd(session, static_cast<PropSheet*>(sheet), name, spec, value);
}

} // namespace

void DlgEdOpt(Session* session)
{
    int result = DialogRun(session, "edopt");
    if (result == 0)
        DlgEdOptReply(session);
    else
        DlgResultDefault(session, result);
}

void DlgEdOptReply(Session* session)
{
    std::string button = VarGetValue(session, "EdOpt.BtnPushed");
    for (char& c : button)
        c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    // The upper-cased text is written back, so later readers of the variable see the same spelling
    // that is compared here.
    VarSetValue(session, "EdOpt.BtnPushed", button.c_str());
    if (button == "GENERAL")
        GuiRunCommand(session, "DIALOG EDOPTGEN", 1);
}

int EdOptPopupFill(Session* session, PropSheet* sheet, char letter)
{
    // The extra AddToSheet argument selects the overload from shell/editor_options.h; without it
    // the call would be this function again.
    return ::EdOptPopupFill(session, sheet, AddToSheet, letter);
}

void EdOptPopupApply(Session* session, const char* value, char letter)
{
    ::EdOptPopupApply(session, value, letter, 1);
}

// Fills from EdOptTableGui, the same table DlgEdOptGenReply applies changes with, so a name shown
// in the sheet can be found again when it is stored.
int EdOptSheetFill(Session* session, PropSheet* sheet)
{
    return ::EdOptSheetFill(session, EdOptTableGui(), sheet, AddToSheet);
}

void DlgEdOptGen(Session* session)
{
    PropSheet* sheet = PropSheetCreate(session, "Editor Options", "help_gpcmd.txt", "EDOPTGEN");
    if (sheet == nullptr) {
        DlgStkResume(session);
        return;
    }
    // A failed fill skips the sheet and its changes, but the sheet is still freed and the frame
    // resumed below.
    if (EdOptSheetFill(session, sheet) == 0) {
        PropSheetRun(session, sheet);
        char list[512];
        PropSheetChangedList(session, sheet, list, sizeof list);
        // Walks item numbers separated by blanks: for "3 17" strtol reads 3, the blank is skipped,
        // then 17 is read and the zero byte ends the loop.
        for (const char* p = list; *p != '\0';) {
            char* end = nullptr;
            long number = strtol(p, &end, 10);
            // Without digits strtol does not advance, and the loop would never end.
            if (end == p)
                break;
            p = end;
            while (*p == ' ')
                p++;
            char item[512];
            PropSheetGetItem(session, sheet, item, sizeof item, static_cast<int>(number));
            // The first item that fails ends the walk; the items before it have already been
            // applied and stay so.
            if (item[0] != '\0' && DlgEdOptGenReply(session, item) != 0)
                break;
        }
    }
    PropSheetFree(session, sheet);
    DlgStkResume(session);
}

int DlgEdOptGenReply(Session* session, const char* item)
{
    EdOptHooks hooks;
    // EdOptApply gets the font function as a hook, which has to be set before the call.
    hooks.fontRebuild = EditFontCreate;
    const int result = EdOptApply(session, EdOptTableGui(), item, hooks);
    FrameViewGet()->ClientBarsApply(session);
    if (EditTask* task = SessCurrentTask(session))
        TaskFrameFill(task);
    return result;
}
