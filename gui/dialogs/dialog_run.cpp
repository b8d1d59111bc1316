// The dialog runner: the cache, the layout and the template on the first
// run, the "dialog" frame, the modal loop and the result.
#include "gui/dialogs/dialog_run.h"

#include <windows.h>

#include <cctype>
#include <cstring>

#include "core/front_end.h"
#include "core/messages.h"
#include "core/session.h"
#include "core/variables.h"
#include "gui/dialogs/dialog_cache.h"
#include "gui/dialogs/dialog_def.h"
#include "gui/dialogs/dialog_proc.h"
#include "gui/dialogs/dialog_template.h"
#include "shell/frame_stack.h"
#include "gui/frame/global_cmd.h"
#include "shell/session_windows.h"

namespace {


DlgLegacyFrame LegacyFrameOf(Session* session)
{
    DlgLegacyFrame legacy{};
    legacy.apply = strcmp(VarGetValue(session, "ZMENUSTYLE"), "Legacy RYX") == 0;
    HWND main = MainWindowOf(session);
    if (!legacy.apply || main == nullptr)
        return legacy;
    RECT r;
    GetWindowRect(main, &r);
    legacy.outerWidth = r.right - r.left;
    legacy.outerHeight = r.bottom - r.top;
    legacy.frameWidth = GetSystemMetrics(SM_CXFRAME);
    legacy.frameHeight = GetSystemMetrics(SM_CYFRAME);
    legacy.captionHeight = GetSystemMetrics(SM_CYCAPTION);
    legacy.maximized = IsZoomed(main) != FALSE;
    return legacy;
}

// The frame goes on before anything can fail, so that the handler's resume
// after a failure takes away this dialog's frame and never the caller's.
void PushDialogFrame(Session* session, const char* name)
{
    const DlgStkFrame* top = DlgStkTop(session);
    char cut[FRAME_TEXT_MAX + 1];
    TextCopyBounded(cut, sizeof cut, name);
    if (top != nullptr && strcmp(top->kind.c_str(), FRAME_DIALOG) == 0 && strcmp(top->name.c_str(), cut) == 0)
        return;
    DlgStkPush(session, FRAME_DIALOG, name);
}

// The cached dialog ready to run, or one read and laid out anew; null after
// the failure was shown.
DlgDef* PrepareDialog(Session* session, DlgCache* cache, const char* name, bool legacy)
{
    DlgDef* dialog = DlgCacheFind(session, name);
    if (dialog != nullptr && VarIsTrue(session, "ZCACHE.DIALOGS") && !legacy && dialog->tmpl != nullptr) {
        cache->current = dialog;
        dialog->current = nullptr;
        return dialog;
    }
    if (dialog != nullptr) {
        DlgCacheDrop(session, name);
        cache->current = nullptr;
    }
    dialog = DialogRead(session, name);
    if (dialog == nullptr)
        return nullptr;
    cache->current = dialog;
    DlgLayout(dialog, SessDlgCharWidth(session), SessDlgLineHeight(session), LegacyFrameOf(session));
    if (!DlgTemplateBuild(session, dialog)) {
        MsgOutFmt(session, 1, BEEP_HAND, "Unable to allocate global memory for dialog %s", name);
        cache->current = nullptr;
        return nullptr;
    }
    return dialog;
}

} // namespace

int DialogRun(Session* session, const char* name)
{
    if (session == nullptr || name == nullptr)
        return DIALOG_FAILED;
    char upper[DLG_NAME_MAX + 1];
    size_t n = 0;
    for (; name[n] != '\0' && n < DLG_NAME_MAX; n++)
        upper[n] = static_cast<char>(toupper(static_cast<unsigned char>(name[n])));
    upper[n] = '\0';
    PushDialogFrame(session, upper);
    if (name[n] != '\0') {
        MsgOutFmt(session, 1, BEEP_EXCLAMATION, "Dialog name '%s' is longer than %d characters.", name, DLG_NAME_MAX);
        return DIALOG_FAILED;
    }
    DlgCache* cache = DlgCacheEnsure(session);
    if (cache == nullptr)
        return DIALOG_FAILED;
    const bool legacy = strcmp(VarGetValue(session, "ZMENUSTYLE"), "Legacy RYX") == 0;
    DlgDef* dialog = PrepareDialog(session, cache, upper, legacy);
    if (dialog == nullptr)
        return DIALOG_FAILED;

    dialog->cancelled = dialog->helpRequested = dialog->returnRequested = 0;
    Session* previous = DlgRunningSession();
    DlgSetRunningSession(session);
    INT_PTR boxResult = DialogBoxIndirectParamA(GetModuleHandleA(nullptr), static_cast<LPCDLGTEMPLATEA>(dialog->tmpl),
                                                MainWindowOf(session), DlgProc, 0);
    DlgSetRunningSession(previous);
    dialog->window = nullptr;
    for (auto* o = static_cast<DlgObj*>(SListNext(&dialog->objects)); o != nullptr;
         o = static_cast<DlgObj*>(ListNext(o)))
        o->window = nullptr; // the controls went with the dialog box
    if (boxResult == -1) {
        MsgOutFmt(session, 1, BEEP_HAND, "DialogBoxIndirect failed for dialog %s", upper);
        DlgCacheDrop(session, upper);
        return DIALOG_FAILED;
    }
    if (dialog->helpRequested)
        return DIALOG_HELP;
    if (dialog->returnRequested) {
        if (DialogIsSheetPart(upper))
            MsgOut(session, "Apply RETURN again after this dialog terminates.", 1, BEEP_EXCLAMATION);
        else
            GuiRunCommand(session, "RETURN", 1);
        return DIALOG_RETURN;
    }
    if (dialog->cancelled)
        return DIALOG_CANCELLED;
    return DIALOG_BUTTON;
}

void DlgFollowMainWindow(Session* session)
{
    DlgDef* dialog = DlgCurrent(session);
    HWND main = MainWindowOf(session);
    if (dialog == nullptr || dialog->window == nullptr || main == nullptr)
        return;
    POINT origin{0, 0};
    ClientToScreen(main, &origin);
    SetWindowPos(static_cast<HWND>(dialog->window), nullptr, origin.x, origin.y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void DlgResultDefault(Session* session, int result)
{
    switch (result) {
    case DIALOG_HELP:
        GuiRunCommand(session, "HELP", 1);
        break;
    case DIALOG_CANCELLED:
    case DIALOG_FAILED:
        DlgStkResume(session);
        break;
    default:
        break;
    }
}
