/*
 * Turns an item number into its variable's name, reads the text, and puts ':' before line
 * commands. The command text is built on the item text, so an unset item stays empty instead of
 * becoming a lone ':'.
 */
#include "shell/edit_popup_items.h"

#include <cstdio>

#include "core/variables.h"

std::string EditPopupItem(Session* session, EditPopupKind kind, int n)
{
    if (session == nullptr)
        return {};
    char name[32];
    snprintf(name, sizeof name, kind == EDIT_POPUP_LINE ? "ZEDIT.POP.LCMD.%d" : "ZEDIT.POP.PCMD.%d", n);
    const char* value = VarGetValue(session, name);
    return value != nullptr ? value : "";
}

std::string EditPopupCommandText(Session* session, EditPopupKind kind, int n)
{
    std::string item = EditPopupItem(session, kind, n);
    if (item.empty() || kind == EDIT_POPUP_PRIMARY)
        return item;
    return ":" + item;
}
