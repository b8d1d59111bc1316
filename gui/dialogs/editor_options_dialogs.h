// Editor options: the chooser "edopt" (its GENERAL button leads on) and the
// sheet "Editor Options" with 32 behaviour settings, each bound to one Z
// variable and stored when the sheet is left with its changes kept.
#pragma once

struct Session;
struct PropSheet;

void DlgEdOpt(Session* session);
void DlgEdOptReply(Session* session);
void DlgEdOptGen(Session* session);
// Applies one changed "name=value"; 0, or -1 for an item without '=' or an
// unknown name. The bars are laid out again and the task refilled in
// every case.
int DlgEdOptGenReply(Session* session, const char* item);
// Adds the popup command list of letter 'P' or 'L' to the sheet.
int EdOptPopupFill(Session* session, PropSheet* sheet, char letter);
// Stores a joined list into the twelve variables and says a restart is
// needed.
void EdOptPopupApply(Session* session, const char* value, char letter);
// Adds the 32 properties; 0, or non-zero when any add failed.
int EdOptSheetFill(Session* session, PropSheet* sheet);
