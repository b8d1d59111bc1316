// Command and profile alias lists.
#include "aliases.h"

#include <cstdio>
#include <cstring>

#include "memory.h"
#include "session.h"

// In the order a new main profile lists them.
const AliasDefault kDefaultCommandAliases[] = {
    {"B", "BROWSE"},       {"BOT", "BOTTOM"},   {"BND", "BOUNDS"},
    {"BNDS", "BOUNDS"},    {"C", "CHANGE"},     {"CAN", "CANCEL"},
    {"CHG", "CHANGE"},     {"COLOR", "COLORS"}, {"COLOUR", "COLORS"},
    {"CRE", "CREATE"},     {"DEL", "DELETE"},   {"DOS", "SYSTEM"},
    {"E", "EDIT"},         {"EX", "EXCLUDE"},   {"EXC", "EXCLUDE"},
    {"F", "FIND"},         {"FSPLIT", "SPLITF"}, {"HSPLIT", "SPLITH"},
    {"L", "LOCATE"},       {"LOC", "LOCATE"},   {"MD", "MAKEDIR"},
    {"NUM", "NUMBER"},     {"O", "OPEN"},       {"PRI", "PRINT"},
    {"PR", "PROFILE"},     {"PRO", "PROFILE"},  {"PROF", "PROFILE"},
    {"REN", "RENUMBER"},   {"RENUM", "RENUMBER"}, {"REP", "REPLACE"},
    {"REPL", "REPLACE"},   {"RES", "RESET"},    {"S", "SAVE"},
    {"SAV", "SAVE"},       {"SPLIT", "SPLITH"}, {"TAB", "TABS"},
    {"TSO", "SYSTEM"},     {"UNN", "UNNUMBER"}, {"UNNUM", "UNNUMBER"},
    {"USER", "USERCMD"},   {"VSPLIT", "SPLITV"}, {"X", "EXCLUDE"},
};
// The element count is computed here because the header declares the array without a size, so
// other files cannot take sizeof of it.
const int kDefaultCommandAliasCount = static_cast<int>(sizeof kDefaultCommandAliases / sizeof kDefaultCommandAliases[0]);

// The first blank splits the text: "F      FIND" gives the verb "F" and, after six blanks are
// skipped, the replacement "FIND". Text without a blank sets no replacement. No search for an
// equal verb is made, so duplicates can stand in the list.
AliasNode* AliasAdd(Session* session, SList* list, const char* text)
{
    if (list == nullptr || text == nullptr || text[0] == '\0')
        return nullptr;
    auto* node = static_cast<AliasNode*>(MemAlloc(sizeof(AliasNode)));
    if (node == nullptr)
        return nullptr;
    const char* blank = strchr(text, ' ');
    size_t verbLength = blank != nullptr ? static_cast<size_t>(blank - text) : strlen(text);
    char verb[ALIAS_VERB_MAX + 1];
    // The cut is made here, at 14 characters, so that the copy and its terminator fit the 15-byte
    // buffer.
    size_t kept = verbLength < sizeof verb - 1 ? verbLength : sizeof verb - 1;
    memcpy(verb, text, kept);
    verb[kept] = '\0';
    node->verb.Set(verb);
    if (blank != nullptr) {
        while (*blank == ' ')
            blank++;
        node->replacement.Set(blank);
    }
    SListAppend(list, node);
    return node;
}

// The node is freed only once the list confirms its removal; a node that is not in this list stays
// allocated. After a successful call the pointer is dead.
void AliasDelete(Session* session, SList* list, AliasNode* node)
{
    if (list == nullptr || node == nullptr)
        return;
    if (SListRemove(list, node) == SLIST_OK)
        MemFree(node);
}

AliasNode* AliasFind(Session* session, SList* list, const char* word)
{
    if (list == nullptr || word == nullptr)
        return nullptr;
    for (SListNode* n = list->first; n != nullptr; n = n->next) {
        // The cast relies on link being the first member of AliasNode. With duplicate verbs the
        // earliest one added wins.
        auto* node = reinterpret_cast<AliasNode*>(n);
        if (strcmp(node->verb.c_str(), word) == 0)
            return node;
    }
    return nullptr;
}

// This appends without emptying the list, so a second call would double the entries. The padding
// supplies the blank at which AliasAdd splits: a default verb must stay below 7 characters, and
// the longest now, "COLOUR", has 6.
void AliasAddDefaults(Session* session)
{
    char text[64];
    for (int i = 0; i < kDefaultCommandAliasCount; i++) {
        snprintf(text, sizeof text, "%-7s%s", kDefaultCommandAliases[i].verb, kDefaultCommandAliases[i].replacement);
        AliasAdd(session, SessCmdAliasList(session), text);
    }
}
