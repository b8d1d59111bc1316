// The shared lookup of command and keyword tables.
#include "command_tables.h"

#include <cstring>

#include "aliases.h"
#include "session.h"

// Tables are scanned linearly with a case-sensitive compare up to a null or empty name, so the
// earliest of duplicate rows wins. Command words pass through the session's aliases first and
// yield a row index; keyword lookups skip aliases and map between name and id.
int CommandTableLookup(Session* session, const CmdTableRow* table, const char* word)
{
    if (table == nullptr || word == nullptr)
        return -1;
    // Counting stops at 32, enough to tell an overlong word from one of 31.
    size_t length = strnlen(word, CMD_WORD_MAX + 1);
    if (length < 1 || length > CMD_WORD_MAX)
        return -1;
    char key[ALIAS_REPLACEMENT_MAX + CMD_WORD_MAX + 2];
    TextCopyBounded(key, sizeof key, word);
    if (session != nullptr) {
        // Aliases resolve one level only: the replacement is not looked up again.
        AliasNode* alias = AliasFind(session, SessCmdAliasList(session), word);
        if (alias != nullptr) {
            // The target may carry operands ("FIND ALL"); its first word is
            // the command.
            TextCopyBounded(key, sizeof key, alias->replacement.c_str());
            // A target starting with a blank leaves an empty key, which matches no row.
            char* blank = strchr(key, ' ');
            if (blank != nullptr)
                *blank = '\0';
        }
    }
    for (int i = 0; table[i].name != nullptr && table[i].name[0] != '\0'; i++)
        if (strcmp(table[i].name, key) == 0)
            return i;
    return -1;
}

int KeywordLookup(const KeywordRow* table, const char* word)
{
    if (table == nullptr || word == nullptr)
        return -1;
    for (int i = 0; table[i].name != nullptr && table[i].name[0] != '\0'; i++)
        if (strcmp(table[i].name, word) == 0)
            return table[i].id;
    return -1;
}

// The result points at the table's own string, not a copy.
const char* KeywordName(const KeywordRow* table, int32_t id)
{
    if (table == nullptr)
        return nullptr;
    for (int i = 0; table[i].name != nullptr && table[i].name[0] != '\0'; i++)
        if (table[i].id == id)
            return table[i].name;
    return nullptr;
}
