// The property parser of dialog definition files, shared by both programs'
// readers: one NAME=value at a time against a keyword table. It shows
// nothing itself; a failure comes back as the message text, which each
// reader shows in its own way (ryxgui adds the file and line).
#pragma once

#include <cstddef>
#include <cstdint>

struct KeywordRow;

// A property value as the parser hands it on: 255 characters and the NUL.
constexpr size_t DLG_VALUE_SIZE = 256;

// Parses one KEY=value at pos against the table (rows with id >= 1, ended
// by a row of id 0); returns the position after it. *idOut gets the row's
// id; 0 after a failure, whose text goes to message; left untouched at the
// end of the line. The name is upper-cased; a quoted value (double or
// single quotes) may hold blanks, any other runs to a blank, '}' or the end.
const char* DlgPropParseText(const char* dialogName, const char* pos, const KeywordRow* table, int32_t* idOut,
                             char* value, char* message, size_t messageSize);
