// User commands: named, stored command lines kept as "<NAME>.ucmd" control
// files along ZPATH.USERCOMMANDS, run by USERCMD <name> either as an
// external program or as a command line of the editor (Mode "Macro").
// Both programs run and store them through these functions.
#pragma once

#include <string>

struct Session;

constexpr int UCMD_KEYS = 8;
constexpr const char* UCMD_EXT = ".ucmd";
constexpr const char* UCMD_PATH_VAR = "ZPATH.USERCOMMANDS";
// The longest name ryxgui's editor accepts.
constexpr int UCMD_NAME_MAX_GUI = 10;

enum UserCmdKey : int {
    UCK_NAME, UCK_DESCRIPTION, UCK_COMMAND, UCK_MODE, UCK_INTERPRET, UCK_STOP, UCK_BATCH, UCK_SUSPEND,
};
// The keywords in file order, with the values of a new command.
struct UserCmdKeyRow {
    const char* keyword;
    const char* fallback;
};
extern const UserCmdKeyRow UserCmdKeys[UCMD_KEYS];

struct UserCmd {
    std::string value[UCMD_KEYS];
    bool present[UCMD_KEYS]; // the key was a line of the file
};

// Reads <name>.ucmd (8 lines, keywords in any order). 0, or -1 after the
// control-file message.
int UserCmdRead(Session* session, const char* name, UserCmd* out);
// Writes the 8 lines in key order into the first folder. 0 or -1.
int UserCmdWrite(Session* session, const UserCmd& cmd);
// The checks of the editor: name, description and command given; the name
// (upper-cased into cmd) of letters, digits and '-' and at most nameMax
// long. 0, or -1 after the message.
int UserCmdValidate(Session* session, UserCmd* cmd, int nameMax);
// Deletes the first folder's <name>.ucmd that the list finds.
void UserCmdDelete(Session* session, const char* name);

// USERCMD: no name shows the list ("DIALOG USERCMD"); a name reads its file
// and runs it; a file that cannot be read leaves the screen as it was.
void UserCmdRun(Session* session, const char* name);
// Mode exactly "Macro": the command's &-variables replaced, run as a
// command line of the program; any other mode: an external program with
// the four switches ("TRUE" is on).
void UserCmdExecute(Session* session, const char* command, const char* mode, const char* interpret,
                    const char* stop, const char* batch, const char* suspend);

// The runner of external programs (XCMD and the external user commands):
// the system command runner (XcmdExecute), unless a stand-in is set (tests
// record the requests that way; null puts the system runner back).
using ExternalCommandRunner = int (*)(Session* session, const char* command, bool interpret, bool stop, bool batch,
                                      bool suspend);
void ExternalCommandRunnerSet(ExternalCommandRunner runner);
int ExternalCommandRun(Session* session, const char* command, bool interpret, bool stop, bool batch, bool suspend);
