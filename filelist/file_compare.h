// COMPARE of two text files, line by line over a range of columns: the
// records read from both files, the matcher that takes the longest run of
// equal lines starting at the first old line that has a match, removes it
// from both files and repeats, and the report compare.txt (modes Summary and
// Full) or the one-line answer of mode Quick. Both programs' compare dialogs
// call FileCompare; the settings come from the ZCOMP variables.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <unordered_map>
#include <vector>

struct Session;

// The name of the report, written into the first folder of
// ZPATH.FILEPROFILES.
inline constexpr const char* COMPARE_REPORT_NAME = "compare.txt";
// Longest compared part of a line when blanks or case are ignored.
constexpr int COMPARE_IGNORE_MAX = 1023;
// Characters of a record shown in a D or I line of the report.
constexpr int COMPARE_REPORT_TEXT_MAX = 256;

// One line (or, without terminators, one chunk of a long line) of a file:
// its first c2 characters blank-padded to c2.
struct CompareRecord {
    std::string text;
    int32_t lineNumber = 0;
    int32_t key = 0;        // equal keys: the compared parts are equal
    bool tried = false;     // can no longer start a match
    bool blank = false;     // empty or all blanks
    bool removed = false;   // matched, or dropped as an empty line
    int32_t prev = -1, next = -1;
};

// The records of one file, in file order, linked through the ones still
// left (removing one keeps the others' indexes).
struct CompareList {
    std::vector<CompareRecord> records;
    int32_t first = -1, last = -1;
    int32_t left = 0;
    // The records by key in file order, made by the matcher's first step
    // (removed records stay in it and are passed over).
    std::unordered_map<int32_t, std::vector<int32_t>> byKey;
    bool indexed = false;

    void Append(CompareRecord record);
    void Remove(int32_t index);
};

// A candidate block of the matcher: where it starts in each file and how
// many lines are equal.
struct CompareRun {
    int32_t oldIndex = -1, newIndex = -1;
    int32_t length = 0;
};

enum CompareMode : int32_t { COMPARE_QUICK = 1, COMPARE_SUMMARY = 2, COMPARE_FULL = 3 };

// The state of one comparison.
struct CompareState {
    int32_t c1 = 1, c2 = 1;
    bool ignoreWhitespace = false, ignoreEmptyLines = false, ignoreCase = false;
    int32_t mode = COMPARE_FULL;
    int32_t deleted = 0, inserted = 0, matched = 0;
    bool error = false;
};

// The mode of a ZCOMP.MODE text (any case); Full for anything else.
int32_t CompareModeOf(const char* text);
const char* CompareModeName(int32_t mode);

// Removes leading and trailing blanks and tabs of text in place; returns the
// new length.
int StripBlanksTabs(char* text, int length);

// Start folder and file mask of an Open dialog for a file name: an empty
// name gives the installation drive's root and "*.*"; otherwise the folder
// of the name (a drive root keeps its '\') and "*." with the name's type.
void FileSpecSplit(Session* session, std::string& directory, std::string& mask, const char* fileSpec);

// 1 when the two records are equal over columns c1..c2 under the state's
// ignore flags, else 0. A compared part longer than COMPARE_IGNORE_MAX with
// an ignore flag set sets the error flag (shown once) and nothing is equal
// from then on.
int CompareLinesEqual(Session* session, CompareState& state, const CompareRecord& oldRecord,
                      const CompareRecord& newRecord);

// One step of the matcher: 0 when a block was found and removed from both
// lists, 1 when none is left.
int CompareMatchBlock(Session* session, CompareState& state, CompareList& oldList, CompareList& newList);

// Appends one D ("DELETED") or I ("INSERTED") line of mode Full to report;
// nothing in the other modes.
void CompareReportLine(const CompareState& state, const char* kind, std::string& report,
                       const CompareRecord& record);

// Compares the files over columns c1..c2 by the ZCOMP settings. Quick shows
// its answer; Summary and Full write compare.txt and put its full path into
// *reportPath when given. 0 on success, -1 after a reported error (also when
// the report cannot be written: an older compare.txt is then not the
// result).
int FileCompare(Session* session, const char* oldPath, const char* newPath, int c1, int c2,
                std::string* reportPath = nullptr);
