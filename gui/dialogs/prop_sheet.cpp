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
#include "gui/dialogs/help_dialogs.h"
#include "shell/frame_stack.h"

namespace {

// The sheet's own topic, at the property's entry when one is named. The
// help opens at once, not through a posted HELP: the sheet's frame is on top
// only while this run holds it, and context help would find no topic for
// "PROPSHEET" and take that frame away.
void SheetHelp(Session* session, const PropSheet* sheet, const char* property)
{
    HelpShowTopic(session, sheet->helpFile.c_str(), sheet->helpTopic.c_str(), property);
}

// Runs one editor's dialog; its frame goes in every case. True for result 0.
bool RunEditor(Session* s, PropSheet* sheet, Property* p, const char* dialog)
{
    int result = DialogRun(s, dialog);
    // The frame is popped before the result is looked at, so that help opens over the sheet and
    // not over the editor. Result 1 then returns false, which makes the calling editor drop what
    // was typed.
    DlgStkPop(s);
    if (result == 1)
        SheetHelp(s, sheet, p->name.c_str());
    return result == 0;
}

// Called before every showing of the sheet, so that a value just edited appears in its row.
void SetSheetVars(Session* s, PropSheet* sheet)
{
    VarSetValue(s, "ZPROPSHEETTITLE", sheet->title.c_str());
    const int width = PropSheetNameWidth(sheet);
    // "Property" has 8 letters, so a name width of 12 adds 4 spaces to put "Value" over its
    // column; widths up to 8 add none.
    std::string header = " Property" + std::string(static_cast<size_t>(width > 8 ? width - 8 : 0), ' ') + "   Value";
    VarSetValue(s, "PropSheet.Header", header.c_str());
    int n = 0;
    for (Property* p = PropSheetFirst(sheet); p != nullptr; p = PropertyNext(p)) {
        char row[PROP_NAME_MAX + PROP_VALUE_MAX + 8];
        PropSheetRow(p, width, row, sizeof row);
        // The counter rises before use, so rows start at 1 and n ends as the row count stored in
        // List.0.
        VarSetValue(s, ("PropSheet.List." + std::to_string(++n)).c_str(), row);
    }
    VarSetValue(s, "PropSheet.List.0", std::to_string(n).c_str());
    VarSetValue(s, "PropSheet.Popup.0", "1");
    VarSetValue(s, "PropSheet.Popup.1", "Edit");
    // PropertSheet reads this before the button, so a reply from the previous pass must not
    // survive.
    VarSetValue(s, "PropSheet.Popup.Reply", "");
}

// Only the flags are reset; the values keep whatever the editors stored. A caller must therefore
// go by the flag to tell what to apply.
void ClearChanged(PropSheet* sheet)
{
    for (Property* p = PropSheetFirst(sheet); p != nullptr; p = PropertyNext(p))
        p->changed = 0;
}

} // namespace

// Returns null when memory runs out. The caller owns the sheet, and PropSheetRun does not free it.
// A null title is treated as empty.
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

// Loops until the user accepts or leaves the sheet. Passes that show it again pop its frame first,
// so frames do not pile up; both returns leave that frame for the caller to deal with.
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
            SheetHelp(s, sheet, nullptr);
            DlgStkPop(s);
        } else {
            // Any result other than a button or help drops the whole run, including edits that an
            // editor had already accepted.
            ClearChanged(sheet);
            return;
        }
    }
}

int PropertSheet(Session* s, PropSheet* sheet)
{
    // The popup entry comes first, and the button counts only when that is empty. Upper-casing
    // afterwards lets "Edit" from the popup match "EDIT".
    std::string op = VarGetValue(s, "PropSheet.Popup.Reply");
    if (op.empty())
        op = VarGetValue(s, "PropSheet.BtnPushed");
    for (char& c : op)
        c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    // A run ended by Enter or a commit that named no button stands for the
    // sheet's default button, Edit: it is no unknown operation.
    if (op.empty())
        op = "EDIT";
    if (op == "OK")
        return 1;
    // A letter typed on the list stands for the item it begins.
    if (op == "EDIT" || op == "E") {
        if (VarGetInt(s, "PropSheet.List.Reply.0") < 1) {
            MsgOut(s, "Select a property before clicking on 'Edit'", 1, BEEP_ASTERISK);
            return 0;
        }
        std::string row = VarGetValue(s, "PropSheet.List.Reply.1");
        // The name is the row text up to its first space, so this lookup works only for names
        // without spaces. A row with no space is used whole.
        Property* p = PropSheetFind(sheet, row.substr(0, row.find(' ')).c_str());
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
        // Types without an editor of their own end here and are reported as read-only.
        default:
            MsgOutFmt(s, 1, BEEP_ASTERISK, "Property '%s' is read-only, it can not be edited.", p->name.c_str());
            break;
        }
        // The answer is 0 even after a finished edit, so the sheet is rebuilt with the new value
        // and only OK closes it.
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
    // The fixed text takes 11 characters and each 32-bit number at most 11, so 34 bytes with the
    // terminator fit easily.
    snprintf(minMax, sizeof minMax, "Min=%d   Max=%d", p->minimum, p->maximum);
    VarSetValue(s, "PsNumber.MinMax", minMax);
    if (!RunEditor(s, sheet, p, "psnumber"))
        return;
    std::string text = VarGetValue(s, "PsNumber.Value");
    // The refusal is itself a format string that receives the property name. Null means the text
    // is acceptable; otherwise the old value and flag stay.
    const char* refusal = PropNumberRefusal(p, text);
    if (refusal != nullptr) {
        MsgOutFmt(s, 1, BEEP_ASTERISK, refusal, p->name.c_str());
        return;
    }
    p->value.Set(text.c_str());
    // The flag is set on every accepted edit, even when the text equals the old value.
    p->changed = 1;
}

void PsStringEdit(Session* s, PropSheet* sheet, Property* p)
{
    VarSetValue(s, "PsString.Name", p->name.c_str());
    VarSetValue(s, "PsString.Value", p->value.c_str());
    if (!RunEditor(s, sheet, p, "psstring"))
        return;
    std::string text = VarGetValue(s, "PsString.Value");
    // A value of exactly PROP_VALUE_MAX characters is still accepted. A longer one is refused
    // whole rather than cut, which also keeps it within the row buffer sized in SetSheetVars.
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
        // The current value is preselected by an exact comparison, so upper and lower case must
        // agree.
        if (strcmp(p->choices[i].c_str(), p->value.c_str()) == 0)
            VarSetValue(s, "PsChoice.Value.Select", std::to_string(i + 1).c_str());
    }
    if (!RunEditor(s, sheet, p, "pschoice"))
        return;
    const int n = VarGetInt(s, "PsChoice.Value.Select");
    if (n < 1 || n > p->choiceCount)
        return; // nothing chosen: the value stays
    // The dialog counts from 1 and the array from 0: selection 3 stores choices[2].
    p->value.Set(p->choices[n - 1].c_str());
    p->changed = 1;
}

void PsBoolEdit(Session* s, PropSheet* sheet, Property* p)
{
    VarSetValue(s, "PsBool.Name", p->name.c_str());
    VarSetValue(s, "PsBool.Value.0", "2");
    VarSetValue(s, "PsBool.Value.1", "TRUE");
    VarSetValue(s, "PsBool.Value.2", "FALSE");
    // Only the exact text "TRUE" preselects the first entry; every other value is shown as FALSE.
    VarSetValue(s, "PsBool.Value.Select", strcmp(p->value.c_str(), "TRUE") == 0 ? "1" : "2");
    if (!RunEditor(s, sheet, p, "psbool"))
        return;
    p->value.Set(VarGetInt(s, "PsBool.Value.Select") == 1 ? "TRUE" : "FALSE");
    p->changed = 1;
}

