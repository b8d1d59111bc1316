// Reading and carrying out the command line of a session.
#include "shell/cmd_line.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/edit_task.h"
#include "core/messages.h"
#include "core/platform.h"
#include "core/session.h"
#include "core/variables.h"
#include "filelist/file_ops.h"
#include "shell/command_route.h"
#include "shell/frame_view.h"

namespace {

bool IsLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool IsQuote(char c)
{
    return c == '"' || c == '\'';
}

char Upper(char c)
{
    return static_cast<char>(toupper(static_cast<unsigned char>(c)));
}

// An unquoted name runs on over blanks; a blank run ends it only when what
// follows starts another item: an absolute name ('\' or a drive letter and
// ':'), an option ('/') or a quoted name ('"', which no Windows path holds).
bool StartsNextItem(const char* p)
{
    return *p == '\\' || *p == '/' || *p == '"' || (IsLetter(p[0]) && p[1] == ':');
}

struct Scanner {
    Session* session;
    const char* p;
    CmdLineItems* items;
};

void SkipBlanks(Scanner& s)
{
    while (*s.p == ' ')
        s.p++;
}

// A text that runs to the quote matching the one at s.p; s.p moves past it.
bool ReadQuoted(Scanner& s, std::string* out)
{
    char quote = *s.p;
    const char* end = strchr(s.p + 1, quote);
    if (end == nullptr) {
        MsgOutFmt(s.session, 1, 2, "Missing closing quote in command line at: %s", s.p);
        return false;
    }
    out->assign(s.p + 1, static_cast<size_t>(end - s.p - 1));
    s.p = end + 1;
    return true;
}

// The value written right after an option letter: quoted, or up to a blank.
bool ReadValue(Scanner& s, std::string* out)
{
    if (IsQuote(*s.p))
        return ReadQuoted(s, out);
    const char* start = s.p;
    while (*s.p != '\0' && *s.p != ' ')
        s.p++;
    out->assign(start, static_cast<size_t>(s.p - start));
    return true;
}

bool StoreValue(Scanner& s, char letter, CmdLineValue* value, bool upper)
{
    std::string text;
    if (!ReadValue(s, &text))
        return false;
    if (text.size() > CMDLINE_VALUE_MAX) {
        MsgOutFmt(s.session, 1, 2, "Value of command option '%c' exceeds %d characters.", letter, CMDLINE_VALUE_MAX);
        return false;
    }
    if (upper)
        for (char& c : text)
            c = Upper(c);
    value->given = true;
    value->text.Set(text.c_str());
    return true;
}

// Reads a run of digits into *number; false when there is none or it is
// too large to be a line or column.
bool ReadNumber(const char*& p, int32_t* number)
{
    if (!isdigit(static_cast<unsigned char>(*p)))
        return false;
    int64_t n = 0;
    for (; isdigit(static_cast<unsigned char>(*p)); p++) {
        n = n * 10 + (*p - '0');
        if (n > INT32_MAX)
            return false;
    }
    *number = static_cast<int32_t>(n);
    return true;
}

// "<line>[,<column>]" or "(<line>,<column>)".
bool ParseLocate(const std::string& text, int32_t* line, int32_t* column)
{
    const char* p = text.c_str();
    bool parenthesis = *p == '(';
    if (parenthesis)
        p++;
    *column = 0;
    if (!ReadNumber(p, line))
        return false;
    if (*p == ',') {
        p++;
        if (!ReadNumber(p, column))
            return false;
    }
    if (parenthesis && *p++ != ')')
        return false;
    return *p == '\0';
}

bool ReadLocate(Scanner& s)
{
    std::string text;
    if (!ReadValue(s, &text))
        return false;
    if (!ParseLocate(text, &s.items->line, &s.items->column)) {
        MsgOutFmt(s.session, 1, 2, "Command option 'L' needs a line and an optional column, as /L12,8, got '%.64s'.",
                  text.c_str());
        return false;
    }
    return true;
}

// A start command of blanks only runs nothing, and nothing would end its
// batch run: it is refused as every other faulty start.
bool StartCommandGiven(Scanner& s)
{
    const std::string text = s.items->startCommand.text.c_str();
    if (text.find_first_not_of(' ') != std::string::npos)
        return true;
    MsgOut(s.session, "Command option 'S' holds no command to run.", 1, 2);
    return false;
}

// One option: s.p is on the letter after the slash.
bool ReadOption(Scanner& s)
{
    char letter = Upper(*s.p);
    if (letter == '\0' || letter == ' ') {
        MsgOut(s.session, "Invalid command option '/' without a letter.", 1, 2);
        return false;
    }
    s.p++;
    CmdLineItems* items = s.items;
    switch (letter) {
    case 'B':
        items->browse = true;
        if (*s.p == '\0' || *s.p == ' ')
            items->browseAlone = true;
        return true; // a name may follow the letter directly
    case 'E':
    case 'Z':
        return true;
    case 'H':
        items->keepOpen = true;
        return true;
    case 'I':
        return StoreValue(s, letter, &items->initialMacro, true);
    case 'L':
        return ReadLocate(s);
    case 'M':
        return StoreValue(s, letter, &items->maxRecLen, true);
    case 'P':
        return StoreValue(s, letter, &items->profile, true);
    case 'R':
        return StoreValue(s, letter, &items->mergeFile, false);
    case 'S':
        return StoreValue(s, letter, &items->startCommand, false) && StartCommandGiven(s);
    case 'X':
        return StoreValue(s, letter, &items->exitMacro, true);
    default:
        MsgOutFmt(s.session, 1, 2, "Invalid command option '%c'.", letter);
        return false;
    }
}

bool ReadName(Scanner& s)
{
    std::string name;
    if (IsQuote(*s.p)) {
        if (!ReadQuoted(s, &name))
            return false;
    } else {
        const char* start = s.p;
        const char* end = s.p;
        while (*s.p != '\0') {
            if (*s.p != ' ') {
                end = ++s.p;
                continue;
            }
            const char* after = s.p;
            while (*after == ' ')
                after++;
            if (*after == '\0' || StartsNextItem(after))
                break;
            s.p = after;
        }
        name.assign(start, static_cast<size_t>(end - start));
    }
    if (name.empty())
        return true; // "" names nothing
    if (s.items->nameCount >= CMDLINE_MAX_NAMES) {
        MsgOutFmt(s.session, 1, 2, "Max number of file names is limited to %d'", CMDLINE_MAX_NAMES);
        return false;
    }
    if (name.size() > PATH_TEXT_MAX) {
        MsgOutFmt(s.session, 1, 2, "Drive+Path+Filename too long '%s'", name.c_str());
        return false;
    }
    s.items->names[s.items->nameCount++].Set(name.c_str());
    return true;
}

// --- Carrying it out --------------------------------------------------------

void ApplyValue(Session* session, const CmdLineValue& value, const char* variable)
{
    if (value.given)
        VarSetValue(session, variable, value.text.c_str());
}

void ApplyOptions(Session* session, const CmdLineItems& items)
{
    if (items.browseAlone)
        VarSetValue(session, "ZBROWSE", "TRUE");
    if (items.keepOpen)
        SessSetKeepOpen(session, 1);
    ApplyValue(session, items.initialMacro, "ZIMACRO");
    ApplyValue(session, items.maxRecLen, "ZMAXRECLEN");
    ApplyValue(session, items.profile, "ZPROFILE");
    ApplyValue(session, items.exitMacro, "ZXMACRO");
}

// A name of the command line as a full path; false after the message.
bool FullName(Session* session, const char* name, char* out, size_t outSize)
{
    char current[PLAT_PATH_MAX] = "";
    if (!PlatCurrentDirectory(current, sizeof current))
        current[0] = '\0';
    if (PathMakeAbsolute(current, name, out, outSize) != PATH_OK) {
        MsgOutFmt(session, 1, 2, "Drive+Path+Filename too long '%s'", name);
        return false;
    }
    if (PathHasDriveOrShare(out))
        return true;
    // Only when the current directory itself could not be read.
    std::string full = VarGetValue(session, "ZDSNPATH");
    if (full.empty())
        full = current;
    if (!full.empty() && full.back() != '\\')
        full += '\\';
    full += out;
    if (full.size() > PATH_TEXT_MAX) {
        MsgOutFmt(session, 1, 2, "Drive+Path+Filename too long '%s'", full.c_str());
        return false;
    }
    TextCopyBounded(out, outSize, full.c_str());
    return true;
}

// /R and /L on the file that has just been opened.
void PositionFirstFile(Session* session, const CmdLineItems& items)
{
    char command[CMDLINE_VALUE_MAX + 16];
    if (items.mergeFile.given && !items.mergeFile.text.empty()) {
        snprintf(command, sizeof command, "MERGEMSG %s", items.mergeFile.text.c_str());
        FrameEditCommand(session, command);
    }
    if (items.line <= 0)
        return;
    snprintf(command, sizeof command, "LOCATE %d", items.line);
    FrameEditCommand(session, command);
    EditTask* task = SessCurrentTask(session);
    if (items.column <= 0 || task == nullptr)
        return;
    int32_t prefix = VarGetInt(session, TaskIsBrowse(task) ? "ZLCMDCOLS.BROWSE" : "ZLCMDCOLS.EDIT");
    TaskSetCursorRow(task, 1);
    TaskSetCursorCol(task, prefix + items.column);
    task->focusPane = FOCUS_EDIT;
    FrameViewGet()->FocusEditArea(session);
}

int OpenNames(Session* session, const CmdLineItems& items)
{
    bool positioned = false;
    for (int i = 0; i < items.nameCount; i++) {
        char full[PATH_TEXT_MAX + 1];
        if (!FullName(session, items.names[i].c_str(), full, sizeof full))
            return -1;
        if (PlatNameUnrepresentable(full)) {
            char shown[PATH_TEXT_MAX + 1];
            PlatNameShown(full, shown, sizeof shown);
            MsgOutFmt(session, 1, 2, "File name '%s' cannot be represented in this system's character set.", shown);
            return -1;
        }
        if (strpbrk(full, "*?") != nullptr || PlatIsDirectory(full)) {
            VarSetValue(session, "ZBROWSE", items.browse ? "TRUE" : "FALSE");
            char command[PATH_TEXT_MAX + 8];
            snprintf(command, sizeof command, "open %s", full);
            ProgramCmdRun(session, command);
            continue;
        }
        int rc = items.browse ? FileBrowseOpen(session, full) : FileEditOpen(session, full);
        if (rc != 0)
            return -1;
        if (!positioned) {
            positioned = true;
            PositionFirstFile(session, items);
        }
    }
    return 0;
}

} // namespace

// Reads the items of a text until its end; false after a reported error.
bool ScanItems(Scanner& s)
{
    for (;;) {
        SkipBlanks(s);
        if (*s.p == '\0')
            return true;
        bool ok;
        if (*s.p == '/') {
            s.p++;
            ok = ReadOption(s);
        } else if (s.p[0] == '"' && s.p[1] == '/') {
            // A shell or a caller that quotes every argument holding a blank
            // sends an option as "/S'EXCLUDE ALL x'": the quotes hold the
            // option, not a file name.
            std::string inner;
            ok = ReadQuoted(s, &inner);
            if (ok) {
                Scanner nested = {s.session, inner.c_str(), s.items};
                ok = ScanItems(nested);
            }
        } else {
            ok = ReadName(s);
        }
        if (!ok)
            return false;
    }
}

int CmdLineScan(Session* session, const char* commandLine, CmdLineItems* items)
{
    if (items == nullptr)
        return -1;
    *items = CmdLineItems{};
    if (commandLine == nullptr)
        return 0;
    Scanner s = {session, commandLine, items};
    return ScanItems(s) ? 0 : -1;
}

namespace {

// Whether the command line gives a start command (/S), looked for without
// reading it: a line whose reading fails before or at its /S is a batch
// run all the same, and ends as one.
bool GivesStartCommand(const char* commandLine)
{
    for (const char* p = commandLine; *p != '\0'; p++) {
        bool itemStart = p == commandLine || p[-1] == ' ' || p[-1] == '\t' || p[-1] == '"';
        if (itemStart && p[0] == '/' && Upper(p[1]) == 'S')
            return true;
    }
    return false;
}

// The start command over no file (a folder's file list, or nothing that
// opened): each of its ';'-separated commands runs through the global
// commands in turn, as the edit commands would have split it. A ';' inside
// quotes belongs to its command.
void RunStartCommandWithoutFile(Session* session, const char* text)
{
    std::string command;
    char quote = '\0';
    for (const char* p = text;; p++) {
        if (*p == '\0' || (*p == ';' && quote == '\0')) {
            if (command.find_first_not_of(' ') != std::string::npos)
                ProgramCmdRun(session, command.c_str());
            command.clear();
            if (*p == '\0')
                return;
            continue;
        }
        if (quote == '\0' && IsQuote(*p))
            quote = *p;
        else if (*p == quote)
            quote = '\0';
        command += *p;
    }
}

} // namespace

int CmdLineParse(Session* session, const char* commandLine)
{
    if (session == nullptr)
        return -1;
    CmdLineItems items;
    if (commandLine != nullptr && GivesStartCommand(commandLine))
        SessSetBatchRun(session, 1);
    int result = CmdLineScan(session, commandLine, &items);
    if (items.startCommand.given)
        SessSetBatchRun(session, 1);
    if (result == 0) {
        ApplyOptions(session, items);
        result = OpenNames(session, items);
    }
    if (result != 0 && SessBatchRun(session)) {
        // A batch run whose start failed ends after its message, and not
        // as a success.
        SessSetBatchFailed(session, 1);
        CmdPost(session, "EXIT");
        return result;
    }
    if (result == 0 && items.startCommand.given && !items.startCommand.text.empty()) {
        if (SessCurrentTask(session) == nullptr) {
            RunStartCommandWithoutFile(session, items.startCommand.text.c_str());
            // Over a file the commands run on and its END ends the run; over
            // no file one that failed ends the run after its message.
            if (SessBatchFailed(session))
                CmdPost(session, "EXIT");
        } else {
            FrameEditCommand(session, items.startCommand.text.c_str());
        }
    }
    return result;
}
