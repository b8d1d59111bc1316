// Projects: a named set of files, with an optional file profile for all of
// them, kept in "<NAME>.prj" along ZPATH.PROJECTS. One project at most is
// open in a session (its open-project record); the project dialogs call the
// operations here and run the file operations on its files by letter.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/fixed_text.h"
#include "core/lists.h"

struct Session;

constexpr int PROJ_NAME_MAX = 23;
constexpr int PROJ_PROFILE_MAX = 7;
constexpr int PROJ_LINE_MAX = 255;

struct ProjectFile {
    SListNode link;
    int32_t id;
    int32_t pathLength;
    char* path; // owned
};

struct Project {
    SList files;
    int32_t changed;
    FixedText<PROJ_NAME_MAX> name;
    FixedText<PROJ_PROFILE_MAX> fileProfile;
};

Project* ProjCurrent(Session* session);
// 0, or -1 when the project file is not found or memory runs out (no
// message; the caller reports).
int ProjOpen(Session* session, const char* name);
// Writes the project file when changed and frees the project.
void ProjClose(Session* session);
// Mode 0: the dialog "ProjAdd" (a folder and a mask); other modes: the
// open-file box with several files.
void ProjAddFiles(Session* session, int mode);
// 0, or -1 when no project is open, the path is in it already (with the
// check; reported) or memory runs out.
int ProjAddFile(Session* session, const char* path, bool checkDuplicates);
// The path of the file whose ID follows the first "ID=" of the text that
// gives a number other than 0; null when there is none.
const char* ProjFileById(Session* session, const char* text);
// 0, or -1 when no project is open or no file has exactly this path.
int ProjRemoveFile(Session* session, const char* path);
// Fills Project.List.* from the open project.
void ProjListFill(Session* session);

// The rows of the project list for a ';'-separated folder list: with two or
// more folders a heading "<In: folder>" before each folder's rows; a name
// found in one of the first four folders hides it in later ones.
std::vector<std::string> ProjectRows(Session* session, const char* folders);

// Writes a new project file from the new-project fields: the name (trimmed,
// upper-cased, letters and digits only, cut to 23) and an optional file
// profile that must exist (upper-cased first when asked). An existing
// project is overwritten only when the user agrees in a box with that
// caption. 0, or -1 after the message.
int ProjCreate(Session* session, const char* name, const char* profile, const char* caption, bool upperProfile);
