// File profiles: the settings of one file type, read from "<TYPE>.fp" along
// ZPATH.FILEPROFILES. They fix how files of the type are read and written,
// shown and edited, and how sequence numbers are kept.
#pragma once

#include <cstdint>

#include "command_tables.h"

struct Session;
struct ColorProfile;

enum ProfRecfm : int32_t { RECFM_VARIABLE = 0, RECFM_FIXED = 1 };
enum ProfCharset : int32_t { CHARSET_ISO8859 = 0, CHARSET_IBMPC = 1, CHARSET_EBCDIC = 2 };
enum ProfEorType : int32_t { EOR_AUTO = 0, EOR_CRLF = 1, EOR_LF = 2, EOR_ANY = 3, EOR_NONE = 4 };
constexpr int32_t EOR_NOT_SENSED = 999;
enum ProfNumberType : int32_t { NUMTYPE_NONE = 0, NUMTYPE_COBOL = 1, NUMTYPE_STANDARD = 2, NUMTYPE_COBSTD = 3, NUMTYPE_OTHER = 4 };
enum ProfNumberAuto : int32_t { NUMAUTO_NONE = 0, NUMAUTO_FULL = 1, NUMAUTO_INCR = 2 };
enum ProfCapsMode : int32_t { CAPS_OFF = 0, CAPS_ON = 1, CAPS_AUTO = 2 };

constexpr int32_t PROF_MAXRECLEN_MIN = 8;
constexpr int32_t PROF_MAXRECLEN_MAX = 64000;
constexpr int PROF_TAB_SLOTS = 32;    // rising columns ended by 0
constexpr int PROF_TAB_MAX_COLUMNS = 31;
constexpr int PROF_NAME_MAX = 63;
constexpr int PROF_COLOR_MAX = 7;
constexpr int PROF_TEMPLATE_MAX = 7;
constexpr int PROF_MACRO_MAX = 15;
constexpr int PROF_MASK_MAX = 127;
constexpr int PROF_BACKUP_PATH_MAX = 255;

struct FileProfile {
    char tag[9]; // "FILEPROF"
    ColorProfile* colorProfile;
    int32_t recfm;
    int32_t charsetFile;
    int32_t charsetDisplay;
    int32_t eorType;
    int32_t eorInUse;      // 1 CRLF, 2 LF (or the EorType value); EOR_NOT_SENSED
    // Set by the reader for a Recfm=Fixed, EorType=AUTO profile whose file
    // turned out to hold line ends: that file is read and written as lines
    // with the sensed terminator, so an ordinary PC file saves unchanged.
    int32_t linesSensed;
    int32_t numberType;
    int32_t numberAuto;
    int32_t capsMode;
    int32_t maxRecLen;
    int32_t offset;
    int32_t promptKeystrokeLimit;
    int32_t boundLeft;
    int32_t boundRight;
    int32_t tabsIn;
    int32_t tabsOut;
    int32_t tabs[PROF_TAB_SLOTS];
    int32_t numberStart;
    int32_t numberIncrement;
    int32_t numberColStart;
    int32_t numberColEnd;
    int32_t autoIncreaseRecLen;
    int32_t autoIncreaseNotify;
    int32_t backup;
    int32_t lock;
    int32_t caps;          // CAPS in force for the task (run-time)
    int32_t eofRead;
    int32_t eofWrite;
    int32_t truncate;
    int32_t stripBlanks;
    int32_t padBlanks;
    char name[PROF_NAME_MAX + 1];
    char color[PROF_COLOR_MAX + 1];
    char templ[PROF_TEMPLATE_MAX + 1];
    char imacro[PROF_MACRO_MAX + 1];
    char xmacro[PROF_MACRO_MAX + 1];
    char maskLine[PROF_MASK_MAX + 1];
    char backupPath[PROF_BACKUP_PATH_MAX + 1];
};

// The keyword table of the .fp format, ended by an empty name.
extern const KeywordRow FileProfileKeywordTable[];

// The profile name for a file into out (PROF_NAME_MAX + 1 bytes); returns out.
const char* FileProfileNameForFile(Session* session, const char* fileName, char* out);
// A new profile of the name: its .fp file, else DEFAULT.fp, else the
// built-in defaults. Null only when the heap is exhausted.
FileProfile* FileProfileLoad(Session* session, const char* name);
// Writes the profile's .fp file into the first folder of ZPATH.FILEPROFILES;
// nothing for a profile without a name or, with respectLock, a locked one.
// 0, or -1 when the file did not open.
int FileProfileSave(Session* session, FileProfile* profile, int respectLock);
void FileProfileFree(Session* session, FileProfile* profile);
// Column 0 clears the list (0); otherwise the index the column went to, 30
// when full.
int FileProfileAddTab(FileProfile* profile, int32_t column);

ColorProfile* FileProfileGetColorProfile(const FileProfile* p);
int32_t* FileProfileGetTabs(FileProfile* p);
int32_t FileProfileGetOffset(const FileProfile* p);
int32_t FileProfileGetRecfm(const FileProfile* p);
int32_t FileProfileGetNumberType(const FileProfile* p);
int32_t FileProfileGetCharsetFile(const FileProfile* p);
int32_t FileProfileGetCharsetDisplay(const FileProfile* p);
int32_t FileProfileGetMaxRecLen(const FileProfile* p);
int32_t FileProfileGetBoundLeft(const FileProfile* p);
int32_t FileProfileGetBoundRight(const FileProfile* p);
void FileProfileSetBoundLeft(FileProfile* p, int32_t column);
void FileProfileSetBoundRight(FileProfile* p, int32_t column);
// Text of a value for messages and the writer.
const char* FileProfileNumberTypeWord(int32_t numberType);   // "COBOL", "STANDARD", "COB+STD", "OTHER", "None"
const char* FileProfileCharsetWord(int32_t charset);         // "ASCII-ISO8859", "ASCII-IBMPC", "EBCDIC"

// Forgets that the once-per-process messages were shown, so that tests can
// see them again.
void FileProfileResetOnceMessages();
