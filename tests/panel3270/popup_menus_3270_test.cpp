// ryx3270's popup menus with recording menus in place of the system's: the
// id ranges of the dispatcher, the start-up menus, the items run in a task,
// the history popups of the file-open panels with their picks, the list
// popup of a dialog's LIST and where a right click shows which popup.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/edit_task.h"
#include "core/line_record.h"
#include "core/variables.h"
#include "filelist/file_list.h"
#include "panel3270/panels/dialog_panel.h"
#include "panel3270/panels/file_list_panel.h"
#include "panel3270/frame/popup_menus_3270.h"
#include "panel3270/panels/text_dialog_def.h"
#include "shell/command_route.h"
#include "shell/frame_stack.h"
#include "support/screen_session_3270.h"
#include "support/test_files.h"

using namespace r3270;

namespace {

// A recorded menu: its items as "id text" ("-" for a separator).
struct RecordedMenu {
    std::vector<std::string> items;
    bool destroyed = false;
};
std::vector<RecordedMenu> g_menus;
std::vector<std::string> g_tracked; // "menu#n at x,y"

// Handles are one-based so that no recorded menu gets the null handle, which the session getters
// use for "no menu": index 0 becomes handle 1, and Menu() subtracts the one again. Menu() has no
// range check, so it must be given a handle that came from here.
MenuHandle Handle(size_t index) { return reinterpret_cast<MenuHandle>(index + 1); }
RecordedMenu& Menu(MenuHandle h) { return g_menus[reinterpret_cast<size_t>(h) - 1]; }

// The new menu's position in g_menus is its identity, so entries may not be erased while a handle
// is in use. A later create can move the vector's storage; take a Menu() reference after the menus
// are made, not before.
MenuHandle RecCreate()
{
    g_menus.emplace_back();
    return Handle(g_menus.size() - 1);
}
void RecAppend(MenuHandle m, int id, const char* text) { Menu(m).items.push_back(std::to_string(id) + " " + text); }
void RecSeparator(MenuHandle m) { Menu(m).items.push_back("-"); }
// Only a menu this recorder made is marked; any other handle is a fault of
// the code under test, reported instead of written through.
void RecDestroy(MenuHandle m)
{
    const size_t index = reinterpret_cast<size_t>(m) - 1;
    ASSERT_LT(index, g_menus.size()) << "a menu the recorder did not make was destroyed";
    g_menus[index].destroyed = true;
}
void RecTrack(Session*, MenuHandle m, int x, int y)
{
    g_tracked.push_back("menu#" + std::to_string(reinterpret_cast<size_t>(m)) + " at " + std::to_string(x) + "," +
                        std::to_string(y));
}
// The initialiser is positional: create, append, separator, destroy, track have to stay in the
// member order of PopupMenuOps.
constexpr PopupMenuOps kRecordingMenus = {RecCreate, RecAppend, RecSeparator, RecDestroy, RecTrack};

std::string MenuName(MenuHandle h) { return "menu#" + std::to_string(reinterpret_cast<size_t>(h)); }

std::string TextOf(const LineRecord* line) { return std::string(LineGetText(line), LineGetLength(line)); }

class PopupMenusTest : public Screen3270Scenario {
protected:
    ScratchDir dir;

    void SetUp() override
    {
        Screen3270Scenario::SetUp();
        g_menus.clear();
        g_tracked.clear();
        // Other tests' panels may have left the program's own menus behind
        // (the list popup of a painted LIST): they go with the system's
        // operations before the recording ones take over.
        PopupMenuOpsSet(nullptr);
        PopupMenusDestroy(nullptr);
        PopupMenuOpsSet(&kRecordingMenus);
    }
    void TearDown() override
    {
        // The recorded menus are destroyed while the recorder is still installed. Their handles
        // are small index numbers, which the system's own operations could not take, so the switch
        // back to those comes second.
        PopupMenusDestroy(session);
        PopupMenuOpsSet(nullptr);
        // Commands posted by a pick and the cached dialog definitions are dropped before the base
        // class ends the session they are kept for.
        PostedCmds().Clear(session);
        TextDlgCacheFree(session);
        Screen3270Scenario::TearDown();
    }
    void Set(const std::string& name, const std::string& value) { VarSetValue(session, name.c_str(), value.c_str()); }
    std::string Get(const std::string& name) { return VarGetValue(session, name.c_str()); }
    // An input field as the file-open panel has one, with its " v " button
    // three columns right of its last cell.
    DlmObject* PathField()
    {
        // Twenty cells from column 10 on are columns 10 to 29, so the button belongs at column 32,
        // the value the tests put into ZVBUTTONCOL. Content width equals display width, so the
        // field does not scroll.
        EXPECT_EQ(DLMAddObj(screen, "DLG_INFIELD_1", "C:\\OLD", nullptr, DLM_INPUT, 5, 10, 20, 20, 0, 7), 0);
        DlmObject* f = DlmObjectFind(screen, "DLG_INFIELD_1");
        EXPECT_NE(f, nullptr);
        return f;
    }
    std::string FieldText(DlmObject* f)
    {
        // Trailing blanks are trimmed, so a comparison does not depend on how far the field is
        // blank filled behind its text.
        char text[256] = "";
        DlmFieldGetText(screen, f, text, sizeof text);
        std::string s = text;
        while (!s.empty() && s.back() == ' ')
            s.pop_back();
        return s;
    }
};

// --- Ids ---

TEST(PopupIds, EveryRangeDecodesToItsActionAndItemNumber)
{
    struct Case {
        int id;
        PopupAction action;
        int n;
    };
    // The table probes both edges of each id range and the gaps between them. The first four
    // ranges count from a multiple of twenty plus one, so 235 is item 15 of 221 to 235. The path
    // and mask ranges start on the round number itself: 280 is item 1 and 287 item 8.
    const Case cases[] = {
        {200, POPUP_NONE, 0},      {201, POPUP_EDIT_PCMD, 1}, {210, POPUP_EDIT_PCMD, 10}, {211, POPUP_EDIT_PCMD, 11},
        {215, POPUP_EDIT_PCMD, 15}, {216, POPUP_NONE, 0},     {220, POPUP_NONE, 0},       {221, POPUP_EDIT_LCMD, 1},
        {231, POPUP_EDIT_LCMD, 11}, {235, POPUP_EDIT_LCMD, 15}, {236, POPUP_NONE, 0},     {240, POPUP_NONE, 0},
        {241, POPUP_FILELIST, 1},  {255, POPUP_FILELIST, 15}, {256, POPUP_NONE, 0},       {260, POPUP_NONE, 0},
        {261, POPUP_LIST, 1},      {275, POPUP_LIST, 15},     {276, POPUP_NONE, 0},       {279, POPUP_NONE, 0},
        {280, POPUP_PATH, 1},      {287, POPUP_PATH, 8},      {288, POPUP_NONE, 0},       {289, POPUP_NONE, 0},
        {290, POPUP_MASK, 1},      {297, POPUP_MASK, 8},      {298, POPUP_NONE, 0},       {0, POPUP_NONE, 0},
    };
    for (const Case& c : cases) {
        const PopupPick pick = PopupIdDecode(c.id);
        EXPECT_EQ(pick.action, c.action) << c.id;
        EXPECT_EQ(pick.n, c.n) << c.id;
    }
}

// --- Start-up menus ---

TEST_F(PopupMenusTest, StartUpMakesTheEditPopupAndTheFileListPopupWithItsDefaults)
{
    Set("ZFLIST.POPCMD.1", "Q-quit"); // the start-up defaults overwrite the profile's
    Set("ZEDIT.POP.PCMD.1", "SAVE");
    Set("ZEDIT.POP.PCMD.3", "RESET");
    Set("ZEDIT.POP.PCMD.11", "NEVER"); // beyond the ten of the start-up menu
    Set("ZEDIT.POP.LCMD.2", "D");
    PopupMenusCreate(session);

    // An unset item is left out without renumbering the rest. PCMD.3 keeps id 203 although it is
    // second in the menu, because the id alone tells a later pick which variable to read. Item 11
    // is set but does not appear.
    const RecordedMenu& edit = Menu(SessGetEditPopup(session));
    EXPECT_EQ(edit.items, (std::vector<std::string>{"201 SAVE", "203 RESET", "-", "222 D"}));
    const RecordedMenu& fileList = Menu(SessGetFileListPopup());
    ASSERT_EQ(fileList.items.size(), 10u);
    EXPECT_EQ(fileList.items.front(), "241 E-edit");
    EXPECT_EQ(fileList.items.back(), "250 X-exclude");
    EXPECT_EQ(Get("ZFLIST.POPCMD.1"), "E-edit");
}

TEST_F(PopupMenusTest, AnEditPopupWithoutLineCommandsHasNoSeparator)
{
    // One primary command and no line command: the separator stands between two groups, so it must
    // not trail the first when the second is empty.
    Set("ZEDIT.POP.PCMD.2", "TOP");
    PopupMenusCreate(session);
    EXPECT_EQ(Menu(SessGetEditPopup(session)).items, (std::vector<std::string>{"202 TOP"}));
}

// --- Items run in a task ---

TEST_F(PopupMenusTest, PrimaryAndLineCommandItemsRunInTheTaskAlsoBeyondTheStartUpTen)
{
    EditTask* task = OpenTask({"one", "two", "three"});
    ASSERT_NE(task, nullptr);
    Set("ZEDIT.POP.PCMD.11", "CHANGE one uno ALL");
    Set("ZEDIT.POP.LCMD.11", "D");
    // No menu was created in this test, so the command text has to come from ZEDIT.POP.PCMD.11 at
    // the time of the pick. Id 211 decodes to item 11, which the start-up menu does not offer.
    PopupCommandRun(session, 211);
    EXPECT_EQ(TextOf(Data(1)), "uno");

    TaskSetCursorRow(task, TaskRowOfLine(task, Data(2)));
    TaskSetCursorCol(task, 1);
    PopupCommandRun(session, 231);
    EXPECT_EQ(TextOf(Data(2)), "three");
}

TEST_F(PopupMenusTest, AnEmptyItemAndAnUnknownIdRunNothing)
{
    EditTask* task = OpenTask({"one"});
    ASSERT_NE(task, nullptr);
    // Three ways to run nothing: id 204 is in range but its item is empty, 299 lies beyond the
    // last range and 216 falls in the gap after item 15. The empty message text shows that these
    // are ignored silently.
    Set("ZEDIT.POP.PCMD.4", "");
    PopupCommandRun(session, 204);
    PopupCommandRun(session, 299);
    PopupCommandRun(session, 216);
    EXPECT_EQ(TextOf(Data(1)), "one");
    EXPECT_EQ(Messages(), "");
}

// --- History popups ---

TEST_F(PopupMenusTest, TheHistoryPopupSkipsAnEmptyItemAndThePickFillsTheFieldLeftOfTheButton)
{
    // A file-open panel has to be the top frame, otherwise neither the popup nor the pick does
    // anything; the next test shows the same field under another panel.
    r3270::DlgStkPush(session, "dialog", "FLSTOPEN");
    DlmObject* field = PathField();
    Set("ZPOPUP.PATH.1", "C:\\ONE");
    Set("ZPOPUP.PATH.2", "C:\\TWO");
    Set("ZPOPUP.PATH.3", "");
    Set("ZPOPUP.PATH.4", "C:\\FOUR");
    VarSetInt(session, "ZVBUTTONCOL", 32);
    VarSetInt(session, "ZVBUTTONROW", 5);
    HistoryPopupShow(session, "OPENPATH");

    ASSERT_NE(SessGetPathPopup(), nullptr);
    // The empty third item leaves a hole in the ids: item 4 keeps 280 + 3 = 283, so the pick below
    // still reads ZPOPUP.PATH.4.
    EXPECT_EQ(Menu(SessGetPathPopup()).items, (std::vector<std::string>{"280 C:\\ONE", "281 C:\\TWO", "283 C:\\FOUR"}));
    // Longest item 7: x = 32 * 8 - (7 * 5 + 6 * 8) = 173; y = 5 * 16.
    ASSERT_EQ(g_tracked.size(), 1u);
    EXPECT_EQ(g_tracked[0], MenuName(SessGetPathPopup()) + " at 173,80");

    // The pick finds its field from the cursor, which a click leaves on the button: column 32 less
    // three is 29, the last cell of the field.
    DlmSetCursor(screen, 5, 32);
    PopupCommandRun(session, 283);
    EXPECT_EQ(FieldText(field), "C:\\FOUR");
}

TEST_F(PopupMenusTest, APickWithAnotherPanelOnTopChangesNothing)
{
    // The field, the cursor and the mask item are all as a working pick needs them, so the name of
    // the top panel is what makes the difference.
    r3270::DlgStkPush(session, "dialog", "FIND");
    DlmObject* field = PathField();
    Set("ZPOPUP.MASK.1", "*.TXT");
    DlmSetCursor(screen, 5, 32);
    MaskHistoryPick(session, 1);
    EXPECT_EQ(FieldText(field), "C:\\OLD");
    HistoryPopupShow(session, "OPENMASK");
    EXPECT_TRUE(g_tracked.empty());
}

TEST_F(PopupMenusTest, TheMaskPopupOfTheMultiOpenPanelAndOperandsThatShowNothing)
{
    r3270::DlgStkPush(session, "dialog", "MULTOPEN");
    DlmObject* field = PathField();
    Set("ZPOPUP.MASK.2", "*.C");
    // By the formula of the path popup, a longest item of 3 at column 2 gives x = 2 * 8 - (3 * 5 +
    // 6 * 8) = -47, which is raised to 1. ZVBUTTONROW is not set here, so y is 0.
    VarSetInt(session, "ZVBUTTONCOL", 2);
    HistoryPopupShow(session, "OPENMASK");
    ASSERT_EQ(g_tracked.size(), 1u);
    EXPECT_EQ(g_tracked[0].substr(g_tracked[0].find(" at ")), " at 1,0"); // x not positive: 1
    EXPECT_EQ(Menu(SessGetMaskPopup()).items, (std::vector<std::string>{"291 *.C"}));

    // The cursor in the first three columns takes column 1, where no field is.
    DlmSetCursor(screen, 5, 2);
    PopupCommandRun(session, 291);
    EXPECT_EQ(FieldText(field), "C:\\OLD");

    g_tracked.clear();
    // OPENFILE is no known operand. After it the eight path items are emptied, and a history
    // without a single filled item shows no popup either.
    HistoryPopupShow(session, "OPENFILE");
    for (int n = 1; n <= 8; n++)
        Set("ZPOPUP.PATH." + std::to_string(n), "");
    HistoryPopupShow(session, "OPENPATH");
    EXPECT_TRUE(g_tracked.empty());
}

// --- List popup and right clicks ---

class PopupListTest : public PopupMenusTest {
protected:
    void SetUp() override
    {
        PopupMenusTest::SetUp();
        // The definitions are written to a scratch directory that ZPATH.DIALOGS then names, so
        // DialogRun finds these. The list's values live under the dialog name and VAR, with the
        // entry count in element 0.
        dir.Write("POPLIST.dlg", "DIALOG { TITLE=\"Pick\" }\n"
                                 "OBJ { TYPE=LIST ROW=4 VAR=List POPUP=\"E-edit,D-delete\" }\n");
        dir.Write("PLAINLST.dlg", "DIALOG { TITLE=\"Plain\" }\n"
                                  "OBJ { TYPE=LIST ROW=4 VAR=List }\n");
        Set("ZPATH.DIALOGS", dir.path());
        Set("POPLIST.List.0", "2");
        Set("POPLIST.List.1", "first");
        Set("POPLIST.List.2", "second");
        Set("PLAINLST.List.0", "1");
        Set("PLAINLST.List.1", "only");
    }
};

TEST_F(PopupListTest, ThePainterMakesTheListPopupAndAPickCommitsTheLineCommandOfTheRowUnderTheCursor)
{
    ASSERT_EQ(DialogRun(session, "POPLIST"), 0) << StatusText();
    ASSERT_NE(SessGetListPopup(), nullptr);
    EXPECT_EQ(Menu(SessGetListPopup()).items, (std::vector<std::string>{"261 E-edit", "262 D-delete"}));

    // The arguments are the screen row and then the client pixels; the pixels go to the tracking
    // call unchanged.
    EXPECT_TRUE(PopupRightClick(session, 5, 40, 70));
    ASSERT_EQ(g_tracked.size(), 1u);
    EXPECT_EQ(g_tracked[0], MenuName(SessGetListPopup()) + " at 40,70");

    // The list starts at row 4, so row 5 holds entry 2. Id 262 is the second popup item, D-delete,
    // and the part before its dash becomes the line command.
    DlmSetCursor(screen, 5, 10);
    PopupCommandRun(session, 262);
    // The commit read the row's field: the line command of entry 2 is D.
    EXPECT_EQ(Get("ZLISTLCMD.2"), "D");
    EXPECT_EQ(Get("ZLISTLCMD.1"), "");
}

TEST_F(PopupListTest, ARightClickOutsideTheListOrOnAListWithoutPopupShowsNothing)
{
    ASSERT_EQ(DialogRun(session, "POPLIST"), 0) << StatusText();
    // Row 3 is just above the list, which starts at row 4.
    EXPECT_FALSE(PopupRightClick(session, 3, 10, 40));
    ::DlgStkPop(session);
    // The next panel's list has no popup of its own: the earlier one must
    // not act on it.
    ASSERT_EQ(DialogRun(session, "PLAINLST"), 0) << StatusText();
    // Row 4 is a list row of this panel, so the refusal comes from the missing POPUP and not from
    // the position.
    EXPECT_FALSE(PopupRightClick(session, 4, 10, 60));
    EXPECT_TRUE(g_tracked.empty());
}

TEST_F(PopupMenusTest, ARightClickInATaskShowsTheEditPopupOnDataRowsOnly)
{
    Set("ZEDIT.POP.PCMD.1", "SAVE");
    PopupMenusCreate(session);
    ASSERT_NE(OpenTask({"one", "two"}), nullptr);
    // Row 1 is the command row, where the edit popup must not open although a task is on top. Row
    // 3 below shows a data line.
    EXPECT_FALSE(PopupRightClick(session, 1, 10, 5));
    EXPECT_TRUE(PopupRightClick(session, 3, 10, 40));
    ASSERT_EQ(g_tracked.size(), 1u);
    EXPECT_EQ(g_tracked[0], MenuName(SessGetEditPopup(session)) + " at 10,40");
}

TEST_F(PopupMenusTest, ARightClickInAFileListOnARowWithoutEntryShowsNoPopup)
{
    PopupMenusCreate(session);
    r3270::DlgStkPush(session, "filelist", "C:\\");
    // The frame is pushed by hand and no list is built behind it, so row 20 has no entry to act
    // on.
    EXPECT_FALSE(PopupRightClick(session, 20, 10, 330));
    EXPECT_TRUE(g_tracked.empty());
}

TEST_F(PopupMenusTest, ARightClickOnAFileListEntryShowsTheFileListPopupAndAnItemActsOnItsRow)
{
    dir.Write("keep.txt", "k\r\n");
    dir.Write("gone.txt", "g\r\n");
    Set("ZFLIST.POPCMD.1", "E-edit");
    const char* settings[][2] = {
        {"ZFLIST.TYPE", "*.*"},          {"ZFLIST.DIRMASK", "*.*"},         {"ZFLIST.SHOW.FILES", "TRUE"},
        {"ZFLIST.SHOW.DIRS", "FALSE"},   {"ZFLIST.MAXWIDTHNAME", "30"},     {"ZFLIST.MAXENTRIES", "30000"},
        {"ZFLIST.SORT", "NAME ASCENDING"}, {"ZFLIST.FORMAT.DATE", "USA"}, {"ZFLIST.CONFIRMDELETE", "FALSE"},
    };
    for (const auto& v : settings)
        Set(v[0], v[1]);
    PopupMenusCreate(session);
    Set("ZFLIST.PATH", dir.path() + "\\");
    ASSERT_EQ(r3270::FileListCreate(session, 1), 0);
    FileListRec* list = FileListStackTop(session);
    ASSERT_NE(list, nullptr);
    // The entry is searched for by name, so the test does not rest on where the sort puts it. -1
    // stands for not found and is caught by the assertion after the loop.
    int row = -1;
    for (int i = 0; i < list->visibleRows && row < 0; i++)
        if (list->rowEntries[i] != nullptr && std::string(list->rowEntries[i]->name) == "gone.txt")
            row = i;
    ASSERT_GE(row, 0);
    // The list's rows start below the two help rows and the headings.
    int screenRow = -1;
    // Turns the list's zero-based row into a screen row. The extra conditions make sure that the
    // row found has an input field in column 1 and counts as a hit for the click that follows.
    for (int r = 1; r <= kRows && screenRow < 0; r++) {
        DlmObject* field = DlmObjectAt(screen, r, 1);
        if (field != nullptr && field->type == DLM_INPUT && FileListRowHit(session, r) && r - FLIST_FIRST_ROW == row)
            screenRow = r;
    }
    ASSERT_GT(screenRow, 0);
    EXPECT_TRUE(PopupRightClick(session, screenRow, 10, screenRow * 16));
    ASSERT_EQ(g_tracked.size(), 1u);
    DlmSetCursor(screen, screenRow, 1);
    // Item 1 is E-edit, so the pick opens a task on the file of the cursor's row. Had it used
    // another row, the task would carry the name keep.txt.
    FileListPopupRun(session, 1);
    EditTask* task = SessCurrentTask(session);
    ASSERT_NE(task, nullptr) << StatusText();
    EXPECT_EQ(std::string(task->fileName), dir.Join("gone.txt")) << "the item acted on the row under the cursor";
    FileListsDestroyAll(session);
}

TEST_F(PopupMenusTest, ExitDestroysEveryMenu)
{
    PopupMenusCreate(session);
    // The handles are saved first because the destroy resets the session's getters to null, after
    // which the recorded menus could not be looked up.
    MenuHandle edit = SessGetEditPopup(session);
    MenuHandle fileList = SessGetFileListPopup();
    PopupMenusDestroy(session);
    EXPECT_TRUE(Menu(edit).destroyed);
    EXPECT_TRUE(Menu(fileList).destroyed);
    EXPECT_EQ(SessGetEditPopup(session), nullptr);
    EXPECT_EQ(SessGetFileListPopup(), nullptr);
}

} // namespace
