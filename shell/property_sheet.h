// Property sheets: named, typed values that a user edits one at a time
// (file profiles, print styles, editor options). The record, the rules a
// property must meet to be added, the number check of an edit and the row
// a sheet lists for a property are the same in both programs; each program
// shows the sheet in its own way.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/fixed_text.h"
#include "core/lists.h"

struct Session;

enum PropertyType : int32_t {
    PROP_NUMBER = 1,
    PROP_STRING = 2,
    PROP_CHOICE = 3,
    PROP_OUTPUT = 4,
    PROP_BOOL = 5,
};

constexpr int PROP_NAME_MAX = 31;
constexpr int PROP_VALUE_MAX = 95;
constexpr int PROP_CHOICE_MAX = 47;
constexpr int PROP_CHOICES = 8;

struct Property {
    SListNode link;
    int32_t type;
    int32_t choiceCount;
    int32_t minimum, maximum;
    int32_t changed;
    FixedText<PROP_NAME_MAX> name;
    FixedText<PROP_VALUE_MAX> value;
    FixedText<PROP_CHOICE_MAX> choices[PROP_CHOICES];
};

struct PropSheet {
    SList properties;
    FixedText<127> title;
    FixedText<31> helpFile;
    FixedText<63> helpTopic;
    // ryx3270: which apply function the sheet's edits go to, and the
    // property being edited.
    FixedText<15> kind;
    FixedText<63> editing;
};

// 0, or -1 after the failure was shown (the property is not added).
int PropertyAdd(Session* session, PropSheet* sheet, const char* name, const char* typeSpec, const char* value);
// "1 4 7 " for changed properties 1, 4 and 7; "" for none.
void PropSheetChangedList(Session* session, PropSheet* sheet, char* buffer, size_t size);
// The n-th property (1-based) as "name=value"; "" when there is none.
void PropSheetGetItem(Session* session, PropSheet* sheet, char* buffer, size_t size, int n);
void PropSheetFree(Session* session, PropSheet* sheet);

Property* PropSheetFirst(PropSheet* sheet);
Property* PropertyNext(Property* property);
// The property of exactly that name, or null.
Property* PropSheetFind(PropSheet* sheet, const char* name);

// The refusal of a NUMBER property's new value text, a format with one %s
// for the property's name (too long, empty, not an integer, below the
// minimum, above the maximum); null when the value is taken.
const char* PropNumberRefusal(const Property* property, const std::string& text);

// The rows of the sheet as the sheet lists them: the name padded to the
// name width (the longest name, at least 8), three blanks and the value
// (NONE for an empty STRING).
int PropSheetNameWidth(const PropSheet* sheet);
void PropSheetRow(const Property* property, int nameWidth, char* out, size_t size);
