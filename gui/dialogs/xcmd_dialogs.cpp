// The external-command and extended-keyboard dialogs.
#include "gui/dialogs/xcmd_dialogs.h"

#include <cstdlib>
#include <cstring>

#include "core/front_end.h"
#include "core/messages.h"
#include "core/session.h"
#include "core/variables.h"
#include "shell/command_route.h"
#include "gui/dialogs/dialog_run.h"
#include "gui/dialogs/dialog_vars.h"
#include "shell/frame_stack.h"
#include "shell/xcmd_reply.h"

namespace {

// Runs the external-command dialog and the on-screen keyboard, and turns a pushed character and a
// repeat count into a DATA command for the edit area. Each show function runs its dialog and calls
// its reply on result 0; a reply either shows the dialog again after refused input or resumes.
int RepeatCount(const char* text)
{
    char* end = nullptr;
    long n = strtol(text, &end, 10);
    // No digits at all count as 0, the refusal value. Trailing blanks are allowed, so "5 " gives
    // 5, while "5x" and "100" give 0.
    if (end == text)
        return 0;
    while (*end == ' ')
        end++;
    return *end == '\0' && n >= 1 && n <= 99 ? static_cast<int>(n) : 0;
}

} // namespace

void DlgXcmd(Session* session)
{
    if (session == nullptr)
        return;
    XcmdSwitchesReset(session);
    int result = DialogRun(session, "xcmd");
    if (result == 0)
        DlgXcmdReply(session);
    else
        DlgResultDefault(session, result);
}

void DlgXcmdReply(Session* session)
{
    if (!XcmdReplyRun(session)) {
        DlgShowAgain(session, "XCMD");
        return;
    }
    DlgStkResume(session);
}

// Only the first byte of the character is repeated: "x" with "3" gives "data xxx". A null count is
// read as an empty one and refused.
std::string XKeybrdDataCommand(const char* character, const char* times)
{
    int n = RepeatCount(times != nullptr ? times : "");
    if (n == 0 || character == nullptr || character[0] == '\0')
        return "";
    std::string text = "data ";
    for (int i = 0; i < n; i++)
        text += character[0];
    return text;
}

void DlgXKeybrd(Session* session)
{
    if (session == nullptr)
        return;
    // Eight characters are compared, so a font value that merely begins with "Terminal" is refused
    // too.
    if (strncmp(VarGetValue(session, "ZFONT.EDIT"), "Terminal", 8) == 0) {
        MsgOut(session,
               "XKEYBOARD is not available for edit font 'Terminal'. Use HEX ON or HEXIN to insert character codes "
               "that are not on the keyboard.",
               1, BEEP_ASTERISK);
        return;
    }
    VarSetValue(session, "XKeybrd.Times", "1");
    int result = DialogRun(session, "XKeybrd");
    if (result == 0)
        DlgXKeybrdReply(session);
    else
        DlgResultDefault(session, result);
}

void DlgXKeybrdReply(Session* session)
{
    std::string pushed = VarGetValue(session, "XKeybrd.BtnPushed");
    // The cast matters where char is signed: byte 233 would otherwise be -23 and be dropped as
    // below 128.
    if (pushed.empty() || static_cast<unsigned char>(pushed[0]) < 128) {
        DlgStkResume(session);
        return;
    }
    std::string command = XKeybrdDataCommand(pushed.c_str(), VarGetValue(session, "XKeybrd.Times"));
    if (command.empty()) {
        MsgOut(session, "Repeat count must be in range 1 to 99.", 1, BEEP_EXCLAMATION);
        DlgShowAgain(session, "XKEYBRD");
        return;
    }
    // The dialog is resumed before the text goes in, and without a current task the command is
    // dropped.
    DlgStkResume(session);
    if (SessCurrentTask(session) != nullptr)
        FrameEditCommand(session, command.c_str());
}
