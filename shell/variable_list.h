// The list of a session's variables as the variables dialogs show it, and
// the edit of one variable: both programs list and edit through these.
#pragma once

#include <string>
#include <vector>

struct Session;

struct VarListing {
    std::string header;
    std::vector<std::string> rows;
};

// One row per variable with a non-empty value, in the store's order, the
// dialogs' own variables left out (those of the list, "VARS.", and those
// of the program's variable editor, named by editPrefix): the name padded
// to the store's longest name, two blanks, "  YES  " or "  NO   ", two
// blanks, the value.
VarListing VarListingBuild(Session* session, const char* editPrefix = "VARS2.");

struct VarEditFields {
    std::string name;
    std::string value;
    bool persist = false;
};
// The fields of one listed row. The value is the variable's own value, so
// leading blanks and values longer than a row shows are kept whole; a row
// whose name is not a variable takes the text after the persist word.
VarEditFields VarEditFromRow(Session* session, const std::string& row);
// Stores an edited variable; false (and nothing changed) for an empty name.
bool VarEditStore(Session* session, const VarEditFields& fields);
// The 0-based index of the first row whose start equals text (upper-cased
// both), or -1.
int VarListingFind(const VarListing& listing, const std::string& text);
