// Reading an edited file into the data lines of a task and writing them
// back: fixed records (RECFM F) or records ended by a terminator (RECFM V),
// in ISO-8859, IBM-PC or EBCDIC, with TAB expansion and compression, blank
// stripping and padding, the end-of-file byte and long records. Reading is
// incremental; saving replaces the file only once every byte was written.
#pragma once

#include <cstdint>

struct EditTask;
struct EditFileOriginals;
struct FileProfile;
struct PlatFile;

constexpr int32_t EDITFILE_RECORDS_PER_CALL = 120;
constexpr int32_t EDITFILE_MAX_BUFFER = 64002;
constexpr int32_t EDITFILE_DISK_FULL = 2;
// How many names a save tries for its temporary beside the file.
constexpr int EDITFILE_TEMP_NAMES = 10;

struct EditFileReader {
    PlatFile* handle;
    char* buffer;
    char* fill;           // next free byte when writing
    int32_t bufferSize;
    int32_t bytesInBuffer;
    int32_t carryOver;
    int32_t bytesPending;
    uint64_t fileTime;    // modification time at load or last save; 0 for a new file
    uint64_t fileSize;    // length of the file at the same moment
    int32_t recordsRead;
    int32_t firstRead;
    int32_t endOfFile;
    int32_t tabSeen;
    int32_t writeLock;    // ZEDITWRITELOCK was TRUE at open
    int32_t writeFailed;  // 1 after a failed write, EDITFILE_DISK_FULL when the disk was full
    int32_t loadCut;      // the load ended early (ESC or a failure): the lines are not the whole file
    // The file is read ahead in large blocks while it loads, and the buffer
    // above is filled from them: one read call per block, not per buffer.
    char* ahead;
    int32_t aheadStart;   // first byte of the block not yet taken
    int32_t aheadEnd;
    // The file's own bytes of the EBCDIC records that hold codes the
    // display cannot show as themselves, by the line made of each: a line
    // whose text is still what those bytes show is written back as they
    // were. Null while no record needed it.
    EditFileOriginals* originals;
    // Messages about over-long records of this load: a record of megabytes
    // would give some at every buffer of it; the first few are shown, the
    // rest counted and summed up once when the load ends.
    int32_t longRecordNotes;
};

int EditFileOpen(EditTask* task);
int EditFileReadMore(EditTask* task);
// Reads the rest of a partly loaded file (commands that need every line).
void EditFileReadAll(EditTask* task);
void EditFileRecordToLines(EditTask* task, const char* start, const char* end, int cobol);
int EditFileRecordOverflow(EditTask* task);
int EditFileSave(EditTask* task, int noReopen);
// Why saving the task is off, as the words after "SAVE disabled" say it;
// "" when nothing more is known.
const char* EditFileSaveOffReason(const EditTask* task);
// "SAVE disabled, file not written", with the reason when one is known.
void EditFileTellSaveDisabled(EditTask* task);
void EditFileReadBufAlloc(const FileProfile* profile, EditFileReader* reader);
int EditFileWriteBuf(EditFileReader* reader, const char* bytes, int32_t count);
void EditFileClose(EditTask* task);
void EditFileReaderFree(EditTask* task);
// Compresses a record for TabsOut t: every whole chunk of t blanks becomes a
// TAB. Writes into out (room for n bytes) and returns the compressed length.
int32_t EditFileTabsCompress(char* out, const char* text, int32_t n, int32_t tabsOut);
// Renumbers the sequence columns of every data line (RENUMBER). -1, after a
// message, when the numbers would not fit their columns or would not rise:
// nothing is changed then.
int EditRenumber(EditTask* task);
// Test seam: the writes of a save fail, as on a full disk, once this many
// bytes were written from now on; a negative count restores normal writes
// (the platform layer's full-disk hook).
void EditFileFailWritesAfterForTests(int64_t bytes);
// The load of a whole file asks the front end for ESC at its start and then
// once this many milliseconds have passed since the last asking (asking
// costs a look at the window queue, far more than cutting 120 records).
constexpr uint32_t EDITFILE_ESC_POLL_MS = 50;
// Test seam: the interval between the asks; a negative value restores it.
void EditFileSetEscPollIntervalForTests(int32_t millis);
