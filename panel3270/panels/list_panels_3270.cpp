// Print-style, user-command and key-mapping panels of ryx3270, and the row
// helpers of its list panels.
#include "panel3270/panels/list_panels_3270.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

#include "core/messages.h"
#include "core/session.h"
#include "core/variables.h"
#include "panel3270/frame/context_3270.h"
#include "panel3270/panels/dialog_panel.h"
#include "panel3270/frame/global_cmd_3270.h"
#include "panel3270/panels/project_panels_3270.h"
#include "panel3270/panels/prop_sheet_3270.h"
#include "panel3270/panels/recent_vars_panels_3270.h"
#include "panel3270/frame/screen_model.h"
#include "shell/command_route.h"
#include "shell/frame_stack.h"
#include "shell/key_mapping.h"
#include "shell/print_styles.h"
#include "shell/profile_object_list.h"
#include "shell/user_commands.h"

namespace r3270 {

namespace {

// Runs the list panels for print styles and user commands and the panels for key mappings. A
// launcher copies the objects into numbered session variables and shows the panel; the commit
// walks the rows, acts on the line commands in ZLISTLCMD.N and decides whether the list is built
// again. Print styles share g_style: it is filled before the property sheet opens and changed by
// PrnStyleApply3270 while the sheet is in use. The user-command editor works through the UserCmd2
// variables instead. ListPanels3270Install connects these functions to their panel names and must
// run before the panels are used.
std::string Upper(std::string s)
{
    for (char& c : s)
        c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    return s;
}

// Line commands use the same numbering from 1 as the rows of the list, so one index serves both.
std::string LineCmdVar(int i)
{
    return "ZLISTLCMD." + std::to_string(i);
}

// The C and R line commands of the object lists: the copy or rename panel
// with the object's name.
void ObjectPanel(Session* session, const char* kind, const char* title, const std::string& name)
{
    // The kind serves as variable prefix and as panel name: "COPYOBJ" sets ZCOPYOBJ.TITLE and
    // COPYOBJ.FROM, empties COPYOBJ.TO and posts DIALOG COPYOBJ. Emptying TO keeps the target of
    // an earlier copy from showing up again.
    const std::string k = kind;
    VarSetValue(session, ("Z" + k + ".TITLE").c_str(), title);
    VarSetValue(session, (k + ".FROM").c_str(), name.c_str());
    VarSetValue(session, (k + ".TO").c_str(), "");
    CmdPost(session, ("DIALOG " + k).c_str());
}

void SayNotSupported(Session* session, const std::string& cmd)
{
    MsgOutFmt(session, 0, BEEP_EXCLAMATION, "'%s' line command not supported in this list", cmd.c_str());
}

void SaySpecify(Session* session)
{
    MsgOut(session, "Specify line command before commiting dialog.", 0, BEEP_EXCLAMATION);
}

// --- Print styles ---

constexpr ProfileObjectKind kStyles3270 = {PSTL_PATH_VAR, PSTL_EXT, "Describe", 17, 16};

// The style the sheet edits: one for the process, as only one sheet is
// shown at a time.
PrintStyleText g_style;

// Shows the style's property sheet; false when the sheet could not be made.
bool StyleSheetShow(Session* session)
{
    // The sheet takes its values from g_style, so the caller must have filled that first, by
    // reading a style or by setting the defaults.
    if (PropSheetCreate(session, "PRINTSTYLE", "Print Style Options", "help_gpcmd.txt", "PRINTSTYLE") == nullptr)
        return false;
    for (int i = 0; i < PSTL_KEYS; i++)
        if (PropertyAdd(session, PrintStyleRows[i].property, PrintStyleRows[i].typeSpec,
                        PrintStyleGet(&g_style, i)) != 0) {
            // A property that cannot be added gives up the whole sheet. It is released here
            // because it never gets to run.
            PropSheetRelease(session);
            return false;
        }
    PropSheetRun(session);
    return true;
}

// What one row of the style list did to the walk.
enum class RowEnd { Next, Again, View, Stop };

// Carries out one line command and tells the walk how to go on. Next leaves the list as it is,
// Again asks for a rebuild after the last row, View means that a sheet now covers the list, and
// Stop ends the walk and shows the list again at once.
RowEnd StyleRow(Session* session, const std::string& cmd, const std::string& row)
{
    // Headings name a path and not a style, so they are refused before a name is taken from the
    // row.
    if (ProfileObjectRowIsHeading(row.c_str())) {
        MsgOut(session, "Not allowed to select path entry.", 0, BEEP_EXCLAMATION);
        return RowEnd::Stop;
    }
    const std::string name = ProfileObjectRowName(row.c_str());
    // Only a single letter is a command. A longer text such as "SS" becomes the null character and
    // ends in the default case, where it is reported as typed.
    switch (cmd.size() == 1 ? cmd[0] : '\0') {
    case 'S':
        VarSetValue(session, "ZPRNSTYLE", name.c_str());
        VarSetPersist(session, "ZPRNSTYLE", 1);
        return RowEnd::Again;
    case 'C':
        ObjectPanel(session, "COPYOBJ", "Copy Print Style", name);
        return RowEnd::Next;
    case 'R':
        ObjectPanel(session, "RENAMEOBJ", "Rename Print Style", name);
        return RowEnd::Next;
    case 'D':
        PrnStyleDelete(session, name.c_str());
        return RowEnd::Again;
    case 'E':
        // The style is read into g_style first, and the sheet is tried only when that succeeded.
        if (PrnStyleRead(session, name.c_str(), &g_style) != 0 || !StyleSheetShow(session))
            return RowEnd::Stop;
        return RowEnd::View;
    default:
        SayNotSupported(session, cmd);
        return RowEnd::Stop;
    }
}

// --- User commands ---

constexpr ProfileObjectKind kCommands3270 = {UCMD_PATH_VAR, UCMD_EXT, "Description", 17, 16};

// Pairs a variable of the editor panel with the index of its value in UserCmd, so loading and
// saving run over the same tables.
struct EditorText {
    const char* var;
    int key;
};
constexpr EditorText kEditorTexts[] = {
    {"UserCmd2.Name", UCK_NAME},
    {"UserCmd2.Description", UCK_DESCRIPTION},
    {"UserCmd2.Command", UCK_COMMAND},
    {"UserCmd2.Mode", UCK_MODE},
};
// Kept apart from the texts because these values pass through DialogSetBool and DialogGetBool
// instead of being plain variable text.
constexpr EditorText kEditorSwitches[] = {
    {"UserCmd2.Interpret", UCK_INTERPRET},
    {"UserCmd2.Stop", UCK_STOP},
    {"UserCmd2.Batch", UCK_BATCH},
    {"UserCmd2.Suspend", UCK_SUSPEND},
};

// False means that the command could not be read. No editor variable has been touched and no panel
// posted by then, so the caller can simply stay in the list.
bool EditorFromFile(Session* session, const std::string& name)
{
    UserCmd cmd;
    if (UserCmdRead(session, name.c_str(), &cmd) != 0)
        return false;
    for (const EditorText& f : kEditorTexts)
        if (cmd.present[f.key])
            VarSetValue(session, f.var, cmd.value[f.key].c_str());
    for (const EditorText& f : kEditorSwitches)
        if (cmd.present[f.key])
            DialogSetBool(session, f.var, cmd.value[f.key].c_str());
    CmdPost(session, "DIALOG USERCMD2");
    return true;
}

// The key-mapping panels of this program.
constexpr const char* kKeyPanels[] = {"KEYSBASE", "KEYSSHFT", "KEYSCTRL", "KEYSALT", "KEYSCTRLATOZ", "KEYSALTATOZ"};

// A launcher receives only the session, so the panel's index is built into the function itself. K
// must be a valid index of kKeyPanels.
template <int K>
void KeyLaunch(Session* session)
{
    DlgKeyGroup3270(session, kKeyPanels[K]);
}

template <int K>
void KeyCommit(Session* session)
{
    DlgKeyGroupCommit3270(session, kKeyPanels[K]);
}

struct KeyPanelFns {
    PanelLaunchFn launch;
    DialogCommitFn commit;
};
// Entry k belongs to name k in kKeyPanels, and the install loop uses one index for both. A new
// panel needs an entry at the same place in each.
constexpr KeyPanelFns kKeyPanelFns[] = {
    {KeyLaunch<0>, KeyCommit<0>}, {KeyLaunch<1>, KeyCommit<1>}, {KeyLaunch<2>, KeyCommit<2>},
    {KeyLaunch<3>, KeyCommit<3>}, {KeyLaunch<4>, KeyCommit<4>}, {KeyLaunch<5>, KeyCommit<5>},
};
// Catches a name without functions, or the reverse, at compile time. It compares the lengths only,
// not the order.
static_assert(sizeof kKeyPanelFns / sizeof kKeyPanelFns[0] == sizeof kKeyPanels / sizeof kKeyPanels[0]);

} // namespace

// --- Row helpers ---

int ListPanelCount(Session* session, const char* stem)
{
    // A count that is empty or not a number becomes 0, so loops over the rows do nothing.
    return atoi(VarGetValue(session, (std::string(stem) + ".0").c_str()));
}

std::string ListPanelRow(Session* session, const char* stem, int i)
{
    return VarGetValue(session, (std::string(stem) + "." + std::to_string(i)).c_str());
}

// Returns the command in upper case without blanks around it: for " s " the first and last
// non-blank are both at 1, so one character, "S", remains. A field of blanks only counts as empty.
std::string ListPanelCmd(Session* session, int i)
{
    const std::string cmd = Upper(VarGetValue(session, LineCmdVar(i).c_str()));
    const size_t first = cmd.find_first_not_of(' ');
    if (first == std::string::npos)
        return std::string();
    return cmd.substr(first, cmd.find_last_not_of(' ') - first + 1);
}

void ListPanelCmdClear(Session* session, int i)
{
    VarSetValue(session, LineCmdVar(i).c_str(), "");
}

// Looks at rows i+1 up to the count, so the answer for the last row is false.
bool ListPanelCmdsAfter(Session* session, const char* stem, int i)
{
    const int n = ListPanelCount(session, stem);
    for (int k = i + 1; k <= n; k++)
        if (!ListPanelCmd(session, k).empty())
            return true;
    return false;
}

void ListPanelAgain(Session* session, const char* dialog)
{
    // Pops only when the dialog itself is on top, so a different frame lying there is left alone.
    // Case is ignored because the launchers run "pstllist" while the commits ask for "PSTLLIST".
    const DlgStkFrame* top = DlgStkTop(session);
    if (top != nullptr && strcmp(top->kind.c_str(), FRAME_DIALOG) == 0 && Upper(top->name.c_str()) == Upper(dialog))
        ::DlgStkPop(session);
    CmdPost(session, (std::string("DIALOG ") + dialog).c_str());
}

// Scrolls the list so that row i comes first, then puts the cursor on the first list line, where
// that row now stands. A number below 1 means that there is no row to return to.
void ListPanelKeepPlace(Session* session, int i)
{
    const TextDlgObj* list = DialogListObject(session);
    DlmScreen* screen = SessGetScreen(session);
    if (list == nullptr || screen == nullptr || i < 1)
        return;
    DialogListShowFrom(session, i);
    DlmSetCursor(screen, list->row, 1);
}

// --- Print styles ---

void DlgPstlList(Session* session)
{
    if (session == nullptr)
        return;
    // Comes before ZPRNSTYLE is read, so that the panel shows the name as the repair left it.
    PrnStyleActiveRepair(session);
    VarSetValue(session, "PstlList.Name", VarGetValue(session, "ZPRNSTYLE"));
    const std::vector<std::string> rows = ProfileObjectRows(session, kStyles3270);
    for (size_t i = 0; i < rows.size(); i++)
        VarSetValue(session, ("PstlList.List." + std::to_string(i + 1)).c_str(), rows[i].c_str());
    VarSetValue(session, "PstlList.List.0", std::to_string(rows.size()).c_str());
    // A new list starts at its beginning and not where an earlier one was scrolled to.
    VarSetValue(session, "PstlList.List.Top", "0");
    DialogRun(session, "pstllist");
}

void DlgPstlListCommit(Session* session)
{
    const int n = ListPanelCount(session, "PstlList.List");
    bool any = false;
    bool again = false;
    for (int i = 1; i <= n; i++) {
        const std::string cmd = ListPanelCmd(session, i);
        if (cmd.empty())
            continue;
        any = true;
        // Cleared before the row acts, so the command is not carried out a second time when the
        // list comes back.
        ListPanelCmdClear(session, i);
        // Known before the row acts: the sheet an E shows has rows of its own.
        const bool more = ListPanelCmdsAfter(session, "PstlList.List", i);
        const RowEnd end = StyleRow(session, cmd, ListPanelRow(session, "PstlList.List", i));
        if (end == RowEnd::Next)
            continue;
        if (end == RowEnd::Again) {
            // The rebuild waits until the walk is over. With D on rows 2 and 5, both are deleted
            // using the row numbers the user saw, and the list is built again once.
            again = true;
            continue;
        }
        if (end == RowEnd::View) {
            // The style's sheet is on top now; the list is rebuilt below it
            // when the sheet ends. Rows after this one wait for the next
            // ENTER rather than act under the sheet.
            if (more)
                MsgOut(session, "Line commands after the edited style were not done.", 0, BEEP_EXCLAMATION);
            return;
        }
        ListPanelAgain(session, "PSTLLIST");
        return;
    }
    if (!any)
        SaySpecify(session);
    // An ENTER without a command also brings the list back. After only C or R it is left alone,
    // because the posted copy or rename panel comes next.
    if (again || !any)
        ListPanelAgain(session, "PSTLLIST");
}

void DlgPstlNew(Session* session)
{
    if (session == nullptr)
        return;
    // Replaces what an earlier edit left in g_style, so a new style does not start from the last
    // one shown.
    PrintStyleDefaults(&g_style);
    StyleSheetShow(session);
}

void PrnStyleApply3270(Session* session, const char* assignment)
{
    // The assignment changes g_style first, then the whole style is checked, and only a style that
    // passes is written. A failed check leaves the file unwritten but does not take the change
    // back here. ZPRNSTYLE is made persistent only after a successful write.
    if (PrnStyleApply(session, &g_style, assignment) != 0)
        return;
    if (PrnStyleValidate(session, &g_style, false) != 0)
        return;
    if (PrnStyleWrite(session, &g_style) == 0)
        VarSetPersist(session, "ZPRNSTYLE", 1);
}

// --- User commands ---

void DlgUserCmd3270(Session* session)
{
    if (session == nullptr)
        return;
    const std::vector<std::string> rows = ProfileObjectRows(session, kCommands3270);
    for (size_t i = 0; i < rows.size(); i++)
        VarSetValue(session, ("UserCmd.List." + std::to_string(i + 1)).c_str(), rows[i].c_str());
    VarSetValue(session, "UserCmd.List.0", std::to_string(rows.size()).c_str());
    VarSetValue(session, "UserCmd.List.Top", "0");
    DialogRun(session, "usercmd");
}

void DlgUserCmdCommit(Session* session)
{
    const int n = ListPanelCount(session, "UserCmd.List");
    bool any = false;
    bool again = false;
    bool editor = false;
    // The row to return to when the walk stops early or an editor was opened; 0 means none.
    int placeRow = 0;
    for (int i = 1; i <= n; i++) {
        const std::string cmd = ListPanelCmd(session, i);
        if (cmd.empty())
            continue;
        any = true;
        const std::string row = ListPanelRow(session, "UserCmd.List", i);
        if (ProfileObjectRowIsHeading(row.c_str())) {
            MsgOut(session, "Not allowed to select path entry.", 0, BEEP_EXCLAMATION);
            // The command is still in its field at this point, so the user sees what was refused.
            // The same holds for an unsupported command below.
            placeRow = i;
            break;
        }
        const std::string name = ProfileObjectRowName(row.c_str());
        const char letter = cmd.size() == 1 ? cmd[0] : '\0';
        // The null character has to be tested first: strchr also finds the terminator of "SECRD",
        // so a command of several letters would otherwise be accepted.
        if (letter == '\0' || strchr("SECRD", letter) == nullptr) {
            SayNotSupported(session, cmd);
            placeRow = i;
            break;
        }
        ListPanelCmdClear(session, i);
        if (letter == 'E') {
            if (!EditorFromFile(session, name)) {
                placeRow = i;
                break;
            }
            editor = true;
            placeRow = i;
        } else if (letter == 'C') {
            ObjectPanel(session, "COPYOBJ", "Copy User Command", name);
        } else if (letter == 'R') {
            ObjectPanel(session, "RENAMEOBJ", "Rename User Command", name);
        } else if (letter == 'S') {
            // Each S queues its own run: several S rows all run, in order.
            CmdPost(session, ("USERCMD " + name).c_str());
            again = true;
        } else {
            // Only D can arrive here, as the other four letters are handled above and the rest
            // were refused.
            UserCmdDelete(session, name.c_str());
            again = true;
        }
    }
    if (!any) {
        SaySpecify(session);
        return;
    }
    // The list comes back once, after the commands it queued; an editor
    // that was queued returns to the list (built anew) when it ends.
    if (again && !editor) {
        // This comes before keeping the place, so an S or D done earlier in the walk brings the
        // list back even if a later row was refused.
        ListPanelAgain(session, "USERCMD");
        return;
    }
    ListPanelKeepPlace(session, placeRow);
}

void DlgUcmdNew(Session* session)
{
    if (session == nullptr)
        return;
    // Sets all eight editor fields, so nothing from a previously edited command remains, and then
    // posts the editor panel.
    VarSetValue(session, "UserCmd2.Name", "");
    VarSetValue(session, "UserCmd2.Description", "");
    VarSetValue(session, "UserCmd2.Command", "");
    VarSetValue(session, "UserCmd2.Mode", "External");
    DialogSetBool(session, "UserCmd2.Interpret", "TRUE");
    DialogSetBool(session, "UserCmd2.Stop", "TRUE");
    DialogSetBool(session, "UserCmd2.Batch", "FALSE");
    DialogSetBool(session, "UserCmd2.Suspend", "FALSE");
    CmdPost(session, "DIALOG USERCMD2");
}

void DlgUserCmd2_3270(Session* session)
{
    if (session == nullptr)
        return;
    // Only an empty mode is filled in; a mode loaded from a command or chosen before is kept.
    if (VarGetValue(session, "UserCmd2.Mode")[0] == '\0')
        VarSetValue(session, "UserCmd2.Mode", "External");
    DialogRun(session, "usercmd2");
}

void DlgUserCmd2Commit(Session* session)
{
    UserCmd cmd;
    for (const EditorText& f : kEditorTexts)
        cmd.value[f.key] = VarGetValue(session, f.var);
    for (const EditorText& f : kEditorSwitches)
        cmd.value[f.key] = DialogGetBool(session, f.var);
    // Anything that is not exactly "Macro" is stored as "External", including an empty or
    // differently written mode.
    if (cmd.value[UCK_MODE] != "Macro")
        cmd.value[UCK_MODE] = "External";
    // Writing is tried only after the check has passed. If either fails, the editor comes back
    // with its variables as typed, so the input is not lost.
    if (UserCmdValidate(session, &cmd, UCMD_NAME_MAX_3270) != 0 || UserCmdWrite(session, cmd) != 0) {
        ListPanelAgain(session, "USERCMD2");
        return;
    }
    r3270::DlgStkResume(session);
}

// --- Keys ---

void DlgKeyGroup3270(Session* session, const char* dialog)
{
    const KeyGroup* group = KeyGroupFind(dialog);
    if (session == nullptr || group == nullptr)
        return;
    // The panel shows copies of the group's mappings, so they must be copied in before it runs.
    // The commit copies them out again before it resumes the view below.
    KeyGroupCopyIn(session, *group);
    DialogRun(session, dialog);
}

void DlgKeyGroupCommit3270(Session* session, const char* dialog)
{
    const KeyGroup* group = KeyGroupFind(dialog);
    if (session == nullptr || group == nullptr)
        return;
    KeyGroupCopyOut(session, *group);
    r3270::DlgStkResume(session);
}

// --- Install ---

void ListPanels3270Install()
{
    DialogChain3270SetLaunch("PSTLLIST", DlgPstlList);
    DialogChain3270SetLaunch("PSTLNEW", DlgPstlNew);
    DialogCommitSetHandler("PSTLLIST", DlgPstlListCommit);
    // The name must be the one StyleSheetShow gives to PropSheetCreate, as it links the sheet to
    // its apply function. PSTLNEW has no commit here because it opens that sheet and no panel of
    // its own.
    PropSheetSetApply("PRINTSTYLE", PrnStyleApply3270);

    DialogChain3270SetLaunch("USERCMD", DlgUserCmd3270);
    // UCMDNEW needs no commit either: it only fills the fields and passes on to USERCMD2.
    DialogChain3270SetLaunch("UCMDNEW", DlgUcmdNew);
    DialogChain3270SetLaunch("USERCMD2", DlgUserCmd2_3270);
    DialogCommitSetHandler("USERCMD", DlgUserCmdCommit);
    DialogCommitSetHandler("USERCMD2", DlgUserCmd2Commit);

    for (size_t k = 0; k < sizeof kKeyPanels / sizeof kKeyPanels[0]; k++) {
        DialogChain3270SetLaunch(kKeyPanels[k], kKeyPanelFns[k].launch);
        DialogCommitSetHandler(kKeyPanels[k], kKeyPanelFns[k].commit);
    }

    // The project and recent-variable panels are installed from here too, so one call covers them
    // all.
    ProjectPanels3270Install();
    RecentVarsPanels3270Install();
}

} // namespace r3270
