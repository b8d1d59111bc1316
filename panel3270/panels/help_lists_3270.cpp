// ryx3270's help over the shared help texts and tables (shell/help_topics).
#include "panel3270/panels/help_lists_3270.h"

// Before windows.h, whose WinHelp constants reuse a name of its operand kinds.
#include "shell/help_topics.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/messages.h"
#include "core/platform.h"
#include "core/session.h"
#include "core/variables.h"
#include "edit/command_processor.h"
#include "filelist/file_list_cmd.h"
#include "panel3270/frame/context_3270.h"
#include "panel3270/panels/dialog_panel.h"
#include "panel3270/frame/global_cmd_3270.h"
#include "panel3270/panels/prop_sheet_3270.h"
#include "shell/command_route.h"
#include "shell/frame_stack.h"
#include "shell/frame_view.h"

#ifdef HELP_CONTEXT
#undef HELP_CONTEXT
#endif

namespace r3270 {

// Serves HELP on the character screen from the shared help tables. The contents list and the
// panel-to-topic map are each derived once from the shared ones by dropping, replacing and adding
// rows. An operand of HELP leads to a browsed file, to context help or to a topic, and topics end
// in HelpProcessStart, which starts another process through g_start. The list panels put their
// rows into numbered session variables, and their commits read the line commands back from
// ZLISTLCMD.N. HelpLists3270Install has to run first, since it hands over the contents list and
// ties panel names to launchers and commits.
const char* const QrfFileListLineCmdList3270[] = {
    "Introduction", "B", "C", "D", "E", "I", "M", "P", "R", "S", "U", "X", "",
};

namespace {

// --- This program's tables, made from ryxgui's by their differences ---

constexpr const char* kTocOwnTexts[][2] = {
    {"TOPIC: Command Options for RYXGUI.EXE", "TOPIC: Command Options for RYX3270.EXE"},
};
// Chapters this program has not, each with its topics.
constexpr const char* kTocDroppedChapters[] = {"CHAPTER: Graphical User Interface", "CHAPTER: Main Menu"};
// Topics this program adds: {after this row, the new row}.
constexpr const char* kTocAdded[][2] = {
    {"TOPIC: QUERY", "TOPIC: QUEUEMACRO"},
};

// Walks the shared list once and keeps the pointers it finds, so the texts themselves are not
// copied. The result ends with an empty text, like the list it comes from, because readers stop
// there.
std::vector<const char*> BuildToc()
{
    std::vector<const char*> rows;
    // Stays set from a dropped chapter's heading to the next heading, so the topics below go with
    // their chapter. Rows before the first chapter are kept.
    bool dropping = false;
    for (int i = 0; HelpTocList[i][0] != '\0'; i++) {
        const char* row = HelpTocList[i];
        // Nine is the length of "CHAPTER: " with its blank. The flag is worked out before the row
        // is stored, so the heading of a dropped chapter disappears too.
        if (strncmp(row, "CHAPTER: ", 9) == 0) {
            dropping = false;
            for (const char* dropped : kTocDroppedChapters)
                dropping = dropping || strcmp(row, dropped) == 0;
        }
        if (dropping)
            continue;
        // A replacement keeps the row's position. It comes before the search for added rows, so an
        // added row is matched against the text as this program shows it.
        for (const auto& own : kTocOwnTexts)
            if (strcmp(row, own[0]) == 0)
                row = own[1];
        rows.push_back(row);
        // The new row follows its anchor directly: "TOPIC: QUERY" is stored first and "TOPIC:
        // QUEUEMACRO" right after it. If the anchor is absent or lies in a dropped chapter, the
        // new row is not added.
        for (const auto& added : kTocAdded)
            if (strcmp(row, added[0]) == 0)
                rows.push_back(added[1]);
    }
    rows.push_back("");
    return rows;
}

// Panels ryxgui has and this program has not.
constexpr const char* kMapDropped[] = {"CLRMODE", "CLRNEW", "CLRTYPE", "CONVV1",   "CONVV2",   "CONVF1", "CONVF2",
                                       "CONVF3",  "CONVF4", "CONVC1",  "EDOPT",    "EDOPTGEN", "FILTERS", "FILTERS2",
                                       "IMPORT",  "PROJOPEN", "VARS2", "WORDNEW",  "WORDS"};
// Panels only this program has.
constexpr DialogHelpRow kMapAdded[] = {
    {"CLRLIST", "COLORIZATION", "GENERAL"}, {"CLRWORDNEW", "COLORIZATION", "GENERAL"},
    {"CLRWORDS", "COLORIZATION", "GENERAL"}, {"CONVERT4", "CONVERT", "GPCMD"},
    {"CONVERT5", "CONVERT", "GPCMD"},       {"COPYL", "COPYL", "EPCMD"},
    {"PSTLLIST", "PRINTSTYLE", "GPCMD"},    {"PROJADD", "PROJECTLIST", "GPCMD"},
    {"PROJLIST", "PROJECTLIST", "GPCMD"},   {"VAREDIT", "DIALOGTEST", "GPCMD"},
    {"VARFIND", "DIALOGTEST", "GPCMD"},
};

// Copies the shared rows whose panel is not in kMapDropped, then appends this program's own. Names
// are compared exactly, so the tables have to agree in case.
std::vector<DialogHelpRow> BuildMap()
{
    std::vector<DialogHelpRow> rows;
    for (const DialogHelpRow* row = DialogHelpMap; row->dialog != nullptr; row++) {
        bool dropped = false;
        for (const char* name : kMapDropped)
            dropped = dropped || strcmp(row->dialog, name) == 0;
        if (!dropped)
            rows.push_back(*row);
    }
    rows.insert(rows.end(), std::begin(kMapAdded), std::end(kMapAdded));
    // The row with the null dialog ends the table for its readers and has to stay last, so further
    // rows belong before it.
    rows.push_back({nullptr, nullptr, nullptr});
    return rows;
}

// --- Services ---

int SystemStart(Session* session, const char* args)
{
    // Returns -1 when the program's own path cannot be found. Otherwise the result of the start is
    // passed on, and HelpProcessStart takes 0 as started and anything else as a failure.
    char program[PLAT_PATH_MAX];
    if (!PlatProgramPath(program, sizeof program))
        return -1;
    return FrameViewGet()->StartSessionProcess(session, HelpProcessCommandLine(program, args).c_str());
}

// Holds the function that really starts a help process. It is never null, because HelpStartHookSet
// turns null back into SystemStart.
HelpStartFn g_start = SystemStart;

// Which search the TOCFIND commit runs: the panel's FIND or HELPTOCRFIND.
bool g_rfind = false;

// Turns a null value into an empty text, so callers can compare, convert or build strings without
// a check of their own.
std::string Var(Session* session, const std::string& name)
{
    const char* value = VarGetValue(session, name.c_str());
    return value != nullptr ? value : "";
}

void SetVar(Session* session, const std::string& name, const std::string& value)
{
    VarSetValue(session, name.c_str(), value.c_str());
}

std::string Upper(std::string s)
{
    // The cast to unsigned char matters: toupper is undefined for negative values, which a plain
    // char above 127 may have.
    for (char& c : s)
        c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    return s;
}

std::string HelpFolder(Session* session) { return HelpFolderOf(VarGetValue(session, "ZPATH.HELP")); }

void BrowseHelpFile(Session* session, const std::string& file)
{
    // Folder and file name are joined without a separator, so the folder text must already end in
    // one. The command is posted, so the file opens through the command route and not inside this
    // call.
    CmdPost(session, ("browse " + HelpFolder(session) + file).c_str());
}

bool TopKindIs(Session* session, const char* kind)
{
    // An empty stack gives false. The kinds are compared as text, not as pointers.
    const char* top = DlgStkTopKind(session);
    return top != nullptr && strcmp(top, kind) == 0;
}

// Rows are numbered from 1 and the count goes into index 0: two rows under "HelpTOC" fill
// HelpTOC.List.1 and .2 and set HelpTOC.List.0 to "2". Entries of an earlier, longer list are not
// cleared, so readers must go by the count.
void FillRows(Session* session, const std::string& stem, const std::vector<std::string>& rows)
{
    for (size_t i = 0; i < rows.size(); i++)
        SetVar(session, stem + ".List." + std::to_string(i + 1), rows[i]);
    SetVar(session, stem + ".List.0", std::to_string(rows.size()));
}

// The quick references: the key, the variable stem and the panel.
struct QrfPanel {
    const char* key;
    const char* stem;
    const char* panel;
};
constexpr QrfPanel kQrfPanels[] = {
    {"GPCMD", "QrfGPcmd", "qrfgpcmd"}, {"EPCMD", "QrfEPcmd", "qrfepcmd"}, {"FPCMD", "QrfFPcmd", "qrffpcmd"},
    {"ELCMD", "QrfELcmd", "qrfelcmd"}, {"FLCMD", "QrfFLcmd", "qrfflcmd"},
};

// Ignores case and returns a pointer into the constant table, or null for an unknown key. The
// callers use that null to refuse the key before they touch a variable.
const QrfPanel* QrfOf(const char* key)
{
    for (const QrfPanel& p : kQrfPanels)
        if (_stricmp(p.key, key) == 0)
            return &p;
    return nullptr;
}

void QrfShow(Session* session, const char* key)
{
    const QrfPanel* panel = QrfOf(key);
    if (session == nullptr || panel == nullptr)
        return;
    // The rows have to be in their variables before the panel runs.
    FillRows(session, panel->stem, QrfRows(key));
    DialogRun(session, panel->panel);
}

// Context help of a "dialog" frame; true when a topic was opened (nothing
// more to do).
bool DialogContextHelp(Session* session, const std::string& name)
{
    // These panels edit one property of whatever sheet is open, so their topic comes from the
    // sheet, with the property being edited as subtopic. The names are compared exactly, which is
    // why the caller passes the name in upper case.
    static const char* const kSheetPanels[] = {"PSBOOL", "PSCHOICE", "PSLIST", "PSNUMBER", "PSSTRING"};
    bool sheetPanel = false;
    for (const char* p : kSheetPanels)
        sheetPanel = sheetPanel || name == p;
    if (sheetPanel) {
        if (auto* sheet = static_cast<PropSheet*>(SessGetPropSheet(session))) {
            HelpShowTopic(session, sheet->helpFile.c_str(), sheet->helpTopic.c_str(), sheet->editing.c_str());
            return true;
        }
    } else if (const DialogHelpRow* row = DialogHelpFind(DialogHelpMap3270(), name.c_str())) {
        HelpShowTopic(session, HelpFileOfKey(row->key).c_str(), row->topic, nullptr);
        return true;
    }
    // Reached when the map has no row for the panel, and also for a property panel without an open
    // sheet. The panel is taken off the stack and shown again, so that it is displayed with the
    // message.
    MsgOutFmt(session, 0, BEEP_NONE, "There is no context specific help for dialog '%s'.", name.c_str());
    ::DlgStkPop(session);
    PanelShowAgain(session, "dialog", name.c_str());
    return false;
}

} // namespace

const char* const* HelpTocList3270()
{
    // Built at the first call and kept for the life of the process, so the returned pointer stays
    // valid and can be handed to HelpTocListSet.
    static const std::vector<const char*> rows = BuildToc();
    return rows.data();
}

const DialogHelpRow* DialogHelpMap3270()
{
    static const std::vector<DialogHelpRow> rows = BuildMap();
    return rows.data();
}

// --- HELP ---

void HelpCommand(Session* session, const char* operand)
{
    if (session == nullptr)
        return;
    const HelpOperand parsed = HelpOperandParse(operand);
    switch (parsed.kind) {
    case HELP_FAQ:
        BrowseHelpFile(session, "help_faq.txt");
        return;
    case HELP_LICENSE:
        BrowseHelpFile(session, "help_license.txt");
        return;
    case HELP_README:
        BrowseHelpFile(session, "rdme_" + parsed.text + ".txt");
        return;
    case HELP_CTAGS:
        BrowseHelpFile(session, "ctags_" + parsed.text + ".txt");
        return;
    case HELP_CONTEXT:
        HelpForContext(session);
        return;
    case HELP_WORD:
        break;
    }
    // The index found here also selects the file in HelpCommandFiles, so the order edit, global,
    // file list must match that array. A negative index means that no table has the word.
    const CmdTableRow* const tables[3] = {EditCmdTable3270, GlobalCmdTable3270, FileListCmdTable};
    const int table = HelpTableOfWord(session, tables, parsed.text.c_str());
    if (table >= 0) {
        HelpShowTopic(session, HelpCommandFiles[table], parsed.text.c_str(), nullptr);
        return;
    }
    MsgOutFmt(session, 0, BEEP_NONE, "'%s' is not a primary command, no HELP available.", operand);
    // A menu panel is shown again under the message.
    if (TopKindIs(session, FRAME_MENU)) {
        // The dummy frame lies above the menu, so that the resume returns to the menu instead of
        // leaving it.
        r3270::DlgStkPush(session, FRAME_DIALOG, "dummy");
        r3270::DlgStkResume(session);
    }
}

void HelpForContext(Session* session)
{
    if (session == nullptr)
        return;
    // Only decides about the closing message. It is cleared for a menu, for a dialog that has
    // already given its own message, and for a task.
    bool nothingShown = true;
    const DlgStkFrame* top = DlgStkTop(session);
    const std::string kind = top != nullptr ? top->kind.c_str() : "";
    if (kind == FRAME_MENU) {
        nothingShown = false;
    } else if (kind == FRAME_DIALOG) {
        // True means that a topic was opened and nothing else may follow. After false the panel
        // has been shown again, and only the menu style below is still looked at.
        if (DialogContextHelp(session, Upper(top->name.c_str())))
            return;
        nothingShown = false;
    } else if (kind == FRAME_FILELIST) {
        HelpShowTopic(session, "help_gpcmd.txt", "File List", nullptr);
        return;
    } else if (kind == FRAME_TASK) {
        HelpShowTopic(session, "help_general.txt", "Edit Window", nullptr);
        nothingShown = false;
    }
    if (Var(session, "ZMENUSTYLE") != "Windows GUI") {
        CmdPost(session, "menu help");
        return;
    }
    if (nothingShown)
        MsgOut(session,
               "No context specific help available for current context, click on main menu HELP for access to online "
               "help and other documentation.",
               0, BEEP_NONE);
}

void HelpShowTopic(Session* session, const char* file, const char* topic, const char* subtopic)
{
    // An empty subtopic counts as none. Context help passes the sheet's current property without
    // checking that there is one.
    const char* sub = subtopic != nullptr && subtopic[0] != '\0' ? subtopic : nullptr;
    HelpProcessStart(session, HelpTopicArgs(HelpFolder(session), file, topic, sub).c_str());
}

void HelpProcessStart(Session* session, const char* args)
{
    if (session == nullptr || args == nullptr)
        return;
    // The frame is pushed before the start and used up by the resume below, which also runs when
    // the start failed. The view that was on top therefore comes back in either case.
    r3270::DlgStkPush(session, FRAME_TASK, "help");
    if (g_start(session, args) != 0)
        MsgOut(session, "Unable to create new process for HELP.", 0, BEEP_NONE);
    r3270::DlgStkResume(session);
}

// --- Table of contents ---

void DlgHelpToc(Session* session)
{
    if (session == nullptr)
        return;
    std::vector<std::string> rows;
    for (int i = 0; i < HelpTocCount(); i++)
        rows.push_back(HelpTocDisplayText(i));
    // HelpTOC.List.Top is left alone here, so a position set by a search or by an opened topic
    // survives when the list is built again.
    FillRows(session, "HelpTOC", rows);
    DialogRun(session, "helptoc");
}

void DlgHelpTocCommit(Session* session)
{
    // A missing or empty count converts to 0, and the loop is skipped.
    const int n = atoi(Var(session, "HelpTOC.List.0").c_str());
    bool first = true;
    for (int i = 1; i <= n; i++) {
        const std::string lcmdName = "ZLISTLCMD." + std::to_string(i);
        const std::string lcmd = Upper(Var(session, lcmdName));
        if (lcmd.empty())
            continue;
        // Only the first letter is tested, so "S1" passes as S. A refusal ends the walk: topics of
        // earlier rows are already open, and later rows are not looked at.
        if (lcmd[0] != 'S') {
            MsgOutFmt(session, 0, BEEP_NONE, "'%s' line command not supported in this list", lcmd.c_str());
            ::DlgStkPop(session);
            CmdPost(session, "DIALOG HELPTOC");
            return;
        }
        const std::string text = Var(session, "HelpTOC.List." + std::to_string(i));
        int top = 0;
        if (first) {
            // The displayed text may be indented, while the lookup wants the bare title. A text of
            // blanks only is looked up as empty, and a title that is not found gives row 0.
            const size_t start = text.find_first_not_of(' ');
            top = HelpTocIndexOfTitle(start == std::string::npos ? "" : text.substr(start));
            if (top < 0)
                top = 0;
        }
        first = false;
        SetVar(session, "HelpTOC.List.Top", std::to_string(top));
        // Cleared once accepted, so that the same S does not open its topic again at the next
        // commit.
        SetVar(session, lcmdName, "");
        HelpProcessStart(session, HelpTocBrowseArgs(HelpFolder(session), text).c_str());
    }
}

void DlgTocFind(Session* session)
{
    // Opening the panel is what switches back to FIND. After HELPTOCRFIND the flag stays set until
    // then.
    g_rfind = false;
    DialogRun(session, "tocfind");
}

void DlgTocFindCommit(Session* session)
{
    HelpTocSearch* state = HelpTocSearchState();
    int row = -1;
    // The call with two arguments is the shared search, not this program's HelpTocRfind(Session*).
    // FIND takes its text from the panel, while RFIND depends on what the search state remembers.
    const TocSearchResult found = g_rfind ? HelpTocRfind(state, &row)
                                          : HelpTocFind(state, Var(session, "TocFind.Find").c_str(), &row);
    if (found == TOC_HIT)
        SetVar(session, "HelpTOC.List.Top", std::to_string(row));
    else if (found == TOC_EMPTY)
        MsgOut(session,
               g_rfind ? "Table of Contents, RFIND requires previous FIND."
                       : "Table of Contents, FIND command requires string.",
               0, BEEP_NONE);
    else if (g_rfind)
        MsgOut(session, "RFIND at end of Table of Contents, press RFIND again to resume search at top.", 0, BEEP_NONE);
    else
        MsgOutFmt(session, 0, BEEP_NONE, "Table of Contents, string '%s' not found.", state->lastFind.c_str());
    // FIND was committed from its own panel, so resuming goes back to the view below it. RFIND has
    // no panel: the frame on top is popped and the contents list is opened again, which makes a
    // new top row visible.
    if (!g_rfind) {
        r3270::DlgStkResume(session);
        return;
    }
    ::DlgStkPop(session);
    CmdPost(session, "DIALOG HELPTOC");
}

void HelpTocRfind(Session* session)
{
    if (session == nullptr)
        return;
    g_rfind = true;
    DlgTocFindCommit(session);
}

// --- Quick references ---

std::vector<std::string> QrfRows(const char* key)
{
    // A null key is treated as empty and so gets the empty list at the end.
    const std::string k = Upper(key != nullptr ? key : "");
    if (k == "ELCMD")
        return QrfListRows(QrfEditLineCmdList);
    if (k == "FLCMD")
        return QrfListRows(QrfFileListLineCmdList3270);
    if (k == "GPCMD")
        return QrfCommandRows(GlobalCmdTable3270, false);
    if (k == "EPCMD")
        return QrfCommandRows(EditCmdTable3270, false, {".", ":", "&"});
    if (k == "FPCMD")
        return QrfCommandRows(FileListCmdTable, true);
    return {};
}

// The panel chain takes launchers that receive only the session, so each of these fixes one key.
// The commits further down do the same.
void DlgQrfGPcmd(Session* session) { QrfShow(session, "GPCMD"); }
void DlgQrfEPcmd(Session* session) { QrfShow(session, "EPCMD"); }
void DlgQrfFPcmd(Session* session) { QrfShow(session, "FPCMD"); }
void DlgQrfELcmd(Session* session) { QrfShow(session, "ELCMD"); }
void DlgQrfFLcmd(Session* session) { QrfShow(session, "FLCMD"); }

// Handles the rows in order and starts one help process for each S. An unknown key returns before
// any variable is read.
void QrfListCommit(Session* session, const char* key)
{
    if (session == nullptr || QrfOf(key) == nullptr)
        return;
    const std::string stem = std::string("QRF") + key + ".List.";
    const int n = atoi(Var(session, stem + "0").c_str());
    for (int i = 1; i <= n; i++) {
        const std::string lcmdName = "ZLISTLCMD." + std::to_string(i);
        const std::string lcmd = Upper(Var(session, lcmdName));
        if (lcmd.empty())
            continue;
        // As in the table of contents, only the first letter counts and a refusal ends the walk,
        // with earlier topics already open.
        if (lcmd[0] != 'S') {
            MsgOutFmt(session, 0, BEEP_NONE, "'%s' line command not supported in this list", lcmd.c_str());
            ::DlgStkPop(session);
            GlobalCmdExecute(session, (std::string("DIALOG QRF") + key).c_str());
            return;
        }
        const std::string topic = Var(session, stem + std::to_string(i));
        HelpShowTopic(session, HelpFileOfKey(key).c_str(), topic.c_str(), nullptr);
        SetVar(session, lcmdName, "");
    }
}

namespace {

void QrfGPcmdCommit(Session* session) { QrfListCommit(session, "GPCMD"); }
void QrfEPcmdCommit(Session* session) { QrfListCommit(session, "EPCMD"); }
void QrfFPcmdCommit(Session* session) { QrfListCommit(session, "FPCMD"); }
void QrfELcmdCommit(Session* session) { QrfListCommit(session, "ELCMD"); }
void QrfFLcmdCommit(Session* session) { QrfListCommit(session, "FLCMD"); }

// Ties a panel's name to its launcher and commit, so both are registered from one row and neither
// can be forgotten for a new panel.
struct HelpPanelRow {
    const char* name;
    PanelLaunchFn launch;
    DialogCommitFn commit;
};
constexpr HelpPanelRow kHelpPanels[] = {
    {"HELPTOC", DlgHelpToc, DlgHelpTocCommit},     {"TOCFIND", DlgTocFind, DlgTocFindCommit},
    {"QRFGPCMD", DlgQrfGPcmd, QrfGPcmdCommit},      {"QRFEPCMD", DlgQrfEPcmd, QrfEPcmdCommit},
    {"QRFFPCMD", DlgQrfFPcmd, QrfFPcmdCommit},      {"QRFELCMD", DlgQrfELcmd, QrfELcmdCommit},
    {"QRFFLCMD", DlgQrfFLcmd, QrfFLcmdCommit},
};

} // namespace

void HelpStartHookSet(HelpStartFn start) { g_start = start != nullptr ? start : SystemStart; }

void HelpLists3270Install()
{
    // The shared contents functions get this program's list before any help panel can be launched,
    // since row numbers and titles must come from the same list.
    HelpTocListSet(HelpTocList3270());
    for (const HelpPanelRow& row : kHelpPanels) {
        DialogChain3270SetLaunch(row.name, row.launch);
        DialogCommitSetHandler(row.name, row.commit);
    }
}

} // namespace r3270
