// RECENT lists the recent files of every session and edits, browses,
// describes or prints the chosen ones; VARS lists the session's variables
// (find, delete, edit, new) and VARS2 edits one variable.
#pragma once

#include <string>
#include <vector>

#include "shell/recent_files.h"

struct Session;

void DlgRecent(Session* session);
void DlgRecentReply(Session* session);

void DlgVars(Session* session);
void DlgVarsReply(Session* session);
void DlgVars2(Session* session);
void DlgVars2Reply(Session* session);
