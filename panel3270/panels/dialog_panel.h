// Dialog panels of ryx3270: the runner that paints a definition's objects
// as screen objects and pushes its "dialog" frame, the commit that reads the
// fields back and hands the dialog to its handler, the LIST object with its
// scrolling and line commands, and the dialog-mode commands.
#pragma once

#include <string>

#include "panel3270/panels/text_dialog_def.h"

struct Session;

namespace r3270 {

// Shows the named dialog; 0, or -1 when it could not be shown (the screen
// then shows the frame below again). Returns at once: the answer comes with
// the commit.
int DialogRun(Session* session, const char* name);
int DialogPaintObject(Session* session, const TextDlgObj& object);

// Boolean fields hold the session's display texts ("X" and a blank).
void DialogSetBool(Session* session, const char* variable, const char* value);
// Upper-cases the variable in place; "TRUE" when it is the true text.
const char* DialogGetBool(Session* session, const char* variable);

// The 3270 ENTER on a dialog panel.
void DialogCommit(Session* session);
// A commit handler of a dialog: reads its variables and acts.
using DialogCommitFn = void (*)(Session* session);
// Sets the built-in handler of a name of the commit chain; false for a name
// the chain lacks.
bool DialogCommitSetHandler(const char* name, DialogCommitFn handler);

// True for a name of the commit chain (case does not count) whose handler
// is set: a panel that runs from its definition and ends in its commit.
bool DialogCommitHasHandler(const char* name);
// True for a name of the commit chain, with or without its handler.
bool DialogCommitKnows(const char* name);

// --- LIST objects ---
const TextDlgObj* DialogListObject(Session* session);
int DialogListPaint(Session* session, const TextDlgObj& list);
void DialogListSort(Session* session, const TextDlgObj& list);
void DialogListCollectLineCmds(Session* session);
void DialogListClearLineCmds(Session* session);
void DialogListShowFrom(Session* session, int k);
void DialogListUp(Session* session, int n);
void DialogListDown(Session* session, int n);
void DialogListToTop(Session* session);
void DialogListToBottom(Session* session);
void DialogListReset(Session* session);
bool DialogListRowHit(Session* session, int row);
void DialogListLineCmdTyped(Session* session, const char* text);
// The cursor keys on a dialog's LIST: Up on the list's first row while
// entries are scrolled off above, Down on the last body row while the last
// entry is not on the first row, scroll the list by one entry and paint its
// rows again (the cursor stays); false when the key is not the list's.
bool DialogListKeyScrollUp(Session* session, int row);
bool DialogListKeyScrollDown(Session* session, int row);
// The list rows: body rows + 2 - ROW.
int DialogListRows(Session* session, const TextDlgObj& list);

// The dialog-mode commands (UP, DOWN, TOP, BOTTOM, LEFT, RIGHT, RESET):
// the line is split at ';', each piece's first word looked up.
void DialogModeCommandRun(Session* session, const char* line);
// True when the line's first word is one of the dialog-mode commands.
bool IsDialogModeWord(Session* session, const std::string& line);

// The line-command protocol of a list panel: calls act(i, letter) for each
// entry with a line command (upper-cased); a letter not in `letters` gives
// the unsupported message, pops the frame, posts "DIALOG <name>" and ends
// (false). Handled commands are emptied. With `required`, a commit without
// any line command says so (false).
bool ListPanelLineCmds(Session* session, const char* stem, const char* dialog, const char* letters, bool required,
                       bool (*act)(Session* session, int entry, char letter));

// Pops the dialog frame and posts "DIALOG <name>": the panel again.
void DialogShowAgain(Session* session, const char* name);

} // namespace r3270
