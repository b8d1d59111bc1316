// MULTOPEN: one file list over several folders (ZMULT.PATH.n), with the
// file-name masks, a folder mask, the display switches, the settings of the
// files opened from the list and an optional search of the files.
#pragma once

struct Session;

void DlgMultOpen(Session* session);
void DlgMultOpenReply(Session* session);
// The checks and settings of an Open (the steps before the list is made):
// true when all passed.
bool MultOpenApply(Session* session);
