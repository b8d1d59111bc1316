// The key-mapping dialogs.
#include "gui/dialogs/key_dialogs.h"

#include <cctype>
#include <cstring>
#include <string>
#include <strings.h>

#include "core/front_end.h"
#include "core/messages.h"
#include "core/session.h"
#include "core/variables.h"
#include "gui/dialogs/dialog_run.h"
#include "gui/dialogs/dialog_vars.h"
#include "shell/frame_stack.h"
#include "shell/key_mapping.h"

namespace {

// Moves key settings between session variables and dialog fields. The chooser turns the text of
// the pushed button into a DIALOG command and posts it instead of calling the next dialog itself.
// The group dialogs share one run function and one reply, which both look the group up by the
// dialog's name, so a name must be spelled the same in both. A dialog result of 0 leads to the
// reply, which stores the fields; another result goes to DlgResultDefault and stores nothing here.
struct ChooserRow {
    const char* button;
    const char* command;
};
constexpr ChooserRow kChooser[] = {
    {"F1..F12", "DIALOG KEYSBASE"},      {"SHIFT-F1..F12", "DIALOG KEYSSHFT"}, {"CTRL-F1..F12", "DIALOG KEYSCTRL"},
    {"ALT-F1..F12", "DIALOG KEYSALT"},   {"CTRL-A..Z", "DIALOG KEYSATOZ"},     {"RIGHTCTRL", "DIALOG KEYSRCTL"},
};

void RunGroup(Session* session, const char* dialog)
{
    if (session == nullptr)
        return;
    const KeyGroup* group = KeyGroupFind(dialog);
    if (group == nullptr)
        return;
    // The fields are filled before the dialog runs, because the reply copies the whole group back,
    // including fields the user left alone.
    KeyGroupCopyIn(session, *group);
    int result = DialogRun(session, dialog);
    if (result == 0)
        DlgKeyGroupReply(session, dialog);
    else
        DlgResultDefault(session, result);
}

} // namespace

// Compares without regard to case. A null text counts as empty, and the result is never null, so a
// caller can test its first character. The strings are literals and are not to be freed.
const char* KeysChooserCommand(const char* buttonText)
{
    std::string text = buttonText != nullptr ? buttonText : "";
    // Only one leading '&' is dropped: "&RIGHTCTRL" finds "DIALOG KEYSRCTL", while an '&' further
    // in stays and prevents a match.
    if (!text.empty() && text[0] == '&')
        text.erase(0, 1);
    for (const ChooserRow& row : kChooser)
        if (strcasecmp(row.button, text.c_str()) == 0)
            return row.command;
    return "";
}

void DlgKeys(Session* session)
{
    if (session == nullptr)
        return;
    int result = DialogRun(session, "keys");
    if (result == 0)
        DlgKeysReply(session);
    else
        DlgResultDefault(session, result);
}

void DlgKeysReply(Session* session)
{
    const char* command = KeysChooserCommand(VarGetValue(session, "Keys.BtnPushed"));
    if (command[0] != '\0') {
        DlgPost(session, command);
        return;
    }
    DlgStkResume(session); // a Close button
}

void DlgKeysBase(Session* session) { RunGroup(session, "KEYSBASE"); }
void DlgKeysShft(Session* session) { RunGroup(session, "KEYSSHFT"); }
void DlgKeysCtrl(Session* session) { RunGroup(session, "KEYSCTRL"); }
void DlgKeysAlt(Session* session) { RunGroup(session, "KEYSALT"); }
void DlgKeysAtoZ(Session* session) { RunGroup(session, "KEYSATOZ"); }

void DlgKeyGroupReply(Session* session, const char* dialog)
{
    // An unknown group name stores nothing, but the stack is still resumed.
    if (const KeyGroup* group = KeyGroupFind(dialog))
        KeyGroupCopyOut(session, *group);
    DlgStkResume(session);
}

void DlgKeysRCtl(Session* session)
{
    if (session == nullptr)
        return;
    VarSetValue(session, "KeysRCtl.RightCtrl", VarGetValue(session, "ZRIGHTCTRL"));
    int result = DialogRun(session, "keysrctl");
    if (result == 0)
        DlgKeysRCtlReply(session);
    else
        DlgResultDefault(session, result);
}

void DlgKeysRCtlReply(Session* session)
{
    std::string value = VarGetValue(session, "KeysRCtl.RightCtrl");
    // An unchanged value skips both the store and the message. Going from "FALSE" to "TRUE" passes
    // 1 to the session and shows the list of exceptions; going back passes 0 without a message.
    if (value != VarGetValue(session, "ZRIGHTCTRL")) {
        VarSetValue(session, "ZRIGHTCTRL", value.c_str());
        VarSetPersist(session, "ZRIGHTCTRL", 1);
        bool on = value == "TRUE";
        SessSetRightCtrl(session, on ? 1 : 0);
        if (on)
            MsgOut(session,
                   "The following dialogs do not respond to Right-CTRL key:\n\n Common Open Dialog\n Colors Dialog\n "
                   "Message Box Dialog\n Trace Dialog\n Popup menus",
                   1, BEEP_ASTERISK);
    }
    DlgStkResume(session);
}
