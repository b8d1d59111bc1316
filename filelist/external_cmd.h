// SYSTEM (aliases DOS and TSO): an operating-system command run in a console
// window of its own, optionally through the command interpreter, optionally
// from a work batch file that pauses at its end, optionally waited for.
// External user commands use the same runner. Both programs call these.
#pragma once

#include <cstddef>

struct Session;

// The runner's options, as the texts "TRUE" or "FALSE" are taken.
enum XcmdOption : int {
    XCMD_INTERP = 0,  // through the command interpreter
    XCMD_STOP = 1,    // with the interpreter: from the work file, which pauses
    XCMD_BATCH = 2,   // the command is a batch file: the work file calls it
    XCMD_SUSPEND = 3, // wait until the process has ended
    XCMD_OPTIONS = 4,
};

struct XcmdOptions {
    bool value[XCMD_OPTIONS] = {true, true, false, false}; // SYSTEM's defaults
};

// Reads the leading option words of a SYSTEM operand ("interp ", "NOSTOP "
// and so on, each all lower or all upper case and followed by a blank) into
// options; returns where the command begins.
const char* XcmdOptionsParse(const char* operand, XcmdOptions* options);

// The SYSTEM command: no operand posts "DIALOG XCMD"; otherwise the option
// words are read and the rest runs. 0, or -1 after a message.
int CmdXcmd(Session* session, const char* operand);

// Runs a command with the options "TRUE" or "FALSE". 0, or -1 after a message.
int XcmdExecute(Session* session, const char* command, const char* interp, const char* stop, const char* batch,
                const char* suspend);

// The folder of the work batch files ("temp" at the root of the installation
// drive) into out; false when the installation has no drive.
bool XcmdWorkFolder(Session* session, char* out, size_t outSize);
// Writes a work batch file of its own for the command into folder: a name
// no other run (of this or another session or machine) holds, created only
// when it is new, so that a run never reads another one's command. Its full
// name goes to out; false when none could be made.
bool XcmdWriteWorkFile(const char* folder, const char* command, bool batch, char* out, size_t outSize);
