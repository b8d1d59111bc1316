// COMPARE: reading the records, the matcher and the report.
#include "filelist/file_compare.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <strings.h>
#include <unordered_map>

#include "core/messages.h"
#include "core/path_search.h"
#include "core/platform.h"
#include "core/session.h"
#include "core/variables.h"

namespace {

// Compares two text files in three steps: it reads both into linked lists of fixed-width records,
// takes matching blocks out of both lists until none is found, and reports what remains.
// FileCompare drives this, and one CompareState carries the columns, flags and counters through
// the steps. Records still linked in the old list count as deleted, those in the new list as
// inserted. Matching works on integer keys made once, at its first step, so the flags must be
// settled and empty lines dropped before that.
constexpr int kPopup = 1;
constexpr const char* kProfilesPath = "ZPATH.FILEPROFILES";

struct ModeRow {
    const char* name;
    int32_t mode;
};
constexpr ModeRow kModes[] = {
    {"Quick", COMPARE_QUICK},
    {"Summary", COMPARE_SUMMARY},
    {"Full", COMPARE_FULL},
};

void Fail(Session* session, const char* text)
{
    MsgOut(session, text, kPopup, BEEP_EXCLAMATION);
}

// An empty text counts as blank. A tab does not, so a line holding only a tab is no empty line
// here.
bool AllBlanks(const std::string& text)
{
    return text.find_first_not_of(' ') == std::string::npos;
}

// The part of a record that is compared, cut and folded by the flags.
std::string ComparedPart(const CompareState& state, const std::string& text)
{
    // Columns count from 1 and both ends belong to the range: c1 = 3 and c2 = 5 give start 2 and
    // end 5, so three characters are compared.
    const size_t end = std::min(text.size(), static_cast<size_t>(state.c2));
    const size_t start = static_cast<size_t>(state.c1 - 1);
    // A range that begins at or past the end compares as empty. Without this return the unsigned
    // end - start could wrap round to a huge length.
    if (start >= end)
        return std::string();
    std::string part = text.substr(start, end - start);
    // The strip works inside the buffer and leaves the string's size alone, so resize cuts off
    // what lies behind the kept text. Blanks between words still count.
    if (state.ignoreWhitespace)
        part.resize(static_cast<size_t>(StripBlanksTabs(part.data(), static_cast<int>(part.size()))));
    // toupper is defined for unsigned char values and EOF; the cast keeps characters above 127
    // from reaching it as negative numbers.
    if (state.ignoreCase)
        for (char& c : part)
            c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    return part;
}

// A compared part that is too long for the ignore options: shown once, and
// the comparison matches nothing from then on.
bool PartTooLong(Session* session, CompareState& state, const std::string& text)
{
    if (!state.ignoreWhitespace && !state.ignoreCase)
        return false;
    // With c1 = 1, c2 = 1023 gives a part of 1023 characters, which passes, and c2 = 1024 is
    // refused.
    const int part = std::min(static_cast<int>(text.size()), state.c2) - state.c1 + 1;
    if (part <= COMPARE_IGNORE_MAX)
        return false;
    if (!state.error)
        Fail(session, "Not allowed to compare > 1023 chars when IGNORE WHITESPACE or IGNORE CASE set.");
    state.error = true;
    return true;
}

// Reads a whole file as bytes; false when it cannot be opened or read.
bool ReadAll(const char* path, std::string& bytes)
{
    FILE* f = PlatFileOpenShared(path, "rb");
    if (f == nullptr)
        return false;
    char buffer[65536];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, f)) > 0)
        bytes.append(buffer, n);
    // fread returns 0 at the end of the file and on an error alike, so ferror has to tell them
    // apart, and it must be asked before fclose ends the stream.
    const bool ok = ferror(f) == 0;
    fclose(f);
    return ok;
}

// Cuts or pads the line to exactly c2 characters, so a short line equals one with blanks in the
// same columns, and text beyond c2 plays no part. The blank flag looks at columns 1 to c2, not
// only from c1 on.
CompareRecord MakeRecord(const CompareState& state, const char* data, size_t length, int32_t number)
{
    CompareRecord r;
    r.text.assign(data, std::min(length, static_cast<size_t>(state.c2)));
    r.text.resize(static_cast<size_t>(state.c2), ' ');
    r.lineNumber = number;
    r.blank = AllBlanks(r.text);
    return r;
}

// Splits a file into records. The file is read as text: a CR before a line
// feed belongs to the line end. With terminators every line must fit the
// maximum record length; without, a longer line is read as several records.
bool ReadRecords(Session* session, const CompareState& state, const char* path, int maxRecord, bool terminators,
                 CompareList& list)
{
    std::string bytes;
    if (!ReadAll(path, bytes)) {
        MsgOutFmt(session, kPopup, BEEP_EXCLAMATION, "Unable to open '%s' for read.", path);
        return false;
    }
    int32_t number = 0;
    size_t pos = 0;
    while (pos < bytes.size()) {
        size_t end = bytes.find('\n', pos);
        // The last line may lack its line feed and then ends with the file. A line feed as the
        // very last byte leaves pos at the size, so no empty record follows it.
        const size_t lineEnd = end == std::string::npos ? bytes.size() : end;
        size_t length = lineEnd - pos;
        if (end != std::string::npos && length > 0 && bytes[lineEnd - 1] == '\r')
            length--;
        // The line end is already taken off, so the limit counts text only: with a maximum of 80,
        // a line of 80 characters passes and one of 81 fails.
        if (terminators && length > static_cast<size_t>(maxRecord)) {
            MsgOutFmt(session, kPopup, BEEP_EXCLAMATION,
                      "%s, record %d, newline character not found within expected maximum record length.", path,
                      number + 1);
            return false;
        }
        size_t done = 0;
        // Runs at least once, so that an empty line still gives a record. With a maximum of 80 and
        // no terminators, a line of 200 characters becomes records of 80, 80 and 40, each with its
        // own number; one of 160 gives two and no empty third.
        do {
            const size_t chunk = std::min(length - done, static_cast<size_t>(maxRecord));
            list.Append(MakeRecord(state, bytes.data() + pos + done, chunk, ++number));
            done += chunk;
        } while (done < length);
        pos = end == std::string::npos ? bytes.size() : end + 1;
    }
    return true;
}

// Unlinked records keep their place in the vector, and the others keep their line numbers, so the
// report still names the lines as they stand in the file. The dropped ones appear neither in a
// match nor in the report.
void DropBlankRecords(CompareList& list)
{
    for (int32_t i = list.first; i >= 0;) {
        const int32_t next = list.records[static_cast<size_t>(i)].next;
        if (list.records[static_cast<size_t>(i)].blank)
            list.Remove(i);
        i = next;
    }
}

// Gives equal compared parts equal keys, so that the matcher looks at the
// new records equal to an old one only.
void AssignKeys(CompareState& state, CompareList& oldList, CompareList& newList)
{
    // One map serves both lists, so a key stands for the same part in either. The parts A, B, A
    // get the keys 0, 1, 0: the size is taken before the new part goes in, and emplace leaves the
    // key of a known part alone.
    std::unordered_map<std::string, int32_t> keys;
    for (CompareList* list : {&oldList, &newList})
        for (CompareRecord& r : list->records) {
            auto [it, added] = keys.emplace(ComparedPart(state, r.text), static_cast<int32_t>(keys.size()));
            r.key = it->second;
        }
}

// Follows the links instead of the vector, so dropped lines are not entered. Each key's indexes
// come out in file order, which the matcher relies on to prefer the earliest of equally long runs.
void IndexByKey(CompareList& list)
{
    if (list.indexed)
        return;
    for (int32_t i = list.first; i >= 0; i = list.records[static_cast<size_t>(i)].next)
        list.byKey[list.records[static_cast<size_t>(i)].key].push_back(i);
    list.indexed = true;
}

// Equal lines from (o, n) on, while both files go on with their next line.
int32_t RunLength(const CompareList& oldList, const CompareList& newList, int32_t o, int32_t n)
{
    // The caller has already found equal keys at o and n, so the count starts at 1.
    int32_t length = 1;
    for (;;) {
        const CompareRecord& a = oldList.records[static_cast<size_t>(o)];
        const CompareRecord& b = newList.records[static_cast<size_t>(n)];
        if (a.next < 0 || b.next < 0)
            return length;
        const CompareRecord& a2 = oldList.records[static_cast<size_t>(a.next)];
        const CompareRecord& b2 = newList.records[static_cast<size_t>(b.next)];
        if (a2.lineNumber != a.lineNumber + 1 || b2.lineNumber != b.lineNumber + 1 || a2.key != b2.key)
            return length;
        o = a.next;
        n = b.next;
        length++;
    }
}

// Tried records are passed over, not unlinked, because the report still has to list them as
// deleted. Returns -1 at the end of the list.
int32_t NextUntried(const CompareList& list, int32_t i)
{
    while (i >= 0 && list.records[static_cast<size_t>(i)].tried)
        i = list.records[static_cast<size_t>(i)].next;
    return i;
}

void RemoveBlock(CompareList& list, int32_t start, int32_t length)
{
    for (int32_t k = 0; k < length && start >= 0; k++) {
        const int32_t next = list.records[static_cast<size_t>(start)].next;
        list.Remove(start);
        start = next;
    }
}

void AppendLine(std::string& report, const std::string& line)
{
    report += line;
    report += '\n';
}

const char* OnOff(bool on)
{
    return on ? "(ON)" : "(OFF)";
}

std::string Header(const CompareState& state, const char* oldPath, const char* newPath)
{
    std::string r;
    AppendLine(r, "");
    AppendLine(r, "------------");
    AppendLine(r, "File Compare");
    AppendLine(r, "------------");
    AppendLine(r, "");
    AppendLine(r, std::string("Report:   ") + CompareModeName(state.mode));
    AppendLine(r, std::string("Options:  IgnoreWhitespace") + OnOff(state.ignoreWhitespace) + ", IgnoreEmptyLines" +
                      OnOff(state.ignoreEmptyLines) + ", IgnoreCase" + OnOff(state.ignoreCase));
    AppendLine(r, "Columns:  " + std::to_string(state.c1) + " through " + std::to_string(state.c2));
    AppendLine(r, "");
    AppendLine(r, std::string("New file: ") + newPath);
    AppendLine(r, std::string("Old file: ") + oldPath);
    AppendLine(r, "");
    return r;
}

// "1 line", "2 lines": a count of lines as the summary reads it.
std::string Lines(int32_t count)
{
    return std::to_string(count) + (count == 1 ? " line" : " lines");
}

// Counts while it lists, in mode Summary too, where CompareReportLine adds nothing. Both walks
// must therefore be over before the summary line is formed.
std::string ReportText(CompareState& state, const CompareList& oldList, const CompareList& newList,
                       const char* oldPath, const char* newPath)
{
    std::string r = Header(state, oldPath, newPath);
    for (int32_t i = oldList.first; i >= 0; i = oldList.records[static_cast<size_t>(i)].next) {
        state.deleted++;
        CompareReportLine(state, "DELETED", r, oldList.records[static_cast<size_t>(i)]);
    }
    if (state.mode == COMPARE_FULL)
        AppendLine(r, "");
    for (int32_t i = newList.first; i >= 0; i = newList.records[static_cast<size_t>(i)].next) {
        state.inserted++;
        CompareReportLine(state, "INSERTED", r, newList.records[static_cast<size_t>(i)]);
    }
    if (state.mode == COMPARE_FULL)
        AppendLine(r, "");
    // Asked before the counts: after an abort nothing was matched, so both lists are still whole
    // and their counts say nothing about the files.
    if (state.error) {
        AppendLine(r, "Compare aborted due to error");
    } else if (state.deleted == 0 && state.inserted == 0) {
        AppendLine(r, "Summary: all lines matched");
    } else {
        // The fixed text takes 41 characters and a count at most 16, as in "2147483647 lines", so
        // the line never exceeds 89 characters.
        char line[160];
        snprintf(line, sizeof line, "Summary:  %s deleted,  %s inserted,  %s matched", Lines(state.deleted).c_str(),
                 Lines(state.inserted).c_str(), Lines(state.matched).c_str());
        AppendLine(r, line);
    }
    AppendLine(r, "");
    AppendLine(r, "-------------");
    AppendLine(r, "End of Report");
    AppendLine(r, "-------------");
    AppendLine(r, "");
    return r;
}

// Writes the report into the first folder of the profiles' path list. The
// whole text goes out or the comparison fails: a report that is missing or
// cut short is never taken for the result.
bool WriteReport(Session* session, const std::string& text, std::string* reportPath)
{
    FILE* f = FileOpenByPath(session, kProfilesPath, COMPARE_REPORT_NAME, "wb");
    if (f == nullptr) {
        Fail(session, "Unable to open compare report file COMPARE.TXT");
        return false;
    }
    const bool written = fwrite(text.data(), 1, text.size(), f) == text.size();
    // fclose writes out what is still buffered, so a full disk may show only here. It is a
    // statement of its own so that the file is closed after a short fwrite as well.
    const bool closed = fclose(f) == 0;
    char path[PATH_SEARCH_MAX + 1];
    PathSearchFile(session, kProfilesPath, COMPARE_REPORT_NAME, path, sizeof path);
    if (!written || !closed) {
        if (path[0] != '\0')
            PlatFileDelete(path);
        Fail(session, "Error writing compare report file COMPARE.TXT");
        return false;
    }
    if (reportPath != nullptr)
        *reportPath = path;
    return true;
}

void QuickAnswer(Session* session, const CompareList& oldList, const CompareList& newList)
{
    if (oldList.first >= 0)
        MsgOutFmt(session, kPopup, BEEP_EXCLAMATION, "Quick file compare result: mismatch on old file line %d.",
                  oldList.records[static_cast<size_t>(oldList.first)].lineNumber);
    else if (newList.first >= 0)
        Fail(session, "Quick file compare result: mismatch on last old file line + 1.");
    else
        Fail(session, "Quick file compare result: files match.");
}

} // namespace

// The links are indexes, not pointers, because push_back may move the records in memory. The
// caller's prev and next are overwritten.
void CompareList::Append(CompareRecord record)
{
    const int32_t index = static_cast<int32_t>(records.size());
    record.prev = last;
    record.next = -1;
    records.push_back(std::move(record));
    if (last >= 0)
        records[static_cast<size_t>(last)].next = index;
    else
        first = index;
    last = index;
    left++;
}

// A second removal does nothing; otherwise left would go down twice and old links would be written
// back into the neighbours. The entry in byKey stays, which is why the matcher tests removed.
void CompareList::Remove(int32_t index)
{
    CompareRecord& r = records[static_cast<size_t>(index)];
    if (r.removed)
        return;
    if (r.prev >= 0)
        records[static_cast<size_t>(r.prev)].next = r.next;
    else
        first = r.next;
    if (r.next >= 0)
        records[static_cast<size_t>(r.next)].prev = r.prev;
    else
        last = r.prev;
    r.removed = true;
    left--;
}

int32_t CompareModeOf(const char* text)
{
    for (const ModeRow& row : kModes)
        if (text != nullptr && strcasecmp(text, row.name) == 0)
            return row.mode;
    return COMPARE_FULL;
}

const char* CompareModeName(int32_t mode)
{
    for (const ModeRow& row : kModes)
        if (row.mode == mode)
            return row.name;
    return "Full";
}

int StripBlanksTabs(char* text, int length)
{
    if (text == nullptr || length <= 0)
        return 0;
    int start = 0;
    while (start < length && (text[start] == ' ' || text[start] == '\t'))
        start++;
    int end = length;
    // Stopping at start makes a text of blanks only come out as length 0. For "  ab " start is 2
    // and end is 4, so two characters are kept.
    while (end > start && (text[end - 1] == ' ' || text[end - 1] == '\t'))
        end--;
    const int kept = end - start;
    if (start > 0)
        memmove(text, text + start, static_cast<size_t>(kept));
    // The terminator is written only when the text became shorter, so a buffer of exactly length
    // characters is not written past its end.
    if (kept < length)
        text[kept] = '\0';
    return kept;
}

void FileSpecSplit(Session* session, std::string& directory, std::string& mask, const char* fileSpec)
{
    const std::string root = session != nullptr ? SessInstallRoot(session) : "C:\\";
    const std::string spec = fileSpec != nullptr ? fileSpec : "";
    mask = "*.*";
    if (spec.empty()) {
        directory = root;
        return;
    }
    // Whichever comes last decides, so a dot in a folder name is not taken for a file type:
    // C:\my.dir\file keeps "*.*", while C:\a\b.txt gives "*.txt" and the folder C:\a.
    const size_t mark = spec.find_last_of("\\.");
    if (mark != std::string::npos && spec[mark] == '.')
        mask = "*." + spec.substr(mark + 1);
    const size_t slash = mark == std::string::npos ? std::string::npos : spec.rfind('\\', mark);
    if (slash == std::string::npos) {
        directory = root;
        return;
    }
    // In C:\b.txt the backslash follows the colon, so it is kept and the folder is C:\. A bare C:
    // would mean the drive's current folder.
    const bool driveRoot = slash > 0 && spec[slash - 1] == ':';
    directory = spec.substr(0, driveRoot ? slash + 1 : slash);
}

int CompareLinesEqual(Session* session, CompareState& state, const CompareRecord& oldRecord,
                      const CompareRecord& newRecord)
{
    const bool oldShort = static_cast<int>(oldRecord.text.size()) < state.c1;
    const bool newShort = static_cast<int>(newRecord.text.size()) < state.c1;
    if (oldShort || newShort)
        return oldShort && newShort && !state.error ? 1 : 0;
    if (PartTooLong(session, state, oldRecord.text) || PartTooLong(session, state, newRecord.text) || state.error)
        return 0;
    return ComparedPart(state, oldRecord.text) == ComparedPart(state, newRecord.text) ? 1 : 0;
}

// With old lines A B C and new lines A X B C, the first step removes A from both, the second
// removes the run B C, and the third finds the old list empty and returns 1. X stays behind as
// inserted, with three lines matched.
int CompareMatchBlock(Session* session, CompareState& state, CompareList& oldList, CompareList& newList)
{
    if (state.error || newList.first < 0)
        return 1;
    // Made on the first call only. Removals leave the keys valid, but a later change of columns or
    // flags would not reach them.
    if (!newList.indexed) {
        AssignKeys(state, oldList, newList);
        IndexByKey(newList);
    }
    CompareRun best;
    for (int32_t o = NextUntried(oldList, oldList.first); o >= 0;) {
        CompareRecord& old = oldList.records[static_cast<size_t>(o)];
        bool blankAtLast = false;
        auto found = newList.byKey.find(old.key);
        if (found != newList.byKey.end()) {
            for (int32_t n : found->second) {
                if (newList.records[static_cast<size_t>(n)].removed)
                    continue;
                const int32_t length = RunLength(oldList, newList, o, n);
                // A single blank line is no match by itself, since blank lines turn up anywhere
                // and would tie unrelated places together. As part of a longer run it counts.
                if (length == 1 && old.blank) {
                    blankAtLast = n == newList.last;
                    continue;
                }
                if (length > best.length)
                    best = {o, n, length};
                if (n == newList.last)
                    break;
            }
        }
        if (best.length > 0 && !blankAtLast)
            break;
        // The lists only shrink, so an old line without a match now cannot gain one later. The
        // mark spares the following steps from looking at it again.
        old.tried = true;
        o = NextUntried(oldList, old.next);
    }
    (void)session;
    if (best.length == 0)
        return 1;
    state.matched += best.length;
    RemoveBlock(oldList, best.oldIndex, best.length);
    RemoveBlock(newList, best.newIndex, best.length);
    return 0;
}

void CompareReportLine(const CompareState& state, const char* kind, std::string& report, const CompareRecord& record)
{
    if (state.mode != COMPARE_FULL)
        return;
    // Six digits at least, as in "D 000012 '". A ten-digit number makes 14 characters, which still
    // fits with the terminator.
    char head[16];
    snprintf(head, sizeof head, "%c %06d '", strcmp(kind, "DELETED") == 0 ? 'D' : 'I', record.lineNumber);
    report += head;
    report.append(record.text, 0, COMPARE_REPORT_TEXT_MAX);
    report += "'\n";
}

int FileCompare(Session* session, const char* oldPath, const char* newPath, int c1, int c2, std::string* reportPath)
{
    CompareState state;
    state.c1 = c1;
    state.c2 = c2;
    // atoi gives 0 for a text without a number, which is refused here for any c2 above 0.
    const int maxRecord = atoi(VarGetValue(session, "ZCOMP.MAXRECLEN"));
    if (maxRecord < c2) {
        Fail(session, "Max record length must be equal or greater than end column.");
        return -1;
    }
    const bool terminators = strcmp(VarGetValue(session, "ZCOMP.TERMINATORS"), "TRUE") == 0;
    CompareList oldList, newList;
    if (!ReadRecords(session, state, oldPath, maxRecord, terminators, oldList) ||
        !ReadRecords(session, state, newPath, maxRecord, terminators, newList))
        return -1;
    state.mode = CompareModeOf(VarGetValue(session, "ZCOMP.MODE"));
    // Quick leaves the three flags false and so compares exactly. PartTooLong then cannot set the
    // error flag, and QuickAnswer needs no case for it.
    if (state.mode != COMPARE_QUICK) {
        state.ignoreWhitespace = strcmp(VarGetValue(session, "ZCOMP.IGNORE.WHITESPACE"), "TRUE") == 0;
        state.ignoreEmptyLines = strcmp(VarGetValue(session, "ZCOMP.IGNORE.EMPTYLINES"), "TRUE") == 0;
        state.ignoreCase = strcmp(VarGetValue(session, "ZCOMP.IGNORE.CASE"), "TRUE") == 0;
    }
    if (state.ignoreEmptyLines) {
        DropBlankRecords(oldList);
        DropBlankRecords(newList);
    }
    // Every record is c2 characters long, so one record tells whether the
    // compared part is too long for the ignore options.
    if (!oldList.records.empty())
        PartTooLong(session, state, oldList.records.front().text);
    // Each step that returns 0 takes at least one record out of each list, so the loop ends. With
    // the error flag set, the first step already returns 1.
    while (CompareMatchBlock(session, state, oldList, newList) == 0) {
    }
    if (state.mode == COMPARE_QUICK) {
        QuickAnswer(session, oldList, newList);
        return 0;
    }
    const std::string text = ReportText(state, oldList, newList, oldPath, newPath);
    return WriteReport(session, text, reportPath) ? 0 : -1;
}
