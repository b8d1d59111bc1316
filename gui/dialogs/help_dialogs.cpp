// ryxgui's help: HELP, context help, topics in a new process, the table of
// contents, the quick references and the search of the help files.
#include "gui/dialogs/help_dialogs.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/command_tables.h"
#include "core/messages.h"
#include "core/platform.h"
#include "core/session.h"
#include "core/variables.h"
#include "edit/command_processor.h"
#include "filelist/dir_list.h"
#include "filelist/file_list.h"
#include "filelist/file_list_cmd.h"
#include "gui/dialogs/dialog_run.h"
#include "gui/frame/global_cmd.h"
#include "shell/frame_stack.h"
#include "shell/frame_view.h"
#include "shell/help_topics.h"

namespace {

// Shared by the quick references and the table of contents.
constexpr const char* kMustSelect = "Must select one item before applying operation.";

std::string HelpFolder(Session* session)
{
    return HelpFolderOf(VarGetValue(session, "ZPATH.HELP"));
}

void PostBuilt(Session* session, const std::string& text)
{
    GuiRunCommand(session, text.c_str(), 1);
}

// The old frame is popped first, because the command puts the dialog up anew and would otherwise
// leave two frames for it.
void Reshow(Session* session, const char* dialogCommand)
{
    DlgStkPop(session);
    GuiRunCommand(session, dialogCommand, 1);
}

// The file name is joined on without a separator, so the folder text has to end with its own.
void BrowseHelpFile(Session* session, const std::string& file)
{
    PostBuilt(session, "browse " + HelpFolder(session) + file);
}

void SetInt(Session* session, const std::string& name, int value)
{
    VarSetValue(session, name.c_str(), std::to_string(value).c_str());
}

// The list variables of a dialog stem: rows 1..n, the count, the popup.
void FillList(Session* session, const char* stem, const std::vector<std::string>& rows)
{
    // For the stem "HelpTOC" the rows become HelpTOC.List.1, HelpTOC.List.2 and so on, with the
    // count in HelpTOC.List.0.
    std::string base = std::string(stem) + ".List.";
    for (size_t i = 0; i < rows.size(); i++)
        VarSetValue(session, (base + std::to_string(i + 1)).c_str(), rows[i].c_str());
    SetInt(session, base + "0", static_cast<int>(rows.size()));
    // Cleared so that an answer from an earlier showing is not taken for a new one;
    // DlgHelpTocReply looks at this variable before the button.
    VarSetValue(session, (std::string(stem) + ".Popup.Reply").c_str(), "");
    VarSetValue(session, (std::string(stem) + ".Popup.0").c_str(), "1");
    VarSetValue(session, (std::string(stem) + ".Popup.1").c_str(), "Browse");
}

// Only result 0 reaches the reply function; the other results get the common handling.
void RunListDialog(Session* session, const char* name, void (*reply)(Session*))
{
    int result = DialogRun(session, name);
    if (result == 0)
        reply(session);
    else
        DlgResultDefault(session, result);
}

// --- Quick references ---------------------------------------------------------------

struct QrfList {
    const char* stem;   // variable stem and, upper-cased, the dialog name
    const char* file;   // the help file of its topics
    const char* reshow; // the command that shows it again
};

// Each of these rows serves both the showing and the reply of one quick reference, so stem, help
// file and command stay matched.
constexpr QrfList kQrfGP = {"QrfGPcmd", "help_gpcmd.txt", "DIALOG QRFGPCMD"};
constexpr QrfList kQrfEP = {"QrfEPcmd", "help_epcmd.txt", "DIALOG QRFEPCMD"};
constexpr QrfList kQrfFP = {"QrfFPcmd", "help_fpcmd.txt", "DIALOG QRFFPCMD"};
constexpr QrfList kQrfEL = {"QrfELcmd", "help_elcmd.txt", "DIALOG QRFELCMD"};
constexpr QrfList kQrfFL = {"QrfFLcmd", "help_flcmd.txt", "DIALOG QRFFLCMD"};

// Reply.0 holds the number of selected rows and Reply.1 the first of them, which is the only one
// used. Its text is passed on as the topic, so the rows must start from names the help file knows.
void QrfReply(Session* session, const QrfList& list)
{
    std::string stem = list.stem;
    if (VarGetInt(session, (stem + ".List.Reply.0").c_str()) <= 0) {
        MsgOut(session, kMustSelect, 1, BEEP_ASTERISK);
        Reshow(session, list.reshow);
        return;
    }
    HelpShowTopic(session, list.file, VarGetValue(session, (stem + ".List.Reply.1").c_str()), nullptr);
}

void QrfShow(Session* session, const QrfList& list, const std::vector<std::string>& rows, void (*reply)(Session*))
{
    if (session == nullptr)
        return;
    FillList(session, list.stem, rows);
    // Variables use the stem as written, the dialog its lower-case form: "QrfGPcmd" runs
    // "qrfgpcmd".
    std::string name = list.stem;
    for (char& c : name)
        c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
    RunListDialog(session, name.c_str(), reply);
}

// --- Table of contents ------------------------------------------------------------

void TocTopAt(Session* session, int row)
{
    // A negative row, the mark for no row, becomes 0, the top of the list.
    SetInt(session, "HelpTOC.List.Top", row < 0 ? 0 : row);
}

void TocBrowse(Session* session)
{
    if (VarGetInt(session, "HelpTOC.List.Reply.0") <= 0) {
        MsgOut(session, kMustSelect, 1, BEEP_ASTERISK);
        Reshow(session, "DIALOG HELPTOC");
        return;
    }
    // The leading blanks are stripped only to look up the title, so "   Edit" is searched as
    // "Edit". The browse arguments get the row as it was selected. The list position is stored as
    // well, so that the next showing can start at this title.
    std::string selected = VarGetValue(session, "HelpTOC.List.Reply.1");
    size_t start = selected.find_first_not_of(' ');
    TocTopAt(session, HelpTocIndexOfTitle(start == std::string::npos ? "" : selected.substr(start)));
    HelpProcessStart(session, HelpTocBrowseArgs(HelpFolder(session), selected).c_str());
}

// Runs a second dialog on top of the table of contents, so it ends with DlgStkResume to go back to
// it, where TocRfind, which has no dialog of its own, uses Reshow.
void TocFind(Session* session)
{
    int result = DialogRun(session, "tocfind");
    if (result == 1) {
        MsgOut(session, "No HELP available for this dialog.", 1, BEEP_ASTERISK);
        DlgStkResume(session);
        return;
    }
    // Result 2 leaves the frame stack alone; the other results that are not 0 resume the frame
    // below.
    if (result != 0) {
        if (result != 2)
            DlgStkResume(session);
        return;
    }
    int row = -1;
    std::string text = VarGetValue(session, "TocFind.Find");
    // The search state is shared with TocRfind, which continues from the text and place kept
    // there. The row is used only when the search succeeds.
    TocSearchResult found = HelpTocFind(HelpTocSearchState(), text.c_str(), &row);
    if (found == TOC_EMPTY)
        MsgOut(session, "Table of Contents, FIND command requires string.", 1, BEEP_ASTERISK);
    else if (found == TOC_NOT_FOUND)
        MsgOutFmt(session, 1, BEEP_ASTERISK, "Table of Contents, string '%s' not found.",
                  HelpTocSearchState()->lastFind.c_str());
    else
        TocTopAt(session, row);
    DlgStkResume(session);
}

// Takes no text from the dialog: it repeats the last FIND out of the shared search state, and
// reports it when there was none.
void TocRfind(Session* session)
{
    int row = -1;
    TocSearchResult found = HelpTocRfind(HelpTocSearchState(), &row);
    if (found == TOC_EMPTY)
        MsgOut(session, "Table of Contents, RFIND requires previous FIND.", 1, BEEP_ASTERISK);
    else if (found == TOC_NOT_FOUND)
        MsgOut(session, "RFIND at end of Table of Contents, press RFIND again to resume search at top.", 1,
               BEEP_ASTERISK);
    else
        TocTopAt(session, row);
    // Runs after all three outcomes, and after the top row is stored, so that a hit is in place
    // when the list is shown again.
    Reshow(session, "DIALOG HELPTOC");
}

} // namespace

// --- HELP -------------------------------------------------------------------------

void HelpCommand(Session* session, const char* operand)
{
    // The operand is sorted into a kind first. The fixed kinds return from the switch; only
    // HELP_WORD goes on to the command tables.
    if (session == nullptr)
        return;
    HelpOperand parsed = HelpOperandParse(operand);
    switch (parsed.kind) {
    case HELP_FAQ: HelpFaq(session); return;
    case HELP_LICENSE: HelpLicenseText(session); return;
    case HELP_README: HelpReadme(session, parsed.text.c_str()); return;
    case HELP_CTAGS: HelpCtags(session, parsed.text.c_str()); return;
    case HELP_CONTEXT: HelpForContext(session); return;
    case HELP_WORD: break;
    }
    // The order matters: the index found here also picks the help file from HelpCommandFiles, so
    // both arrays must change together. Index 1, for example, stands for GlobalCmdTable and for
    // HelpCommandFiles[1].
    const CmdTableRow* const tables[3] = {EditCmdTable, GlobalCmdTable, FileListCmdTable};
    int table = HelpTableOfWord(session, tables, parsed.text.c_str());
    if (table < 0) {
        // Shows the operand as it was typed, not the parsed word.
        MsgOutFmt(session, 1, BEEP_ASTERISK, "'%s' is not a primary command, no HELP available.", operand);
        return;
    }
    HelpShowTopic(session, HelpCommandFiles[table], parsed.text.c_str(), nullptr);
}

// Chooses the help by the kind of the top frame. An empty stack gives an empty kind, which matches
// none of the tests and ends at the general message.
void HelpForContext(Session* session)
{
    const DlgStkFrame* top = DlgStkTop(session);
    const char* kind = top != nullptr ? top->kind.c_str() : "";
    if (strcmp(kind, FRAME_DIALOG) == 0) {
        // A copy is needed, as Reshow below pops the frame that top points to while the name is
        // still in use. Upper case is the form passed to HelpForDialog: "font" is looked up as
        // "FONT".
        std::string name = top->name.c_str();
        for (char& c : name)
            c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
        if (HelpForDialog(session, name.c_str()))
            return;
        MsgOutFmt(session, 1, BEEP_ASTERISK, "There is no context specific help for dialog '%s'.\n", name.c_str());
        // The dialog asked about has already ended its run, so when no help is found it has to be
        // run again by command.
        Reshow(session, ("dialog " + name).c_str());
        return;
    }
    if (strcmp(kind, FRAME_FILELIST) == 0) {
        HelpShowTopic(session, "help_gpcmd.txt", "File List", nullptr);
        return;
    }
    if (strcmp(kind, FRAME_TASK) == 0) {
        HelpShowTopic(session, "help_general.txt", "Edit Window", nullptr);
        return;
    }
    MsgOut(session,
           "There is no context specific help available for the current context, click on main menu HELP for "
           "access to online help and other documentation.",
           1, BEEP_ASTERISK);
}

// Gives no message when the dialog has no row in the map; the false result leaves that to the
// caller.
bool HelpForDialog(Session* session, const char* dialog)
{
    const DialogHelpRow* row = DialogHelpFind(DialogHelpMap, dialog);
    if (row == nullptr)
        return false;
    HelpShowTopic(session, HelpFileOfKey(row->key).c_str(), row->topic, nullptr);
    return true;
}

void HelpShowTopic(Session* session, const char* file, const char* topic, const char* subtopic)
{
    HelpProcessStart(session, HelpTopicArgs(HelpFolder(session), file, topic, subtopic).c_str());
}

void HelpProcessStart(Session* session, const char* args)
{
    // Pushed so that the DlgStkResume at the end has a frame of this call to finish and goes back
    // to the view below it. That resume runs whether or not the process started, which keeps the
    // stack balanced.
    DlgStkPush(session, FRAME_TASK, "help");
    char program[PLAT_PATH_MAX];
    // The process is tried only when the program path was found, and a return of 0 means it
    // started. Either failure leads to the same message.
    bool started = PlatProgramPath(program, sizeof program) &&
                   FrameViewGet()->StartSessionProcess(session, HelpProcessCommandLine(program, args).c_str()) == 0;
    if (!started)
        MsgOut(session, "Unable to create new process for HELP.", 1, BEEP_HAND);
    DlgStkResume(session);
}

void HelpFaq(Session* session)
{
    BrowseHelpFile(session, "help_faq.txt");
}

void HelpLicenseText(Session* session)
{
    BrowseHelpFile(session, "help_license.txt");
}

// The topic becomes part of the file name: "abc" browses rdme_abc.txt in the help folder.
void HelpReadme(Session* session, const char* topic)
{
    BrowseHelpFile(session, std::string("rdme_") + topic + ".txt");
}

void HelpCtags(Session* session, const char* topic)
{
    BrowseHelpFile(session, std::string("ctags_") + topic + ".txt");
}

// --- Table of contents ------------------------------------------------------------

void DlgHelpToc(Session* session)
{
    if (session == nullptr)
        return;
    std::vector<std::string> rows;
    // Title i lands in list row i + 1, since FillList numbers its rows from 1.
    for (int i = 0; i < HelpTocCount(); i++)
        rows.push_back(HelpTocDisplayText(i));
    FillList(session, "HelpTOC", rows);
    RunListDialog(session, "helptoc", DlgHelpTocReply);
}

// The popup's answer goes before the button. Only the first letter counts, in either case: "Find"
// searches, "Rfind" repeats the search, and anything else, an empty answer included, browses the
// selected row.
void DlgHelpTocReply(Session* session)
{
    const char* reply = VarGetValue(session, "HelpTOC.Popup.Reply");
    if (reply[0] == '\0')
        reply = VarGetValue(session, "HelpTOC.BtnPushed");
    char letter = static_cast<char>(toupper(static_cast<unsigned char>(reply[0])));
    if (letter == 'F')
        TocFind(session);
    else if (letter == 'R')
        TocRfind(session);
    else
        TocBrowse(session);
}

// --- Quick references -------------------------------------------------------------

void DlgQrfGPcmd(Session* session)
{
    // The rows come from the same GlobalCmdTable that HelpCommand searches, so a command added to
    // the table reaches both.
    QrfShow(session, kQrfGP, QrfCommandRows(GlobalCmdTable, false), DlgQrfGPcmdReply);
}

void DlgQrfEPcmd(Session* session)
{
    QrfShow(session, kQrfEP, QrfCommandRows(EditCmdTable, false, {".", ":", "&"}),
            DlgQrfEPcmdReply);
}

void DlgQrfFPcmd(Session* session)
{
    QrfShow(session, kQrfFP, QrfCommandRows(FileListCmdTable, true), DlgQrfFPcmdReply);
}

void DlgQrfELcmd(Session* session)
{
    // The two line-command references are built from lists of their own, not from the command
    // tables, and HelpCommand does not search them.
    QrfShow(session, kQrfEL, QrfListRows(QrfEditLineCmdList), DlgQrfELcmdReply);
}

void DlgQrfFLcmd(Session* session)
{
    QrfShow(session, kQrfFL, QrfListRows(QrfFileListLineCmdList), DlgQrfFLcmdReply);
}

// RunListDialog calls a reply with the session alone, so each of these small functions supplies
// the list that its dialog was shown with.
void DlgQrfGPcmdReply(Session* session) { QrfReply(session, kQrfGP); }
void DlgQrfEPcmdReply(Session* session) { QrfReply(session, kQrfEP); }
void DlgQrfFPcmdReply(Session* session) { QrfReply(session, kQrfFP); }
void DlgQrfELcmdReply(Session* session) { QrfReply(session, kQrfEL); }
void DlgQrfFLcmdReply(Session* session) { QrfReply(session, kQrfFL); }

// --- Help index -------------------------------------------------------------------

void DlgHelpIx(Session* session)
{
    if (session == nullptr)
        return;
    // No list variables are filled before the run, so this dialog does not go through QrfShow or
    // FillList.
    int result = DialogRun(session, "HelpIx");
    if (result == 0)
        DlgHelpIxReply(session);
    else
        DlgResultDefault(session, result);
}
