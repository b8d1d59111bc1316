// ryxgui's front end: messages, caption, progress window and the other
// services the core reaches through its FrontEnd seam.
#include "gui_front_end.h"

#include <commdlg.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/edit_task.h"
#include "core/fixed_text.h"
#include "core/messages.h"
#include "core/session.h"
#include "core/variables.h"
#include "gui/dialogs/dialog_run.h"
#include "edit_actions.h"
#include "edit_font.h"
#include "global_cmd.h"
#include "main_window.h"
#include "shell/frame_stack.h"
#include "shell/frame_view.h"
#include "shell/shared_block.h"

namespace {

constexpr const char* kUnknownBeepText = "Next message out had unknown beep type.";
constexpr size_t kMsgLineMax = 1023;
constexpr int kProgressStaticId = 500;
constexpr const char* kProgressClass = "RYXProgress";

// The message line of a session without a message pane (see MsgLineText).
char g_msgLine[kMsgLineMax + 1];
// The task that was current when the message line was written (compared,
// never followed).
const EditTask* g_msgLineTask = nullptr;

// The progress window of the process's session, made on first use.
HWND g_progressWindow = nullptr;
HWND g_progressStatic = nullptr;

struct BeepRow {
    int beep;
    bool silent;
    UINT sound;
};

constexpr BeepRow kBeepRows[] = {
    {BEEP_NONE, true, 0},
    {BEEP_ASTERISK, false, MB_ICONASTERISK},
    {BEEP_EXCLAMATION, false, MB_ICONEXCLAMATION},
    {BEEP_HAND, false, MB_ICONHAND},
    {BEEP_QUESTION, false, MB_ICONQUESTION},
};

struct AskRow {
    int buttons;
    UINT style;
};

constexpr AskRow kAskRows[] = {
    {ASK_OK, MB_OK},
    {ASK_OK_CANCEL, MB_OKCANCEL},
    {ASK_YES_NO, MB_YESNO},
    {ASK_YES_NO_CANCEL, MB_YESNOCANCEL},
};

bool SoundsOn(Session* session)
{
    return VarIsTrue(session, "ZMSGSOUNDS");
}

// The message pane of the edit area takes the line; a session without one
// (no client windows) keeps the text for MsgLineText only.
void MsgLineShow(Session* session, const char* lineText)
{
    SessSetStatusMessage(session, 1);
    g_msgLineTask = SessCurrentTask(session);
    if (HWND pane = GuiHwnd(SessMsgPane(session))) {
        SetWindowTextA(pane, lineText);
        return;
    }
    TextCopyBounded(g_msgLine, sizeof g_msgLine, lineText);
}

// What a box covered is drawn again as soon as it closes, not when the
// command that showed it has ended.
void UncoveredRepaint(Session* session)
{
    if (HWND main = MainWindowOf(session))
        RedrawWindow(main, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

void MsgBox(Session* session, const char* text)
{
    ModalBegin(session);
    MessageBoxA(MainWindowOf(session), text, PRODUCT_CAPTION, MB_OK);
    ModalEnd(session);
    UncoveredRepaint(session);
}

void RecentMenuRefresh(Session* session)
{
    SharedSessionBlock* shared = SharedOf(session);
    HWND main = MainWindowOf(session);
    if (shared == nullptr || main == nullptr || !SessIsReady(session))
        return;
    RecentMenuBuild(shared, GetMenu(main));
    SharedBroadcastWindowMenu(shared);
}

} // namespace

// --- Messages -----------------------------------------------------------------

bool MsgGoesToLine(int forcePopup, bool hasTask, bool allPopup, size_t textLength, int capacity)
{
    if (forcePopup != 0 || !hasTask || allPopup)
        return false;
    return capacity > 0 && textLength + 1 <= static_cast<size_t>(capacity);
}

void MsgLineTextBuild(const char* text, char* out, size_t outSize)
{
    if (outSize == 0)
        return;
    size_t used = 0;
    auto put = [&](char c) {
        if (used + 1 < outSize)
            out[used++] = c;
    };
    put(' ');
    for (const char* p = text != nullptr ? text : ""; *p != '\0'; p++) {
        // A doubled '&' goes in whole or not at all, so a cut never leaves a
        // single one that would underline the next character.
        if (*p == '&' && used + 2 >= outSize)
            break;
        put(*p);
        if (*p == '&')
            put('&');
    }
    out[used] = '\0';
}

bool BeepSoundOf(int beep, UINT* sound, bool* silent)
{
    for (const BeepRow& row : kBeepRows) {
        if (row.beep != beep)
            continue;
        if (sound != nullptr)
            *sound = row.sound;
        if (silent != nullptr)
            *silent = row.silent;
        return true;
    }
    return false;
}

const char* MsgLineText()
{
    return g_msgLine;
}

void MsgLineFollowTask(Session* session)
{
    if (session == nullptr || SessCurrentTask(session) == g_msgLineTask)
        return;
    if (session->frontEnd != nullptr)
        session->frontEnd->MessageLineClear(session);
}

void GuiMsgOut(Session* session, const char* text, int forcePopup, int beep)
{
    if (text == nullptr)
        text = "";
    bool toLine = session != nullptr &&
                  MsgGoesToLine(forcePopup, SessCurrentTask(session) != nullptr, VarIsTrue(session, "ZALLMSGPOPUP"),
                                strlen(text), SessMsgWidth(session));
    if (session != nullptr && SoundsOn(session)) {
        UINT sound = 0;
        bool silent = false;
        if (!BeepSoundOf(beep, &sound, &silent))
            GuiMsgOut(session, kUnknownBeepText, 1, BEEP_HAND);
        else if (!silent)
            MessageBeep(sound);
    }
    if (!toLine) {
        MsgBox(session, text);
        DlgStkRefocus(session);
        return;
    }
    char line[kMsgLineMax + 1];
    MsgLineTextBuild(text, line, sizeof line);
    MsgLineShow(session, line);
}

namespace {

int32_t PixelToCell(int32_t pixel, int32_t cellSize, int32_t cells)
{
    int32_t cell = pixel > 0 && cellSize > 0 ? (pixel - 1) / cellSize + 1 : 1;
    return cells > 0 && cell > cells ? cells : cell;
}

} // namespace

int32_t PixelToColumn(Session* session, int32_t x)
{
    return PixelToCell(x, SessCharWidth(session), SessCols(session));
}

int32_t PixelToRow(Session* session, int32_t y)
{
    return PixelToCell(y, SessLineHeight(session), SessRows(session));
}

// --- Caption --------------------------------------------------------------------

void SessSetTitle(Session* session, const char* text)
{
    HWND main = MainWindowOf(session);
    if (main == nullptr)
        return;
    SharedSessionBlock* shared = SharedOf(session);
    int count = shared != nullptr ? SharedSessionCount(shared) : 1;
    int index = shared != nullptr ? SharedIndexByWindow(shared, main) : 0;
    char base[32];
    CaptionBaseBuild(SessIs3270(session) ? "3270" : "GUI", count, index, base, sizeof base);
    EditTask* task = SessCurrentTask(session);
    char caption[CAPTION_MAX + 1];
    CaptionKind kind = CaptionCompose(base, text, task != nullptr ? task->name : nullptr, caption, sizeof caption);
    SetWindowTextA(main, caption);
    if (shared == nullptr)
        return;
    // The Window menu of every session names this one by the caption kept
    // in the session table. A passing text (a file list's caption) is not
    // kept, but a session left without a file is named by its base, not
    // by the file it closed.
    const char* kept = kind != CAPTION_PASSING ? caption : task == nullptr ? base : nullptr;
    if (kept == nullptr)
        return;
    const bool changed = strcmp(SharedSessionCaption(shared, index), kept) != 0;
    SharedSetCaption(shared, main, kept);
    if (changed && SessIsReady(session))
        SharedBroadcastWindowMenu(shared);
}

void SessTitleFromTask(Session* session)
{
    EditTask* task = session != nullptr ? SessCurrentTask(session) : nullptr;
    if (task == nullptr) {
        SessSetTitle(session, nullptr);
        return;
    }
    char caption[CAPTION_MAX + 1];
    TaskCaptionBuild(task->name, task->directory, caption, sizeof caption);
    SessSetTitle(session, caption);
}

// --- Progress window --------------------------------------------------------------

namespace {

// The window is kept once made; a window that went with its parent is
// made anew.
bool ProgressExists()
{
    if (g_progressWindow != nullptr && !IsWindow(g_progressWindow))
        g_progressWindow = g_progressStatic = nullptr;
    return g_progressWindow != nullptr;
}

bool ProgressCreate(Session* session)
{
    HWND main = MainWindowOf(session);
    HINSTANCE instance = GuiHinstance(SessInstance(session));
    if (main != nullptr)
        g_progressWindow = CreateWindowExA(0, kProgressClass, "", WS_CHILD | WS_VISIBLE | WS_CAPTION, 0, 0, 0, 0,
                                           main, nullptr, instance, nullptr);
    if (g_progressWindow != nullptr) {
        WindowTagSession(g_progressWindow, session);
        g_progressStatic = CreateWindowExA(WS_EX_CLIENTEDGE, "static", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 0, 0,
                                           0, 0, g_progressWindow,
                                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(kProgressStaticId)),
                                           instance, nullptr);
    }
    if (g_progressWindow == nullptr || g_progressStatic == nullptr) {
        if (g_progressWindow != nullptr)
            DestroyWindow(g_progressWindow);
        g_progressWindow = g_progressStatic = nullptr;
        MsgOut(session, "Unable to create progress window", 1, BEEP_EXCLAMATION);
        return false;
    }
    SendMessageA(g_progressStatic, WM_SETFONT, reinterpret_cast<WPARAM>(GuiHfont(SessDialogFont(session))), FALSE);
    return true;
}

} // namespace

void ProgressShow(Session* session, const char* text)
{
    if (session == nullptr)
        return;
    if (!ProgressExists() && !ProgressCreate(session))
        return;
    int w = SessDlgCharWidth(session);
    int h = SessDlgLineHeight(session);
    int width = SessClientWidth(session) - 2 * w;
    SessSetProgressShown(session, 1);
    MoveWindow(g_progressWindow, w, w, width, 4 * h, TRUE);
    SetWindowTextA(g_progressWindow, text != nullptr ? text : "");
    MoveWindow(g_progressStatic, w / 2, w / 2, width - 2 * GetSystemMetrics(SM_CXFRAME) - w, h + 6, TRUE);
    BringWindowToTop(g_progressWindow);
}

void ProgressText(Session* session, const char* text)
{
    if (!ProgressExists())
        return;
    SetWindowTextA(g_progressStatic, text != nullptr ? text : "");
    // The thread is busy with the long operation and does not return to the
    // message loop meanwhile: paint now.
    UpdateWindow(g_progressWindow);
    UpdateWindow(g_progressStatic);
}

void ProgressHide(Session* session)
{
    if (!ProgressExists())
        return;
    if (session != nullptr)
        SessSetProgressShown(session, 0);
    MoveWindow(g_progressWindow, 0, 0, 0, 0, TRUE);
}

LRESULT CALLBACK ProgressWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CLOSE)
        return 0;
    return DefWindowProcA(window, message, wParam, lParam);
}

// --- Fonts -------------------------------------------------------------------------

// --- The front end ---------------------------------------------------------------------

void GuiFrontEnd::MsgOut(Session* session, const char* text, int popup, int beep)
{
    GuiMsgOut(session, text, popup, beep);
}

void GuiFrontEnd::MsgOutPopup(Session* session, const char* text)
{
    if (SoundsOn(session))
        MessageBeep(MB_ICONASTERISK);
    MsgBox(session, text != nullptr ? text : "");
    if (HWND main = MainWindowOf(session))
        SetFocus(main);
}

void GuiFrontEnd::SetTitle(Session* session, const char* text)
{
    SessSetTitle(session, text);
}

void GuiFrontEnd::TitleFromTask(Session* session)
{
    SessTitleFromTask(session);
}

void GuiFrontEnd::ProgressShow(Session* session, const char* text)
{
    ::ProgressShow(session, text);
}

void GuiFrontEnd::ProgressText(Session* session, const char* text)
{
    ::ProgressText(session, text);
}

void GuiFrontEnd::ProgressHide(Session* session)
{
    ::ProgressHide(session);
}

int GuiFrontEnd::RunCommand(Session* session, const char* command, int post)
{
    if (session == nullptr || command == nullptr)
        return -1;
    // A posted text is copied into the executor's queue and runs after the
    // current message; a sent one runs now, as the command-string message
    // sent to the main window would.
    return GuiRunCommand(session, command, post);
}

int GuiFrontEnd::DialogRun(Session* session, const char* name)
{
    return ::DialogRun(session, name);
}

void GuiFrontEnd::FramePush(Session* session, const char* kind, const char* name)
{
    GuiFramePush(session, kind, name);
}

void GuiFrontEnd::FramePop(Session* session)
{
    GuiFramePop(session);
}

void GuiFrontEnd::FrameResume(Session* session)
{
    // While the close sequence closes the tasks, nothing is shown again and
    // an emptied stack must not post another close: the sequence decides
    // itself what stays.
    if (MainClosing()) {
        GuiFramePop(session);
        return;
    }
    GuiFrameResume(session);
}

int GuiFrontEnd::Ask(Session* session, const char* text, const char* caption, int buttons)
{
    UINT style = MB_YESNOCANCEL;
    for (const AskRow& row : kAskRows)
        if (row.buttons == buttons)
            style = row.style;
    if (session != nullptr && SoundsOn(session))
        MessageBeep(MB_ICONQUESTION);
    ModalBegin(session);
    int answer = MessageBoxA(MainWindowOf(session), text != nullptr ? text : "",
                             caption != nullptr ? caption : PRODUCT_CAPTION, style);
    ModalEnd(session);
    UncoveredRepaint(session);
    // A box closed without a button (its close box) counts as Cancel.
    return answer == 0 ? ANSWER_CANCEL : answer;
}

void GuiFrontEnd::EditViewChanged(EditTask* task)
{
    if (task == nullptr)
        return;
    TaskSetRepaint(task, 1);
    TaskSetCaretPending(task, 1);
    Session* session = TaskSession(task);
    // Only the current task is shown: its rows are repainted and its caret
    // placed now; another task's flags wait until it is shown.
    if (session != nullptr && SessCurrentTask(session) == task)
        EditActionAfter(session);
}

void GuiFrontEnd::StatusLineUpdate(Session* session)
{
    ::StatusLineUpdate(session);
}

void GuiFrontEnd::FocusCommandLine(Session* session)
{
    if (HWND field = session != nullptr ? GuiHwnd(SessCommandField(session)) : nullptr)
        SetFocus(field);
}

void GuiFrontEnd::MessageLineClear(Session* session)
{
    if (session == nullptr)
        return;
    SessSetStatusMessage(session, 0);
    g_msgLineTask = nullptr;
    if (HWND pane = GuiHwnd(SessMsgPane(session))) {
        SetWindowTextA(pane, "");
        return;
    }
    g_msgLine[0] = '\0';
}

void GuiFrontEnd::TaskShown(EditTask* task)
{
    Session* session = task != nullptr ? TaskSession(task) : nullptr;
    if (session == nullptr)
        return;
    if (SessIsReady(session))
        MenuEnableByState(session);
    FrameViewGet()->Layout(session);
    TaskSetRepaint(task, 1);
    TaskSetCaretPending(task, 1);
    SessTitleFromTask(session);
    if (task->focusPane == FOCUS_EDIT)
        FrameViewGet()->FocusEditArea(session);
    else
        FrameViewGet()->FocusCommandField(session);
    SharedSessionBlock* shared = SharedOf(session);
    if (shared != nullptr && !PathIsInHelpFolder(task->fileName, SharedInstallDir(shared))) {
        SharedRecentAdd(shared, task->fileName);
        SharedRecentSetOpen(shared, task->fileName, 1);
    }
    RecentMenuRefresh(session);
}

void GuiFrontEnd::TaskGone(Session* session, const char* fileName)
{
    SharedSessionBlock* shared = SharedOf(session);
    if (shared != nullptr && fileName != nullptr)
        SharedRecentSetOpen(shared, fileName, 0);
    RecentMenuRefresh(session);
}

void GuiFrontEnd::TaskViewClosed(Session* session)
{
    if (session == nullptr)
        return;
    FrameViewGet()->HideClient(session);
    if (SessIsReady(session))
        MenuEnableByState(session);
    if (HWND main = MainWindowOf(session))
        InvalidateRect(main, nullptr, TRUE);
}

// The panes below exist once the client window is made; before that (and in
// the tests) these have nothing to act on.
void GuiFrontEnd::InvalidateEditArea(Session* session, int left, int top, int right, int bottom, int erase)
{
    HWND edit = session != nullptr ? GuiHwnd(SessEditWindow(session)) : nullptr;
    if (edit == nullptr)
        return;
    RECT r = {left, top, right, bottom};
    InvalidateRect(edit, &r, erase ? TRUE : FALSE);
}

void GuiFrontEnd::InvalidateRuler(Session* session)
{
    if (HWND ruler = session != nullptr ? GuiHwnd(SessRulerWindow(session)) : nullptr)
        InvalidateRect(ruler, nullptr, TRUE);
}

void GuiFrontEnd::SetColsText(Session* session, const char* text)
{
    if (HWND cols = session != nullptr ? GuiHwnd(SessColsField(session)) : nullptr)
        SetWindowTextA(cols, text != nullptr ? text : "");
}

void GuiFrontEnd::ClientBarsApply(Session* session)
{
    if (session == nullptr)
        return;
    FrameView* view = FrameViewGet();
    view->ClientBarsApply(session);
    // A pane switched on or off while the task is shown (RULER, HEX) moves
    // the edit area at once: the panes are placed anew and every row is
    // drawn again, as after a resize.
    EditTask* task = SessCurrentTask(session);
    if (task == nullptr || !SessIsReady(session) || !DlgStkTopIs(session, FRAME_TASK))
        return;
    view->Layout(session);
    TaskFrameFill(task);
    TaskSetRepaint(task, 1);
    TaskSetCaretPending(task, 1);
}

void GuiFrontEnd::WaitCursor(Session* session, bool on)
{
    SetCursor(LoadCursorA(nullptr, on ? IDC_WAIT : IDC_ARROW));
}

void GuiFrontEnd::SeveralSessionsMenus(Session* session)
{
    MenuEnableSeveralSessions(session);
}

const char* GuiFrontEnd::FileListFirstPath(Session* session)
{
    return GuiFileListFirstPath(session);
}

void GuiFrontEnd::ModalBegin(Session* session)
{
    ::ModalBegin(session);
}

void GuiFrontEnd::ModalEnd(Session* session)
{
    ::ModalEnd(session);
}
