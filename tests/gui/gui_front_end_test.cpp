/*
 * Checks the GUI front end at two levels. Tables of input rows with expected results drive the
 * functions that route messages, build captions, split font settings and turn pixels into cells,
 * and fixtures then run the same rules through a session with real, invisible windows. Both sides
 * meet in the session: a window carries a pointer to it in its extra bytes, and the front end uses
 * it to reach the message pane, the caption and the progress window. A window must therefore be
 * linked to its session before messages or titles are sent.
 */
#include "gui/frame/gui_front_end.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/edit_task.h"
#include "core/memory.h"
#include "core/session.h"
#include "core/variables.h"
#include "gui/frame/main_window.h"
#include "shell/shared_block.h"
#include "support/fake_front_end.h"

namespace {

// --- Where a message goes ----------------------------------------------------

struct RouteCase {
    const char* name;
    int forcePopup;
    bool hasTask;
    bool allPopup;
    // With the blank that MsgLineTextBuild puts in front, 79 characters fill a capacity of 80
    // exactly, while 80 would need 81.
    size_t length;
    int capacity;
    bool toLine;
};

// The first row passes every rule, and each refused row breaks one of them. In the last row the
// length is 0 too: 0 is not below 0, so even an empty message stays off a line without width.
constexpr RouteCase kRouteCases[] = {
    {"short message of a task", 0, true, false, 10, 80, true},
    {"one shorter than the capacity", 0, true, false, 79, 80, true},
    {"as long as the capacity", 0, true, false, 80, 80, false},
    {"forced into a box", 1, true, false, 10, 80, false},
    {"no task open", 0, false, false, 10, 80, false},
    {"every message pops up", 0, true, true, 10, 80, false},
    {"no message line yet", 0, true, false, 0, 0, false},
};

TEST(MsgRouting, TextGoesToTheLineOnlyWhenEveryRuleAllows)
{
    for (const RouteCase& c : kRouteCases)
        EXPECT_EQ(MsgGoesToLine(c.forcePopup, c.hasTask, c.allPopup, c.length, c.capacity), c.toLine) << c.name;
}

struct LineTextCase {
    const char* text;
    // Counts the terminator. For "ab&c" a size of 6 holds a blank, "ab", "&&" and the terminator.
    // With 5 the pair does not fit and the text ends there, although the single 'c' after it still
    // would.
    size_t outSize;
    const char* expected;
};

// Static controls take a single '&' as the mark of an underlined letter, so each one is doubled to
// be shown as itself.
constexpr LineTextCase kLineTextCases[] = {
    {"Saved", 64, " Saved"},
    {"R&D", 64, " R&&D"},
    {"&&", 64, " &&&&"},
    {"", 64, " "},
    // Cut: a doubled '&' never loses its second half.
    {"ab&c", 5, " ab"},
    {"ab&c", 6, " ab&&"},
};

TEST(MsgRouting, LineTextLeadsWithABlankAndDoublesAmpersands)
{
    for (const LineTextCase& c : kLineTextCases) {
        // Rows pass their own outSize instead of sizeof out, so no row may ask for more than 64.
        char out[64];
        MsgLineTextBuild(c.text, out, c.outSize);
        EXPECT_STREQ(out, c.expected) << c.text << " in " << c.outSize;
    }
}

struct BeepCase {
    int beep;
    bool known;
    // Needed beside the sound because 0 is also the value of MB_OK, a sound of its own, and so
    // cannot stand for silence.
    bool silent;
    UINT sound;
};

constexpr BeepCase kBeepCases[] = {
    {0, true, true, 0},
    {1, true, false, MB_ICONASTERISK},
    {2, true, false, MB_ICONEXCLAMATION},
    {3, true, false, MB_ICONHAND},
    {4, true, false, MB_ICONQUESTION},
    {7, false, false, 0},
    {-1, false, false, 0},
};

TEST(MsgRouting, BeepTypesMapToSystemSounds)
{
    for (const BeepCase& c : kBeepCases) {
        // No row expects 12345, so a known type that leaves the sound unwritten fails.
        UINT sound = 12345;
        bool silent = false;
        ASSERT_EQ(BeepSoundOf(c.beep, &sound, &silent), c.known) << c.beep;
        // For an unknown type only the return value counts; silent and sound are fillers in those
        // rows.
        if (!c.known)
            continue;
        EXPECT_EQ(silent, c.silent) << c.beep;
        EXPECT_EQ(sound, c.sound) << c.beep;
    }
}

// --- Caption -----------------------------------------------------------------------

struct BaseCase {
    int count;
    // Zero-based, with -1 for a session that has no entry in the table.
    int index;
    const char* expected;
};

// The number shown is index + 1, and only from two sessions on: count 2 with index 1 gives
// "GUI[2]", while a count of 0 or 1 gives the bare name whatever the index.
constexpr BaseCase kBaseCases[] = {
    {1, 0, "GUI"},
    {0, -1, "GUI"},
    {2, 0, "GUI[1]"},
    {2, 1, "GUI[2]"},
    {32, 31, "GUI[32]"},
    // A session the full table refused has no entry: position 0.
    {32, -1, "GUI[0]"},
};

TEST(Caption, BaseCarriesTheTablePositionWithSeveralSessions)
{
    for (const BaseCase& c : kBaseCases) {
        char out[32];
        CaptionBaseBuild("GUI", c.count, c.index, out, sizeof out);
        EXPECT_STREQ(out, c.expected) << c.count << "," << c.index;
    }
}

struct ComposeCase {
    const char* text;
    // An empty name is a prefix of every text, so a plain prefix test would wrongly take "Sorting
    // ..." for a task's caption.
    const char* taskName;
    CaptionKind kind;
    const char* expected;
};

// Three outcomes: no text gives the base alone, a text that starts with the task name replaces the
// base, and other text follows the base after two blanks.
constexpr ComposeCase kComposeCases[] = {
    {nullptr, "a.cbl", CAPTION_BASE, "GUI[2]"},
    {"", nullptr, CAPTION_BASE, "GUI[2]"},
    {"a.cbl (c:\\src)", "a.cbl", CAPTION_TASK, "a.cbl (c:\\src)"},
    {"Loading file, press ESC to abort", "a.cbl", CAPTION_PASSING, "GUI[2]  Loading file, press ESC to abort"},
    // The whole name must lead the text, not a part of it.
    {"a.cb (x)", "a.cbl", CAPTION_PASSING, "GUI[2]  a.cb (x)"},
    // Without a task nothing is a task's caption.
    {"Sorting ...", "", CAPTION_PASSING, "GUI[2]  Sorting ..."},
};

TEST(Caption, TextIsShownAloneOnlyWhenItStartsWithTheTaskName)
{
    for (const ComposeCase& c : kComposeCases) {
        char out[CAPTION_MAX + 1];
        EXPECT_EQ(CaptionCompose("GUI[2]", c.text, c.taskName, out, sizeof out), c.kind)
            << (c.text != nullptr ? c.text : "(null)");
        EXPECT_STREQ(out, c.expected);
    }
}

struct TaskCaptionCase {
    const char* name;
    const char* directory;
    const char* expected;
};

// The closing backslash is dropped, except after a drive root, where "C:" alone would mean the
// current folder of that drive.
constexpr TaskCaptionCase kTaskCaptionCases[] = {
    {"a.cbl", "c:\\src\\", "a.cbl (c:\\src)"},
    {"a.txt", "C:\\", "a.txt (C:\\)"},
    {"job.jcl", "\\\\server\\share\\jobs\\", "job.jcl (\\\\server\\share\\jobs)"},
};

TEST(Caption, TaskCaptionIsTheNameAndItsFolder)
{
    for (const TaskCaptionCase& c : kTaskCaptionCases) {
        char out[CAPTION_MAX + 1];
        TaskCaptionBuild(c.name, c.directory, out, sizeof out);
        EXPECT_STREQ(out, c.expected);
    }
}

TEST(Caption, LongFolderIsShortenedFromItsStartAndTheNameStays)
{
    std::string folder = "C:\\";
    // Ends at 303 characters: 3 for the root and 60 times the 5 of "deep\".
    while (folder.size() < 300)
        folder += "deep\\";
    char out[CAPTION_MAX + 1];
    TaskCaptionBuild("member.txt", folder.c_str(), out, sizeof out);
    std::string caption = out;
    // A shortened caption uses the full limit, so no more of the folder is lost than necessary.
    EXPECT_EQ(caption.size(), CAPTION_MAX);
    // Searching backwards from position 0 can match only at the start, which makes this a
    // starts-with test.
    EXPECT_EQ(caption.rfind("member.txt (...", 0), 0u) << caption;
    EXPECT_EQ(caption.back(), ')');
    // The end of the folder is what stays visible.
    EXPECT_NE(caption.find("deep\\deep)"), std::string::npos) << caption;
}

struct HelpFolderCase {
    const char* path;
    const char* installDir;
    bool inHelp;
};

// The path must lie in HELP below the install folder, compared without regard to case. A HELP
// folder on another drive does not count, and with an empty install folder nothing does.
constexpr HelpFolderCase kHelpFolderCases[] = {
    {"C:\\RYX\\HELP\\faq.txt", "c:\\ryx", true},
    {"c:\\ryx\\help\\readme.txt", "C:\\RYX", true},
    {"C:\\RYX\\SRC\\a.cbl", "C:\\RYX", false},
    {"D:\\HELP\\a.txt", "C:\\RYX", false},
    {"C:\\RYX\\HELP\\a.txt", "", false},
};

TEST(RecentFiles, FilesOfTheHelpFolderAreRecognised)
{
    for (const HelpFolderCase& c : kHelpFolderCases)
        EXPECT_EQ(PathIsInHelpFolder(c.path, c.installDir), c.inHelp) << c.path << " under " << c.installDir;
}

struct RecentItemCase {
    const char* item;
    bool ok;
    const char* command;
};

// The path starts after the number and two blanks. Doubled ampersands become single again, and
// blanks inside the path stay without quotes. An item lacking the number or the path is refused.
constexpr RecentItemCase kRecentItemCases[] = {
    {"&1  C:\\src\\a.cbl", true, "edit C:\\src\\a.cbl"},
    {"&2  C:\\R&&D\\b.txt", true, "edit C:\\R&D\\b.txt"},
    {"&3  C:\\my dir\\c.txt", true, "edit C:\\my dir\\c.txt"},
    {"&4  ", false, ""},
    {"nothing", false, ""},
};

TEST(RecentFiles, ItemTextGivesAnEditCommandWithThePathAsWritten)
{
    for (const RecentItemCase& c : kRecentItemCases) {
        char out[300];
        EXPECT_EQ(RecentItemCommand(c.item, out, sizeof out), c.ok) << c.item;
        if (c.ok) {
            EXPECT_STREQ(out, c.command);
        }
    }
}

// The command would need 5 characters for "edit ", 18 for the path and the terminator, 24 in all
// against 12. A cut path could name a different file, so the output is left empty.
TEST(RecentFiles, ItemTooLongForTheCommandIsRefusedWhole)
{
    char out[12];
    EXPECT_FALSE(RecentItemCommand("&1  C:\\a\\long\\name.txt", out, sizeof out));
    EXPECT_STREQ(out, "");
}

// --- Fonts -------------------------------------------------------------------------

struct FontSpecCase {
    const char* value;
    const char* face;
    int size;
};

// A run of commas separates like a single one, and blanks belong to the face. A size that is
// missing or not a number becomes 0.
constexpr FontSpecCase kFontSpecCases[] = {
    {"Courier,10", "Courier", 10},
    {"Terminal,,,12", "Terminal", 12},
    {"Fixedsys", "Fixedsys", 0},
    {"", "", 0},
    {"MS Sans Serif,8", "MS Sans Serif", 8},
    {"Courier,x", "Courier", 0},
};

TEST(Fonts, DialogFontSettingSplitsIntoFaceAndSize)
{
    for (const FontSpecCase& c : kFontSpecCases) {
        DialogFontSpec spec;
        DialogFontSpecParse(c.value, &spec);
        EXPECT_STREQ(spec.face, c.face) << c.value;
        EXPECT_EQ(spec.size, c.size) << c.value;
    }
}

TEST(Fonts, OverlongFaceIsCutToItsField)
{
    // The size is read from behind the whole face, not from behind the part that was kept, so 9
    // survives the cut.
    std::string value(100, 'F');
    value += ",9";
    DialogFontSpec spec;
    DialogFontSpecParse(value.c_str(), &spec);
    EXPECT_EQ(strlen(spec.face), FONT_FACE_MAX);
    EXPECT_EQ(spec.size, 9);
}

struct HeightCase {
    int points;
    int ppi;
    int height;
};

// A point is 1/72 inch, so the height is points * ppi / 72, rounded: 8 * 96 / 72 = 10.67 gives 11,
// and 10 * 96 / 72 = 13.33 gives 13.
constexpr HeightCase kHeightCases[] = {
    {8, 96, 11},  // 10.67
    {10, 96, 13}, // 13.33
    {9, 96, 12},  // 12.0
    {8, 120, 13}, // 13.33
    {12, 72, 12},
    {0, 96, 0},
};

TEST(Fonts, PointSizesBecomeCellHeightsRoundedToTheNearestPixel)
{
    for (const HeightCase& c : kHeightCases)
        EXPECT_EQ(FontCellHeight(c.points, c.ppi), c.height) << c.points << "pt at " << c.ppi;
}

// The comparison is case-sensitive, and a null face is allowed and counts as not OEM.
TEST(Fonts, OnlyTerminalAndWinPTFntAreOem)
{
    EXPECT_TRUE(FontFaceIsOem("Terminal"));
    EXPECT_TRUE(FontFaceIsOem("WinPTFnt"));
    EXPECT_FALSE(FontFaceIsOem("terminal"));
    EXPECT_FALSE(FontFaceIsOem("Courier"));
    EXPECT_FALSE(FontFaceIsOem(nullptr));
}

// --- Pixels to cells ----------------------------------------------------------------

class PixelTest : public SessionTest {
protected:
    void SetUp() override
    {
        // Goes first because the session that the setters below write to belongs to the base
        // fixture.
        SessionTest::SetUp();
        SessSetCharWidth(session, 8);
        SessSetCols(session, 80);
        SessSetLineHeight(session, 16);
        SessSetRows(session, 25);
    }
};

struct PixelCase {
    int32_t pixel;
    int32_t column;
    int32_t row;
};

// Cells are the pixel divided by the cell size, rounded up, at least 1 and at most the visible
// count. With cells 8 wide, pixel 8 is still column 1 and 9 begins column 2; 5000 would be column
// 625 and is capped at 80.
constexpr PixelCase kPixelCases[] = {
    {0, 1, 1}, {1, 1, 1}, {8, 1, 1}, {9, 2, 1}, {16, 2, 1}, {17, 3, 2}, {399, 50, 25}, {5000, 80, 25},
};

TEST_F(PixelTest, PixelsGiveOneBasedCellsCappedAtTheVisibleArea)
{
    for (const PixelCase& c : kPixelCases) {
        EXPECT_EQ(PixelToColumn(session, c.pixel), c.column) << c.pixel;
        EXPECT_EQ(PixelToRow(session, c.pixel), c.row) << c.pixel;
    }
}

// --- Windows tagged with their session ----------------------------------------------

constexpr const char* kTestClass = "RyxTaggedTestWindow";

// Makes an invisible window: message-only for HWND_MESSAGE, otherwise a child of the given parent.
// The result is null when creation fails.
HWND MakeWindow(HWND parent)
{
    // A class name can be registered only once per process, so the flag outlives the single test.
    // It stays false after a failure, and the next call tries again.
    static bool registered = false;
    if (!registered) {
        WNDCLASSEXA wc = {};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = DefWindowProcA;
        // Room for the tag and the session pointer; without these bytes Windows refuses to store
        // anything at those offsets.
        wc.cbWndExtra = WINDOW_EXTRA_BYTES;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = kTestClass;
        registered = RegisterClassExA(&wc) != 0;
    }
    return CreateWindowExA(0, kTestClass, "", parent != HWND_MESSAGE ? WS_CHILD : 0, 0, 0, 10, 10, parent, nullptr,
                           GetModuleHandleA(nullptr), nullptr);
}

// Uses two sessions so that a result shows where it came from: session is reached through a tagged
// window, own only through the process-wide fallback.
class TaggedWindowTest : public SessionTest {
protected:
    Session* own = nullptr;
    HWND top = nullptr;

    void SetUp() override
    {
        SessionTest::SetUp();
        own = SessionCreate(PROGRAM_GUI, &fe);
        GuiSetProcessSession(own);
        top = MakeWindow(HWND_MESSAGE);
        ASSERT_NE(top, nullptr);
    }
    void TearDown() override
    {
        DestroyWindow(top);
        // The pointer is process-wide, and a later test must not be answered with this session.
        GuiSetProcessSession(nullptr);
        SessionTest::TearDown();
    }
};

TEST_F(TaggedWindowTest, SessionLiesInTheWindowsExtraBytesAtFullWidth)
{
    WindowTagSession(top, session);
    EXPECT_EQ(GetWindowLongA(top, WINDOW_LONG_TAG), RYX_WINDOW_TAG);
    // Read at pointer size, because a 32-bit read would lose the upper half of the address in a
    // 64-bit build.
    EXPECT_EQ(reinterpret_cast<Session*>(GetWindowLongPtrA(top, WINDOW_LONG_SESSION)), session);
    EXPECT_EQ(SessFromWindow(top), session);
}

TEST_F(TaggedWindowTest, ChildrenFindTheSessionOfTheirTaggedParent)
{
    WindowTagSession(top, session);
    HWND child = MakeWindow(top);
    ASSERT_NE(child, nullptr);
    // Its parent is child, not top, so the lookup has to climb two levels to reach the tag.
    HWND control = CreateWindowExA(0, "static", "", WS_CHILD, 0, 0, 5, 5, child, nullptr, nullptr, nullptr);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(SessFromWindow(child), session);
    // A system control has no extra bytes of ours: the walk passes it.
    EXPECT_EQ(SessFromWindow(control), session);
}

TEST_F(TaggedWindowTest, WithoutATaggedWindowTheProcessSessionAnswers)
{
    EXPECT_EQ(SessFromWindow(top), own);
    EXPECT_EQ(SessFromWindow(nullptr), own);
}

// The child carries the tag but no session. The lookup stops there and falls back to the process
// session, even though the parent above it has one.
TEST_F(TaggedWindowTest, TaggedWindowWithoutSessionEndsTheWalk)
{
    WindowTagSession(top, session);
    HWND child = MakeWindow(top);
    ASSERT_NE(child, nullptr);
    WindowTagSession(child, nullptr);
    EXPECT_EQ(SessFromWindow(child), own);
}

// --- The front end on real windows -----------------------------------------------------
// A message-only main window stands in for the session's window; nothing
// here opens a box.

constexpr const char* kProgressTestClass = "RYXProgress";

// Runs GuiFrontEnd itself instead of a fake, so each message must qualify for the line; a box
// would halt the run waiting for a user.
class GuiWindowTest : public ::testing::Test {
protected:
    GuiFrontEnd fe;
    Session* session = nullptr;
    HWND main = nullptr;
    EditTask* task = nullptr;

    void SetUp() override
    {
        session = SessionCreate(PROGRAM_GUI, &fe);
        ASSERT_NE(session, nullptr);
        main = MakeWindow(HWND_MESSAGE);
        ASSERT_NE(main, nullptr);
        // The link goes both ways: the session needs the window to set its text, and the window
        // needs the tag to find its session.
        SessSetWindow(session, GuiWindowHandle(main));
        WindowTagSession(main, session);
        VarSetValue(session, "ZMSGSOUNDS", "FALSE");
        VarSetValue(session, "ZALLMSGPOPUP", "FALSE");
        // This is the capacity that message lengths are held against. Left at 0, every message
        // would go to a box.
        SessSetMsgWidth(session, 60);
    }
    void TearDown() override
    {
        if (task != nullptr)
            TaskDestroy(task);
        // MsgLineText takes no session, so a text left there would show up in the next test.
        fe.MessageLineClear(session);
        DestroyWindow(main);
        MemFree(session);
    }
    // Puts a bare task record on the session's list, so the file need not exist. TearDown destroys
    // only the task held in the member; call this at most once in a test.
    void OpenTask(const char* name)
    {
        task = TaskAllocate(session, name, 0);
        ASSERT_NE(task, nullptr);
        SListPush(SessTaskList(session), task);
    }
    std::string Caption(HWND window)
    {
        char text[300] = "";
        GetWindowTextA(window, text, sizeof text);
        return text;
    }
};

// There is no pane yet, so the built text is held where MsgLineText can read it, and the session's
// status flag is set with it. Clearing must reset both.
TEST_F(GuiWindowTest, ShortMessageOfATaskGoesToTheMessageLineUntilCleared)
{
    OpenTask("C:\\SRC\\A.TXT");
    fe.MsgOut(session, "R&D saved", 0, BEEP_ASTERISK);
    EXPECT_STREQ(MsgLineText(), " R&&D saved");
    EXPECT_EQ(SessStatusMessage(session), 1);
    SessClearStatusMsg(session);
    EXPECT_STREQ(MsgLineText(), "");
    EXPECT_EQ(SessStatusMessage(session), 0);
}

TEST_F(GuiWindowTest, MessagePaneTakesTheTextOnceItExists)
{
    OpenTask("C:\\SRC\\A.TXT");
    HWND pane = CreateWindowExA(0, "static", "", WS_CHILD, 0, 0, 100, 10, main, nullptr, nullptr, nullptr);
    ASSERT_NE(pane, nullptr);
    SessSetMsgPane(session, GuiWindowHandle(pane));
    fe.MsgOut(session, "Found 3 & more", 0, BEEP_NONE);
    EXPECT_EQ(Caption(pane), " Found 3 && more");
    // The text lives in one place only: once a pane exists, nothing is held back for later.
    EXPECT_STREQ(MsgLineText(), "");
    SessClearStatusMsg(session);
    EXPECT_EQ(Caption(pane), "");
}

TEST_F(GuiWindowTest, CaptionFollowsTheTaskAndTheSessionTable)
{
    SharedSessionBlock* shared = SharedBlockOpen(&SHARED_PROGRAM_GUI, nullptr, "RyxCaptionTestBlock");
    ASSERT_NE(shared, nullptr);
    // Another session registered first: this one is the second entry.
    Session* other = SessionCreate(PROGRAM_GUI, &fe);
    HWND otherWindow = MakeWindow(HWND_MESSAGE);
    int32_t otherNumber = SharedRegisterIn(shared, other);
    SharedSetSessionWindow(shared, otherWindow, otherNumber);
    int32_t number = SharedRegisterIn(shared, session);
    SharedSetSessionWindow(shared, main, number);
    SessSetSharedBlock(session, shared);

    SessSetTitle(session, nullptr);
    // This session sits at index 1 of two, hence position 2.
    EXPECT_EQ(Caption(main), "GUI[2]");
    EXPECT_STREQ(SharedSessionCaption(shared, 1), "GUI[2]");

    OpenTask("C:\\SRC\\A.CBL");
    SessTitleFromTask(session);
    EXPECT_EQ(Caption(main), "A.CBL (C:\\SRC)");
    EXPECT_STREQ(SharedSessionCaption(shared, 1), "A.CBL (C:\\SRC)");

    // A passing text is shown but the table keeps the task's caption.
    SessSetTitle(session, "Loading file, press ESC to abort");
    EXPECT_EQ(Caption(main), "GUI[2]  Loading file, press ESC to abort");
    EXPECT_STREQ(SharedSessionCaption(shared, 1), "A.CBL (C:\\SRC)");

    // With the first entry gone only one session is left, so the next title loses its number.
    SharedUnregisterNumber(shared, otherNumber);
    SessSetTitle(session, nullptr);
    EXPECT_EQ(Caption(main), "GUI");

    SharedUnregisterNumber(shared, number);
    SharedBlockRelease(shared);
    // The second window and session were made in this test, and the fixture knows nothing of them.
    DestroyWindow(otherWindow);
    MemFree(other);
}

TEST_F(GuiWindowTest, ProgressWindowIsSizedShownAndHiddenButNeverClosed)
{
    WNDCLASSEXA wc = {};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = ProgressWndProc;
    wc.cbWndExtra = WINDOW_EXTRA_BYTES;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = kProgressTestClass;
    // The result goes unchecked because a missing class shows up below, when no progress window is
    // found.
    RegisterClassExA(&wc);
    SessSetDlgCharWidth(session, 8);
    SessSetDlgLineHeight(session, 16);
    SessSetClientWidth(session, 400);

    ProgressShow(session, "Searching");
    HWND progress = FindWindowExA(main, nullptr, kProgressTestClass, nullptr);
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(SessProgressShown(session), 1);
    EXPECT_EQ(SessFromWindow(progress), session);
    EXPECT_EQ(Caption(progress), "Searching");
    RECT r;
    GetWindowRect(progress, &r);
    // The width is the client width less one character on each side, 400 - 16 = 384, and the
    // height is four lines, 64.
    EXPECT_EQ(r.right - r.left, 400 - 2 * 8);
    EXPECT_EQ(r.bottom - r.top, 4 * 16);
    HWND text = GetDlgItem(progress, 500);
    ASSERT_NE(text, nullptr);

    ProgressText(session, "C:\\SRC\\B.TXT");
    EXPECT_EQ(Caption(text), "C:\\SRC\\B.TXT");

    // The default handling of WM_CLOSE destroys a window, so ProgressWndProc has to keep the
    // message from it.
    SendMessageA(progress, WM_CLOSE, 0, 0);
    EXPECT_TRUE(IsWindow(progress));

    ProgressHide(session);
    EXPECT_EQ(SessProgressShown(session), 0);
    GetWindowRect(progress, &r);
    // Hiding is measured by size: the main window is never visible, so IsWindowVisible would
    // report false in either state.
    EXPECT_EQ(r.right - r.left, 0);
    // The window is kept for the next use.
    ProgressShow(session, "Again");
    EXPECT_EQ(FindWindowExA(main, nullptr, kProgressTestClass, nullptr), progress);
    EXPECT_EQ(Caption(progress), "Again");
    ProgressHide(session);
}

} // namespace
