// The edit command processor: splits a command line at ';', sends ':'
// commands to the line-command pass, looks each command word up in the
// edit-command table of the session's program and runs it on the current
// task, and hands every other word to the global command executor. After
// the line it reads on in a partly loaded file, recounts the records and
// repaints what the commands flagged.
#include "edit/command_processor.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "core/edit_file.h"
#include "core/edit_task.h"
#include "core/file_vars.h"
#include "core/fixed_text.h"
#include "core/messages.h"
#include "core/session.h"
#include "edit/bounds_numbering.h"
#include "edit/change_engine.h"
#include "edit/clipboard.h"
#include "edit/cols_commands.h"
#include "edit/cursor.h"
#include "edit/enter.h"
#include "edit/file_export.h"
#include "edit/file_import.h"
#include "edit/find_engine.h"
#include "edit/inline_commands.h"
#include "edit/find_parse.h"
#include "edit/line_commands.h"
#include "edit/locate.h"
#include "edit/match.h"
#include "edit/reset.h"
#include "edit/save_as.h"
#include "edit/selection.h"
#include "edit/sort.h"
#include "edit/templates.h"
#include "edit/typed_lines.h"
#include "edit/scrolling.h"
#include "edit/tag_find.h"
#include "edit/typing.h"
#include "core/undo_journal.h"

const CmdTableRow EditCmdTable[] = {
    {"BOTTOM", 0, 1},     {"BOUNDS", 1, 1},     {"CANCEL", 2, 1},     {"CAPS", 3, 1},       {"CHANGE", 4, 1},
    {"COLORMAP", 5, 1},   {"COLSCOPY", 6, 1},   {"COLSCUT", 7, 1},    {"COLSDELETE", 8, 1}, {"COLSINSERT", 9, 1},
    {"COLSPASTE", 10, 1}, {"COPY", 11, 1},      {"COPYL", 12, 1},     {"CREATE", 13, 1},    {"CURSOR", 14, 1},
    {"CURSORMOVE", 15, 1}, {"CUT", 16, 1},      {"DATA", 17, 1},      {"DATALINE", 18, 1},  {"DELEOL", 19, 1},
    {"DELETE", 20, 1},    {"DOWN", 21, 1},      {"ENTER", 22, 1},     {"EXCLUDE", 23, 1},   {"EXPORT", 24, 1},
    {"FIND", 25, 1},      {"FLIP", 26, 1},      {"HEX", 27, 1},       {"HEXIN", 28, 1},     {"IMPORT", 29, 1},
    {"LEFT", 30, 1},      {"LOCATE", 31, 1},    {"MATCH", 32, 1},     {"MERGEMSG", 33, 1},  {"NOTELINE", 34, 1},
    {"NUMBER", 35, 1},    {"PASTE", 36, 1},     {"PRINT", 37, 1},     {"PROFILE", 38, 1},   {"RCHANGE", 39, 1},
    {"RECOLOR", 40, 1},   {"RENUMBER", 41, 1},  {"REPLACE", 42, 1},   {"RESET", 43, 1},     {"RFIND", 44, 1},
    {"RIGHT", 45, 1},     {"RULER", 46, 1},     {"SAVE", 47, 1},      {"SAVEAS", 48, 1},    {"SELECT", 49, 1},
    {"SHOWEOL", 50, 1},   {"SORT", 51, 1},      {"STOLOWER", 52, 1},  {"STOUPPER", 53, 1},  {"SXCLUDE", 54, 1},
    {"TAGFIND", 55, 1},   {"TEMPLATE", 56, 1},  {"TABS", 57, 0},      {"TOP", 58, 1},       {"UNDO", 59, 1},
    {"UNNUMBER", 60, 1},  {"UP", 61, 1},        {"XKEYBOARD", 62, 1}, {"", 0, 0},
};

const CmdTableRow EditCmdTable3270[] = {
    {"BOTTOM", 0, 1},     {"BOUNDS", 1, 1},     {"CANCEL", 2, 1},     {"CAPS", 3, 1},       {"CHANGE", 4, 1},
    {"COLORMAP", 5, 1},   {"COLSCOPY", 6, 1},   {"COLSCUT", 7, 1},    {"COLSDELETE", 8, 1}, {"COLSINSERT", 9, 1},
    {"COLSPASTE", 10, 1}, {"COPY", 11, 1},      {"COPYL", 12, 1},     {"CREATE", 13, 1},    {"CURSOR", 14, 1},
    {"CURSORMOVE", 15, 1}, {"CUT", 16, 1},      {"DATA", 17, 1},      {"DATALINE", 18, 1},  {"DELEOL", 19, 0},
    {"DELETE", 20, 1},    {"DOWN", 21, 1},      {"ENTER", 22, 1},     {"EXCLUDE", 23, 1},   {"EXPORT", 24, 1},
    {"FIND", 25, 1},      {"FLIP", 26, 1},      {"HEX", 27, 1},       {"HEXIN", 28, 1},     {"LEFT", 29, 1},
    {"LOCATE", 30, 1},    {"MATCH", 31, 1},     {"MERGEMSG", 32, 1},  {"NOTELINE", 33, 1},  {"NUMBER", 34, 1},
    {"PASTE", 35, 1},     {"PRINT", 36, 1},     {"PROFILE", 37, 1},   {"RCHANGE", 38, 1},   {"RECOLOR", 39, 1},
    {"RENUMBER", 40, 1},  {"REPLACE", 41, 1},   {"RESET", 42, 1},     {"RFIND", 43, 1},     {"RIGHT", 44, 1},
    {"RULER", 45, 1},     {"SAVE", 46, 1},      {"SAVEAS", 47, 1},    {"SELECT", 48, 1},    {"SHOWEOL", 49, 1},
    {"SORT", 50, 1},      {"STOLOWER", 51, 1},  {"STOUPPER", 52, 1},  {"SXCLUDE", 53, 1},   {"TAGFIND", 54, 1},
    {"TEMPLATE", 55, 1},  {"TABS", 56, 0},      {"TOP", 57, 1},       {"UNDO", 58, 1},      {"UNNUMBER", 59, 1},
    {"UP", 60, 1},        {"XKEYBOARD", 61, 1}, {"", 0, 0},
};

namespace {

// The text handed to the global executor: the word, a blank and the
// operands. It outlives the call, as a posted command needs.
constexpr int kGlobalTextSize = CMD_WORD_MAX + 1 + EDIT_CMD_LINE_MAX + 1;
char g_globalText[kGlobalTextSize];

ProfileEditorOpen g_profileEditor = nullptr;

using EditCmdFn = int (*)(EditTask* task, const char* operands);

// How a command is called: with its operands, with the task alone, and
// whether it needs a selection or a cursor in the edit area first.
enum CallFlags : uint8_t {
    kOperands = 0,
    kTaskAlone = 1,
    kSelectionTest = 2,
};

struct EditCmdAction {
    EditCmdFn run; // null only for UNDO, which works on the session's journal
    uint8_t flags;
};

int RunBottom(EditTask* task, const char*) { return CmdBottom(task); }
int RunTop(EditTask* task, const char*) { return CmdTop(task); }
int RunSave(EditTask* task, const char*) { return EditFileSave(task, 0); }
int RunRenumber(EditTask* task, const char*)
{
    if (RefusedInBrowse(task))
        return -1;
    return EditRenumber(task);
}
int RunCursor(EditTask* task, const char*)
{
    EditViewFocusCommand(task, true);
    return 0;
}
int RunFlip(EditTask* task, const char*) { return CmdFlip(task, nullptr); }

// COPY, CUT and DELETE without operands work on the selection, or on the
// cursor line when there is none.
bool SelectionOrCursor(EditTask* task)
{
    if (TaskHasSelection(task) || TaskCursorRow(task) >= 1)
        return true;
    TaskMessage(task, "No selection", 1, BEEP_EXCLAMATION);
    return false;
}

// DELETE with operands deletes by label range and excluded state; without
// operands it deletes the selection.
int RunDelete(EditTask* task, const char* operands)
{
    if (operands != nullptr)
        return CmdDelete(task, operands);
    if (!SelectionOrCursor(task))
        return -1;
    return SelectionDelete(task);
}

// COPY leaves no selection behind.
int RunCopy(EditTask* task, const char*)
{
    const int result = CmdCopy(task);
    SelectionReset(task);
    return result;
}
int RunColsCopy(EditTask* task, const char* operands)
{
    const int result = CmdColsCopy(task, operands);
    SelectionReset(task);
    return result;
}
int RunColsPaste(EditTask* task, const char* operands)
{
    SelectionReset(task);
    return CmdColsPaste(task, operands);
}
int RunCut(EditTask* task, const char*) { return CmdCut(task); }
int RunPaste(EditTask* task, const char*) { return CmdPaste(task); }
int RunStoLower(EditTask* task, const char*) { return CmdStoLower(task); }
int RunStoUpper(EditTask* task, const char*) { return CmdStoUpper(task); }
int RunSxclude(EditTask* task, const char*) { return CmdSxclude(task); }

// What runs for each id of EditCmdTable.
constexpr EditCmdAction kActions[ECMD_COUNT] = {
    /* BOTTOM     */ {RunBottom, kTaskAlone},
    /* BOUNDS     */ {CmdBounds, kOperands},
    /* CANCEL     */ {CmdCancel, kOperands},
    /* CAPS       */ {CmdCaps, kOperands},
    /* CHANGE     */ {CmdChange, kOperands},
    /* COLORMAP   */ {CmdColorMap, kOperands},
    /* COLSCOPY   */ {RunColsCopy, kOperands},
    /* COLSCUT    */ {CmdColsCut, kOperands},
    /* COLSDELETE */ {CmdColsDelete, kOperands},
    /* COLSINSERT */ {CmdColsInsert, kOperands},
    /* COLSPASTE  */ {RunColsPaste, kOperands},
    /* COPY       */ {RunCopy, kSelectionTest},
    /* COPYL      */ {CmdCopyL, kOperands},
    /* CREATE     */ {CmdCreate, kOperands},
    /* CURSOR     */ {RunCursor, kTaskAlone},
    /* CURSORMOVE */ {CmdCursorMove, kOperands},
    /* CUT        */ {RunCut, kSelectionTest},
    /* DATA       */ {CmdData, kOperands},
    /* DATALINE   */ {CmdDataLine, kOperands},
    /* DELEOL     */ {CmdDelEol, kTaskAlone},
    /* DELETE     */ {RunDelete, kOperands},
    /* DOWN       */ {CmdDown, kOperands},
    /* ENTER      */ {CmdEnter, kTaskAlone},
    /* EXCLUDE    */ {CmdExclude, kOperands},
    /* EXPORT     */ {CmdExportCommand, kOperands},
    /* FIND       */ {CmdFind, kOperands},
    /* FLIP       */ {RunFlip, kTaskAlone},
    /* HEX        */ {CmdHex, kOperands},
    /* HEXIN      */ {CmdHexIn, kOperands},
    /* IMPORT     */ {CmdImport, kOperands},
    /* LEFT       */ {CmdLeft, kOperands},
    /* LOCATE     */ {CmdLocate, kOperands},
    /* MATCH      */ {CmdMatch, kTaskAlone},
    /* MERGEMSG   */ {CmdMergeMsg, kOperands},
    /* NOTELINE   */ {CmdNoteLine, kOperands},
    /* NUMBER     */ {CmdNumber, kOperands},
    /* PASTE      */ {RunPaste, kOperands},
    /* PRINT      */ {CmdPrint, kOperands},
    /* PROFILE    */ {CmdProfile, kOperands},
    /* RCHANGE    */ {CmdRChange, kTaskAlone},
    /* RECOLOR    */ {CmdRecolor, kTaskAlone},
    /* RENUMBER   */ {RunRenumber, kTaskAlone},
    /* REPLACE    */ {CmdReplace, kOperands},
    /* RESET      */ {CmdReset, kOperands},
    /* RFIND      */ {CmdRFind, kOperands},
    /* RIGHT      */ {CmdRight, kOperands},
    /* RULER      */ {CmdRuler, kOperands},
    /* SAVE       */ {RunSave, kTaskAlone},
    /* SAVEAS     */ {CmdSaveAs, kOperands},
    /* SELECT     */ {CmdSelect, kOperands},
    /* SHOWEOL    */ {CmdShowEol, kOperands},
    /* SORT       */ {CmdSort, kOperands},
    /* STOLOWER   */ {RunStoLower, kTaskAlone},
    /* STOUPPER   */ {RunStoUpper, kTaskAlone},
    /* SXCLUDE    */ {RunSxclude, kTaskAlone},
    /* TAGFIND    */ {CmdTagFind, kOperands},
    /* TEMPLATE   */ {CmdTemplate, kOperands},
    /* TABS       */ {CmdTabs, kOperands},
    /* TOP        */ {RunTop, kTaskAlone},
    /* UNDO       */ {nullptr, kOperands},
    /* UNNUMBER   */ {CmdUnnumber, kOperands},
    /* UP         */ {CmdUp, kOperands},
    /* XKEYBOARD  */ {CmdXKeyboard, kOperands},
};

// Every command of the table has its work; UNDO alone is run apart.
constexpr bool EveryCommandRuns()
{
    for (int32_t id = 0; id < ECMD_COUNT; id++)
        if (id != ECMD_UNDO && kActions[id].run == nullptr)
            return false;
    return true;
}
static_assert(EveryCommandRuns(), "an edit command without its work");

// The id of EditCmdTable for a row of the session's table: ryx3270's rows
// after HEXIN stand one place higher, as it has no IMPORT.
int32_t CanonicalId(const Session* session, int row)
{
    if (SessIs3270(session) && row >= ECMD_IMPORT)
        return row + 1;
    return row;
}

void HandToGlobal(Session* session, const char* word, const char* operands)
{
    if (operands != nullptr)
        snprintf(g_globalText, sizeof g_globalText, "%s %s", word, operands);
    else
        TextCopyBounded(g_globalText, sizeof g_globalText, word);
    if (session->frontEnd != nullptr)
        session->frontEnd->RunCommand(session, g_globalText, 0);
}

void NotInEdit(Session* session)
{
    MsgOut(session, "Not in file EDIT, command ignored.", 1, BEEP_EXCLAMATION);
}

// A ':' or '.' command: its text goes into the prefix field of the cursor
// line (of the top line when the cursor is in no row) and the line-command
// pass runs. Leading ':' go; a '.' stays, so the text is a label.
void RunPrefixCommand(Session* session, EditTask* task, const char* command)
{
    if (task == nullptr) {
        NotInEdit(session);
        return;
    }
    while (*command == ':')
        command++;
    LineRecord* line = TaskCursorLine(task);
    if (line == nullptr)
        line = TaskTopLine(task);
    if (line == nullptr)
        return;
    LineSetPrefixCmd(line, command);
    LineCommandNotePending(task, line);
    LineCommandsProcess(task);
    TaskSetRepaint(task, 1);
}

void Dispatch(Session* session, EditTask* task, int32_t id, const char* operands)
{
    const EditCmdAction& action = kActions[id];
    char substituted[SUBST_BUFFER_SIZE];
    // MERGEMSG alone takes &-references to the file names in its operands.
    if (id == ECMD_MERGEMSG && operands != nullptr) {
        SubstituteFileVars(session, operands, substituted, sizeof substituted);
        operands = substituted;
    }
    // A command that takes no operands is not run with some: the words were
    // meant for something it does not do (RECOLOR NOTHING, FLIP X Y).
    if ((action.flags & kTaskAlone) != 0 && !OperandsBlank(operands)) {
        TaskMessageFmt(task, 1, BEEP_EXCLAMATION, "%s takes no operands: '%s %.64s' was not run.",
                       EditCmdTable[id].name, EditCmdTable[id].name, operands);
        return;
    }
    if ((action.flags & kSelectionTest) != 0 && !SelectionOrCursor(task))
        return;
    if (id == ECMD_UNDO) {
        UndoCommand(session, operands);
        return;
    }
    action.run(task, (action.flags & kTaskAlone) != 0 ? nullptr : operands);
}

// One command of the line, without its leading blanks; trailing blanks stay
// part of the operands.
void RunOne(Session* session, const char* command)
{
    EditTask* task = SessCurrentTask(session);
    if (command[0] == ':' || command[0] == '.') {
        RunPrefixCommand(session, task, command);
        return;
    }
    // The word ends at a blank; a word longer than the table's words is cut
    // and the rest of it starts the operands.
    char word[CMD_WORD_MAX + 1];
    int n = 0;
    const char* p = command;
    while (*p != '\0' && *p != ' ' && n < CMD_WORD_MAX)
        word[n++] = static_cast<char>(toupper(static_cast<unsigned char>(*p++)));
    word[n] = '\0';
    const bool cut = *p != '\0' && *p != ' ';
    while (*p == ' ')
        p++;
    const char* operands = *p != '\0' ? p : nullptr;

    int row = cut ? -1 : CommandTableLookup(session, EditCmdTableFor(session), word);
    if (row < 0) {
        HandToGlobal(session, word, operands);
        return;
    }
    if (task == nullptr) {
        NotInEdit(session);
        return;
    }
    Dispatch(session, task, CanonicalId(session, row), operands);
}

// After each command: the command may have closed or switched the task, so
// the current one is taken afresh.
void AfterCommand(Session* session)
{
    EditTask* task = SessCurrentTask(session);
    if (task != nullptr && TaskRenumberPending(task))
        TaskRenumberRecords(task);
}

// After the line: read on in a partly loaded file, recount, and show what
// the commands changed. ryxgui repaints the flagged rows and leaves the
// caret to its caller, which places it after every command; ryx3270
// rebuilds its panel at once.
void AfterLine(Session* session)
{
    EditTask* task = SessCurrentTask(session);
    if (task == nullptr)
        return;
    EditFileReadMore(task);
    if (TaskRenumberPending(task))
        TaskRenumberRecords(task);
    if (SessIs3270(session)) {
        if (!TaskNeedsRepaint(task) && !TaskCaretPending(task))
            return;
        TaskSetRepaint(task, 0);
        TaskSetCaretPending(task, 0);
        if (session->frontEnd != nullptr)
            session->frontEnd->EditViewChanged(task);
        return;
    }
    if (TaskNeedsRepaint(task)) {
        TaskInvalidateRows(task, 1, SessRows(session), 1);
        TaskSetRepaint(task, 0);
    }
}

// The first visible line above a line, hex lines passed over (they belong
// to the line above them); null at the top.
LineRecord* VisibleLineAbove(LineRecord* line)
{
    for (LineRecord* l = line != nullptr ? LineAbove(line) : nullptr; l != nullptr; l = LineAbove(l)) {
        const int kind = LineGetType(l);
        if (kind >= LINE_HEX_HIGH && kind <= LINE_HEX_SEPARATOR)
            continue;
        if (LineIsVisible(l))
            return l;
    }
    return nullptr;
}

} // namespace

bool RefusedInBrowse(EditTask* task)
{
    if (!TaskIsBrowse(task))
        return false;
    TaskMessage(task, "In BROWSE, no modify allowed", 1, BEEP_EXCLAMATION);
    return true;
}

bool OperandsBlank(const char* operands)
{
    if (operands == nullptr)
        return true;
    while (*operands == ' ')
        operands++;
    return *operands == '\0';
}

const CmdTableRow* EditCmdTableFor(const Session* session)
{
    return session != nullptr && SessIs3270(session) ? EditCmdTable3270 : EditCmdTable;
}

void EditCommandRun(Session* session, const char* text)
{
    if (session == nullptr || text == nullptr)
        return;
    SessClearStatusMsg(session);
    const size_t length = strnlen(text, EDIT_CMD_LINE_MAX + 1);
    if (length > EDIT_CMD_LINE_MAX) {
        char message[96];
        snprintf(message, sizeof message,
                 "Command starting with '%.16s...' exceeds max command string length allowed.", text);
        if (SessIs3270(session))
            MsgOutPopup(session, message);
        else
            MsgOut(session, message, 1, BEEP_HAND);
        return;
    }
    // Own copies: a command may run another line (CANCEL runs "end") and a
    // macro may hand in text it changes later.
    char line[EDIT_CMD_LINE_MAX + 1];
    memcpy(line, text, length);
    line[length] = '\0';
    char command[EDIT_CMD_LINE_MAX + 1];
    size_t i = 0;
    for (;;) {
        while (line[i] == ' ' || line[i] == ';')
            i++;
        if (line[i] == '\0')
            break;
        // The command runs to the next ';' outside a quoted string; a string
        // left open runs to the end of the line.
        const size_t start = i;
        char quote = '\0';
        for (; line[i] != '\0'; i++) {
            const char c = line[i];
            if (quote != '\0') {
                if (c == quote)
                    quote = '\0';
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == ';') {
                break;
            }
        }
        memcpy(command, line + start, i - start);
        command[i - start] = '\0';
        RunOne(session, command);
        AfterCommand(session);
    }
    AfterLine(session);
}

// What the edit layer keeps of a task that goes: its FIND parameters and
// the line commands typed but never run.
static void ReleaseTaskEditState(EditTask* task)
{
    FindParmsFree(task);
    TaskPendingLcmdsClear(task);
}

int EditCommandRunForTasks(Session* session, const char* line)
{
    EditCommandRun(session, line);
    return 0;
}

void EditCommandsInstall()
{
    TaskSetCommandRunner(EditCommandRunForTasks);
    TaskSetEditHooks({ReleaseTaskEditState, EditInsertedLinesCleanup, TaskDropPendingLcmdOf});
}

void EditSetProfileEditor(ProfileEditorOpen open)
{
    g_profileEditor = open;
}

ProfileEditorOpen EditProfileEditor()
{
    return g_profileEditor;
}

void EditViewFocusCommand(EditTask* task, bool clearCursor)
{
    if (task == nullptr)
        return;
    if (clearCursor) {
        TaskSetCursorRow(task, 0);
        TaskSetCursorCol(task, 0);
    }
    task->focusPane = FOCUS_COMMAND;
    Session* session = TaskSession(task);
    if (session != nullptr && session->frontEnd != nullptr)
        session->frontEnd->FocusCommandLine(session);
}

int CmdTop(EditTask* task)
{
    if (task == nullptr)
        return -1;
    TaskSetTopLine(task, TaskFirstLine(task));
    EditViewFocusCommand(task, false);
    TaskSetRepaint(task, 1);
    return 0;
}

int CmdBottom(EditTask* task)
{
    if (task == nullptr)
        return -1;
    EditFileReadAll(task);
    Session* session = TaskSession(task);
    TaskSetTopLine(task, TaskLastLine(task));
    TaskSetCursorRow(task, 1);
    // The view steps back so that the bottom-of-file line stands in the last
    // usable row: rows less one, counted in records in hex mode; ryx3270's
    // ruler row takes one row of its body.
    int rows = session != nullptr ? SessRows(session) : 1;
    if (session != nullptr && SessIs3270(session) && TaskRulerOn(task))
        rows--;
    if (TaskHexMode(task))
        rows /= TaskHexLinesPerRecord(task) + 1;
    LineRecord* top = TaskTopLine(task);
    for (int step = 1; step < rows && top != nullptr; step++) {
        LineRecord* above = VisibleLineAbove(top);
        if (above == nullptr)
            break;
        top = above;
    }
    TaskSetTopLine(task, top);
    EditViewFocusCommand(task, true);
    TaskSetRepaint(task, 1);
    return 0;
}
