// Property sheets as list panels of ryx3270.
#include "panel3270/panels/prop_sheet_3270.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/memory.h"
#include "core/messages.h"
#include "core/session.h"
#include "core/variables.h"
#include "panel3270/frame/context_3270.h"
#include "panel3270/panels/dialog_panel.h"
#include "panel3270/frame/global_cmd_3270.h"
#include "shell/command_route.h"

namespace r3270 {

namespace {

// Gives null both for a null session and for a session without a sheet, so callers have one test
// to make. The cast relies on the session's sheet pointer being set only to a PropSheet, as
// PropSheetCreate does.
PropSheet* Active(Session* session)
{
    return session != nullptr ? static_cast<PropSheet*>(SessGetPropSheet(session)) : nullptr;
}

// The property being edited, looked up by its name in the active sheet:
// nothing is held that a new sheet could leave dangling.
Property* Editing(Session* session)
{
    // An empty editing name means that no edit is under way. The editors and their commits then
    // get null here and do nothing.
    PropSheet* sheet = Active(session);
    if (sheet == nullptr || sheet->editing.empty())
        return nullptr;
    return PropSheetFind(sheet, sheet->editing.c_str());
}

// The apply functions by sheet kind.
struct ApplyRow {
    const char* kind;
    PropSheetApplyFn apply;
};

// The table is shared by all sessions and fixes which kinds can have an apply function. Kinds are
// compared with strcmp, so case matters.
ApplyRow g_apply[] = {
    {"EDITOPTIONS", nullptr},
    {"FILEPROF", nullptr},
    {"PRINTSTYLE", nullptr},
};

// Builds the assignment from the property as it is now, so the new value must be stored before the
// call. A property Tab with value 4 gives "Tab=4". A kind without a function passes through
// silently, and the edit stays in the sheet only.
void Apply(Session* session, const PropSheet* sheet, const Property* property)
{
    const std::string assignment = std::string(property->name.c_str()) + "=" + property->value.c_str();
    for (const ApplyRow& row : g_apply)
        if (strcmp(row.kind, sheet->kind.c_str()) == 0 && row.apply != nullptr)
            row.apply(session, assignment.c_str());
}

// The editor panel of each property type.
struct EditorRow {
    int32_t type;
    const char* command;
};

constexpr EditorRow kEditors[] = {
    {PROP_NUMBER, "DIALOG PSNUMBER"},
    {PROP_STRING, "DIALOG PSSTRING"},
    {PROP_CHOICE, "DIALOG PSCHOICE"},
    {PROP_BOOL, "DIALOG PSBOOL"},
};

// Null marks a type that has no editor panel. EditEntry reports such a property as read-only.
const char* EditorOf(int32_t type)
{
    for (const EditorRow& row : kEditors)
        if (row.type == type)
            return row.command;
    return nullptr;
}

// Fills with blanks up to the width but never cuts: "Property" at width 10 gets two blanks, at
// width 5 it stays whole.
std::string Padded(const char* text, int width)
{
    std::string s = text;
    if (static_cast<int>(s.size()) < width)
        s.append(static_cast<size_t>(width) - s.size(), ' ');
    return s;
}

// Only the first E of a commit starts an editor: one property at a time
// can be the one being edited. The others are emptied with it.
bool g_editorStarted = false;

// Turns a marked row into a posted editor command. The editor finds its property later through the
// sheet's editing name, because the command carries only the panel's name. The sheet is not tested
// for null here: DlgPsListCommit does that before the walk.
bool EditEntry(Session* session, int entry, char)
{
    if (g_editorStarted)
        return true;
    PropSheet* sheet = Active(session);
    const std::string row = VarGetValue(session, ("PsList.List." + std::to_string(entry)).c_str());
    // The name is the text before the first blank, so "Tab   4" gives "Tab". This needs rows that
    // begin with the name, and names without blanks. A row with no blank is taken whole, since
    // find then gives npos.
    Property* p = PropSheetFind(sheet, row.substr(0, row.find(' ')).c_str());
    if (p == nullptr)
        return true;
    const char* editor = EditorOf(p->type);
    // The flag is still false on this path, as no editor was started. The list is shown again and
    // false is returned.
    if (editor == nullptr) {
        MsgOutFmt(session, 0, BEEP_EXCLAMATION, "Property '%s' is read-only, it can not be edited.", p->name.c_str());
        DialogShowAgain(session, "PSLIST");
        return false;
    }
    // Must be set before the editor runs, since the editor's launcher and its commit both look the
    // property up by this name.
    sheet->editing.Set(p->name.c_str());
    g_editorStarted = true;
    CmdPost(session, editor);
    return true;
}

// A refused value: the message, and the editor again with the property
// as it was.
void Refused(Session* session, const char* format, const Property* p, const char* dialog)
{
    MsgOutFmt(session, 0, BEEP_EXCLAMATION, format, p->name.c_str());
    DialogShowAgain(session, dialog);
}

// A value taken: stored, applied, and back to the list with the new row.
void Take(Session* session, Property* p, const std::string& value)
{
    p->value.Set(value.c_str());
    p->changed = 1;
    Apply(session, Active(session), p);
    r3270::DlgStkResume(session);
}

} // namespace

PropSheet* PropSheetCreate(Session* session, const char* kind, const char* title, const char* helpFile,
                           const char* helpTopic)
{
    if (session == nullptr)
        return nullptr;
    // The old sheet goes first, so a failed allocation leaves the session with no active sheet
    // rather than the former one. Pointers to the old sheet or its properties are invalid after
    // this call.
    PropSheetRelease(session);
    auto* sheet = static_cast<PropSheet*>(MemAlloc(static_cast<int64_t>(sizeof(PropSheet))));
    if (sheet == nullptr)
        return nullptr;
    sheet->kind.Set(kind);
    sheet->title.Set(title);
    sheet->helpFile.Set(helpFile);
    sheet->helpTopic.Set(helpTopic);
    // From here the session holds the sheet and PropSheetRelease frees it. The caller's pointer is
    // only for use while the sheet stays active.
    SessSetPropSheet(session, sheet);
    return sheet;
}

int PropertyAdd(Session* session, const char* name, const char* typeSpec, const char* value)
{
    PropSheet* sheet = Active(session);
    if (sheet == nullptr) {
        MsgOut(session, "No property sheet active, can not add property.", 0, BEEP_EXCLAMATION);
        return -1;
    }
    // The leading :: selects the global function, which takes the sheet as an argument. This one
    // only supplies the active sheet.
    return ::PropertyAdd(session, sheet, name, typeSpec, value);
}

void PropSheetRelease(Session* session)
{
    PropSheet* sheet = Active(session);
    if (sheet == nullptr)
        return;
    // The session lets go of the sheet before it is freed, so Active can't return freed memory. A
    // second release finds null and does nothing.
    SessSetPropSheet(session, nullptr);
    PropSheetFree(session, sheet);
}

bool PropSheetSetApply(const char* kind, PropSheetApplyFn apply)
{
    // A null kind matches no row and gives false. A null apply function is accepted and switches
    // applying off again for that kind.
    for (ApplyRow& row : g_apply)
        if (kind != nullptr && strcmp(row.kind, kind) == 0) {
            row.apply = apply;
            return true;
        }
    return false;
}

void PropSheetRun(Session* session)
{
    PropSheet* sheet = Active(session);
    if (sheet == nullptr)
        return;
    // Showing the list ends any edit: until EditEntry names a property again, Editing gives null.
    sheet->editing.Set("");
    const int nameWidth = PropSheetNameWidth(sheet);
    VarSetValue(session, "ZPROPSHEETTITLE", sheet->title.c_str());
    // The two leading blanks and the three after the padded name place the heading: with a name
    // width of 10, "Value" starts after 15 characters.
    VarSetValue(session, "PsList.Header", ("  " + Padded("Property", nameWidth) + "   Value").c_str());
    int n = 0;
    for (Property* p = PropSheetFirst(sheet); p != nullptr; p = PropertyNext(p)) {
        char row[PROP_NAME_MAX + PROP_VALUE_MAX + 8];
        PropSheetRow(p, nameWidth, row, sizeof row);
        // Rows are numbered from 1, and element 0 takes the count below. Rows left from a longer
        // sheet are not cleared here, so the count tells which ones are current.
        VarSetValue(session, ("PsList.List." + std::to_string(++n)).c_str(), row);
    }
    VarSetValue(session, "PsList.List.0", std::to_string(n).c_str());
    DialogRun(session, "pslist");
}

void DlgPsListCommit(Session* session)
{
    if (Active(session) == nullptr)
        return;
    // Reset before each walk. Left true from an earlier ENTER, it would make EditEntry pass over
    // every marked row.
    g_editorStarted = false;
    ListPanelLineCmds(session, "PsList.List", "PSLIST", "E", true, EditEntry);
}

// --- Editors ---

void DlgPsBool(Session* session)
{
    Property* p = Editing(session);
    if (p == nullptr)
        return;
    VarSetValue(session, "ZPROPNAME", p->name.c_str());
    // The field holds the session's display text for the boolean, not TRUE or FALSE itself.
    // DlgPsBoolCommit turns it back with DialogGetBool.
    DialogSetBool(session, "PsBool.Value", p->value.c_str());
    DialogRun(session, "psbool");
}

void DlgPsChoice(Session* session)
{
    Property* p = Editing(session);
    if (p == nullptr)
        return;
    std::string choices;
    // Joins the choices with commas and none in front of the first: Left and Right give
    // "Left,Right". With no choices the string stays empty.
    for (int i = 0; i < p->choiceCount; i++)
        choices += (i > 0 ? "," : "") + std::string(p->choices[i].c_str());
    VarSetValue(session, "PsChoice.Name", p->name.c_str());
    VarSetValue(session, "PsChoice.Value", p->value.c_str());
    VarSetValue(session, "ZPROPCHOICES", choices.c_str());
    DialogRun(session, "pschoice");
}

void DlgPsNumber(Session* session)
{
    Property* p = Editing(session);
    if (p == nullptr)
        return;
    // Two 32-bit numbers of up to 11 characters each, the comma and the end byte need 24 bytes, so
    // 32 hold any range. Limits 1 and 80 give "1,80".
    char range[32];
    snprintf(range, sizeof range, "%d,%d", p->minimum, p->maximum);
    VarSetValue(session, "PsNumber.Name", p->name.c_str());
    VarSetValue(session, "PsNumber.Value", p->value.c_str());
    VarSetValue(session, "ZPROPRANGE", range);
    DialogRun(session, "psnumber");
}

void DlgPsString(Session* session)
{
    Property* p = Editing(session);
    if (p == nullptr)
        return;
    VarSetValue(session, "PsString.Name", p->name.c_str());
    VarSetValue(session, "PsString.Value", p->value.c_str());
    DialogRun(session, "psstring");
}

void DlgPsBoolCommit(Session* session)
{
    Property* p = Editing(session);
    if (p != nullptr)
        Take(session, p, DialogGetBool(session, "PsBool.Value"));
}

void DlgPsChoiceCommit(Session* session)
{
    Property* p = Editing(session);
    if (p != nullptr)
        Take(session, p, VarGetValue(session, "PsChoice.Value"));
}

void DlgPsStringCommit(Session* session)
{
    Property* p = Editing(session);
    if (p == nullptr)
        return;
    const std::string value = VarGetValue(session, "PsString.Value");
    // A value of exactly PROP_VALUE_MAX characters is still taken. PropSheetRun sizes its row
    // buffer by the same limit.
    if (value.size() > PROP_VALUE_MAX) {
        Refused(session, "Property '%s' value too long.", p, "PSSTRING");
        return;
    }
    Take(session, p, value);
}

void DlgPsNumberCommit(Session* session)
{
    Property* p = Editing(session);
    if (p == nullptr)
        return;
    const std::string value = VarGetValue(session, "PsNumber.Value");
    // A null refusal means that the number is accepted. Otherwise the text is used as a message
    // format with the property name as its argument.
    if (const char* refusal = PropNumberRefusal(p, value)) {
        Refused(session, refusal, p, "PSNUMBER");
        return;
    }
    Take(session, p, value);
}

// The four editor names here must match those after DIALOG in kEditors, or a posted command would
// not reach its launcher.
void PropSheet3270Install()
{
    DialogChain3270SetLaunch("PSLIST", PropSheetRun);
    DialogChain3270SetLaunch("PSBOOL", DlgPsBool);
    DialogChain3270SetLaunch("PSCHOICE", DlgPsChoice);
    DialogChain3270SetLaunch("PSNUMBER", DlgPsNumber);
    DialogChain3270SetLaunch("PSSTRING", DlgPsString);
    DialogCommitSetHandler("PSLIST", DlgPsListCommit);
    DialogCommitSetHandler("PSBOOL", DlgPsBoolCommit);
    DialogCommitSetHandler("PSCHOICE", DlgPsChoiceCommit);
    DialogCommitSetHandler("PSNUMBER", DlgPsNumberCommit);
    DialogCommitSetHandler("PSSTRING", DlgPsStringCommit);
}

} // namespace r3270
