// FILEOPEN asks for a folder and a name and opens the file for EDIT or
// BROWSE; FILTERS keeps the file-type filters of the Windows open dialog
// (ZFILTERS.1 .. ZFILTERS.16) and FILTERS2 edits one of them.
#pragma once

#include <string>
#include <vector>

struct Session;

constexpr int FILTERS_MAX = 16;

void DlgFileOpen(Session* session);
void DlgFileOpenReply(Session* session);
// The EDIT or BROWSE command of the fields, or "" after the refusal shown.
std::string FileOpenCommand(Session* session);

void DlgFilters(Session* session);
void DlgFiltersReply(Session* session);
void DlgFilters2(Session* session);
void DlgFilters2Reply(Session* session);
// The list rows: the descriptions padded to the longest one, a blank and
// the pattern; an empty row for an empty filter.
std::vector<std::string> FilterRows(Session* session);
// The 0-based slot a new filter goes into: the one after the last filter
// set, 0 when none is; FILTERS_MAX when every slot is taken.
int FilterNextSlot(Session* session);
// The 0-based filter a list row shows (blanks ignored), or -1.
int FilterOfRow(Session* session, const char* row);
// Whether a filter text is a description, a blank and a pattern with '*'.
bool FilterIsValid(const std::string& filter);
