/*
 * Tests the block of shared memory through which RYX sessions find each other and share a
 * recent-file list, a ring of earlier commands and a FIND string. The fixture picks a fresh block
 * name for a test, and each Open maps another view of that name, so several views in one process
 * stand for several sessions. Join makes the calls of a session start in their needed order: open
 * a view, register for a number, store the window under that number. Window services are replaced
 * by recorders that append to g_calls, which the tests then compare. Some tests read raw bytes or
 * write spoiled values straight into the block.
 */
#include "shell/shared_block.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/memory.h"
#include "core/platform.h"
#include "core/session.h"
#include "shell/session_menu_ids.h"
#include "support/fake_front_end.h"

namespace {

// --- Recording window services ---------------------------------------------------

struct WindowCall {
    // Each recorder fills the fields its service receives and leaves the others zero or empty. The
    // LPARAM of a sent or posted message is dropped, so it cannot be checked from these records.
    std::string op; // "box", "send", "post", "activate"
    // Kept as the 32-bit word that the block itself stores for a window, so tests compare plain
    // numbers such as 0x1001.
    uint32_t window;
    UINT msg;
    WPARAM wParam;
    std::string text;
    std::string caption;
    int32_t minimized;
};

// Filled by the four recorders in call order. SetUp empties it, and a test that loops over cases
// must empty it again itself, or calls of one case would be counted in the next.
std::vector<WindowCall> g_calls;

void RecBox(HWND owner, const char* text, const char* caption)
{
    g_calls.push_back({"box", SharedWindowWord(owner), 0, 0, text, caption, 0});
}
void RecSend(HWND w, UINT msg, WPARAM wp, LPARAM)
{
    g_calls.push_back({"send", SharedWindowWord(w), msg, wp, "", "", 0});
}
// Reports success for whatever handle it gets, so made-up windows count as posted to. A window
// that does not exist matters only with the system's own services.
bool RecPost(HWND w, UINT msg, WPARAM wp, LPARAM)
{
    g_calls.push_back({"post", SharedWindowWord(w), msg, wp, "", "", 0});
    return true;
}
void RecActivate(HWND w, int32_t minimized)
{
    g_calls.push_back({"activate", SharedWindowWord(w), 0, 0, "", "", minimized});
}
// Has static lifetime, so the address given to SharedSetWindowOps stays valid for a whole test.
// The initializers are positional and must follow the member order of SharedWindowOps.
constexpr SharedWindowOps REC_OPS = {RecBox, RecSend, RecPost, RecActivate};

// Returns copies in call order, so the result stays usable after g_calls has been cleared or has
// grown.
std::vector<WindowCall> CallsOf(const char* op)
{
    std::vector<WindowCall> out;
    for (const auto& c : g_calls)
        if (c.op == op)
            out.push_back(c);
    return out;
}

// Turns a made-up number into a handle. That is enough while the recorders are installed, since
// they never pass the handle to the system.
HWND Win(uint32_t v)
{
    return SharedWindowFromWord(v);
}

// A mapping name no other test or run uses.
std::string UniqueName()
{
    // The process id keeps test programs running side by side apart, and the counter keeps blocks
    // within one process apart: process 1234 gets RyxSharedBlockTest_1234_1, then _2. A repeated
    // name would find the earlier block with its contents while a view of it is still open.
    static int counter = 0;
    return "RyxSharedBlockTest_" + std::to_string(GetCurrentProcessId()) + "_" + std::to_string(++counter);
}

// Sets an environment variable for the life of the object.
class EnvOverride {
public:
    // A null value unsets the variable. The old value is copied before the new one is set, because
    // the destructor has to put it back.
    EnvOverride(const char* name, const char* value) : name_(name)
    {
        char buf[1024];
        // An empty value counts as unset, so the destructor then removes the variable instead of
        // restoring an empty one.
        had_ = PlatGetEnv(name, buf, sizeof buf) && buf[0] != '\0';
        if (had_)
            old_ = buf;
        PlatSetEnv(name, value);
    }
    ~EnvOverride() { PlatSetEnv(name_.c_str(), had_ ? old_.c_str() : nullptr); }

private:
    std::string name_;
    std::string old_;
    bool had_ = false;
};

// Reads at a plain byte offset instead of through the struct, so a member that moves shows up as a
// wrong value. The copy with memcpy puts no alignment demand on the offset.
int32_t RawInt(const SharedSessionBlock* shared, size_t offset)
{
    int32_t v;
    memcpy(&v, SharedBlockRaw(shared) + offset, sizeof v);
    return v;
}

// Copies up to the first NUL, so the offset must be the start of a terminated text.
std::string RawText(const SharedSessionBlock* shared, size_t offset)
{
    return reinterpret_cast<const char*>(SharedBlockRaw(shared) + offset);
}

class SharedBlockTest : public SessionTest {
protected:
    std::string name;
    // Views for TearDown to release. A view that was unmapped by its last session's leaving stays
    // listed here, as its object still has to be released. A test that releases the views itself
    // must clear the list, or they would be released twice.
    std::vector<SharedSessionBlock*> views;
    std::vector<Session*> extraSessions;

    void SetUp() override
    {
        SessionTest::SetUp();
        g_calls.clear();
        // The recorders go in before a test opens a block, because opening can itself show a
        // message box when the mapping cannot be made.
        SharedSetWindowOps(&REC_OPS);
        name = UniqueName();
    }
    void TearDown() override
    {
        // Views are released while the sessions registered through them still exist, since a view
        // remembers its own session's pointer.
        for (auto* v : views)
            SharedBlockRelease(v);
        for (auto* s : extraSessions)
            MemFree(s);
        // Null brings back the system's window services, so nothing outside this fixture keeps
        // calling the recorders.
        SharedSetWindowOps(nullptr);
        SessionTest::TearDown();
    }
    // The fixture's name decides which block is opened; with an explicit name, the program path
    // only serves to find the install directory. Calling this twice in a test gives two views of
    // one block, and changing name first gives a separate block.
    SharedSessionBlock* Open(const SharedProgram* program = &SHARED_PROGRAM_GUI)
    {
        SharedSessionBlock* v = SharedBlockOpen(program, "C:\\RYX\\BIN\\ryxgui.exe", name.c_str());
        // An ASSERT cannot be used here because it returns without a value, which only a void
        // function allows. A null view is reported but still handed back.
        EXPECT_NE(v, nullptr);
        if (v != nullptr)
            views.push_back(v);
        return v;
    }
    // The flag set here decides whether SessSwap acts for this session: with 0 a swap does
    // nothing. TearDown frees the session, so callers must not.
    Session* NewSession(int cooperation = 1)
    {
        Session* s = SessionCreate(PROGRAM_GUI, &fe);
        SessSetCooperation(s, cooperation);
        extraSessions.push_back(s);
        return s;
    }
    // A session registered through a view of its own, with its window.
    struct Member {
        SharedSessionBlock* view;
        Session* session;
        HWND window;
    };
    Member Join(uint32_t window, int cooperation = 1)
    {
        Member m{Open(), NewSession(cooperation), Win(window)};
        // The number picks the table entry that receives the window, so registration has to come
        // first. A refused registration gives 0, and storing a window under 0 changes nothing.
        int32_t number = SharedRegisterIn(m.view, m.session);
        SharedSetSessionWindow(m.view, m.window, number);
        return m;
    }
    // Gives the windows in table order, which is also the order of swapping and broadcasting.
    std::vector<uint32_t> TableWindows(const SharedSessionBlock* v)
    {
        std::vector<uint32_t> out;
        for (int32_t i = 0; i < SharedSessionCount(v); i++)
            out.push_back(SharedWindowWord(SharedSessionWindow(v, i)));
        return out;
    }
    std::vector<std::string> RecentList(const SharedSessionBlock* v)
    {
        std::vector<std::string> out;
        // Stops at the first empty path, so entries behind a gap are not listed. The capacity
        // bounds the loop when the list is full.
        for (int32_t i = 0; i < SharedRecentCapacity(v) && SharedRecentGet(v, i)[0] != '\0'; i++)
            out.push_back(SharedRecentGet(v, i));
        return out;
    }
};

// --- Layout and mapping ------------------------------------------------------------

TEST(SharedMappingNameTest, ReplacesColonBackslashDotAndBlank)
{
    struct {
        const char* path;
        bool ok;
        const char* name;
    } cases[] = {
        {"C:\\Program Files\\RYX\\BIN\\ryxgui.exe", true, "C__Program_Files_RYX_BIN_ryxgui_exe"},
        {"D:\\x.y.z\\a b", true, "D__x_y_z_a_b"},
        {"ryxgui", true, "ryxgui"},
        {"", false, ""},
        {nullptr, false, ""},
    };
    for (const auto& c : cases) {
        char out[MAX_PATH + 1];
        // The buffer starts uninitialized, so comparing it with an empty text also shows that a
        // refused path still leaves a terminated result.
        EXPECT_EQ(SharedMappingName(c.path, out, sizeof out), c.ok) << (c.path ? c.path : "(null)");
        EXPECT_STREQ(out, c.name);
    }
    // 400 characters do not fit the buffer of MAX_PATH + 1, which is 261. The name is refused and
    // not cut, since two long paths cut to the same text would end up sharing one block.
    std::string tooLong(400, 'a');
    char small[MAX_PATH + 1];
    EXPECT_FALSE(SharedMappingName(tooLong.c_str(), small, sizeof small));
    EXPECT_STREQ(small, "");
}

// The block holds windows as 32-bit words, and a handle must survive the round trip. In a 64-bit
// process the word 0x80000001 has to come back as 0xFFFFFFFF80000001; filling with zeros instead
// would give a handle that no longer compares equal.
TEST(SharedWindowWordTest, HandlesGoThroughTheir32BitWord)
{
    struct {
        uintptr_t handle;
        uint32_t word;
    } cases[] = {
        {0, 0},
        {0x2004C, 0x2004C},
        {0x7FFFFFFF, 0x7FFFFFFF},
        {static_cast<uintptr_t>(static_cast<intptr_t>(-2147483647)), 0x80000001}, // sign-extended, as the system hands them out
    };
    for (const auto& c : cases) {
        HWND w = reinterpret_cast<HWND>(c.handle);
        EXPECT_EQ(SharedWindowWord(w), c.word);
        EXPECT_EQ(SharedWindowFromWord(c.word), w);
    }
}

// Processes that map the same block must agree on each byte position, so the offsets stand here as
// plain numbers. They fit together: 27 recent entries of 260 bytes from 8840 end at 15860, 16
// command texts of 256 bytes from 15872 end at 19968, and the 256-byte FIND string from 20460 ends
// at the block size, 20716.
TEST_F(SharedBlockTest, FieldsLieAtTheirByteOffsetsForOtherProcesses)
{
    SharedSessionBlock* v = Open();
    // Checked with ASSERT because the raw reads below go up to offsets near the end and must not
    // leave the block.
    ASSERT_EQ(SharedBlockSize(v), 20716);
    int32_t number = SharedRegisterIn(v, session);
    SharedSetSessionWindow(v, Win(0x4242), number);
    SharedSetCaption(v, Win(0x4242), "GUI");
    SharedSetSizeValue(v, Win(0x4242), 1);
    SharedRecentAdd(v, "C:\\src\\a.cbl");
    SharedRetrieveAdd(v, "top");
    SharedSetPosX(v, 11);
    SharedSetPosCy(v, 480);
    SharedSetPosValid(v, 1);
    SharedSetFindString(v, "needle");
    SharedSetLatestSession(v, session);

    struct {
        size_t offset;
        int32_t value;
    } ints[] = {
        {0, 1},          // latest session, entry 0
        {8, 0x4242},     // window of entry 0
        {16, 1},         // its number
        {24, 1},         // maximized
        {15860, 0},      // newest retrieve slot
        {19968, 1},      // count
        {19972, 1},      // last number
        {19976, 1},      // largest count
        {19988, 11},     // x
        {20000, 480},    // height
        {20008, 1},      // valid
    };
    for (const auto& c : ints)
        EXPECT_EQ(RawInt(v, c.offset), c.value) << c.offset;
    EXPECT_EQ(RawText(v, 28), "GUI");
    EXPECT_EQ(RawText(v, 8844), "C:\\src\\a.cbl");
    EXPECT_EQ(RawText(v, 15872), "top");
    EXPECT_EQ(RawText(v, 20140), "4.0");
    EXPECT_EQ(RawText(v, 20172), "767");
    EXPECT_EQ(RawText(v, 20460), "needle");
    EXPECT_EQ(RawInt(v, 12), static_cast<int32_t>(GetCurrentProcessId()));
}

// 32 recent entries instead of 27 add 5 * 260 = 1300 bytes. So the session count moves from 19968
// to 21268, the FIND string from 20460 to 21760, and the size grows from 20716 to 22016.
TEST_F(SharedBlockTest, TheLargerRecentListOf3270MovesTheLaterFields)
{
    SharedSessionBlock* v = Open(&SHARED_PROGRAM_3270);
    ASSERT_EQ(SharedBlockSize(v), 22016);
    EXPECT_EQ(SharedRecentCapacity(v), 32);
    SharedRegisterIn(v, nullptr);
    SharedSetFindString(v, "x3270");
    // Forty paths, f0 to f39, go into 32 places with the newest first. f39 is in place 0, so place
    // 31 holds f8, and f0 to f7 have dropped out.
    for (int i = 0; i < 40; i++)
        SharedRecentAdd(v, ("C:\\f" + std::to_string(i)).c_str());
    EXPECT_EQ(RawInt(v, 21268), 1);
    EXPECT_EQ(RawText(v, 21760), "x3270");
    EXPECT_EQ(RawText(v, 8840 + 31 * 260 + 4), "C:\\f8"); // the 32nd newest
    EXPECT_EQ(SharedRecentGet(v, 31), std::string("C:\\f8"));
    EXPECT_STREQ(SharedRecentGet(v, 32), "");
}

TEST_F(SharedBlockTest, TwoViewsOfOneNameSeeTheSameBytes)
{
    SharedSessionBlock* a = Open();
    SharedSessionBlock* b = Open();
    ASSERT_NE(SharedBlockRaw(a), SharedBlockRaw(b)); // two mappings, not one pointer
    SharedRegisterIn(a, session);
    SharedSetFindString(b, "from b");
    SharedRecentAdd(a, "C:\\one.txt");
    EXPECT_EQ(SharedSessionCount(b), 1);
    EXPECT_STREQ(SharedFindString(a), "from b");
    EXPECT_STREQ(SharedRecentGet(b, 0), "C:\\one.txt");
    // Comparing the full size shows that no field is kept privately by one view.
    EXPECT_EQ(memcmp(SharedBlockRaw(a), SharedBlockRaw(b), SharedBlockSize(a)), 0);
}

// A null name makes the block take its name from the program path, so copies of the program in
// different directories do not meet. The process id in the paths keeps parallel test runs apart.
TEST_F(SharedBlockTest, AnotherProgramPathGivesASeparateBlock)
{
    std::string tag = std::to_string(GetCurrentProcessId());
    std::string p1 = "C:\\one" + tag + "\\BIN\\ryxgui.exe";
    std::string p2 = "C:\\two" + tag + "\\BIN\\ryxgui.exe";
    SharedSessionBlock* a = SharedBlockOpen(&SHARED_PROGRAM_GUI, p1.c_str(), nullptr);
    SharedSessionBlock* a2 = SharedBlockOpen(&SHARED_PROGRAM_GUI, p1.c_str(), nullptr);
    SharedSessionBlock* b = SharedBlockOpen(&SHARED_PROGRAM_GUI, p2.c_str(), nullptr);
    // These views do not come from Open, so they have to be listed by hand for TearDown to release
    // them.
    views.insert(views.end(), {a, a2, b});
    EXPECT_EQ(a->isPrivate, 0);
    EXPECT_EQ(std::string(a->name), "C__one" + tag + "_BIN_ryxgui_exe");
    SharedRegisterIn(a, nullptr);
    EXPECT_EQ(SharedSessionCount(a2), 1);
    EXPECT_EQ(SharedSessionCount(b), 0);
    // Numbers are counted per block: this one starts at 1 although the other block has already
    // given out a 1.
    EXPECT_EQ(SharedRegisterIn(b, nullptr), 1);
}

TEST_F(SharedBlockTest, TheFirstOpenerFillsTheTextsAndLaterOnesFindThem)
{
    SharedSessionBlock* first;
    {
        // The inner scope ends the override once the first view is open, so the directory seen
        // afterwards is the one stored in the block.
        EnvOverride env("RUZIZ40I", "D:\\ONE");
        first = Open();
    }
    std::string os = SharedOsName(first);
    EXPECT_TRUE(os == "Windows-32S" || os == "Windows-95" || os == "Windows-98" || os == "Windows-NT") << os;
    int major = -1, minor = -1;
    EXPECT_EQ(sscanf(SharedOsVersion(first), "%d.%d", &major, &minor), 2) << SharedOsVersion(first);
    EXPECT_STRNE(SharedBuildNumber(first), "");
    EXPECT_STREQ(SharedVersionText(first), "4.0");
    EXPECT_STREQ(SharedBuildText(first), "767");
    EXPECT_STREQ(SharedInstallDir(first), "D:\\ONE");

    EnvOverride env("RUZIZ40I", "D:\\TWO");
    // The first view is still open, so this one finds a filled block and the new value of the
    // variable is ignored. Had the first view been released before, this opener would be the first
    // of a new block.
    SharedSessionBlock* second = Open();
    EXPECT_STREQ(SharedInstallDir(second), "D:\\ONE");
}

// The variable wins if it is set and not empty. Next comes the program path without its file name
// and the directory holding it: C:\RYX\BIN\ryxgui.exe gives C:\RYX. A path with no such directory,
// such as C:\ryxgui.exe, gives the program's default.
TEST_F(SharedBlockTest, InstallDirectoryComesFromTheVariableThePathOrTheDefault)
{
    struct {
        const SharedProgram* program;
        const char* env; // null: unset
        const char* programPath;
        const char* expected;
    } cases[] = {
        {&SHARED_PROGRAM_GUI, "E:\\RYXHOME", "C:\\RYX\\BIN\\ryxgui.exe", "E:\\RYXHOME"},
        {&SHARED_PROGRAM_GUI, "", "C:\\RYX\\BIN\\ryxgui.exe", "C:\\RYX"},
        {&SHARED_PROGRAM_GUI, nullptr, "C:\\Program Files\\RYX\\BIN\\ryxgui.exe", "C:\\Program Files\\RYX"},
        {&SHARED_PROGRAM_GUI, nullptr, "C:\\ryxgui.exe", "C:\\Program Files\\VURED40-GUI"},
        {&SHARED_PROGRAM_GUI, nullptr, "ryxgui.exe", "C:\\Program Files\\VURED40-GUI"},
        {&SHARED_PROGRAM_3270, "F:\\V3270", "C:\\RYX\\BIN\\ryx3270.exe", "F:\\V3270"},
        {&SHARED_PROGRAM_3270, nullptr, "C:\\ryx3270.exe", "C:\\Program Files\\VURED40-3270"},
    };
    for (const auto& c : cases) {
        EnvOverride env(c.program->installEnvVar, c.env);
        // The other program's variable must not count.
        EnvOverride other(c.program == &SHARED_PROGRAM_GUI ? "VURED40" : "RUZIZ40I", "Z:\\WRONG");
        // A new block for each case, because only the first opener fills in the directory and a
        // shared name would repeat the first case's result.
        std::string own = UniqueName();
        SharedSessionBlock* v = SharedBlockOpen(c.program, c.programPath, own.c_str());
        ASSERT_NE(v, nullptr);
        views.push_back(v);
        EXPECT_STREQ(SharedInstallDir(v), c.expected) << c.programPath;
    }
}

// When the mapping cannot be made, opening still returns a usable view, backed by private memory,
// and reports it in a box. Two opens give two boxes and two unconnected blocks, so registering in
// one leaves the other's count at 0.
TEST_F(SharedBlockTest, AMappingThatCannotBeMadeLeavesTheSessionAlone)
{
    // A name inside a namespace that does not exist cannot be created.
    name = "NoSuchRyxNamespace" + std::to_string(GetCurrentProcessId()) + "\\block";
    SharedSessionBlock* a = Open();
    SharedSessionBlock* b = Open();
    EXPECT_EQ(a->isPrivate, 1);
    auto boxes = CallsOf("box");
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, "Unable to open the shared session block '" + name +
                                 "'; this session runs without the other RYX sessions.");
    EXPECT_EQ(boxes[0].caption, "RYX/QF");
    // Each private block works on its own.
    EXPECT_EQ(SharedRegisterIn(a, session), 1);
    EXPECT_EQ(SharedSessionCount(b), 0);
    EXPECT_STREQ(SharedVersionText(a), "4.0");
    EXPECT_STRNE(SharedInstallDir(a), "");
}

TEST_F(SharedBlockTest, TheProcessBlockIsNamedAfterTheRunningProgram)
{
    bool hadBlock = SharedBlock() != nullptr; // another test of this process may have opened it
    int32_t number = SharedRegisterSession(session);
    SharedSessionBlock* own = SharedBlock();
    ASSERT_NE(own, nullptr);
    // Only the lower bound is checked: the block is named after the test program, so earlier
    // registrations may already have used up number 1.
    EXPECT_GE(number, 1);
    EXPECT_EQ(SessNumber(session), number);
    EXPECT_EQ(SessSharedBlock(session), own);
    char path[MAX_PATH + 1];
    char expected[MAX_PATH + 1];
    ASSERT_TRUE(PlatProgramPath(path, sizeof path));
    ASSERT_TRUE(SharedMappingName(path, expected, sizeof expected));
    EXPECT_STREQ(own->name, expected);
    EXPECT_EQ(own->isPrivate, 0);
    // The entry is taken out by number, as this session never stored a window. Otherwise it would
    // linger in a block that other tests of the process may use.
    SharedUnregisterNumber(own, number);
    EXPECT_EQ(SharedIndexBySession(own, number), -1);
    // Only a block that this test caused to be opened is released; one that existed before is left
    // to whoever opened it.
    if (!hadBlock) {
        SharedBlockRelease(own);
        EXPECT_EQ(SharedBlock(), nullptr);
    }
}

// --- Registration and the table ---------------------------------------------------------

TEST_F(SharedBlockTest, TwoSessionsGetNumbersOneAndTwo)
{
    Member one = Join(0x1001);
    Member two = Join(0x1002);
    EXPECT_EQ(SessNumber(one.session), 1);
    EXPECT_EQ(SessNumber(two.session), 2);
    EXPECT_EQ(SessSharedBlock(two.session), two.view);
    EXPECT_EQ(SharedSessionCount(one.view), 2);
    EXPECT_EQ(SharedLargestCount(one.view), 2);
    EXPECT_EQ(TableWindows(one.view), (std::vector<uint32_t>{0x1001, 0x1002}));
    // Table indexes start at 0 while session numbers start at 1, so session number 2 is found at
    // index 1 both by window and by number.
    EXPECT_EQ(SharedIndexByWindow(one.view, Win(0x1002)), 1);
    EXPECT_EQ(SharedIndexBySession(one.view, 2), 1);
    EXPECT_EQ(SharedIndexByWindow(one.view, Win(0x9999)), -1);
    // Each view knows its own session only.
    EXPECT_EQ(SharedEntryByWindow(one.view, one.window), one.session);
    EXPECT_EQ(SharedEntryByWindow(one.view, two.window), nullptr);
    EXPECT_EQ(SharedEntryByWindow(two.view, two.window), two.session);
}

TEST_F(SharedBlockTest, The33rdRegistrationIsRefusedAndTouchesNoEntry)
{
    SharedSessionBlock* v = Open();
    // A null session still takes an entry. The entries carry the id of this running process, so
    // the later registration cannot win room by freeing dead ones.
    for (int i = 1; i <= 32; i++) {
        ASSERT_EQ(SharedRegisterIn(v, nullptr), i);
        SharedSetSessionWindow(v, Win(0x2000 + i), i);
    }
    // A copy of the full block, compared again at the end, so that a change anywhere by the
    // refused session's calls is noticed and not just one in the table.
    std::vector<uint8_t> before(SharedBlockRaw(v), SharedBlockRaw(v) + SharedBlockSize(v));

    SharedSessionBlock* late = Open();
    EXPECT_EQ(SharedRegisterIn(late, session), 0);
    EXPECT_EQ(SessNumber(session), 0);
    auto boxes = CallsOf("box");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Can not register any more RYX sessions, max = 32");
    EXPECT_EQ(boxes[0].caption, "RYX/QF");
    EXPECT_EQ(boxes[0].window, 0u);

    // The refused session has no entry: storing, unregistering touch nothing.
    SharedSetSessionWindow(late, Win(0x7777), 0);
    SharedSetCaption(late, Win(0x7777), "late");
    SharedUnregisterSession(late, Win(0x7777));
    SharedUnregisterNumber(late, 0);
    EXPECT_EQ(SharedEntryByWindow(late, Win(0x7777)), nullptr);
    std::vector<uint8_t> after(SharedBlockRaw(v), SharedBlockRaw(v) + SharedBlockSize(v));
    EXPECT_EQ(before, after);
    EXPECT_EQ(SharedSessionCount(v), 32);
}

TEST_F(SharedBlockTest, UnregisteringCompactsTheTableAndBringsAnotherForward)
{
    struct {
        int closing;              // index of the session that ends
        uint32_t activated;       // window brought to the front
        std::vector<uint32_t> left;
    } cases[] = {
        {0, 0x3002, {0x3002, 0x3003}}, // entry 0 swaps forward
        {1, 0x3001, {0x3001, 0x3003}}, // others swap back
        {2, 0x3002, {0x3001, 0x3002}},
    };
    for (const auto& c : cases) {
        // Each case needs a full table of its own. The views of earlier cases stay open until
        // TearDown, so reusing the name would find their remaining sessions.
        name = UniqueName();
        g_calls.clear();
        // A braced list is evaluated from left to right, so the three windows get numbers 1, 2 and
        // 3 and lie at indexes 0, 1 and 2.
        Member m[3] = {Join(0x3001), Join(0x3002), Join(0x3003)};
        // Puts 3 into the latest-session word, which lies at the start of entry 0. Closing entry 0
        // moves the later entries down, but this word must not be replaced by the one from entry
        // 1. It also stays 3 when session 3 itself is the one that closes.
        SharedSetLatestSession(m[2].view, m[2].session);
        SharedUnregisterSession(m[c.closing].view, m[c.closing].window);
        auto act = CallsOf("activate");
        ASSERT_EQ(act.size(), 1u) << c.closing;
        EXPECT_EQ(act[0].window, c.activated) << c.closing;
        // Picks a view whose session is still registered: closing index 2 uses index 0, for
        // instance.
        SharedSessionBlock* other = m[(c.closing + 1) % 3].view;
        EXPECT_EQ(SharedSessionCount(other), 2);
        EXPECT_EQ(TableWindows(other), c.left) << c.closing;
        EXPECT_EQ(SharedLatestSession(other), 3) << "the latest-session word stays in entry 0";
        EXPECT_EQ(SharedEntryByWindow(m[c.closing].view, m[c.closing].window), nullptr);
    }
}

// The session count goes from 2 to 1 and back to 2, so the largest count stays 2, while the third
// start gets number 3 and not the freed 1. Numbers begin again only with a new block.
TEST_F(SharedBlockTest, NumbersAreNeverReusedAndTheLastSessionUnmaps)
{
    Member one = Join(0x4001);
    Member two = Join(0x4002);
    SharedUnregisterSession(one.view, one.window);
    EXPECT_TRUE(SharedBlockMapped(one.view)) << "others remain: the view stays for the broadcast";
    Member three = Join(0x4003);
    EXPECT_EQ(SessNumber(three.session), 3);
    EXPECT_EQ(TableWindows(two.view), (std::vector<uint32_t>{0x4002, 0x4003}));
    EXPECT_EQ(SharedLargestCount(two.view), 2);

    // One session remains after this call. The next call removes the last one, and that is what
    // unmaps its view.
    SharedUnregisterSession(two.view, two.window);
    SharedUnregisterSession(three.view, three.window);
    EXPECT_FALSE(SharedBlockMapped(three.view));
    // Calls on an unmapped view do nothing and give empty values.
    EXPECT_EQ(SharedSessionCount(three.view), 0);
    EXPECT_STREQ(SharedInstallDir(three.view), "");
    SharedRecentAdd(three.view, "C:\\x");
    EXPECT_STREQ(SharedRetrieveBack(three.view), "");

    // With every view gone, the next start finds a new, zero-filled block.
    for (auto* v : views)
        SharedBlockRelease(v);
    // The views have just been released, so the list is emptied before TearDown would release them
    // a second time.
    views.clear();
    Member fresh = Join(0x4004);
    EXPECT_EQ(SessNumber(fresh.session), 1);
    EXPECT_STREQ(SharedVersionText(fresh.view), "4.0");
}

TEST_F(SharedBlockTest, AStartWithoutWindowLeavesByItsNumber)
{
    Member one = Join(0x5001);
    SharedSessionBlock* v = Open();
    Session* noWindow = NewSession();
    int32_t number = SharedRegisterIn(v, noWindow);
    ASSERT_EQ(number, 2);
    // The entry's window has not been stored yet. A null window must not be taken as a match for
    // it, so the count stays 2 and leaving goes by number.
    SharedUnregisterSession(v, nullptr); // no window: nothing
    EXPECT_EQ(SharedSessionCount(v), 2);
    SharedUnregisterNumber(v, number);
    EXPECT_EQ(SharedSessionCount(one.view), 1);
    // Leaving by number brings no other window forward, unlike leaving by window.
    EXPECT_TRUE(CallsOf("activate").empty());
}

TEST_F(SharedBlockTest, ASpoiledCountIsKeptWithinTheTable)
{
    SharedSessionBlock* v = Open();
    struct {
        int32_t raw;
        int32_t seen;
        int32_t registered;
    } cases[] = {{1000, 32, 0}, {-5, 0, 1}, {33, 32, 0}};
    for (const auto& c : cases) {
        // Written past the functions, as damage in shared memory would appear. 1000 and 33 are
        // read as 32, a full table, so registration is refused. -5 is read as 0, so registration
        // succeeds.
        v->tail->sessionCount = c.raw;
        EXPECT_EQ(SharedSessionCount(v), c.seen) << c.raw;
        EXPECT_EQ(SharedSessionWindow(v, 40), nullptr);
        EXPECT_EQ(SharedRegisterIn(v, nullptr) != 0, c.registered != 0) << c.raw;
    }
}

TEST_F(SharedBlockTest, CaptionsAndSizeFlagsGoToTheWindowsEntry)
{
    Member one = Join(0x6001);
    std::string longCaption(300, 'c');
    // 300 characters are cut to 247, which with the NUL makes 248 bytes.
    SharedSetCaption(one.view, one.window, longCaption.c_str());
    EXPECT_EQ(std::string(SharedSessionCaption(one.view, 0)), std::string(247, 'c'));
    // No entry has this window, so the call must leave the existing caption as it was.
    SharedSetCaption(one.view, Win(0x6999), "elsewhere");
    EXPECT_EQ(strlen(SharedSessionCaption(one.view, 0)), 247u);
    // The two calls set separate marks, the type the minimized one and the value the maximized
    // one, so an entry can hold both at once.
    SharedSetSizeType(one.view, one.window, 1);
    SharedSetSizeValue(one.view, one.window, 1);
    EXPECT_EQ(SharedSessionMinimized(one.view, 0), 1);
    EXPECT_EQ(SharedSessionMaximized(one.view, 0), 1);
    EXPECT_STREQ(SharedSessionCaption(one.view, 5), "");
}

// --- Swapping, broadcasts, CLOSEALL ----------------------------------------------------------

TEST_F(SharedBlockTest, SwapWrapsAroundTheTable)
{
    Member m[3] = {Join(0x7001), Join(0x7002), Join(0x7003)};
    // With three sessions, going forward from index 2 wraps to index 0, window 0x7001, and going
    // back from index 0 wraps to index 2, window 0x7003.
    struct {
        int from;
        bool back;
        uint32_t to;
    } cases[] = {
        {0, false, 0x7002}, {2, false, 0x7001}, {0, true, 0x7003}, {1, true, 0x7001},
    };
    for (const auto& c : cases) {
        g_calls.clear();
        if (c.back)
            SessSwapBack(m[c.from].view, m[c.from].window);
        else
            SessSwap(m[c.from].view, m[c.from].window);
        auto act = CallsOf("activate");
        ASSERT_EQ(act.size(), 1u);
        EXPECT_EQ(act[0].window, c.to) << c.from << (c.back ? " back" : "");
    }
    // A minimized target is restored.
    g_calls.clear();
    // The mark is set through the target's own view, and the swap through another view reads it
    // from the shared entry and passes it on to the activate service.
    SharedSetSizeType(m[1].view, m[1].window, 1);
    SessSwap(m[0].view, m[0].window);
    ASSERT_EQ(CallsOf("activate").size(), 1u);
    EXPECT_EQ(CallsOf("activate")[0].minimized, 1);
}

TEST_F(SharedBlockTest, SwapDoesNothingWithoutCooperationAPartnerOrItsOwnWindow)
{
    Member alone = Join(0x8001);
    SessSwap(alone.view, alone.window); // single session
    Member off = Join(0x8002, 0);
    SessSwap(off.view, off.window);     // cooperation off
    SessSwap(alone.view, off.window);   // not the caller's window
    EXPECT_TRUE(g_calls.empty());

    // A hole before the caller's entry: the index cannot be found.
    SessSetCooperation(off.session, 1);
    // The search ends at the first entry without a window. The caller lies at index 1, behind this
    // hole, so it is not found and the swap reports that in a box owned by the caller's window.
    alone.view->head->sessions[0].window = 0;
    SessSwap(off.view, off.window);
    auto boxes = CallsOf("box");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Unable to get window index for session swap.");
    EXPECT_EQ(boxes[0].window, 0x8002u);
    EXPECT_TRUE(CallsOf("activate").empty());
}

TEST_F(SharedBlockTest, ActivatingAnIndexOutsideTheTableIsRefused)
{
    Member one = Join(0x9001);
    // With one session only index 0 is valid. 1 equals the count, and 32 lies behind the last
    // place of the table.
    for (int32_t index : {-1, 1, 32}) {
        g_calls.clear();
        SharedActivateSession(one.view, index);
        ASSERT_EQ(g_calls.size(), 1u) << index;
        EXPECT_EQ(g_calls[0].op, "box");
        EXPECT_EQ(g_calls[0].text, "Session swap index out of range.");
        EXPECT_EQ(g_calls[0].window, 0u);
    }
}

TEST_F(SharedBlockTest, BroadcastsReachEveryWindowAndCloseAllPostsToEach)
{
    Member m[3] = {Join(0xA001), Join(0xA002), Join(0xA003)};
    struct {
        void (*fn)(SharedSessionBlock*);
        WPARAM id;
    } cases[] = {{SharedBroadcastCaption, 341}, {SharedBroadcastWindowMenu, 340}};
    for (const auto& c : cases) {
        g_calls.clear();
        // The call comes from the middle session, and the sender's own window gets the message
        // too, in its place in table order.
        c.fn(m[1].view);
        ASSERT_EQ(g_calls.size(), 3u);
        for (int i = 0; i < 3; i++) {
            EXPECT_EQ(g_calls[i].op, "send");
            EXPECT_EQ(g_calls[i].window, 0xA001u + i);
            EXPECT_EQ(g_calls[i].msg, static_cast<UINT>(WM_COMMAND));
            EXPECT_EQ(g_calls[i].wParam, c.id);
        }
    }
    g_calls.clear();
    // The closes are posted and not sent: a posted message waits in the target's queue, so no
    // window shuts down and changes the table while the loop is still going through it. The result
    // counts the successful posts, the caller's included.
    EXPECT_EQ(SharedPostCloseAll(m[0].view), 3);
    ASSERT_EQ(g_calls.size(), 3u);
    for (int i = 0; i < 3; i++) {
        EXPECT_EQ(g_calls[i].op, "post");
        EXPECT_EQ(g_calls[i].window, 0xA001u + i);
        EXPECT_EQ(g_calls[i].msg, static_cast<UINT>(WM_CLOSE));
    }
}

// A window procedure receives no test object, so what it sees is collected at namespace level.
std::vector<std::pair<HWND, WPARAM>> g_received;

LRESULT CALLBACK ProbeProc(HWND w, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_COMMAND)
        g_received.push_back({w, wp});
    return DefWindowProcA(w, msg, wp, lp);
}

HWND ProbeWindow()
{
    // The static runs the registration once per process, since registering a class name a second
    // time fails.
    static ATOM cls = [] {
        WNDCLASSA wc{};
        wc.lpfnWndProc = ProbeProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "RyxSharedBlockProbe";
        return RegisterClassA(&wc);
    }();
    EXPECT_NE(cls, 0);
    // HWND_MESSAGE makes a message-only window: it is never shown but takes sent and posted
    // messages like any other.
    return CreateWindowExA(0, "RyxSharedBlockProbe", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                           GetModuleHandleA(nullptr), nullptr);
}

TEST_F(SharedBlockTest, TheSystemServicesReachRealWindows)
{
    // Null replaces the recorders by the system's services, so this test needs windows that really
    // exist.
    SharedSetWindowOps(nullptr);
    HWND w1 = ProbeWindow();
    HWND w2 = ProbeWindow();
    ASSERT_NE(w1, nullptr);
    ASSERT_NE(w2, nullptr);
    Member a = Join(SharedWindowWord(w1));
    Member b = Join(SharedWindowWord(w2));
    Join(0xC0DE); // a session whose window is gone is passed over
    g_received.clear();
    SharedBroadcastCaption(a.view);
    SharedBroadcastWindowMenu(b.view);
    // The windows belong to this thread, so a sent message calls ProbeProc directly and the list
    // is complete without a message loop. The order is by broadcast first and by table position
    // second.
    std::vector<std::pair<HWND, WPARAM>> expected = {{w1, 341}, {w2, 341}, {w1, 340}, {w2, 340}};
    EXPECT_EQ(g_received, expected);

    // Two of three: nothing can be posted to the made-up window 0xC0DE, so it is not counted.
    EXPECT_EQ(SharedPostCloseAll(a.view), 2);
    for (HWND w : {w1, w2}) {
        MSG msg;
        int closes = 0;
        // Messages are taken from the queue but not dispatched. A dispatched WM_CLOSE would reach
        // DefWindowProcA, which destroys the window before the calls below do.
        while (PeekMessageA(&msg, w, 0, 0, PM_REMOVE))
            closes += msg.message == WM_CLOSE;
        EXPECT_EQ(closes, 1);
    }
    DestroyWindow(w1);
    DestroyWindow(w2);
}

// --- Menus -------------------------------------------------------------------------------------

struct MenuItem {
    UINT id;
    std::string text;
    bool separator;
    bool grey;
};

std::vector<MenuItem> Items(HMENU menu)
{
    std::vector<MenuItem> out;
    int n = GetMenuItemCount(menu);
    for (int i = 0; i < n; i++) {
        // Holds the longest item: a path of 255 characters with every one doubled makes 510, and
        // the number in front adds a few more.
        char text[600] = "";
        // Items are addressed by position, because a separator has no id of its own to look it up
        // by.
        GetMenuStringA(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
        UINT state = GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
        out.push_back({GetMenuItemID(menu, i), text, (state & MF_SEPARATOR) != 0, (state & MF_GRAYED) != 0});
    }
    return out;
}

TEST_F(SharedBlockTest, RecentMenuShowsTheFirstEightPathsNumbered)
{
    // The File menu's own items, as ryxgui's menu holds them.
    constexpr UINT kFileOpen = 136;
    constexpr UINT kFileExit = 130;
    SharedSessionBlock* v = Open();
    for (int i = 10; i >= 1; i--)
        SharedRecentAdd(v, ("C:\\f" + std::to_string(i) + ".txt").c_str());
    // This path is the newest, so the order is plan.txt, f1, f2 and so on to f10. The menu takes
    // the first eight, which ends with f7.
    SharedRecentAdd(v, "C:\\R&D\\plan.txt");
    SharedRecentSetOpen(v, "C:\\f2.txt", 1);

    HMENU bar = CreateMenu();
    HMENU file = CreatePopupMenu();
    AppendMenuA(file, MF_STRING, kFileOpen, "&Open");
    AppendMenuA(file, MF_STRING, kFileExit, "E&xit");
    AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "&File");

    for (int round = 0; round < 2; round++) { // a rebuild replaces, never adds
        RecentMenuBuild(v, bar);
        auto items = Items(file);
        // Two items of the menu's own, one separator and eight paths make 11, in both rounds.
        ASSERT_EQ(items.size(), 11u) << round;
        EXPECT_EQ(items[1].id, kFileExit);
        EXPECT_TRUE(items[2].separator);
        EXPECT_EQ(items[3].id, 290u);
        // A single ampersand in a menu text underlines the next character, so one that belongs to
        // the path is doubled. The one before the number stays single and makes the digit the
        // access key.
        EXPECT_EQ(items[3].text, "&1  C:\\R&&D\\plan.txt");
        EXPECT_EQ(items[4].text, "&2  C:\\f1.txt");
        EXPECT_FALSE(items[4].grey);
        EXPECT_EQ(items[5].text, "&3  C:\\f2.txt");
        EXPECT_TRUE(items[5].grey);
        EXPECT_EQ(items[10].id, 297u);
        EXPECT_EQ(items[10].text, "&8  C:\\f7.txt");
    }

    // A shorter list leaves fewer items behind the one separator.
    for (int i = 0; i < SharedRecentCapacity(v); i++)
        v->recent[i] = SharedRecentEntry{};
    // The entries were cleared directly in the block, so the rebuild has to remove the eight old
    // items and leave two own items, the separator and this path.
    SharedRecentAdd(v, "C:\\only.txt");
    RecentMenuBuild(v, bar);
    auto items = Items(file);
    ASSERT_EQ(items.size(), 4u);
    EXPECT_TRUE(items[2].separator);
    EXPECT_EQ(items[3].text, "&1  C:\\only.txt");
    // Destroying the bar also destroys the File menu attached to it, so that one must not be
    // destroyed separately.
    DestroyMenu(bar);
}

TEST_F(SharedBlockTest, WindowMenuListsTheCaptionsAndGreysTheOwnEntry)
{
    Member m[3] = {Join(0xB001), Join(0xB002), Join(0xB003)};
    SharedSetCaption(m[0].view, m[0].window, "GUI[1] a&b");
    SharedSetCaption(m[1].view, m[1].window, "GUI[2]");
    // The third has no caption yet: the list stops there.
    HMENU menu = CreatePopupMenu();
    AppendMenuA(menu, MF_STRING, 107, "Close All");
    for (int round = 0; round < 2; round++) {
        // The last argument is the caller's window, and its entry is the one greyed. Ids follow
        // the table index, so index 1 gets 301.
        WindowMenuFill(m[1].view, menu, m[1].window);
        auto items = Items(menu);
        ASSERT_EQ(items.size(), 4u);
        EXPECT_TRUE(items[1].separator);
        EXPECT_EQ(items[2].id, 300u);
        EXPECT_EQ(items[2].text, "GUI[1] a&&b");
        EXPECT_FALSE(items[2].grey);
        EXPECT_EQ(items[3].id, 301u);
        EXPECT_TRUE(items[3].grey);
    }
    DestroyMenu(menu);
}

// A process of the system's command interpreter, held by its handle so
// that its id stays its own: ended (as a killed session) or still running
// (started suspended).
class ChildProcess {
public:
    explicit ChildProcess(bool running)
    {
        char line[] = "cmd.exe /c exit";
        STARTUPINFOA si{};
        si.cb = sizeof si;
        const DWORD flags = CREATE_NO_WINDOW | (running ? CREATE_SUSPENDED : 0);
        // On failure info_ stays zero, so Id gives 0 and the destructor does nothing. Tests must
        // check the id before using it.
        if (!CreateProcessA(nullptr, line, nullptr, nullptr, FALSE, flags, nullptr, nullptr, &si, &info_))
            return;
        // The thread handle is not needed further. A suspended child is never resumed, so it
        // counts as running until the destructor ends it.
        CloseHandle(info_.hThread);
        // The process must really have ended before a test uses its id as a dead owner; the wait
        // is limited to 30 seconds.
        if (!running)
            WaitForSingleObject(info_.hProcess, 30000);
    }
    ~ChildProcess()
    {
        if (info_.hProcess == nullptr)
            return;
        // Needed for the suspended child, which would otherwise stay behind after the tests. The
        // handle is closed last, because it is what keeps the process id from being given to
        // another process.
        TerminateProcess(info_.hProcess, 0);
        CloseHandle(info_.hProcess);
    }
    // A copy would close the same process handle a second time.
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    uint32_t Id() const { return info_.dwProcessId; }

private:
    PROCESS_INFORMATION info_{};
};

// Sessions killed without leaving the table free their slots: the next
// registration finds room, and a Window menu build lists only the living.
TEST_F(SharedBlockTest, SlotsOfSessionsWhoseProcessIsGoneAreFreed)
{
    ChildProcess killed(false);
    ChildProcess running(true);
    ASSERT_NE(killed.Id(), 0u);
    ASSERT_NE(running.Id(), 0u);
    SharedSessionBlock* v = Open();
    for (int i = 1; i <= 32; i++) {
        ASSERT_EQ(SharedRegisterIn(v, nullptr), i);
        SharedSetSessionWindow(v, Win(0x2000 + i), i);
        SharedSetCaption(v, Win(0x2000 + i), ("GUI[" + std::to_string(i) + "]").c_str());
    }
    // Entries 2 and 5 belong to the ended process, 3 to the running one.
    v->head->sessions[1].ownerProcess = killed.Id();
    v->head->sessions[4].ownerProcess = killed.Id();
    v->head->sessions[2].ownerProcess = running.Id();

    HMENU menu = CreatePopupMenu();
    // Building the menu first frees the entries of ended processes. Of 32 entries, those numbered
    // 2 and 5 go, which leaves 30 and closes the gaps, so the captions run 1, 3, 4, 6.
    WindowMenuFill(v, menu, Win(0x2001));
    std::vector<std::string> captions;
    for (const auto& item : Items(menu))
        if (!item.separator)
            captions.push_back(item.text);
    DestroyMenu(menu);
    ASSERT_EQ(captions.size(), 30u);
    EXPECT_EQ(captions[0], "GUI[1]");
    EXPECT_EQ(captions[1], "GUI[3]") << "a running owner keeps its entry";
    EXPECT_EQ(captions[2], "GUI[4]");
    EXPECT_EQ(captions[3], "GUI[6]");
    EXPECT_EQ(SharedSessionCount(v), 30);
    EXPECT_EQ(SharedIndexBySession(v, 2), -1);

    // The table fills again; the ended owner's slots take two new sessions.
    v->head->sessions[29].ownerProcess = killed.Id();
    SharedSessionBlock* late = Open();
    EXPECT_EQ(SharedRegisterIn(late, session), 33);
    EXPECT_EQ(SharedSessionCount(v), 30);
    EXPECT_EQ(SharedRegisterIn(Open(), nullptr), 34);
    EXPECT_EQ(SharedRegisterIn(Open(), nullptr), 35);
    EXPECT_EQ(SharedRegisterIn(Open(), nullptr), 0) << "32 living sessions fill the table";
    EXPECT_EQ(CallsOf("box").size(), 1u);
    // Nothing is left to free: the suspended child still counts as a living owner.
    EXPECT_EQ(SharedFreeDeadEntries(v), 0);
}

// --- Recent files ------------------------------------------------------------------------------

TEST_F(SharedBlockTest, RecentFilesAutomaton)
{
    struct Step {
        const char* op; // "add", "open", "close"
        const char* path;
        std::vector<std::string> list;
        std::vector<int> openSlots;
    };
    SharedSessionBlock* v = Open();
    // The steps run one after another on the same list, so each expectation builds on the one
    // before. Adding a path already listed moves it to the front and clears its open mark; the
    // marks of other entries travel with them.
    Step steps[] = {
        {"add", "a", {"a"}, {}},
        {"add", "b", {"b", "a"}, {}},
        {"add", "c", {"c", "b", "a"}, {}},
        {"open", "b", {"c", "b", "a"}, {1}},
        {"add", "a", {"a", "c", "b"}, {2}},         // flags move with their entries
        {"add", "A", {"A", "a", "c", "b"}, {3}},    // case counts
        {"open", "A", {"A", "a", "c", "b"}, {0, 3}},
        {"add", "A", {"A", "a", "c", "b"}, {3}},    // already first: its mark is cleared
        {"add", "b", {"b", "A", "a", "c"}, {}},     // moved to the front, mark cleared
        {"close", "b", {"b", "A", "a", "c"}, {}},
        {"open", "zz", {"b", "A", "a", "c"}, {}},   // not listed: nothing
    };
    for (const auto& s : steps) {
        if (std::string(s.op) == "add")
            EXPECT_TRUE(SharedRecentAdd(v, s.path));
        else
            SharedRecentSetOpen(v, s.path, std::string(s.op) == "open");
        EXPECT_EQ(RecentList(v), s.list) << s.op << " " << s.path;
        std::vector<int> open;
        for (int i = 0; i < SharedRecentCapacity(v); i++)
            if (SharedRecentIsOpen(v, i))
                open.push_back(i);
        EXPECT_EQ(open, s.openSlots) << s.op << " " << s.path;
    }
}

TEST_F(SharedBlockTest, RecentListKeeps27AndMovesAnOldEntryToTheFront)
{
    SharedSessionBlock* v = Open();
    for (int i = 1; i <= 28; i++)
        SharedRecentAdd(v, ("C:\\f" + std::to_string(i)).c_str());
    auto list = RecentList(v);
    ASSERT_EQ(list.size(), 27u);
    EXPECT_EQ(list.front(), "C:\\f28");
    EXPECT_EQ(list.back(), "C:\\f2"); // f1 dropped off

    // The list runs from f28 down to f2, so f23 is at 28 - 23 = 5. Moving it to the front shifts
    // places 0 to 4 down by one: f24 comes to place 5, while f22 and the rest stay where they
    // were.
    SharedRecentAdd(v, "C:\\f23"); // in place 5
    list = RecentList(v);
    ASSERT_EQ(list.size(), 27u);
    EXPECT_EQ(list[0], "C:\\f23");
    EXPECT_EQ(list[5], "C:\\f24");
    EXPECT_EQ(list[6], "C:\\f22");
    EXPECT_EQ(list.back(), "C:\\f2");
}

TEST_F(SharedBlockTest, RecentPathsAndSlotsAreChecked)
{
    SharedSessionBlock* v = Open();
    // 255 characters and the NUL fill the 256 bytes of a path. One character more is refused and
    // not cut, since a cut path would name a different file.
    std::string max(255, 'p');
    std::string over(256, 'p');
    struct {
        const char* path;
        bool added;
    } adds[] = {{"", false}, {nullptr, false}, {over.c_str(), false}, {max.c_str(), true}};
    for (const auto& a : adds)
        EXPECT_EQ(SharedRecentAdd(v, a.path), a.added);
    EXPECT_EQ(RecentList(v), std::vector<std::string>{max});

    struct {
        int32_t slot;
        const char* path;
        bool stored;
    } puts[] = {{-1, "C:\\x", false}, {27, "C:\\x", false}, {1000, "C:\\x", false},
                {3, over.c_str(), false}, {26, "C:\\last", true}, {0, "C:\\first", true}};
    // Storing by slot writes just that place and moves nothing: slot 26 can be filled while the
    // places before it are empty, and slot 0 replaces the path added above.
    for (const auto& p : puts)
        EXPECT_EQ(SharedRecentPut(v, p.path, p.slot), p.stored) << p.slot;
    EXPECT_STREQ(SharedRecentGet(v, 26), "C:\\last");
    EXPECT_STREQ(SharedRecentGet(v, 0), "C:\\first");
    EXPECT_STREQ(SharedRecentGet(v, -1), "");
    EXPECT_STREQ(SharedRecentGet(v, 27), "");
    EXPECT_EQ(SharedRecentIsOpen(v, 99), 0);
}

// --- Retrieve ring -----------------------------------------------------------------------------

// Runs "+text" (add), "<" (older) and ">" (newer); the fetched texts joined by ','.
std::string RunRing(SharedSessionBlock* v, const std::vector<std::string>& ops)
{
    std::string out;
    int fetches = 0;
    for (const auto& op : ops) {
        if (op[0] == '+') {
            SharedRetrieveAdd(v, op.c_str() + 1);
            continue;
        }
        const char* t = op == "<" ? SharedRetrieveBack(v) : SharedRetrieveForward(v);
        // The separator depends on the number of fetches and not on whether out is empty, because
        // a fetched text may be empty: two fetches from an empty ring give a single comma.
        out += (fetches++ ? "," : "") + std::string(t);
    }
    return out;
}

std::string OldestFirst(const SharedSessionBlock* v)
{
    // Needs room for a full ring; only the first n pointers are set and may be read.
    const char* texts[SHARED_RETRIEVE_SLOTS];
    int32_t n = SharedRetrieveOldestFirst(v, texts);
    std::string out;
    for (int32_t i = 0; i < n; i++)
        out += (i ? "," : "") + std::string(texts[i]);
    return out;
}

TEST_F(SharedBlockTest, RetrieveRingAutomaton)
{
    // Ring holds a, b, c: older gives c then b, and newer then gives c and wraps to a. The first
    // fetch gives the newest text in either direction. Adding a command resets the walk, so the
    // next older fetch gives that command, even when the last fetch went towards newer ones.
    struct {
        const char* what;
        std::vector<std::string> ops;
        const char* fetched;
        const char* ring; // oldest first afterwards
    } cases[] = {
        {"empty ring", {"<", ">"}, ",", ""},
        {"older walks newest to oldest and wraps", {"+a", "+b", "+c", "<", "<", "<", "<", "<"}, "c,b,a,c,b", "a,b,c"},
        {"newer after older", {"+a", "+b", "+c", "<", "<", ">", ">"}, "c,b,c,a", "a,b,c"},
        {"newer first gives the newest", {"+a", "+b", "+c", ">", ">", "<"}, "c,a,c", "a,b,c"},
        {"same twice in a row", {"+a", "+a", "<", "<"}, "a,a", "a"},
        {"an older text moves to the newest place", {"+a", "+b", "+c", "+a", "<", "<", "<"}, "a,c,b", "b,c,a"},
        {"an empty text adds nothing", {"+a", "+b", "+", "<"}, "b", "a,b"},
        {"newer than the newest wraps to the oldest", {"+a", "+b", "+c", "<", ">"}, "c,a", "a,b,c"},
        {"a new command restarts the walk", {"+a", "+b", "+c", "<", ">", "+d", "<"}, "c,a,d", "a,b,c,d"},
        {"after newer, a new command is still the first older", {"+a", "+b", ">", "+c", "<", "<"}, "b,c,b", "a,b,c"},
    };
    for (const auto& c : cases) {
        // A new block for each case, so that neither texts nor the place of the walk carry over.
        name = UniqueName();
        SharedSessionBlock* v = Open();
        EXPECT_EQ(RunRing(v, c.ops), c.fetched) << c.what;
        EXPECT_EQ(OldestFirst(v), c.ring) << c.what;
    }
}

TEST_F(SharedBlockTest, RetrieveRingHoldsSixteenAndCutsLongCommands)
{
    SharedSessionBlock* v = Open();
    for (int i = 1; i <= 17; i++)
        SharedRetrieveAdd(v, ("t" + std::to_string(i)).c_str());
    // The seventeenth text takes the place of the oldest, t1.
    EXPECT_EQ(OldestFirst(v), "t2,t3,t4,t5,t6,t7,t8,t9,t10,t11,t12,t13,t14,t15,t16,t17");
    EXPECT_STREQ(SharedRetrieveBack(v), "t17");
    EXPECT_STREQ(SharedRetrieveBack(v), "t16");

    // Re-adding a text in a full ring keeps sixteen distinct ones at most.
    SharedRetrieveAdd(v, "t5");
    std::string ring = OldestFirst(v);
    // t5 must now be the newest. The search for "t5," then shows that its old place is gone, as
    // any earlier copy would have a comma behind it; "t15," does not match.
    EXPECT_EQ(ring.substr(ring.size() - 3), ",t5");
    EXPECT_EQ(ring.find("t5,"), std::string::npos);

    std::string longText(300, 'x');
    SharedRetrieveAdd(v, longText.c_str());
    EXPECT_EQ(std::string(SharedRetrieveBack(v)), std::string(255, 'x'));
}

TEST_F(SharedBlockTest, RetrieveRingSurvivesSpoiledIndexes)
{
    SharedSessionBlock* v = Open();
    SharedRetrieveAdd(v, "a");
    SharedRetrieveAdd(v, "b");
    // All three index values are out of range and one text has no NUL. Which text comes back is
    // left open; the checks only require that reads stay within a slot, at most 255 characters.
    v->tail->retrieveNewest = 99;
    v->tail->retrieveCursor = -5;
    v->tail->retrieveDirection = 7;
    memset(v->tail->retrieve[3], 'z', SHARED_RETRIEVE_TEXT_SIZE); // no NUL
    std::string back = SharedRetrieveBack(v);
    EXPECT_LE(back.size(), 255u);
    SharedRetrieveAdd(v, "c");
    EXPECT_LE(std::string(SharedRetrieveForward(v)).size(), 255u);
    EXPECT_LE(std::string(SharedRetrieveSlot(v, 3)).size(), 255u);
    // 16 is the first index behind the ring and gives an empty text.
    EXPECT_STREQ(SharedRetrieveSlot(v, 16), "");
}

TEST_F(SharedBlockTest, SessionHistoryGoesThroughTheSessionsBlock)
{
    SharedSessionBlock* v = Open();
    SharedRegisterIn(v, session);
    PcmdHistoryAdd(session, "find x");
    PcmdHistoryAdd(session, "change a b");
    EXPECT_STREQ(PcmdHistoryPrev(session), "change a b");
    EXPECT_STREQ(PcmdHistoryPrev(session), "find x");
    EXPECT_STREQ(PcmdHistoryNext(session), "change a b");

    // This session is not registered, so it has no block to keep commands in: adding is ignored
    // and fetching gives an empty text, as it does for a null session.
    Session* bare = NewSession();
    PcmdHistoryAdd(bare, "ignored");
    EXPECT_STREQ(PcmdHistoryPrev(bare), "");
    EXPECT_STREQ(PcmdHistoryNext(nullptr), "");
}

// --- FIND string -------------------------------------------------------------------------------

TEST_F(SharedBlockTest, FindStringIsSharedAndBounded)
{
    SharedSessionBlock* a = Open();
    SharedSessionBlock* b = Open();
    std::string longText(300, 'f');
    // The cases run in sequence on one block, so the empty text and null are each set after a real
    // text and must clear it. The long one is cut to 255 characters.
    struct {
        const char* set;
        std::string seen;
    } cases[] = {{"needle", "needle"}, {"", ""}, {"again", "again"}, {nullptr, ""}, {longText.c_str(), std::string(255, 'f')}};
    for (const auto& c : cases) {
        SharedSetFindString(a, c.set);
        EXPECT_EQ(std::string(SharedFindString(b)), c.seen);
    }
    // The neighbouring field after the FIND string is the block's end: the
    // text stays within its 256 bytes.
    EXPECT_EQ(SharedBlockRaw(a)[20460 + 255], 0);
}

} // namespace
