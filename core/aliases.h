// Alias lists of a session: command aliases let a short word stand for a
// command word ('F' for FIND); profile aliases let a file extension stand for
// a profile name. Both are kept in the order the aliases were added.
#pragma once

#include "fixed_text.h"
#include "lists.h"

struct Session;

constexpr int ALIAS_VERB_MAX = 14;
constexpr int ALIAS_REPLACEMENT_MAX = 16;

struct AliasNode {
    SListNode link;
    FixedText<ALIAS_VERB_MAX> verb;
    FixedText<ALIAS_REPLACEMENT_MAX> replacement;
};

// Makes a node from "verb blanks replacement" and appends it; the verb and
// the replacement are cut to their fields. Null for a null or empty text or
// when the heap is exhausted.
AliasNode* AliasAdd(Session* session, SList* list, const char* text);
void AliasDelete(Session* session, SList* list, AliasNode* node);
// The first node whose verb equals the word exactly (case-sensitive).
AliasNode* AliasFind(Session* session, SList* list, const char* word);

// The command aliases a new main profile starts with.
struct AliasDefault {
    const char* verb;
    const char* replacement;
};
extern const AliasDefault kDefaultCommandAliases[];
extern const int kDefaultCommandAliasCount;
// Fills the session's command alias list with the defaults, each passed as
// its verb padded with blanks to 7 characters and the replacement.
void AliasAddDefaults(Session* session);
