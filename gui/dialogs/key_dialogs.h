// The key-mapping dialogs: the chooser KEYS, one dialog per key group
// (F1-F12 alone, with Shift, Ctrl and Alt, and Ctrl with a letter) and the
// right Ctrl key's option.
#pragma once

struct Session;

void DlgKeys(Session* session);
void DlgKeysReply(Session* session);
void DlgKeysBase(Session* session);
void DlgKeysShft(Session* session);
void DlgKeysCtrl(Session* session);
void DlgKeysAlt(Session* session);
void DlgKeysAtoZ(Session* session);
// The reply of every group dialog: the fields back into their settings.
void DlgKeyGroupReply(Session* session, const char* dialog);
void DlgKeysRCtl(Session* session);
void DlgKeysRCtlReply(Session* session);
// The posted command of a chooser button text ("" for another text).
const char* KeysChooserCommand(const char* buttonText);
