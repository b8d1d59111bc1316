// The program's global command executor as the frame code shared by both
// programs reaches it. Each program installs its executor and its wake-up
// at start-up (its tests do the same); shared code then runs a command text
// at once (ProgramCmdRun) or posts it to run after the current window
// message (CmdPost). Posted texts are owned copies in one queue of the
// process, so several posts from one handler all run, in their order.
#pragma once

#include "shell/posted_cmds.h"

struct Session;

struct CommandRoute {
    // Runs a command line of the session; 0 when a command ran.
    PostedCmdQueue::Runner run;
    // Wakes the main window of the session for a queued text.
    PostedCmdQueue::Wake wake;
};
// Installs the program's route; a route with null members runs and wakes
// nothing.
void CommandRouteInstall(const CommandRoute& route);
// Runs a command line through the program's executor; -1 without one.
int ProgramCmdRun(Session* session, const char* text);

// --- Posted commands ------------------------------------------------------
// Queues an owned copy of a command text and posts the wake-up message to
// the main window through the route's wake-up; the texts run in the order they were
// posted, after the current message.
void CmdPost(Session* session, const char* text);
// Takes the session's oldest posted text off the queue and runs it; false
// when the queue holds none.
bool PostedCmdRunNext(Session* session);
int PostedCmdCount(const Session* session);
// The oldest posted text of the session, "" when none (tests and traces).
const char* PostedCmdPeek(const Session* session);
void PostedCmdClear(Session* session);
// The process's queue itself.
PostedCmdQueue& PostedCmds();

// --- The edit command processor -----------------------------------------------
// The edit command processor as the frame reaches it (PCMDEDIT, the /R,
// /L and /S options): EditCommandRun by default. Setting one returns the one
// it replaces; null restores the default.
using EditCommandRunner = int (*)(Session* session, const char* text);
EditCommandRunner GlobalCmdSetEditRunner(EditCommandRunner runner);
int FrameEditCommand(Session* session, const char* text);
