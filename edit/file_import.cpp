// IMPORT and COPYL.
#include "edit/file_import.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/colorize.h"
#include "core/edit_file.h"
#include "core/edit_task.h"
#include "core/file_profile.h"
#include "core/front_end.h"
#include "core/line_record.h"
#include "core/paths.h"
#include "core/platform.h"
#include "core/session.h"
#include "core/variables.h"

namespace {

// Copies a range of records from another file into the task, in front of a destination line.
// CmdImport takes the destination from the cursor, CmdCopyL from a pending A or B mark, and both
// fall back to the bottom line of an empty file. Operands come from the command or from a dialog,
// and ImportInto parses them, opens the file and reads, converts and inserts record by record.
// Since each record goes in front of the same destination, the file's order is kept.
constexpr int kPopup = 1;
// MaxRecLen grows in steps of this size, not to the exact length of the long record.
constexpr int32_t kRecLenStep = 256;

void Refuse(EditTask* task, const char* text)
{
    TaskMessage(task, text, kPopup, BEEP_EXCLAMATION);
}

// A null line is taken as LINE_NONE and so is not a hex line.
bool IsHexLine(const LineRecord* line)
{
    const int kind = line != nullptr ? LineGetType(line) : LINE_NONE;
    return kind == LINE_HEX_HIGH || kind == LINE_HEX_LOW || kind == LINE_HEX_SEPARATOR;
}

// The bottom-of-file line when the task holds no line but the two end lines.
LineRecord* EmptyFileBottom(EditTask* task)
{
    // Gives null as soon as one other line stands between the two end lines. The bottom line can
    // serve as a destination because records go in front of it.
    LineRecord* top = TaskFirstLine(task);
    LineRecord* next = top != nullptr ? LineBelow(top) : nullptr;
    return next != nullptr && LineGetType(next) == LINE_BOTTOM ? next : nullptr;
}

// The operands after parsing. The defaults ask for the whole file as data lines; numbers counts
// the numeric operands seen, which tells a range from a single start line.
struct ImportParms {
    bool asNotes = false;
    int32_t first = 1;
    int32_t last = 0; // 0: to the end of the file
    int numbers = 0;
    bool zero = false;
    std::string name;
};

// Splits the operands at blanks and takes them in any order. For example, "my file.txt" in quotes
// followed by 5 10 asnotes gives that name, first 5, last 10 and note lines. A single 5 leaves
// last at 0, so the import runs from record 5 to the end.
ImportParms ParseOperands(const char* text)
{
    ImportParms parms;
    const char* p = text;
    while (*p != '\0') {
        while (*p == ' ')
            p++;
        if (*p == '\0')
            break;
        if (*p == '"' || *p == '\'') {
            const char quote = *p++;
            const char* end = strchr(p, quote);
            // Without a closing quote the name takes in the rest of the text.
            if (end == nullptr)
                end = p + strlen(p);
            parms.name.assign(p, static_cast<size_t>(end - p));
            p = *end != '\0' ? end + 1 : end;
            // A quoted text is not tested as a number or keyword, so a file called 123 can be
            // named by quoting it.
            continue;
        }
        const char* start = p;
        while (*p != '\0' && *p != ' ')
            p++;
        std::string word(start, static_cast<size_t>(p - start));
        if (word.compare(0, 7, "asnotes") == 0 || word.compare(0, 7, "ASNOTES") == 0) {
            // Nine digits are the limit because 999999999 still fits in 32 bits; a longer run of
            // digits is taken as a file name.
            parms.asNotes = true;
        } else if (word.find_first_not_of("0123456789") == std::string::npos && word.size() <= 9) {
            const int32_t n = static_cast<int32_t>(atol(word.c_str()));
            // Only remembered here; ImportInto refuses it before the file is opened.
            if (n == 0)
                parms.zero = true;
            // The first number is the start, and a later one is the end.
            if (parms.numbers++ == 0)
                parms.first = n;
            else
                parms.last = n;
        } else {
            // When several names are given, the last one counts.
            parms.name = word;
        }
    }
    return parms;
}

// One record of a variable-format file: the bytes up to the line end (CR LF
// or LF). False at the end of the file.
bool ReadRecord(FILE* file, std::string& record)
{
    record.clear();
    // The character is held as an int so that a byte of 0xFF stays different from EOF.
    int c = getc(file);
    // The end is reported only when no byte is left. An empty line still has its LF and comes back
    // as an empty record with true.
    if (c == EOF)
        return false;
    // Text after the last LF is returned as a record too, and the next call then finds the end.
    while (c != EOF && c != '\n') {
        record += static_cast<char>(c);
        c = getc(file);
    }
    // One CR is taken off the end; a CR elsewhere in the record stays as data.
    if (!record.empty() && record.back() == '\r')
        record.pop_back();
    return true;
}

// Reads the next length bytes whatever they are, line ends included. A shorter rest at the end of
// the file is returned at its real size, and false means that no byte was read.
bool ReadFixedRecord(FILE* file, std::string& record, int32_t length)
{
    record.assign(static_cast<size_t>(length), ' ');
    const size_t got = fread(&record[0], 1, static_cast<size_t>(length), file);
    record.resize(got);
    return got > 0;
}

// Replaces tabs by blanks up to the next multiple of tabsIn, which must be above zero because it
// is a divisor. With tabsIn 8, "ab", a tab and "c" give six blanks after "ab", and "c" lands in
// column 9.
std::string ExpandTabs(const std::string& in, int32_t tabsIn, int32_t maxRec)
{
    std::string out;
    for (char c : in) {
        if (c == '\t') {
            // At least one blank is added, so a tab that already stands on a stop moves on to the
            // next one.
            do
                out += ' ';
            while (static_cast<int32_t>(out.size()) % tabsIn != 0);
        } else {
            out += c;
        }
    }
    if (static_cast<int32_t>(out.size()) > maxRec)
        out.resize(static_cast<size_t>(maxRec));
    return out;
}

// A record too long for the task: MaxRecLen grows when the profile allows,
// else the import ends. False when it ends.
bool MakeRoom(EditTask* task, int32_t length)
{
    FileProfile* profile = task->profile;
    if (profile == nullptr || profile->autoIncreaseRecLen == 0) {
        Refuse(task, "Import file contains a record which exceeds maxiumum record length, import terminated.");
        return false;
    }
    // From 80, a record of 300 needs one step to 336, and one of 600 needs three: 336, 592, 848.
    // The last step is cut at PROF_MAXRECLEN_MAX.
    while (profile->maxRecLen < length && profile->maxRecLen < PROF_MAXRECLEN_MAX) {
        // A right bound that stood at the record length moves along with it; a bound set elsewhere
        // stays where it is.
        const bool boundFollows = profile->boundRight == profile->maxRecLen;
        profile->maxRecLen = std::min(profile->maxRecLen + kRecLenStep, PROF_MAXRECLEN_MAX);
        if (boundFollows)
            profile->boundRight = profile->maxRecLen;
    }
    // The loop can also stop at the upper limit with the record still too long.
    if (profile->maxRecLen < length) {
        Refuse(task, "Import file contains a record which exceeds maxiumum record length, import terminated.");
        return false;
    }
    // The grown length is saved before the user is told about it.
    FileProfileSave(TaskSession(task), profile, 0);
    if (profile->autoIncreaseNotify != 0)
        TaskMessageFmt(task, kPopup, BEEP_ASTERISK,
                       "File '%s' has record which exceeds 'MaxRecordLength'.\n\nIncreased 'MaxRecordLength' to %d in "
                       "file profile %s.",
                       task->fileName, profile->maxRecLen, profile->name);
    return true;
}

LineRecord* InsertRecord(EditTask* task, const std::string& record, bool asNote, LineRecord* before)
{
    // The length is passed along with the data, so a zero byte inside a record does not end it.
    LineRecord* line = LineNew(task, record.data(), static_cast<int32_t>(record.size()));
    if (line == nullptr)
        return nullptr;
    LineSetType(line, asNote ? LINE_NOTE : LINE_DATA);
    LineSetVisible(line, 1);
    // Padding is for data lines under a profile that asks for it; a note keeps its own length. It
    // is done before the line is coloured.
    if (!asNote && task->profile != nullptr && task->profile->padBlanks != 0 &&
        LineGetLength(line) < TaskMaxRecLen(task))
        LinePadToLength(task, line, TaskMaxRecLen(task));
    TaskInsertLineBefore(task, before, line);
    if (!asNote) {
        LineColorize(task, line);
        if (TaskHexMode(task))
            TaskInsertHexLines(task, line);
    }
    return line;
}

// Opens the import file after its checks; null after a refusal.
FILE* OpenImportFile(EditTask* task, const std::string& name, char* path, size_t pathSize)
{
    // No usable path came out, so the message shows the name as given; the later ones show the
    // full path.
    if (PathMakeAbsolute(task->directory, name.c_str(), path, pathSize) < 0 || path[0] == '\0') {
        TaskMessageFmt(task, kPopup, BEEP_EXCLAMATION, "'%s' does not exist or is not accessible.", name.c_str());
        return nullptr;
    }
    if (!PlatFileExists(path)) {
        TaskMessageFmt(task, kPopup, BEEP_EXCLAMATION, "'%s' does not exist or is not accessible.", path);
        return nullptr;
    }
    if (PlatIsDirectory(path)) {
        Refuse(task, "Not allowed to specify directory only.");
        return nullptr;
    }
    PlatFileInfo info;
    // The call serves as a check that the file can be queried; the details it returns are not
    // used.
    if (!PlatFileStat(path, &info)) {
        TaskMessageFmt(task, kPopup, BEEP_EXCLAMATION, "Unable to get status for '%s'", path);
        return nullptr;
    }
    // Binary mode keeps the bytes unchanged: ReadRecord handles CR itself, and fixed records
    // depend on exact byte counts.
    FILE* file = PlatFileOpenShared(path, "rb");
    if (file == nullptr)
        TaskMessageFmt(task, kPopup, BEEP_EXCLAMATION, "Unable to open for read '%s'", path);
    return file;
}

int ImportInto(EditTask* task, const char* operands, LineRecord* destination)
{
    // Records go in front of the destination and nothing may stand above the top line, so the line
    // below it is used.
    if (LineGetType(destination) == LINE_TOP && LineBelow(destination) != nullptr)
        destination = LineBelow(destination);
    // Moves up to the line the hex lines belong to, since inserting among them would part them
    // from it.
    while (IsHexLine(destination) && LineAbove(destination) != nullptr)
        destination = LineAbove(destination);
    const ImportParms parms = ParseOperands(operands);
    if (parms.zero) {
        Refuse(task, "Start/end line number must be >= 1.");
        return -1;
    }
    // Checked only when an end was given. Equal numbers are allowed: 5 5 imports the fifth record
    // alone.
    if (parms.numbers >= 2 && parms.last < parms.first) {
        Refuse(task, "End line number must be >= start line number.");
        return -1;
    }
    char path[PATH_TEXT_MAX + 1];
    FILE* file = OpenImportFile(task, parms.name, path, sizeof path);
    if (file == nullptr)
        return -1;
    // Noted before the inserts, because it decides below whether the screen has to move.
    const bool wasTop = TaskTopLine(task) == destination;
    const bool fixed = TaskRecfm(task) == RECFM_FIXED;
    const int32_t tabsIn = task->profile != nullptr ? task->profile->tabsIn : 0;
    std::string record;
    int32_t read = 0;
    LineRecord* firstNew = nullptr;
    for (;;) {
        // Tested before reading, so nothing past the end record is read. With 3 5, records 1 and 2
        // are read and skipped, 3 to 5 are inserted, and the loop ends with read at 5.
        if (parms.last > 0 && read >= parms.last)
            break;
        const bool got = fixed ? ReadFixedRecord(file, record, TaskMaxRecLen(task)) : ReadRecord(file, record);
        if (!got)
            break;
        read++;
        if (read < parms.first)
            continue;
        // Tabs are expanded in variable-format files only, and only with a tab width set; a fixed
        // record keeps its bytes in their columns.
        if (!fixed && tabsIn > 0 && record.find('\t') != std::string::npos)
            record = ExpandTabs(record, tabsIn, TaskMaxRecLen(task));
        // A fixed record is read at no more than the record length, so this concerns variable
        // records. When MakeRoom refuses, the loop ends and the lines inserted so far stay.
        if (static_cast<int32_t>(record.size()) > TaskMaxRecLen(task) && !MakeRoom(task, static_cast<int32_t>(record.size())))
            break;
        LineRecord* line = InsertRecord(task, record, parms.asNotes, destination);
        if (line == nullptr)
            break;
        if (firstNew == nullptr)
            firstNew = line;
    }
    fclose(file);
    // Here read is the number of records found: a start of 10 in a file of 4 records ends with 4
    // and gets this message, as does an empty file with the default start of 1.
    if (read < parms.first) {
        Refuse(task, "Start line number is not in file.");
    } else if (wasTop && firstNew != nullptr) {
        // The new lines stand above the old top line and would be off the screen without this.
        TaskSetTopLine(task, firstNew);
    }
    TaskFrameFill(task);
    TaskSetRepaint(task, 1);
    TaskNextChangeGen(task);
    return 0;
}

// Operands made of blanks count as none and bring up the dialog, whose answer is read from
// ZIMPORTPARMS. An empty result means there is nothing to import, and both callers then end with
// 0.
std::string OperandOrDialog(EditTask* task, const char* operands)
{
    if (operands != nullptr && operands[strspn(operands, " ")] != '\0')
        return operands;
    Session* session = TaskSession(task);
    if (session == nullptr || session->frontEnd == nullptr)
        return "";
    session->frontEnd->RunCommand(session, "DIALOG IMPORT", 0);
    const char* value = VarGetValue(session, "ZIMPORTPARMS");
    return value != nullptr ? value : "";
}

} // namespace

int CmdImport(EditTask* task, const char* operands)
{
    if (task == nullptr)
        return -1;
    if (TaskIsBrowse(task)) {
        Refuse(task, "In BROWSE, no modify allowed");
        return -1;
    }
    // The records go in front of the cursor line. Without one, only a file with no lines of its
    // own has an obvious place for them.
    LineRecord* destination = TaskCursorLine(task);
    if (destination == nullptr)
        destination = EmptyFileBottom(task);
    if (destination == nullptr) {
        Refuse(task, "Put cursor on data line where lines are to be inserted.");
        return -1;
    }
    const std::string text = OperandOrDialog(task, operands);
    if (text.find_first_not_of(' ') == std::string::npos)
        return 0;
    // The dialog may have moved on: the destination is looked up again.
    if (TaskCursorLine(task) != nullptr)
        destination = TaskCursorLine(task);
    return ImportInto(task, text.c_str(), destination);
}

int CmdCopyL(EditTask* task, const char* operands)
{
    if (task == nullptr)
        return -1;
    if (TaskIsBrowse(task)) {
        Refuse(task, "In BROWSE, no modify allowed");
        return -1;
    }
    // A front end with a COPYL panel of its own shows it first; its commit
    // runs COPYL again with the operands, at the A or B still pending.
    Session* session = TaskSession(task);
    const bool noOperand = operands == nullptr || operands[strspn(operands, " ")] == '\0';
    // Returns before the A or B mark is touched, because the second run still needs it.
    if (noOperand && session != nullptr && session->frontEnd != nullptr &&
        session->frontEnd->MissingFileName(session, "COPYL") == NAME_PANEL_SHOWN)
        return 0;
    LineRecord* destination = nullptr;
    // A is looked at first, so it decides when both marks are set, and the B mark then stays
    // pending.
    if (task->aLine != nullptr) {
        LineRecord* a = task->aLine;
        LineSetPrefixCmd(a, "");
        task->aLine = nullptr;
        task->aCount = 0;
        destination = LineBelow(a);
        // Records go in front of the destination, so "after A" means in front of the next shown
        // line. Hidden lines and hex lines below A are passed over and stay next to it.
        while (destination != nullptr && (!LineIsVisible(destination) || IsHexLine(destination)))
            destination = LineBelow(destination);
    } else if (task->bLine != nullptr) {
        // "Before B" is the marked line itself, with no search needed.
        destination = task->bLine;
        LineSetPrefixCmd(destination, "");
        task->bLine = nullptr;
        task->bCount = 0;
    } else {
        destination = EmptyFileBottom(task);
    }
    if (destination == nullptr) {
        Refuse(task, "Use A or B line command to set destination for COPYL.");
        return -1;
    }
    // Row 0 means the destination is not on the screen. Making it the top line also lets
    // ImportInto see it there and move the screen to the first new line.
    if (TaskRowOfLine(task, destination) == 0) {
        TaskSetTopLine(task, destination);
        TaskFrameFill(task);
    }
    TaskSetCursorToLine(task, destination);
    const std::string text = OperandOrDialog(task, operands);
    if (text.find_first_not_of(' ') == std::string::npos)
        return 0;
    return ImportInto(task, text.c_str(), destination);
}
