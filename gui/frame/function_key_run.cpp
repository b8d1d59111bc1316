// Function keys run in the processor of the current context.
#include "gui/frame/function_key_run.h"

#include <cstring>

#include "core/fixed_text.h"
#include "core/messages.h"
#include "core/session.h"
#include "filelist/file_list_cmd.h"
#include "gui/frame/file_list_window.h"
#include "gui/frame/global_cmd.h"
#include "gui/frame/gui_front_end.h"
#include "shell/frame_stack.h"

namespace {

// The text of the session's command field into out; false when the field
// holds more than the key may take (out is then empty).
bool CommandFieldText(HWND field, char* out, size_t outSize)
{
    out[0] = '\0';
    if (field == nullptr || !IsWindow(field))
        return true;
    int length = GetWindowTextLengthA(field);
    if (length > PF_FIELD_TEXT_MAX)
        return false;
    GetWindowTextA(field, out, static_cast<int>(outSize));
    return true;
}

void CommandFieldClear(HWND field)
{
    if (field != nullptr && IsWindow(field))
        SetWindowTextA(field, "");
}

// A "task" or "filelist" frame: the mapped text, unless its first word is
// a frame word, takes the command field's text behind a blank; the field is
// emptied and the command goes to the frame's own command processor. A
// command that would be longer than the processor takes is refused whole,
// and the field keeps its text so the user can shorten it.
void RunInFrame(Session* session, int n, const char* mapped, HWND field, bool fileList)
{
    char fieldText[PF_FIELD_TEXT_MAX + 1] = "";
    char keyName[16];
    PfKeyName(n, keyName, sizeof keyName);
    if (!PfKeyIsFrameWord(mapped) && !CommandFieldText(field, fieldText, sizeof fieldText)) {
        MsgOutFmt(session, 1, 2,
                  "Function key %s not run: the command field holds more than %d characters.", keyName,
                  PF_FIELD_TEXT_MAX);
        return;
    }
    char command[PF_COMMAND_MAX + 1];
    TextCopyBounded(command, sizeof command, mapped);
    bool tooLong = false;
    if (fieldText[0] != '\0') {
        tooLong = TextAppendBounded(command, sizeof command, " ");
        tooLong = tooLong || TextAppendBounded(command, sizeof command, fieldText);
    }
    if (tooLong) {
        MsgOutFmt(session, 1, 2,
                  "Function key %s not run: its command with the command field text is longer than %d "
                  "characters.",
                  keyName, PF_COMMAND_MAX);
        return;
    }
    CommandFieldClear(field);
    if (fileList)
        FileListCommand(session, command);
    else
        FrameEditCommand(session, command);
}

} // namespace

void PfKeyExecute(Session* session, int n)
{
    if (session == nullptr || !PfKeyInRange(n))
        return;
    // One character more than a command may hold, to see a mapping that
    // does not fit instead of running it cut.
    char mapped[PF_COMMAND_MAX + 2];
    PfKeyCommand(session, mapped, sizeof mapped, n);
    if (mapped[0] == '\0')
        return;
    if (strlen(mapped) > static_cast<size_t>(PF_COMMAND_MAX)) {
        char keyName[16];
        PfKeyName(n, keyName, sizeof keyName);
        MsgOutFmt(session, 1, 2, "Function key %s not run: its mapping value is longer than %d characters.",
                  keyName, PF_COMMAND_MAX);
        return;
    }

    const char* kind = DlgStkTopKind(session);
    if (kind != nullptr && strcmp(kind, FRAME_TASK) == 0) {
        RunInFrame(session, n, mapped, GuiHwnd(SessCommandField(session)), false);
        return;
    }
    if (kind != nullptr && strcmp(kind, FRAME_FILELIST) == 0) {
        RunInFrame(session, n, mapped, FileListCommandField(session), true);
        return;
    }
    // No frame, or a dialog: the global command executor, without the text
    // of any command field.
    GlobalCmdExecute(SessWindow(session), mapped);
}

void PfKeyPressed(HWND window, UINT vk)
{
    PfKeyExecute(SessFromWindow(window), PfKeyNumber(vk));
}
