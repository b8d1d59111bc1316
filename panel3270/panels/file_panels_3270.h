// The edit panels of ryx3270 that name a file or pick a template: COPYL,
// CREATE, REPLACE, SAVEAS and TEMPLATE. An edit command given without its
// file name shows its panel (the front end's answer to the core's
// MissingFileName); the panel's commit runs the command again in the task
// with the operands it collected. Beside them: the system's open-file box
// behind every browse button of this program, and the browse buttons
// themselves (the global commands COD...).
#pragma once

#include <cstddef>

struct Session;

namespace r3270 {

// The core's question for an edit command without its file name
// (core/front_end.h NameRoute): COPYL, CREATE, REPLACE and SAVEAS show
// their panels, after the task cursor was kept in ZEDITPOS; EXPORT has no
// panel and no file dialog here.
int MissingFileName3270(Session* session, const char* command);

// Keeps the current task's cursor as "col,row" in ZEDITPOS.
void EditPosSave(Session* session);

void DlgCopyL(Session* session);
void DlgCreate(Session* session);
void DlgReplace(Session* session);
void DlgSaveAs(Session* session);
void DlgTemplate3270(Session* session);
void DlgCopyLCommit(Session* session);
void DlgCreateCommit(Session* session);
void DlgReplaceCommit(Session* session);
void DlgSaveAsCommit(Session* session);
void DlgTemplateCommit(Session* session);

// The COPYL command text of the panel's fields: "copyl", the file name in
// double quotes, the line numbers given and ASNOTES when ticked.
void CopyLCommandBuild(Session* session, char* out, size_t outSize);

// The open-file box: the chosen path, or the empty text when the box was
// cancelled. It starts in `folder`, or in the install root without one.
using BrowseFn = void (*)(Session* session, const char* title, const char* folder, char* result, size_t size);
void BrowseForFile(Session* session, const char* title, const char* folder, char* result, size_t size);
// The tests put a recording box in the system's place (null restores it).
void BrowseHookSet(BrowseFn browse);

// A browse button (a global command COD...): the box titled for its panel;
// a chosen path goes into the panel's field, and the panel is shown again.
// False for a word that names no browse button of this program.
bool BrowseButtonRun(Session* session, const char* word);

// Puts the launchers into the panel-name chain and the commits into the
// commit chain (idempotent).
void FilePanels3270Install();

} // namespace r3270
