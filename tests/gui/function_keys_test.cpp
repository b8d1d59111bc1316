// Function keys: key numbers under the modifiers, the mapped command and its
// messages, the run of a key in a task, a dialog, a file list and with no
// frame, the bound of the built command, and the re-posting of system keys.
#include "gui/frame/function_key_run.h"

#include <cstring>
#include <string>
#include <vector>

#include "core/variables.h"
#include "frame_fakes.h"
#include "gui/frame/gui_front_end.h"

namespace {

std::vector<std::string> g_globalTexts;
void RecordGlobal(Session*, const char* text)
{
    g_globalTexts.push_back(text);
}

// A hidden window of a class with the program's extra bytes, for the
// session tag and as a target of posted keys.
HWND MakeTaggedWindow(Session* session)
{
    static bool registered = false;
    constexpr const char* kClass = "RyxFunctionKeyTestWindow";
    if (!registered) {
        WNDCLASSEXA wc = {};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = DefWindowProcA;
        wc.cbWndExtra = WINDOW_EXTRA_BYTES;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = kClass;
        registered = RegisterClassExA(&wc) != 0;
    }
    HWND window = CreateWindowExA(0, kClass, "", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr,
                                  GetModuleHandleA(nullptr), nullptr);
    if (window != nullptr)
        WindowTagSession(window, session);
    return window;
}

class FunctionKeyTest : public GuiFrameTest {
protected:
    HWND field = nullptr;

    void SetUp() override
    {
        GuiFrameTest::SetUp();
        g_globalTexts.clear();
        // Unknown words reach the macro runner: it records what the global
        // command executor was given.
        GlobalCmdSetMacroRunner(RecordGlobal);
        // The task's command field, a real (hidden) edit control.
        field = CreateWindowExA(0, "EDIT", "", WS_POPUP | ES_AUTOHSCROLL, 0, 0, 200, 20, nullptr, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(field, nullptr);
        SendMessageA(field, EM_LIMITTEXT, 0, 0);
        SessSetCommandField(session, GuiWindowHandle(field));
    }

    void TearDown() override
    {
        SessSetCommandField(session, nullptr);
        DestroyWindow(field);
        GlobalCmdSetMacroRunner(nullptr);
        GuiFrameTest::TearDown();
    }

    void Map(const char* key, const std::string& value) { VarSetValue(session, key, value.c_str()); }
    void SetField(const std::string& text) { SetWindowTextA(field, text.c_str()); }
    std::string Field() const
    {
        char text[1024] = "";
        GetWindowTextA(field, text, sizeof text);
        return text;
    }
    void InTask() { DlgStkPush(session, FRAME_TASK, "a.txt"); }
};

// --- Key numbers ---------------------------------------------------------------

TEST(PfKeyNumberFor, ModifiersChooseTheRowShiftFirstThenCtrlThenAlt)
{
    struct Case {
        UINT vk;
        bool shift, ctrl, alt;
        int number;
    };
    const Case cases[] = {
        {VK_F1, false, false, false, 1},   {VK_F12, false, false, false, 12},
        {VK_F1, true, false, false, 13},   {VK_F12, true, false, false, 24},
        {VK_F1, false, true, false, 25},   {VK_F12, false, true, false, 36},
        {VK_F1, false, false, true, 37},   {VK_F12, false, false, true, 48},
        {VK_F1, true, true, false, 13},    {VK_F1, false, true, true, 25},
        {VK_F6, true, true, true, 18},     {VK_F6, false, false, true, 42},
        {VK_RETURN, false, false, false, 0}, {VK_F13, false, false, false, 0},
        {'A', true, false, false, 0},      {VK_F24, false, true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "vk " << c.vk << " shift " << c.shift << " ctrl " << c.ctrl << " alt "
                                        << c.alt);
        EXPECT_EQ(PfKeyNumberFor(c.vk, c.shift, c.ctrl, c.alt), c.number);
    }
}

TEST(PfKeyNumber, KeysOtherThanF1ToF12GiveZero)
{
    EXPECT_EQ(PfKeyNumber(VK_SPACE), 0);
    EXPECT_EQ(PfKeyNumber(VK_F13), 0);
}

// The modifiers are those of the key message being handled (the thread's
// key state), not the keyboard of this moment: Alt released before a busy
// program gets to the Alt+F4 it re-posted must still make it Alt+F4. The
// keyboard itself has no key down while the tests run.
TEST(PfKeyNumber, ModifiersAreThoseOfTheKeyMessageNotOfTheKeyboardNow)
{
    BYTE saved[256];
    ASSERT_TRUE(GetKeyboardState(saved));
    BYTE typed[256];
    memcpy(typed, saved, sizeof typed);
    typed[VK_MENU] = 0x80;
    ASSERT_TRUE(SetKeyboardState(typed));
    EXPECT_EQ(PfKeyNumber(VK_F4), 3 * PF_KEYS_PER_ROW + 4);

    HWND window = MakeTaggedWindow(nullptr);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(AltFKeyRepost(window, VK_F4, 0x203E0001), 0);
    MSG msg;
    EXPECT_TRUE(PeekMessageA(&msg, window, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE));
    DestroyWindow(window);

    typed[VK_MENU] = 0;
    ASSERT_TRUE(SetKeyboardState(typed));
    EXPECT_EQ(PfKeyNumber(VK_F4), 4);
    SetKeyboardState(saved);
    EXPECT_TRUE(AltKeyUpSwallow(VK_MENU));
}

// --- Mapped commands ------------------------------------------------------------

TEST_F(FunctionKeyTest, CommandComesFromTheSettingOfTheKeysRow)
{
    Map("ZF05.BASE", "Rfind");
    Map("ZF12.SHIFT", "RETRIEVE BACK");
    Map("ZF01.CTRL", "Top");
    Map("ZF12.ALT", "Bottom");
    struct Case {
        int n;
        const char* command;
    };
    const Case cases[] = {{5, "Rfind"}, {24, "RETRIEVE BACK"}, {25, "Top"}, {48, "Bottom"}};
    for (const Case& c : cases) {
        char out[64] = "stale";
        PfKeyCommand(session, out, sizeof out, c.n);
        EXPECT_STREQ(out, c.command) << c.n;
    }
    EXPECT_TRUE(fe.messages.empty());

    // A caller's small buffer gets the text cut, not overrun.
    char small[6] = "";
    PfKeyCommand(session, small, sizeof small, 24);
    EXPECT_STREQ(small, "RETRI");
}

TEST_F(FunctionKeyTest, EmptyMappingIsReportedByKeyName)
{
    struct Case {
        int n;
        const char* message;
    };
    const Case cases[] = {
        {7, "Function key F7 has no mapping value"},
        {19, "Function key SHIFT-F7 has no mapping value"},
        {31, "Function key CTRL-F7 has no mapping value"},
        {43, "Function key ALT-F7 has no mapping value"},
        {12, "Function key F12 has no mapping value"},
    };
    for (const Case& c : cases) {
        fe.messages.clear();
        char out[64] = "stale";
        PfKeyCommand(session, out, sizeof out, c.n);
        EXPECT_STREQ(out, "");
        ASSERT_EQ(fe.messages.size(), 1u) << c.n;
        EXPECT_EQ(fe.messages[0].text, c.message);
        EXPECT_EQ(fe.messages[0].popup, 1);
        EXPECT_EQ(fe.messages[0].beep, 2);
    }
}

TEST_F(FunctionKeyTest, NumberOutsideTheKeysIsInvalid)
{
    for (int n : {0, 49, -3}) {
        fe.messages.clear();
        char out[16] = "stale";
        PfKeyCommand(session, out, sizeof out, n);
        EXPECT_STREQ(out, "");
        ASSERT_EQ(fe.messages.size(), 1u);
        EXPECT_EQ(fe.messages[0].text, "Invalid function key number: " + std::to_string(n));
        EXPECT_EQ(fe.messages[0].beep, 2);
    }
    // Running such a number does nothing at all, not even a message.
    fe.messages.clear();
    InTask();
    PfKeyExecute(session, 0);
    PfKeyExecute(session, 49);
    EXPECT_TRUE(fe.messages.empty());
    EXPECT_TRUE(EditCommandsRun().empty());
    EXPECT_TRUE(g_globalTexts.empty());
}

// --- Frame words ---------------------------------------------------------------------

TEST(PfKeyIsFrameWord, FirstWordOfTheFirstFifteenCharactersUpperCased)
{
    struct Case {
        const char* text;
        bool frameWord;
    };
    const Case cases[] = {
        {"swap next", true},
        {"End", true},
        {"RETRIEVE BACK", true},
        {"closeall", true},
        {"SplitV", true},
        {"help on a topic far beyond fifteen characters", true},
        {"Rfind", false},
        {"ENDX", false},
        {"SWAP;END", false},
        {"SPLITHORIZONTALLY", false},      // its first 15 characters hold no blank
        {"Help\tme", false},                // only a blank ends the word
        {" End", false},                    // the word is cut at the first blank: empty
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PfKeyIsFrameWord(c.text), c.frameWord) << "'" << c.text << "'";
}

// --- Running a key ---------------------------------------------------------------------

TEST_F(FunctionKeyTest, InATaskTheFieldTextJoinsTheCommandUnlessTheWordIsAFrameWord)
{
    struct Case {
        const char* mapped;
        const char* fieldText;
        const char* runs;
    };
    const Case cases[] = {
        {"Rfind", "abc", "Rfind abc"},
        {"Rfind", "", "Rfind"},
        {"swap next", "abc", "swap next"},
        {"End", "abc", "End"},
        {"RETRIEVE BACK", "x", "RETRIEVE BACK"},
        {"SPLITH and many more words", "abc", "SPLITH and many more words"},
        {"SPLITHORIZONTALLY", "abc", "SPLITHORIZONTALLY abc"},
        {"change a b", "all", "change a b all"},
    };
    InTask();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mapped);
        EditCommandsRun().clear();
        Map("ZF05.BASE", c.mapped);
        SetField(c.fieldText);
        PfKeyExecute(session, 5);
        EXPECT_EQ(EditCommandsRun(), std::vector<std::string>{c.runs});
        EXPECT_EQ(Field(), "");
    }
    EXPECT_TRUE(g_globalTexts.empty());
    EXPECT_TRUE(fe.messages.empty());
}

TEST_F(FunctionKeyTest, AnEmptyMappingRunsNothingAndKeepsTheField)
{
    InTask();
    SetField("abc");
    PfKeyExecute(session, 19);
    EXPECT_TRUE(EditCommandsRun().empty());
    EXPECT_EQ(Field(), "abc");
    EXPECT_EQ(fe.LastMessage(), "Function key SHIFT-F7 has no mapping value");
}

TEST_F(FunctionKeyTest, InADialogOrWithNoFrameTheGlobalExecutorRunsTheTextAlone)
{
    Map("ZF05.BASE", "Rfind");
    SetField("abc");
    PfKeyExecute(session, 5);
    EXPECT_EQ(g_globalTexts, std::vector<std::string>{"Rfind"});

    g_globalTexts.clear();
    InTask();
    DlgStkPush(session, FRAME_DIALOG, "ALIASCMD");
    PfKeyExecute(session, 5);
    EXPECT_EQ(g_globalTexts, std::vector<std::string>{"Rfind"});
    EXPECT_TRUE(EditCommandsRun().empty());
    EXPECT_EQ(Field(), "abc"); // the task's field is not the dialog's business
}

// Over a file list the key runs in the file list's command processor; a
// word that is no file-list command goes on to the global executor. The
// task's command field under the list is not the list's business.
TEST_F(FunctionKeyTest, OverAFileListTheFileListProcessorRunsTheKey)
{
    Map("ZF05.BASE", "Rfind");
    InTask();
    DlgStkPush(session, FRAME_FILELIST, "C:\\");
    SetField("abc");
    fe.commands.clear();
    fe.runCommands = true;
    PfKeyExecute(session, 5);
    fe.runCommands = false;
    ASSERT_EQ(fe.commands.size(), 1u);
    EXPECT_EQ(fe.commands[0].text, "Rfind");
    EXPECT_EQ(fe.commands[0].post, 0);
    EXPECT_EQ(g_globalTexts, std::vector<std::string>{"Rfind"});
    EXPECT_TRUE(EditCommandsRun().empty());
    EXPECT_EQ(Field(), "abc");
}

TEST_F(FunctionKeyTest, TheBuiltCommandIsBoundedTo511Characters)
{
    InTask();
    const std::string field20(20, 'f');

    // 490 + blank + 20 = 511: runs.
    Map("ZF05.BASE", std::string(490, 'm'));
    SetField(field20);
    PfKeyExecute(session, 5);
    ASSERT_EQ(EditCommandsRun().size(), 1u);
    EXPECT_EQ(EditCommandsRun()[0], std::string(490, 'm') + " " + field20);
    EXPECT_EQ(Field(), "");

    // 491 + blank + 20 = 512: refused whole, the field keeps its text.
    EditCommandsRun().clear();
    Map("ZF05.BASE", std::string(491, 'm'));
    SetField(field20);
    PfKeyExecute(session, 5);
    EXPECT_TRUE(EditCommandsRun().empty());
    EXPECT_EQ(Field(), field20);
    EXPECT_EQ(fe.LastMessage(),
              "Function key F5 not run: its command with the command field text is longer than 511 characters.");
    EXPECT_EQ(fe.messages.back().beep, 2);

    // A mapping of 511 characters alone runs; one of 512 is refused.
    fe.messages.clear();
    SetField("");
    Map("ZF05.BASE", std::string(511, 'm'));
    PfKeyExecute(session, 5);
    ASSERT_EQ(EditCommandsRun().size(), 1u);
    EXPECT_EQ(EditCommandsRun()[0].size(), 511u);
    Map("ZF05.BASE", std::string(512, 'm'));
    PfKeyExecute(session, 5);
    EXPECT_EQ(EditCommandsRun().size(), 1u);
    EXPECT_EQ(fe.LastMessage(), "Function key F5 not run: its mapping value is longer than 511 characters.");
}

TEST_F(FunctionKeyTest, AFieldTextLongerThanAKeyTakesIsRefusedAndKept)
{
    InTask();
    Map("ZF05.SHIFT", "Rfind");
    const std::string longField(256, 'f');
    SetField(longField);
    PfKeyExecute(session, 17);
    EXPECT_TRUE(EditCommandsRun().empty());
    EXPECT_EQ(Field(), longField);
    EXPECT_EQ(fe.LastMessage(), "Function key SHIFT-F5 not run: the command field holds more than 255 characters.");

    // 255 characters are taken.
    SetField(std::string(255, 'f'));
    PfKeyExecute(session, 17);
    ASSERT_EQ(EditCommandsRun().size(), 1u);
    EXPECT_EQ(EditCommandsRun()[0], "Rfind " + std::string(255, 'f'));

    // A frame word takes no field text, so a long one does not matter.
    EditCommandsRun().clear();
    Map("ZF05.SHIFT", "End");
    SetField(longField);
    PfKeyExecute(session, 17);
    EXPECT_EQ(EditCommandsRun(), std::vector<std::string>{"End"});
    EXPECT_EQ(Field(), "");
}

TEST_F(FunctionKeyTest, PressingAKeyRunsItForTheWindowsSession)
{
    HWND window = MakeTaggedWindow(session);
    ASSERT_NE(window, nullptr);
    Map("ZF05.BASE", "Rfind");
    InTask();
    SetField("abc");
    PfKeyPressed(window, VK_F5); // no modifier is held while the tests run
    EXPECT_EQ(EditCommandsRun(), std::vector<std::string>{"Rfind abc"});
    DestroyWindow(window);
}

// --- System keys ---------------------------------------------------------------------

TEST(AltFKeyShouldRepost, AltFKeysAndTheFirstPlainF10)
{
    constexpr LPARAM kFirstF10 = 0x00440001;
    struct Case {
        UINT vk;
        LPARAM keyData;
        bool alt;
        bool repost;
    };
    const Case cases[] = {
        {VK_F4, 0x003E0001, true, true},
        {VK_F1, 0, true, true},
        {VK_F12, 0, true, true},
        {VK_F4, 0x003E0001, false, false},
        {VK_F10, kFirstF10, false, true},
        {VK_F10, kFirstF10 | 0x40000000, false, false}, // held down: a repeat
        {VK_F10, 0x00440002, false, false},             // repeat count 2
        {VK_F10, kFirstF10 | 0x01000000, false, false}, // extended bit
        {VK_F10, kFirstF10 | 0x20000000, false, false}, // context bit
        {VK_F10, 0x00450001, false, false},             // another scan code
        {VK_RETURN, 0, true, false},
        {VK_MENU, 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "vk " << c.vk << " data " << std::hex << c.keyData << " alt " << c.alt);
        EXPECT_EQ(AltFKeyShouldRepost(c.vk, c.keyData, c.alt), c.repost);
    }
}

TEST(AltFKeyRepost, TakenKeysComeBackAsKeyDownWithoutKeyData)
{
    HWND window = MakeTaggedWindow(nullptr);
    ASSERT_NE(window, nullptr);
    MSG msg;
    while (PeekMessageA(&msg, window, 0, 0, PM_REMOVE)) {
    }

    EXPECT_EQ(AltFKeyRepost(window, VK_F10, 0x00440001), 0);
    ASSERT_TRUE(PeekMessageA(&msg, window, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE));
    EXPECT_EQ(msg.wParam, static_cast<WPARAM>(VK_F10));
    EXPECT_EQ(msg.lParam, 0);

    // Alt is not held while the tests run: F4 stays a system key.
    EXPECT_EQ(AltFKeyRepost(window, VK_F4, 0x003E0001), 1);
    EXPECT_FALSE(PeekMessageA(&msg, window, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE));
    DestroyWindow(window);
}

// Only an Alt+F-key that was taken makes the following release of Alt a
// key-up to swallow; a plain F10 or no key at all leaves Alt its menu.
TEST(AltKeyUpSwallow, OnlyAfterATakenAltFKey)
{
    HWND window = MakeTaggedWindow(nullptr);
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(AltKeyUpSwallow(VK_MENU));
    EXPECT_EQ(AltFKeyRepost(window, VK_F10, 0x00440001), 0);
    EXPECT_FALSE(AltKeyUpSwallow(VK_MENU));
    EXPECT_FALSE(AltKeyUpSwallow(VK_LMENU));
    EXPECT_FALSE(AltKeyUpSwallow(VK_F4));
    MSG msg;
    while (PeekMessageA(&msg, window, 0, 0, PM_REMOVE)) {
    }
    DestroyWindow(window);
}

} // namespace
