// Property sheets: the record and its rules.
#include "shell/property_sheet.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/memory.h"
#include "core/messages.h"

namespace {

constexpr int kMinNameWidth = 8;

// The list head stands in for the node before the first. The cast relies on link being the first
// member of Property, so that a node's address is also its property's address.
Property* First(PropSheet* sheet)
{
    return static_cast<Property*>(SListNext(&sheet->properties));
}

Property* Next(Property* p)
{
    return static_cast<Property*>(SListNext(p));
}

// Names compare case-sensitively. PropertyAdd calls this before adding, which keeps the names in a
// sheet unique.
Property* Find(PropSheet* sheet, const char* name)
{
    for (Property* p = First(sheet); p != nullptr; p = Next(p))
        if (strcmp(p->name.c_str(), name) == 0)
            return p;
    return nullptr;
}

// A sign, a blank or a decimal point fails, so negative numbers are refused. Empty text passes,
// which is why PropNumberRefusal and the bounds check in NumberSpec test for it separately.
bool AllDigits(const std::string& s)
{
    for (char c : s)
        if (!isdigit(static_cast<unsigned char>(c)))
            return false;
    return true;
}

// Items of a type text's rest: separated by a comma, a blank, or a comma and
// one blank.
std::vector<std::string> SpecItems(const char* rest)
{
    std::vector<std::string> items;
    std::string item;
    for (const char* p = rest; *p != '\0'; p++) {
        if (*p == ',' || *p == ' ') {
            items.push_back(item);
            item.clear();
            // Taking the blank along with its comma makes "1, 99" two items; without this an empty
            // item would stand between them. "1 , 99" still gives "1", "" and "99".
            if (*p == ',' && p[1] == ' ')
                p++;
        } else {
            item += *p;
        }
    }
    // Text that ends in a separator adds no empty last item: "A,B," gives just "A" and "B".
    if (!item.empty())
        items.push_back(item);
    return items;
}

// Only shows the message; the caller still has to return its own failure value.
void Refuse(Session* s, const std::string& text)
{
    MsgOut(s, text.c_str(), 1, BEEP_EXCLAMATION);
}

// The first item becomes the minimum and the last the maximum, so "1,5,99" gives the range 1 to
// 99. The record's bounds and value are written only once every check has passed.
bool NumberSpec(Session* s, Property* p, const char* rest, const char* value)
{
    std::vector<std::string> numbers = SpecItems(rest);
    // The items are checked before they are counted, so a single bad item is reported as invalid
    // rather than as a missing bound.
    for (const std::string& n : numbers) {
        if (n.empty() || !AllDigits(n)) {
            Refuse(s, "PropertyAdd: for NUMBER, min or max value is invalid.");
            return false;
        }
    }
    if (numbers.size() < 2) {
        Refuse(s, "PropertyAdd: for NUMBER, min and max values are required.");
        return false;
    }
    if (!AllDigits(value)) {
        Refuse(s, std::string("PropertyAdd: invalid NUMBER value, must be integer,\n\n'") + value + "'");
        return false;
    }
    p->minimum = static_cast<int32_t>(strtol(numbers.front().c_str(), nullptr, 10));
    p->maximum = static_cast<int32_t>(strtol(numbers.back().c_str(), nullptr, 10));
    p->value.Set(value);
    return true;
}

// A value that matches no choice is replaced by the first one instead of being refused:
// "Red,Green" with the value "Blue" stores "Red". As a blank also separates items, a choice cannot
// contain one: "Top Left" makes two choices.
bool ChoiceSpec(Session* s, Property* p, const char* rest, const char* value)
{
    std::vector<std::string> choices = SpecItems(rest);
    int count = 0;
    for (const std::string& c : choices) {
        // Choices after the eighth are dropped without a message, and because this test comes
        // first their length is not checked either.
        if (count == PROP_CHOICES)
            break;
        if (c.size() > PROP_CHOICE_MAX) {
            Refuse(s, "PropertyAdd: choice too long: " + c);
            return false;
        }
        p->choices[count++].Set(c.c_str());
    }
    p->choiceCount = count;
    // With no choices at all the value becomes "". The comparison below is case-sensitive.
    const char* picked = count > 0 ? p->choices[0].c_str() : "";
    for (int i = 0; i < count; i++)
        if (strcmp(p->choices[i].c_str(), value) == 0)
            picked = p->choices[i].c_str();
    p->value.Set(picked);
    return true;
}

// Recognises the type text and stores the value; false after a refusal.
bool TypeSpec(Session* s, Property* p, const char* spec, const char* value)
{
    // The upper-case copy lets the type word be written in any case, while spec keeps the caller's
    // spelling for the choices and for the final message.
    std::string upper = spec;
    for (char& c : upper)
        c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    if (upper == "STRING" || upper == "OUTPUT") {
        p->type = upper == "STRING" ? PROP_STRING : PROP_OUTPUT;
        p->value.Set(value);
        return true;
    }
    if (upper == "BOOL") {
        p->type = PROP_BOOL;
        if (strcmp(value, "TRUE") != 0 && strcmp(value, "FALSE") != 0) {
            Refuse(s, std::string("PropertyAdd: invalid BOOL value, must be TRUE or FALSE,\n\n'") + value + "'");
            return false;
        }
        p->value.Set(value);
        return true;
    }
    // The comma is part of the comparison, so a bare "NUMBER" or "CHOICE" without parameters falls
    // through to the refusal at the end.
    if (upper.compare(0, 7, "NUMBER,") == 0) {
        p->type = PROP_NUMBER;
        return NumberSpec(s, p, upper.c_str() + 7, value);
    }
    if (upper.compare(0, 7, "CHOICE,") == 0) {
        p->type = PROP_CHOICE;
        // The choices keep the case the caller wrote them in.
        return ChoiceSpec(s, p, spec + 7, value);
    }
    Refuse(s, std::string("PropertyAdd: unknown property type or missing required parameters,\n\n'") + spec + "'");
    return false;
}

} // namespace

// The public walk accepts null, unlike First and Next, so a loop over a null sheet simply runs
// zero times.
Property* PropSheetFirst(PropSheet* sheet)
{
    return sheet != nullptr ? First(sheet) : nullptr;
}

Property* PropertyNext(Property* property)
{
    return property != nullptr ? Next(property) : nullptr;
}

Property* PropSheetFind(PropSheet* sheet, const char* name)
{
    return sheet != nullptr && name != nullptr ? Find(sheet, name) : nullptr;
}

// The tests run from cheap to exact and the first one that fails decides the message. With a range
// of 1 to 99, "0" is less than the minimum and "100" greater than the maximum. The caller puts the
// name into the returned format.
const char* PropNumberRefusal(const Property* p, const std::string& text)
{
    if (text.size() > PROP_VALUE_MAX)
        return "Property '%s' value too long.";
    if (text.empty())
        return "Property '%s' may not be null.";
    if (!AllDigits(text))
        return "Property '%s' must be an integer number.";
    // Eighteen digits always fit a long long, so longer text is not converted but goes straight to
    // the "greater than maximum" refusal.
    const bool huge = text.size() > 18;
    const long long value = huge ? 0 : strtoll(text.c_str(), nullptr, 10);
    if (!huge && value < p->minimum)
        return "Property '%s' less than minimum allowed.";
    if (huge || value > p->maximum)
        return "Property '%s' greater than maximum allowed.";
    return nullptr;
}

// The argument checks come before the allocation, so a refusal there has nothing to release. Null
// arguments and a failed allocation return -1 without a message.
int PropertyAdd(Session* s, PropSheet* sheet, const char* name, const char* typeSpec, const char* value)
{
    if (sheet == nullptr || name == nullptr || typeSpec == nullptr)
        return -1;
    if (value == nullptr)
        value = "";
    if (strlen(name) > PROP_NAME_MAX) {
        Refuse(s, std::string("PropertyAdd: name too long: ") + name);
        return -1;
    }
    if (strlen(value) > PROP_VALUE_MAX) {
        Refuse(s, std::string("PropertyAdd: value too long: ") + value);
        return -1;
    }
    if (Find(sheet, name) != nullptr) {
        Refuse(s, std::string("PropertyAdd: duplicate property: ") + name);
        return -1;
    }
    auto* p = static_cast<Property*>(MemAlloc(static_cast<int64_t>(sizeof(Property))));
    if (p == nullptr)
        return -1;
    // TypeSpec may have filled part of the record before it refuses. The record is not in the list
    // yet, so freeing it here leaves the sheet unchanged.
    if (!TypeSpec(s, p, typeSpec, value)) {
        MemFree(p);
        return -1;
    }
    p->name.Set(name);
    // Appending keeps the order of addition, and that order gives the property numbers
    // PropSheetChangedList and PropSheetGetItem use.
    SListAppend(&sheet->properties, p);
    return 0;
}

int PropSheetNameWidth(const PropSheet* sheet)
{
    int width = kMinNameWidth;
    // Walks with SListNext directly because First takes a sheet that is not const.
    for (auto* p = static_cast<Property*>(SListNext(&sheet->properties)); p != nullptr;
         p = static_cast<Property*>(SListNext(p)))
        width = std::max(width, static_cast<int>(p->name.length()));
    return width;
}

// With a name width of 8, "Tabs" is followed by four padding blanks and the three fixed ones
// before its value. An empty value of another type than STRING is shown as empty. Output longer
// than size is cut.
void PropSheetRow(const Property* p, int nameWidth, char* out, size_t size)
{
    const char* value = p->type == PROP_STRING && p->value.empty() ? "NONE" : p->value.c_str();
    snprintf(out, size, "%-*s   %s", nameWidth, p->name.c_str(), value);
}

void PropSheetChangedList(Session*, PropSheet* sheet, char* buffer, size_t size)
{
    std::string list;
    int n = 0;
    for (Property* p = First(sheet); p != nullptr; p = Next(p)) {
        // Unchanged properties are counted too, so each number listed can be passed to
        // PropSheetGetItem.
        n++;
        if (p->changed)
            list += std::to_string(n) + " ";
    }
    TextCopyBounded(buffer, size, list.c_str());
}

// An n below 1 or past the last property matches nothing and reaches the empty result at the end.
void PropSheetGetItem(Session*, PropSheet* sheet, char* buffer, size_t size, int n)
{
    int i = 0;
    for (Property* p = First(sheet); p != nullptr; p = Next(p)) {
        if (++i == n) {
            snprintf(buffer, size, "%s=%s", p->name.c_str(), p->value.c_str());
            return;
        }
    }
    TextCopyBounded(buffer, size, "");
}

// Frees the properties and then the sheet itself, so Property pointers obtained from
// PropSheetFirst or PropSheetFind are invalid afterwards.
void PropSheetFree(Session*, PropSheet* sheet)
{
    if (sheet == nullptr)
        return;
    // Each property is unlinked before it is freed, so the list never follows a link in released
    // memory.
    while (void* p = SListPop(&sheet->properties))
        MemFree(p);
    MemFree(sheet);
}
