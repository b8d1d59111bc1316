// Reading a file for printing. The file is read as its profile describes it:
// RECFM V as text, one line per record with the line end dropped and a
// record longer than MaxRecLen cut into pieces of MaxRecLen characters;
// RECFM F in binary, one line per record of exactly MaxRecLen bytes (a
// shorter last record keeps its length), since fixed records carry no line
// ends and any byte may be data. EBCDIC files are translated to the display
// character set so the printed page shows what the edit view would.
#include "print_source.h"

#include <cstdio>

#include "core/code_pages.h"
#include "core/edit_task.h"
#include "core/file_profile.h"
#include "core/line_record.h"
#include "core/memory.h"
#include "core/messages.h"
#include "core/platform.h"
#include "core/session.h"
#include "core/text_buffers.h"

namespace {

// Reads one text record: at most maxLength characters and the line end that
// follows them, which is dropped. -1 at the end of the file.
int32_t ReadTextRecord(FILE* file, char* buffer, int32_t maxLength)
{
    int32_t n = 0;
    int c = EOF;
    while (n < maxLength && (c = getc(file)) != EOF && c != '\n')
        buffer[n++] = static_cast<char>(c);
    if (n == maxLength) {
        // A line end right behind a full record belongs to it.
        int after = getc(file);
        if (after != '\n' && after != EOF)
            ungetc(after, file);
    } else if (c == EOF && n == 0) {
        return -1;
    }
    return n;
}

int32_t ReadFixedRecord(FILE* file, char* buffer, int32_t length)
{
    size_t n = fread(buffer, 1, static_cast<size_t>(length), file);
    return n > 0 ? static_cast<int32_t>(n) : -1;
}

// Translates an EBCDIC record for display; warns once per file about codes
// that have no counterpart.
void TranslateForDisplay(Session* session, const FileProfile* profile, const char* path, char* text, int32_t n,
                         bool* warned)
{
    if (profile->charsetFile != CHARSET_EBCDIC || n <= 0)
        return;
    if (profile->charsetDisplay == CHARSET_IBMPC) {
        XlateEbcdicToPc(session, text, text, n);
        return;
    }
    if (profile->charsetDisplay != CHARSET_ISO8859)
        return;
    if (XlateEbcdicToIso(session, text, text, n) == -1 && !*warned) {
        *warned = true;
        XlateWarnOnce(session, path, XLATE_CHARSET_EBCDIC, XLATE_CHARSET_ISO);
    }
}

int32_t UsableRecordLength(const FileProfile* profile)
{
    int32_t n = profile->maxRecLen;
    if (n < PROF_MAXRECLEN_MIN)
        return PROF_MAXRECLEN_MIN;
    return n > PROF_MAXRECLEN_MAX ? PROF_MAXRECLEN_MAX : n;
}

void OutOfMemory(Session* session, const char* path)
{
    MsgOutFmt(session, 1, 3, "Unable to allocate memory to print '%s'.", path);
}

// Reads every record into a data line of the holder; false after a message
// when the heap ran out.
bool ReadLines(Session* session, EditTask* holder, FILE* file, const char* path)
{
    const FileProfile* profile = holder->profile;
    bool fixed = profile->recfm == RECFM_FIXED;
    int32_t maxLength = UsableRecordLength(profile);
    auto* buffer = static_cast<char*>(MemAlloc(maxLength + 3));
    if (buffer == nullptr) {
        OutOfMemory(session, path);
        return false;
    }
    bool warned = false;
    int32_t number = 0;
    for (;;) {
        int32_t n = fixed ? ReadFixedRecord(file, buffer, maxLength) : ReadTextRecord(file, buffer, maxLength);
        if (n < 0)
            break;
        TranslateForDisplay(session, profile, path, buffer, n, &warned);
        LineRecord* line = LineNew(holder, buffer, n);
        if (line == nullptr) {
            MemFree(buffer);
            OutOfMemory(session, path);
            return false;
        }
        LineSetType(line, LINE_DATA);
        LineSetVisible(line, 1);
        LineSetNumber(line, ++number);
        ListAppend(&holder->lines, line);
    }
    MemFree(buffer);
    return true;
}

} // namespace

EditTask* PrintSourceLoad(Session* session, const char* path)
{
    if (session == nullptr || path == nullptr)
        return nullptr;
    EditTask* holder = TaskAllocate(session, path, 1);
    if (holder == nullptr) {
        OutOfMemory(session, path);
        return nullptr;
    }
    char profileName[PROF_NAME_MAX + 1];
    FileProfileNameForFile(session, path, profileName);
    holder->profile = FileProfileLoad(session, profileName);
    if (holder->profile == nullptr) {
        OutOfMemory(session, path);
        PrintSourceFree(holder);
        return nullptr;
    }
    bool fixed = holder->profile->recfm == RECFM_FIXED;
    FILE* file = PlatFileOpenShared(path, fixed ? "rb" : "r");
    if (file == nullptr) {
        MsgOutFmt(session, 1, 2, "Unable to open file '%s' for print.", path);
        PrintSourceFree(holder);
        return nullptr;
    }
    bool read = ReadLines(session, holder, file, path);
    fclose(file);
    if (!read) {
        PrintSourceFree(holder);
        return nullptr;
    }
    if (holder->lines.first == nullptr) {
        MsgOutFmt(session, 1, 2, "'%s' has no records to print.", path);
        PrintSourceFree(holder);
        return nullptr;
    }
    return holder;
}

// The holder was never shown nor listed in the session, so it is freed by
// hand rather than by TaskDestroy, which would tell the front end that a
// file was closed (and reset the caption) for a task the user never saw.
void PrintSourceFree(EditTask* holder)
{
    if (holder == nullptr)
        return;
    FileProfileFree(holder->session, holder->profile);
    holder->profile = nullptr;
    TextBufReleaseAll(holder);
    PoolDestroy(holder->linePool);
    holder->linePool = nullptr;
    MemFree(holder);
}
