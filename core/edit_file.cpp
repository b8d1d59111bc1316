// Reading an edited file into the data lines of a task and writing it back.
//
// Reading goes buffer by buffer: each buffer read is cut completely into
// records, an incomplete record at its end is carried over to the next
// read. Saving writes the lines into a temporary file next to the original
// and puts it in the original's place (after the backup) only once every
// byte is on disk, so a failed save never damages what was there.
#include "edit_file.h"

#include <algorithm>
#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <strings.h>
#include <new>
#include <string>
#include <unordered_map>
#include <vector>

#include "byte_search.h"
#include "code_pages.h"
#include "color_profile.h"
#include "colorize.h"
#include "edit_task.h"
#include "file_profile.h"
#include "fixed_text.h"
#include "line_record.h"
#include "memory.h"
#include "messages.h"
#include "platform.h"
#include "session.h"
#include "variables.h"

// The file's bytes of the records the display could not show as they are,
// by the line each made (see EditFileReader::originals).
struct EditFileOriginals {
    std::unordered_map<const LineRecord*, std::string> bytes;
};

namespace {

// The reasons, as the words after "SAVE disabled" say them.
constexpr const char* kSaveOffReasons[] = {
    "",
    "the file is open for EDIT in this session already",
    "the file is held by another session or program",
    "the file is read-only",
    "the system refuses write access to the file",
    "the file was not read to its end",
};

// ": <reason>" for a known reason, else "".
std::string ReasonSuffix(const EditTask* task)
{
    const char* reason = EditFileSaveOffReason(task);
    return reason[0] != '\0' ? std::string(": ") + reason : std::string();
}

} // namespace

const char* EditFileSaveOffReason(const EditTask* task)
{
    const int32_t why = task != nullptr ? task->saveOffWhy : SAVE_OFF_UNSAID;
    if (why < 0 || why >= static_cast<int32_t>(std::size(kSaveOffReasons)))
        return "";
    return kSaveOffReasons[why];
}

void EditFileTellSaveDisabled(EditTask* task)
{
    TaskMessageFmt(task, 0, BEEP_ASTERISK, "SAVE disabled, file not written%s", ReasonSuffix(task).c_str());
}

namespace {

constexpr const char* kBottomText = "*** Bottom of File ***";
constexpr const char* kAbortedText = "*** File Load Aborted ***";
constexpr const char* kLoadingTitle = "Loading file, press ESC to abort";
constexpr const char* kTempSuffix = ".$ryx$";     // the new contents while they are written
constexpr const char* kAsideSuffix = ".$ryxold$"; // the original while the new one takes its place
// A save's temporary is "<name>.$ryx$", or where a file or folder of that
// name lies already, "<name>.$ryx1$" up to "<name>.$ryx9$" (see
// OpenOwnTemporary); the open of a file looks for all of them (and for
// the ".$ryxold$" of older versions) beside it.
constexpr const char* kLeftoverStem = ".$ryx";

constexpr int32_t kBufferMin = 8192;
constexpr int32_t kFixedBufferMax = 64000;
constexpr int32_t kFixedBufferRecords = 50;
constexpr int32_t kOverflowStep = 4096;
constexpr int32_t kCobolIndent = 6;
constexpr int32_t kCobolContinuation = 74;
constexpr int kBackupPairs = 14;
constexpr int kPathText = TASK_TEXT_FIELD + 32;
constexpr char kEofByte = 0x1A;

// A work buffer of the record conversion: it grows to the longest record
// met and lives as long as the process, shared by every file.
struct WorkBuffer {
    char* bytes;
    int32_t capacity;
};

WorkBuffer g_translated; // a record translated from EBCDIC
WorkBuffer g_expanded;   // a record with its TABs expanded
WorkBuffer g_shown;      // a kept record as its line shows it, at a save
WorkBuffer g_output;     // a record as it is written
WorkBuffer g_writeBlock; // the bytes of a save on their way to the file

// A save writes through a block larger than the read buffer: every write
// call has a cost of its own, so the fewer the better.
constexpr int32_t kWriteBlock = 256 * 1024;

// Set by the translation of a record from EBCDIC when the display cannot
// show some of its codes as themselves.
bool g_recordLossy = false;

// Set when a line could not be made during a read (the heap is exhausted);
// the read then ends as a failure instead of losing lines quietly.
bool g_lineFailed = false;

// Milliseconds between two asks for ESC during a load.
int64_t g_escPollInterval = EDITFILE_ESC_POLL_MS;

// A message about an over-long record: shown while the load has given
// fewer than MSG_READER_SHOWN of them, counted after that.
void LongRecordNote(EditTask* task, int beep, const char* format, ...) __attribute__((format(printf, 3, 4)));
void LongRecordNote(EditTask* task, int beep, const char* format, ...)
{
    if (task->reader->longRecordNotes++ >= MSG_READER_SHOWN)
        return;
    char text[1024];
    va_list args;
    va_start(args, format);
    vsnprintf(text, sizeof text, format, args);
    va_end(args);
    TaskMessage(task, text, 1, beep);
}

// At the end of a load: one summary of the messages held back.
void LongRecordSummary(EditTask* task)
{
    const int32_t held = task->reader->longRecordNotes - MSG_READER_SHOWN;
    task->reader->longRecordNotes = 0;
    if (held > 0)
        TaskMessageFmt(task, 1, BEEP_EXCLAMATION, "%d more message%s about long records of '%s' not shown.", held,
                       held == 1 ? "" : "s", task->fileName);
}

bool WorkReserve(WorkBuffer* work, int64_t need)
{
    if (need <= work->capacity)
        return true;
    if (need > INT32_MAX / 2)
        return false;
    auto* bytes = static_cast<char*>(MemAlloc(need));
    if (bytes == nullptr)
        return false;
    MemFree(work->bytes);
    work->bytes = bytes;
    work->capacity = static_cast<int32_t>(need);
    return true;
}


FrontEnd* FrontEndOf(const EditTask* task)
{
    Session* session = TaskSession(task);
    return session != nullptr ? session->frontEnd : nullptr;
}

bool ProfileUsable(const FileProfile* profile)
{
    return profile != nullptr && strcmp(profile->tag, "FILEPROF") == 0;
}

bool RecfmKnown(const FileProfile* profile)
{
    return profile->recfm == RECFM_VARIABLE || profile->recfm == RECFM_FIXED;
}

char AsciiUpper(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool EqualsIgnoreCase(const char* a, const char* b)
{
    for (; *a != '\0' && *b != '\0'; a++, b++) {
        if (AsciiUpper(*a) != AsciiUpper(*b))
            return false;
    }
    return *a == *b;
}

int32_t Clamp(int64_t value, int32_t low, int32_t high)
{
    return static_cast<int32_t>(value < low ? low : (value > high ? high : value));
}

// The terminator that reading and writing use: the sensed one, else the
// profile's EorType.
int32_t TerminatorInUse(const FileProfile* profile)
{
    return profile->eorInUse != EOR_NOT_SENSED ? profile->eorInUse : profile->eorType;
}

// True when the task's file is read and written as records of MaxRecLen
// bytes, false for lines that end in a terminator.
bool ReadsFixed(const FileProfile* profile)
{
    return profile->recfm == RECFM_FIXED && !profile->linesSensed;
}

// A COBOL file continues folded records in column 7.
bool IsCobolProfile(const FileProfile* profile)
{
    return profile->offset == kCobolIndent &&
           (EqualsIgnoreCase(profile->name, "COB") || EqualsIgnoreCase(profile->name, "CBL"));
}

// The buffer size for a profile's Recfm and MaxRecLen.
int32_t BufferSizeFor(const FileProfile* profile)
{
    int32_t length = Clamp(profile->maxRecLen, PROF_MAXRECLEN_MIN, PROF_MAXRECLEN_MAX);
    if (profile->recfm != RECFM_FIXED)
        return Clamp(2 * static_cast<int64_t>(length), kBufferMin, EDITFILE_MAX_BUFFER);
    int64_t size = kFixedBufferRecords * static_cast<int64_t>(length);
    if (size < kBufferMin)
        return (kBufferMin / length) * length;
    if (size > kFixedBufferMax)
        return (kFixedBufferMax / length) * length;
    return static_cast<int32_t>(size);
}

// Raises MaxRecLen (the right bound follows when it stood at MaxRecLen) and
// writes the profile back unless it is locked. Never above 64000.
void RaiseMaxRecLen(EditTask* task, int32_t length)
{
    FileProfile* profile = task->profile;
    length = Clamp(length, PROF_MAXRECLEN_MIN, PROF_MAXRECLEN_MAX);
    if (profile->boundRight == profile->maxRecLen)
        profile->boundRight = length;
    profile->maxRecLen = length;
    FileProfileSave(TaskSession(task), profile, 1);
}

LineRecord* NewSpecialLine(EditTask* task, const char* text, int kind)
{
    LineRecord* line = LineNew(task, text, static_cast<int32_t>(strlen(text)));
    if (line == nullptr)
        return nullptr;
    LineSetType(line, kind);
    TaskAppendLine(task, line);
    TaskSetLineCount(task, ListCount(&task->lines));
    return line;
}

// One data line made by the reader, numbered with the record counter.
void AppendDataLine(EditTask* task, const char* text, int32_t length)
{
    FileProfile* profile = task->profile;
    LineRecord* line = LineNew(task, text, length);
    if (line == nullptr || LineGetLength(line) != length) {
        if (line != nullptr)
            LineFree(task, line);
        g_lineFailed = true;
        return;
    }
    LineSetType(line, LINE_DATA);
    LineSetNumber(line, task->reader->recordsRead);
    if (!ReadsFixed(profile) && profile->padBlanks)
        LinePadToLength(task, line, profile->maxRecLen);
    TaskAppendLine(task, line);
    if (profile->colorProfile != nullptr)
        LineColorize(task, line);
}

// Translates a record read from an EBCDIC file into the display set.
const char* TranslateFromFile(EditTask* task, const char* text, int32_t length)
{
    if (!WorkReserve(&g_translated, length + 8)) {
        g_lineFailed = true;
        return nullptr;
    }
    Session* session = TaskSession(task);
    // Codes the display cannot hold as themselves (the untranslatable ones
    // and those shown as a blank like another) are warned about once; the
    // record's own bytes are kept for the line (KeepOriginal), so that they
    // go back unchanged unless the line is changed.
    if (task->profile->charsetDisplay == CHARSET_IBMPC) {
        g_recordLossy = XlateAnyLossy(XlateEbcdicToPcLossy, text, length);
        if (g_recordLossy)
            XlateWarnOnce(session, task->fileName, XLATE_CHARSET_EBCDIC, XLATE_CHARSET_PC);
        XlateEbcdicToPc(session, text, g_translated.bytes, length);
    } else {
        g_recordLossy = XlateAnyLossy(XlateEbcdicToIsoLossy, text, length);
        if (XlateEbcdicToIso(session, text, g_translated.bytes, length) < 0 || g_recordLossy) {
            g_recordLossy = true;
            XlateWarnOnce(session, task->fileName, XLATE_CHARSET_EBCDIC, XLATE_CHARSET_ISO);
        }
    }
    return g_translated.bytes;
}

// Expands the TABs of a record into work to stops every tabsIn columns.
// Expansion ends once the text has reached limit; *cut tells whether some
// of the record was left then. The expanded length, -1 when the heap could
// not supply the work buffer.
int32_t ExpandTabsInto(WorkBuffer* work, const char* text, int32_t length, int32_t tabsIn, int32_t limit, bool* cut)
{
    if (!WorkReserve(work, static_cast<int64_t>(limit) + tabsIn + 8))
        return -1;
    char* dst = work->bytes;
    int32_t used = 0;
    int32_t i = 0;
    while (i < length && used < limit) {
        char c = text[i++];
        if (c != '\t') {
            dst[used++] = c;
            continue;
        }
        int32_t stop = (used / tabsIn + 1) * tabsIn;
        memset(dst + used, ' ', stop - used);
        used = stop;
    }
    *cut = i < length;
    return used;
}

// Expands the TABs of a record read to stops every tabsIn columns; what is
// left of the record once the text has reached MaxRecLen is dropped and
// counted as truncated. Returns the expanded length, -1 when the heap could
// not supply the work buffer.
int32_t ExpandTabs(EditTask* task, const char* text, int32_t length, const char** out, bool* cut)
{
    int32_t used =
        ExpandTabsInto(&g_expanded, text, length, task->profile->tabsIn, task->profile->maxRecLen, cut);
    if (used < 0) {
        g_lineFailed = true;
        return -1;
    }
    if (*cut)
        task->truncatedRecords++;
    *out = g_expanded.bytes;
    return used;
}

// True when TabsOut would write a text otherwise than it stands: it holds
// a whole chunk of blanks that would become a TAB.
bool TabsOutRewrites(const char* text, int32_t n, int32_t tabsOut)
{
    if (tabsOut <= 0)
        return false;
    for (int32_t chunk = 0; chunk + tabsOut <= n; chunk += tabsOut) {
        int32_t i = 0;
        while (i < tabsOut && text[chunk + i] == ' ')
            i++;
        if (i == tabsOut)
            return true;
    }
    return false;
}

// Keeps the file's bytes of the record that made the last line when the
// line shows them otherwise than they are (EBCDIC codes the display cannot
// show as themselves, TABs expanded to blanks) or a save would write them
// otherwise (blanks that TabsOut would make TABs). Only a record that made
// the line alone and whole (nothing folded, cut or stripped) is kept, and
// only such records cost the memory: the line is written back as those
// bytes while its text is still what they show (OriginalOf).
void KeepOriginal(EditTask* task, const char* raw, int32_t rawLength, int32_t shownLength, bool keep)
{
    LineRecord* line = TaskLastLine(task);
    if (!keep || !LineIsData(line) || LineGetLength(line) != shownLength)
        return;
    EditFileReader* reader = task->reader;
    if (reader->originals == nullptr)
        reader->originals = new (std::nothrow) EditFileOriginals;
    if (reader->originals == nullptr)
        return; // the line is written as it shows, as for a changed line
    reader->originals->bytes[line].assign(raw, static_cast<size_t>(rawLength));
}

// The text a line read from the record raw shows: translated from EBCDIC,
// its TABs expanded (records of variable length) and its trailing blanks
// stripped, as the reader made it; null when the heap cannot supply the
// work buffers.
const char* ShownText(EditTask* task, const std::string& raw, int32_t* length)
{
    const FileProfile* profile = task->profile;
    const char* text = raw.data();
    *length = static_cast<int32_t>(raw.size());
    if (profile->charsetFile == CHARSET_EBCDIC) {
        if (!WorkReserve(&g_translated, *length + 8))
            return nullptr;
        Session* session = TaskSession(task);
        if (profile->charsetDisplay == CHARSET_IBMPC)
            XlateEbcdicToPc(session, text, g_translated.bytes, *length);
        else
            XlateEbcdicToIso(session, text, g_translated.bytes, *length);
        text = g_translated.bytes;
    }
    if (ReadsFixed(profile))
        return text;
    if (profile->tabsIn > 0 && *length > 0 && ByteFind(text, text + *length, '\t') != nullptr) {
        bool cut = false;
        *length = ExpandTabsInto(&g_shown, text, *length, profile->tabsIn, profile->maxRecLen, &cut);
        if (*length < 0)
            return nullptr;
        text = g_shown.bytes;
    }
    if (profile->stripBlanks) {
        while (*length > 0 && text[*length - 1] == ' ')
            (*length)--;
    }
    return text;
}

// The file's bytes kept for a line whose text is still what they show;
// null for every other line.
const std::string* OriginalOf(EditTask* task, const LineRecord* line)
{
    EditFileReader* reader = task->reader;
    if (reader->originals == nullptr)
        return nullptr;
    auto found = reader->originals->bytes.find(line);
    if (found == reader->originals->bytes.end())
        return nullptr;
    const std::string& raw = found->second;
    int32_t length = 0;
    const char* shown = ShownText(task, raw, &length);
    if (shown == nullptr || LineGetLength(line) != length)
        return nullptr;
    if (length > 0 && memcmp(shown, LineGetText(line), static_cast<size_t>(length)) != 0)
        return nullptr;
    return &raw;
}

// Bytes of the read-ahead block.
constexpr int32_t kReadAhead = 256 * 1024;

void ReadAheadFree(EditFileReader* reader)
{
    MemFree(reader->ahead);
    reader->ahead = nullptr;
    reader->aheadStart = reader->aheadEnd = 0;
}

// Reads up to want bytes of the file at its reading position into dst, out
// of the read-ahead block, which is refilled as it runs dry; where the heap
// cannot supply the block the file is read directly. The count taken, 0 at
// the end of the file, or a negative count when the first read fails.
int64_t ReadFromFile(EditFileReader* reader, char* dst, int64_t want)
{
    if (reader->ahead == nullptr)
        reader->ahead = static_cast<char*>(MemAlloc(kReadAhead));
    if (reader->ahead == nullptr)
        return PlatFileRead(reader->handle, dst, want);
    int64_t taken = 0;
    while (taken < want) {
        if (reader->aheadStart == reader->aheadEnd) {
            int64_t got = PlatFileRead(reader->handle, reader->ahead, kReadAhead);
            reader->aheadStart = reader->aheadEnd = 0;
            if (got < 0)
                return taken > 0 ? taken : got;
            if (got == 0)
                break;
            reader->aheadEnd = static_cast<int32_t>(got);
        }
        int64_t n = std::min<int64_t>(want - taken, reader->aheadEnd - reader->aheadStart);
        memcpy(dst + taken, reader->ahead + reader->aheadStart, static_cast<size_t>(n));
        reader->aheadStart += static_cast<int32_t>(n);
        taken += n;
    }
    return taken;
}

// The records of a RECFM V buffer end at a terminator. Returns the start of
// the terminator that ends the record at p, null when the buffer ends first.
const char* FindTerminator(const char* p, const char* end, int32_t terminator, int32_t* terminatorLength)
{
    const char* from = p;
    while (from < end) {
        const char* lf = ByteFind(from, end, '\n');
        if (lf == nullptr)
            return nullptr;
        bool crBefore = lf > p && lf[-1] == '\r';
        if (terminator == EOR_LF) {
            *terminatorLength = 1;
            return lf;
        }
        if (crBefore) {
            *terminatorLength = 2;
            return lf - 1;
        }
        if (terminator != EOR_CRLF) { // ANY (and a terminator the profile leaves open)
            *terminatorLength = 1;
            return lf;
        }
        from = lf + 1; // CRLF: a lone LF is data
    }
    return nullptr;
}

// The terminator of the first line end within the first 64000 bytes (as far
// as auto-increase lets a record grow), looked for behind the first buffer
// when that holds none; the file position is put back afterwards.
// EOR_NOT_SENSED when there is none.
int32_t SenseFurther(EditTask* task)
{
    EditFileReader* reader = task->reader;
    int64_t start = reader->bytesInBuffer;
    if (start >= EDITFILE_MAX_BUFFER || reader->handle == nullptr)
        return EOR_NOT_SENSED;
    std::vector<char> ahead(static_cast<size_t>(EDITFILE_MAX_BUFFER - start) + 1);
    ahead[0] = start > 0 ? reader->buffer[start - 1] : '\0'; // the CR before an LF at the seam
    // The look goes to the file itself, from where the buffer ends; what was
    // read ahead is read again afterwards.
    ReadAheadFree(reader);
    PlatFileSeek(reader->handle, start);
    int64_t got = PlatFileRead(reader->handle, ahead.data() + 1, static_cast<int64_t>(ahead.size()) - 1);
    PlatFileSeek(reader->handle, start);
    if (got <= 0)
        return EOR_NOT_SENSED;
    auto* lf = static_cast<const char*>(memchr(ahead.data() + 1, '\n', static_cast<size_t>(got)));
    if (lf == nullptr)
        return EOR_NOT_SENSED;
    return lf[-1] == '\r' ? EOR_CRLF : EOR_LF;
}

// Senses the terminator of an AUTO file from its start. A file without a
// line end in its first 64000 bytes is taken as CR LF: its long record is
// folded like any other, never refused.
bool SenseTerminator(EditTask* task, int64_t firstRead)
{
    FileProfile* profile = task->profile;
    EditFileReader* reader = task->reader;
    if (profile->eorType != EOR_AUTO) {
        profile->eorInUse = profile->eorType;
        return true;
    }
    const char* buffer = reader->buffer;
    auto* lf = static_cast<const char*>(memchr(buffer, '\n', reader->bytesInBuffer));
    if (lf != nullptr) {
        profile->eorInUse = (lf > buffer && lf[-1] == '\r') ? EOR_CRLF : EOR_LF;
        return true;
    }
    int32_t sensed = firstRead < static_cast<int64_t>(profile->maxRecLen) + 2 ? EOR_NOT_SENSED : SenseFurther(task);
    profile->eorInUse = sensed != EOR_NOT_SENSED ? sensed : EOR_CRLF;
    return true;
}

// A Recfm=Fixed profile with EorType=AUTO meets an ordinary PC file of its
// type (a job or source file with CR LF or LF line ends) as often as a card
// image file: when the first record holds a line end the file is read and
// written as lines. EBCDIC files are left alone, their 0x0A is a code like
// any other.
bool SenseLinesInFixed(EditTask* task)
{
    FileProfile* profile = task->profile;
    EditFileReader* reader = task->reader;
    if (profile->eorType != EOR_AUTO || profile->charsetFile == CHARSET_EBCDIC)
        return false;
    int64_t look = static_cast<int64_t>(profile->maxRecLen) + 2;
    if (look > reader->bytesInBuffer)
        look = reader->bytesInBuffer;
    if (memchr(reader->buffer, '\n', static_cast<size_t>(look)) == nullptr)
        return false;
    profile->linesSensed = 1;
    return true;
}

void RecordToLines(EditTask* task, const char* start, const char* end, int cobol);

void CutVariable(EditTask* task, int cobol)
{
    EditFileReader* reader = task->reader;
    const FileProfile* profile = task->profile;
    const int32_t terminator = TerminatorInUse(profile);
    const char* p = reader->buffer;
    const char* end = reader->buffer + reader->bytesInBuffer;
    reader->carryOver = 0;
    while (p < end && !g_lineFailed) {
        if (profile->eofRead && *p == kEofByte) {
            reader->endOfFile = 1; // everything behind the end-of-file byte is ignored
            return;
        }
        int32_t terminatorLength = 0;
        const char* stop = FindTerminator(p, end, terminator, &terminatorLength);
        if (stop != nullptr) {
            RecordToLines(task, p, stop, cobol);
            p = stop + terminatorLength;
            continue;
        }
        if (reader->endOfFile) { // the last record may lack its terminator
            RecordToLines(task, p, end, cobol);
            return;
        }
        reader->carryOver = static_cast<int32_t>(end - p);
        if (EditFileRecordOverflow(task) == 0)
            return;
        // The record is split where the buffer ends. Only whole pieces of
        // MaxRecLen are cut off here; the rest waits for the next read, so
        // the record folds into pieces of MaxRecLen and what is left, with
        // no short piece at the seam.
        // With auto-increase the record raises MaxRecLen as far as 64000.
        // Bytes are columns unless TABs expand: a piece that holds none is
        // cut the same whatever TabsIn says (an EBCDIC TAB is known only
        // after the translation).
        int32_t limit = profile->autoIncreaseRecLen ? PROF_MAXRECLEN_MAX : profile->maxRecLen;
        int32_t piece = static_cast<int32_t>(end - p);
        bool tabsExpand = profile->tabsIn > 0 &&
                          (profile->charsetFile == CHARSET_EBCDIC || ByteFind(p, end, '\t') != nullptr);
        if (!tabsExpand && limit > 0 && piece > limit)
            piece -= piece % limit;
        RecordToLines(task, p, p + piece, cobol);
        reader->carryOver = static_cast<int32_t>(end - (p + piece));
        return;
    }
}

void FixedRecordToLine(EditTask* task, const char* text, int32_t length)
{
    const int32_t recordLength = task->profile->maxRecLen;
    const char* raw = text;
    task->reader->recordsRead++;
    g_recordLossy = false;
    if (task->profile->charsetFile == CHARSET_EBCDIC) {
        text = TranslateFromFile(task, text, length);
        if (text == nullptr)
            return;
    }
    if (length == recordLength) {
        AppendDataLine(task, text, length);
        KeepOriginal(task, raw, length, length, g_recordLossy);
        return;
    }
    // A short last record is padded with blanks to the record length.
    if (!WorkReserve(&g_expanded, recordLength + 8)) {
        g_lineFailed = true;
        return;
    }
    memmove(g_expanded.bytes, text, length);
    memset(g_expanded.bytes + length, ' ', recordLength - length);
    task->shortRecords++;
    AppendDataLine(task, g_expanded.bytes, recordLength);
}

void CutFixed(EditTask* task)
{
    EditFileReader* reader = task->reader;
    const int32_t recordLength = task->profile->maxRecLen;
    const char* p = reader->buffer;
    const char* end = reader->buffer + reader->bytesInBuffer;
    reader->carryOver = 0;
    while (end - p >= recordLength && !g_lineFailed) {
        FixedRecordToLine(task, p, recordLength);
        p += recordLength;
    }
    if (p == end || g_lineFailed)
        return;
    if (reader->endOfFile)
        FixedRecordToLine(task, p, static_cast<int32_t>(end - p));
    else
        reader->carryOver = static_cast<int32_t>(end - p);
}

// Sequence numbers must be digits in the number columns, rising strictly.
bool SequenceNumbersValid(const EditTask* task)
{
    const FileProfile* profile = task->profile;
    const int32_t first = profile->numberColStart;
    const int32_t last = profile->numberColEnd;
    if (first < 1 || last < first || last - first >= 18)
        return false;
    int64_t previous = -1;
    for (LineRecord* line = TaskFirstLine(task); line != nullptr; line = LineBelow(line)) {
        if (!LineIsData(line))
            continue;
        if (LineGetLength(line) < last)
            return false;
        int64_t value = 0;
        for (int32_t col = first; col <= last; col++) {
            char c = LineGetText(line)[col - 1];
            if (c < '0' || c > '9')
                return false;
            value = value * 10 + (c - '0');
        }
        if (value <= previous)
            return false;
        previous = value;
    }
    return true;
}

void CheckSequenceNumbers(EditTask* task)
{
    FileProfile* profile = task->profile;
    if (profile->numberType == NUMTYPE_NONE || profile->numberAuto == NUMAUTO_NONE)
        return;
    if (SequenceNumbersValid(task))
        return;
    TaskMessageFmt(task, 0, BEEP_EXCLAMATION, "Line numbers not valid, File Profile %s, NumberType %s, NumberAuto %s changed to NONE",
         profile->name, FileProfileNumberTypeWord(profile->numberType),
         profile->numberAuto == NUMAUTO_FULL ? "FULL" : "INCR");
    profile->numberAuto = NUMAUTO_NONE;
    FileProfileSave(TaskSession(task), profile, 1);
}

// The one message about records padded, folded or truncated by the load.
void ReportRecordChanges(EditTask* task)
{
    Session* session = TaskSession(task);
    if (session == nullptr || SessAllQuiet(session))
        return;
    if (task->shortRecords <= 0 && task->foldedRecords <= 0 && task->truncatedRecords <= 0)
        return;
    // ryx3270 shows messages on one row: the parts follow each other.
    const char* end = SessIs3270(session) ? " " : "\n";
    char text[MSG_TEXT_MAX + 1] = "";
    char part[128];
    if (task->shortRecords > 0) {
        snprintf(part, sizeof part, "Last rec short, padded to max rec len%s", end);
        TextAppendBounded(text, sizeof text, part);
    }
    if (task->foldedRecords > 0) {
        snprintf(part, sizeof part, "Long rec folded at max rec len: %d times%s", task->foldedRecords, end);
        TextAppendBounded(text, sizeof text, part);
    }
    if (task->truncatedRecords > 0) {
        snprintf(part, sizeof part, "Long rec truncated at max rec len: %d times%s", task->truncatedRecords, end);
        TextAppendBounded(text, sizeof text, part);
    }
    if (SessIs3270(session))
        text[strlen(text) - 1] = '\0';
    TaskMessage(task, text, 0, BEEP_EXCLAMATION);
}

// The handle stays open after the whole file is read only to keep other
// programs from writing it.
void CloseUnlessLocked(EditTask* task)
{
    if (!(task->reader->writeLock && TaskLoadState(task)))
        EditFileClose(task);
}

// Reads all of the file, showing the load in the caption; ESC stops it.
int ReadAllPolling(EditTask* task)
{
    int rc = EditFileReadMore(task);
    if (rc != 1)
        return rc;
    FrontEnd* fe = FrontEndOf(task);
    Session* session = TaskSession(task);
    if (fe != nullptr)
        fe->SetTitle(session, kLoadingTitle);
    uint64_t lastPoll = 0;
    bool polled = false;
    while (rc == 1) {
        const uint64_t now = PlatTickCountMs();
        const bool due = !polled || static_cast<int64_t>(now - lastPoll) >= g_escPollInterval;
        if (due) {
            polled = true;
            lastPoll = now;
        }
        if (due && fe != nullptr && fe->EscapePressed(session)) {
            TaskSetLoadState(task, 0);
            task->saveOffWhy = SAVE_OFF_LOAD_CUT;
            task->reader->endOfFile = 1;
            task->reader->loadCut = 1;
            EditFileClose(task);
            TaskMessageFmt(task, 1, BEEP_EXCLAMATION, "%s\n\nFile load aborted at line %d.\n\nFile can not be modified.",
                 task->fileName, task->reader->recordsRead);
            NewSpecialLine(task, kAbortedText, LINE_BOTTOM);
            rc = 0;
            break;
        }
        rc = EditFileReadMore(task);
    }
    if (fe != nullptr)
        fe->TitleFromTask(session);
    return rc;
}

bool NameIsValid(const char* name)
{
    bool drive = ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z')) && name[1] == ':';
    bool unc = name[0] == '\\' && name[1] == '\\';
    return drive || unc;
}

// An empty or missing file: EDIT creates it at once, BROWSE refuses.
int OpenNewFile(EditTask* task)
{
    EditFileReader* reader = task->reader;
    FileProfile* profile = task->profile;
    if (TaskIsBrowse(task)) {
        TaskMessageFmt(task, 1, BEEP_EXCLAMATION, "Unable to BROWSE, '%s' does not exist or has length 0.", task->fileName);
        return -1;
    }
    reader->handle = PlatFileOpen(task->fileName, PLAT_ACCESS_READ_WRITE, PLAT_SHARE_READ, PLAT_CREATE_ALWAYS);
    if (reader->handle == nullptr) {
        TaskMessageFmt(task, 1, BEEP_EXCLAMATION, "Unable to open new file '%s'.", task->fileName);
        return -1;
    }
    TaskSetLoadState(task, 1);
    if (profile->recfm == RECFM_VARIABLE)
        profile->eorInUse = profile->eorType == EOR_LF ? EOR_LF : EOR_CRLF;
    reader->endOfFile = 1;
    reader->firstRead = 0;
    NewSpecialLine(task, kBottomText, LINE_BOTTOM);
    if (!reader->writeLock)
        EditFileClose(task);
    return 0;
}

// True when another EDIT task of the session has the same file open.
bool OpenInAnotherTask(const EditTask* task)
{
    Session* session = TaskSession(task);
    if (session == nullptr)
        return false;
    for (auto* t = static_cast<const EditTask*>(SListNext(SessTaskList(session))); t != nullptr;
         t = static_cast<const EditTask*>(SListNext(t)))
        if (t != task && !TaskIsBrowse(t) && strcasecmp(t->fileName, task->fileName) == 0)
            return true;
    return false;
}

// Why the file could not be opened for writing, learnt right after the
// refused open (the failure's code is read before anything else runs).
int32_t WriteRefusedWhy(const EditTask* task, const PlatFileInfo& info)
{
    const bool sharing = PlatLastErrorSharing();
    if (OpenInAnotherTask(task))
        return SAVE_OFF_OPEN_HERE;
    if ((info.attributes & PLAT_ATTR_READONLY) != 0)
        return SAVE_OFF_READ_ONLY;
    return sharing ? SAVE_OFF_HELD : SAVE_OFF_NO_WRITE;
}

// An existing file of some length: BROWSE and read-only EDIT read it all,
// EDIT with write access may read only the first part.
int OpenExistingFile(EditTask* task, const PlatFileInfo& info)
{
    EditFileReader* reader = task->reader;
    Session* session = TaskSession(task);
    if (TaskIsBrowse(task)) {
        reader->handle = PlatFileOpen(task->fileName, PLAT_ACCESS_READ, PLAT_SHARE_READ_WRITE, PLAT_OPEN_EXISTING);
        if (reader->handle == nullptr) {
            TaskMessageFmt(task, 1, BEEP_EXCLAMATION, "'%s' exists but unable to open for BROWSE.", task->fileName);
            return -1;
        }
        return ReadAllPolling(task) < 0 ? -1 : 0;
    }
    reader->fileTime = info.modified.ticks;
    reader->fileSize = info.size;
    reader->handle = PlatFileOpen(task->fileName, PLAT_ACCESS_READ_WRITE, PLAT_SHARE_READ, PLAT_OPEN_EXISTING);
    if (reader->handle != nullptr) {
        TaskSetLoadState(task, 1);
        if (VarIsTrue(session, "ZEDITVIRTUALLOAD"))
            return EditFileReadMore(task) < 0 ? -1 : 0;
        return ReadAllPolling(task) < 0 ? -1 : 0;
    }
    task->saveOffWhy = WriteRefusedWhy(task, info);
    reader->handle = PlatFileOpen(task->fileName, PLAT_ACCESS_READ, PLAT_SHARE_READ_WRITE, PLAT_OPEN_EXISTING);
    if (reader->handle == nullptr) {
        TaskMessageFmt(task, 1, BEEP_EXCLAMATION, "'%s' exists but unable to open.", task->fileName);
        return -1;
    }
    // The message says why, so that the user knows what would let SAVE write.
    TaskMessageFmt(task, 0, BEEP_EXCLAMATION, "'%s' WRITE access denied, SAVE disabled%s", task->name,
                   ReasonSuffix(task).c_str());
    return ReadAllPolling(task) < 0 ? -1 : 0;
}

bool HasLetters(const EditTask* task, bool* lower)
{
    bool letters = false;
    *lower = false;
    for (LineRecord* line = TaskFirstLine(task); line != nullptr; line = LineBelow(line)) {
        if (!LineIsData(line))
            continue;
        const char* text = LineGetText(line);
        for (int32_t i = 0; i < LineGetLength(line); i++) {
            char c = text[i];
            if (c >= 'a' && c <= 'z') {
                *lower = true;
                return true;
            }
            if (c >= 'A' && c <= 'Z')
                letters = true;
        }
    }
    return letters;
}

void ApplyCapsMode(EditTask* task)
{
    FileProfile* profile = task->profile;
    Session* session = TaskSession(task);
    profile->caps = profile->capsMode == CAPS_ON ? 1 : 0;
    if (profile->capsMode != CAPS_AUTO || session == nullptr || SessQuiet(session) || TaskIsBrowse(task))
        return;
    EditFileReadAll(task);
    bool lower = false;
    if (!HasLetters(task, &lower) || lower)
        return;
    profile->caps = 1;
    TaskMessage(task,
                SessIs3270(session) ? "All alpha characters are upcase, CAPS set ON."
                                    : "All alphabetic characters are uppercase, CAPS set ON for this file.",
                1, BEEP_ASTERISK);
}

// --- Writing ------------------------------------------------------------

// Writes bytes to the open file; a short write marks the reader failed,
// and says whether the disk was full.
bool WriteOut(EditFileReader* reader, const char* bytes, int64_t count)
{
    int64_t put = PlatFileWrite(reader->handle, bytes, count);
    if (put != count) {
        reader->writeFailed = PlatLastErrorDiskFull() ? EDITFILE_DISK_FULL : 1;
        return false;
    }
    return true;
}

bool FlushWrites(EditFileReader* reader)
{
    if (reader->writeFailed)
        return false;
    int64_t pending = reader->bytesPending;
    reader->bytesPending = 0;
    reader->fill = reader->buffer;
    return pending == 0 || WriteOut(reader, reader->buffer, pending);
}

// One data line as the bytes of its record into g_output; their count, or
// -1 when the heap could not supply the work buffer.
int32_t FormatRecord(EditTask* task, LineRecord* line)
{
    const FileProfile* profile = task->profile;
    const int32_t recordLength = profile->maxRecLen;
    const bool fixed = ReadsFixed(profile);
    if (fixed ? LineGetLength(line) < recordLength : profile->padBlanks)
        LinePadToLength(task, line, recordLength);
    int32_t n = LineGetLength(line) < recordLength ? LineGetLength(line) : recordLength;
    if (!WorkReserve(&g_output, static_cast<int64_t>(recordLength) + 8))
        return -1;
    char* out = g_output.bytes;
    const char* text = LineGetText(line);
    const std::string* original = OriginalOf(task, line);
    if (original != nullptr && LineGetLength(line) > recordLength)
        original = nullptr; // a line longer than the record length now
    if (original != nullptr) {
        // TABs make the bytes fewer than the line's characters, never more.
        n = static_cast<int32_t>(original->size());
        memcpy(out, original->data(), original->size());
    } else if (fixed) {
        if (n > 0)
            memcpy(out, text, n);
        memset(out + n, ' ', recordLength - n); // whatever padding the line could not take
        n = recordLength;
    } else {
        if (profile->stripBlanks) {
            while (n > 0 && text[n - 1] == ' ')
                n--;
        }
        if (profile->tabsOut > 0)
            n = EditFileTabsCompress(out, text, n, profile->tabsOut);
        else if (n > 0)
            memcpy(out, text, n);
    }
    // TABs are compressed in the display set so that they reach an EBCDIC
    // file as the same control code the reader expands.
    if (profile->charsetFile == CHARSET_EBCDIC && original == nullptr) {
        Session* session = TaskSession(task);
        if (profile->charsetDisplay == CHARSET_IBMPC)
            XlatePcToEbcdic(session, out, out, n);
        else if (XlateIsoToEbcdic(session, out, out, n) < 0)
            XlateWarnOnce(session, task->fileName, XLATE_CHARSET_ISO, XLATE_CHARSET_EBCDIC);
    }
    if (!fixed) {
        if (TerminatorInUse(profile) == EOR_LF) {
            out[n++] = '\n';
        } else {
            out[n++] = '\r';
            out[n++] = '\n';
        }
    }
    return n;
}

// Lends the reader the save's write block for as long as it lives; where
// the heap cannot supply the block the reader's own buffer serves.
class WriteBlockLoan {
public:
    explicit WriteBlockLoan(EditFileReader* reader) : reader_(reader), buffer_(reader->buffer), size_(reader->bufferSize)
    {
        if (reader->bufferSize < kWriteBlock && WorkReserve(&g_writeBlock, kWriteBlock)) {
            reader->buffer = g_writeBlock.bytes;
            reader->bufferSize = kWriteBlock;
        }
        reader->fill = reader->buffer;
    }
    ~WriteBlockLoan()
    {
        reader_->buffer = buffer_;
        reader_->bufferSize = size_;
        reader_->fill = buffer_;
    }
    WriteBlockLoan(const WriteBlockLoan&) = delete;
    WriteBlockLoan& operator=(const WriteBlockLoan&) = delete;

private:
    EditFileReader* reader_;
    char* buffer_;
    int32_t size_;
};

// Writes every data line and the end-of-file byte; false at the first
// failure.
bool WriteLines(EditTask* task)
{
    EditFileReader* reader = task->reader;
    WriteBlockLoan loan(reader);
    for (LineRecord* line = TaskFirstLine(task); line != nullptr; line = LineBelow(line)) {
        if (!LineIsData(line))
            continue;
        int32_t n = FormatRecord(task, line);
        if (n < 0 || EditFileWriteBuf(reader, g_output.bytes, n) < 0)
            return false;
    }
    if (!ReadsFixed(task->profile) && task->profile->eofWrite) {
        const char eof = kEofByte;
        if (EditFileWriteBuf(reader, &eof, 1) < 0)
            return false;
    }
    return FlushWrites(reader);
}

// What a save carries from step to step.
struct SaveRun {
    EditTask* task;
    bool lockReleased; // the held handle was closed for the save
    bool tempWritten;
    char temp[kPathText];
    // The file the save replaces: the file's own name, or the file a
    // symbolic link or junction of that name points to, so that the link
    // stays a link and the temporary, the backup and the replacement all
    // happen in the real file's folder.
    char target[kPathText];
};

// Every failure after the checks began: the message, the temporary file
// removed, the write lock taken again, and TaskClose told to keep the task.
int SaveFail(SaveRun* run, int beep, const char* format, ...) __attribute__((format(printf, 3, 4)));

int SaveFail(SaveRun* run, int beep, const char* format, ...)
{
    EditTask* task = run->task;
    char text[MSG_TEXT_MAX + 1];
    va_list args;
    va_start(args, format);
    vsnprintf(text, sizeof text, format, args);
    va_end(args);
    if (run->tempWritten)
        PlatFileDelete(run->temp);
    run->tempWritten = false;
    if (run->lockReleased && task->reader->handle == nullptr)
        task->reader->handle =
            PlatFileOpen(task->fileName, PLAT_ACCESS_READ_WRITE, PLAT_SHARE_READ, PLAT_OPEN_EXISTING);
    task->closeGoAhead = 0;
    TaskMessage(task, text, 1, beep);
    return -1;
}

void UpperCopy(char* dst, size_t size, const char* src)
{
    TextCopyBounded(dst, size, src);
    for (char* p = dst; *p != '\0'; p++)
        *p = AsciiUpper(*p);
}

void AddBackslash(char* path, size_t size)
{
    size_t n = strlen(path);
    if (n > 0 && path[n - 1] != '\\')
        TextAppendBounded(path, size, "\\");
}

// The folder a backup goes to: the TO of the first FROM/TO pair whose FROM
// is the file's folder, else the profile's BackupPath; empty for a backup
// beside the file.
void BackupFolder(EditTask* task, char* out, size_t size)
{
    Session* session = TaskSession(task);
    char directory[kPathText];
    UpperCopy(directory, sizeof directory, task->directory);
    out[0] = '\0';
    for (int n = 1; n <= kBackupPairs && out[0] == '\0'; n++) {
        char name[VAR_NAME_MAX + 1];
        char from[kPathText];
        snprintf(name, sizeof name, "ZBACKUP.PATH.FROM.%d", n);
        UpperCopy(from, sizeof from, VarGetValue(session, name));
        if (from[0] == '\0')
            continue;
        AddBackslash(from, sizeof from);
        if (strcmp(from, directory) != 0)
            continue;
        snprintf(name, sizeof name, "ZBACKUP.PATH.TO.%d", n);
        TextCopyBounded(out, size, VarGetValue(session, name));
    }
    if (out[0] == '\0')
        TextCopyBounded(out, size, task->profile->backupPath);
    AddBackslash(out, size);
}

// The name of the n-th temporary a save may use beside its target; false
// when it does not fit.
bool TemporaryName(const char* target, int n, char* out, size_t size)
{
    int length = n == 0 ? snprintf(out, size, "%s%s", target, kTempSuffix)
                        : snprintf(out, size, "%s%s%d$", target, kLeftoverStem, n);
    return length > 0 && static_cast<size_t>(length) < size;
}

// Creates the save's temporary under a name no file or folder has: a file
// left there by a save that was cut short may be the only copy of what it
// wrote, so it is never opened over (the open creates only a new file).
// Null when every name is taken or the file cannot be made.
PlatFile* OpenOwnTemporary(SaveRun* run)
{
    for (int n = 0; n < EDITFILE_TEMP_NAMES; n++) {
        if (!TemporaryName(run->target, n, run->temp, sizeof run->temp))
            return nullptr;
        if (PlatFileExists(run->temp))
            continue;
        PlatFile* file = PlatFileOpen(run->temp, PLAT_ACCESS_WRITE, PLAT_SHARE_READ, PLAT_CREATE_NEW);
        if (file != nullptr || !PlatFileExists(run->temp))
            return file;
    }
    return nullptr;
}

// Puts the written temporary in the target's place in one step: at every
// moment the file's name holds the old contents or the new, never nothing.
// The attributes the file had go to the new one.
int PutInPlace(SaveRun* run, const PlatFileInfo& info, int beep, const char* failure)
{
    if (!PlatFileReplace(run->temp, run->target))
        return SaveFail(run, beep, "%s", failure);
    run->tempWritten = false;
    PlatSetAttributes(run->target, info.attributes);
    return 0;
}

// The backup beside the file, "<name>.bak": a second name of the original
// (or a copy of it where the file system has no links) made under a
// temporary name, put over the older backup in one step, and only then the
// new contents put over the original. At every moment the backup's name
// holds the older backup or the original, and the file's name the original
// or the new contents.
int BackupBesideAndReplace(SaveRun* run, const PlatFileInfo& info)
{
    EditTask* task = run->task;
    char bak[kPathText];
    snprintf(bak, sizeof bak, "%s.bak", run->target);
    // A folder of the backup's name is the user's, not an older backup: it
    // is left as it is and the save refused.
    if (PlatIsDirectory(bak))
        return SaveFail(run, BEEP_ASTERISK, "Can not backup modified file, '%s.bak' is a folder, use SAVEAS to save.",
                        task->fileName);
    char text[MSG_TEXT_MAX + 1];
    snprintf(text, sizeof text, "Unable to rename modified file to '%s.bak' for backup, use SAVEAS to save.",
             task->fileName);
    // An original that another program holds cannot be replaced: the older
    // backup is not touched for nothing.
    if (!PlatFileCanReplace(run->target))
        return SaveFail(run, BEEP_ASTERISK, "%s", text);
    char fresh[kPathText];
    char older[kPathText];
    snprintf(fresh, sizeof fresh, "%s%s", bak, kTempSuffix);
    snprintf(older, sizeof older, "%s%s", bak, kAsideSuffix); // left by an older version's interrupted save
    PlatFileDelete(older);
    PlatFileDelete(fresh);
    if (!PlatFileLink(run->target, fresh) && !PlatFileCopy(run->target, fresh, false)) {
        PlatFileDelete(fresh); // a copy cut short
        return SaveFail(run, BEEP_ASTERISK, "%s", text);
    }
    if (!PlatFileRenameOver(fresh, bak)) {
        PlatFileDelete(fresh);
        return SaveFail(run, BEEP_ASTERISK, "%s", text);
    }
    return PutInPlace(run, info, BEEP_ASTERISK, text);
}

// The backup and the replacement of the original by the written temporary.
int BackupAndReplace(SaveRun* run)
{
    EditTask* task = run->task;
    Session* session = TaskSession(task);
    char text[MSG_TEXT_MAX + 1];
    PlatFileInfo info;
    if (!PlatFileStat(run->target, &info)) { // nothing to replace
        if (!PlatFileMove(run->temp, run->target))
            return SaveFail(run, BEEP_EXCLAMATION, "Unable to re-open '%s' for write, use SAVEAS to save.",
                            task->fileName);
        run->tempWritten = false;
        return 0;
    }
    const char* mode = VarGetValue(session, "ZBACKUP");
    bool backup = info.size > 0 &&
                  (strcmp(mode, "ALWAYS") == 0 || (strcmp(mode, "FILEPROF") == 0 && task->profile->backup));
    if (!backup) {
        snprintf(text, sizeof text, "Unable to re-open '%s' for write, use SAVEAS to save.", task->fileName);
        return PutInPlace(run, info, BEEP_EXCLAMATION, text);
    }
    char folder[kPathText];
    BackupFolder(task, folder, sizeof folder);
    if (folder[0] == '\0')
        return BackupBesideAndReplace(run, info);
    char upperFolder[kPathText];
    char upperDirectory[kPathText];
    UpperCopy(upperFolder, sizeof upperFolder, folder);
    UpperCopy(upperDirectory, sizeof upperDirectory, task->directory);
    if (strcmp(upperFolder, upperDirectory) == 0)
        return SaveFail(run, BEEP_ASTERISK,
                        "Can not backup modified file, backup path is same as current path, use SAVEAS to save.");
    char copy[kPathText * 2];
    snprintf(copy, sizeof copy, "%s%s", folder, task->name);
    if (!PlatFileCopy(run->target, copy, true))
        return SaveFail(run, BEEP_ASTERISK, "Unable to copy modified file '%s' to '%s' for backup, use SAVEAS to save.",
                        task->fileName, folder);
    snprintf(text, sizeof text,
             "Unable to delete modified file '%s' after copy to '%s' for backup, use SAVEAS to save.", task->fileName,
             folder);
    return PutInPlace(run, info, BEEP_ASTERISK, text);
}

// Refuses the save when another program changed the file since it was read
// or last saved: its time or its length differs. Held or not: the share
// lock of a held file keeps out Windows programs only, and under Wine a
// program of the host writes it all the same.
int CheckUnchanged(SaveRun* run)
{
    EditTask* task = run->task;
    EditFileReader* reader = task->reader;
    if (reader == nullptr) // nothing was read that could be compared
        return 0;
    if (reader->handle != nullptr && reader->endOfFile) {
        EditFileClose(task);
        run->lockReleased = true;
    }
    if (reader->fileTime == 0)
        return 0;
    PlatFileInfo info;
    if (!PlatFileStat(task->fileName, &info))
        return SaveFail(run, BEEP_ASTERISK, "'%s' not written to disk.", task->fileName);
    if (info.modified.ticks != reader->fileTime || info.size != reader->fileSize)
        return SaveFail(run, BEEP_ASTERISK,
                        "%s modified by other program, can not write under this name, use SAVEAS to save contents.",
                        task->fileName);
    return 0;
}

void TrimPaddedLines(EditTask* task)
{
    const FileProfile* profile = task->profile;
    if (ReadsFixed(profile) || profile->stripBlanks || !TaskPaddedFlag(task))
        return;
    TaskSetPaddedFlag(task, 0);
    for (LineRecord* line = TaskFirstLine(task); line != nullptr; line = LineBelow(line)) {
        if (LineIsData(line) && LineIsPadded(line))
            LineTrimTrailing(task, line);
    }
}

void RunExitMacro(EditTask* task)
{
    Session* session = TaskSession(task);
    char command[kPathText];
    TextCopyBounded(command, sizeof command, VarGetValue(session, "ZXMACRO"));
    if (command[0] == '\0')
        TextCopyBounded(command, sizeof command, task->profile->xmacro);
    if (command[0] != '\0')
        TaskRunCommand(session, command);
}

bool EnsureReader(EditTask* task)
{
    if (task->reader == nullptr) {
        task->reader = static_cast<EditFileReader*>(MemAlloc(sizeof(EditFileReader)));
        if (task->reader == nullptr)
            return false;
        task->reader->endOfFile = 1;
    }
    if (task->reader->buffer == nullptr)
        EditFileReadBufAlloc(task->profile, task->reader);
    return task->reader->buffer != nullptr;
}

int SaveSteps(EditTask* task, int noReopen)
{
    Session* session = TaskSession(task);
    SaveRun run{task, false, false, {}, {}};
    const char* corrupted = "File profile corrupted, unable to write.";

    // A partly loaded file is read on only while it is the file that was
    // opened: the rest of another file's bytes behind the lines held would
    // make a mix of the two.
    if (task->reader != nullptr && !task->reader->endOfFile && CheckUnchanged(&run) < 0)
        return -1;
    EditFileReadAll(task);
    if (!TaskLoadState(task)) { // the rest of the file could not be read
        // The changes stay marked: a close after this refusal asks.
        task->closeGoAhead = 0;
        EditFileTellSaveDisabled(task);
        return -1;
    }
    TrimPaddedLines(task);
    RunExitMacro(task);
    if (!ProfileUsable(task->profile) || !RecfmKnown(task->profile))
        return SaveFail(&run, BEEP_EXCLAMATION, "%s", corrupted);
    if (CheckUnchanged(&run) < 0)
        return -1;

    PlatFileInfo info;
    if (PlatFileStat(task->fileName, &info) && (info.attributes & PLAT_ATTR_READONLY) != 0)
        return SaveFail(&run, BEEP_EXCLAMATION, "Unable to re-open '%s' for write, use SAVEAS to save.",
                        task->fileName);
    if (!EnsureReader(task))
        return SaveFail(&run, BEEP_EXCLAMATION, "File %s, write error.", task->fileName);
    if (!PlatFinalPath(task->fileName, run.target, sizeof run.target)) // a new file, or no link to follow
        TextCopyBounded(run.target, sizeof run.target, task->fileName);
    EditFileReader* reader = task->reader;
    reader->handle = OpenOwnTemporary(&run);
    if (reader->handle == nullptr)
        return SaveFail(&run, BEEP_EXCLAMATION, "Unable to re-open '%s' for write, use SAVEAS to save.",
                        task->fileName);
    run.tempWritten = true;
    if (task->profile->numberAuto == NUMAUTO_FULL && task->profile->numberType != NUMTYPE_NONE)
        EditRenumber(task);
    reader->bytesPending = 0;
    reader->writeFailed = 0;
    // Every byte reaches the disk before the new file takes the old one's
    // name: a crash right after the replacement finds the new contents.
    bool written = WriteLines(task) && PlatFileFlush(reader->handle);
    bool diskFull = reader->writeFailed == EDITFILE_DISK_FULL || (!written && PlatLastErrorDiskFull());
    EditFileClose(task);
    if (!written && diskFull)
        return SaveFail(&run, BEEP_EXCLAMATION,
                        "File %s, write error. The disk is full; the file on disk was not changed.", task->fileName);
    if (!written)
        return SaveFail(&run, BEEP_EXCLAMATION, "File %s, write error.", task->fileName);
    if (BackupAndReplace(&run) < 0)
        return -1;
    run.lockReleased = false; // the file was replaced: the lock is taken below or not at all

    if (!TaskSaveFlag(task))
        TaskMessage(task, "File saved", 0, BEEP_ASTERISK);
    // The contents are on disk: remember them before the lock is taken again,
    // so a failed re-open does not make the next save look like another
    // program's change.
    if (PlatFileStat(task->fileName, &info)) {
        reader->fileTime = info.modified.ticks;
        reader->fileSize = info.size;
    }
    TaskSetLinesChanged(task, 0);
    reader->writeLock = VarIsTrue(session, "ZEDITWRITELOCK") ? 1 : 0;
    if (!noReopen && reader->writeLock) {
        reader->handle = PlatFileOpen(task->fileName, PLAT_ACCESS_READ_WRITE, PLAT_SHARE_READ, PLAT_OPEN_EXISTING);
        if (reader->handle == nullptr)
            return SaveFail(&run, BEEP_EXCLAMATION, "Unable to re-open '%s' for write after SAVE.", task->fileName);
    }
    return 0;
}

// True for the name of a file a save of the file "base" leaves while it
// runs: base, then ".$ryx", letters or digits, and "$" (the temporaries of
// OpenOwnTemporary and the original moved aside by older versions).
bool IsSaveLeftover(const char* name, const char* base)
{
    const size_t baseLength = strlen(base);
    const size_t stemLength = strlen(kLeftoverStem);
    if (strncasecmp(name, base, baseLength) != 0 || strncmp(name + baseLength, kLeftoverStem, stemLength) != 0)
        return false;
    const char* p = name + baseLength + stemLength;
    while (isalnum(static_cast<unsigned char>(*p)))
        p++;
    return p[0] == '$' && p[1] == '\0';
}

// A save cut short (the program killed, the machine down) leaves its
// temporary beside the file, which may be the only copy of what it wrote.
// The open names it: it is the user's, kept as it is, and no save here
// writes over it (OpenOwnTemporary).
void ReportSaveLeftovers(EditTask* task)
{
    char target[kPathText];
    if (!PlatFinalPath(task->fileName, target, sizeof target)) // a new file, or no link to follow
        TextCopyBounded(target, sizeof target, task->fileName);
    const char* slash = strrchr(target, '\\');
    const char* base = slash != nullptr ? slash + 1 : target;
    const std::string folder(target, static_cast<size_t>(base - target));
    const std::string pattern = std::string(target) + kLeftoverStem + "*";
    PlatDirEntry entry;
    PlatDirScan* scan = PlatDirFirst(pattern.c_str(), &entry);
    if (scan == nullptr)
        return;
    std::string first;
    int count = 0;
    do {
        if ((entry.attributes & PLAT_ATTR_DIRECTORY) != 0 || !IsSaveLeftover(entry.name, base))
            continue;
        if (count++ == 0)
            first = folder + entry.name;
    } while (PlatDirNext(scan, &entry));
    PlatDirClose(scan);
    if (count == 0)
        return;
    char more[64] = "";
    if (count > 1)
        snprintf(more, sizeof more, " (and %d more of its kind)", count - 1);
    TaskMessageFmt(task, 1, BEEP_EXCLAMATION,
                   "A save of '%s' that did not finish left '%s'%s beside it: it may hold what that save wrote. It is "
                   "kept as it is; look at it before you save over the file.",
                   task->fileName, first.c_str(), more);
}

} // namespace

// --- Reading ---------------------------------------------------------------

int EditFileOpen(EditTask* task)
{
    if (task == nullptr)
        return -1;
    Session* session = TaskSession(task);
    FileProfile* profile = task->profile;
    if (!ProfileUsable(profile)) {
        TaskMessageFmt(task, 1, BEEP_EXCLAMATION, "File profile corrupted, unable to read '%s'.", task->fileName);
        return -1;
    }
    int writeLock = VarIsTrue(session, "ZEDITWRITELOCK") ? 1 : 0;
    profile->eorInUse = EOR_NOT_SENSED;
    profile->linesSensed = 0;
    int32_t maxRecLen = VarGetInt(session, "ZMAXRECLEN");
    if (maxRecLen > 0)
        profile->maxRecLen = Clamp(maxRecLen, PROF_MAXRECLEN_MIN, PROF_MAXRECLEN_MAX);
    profile->maxRecLen = Clamp(profile->maxRecLen, PROF_MAXRECLEN_MIN, PROF_MAXRECLEN_MAX);
    TaskSetLeftColumn(task, profile->offset);

    EditFileReaderFree(task);
    task->reader = static_cast<EditFileReader*>(MemAlloc(sizeof(EditFileReader)));
    if (task->reader != nullptr)
        EditFileReadBufAlloc(profile, task->reader);
    if (task->reader == nullptr || task->reader->buffer == nullptr) {
        TaskMessageFmt(task, 1, BEEP_EXCLAMATION, "Unable to get storage to read '%s'.", task->fileName);
        return -1;
    }
    task->reader->firstRead = 1;
    task->reader->writeLock = writeLock;

    if (!NameIsValid(task->fileName)) {
        TaskMessageFmt(task, 1, BEEP_EXCLAMATION, "Invalid file specification: '%s'", task->fileName);
        return -1;
    }
    ReportSaveLeftovers(task);
    PlatFileInfo info;
    int rc;
    if (!PlatFileStat(task->fileName, &info)) {
        if (PlatFileExists(task->fileName)) {
            TaskMessageFmt(task, 1, BEEP_EXCLAMATION, "'%s' exists but unable to get status.", task->fileName);
            return -1;
        }
        task->newFile = 1;
        rc = OpenNewFile(task);
    } else if ((info.attributes & PLAT_ATTR_DIRECTORY) != 0) {
        TaskMessageFmt(task, 1, BEEP_EXCLAMATION, "'%s' access denied.", task->fileName);
        return -1;
    } else if (info.size == 0) {
        rc = OpenNewFile(task);
    } else {
        rc = OpenExistingFile(task, info);
    }
    if (rc < 0) {
        EditFileClose(task);
        return -1;
    }
    ApplyCapsMode(task);
    return 0;
}

int EditFileReadMore(EditTask* task)
{
    if (task == nullptr || !ProfileUsable(task->profile) || task->reader == nullptr)
        return 0;
    EditFileReader* reader = task->reader;
    FileProfile* profile = task->profile;
    if (reader->endOfFile || reader->handle == nullptr || reader->buffer == nullptr)
        return 0;
    g_lineFailed = false;
    bool fixed = ReadsFixed(profile);
    const int cobol = IsCobolProfile(profile) ? 1 : 0;
    const int32_t startCount = reader->recordsRead;
    bool failed = false;
    while (!reader->endOfFile && reader->recordsRead - startCount < EDITFILE_RECORDS_PER_CALL) {
        if (reader->carryOver > 0 && reader->bytesInBuffer > reader->carryOver)
            memmove(reader->buffer, reader->buffer + reader->bytesInBuffer - reader->carryOver, reader->carryOver);
        reader->bytesInBuffer = reader->carryOver;
        if (BufferSizeFor(profile) > reader->bufferSize) { // MaxRecLen grew
            EditFileReadBufAlloc(profile, reader);
            if (reader->bufferSize < BufferSizeFor(profile)) {
                TaskMessageFmt(task, 1, BEEP_EXCLAMATION, "Unable to get storage to read '%s'.", task->fileName);
                failed = true;
                break;
            }
        }
        int64_t got = ReadFromFile(reader, reader->buffer + reader->carryOver, reader->bufferSize - reader->carryOver);
        if (got < 0) {
            TaskMessageFmt(task, 1, BEEP_ASTERISK, "READ I/O error on file %s.", task->fileName);
            failed = true;
            break;
        }
        if (got == 0)
            reader->endOfFile = 1;
        reader->bytesInBuffer = reader->carryOver + static_cast<int32_t>(got);
        if (reader->firstRead) {
            reader->firstRead = 0;
            fixed = fixed && !SenseLinesInFixed(task);
            if (!fixed && !SenseTerminator(task, got)) {
                failed = true;
                break;
            }
        }
        if (fixed)
            CutFixed(task);
        else
            CutVariable(task, cobol);
        if (g_lineFailed) {
            TaskMessageFmt(task, 1, BEEP_EXCLAMATION, "Unable to get storage for the lines of '%s', file load aborted.",
                 task->fileName);
            failed = true;
            break;
        }
    }
    TaskSetLineCount(task, ListCount(&task->lines));
    if (!failed && !reader->endOfFile)
        return 1;
    reader->endOfFile = 1;
    ReadAheadFree(reader);
    LongRecordSummary(task);
    NewSpecialLine(task, kBottomText, LINE_BOTTOM);
    CheckSequenceNumbers(task);
    if (failed) {
        TaskSetLoadState(task, 0);
        task->saveOffWhy = SAVE_OFF_LOAD_CUT;
        reader->loadCut = 1;
        EditFileClose(task);
        return -1;
    }
    ReportRecordChanges(task);
    CloseUnlessLocked(task);
    return 0;
}

void EditFileReadAll(EditTask* task)
{
    while (EditFileReadMore(task) == 1) {
    }
}

void EditFileRecordToLines(EditTask* task, const char* start, const char* end, int cobol)
{
    if (task == nullptr || task->reader == nullptr || !ProfileUsable(task->profile) || start == nullptr ||
        end < start)
        return;
    RecordToLines(task, start, end, cobol);
}

namespace {

// One record into lines; the reader has checked the task, its profile and
// the bounds once for the whole buffer.
void RecordToLines(EditTask* task, const char* start, const char* end, int cobol)
{
    FileProfile* profile = task->profile;
    EditFileReader* reader = task->reader;
    reader->recordsRead++;
    const char* text = start;
    int32_t length = static_cast<int32_t>(end - start);
    g_recordLossy = false;
    if (profile->charsetFile == CHARSET_EBCDIC && length > 0) {
        text = TranslateFromFile(task, text, length);
        if (text == nullptr)
            return;
    }
    reader->tabSeen = profile->tabsIn > 0 && length > 0 && ByteFind(text, text + length, '\t') != nullptr;
    bool whole = true; // the line's text, if it takes all of it, shows the whole record
    if (reader->tabSeen) {
        bool cut = false;
        length = ExpandTabs(task, text, length, &text, &cut);
        if (length < 0)
            return;
        whole = !cut;
    }
    if (profile->stripBlanks) {
        const int32_t full = length;
        while (length > 0 && text[length - 1] == ' ')
            length--;
        whole = whole && length == full;
    }
    if (length > profile->maxRecLen && profile->autoIncreaseRecLen) {
        RaiseMaxRecLen(task, length);
        if (profile->autoIncreaseNotify)
            LongRecordNote(task, BEEP_ASTERISK,
                 "File '%s' has record which exceeds 'MaxRecordLength'.\n\nIncreased 'MaxRecordLength' to %d in "
                 "file profile %s.",
                 task->fileName, profile->maxRecLen, profile->name);
    }
    const int32_t limit = profile->maxRecLen;
    if (length <= limit) {
        AppendDataLine(task, text, length);
        KeepOriginal(task, start, static_cast<int32_t>(end - start), length,
                     whole && (g_recordLossy || reader->tabSeen || TabsOutRewrites(text, length, profile->tabsOut)));
        return;
    }
    AppendDataLine(task, text, limit);
    if (profile->truncate) {
        task->truncatedRecords++;
        return;
    }
    if (cobol) {
        // One continuation line: the rest behind six blanks, as far as a
        // line of the record length holds it; more is dropped.
        char continuation[kCobolIndent + kCobolContinuation];
        int32_t room = limit > kCobolIndent ? limit - kCobolIndent : 0;
        if (room > kCobolContinuation)
            room = kCobolContinuation;
        int32_t rest = length - limit;
        int32_t take = rest < room ? rest : room;
        memset(continuation, ' ', kCobolIndent);
        memcpy(continuation + kCobolIndent, text + limit, take);
        reader->recordsRead++;
        task->foldedRecords++;
        AppendDataLine(task, continuation, kCobolIndent + take);
        if (take < rest)
            task->truncatedRecords++;
        return;
    }
    for (int32_t offset = limit; offset < length && !g_lineFailed; offset += limit) {
        reader->recordsRead++;
        task->foldedRecords++;
        AppendDataLine(task, text + offset, length - offset < limit ? length - offset : limit);
    }
}

} // namespace

int EditFileRecordOverflow(EditTask* task)
{
    EditFileReader* reader = task->reader;
    FileProfile* profile = task->profile;
    if (reader->carryOver < reader->bufferSize)
        return 0;
    // From here on the record is split where the buffer ends: the rest of
    // it becomes the next line, which is a fold and is counted as one.
    if (reader->bufferSize >= EDITFILE_MAX_BUFFER) {
        reader->carryOver = 0;
        task->foldedRecords++;
        LongRecordNote(task, BEEP_EXCLAMATION, "%s", "Individual record length exceeds 64000.");
        return 1;
    }
    if (!profile->autoIncreaseRecLen) {
        reader->carryOver = 0;
        task->foldedRecords++;
        return 1;
    }
    int32_t oldSize = reader->bufferSize;
    int32_t newSize = oldSize + kOverflowStep > EDITFILE_MAX_BUFFER ? EDITFILE_MAX_BUFFER : oldSize + kOverflowStep;
    RaiseMaxRecLen(task, newSize);
    if (profile->autoIncreaseNotify)
        LongRecordNote(task, BEEP_ASTERISK,
             "File '%s' has record which exceeds read buffer size of %d.\n\nRead buffer size increased to %d. File "
             "Profile %s, field 'MaxRecordLength', set equal to new read buffer size.",
             task->fileName, oldSize, profile->maxRecLen, profile->name);
    return 0;
}

void EditFileReadBufAlloc(const FileProfile* profile, EditFileReader* reader)
{
    if (profile == nullptr || reader == nullptr)
        return;
    int32_t size = BufferSizeFor(profile);
    auto* buffer = static_cast<char*>(MemAlloc(size));
    if (buffer == nullptr)
        return; // the old buffer stays; the caller sees the size unchanged
    if (reader->buffer != nullptr) {
        int32_t keep = reader->carryOver < size ? reader->carryOver : size;
        if (keep > 0)
            memcpy(buffer, reader->buffer, keep);
        MemFree(reader->buffer);
    }
    reader->buffer = buffer;
    reader->fill = buffer;
    reader->bufferSize = size;
}

// --- Writing ---------------------------------------------------------------

namespace {

int SaveChecked(EditTask* task, int noReopen);

} // namespace

// A failed save of a batch run is remembered, so that the run does not end
// as a success.
int EditFileSave(EditTask* task, int noReopen)
{
    if (task == nullptr || task->saving)
        return -1; // an exit macro may not save the task it runs for
    int rc = SaveChecked(task, noReopen);
    Session* session = TaskSession(task);
    if (rc < 0 && session != nullptr && SessBatchRun(session))
        SessSetBatchFailed(session, 1);
    // The file lists showing the file's folder follow the new size and date.
    // A quiet run (the multi-file CHANGE) keeps its own list's marks.
    if (rc == 0 && session != nullptr && !SessQuiet(session) && session->frontEnd != nullptr)
        session->frontEnd->FileWritten(session, task->fileName);
    return rc;
}

namespace {

int SaveChecked(EditTask* task, int noReopen)
{
    if (!TaskLoadState(task)) {
        // The changes stay marked: a close after this refusal asks.
        task->closeGoAhead = 0;
        EditFileTellSaveDisabled(task);
        return -1;
    }
    if (!ProfileUsable(task->profile) || !RecfmKnown(task->profile)) {
        task->closeGoAhead = 0;
        TaskMessage(task, "File profile corrupted, unable to write.", 1, BEEP_EXCLAMATION);
        return -1;
    }
    task->saving = 1;
    FrontEnd* fe = FrontEndOf(task);
    Session* session = TaskSession(task);
    if (fe != nullptr)
        fe->WaitCursor(session, true);
    int rc = SaveSteps(task, noReopen);
    if (fe != nullptr)
        fe->WaitCursor(session, false);
    task->saving = 0;
    return rc;
}

} // namespace

int EditFileWriteBuf(EditFileReader* reader, const char* bytes, int32_t count)
{
    if (reader == nullptr || reader->writeFailed)
        return -1;
    if (count <= 0)
        return 0;
    if (reader->bytesPending + count > reader->bufferSize && !FlushWrites(reader))
        return -1;
    if (count > reader->bufferSize) // larger than the whole buffer: straight through
        return WriteOut(reader, bytes, count) ? 0 : -1;
    memcpy(reader->buffer + reader->bytesPending, bytes, count);
    reader->bytesPending += count;
    reader->fill = reader->buffer + reader->bytesPending;
    return 0;
}

void EditFileClose(EditTask* task)
{
    if (task == nullptr || task->reader == nullptr || task->reader->handle == nullptr)
        return;
    PlatFileClose(task->reader->handle);
    task->reader->handle = nullptr;
    ReadAheadFree(task->reader); // what it held belongs to the handle
}

void EditFileReaderFree(EditTask* task)
{
    if (task == nullptr || task->reader == nullptr)
        return;
    EditFileClose(task);
    delete task->reader->originals;
    MemFree(task->reader->buffer);
    MemFree(task->reader);
    task->reader = nullptr;
}

int32_t EditFileTabsCompress(char* out, const char* text, int32_t n, int32_t tabsOut)
{
    if (out == nullptr || text == nullptr || n <= 0)
        return 0;
    if (tabsOut <= 0) {
        memmove(out, text, n);
        return n;
    }
    int32_t used = 0;
    for (int32_t chunk = 0; chunk < n; chunk += tabsOut) {
        int32_t size = n - chunk < tabsOut ? n - chunk : tabsOut;
        bool blanks = size == tabsOut;
        for (int32_t i = 0; blanks && i < size; i++)
            blanks = text[chunk + i] == ' ';
        if (blanks) {
            out[used++] = '\t';
        } else {
            memmove(out + used, text + chunk, size);
            used += size;
        }
    }
    return used;
}

namespace {

// The number the last data line would get; a renumbering whose numbers do
// not all fit their field, or do not rise, is refused, as it would leave
// repeated or falling numbers behind.
bool RenumberFits(EditTask* task, const FileProfile* profile, int32_t width)
{
    int64_t lines = 0;
    for (LineRecord* line = TaskFirstLine(task); line != nullptr; line = LineBelow(line))
        if (LineIsData(line))
            lines++;
    if (lines < 2)
        return profile->numberStart >= 0 || lines == 0;
    if (profile->numberIncrement <= 0) {
        TaskMessage(task, "Line number increment must be greater than 0, line numbers not changed.", 1,
                    BEEP_EXCLAMATION);
        return false;
    }
    int64_t limit = 1;
    for (int32_t i = 0; i < width; i++)
        limit *= 10;
    const int64_t last = profile->numberStart + (lines - 1) * profile->numberIncrement;
    if (profile->numberStart < 0 || last >= limit) {
        TaskMessageFmt(task, 1, BEEP_EXCLAMATION,
                       "Line number %lld does not fit in %d columns, line numbers not changed.",
                       static_cast<long long>(last), width);
        return false;
    }
    return true;
}

} // namespace

int EditRenumber(EditTask* task)
{
    if (task == nullptr || !ProfileUsable(task->profile))
        return -1;
    EditFileReadAll(task);
    const FileProfile* profile = task->profile;
    if (profile->numberType == NUMTYPE_NONE)
        return 0;
    const int32_t first = profile->numberColStart;
    const int32_t last = profile->numberColEnd;
    const int32_t width = last - first + 1;
    // Only fields of 4 to 8 digits are numbered; other widths stay as they are.
    if (first < 1 || last > PROF_MAXRECLEN_MAX || width < 4 || width > 8)
        return 0;
    if (!RenumberFits(task, profile, width))
        return -1;
    int64_t number = profile->numberStart;
    for (LineRecord* line = TaskFirstLine(task); line != nullptr; line = LineBelow(line)) {
        if (!LineIsData(line))
            continue;
        if (LineGetLength(line) < last)
            LinePadToLength(task, line, last);
        if (LineGetLength(line) >= last) {
            char digits[32];
            snprintf(digits, sizeof digits, "%0*lld", width, static_cast<long long>(number));
            memcpy(LineGetText(line) + first - 1, digits, width);
            if (profile->colorProfile != nullptr)
                LineColorize(task, line);
        }
        number += profile->numberIncrement;
    }
    TaskSetRepaint(task, 1);
    TaskSetLinesChanged(task, 1);
    return 0;
}

void EditFileFailWritesAfterForTests(int64_t bytes)
{
    PlatFaultDiskFullAfter(bytes);
}

void EditFileSetEscPollIntervalForTests(int32_t millis)
{
    g_escPollInterval = millis < 0 ? EDITFILE_ESC_POLL_MS : millis;
}
