// ryx3270's front end: the services the core asks of the program around it,
// shown on the character screen.
#include "front_end_3270.h"

#include "panel3270/panels/colour_panels_3270.h"
#include "panel3270/panels/colourise_panels_3270.h"
#include "panel3270/panels/dlgtest_flistopt_3270.h"
#include "panel3270/panels/convert_panels.h"
#include "panel3270/panels/file_list_panel.h"
#include "panel3270/panels/file_panels_3270.h"
#include "panel3270/panels/help_lists_3270.h"
#include "panel3270/panels/scan_key_panels_3270.h"
#include "panel3270/panels/list_panels_3270.h"
#include "panel3270/panels/prop_sheet_3270.h"
#include "panel3270/panels/property_panel_3270.h"
#include "panel3270/panels/settings_panels_3270.h"
#include "panel3270/panels/options_panels_3270.h"
#include "panel3270/panels/profile_panels_3270.h"
#include "panel3270/panels/dialog_panel.h"
#include "panel3270/panels/edit_panels_3270.h"
#include "panel3270/panels/xcmd_panel_3270.h"

#include <windows.h>

#include <cstdio>
#include <cstring>

#include "core/edit_task.h"
#include "core/fixed_text.h"
#include "core/messages.h"
#include "core/session.h"
#include "core/variables.h"
#include "panel3270/frame/context_3270.h"
#include "panel3270/frame/display_font.h"
#include "panel3270/frame/edit_panel.h"
#include "panel3270/frame/global_cmd_3270.h"
#include "panel3270/frame/screen_model.h"
#include "shell/captions.h"
#include "shell/font_specs.h"
#include "shell/frame_stack.h"
#include "shell/frame_view.h"
#include "shell/front_end_common.h"
#include "shell/session_windows.h"
#include "shell/shared_block.h"

namespace r3270 {

namespace {

bool SoundsOn(Session* session)
{
    return session != nullptr && VarIsTrue(session, "ZMSGSOUNDS");
}

void SystemMsgBox(Session* session, const char* text)
{
    MessageBoxA(MainWindowOf(session), text, CAPTION_3270, MB_OK);
}

int SystemAskBox(Session* session, const char* text, const char* caption, int buttons)
{
    struct AskRow {
        int buttons;
        UINT style;
    };
    static constexpr AskRow kAskRows[] = {
        {ASK_OK, MB_OK},
        {ASK_OK_CANCEL, MB_OKCANCEL},
        {ASK_YES_NO, MB_YESNO},
        {ASK_YES_NO_CANCEL, MB_YESNOCANCEL},
    };
    UINT style = MB_YESNOCANCEL;
    for (const AskRow& row : kAskRows)
        if (row.buttons == buttons)
            style = row.style;
    int answer = MessageBoxA(MainWindowOf(session), text, caption, style);
    // A box closed without a button (its close box) counts as Cancel.
    return answer == 0 ? ANSWER_CANCEL : answer;
}

MsgBoxFn g_msgBox = SystemMsgBox;
AskBoxFn g_askBox = SystemAskBox;

bool HasNewline(const char* text)
{
    return strchr(text, '\n') != nullptr || strchr(text, '\r') != nullptr;
}

bool TaskIsShown(Session* session, const EditTask* task)
{
    return task != nullptr && SessCurrentTask(session) == task && DlgStkTopIs(session, FRAME_TASK) &&
           SessGetScreen(session) != nullptr;
}

// Every edit row of the screen is painted again from the task's lines.
void EditRowsInvalidate(Session* session)
{
    DlmScreen* screen = SessGetScreen(session);
    if (screen != nullptr && DlgStkTopIs(session, FRAME_TASK))
        DlmInvalidateRows(screen, 2, DlmGetBodyRows(screen));
}

} // namespace

// --- Messages ------------------------------------------------------------------

MsgRoute MsgRouteOf(bool startupFinished, bool allPopup, bool severalLines, size_t textLength, int screenCols)
{
    if (!startupFinished || allPopup || severalLines || screenCols <= 0)
        return MSG_ROUTE_BOX;
    return textLength <= static_cast<size_t>(screenCols) ? MSG_ROUTE_STATUS_ROW : MSG_ROUTE_BOX;
}

void MsgOut3270(Session* session, const char* text, int popup, int beep)
{
    (void)popup;
    (void)beep;
    if (text == nullptr)
        text = "";
    if (session == nullptr) {
        g_msgBox(nullptr, text);
        return;
    }
    DlmScreen* screen = SessGetScreen(session);
    // A message of several lines cannot stand on one row.
    MsgRoute route = MsgRouteOf(SessStartupFinished(session) != 0, VarIsTrue(session, "ZALLMSGPOPUP"),
                                HasNewline(text), strlen(text), screen != nullptr ? DlmGetCols(screen) : 0);
    if (route == MSG_ROUTE_BOX) {
        MsgOutPopup3270(session, text);
        return;
    }
    if (SoundsOn(session))
        MessageBeep(MB_ICONASTERISK);
    SessSetMsgShown(session, 1);
    DlmSetStatusText(screen, text);
}

void MsgOutPopup3270(Session* session, const char* text)
{
    if (SoundsOn(session))
        MessageBeep(MB_ICONASTERISK);
    g_msgBox(session, text != nullptr ? text : "");
    if (HWND main = MainWindowOf(session))
        SetFocus(main);
}

void MsgBoxHookSet(MsgBoxFn box)
{
    g_msgBox = box != nullptr ? box : SystemMsgBox;
}

void AskBoxHookSet(AskBoxFn ask)
{
    g_askBox = ask != nullptr ? ask : SystemAskBox;
}

// --- The front end ---------------------------------------------------------------

FrontEnd3270::FrontEnd3270()
{
    FrameViewInstall(FrameView3270());
    CommandRoute3270Install();
    EditPanels3270Install();
    ConvertPanelsInstall();
    FilePanels3270Install();
    FileListPanelInstall();
    PropSheet3270Install();
    PropertyPanelInstall();
    ColourPanels3270Install();
    ColourisePanels3270Install();
    DlgTestFlistOpt3270Install();
    HelpLists3270Install();
    ScanKeyPanels3270Install();
    SettingsPanels3270Install();
    ListPanels3270Install();
    ProfilePanels3270Install();
    OptionsPanels3270Install();
    XcmdPanel3270Install();
}

void FrontEnd3270::MsgOut(Session* session, const char* text, int popup, int beep)
{
    MsgOut3270(session, text, popup, beep);
}

void FrontEnd3270::MsgOutPopup(Session* session, const char* text)
{
    MsgOutPopup3270(session, text);
}

void FrontEnd3270::SetTitle(Session* session, const char* text)
{
    HWND main = MainWindowOf(session);
    if (main == nullptr)
        return;
    const char* caption = text != nullptr && text[0] != '\0' ? text : CAPTION_3270;
    SetWindowTextA(main, caption);
    if (SharedSessionBlock* shared = SharedOf(session))
        SharedSetCaption(shared, main, caption);
}

void FrontEnd3270::TitleFromTask(Session* session)
{
    EditTask* task = session != nullptr ? SessCurrentTask(session) : nullptr;
    if (task == nullptr) {
        SetTitle(session, nullptr);
        return;
    }
    char caption[CAPTION_MAX + 1];
    TaskCaptionBuild(task->name, task->directory, caption, sizeof caption);
    SetTitle(session, caption);
}

void FrontEnd3270::StatusLineUpdate(Session* session)
{
    r3270::StatusLineUpdate(session);
}

// The progress of a long operation stands on the STATUS row and is painted
// at once: the thread does not return to the message loop meanwhile.
void FrontEnd3270::ProgressShow(Session* session, const char* text)
{
    ProgressText(session, text);
}

void FrontEnd3270::ProgressText(Session* session, const char* text)
{
    DlmScreen* screen = SessGetScreen(session);
    if (screen == nullptr)
        return;
    DlmSetStatusText(screen, text != nullptr ? text : "");
    if (HWND main = MainWindowOf(session))
        UpdateWindow(main);
}

void FrontEnd3270::ProgressHide(Session* session)
{
    DlmScreen* screen = SessGetScreen(session);
    if (screen == nullptr || SessGetMsgShown(session))
        return;
    DlmSetStatusText(screen, "");
}

int FrontEnd3270::RunCommand(Session* session, const char* command, int post)
{
    if (session == nullptr || command == nullptr)
        return -1;
    if (post == 0)
        return GlobalCmdExecute(session, command);
    CmdPost(session, command);
    return 0;
}

int FrontEnd3270::DialogRun(Session* session, const char* name)
{
    // A panel of DIALOG's chain that ends in no commit of its own (a
    // property sheet, the palette chooser, the printer set-up, a panel that
    // fills another and hands on) starts through its launcher, as DIALOG
    // typed on the command row starts it. A name the commit chain holds
    // never goes there: its launcher may ask for this same panel again.
    if (!r3270::DialogCommitKnows(name) && r3270::DialogChain3270Launch(session, name))
        return DIALOG_BUTTON;
    // The panel answers later, through its commit.
    return r3270::DialogRun(session, name) == 0 ? DIALOG_BUTTON : DIALOG_FAILED;
}

void FrontEnd3270::FramePush(Session* session, const char* kind, const char* name)
{
    r3270::DlgStkPush(session, kind, name);
}

void FrontEnd3270::FramePop(Session* session)
{
    ::DlgStkPop(session);
}

void FrontEnd3270::FrameResume(Session* session)
{
    // While the close sequence closes the tasks, nothing is shown again and
    // an emptied stack must not post another close. A resume that finds the
    // stack empty already has no frame to end: whoever emptied the stack
    // (the close sequence pops every frame first) decides what shows.
    if (ContextClosing() || DlgStkTop(session) == nullptr) {
        ::DlgStkPop(session);
        return;
    }
    r3270::DlgStkResume(session);
}

int FrontEnd3270::Ask(Session* session, const char* text, const char* caption, int buttons)
{
    if (SoundsOn(session))
        MessageBeep(MB_ICONQUESTION);
    return g_askBox(session, text != nullptr ? text : "", caption != nullptr ? caption : CAPTION_3270, buttons);
}

void FrontEnd3270::EditViewChanged(EditTask* task)
{
    Session* session = task != nullptr ? TaskSession(task) : nullptr;
    // Only the task on the screen is rebuilt; another one is built when its
    // frame comes to the top.
    if (session != nullptr && TaskIsShown(session, task))
        EditPanelRebuild(session);
}

void FrontEnd3270::FocusCommandLine(Session* session)
{
    if (session != nullptr)
        CursorToCommand(session);
}

void FrontEnd3270::MessageLineClear(Session* session)
{
    MsgShownClear(session);
}

void FrontEnd3270::TaskShown(EditTask* task)
{
    Session* session = task != nullptr ? TaskSession(task) : nullptr;
    if (session == nullptr)
        return;
    TitleFromTask(session);
    SharedSessionBlock* shared = SharedOf(session);
    if (shared != nullptr && !PathIsInHelpFolder(task->fileName, SharedInstallDir(shared))) {
        SharedRecentAdd(shared, task->fileName);
        SharedRecentSetOpen(shared, task->fileName, 1);
    }
    if (TaskIsShown(session, task))
        ContextShowTop(session);
}

void FrontEnd3270::TaskGone(Session* session, const char* fileName)
{
    SharedSessionBlock* shared = SharedOf(session);
    if (shared != nullptr && fileName != nullptr)
        SharedRecentSetOpen(shared, fileName, 0);
}

// The resume that follows shows what comes next; the caption goes back to
// the program's own.
void FrontEnd3270::TaskViewClosed(Session* session)
{
    SetTitle(session, nullptr);
}

void FrontEnd3270::InvalidateEditArea(Session* session, int, int, int, int, int)
{
    EditRowsInvalidate(session);
}

void FrontEnd3270::InvalidateRuler(Session* session)
{
    EditRowsInvalidate(session);
}

void FrontEnd3270::WaitCursor(Session*, bool on)
{
    SetCursor(LoadCursorA(nullptr, on ? IDC_WAIT : IDC_ARROW));
}

// COPYL, CREATE, REPLACE and SAVEAS without a name show their panels;
// EXPORT has neither a panel nor a file dialog here.
int FrontEnd3270::MissingFileName(Session* session, const char* command)
{
    return MissingFileName3270(session, command);
}

} // namespace r3270
