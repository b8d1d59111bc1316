// ryx3270's answer to RYXSERVICE: a dialog starts as a panel and answers
// nothing at once, QUEUEMACRO names a macro to run after the current
// command, and dialog booleans are the texts its panels show ("X" and a
// blank).
#pragma once

struct Session;

namespace r3270 {

constexpr const char* DIALOG_TRUE_TEXT = "X";
constexpr const char* DIALOG_FALSE_TEXT = " ";

void RYXService(Session* session, const char* selector, char* result, const char* p2, const char* p3);
// Makes the built-ins and this service the macros' own.
void MacroServiceInstall3270();

} // namespace r3270
