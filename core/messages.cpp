// Message output: formats and forwards to the session's front end.
#include "messages.h"

#include <cstdarg>
#include <cstdio>

#include "session.h"

namespace {

// The budget of the reader now running decides whether a message is shown.
bool Admitted(Session* session)
{
    auto* budget = static_cast<MsgReaderBudget*>(session->msgBudget);
    return budget == nullptr || budget->Admit();
}

// A batch run (/S) has nobody watching its messages: one that reports a
// fault (the exclamation or the hand sound) makes the run end as a failure.
void NoteBatchFault(Session* session, int beep)
{
    if (session->batchRun && (beep == BEEP_EXCLAMATION || beep == BEEP_HAND))
        session->batchFailed = 1;
}

} // namespace

void MsgOut(Session* session, const char* text, int popup, int beep)
{
    if (session == nullptr)
        return;
    NoteBatchFault(session, beep);
    if (session->frontEnd == nullptr)
        return;
    if (!Admitted(session))
        return;
    session->frontEnd->MsgOut(session, text != nullptr ? text : "", popup, beep);
}

void MsgBatchRefused(Session* session)
{
    if (session != nullptr && session->batchRun)
        session->batchFailed = 1;
}

void MsgOutFmt(Session* session, int popup, int beep, const char* format, ...)
{
    if (session == nullptr || session->frontEnd == nullptr)
        return;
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
    if (!Admitted(session))
        return;
    session->frontEnd->MsgOutPopup(session, text != nullptr ? text : "");
}

MsgReaderBudget::MsgReaderBudget(Session* session, const char* fileName)
    : session_(session), outer_(session != nullptr ? session->msgBudget : nullptr)
{
    snprintf(fileName_, sizeof fileName_, "%s", fileName != nullptr ? fileName : "");
    if (session_ != nullptr)
        session_->msgBudget = this;
}

MsgReaderBudget::~MsgReaderBudget()
{
    if (session_ == nullptr)
        return;
    session_->msgBudget = outer_;
    if (held_ == 0)
        return;
    // The summary counts against the outer reader's budget, if any.
    MsgOutFmt(session_, 1, BEEP_EXCLAMATION, "%d more message%s about '%s' not shown.", held_,
              held_ == 1 ? "" : "s", fileName_);
}

bool MsgReaderBudget::Admit()
{
    if (shown_ < MSG_READER_SHOWN) {
        shown_++;
        return true;
    }
    held_++;
    return false;
}
