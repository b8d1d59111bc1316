// The compare and convert panels of ryx3270. The compare panel runs the
// shared file compare and browses its report; each convert panel checks its
// names and runs the shared converter with this program's rules (a lone CR
// stays data, records of any length pass, no questions), then reports its
// outcome on the STATUS row. Each returns 0 or -1; the old file is never
// changed.
#pragma once

struct Session;

namespace r3270 {

enum ConvertCharsetId : int { CONV_EBCDIC = 1, CONV_ASCII_PC = 2, CONV_ASCII_ISO = 3 };

// Terminators: "CR/LF" means CR LF, any other text LF.
int ConvertTerminator(Session* session, const char* oldFile, const char* newFile, const char* oldTerminator,
                      const char* newTerminator);
int ConvertVarToFixed(Session* session, const char* oldFile, const char* newFile, int recordLength);
int ConvertFixedToVar(Session* session, const char* oldFile, const char* newFile, int recordLength);
int ConvertFixedLength(Session* session, const char* oldFile, const char* newFile, int oldLength, int newLength);
int ConvertCharset(Session* session, const char* oldFile, const char* newFile, int oldSet, int newSet);

// The character set of a panel choice text ("EBCDIC", "ASCII(IBM-PC)",
// "ASCII(ISO8859)"); 0 for another text.
int ConvertCharsetOfChoice(const char* text);

void DlgCompare(Session* session);
void DlgCompareCommit(Session* session);
// COMPDIR: the folder compare of the file utilities, as a panel.
void DlgCompDir3270(Session* session);
void DlgCompDirCommit(Session* session);
void DlgConvert1(Session* session);
void DlgConvert2(Session* session);
void DlgConvert3(Session* session);
void DlgConvert4(Session* session);
void DlgConvert5(Session* session);
void DlgConvert1Commit(Session* session);
void DlgConvert2Commit(Session* session);
void DlgConvert3Commit(Session* session);
void DlgConvert4Commit(Session* session);
void DlgConvert5Commit(Session* session);

// Puts the launchers and commits of these panels into the chains.
void ConvertPanelsInstall();

} // namespace r3270
