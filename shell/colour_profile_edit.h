// Editing colourisation types, shared by both programs: colour pairs typed
// as text, the word colours and column fields of the edit dialogs, the word
// lists of one word set, and which dialog a type opens in. Every listing,
// read, write and delete of a type goes along ZPATH.COLORIZATION, the list
// the colouriser reads.
#pragma once

#include <string>
#include <vector>

struct Session;
struct ColorProfile;
struct ColorWordSet;

inline constexpr const char* CLR_PATH_VAR = "ZPATH.COLORIZATION";
inline constexpr const char* CLR_EXTENSION = "clr";

// Parses "fg,bg" and stores the pair only when it is valid. With ranges,
// each must lie in 0..15; the two must differ. 0, or -1 after the message
// naming the label.
int ClrColorPairCheck(Session* session, const char* label, int* foreground, int* background, const char* text,
                      bool checkRanges = true);
// The pairs of the word-colour dialog (word sets 1..8, literal, comment
// begin/end, to-end, col-to-end) from its variables ("ClrWord.FG1", ...),
// stopping at the first invalid one. 0 or -1.
int ClrWordColorsApply(Session* session, ColorProfile* profile);
// The column fields of the field dialog from "ClrField.From%d", ... rows 1
// to 8, stopping at the first invalid row. 0 or -1.
int ClrFieldsApply(Session* session, ColorProfile* profile);
// One row n (1..8) of the field dialog, as ClrFieldsApply does it. 0 or -1.
int ClrFieldRowApply(Session* session, ColorProfile* profile, int n);
// The comment strings of the word-colour dialog ("ClrWord.CommentBegin",
// ...) after its pairs were applied, with their checks; every check runs
// and each failure shows its message. An empty begin comment clears the
// begin and end strings, and their colours unless keepBegEndColours.
// columnRefused is set when the col-to-end column is below 1 (that check
// ends the walk). True when every check passed.
bool ClrCommentsApply(Session* session, ColorProfile* profile, bool keepBegEndColours, bool* columnRefused);
// Comment strings and delimiters longer than their record fields are
// refused (they would be cut silently). False after the message.
bool ClrCommentsFit(Session* session);
// The palette colours a colour chooser gave back: stored when all sixteen
// differ, else "Duplicate color in palette." and nothing changes. With
// legacyVars each also goes to "ZCOLOR.<i>" (ryxgui keeps its palette
// there). 0 or -1.
int ClrPaletteApply(Session* session, const unsigned long custom[16], bool legacyVars);
// The dialog a type is edited in: "CLRFIELD" for a field profile, "CLRWORD"
// when a literal or comment pair is set or word set 1 holds words, else
// "CLRMODE".
const char* ClrEditDialogFor(const ColorProfile* profile);
// The words of a set, chain by chain.
std::vector<std::string> ClrWordList(const ColorWordSet* set);
// Unlinks and frees the word from its chain; false when it is not there.
bool ClrWordDelete(ColorWordSet* set, const char* word);
