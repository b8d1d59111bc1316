// Message output of the core: everything goes to the session's front end.
#pragma once

#include "front_end.h"

// Longest message text the formatted form builds; longer texts are cut.
constexpr int MSG_TEXT_MAX = 1023;

// During a batch run (/S) a message with the exclamation or the hand sound
// marks the run as failed, so that it does not end with exit code 0.
void MsgOut(Session* session, const char* text, int popup, int beep);
// printf-style form of MsgOut.
void MsgOutFmt(Session* session, int popup, int beep, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
void MsgOutPopup(Session* session, const char* text);

// A command of a batch run that was not carried out, reported with a mere
// notice (a label or a user command that does not exist): the run still
// ends as a failure, as after a message with the exclamation sound.
void MsgBatchRefused(Session* session);

// A reader of outside text (a profile, a definition file, a menu, a colour
// scheme) may find a fault on every line of a broken file. While a budget is
// alive, the session shows the first MSG_READER_SHOWN messages and counts
// the rest; when the budget ends, one summary names the count and the file.
// Budgets nest: an inner reader has its own.
constexpr int MSG_READER_SHOWN = 3;
constexpr int MSG_READER_NAME_MAX = 260;

class MsgReaderBudget {
public:
    MsgReaderBudget(Session* session, const char* fileName);
    ~MsgReaderBudget();
    MsgReaderBudget(const MsgReaderBudget&) = delete;
    MsgReaderBudget& operator=(const MsgReaderBudget&) = delete;

    // True when the next message may be shown; counts it either way.
    bool Admit();
    int Shown() const { return shown_; }
    int Held() const { return held_; }

private:
    Session* session_;
    void* outer_;
    int shown_ = 0;
    int held_ = 0;
    char fileName_[MSG_READER_NAME_MAX + 1];
};
