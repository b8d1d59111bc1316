// ryx3270's context stack, its session fields, the pending-command buffer
// and the recording of typed commands.
#include "context_3270.h"

#include <windows.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/edit_task.h"
#include "core/file_vars.h"
#include "core/fixed_text.h"
#include "core/memory.h"
#include "core/session.h"
#include "filelist/file_list.h"
#include "filelist/file_list_cmd.h"
#include "panel3270/frame/edit_panel.h"
#include "panel3270/panels/dialog_panel.h"
#include "panel3270/panels/file_list_copy.h"
#include "panel3270/panels/file_list_panel.h"
#include "panel3270/frame/front_end_3270.h"
#include "panel3270/frame/global_cmd_3270.h"
#include "panel3270/frame/keyboard_model.h"
#include "panel3270/frame/main_profile_3270.h"
#include "panel3270/frame/menu_panels.h"
#include "panel3270/frame/screen_model.h"
#include "shell/captions.h"
#include "shell/command_route.h"
#include "shell/font_specs.h"
#include "shell/frame_stack.h"
#include "shell/frame_view.h"
#include "shell/front_end_common.h"
#include "shell/global_cmd_parse.h"
#include "shell/session_windows.h"
#include "shell/shared_block.h"
#include "shell/shared_frame_view.h"

namespace r3270 {

namespace {

bool g_closing = false;

void WindowPostClose(Session* session)
{
    if (HWND main = MainWindowOf(session))
        PostMessageA(main, WM_CLOSE, 0, 0);
}

// The wake-up of a queued command text (global_cmd_3270.h): the window
// takes the oldest text of the queue when the message arrives, so the
// message carries no pointer.
void WindowPostCommand(Session* session, const char*)
{
    if (HWND main = MainWindowOf(session))
        PostMessageA(main, WM_COMMAND, 0, 0);
}

constexpr ContextWindowOps kWindowOps = {WindowPostClose, WindowPostCommand};
const ContextWindowOps* g_ops = &kWindowOps;

bool KindIs(const char* kind, const char* wanted)
{
    return kind != nullptr && strcmp(kind, wanted) == 0;
}

char FirstLetter(const char* value)
{
    return value != nullptr ? static_cast<char>(toupper(static_cast<unsigned char>(value[0]))) : '\0';
}

// The screen cursor on the task cursor; row 0 is the command area.
void ScreenCursorToTask(Session* session, EditTask* task)
{
    if (TaskCursorRow(task) <= 0)
        DlmCursorToCommand(SessGetScreen(session));
    else
        ScreenCursorSync(task);
}

void ShowTask(Session* session)
{
    EditTask* task = SessCurrentTask(session);
    if (task == nullptr) {
        // A task frame whose task is gone: nothing but the empty panel.
        EmptyPanelShow(session);
        return;
    }
    if (!SessQuiet(session))
        SetFileNameVars(session, task->fileName);
    if (SessGetScreen(session) == nullptr)
        return;
    EditPanelRebuild(session);
    ScreenCursorToTask(session, task);
}

// The last frame ended. A session started with files and /H shows the
// primary menu once (both flags are cleared, so ending that menu closes);
// every other session ends: its primary menu or its last file is gone.
// When the primary menu cannot be shown (its file missing or faulty) the
// empty panel stands instead, with the message.
void StackEmptied(Session* session)
{
    if (!(SessStartedWithFiles(session) && SessKeepOpen(session))) {
        ContextWindowOpsGet()->postClose(session);
        return;
    }
    SessSetStartedWithFiles(session, 0);
    SessSetKeepOpen(session, 0);
    MenuShowPrimary(session);
    if (DlgStkTop(session) == nullptr)
        EmptyPanelShow(session);
}

// --- The frame view of this program -----------------------------------------

// The frame logic shared with ryxgui reaches the screen through this view.
// There are no panes to hide or lay out: every view paints the screen.
struct ScreenFrameView final : SharedBlockFrameView {
    // The shared logic queues its texts in ryxgui's queue (::CmdPost), whose
    // runner is ryxgui's executor: the text moves to this program's queue.
    // Every ::CmdPost wakes this at once, so ryxgui's queue holds just the
    // one text posted.
    void PostCommandWake(Session* session) override
    {
        if (::PostedCmdCount(session) == 0)
            return;
        std::string text = ::PostedCmdPeek(session);
        ::PostedCmdClear(session);
        CmdPost(session, text.c_str());
    }
    void PostClose(Session* session) override { ContextWindowOpsGet()->postClose(session); }
    void FocusMainWindow(Session* session) override
    {
        if (HWND main = MainWindowOf(session))
            SetFocus(main);
    }
    void SeparatorLineDraw(Session*) override {}
    void MenuEnableByState(Session*) override {}
    void SetBaseTitle(Session* session) override
    {
        if (session != nullptr && session->frontEnd != nullptr)
            session->frontEnd->SetTitle(session, nullptr);
    }
    void TitleFromTask(Session* session) override
    {
        if (session != nullptr && session->frontEnd != nullptr)
            session->frontEnd->TitleFromTask(session);
    }
    void HideClient(Session*) override {}
    void Layout(Session* session) override
    {
        if (SessCurrentTask(session) != nullptr && SessGetScreen(session) != nullptr)
            EditPanelRebuild(session);
    }
    void FocusCommandField(Session* session) override { CursorToCommand(session); }
    void FocusEditArea(Session* session) override
    {
        if (EditTask* task = SessCurrentTask(session))
            ScreenCursorToTask(session, task);
    }
    void PfShowReadOptions(Session*) override {}
    void ClientBarsApply(Session* session) override { Layout(session); }
    bool HasCommandField(Session* session, bool) override
    {
        return DlmObjectFind(SessGetScreen(session), DLM_NAME_CMD_FIELD) != nullptr;
    }
    void SetCommandField(Session* session, bool, const char* text) override
    {
        DlmScreen* screen = SessGetScreen(session);
        DlmSetCommandField(screen, text != nullptr ? text : "");
        DlmCursorToCommand(screen);
    }
    void ProfileWrite(Session* session) override { r3270::ProfileWrite(session); }
    bool FileListEnd(Session* session) override
    {
        ::FileListEnd(session);
        return true;
    }
    void FileListsDestroyAll(Session* session) override { ::FileListsDestroyAll(session); }
    const char* FileListDirectory(Session* session) override { return ::FileListDirectory(session); }
    void Sleep(Session*, int milliseconds) override { ::Sleep(milliseconds > 0 ? milliseconds : 0); }
};

ScreenFrameView g_view;

} // namespace

// --- Session fields ---------------------------------------------------------------

DlmScreen* SessGetScreen(const Session* session)
{
    return session != nullptr ? DlmScreenOf(session) : nullptr;
}

void MsgShownClear(Session* session)
{
    if (session == nullptr)
        return;
    SessSetMsgShown(session, 0);
    DlmSetStatusText(SessGetScreen(session), "");
}

void SessSetQueuedMacro(Session* session, const char* name)
{
    if (session != nullptr)
        TextCopyBounded(session->queuedMacro, sizeof session->queuedMacro, name != nullptr ? name : "");
}

void SessSetKey3270Enter(Session* session, const char* value)
{
    if (session != nullptr)
        session->enterKeySetting = FirstLetter(value);
}

void SessSetKeyCarriageReturn(Session* session, const char* value)
{
    if (session != nullptr)
        session->returnKeySetting = FirstLetter(value);
}

void PendingCmdSet(Session* session, const char* text)
{
    if (session == nullptr)
        return;
    // The posted message points at the buffer itself: a text that is the
    // buffer already stays as it is.
    if (text == SessPostBuffer(session))
        return;
    TextCopyBounded(SessPostBuffer(session), SESS_POST_BUFFER_SIZE, text != nullptr ? text : "");
}

// --- NORECORD list -------------------------------------------------------------------

namespace {

// The one form in which the list and every lookup of it compare a name:
// leading blanks skipped, the first word, upper-cased, cut to the size.
void UpperName(const char* name, char* out, size_t outSize)
{
    while (*name == ' ')
        name++;
    size_t n = 0;
    for (; name[n] != '\0' && name[n] != ' ' && n + 1 < outSize; n++)
        out[n] = static_cast<char>(toupper(static_cast<unsigned char>(name[n])));
    out[n] = '\0';
}

} // namespace

bool NoRecordAdd(Session* session, const char* name)
{
    if (session == nullptr || name == nullptr)
        return false;
    char upper[NORECORD_NAME_MAX + 1];
    UpperName(name, upper, sizeof upper);
    if (upper[0] == '\0')
        return false;
    SList* list = SessGetNoRecordList(session);
    NoRecordName* before = nullptr;
    for (auto* node = static_cast<NoRecordName*>(SListNext(list)); node != nullptr;
         node = static_cast<NoRecordName*>(SListNext(node))) {
        int order = strcmp(node->name, upper);
        if (order == 0)
            return true;
        if (order > 0) {
            before = node;
            break;
        }
    }
    auto* fresh = static_cast<NoRecordName*>(MemAlloc(sizeof(NoRecordName)));
    if (fresh == nullptr)
        return false;
    TextCopyBounded(fresh->name, sizeof fresh->name, upper);
    if (before != nullptr)
        SListInsertBefore(list, before, fresh);
    else
        SListAppend(list, fresh);
    return true;
}

bool NoRecordRemove(Session* session, const char* name)
{
    if (session == nullptr || name == nullptr)
        return false;
    char upper[NORECORD_NAME_MAX + 1];
    UpperName(name, upper, sizeof upper);
    SList* list = SessGetNoRecordList(session);
    for (auto* node = static_cast<NoRecordName*>(SListNext(list)); node != nullptr;
         node = static_cast<NoRecordName*>(SListNext(node))) {
        if (strcmp(node->name, upper) != 0)
            continue;
        SListRemove(list, node);
        MemFree(node);
        return true;
    }
    return false;
}

bool NoRecordHas(Session* session, const char* text)
{
    if (session == nullptr || text == nullptr)
        return false;
    char word[NORECORD_NAME_MAX + 2];
    UpperName(text, word, sizeof word);
    if (word[0] == '\0')
        return false;
    for (auto* node = static_cast<NoRecordName*>(SListNext(SessGetNoRecordList(session))); node != nullptr;
         node = static_cast<NoRecordName*>(SListNext(node))) {
        // The list is in ascending order: past the word's first letter
        // nothing can match.
        if (static_cast<unsigned char>(node->name[0]) > static_cast<unsigned char>(word[0]))
            return false;
        if (node->name[0] == word[0] && strcmp(node->name, word) == 0)
            return true;
    }
    return false;
}

void NoRecordClear(Session* session)
{
    if (session == nullptr)
        return;
    SList* list = SessGetNoRecordList(session);
    while (void* node = SListPop(list))
        MemFree(node);
}

// --- Retrieve ring -------------------------------------------------------------------

bool PcmdHistoryWouldRecord(Session* session, const char* text)
{
    if (session == nullptr || text == nullptr || strlen(text) < 2)
        return false;
    // A word longer than a listed name can be is no listed name: the lookup
    // keeps one character more than the list holds.
    return !NoRecordHas(session, text);
}

void PcmdHistoryAdd(Session* session, const char* text)
{
    if (PcmdHistoryWouldRecord(session, text))
        ::PcmdHistoryAdd(session, text);
}

// --- Context stack -------------------------------------------------------------------

void DlgStkPush(Session* session, const char* kind, const char* name)
{
    ::DlgStkPush(session, kind, name);
}

void DlgStkResume(Session* session)
{
    if (session == nullptr)
        return;
    ::DlgStkPop(session);
    if (DlgStkTop(session) == nullptr) {
        StackEmptied(session);
        return;
    }
    ContextShowTop(session);
}

void ContextShowTop(Session* session)
{
    if (session == nullptr)
        return;
    const DlgStkFrame* top = DlgStkTop(session);
    if (top == nullptr) {
        // Nothing to show yet (start-up before the primary menu or the
        // first file) or no primary menu: the empty panel.
        EmptyPanelShow(session);
        return;
    }
    const char* kind = top->kind.c_str();
    if (KindIs(kind, FRAME_TASK))
        ShowTask(session);
    else if (KindIs(kind, FRAME_MENU))
        PanelShowAgain(session, "MENU", top->name.c_str());
    else if (KindIs(kind, FRAME_DIALOG))
        PanelShowAgain(session, "DIALOG", top->name.c_str());
    else if (KindIs(kind, FRAME_FILELIST))
        FileListResume3270(session);
}

void PanelShowAgain(Session* session, const char* word, const char* name)
{
    if (session == nullptr || word == nullptr || name == nullptr)
        return;
    // The name lives in the frame, which the panel may replace.
    const std::string panel = name;
    if (_stricmp(word, "DIALOG") == 0 && FileListOwnPanel(panel.c_str())) {
        DialogRun(session, panel.c_str());
        return;
    }
    char command[FRAME_TEXT_MAX + 16];
    snprintf(command, sizeof command, "%s %s", word, panel.c_str());
    CmdPost(session, command);
    CursorToCommand(session);
}

void EmptyPanelShow(Session* session)
{
    DlmScreen* screen = SessGetScreen(session);
    if (screen == nullptr)
        return;
    DlmClearBody(screen);
    DlmInvalidateRows(screen, 2, DlmGetBodyRows(screen));
    DlmSetCommandLabel(screen, DLM_COMMAND_LABEL);
    DlmCursorToCommand(screen);
}

void CursorToCommand(Session* session)
{
    if (EditTask* task = SessCurrentTask(session))
        task->focusPane = FOCUS_COMMAND;
    DlmCursorToCommand(SessGetScreen(session));
}

void ContextClosingSet(bool closing)
{
    g_closing = closing;
}

bool ContextClosing()
{
    return g_closing;
}

FrameView* FrameView3270()
{
    return &g_view;
}

void ContextWindowOpsSet(const ContextWindowOps* ops)
{
    g_ops = ops != nullptr ? ops : &kWindowOps;
}

const ContextWindowOps* ContextWindowOpsGet()
{
    return g_ops;
}

} // namespace r3270
