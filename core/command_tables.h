// Command and keyword tables: arrays of rows ended by a row whose name is
// empty, searched by one shared lookup.
#pragma once

#include <cstdint>

struct Session;

struct CmdTableRow {
    const char* name;
    int32_t id;
    int32_t flag;
};

struct KeywordRow {
    const char* name;
    int32_t id;
};

constexpr int CMD_WORD_MAX = 31;

// Row index of a command word, or -1. A word of fewer than 1 or more than 31
// characters is never found; a word in the session's command alias list is
// replaced by the first word of its target before the rows are searched in
// order for an exact match.
int CommandTableLookup(Session* session, const CmdTableRow* table, const char* word);
// Id of the first row whose name equals the word exactly, or -1.
int KeywordLookup(const KeywordRow* table, const char* word);
// Name of the first row with the id, or null.
const char* KeywordName(const KeywordRow* table, int32_t id);
