// The runner of outside commands. The command line is the command itself,
// the interpreter with the command, or the interpreter with the work batch
// file; the process gets a console of its own and inherits nothing. Each
// run through a work file gets a file of its own, removed when the run ends.
#include "external_cmd.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <system_error>
#include <thread>

#include "core/file_vars.h"
#include "core/fixed_text.h"
#include "core/front_end.h"
#include "core/messages.h"
#include "core/platform.h"
#include "core/session.h"

namespace {

// The programs run only on the NT family of Windows, whose interpreter this is.
constexpr const char* kInterpreter = "CMD.EXE /c ";
constexpr const char* kWorkFolder = "temp";
// Tried in turn from a starting number until one is new in the folder.
constexpr const char* kWorkFileName = "ryxtemp%08x.bat";
constexpr int kWorkFileTries = 64;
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

// The work file's text: the lines the interpreter runs, each ended as a
// batch file's line is.
std::string WorkFileText(const char* command, bool batch)
{
    return "@echo off\r\necho " + EchoText(command) + "\r\n" + (batch ? "call " : "") + command + "\r\n\r\npause\r\n";
}

// Where this process starts looking for a free work file name: the clock
// and the count of names tried so far, so that two sessions seldom try the
// same names; the creation that fails on an existing name settles the rest.
uint32_t NextNameNumber()
{
    static uint32_t next = static_cast<uint32_t>(PlatTickCountMs()) * 2654435761u;
    return next++;
}

// Creates the file only when the name is new and writes the text into it;
// false (nothing left behind) when it could not be made whole.
bool CreateNewWithText(const char* path, const std::string& text)
{
    PlatFile* file = PlatFileOpen(path, PLAT_ACCESS_WRITE, PLAT_SHARE_READ, PLAT_CREATE_NEW);
    if (file == nullptr)
        return false;
    const bool written = PlatFileWrite(file, text.data(), static_cast<int64_t>(text.size())) ==
                         static_cast<int64_t>(text.size());
    PlatFileClose(file);
    if (!written)
        PlatFileDelete(path);
    return written;
}

// The work file goes when the interpreter that reads it line by line has
// ended: at once after a run that was waited for, otherwise from a watcher
// of its own while the editor goes on. Takes the process over.
void RemoveWorkFileAtEnd(PlatProcess* process, const std::string& path)
{
    if (PlatProcessWait(process, 0)) {
        PlatFileDelete(path.c_str());
        PlatProcessClose(process);
        return;
    }
    try {
        std::thread([process, path] {
            PlatProcessWait(process, -1);
            PlatFileDelete(path.c_str());
            PlatProcessClose(process);
        }).detach();
    } catch (const std::system_error&) {
        // No watcher: the file stays, the run goes on.
        PlatProcessClose(process);
    }
}

// The command line of the interpreter run: the command itself, or the work
// file that holds it (its name in *workFile). False after a message.
bool InterpreterLine(Session* session, const char* command, bool stop, bool batch, std::string* line,
                     std::string* workFile)
{
    *line = kInterpreter;
    if (!stop) {
        *line += command;
        return true;
    }
    char folder[PLAT_PATH_MAX];
    if (!XcmdWorkFolder(session, folder, sizeof folder)) {
        Refuse(session, "Need directory '\\temp' for temporary work file, it does not exist.");
        return false;
    }
    if (!PlatIsDirectory(folder)) {
        MsgOutFmt(session, 1, BEEP_EXCLAMATION, "Need directory '%s' for temporary work file, it does not exist.",
                  folder);
        return false;
    }
    char path[PLAT_PATH_MAX];
    if (!XcmdWriteWorkFile(folder, command, batch, path, sizeof path)) {
        Refuse(session, "Unable to create RYXTEMP.BAT work file.");
        return false;
    }
    *workFile = path;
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

bool XcmdWorkFolder(Session* session, char* out, size_t outSize)
{
    const char* root = session != nullptr ? SessInstallRoot(session) : nullptr;
    if (root == nullptr || root[0] == '\0' || root[1] != ':')
        return false;
    char path[PLAT_PATH_MAX];
    snprintf(path, sizeof path, "%c:\\%s", root[0], kWorkFolder);
    return !TextCopyBounded(out, outSize, path);
}

bool XcmdWriteWorkFile(const char* folder, const char* command, bool batch, char* out, size_t outSize)
{
    if (folder == nullptr || command == nullptr || out == nullptr || outSize == 0)
        return false;
    const std::string text = WorkFileText(command, batch);
    for (int tries = 0; tries < kWorkFileTries; tries++) {
        char name[32];
        snprintf(name, sizeof name, kWorkFileName, static_cast<unsigned>(NextNameNumber()));
        char path[PLAT_PATH_MAX];
        if (snprintf(path, sizeof path, "%s\\%s", folder, name) >= static_cast<int>(sizeof path))
            return false;
        if (CreateNewWithText(path, text))
            return !TextCopyBounded(out, outSize, path);
        // Only a name that exists is worth another try; a folder that
        // takes no file takes none under any name.
        if (!PlatFileExists(path))
            return false;
    }
    return false;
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
    std::string workFile;
    if (!IsTrue(interp) && !IsTrue(batch))
        line = substituted;
    else if (!InterpreterLine(session, substituted, IsTrue(stop), IsTrue(batch), &line, &workFile))
        return -1;
    PlatProcess* process = PlatProcessStartConsole(line.c_str());
    if (process == nullptr) {
        // Nothing will read the work file: it goes at once.
        if (!workFile.empty())
            PlatFileDelete(workFile.c_str());
        Refuse(session, "Unable to create process for external command.");
        return -1;
    }
    if (IsTrue(suspend))
        WaitForEnd(process);
    if (!workFile.empty()) {
        RemoveWorkFileAtEnd(process, workFile);
        return 0;
    }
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
