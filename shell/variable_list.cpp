// Listing and editing the session's variables.
#include "shell/variable_list.h"

#include <cctype>
#include <cstring>
#include <strings.h>

#include "core/session.h"
#include "core/variables.h"

namespace {

// Builds the text rows of a session's variables and turns a picked row back into editable fields.
// VarListingBuild and VarEditFromRow both walk the store with VarIterFirst and VarIterNext. The
// row layout made by the first is what the second splits at blanks, so the two must change
// together. VarEditStore writes the edited fields back, and VarListingFind looks up a row by its
// first characters.
std::string Upper(std::string s)
{
    for (char& c : s)
        c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    return s;
}

// An empty prefix is ruled out first: comparing zero characters counts as equal and would hide
// every variable.
bool OwnVariable(const char* name, const char* editPrefix)
{
    return strncasecmp(name, "VARS.", 5) == 0 ||
           (editPrefix != nullptr && editPrefix[0] != '\0' && strncasecmp(name, editPrefix, strlen(editPrefix)) == 0);
}

} // namespace

VarListing VarListingBuild(Session* session, const char* editPrefix)
{
    VarListing listing;
    VarStore* store = session != nullptr ? SessVarStore(session) : nullptr;
    // The store's longest name sets the column width, so a variable that is left out can still
    // widen it.
    size_t width = store != nullptr ? static_cast<size_t>(store->longestName) : 0;
    std::string head = "      Name";
    if (head.size() < width)
        head.append(width - head.size(), ' ');
    listing.header = head + "  Persist        Value";
    for (VarNode* node = VarIterFirst(session); node != nullptr; node = VarIterNext(session)) {
        if (node->value == nullptr || node->value[0] == '\0' || OwnVariable(node->name, editPrefix))
            continue;
        std::string row = node->name;
        if (row.size() < width)
            row.append(width - row.size(), ' ');
        row += node->persist ? "    YES    " : "    NO     ";
        row += node->value;
        listing.rows.push_back(row);
    }
    return listing;
}

// Splits a row at its blanks. In "ABC    YES    x y" the name is 0 to 2, the persist word starts
// at 7 and the value at 14.
VarEditFields VarEditFromRow(Session* session, const std::string& row)
{
    VarEditFields fields;
    size_t start = row.find_first_not_of(' ');
    if (start == std::string::npos)
        return fields;
    size_t end = row.find(' ', start);
    fields.name = row.substr(start, end == std::string::npos ? std::string::npos : end - start);
    size_t word = end == std::string::npos ? std::string::npos : row.find_first_not_of(' ', end);
    fields.persist = word != std::string::npos && row.compare(word, 3, "YES") == 0;
    VarStore* store = SessVarStore(session);
    if (store != nullptr) {
        VarNode* node = nullptr;
        for (VarNode* n = VarIterFirst(session); n != nullptr; n = VarIterNext(session))
            if (strcasecmp(n->name, fields.name.c_str()) == 0)
                node = n;
        // A variable found in the store overrides the persist word read from the row.
        if (node != nullptr) {
            fields.value = node->value != nullptr ? node->value : "";
            fields.persist = node->persist != 0;
            return fields;
        }
    }
    size_t wordEnd = word == std::string::npos ? std::string::npos : row.find(' ', word);
    size_t value = wordEnd == std::string::npos ? std::string::npos : row.find_first_not_of(' ', wordEnd);
    if (value != std::string::npos)
        fields.value = row.substr(value);
    return fields;
}

bool VarEditStore(Session* session, const VarEditFields& fields)
{
    if (fields.name.empty())
        return false;
    VarSetValue(session, fields.name.c_str(), fields.value.c_str());
    VarSetPersist(session, fields.name.c_str(), fields.persist ? 1 : 0);
    return true;
}

// An empty text matches the first row, and a text longer than a row never matches it.
int VarListingFind(const VarListing& listing, const std::string& text)
{
    std::string wanted = Upper(text);
    for (size_t i = 0; i < listing.rows.size(); i++)
        if (Upper(listing.rows[i].substr(0, wanted.size())) == wanted)
            return static_cast<int>(i);
    return -1;
}
