// The folder list of the multi-path file list: ZMULT.PATH.0 (the count) and
// ZMULT.PATH.1 .. n, persistent; entries above the count are never read.
#pragma once

#include <string>
#include <vector>

struct Session;

std::vector<std::string> MultPathList(Session* session);
// Rewrites the list (compacted, persistent) and its count.
void MultPathStore(Session* session, const std::vector<std::string>& folders);
// Every entry but path (exact case) kept in order; an empty list becomes the
// install drive's root.
void MultPathRemove(Session* session, const char* path);
// Moves path to the top; "'%s' already at top of list" when it is there.
void MultPathMoveTop(Session* session, const char* path);
// The rows of the dialog made the list: every row that names a folder is
// kept in order, each other one reported ("'%s' is not a valid path"); the
// valid rows are stored compacted when there is at least one. The number of
// invalid rows.
int MultPathFromRows(Session* session, const std::vector<std::string>& rows);
