// XCMD: an external command line and its four run switches; XKEYBRD: an
// on-screen keyboard of characters the keyboard lacks, inserted at the
// cursor a chosen number of times.
#pragma once

#include <string>

struct Session;

void DlgXcmd(Session* session);
void DlgXcmdReply(Session* session);
void DlgXKeybrd(Session* session);
void DlgXKeybrdReply(Session* session);
// The DATA command of a pushed character button and a repeat count; ""
// when the count is not 1 to 99.
std::string XKeybrdDataCommand(const char* character, const char* times);
