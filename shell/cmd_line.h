// The command line a session is started with: options (a slash, a letter
// in either case and the value written right after it) and up to 32 file
// names, opened for EDIT or BROWSE (a folder or a wild card opens a file
// list), with the cursor placed in the first file and a start command run
// at the end. The commands that start another session write the same form:
// the program path quoted, a name holding blanks quoted, /B directly in
// front of a name (/B"C:\my dir\a.txt").
//
//   /B[name]   open the files for BROWSE (alone: also ZBROWSE TRUE)
//   /H         keep the session open after its last view is closed
//   /I<macro>  ZIMACRO       /X<macro>  ZXMACRO      (upper-cased)
//   /M<len>    ZMAXRECLEN    /P<prof>   ZPROFILE     (upper-cased)
//   /L<line>[,<col>] or /L(<line>,<col>)  LOCATE in the first file
//   /R<file>   MERGEMSG of that file on the first file
//   /S<cmd>    a command run after all files; '"' or ''' quote blanks
//   /E, /Z     accepted and ignored
#pragma once

#include <cstdint>

#include "core/fixed_text.h"
#include "core/paths.h"

struct Session;

constexpr int CMDLINE_MAX_NAMES = 32;
constexpr int CMDLINE_VALUE_MAX = 255;

// A valued option as the command line gave it.
struct CmdLineValue {
    bool given;
    FixedText<CMDLINE_VALUE_MAX> text;
};

// What a command line asks for, read without acting on it.
struct CmdLineItems {
    int nameCount;
    FixedText<PATH_TEXT_MAX> names[CMDLINE_MAX_NAMES];
    bool browse;      // /B
    bool browseAlone; // /B with nothing after the letter
    bool keepOpen;    // /H
    int32_t line;     // /L, 0 when none
    int32_t column;
    CmdLineValue initialMacro; // /I
    CmdLineValue maxRecLen;    // /M
    CmdLineValue profile;      // /P
    CmdLineValue mergeFile;    // /R
    CmdLineValue startCommand; // /S
    CmdLineValue exitMacro;    // /X
};

// Reads a command line into items. -1 after the message of the first error
// (an unknown option, a 33rd name, a name or value longer than 255
// characters, a bad /L value, a quote that is not closed).
int CmdLineScan(Session* session, const char* commandLine, CmdLineItems* items);

// Reads the command line and carries it out: the option variables, then
// each name in order (made absolute; a folder or wild card through
// "open %s", a file with FileEditOpen or FileBrowseOpen), /R and /L after
// the first file that opened, /S at the end. 0 when all went well, -1
// after an error (reported; nothing further is opened and /S is not run).
int CmdLineParse(Session* session, const char* commandLine);
