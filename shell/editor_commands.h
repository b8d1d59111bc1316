// The global commands that act on the whole session or start another one:
// DEFAULTS (throw the main profile away and end), PFSHOW (show or hide the
// PF-key bar), RETURN (close every task and file list), SPLITF (start
// another session), SPLITH and SPLITV (start a second session and arrange
// the two windows), and the closing of every view of a session. Windows,
// the shared block and processes are reached through the view layer.
#pragma once

struct Session;

// Longest wait for a started session to register in the shared block; a
// new process starts slowly under some systems.
constexpr int NEW_SESSION_WAIT_MS = 5000;
constexpr int NEW_SESSION_POLL_MS = 100;

// DEFAULTS: after the user agreed, deletes the main profile and ends the
// session without writing it again. Refused on a thin client.
void RestoreDefaults(Session* session);
// PFSHOW: toggles ZPFSHOW and shows the view on top anew with or without
// the bar.
void PfShowCommand(Session* session);
// RETURN: SessCloseAll; the session stays with an empty window.
void ReturnCommand(Session* session);
// SPLITF: writes the main profile and starts another session of the
// program; -1 when it could not start.
int StartNewSession(Session* session);
// SPLITH / SPLITV: a second session placed beside this one (WINSTEPH /
// WINSTEPV); with more sessions running only a new one is started.
void SplitHCommand(Session* session);
void SplitVCommand(Session* session);
// Closes every task without questions (a modified file is saved) and every
// file list. A file that cannot be saved stops it: that task and the ones
// not reached yet stay open and are shown again. 0 when all closed.
int SessCloseAll(Session* session);
