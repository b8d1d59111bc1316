// CONVERT: writing a converted copy of a whole file, by bytes and records,
// without the edit model: record terminators (CR LF <-> LF), variable-length
// records to fixed ones and back, one fixed length to another, and the
// character set (EBCDIC, ASCII ISO-8859, ASCII IBM-PC). ConvertRun takes the
// answers of ryxgui's CONVERT dialogs from the ZCONVERT variables; ryx3270's
// convert panels call the converters directly.
//
// Every converter returns 0, or -1 after it has reported the failure. The
// old file is only read: a new name that names the old file (after the path
// is normalised, links followed) is refused, and the new file is written
// under a temporary name first and takes its real name only when it is
// complete, so a failure never leaves a half-written file under that name.
#pragma once

#include <cstdio>

struct Session;

// The longest variable-length record the dialog chain's converters accept.
constexpr int CONV_MAX_RECORD = 4094;

// How the two programs' converters differ, as data.
struct ConvRules {
    int popup;                  // messages as popups (1) or on the message line (0)
    bool keepLoneCr;            // a CR not followed by LF stays data (else dropped)
    bool finalCrEndsRecord;     // a CR as the file's last byte ends the last record
    bool terminateLastRecord;   // a last record without terminator gets the new one
    bool limitRecords;          // a record longer than the maximum is an error
    bool askFixedLength;        // ConvFixedLength asks before cutting or padding
    const char* longLineMessage; // ConvVariableToFixed: a line longer than the record
};
// ryxgui's dialog chain.
extern const ConvRules kConvRulesChain;
// ryx3270's convert panels.
extern const ConvRules kConvRulesPanel;

// Character-set directions of ConvCharset.
enum ConvDirection : int {
    CONV_EBCDIC_TO_PC = 1,
    CONV_PC_TO_EBCDIC = 2,
    CONV_EBCDIC_TO_ISO = 3,
    CONV_ISO_TO_EBCDIC = 4,
    CONV_PC_TO_ISO = 5,
    CONV_ISO_TO_PC = 6,
};

// Writes length bytes of data (nothing for a length below 1) and then the
// terminator's characters (none for null or ""); 0, or 1 when a write came
// out short.
int ConvWriteRecord(const char* data, const char* terminator, FILE* out, int length);

int ConvCrlfToLf(Session* session, const char* oldPath, const char* newPath, int maxRecord,
                 const ConvRules& rules = kConvRulesChain);
int ConvLfToCrlf(Session* session, const char* oldPath, const char* newPath, int maxRecord,
                 const ConvRules& rules = kConvRulesChain);
// from and to are "\r\n" or "\n".
int ConvTerminators(Session* session, const char* oldPath, const char* newPath, const char* from, const char* to,
                    int maxRecord, const ConvRules& rules = kConvRulesChain);
// Each line (CR LF or LF ended) blank-padded to recordLength, no terminator.
int ConvVariableToFixed(Session* session, const char* oldPath, const char* newPath, int maxRecord,
                        int recordLength, const ConvRules& rules = kConvRulesChain);
// Records of oldLength cut or blank-padded to newLength; a short last record
// is padded like the others.
int ConvFixedLength(Session* session, const char* oldPath, const char* newPath, int oldLength, int newLength,
                    const ConvRules& rules = kConvRulesChain);
// Records of recordLength (the last may be shorter), trailing blanks removed
// when strip is set, each followed by the terminator.
int ConvFixedToVariable(Session* session, const char* oldPath, const char* newPath, const char* terminator,
                        int recordLength, bool strip, const ConvRules& rules = kConvRulesChain);
int ConvCharset(Session* session, const char* oldPath, const char* newPath, int direction,
                const ConvRules& rules = kConvRulesChain);

// The direction of a ZCONVERT.CMODE text; 0 for another text.
int ConvDirectionOf(const char* cmode);

// True when the two paths name the same file: compared without regard to
// case after "." and ".." are resolved, and, when both exist, after every
// link on the way is followed.
bool ConvSameFile(const char* a, const char* b);

// The last step of ryxgui's CONVERT chain (dialog convert3): checks the new
// file name (ZCONVERT.NEWFILE, placed in the old file's folder when it has
// no '\'), runs the converter the ZCONVERT answers choose and reports the
// completion. 0 on success; -1 after a reported failure or a cancelled
// question, when convert3 is to be shown again.
int ConvertRun(Session* session);
