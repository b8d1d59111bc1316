// Message output of the core: everything goes to the session's front end.
#pragma once

#include "front_end.h"

// Longest message text the formatted form builds; longer texts are cut.
constexpr int MSG_TEXT_MAX = 1023;

void MsgOut(Session* session, const char* text, int popup, int beep);
// printf-style form of MsgOut.
void MsgOutFmt(Session* session, int popup, int beep, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
void MsgOutPopup(Session* session, const char* text);
