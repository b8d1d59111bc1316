// The two command lists of the edit area's popup menu ("ZEDIT.POP.PCMD.n"
// and "ZEDIT.POP.LCMD.n", n = 1..12) as the one text the editor-options
// sheet edits, and the rows of the alias list dialogs.
#pragma once

#include <string>

struct Session;

constexpr int POPUP_CMD_SLOTS = 12;
// Longest joined list the sheet carries.
constexpr size_t POPUP_CMD_JOINED_MAX = 255;

// The commands of letter 'P' or 'L' in order up to the first empty one,
// joined by ","; a command holding a comma or a blank is written between
// double quotes.
std::string PopupCmdJoin(Session* session, char letter);
// Empties the twelve variables of the letter (not persistent), then stores
// the items of the text into them in order (persistent). Items are
// separated by commas and blanks; an item starting with a double quote runs
// to the next double quote. Items after the twelfth are ignored.
void PopupCmdSplit(Session* session, const char* text, char letter);

// Alias list rows: the alias padded with blanks to 14 characters, two
// blanks, then the actual text.
std::string AliasListRow(const char* alias, const char* actual);
// The alias of a row: its text up to the first blank.
std::string AliasListRowAlias(const char* row);
