// What a macro reads of and changes in the current edit task through the
// service selectors QUERY and SET, the same in both programs (the font
// queries read the program's own font variable).
#pragma once

#include <string>

struct Session;
struct EditTask;

// The value of a QUERY keyword (p3: the line number LINE_LABEL and XSTATUS
// need, null when absent). An unknown keyword gives its message and "".
std::string ServiceQuery(Session* session, const char* keyword, const char* p3);
// Runs a SET keyword with its value (null when absent).
void ServiceSet(Session* session, const char* keyword, const char* value);
// True when the task has a selection whose lines hold a data line.
bool ServiceSelectionActive(const EditTask* task);
// Date and time in a form: 0 USA, 1 EUR, 2 ISO, 3 JIS, from the fields of
// a local time (year 0 when the clock could not be read).
std::string ServiceDateText(int form, int year, int month, int day, int hour, int minute, int second);
