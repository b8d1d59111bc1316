// Directory compare: pairs by name (without regard to case) every file of a
// directory A that matches a file-type mask with a file of a directory B,
// compares the pairs byte by byte and writes the report compdir.txt of the
// names found only in A, only in B, and in both but different, then browses
// it. Subdirectories are not compared. The settings are the ZCOMPDIR
// variables; the dialog "compdir" fills CompDir.*.
#pragma once

#include <string>
#include <vector>

struct Session;

inline constexpr const char* COMPDIR_REPORT_NAME = "compdir.txt";

// Pairing states of a listed file.
enum CompDirState : int {
    COMPDIR_UNPAIRED = 0,  // a B file no A file matched
    COMPDIR_ONLY_IN_A = 1,
    COMPDIR_EQUAL = 2,
    COMPDIR_DIFFERENT = 3,
};

// One file of a directory and what the pairing made of it; partner is the
// index of the paired file in the other list, -1 when none.
struct CompDirFile {
    std::string name;
    unsigned long long size = 0;
    int state = COMPDIR_UNPAIRED;
    int partner = -1;
};

// The report's text ("\n" line ends) for the two paired lists.
std::string CompDirReportText(const std::string& dirA, const std::string& dirB, const std::vector<CompDirFile>& a,
                              const std::vector<CompDirFile>& b);

// 0 equal, 1 different, -1 after a reported error.
int CompDirCompareFiles(Session* session, const char* pathA, const char* pathB);

// Runs the compare from CompDir.PathA, PathB, PathReport and FileType (after
// the dialog's OK): checks, stores ZCOMPDIR.*, pairs, compares, writes the
// report and browses it. After a failure the dialog's frame is popped and
// "DIALOG COMPDIR" posted. 0 when the report was written, -1 otherwise.
int CompDirRun(Session* session);

// The dialog's show step: CompDir.* from the settings ("*.*" for an empty
// mask).
void CompDirFillDialog(Session* session);
