// ryx3270's file-list panel: the line-command queues over a folder listing
// held in memory with the file operations recorded (combinations, blocks,
// the delete question, the run order), the drawing of the panel, its
// scrolling commands, and the COPY and COPYMANY panels over real folders.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/file_profile.h"
#include "core/platform.h"
#include "core/variables.h"
#include "filelist/dir_list.h"
#include "filelist/file_list.h"
#include "filelist/file_list_cmd.h"
#include "filelist/file_list_lcmd.h"
#include "filelist/file_list_notes.h"
#include "panel3270/panels/dialog_panel.h"
#include "panel3270/panels/file_list_copy.h"
#include "panel3270/panels/file_list_panel.h"
#include "panel3270/frame/global_cmd_3270.h"
#include "panel3270/panels/property_panel_3270.h"
#include "panel3270/panels/text_dialog_def.h"
#include "shell/command_route.h"
#include "shell/frame_stack.h"
#include "shell/posted_cmds.h"
#include "support/screen_session_3270.h"
#include "support/test_files.h"

using namespace r3270;

namespace {

// --- A folder held in memory: C:\FAKE\ with two folders and some files ------

struct FakeScan {
    // The whole listing, built when the scan starts, so later changes to g_fakeNames do not reach
    // a scan that is under way.
    std::vector<PlatDirEntry> items;
    // Index of the entry that the next call hands out.
    size_t next = 0;
};

// The names found in the folder. They are read when a scan starts, so a test sets them before it
// opens the list or has it read again.
std::vector<std::string> g_fakeNames;

// Makes a directory entry from zeroed memory. A name too long for the entry is cut by snprintf,
// and the fixed date makes entries differ by name, attributes and size alone.
PlatDirEntry Item(const std::string& name, uint32_t attributes, uint64_t size)
{
    PlatDirEntry e = {};
    snprintf(e.name, sizeof e.name, "%s", name.c_str());
    e.attributes = attributes;
    e.size = size;
    e.modified.year = 2024;
    e.modified.month = 5;
    e.modified.day = 6;
    e.modified.hour = 7;
    e.modified.minute = 8;
    e.modified.second = 9;
    return e;
}

PlatDirScan* FakeFirst(const char* pattern, PlatDirEntry* entry)
{
    if (std::string(pattern).rfind("C:\\FAKE\\", 0) != 0)
        return nullptr;
    auto* scan = new FakeScan;
    // The two dot entries come first, as in a real folder. They also make sure that items[0]
    // exists when g_fakeNames is empty, so an empty folder can still be opened.
    scan->items = {Item(".", PLAT_ATTR_DIRECTORY, 0), Item("..", PLAT_ATTR_DIRECTORY, 0)};
    for (const std::string& name : g_fakeNames) {
        // A name starting with "dir" is a folder of size 0, any other a file of 100 bytes; the
        // four files of SetUp therefore add up to the 400 bytes of the summary.
        bool dir = name.rfind("dir", 0) == 0;
        scan->items.push_back(Item(name, dir ? PLAT_ATTR_DIRECTORY : PLAT_ATTR_ARCHIVE, dir ? 0 : 100));
    }
    *entry = scan->items[0];
    // Entry 0 has already gone out through the parameter.
    scan->next = 1;
    // PlatDirScan serves as an opaque handle here; FakeNext and FakeClose cast it back to the type
    // that was allocated.
    return reinterpret_cast<PlatDirScan*>(scan);
}

// Hands out the entry at next and moves on. At the end it returns false and leaves the caller's
// entry as it was.
bool FakeNext(PlatDirScan* s, PlatDirEntry* entry)
{
    auto* scan = reinterpret_cast<FakeScan*>(s);
    if (scan->next >= scan->items.size())
        return false;
    *entry = scan->items[scan->next++];
    return true;
}

// Frees the scan made by FakeFirst. The cast comes before the delete so that the vector inside is
// destroyed too.
void FakeClose(PlatDirScan* s)
{
    delete reinterpret_cast<FakeScan*>(s);
}

// Filled by position: start, continue, close.
const DirListScanOps kFakeScan = {FakeFirst, FakeNext, FakeClose};

// --- Recorded file operations --------------------------------------------------

std::vector<std::string> g_ops;
int g_failOn = 0; // the n-th operation fails (0: none)

// Stands in for the file operations and notes letter and path, as in "E C:\FAKE\a.txt". The note
// is made before the result is chosen, so a failing operation is in g_ops as well. With g_failOn
// at 2 the second call returns -1; 0 matches no call, as the size is at least 1 by then.
int RecordOp(Session*, const char* path, char letter)
{
    g_ops.push_back(std::string(1, letter) + " " + path);
    return static_cast<int>(g_ops.size()) == g_failOn ? -1 : 0;
}

// Fixture for the file-list tests. SetUp fixes the settings, then a test opens either the folder
// held in memory or a real one, types into rows found by entry name and presses ENTER. The helpers
// go through the topmost list record, so a list must be open before they are used.
class FileListPanelTest : public Screen3270Scenario {
protected:
    void SetUp() override
    {
        Screen3270Scenario::SetUp();
        // Makes a TRUE show as "X" and a FALSE as a blank.
        SessSetBoolTexts(session, "X", " ");
        FileListPanelInstall();
        // Fixed values, so that row texts, sort order and scroll amounts expected below do not
        // hang on defaults. CONFIRMDELETE is FALSE here, and a test that wants the question turns
        // it on itself.
        const char* vars[][2] = {
            {"ZFLIST.TYPE", "*.*"},          {"ZFLIST.DIRMASK", "*.*"},       {"ZFLIST.RECURS", "FALSE"},
            {"ZFLIST.SHOW.DIRS", "TRUE"},    {"ZFLIST.SHOW.FILES", "TRUE"},   {"ZFLIST.SHOW.HIDDEN", "FALSE"},
            {"ZFLIST.SHOW.SYSTEM", "FALSE"}, {"ZFLIST.EXTSEPARATE", "FALSE"}, {"ZFLIST.MAXWIDTHNAME", "30"},
            {"ZFLIST.MAXENTRIES", "30000"},  {"ZFLIST.SORT", "NAME ASCENDING"}, {"ZFLIST.FORMAT.DATE", "USA"},
            {"ZFLIST.INCLUDE.ACTION", "TRUE"}, {"ZFLIST.CONFIRMDELETE", "FALSE"}, {"ZFLIST.VSCROLL", "PAGE"},
            {"ZFLIST.AUTOREFRESH", "TRUE"},  {"ZBROWSE", "FALSE"},
        };
        for (const auto& v : vars)
            VarSetValue(session, v[0], v[1]);
        // The COPY, COPYMANY, RENAME and PROPERTY panels are opened by name in later tests, from
        // the shipped definitions.
        VarSetValue(session, "ZPATH.DIALOGS", ShippedDistFolder("ryx3270/dialogs").c_str());
        // These globals outlive a fixture, so a record or a planned failure of the test before
        // must be wiped.
        g_ops.clear();
        g_failOn = 0;
        // Sorted by name with folders ahead, this puts dir1 on list row 0, a.txt on row 2 and
        // d.txt on row 5.
        g_fakeNames = {"dir1", "dir2", "a.txt", "b.txt", "c.txt", "d.txt"};
    }
    void TearDown() override
    {
        // The two hooks are set without a session, so they would reach into the next test if they
        // were not taken out here.
        FileLineCmdHookSet(nullptr);
        DirListSetScanOps(nullptr);
        // Lists, posted commands and cached dialogs are released while the session still exists;
        // the base class tears down last.
        FileListsDestroyAll(session);
        PostedCmds().Clear(session);
        TextDlgCacheFree(session);
        Screen3270Scenario::TearDown();
    }

    // A panel of the folder held in memory, its operations recorded.
    void OpenFake()
    {
        // The scan hook has to be in place before FileListCreate, which reads the folder.
        DirListSetScanOps(&kFakeScan);
        FileLineCmdHookSet(RecordOp);
        VarSetValue(session, "ZFLIST.PATH", "C:\\FAKE\\");
        ASSERT_EQ(r3270::FileListCreate(session, 1), 0);
        ASSERT_TRUE(DlgStkTopIs(session, FRAME_FILELIST));
    }
    // Opens a list over a folder on disk. It sets no hook, so after SetUp the real scan and the
    // real line commands are at work. The folder is passed without its closing backslash, which is
    // added here.
    void OpenReal(const std::string& folder)
    {
        VarSetValue(session, "ZFLIST.PATH", (folder + "\\").c_str());
        ASSERT_EQ(r3270::FileListCreate(session, 1), 0);
    }
    // The row (from 0) showing a name; -1 when none.
    int RowOf(const std::string& name)
    {
        // Looks at the visible rows alone: an entry that is scrolled away gives -1 just like one
        // that is gone. Rows past the end of a short list hold a null entry.
        FileListRec* rec = FileListStackTop(session);
        for (int i = 0; i < rec->visibleRows; i++)
            if (rec->rowEntries[i] != nullptr && name == rec->rowEntries[i]->name)
                return i;
        return -1;
    }
    // Puts a line command into the entry's row without pressing ENTER, so several rows can be
    // filled before they are run together. With the names of SetUp, a.txt is typed into
    // FLISTLCMD.2.
    void TypeRow(const std::string& name, const char* text)
    {
        int row = RowOf(name);
        ASSERT_GE(row, 0) << name;
        DlmObject* field = DlmObjectFind(screen, ("FLISTLCMD." + std::to_string(row)).c_str());
        ASSERT_NE(field, nullptr) << name;
        DlmObjectSetText(screen, field, text);
    }
    // Reads back the line command in an entry's row. A field that is not found reads as "" too, so
    // a test that needs to know whether the entry is there has to ask RowOf.
    std::string FieldOf(const std::string& name)
    {
        int row = RowOf(name);
        DlmObject* field = DlmObjectFind(screen, ("FLISTLCMD." + std::to_string(row)).c_str());
        char text[8] = "";
        if (field != nullptr)
            DlmFieldGetText(screen, field, text, sizeof text);
        return text;
    }
    // Sends a command through the command field and the same ENTER that runs the line commands,
    // whereas FileListCommand is called past the fields.
    void Command(const char* text)
    {
        DlmSetCommandField(screen, text);
        FileListEnter(session);
    }
    // Kind and name of the top frame, as in "dialog COPY", or "" when the stack is empty.
    std::string TopName() const
    {
        const DlgStkFrame* top = DlgStkTop(session);
        return top != nullptr ? std::string(top->kind.c_str()) + " " + top->name.c_str() : "";
    }
    // The commands posted to the window since the last look; the queue
    // behind them is emptied (they are not run here).
    std::vector<std::string> Posted()
    {
        std::vector<std::string> texts = posted;
        posted.clear();
        PostedCmds().Clear(session);
        return texts;
    }
    FileListRec* Rec() { return FileListStackTop(session); }
};

// --- Queues, combinations and the run order -----------------------------------------

struct EnterCase {
    const char* label;
    std::vector<std::pair<const char*, const char*>> typed; // entry name, line command
    const char* confirm;                                     // ZFLIST.CONFIRMDELETE
    int answer;                                              // what the question gets
    std::vector<std::string> ops;                            // recorded in this order
    // Texts of the questions in the order they are asked; empty means that no question may come
    // up.
    std::vector<std::string> questions;
    const char* status;                                      // message on the STATUS row ("" none)
};

// Each case gets a fresh list, one ENTER, and a comparison of the operations, the questions and,
// where one is given, the status.
TEST_F(FileListPanelTest, LineCommandsRunByTheirRules)
{
    // In the second case the rows hold s, d, p, b from a.txt to d.txt, yet the record reads P c, D
    // b, B d, E a: the order goes by letter, and S is recorded as E. Where a status refuses the
    // commands, the list of operations is empty even if a valid command stands above the bad one,
    // so the checks come before the first operation.
    const EnterCase cases[] = {
        {"E on two files opens both, in list order",
         {{"c.txt", "e"}, {"a.txt", "e"}}, "FALSE", ANSWER_NO,
         {"E C:\\FAKE\\a.txt", "E C:\\FAKE\\c.txt"}, {}, ""},
        {"P, X, D, then B E S whatever the list order",
         {{"a.txt", "s"}, {"b.txt", "d"}, {"c.txt", "p"}, {"d.txt", "b"}}, "FALSE", ANSWER_NO,
         {"P C:\\FAKE\\c.txt", "D C:\\FAKE\\b.txt", "B C:\\FAKE\\d.txt", "E C:\\FAKE\\a.txt"}, {}, ""},
        {"a DD block takes every entry between its ends",
         {{"a.txt", "dd"}, {"c.txt", "DD"}}, "FALSE", ANSWER_NO,
         {"D C:\\FAKE\\a.txt", "D C:\\FAKE\\b.txt", "D C:\\FAKE\\c.txt"}, {}, ""},
        {"one file to delete is asked about by name; No keeps it",
         {{"b.txt", "d"}}, "TRUE", ANSWER_NO, {}, {"RYX3270: OK to delete file 'b.txt'?"}, ""},
        {"two files to delete are asked about by count",
         {{"a.txt", "d"}, {"d.txt", "d"}}, "TRUE", ANSWER_YES,
         {"D C:\\FAKE\\a.txt", "D C:\\FAKE\\d.txt"}, {"RYX3270: OK to delete 2 files?"}, ""},
        {"a folder and a file: each kind asked, only the answered Yes go",
         {{"dir1", "d"}, {"a.txt", "d"}}, "TRUE", ANSWER_YES,
         {"D C:\\FAKE\\dir1", "D C:\\FAKE\\a.txt"},
         {"RYX3270: OK to delete directory 'dir1' and all files within?", "RYX3270: OK to delete file 'a.txt'?"},
         ""},
        {"I on two entries may not run",
         {{"a.txt", "i"}, {"b.txt", "i"}}, "FALSE", ANSWER_NO, {}, {},
         "'I' can not run concurrent with other line commands."},
        {"C together with D may not run",
         {{"a.txt", "c"}, {"b.txt", "d"}}, "FALSE", ANSWER_NO, {}, {},
         "'C' can not run concurrent with other line commands."},
        {"R alone runs on its entry",
         {{"b.txt", "r"}}, "FALSE", ANSWER_NO, {"R C:\\FAKE\\b.txt"}, {}, ""},
        {"an unknown letter stops everything",
         {{"a.txt", "e"}, {"b.txt", "q"}}, "FALSE", ANSWER_NO, {}, {},
         "'Q' is not a valid line command in File List."},
        {"a block ended by another command",
         {{"a.txt", "dd"}, {"c.txt", "cc"}}, "FALSE", ANSWER_NO, {}, {},
         "Line command conflict, expected 'DD', got 'CC' instead, can not continue."},
        {"a block without an end",
         {{"c.txt", "dd"}}, "FALSE", ANSWER_NO, {}, {},
         "Expected end for 'DD' block, no more line commands found, can not continue."},
        {"a block whose end lies among the files, started on a folder",
         {{"dir2", "DD"}, {"b.txt", "DD"}}, "FALSE", ANSWER_NO, {}, {},
         "Expected end for 'DD' block, no more line commands found, can not continue."},
        {"P of a folder is refused",
         {{"dir1", "p"}}, "FALSE", ANSWER_NO, {}, {}, "Print not allowed on directory."},
    };
    for (const EnterCase& c : cases) {
        SCOPED_TRACE(c.label);
        OpenFake();
        VarSetValue(session, "ZFLIST.CONFIRMDELETE", c.confirm);
        // One answer serves all questions of a case, which is why the case with a folder and a
        // file has both deleted.
        askAnswer = c.answer;
        questions.clear();
        g_ops.clear();
        // Clears what opening the list has shown, so a status found afterwards comes from this
        // ENTER.
        MsgShownClear(session);
        for (const auto& t : c.typed)
            TypeRow(t.first, t.second);
        FileListEnter(session);
        EXPECT_EQ(g_ops, c.ops);
        EXPECT_EQ(questions, c.questions);
        // An empty status in the table means that the row is not compared, not that it must be
        // blank.
        if (c.status[0] != '\0') {
            EXPECT_EQ(StatusText(), c.status);
        }
        FileListsDestroyAll(session);
        // The next case opens its list on an empty stack. The leading :: picks the function of the
        // global namespace.
        while (DlgStkTop(session) != nullptr)
            ::DlgStkPop(session);
        Posted();
    }
}

// E on a folder does not reach the operation hook: it posts one FILELIST NEW command for each
// folder, in list order.
TEST_F(FileListPanelTest, EOnTwoFoldersOpensEachOfThem)
{
    OpenFake();
    TypeRow("dir1", "e");
    TypeRow("dir2", "e");
    FileListEnter(session);
    EXPECT_EQ(Posted(), (std::vector<std::string>{"FILELIST NEW C:\\FAKE\\dir1", "FILELIST NEW C:\\FAKE\\dir2"}));
    EXPECT_TRUE(g_ops.empty());
}

TEST_F(FileListPanelTest, APostedNewCarriesItsFolder)
{
    OpenFake();
    GlobalCmdExecute(session, "FILELIST NEW C:\\FAKE\\dir1");
    // The variable keeps the folder as it was given, while the list's own folder text ends in a
    // backslash.
    EXPECT_STREQ(VarGetValue(session, "ZFLIST.PATH"), "C:\\FAKE\\dir1");
    ASSERT_NE(Rec(), nullptr);
    EXPECT_STREQ(Rec()->list->folder.text, "C:\\FAKE\\dir1\\");
}

TEST_F(FileListPanelTest, AnEntryThatSucceededLosesItsCommandAFailureKeepsTheRest)
{
    OpenFake();
    // The entry a.txt succeeds, b.txt gets -1 and c.txt is not tried, which makes two recorded
    // operations.
    g_failOn = 2;
    TypeRow("a.txt", "e");
    TypeRow("b.txt", "e");
    TypeRow("c.txt", "e");
    FileListEnter(session);
    EXPECT_EQ(g_ops.size(), 2u); // the failure stops the letter
    // Puts the list at its top, so that the three names are on visible rows when their fields are
    // read.
    FileListTopRow(session, 0);
    EXPECT_EQ(FieldOf("a.txt"), "");
    // The command typed as a small letter comes back as a capital, read from the entry and not
    // from the typed text.
    EXPECT_EQ(FieldOf("b.txt"), "E");
    EXPECT_EQ(FieldOf("c.txt"), "E");
}

// A deletion that only tells the list, as a deleted file does.
int NoteDeleted(Session* session, const char* path, char letter)
{
    g_ops.push_back(std::string(1, letter) + " " + path);
    // The entry leaves the list while ENTER is still working through its commands, the situation
    // the block test below is about.
    if (letter == 'D')
        FileListNoteDeleted(session, path);
    return 0;
}

// The window operations in force before the counting starts. CountPanelRepaint passes its calls on
// through them, and the test puts them back from here.
FileListWindowOps g_panelOps;
int g_panelRepaints = 0;

// Counts a repaint and then lets the real one run, so the rows checked afterwards have been drawn.
void CountPanelRepaint(Session* session, FileListRec* rec)
{
    g_panelRepaints++;
    if (g_panelOps.repaint != nullptr)
        g_panelOps.repaint(session, rec);
}

// Sixty files and one folder are listed, and the block runs from f01.txt to the last visible row.
// The repaints are counted while its entries vanish from the list one after another.
TEST_F(FileListPanelTest, ADeleteBlockDrawsThePanelOnceNotForEachEntry)
{
    g_fakeNames = {"dir1"};
    for (int i = 0; i < 60; i++) {
        char name[16];
        snprintf(name, sizeof name, "f%02d.txt", i);
        g_fakeNames.push_back(name);
    }
    OpenFake();
    FileLineCmdHookSet(NoteDeleted);
    FileListRec* rec = Rec();
    ASSERT_GT(rec->visibleRows, 6);
    // Copied as a string, because the entry it comes from is removed by the block before the name
    // is needed again.
    const std::string last = rec->rowEntries[rec->visibleRows - 1]->name;
    TypeRow("f01.txt", "DD");
    TypeRow(last, "dd");
    g_panelOps = *FileListWindowOpsGet();
    // A copy that differs in its repaint alone; the other window operations work as before.
    FileListWindowOps counting = g_panelOps;
    counting.repaint = CountPanelRepaint;
    g_panelRepaints = 0;
    FileListWindowOpsSet(&counting);
    FileListEnter(session);
    FileListWindowOpsSet(&g_panelOps);

    // The folder is on row 0 and f00 on row 1, so the block covers the visible rows less two. With
    // 20 rows it takes f01 to f18, 18 files: 42 files stay, the last index is 42, and f19 moves up
    // to row 2.
    const size_t deleted = static_cast<size_t>(rec->visibleRows - 2); // f01 up to the last row
    EXPECT_EQ(g_ops.size(), deleted);
    EXPECT_EQ(rec->fileCount, 60u - deleted);
    EXPECT_EQ(rec->dirCount, 1u);
    EXPECT_EQ(rec->lastIndex, static_cast<int>(60 - deleted));
    EXPECT_EQ(RowOf("f01.txt"), -1);
    EXPECT_EQ(RowOf(last), -1);
    EXPECT_EQ(RowOf("f00.txt"), 1);
    char next[16];
    snprintf(next, sizeof next, "f%02d.txt", rec->visibleRows - 1);
    EXPECT_EQ(RowOf(next), 2) << "the rows after the block move up";
    // Once when the deletions show, once for the end of the ENTER.
    EXPECT_LE(g_panelRepaints, 2);
}

TEST_F(FileListPanelTest, XHidesTheEntryAndResetXShowsItAgain)
{
    OpenFake();
    TypeRow("b.txt", "x");
    FileListEnter(session);
    EXPECT_EQ(RowOf("b.txt"), -1);
    // A refused parameter must change nothing, so the hidden entry is still away after it.
    Command("reset y");
    EXPECT_EQ(StatusText(), "RESET, unknown parameter 'Y'");
    EXPECT_EQ(RowOf("b.txt"), -1);
    Command("reset x");
    EXPECT_GE(RowOf("b.txt"), 0);
}

TEST_F(FileListPanelTest, TypedCommandsLeaveTheRowsAlone)
{
    OpenFake();
    // CONFIRMDELETE is FALSE, so if ENTER ran this row the deletion would be recorded at once,
    // with no question to hold it.
    TypeRow("a.txt", "d");
    Command("top");
    EXPECT_TRUE(g_ops.empty());
    // The scroll read the typed command into its entry: it is still there.
    EXPECT_EQ(FieldOf("a.txt"), "D");
}

// --- Drawing ----------------------------------------------------------------------------

TEST_F(FileListPanelTest, ThePanelShowsItsRowsHeadingsAndSummary)
{
    OpenFake();
    EXPECT_EQ(RowText(2), "Line commands available:  B-browse  C-copy  D-delete  E-edit");
    EXPECT_EQ(RowText(3), "I-info  M-move  P-print  R-rename  U-usercmd  X-exclude");
    EXPECT_EQ(RowText(4).substr(0, 10), "   Name   ");
    EXPECT_NE(RowText(4).find("Size  "), std::string::npos);
    EXPECT_NE(RowText(4).find("Attr  Action"), std::string::npos);
    // The list begins on screen row 5 with the first folder, so the first file stands two rows
    // further down.
    EXPECT_EQ(RowText(5).substr(0, 9), "   dir1  ");
    EXPECT_EQ(RowText(7).substr(0, 9), "   a.txt ");
    // The total counts folders and files but not the dot entries: 2 and 4 make 6.
    EXPECT_EQ(StatusText(), "1 of 6 (Dirs 2  Files 4  Bytes 400  Sort NAME ASCENDING)");
    EXPECT_EQ(FileListRowHit(session, 4), 0);
    EXPECT_EQ(FileListRowHit(session, 5), 1);
    // The list has three rows fewer than the body and starts at row 5. With 20 body rows it has
    // 17, on screen rows 5 to 21, so row 21 is a hit and row 22 is not.
    EXPECT_EQ(FileListRowHit(session, DlmGetBodyRows(screen) + 1), 1);
    EXPECT_EQ(FileListRowHit(session, DlmGetBodyRows(screen) + 2), 0);
}

TEST_F(FileListPanelTest, AnEmptyListSaysSo)
{
    // The scan still yields the two dot entries, and these do not count as files.
    g_fakeNames.clear();
    OpenFake();
    EXPECT_EQ(StatusText(), "List is empty");
    EXPECT_STREQ(Rec()->statusText.text, "0 files: C:\\FAKE\\*.*");
}

TEST_F(FileListPanelTest, HeadingWordsSortAndSortAgainTheOtherWay)
{
    OpenFake();
    // The list starts in ascending order by name, so naming the same column turns it to descending
    // and a second time back.
    Command("Name");
    EXPECT_EQ(Rec()->list->sortOrder, 'D');
    Command("Name");
    EXPECT_EQ(Rec()->list->sortOrder, 'A');
    Command("Size");
    EXPECT_STREQ(Rec()->list->sortField.text, "SIZE");
}

TEST_F(FileListPanelTest, PopupItemBecomesTheRowsLineCommand)
{
    OpenFake();
    // The cursor's row chooses the entry. Here b.txt is on list row 3, which is screen row 8.
    DlmSetCursor(screen, FLIST_FIRST_ROW + RowOf("b.txt"), 1);
    FileListPopupCommand(session, "E-edit");
    // The operation is recorded without a separate ENTER, and of the item's text the letter E is
    // what counts.
    EXPECT_EQ(g_ops, (std::vector<std::string>{"E C:\\FAKE\\b.txt"}));
}

// --- Scrolling ---------------------------------------------------------------------------

TEST_F(FileListPanelTest, DownAndUpByTheirAmounts)
{
    g_fakeNames.clear();
    for (int i = 0; i < 60; i++) {
        char name[16];
        snprintf(name, sizeof name, "f%02d.txt", i);
        g_fakeNames.push_back(name);
    }
    OpenFake();
    int rows = Rec()->visibleRows;
    ASSERT_EQ(rows, DlmGetBodyRows(screen) - 3);
    struct Step {
        const char* command;
        int top;
        const char* status;
    };
    // The steps build on one another, so their order matters. With 17 visible rows the top row
    // goes 3, 20, 19, 43, 0, 8, 0: a bare DOWN moves a page as ZFLIST.VSCROLL says, "m" goes to
    // the end of the list and "h" takes half a page, rounded down. The two refused commands leave
    // the top row at 0.
    const Step steps[] = {
        {"down 3", 3, nullptr},
        {"down", 3 + rows, nullptr},
        {"up 1", 2 + rows, nullptr},
        {"down m", 60 - rows, nullptr},
        {"up m", 0, nullptr},
        {"down h", rows / 2, nullptr},
        {"top", 0, nullptr},
        {"down x", 0, "DOWN, invalid parameter 'x'."},
        {"up Zz", 0, "UP, invalid parameter 'Zz'."},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.command);
        // A message from the step before could otherwise pass for this one's.
        MsgShownClear(session);
        Command(s.command);
        EXPECT_EQ(Rec()->topRow, s.top);
        if (s.status != nullptr) {
            EXPECT_EQ(StatusText(), s.status);
        }
    }
}

TEST_F(FileListPanelTest, KeysAtTheListEdgeScrollOneRow)
{
    g_fakeNames.clear();
    // The numbers run from 100 to 139, of equal width, so that the order by name is also the order
    // by number.
    for (int i = 0; i < 40; i++)
        g_fakeNames.push_back("g" + std::to_string(100 + i) + ".txt");
    OpenFake();
    // Screen row of the last visible entry; one row above it the key is not taken, since the
    // cursor still has room to move.
    int last = FLIST_FIRST_ROW + Rec()->visibleRows - 1;
    EXPECT_FALSE(FileListKeyScrollUp(session, FLIST_FIRST_ROW)); // at the top already
    EXPECT_FALSE(FileListKeyScrollDown(session, last - 1));
    EXPECT_TRUE(FileListKeyScrollDown(session, last));
    EXPECT_EQ(Rec()->topRow, 1);
    EXPECT_TRUE(FileListKeyScrollUp(session, FLIST_FIRST_ROW));
    EXPECT_EQ(Rec()->topRow, 0);
}

TEST_F(FileListPanelTest, ListToFileWritesTheListAndSaysSo)
{
    ScratchDir out;
    OpenFake();
    std::string path = out.Join("listing.txt");
    boxes.clear();
    FileListCommand(session, ("listtofile " + path).c_str());
    FILE* f = fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    // Room for 4096 bytes, then cut to what fread delivered, so a longer listing is searched in
    // its first part only.
    std::string text(4096, '\0');
    text.resize(fread(&text[0], 1, text.size(), f));
    fclose(f);
    EXPECT_NE(text.find("// File List for: C:\\FAKE\\*.*"), std::string::npos) << text;
    EXPECT_NE(text.find("b.txt"), std::string::npos) << text;
    // The message may have gone to the STATUS row or into a box, depending on its length, so both
    // are searched together. The check for an empty vector is needed, as back() may not be called
    // on one.
    std::string shown = StatusText() + "|" + (boxes.empty() ? std::string() : boxes.back());
    EXPECT_NE(shown.find(path + " created."), std::string::npos) << shown;
}

// --- COPY and COPYMANY over real folders ------------------------------------------------

class FileListCopyTest : public FileListPanelTest {
protected:
    // A member goes when the fixture object does, after TearDown, so the lists over this folder
    // are closed before it.
    ScratchDir dir;
    // Reads in binary mode, so line ends are compared byte for byte. A file that is not there
    // gives "<missing>", which keeps it apart from an empty one.
    std::string Read(const std::string& path)
    {
        FILE* f = fopen(path.c_str(), "rb");
        if (f == nullptr)
            return "<missing>";
        std::string text;
        char buffer[256];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, f)) > 0)
            text.append(buffer, n);
        fclose(f);
        return text;
    }
    // Fills the field whose object name ends in n, such as DLG_INFIELD_1, and leaves the commit to
    // the test.
    void TypeField(int n, const char* text)
    {
        DlmObject* f = DlmObjectFind(screen, ("DLG_INFIELD_" + std::to_string(n)).c_str());
        ASSERT_NE(f, nullptr) << n;
        DlmObjectSetText(screen, f, text);
    }
};

TEST_F(FileListCopyTest, CopyOfAFileThroughTheCopyPanel)
{
    dir.Write("one.txt", "bytes of one\r\n");
    OpenReal(dir.path());
    TypeRow("one.txt", "c");
    FileListEnter(session);
    EXPECT_EQ(TopName(), "dialog COPY");
    EXPECT_STREQ(VarGetValue(session, "ZCOPY.TITLE"), "Copy File");
    // The panel offers the old name as the target, which is what the first commit then tries.
    EXPECT_STREQ(VarGetValue(session, "Copy.To"), "one.txt");
    // The same name again is refused and the panel stays.
    DialogCommit(session);
    EXPECT_EQ(StatusText(), "'To' name must be different than 'From' name.");
    EXPECT_EQ(TopName(), "dialog COPY");
    TypeField(1, "two.txt");
    DialogCommit(session);
    EXPECT_EQ(Read(dir.Join("two.txt")), "bytes of one\r\n");
    EXPECT_TRUE(DlgStkTopIs(session, FRAME_FILELIST));
    EXPECT_GE(RowOf("two.txt"), 0); // read again and shown
}

TEST_F(FileListCopyTest, AFolderIsNotCopiedIntoItselfWhateverTheCase)
{
    dir.MakeDir("Tree");
    dir.Write("Tree\\leaf.txt", "leaf");
    OpenReal(dir.path());
    // A long message goes into a box instead of onto the STATUS row.
    const char* inside = "not allowed to copy directory";
    // A relative name is taken from inside the copied folder: "sub" means Tree\sub,
    // "..\TREE\deeper" means Tree\deeper, and "..\tree" is the folder itself in another case. A
    // lone dot names it in its own spelling and gets the message about equal names.
    const std::pair<const char*, const char*> cases[] = {
        {"sub", inside},
        {"..\\TREE\\deeper", inside},
        {"..\\tree", inside},
        {".", "'To' name must be different than 'From' name."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        boxes.clear();
        MsgShownClear(session);
        TypeRow("Tree", "c");
        FileListEnter(session);
        ASSERT_EQ(TopName(), "dialog COPY");
        TypeField(1, c.first);
        DialogCommit(session);
        std::string shown = StatusText() + "|" + (boxes.empty() ? std::string() : boxes.back());
        EXPECT_NE(shown.find(c.second), std::string::npos) << shown;
        EXPECT_EQ(TopName(), "dialog COPY");
        // Takes the refused panel off, so the next case types into the list again.
        r3270::DlgStkResume(session);
    }
    // The refusal must come before a target folder has been made.
    EXPECT_FALSE(PlatIsDirectory(dir.Join("Tree\\sub").c_str()));
    EXPECT_FALSE(PlatIsDirectory(dir.Join("Tree\\deeper").c_str()));
}

TEST_F(FileListCopyTest, CopyManyAfterTheListWasReadAgain)
{
    dir.Write("a.txt", "A");
    dir.Write("b.txt", "B");
    dir.Write("c.txt", "C");
    std::string out = dir.MakeDir("out");
    OpenReal(dir.path());
    // The two CC commands enclose b.txt as well, hence the count of 3; the folder "out" lies
    // outside the block.
    TypeRow("a.txt", "cc");
    TypeRow("c.txt", "cc");
    FileListEnter(session);
    ASSERT_EQ(TopName(), "dialog COPYMANY");
    EXPECT_STREQ(VarGetValue(session, "CopyMany.FileCountMsg"), "Copy 3 files to:");
    // Every entry is freed and made anew: the queue holds paths, not them.
    FileListCommand(session, "REFRESH");
    TypeField(1, "out");
    DialogCommit(session);
    EXPECT_EQ(Read(out + "\\a.txt"), "A");
    EXPECT_EQ(Read(out + "\\b.txt"), "B");
    EXPECT_EQ(Read(out + "\\c.txt"), "C");
    EXPECT_TRUE(DlgStkTopIs(session, FRAME_FILELIST));
}

TEST_F(FileListCopyTest, CopyManyToNoFolderShowsThePanelAgain)
{
    dir.Write("a.txt", "A");
    dir.Write("b.txt", "B");
    OpenReal(dir.path());
    TypeRow("a.txt", "m");
    TypeRow("b.txt", "m");
    FileListEnter(session);
    ASSERT_EQ(TopName(), "dialog COPYMANY");
    TypeField(1, "nowhere");
    DialogCommit(session);
    EXPECT_EQ(StatusText(), "TO' field must specify directory.");
    EXPECT_EQ(TopName(), "dialog COPYMANY");
    // The command was a move, so the source still being in place shows that nothing had started
    // before the folder was checked.
    EXPECT_EQ(Read(dir.Join("a.txt")), "A");
}

TEST_F(FileListCopyTest, MoreThanOneFolderOrFoldersWithFilesAreRefused)
{
    dir.MakeDir("d1");
    dir.MakeDir("d2");
    dir.Write("f.txt", "F");
    OpenReal(dir.path());
    TypeRow("d1", "m");
    TypeRow("d2", "m");
    FileListEnter(session);
    EXPECT_EQ(StatusText(), "Not allowed to MOVE more than one directory at a time.");
    // The refused commands stay in their rows until they are changed.
    EXPECT_EQ(FieldOf("d2"), "M");
    MsgShownClear(session);
    TypeRow("d1", "c");
    // Takes back the refused M, which would otherwise still be in its row at the second ENTER.
    TypeRow("d2", "");
    TypeRow("f.txt", "c");
    FileListEnter(session);
    EXPECT_EQ(StatusText(), "Not allowed to COPY files and directories at the same time.");
    EXPECT_TRUE(DlgStkTopIs(session, FRAME_FILELIST));
}

TEST_F(FileListCopyTest, RenameThroughItsPanel)
{
    dir.Write("old.txt", "O");
    OpenReal(dir.path());
    // Launched directly on a path that does not exist, the rename reports -1 and names the path in
    // the status.
    EXPECT_EQ(FileRenameLaunch(session, dir.Join("gone.txt").c_str()), -1);
    EXPECT_EQ(StatusText(), dir.Join("gone.txt") + " does not exist.");
    TypeRow("old.txt", "r");
    // With no hook set, R goes its real way and opens the RENAME panel instead of being recorded.
    FileLineCmdHookSet(nullptr);
    FileListEnter(session);
    ASSERT_EQ(TopName(), "dialog RENAME");
    TypeField(1, "new.txt");
    DialogCommit(session);
    EXPECT_EQ(Read(dir.Join("new.txt")), "O");
    EXPECT_TRUE(DlgStkTopIs(session, FRAME_FILELIST));
    // The new name is in the list without a REFRESH typed by the test.
    EXPECT_GE(RowOf("new.txt"), 0);
}

TEST_F(FileListCopyTest, InformationThroughItsPanelAndBackToTheList)
{
    PropertyPanelInstall();
    const std::string path = dir.Write("info.txt", "I");
    OpenReal(dir.path());
    TypeRow("info.txt", "i");
    FileLineCmdHookSet(nullptr);
    FileListEnter(session);
    ASSERT_EQ(TopName(), "dialog PROPERTY");
    EXPECT_STREQ(VarGetValue(session, "Property.FileSpec"), path.c_str());
    // The panel waits for its ENTER: nothing is applied before it.
    EXPECT_EQ(boxes.size(), 0u);
    TypeField(2, "X"); // Read-only
    DialogCommit(session);
    PlatFileInfo info = {};
    // Asked from the disk, so the check does not rest on what the panel or the list believes.
    ASSERT_TRUE(PlatFileStat(path.c_str(), &info));
    EXPECT_NE(info.attributes & PLAT_ATTR_READONLY, 0u);
    // Windows does not delete a read-only file, so the attribute is taken off again before the
    // scratch folder goes.
    PlatSetAttributes(path.c_str(), 0);
    EXPECT_TRUE(DlgStkTopIs(session, FRAME_FILELIST));
    // The list is the one frame left, so the panel took itself off the stack.
    EXPECT_EQ(DlgStkDepth(session), 1);
    EXPECT_EQ(FieldOf("info.txt"), "");
}

// --- The list after a write ------------------------------------------------------------

// A listed folder of thirty files, more than the panel has rows, so that
// the list has to move to show a written file.
class FileListWrittenTest : public FileListCopyTest {
protected:
    void SetUp() override
    {
        FileListCopyTest::SetUp();
        // Two-digit numbers keep the files in order, and a name starting with zz sorts behind
        // them. Such a file can reach the first row only if the list has scrolled. The content
        // "old" tells an untouched file from a written one.
        for (int i = 1; i <= 30; i++) {
            char name[16];
            snprintf(name, sizeof name, "f%02d.txt", i);
            dir.Write(name, "old\r\n");
        }
    }
    // The list as the user sees it: its first row's text and whether it
    // says Created.
    std::string FirstRow() { return RowText(FLIST_FIRST_ROW); }
    // Finds the entry by its full path and not by its row.
    DirEntry* Entry(const std::string& name)
    {
        return FileListFindEntry(session, dir.Join(name).c_str());
    }
};

// One way of writing from the editor: the steps run in a task holding the lines "one" and "two",
// and afterwards the named file must hold exactly the given bytes.
struct WriterCase {
    const char* label;
    std::vector<ScenarioStep> steps; // run in a task over f10.txt
    const char* name;                // the file written
    const char* contents;
};

// CREATE, REPLACE, EXPORT, SAVE and SAVEAS in a task opened over the list:
// when the task ends, the list has been read again, the written file is
// marked Created and stands on the first row.
TEST_F(FileListWrittenTest, EditWritersMarkTheirFileAndShowIt)
{
    // REPLACE marks the second line alone, so f05.txt ends up with "two". SAVE changes the first
    // line before it writes, so f10.txt begins with "uno". The other three write both lines
    // unchanged.
    const WriterCase cases[] = {
        {"CREATE", {Cmd("create zz_create.txt"), TypePrefix(1, "cc"), TypePrefix(2, "cc"), PressEnter()},
         "zz_create.txt", "one\r\ntwo\r\n"},
        {"REPLACE", {TypePrefix(2, "c"), PressEnter(), Cmd("replace f05.txt")}, "f05.txt", "two\r\n"},
        {"EXPORT", {Cmd("select all"), Cmd("export zz_export.txt")}, "zz_export.txt", "one\r\ntwo\r\n"},
        {"SAVE", {Cmd("change one uno"), Cmd("save")}, "f10.txt", "uno\r\ntwo\r\n"},
        {"SAVEAS", {Cmd("saveas zz_saveas.txt")}, "zz_saveas.txt", "one\r\ntwo\r\n"},
    };
    // Opened once for the five cases, so the files written by earlier ones stay in the listing.
    OpenReal(dir.path());
    for (const WriterCase& c : cases) {
        SCOPED_TRACE(c.label);
        boxes.clear();
        MsgShownClear(session);
        ASSERT_TRUE(DlgStkTopIs(session, FRAME_FILELIST));
        // The case before left the list scrolled; from the top, a written file on the first row is
        // the work of this case.
        FileListCommand(session, "TOP");
        ScenarioFile file;
        const std::string edited = dir.Join("f10.txt");
        file.fileName = edited.c_str();
        // The profile the file's type chooses, which SAVEAS keeps.
        char profile[PROF_NAME_MAX + 1] = "";
        file.profileName = FileProfileNameForFile(session, edited.c_str(), profile);
        // The task's frame goes on top of the list's, so that ending the task brings the list
        // back.
        r3270::DlgStkPush(session, "task", file.fileName);
        Open({"one", "two"}, file);
        Run(c.steps);
        // The message is evaluated when the check fails, and then there is at least one box for
        // back() to return.
        EXPECT_EQ(boxes.size(), 0u) << boxes.back();
        // Compared while the task is still open: the file is complete before the list hears of it.
        EXPECT_EQ(Read(dir.Join(c.name)), c.contents) << StatusText();
        // The task ends: the list comes back as the write left it.
        r3270::DlgStkResume(session);
        ASSERT_TRUE(DlgStkTopIs(session, FRAME_FILELIST));
        DirEntry* e = Entry(c.name);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->action, ACTION_CREATED);
        // The request to read the folder again has been used up by the resume.
        EXPECT_EQ(Rec()->refreshOnResume, 0);
        EXPECT_EQ(RowOf(c.name), 0);
        // The name starts behind three columns, as in the row texts of the drawing test.
        EXPECT_EQ(FirstRow().find(c.name), 3u) << FirstRow();
        EXPECT_NE(FirstRow().find("Created"), std::string::npos) << FirstRow();
    }
}

// The rename commit and MAKEDIR do the same from the list itself; with
// ZFLIST.AUTOREFRESH FALSE a write leaves the list where it was, unmarked.
TEST_F(FileListWrittenTest, RenameAndMakeDirMarkTheirEntryAndShowIt)
{
    OpenReal(dir.path());
    TypeRow("f02.txt", "r");
    FileLineCmdHookSet(nullptr);
    FileListEnter(session);
    ASSERT_EQ(TopName(), "dialog RENAME");
    TypeField(1, "zz_renamed.txt");
    DialogCommit(session);
    ASSERT_TRUE(DlgStkTopIs(session, FRAME_FILELIST));
    // The new name sorts last, so its place on row 0 shows that the list moved to it.
    EXPECT_EQ(RowOf("zz_renamed.txt"), 0);
    EXPECT_NE(FirstRow().find("Created"), std::string::npos) << FirstRow();

    // Back to the top, so the scroll checked for the new folder is not left over from the rename.
    FileListCommand(session, "TOP");
    Command("makedir zz_folder");
    EXPECT_TRUE(PlatIsDirectory(dir.Join("zz_folder").c_str()));
    // A folder's row has no Action text: its mark is the entry's.
    ASSERT_NE(Entry("zz_folder"), nullptr);
    EXPECT_EQ(Entry("zz_folder")->action, ACTION_CREATED);
    EXPECT_EQ(RowOf("zz_folder"), 0);

    VarSetValue(session, "ZFLIST.AUTOREFRESH", "FALSE");
    // Starts from row 0, so the last check can tell that the list did not move.
    FileListCommand(session, "TOP");
    TypeRow("f03.txt", "r");
    FileListEnter(session);
    ASSERT_EQ(TopName(), "dialog RENAME");
    TypeField(1, "f03b.txt");
    DialogCommit(session);
    ASSERT_TRUE(DlgStkTopIs(session, FRAME_FILELIST));
    // The renamed file is listed even with the setting off; what stays away is the mark and the
    // scrolling.
    ASSERT_NE(Entry("f03b.txt"), nullptr);
    EXPECT_NE(Entry("f03b.txt")->action, ACTION_CREATED);
    EXPECT_EQ(Rec()->topRow, 0);
}

} // namespace
