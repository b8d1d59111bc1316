// The lists of stored profile objects of one kind (print styles, user
// commands) along the ';'-separated folders of the kind's ZPATH variable:
// with two or more folders a heading row "<In: folder>" before each
// folder's files; a name already listed from an earlier folder is hidden.
#pragma once

#include <string>
#include <vector>

#include "core/path_search.h" // PathListFolders

struct Session;

struct ProfileObjectKind {
    const char* pathVar;     // "ZPATH.PRINTSTYLES"
    const char* ext;         // ".pstl"
    const char* describeKey; // the keyword whose value follows the name
    int nameWidth;           // the name is padded to this width ...
    int twoBlanksFrom;       // ... and a name this long or longer gets two blanks
};

// The rows of the list, headings included.
std::vector<std::string> ProfileObjectRows(Session* session, const ProfileObjectKind& kind);
// A list row as a name: the text up to the first blank; "" for a heading.
std::string ProfileObjectRowName(const char* row);
bool ProfileObjectRowIsHeading(const char* row);
