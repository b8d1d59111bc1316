// TAGFIND: the word under the cursor looked up in a ctags index (the file
// named by ZCTAGSFILE). A definition in the edited file is found in place;
// one in another file opens that file in a new editor process, found at the
// definition.
#pragma once

#include <cstddef>
#include <cstdint>

struct Session;
struct EditTask;

// Longest key looked up, and longest index line read.
constexpr int TAG_KEY_MAX = 64;
constexpr int TAG_LINE_MAX = 255;

// The word of text (length characters) around index: from after the
// nearest delimiter or control character on the left to the next one on
// the right, at most TAG_KEY_MAX characters.
void TagFindKeyAt(const char* text, int32_t length, int32_t index, char* key, size_t keySize);

// The fields of an index line that TAGFIND uses.
struct TagEntry {
    char key[TAG_LINE_MAX + 1];
    char file[TAG_LINE_MAX + 1];
    char pattern[TAG_LINE_MAX + 1];
    bool hasPattern;
    char kind;
};
// Reads an index line whose fields are separated by blanks or TABs; false
// for a line of another shape.
bool TagLineParse(const char* line, TagEntry* entry);

// TAGFIND selector. 0, or -1 after a message.
int CmdTagFind(EditTask* task, const char* operand);

// Starts a new editor process with the command text (options and a file
// name), with this program's own path in front. 0, or -1 after a message.
int TagFindLaunch(Session* session, const char* commandText);
