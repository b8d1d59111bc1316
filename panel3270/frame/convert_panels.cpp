// The compare and convert panels and the converters.
#include "panel3270/frame/convert_panels.h"

#include <windows.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/code_pages.h"
#include "core/messages.h"
#include "core/session.h"
#include "core/variables.h"
#include "panel3270/frame/dialog_panel.h"
#include "panel3270/frame/global_cmd_3270.h"
#include "shell/frame_stack.h"

namespace r3270 {

namespace {

// Bytes per read for the converters that scan a stream. A chunk can end in the middle of a record
// or a CR/LF pair, so state has to survive the next read: pendingCr in CopyCrLfToLf, line in
// ConvertVarToFixed.
constexpr size_t kChunk = 4096;

// A file name with a drive and a folder: a ':' with a '\' after it.
bool FullyQualified(const std::string& name)
{
    // The search for the backslash starts at the colon, so "C:\DATA\A.TXT" passes, while "A.TXT",
    // "C:A.TXT" and a UNC name without a colon do not.
    size_t colon = name.find(':');
    return colon != std::string::npos && name.find('\\', colon) != std::string::npos;
}

// Gives a key for comparing, not a name to open: the full path in upper case with backslashes, so
// "c:/data/a.txt" and "C:\DATA\X\..\A.TXT" both become "C:\DATA\A.TXT".
std::string Normalised(const std::string& path)
{
    char full[MAX_PATH * 2];
    DWORD n = GetFullPathNameA(path.c_str(), sizeof full, full, nullptr);
    // GetFullPathNameA returns 0 on failure and the needed size when the buffer is too small; in
    // both cases the path goes on as it was given.
    std::string s = n > 0 && n < sizeof full ? std::string(full, n) : path;
    for (char& c : s)
        c = c == '/' ? '\\' : static_cast<char>(toupper(static_cast<unsigned char>(c)));
    return s;
}

// The two open files of one conversion; closes them on every way out.
struct Conversion {
    Session* session;
    std::string oldPath, newPath;
    FILE* in = nullptr;
    FILE* out = nullptr;
    bool readFailed = false, writeFailed = false;

    // Also covers the early returns after a failed Open, where one or both pointers are still
    // null. A copy of the struct would close the same files again, so the helpers take it by
    // reference.
    ~Conversion()
    {
        if (in != nullptr)
            fclose(in);
        if (out != nullptr)
            fclose(out);
    }

    // After the first short write the later ones are skipped, but the converters go on reading;
    // the failure comes out as one message in Close.
    void Write(const char* bytes, size_t n)
    {
        if (n > 0 && !writeFailed && fwrite(bytes, 1, n, out) != n)
            writeFailed = true;
    }
    // The end of the file gives a short count too, so ferror decides whether it was an error. The
    // converters stop at a count of 0.
    size_t Read(char* buffer, size_t n)
    {
        size_t got = fread(buffer, 1, n, in);
        if (got < n && ferror(in))
            readFailed = true;
        return got;
    }
    // Closes both files; false after the read or write message.
    bool Close()
    {
        // Needs a Conversion that Open has accepted, since neither pointer is tested for null.
        // Setting both to null afterwards keeps the destructor from closing them twice.
        fclose(in);
        in = nullptr;
        // Buffered bytes may reach the disk only in this fclose, so a full disk can show up here
        // although the fwrite calls before it succeeded.
        if (fclose(out) != 0)
            writeFailed = true;
        out = nullptr;
        if (readFailed)
            MsgOutFmt(session, 0, BEEP_EXCLAMATION, "Error reading %s", oldPath.c_str());
        else if (writeFailed)
            MsgOutFmt(session, 0, BEEP_EXCLAMATION, "Error writing %s", newPath.c_str());
        return !readFailed && !writeFailed;
    }
};

// The checks and the opening common to every converter.
bool Open(Conversion& c, const char* oldFile, const char* newFile, const char* oldLabel)
{
    // Null names become empty strings, which the checks below turn down with a message.
    c.oldPath = oldFile != nullptr ? oldFile : "";
    c.newPath = newFile != nullptr ? newFile : "";
    if (!FullyQualified(c.oldPath)) {
        MsgOutFmt(c.session, 0, BEEP_EXCLAMATION, "'%s' must be fully qualified file name", oldLabel);
        return false;
    }
    if (c.newPath.empty()) {
        MsgOut(c.session, "'New file' requires a file name", 0, BEEP_EXCLAMATION);
        return false;
    }
    // A bare new name goes into the old file's folder: old "C:\DATA\A.TXT" and new "B.TXT" give
    // "C:\DATA\B.TXT". The check of the old name guarantees that rfind finds a backslash.
    if (!FullyQualified(c.newPath))
        c.newPath = c.oldPath.substr(0, c.oldPath.rfind('\\') + 1) + c.newPath;
    // Writing the new file over the old one would destroy the input.
    if (Normalised(c.oldPath) == Normalised(c.newPath)) {
        MsgOut(c.session, "New file must be different than old file", 0, BEEP_EXCLAMATION);
        return false;
    }
    // Binary mode on both files keeps the C runtime from translating line ends and from taking
    // byte 0x1A as the end of the input.
    c.in = fopen(c.oldPath.c_str(), "rb");
    if (c.in == nullptr) {
        MsgOutFmt(c.session, 0, BEEP_EXCLAMATION, "Unable to open %s for READ", c.oldPath.c_str());
        return false;
    }
    // "wb" empties an existing file, so this open comes last, once the names are checked and the
    // input is known to open.
    c.out = fopen(c.newPath.c_str(), "wb");
    if (c.out == nullptr) {
        MsgOutFmt(c.session, 0, BEEP_EXCLAMATION, "Unable to open %s for WRITE", c.newPath.c_str());
        return false;
    }
    return true;
}

// The length sizes a buffer or an output record, so 0 or less must stop here. The panels pass atoi
// results, which are 0 for an empty field.
bool LengthUsable(Session* session, int length)
{
    if (length > 0)
        return true;
    MsgOut(session, "Record length must be greater than 0", 0, BEEP_EXCLAMATION);
    return false;
}

// Anything but the exact text "CR/LF" counts as LF, null included, so ConvertTerminator refuses
// two such values as equal.
bool IsCrLf(const char* text)
{
    return text != nullptr && strcmp(text, "CR/LF") == 0;
}

// A CR goes in front of each LF without a look at the byte before it: "A\nB" becomes "A\r\nB", and
// "A\r\n" becomes "A\r\r\n".
void CopyLfToCrLf(Conversion& c)
{
    std::vector<char> buffer(kChunk);
    std::string out;
    size_t n;
    while ((n = c.Read(buffer.data(), kChunk)) > 0) {
        for (size_t i = 0; i < n; i++) {
            if (buffer[i] == '\n')
                out += "\r\n";
            else
                out += buffer[i];
        }
        c.Write(out.data(), out.size());
        out.clear();
    }
}

// One CR is held back until its next byte is seen. "A\r" at the end of one chunk and "\nB" in the
// next give "A\nB"; "\r\r\n" gives "\r\n", since the first CR is let go as data and the second is
// held.
void CopyCrLfToLf(Conversion& c)
{
    std::vector<char> buffer(kChunk);
    std::string out;
    bool pendingCr = false; // a CR whose next byte decides (also across chunks)
    size_t n;
    while ((n = c.Read(buffer.data(), kChunk)) > 0) {
        for (size_t i = 0; i < n; i++) {
            char b = buffer[i];
            if (pendingCr) {
                pendingCr = false;
                if (b == '\n') {
                    out += '\n';
                    continue;
                }
                out += '\r'; // a lone CR is data
            }
            if (b == '\r')
                pendingCr = true;
            else
                out += b;
        }
        c.Write(out.data(), out.size());
        out.clear();
    }
    if (pendingCr) // a CR as the last byte ends the last record
        c.Write("\n", 1);
}

// Spelled for the closing message: the PC set reads "ASCII(IBMPC)" here but "ASCII(IBM-PC)" in
// ConvertCharsetOfChoice, so this text cannot be fed back there.
const char* CharsetName(int set)
{
    switch (set) {
    case CONV_EBCDIC:
        return "EBCDIC";
    case CONV_ASCII_PC:
        return "ASCII(IBMPC)";
    default:
        return "ASCII(ISO8859)";
    }
}

const char* XlateName(int set)
{
    switch (set) {
    case CONV_EBCDIC:
        return XLATE_CHARSET_EBCDIC;
    case CONV_ASCII_PC:
        return XLATE_CHARSET_PC;
    default:
        return XLATE_CHARSET_ISO;
    }
}

using XlateFn = int (*)(Session*, const unsigned char*, unsigned char*, int);

// The two sets must differ, because an equal pair would still get a translating function.
// ConvertCharset refuses such a pair before it calls this.
XlateFn XlateFor(int from, int to)
{
    if (from == CONV_EBCDIC)
        return to == CONV_ASCII_PC ? static_cast<XlateFn>(XlateEbcdicToPc) : static_cast<XlateFn>(XlateEbcdicToIso);
    if (from == CONV_ASCII_PC)
        return to == CONV_EBCDIC ? static_cast<XlateFn>(XlatePcToEbcdic) : static_cast<XlateFn>(XlatePcToIso);
    return to == CONV_EBCDIC ? static_cast<XlateFn>(XlateIsoToEbcdic) : static_cast<XlateFn>(XlateIsoToPc);
}

} // namespace

int ConvertTerminator(Session* session, const char* oldFile, const char* newFile, const char* oldTerminator,
                      const char* newTerminator)
{
    const bool fromCrLf = IsCrLf(oldTerminator);
    if (fromCrLf == IsCrLf(newTerminator)) {
        MsgOut(session, "New terminator must be different than old terminator", 0, BEEP_EXCLAMATION);
        return -1;
    }
    Conversion c{session};
    if (!Open(c, oldFile, newFile, "Old file"))
        return -1;
    fromCrLf ? CopyCrLfToLf(c) : CopyLfToCrLf(c);
    if (!c.Close())
        return -1;
    MsgOutFmt(session, 0, BEEP_NONE, fromCrLf ? "Converted CR/LF to LF, new file '%s'" : "Converted LF to CR/LF, new file '%s'",
              c.newPath.c_str());
    return 0;
}

// Cuts the input at LF, drops one CR before it and pads with blanks: with a length of 5, "AB\r\n"
// becomes "AB" and three blanks. The output has no line ends.
int ConvertVarToFixed(Session* session, const char* oldFile, const char* newFile, int recordLength)
{
    if (!LengthUsable(session, recordLength))
        return -1;
    Conversion c{session};
    if (!Open(c, oldFile, newFile, "RECFM=V file"))
        return -1;
    const size_t length = static_cast<size_t>(recordLength);
    std::vector<char> buffer(kChunk);
    std::string line;
    bool tooLong = false;
    // The CR has to go before the length test, or a record of exactly the allowed length that ends
    // in CR/LF would be refused.
    auto emit = [&](std::string& text) {
        if (!text.empty() && text.back() == '\r')
            text.pop_back();
        if (text.size() > length) {
            tooLong = true;
            return;
        }
        text.resize(length, ' ');
        c.Write(text.data(), text.size());
        text.clear();
    };
    size_t n;
    while (!tooLong && (n = c.Read(buffer.data(), kChunk)) > 0) {
        for (size_t i = 0; i < n && !tooLong; i++) {
            // A line may grow to length + 2 bytes before the scan gives up, which bounds the
            // memory for input without LF; emit makes the exact test. With a length of 80, a line
            // of 82 bytes fails at its next byte unless that is LF.
            if (buffer[i] == '\n')
                emit(line);
            else if (line.size() > length + 1)
                tooLong = true; // no record of this length can hold it
            else
                line += buffer[i];
        }
    }
    // A last record without LF still counts. Input that ends in LF leaves line empty, so no extra
    // blank record follows.
    if (!tooLong && !line.empty())
        emit(line);
    // Close runs before remove, since Windows does not delete a file that the C runtime still
    // holds open.
    bool ok = c.Close();
    if (tooLong || !ok) {
        remove(c.newPath.c_str());
        if (tooLong)
            MsgOut(session, "RECFM=V record longer than specified output record length, can not continue.", 0,
                   BEEP_EXCLAMATION);
        return -1;
    }
    MsgOutFmt(session, 0, BEEP_NONE, "Converted RECFM=V to RECFM=F, new file '%s'", c.newPath.c_str());
    return 0;
}

// Records are taken by count alone, so CR and LF bytes in the input are data like the rest. With a
// length of 3, "A  BCD" gives "A\r\nBCD\r\n".
int ConvertFixedToVar(Session* session, const char* oldFile, const char* newFile, int recordLength)
{
    if (!LengthUsable(session, recordLength))
        return -1;
    Conversion c{session};
    if (!Open(c, oldFile, newFile, "RECFM=F file"))
        return -1;
    std::vector<char> record(static_cast<size_t>(recordLength));
    size_t n;
    while ((n = c.Read(record.data(), record.size())) > 0) {
        // Trailing blanks cannot be told from padding, so they go. A record of blanks alone brings
        // n to 0 and becomes an empty line, which keeps the number of records.
        while (n > 0 && record[n - 1] == ' ')
            n--;
        c.Write(record.data(), n);
        c.Write("\r\n", 2);
    }
    if (!c.Close())
        return -1;
    MsgOutFmt(session, 0, BEEP_NONE, "Converted RECFM=F to RECFM=V, new file '%s'", c.newPath.c_str());
    return 0;
}

int ConvertFixedLength(Session* session, const char* oldFile, const char* newFile, int oldLength, int newLength)
{
    if (oldLength == newLength) {
        MsgOut(session, "New reclen must be different than old reclen", 0, BEEP_EXCLAMATION);
        return -1;
    }
    if (!LengthUsable(session, oldLength) || !LengthUsable(session, newLength))
        return -1;
    Conversion c{session};
    if (!Open(c, oldFile, newFile, "Old file"))
        return -1;
    // Sized for the longer of the two lengths. From 80 to 100, a read takes 80 bytes and 20 blanks
    // follow; from 100 to 80, a read takes 100 and the last 20 are dropped, whatever they hold.
    std::vector<char> record(static_cast<size_t>(std::max(oldLength, newLength)));
    size_t n;
    while ((n = c.Read(record.data(), static_cast<size_t>(oldLength))) > 0) {
        // A short last record is padded with blanks like a shorter length.
        std::fill(record.begin() + static_cast<long>(n), record.end(), ' ');
        c.Write(record.data(), static_cast<size_t>(newLength));
    }
    if (!c.Close())
        return -1;
    MsgOutFmt(session, 0, BEEP_NONE, "Converted fixed reclen %d to %d, new file '%s'", oldLength, newLength,
              c.newPath.c_str());
    return 0;
}

int ConvertCharset(Session* session, const char* oldFile, const char* newFile, int oldSet, int newSet)
{
    if (oldSet == newSet) {
        MsgOut(session, "New charset must be different than old charset", 0, BEEP_EXCLAMATION);
        return -1;
    }
    Conversion c{session};
    if (!Open(c, oldFile, newFile, "Old file"))
        return -1;
    XlateFn xlate = XlateFor(oldSet, newSet);
    std::vector<unsigned char> buffer(kChunk);
    bool warned = false;
    size_t n;
    while ((n = c.Read(reinterpret_cast<char*>(buffer.data()), kChunk)) > 0) {
        // Translates in place, with one buffer as source and target. A negative result brings one
        // warning per file, and the bytes are written all the same.
        if (xlate(session, buffer.data(), buffer.data(), static_cast<int>(n)) < 0 && !warned) {
            XlateWarnOnce(session, c.oldPath.c_str(), XlateName(oldSet), XlateName(newSet));
            warned = true;
        }
        c.Write(reinterpret_cast<const char*>(buffer.data()), n);
    }
    if (!c.Close())
        return -1;
    MsgOutFmt(session, 0, BEEP_NONE, "Converted %s to %s, new file '%s'", CharsetName(oldSet), CharsetName(newSet),
              c.newPath.c_str());
    return 0;
}

int ConvertCharsetOfChoice(const char* text)
{
    if (text == nullptr)
        return 0;
    if (strcmp(text, "EBCDIC") == 0)
        return CONV_EBCDIC;
    if (strcmp(text, "ASCII(IBM-PC)") == 0)
        return CONV_ASCII_PC;
    if (strcmp(text, "ASCII(ISO8859)") == 0)
        return CONV_ASCII_ISO;
    return 0;
}

// --- Panels ---

namespace {

const char* Get(Session* session, const char* name)
{
    return VarGetValue(session, name);
}

// A value already in the variable wins over the default. The test of the first character needs a
// string, not null, from VarGetValue.
void SetIfEmpty(Session* session, const char* name, const char* value)
{
    if (Get(session, name)[0] == '\0')
        VarSetValue(session, name, value);
}

// The compare switches: ZCOMP setting, panel variable.
constexpr const char* kCompareSwitches[][2] = {
    {"ZCOMP.TERMINATORS", "Compare.Terminators"},
    {"ZCOMP.IGNORE.WHITESPACE", "Compare.IgnoreWhitespace"},
    {"ZCOMP.IGNORE.EMPTYLINES", "Compare.IgnoreEmptyLines"},
    {"ZCOMP.IGNORE.CASE", "Compare.IgnoreCase"},
};
// Settings copied as plain text: DlgCompare copies from the first column to the second,
// DlgCompareCommit back. The switches above go through DialogSetBool and DialogGetBool instead.
constexpr const char* kCompareValues[][2] = {
    {"ZCOMP.MAXRECLEN", "Compare.MaxReclen"},
    {"ZCOMP.COL.START", "Compare.ColStart"},
    {"ZCOMP.COL.END", "Compare.ColEnd"},
    {"ZCOMP.MODE", "Compare.Mode"},
};

bool CompareFileUsable(Session* session, const char* name, const char* which)
{
    if (strchr(name, '\\') == nullptr) {
        MsgOutFmt(session, 0, BEEP_EXCLAMATION, "COMPARE: %s file must be fully qualified name.", which);
        return false;
    }
    WIN32_FILE_ATTRIBUTE_DATA data;
    const bool found = GetFileAttributesExA(name, GetFileExInfoStandard, &data) != 0 &&
                       (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
    if (!found || (data.nFileSizeHigh == 0 && data.nFileSizeLow == 0)) {
        MsgOutFmt(session, 0, BEEP_EXCLAMATION, "COMPARE: %s file does not exist or has size 0.", which);
        return false;
    }
    return true;
}

} // namespace

void DlgCompare(Session* session)
{
    for (const auto& row : kCompareValues)
        VarSetValue(session, row[1], Get(session, row[0]));
    if (Get(session, "ZCOMP.MODE")[0] == '\0')
        VarSetValue(session, "Compare.Mode", "Full");
    for (const auto& row : kCompareSwitches)
        DialogSetBool(session, row[1], Get(session, row[0]));
    DialogRun(session, "compare");
}

void DlgCompareCommit(Session* session)
{
    // The settings are stored before the checks, so they are kept even when a file or a column is
    // refused.
    for (const auto& row : kCompareValues)
        VarSetValue(session, row[0], Get(session, row[1]));
    for (const auto& row : kCompareSwitches)
        VarSetValue(session, row[0], DialogGetBool(session, row[1]));
    const int from = atoi(Get(session, "Compare.ColStart"));
    const int to = atoi(Get(session, "Compare.ColEnd"));
    // The first failed check ends the chain. CompareFileUsable has already put out its message, so
    // this branch is empty, and the || skips the new file once the old one has failed.
    if (!CompareFileUsable(session, Get(session, "Compare.SpecOld"), "old") ||
        !CompareFileUsable(session, Get(session, "Compare.SpecNew"), "new")) {
    } else if (from < 1) {
        MsgOut(session, "COMPARE: 'From' column must be equal or grater than 1.", 0, BEEP_EXCLAMATION);
    } else if (to < from) {
        MsgOut(session, "COMPARE: 'To' column must be equal or grater than 'From' column.", 0, BEEP_EXCLAMATION);
    } else {
        // The file compare belongs to the file utilities, which have not
        // landed in this program yet.
        MsgOut(session, "COMPARE: the file compare utility is not available yet.", 0, BEEP_EXCLAMATION);
    }
    DialogShowAgain(session, "COMPARE");
}

void DlgConvert1(Session* session)
{
    SetIfEmpty(session, "Convert1.OldTerminator", "CR/LF");
    SetIfEmpty(session, "Convert1.NewTerminator", "LF");
    DialogRun(session, "convert1");
}

void DlgConvert2(Session* session) { DialogRun(session, "convert2"); }
void DlgConvert3(Session* session) { DialogRun(session, "convert3"); }
void DlgConvert4(Session* session) { DialogRun(session, "convert4"); }

void DlgConvert5(Session* session)
{
    SetIfEmpty(session, "Convert5.OldCharset", "EBCDIC");
    SetIfEmpty(session, "Convert5.NewCharset", "ASCII(ISO8859)");
    DialogRun(session, "convert5");
}

// The commits leave the panel on top with the outcome on the STATUS row.
void DlgConvert1Commit(Session* session)
{
    // The result is not needed here: the converter has put out a message for success and for
    // failure alike.
    ConvertTerminator(session, Get(session, "Convert1.OldFile"), Get(session, "Convert1.NewFile"),
                      Get(session, "Convert1.OldTerminator"), Get(session, "Convert1.NewTerminator"));
}

void DlgConvert2Commit(Session* session)
{
    ConvertVarToFixed(session, Get(session, "Convert2.OldFile"), Get(session, "Convert2.NewFile"),
                      atoi(Get(session, "Convert2.Lrecl")));
}

void DlgConvert3Commit(Session* session)
{
    ConvertFixedToVar(session, Get(session, "Convert3.OldFile"), Get(session, "Convert3.NewFile"),
                      atoi(Get(session, "Convert3.Lrecl")));
}

void DlgConvert4Commit(Session* session)
{
    ConvertFixedLength(session, Get(session, "Convert4.OldFile"), Get(session, "Convert4.NewFile"),
                       atoi(Get(session, "Convert4.OldLrecl")), atoi(Get(session, "Convert4.NewLrecl")));
}

void DlgConvert5Commit(Session* session)
{
    ConvertCharset(session, Get(session, "Convert5.OldFile"), Get(session, "Convert5.NewFile"),
                   ConvertCharsetOfChoice(Get(session, "Convert5.OldCharset")),
                   ConvertCharsetOfChoice(Get(session, "Convert5.NewCharset")));
}

void ConvertPanelsInstall()
{
    struct Row {
        const char* name;
        void (*launch)(Session*);
        void (*commit)(Session*);
    };
    // Ties a dialog name to its launch and its commit; a new panel needs a row here to get both
    // handlers.
    static const Row rows[] = {
        {"COMPARE", DlgCompare, DlgCompareCommit},   {"CONVERT1", DlgConvert1, DlgConvert1Commit},
        {"CONVERT2", DlgConvert2, DlgConvert2Commit}, {"CONVERT3", DlgConvert3, DlgConvert3Commit},
        {"CONVERT4", DlgConvert4, DlgConvert4Commit}, {"CONVERT5", DlgConvert5, DlgConvert5Commit},
    };
    for (const Row& r : rows) {
        DialogChain3270SetLaunch(r.name, r.launch);
        DialogCommitSetHandler(r.name, r.commit);
    }
}

} // namespace r3270
