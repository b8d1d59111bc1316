// The edit dialog panels of ryx3270 that have landed: FIND, CHANGE and
// LOCATE. Their launchers fill the panel from the current task; their
// commits run the command in the task.
#pragma once

struct Session;

namespace r3270 {

// Puts the launchers into the panel-name chain and the commits into the
// commit chain (idempotent).
void EditPanels3270Install();

void DlgLocateCommit(Session* session);

} // namespace r3270
