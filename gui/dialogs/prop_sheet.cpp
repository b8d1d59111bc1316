// Property sheets and their four editors.
#include "gui/dialogs/prop_sheet.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/memory.h"
#include "core/messages.h"
#include "core/session.h"
#include "core/variables.h"
#include "gui/dialogs/dialog_run.h"
#include "shell/frame_stack.h"
#include "gui/frame/global_cmd.h"

namespace {

constexpr int kMinNameWidth = 8;

Property* First(PropSheet* sheet)
{
    return static_cast<Property*>(SListNext(&sheet->properties));
}

Property* Next(Property* p)
{
    return static_cast<Property*>(SListNext(p));
}

Property* Find(PropSheet* sheet, const char* name)
{
    for (Property* p = First(sheet); p != nullptr; p = Next(p))
        if (strcmp(p->name.c_str(), name) == 0)
            return p;
    return nullptr;
}

bool AllDigits(const std::string& s)
{
    for (char c : s)
        if (!isdigit(static_cast<unsigned char>(c)))
            return false;
    return true;
}

// Items of a spec's rest: separated by a comma, a blank, or a comma and
// one blank.
std::vector<std::string> SpecItems(const char* rest)
{
    std::vector<std::string> items;
    std::string item;
    for (const char* p = rest; *p != '\0'; p++) {
        if (*p == ',' || *p == ' ') {
            items.push_back(item);
            item.clear();
            if (*p == ',' && p[1] == ' ')
                p++;
        } else {
            item += *p;
        }
    }
    if (!item.empty())
        items.push_back(item);
    return items;
}

void Refuse(Session* s, const std::string& text)
{
    MsgOut(s, text.c_str(), 1, BEEP_EXCLAMATION);
}

bool NumberSpec(Session* s, Property* p, const char* rest, const char* value)
{
    std::vector<std::string> numbers = SpecItems(rest);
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

bool ChoiceSpec(Session* s, Property* p, const char* rest, const char* value)
{
    std::vector<std::string> choices = SpecItems(rest);
    int count = 0;
    for (const std::string& c : choices) {
        if (count == PROP_CHOICES)
            break;
        if (c.size() > PROP_CHOICE_MAX) {
            Refuse(s, "PropertyAdd: choice too long: " + c);
            return false;
        }
        p->choices[count++].Set(c.c_str());
    }
    p->choiceCount = count;
    const char* picked = count > 0 ? p->choices[0].c_str() : "";
    for (int i = 0; i < count; i++)
        if (strcmp(p->choices[i].c_str(), value) == 0)
            picked = p->choices[i].c_str();
    p->value.Set(picked);
    return true;
}

// Recognises the type spec and stores the value; false after a refusal.
bool TypeSpec(Session* s, Property* p, const char* spec, const char* value)
{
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

void SheetHelp(Session* session, const PropSheet*, const char*)
{
    // The help window shows the help of the frame on top.
    GuiRunCommand(session, "HELP", 1);
}

// Runs one editor's dialog; its frame goes in every case. True for result 0.
bool RunEditor(Session* s, PropSheet* sheet, Property* p, const char* dialog)
{
    int result = DialogRun(s, dialog);
    DlgStkPop(s);
    if (result == 1)
        SheetHelp(s, sheet, p->name.c_str());
    return result == 0;
}

void SetSheetVars(Session* s, PropSheet* sheet)
{
    VarSetValue(s, "ZPROPSHEETTITLE", sheet->title.c_str());
    const int width = PropSheetNameWidth(sheet);
    std::string header = " Property" + std::string(static_cast<size_t>(width > 8 ? width - 8 : 0), ' ') + "   Value";
    VarSetValue(s, "PropSheet.Header", header.c_str());
    int n = 0;
    for (Property* p = First(sheet); p != nullptr; p = Next(p)) {
        char row[PROP_NAME_MAX + PROP_VALUE_MAX + 8];
        PropSheetRow(p, width, row, sizeof row);
        VarSetValue(s, ("PropSheet.List." + std::to_string(++n)).c_str(), row);
    }
    VarSetValue(s, "PropSheet.List.0", std::to_string(n).c_str());
    VarSetValue(s, "PropSheet.Popup.0", "1");
    VarSetValue(s, "PropSheet.Popup.1", "Edit");
    VarSetValue(s, "PropSheet.Popup.Reply", "");
}

void ClearChanged(PropSheet* sheet)
{
    for (Property* p = First(sheet); p != nullptr; p = Next(p))
        p->changed = 0;
}

} // namespace

PropSheet* PropSheetCreate(Session*, const char* title, const char* helpFile, const char* helpTopic)
{
    auto* sheet = static_cast<PropSheet*>(MemAlloc(static_cast<int64_t>(sizeof(PropSheet))));
    if (sheet == nullptr)
        return nullptr;
    std::string full = std::string(title != nullptr ? title : "") + " (dbl-click on item to edit it)";
    sheet->title.Set(full.c_str());
    sheet->helpFile.Set(helpFile);
    sheet->helpTopic.Set(helpTopic);
    return sheet;
}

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
    if (!TypeSpec(s, p, typeSpec, value)) {
        MemFree(p);
        return -1;
    }
    p->name.Set(name);
    SListAppend(&sheet->properties, p);
    return 0;
}

int PropSheetNameWidth(const PropSheet* sheet)
{
    int width = kMinNameWidth;
    for (auto* p = static_cast<Property*>(SListNext(&sheet->properties)); p != nullptr;
         p = static_cast<Property*>(SListNext(p)))
        width = std::max(width, static_cast<int>(p->name.length()));
    return width;
}

void PropSheetRow(const Property* p, int nameWidth, char* out, size_t size)
{
    const char* value = p->type == PROP_STRING && p->value.empty() ? "NONE" : p->value.c_str();
    snprintf(out, size, "%-*s   %s", nameWidth, p->name.c_str(), value);
}

void PropSheetRun(Session* s, PropSheet* sheet)
{
    if (s == nullptr || sheet == nullptr)
        return;
    for (;;) {
        SetSheetVars(s, sheet);
        int result = DialogRun(s, "propsheet");
        if (result == 0) {
            if (PropertSheet(s, sheet) == 1)
                return;
            DlgStkPop(s);
        } else if (result == 1) {
            SheetHelp(s, sheet, sheet->helpTopic.c_str());
            DlgStkPop(s);
        } else {
            ClearChanged(sheet);
            return;
        }
    }
}

int PropertSheet(Session* s, PropSheet* sheet)
{
    std::string op = VarGetValue(s, "PropSheet.Popup.Reply");
    if (op.empty())
        op = VarGetValue(s, "PropSheet.BtnPushed");
    for (char& c : op)
        c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    if (op == "OK")
        return 1;
    // A letter typed on the list stands for the item it begins.
    if (op == "EDIT" || op == "E") {
        if (VarGetInt(s, "PropSheet.List.Reply.0") < 1) {
            MsgOut(s, "Select a property before clicking on 'Edit'", 1, BEEP_ASTERISK);
            return 0;
        }
        std::string row = VarGetValue(s, "PropSheet.List.Reply.1");
        Property* p = Find(sheet, row.substr(0, row.find(' ')).c_str());
        if (p == nullptr)
            return 0;
        switch (p->type) {
        case PROP_NUMBER:
            PsNumberEdit(s, sheet, p);
            break;
        case PROP_STRING:
            PsStringEdit(s, sheet, p);
            break;
        case PROP_CHOICE:
            PsChoiceEdit(s, sheet, p);
            break;
        case PROP_BOOL:
            PsBoolEdit(s, sheet, p);
            break;
        default:
            MsgOutFmt(s, 1, BEEP_ASTERISK, "Property '%s' is read-only, it can not be edited.", p->name.c_str());
            break;
        }
        return 0;
    }
    MsgOutFmt(s, 1, BEEP_ASTERISK, "PropertSheet: unknown operation requested: %s", op.c_str());
    return 0;
}

void PsNumberEdit(Session* s, PropSheet* sheet, Property* p)
{
    VarSetValue(s, "PsNumber.Name", p->name.c_str());
    VarSetValue(s, "PsNumber.Value", p->value.c_str());
    char minMax[64];
    snprintf(minMax, sizeof minMax, "Min=%d   Max=%d", p->minimum, p->maximum);
    VarSetValue(s, "PsNumber.MinMax", minMax);
    if (!RunEditor(s, sheet, p, "psnumber"))
        return;
    std::string text = VarGetValue(s, "PsNumber.Value");
    const char* refusal = nullptr;
    if (text.size() > PROP_VALUE_MAX)
        refusal = "Property '%s' value too long.";
    else if (text.empty())
        refusal = "Property '%s' may not be null.";
    else if (!AllDigits(text))
        refusal = "Property '%s' must be an integer number.";
    else if (text.size() > 18 || strtoll(text.c_str(), nullptr, 10) > p->maximum)
        refusal = "Property '%s' greater than maximum allowed.";
    else if (strtoll(text.c_str(), nullptr, 10) < p->minimum)
        refusal = "Property '%s' less than minimum allowed.";
    if (refusal != nullptr) {
        MsgOutFmt(s, 1, BEEP_ASTERISK, refusal, p->name.c_str());
        return;
    }
    p->value.Set(text.c_str());
    p->changed = 1;
}

void PsStringEdit(Session* s, PropSheet* sheet, Property* p)
{
    VarSetValue(s, "PsString.Name", p->name.c_str());
    VarSetValue(s, "PsString.Value", p->value.c_str());
    if (!RunEditor(s, sheet, p, "psstring"))
        return;
    std::string text = VarGetValue(s, "PsString.Value");
    if (text.size() > PROP_VALUE_MAX) {
        MsgOutFmt(s, 1, BEEP_ASTERISK, "Property '%s' value too long.", p->name.c_str());
        return;
    }
    p->value.Set(text.c_str());
    p->changed = 1;
}

void PsChoiceEdit(Session* s, PropSheet* sheet, Property* p)
{
    VarSetValue(s, "PsChoice.Name", p->name.c_str());
    VarSetValue(s, "PsChoice.Value.0", std::to_string(p->choiceCount).c_str());
    for (int i = 0; i < p->choiceCount; i++) {
        VarSetValue(s, ("PsChoice.Value." + std::to_string(i + 1)).c_str(), p->choices[i].c_str());
        if (strcmp(p->choices[i].c_str(), p->value.c_str()) == 0)
            VarSetValue(s, "PsChoice.Value.Select", std::to_string(i + 1).c_str());
    }
    if (!RunEditor(s, sheet, p, "pschoice"))
        return;
    const int n = VarGetInt(s, "PsChoice.Value.Select");
    if (n < 1 || n > p->choiceCount)
        return; // nothing chosen: the value stays
    p->value.Set(p->choices[n - 1].c_str());
    p->changed = 1;
}

void PsBoolEdit(Session* s, PropSheet* sheet, Property* p)
{
    VarSetValue(s, "PsBool.Name", p->name.c_str());
    VarSetValue(s, "PsBool.Value.0", "2");
    VarSetValue(s, "PsBool.Value.1", "TRUE");
    VarSetValue(s, "PsBool.Value.2", "FALSE");
    VarSetValue(s, "PsBool.Value.Select", strcmp(p->value.c_str(), "TRUE") == 0 ? "1" : "2");
    if (!RunEditor(s, sheet, p, "psbool"))
        return;
    p->value.Set(VarGetInt(s, "PsBool.Value.Select") == 1 ? "TRUE" : "FALSE");
    p->changed = 1;
}

void PropSheetChangedList(Session*, PropSheet* sheet, char* buffer, size_t size)
{
    std::string list;
    int n = 0;
    for (Property* p = First(sheet); p != nullptr; p = Next(p)) {
        n++;
        if (p->changed)
            list += std::to_string(n) + " ";
    }
    TextCopyBounded(buffer, size, list.c_str());
}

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

void PropSheetFree(Session*, PropSheet* sheet)
{
    if (sheet == nullptr)
        return;
    while (void* p = SListPop(&sheet->properties))
        MemFree(p);
    MemFree(sheet);
}
