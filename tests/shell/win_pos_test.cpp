/*
 * Checks where a window is placed: the default position, clamping to a work area, the position
 * file and the folder that file lies in. The fixture opens a shared block and registers the
 * session in it, so that WinPosStore, which is given just the session, leaves values that
 * WinPosLoadFrom and WinPosSaveTo find in the block. Passing a null block makes a load fall back
 * on the file, which is how the file format is tested apart from the block. The work area is
 * passed in as numbers, so these expectations don't depend on the real screen.
 */
#include "shell/win_pos.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

#include "core/platform.h"
#include "core/session.h"
#include "shell/shared_block.h"
#include "support/fake_front_end.h"
#include "support/test_files.h"

namespace {

struct Rect {
    int32_t x, y, width, height, maximized;
};

// Compares all five fields, the maximized flag by value and not as a truth value, so a 7 left
// where 1 is expected fails the test.
bool operator==(const WinPos& a, const Rect& b)
{
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height && a.maximized == b.maximized;
}

std::string Show(const WinPos& p)
{
    return std::to_string(p.x) + "," + std::to_string(p.y) + " " + std::to_string(p.width) + "x" +
           std::to_string(p.height) + (p.maximized ? " max" : "");
}

// Holds an environment variable at a given value, or removed when the value is null, until the end
// of the enclosing scope. The restore sits in the destructor, so it also runs when a fatal
// assertion leaves the test early.
class EnvOverride {
public:
    EnvOverride(const char* name, const char* value) : name_(name)
    {
        char buf[1024];
        // A variable that exists but is empty counts as not set, so the destructor removes it.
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

class WinPosTest : public SessionTest {
protected:
    ScratchDir dir;
    SharedSessionBlock* shared = nullptr;

    void SetUp() override
    {
        SessionTest::SetUp();
        // The process id keeps test programs that run at the same time apart, and the counter does
        // so for the tests within one process. With a common name, a position stored by one test
        // could show up in another.
        static int counter = 0;
        std::string name = "RyxWinPosTest_" + std::to_string(GetCurrentProcessId()) + "_" + std::to_string(++counter);
        shared = SharedBlockOpen(&SHARED_PROGRAM_GUI, "C:\\RYX\\BIN\\ryxgui.exe", name.c_str());
        ASSERT_NE(shared, nullptr);
        // This ties the session to the block. The tests rely on it whenever they store through the
        // session and read through the block.
        SharedRegisterIn(shared, session);
    }
    void TearDown() override
    {
        // The block is released while the session registered in it still exists, because the base
        // TearDown frees the session record.
        SharedBlockRelease(shared);
        SessionTest::TearDown();
    }
};

// The space left over is halved on both axes: 1024 - 640 = 384 gives x 192, and 768 - 480 = 288
// gives y 144. An axis shorter than the default takes the full length and starts at 0,
// independently of the other one: 800 x 400 keeps width 640 at x 80 but gets height 400 at y 0.
TEST(WinPosDefaultTest, CentredAt640x480OrTheWholeSmallerArea)
{
    struct {
        int32_t w, h;
        Rect expected;
    } cases[] = {
        {1024, 768, {192, 144, 640, 480, 0}},
        {1920, 1040, {640, 280, 640, 480, 0}},
        {600, 400, {0, 0, 600, 400, 0}},
        {800, 400, {80, 0, 640, 400, 0}},
        {640, 480, {0, 0, 640, 480, 0}},
    };
    for (const auto& c : cases) {
        WinPos p = WinPosDefault(c.w, c.h);
        EXPECT_TRUE(p == c.expected) << c.w << "x" << c.h << ": " << Show(p);
    }
}

// The results require the extent to be settled before the position: width 5000 becomes 1024, which
// leaves 0 as the one x that fits. At x 900 a width of 300 would end at 1200, so x becomes 1024 -
// 300 = 724. A negative position stays while part of the window is visible: -8 + 300 is on the
// screen, -32000 + 300 is not. INT32_MAX + 300 doesn't fit in 32 bits, so that case catches a
// plain addition.
TEST(WinPosClampTest, KeepsTheWindowOnTheWorkArea)
{
    struct {
        const char* what;
        Rect in;
        Rect out;
    } cases[] = {
        {"fits", {10, 20, 300, 200, 0}, {10, 20, 300, 200, 0}},
        {"too wide: cut and moved to 0", {100, 10, 5000, 200, 0}, {0, 10, 1024, 200, 0}},
        {"right edge: moved left until it fits", {900, 10, 300, 200, 0}, {724, 10, 300, 200, 0}},
        {"bottom edge: moved up", {10, 700, 300, 200, 1}, {10, 568, 300, 200, 1}},
        {"far right without overflow", {INT32_MAX, INT32_MAX, 300, 200, 0}, {724, 568, 300, 200, 0}},
        {"slightly left of the screen stays", {-8, -8, 300, 200, 1}, {-8, -8, 300, 200, 1}},
        {"wholly off to the left and top", {-32000, -32000, 300, 200, 0}, {0, 0, 300, 200, 0}},
        {"no extent takes the default", {10, 10, 0, -5, 0}, {10, 10, 640, 480, 0}},
        {"a maximized flag is 0 or 1", {10, 10, 300, 200, 7}, {10, 10, 300, 200, 1}},
    };
    for (const auto& c : cases) {
        // The clamp works in place, so the input is copied and the table entry stays as written.
        WinPos p{c.in.x, c.in.y, c.in.width, c.in.height, c.in.maximized};
        WinPosClamp(&p, 1024, 768);
        EXPECT_TRUE(p == c.out) << c.what << ": " << Show(p);
    }
    WinPosClamp(nullptr, 1024, 768); // nothing to do, no fault
}

// Values read replace the defaults one by one, and the result is clamped afterwards. X_POS=300
// with X_EXTENT=2000 therefore gives width 1024 and x 0. A number must fill the rest of its line:
// 12abc is dropped whole and not read as 12. Key names and TRUE are matched by exact case.
TEST_F(WinPosTest, PositionFileIsReadLineByLine)
{
    struct {
        const char* what;
        const char* content; // null: no file
        Rect expected;       // on a 1024 x 768 work area
    } cases[] = {
        {"no file", nullptr, {192, 144, 640, 480, 0}},
        {"all five lines", "X_POS=10\nY_POS=20\nX_EXTENT=500\nY_EXTENT=400\nMAXIMIZED=TRUE", {10, 20, 500, 400, 1}},
        {"CR LF line ends", "X_POS=10\r\nY_POS=20\r\nX_EXTENT=500\r\nY_EXTENT=400\r\nMAXIMIZED=TRUE\r\n",
         {10, 20, 500, 400, 1}},
        {"partial: missing lines keep the default", "X_POS=10\nY_EXTENT=300\n", {10, 144, 640, 300, 0}},
        {"MAXIMIZED=FALSE", "X_POS=1\nMAXIMIZED=FALSE", {1, 144, 640, 480, 0}},
        {"MAXIMIZED with other text", "MAXIMIZED=TRUEISH\n", {192, 144, 640, 480, 0}},
        {"MAXIMIZED in lower case", "MAXIMIZED=true\n", {192, 144, 640, 480, 0}},
        {"garbage values are passed over",
         "X_POS=abc\nY_POS=12abc\nX_EXTENT=-5\nY_EXTENT=0\n", {192, 144, 640, 480, 0}},
        {"a number beyond 32 bits is passed over", "X_POS=99999999999\nY_POS=-99999999999\n", {192, 144, 640, 480, 0}},
        {"other lines and leading blanks are ignored", "# position\n X_POS=5\nx_pos=6\nWIDTH=9\nY_POS=7\n",
         {192, 7, 640, 480, 0}},
        {"a later line wins", "X_POS=5\nX_POS=6\n", {6, 144, 640, 480, 0}},
        {"an extent beyond the screen is cut", "X_POS=300\nX_EXTENT=2000\n", {0, 144, 1024, 480, 0}},
        {"an empty file", "", {192, 144, 640, 480, 0}},
    };
    for (const auto& c : cases) {
        std::string path = dir.Join("RYXGUIPOS.TMP");
        // The cases share one path, so the file of the case before has to go, or the null content
        // case would read old lines.
        PlatFileDelete(path.c_str());
        if (c.content != nullptr)
            dir.Write("RYXGUIPOS.TMP", c.content);
        WinPos p = WinPosLoadFrom(shared, path.c_str(), 1024, 768);
        EXPECT_TRUE(p == c.expected) << c.what << ": " << Show(p);
    }
}

// The first line is 606 characters long and its number is far beyond 32 bits, so x keeps the
// default 192. Y_POS on the next line must still be recognised as the start of a line.
TEST_F(WinPosTest, AnOverlongLineDoesNotStopTheReading)
{
    std::string content = "X_POS=" + std::string(600, '1') + "\nY_POS=33\n";
    std::string path = dir.Write("RYXGUIPOS.TMP", content);
    WinPos p = WinPosLoadFrom(shared, path.c_str(), 1024, 768);
    EXPECT_EQ(p.x, 192);
    EXPECT_EQ(p.y, 33);
}

TEST_F(WinPosTest, TheSharedPositionWinsOverTheFile)
{
    std::string path = dir.Write("RYXGUIPOS.TMP", "X_POS=10\nY_POS=20\nX_EXTENT=500\nY_EXTENT=400\nMAXIMIZED=TRUE");
    WinPosStore(session, 50, 60, 700, 500, 0);
    // Five values differ from those in the file, so a mix of the two sources would show.
    EXPECT_TRUE(WinPosLoadFrom(shared, path.c_str(), 1024, 768) == (Rect{50, 60, 700, 500, 0}));
    // The block's values are clamped as well.
    WinPosStore(session, 900, 60, 3000, 500, 1);
    EXPECT_TRUE(WinPosLoadFrom(shared, path.c_str(), 1024, 768) == (Rect{0, 60, 1024, 500, 1}));
    // Without a block, the file counts.
    EXPECT_TRUE(WinPosLoadFrom(nullptr, path.c_str(), 1024, 768) == (Rect{10, 20, 500, 400, 1}));
}

// Storing reaches two places, the block for other readers and the session itself. The flag passed
// as 5 must come back as 1 from both.
TEST_F(WinPosTest, StoreRecordsInTheBlockAndTheSession)
{
    EXPECT_EQ(SharedPosValid(shared), 0);
    WinPosStore(session, 1, 2, 300, 400, 5);
    EXPECT_EQ(SharedPosValid(shared), 1);
    EXPECT_EQ(SharedPosX(shared), 1);
    EXPECT_EQ(SharedPosY(shared), 2);
    EXPECT_EQ(SharedPosCx(shared), 300);
    EXPECT_EQ(SharedPosCy(shared), 400);
    EXPECT_EQ(SharedPosMaximized(shared), 1);
    EXPECT_EQ(SessWinX(session), 1);
    EXPECT_EQ(SessWinY(session), 2);
    EXPECT_EQ(SessWinWidth(session), 300);
    EXPECT_EQ(SessWinHeight(session), 400);
    EXPECT_EQ(SessMaximized(session), 1);
    WinPosStore(nullptr, 1, 2, 3, 4, 0); // no session: nothing
}

// The expected bytes fix the format: CR LF between lines and none after the last. The load uses a
// null block, because with the block it would return the stored values without opening the file.
TEST_F(WinPosTest, SaveWritesFiveLinesThatLoadBack)
{
    std::string path = dir.Join("RYXGUIPOS.TMP");
    EXPECT_FALSE(WinPosSaveTo(shared, path.c_str())) << "nothing stored yet";
    EXPECT_FALSE(PlatFileExists(path.c_str()));

    struct {
        Rect stored;
        const char* bytes;
    } cases[] = {
        {{12, 34, 600, 450, 1}, "X_POS=12\r\nY_POS=34\r\nX_EXTENT=600\r\nY_EXTENT=450\r\nMAXIMIZED=TRUE"},
        {{-8, 0, 800, 600, 0}, "X_POS=-8\r\nY_POS=0\r\nX_EXTENT=800\r\nY_EXTENT=600\r\nMAXIMIZED=FALSE"},
    };
    for (const auto& c : cases) {
        WinPosStore(session, c.stored.x, c.stored.y, c.stored.width, c.stored.height, c.stored.maximized);
        ASSERT_TRUE(WinPosSaveTo(shared, path.c_str()));
        EXPECT_EQ(ReadFileBytes(path), c.bytes);
        EXPECT_TRUE(WinPosLoadFrom(nullptr, path.c_str(), 1024, 768) == c.stored);
    }
    std::string missingFolder = dir.Join("no such folder\\RYXGUIPOS.TMP");
    EXPECT_FALSE(WinPosSaveTo(shared, missingFolder.c_str()));
    EXPECT_FALSE(WinPosSaveTo(shared, ""));
    EXPECT_FALSE(WinPosSaveTo(nullptr, path.c_str()));
}

// The session's program decides both the file name and the variable. The folder comes from the
// program path, or from the variable on a network install, and a backslash at the end of the
// variable isn't doubled. The return value is the length without the terminating zero.
TEST_F(WinPosTest, FileLiesBesideTheProgramOrInTheClientFolder)
{
    struct {
        bool is3270;
        const char* programPath;
        bool network;
        const char* env; // null: unset
        const char* expected;
    } cases[] = {
        {false, "C:\\RYX\\BIN\\ryxgui.exe", false, "D:\\IGNORED", "C:\\RYX\\BIN\\RYXGUIPOS.TMP"},
        {true, "C:\\RYX\\BIN\\ryx3270.exe", false, nullptr, "C:\\RYX\\BIN\\RYX3270POS.TMP"},
        {false, "ryxgui.exe", false, nullptr, "RYXGUIPOS.TMP"},
        {false, "\\\\srv\\ryx\\BIN\\ryxgui.exe", true, "D:\\CLIENT", "D:\\CLIENT\\RYXGUIPOS.TMP"},
        {false, "\\\\srv\\ryx\\BIN\\ryxgui.exe", true, "D:\\CLIENT\\", "D:\\CLIENT\\RYXGUIPOS.TMP"},
        {true, "\\\\srv\\ryx\\BIN\\ryx3270.exe", true, "E:\\LOCAL", "E:\\LOCAL\\RYX3270POS.TMP"},
    };
    for (const auto& c : cases) {
        session->program = c.is3270 ? PROGRAM_3270 : PROGRAM_GUI;
        // This lives for one pass of the loop, so the next case starts from the restored
        // environment.
        EnvOverride env(c.is3270 ? "VURED40" : "RUZIZ40I", c.env);
        char out[MAX_PATH + 1];
        int32_t n = WinPosFilePathFor(session, c.programPath, c.network, out, sizeof out);
        EXPECT_STREQ(out, c.expected) << c.programPath;
        EXPECT_EQ(n, static_cast<int32_t>(strlen(c.expected)));
    }
    EXPECT_TRUE(fe.messages.empty());
}

TEST_F(WinPosTest, ANetworkInstallWithoutTheVariableAsksForIt)
{
    struct {
        bool is3270;
        const char* var;
    } cases[] = {{false, "RUZIZ40I"}, {true, "VURED40"}};
    for (const auto& c : cases) {
        // Without this the message of the first case would still be in the list and the count of 1
        // would fail in the second.
        fe.Clear();
        session->program = c.is3270 ? PROGRAM_3270 : PROGRAM_GUI;
        EnvOverride env(c.var, nullptr);
        // The buffer starts with text to prove that the failing call empties it.
        char out[MAX_PATH + 1] = "old";
        EXPECT_EQ(WinPosFilePathFor(session, "\\\\srv\\ryx\\BIN\\ryxgui.exe", true, out, sizeof out), 0);
        EXPECT_STREQ(out, "");
        ASSERT_EQ(fe.messages.size(), 1u);
        EXPECT_EQ(fe.messages[0].text, std::string("Please set environment variable ") + c.var +
                                           " to RYX install directory on your client machine.");
        EXPECT_EQ(fe.messages[0].popup, 1);
        EXPECT_EQ(fe.messages[0].beep, 1);
    }
}

// The buffer holds MAX_PATH characters and the zero. The variable case is 3 + 250 characters of
// folder plus 14 for the backslash and file name, 267 in all: the folder alone would fit, the
// joined path doesn't.
TEST_F(WinPosTest, APathTooLongForTheBufferIsEmpty)
{
    std::string longFolder = "C:\\" + std::string(300, 'd') + "\\ryxgui.exe";
    char out[MAX_PATH + 1] = "old";
    EXPECT_EQ(WinPosFilePathFor(session, longFolder.c_str(), false, out, sizeof out), 0);
    EXPECT_STREQ(out, "");
    EnvOverride env("RUZIZ40I", ("D:\\" + std::string(250, 'c')).c_str());
    EXPECT_EQ(WinPosFilePathFor(session, "x", true, out, sizeof out), 0);
    EXPECT_STREQ(out, "");
}

TEST_F(WinPosTest, LoadOnTheDesktopTakesTheSharedPosition)
{
    WinPosStore(session, 10, 20, 300, 200, 0);
    // -1 differs from the expected values, so an output that is never written is noticed.
    int32_t x = -1, y = -1, w = -1, h = -1, m = -1;
    WinPosLoad(session, &x, &y, &w, &h, &m);
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 20);
    EXPECT_EQ(w, 300);
    EXPECT_EQ(h, 200);
    EXPECT_EQ(m, 0);
    EXPECT_TRUE(fe.messages.empty());
}

} // namespace
