// Message output: formats and forwards to the session's front end.
#include "messages.h"

#include <cstdarg>
#include <cstdio>

#include "session.h"

void MsgOut(Session* session, const char* text, int popup, int beep)
{
    if (session == nullptr || session->frontEnd == nullptr)
        return;
    session->frontEnd->MsgOut(session, text != nullptr ? text : "", popup, beep);
}

void MsgOutFmt(Session* session, int popup, int beep, const char* format, ...)
{
    char text[MSG_TEXT_MAX + 1];
    va_list args;
    va_start(args, format);
    vsnprintf(text, sizeof text, format, args);
    va_end(args);
    MsgOut(session, text, popup, beep);
}

void MsgOutPopup(Session* session, const char* text)
{
    if (session == nullptr || session->frontEnd == nullptr)
        return;
    session->frontEnd->MsgOutPopup(session, text != nullptr ? text : "");
}
