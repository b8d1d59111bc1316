// Profile objects: the small named files the system keeps along a ZPATH
// folder list (file profiles "*.fp", colourisation types "*.clr", print
// styles, user commands, projects, colour schemes). The list dialogs of both
// programs show them with a heading row per folder, check a new name before
// it becomes a file name, and copy, rename or delete them here.
#pragma once

#include <string>
#include <vector>

struct Session;

// The rows of a list dialog: with two or more folders, a heading row
// "<In: FOLDER\>" before each folder that exists; each file of the
// extension becomes its name up to the first '.', upper-cased, unless a
// file of that name (any case) was listed from one of the first four
// folders. Names of a folder are in ascending byte order.
std::vector<std::string> ProfileObjectRows(Session* session, const char* pathVar, const char* extension);
// The ';'-separated folders of a list, trimmed, each ending in '\'.
std::vector<std::string> ProfileObjectFolders(const char* folders);
// True for a heading row of ProfileObjectRows.
bool ProfileObjectIsHeading(const char* row);

// Device names Windows reserves in every folder (CON, PRN, AUX, NUL,
// COM1-9, LPT1-9), compared without regard to case.
bool IsReservedDeviceName(const char* name);
// A name that is to become a file name: 1 to maxLength letters or digits and
// no reserved device name. Returns 0, or -1 after showing the message
// that starts with the label ("Copy name", "Colorization type", ...).
int ProfileObjectNameCheck(Session* session, const char* label, const char* name, int maxLength);

// The full path of <name>.<extension> found first along the path variable;
// false when there is none.
bool ProfileObjectFind(Session* session, const char* pathVar, const char* name, const char* extension,
                       std::string* fullPath);
// Copies (rename false) or renames the object into the folder where it was
// found. Messages: "'%s' not found.", "'%s' already exists, request
// ignored.", "Unable to copy '%s'" / "Unable to rename '%s'". 0 or -1.
int ProfileObjectCopyOrRename(Session* session, const char* oldName, const char* newName, const char* extension,
                              const char* pathVar, bool rename);
// Deletes the first file of the object along the path. 0, or -1 when none
// was found or the delete failed.
int ProfileObjectDelete(Session* session, const char* pathVar, const char* name, const char* extension);
