// RECENT lists the recent files of every session and edits, browses,
// describes or prints the chosen ones; VARS lists the session's variables
// (find, delete, edit, new) and VARS2 edits one variable.
#pragma once

#include <string>
#include <vector>

struct Session;

void DlgRecent(Session* session);
void DlgRecentReply(Session* session);
// The rows of a list of recent paths: the file name (longer than 32 cut to
// 29 and "..."), padded to the longest shown name, two blanks, "--> " and
// the path.
std::vector<std::string> RecentRows(const std::vector<std::string>& paths);

void DlgVars(Session* session);
void DlgVarsReply(Session* session);
void DlgVars2(Session* session);
void DlgVars2Reply(Session* session);
