// The reply halves both programs share for the general options, the
// search paths and the open-a-file dialog: copying settings into dialog
// variables and back, checking folder lists, and checking the folder and
// name typed before a file is opened. What differs between the programs
// (which settings, how a switch is shown, where messages go) comes in as
// data.
#pragma once

#include <cstddef>
#include <string>

struct Session;

// A dialog variable and the setting it shows and sets.
struct OptionCopyRow {
    const char* field;
    const char* setting;
};

// How a program puts a switch into a dialog variable and reads it back
// ("TRUE"/"FALSE" in the setting either way).
using OptionSetBoolFn = void (*)(Session* session, const char* variable, const char* value);
using OptionGetBoolFn = const char* (*)(Session* session, const char* variable);

// Copies each switch setting into its dialog variable.
void GenOptShow(Session* session, const OptionCopyRow* rows, size_t count, OptionSetBoolFn setBool);
// Copies the dialog variables back into the settings (persistent), sets the
// session's cooperation flag from ZSESSIONCOOPERATION and writes the main
// profile at once.
void GenOptStore(Session* session, const OptionCopyRow* rows, size_t count, OptionGetBoolFn getBool);

// 1 when every element of a ';'-separated list names an existing file or
// folder (an empty list is valid), 0 after reporting the first that does
// not. popup: as MsgOut's.
int PathListCheck(Session* session, const char* list, int popup = 1);
// Copies each setting into its dialog variable.
void PathsShow(Session* session, const OptionCopyRow* rows, size_t count);
// Checks each list in turn and stores a valid one into its setting at once
// (persistent); an invalid one keeps its setting. True when all were valid.
bool PathsStore(Session* session, const OptionCopyRow* rows, size_t count, int popup = 1);

// FileOpen.Path as the launcher fills it: ZDSNPATH, or the current working
// folder when that is empty; FileOpen.Browse "FALSE" when empty.
void FileOpenShow(Session* session);
// The file FileOpen.Path and FileOpen.Name name (leading blanks of the name
// removed and stored), or "" after the refusal is shown: an empty path or
// name, or a name with wildcard characters (wildcardMessage).
std::string FileOpenTarget(Session* session, const char* wildcardMessage, int popup = 1);
