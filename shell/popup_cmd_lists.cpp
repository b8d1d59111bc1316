// Joining and splitting the popup command lists; alias list rows.
#include "shell/popup_cmd_lists.h"

#include <cstdio>
#include <cstring>

#include "core/variables.h"

namespace {

// Converts numbered command slots into one line of text and back, and builds and reads alias rows.
// PopupCmdJoin stops at the first empty slot, so PopupCmdSplit clears the whole range before
// filling it from slot 1; otherwise old commands would reappear behind a shorter list. Both treat
// comma and blank as separators, which is why commands containing them travel in quotes.
std::string SlotName(char letter, int n)
{
    char name[32];
    snprintf(name, sizeof name, "ZEDIT.POP.%cCMD.%d", letter, n);
    return name;
}

bool IsSeparator(char c)
{
    return c == ',' || c == ' ';
}

} // namespace

std::string PopupCmdJoin(Session* session, char letter)
{
    std::string text;
    for (int n = 1; n <= POPUP_CMD_SLOTS; n++) {
        std::string value = VarGetValue(session, SlotName(letter, n).c_str());
        if (value.empty())
            break;
        if (!text.empty())
            text += ',';
        // Slots holding a and b c become a,"b c", which PopupCmdSplit takes apart into the same
        // two.
        if (value.find_first_of(", ") != std::string::npos)
            text += "\"" + value + "\"";
        else
            text += value;
    }
    return text;
}

void PopupCmdSplit(Session* session, const char* text, char letter)
{
    for (int n = 1; n <= POPUP_CMD_SLOTS; n++) {
        std::string name = SlotName(letter, n);
        VarSetValue(session, name.c_str(), "");
        VarSetPersist(session, name.c_str(), 0);
    }
    const char* p = text != nullptr ? text : "";
    for (int n = 1; n <= POPUP_CMD_SLOTS; n++) {
        // Runs of separators count as one, so "a,,b" fills slots 1 and 2 without a gap.
        while (IsSeparator(*p))
            p++;
        if (*p == '\0')
            break;
        std::string item;
        if (*p == '"') {
            // With no closing quote the item takes the rest of the text, and p lands on the
            // terminator, which ends the next pass.
            const char* end = strchr(p + 1, '"');
            item.assign(p + 1, end != nullptr ? static_cast<size_t>(end - p - 1) : strlen(p + 1));
            p = end != nullptr ? end + 1 : p + strlen(p);
        } else {
            // A quote inside an unquoted item is an ordinary character.
            const char* end = p;
            while (*end != '\0' && !IsSeparator(*end))
                end++;
            item.assign(p, static_cast<size_t>(end - p));
            p = end;
        }
        std::string name = SlotName(letter, n);
        VarSetValue(session, name.c_str(), item.c_str());
        VarSetPersist(session, name.c_str(), 1);
    }
}

std::string AliasListRow(const char* alias, const char* actual)
{
    std::string row = alias;
    // Longer aliases are not cut; they push the actual text to the right.
    if (row.size() < 14)
        row.append(14 - row.size(), ' ');
    return row + "  " + actual;
}

std::string AliasListRowAlias(const char* row)
{
    std::string text = row != nullptr ? row : "";
    // A row without a blank is returned whole, and a null row gives an empty alias.
    return text.substr(0, text.find(' '));
}
