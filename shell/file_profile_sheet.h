// The file-profile editor's processing, shared by both programs: the
// properties a profile shows for its record format (F or V), applying an
// edited "name=value" to the profile record, and the checks a changed
// profile must pass before it is saved.
#pragma once

#include <string>

struct Session;
struct FileProfile;

// Adds one property (name, type text, current value) to the caller's sheet;
// 0, or non-zero when it could not be added (the adder reported why).
using FpPropertyAdder = int (*)(void* sheet, const char* name, const char* typeSpec, const char* value);

// Which of the two programs names the properties: ryx3270 calls the
// character set "Charset(Disk/Display)" with shorter choices and takes
// record lengths from 1.
enum class FpCharsetNames { Gui, Panel };

// Adds the properties of the record format (letter 'F' or 'V') in order.
// 0, or -1 when an add failed (the rest are not added).
int FpSheetFill(Session* session, void* sheet, FpPropertyAdder add, const FileProfile* profile, char recfm,
                FpCharsetNames names = FpCharsetNames::Gui);

// Per editing run: whether a line-number property was applied.
struct FpEditState {
    bool numbersChanged = false;
};

// Applies "name=value" to the profile. 0, or -1 for an item without '=' or
// an unknown name.
int FpSheetApply(Session* session, FileProfile* profile, const char* item, FpEditState* state);

// The line-number checks; 1 when one failed (its message shown, the number
// type set to NONE), else 0.
int FpSheetCheckNumbers(Session* session, FileProfile* profile, int popup = 1);

// The checks on the updated record in their order (backup path, strip and
// pad, pad with long records, the numbers when they changed, the tab
// columns, the bounds, EOF characters). True when one marked an error.
// Messages are boxes when popup is set, else on the message row.
bool FpSheetValidate(Session* session, FileProfile* profile, const FpEditState& state, int popup = 1);

// 1 when one of the session's tasks uses the file profile of that name
// (exact case), else 0.
int SessUsesProfile(Session* session, const char* name);

// What turning an existing Variable profile into a Fixed one drops, as a
// text for the user ("" when it drops nothing).
std::string FpFixedDrops(const FileProfile* profile);
// Makes the record Fixed: no end-of-record sequence, no tab expansion on
// read or write, no tab columns.
void FpMakeFixed(FileProfile* profile);

// The outcome of making a new profile.
enum class FpNewResult { Made, Refused, Failed };
// Makes the profile of the type (upper-cased into *type): an empty type,
// PRN (whose message ends with the program's hint) or a name that cannot
// be a file name is refused with its message; an existing profile is
// replaced only when the user says so; a Fixed one is saved without
// end-of-record sequence or tabs. Failed when the profile could not be
// loaded.
FpNewResult FpNewCreate(Session* session, std::string* type, bool fixed, const char* prnHint, int popup);
