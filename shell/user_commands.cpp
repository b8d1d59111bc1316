// User commands: the .ucmd files, their checks and their runner.
#include "shell/user_commands.h"

#include <cctype>
#include <cstring>

#include "core/control_files.h"
#include "core/file_vars.h"
#include "core/front_end.h"
#include "core/messages.h"
#include "core/path_search.h"
#include "core/platform.h"
#include "core/session.h"
#include "filelist/external_cmd.h"
#include "shell/command_route.h"
#include "shell/frame_stack.h"

// Reads, checks, stores, deletes and runs user commands, each kept as a control file of keyword
// and value pairs. UserCmdRead starts from the fallbacks in this table and lays the file's values
// over them; UserCmdRun passes the result to UserCmdExecute, which picks the edit, program or
// external route. UserCmdValidate puts the name in upper case, so it belongs before UserCmdWrite,
// which takes the name as it stands. A row's position is also the index into UserCmd's values, so
// the rows must keep the order of the UCK_ constants.
const UserCmdKeyRow UserCmdKeys[UCMD_KEYS] = {
    {"Name", ""},           {"Description", ""}, {"Command", ""}, {"Mode", "External"},
    {"Interpret", "TRUE"}, {"Stop", "FALSE"},   {"Batch", "FALSE"}, {"Suspend", "FALSE"},
};

namespace {

// One runner for the whole process, not one per session; while it is null, XcmdExecute does the
// work.
ExternalCommandRunner g_externalRunner = nullptr;

// Null gives an empty string. The cast to unsigned char is needed because toupper is undefined for
// negative char values.
std::string Upper(const char* text)
{
    std::string s = text != nullptr ? text : "";
    for (char& c : s)
        c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    return s;
}

// The match is exact, case included; -1 marks a keyword outside the table.
int KeyOf(const char* keyword)
{
    for (int i = 0; i < UCMD_KEYS; i++)
        if (strcmp(UserCmdKeys[i].keyword, keyword) == 0)
            return i;
    return -1;
}

// Only the exact text "TRUE" switches an option on; "true", "YES" and null all count as off.
bool On(const char* value)
{
    return value != nullptr && strcmp(value, "TRUE") == 0;
}

} // namespace

// When the file can't be read the result is -1, and out holds just the fallbacks with no key
// marked present.
int UserCmdRead(Session* session, const char* name, UserCmd* out)
{
    char keys[UCMD_KEYS][POBJ_KEYWORD_SIZE];
    char values[UCMD_KEYS][POBJ_VALUE_SIZE];
    char* keyPtrs[UCMD_KEYS];
    char* valuePtrs[UCMD_KEYS];
    for (int i = 0; i < UCMD_KEYS; i++) {
        keyPtrs[i] = keys[i];
        valuePtrs[i] = values[i];
        out->value[i] = UserCmdKeys[i].fallback;
        out->present[i] = false;
    }
    if (PObjRead(session, UCMD_PATH_VAR, Upper(name).c_str(), UCMD_EXT, UCMD_KEYS, keyPtrs, valuePtrs) != 0)
        return -1;
    // Pairs are placed by keyword, not by position, so their order in the file doesn't matter.
    // Unknown keywords are skipped, and of a repeated one the last wins. A file without Mode keeps
    // "External" with present still false.
    for (int i = 0; i < UCMD_KEYS; i++) {
        int key = KeyOf(keys[i]);
        if (key < 0)
            continue;
        out->value[key] = values[i];
        out->present[key] = true;
    }
    return 0;
}

// Writes every key, those equal to their fallback too. The pointers lead into cmd's own strings,
// so cmd must stay unchanged during the call.
int UserCmdWrite(Session* session, const UserCmd& cmd)
{
    const char* keys[UCMD_KEYS];
    const char* values[UCMD_KEYS];
    for (int i = 0; i < UCMD_KEYS; i++) {
        keys[i] = UserCmdKeys[i].keyword;
        values[i] = cmd.value[i].c_str();
    }
    return PObjWrite(session, UCMD_PATH_VAR, cmd.value[UCK_NAME].c_str(), UCMD_EXT, UCMD_KEYS, keys, values);
}

// Stops at the first failed check with a message and -1. The name may already be in upper case by
// then, since cmd is changed in place.
int UserCmdValidate(Session* session, UserCmd* cmd, int nameMax)
{
    if (cmd->value[UCK_NAME].empty() || cmd->value[UCK_DESCRIPTION].empty() || cmd->value[UCK_COMMAND].empty()) {
        MsgOut(session, "NAME, DESCRIPTION, and COMMAND must be specified.", 1, BEEP_EXCLAMATION);
        return -1;
    }
    cmd->value[UCK_NAME] = Upper(cmd->value[UCK_NAME].c_str());
    // "MY-CMD" passes, while "MY CMD" and "MY_CMD" are refused.
    for (char c : cmd->value[UCK_NAME]) {
        if (!isalnum(static_cast<unsigned char>(c)) && c != '-') {
            MsgOut(session, "No blanks or punctuation allowed in User Command name.", 1, BEEP_ASTERISK);
            return -1;
        }
    }
    if (static_cast<int>(cmd->value[UCK_NAME].size()) > nameMax) {
        MsgOut(session, "NAME too long.", 1, BEEP_EXCLAMATION);
        return -1;
    }
    // The values go into 199-character lines of the file.
    for (int i = 0; i < UCMD_KEYS; i++) {
        if (cmd->value[i].size() > POBJ_VALUE_MAX) {
            MsgOutFmt(session, 1, BEEP_EXCLAMATION, "%s may hold at most %d characters.", UserCmdKeys[i].keyword,
                      POBJ_VALUE_MAX);
            return -1;
        }
    }
    return 0;
}

void UserCmdDelete(Session* session, const char* name)
{
    char path[PATH_SEARCH_MAX + 1];
    std::string file = Upper(name) + UCMD_EXT;
    PathSearchFile(session, UCMD_PATH_VAR, file.c_str(), path, sizeof path);
    // An empty path means the search found no file, so there is nothing to delete.
    if (path[0] != '\0')
        PlatFileDelete(path);
}

void UserCmdRun(Session* session, const char* name)
{
    std::string word = name != nullptr ? name : "";
    size_t first = word.find_first_not_of(' ');
    // Strips blanks at both ends and keeps inner ones: for "  ABC " first is 2 and the last
    // non-blank is 4, so 4 - 2 + 1 = 3 characters remain. An all-blank name becomes empty and
    // leads to the dialog below.
    word = first == std::string::npos ? "" : word.substr(first, word.find_last_not_of(' ') - first + 1);
    if (word.empty()) {
        ProgramCmdRun(session, "DIALOG USERCMD");
        return;
    }
    UserCmd cmd;
    if (UserCmdRead(session, word.c_str(), &cmd) != 0) {
        // The read has named the missing control file; nothing ran.
        MsgBatchRefused(session);
        DlgStkPush(session, FRAME_DIALOG, FRAME_DUMMY);
        DlgStkResume(session);
        return;
    }
    UserCmdExecute(session, cmd.value[UCK_COMMAND].c_str(), cmd.value[UCK_MODE].c_str(),
                   cmd.value[UCK_INTERPRET].c_str(), cmd.value[UCK_STOP].c_str(), cmd.value[UCK_BATCH].c_str(),
                   cmd.value[UCK_SUSPEND].c_str());
}

// Only the exact mode "Macro" takes the command route; any other mode, null included, runs the
// command externally.
void UserCmdExecute(Session* session, const char* command, const char* mode, const char* interpret,
                    const char* stop, const char* batch, const char* suspend)
{
    if (command == nullptr || command[0] == '\0') {
        MsgOut(session, "User command has no command to run.", 1, BEEP_EXCLAMATION);
        return;
    }
    if (mode != nullptr && strcmp(mode, "Macro") == 0) {
        // File variables are replaced here for the macro route only; the external route hands on
        // the command as it was given.
        char text[512];
        SubstituteFileVars(session, command, text, sizeof text);
        // Over a file the line runs as edit commands, as typed on its
        // command line or given with /S: LOCATE, line commands and SAVE act
        // on the file, and a word no edit command knows goes on to the
        // global commands and the macros from there.
        if (SessCurrentTask(session) != nullptr && !DlgStkTopIs(session, FRAME_FILELIST))
            FrameEditCommand(session, text);
        else
            ProgramCmdRun(session, text);
        return;
    }
    ExternalCommandRun(session, command, On(interpret), On(stop), On(batch), On(suspend));
}

// Passing null brings back XcmdExecute as the runner.
void ExternalCommandRunnerSet(ExternalCommandRunner runner)
{
    g_externalRunner = runner;
}

int ExternalCommandRun(Session* session, const char* command, bool interpret, bool stop, bool batch, bool suspend)
{
    if (g_externalRunner != nullptr)
        return g_externalRunner(session, command, interpret, stop, batch, suspend);
    // XcmdExecute takes its options as words, so the flags are turned back into text. A stored
    // value such as "YES" has become false in On by now and arrives as "FALSE".
    auto word = [](bool on) { return on ? "TRUE" : "FALSE"; };
    return XcmdExecute(session, command, word(interpret), word(stop), word(batch), word(suspend));
}
