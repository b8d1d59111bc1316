// ryx3270's dialog panels: runner, painting, commit, lists and the
// dialog-mode commands.
#include "panel3270/panels/dialog_panel.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <list>

#include "core/command_tables.h"
#include "core/front_end.h"
#include "core/messages.h"
#include "core/session.h"
#include "core/variables.h"
#include "panel3270/frame/colour_pairs_3270.h"
#include "panel3270/frame/context_3270.h"
#include "panel3270/frame/global_cmd_3270.h"
#include "panel3270/frame/keyboard_model.h"
#include "panel3270/frame/popup_menus_3270.h"
#include "panel3270/frame/screen_model.h"
#include "shell/command_route.h"
#include "shell/frame_stack.h"

namespace r3270 {

namespace {

// Runs text-defined dialogs on the 3270 screen: it reads a definition, paints its objects, scrolls
// its list and stores typed values on commit. DialogRun makes the definition current before
// painting, and the list functions and DialogCommit work on that current one. Session variables
// carry the data: painting takes values from them, ReadField puts them back, and a list lives
// under its stem with line commands in ZLISTLCMD.n. DialogCommit first looks at the command field;
// if that is empty it reads the fields, then posts the commit macro or calls the handler
// registered for the dialog's name.
std::string Upper(std::string s)
{
    for (char& c : s)
        c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    return s;
}

std::string Trim(const std::string& s)
{
    size_t a = s.find_first_not_of(' ');
    if (a == std::string::npos)
        return std::string();
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

std::string Var(Session* session, const std::string& name)
{
    return VarGetValue(session, name.c_str());
}

void SetVar(Session* session, const std::string& name, const std::string& value)
{
    VarSetValue(session, name.c_str(), value.c_str());
}

int Fg(Session* s, int element) { return ColourElementFg(s, element); }
int Bg(Session* s, int element) { return ColourElementBg(s, element); }

int AddStatic(Session* s, const char* name, const std::string& text, int row, int col, int width, int element)
{
    DlmScreen* screen = SessGetScreen(s);
    // No room counts as success, so an object that lies beyond the right edge is left out without
    // failing the whole panel.
    if (width < 1)
        return 0;
    return DLMAddObj(screen, name, text.c_str(), nullptr, DLM_STATIC, row, col, width, width, Fg(s, element),
                     Bg(s, element));
}

// The width left for an object at a column: it ends at column cols - 1.
int Room(DlmScreen* screen, int col, int width)
{
    // With 80 columns, an object of width 10 at column 75 gets 5. The result can be 0 or negative,
    // so callers must test it before they use it as a size.
    return std::min(width, DlmGetCols(screen) - col);
}

TextDlgDef* Current(Session* session)
{
    return TextDlgCacheOf(session).current;
}

// Dialogs read afresh every time: their CHOICES and RANGE come from
// variables set by their launchers.
bool AlwaysReread(const std::string& name)
{
    return name == "COLORS" || name == "PSCHOICE" || name == "PSNUMBER";
}

int ShowBelowAgain(Session* session)
{
    // The dummy frame gives DlgStkResume a frame for the dialog that could not be shown. The
    // result is -1 in every case, so DialogRun can return it directly.
    r3270::DlgStkPush(session, FRAME_DIALOG, FRAME_DUMMY);
    r3270::DlgStkResume(session);
    return -1;
}

std::string FieldName(const TextDlgObj& o)
{
    // The link between painting and commit: AddInput names the screen object this way and
    // ReadField finds it by the same name. Field numbers must therefore be unique within a dialog.
    return "DLG_INFIELD_" + std::to_string(o.field);
}

int AddInput(Session* s, const TextDlgObj& o, const std::string& text, int col, int width, bool scroll)
{
    DlmScreen* screen = SessGetScreen(s);
    int shown = Room(screen, col, width);
    // With no room the field is not created at all, and ReadField then leaves its variable
    // unchanged.
    if (shown < 1)
        return 0;
    // A scrolling field holds up to DLM_MAX_WIDTH characters behind its visible part; another
    // field holds just what it shows. The value is cut to that length before it is added.
    int content = scroll ? DLM_MAX_WIDTH : shown;
    std::string value = text.substr(0, static_cast<size_t>(content));
    if (DLMAddObj(screen, FieldName(o).c_str(), value.c_str(), nullptr, DLM_INPUT, o.row, col, shown, content,
                  Fg(s, DLM_COLOUR_DIALOG_INPUT), Bg(s, DLM_COLOUR_DIALOG_INPUT)) != 0)
        return -1;
    if (o.password) {
        DlmObject* field = DlmObjectFind(screen, FieldName(o).c_str());
        if (field != nullptr)
            field->masked = 1;
    }
    return 0;
}

int PaintChoice(Session* s, const TextDlgObj& o)
{
    std::string value = Var(s, o.var);
    // A value that matches none of the choices is shown as choice 1, and a commit without a change
    // then stores the text of that choice.
    std::string shown = "1";
    for (const TextDlgChoice& c : o.choices)
        if (c.text == value) {
            shown = c.number;
            break;
        }
    if (AddInput(s, o, shown, o.col, 1, o.hscroll) != 0)
        return -1;
    std::string note = "(";
    // Choices 1 and 2 with the texts Full and Quick give the note "(1=Full, 2=Quick)".
    for (size_t i = 0; i < o.choices.size(); i++)
        note += (i > 0 ? ", " : "") + o.choices[i].number + "=" + o.choices[i].text;
    note += ")";
    DlmScreen* screen = SessGetScreen(s);
    // The field is one column wide, so two columns on leaves one blank between it and the note.
    return AddStatic(s, "DLGCHOICEANNOTATION", note, o.row, o.col + 2, Room(screen, o.col + 2, (int)note.size()),
                     DLM_COLOUR_DIALOG_LABEL);
}

int PaintBool(Session* s, const TextDlgObj& o)
{
    DlmScreen* screen = SessGetScreen(s);
    std::string label = o.text;
    // A label such as "&NAME" is replaced by the value of the variable NAME. This happens before
    // the field is placed, because its column depends on the length of the label shown.
    if (!label.empty() && label[0] == '&')
        label = Var(s, Upper(label.substr(1)));
    if (AddStatic(s, "DLGSTATIC", label, o.row, o.col, Room(screen, o.col, (int)label.size()),
                  DLM_COLOUR_DIALOG_LABEL) != 0)
        return -1;
    // For a label of 9 characters at column 5, the field is at column 15 and the note at column
    // 17.
    int fieldCol = o.col + (int)label.size() + 1;
    // Just the first character of the stored value fits the one-column field.
    std::string value = Var(s, o.var).substr(0, 1);
    if (AddInput(s, o, value, fieldCol, 1, false) != 0)
        return -1;
    return AddStatic(s, "DLGBOOLANNOTATION", "(X=True)", o.row, fieldCol + 2, Room(screen, fieldCol + 2, 8),
                     DLM_COLOUR_DIALOG_LABEL);
}

int PaintButton(Session* s, const TextDlgObj& o)
{
    DlmScreen* screen = SessGetScreen(s);
    int width = Room(screen, o.col, o.width);
    if (width < 1)
        return 0;
    std::string text = o.text.substr(0, static_cast<size_t>(o.width));
    // Width 10 and text "OK" give 4 blanks on both sides; with width 9 it is 3 before and 4 after.
    // The text has been cut to o.width, so the difference cannot be negative.
    int before = (o.width - (int)text.size()) / 2;
    std::string shown = std::string(static_cast<size_t>(before), ' ') + text;
    shown.resize(static_cast<size_t>(o.width), ' ');
    // The label is centred in its defined width, while the object gets the width that fits the
    // window. A narrow window thus cuts the right side and does not shift the text.
    return DLMAddObj(screen, "DLGBUTTON", shown.c_str(), o.command.c_str(), DLM_BUTTON, o.row, o.col, width, width,
                     Fg(s, DLM_COLOUR_DIALOG_BUTTON), Bg(s, DLM_COLOUR_DIALOG_BUTTON));
}

int PaintStatic(Session* s, const TextDlgObj& o)
{
    DlmScreen* screen = SessGetScreen(s);
    int width = Room(screen, o.col, o.width);
    if (width < 1)
        return 0;
    int fg = Fg(s, DLM_COLOUR_DIALOG_LABEL);
    int bg = Bg(s, DLM_COLOUR_DIALOG_LABEL);
    // One non-zero colour is enough for the definition's pair to replace the label colours, so 0,2
    // counts as a colour of its own and just 0,0 means the default.
    if (o.foreground != 0 || o.background != 0) {
        fg = o.foreground;
        bg = o.background;
    }
    return DLMAddObj(screen, "DLGSTATIC", o.text.c_str(), nullptr, DLM_STATIC, o.row, o.col, width, width, fg, bg);
}

// The POPUP items of a LIST: stored as ZLIST.POPCMD.n and made the list
// popup's items.
void SetPopup(Session* s, const TextDlgObj& o)
{
    int i = 0;
    std::string item;
    // Runs one step past the end, where a made-up comma closes the last item. "EDIT,DELETE" gives
    // ZLIST.POPCMD.1 and ZLIST.POPCMD.2; doubled separators give no empty items.
    for (size_t p = 0; p <= o.popup.size(); p++) {
        char c = p < o.popup.size() ? o.popup[p] : ',';
        if (c == ',' || c == ' ') {
            if (!item.empty())
                SetVar(s, "ZLIST.POPCMD." + std::to_string(++i), item);
            item.clear();
        } else {
            item += c;
        }
    }
    ListPopupMenuSet(s, i);
}

int PaintList(Session* s, const TextDlgObj& o)
{
    if (o.hasPopup)
        SetPopup(s, o);
    // Sorting and clearing belong to a fresh showing. Scrolling calls DialogListPaint directly, so
    // the order stays and typed line commands are kept. Old commands must go here because the
    // entry numbers may now stand for other rows.
    if (o.sort)
        DialogListSort(s, o);
    DialogListClearLineCmds(s);
    return DialogListPaint(s, o);
}

void CommandFieldFocus(Session* session)
{
    DlmScreen* screen = SessGetScreen(session);
    DlmInvalidateRows(screen, 2, DlmGetBodyRows(screen));
    DlmCursorToCommand(screen);
}

} // namespace

// --- Booleans ---

void DialogSetBool(Session* session, const char* variable, const char* value)
{
    VarSetBoolField(session, variable, value);
}

const char* DialogGetBool(Session* session, const char* variable)
{
    return VarGetBoolField(session, variable);
}

// --- Runner ---

int DialogPaintObject(Session* session, const TextDlgObj& o)
{
    DlmScreen* screen = SessGetScreen(session);
    if (screen == nullptr)
        return -1;
    // A LIST is let through because it limits itself to the rows of the window. For another
    // object, 0 means that the dialog goes on without it.
    if (o.type != TDLG_LIST && o.row > DlmGetBodyRows(screen))
        return 0;
    switch (o.type) {
    case TDLG_STATIC:
        return PaintStatic(session, o);
    case TDLG_OUTPUT: {
        std::string value = Var(session, o.var);
        return AddStatic(session, "DLGOUTPUT", value, o.row, o.col, Room(screen, o.col, (int)value.size()),
                         DLM_COLOUR_DIALOG_LABEL);
    }
    case TDLG_INPUT_TEXT:
        return AddInput(session, o, Var(session, o.var), o.col, o.width, o.hscroll);
    case TDLG_INPUT_NUMBER: {
        if (AddInput(session, o, Var(session, o.var), o.col, o.width, o.hscroll) != 0)
            return -1;
        if (!o.showRange)
            return 0;
        std::string note = "(" + std::to_string(o.rangeMin) + " to " + std::to_string(o.rangeMax) + ")";
        // The note starts one blank after the defined width of the field, even if the field itself
        // was cut by the window.
        int col = o.col + o.width + 1;
        return AddStatic(session, "DLGNUMBERANNOTATION", note, o.row, col, Room(screen, col, (int)note.size()),
                         DLM_COLOUR_DIALOG_LABEL);
    }
    case TDLG_INPUT_CHOICE:
        return PaintChoice(session, o);
    case TDLG_INPUT_BOOL:
        return PaintBool(session, o);
    case TDLG_LIST:
        return PaintList(session, o);
    case TDLG_BUTTON:
        return PaintButton(session, o);
    case TDLG_SEPARATOR: {
        int width = Room(screen, o.col, DlmGetCols(screen));
        // The max guards the string's length: a negative width turned into size_t would ask for a
        // huge string. AddStatic then leaves out a width below 1.
        return AddStatic(session, "DLGSEPARATOR", std::string(static_cast<size_t>(std::max(width, 0)), '-'), o.row,
                         o.col, width, DLM_COLOUR_DIALOG_LABEL);
    }
    default:
        return 0;
    }
}

// Shows a dialog by name and returns 0, or -1 after bringing back what lay below it. The frame is
// pushed last, so a definition that cannot be read or painted leaves no frame of its own on the
// stack.
int DialogRun(Session* session, const char* name)
{
    if (session == nullptr || name == nullptr)
        return -1;
    DlmScreen* screen = SessGetScreen(session);
    std::string upper = Upper(name);
    TextDlgCache& cache = TextDlgCacheOf(session);
    TextDlgDef* def = TextDlgCacheFind(session, upper.c_str());
    // A cached definition is used only while ZCACHE.DIALOGS is TRUE and the dialog is not one of
    // those read afresh. The pointer is cleared after the drop so that the old definition is not
    // used again.
    if (def != nullptr && (AlwaysReread(upper) || strcmp(VarGetValue(session, "ZCACHE.DIALOGS"), "TRUE") != 0)) {
        TextDlgCacheDrop(session, upper.c_str());
        def = nullptr;
    }
    if (def == nullptr)
        def = DialogRead(session, upper.c_str());
    if (def == nullptr || screen == nullptr)
        return ShowBelowAgain(session);
    // Has to be set before the objects are painted, because clearing the line commands finds its
    // list through the current definition.
    cache.current = def;
    std::string title = def->title;
    // A title such as "&ZCOPYOBJ.TITLE" is taken from that variable. If the variable is empty, the
    // title stays as it is written in the definition.
    if (title.size() > 1 && title[0] == '&') {
        std::string value = Var(session, Upper(title.substr(1)));
        if (!value.empty())
            title = value;
    }
    if (session->frontEnd != nullptr)
        session->frontEnd->SetTitle(session, title.c_str());
    DlmClearBody(screen);
    DlmSetCommandLabel(screen, DLM_COMMAND_LABEL);
    // Body rows run from 2 to DlmGetBodyRows + 1, a range used throughout the list code. Each gets
    // an empty object first, and the dialog's objects are painted after them.
    const int cols = DlmGetCols(screen);
    for (int row = 2; row <= DlmGetBodyRows(screen) + 1; row++)
        AddStatic(session, "DLGNULLROW", "", row, 1, std::min(cols, DLM_MAX_WIDTH), DLM_COLOUR_DIALOG_LABEL);
    for (const TextDlgObj& o : def->objects)
        if (DialogPaintObject(session, o) != 0)
            return ShowBelowAgain(session);
    CommandFieldFocus(session);
    const DlgStkFrame* top = DlgStkTop(session);
    // Showing the dialog that is already on top repaints it without a second frame, so one END
    // still leaves it.
    if (top == nullptr || strcmp(top->kind.c_str(), FRAME_DIALOG) != 0 || Upper(top->name.c_str()) != def->name)
        r3270::DlgStkPush(session, FRAME_DIALOG, def->name.c_str());
    // Leaves a mark for a running macro that a dialog is now up.
    if (strcmp(VarGetValue(session, "ZINMACRO"), "TRUE") == 0)
        VarSetValue(session, "ZMACDLGPENDING", "TRUE");
    return 0;
}

// --- Lists ---

const TextDlgObj* DialogListObject(Session* session)
{
    TextDlgDef* def = Current(session);
    // A list is recognised only as the last object of the definition; a LIST followed by another
    // object gives null here and would not scroll or collect line commands.
    if (def == nullptr || def->objects.empty() || def->objects.back().type != TDLG_LIST)
        return nullptr;
    return &def->objects.back();
}

int DialogListRows(Session* session, const TextDlgObj& list)
{
    // With 22 body rows the last row is 23, so a list starting at row 5 has 22 + 2 - 5 = 19 rows,
    // 5 to 23. A list that starts below the window gives 0.
    return std::max(DlmGetBodyRows(SessGetScreen(session)) + 2 - list.row, 0);
}

int DialogListPaint(Session* session, const TextDlgObj& list)
{
    DlmScreen* screen = SessGetScreen(session);
    const std::string& stem = list.var;
    const int n = atoi(Var(session, stem + ".0").c_str());
    const int top = atoi(Var(session, stem + ".Top").c_str());
    const int cols = std::min(DlmGetCols(screen), DLM_MAX_WIDTH);
    const int last = DlmGetBodyRows(screen) + 1;
    for (int row = list.row, k = 0; row <= last; row++, k++) {
        // Top counts the entries above the window. With Top 10 and a list at row 5, row 7 is k = 2
        // and shows entry 13.
        const int i = top + 1 + k;
        int rc = 0;
        // Rows past the last entry get an empty object over the full width. The test against 1
        // covers a negative Top in the variable.
        if (i <= n && i >= 1) {
            std::string cmd = Var(session, "ZLISTLCMD." + std::to_string(i)).substr(0, 1);
            // The object's name carries the entry number, not the row, so a command typed on a
            // scrolled list is stored for the right entry.
            std::string name = "LISTLCMD." + std::to_string(i);
            rc = DLMAddObj(screen, name.c_str(), cmd.c_str(), nullptr, DLM_INPUT, row, 1, 1, 1,
                           Fg(session, DLM_COLOUR_DIALOG_INPUT), Bg(session, DLM_COLOUR_DIALOG_INPUT));
            if (rc == 0)
                rc = AddStatic(session, "LISTGUTTER", " ", row, 2, 1, DLM_COLOUR_DIALOG_LABEL);
            if (rc == 0)
                rc = AddStatic(session, "LISTENTRY", Var(session, stem + "." + std::to_string(i)), row, 3, cols - 4,
                               DLM_COLOUR_DIALOG_LABEL);
        } else {
            rc = AddStatic(session, "LISTNULLROW", "", row, 1, cols, DLM_COLOUR_DIALOG_LABEL);
        }
        if (rc != 0)
            return -1;
    }
    if (n == 0)
        MsgOut(session, "List is empty.", 0, BEEP_NONE);
    return 0;
}

void DialogListSort(Session* session, const TextDlgObj& list)
{
    const int n = atoi(Var(session, list.var + ".0").c_str());
    std::list<std::pair<std::string, std::string>> sorted; // upper-cased key, entry
    for (int i = 1; i <= n; i++) {
        std::string entry = Var(session, list.var + "." + std::to_string(i));
        std::string key = Upper(entry);
        // A new entry goes in front of the first key that is equal or greater, so entries
        // differing just in case end up in reverse order: "abc" then "ABC" becomes "ABC" then
        // "abc". The entries keep their own capitals.
        auto at = std::find_if(sorted.begin(), sorted.end(), [&](const auto& e) { return e.first >= key; });
        sorted.insert(at, {key, entry});
    }
    int i = 1;
    // Written back over the same numbers, 1 to n, so the count in stem.0 stays right.
    for (const auto& e : sorted)
        SetVar(session, list.var + "." + std::to_string(i++), e.second);
}

// Saves the line commands now on screen into ZLISTLCMD.n. It must run before the rows are cleared
// for scrolling, since a command exists nowhere else until then. Entries outside the window keep
// what was saved for them earlier.
void DialogListCollectLineCmds(Session* session)
{
    const TextDlgObj* list = DialogListObject(session);
    DlmScreen* screen = SessGetScreen(session);
    if (list == nullptr || screen == nullptr)
        return;
    for (int row = list->row; row <= DlmGetBodyRows(screen) + 1; row++) {
        DlmObject* o = DlmObjectAt(screen, row, list->col);
        if (o == nullptr || strncmp(o->name, "LISTLCMD.", 9) != 0)
            continue;
        char text[DLM_LINE_SIZE];
        DlmFieldGetText(screen, o, text, sizeof text);
        // Skips the 9 characters of "LISTLCMD." and leaves the entry number.
        SetVar(session, std::string("ZLISTLCMD.") + (o->name + 9), text);
    }
}

void DialogListClearLineCmds(Session* session)
{
    const TextDlgObj* list = DialogListObject(session);
    if (list == nullptr)
        return;
    const int n = atoi(Var(session, list->var + ".0").c_str());
    for (int i = 1; i <= n; i++)
        SetVar(session, "ZLISTLCMD." + std::to_string(i), "");
}

// Makes entry k, counted from 1, the first one shown; k of 0 or less is treated as 1. The upper
// limit is left to the callers.
void DialogListShowFrom(Session* session, int k)
{
    const TextDlgObj* list = DialogListObject(session);
    DlmScreen* screen = SessGetScreen(session);
    if (list == nullptr || screen == nullptr)
        return;
    SetVar(session, list->var + ".Top", std::to_string(std::max(k - 1, 0)));
    // The old row objects must go before painting, or those of the previous position would remain
    // beside the new ones.
    for (int row = list->row; row <= DlmGetBodyRows(screen) + 1; row++)
        DlmClearRow(screen, row);
    DialogListPaint(session, *list);
}

namespace {

int ListTop(Session* session, const TextDlgObj& list)
{
    return atoi(Var(session, list.var + ".Top").c_str());
}

int ListCount(Session* session, const TextDlgObj& list)
{
    return atoi(Var(session, list.var + ".0").c_str());
}

} // namespace

void DialogListUp(Session* session, int n)
{
    const TextDlgObj* list = DialogListObject(session);
    if (list == nullptr)
        return;
    // Commands on rows about to leave the window are saved first; DialogListPaint fills them in
    // again when their entries return.
    DialogListCollectLineCmds(session);
    int top = std::max(ListTop(session, *list) - n, 0);
    DialogListShowFrom(session, top + 1);
}

void DialogListDown(Session* session, int n)
{
    const TextDlgObj* list = DialogListObject(session);
    if (list == nullptr)
        return;
    DialogListCollectLineCmds(session);
    // Top stops at count - 1, so at least the last entry stays visible. With 40 entries, Top 30
    // and a step of 19, it becomes 39 and shows just entry 40.
    int top = std::min(ListTop(session, *list) + n, std::max(ListCount(session, *list) - 1, 0));
    DialogListShowFrom(session, top + 1);
}

namespace {

// The LIST of the dialog on top of the stack; null under any other frame.
const TextDlgObj* TopDialogList(Session* session)
{
    return DlgStkTopIs(session, FRAME_DIALOG) ? DialogListObject(session) : nullptr;
}

void ListRowsRepaint(Session* session, const TextDlgObj& list)
{
    DlmScreen* screen = SessGetScreen(session);
    DlmInvalidateRows(screen, list.row, DlmGetBodyRows(screen) + 1);
}

} // namespace

bool DialogListKeyScrollUp(Session* session, int row)
{
    const TextDlgObj* list = TopDialogList(session);
    // Scrolls only when the cursor is on the first list row and entries lie above it. False tells
    // the caller that the key was not used up.
    if (list == nullptr || row != list->row || ListTop(session, *list) <= 0)
        return false;
    DialogListUp(session, 1);
    ListRowsRepaint(session, *list);
    return true;
}

bool DialogListKeyScrollDown(Session* session, int row)
{
    const TextDlgObj* list = TopDialogList(session);
    DlmScreen* screen = SessGetScreen(session);
    // The mirror case: the cursor must be on the last body row, and Top must not yet have reached
    // its limit of count - 1.
    if (list == nullptr || screen == nullptr || row != DlmGetBodyRows(screen) + 1 ||
        ListTop(session, *list) >= ListCount(session, *list) - 1)
        return false;
    DialogListDown(session, 1);
    ListRowsRepaint(session, *list);
    return true;
}

void DialogListToTop(Session* session)
{
    if (DialogListObject(session) == nullptr)
        return;
    DialogListCollectLineCmds(session);
    DialogListShowFrom(session, 1);
}

void DialogListToBottom(Session* session)
{
    const TextDlgObj* list = DialogListObject(session);
    if (list == nullptr)
        return;
    DialogListCollectLineCmds(session);
    // Fills the window with the last entries: 40 entries and 19 rows give Top 21, so entries 22 to
    // 40 are shown. A list shorter than the window starts at entry 1.
    int top = std::max(ListCount(session, *list) - DialogListRows(session, *list), 0);
    DialogListShowFrom(session, top + 1);
}

void DialogListReset(Session* session)
{
    const TextDlgObj* list = DialogListObject(session);
    if (list == nullptr)
        return;
    // The variables are cleared without collecting first, and the repaint at the same position
    // then removes what was typed on screen.
    DialogListClearLineCmds(session);
    DialogListShowFrom(session, ListTop(session, *list) + 1);
}

bool DialogListRowHit(Session* session, int row)
{
    const TextDlgObj* list = DialogListObject(session);
    DlmScreen* screen = SessGetScreen(session);
    return list != nullptr && screen != nullptr && row >= list->row && row <= DlmGetBodyRows(screen) + 1;
}

// Puts the first character of the text into the line-command field on the cursor row and commits
// at once. A row without such a field is left alone and nothing is committed.
void DialogListLineCmdTyped(Session* session, const char* text)
{
    DlmScreen* screen = SessGetScreen(session);
    if (screen == nullptr || text == nullptr)
        return;
    DlmObject* o = DlmObjectAt(screen, DlmGetCursorRow(screen), 1);
    if (o == nullptr || strncmp(o->name, "LISTLCMD.", 9) != 0)
        return;
    char first[2] = {text[0], '\0'};
    DlmObjectSetText(screen, o, first);
    // The normal commit path runs, so a command waiting in the command field is taken first and
    // the line command is then not acted on.
    DialogCommit(session);
}

// --- Dialog-mode commands ---

namespace {

enum DialogModeId : int32_t { DM_BOTTOM = 0, DM_DOWN, DM_LEFT, DM_RESET, DM_RIGHT, DM_TOP, DM_UP };

const CmdTableRow kDialogModeCmdTable3270[] = {
    {"BOTTOM", DM_BOTTOM, 1}, {"DOWN", DM_DOWN, 1}, {"LEFT", DM_LEFT, 1}, {"RESET", DM_RESET, 1},
    {"RIGHT", DM_RIGHT, 1},   {"TOP", DM_TOP, 1},   {"UP", DM_UP, 1},     {"", 0, 0},
};

void AfterScroll(Session* session)
{
    CommandFieldFocus(session);
}

// The amount of UP or DOWN, or -1 after the invalid-parameter message.
int ScrollAmount(Session* session, const TextDlgObj& list, const std::string& operand, bool up, bool* max)
{
    // The page is the number of list rows in the window, and both a missing operand and P give it.
    // Words are judged by their first letter, so HALF and H are the same.
    const int page = DialogListRows(session, list);
    *max = false;
    if (operand.empty())
        return page;
    const char c = static_cast<char>(toupper(static_cast<unsigned char>(operand[0])));
    if (isdigit(static_cast<unsigned char>(c)))
        return atoi(operand.c_str());
    DlmScreen* screen = SessGetScreen(session);
    const int cursor = DlmGetCursorRow(screen);
    switch (c) {
    case 'P':
        return page;
    case 'H':
        return page / 2;
    case 'M':
        *max = true;
        return 0;
    case 'C':
        if (up)
            return cursor < list.row ? page : DlmGetBodyRows(screen) + 1 - cursor;
        return cursor <= list.row ? page : cursor - list.row;
    default:
        MsgOutFmt(session, 0, BEEP_EXCLAMATION, "%s, invalid parameter '%s'.", up ? "UP" : "DOWN", operand.c_str());
        return -1;
    }
}

void RunScrollCmd(Session* session, bool up, const std::string& operand)
{
    const TextDlgObj* list = DialogListObject(session);
    if (list == nullptr) {
        MsgOutFmt(session, 0, BEEP_EXCLAMATION, "%s only valid with LIST dialog object.", up ? "UP" : "DOWN");
        return;
    }
    bool max = false;
    int n = ScrollAmount(session, *list, operand, up, &max);
    if (max) {
        up ? DialogListToTop(session) : DialogListToBottom(session);
    } else if (n > 0) {
        // An amount of 0 or -1 ends without scrolling and leaves the cursor where it is. For -1
        // the message has been given by ScrollAmount.
        up ? DialogListUp(session, n) : DialogListDown(session, n);
    } else {
        return;
    }
    AfterScroll(session);
}

void RunDialogModeCmd(Session* session, int32_t id, const std::string& operand)
{
    const bool hasList = DialogListObject(session) != nullptr;
    switch (id) {
    case DM_UP:
    case DM_DOWN:
        RunScrollCmd(session, id == DM_UP, operand);
        return;
    case DM_TOP:
    case DM_BOTTOM:
        if (!hasList) {
            MsgOutFmt(session, 0, BEEP_EXCLAMATION, "%s only valid with LIST dialog object.",
                      id == DM_TOP ? "TOP" : "BOTTOM");
            return;
        }
        id == DM_TOP ? DialogListToTop(session) : DialogListToBottom(session);
        AfterScroll(session);
        return;
    case DM_RESET:
        if (!hasList) {
            MsgOut(session, "RESET only valid with LIST dialog object.", 0, BEEP_EXCLAMATION);
            return;
        }
        DialogListReset(session);
        return;
    case DM_LEFT:
    case DM_RIGHT:
        // Without a list, LEFT and RIGHT are accepted and do nothing.
        if (hasList)
            MsgOutFmt(session, 0, BEEP_EXCLAMATION, "%s not supported in LIST dialog object.",
                      id == DM_LEFT ? "LEFT" : "RIGHT");
        return;
    default:
        return;
    }
}

} // namespace

bool IsDialogModeWord(Session* session, const std::string& line)
{
    // Looks at the first word alone, up to a blank or semicolon. DialogCommit uses the answer to
    // send the whole line either here or to GlobalCmdExecute.
    std::string word = Upper(line.substr(0, line.find_first_of(" ;")));
    return !word.empty() && CommandTableLookup(session, kDialogModeCmdTable3270, word.c_str()) >= 0;
}

void DialogModeCommandRun(Session* session, const char* line)
{
    if (session == nullptr || line == nullptr)
        return;
    std::string text = line;
    size_t start = 0;
    // Runs the pieces between semicolons in order: "TOP;DOWN 5" goes to entry 1 and then to entry
    // 6 if the list is long enough. Empty pieces are skipped, and an unknown word gives a message
    // without stopping the rest.
    while (start <= text.size()) {
        size_t semi = text.find(';', start);
        std::string piece = Trim(text.substr(start, semi == std::string::npos ? std::string::npos : semi - start));
        size_t blank = piece.find(' ');
        std::string word = Upper(piece.substr(0, blank));
        std::string operand = blank == std::string::npos ? std::string() : Trim(piece.substr(blank));
        int row = word.empty() ? -1 : CommandTableLookup(session, kDialogModeCmdTable3270, word.c_str());
        // The lookup gives the index of the table row, not the id, and a negative number when the
        // word is unknown.
        if (row >= 0)
            RunDialogModeCmd(session, kDialogModeCmdTable3270[row].id, operand);
        else if (!word.empty())
            MsgOutFmt(session, 0, BEEP_EXCLAMATION, "'%s' is not a recognized dialog primary command.", word.c_str());
        if (semi == std::string::npos)
            break;
        start = semi + 1;
    }
}

// --- List panels ---

void DialogShowAgain(Session* session, const char* name)
{
    ::DlgStkPop(session);
    // The pop above takes whatever frame is on top, so a caller must be sure that it is this
    // dialog's. Posting DIALOG then builds the panel anew, with its launcher's fresh values where
    // it has one.
    CmdPost(session, (std::string("DIALOG ") + name).c_str());
}

namespace {

// A list panel shown again by its line-command walk: its frame is popped
// only while it is on top. An earlier row of the same commit (a D or S that
// shows the list again) may have popped it and posted its showing already;
// a second pop would take the frame below (a menu, the edit task) with it.
void ListShowAgain(Session* session, const char* dialog)
{
    const DlgStkFrame* top = DlgStkTop(session);
    if (top == nullptr || strcmp(top->kind.c_str(), FRAME_DIALOG) != 0 || Upper(top->name.c_str()) != Upper(dialog))
        return;
    DialogShowAgain(session, dialog);
}

} // namespace

bool ListPanelLineCmds(Session* session, const char* stem, const char* dialog, const char* letters, bool required,
                       bool (*act)(Session* session, int entry, char letter))
{
    // The walk covers the full list and not just the window; commands of entries scrolled out of
    // sight were saved in ZLISTLCMD.n.
    const int n = atoi(Var(session, std::string(stem) + ".0").c_str());
    bool any = false;
    for (int i = 1; i <= n; i++) {
        std::string name = "ZLISTLCMD." + std::to_string(i);
        std::string value = Upper(Var(session, name));
        if (value.empty())
            continue;
        any = true;
        // A bad command stops the walk, but rows before it have already been acted on. With
        // letters "CDER", X and DD are both refused.
        if (value.size() != 1 || strchr(letters, value[0]) == nullptr) {
            MsgOutFmt(session, 0, BEEP_EXCLAMATION, "'%s' line command not supported in this list", value.c_str());
            ListShowAgain(session, dialog);
            return false;
        }
        // Cleared before the action, so the same command does not run again if the walk stops
        // later and the panel is committed once more.
        SetVar(session, name, "");
        // An action that returns false ends the walk without a message or a new showing from here;
        // that is left to the action and its caller.
        if (!act(session, i, value[0]))
            return false;
    }
    if (!any && required) {
        MsgOut(session, "Specify line command before commiting dialog.", 0, BEEP_EXCLAMATION);
        ListShowAgain(session, dialog);
        return false;
    }
    return true;
}

// --- Commit ---

namespace {

// The names of the commit chain, grouped by their first letter in the
// order they are compared.
constexpr const char* kCommitNames[] = {
    "ABOUT", "ADDPATH", "AEDITCMD", "AEDITPRF", "ALIASCMD", "ALIASPRF", "BACKUP", "CHANGE", "CLRFIELD", "CLRLIST",
    "CLRWORD", "CLRWORDNEW", "CLRWORDS", "COLORLIST", "COLORS", "COMPARE", "COMPDIR", "CONVERT1", "CONVERT2",
    "CONVERT3", "CONVERT4", "CONVERT5", "COPY", "COPYL", "COPYOBJ", "COPYMANY", "CREATE", "DISPLAYOPT", "DLGTEST",
    "DRIVLIST", "ENTERKEY", "FILEOPEN", "FILESCAN", "FIND", "FLISTOPT", "FLSTOPEN", "FONT", "FONTLIST", "FPNEW",
    "FPTYPE", "GENOPT", "HELPIX", "HELPTOC", "KEYSALT", "KEYSALTATOZ", "KEYSBASE", "KEYSCTRL", "KEYSCTRLATOZ",
    "KEYSSHFT", "LOCATE", "MENUSTYLE", "MULTOPEN", "NEWCMDNAME", "NEWSCHEME", "NORECORD", "PATHS", "PROJECT",
    "PROJADD", "PROJNEW", "PROJLIST", "PROPERTY", "PSBOOL", "PSCHOICE", "PSLIST", "PSNUMBER", "PSSTRING",
    "PSTLLIST", "QRFELCMD", "QRFEPCMD", "QRFFLCMD", "QRFFPCMD", "QRFGPCMD", "RECENT", "RENAME", "RENAMEOBJ",
    "REPLACE", "SAVEAS", "TEMPLATE", "TOCFIND", "USERCMD", "USERCMD2", "VARS", "VAREDIT", "VARFIND", "XCMD",
    "XKEYBOARD",
};
// The handler table has one slot per name and shares its index, so adding a name above makes room
// for its handler.
constexpr int kCommitCount = static_cast<int>(sizeof kCommitNames / sizeof kCommitNames[0]);
DialogCommitFn g_handlers[kCommitCount] = {};

int CommitIndex(const std::string& name)
{
    // The comparison respects capitals. DialogCommitHasHandler and DialogCommitKnows convert the
    // name first, but DialogCommitSetHandler does not and must be given capitals.
    for (int i = 0; i < kCommitCount; i++)
        if (name == kCommitNames[i])
            return i;
    return -1;
}

bool LetterHasEntries(char letter)
{
    for (const char* name : kCommitNames)
        if (name[0] == letter)
            return true;
    return false;
}

// Reads one input object back; false after the field's message. A field
// the screen does not show (a panel taller than the window, its row below
// the last body row) keeps its variable as it is: the user could neither
// see nor change it, and an empty value would wipe it or fail its check.
bool ReadField(Session* session, const TextDlgObj& o)
{
    DlmScreen* screen = SessGetScreen(session);
    DlmObject* field = DlmObjectFind(screen, FieldName(o).c_str());
    if (field == nullptr)
        return true;
    char buffer[DLM_LINE_SIZE] = "";
    DlmFieldGetText(screen, field, buffer, sizeof buffer);
    std::string text = buffer;
    switch (o.type) {
    case TDLG_INPUT_TEXT:
        SetVar(session, o.var, text);
        return true;
    case TDLG_INPUT_BOOL:
        // What is not the true text, blank included, is stored as the session's false text, so the
        // variable holds one of the two after a commit.
        SetVar(session, o.var, Upper(text) == SessBoolTrueText(session) ? SessBoolTrueText(session)
                                                                         : SessBoolFalseText(session));
        return true;
    case TDLG_INPUT_NUMBER: {
        // An empty number is stored as empty without a range check.
        if (!text.empty()) {
            if (text.find_first_not_of("0123456789") != std::string::npos) {
                MsgOutFmt(session, 0, BEEP_EXCLAMATION, "Invalid value '%s', must be integer number.", text.c_str());
                return false;
            }
            // A negative minimum with a maximum no greater than it, such as -1 and -1, means that
            // the field has no range.
            const bool anyValue = o.rangeMin < 0 && o.rangeMax <= o.rangeMin;
            // Up to 18 digits fit a long long. A longer number becomes -1 instead of overflowing
            // and so fails a range that starts at 0 or above.
            const long long v = text.size() > 18 ? -1 : atoll(text.c_str());
            if (!anyValue && (v < o.rangeMin || v > o.rangeMax)) {
                MsgOutFmt(session, 0, BEEP_EXCLAMATION, "Invalid value '%s', must be integer between %d and %d.",
                          text.c_str(), o.rangeMin, o.rangeMax);
                return false;
            }
        }
        SetVar(session, o.var, text);
        return true;
    }
    case TDLG_INPUT_CHOICE: {
        std::string typed = Upper(text);
        // The typed number is turned back into the choice text, the reverse of PaintChoice. The
        // text itself is not accepted as input.
        for (const TextDlgChoice& c : o.choices)
            if (c.number == typed) {
                SetVar(session, o.var, c.text);
                return true;
            }
        MsgOutFmt(session, 0, BEEP_EXCLAMATION, "'%s' is not a valid choice.", text.c_str());
        return false;
    }
    default:
        return true;
    }
}

bool ReadFields(Session* session, const TextDlgDef& def)
{
    for (const TextDlgObj& o : def.objects) {
        if (o.type == TDLG_LIST) {
            DialogListCollectLineCmds(session);
            continue;
        }
        // The first bad field stops the reading with the cursor on that object. Fields before it
        // are already stored in their variables, but no handler has run.
        if (!ReadField(session, o)) {
            DlmSetCursor(SessGetScreen(session), o.row, o.col);
            return false;
        }
    }
    return true;
}

void RunChain(Session* session, const std::string& name)
{
    int i = CommitIndex(name);
    if (i >= 0) {
        // The program's front end sets every handler of the chain when it
        // is made.
        if (g_handlers[i] != nullptr)
            g_handlers[i](session);
        return;
    }
    const char letter = name.empty() ? '\0' : name[0];
    if (letter == 'I' || letter == 'W' || LetterHasEntries(letter))
        return;
    MsgOutFmt(session, 0, BEEP_EXCLAMATION, "DialogCommit: can not end unknown dialog '%s'", name.c_str());
}

} // namespace

bool DialogCommitSetHandler(const char* name, DialogCommitFn handler)
{
    int i = CommitIndex(name != nullptr ? name : "");
    if (i < 0)
        return false;
    g_handlers[i] = handler;
    return true;
}

bool DialogCommitHasHandler(const char* name)
{
    int i = CommitIndex(Upper(name != nullptr ? name : ""));
    return i >= 0 && g_handlers[i] != nullptr;
}

bool DialogCommitKnows(const char* name)
{
    return CommitIndex(Upper(name != nullptr ? name : "")) >= 0;
}

void DialogCommit(Session* session)
{
    if (session == nullptr || !DlgStkTopIs(session, FRAME_DIALOG))
        return;
    DlmScreen* screen = SessGetScreen(session);
    char command[DLM_LINE_SIZE] = "";
    // The command is taken and the field cleared at once, so it does not stay behind for the next
    // commit.
    DlmGetCommandField(screen, command, sizeof command);
    DlmSetCommandField(screen, "");
    std::string text = Trim(command);
    // ENTER typed as a command means the same as an empty command field: commit the panel.
    if (Upper(text) == "ENTER")
        text.clear();
    if (!text.empty()) {
        PcmdHistoryAdd(session, text.c_str());
        // A menu path without its equals sign is completed, so "3.4" runs as "=3.4". The history
        // has already taken the text as typed.
        if (text.size() > 1 && text[1] == '.')
            text = "=" + text;
        // The list words (RESET among them, which no global command
        // has) go to the dialog-mode commands; the rest to the executor.
        if (IsDialogModeWord(session, text))
            DialogModeCommandRun(session, text.c_str());
        else
            GlobalCmdExecute(session, text.c_str());
        // A command line replaces the commit: the fields are not read, and values typed on the
        // panel do not reach their variables.
        return;
    }
    TextDlgDef* def = Current(session);
    // After a refused field the dialog stays on the stack and its handler is not called.
    if (def == nullptr || !ReadFields(session, *def))
        return;
    if (!def->commitMacro.empty()) {
        ::DlgStkPop(session);
        // A commit macro takes the place of the registered handler. The dialog's frame is popped
        // first, so the macro is posted with the frame below on top.
        CmdPost(session, def->commitMacro.c_str());
        return;
    }
    RunChain(session, def->name);
    // A handler that went back to the task and then ran its command there
    // (FIND moves the task cursor) leaves the task shown as it now stands.
    if (DlgStkTopIs(session, FRAME_TASK))
        ContextShowTop(session);
}

} // namespace r3270
