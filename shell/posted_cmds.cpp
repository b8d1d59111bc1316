// The queue of posted command texts.
#include "shell/posted_cmds.h"

// Holds the waiting texts of all sessions in one deque, in posting order, so the first entry that
// matches a session is its oldest. Post stores the text and only then wakes the session. RunNext
// later takes one match off and runs it, so one wake-up serves one text.
void PostedCmdQueue::Post(Session* session, const char* text)
{
    if (session == nullptr || text == nullptr || text[0] == '\0')
        return;
    entries_.push_back({session, text});
    wake_(session, entries_.back().text.c_str());
}

bool PostedCmdQueue::RunNext(Session* session)
{
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (it->session != session)
            continue;
        // Off the queue before it runs: the command may post further texts.
        std::string text = std::move(it->text);
        entries_.erase(it);
        run_(session, text.c_str());
        return true;
    }
    return false;
}

int PostedCmdQueue::Count(const Session* session) const
{
    int n = 0;
    for (const Entry& entry : entries_)
        if (entry.session == session)
            n++;
    return n;
}

const char* PostedCmdQueue::Peek(const Session* session) const
{
    for (const Entry& entry : entries_)
        if (entry.session == session)
            return entry.text.c_str();
    return "";
}

void PostedCmdQueue::Clear(Session* session)
{
    // erase returns the element after the removed one, so the loop steps forward itself only past
    // entries it keeps.
    for (auto it = entries_.begin(); it != entries_.end();)
        it = it->session == session ? entries_.erase(it) : it + 1;
}
