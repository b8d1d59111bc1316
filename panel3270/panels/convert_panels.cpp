// The compare and convert panels and the converters.
#include "panel3270/panels/convert_panels.h"

#include <windows.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/messages.h"
#include "core/platform.h"
#include "core/session.h"
#include "core/variables.h"
#include "filelist/convert.h"
#include "filelist/dir_compare.h"
#include "filelist/file_compare.h"
#include "filelist/file_ops.h"
#include "panel3270/panels/dialog_panel.h"
#include "panel3270/frame/global_cmd_3270.h"
#include "shell/frame_stack.h"

namespace r3270 {

namespace {

// A file name with a drive and a folder: a ':' with a '\' after it.
bool FullyQualified(const std::string& name)
{
    // The backslash is searched from the colon on, so "C:\data\a.txt" passes while "C:a.txt" and
    // "\data\a.txt" do not.
    size_t colon = name.find(':');
    return colon != std::string::npos && name.find('\\', colon) != std::string::npos;
}

// The checks on the two names common to every panel; a new name without a
// drive and folder goes beside the old file. False after the message.
bool Names(Session* session, const char* oldFile, const char* newFile, const char* oldLabel, std::string& oldPath,
           std::string& newPath)
{
    // Null names become empty strings, so the checks below can treat a missing name and an empty
    // one alike.
    oldPath = oldFile != nullptr ? oldFile : "";
    newPath = newFile != nullptr ? newFile : "";
    if (!FullyQualified(oldPath)) {
        MsgOutFmt(session, 0, BEEP_EXCLAMATION, "'%s' must be fully qualified file name", oldLabel);
        return false;
    }
    if (newPath.empty()) {
        MsgOut(session, "'New file' requires a file name", 0, BEEP_EXCLAMATION);
        return false;
    }
    // With the old file "C:\data\a.txt", the new name "b.txt" becomes "C:\data\b.txt". The old
    // path has passed FullyQualified by now, so rfind does find a backslash.
    if (!FullyQualified(newPath))
        newPath = oldPath.substr(0, oldPath.rfind('\\') + 1) + newPath;
    return true;
}

// Also catches a length field that is empty or not a number, since the panel commits read it with
// atoi, which gives 0 for such text.
bool LengthUsable(Session* session, int length)
{
    if (length > 0)
        return true;
    MsgOut(session, "Record length must be greater than 0", 0, BEEP_EXCLAMATION);
    return false;
}

bool IsCrLf(const char* text)
{
    // The match is exact, capitals included; null counts as "not CR/LF" and so as LF.
    return text != nullptr && strcmp(text, "CR/LF") == 0;
}

// Wording for the success message. It is not the panel's choice text: ConvertCharsetOfChoice
// expects "ASCII(IBM-PC)" with a hyphen.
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

// The shared converters' direction for a pair of panel sets.
struct DirectionRow {
    int from, to, direction;
};
// Holds the six ordered pairs of three different sets. Pairs of equal sets are left out because
// ConvertCharset refuses them before it looks here.
constexpr DirectionRow kDirections[] = {
    {CONV_EBCDIC, CONV_ASCII_PC, CONV_EBCDIC_TO_PC},   {CONV_ASCII_PC, CONV_EBCDIC, CONV_PC_TO_EBCDIC},
    {CONV_EBCDIC, CONV_ASCII_ISO, CONV_EBCDIC_TO_ISO}, {CONV_ASCII_ISO, CONV_EBCDIC, CONV_ISO_TO_EBCDIC},
    {CONV_ASCII_PC, CONV_ASCII_ISO, CONV_PC_TO_ISO},   {CONV_ASCII_ISO, CONV_ASCII_PC, CONV_ISO_TO_PC},
};

// Gives 0 when the pair is not in the table, for instance when one side is the 0 of an
// unrecognised choice text.
int DirectionOf(int from, int to)
{
    for (const DirectionRow& row : kDirections)
        if (row.from == from && row.to == to)
            return row.direction;
    return 0;
}

} // namespace

int ConvertTerminator(Session* session, const char* oldFile, const char* newFile, const char* oldTerminator,
                      const char* newTerminator)
{
    const bool fromCrLf = IsCrLf(oldTerminator);
    // Compares what the two texts mean rather than the texts themselves, so two different texts
    // that both stand for LF are refused as equal.
    if (fromCrLf == IsCrLf(newTerminator)) {
        MsgOut(session, "New terminator must be different than old terminator", 0, BEEP_EXCLAMATION);
        return -1;
    }
    std::string oldPath, newPath;
    if (!Names(session, oldFile, newFile, "Old file", oldPath, newPath))
        return -1;
    // The old terminator alone picks the converter, because the test above has made sure that the
    // new one is the opposite.
    const int result = fromCrLf ? ConvCrlfToLf(session, oldPath.c_str(), newPath.c_str(), 0, kConvRulesPanel)
                                : ConvLfToCrlf(session, oldPath.c_str(), newPath.c_str(), 0, kConvRulesPanel);
    if (result != 0)
        return -1;
    MsgOutFmt(session, 0, BEEP_NONE, fromCrLf ? "Converted CR/LF to LF, new file '%s'" : "Converted LF to CR/LF, new file '%s'",
              newPath.c_str());
    return 0;
}

// Checks the length first, then the names, then converts, and the first failure ends the call with
// -1. The paths from Names are used from there on, so the success message shows the completed name
// of the new file.
int ConvertVarToFixed(Session* session, const char* oldFile, const char* newFile, int recordLength)
{
    if (!LengthUsable(session, recordLength))
        return -1;
    std::string oldPath, newPath;
    if (!Names(session, oldFile, newFile, "RECFM=V file", oldPath, newPath))
        return -1;
    if (ConvVariableToFixed(session, oldPath.c_str(), newPath.c_str(), 0, recordLength, kConvRulesPanel) != 0)
        return -1;
    MsgOutFmt(session, 0, BEEP_NONE, "Converted RECFM=V to RECFM=F, new file '%s'", newPath.c_str());
    return 0;
}

int ConvertFixedToVar(Session* session, const char* oldFile, const char* newFile, int recordLength)
{
    if (!LengthUsable(session, recordLength))
        return -1;
    std::string oldPath, newPath;
    if (!Names(session, oldFile, newFile, "RECFM=F file", oldPath, newPath))
        return -1;
    // Records are written out with CR LF as their terminator, whatever the panel holds; it has no
    // choice for it.
    if (ConvFixedToVariable(session, oldPath.c_str(), newPath.c_str(), "\r\n", recordLength, true,
                            kConvRulesPanel) != 0)
        return -1;
    MsgOutFmt(session, 0, BEEP_NONE, "Converted RECFM=F to RECFM=V, new file '%s'", newPath.c_str());
    return 0;
}

int ConvertFixedLength(Session* session, const char* oldFile, const char* newFile, int oldLength, int newLength)
{
    // Equality is tested before the range, so two empty length fields, both read as 0, get this
    // message and not the one about being greater than 0.
    if (oldLength == newLength) {
        MsgOut(session, "New reclen must be different than old reclen", 0, BEEP_EXCLAMATION);
        return -1;
    }
    // The || stops at the first bad length, so one message appears even if both are unusable.
    if (!LengthUsable(session, oldLength) || !LengthUsable(session, newLength))
        return -1;
    std::string oldPath, newPath;
    if (!Names(session, oldFile, newFile, "Old file", oldPath, newPath))
        return -1;
    if (ConvFixedLength(session, oldPath.c_str(), newPath.c_str(), oldLength, newLength, kConvRulesPanel) != 0)
        return -1;
    MsgOutFmt(session, 0, BEEP_NONE, "Converted fixed reclen %d to %d, new file '%s'", oldLength, newLength,
              newPath.c_str());
    return 0;
}

int ConvertCharset(Session* session, const char* oldFile, const char* newFile, int oldSet, int newSet)
{
    // Two unrecognised choice texts are both 0 and end here as well.
    if (oldSet == newSet) {
        MsgOut(session, "New charset must be different than old charset", 0, BEEP_EXCLAMATION);
        return -1;
    }
    std::string oldPath, newPath;
    if (!Names(session, oldFile, newFile, "Old file", oldPath, newPath))
        return -1;
    if (ConvCharset(session, oldPath.c_str(), newPath.c_str(), DirectionOf(oldSet, newSet), kConvRulesPanel) != 0)
        return -1;
    MsgOutFmt(session, 0, BEEP_NONE, "Converted %s to %s, new file '%s'", CharsetName(oldSet), CharsetName(newSet),
              newPath.c_str());
    return 0;
}

// Exact comparison, capitals and punctuation included. The defaults set by DlgConvert5 must keep
// these spellings, or an untouched panel would commit with 0.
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

void SetIfEmpty(Session* session, const char* name, const char* value)
{
    // A value left from an earlier use of the panel is kept; the default goes in only when the
    // variable is empty.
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
// Column 0 is the lasting ZCOMP setting and column 1 the panel's working copy. DlgCompare copies
// from 0 to 1 and DlgCompareCommit from 1 to 0, so a new setting needs just a row here and a field
// on the panel.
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
    // A folder of that name counts as not found, because the directory attribute is tested too.
    const bool found = GetFileAttributesExA(name, GetFileExInfoStandard, &data) != 0 &&
                       (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
    // Both halves of the size have to be 0 for an empty file. A file of exactly 4 GB has a low
    // half of 0 and a high half of 1 and is accepted.
    if (!found || (data.nFileSizeHigh == 0 && data.nFileSizeLow == 0)) {
        MsgOutFmt(session, 0, BEEP_EXCLAMATION, "COMPARE: %s file does not exist or has size 0.", which);
        return false;
    }
    return true;
}

// Runs the compare and browses its report on top of the panel; false when
// the panel is to be shown again (the compare or the lookup has reported).
// Mode Quick answers in a message and writes no report, so no report is
// browsed then: an older one would not be its result.
bool CompareAndBrowse(Session* session, int from, int to)
{
    std::string report;
    // A non-zero result stops here, before the mode or the report is looked at.
    if (FileCompare(session, Get(session, "Compare.SpecOld"), Get(session, "Compare.SpecNew"), from, to, &report) != 0)
        return false;
    if (CompareModeOf(Get(session, "ZCOMP.MODE")) == COMPARE_QUICK)
        return false;
    if (report.empty() || !PlatFileExists(report.c_str())) {
        MsgOut(session, "COMPARE: unable to find 'compare.txt' report file.", 0, BEEP_EXCLAMATION);
        return false;
    }
    FileBrowseOpen(session, report.c_str());
    return true;
}

} // namespace

void DlgCompare(Session* session)
{
    for (const auto& row : kCompareValues)
        VarSetValue(session, row[1], Get(session, row[0]));
    // An unset mode is shown as Full. Only the panel variable is given the default; the setting
    // follows at commit.
    if (Get(session, "ZCOMP.MODE")[0] == '\0')
        VarSetValue(session, "Compare.Mode", "Full");
    for (const auto& row : kCompareSwitches)
        DialogSetBool(session, row[1], Get(session, row[0]));
    DialogRun(session, "compare");
}

void DlgCompareCommit(Session* session)
{
    // Settings are stored before the checks below, so they survive a refused compare.
    // CompareAndBrowse also reads the mode from ZCOMP.MODE, which must hold the panel's choice by
    // then.
    for (const auto& row : kCompareValues)
        VarSetValue(session, row[0], Get(session, row[1]));
    for (const auto& row : kCompareSwitches)
        VarSetValue(session, row[0], DialogGetBool(session, row[1]));
    // An empty or non-numeric column becomes 0 and is refused below by the test for less than 1.
    // From 5 to 3 is refused by the next one, while 5 to 5 is allowed.
    const int from = atoi(Get(session, "Compare.ColStart"));
    const int to = atoi(Get(session, "Compare.ColEnd"));
    // The branch is empty because CompareFileUsable has given its message; control falls through
    // to showing the panel again. The old file is checked first, so one message appears at a time.
    if (!CompareFileUsable(session, Get(session, "Compare.SpecOld"), "old") ||
        !CompareFileUsable(session, Get(session, "Compare.SpecNew"), "new")) {
    } else if (from < 1) {
        MsgOut(session, "COMPARE: 'From' column must be equal or grater than 1.", 0, BEEP_EXCLAMATION);
    } else if (to < from) {
        MsgOut(session, "COMPARE: 'To' column must be equal or grater than 'From' column.", 0, BEEP_EXCLAMATION);
    } else if (CompareAndBrowse(session, from, to)) {
        // The report is now on top of the stack. Going on to DialogShowAgain would pop that frame
        // instead of the panel's.
        return;
    }
    // Reached after a refusal and after a Quick compare, whose answer is a message.
    DialogShowAgain(session, "COMPARE");
}

void DlgCompDir3270(Session* session)
{
    CompDirFillDialog(session);
    DialogRun(session, "compdir");
}

// The compare browses its report on top of the panel; a refusal has shown
// the panel again.
void DlgCompDirCommit(Session* session)
{
    CompDirRun(session);
}

void DlgConvert1(Session* session)
{
    // The defaults must differ in meaning, since ConvertTerminator refuses equal terminators.
    SetIfEmpty(session, "Convert1.OldTerminator", "CR/LF");
    SetIfEmpty(session, "Convert1.NewTerminator", "LF");
    DialogRun(session, "convert1");
}

// The three length panels set no defaults, so their fields show what the variables last held.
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
    // The result is not needed: success and refusal are both told by message, and the panel stays
    // up either way.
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
    // The lengths go in as old, then new. Text such as "80 bytes" is read as 80, because atoi
    // stops at the first character that is not a digit.
    ConvertFixedLength(session, Get(session, "Convert4.OldFile"), Get(session, "Convert4.NewFile"),
                       atoi(Get(session, "Convert4.OldLrecl")), atoi(Get(session, "Convert4.NewLrecl")));
}

void DlgConvert5Commit(Session* session)
{
    ConvertCharset(session, Get(session, "Convert5.OldFile"), Get(session, "Convert5.NewFile"),
                   ConvertCharsetOfChoice(Get(session, "Convert5.OldCharset")),
                   ConvertCharsetOfChoice(Get(session, "Convert5.NewCharset")));
}

// Ties the three parts of a panel together in one table, so that a launcher and a commit cannot be
// registered under different names.
void ConvertPanelsInstall()
{
    struct Row {
        const char* name;
        void (*launch)(Session*);
        void (*commit)(Session*);
    };
    static const Row rows[] = {
        {"COMPARE", DlgCompare, DlgCompareCommit},   {"COMPDIR", DlgCompDir3270, DlgCompDirCommit},
        {"CONVERT1", DlgConvert1, DlgConvert1Commit},
        {"CONVERT2", DlgConvert2, DlgConvert2Commit}, {"CONVERT3", DlgConvert3, DlgConvert3Commit},
        {"CONVERT4", DlgConvert4, DlgConvert4Commit}, {"CONVERT5", DlgConvert5, DlgConvert5Commit},
    };
    for (const Row& r : rows) {
        DialogChain3270SetLaunch(r.name, r.launch);
        // The name has to be in the commit table of the dialog runner, in capitals; otherwise the
        // handler is not taken and false comes back, which is not looked at here.
        DialogCommitSetHandler(r.name, r.commit);
    }
}

} // namespace r3270
