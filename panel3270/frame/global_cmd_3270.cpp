// The interim global command executor of ryx3270.
#include "global_cmd_3270.h"

#include <cstdio>
#include <cstring>

#include "core/command_tables.h"
#include "core/edit_task.h"
#include "core/fixed_text.h"
#include "core/messages.h"
#include "core/session.h"
#include "edit/command_processor.h"
#include "gui/frame/frame_stack.h"
#include "gui/frame/global_cmd.h"
#include "gui/frame/gui_front_end.h"
#include "gui/frame/shared_block.h"
#include "panel3270/frame/context_3270.h"

namespace r3270 {

namespace {

// Longest command line the executor takes; a longer one is refused whole.
constexpr size_t kCommandTextMax = 1023;

enum InterimCmdId : int32_t {
    ICMD_CLOSEALL = 1,
    ICMD_END = 2,
    ICMD_EXIT = 3,
};

constexpr CmdTableRow kInterimCmdTable[] = {
    {"CLOSEALL", ICMD_CLOSEALL, 1},
    {"END", ICMD_END, 1},
    {"EXIT", ICMD_EXIT, 1},
    {"", 0, 0},
};

// Set while a command line the executor handed to the edit command
// processor runs: a word that processor hands back here is known to
// neither, and must not go round again.
bool g_inEditProcessor = false;

bool TopIs(Session* session, const char* kind)
{
    return DlgStkTopIs(session, kind);
}

void NotAvailable(Session* session, const char* word)
{
    MsgOutFmt(session, 1, BEEP_EXCLAMATION, "%s: this command is not available yet in ryx3270.", word);
}

// END leaves the view on top: a panel goes back to what lies below it, a
// task is closed (which resumes the frame below when the close goes
// ahead). With nothing on the stack END does nothing.
void RunEnd(Session* session, const char* word)
{
    if (TopIs(session, FRAME_MENU) || TopIs(session, FRAME_DIALOG)) {
        r3270::DlgStkResume(session);
        return;
    }
    if (TopIs(session, FRAME_TASK)) {
        EditTask* task = SessCurrentTask(session);
        if (task != nullptr)
            TaskClose(task);
        else
            r3270::DlgStkResume(session); // a frame whose task is gone
        return;
    }
    if (TopIs(session, FRAME_FILELIST))
        NotAvailable(session, word);
}

void RunCloseAll(Session* session)
{
    if (!SessCooperation(session)) {
        MsgCoopOff(session, "CLOSEALL");
        return;
    }
    if (auto* shared = static_cast<SharedSessionBlock*>(SessSharedBlock(session))) {
        SharedPostCloseAll(shared);
        return;
    }
    ContextWindowOpsGet()->postClose(session);
}

// A word this executor does not run yet: the edit command processor of
// the task on top knows the edit commands (and hands back what it does not
// know, which then gets the message).
int RunOther(Session* session, const GlobalCmdParsed& parsed)
{
    if (!g_inEditProcessor && TopIs(session, FRAME_TASK) && SessCurrentTask(session) != nullptr) {
        g_inEditProcessor = true;
        EditCommandRun(session, parsed.start);
        g_inEditProcessor = false;
        return 0;
    }
    NotAvailable(session, parsed.word);
    return -1;
}

} // namespace

int GlobalCmdExecute(Session* session, const char* text)
{
    if (session == nullptr || text == nullptr)
        return -1;
    if (strnlen(text, kCommandTextMax + 1) > kCommandTextMax) {
        char message[128];
        snprintf(message, sizeof message,
                 "Command starting with '%.16s...' exceeds max command string length allowed.", text);
        MsgOutPopup(session, message);
        return -1;
    }
    GlobalCmdParsed parsed;
    if (!GlobalCmdSplit(text, &parsed))
        return -1;
    int row = CommandTableLookup(session, kInterimCmdTable, parsed.word);
    if (row < 0)
        return RunOther(session, parsed);
    switch (kInterimCmdTable[row].id) {
    case ICMD_END:
        RunEnd(session, kInterimCmdTable[row].name);
        break;
    case ICMD_EXIT:
        ContextWindowOpsGet()->postClose(session);
        break;
    case ICMD_CLOSEALL:
        RunCloseAll(session);
        break;
    default:
        break;
    }
    return 0;
}

void CommandMessage3270(Session* session, LPARAM lParam)
{
    if (session == nullptr || lParam == 0)
        return;
    // The text lies in the pending-command buffer, which the command may
    // fill again while it runs: it runs from a copy.
    char text[SESS_POST_BUFFER_SIZE];
    TextCopyBounded(text, sizeof text, reinterpret_cast<const char*>(lParam));
    GlobalCmdExecute(session, text);
}

} // namespace r3270
