// Code-page translation between the three character sets a file or the
// screen may use: EBCDIC (code page 037), ISO-8859-1 and IBM-PC (code page
// 437). Six fixed tables, indexed by the source code, do the work; the
// EBCDIC <-> ISO-8859 pair has codes without a counterpart, which become the
// substitution character and make the operation report it so the caller can
// warn the user once per file.
#pragma once

#include <array>

struct Session;

constexpr int XLATE_TABLE_SIZE = 256;

// Character-set names the callers pass to XlateWarnOnce.
constexpr const char* XLATE_CHARSET_EBCDIC = "EBCDIC";
constexpr const char* XLATE_CHARSET_ISO = "ASCII-ISO8859";
constexpr const char* XLATE_CHARSET_PC = "ASCII-IBMPC";

extern const unsigned char XlateEbcdicToIsoTable[XLATE_TABLE_SIZE];
extern const unsigned char XlateIsoToEbcdicTable[XLATE_TABLE_SIZE];
extern const unsigned char XlateEbcdicToPcTable[XLATE_TABLE_SIZE];
extern const unsigned char XlatePcToEbcdicTable[XLATE_TABLE_SIZE];
extern const unsigned char XlatePcToIsoTable[XLATE_TABLE_SIZE];
extern const unsigned char XlateIsoToPcTable[XLATE_TABLE_SIZE];

// True for the source codes that have no counterpart: EBCDIC 0x20..0x3F in
// ISO-8859 and ISO-8859 0x80..0x9F in EBCDIC. The byte tables hold '?' of
// the target set there; the operations put the substitution character.
extern const std::array<bool, XLATE_TABLE_SIZE> XlateEbcdicToIsoUntranslatable;
extern const std::array<bool, XLATE_TABLE_SIZE> XlateIsoToEbcdicUntranslatable;

// True for the EBCDIC codes that would not come back as themselves from the
// display set: the untranslatable ones and those shown as a character that
// another code also gives (0x00, 0x41, 0xCA and 0xFF all show as a blank).
// A file holding one of them is warned about once when it is read.
extern const std::array<bool, XLATE_TABLE_SIZE> XlateEbcdicToIsoLossy;
extern const std::array<bool, XLATE_TABLE_SIZE> XlateEbcdicToPcLossy;
// True when one of the count codes of src is marked in lossy. The reader
// asks before it translates an EBCDIC record, to warn about it.
bool XlateAnyLossy(const std::array<bool, XLATE_TABLE_SIZE>& lossy, const unsigned char* src, int count);
inline bool XlateAnyLossy(const std::array<bool, XLATE_TABLE_SIZE>& lossy, const char* src, int count)
{
    return XlateAnyLossy(lossy, reinterpret_cast<const unsigned char*>(src), count);
}

// Each operation translates count bytes of src into dst (src and dst may be
// the same buffer). A null src or dst or a count below 1 does nothing and
// gives 0.
//
// The two EBCDIC <-> ISO-8859 operations give -1 when at least one byte had
// no counterpart and was replaced by the substitution character, else 0.
// Each direction takes the substitution character from the session on its
// first use in the process and keeps it. Into EBCDIC the EBCDIC code of that
// character is written.
int XlateEbcdicToIso(Session* session, const unsigned char* src, unsigned char* dst, int count);
int XlateIsoToEbcdic(Session* session, const unsigned char* src, unsigned char* dst, int count);
// Pure table look-ups: always 0.
int XlateEbcdicToPc(Session* session, const unsigned char* src, unsigned char* dst, int count);
int XlatePcToEbcdic(Session* session, const unsigned char* src, unsigned char* dst, int count);
int XlatePcToIso(Session* session, const unsigned char* src, unsigned char* dst, int count);
int XlateIsoToPc(Session* session, const unsigned char* src, unsigned char* dst, int count);

// The same on the char buffers that line texts live in.
#define RYX_XLATE_CHAR_FORM(Name)                                                    \
    inline int Name(Session* session, const char* src, char* dst, int count)         \
    {                                                                                \
        return Name(session, reinterpret_cast<const unsigned char*>(src),            \
                    reinterpret_cast<unsigned char*>(dst), count);                   \
    }
RYX_XLATE_CHAR_FORM(XlateEbcdicToIso)
RYX_XLATE_CHAR_FORM(XlateIsoToEbcdic)
RYX_XLATE_CHAR_FORM(XlateEbcdicToPc)
RYX_XLATE_CHAR_FORM(XlatePcToEbcdic)
RYX_XLATE_CHAR_FORM(XlatePcToIso)
RYX_XLATE_CHAR_FORM(XlateIsoToPc)
#undef RYX_XLATE_CHAR_FORM

// Called after a translation gave -1: tells the user (popup, exclamation)
// that fileName holds fromCharset codes without a counterpart in toCharset
// and names the session's current substitution character. Nothing is shown
// when the last file warned about in this process has the same name.
void XlateWarnOnce(Session* session, const char* fileName, const char* fromCharset, const char* toCharset);

// Forgets the process-wide state: both kept substitution characters and the
// last file warned about.
void XlateResetForTests();
