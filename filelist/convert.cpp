// CONVERT: the converters and the run of ryxgui's dialog chain.
#include "filelist/convert.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/code_pages.h"
#include "core/messages.h"
#include "core/platform.h"
#include "core/session.h"
#include "core/variables.h"

// Converts a file into a new one: record terminators, fixed or variable record format, or
// character set. ConvertRun takes the choices from ZCONVERT variables, and RunConverter picks one
// converter by their text. Each converter checks its arguments, opens a Conversion, pumps data
// through Read and Write without testing for errors, and calls Finish. Finish alone decides
// whether the temporary output becomes the new file or is deleted, so nothing appears under the
// new name until the whole run has succeeded. A ConvRules value carries the differences in
// behaviour and wording between callers.
const ConvRules kConvRulesChain = {
    1, false, false, true, true, true,
    "RECFM=V input record is longer than specified output record length, can not continue.",
};
// The values are positional, so they must follow the field order of ConvRules. Each switch here is
// the opposite of the one in kConvRulesChain; the closing text is what ConvVariableToFixed shows
// when a line does not fit.
const ConvRules kConvRulesPanel = {
    0, true, true, false, false, false,
    "RECFM=V record longer than specified output record length, can not continue.",
};

namespace {

// Bytes asked for per read. ConvTerminators also uses it as the flush limit for records when the
// rules set no maximum, which keeps memory bounded for a file without terminators.
constexpr size_t kBlock = 4096;
// The new file is written under this name beside its real one.
constexpr const char* kTempSuffix = ".ryxconv.tmp";

// The six directions: the translation and the set names of its warning.
using XlateFn = int (*)(Session*, const unsigned char*, unsigned char*, int);
// Ties one direction to the text that selects it, the routine that translates it and the two names
// its warning shows.
struct DirectionRow {
    int direction;
    const char* cmode;
    XlateFn xlate;
    const char* from;
    const char* to;
};
// The cmode texts are compared byte for byte with ZCONVERT.CMODE, so a change of wording here must
// be made wherever that variable is set. No row may have direction 0, because ConvDirectionOf
// returns 0 for an unknown text.
const DirectionRow kDirections[] = {
    {CONV_EBCDIC_TO_PC, "EBCDIC to ASCII(IBM-PC)", XlateEbcdicToPc, XLATE_CHARSET_EBCDIC, XLATE_CHARSET_PC},
    {CONV_PC_TO_EBCDIC, "ASCII(IBM-PC) to EBCDIC", XlatePcToEbcdic, XLATE_CHARSET_PC, XLATE_CHARSET_EBCDIC},
    {CONV_EBCDIC_TO_ISO, "EBCDIC to ASCII(ISO-8859)", XlateEbcdicToIso, XLATE_CHARSET_EBCDIC, XLATE_CHARSET_ISO},
    {CONV_ISO_TO_EBCDIC, "ASCII(ISO-8859) to EBCDIC", XlateIsoToEbcdic, XLATE_CHARSET_ISO, XLATE_CHARSET_EBCDIC},
    {CONV_PC_TO_ISO, "ASCII(IBM-PC) to ASCII(ISO-8859)", XlatePcToIso, XLATE_CHARSET_PC, XLATE_CHARSET_ISO},
    {CONV_ISO_TO_PC, "ASCII(ISO-8859) to ASCII(IBM-PC)", XlateIsoToPc, XLATE_CHARSET_ISO, XLATE_CHARSET_PC},
};

const DirectionRow* DirectionFind(int direction)
{
    for (const DirectionRow& row : kDirections)
        if (row.direction == direction)
            return &row;
    return nullptr;
}

// "C:\a\.\b\..\X.TXT" -> "C:\A\X.TXT": the path's own words, without asking
// the file system.
std::string Lexical(const char* path)
{
    std::vector<std::string> parts;
    std::string part;
    std::string s = path != nullptr ? path : "";
    // The added separator closes the last word, so the loop needs no extra step after it. If the
    // path already ends in one, the empty word this makes is dropped below.
    s += '\\';
    for (char c : s) {
        if (c != '\\' && c != '/') {
            part += static_cast<char>(toupper(static_cast<unsigned char>(c)));
            continue;
        }
        if (part == "..") {
            // The first part, normally the drive, is never popped: "C:\..\X" gives "C:\X".
            if (parts.size() > 1)
                parts.pop_back();
        } else if (part != "." && !(part.empty() && !parts.empty())) {
            // An empty word is kept only as the very first part, where it stands for a leading
            // backslash; doubled separators further on vanish. The result serves for comparing,
            // not for opening a file.
            parts.push_back(part);
        }
        part.clear();
    }
    std::string out;
    for (size_t i = 0; i < parts.size(); i++)
        out += (i > 0 ? "\\" : "") + parts[i];
    return out;
}

// The open files of one conversion. The output is a temporary file beside
// the new one; Finish gives it the new name or removes it.
class Conversion {
public:
    Conversion(Session* session, const ConvRules& rules, const char* oldPath, const char* newPath)
        : session_(session), rules_(rules), oldPath_(oldPath != nullptr ? oldPath : ""),
          newPath_(newPath != nullptr ? newPath : ""), tempPath_(newPath_ + kTempSuffix)
    {
    }
    // Does work only when Finish was not reached, for example when Open got the old file but not
    // the output. Finish nulls both pointers, so a finished conversion is neither closed twice nor
    // has its temporary file deleted again.
    ~Conversion()
    {
        if (in_ != nullptr)
            fclose(in_);
        if (out_ != nullptr) {
            fclose(out_);
            PlatFileDelete(tempPath_.c_str());
        }
    }
    // A copy would close the same two files a second time, so copying is ruled out.
    Conversion(const Conversion&) = delete;
    Conversion& operator=(const Conversion&) = delete;

    void Say(const char* text) { MsgOut(session_, text, rules_.popup, BEEP_EXCLAMATION); }
    void SayPath(const char* format, const std::string& path)
    {
        MsgOutFmt(session_, rules_.popup, BEEP_EXCLAMATION, format, path.c_str());
    }

    bool Open()
    {
        // Must come before either file is opened: a successful Finish replaces whatever stands
        // under the new name, which would here be the input itself.
        if (ConvSameFile(oldPath_.c_str(), newPath_.c_str())) {
            Say("New file must be different than old file");
            return false;
        }
        in_ = PlatFileOpenShared(oldPath_.c_str(), "rb");
        if (in_ == nullptr) {
            SayPath("Unable to open %s for READ", oldPath_);
            return false;
        }
        out_ = PlatFileOpenShared(tempPath_.c_str(), "wb");
        if (out_ == nullptr) {
            // The message names the new file the user asked for, although it is the temporary file
            // beside it that could not be opened.
            SayPath("Unable to open %s for WRITE", newPath_);
            return false;
        }
        return true;
    }

    // Returns 0 at the end of the file and also after an error, so the callers' loops simply stop;
    // readFailed_ keeps the two apart for Finish. Bytes that arrived together with an error are
    // discarded.
    size_t Read(void* buffer, size_t n)
    {
        size_t got = fread(buffer, 1, n, in_);
        if (got < n && ferror(in_))
            readFailed_ = true;
        return readFailed_ ? 0 : got;
    }
    // After the first failure further writes are skipped, and the converter runs on to Finish,
    // which reports it once. A null terminator adds nothing after the data.
    void Write(const char* data, size_t n, const char* terminator = nullptr)
    {
        if (!writeFailed_ && ConvWriteRecord(data, terminator, out_, static_cast<int>(n)) != 0)
            writeFailed_ = true;
    }
    bool WriteFailed() const { return writeFailed_; }

    // Closes both files; with ok and no read or write failure the new file
    // takes its name. False after the failure was reported (or with !ok,
    // whose caller has reported it).
    bool Finish(bool ok)
    {
        // Needs a successful Open, since both pointers go to fclose unchecked. Both files are
        // closed before Place renames anything.
        fclose(in_);
        in_ = nullptr;
        // Buffered output may reach the disk only at this close, so a full disk can show up here
        // after every Write succeeded.
        if (fclose(out_) != 0)
            writeFailed_ = true;
        out_ = nullptr;
        // At most one message is shown, and a read error comes before a write error. With ok false
        // nothing is said, because the caller has already told the user why.
        if (ok && readFailed_)
            SayPath("Error reading %s", oldPath_);
        else if (ok && writeFailed_)
            SayPath("Error writing %s", newPath_);
        // Place stands last in the chain, so the rename is tried only when everything before it
        // succeeded.
        ok = ok && !readFailed_ && !writeFailed_ && Place();
        if (!ok)
            PlatFileDelete(tempPath_.c_str());
        return ok;
    }

private:
    bool Place()
    {
        // An existing target needs a replace, a free name a plain move. ConvertRun refuses
        // existing names beforehand, but the converters can be called directly and do not.
        const bool existed = PlatFileExists(newPath_.c_str());
        if (existed ? PlatFileReplace(tempPath_.c_str(), newPath_.c_str())
                    : PlatFileMove(tempPath_.c_str(), newPath_.c_str()))
            return true;
        SayPath("Error writing %s", newPath_);
        return false;
    }

    Session* session_;
    // Held by reference, so the rules must outlive the Conversion; the paths are copied.
    const ConvRules& rules_;
    std::string oldPath_, newPath_, tempPath_;
    FILE* in_ = nullptr;
    FILE* out_ = nullptr;
    // Once set, these stay set for the whole conversion.
    bool readFailed_ = false, writeFailed_ = false;
};

// Also protects the callers' casts to size_t, where a negative length would turn into a huge one.
bool LengthUsable(Session* session, const ConvRules& rules, int length)
{
    if (length > 0)
        return true;
    MsgOut(session, "Record length must be greater than 0", rules.popup, BEEP_EXCLAMATION);
    return false;
}

// Splits the old file at its terminators and writes each record followed by
// the new terminator; false after a record longer than the maximum.
bool CopyRecords(Conversion& c, const ConvRules& rules, bool fromCrLf, const char* to, size_t maxRecord)
{
    // The record and the pending CR live outside the read loop, so a record or a CR+LF pair may
    // straddle two blocks.
    std::vector<char> block(kBlock);
    std::string record;
    bool pendingCr = false; // a CR whose next byte decides, also across blocks
    auto endRecord = [&] {
        c.Write(record.data(), record.size(), to);
        record.clear();
    };
    size_t n;
    while ((n = c.Read(block.data(), block.size())) > 0) {
        for (size_t i = 0; i < n; i++) {
            const char b = block[i];
            // With CR+LF input, a CR is held back until the next byte is known. In "A\r\r\n" the
            // second CR shows the first to be a lone one, which is kept or dropped by keepLoneCr;
            // the second then waits in turn and forms the terminator with the LF.
            if (pendingCr) {
                pendingCr = false;
                if (b == '\n') {
                    endRecord();
                    continue;
                }
                if (rules.keepLoneCr)
                    record += '\r';
            }
            if (fromCrLf && b == '\r')
                pendingCr = true;
            else if (!fromCrLf && b == '\n')
                endRecord();
            else
                record += b;
            // Tested after each byte, so a record of exactly maxRecord bytes still passes when its
            // terminator follows. With a limit of 10, the eleventh data byte is the one that trips
            // it.
            if (record.size() <= maxRecord)
                continue;
            if (rules.limitRecords) {
                c.Say("Did not find specified record terminator within first max record length.");
                return false;
            }
            // Written without a terminator: the rest of the record follows directly in the output,
            // so the pieces join up again.
            c.Write(record.data(), record.size()); // records of any length pass
            record.clear();
        }
    }
    // A CR as the very last byte has no successor to decide about it; under this rule it counts as
    // a full terminator.
    if (pendingCr && rules.finalCrEndsRecord) {
        endRecord();
        return true;
    }
    // Bytes after the last terminator. "A\nB" converted to CR+LF becomes "A\r\nB\r\n" with
    // terminateLastRecord and "A\r\nB" without it.
    if (!record.empty())
        c.Write(record.data(), record.size(), rules.terminateLastRecord ? to : nullptr);
    return true;
}

int Result(bool ok)
{
    return ok ? 0 : -1;
}

bool AskFixedLength(Session* session, int oldLength, int newLength)
{
    // Equal lengths lose and add nothing, and without a front end there is nobody to ask; both
    // count as consent.
    if (oldLength == newLength || session == nullptr || session->frontEnd == nullptr)
        return true;
    const char* question = oldLength > newLength
                               ? "Conversion will truncate output records to new shorter length, OK to proceed?"
                               : "Conversion will pad output records with blanks to new longer length, OK to proceed?";
    return session->frontEnd->Ask(session, question, "RYX/QF", ASK_OK_CANCEL) == ANSWER_OK;
}

} // namespace

bool ConvSameFile(const char* a, const char* b)
{
    // The spelling is compared first because it also works for a new file that does not exist yet.
    if (Lexical(a) == Lexical(b))
        return true;
    char finalA[PLAT_PATH_MAX * 2], finalB[PLAT_PATH_MAX * 2];
    // Differently spelled paths can still lead to one file, but only if both exist. When a final
    // path cannot be had, the files count as different.
    if (!PlatFileExists(a) || !PlatFileExists(b))
        return false;
    if (!PlatFinalPath(a, finalA, sizeof finalA) || !PlatFinalPath(b, finalB, sizeof finalB))
        return false;
    return Lexical(finalA) == Lexical(finalB);
}

// Returns 0 when everything was written and 1 otherwise. A length of 0 is valid and writes the
// terminator alone, which is how an empty record comes out.
int ConvWriteRecord(const char* data, const char* terminator, FILE* out, int length)
{
    if (out == nullptr)
        return 1;
    if (length > 0 && fwrite(data, 1, static_cast<size_t>(length), out) != static_cast<size_t>(length))
        return 1;
    const size_t t = terminator != nullptr ? strlen(terminator) : 0;
    if (t > 0 && fwrite(terminator, 1, t, out) != t)
        return 1;
    return 0;
}

int ConvTerminators(Session* session, const char* oldPath, const char* newPath, const char* from, const char* to,
                    int maxRecord, const ConvRules& rules)
{
    if (rules.limitRecords && !LengthUsable(session, rules, maxRecord))
        return -1;
    Conversion c(session, rules, oldPath, newPath);
    if (!c.Open())
        return -1;
    // Only an exact "\r\n" selects CR+LF splitting; anything else, null included, splits at LF.
    const bool fromCrLf = from != nullptr && strcmp(from, "\r\n") == 0;
    // Without limitRecords, maxRecord is ignored and may hold any value.
    const size_t limit = rules.limitRecords ? static_cast<size_t>(maxRecord) : kBlock;
    const bool ok = CopyRecords(c, rules, fromCrLf, to, limit);
    return Result(c.Finish(ok));
}

int ConvCrlfToLf(Session* session, const char* oldPath, const char* newPath, int maxRecord, const ConvRules& rules)
{
    return ConvTerminators(session, oldPath, newPath, "\r\n", "\n", maxRecord, rules);
}

// In this direction a CR is an ordinary data byte and stays in the record.
int ConvLfToCrlf(Session* session, const char* oldPath, const char* newPath, int maxRecord, const ConvRules& rules)
{
    return ConvTerminators(session, oldPath, newPath, "\n", "\r\n", maxRecord, rules);
}

int ConvVariableToFixed(Session* session, const char* oldPath, const char* newPath, int maxRecord, int recordLength,
                        const ConvRules& rules)
{
    (void)maxRecord; // lines are taken whole and measured against the record
    if (!LengthUsable(session, rules, recordLength))
        return -1;
    Conversion c(session, rules, oldPath, newPath);
    if (!c.Open())
        return -1;
    const size_t length = static_cast<size_t>(recordLength);
    std::vector<char> block(kBlock);
    std::string line;
    bool tooLong = false;
    auto endLine = [&] {
        // The line was split at LF, so the CR of a CR+LF pair is still at its end and must go
        // before the length is measured.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.size() > length) {
            tooLong = true;
            return;
        }
        // Pads short lines with blanks; an empty line becomes a record of blanks only.
        line.resize(length, ' ');
        c.Write(line.data(), line.size());
        line.clear();
    };
    size_t n;
    while (!tooLong && (n = c.Read(block.data(), block.size())) > 0) {
        // The line may grow one byte past the record. With length 3, "ABC\r\n" reaches 4 bytes,
        // loses its CR and fits; "ABCD\n" also reaches 4 but fails in endLine, and "ABCDE" fails
        // as soon as the E arrives.
        for (size_t i = 0; i < n && !tooLong; i++) {
            if (block[i] == '\n')
                endLine();
            else if (line.size() > length) // a CR may still end it; nothing else fits
                tooLong = true;
            else
                line += block[i];
        }
    }
    // A last line without LF still becomes a full record.
    if (!tooLong && !line.empty())
        endLine();
    if (tooLong)
        c.Say(rules.longLineMessage);
    return Result(c.Finish(!tooLong));
}

int ConvFixedLength(Session* session, const char* oldPath, const char* newPath, int oldLength, int newLength,
                    const ConvRules& rules)
{
    if (!LengthUsable(session, rules, oldLength) || !LengthUsable(session, rules, newLength))
        return -1;
    // Asked before the Conversion is opened, so a cancel leaves no temporary file behind. It
    // returns -1 like a failure, but without a message.
    if (rules.askFixedLength && !AskFixedLength(session, oldLength, newLength))
        return -1;
    Conversion c(session, rules, oldPath, newPath);
    if (!c.Open())
        return -1;
    // Sized for the longer of the two lengths, because one buffer serves both the read and the
    // write.
    std::vector<char> record(static_cast<size_t>(std::max(oldLength, newLength)));
    size_t n;
    while ((n = c.Read(record.data(), static_cast<size_t>(oldLength))) > 0) {
        // Blanks everything after the bytes just read. From 80 to 100 this supplies the 20 padding
        // blanks; from 80 to 72 the write just stops early. A short last record would otherwise
        // carry leftovers of the one before it.
        std::fill(record.begin() + static_cast<long>(n), record.end(), ' ');
        c.Write(record.data(), static_cast<size_t>(newLength));
    }
    return Result(c.Finish(true));
}

int ConvFixedToVariable(Session* session, const char* oldPath, const char* newPath, const char* terminator,
                        int recordLength, bool strip, const ConvRules& rules)
{
    if (!LengthUsable(session, rules, recordLength))
        return -1;
    Conversion c(session, rules, oldPath, newPath);
    if (!c.Open())
        return -1;
    std::vector<char> record(static_cast<size_t>(recordLength));
    size_t n;
    while ((n = c.Read(record.data(), record.size())) > 0) {
        // A record of blanks only shrinks to nothing and leaves just its terminator. A short last
        // record is written at the length it has, without padding.
        while (strip && n > 0 && record[n - 1] == ' ')
            n--;
        c.Write(record.data(), n, terminator);
    }
    return Result(c.Finish(true));
}

// Translates block by block, byte for byte, without looking for records; terminators go through
// the table like any other byte.
int ConvCharset(Session* session, const char* oldPath, const char* newPath, int direction, const ConvRules& rules)
{
    const DirectionRow* row = DirectionFind(direction);
    if (row == nullptr) {
        MsgOut(session, "Unknown character set conversion.", rules.popup, BEEP_EXCLAMATION);
        return -1;
    }
    Conversion c(session, rules, oldPath, newPath);
    if (!c.Open())
        return -1;
    std::vector<unsigned char> in(kBlock), out(kBlock);
    bool warned = false;
    size_t n;
    while ((n = c.Read(in.data(), in.size())) > 0) {
        // A negative result does not stop the run: the block is still written, and the user is
        // warned once per conversion, however many blocks are affected.
        if (row->xlate(session, in.data(), out.data(), static_cast<int>(n)) < 0 && !warned) {
            XlateWarnOnce(session, oldPath, row->from, row->to);
            warned = true;
        }
        c.Write(reinterpret_cast<const char*>(out.data()), n);
    }
    return Result(c.Finish(true));
}

// Returns 0 for a null or unknown text, which RunConverter reports before any file is touched.
int ConvDirectionOf(const char* cmode)
{
    for (const DirectionRow& row : kDirections)
        if (cmode != nullptr && strcmp(cmode, row.cmode) == 0)
            return row.direction;
    return 0;
}

// --- The dialog chain's run -------------------------------------------------------

namespace {

void Popup(Session* session, const char* text)
{
    MsgOut(session, text, 1, BEEP_EXCLAMATION);
}

std::string Var(Session* session, const char* name)
{
    return VarGetValue(session, name);
}

// The new file's full path; "" after the refusal was shown.
std::string NewFilePath(Session* session, const std::string& oldPath)
{
    std::string name = Var(session, "ZCONVERT.NEWFILE");
    if (name.empty()) {
        Popup(session, "New file name must be specified");
        return "";
    }
    // A bare name goes into the old file's directory: "C:\A\X.TXT" with "Y.TXT" gives
    // "C:\A\Y.TXT". If the old path has no backslash, rfind gives npos, adding 1 wraps to 0, and
    // the name stays as it is.
    if (name.find('\\') == std::string::npos)
        name = oldPath.substr(0, oldPath.rfind('\\') + 1) + name;
    // Checked on the completed path, since a bare name would be looked up in the current
    // directory.
    if (PlatFileExists(name.c_str())) {
        Popup(session, "New file already exists.");
        return "";
    }
    return name;
}

// The vmode texts must match exactly; one that fits no branch is shown to the user as an unknown
// conversion.
int RunVariable(Session* session, const char* oldPath, const char* newPath)
{
    const std::string vmode = Var(session, "ZCONVERT.VMODE");
    if (vmode == "CR+LF record terminators to LF")
        return ConvCrlfToLf(session, oldPath, newPath, CONV_MAX_RECORD);
    if (vmode == "LF record terminators to CR+LF")
        return ConvLfToCrlf(session, oldPath, newPath, CONV_MAX_RECORD);
    if (vmode == "RECFM=V to RECFM=F")
        return ConvVariableToFixed(session, oldPath, newPath, CONV_MAX_RECORD, VarGetInt(session, "ZCONVERT.NEWLRECL"));
    MsgOutFmt(session, 1, BEEP_EXCLAMATION, "CONVERT: unknown conversion '%s'.", vmode.c_str());
    return -1;
}

int RunFixed(Session* session, const char* oldPath, const char* newPath)
{
    const std::string fmode = Var(session, "ZCONVERT.FMODE");
    const int lrecl = VarGetInt(session, "ZCONVERT.LRECL");
    if (fmode == "Change fixed record length")
        return ConvFixedLength(session, oldPath, newPath, lrecl, VarGetInt(session, "ZCONVERT.NEWLRECL"));
    // Output always gets CR+LF here, and trailing blanks are dropped only when the variable holds
    // exactly "TRUE".
    if (fmode == "Convert from RECFM=F to RECFM=V")
        return ConvFixedToVariable(session, oldPath, newPath, "\r\n", lrecl,
                                   Var(session, "ZCONVERT.DELETETRAILING") == "TRUE");
    MsgOutFmt(session, 1, BEEP_EXCLAMATION, "CONVERT: unknown conversion '%s'.", fmode.c_str());
    return -1;
}

int RunConverter(Session* session, const char* oldPath, const char* newPath)
{
    const std::string mode = Var(session, "ZCONVERT.MODE");
    if (mode == "character set") {
        const std::string cmode = Var(session, "ZCONVERT.CMODE");
        if (ConvDirectionOf(cmode.c_str()) == 0) {
            MsgOutFmt(session, 1, BEEP_EXCLAMATION, "CONVERT: unknown conversion '%s'.", cmode.c_str());
            return -1;
        }
        return ConvCharset(session, oldPath, newPath, ConvDirectionOf(cmode.c_str()));
    }
    if (mode == "file format") {
        const std::string recfm = Var(session, "ZCONVERT.RECFM");
        if (recfm == "VARIABLE")
            return RunVariable(session, oldPath, newPath);
        if (recfm == "FIXED")
            return RunFixed(session, oldPath, newPath);
        MsgOutFmt(session, 1, BEEP_EXCLAMATION, "CONVERT: unknown conversion '%s'.", recfm.c_str());
        return -1;
    }
    MsgOutFmt(session, 1, BEEP_EXCLAMATION, "CONVERT: unknown conversion '%s'.", mode.c_str());
    return -1;
}

} // namespace

// Returns 0 after the completion message and -1 otherwise. It adds no message of its own on
// failure, because the step that failed has reported it or the user cancelled.
int ConvertRun(Session* session)
{
    const std::string oldPath = Var(session, "ZCONVERT.OLDFILE");
    const std::string newPath = NewFilePath(session, oldPath);
    if (newPath.empty())
        return -1;
    if (RunConverter(session, oldPath.c_str(), newPath.c_str()) != 0)
        return -1;
    MsgOutFmt(session, 1, BEEP_EXCLAMATION, "File conversion complete, new file in %s", newPath.c_str());
    return 0;
}
