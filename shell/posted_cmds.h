// A queue of posted command texts. A posted command runs after the current
// window message: Post keeps an owned copy of the text and calls the
// program's wake-up, which posts a message to the main window; each wake-up
// runs the session's oldest text through the program's executor. So several
// posts from one handler all run, in their order. The process keeps one
// queue, running through the executor and wake-up the program installed
// (command_route.h).
#pragma once

#include <deque>
#include <string>

struct Session;

class PostedCmdQueue {
public:
    // Runs a command line of a session (the program's executor).
    using Runner = int (*)(Session* session, const char* text);
    // Wakes the main window of the session for a queued text; `text` is the
    // queued copy, valid until that text runs or is cleared.
    using Wake = void (*)(Session* session, const char* text);

    PostedCmdQueue(Runner run, Wake wake) : run_(run), wake_(wake) {}

    // Queues an owned copy of the text and wakes the main window; a null or
    // empty text is not queued.
    void Post(Session* session, const char* text);
    // Takes the session's oldest text off the queue and runs it; false when
    // the queue holds none for the session.
    bool RunNext(Session* session);
    int Count(const Session* session) const;
    // The oldest text of the session, "" when none.
    const char* Peek(const Session* session) const;
    void Clear(Session* session);

private:
    struct Entry {
        Session* session;
        std::string text;
    };
    Runner run_;
    Wake wake_;
    std::deque<Entry> entries_;
};
