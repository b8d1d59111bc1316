// The FIND and CHANGE dialogs' show and reply halves.
#include "edit/find_dialogs.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "core/edit_task.h"
#include "core/messages.h"
#include "core/session.h"
#include "core/variables.h"
#include "edit/change_engine.h"
#include "edit/find_engine.h"
#include "edit/find_parse.h"

namespace {

// Carries search parameters between a task and the FIND and CHANGE dialogs by way of session
// variables. Show fills the variables from the task's FindParms, with ShowParmsPanel on a 3270
// session and ShowParms on others, and ShowAndReply then runs the dialog. The replies go the other
// way: FindDialogOperands reads the variables back into one operand text, which CmdFind or
// CmdChange takes like typed operands. The show and reply sides meet in the variable names and in
// the texts of the choices, so a change to either must be made on both sides.
struct Choice {
    const char* group;
    const char* texts[5];
    int count;
};

// The order follows the direction values: ShowParms selects direction + 1, so direction 0 picks
// FIRST and 3 picks NEXT. The texts also go into the command as they stand.
constexpr Choice kScope{"Scope", {"FIRST", "LAST", "PREV", "NEXT", "ALL"}, 5};
// Ordered by the numbers ConstraintSelect returns, not by the values of the constraint constants.
constexpr Choice kConstrain{"Constrain", {"NONE", "PREFIX", "SUFFIX", "WORD", "EOL"}, 5};
// FindDialogOperands recognises a mask by how its text begins, so a rewording here has to keep the
// beginnings "excluded" and "non-excluded".
constexpr Choice kMask{"Mask", {"any line", "excluded lines", "non-excluded lines"}, 3};

std::string Name(const char* prefix, const char* field)
{
    return std::string(prefix) + "." + field;
}

const char* Get(Session* s, const char* prefix, const char* field)
{
    return VarGetValue(s, Name(prefix, field).c_str());
}

void Set(Session* s, const char* prefix, const char* field, const char* value)
{
    VarSetValue(s, Name(prefix, field).c_str(), value);
}

// Stores a group as a counted list: Find.Mask.0 gets "3" and Find.Mask.1 to Find.Mask.3 get the
// texts. Chosen later reads an item back by its number.
void SetChoices(Session* s, const char* prefix, const Choice& choice)
{
    std::string stem = Name(prefix, choice.group);
    VarSetValue(s, (stem + ".0").c_str(), std::to_string(choice.count).c_str());
    for (int i = 0; i < choice.count; i++)
        VarSetValue(s, (stem + "." + std::to_string(i + 1)).c_str(), choice.texts[i]);
}

void SetSelect(Session* s, const char* prefix, const Choice& choice, int select)
{
    VarSetValue(s, (Name(prefix, choice.group) + ".Select").c_str(), std::to_string(select).c_str());
}

// The text of the chosen item of a group, "" when none is chosen.
std::string Chosen(Session* s, const char* prefix, const char* group)
{
    std::string stem = Name(prefix, group);
    const char* select = VarGetValue(s, (stem + ".Select").c_str());
    if (select[0] == '\0')
        return "";
    return VarGetValue(s, (stem + "." + select).c_str());
}

// Gives the one-based item in kConstrain. FIND_DUPLINES would fall into the default and look like
// NONE, which is why ShowParms doesn't call this for it.
int ConstraintSelect(int32_t constraint)
{
    switch (constraint) {
    case FIND_PREFIX:
        return 2;
    case FIND_SUFFIX:
        return 3;
    case FIND_WORD:
        return 4;
    case FIND_EOL:
        return 5;
    default:
        return 1;
    }
}

// A column of 0 means that none was given; it becomes an empty field, which AddWord leaves out of
// the reply.
std::string Number(int32_t n)
{
    return n != 0 ? std::to_string(n) : std::string();
}

// ryx3270's panels take the choices as texts and the exact-case switch as
// the session's display text of a boolean field.
constexpr const char* kScopeTexts[] = {"First", "Last", "Prev", "Next", "All"};
// PanelChoice compares with these exact spellings, and a text it doesn't know counts as "any
// line".
constexpr const char* kMaskTexts[] = {"AnyLine", "ExcludedLines", "NonexcludedLines"};

// Returns null for a constraint the panel has no word for, such as FIND_DUPLINES; the caller then
// leaves the variable as it was.
const char* ConstrainText(int32_t constraint)
{
    switch (constraint) {
    case FIND_PLAIN:
        return "None";
    case FIND_EOL:
        return "EOL";
    case FIND_PREFIX:
        return "Prefix";
    case FIND_SUFFIX:
        return "Suffix";
    case FIND_WORD:
        return "Word";
    default:
        return nullptr;
    }
}

void ShowParmsPanel(Session* s, const char* prefix, EditTask* task, const FindParms* p, bool change)
{
    Set(s, prefix, "FindStr", p != nullptr ? p->string1 : "");
    if (change)
        Set(s, prefix, "ChangeStr", p != nullptr ? p->string2 : "");
    // Where ShowParms leaves an unset column blank, the panel shows the task's bounds. With
    // colStart 0, colEnd 40 and a left bound of 1 the fields hold 1 and 40.
    int32_t start = p != nullptr && p->colStart != 0 ? p->colStart : TaskLeftBound(task);
    int32_t end = p != nullptr && p->colEnd != 0 ? p->colEnd : TaskRightBound(task);
    Set(s, prefix, "ColStart", std::to_string(start).c_str());
    Set(s, prefix, "ColEnd", std::to_string(end).c_str());
    // Carries no dialog prefix, so FIND and CHANGE write the same variable, for example "1,40".
    VarSetValue(s, "ZFINDCOLRANGE", (std::to_string(start) + "," + std::to_string(end)).c_str());
    Set(s, prefix, "LblStart", p != nullptr ? p->label1.c_str() : "");
    Set(s, prefix, "LblEnd", p != nullptr ? p->label2.c_str() : "");
    int scope = p != nullptr ? p->scope : FIND_SCOPE_ANY;
    // The check keeps the index inside the three mask texts; a scope outside them leaves the
    // variable untouched.
    if (scope >= 0 && scope < 3)
        Set(s, prefix, "Mask", kMaskTexts[scope]);
    int direction = p != nullptr ? p->direction : FIND_NEXT;
    if (direction >= 0 && direction < 5)
        Set(s, prefix, "Scope", kScopeTexts[direction]);
    const char* constrain = ConstrainText(p != nullptr ? p->constraint : FIND_PLAIN);
    if (constrain != nullptr)
        Set(s, prefix, "Constrain", constrain);
    const bool exact = p != nullptr && p->exact1;
    VarSetBoolField(s, Name(prefix, "Exact").c_str(), exact ? "TRUE" : "FALSE");
}

// The panel's choice as the command's word.
std::string PanelChoice(Session* s, const char* prefix, const char* group)
{
    std::string v = Get(s, prefix, group);
    if (strcmp(group, "Mask") == 0)
        return v == "ExcludedLines" ? "excluded lines" : v == "NonexcludedLines" ? "non-excluded lines" : "any line";
    // Turns "First" into the operand word FIRST, and "None" into the NONE that FindDialogOperands
    // tests for. It works on a copy, so the session's variable keeps its spelling.
    for (char& c : v)
        c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    return v;
}

// The exact-case switch: the display text of a boolean field on ryx3270's
// panel (upper-cased in place, as a boolean field is read), "TRUE" or
// "FALSE" in ryxgui.
bool ExactChosen(Session* s, const char* prefix)
{
    if (!SessIs3270(s))
        return strcmp(Get(s, prefix, "Exact"), "TRUE") == 0;
    return strcmp(VarGetBoolField(s, Name(prefix, "Exact").c_str()), "TRUE") == 0;
}

void ShowParms(Session* s, const char* prefix, const FindParms* p, bool change)
{
    Set(s, prefix, "FindStr", p != nullptr ? p->string1 : "");
    if (change)
        Set(s, prefix, "ChangeStr", p != nullptr ? p->string2 : "");
    Set(s, prefix, "ColStart", Number(p != nullptr ? p->colStart : 0).c_str());
    Set(s, prefix, "ColEnd", Number(p != nullptr ? p->colEnd : 0).c_str());
    Set(s, prefix, "LblStart", p != nullptr ? p->label1.c_str() : "");
    Set(s, prefix, "LblEnd", p != nullptr ? p->label2.c_str() : "");
    SetChoices(s, prefix, kScope);
    SetChoices(s, prefix, kConstrain);
    SetChoices(s, prefix, kMask);
    SetSelect(s, prefix, kScope, (p != nullptr ? p->direction : FIND_NEXT) + 1);
    // The group has no item for DUPLINES, so the earlier selection stays.
    if (p == nullptr || p->constraint != FIND_DUPLINES)
        SetSelect(s, prefix, kConstrain, ConstraintSelect(p != nullptr ? p->constraint : FIND_PLAIN));
    SetSelect(s, prefix, kMask, (p != nullptr ? p->scope : FIND_SCOPE_ANY) + 1);
    Set(s, prefix, "Exact", p != nullptr && p->exact1 ? "TRUE" : "FALSE");
}

bool StartsWith(const std::string& s, const char* head)
{
    return s.compare(0, strlen(head), head) == 0;
}

// Quotes the string for the parser with a quote that doesn't occur in it, and marks an exact-case
// search with C: don't becomes C"don't". A picture string or one that already starts with a quote
// keeps its own quoting.
std::string SearchString(const std::string& s, bool exact)
{
    const std::string c = exact ? "C" : "";
    if (StartsWith(s, "p'") || StartsWith(s, "P'") || StartsWith(s, "p\"") || StartsWith(s, "P\""))
        return s;
    if (s[0] == '\'' || s[0] == '"')
        return c + s;
    if (s.find('\'') == std::string::npos)
        return c + "'" + s + "'";
    if (s.find('"') == std::string::npos)
        return c + "\"" + s + "\"";
    return s;
}

// Picks the quote as SearchString does but adds no C, since the exact-case switch belongs to the
// search string: it's becomes "it's".
std::string ChangeString(const std::string& t)
{
    if (t[0] == '\'' || t[0] == '"')
        return t;
    if (t.find('\'') == std::string::npos)
        return "'" + t + "'";
    if (t.find('"') == std::string::npos)
        return "\"" + t + "\"";
    return t;
}

// Puts the blank in front of the word, so empty fields leave no gaps in the text.
void AddWord(std::string& text, const std::string& word)
{
    if (word.empty())
        return;
    text += ' ';
    text += word;
}

// Runs the dialog and does what its result asks.
void ShowAndReply(Session* s, const char* dialog, void (*reply)(Session*))
{
    FrontEnd* fe = s->frontEnd;
    const int result = fe->DialogRun(s, dialog);
    // On a 3270 session the result isn't looked at and the reply isn't called from here.
    if (!SessIs3270(s)) {
        switch (result) {
        case DIALOG_BUTTON:
            reply(s);
            break;
        case DIALOG_HELP:
            fe->RunCommand(s, "HELP", 1);
            break;
        case DIALOG_CANCELLED:
        case DIALOG_FAILED:
            fe->FrameResume(s);
            break;
        default:
            break;
        }
    }
    // Reached for every dialog result, so a cancelled dialog doesn't leave the command's source
    // set.
    FindSetCommandSource(FIND_SOURCE_NONE);
}

void Show(Session* s, const char* prefix, const char* dialog, bool change, void (*reply)(Session*))
{
    if (s == nullptr || s->frontEnd == nullptr)
        return;
    EditTask* task = SessCurrentTask(s);
    // The task is needed for its FindParms, which may be null; both fill functions then use
    // defaults.
    if (task == nullptr) {
        MsgOut(s, "No task active, command ignored.", 1, BEEP_EXCLAMATION);
        return;
    }
    if (SessIs3270(s))
        ShowParmsPanel(s, prefix, task, TaskFindParms(task), change);
    else
        ShowParms(s, prefix, TaskFindParms(task), change);
    ShowAndReply(s, dialog, reply);
}

// The operand text of the reply, or false after telling that it is too long.
bool ReplyOperands(Session* s, const char* prefix, const char* command, std::string* text)
{
    *text = FindDialogOperands(s, prefix);
    // A text of 255 characters still passes; from 256 on the user gets a message and the replies
    // run no command.
    if (text->size() <= FIND_DIALOG_OPERANDS_MAX)
        return true;
    MsgOutFmt(s, 1, BEEP_EXCLAMATION, "%s: the dialog's fields make an operand text longer than %d characters.",
              command, static_cast<int>(FIND_DIALOG_OPERANDS_MAX));
    return false;
}

} // namespace

// The order is fixed: strings, columns, labels, scope, constraint, mask. For FIND with abc, exact
// case, columns 1 and 40, NEXT, WORD and excluded lines the text is C'abc' 1 40 NEXT WORD X.
std::string FindDialogOperands(Session* s, const char* prefix)
{
    const bool change = strcmp(prefix, "Change") == 0;
    const bool exact = ExactChosen(s, prefix);
    const bool panel = SessIs3270(s);
    std::string text;
    std::string find = Get(s, prefix, "FindStr");
    if (!find.empty())
        text += SearchString(find, exact);
    if (change) {
        std::string to = Get(s, prefix, "ChangeStr");
        if (!to.empty())
            text += ChangeString(to);
    }
    for (const char* field : {"ColStart", "ColEnd", "LblStart", "LblEnd"})
        AddWord(text, Get(s, prefix, field));
    AddWord(text, panel ? PanelChoice(s, prefix, "Scope") : Chosen(s, prefix, "Scope"));
    std::string constraint = panel ? PanelChoice(s, prefix, "Constrain") : Chosen(s, prefix, "Constrain");
    // Having no constraint is expressed by leaving the word out.
    if (constraint != "NONE")
        AddWord(text, constraint);
    std::string mask = panel ? PanelChoice(s, prefix, "Mask") : Chosen(s, prefix, "Mask");
    if (StartsWith(mask, "excluded"))
        AddWord(text, "X");
    else if (StartsWith(mask, "non-excluded"))
        AddWord(text, "NX");
    // Without a search string the text starts with the blank of its first
    // word; the parser takes it without.
    if (!text.empty() && text[0] == ' ')
        text.erase(0, 1);
    return text;
}

void DlgFind(Session* session)
{
    Show(session, "Find", "find", false, DlgFindReply);
}

void DlgChange(Session* session)
{
    Show(session, "Change", "change", true, DlgChangeReply);
}

void DlgFindReply(Session* s)
{
    if (s == nullptr)
        return;
    std::string text;
    // The text is built before the frame resumes, and the frame resumes even when the text was
    // refused, so the early return below can't leave it suspended.
    const bool ok = ReplyOperands(s, "Find", "FIND", &text);
    if (s->frontEnd != nullptr)
        s->frontEnd->FrameResume(s);
    EditTask* task = SessCurrentTask(s);
    if (!ok || text.empty() || task == nullptr)
        return;
    // CmdFind reads the rest of a partly loaded file, clears the old
    // highlights and runs the search as the command would.
    CmdFind(task, text.c_str());
}

void DlgChangeReply(Session* s)
{
    if (s == nullptr)
        return;
    std::string text;
    // Same order as in DlgFindReply: build the text, resume the frame, then look up the task and
    // run the command.
    const bool ok = ReplyOperands(s, "Change", "CHANGE", &text);
    if (s->frontEnd != nullptr)
        s->frontEnd->FrameResume(s);
    EditTask* task = SessCurrentTask(s);
    if (!ok || text.empty() || task == nullptr)
        return;
    // CmdChange reads the rest of a partly loaded file, clears the old
    // highlights and runs the change as the command would.
    CmdChange(task, text.c_str());
}
