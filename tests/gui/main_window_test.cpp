#include "gui/frame/main_window.h"

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "core/edit_task.h"
#include "core/line_record.h"
#include "core/memory.h"
#include "core/session.h"
#include "core/variables.h"
#include "filelist/file_list.h"
#include "gui/frame/edit_actions.h"
#include "gui/frame/global_cmd.h"
#include "gui/frame/gui_front_end.h"
#include "gui/frame/resource.h"
#include "shell/frame_stack.h"
#include "shell/frame_view.h"
#include "shell/kept_frames.h"
#include "support/test_files.h"

namespace {

// ryxgui's front end with the boxes replaced: messages are recorded and
// questions answered from a script, so the close sequence runs unattended.
class ScriptedGuiFrontEnd : public GuiFrontEnd {
public:
    std::vector<std::string> messages;
    std::vector<std::string> questions;
    std::deque<int> answers;
    // Run once from inside the first question (a second close request
    // arriving while the first one asks).
    void (*duringQuestion)(Session*) = nullptr;

    void MsgOut(Session*, const char* text, int, int) override { messages.push_back(text); }
    int Ask(Session* session, const char* text, const char*, int) override
    {
        questions.push_back(text);
        if (auto hook = duringQuestion) {
            duringQuestion = nullptr;
            hook(session);
        }
        if (answers.empty())
            return ANSWER_CANCEL;
        int answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

constexpr const char* kWindowClass = "RyxCloseTestWindow";

HWND MakeMessageWindow()
{
    static bool registered = false;
    if (!registered) {
        WNDCLASSEXA wc = {};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = DefWindowProcA;
        wc.cbWndExtra = WINDOW_EXTRA_BYTES;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = kWindowClass;
        registered = RegisterClassExA(&wc) != 0;
    }
    return CreateWindowExA(0, kWindowClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, GetModuleHandleA(nullptr),
                           nullptr);
}

bool TakeMessage(HWND window, UINT message)
{
    MSG msg;
    return PeekMessageA(&msg, window, message, message, PM_REMOVE) != FALSE;
}

class CloseSequenceTest : public ::testing::Test {
protected:
    ScriptedGuiFrontEnd fe;
    Session* session = nullptr;
    HWND window = nullptr;
    ScratchDir dir;

    void SetUp() override
    {
        MainCloseStateReset();
        session = SessionCreate(PROGRAM_GUI, &fe);
        ASSERT_NE(session, nullptr);
        GuiSetProcessSession(session);
        window = MakeMessageWindow();
        ASSERT_NE(window, nullptr);
        SessSetWindow(session, GuiWindowHandle(window));
        WindowTagSession(window, session);
        MainFrameViewInstall();
        VarSetValue(session, "ZPROMPTONEXIT", "TRUE");
        Drain();
    }

    void TearDown() override
    {
        while (EditTask* task = SessCurrentTask(session))
            TaskDestroy(task);
        DlgStkPopAll(session);
        Drain();
        FrameViewInstall(nullptr);
        GuiSetProcessSession(nullptr);
        DestroyWindow(window);
        MainCloseStateReset();
        MemFree(session);
    }

    void Drain()
    {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        }
    }

    // Opens a file as the file operations do: a task frame, then the task;
    // modified files get a changed first line.
    EditTask* Open(const std::string& name, bool modified)
    {
        std::string path = dir.Write(name, "old\r\n");
        DlgStkPush(session, FRAME_TASK, name.c_str());
        EditTask* task = TaskCreate(session, path.c_str(), 0);
        if (task != nullptr && modified) {
            LineRecord* line = TaskNthDataLine(task, 1);
            line->text[0] = 'n';
            line->text[1] = 'e';
            line->text[2] = 'w';
            task->modified = 1;
        }
        return task;
    }

    std::string FrameNames()
    {
        std::string names;
        for (SListNode* n = SessFrameStack(session)->first; n != nullptr; n = n->next) {
            auto* frame = reinterpret_cast<DlgStkFrame*>(n);
            names += std::string(frame->kind.c_str()) + ":" + frame->name.c_str() + " ";
        }
        return names;
    }
};

// Each answer sequence, with what stays open and which frames it keeps.
TEST_F(CloseSequenceTest, KeptTasksStayWithTheirFramesAndTheLoopGoesOn)
{
    struct Case {
        std::vector<int> answers;
        int tasksLeft;
        const char* frames;
        bool quit;
        const char* firstFile; // content of a.txt afterwards
    } cases[] = {
        // b.txt is current and asked first.
        {{ANSWER_CANCEL}, 2, "task:b.txt task:a.txt ", false, "old\r\n"},
        {{ANSWER_NO, ANSWER_CANCEL}, 1, "task:a.txt ", false, "old\r\n"},
        {{ANSWER_YES, ANSWER_NO}, 0, "", true, "old\r\n"},
        {{ANSWER_NO, ANSWER_YES}, 0, "", true, "new\r\n"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(n++);
        ASSERT_NE(Open("a.txt", true), nullptr);
        ASSERT_NE(Open("b.txt", true), nullptr);
        fe.questions.clear();
        fe.answers.assign(c.answers.begin(), c.answers.end());
        MainCloseRequest(session);
        EXPECT_EQ(fe.questions.size(), c.answers.size());
        EXPECT_EQ(SessTaskCount(session), c.tasksLeft);
        EXPECT_EQ(FrameNames(), c.frames);
        EXPECT_EQ(TakeMessage(nullptr, WM_QUIT), c.quit);
        // No close request is left behind to ask again.
        EXPECT_FALSE(TakeMessage(window, WM_CLOSE));
        EXPECT_EQ(ReadFileBytes(dir.Join("a.txt")), c.firstFile);
        TearDown();
        SetUp();
    }
}

// The views come back as they were, less the tasks that were closed: a
// file list the user had stays under the kept task, whose frame is on top
// (the file-list window is hidden by the push of the task over it), so
// ending the task shows the list again.
TEST_F(CloseSequenceTest, KeptTaskComesBackOverTheFileListsItHad)
{
    struct Case {
        const char* stack;  // bottom up: a and b files (modified), l the file list
        std::vector<int> answers;
        const char* frames; // top first, afterwards
    } cases[] = {
        {"al", {ANSWER_CANCEL}, "task:a.txt filelist:FLIST "},
        {"lab", {ANSWER_NO, ANSWER_CANCEL}, "task:a.txt filelist:FLIST "},
        {"alb", {ANSWER_CANCEL}, "task:b.txt filelist:FLIST task:a.txt "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stack);
        auto* list = static_cast<FileListRec*>(MemAlloc(sizeof(FileListRec)));
        ASSERT_NE(list, nullptr);
        FileListStackPush(session, list);
        for (const char* p = c.stack; *p != '\0'; p++) {
            if (*p == 'l')
                DlgStkPush(session, FRAME_FILELIST, "FLIST");
            else
                ASSERT_NE(Open(std::string(1, *p) + ".txt", true), nullptr);
        }
        fe.answers.assign(c.answers.begin(), c.answers.end());
        MainCloseRequest(session);
        EXPECT_EQ(FrameNames(), c.frames);
        EXPECT_FALSE(TakeMessage(nullptr, WM_QUIT));
        EXPECT_EQ(FileListStackPop(session), list);
        MemFree(list);
        TearDown();
        SetUp();
    }
}

TEST_F(CloseSequenceTest, SessionStartedWithFilesKeepsRunningWhenTheUserKeepsOne)
{
    SessSetStartedWithFiles(session, 1);
    ASSERT_NE(Open("a.txt", true), nullptr);
    ASSERT_NE(Open("b.txt", false), nullptr);
    fe.answers = {ANSWER_CANCEL};
    MainCloseRequest(session);
    // b.txt closed without a question; its emptied view must not have
    // asked for the session to end.
    EXPECT_EQ(fe.questions.size(), 1u);
    EXPECT_EQ(SessTaskCount(session), 1);
    EXPECT_EQ(FrameNames(), "task:a.txt ");
    EXPECT_FALSE(TakeMessage(window, WM_CLOSE));
    EXPECT_FALSE(TakeMessage(nullptr, WM_QUIT));
}

TEST_F(CloseSequenceTest, CloseWhileABoxRunsWaitsForTheBoxToEnd)
{
    ASSERT_NE(Open("a.txt", true), nullptr);
    ModalBegin(session);
    ModalBegin(session);
    MainCloseRequest(session);
    EXPECT_TRUE(fe.questions.empty());
    EXPECT_EQ(SessTaskCount(session), 1);
    ModalEnd(session);
    EXPECT_FALSE(TakeMessage(window, WM_CLOSE)) << "posted before the outer box ended";
    ModalEnd(session);
    EXPECT_TRUE(TakeMessage(window, WM_CLOSE));
    EXPECT_FALSE(TakeMessage(window, WM_CLOSE)) << "posted twice";
}

TEST_F(CloseSequenceTest, SecondCloseDuringTheQuestionIsTheSameRequest)
{
    ASSERT_NE(Open("a.txt", true), nullptr);
    fe.duringQuestion = [](Session* s) { MainCloseRequest(s); };
    fe.answers = {ANSWER_CANCEL};
    MainCloseRequest(session);
    EXPECT_EQ(fe.questions.size(), 1u);
    EXPECT_EQ(SessTaskCount(session), 1);
    EXPECT_FALSE(TakeMessage(window, WM_CLOSE));
}

// The close loop both programs share hands the frames to put back to the
// program's own push, from the bottom up, and shows the top view once
// through the program's own show; when every task ended it does neither.
std::vector<std::string> g_pushed;
int g_shows = 0;
void RecordPush(Session*, const char* kind, const char* name) { g_pushed.push_back(std::string(kind) + ":" + name); }
void RecordShow(Session*) { g_shows++; }

TEST_F(CloseSequenceTest, SharedCloseLoopPutsBackThroughTheProgramsPushAndShow)
{
    struct Case {
        std::vector<int> answers;
        bool ended;
        std::vector<std::string> pushed;
        int shows;
    } cases[] = {
        {{ANSWER_CANCEL}, false, {"filelist:FLIST", "task:a.txt", "task:b.txt"}, 1},
        {{ANSWER_NO, ANSWER_CANCEL}, false, {"filelist:FLIST", "task:a.txt"}, 1},
        {{ANSWER_NO, ANSWER_NO}, true, {}, 0},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(n++);
        auto* list = static_cast<FileListRec*>(MemAlloc(sizeof(FileListRec)));
        ASSERT_NE(list, nullptr);
        FileListStackPush(session, list);
        DlgStkPush(session, FRAME_FILELIST, "FLIST");
        ASSERT_NE(Open("a.txt", true), nullptr);
        ASSERT_NE(Open("b.txt", true), nullptr);
        fe.answers.assign(c.answers.begin(), c.answers.end());
        g_pushed.clear();
        g_shows = 0;
        EXPECT_EQ(KeptFramesCloseTasks(session, RecordPush, RecordShow), c.ended);
        EXPECT_EQ(g_pushed, c.pushed);
        EXPECT_EQ(g_shows, c.shows);
        // The program's push alone builds the stack again.
        EXPECT_EQ(FrameNames(), "");
        EXPECT_EQ(FileListStackPop(session), list);
        MemFree(list);
        TearDown();
        SetUp();
    }
}

TEST_F(CloseSequenceTest, WithoutTasksTheLoopEndsOnceOnly)
{
    MainCloseRequest(session);
    EXPECT_TRUE(TakeMessage(nullptr, WM_QUIT));
    MainCloseRequest(session);
    EXPECT_FALSE(TakeMessage(nullptr, WM_QUIT));
}

// --- Menu commands ----------------------------------------------------------------

// The commands the global executor was asked to run, each as its name and
// operand text, with ZFONTCONTEXT as it stood when DIALOG ran.
std::vector<std::string> g_ran;
std::string g_fontContext;

void RecordCommand(const GlobalCmdArgs& args)
{
    std::string text = args.name;
    if (args.parsed->operandText[0] != '\0')
        text += std::string(" ") + args.parsed->operandText;
    g_ran.push_back(text);
    if (strcmp(args.name, "DIALOG") == 0)
        g_fontContext = VarGetValue(args.session, "ZFONTCONTEXT");
}

void RecordAction(Session*, const char* text)
{
    g_ran.push_back(std::string("action ") + text);
}

void RecordMove(EditTask*, int id, int mode)
{
    g_ran.push_back("move " + std::to_string(id));
}

constexpr const char* kRecordedCommands[] = {"NEW", "DIALOG", "HELP", "SWAP", "MULTILIST", "EXIT", "ABOUT"};

class MainMenuTest : public CloseSequenceTest {
protected:
    EditActionHooks savedHooks = {};

    void SetUp() override
    {
        CloseSequenceTest::SetUp();
        for (const char* name : kRecordedCommands)
            GlobalCmdSetHandler(name, RecordCommand);
        savedHooks = EditActionSetHooks({RecordAction, nullptr, nullptr, RecordMove});
        SessSetCooperation(session, 1);
        g_ran.clear();
        g_fontContext.clear();
    }
    void TearDown() override
    {
        for (const char* name : kRecordedCommands)
            GlobalCmdSetHandler(name, nullptr);
        EditActionSetHooks(savedHooks);
        CloseSequenceTest::TearDown();
    }
    std::string Choose(UINT id, LPARAM lParam = 0)
    {
        g_ran.clear();
        MainWndProc(window, WM_COMMAND, id, lParam);
        std::string all;
        for (const std::string& text : g_ran)
            all += text + "|";
        return all;
    }
};

TEST_F(MainMenuTest, MenuItemsRunTheirCommandTexts)
{
    struct Case {
        UINT id;
        const char* ran;
    } cases[] = {
        {IDM_FILE_NEW, "NEW|"},
        {IDM_FILE_MULTILIST, "MULTILIST|"},
        {IDM_OPT_BACKUP, "DIALOG BACKUP|"},
        {IDM_OPT_KEYSSHIFT, "DIALOG KEYSSHFT|"},
        {IDM_HELP_CONTENTS, "DIALOG HELPTOC|"},
        {IDM_HELP_README_MICROFOCUS, "HELP README MICROFOCUS|"},
        {IDM_HELP_CTAGS_GNULICENSE, "HELP CTAGS GNULICENSE|"},
        {IDM_WIN_NEXT, "SWAP|"},
        {IDM_HELP_ABOUT, "ABOUT|"},
        {IDM_FILE_EXIT, "EXIT|"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(Choose(c.id), c.ran);
    }
}

TEST_F(MainMenuTest, FontItemsSetTheFontContextBeforeTheDialogOpens)
{
    struct Case {
        UINT id;
        const char* context;
    } cases[] = {
        {IDM_OPT_FONTDIALOG, "DIALOG"},
        {IDM_OPT_FONTEDIT, "EDIT"},
        {IDM_OPT_FONTPRINT, "PRINT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.context);
        EXPECT_EQ(Choose(c.id), "DIALOG FONT|");
        EXPECT_EQ(g_fontContext, c.context);
    }
}

TEST_F(MainMenuTest, OtherIdsAreEditActionsOfTheCurrentTaskOnly)
{
    // No task: the Edit and Search items and the keys do nothing.
    EXPECT_EQ(Choose(IDM_FILE_SAVE), "");
    EXPECT_EQ(Choose(IDM_SEARCH_TOP), "");
    EXPECT_EQ(Choose(EA_CURSOR_LEFT), "");
    ASSERT_NE(Open("a.txt", false), nullptr);
    EXPECT_EQ(Choose(IDM_FILE_SAVE), "action SAVE|");
    EXPECT_EQ(Choose(IDM_SEARCH_TOP), "action TOP|");
    EXPECT_EQ(Choose(IDM_EDIT_SELECTALL), "action SELECT ALL|");
    EXPECT_EQ(Choose(EA_CURSOR_LEFT), "move 3|");
    EXPECT_EQ(Choose(EA_COMMAND_LINE, reinterpret_cast<LPARAM>("RESET")), "action RESET|");
    // Control notifications are no commands.
    EXPECT_EQ(Choose(MAKEWPARAM(IDM_FILE_SAVE, 0x300)), "");
}

TEST_F(MainMenuTest, CommandStringMessageRunsItsText)
{
    EXPECT_EQ(Choose(0, reinterpret_cast<LPARAM>("SWAP")), "SWAP|");
    EXPECT_EQ(Choose(0, reinterpret_cast<LPARAM>("help faq")), "HELP faq|");
}

} // namespace
