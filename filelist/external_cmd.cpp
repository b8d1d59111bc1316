// The runner of outside commands. The command line is the command itself,
// the interpreter with the command, or the interpreter with the work batch
// file; the process gets a console of its own and inherits nothing.
#include "external_cmd.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "core/file_vars.h"
#include "core/fixed_text.h"
#include "core/front_end.h"
#include "core/messages.h"
#include "core/platform.h"
#include "core/session.h"

namespace {

// The programs run only on the NT family of Windows, whose interpreter this is.
constexpr const char* kInterpreter = "CMD.EXE /c ";
constexpr const char* kWorkFileName = "\\ryxtemp.bat";
constexpr int kPollMs = 500;
constexpr size_t kCommandMax = 1024;

struct OptionWord {
    const char* word;
    XcmdOption option;
    bool value;
};

constexpr OptionWord kOptionWords[] = {
    {"interp ", XCMD_INTERP, true},     {"INTERP ", XCMD_INTERP, true},
    {"nointerp ", XCMD_INTERP, false},  {"NOINTERP ", XCMD_INTERP, false},
    {"stop ", XCMD_STOP, true},         {"STOP ", XCMD_STOP, true},
    {"nostop ", XCMD_STOP, false},      {"NOSTOP ", XCMD_STOP, false},
    {"batch ", XCMD_BATCH, true},       {"BATCH ", XCMD_BATCH, true},
    {"nobatch ", XCMD_BATCH, false},    {"NOBATCH ", XCMD_BATCH, false},
    {"suspend ", XCMD_SUSPEND, true},   {"SUSPEND ", XCMD_SUSPEND, true},
    {"nosuspend ", XCMD_SUSPEND, false}, {"NOSUSPEND ", XCMD_SUSPEND, false},
};

const OptionWord* OptionWordAt(const char* p)
{
    for (const OptionWord& row : kOptionWords)
        if (strncmp(p, row.word, strlen(row.word)) == 0)
            return &row;
    return nullptr;
}

const char* TrueFalse(bool on) { return on ? "TRUE" : "FALSE"; }
bool IsTrue(const char* text) { return text != nullptr && strcmp(text, "TRUE") == 0; }

void Refuse(Session* session, const char* text) { MsgOut(session, text, 1, BEEP_EXCLAMATION); }

// The command as the echo line of the batch file shows it: the characters
// that cmd would take as redirections or command separators are escaped,
// so the echo prints the command instead of running part of it.
std::string EchoText(const char* command)
{
    std::string out;
    bool insideQuotes = false;
    for (const char* p = command; *p != '\0'; p++) {
        if (*p == '"')
            insideQuotes = !insideQuotes;
        // Inside double quotes cmd takes them as they stand, carets too.
        if (!insideQuotes && strchr("&|<>^()", *p) != nullptr)
            out += '^';
        out += *p;
    }
    return out;
}

void WaitForEnd(PlatProcess* process)
{
    uint32_t code = 0;
    while (PlatProcessRunning(process, &code))
        PlatSleep(kPollMs);
}

// The command line of the interpreter run: the command itself, or the work
// file that holds it. False after a message.
bool InterpreterLine(Session* session, const char* command, bool stop, bool batch, std::string* line)
{
    *line = kInterpreter;
    if (!stop) {
        *line += command;
        return true;
    }
    char path[PLAT_PATH_MAX];
    if (!XcmdWorkFilePath(session, path, sizeof path)) {
        Refuse(session, "Need directory '\\temp' for temporary work file, it does not exist.");
        return false;
    }
    std::string dir(path, strlen(path) - strlen(kWorkFileName));
    if (!PlatIsDirectory(dir.c_str())) {
        MsgOutFmt(session, 1, BEEP_EXCLAMATION, "Need directory '%s' for temporary work file, it does not exist.",
                  dir.c_str());
        return false;
    }
    if (!XcmdWriteWorkFile(path, command, batch)) {
        Refuse(session, "Unable to create RYXTEMP.BAT work file.");
        return false;
    }
    *line += path;
    return true;
}

} // namespace

const char* XcmdOptionsParse(const char* operand, XcmdOptions* options)
{
    const char* p = operand != nullptr ? operand : "";
    while (*p == ' ')
        p++;
    while (const OptionWord* row = OptionWordAt(p)) {
        options->value[row->option] = row->value;
        p += strlen(row->word);
        while (*p == ' ')
            p++;
    }
    return p;
}

bool XcmdWorkFilePath(Session* session, char* out, size_t outSize)
{
    const char* root = session != nullptr ? SessInstallRoot(session) : nullptr;
    if (root == nullptr || root[0] == '\0' || root[1] != ':')
        return false;
    char path[PLAT_PATH_MAX];
    snprintf(path, sizeof path, "%c:\\temp%s", root[0], kWorkFileName);
    return !TextCopyBounded(out, outSize, path);
}

bool XcmdWriteWorkFile(const char* path, const char* command, bool batch)
{
    FILE* file = PlatFileOpenShared(path, "w");
    if (file == nullptr)
        return false;
    const std::string echo = EchoText(command);
    const int written = fprintf(file, "@echo off\necho %s\n%s%s\n\npause\n", echo.c_str(), batch ? "call " : "",
                                command);
    const bool closed = fclose(file) == 0;
    return written > 0 && closed;
}

int XcmdExecute(Session* session, const char* command, const char* interp, const char* stop, const char* batch,
                const char* suspend)
{
    if (session == nullptr || command == nullptr)
        return -1;
    char substituted[kCommandMax];
    std::string refused;
    switch (SubstituteFileVarsQuoted(session, command, substituted, sizeof substituted, &refused)) {
    case SUBST_UNSAFE:
        MsgOutFmt(session, 1, BEEP_EXCLAMATION,
                  "The name %.200s holds a character (\", %% or a control character) that can not be passed "
                  "safely to an external command; the command was not run.",
                  refused.c_str());
        return -1;
    case SUBST_CUT:
        Refuse(session, "External command exceeds 1023 characters after file-name substitution; it was not run.");
        return -1;
    default:
        break;
    }
    std::string line;
    if (!IsTrue(interp) && !IsTrue(batch))
        line = substituted;
    else if (!InterpreterLine(session, substituted, IsTrue(stop), IsTrue(batch), &line))
        return -1;
    PlatProcess* process = PlatProcessStartConsole(line.c_str());
    if (process == nullptr) {
        Refuse(session, "Unable to create process for external command.");
        return -1;
    }
    if (IsTrue(suspend))
        WaitForEnd(process);
    PlatProcessClose(process);
    return 0;
}

int CmdXcmd(Session* session, const char* operand)
{
    if (session == nullptr)
        return -1;
    const char* p = operand != nullptr ? operand : "";
    while (*p == ' ')
        p++;
    if (*p == '\0') {
        if (session->frontEnd != nullptr)
            session->frontEnd->RunCommand(session, "DIALOG XCMD", 1);
        return 0;
    }
    XcmdOptions options;
    const char* command = XcmdOptionsParse(p, &options);
    return XcmdExecute(session, command, TrueFalse(options.value[XCMD_INTERP]), TrueFalse(options.value[XCMD_STOP]),
                       TrueFalse(options.value[XCMD_BATCH]), TrueFalse(options.value[XCMD_SUSPEND]));
}
