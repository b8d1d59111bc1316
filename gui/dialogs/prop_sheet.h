// Property sheets: a generic editor of named, typed values. Its user makes a
// sheet, adds properties, runs it (the dialog "propsheet" with a row per
// property; editing a row opens "psnumber", "psstring", "pschoice" or
// "psbool"), then reads back the properties the user changed.
#pragma once

#include <cstddef>
#include <cstdint>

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
};

PropSheet* PropSheetCreate(Session* session, const char* title, const char* helpFile, const char* helpTopic);
// 0, or -1 after the failure was shown (the property is not added).
int PropertyAdd(Session* session, PropSheet* sheet, const char* name, const char* typeSpec, const char* value);
void PropSheetRun(Session* session, PropSheet* sheet);
// "1 4 7 " for changed properties 1, 4 and 7; "" for none.
void PropSheetChangedList(Session* session, PropSheet* sheet, char* buffer, size_t size);
// The n-th property (1-based) as "name=value"; "" when there is none.
void PropSheetGetItem(Session* session, PropSheet* sheet, char* buffer, size_t size, int n);
void PropSheetFree(Session* session, PropSheet* sheet);
// Acts on one reply of "propsheet": 1 to close the sheet keeping its
// changes, 0 to show it again.
int PropertSheet(Session* session, PropSheet* sheet);

void PsNumberEdit(Session* session, PropSheet* sheet, Property* property);
void PsStringEdit(Session* session, PropSheet* sheet, Property* property);
void PsChoiceEdit(Session* session, PropSheet* sheet, Property* property);
void PsBoolEdit(Session* session, PropSheet* sheet, Property* property);

// The rows of the sheet as "propsheet" lists them, and their name width.
int PropSheetNameWidth(const PropSheet* sheet);
void PropSheetRow(const Property* property, int nameWidth, char* out, size_t size);
