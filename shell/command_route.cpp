// The program's executor and the process's queue of posted command texts.
#include "shell/command_route.h"

#include "edit/command_processor.h"

namespace {

CommandRoute g_route{};
EditCommandRunner g_editRunner = nullptr;

int RouteRun(Session* session, const char* text)
{
    return g_route.run != nullptr ? g_route.run(session, text) : -1;
}

void RouteWake(Session* session, const char* text)
{
    if (g_route.wake != nullptr)
        g_route.wake(session, text);
}

// The queue holds these two functions rather than the route's own members, so it can be built
// before a route is installed and follows each later CommandRouteInstall.
PostedCmdQueue g_posted{RouteRun, RouteWake};

} // namespace

void CommandRouteInstall(const CommandRoute& route)
{
    g_route = route;
}

int ProgramCmdRun(Session* session, const char* text)
{
    return RouteRun(session, text);
}

PostedCmdQueue& PostedCmds()
{
    return g_posted;
}

// The answer is null when the default was in force. Handing the answer back to this function later
// restores the earlier state in either case.
EditCommandRunner GlobalCmdSetEditRunner(EditCommandRunner runner)
{
    EditCommandRunner previous = g_editRunner;
    g_editRunner = runner;
    return previous;
}

int FrameEditCommand(Session* session, const char* text)
{
    // The runner is looked up on each call, so a replacement takes effect with the next command.
    if (g_editRunner != nullptr)
        return g_editRunner(session, text);
    return EditCommandRunForTasks(session, text);
}

void CmdPost(Session* session, const char* text)
{
    g_posted.Post(session, text);
}

bool PostedCmdRunNext(Session* session)
{
    return g_posted.RunNext(session);
}

int PostedCmdCount(const Session* session)
{
    return g_posted.Count(session);
}

const char* PostedCmdPeek(const Session* session)
{
    return g_posted.Peek(session);
}

void PostedCmdClear(Session* session)
{
    g_posted.Clear(session);
}
