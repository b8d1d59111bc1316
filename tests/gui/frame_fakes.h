// Fakes for the tests of ryxgui's frame logic: a view layer that records
// what the frame stack and the commands ask of the windows and answers from
// fields the test sets, a front end that sends the core's frame and command
// requests into the frame code, and a fixture that wires both to a session.
#pragma once

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/edit_task.h"
#include "core/memory.h"
#include "core/session.h"
#include "gui/frame/global_cmd.h"
#include "shell/frame_stack.h"
#include "shell/frame_view.h"
#include "support/fake_front_end.h"

class FakeFrameView : public FrameView {
public:
    // Every call by name, in order ("Layout", "PostClose", ...).
    std::vector<std::string> calls;
    Session* session = nullptr;

    int sessionCount = 1;
    // The count the shared block shows once a started session has joined;
    // -1: the new session never joins.
    int countAfterStart = -1;
    int startResult = 0;
    std::vector<std::string> started;
    int sleptMs = 0;

    std::string installDir;
    std::string fileListDir; // "" answers null
    bool fileListEndHandled = true;
    bool commandField = true;
    std::string commandFieldText;
    bool commandFieldIsFileList = false;
    std::string older = "OLDER CMD";
    std::string newer = "NEWER CMD";

    int Count(const std::string& name) const
    {
        return static_cast<int>(std::count(calls.begin(), calls.end(), name));
    }
    bool Called(const std::string& name) const { return Count(name) > 0; }

    Session* SessionOfWindow(WindowHandle) override { return session; }
    void PostCommandWake(Session*) override { calls.push_back("PostCommandWake"); }
    void PostClose(Session*) override { calls.push_back("PostClose"); }
    void FocusMainWindow(Session*) override { calls.push_back("FocusMainWindow"); }
    void SeparatorLineDraw(Session*) override { calls.push_back("SeparatorLineDraw"); }
    void MenuEnableByState(Session*) override { calls.push_back("MenuEnableByState"); }
    void SetBaseTitle(Session*) override { calls.push_back("SetBaseTitle"); }
    void TitleFromTask(Session*) override { calls.push_back("TitleFromTask"); }
    void HideClient(Session*) override { calls.push_back("HideClient"); }
    void Layout(Session*) override { calls.push_back("Layout"); }
    void FocusCommandField(Session*) override { calls.push_back("FocusCommandField"); }
    void FocusEditArea(Session*) override { calls.push_back("FocusEditArea"); }
    void PfShowReadOptions(Session*) override { calls.push_back("PfShowReadOptions"); }
    void ClientBarsApply(Session*) override { calls.push_back("ClientBarsApply"); }
    void FocusDialog(Session*) override { calls.push_back("FocusDialog"); }
    void FileListHide(Session*) override { calls.push_back("FileListHide"); }
    void FileListResume(Session*) override { calls.push_back("FileListResume"); }
    void FileListFocus(Session*) override { calls.push_back("FileListFocus"); }
    bool FileListEnd(Session*) override
    {
        calls.push_back("FileListEnd");
        return fileListEndHandled;
    }
    void FileListsDestroyAll(Session*) override { calls.push_back("FileListsDestroyAll"); }
    const char* FileListDirectory(Session*) override { return fileListDir.empty() ? nullptr : fileListDir.c_str(); }
    bool HasCommandField(Session*, bool) override { return commandField; }
    void SetCommandField(Session*, bool fileList, const char* text) override
    {
        calls.push_back("SetCommandField");
        commandFieldIsFileList = fileList;
        commandFieldText = text;
    }
    const char* RetrieveOlder(Session*) override { return older.c_str(); }
    const char* RetrieveNewer(Session*) override { return newer.c_str(); }
    int SessionCount(Session*) override { return sessionCount; }
    void CloseAllSessions(Session*) override { calls.push_back("CloseAllSessions"); }
    void SwapSession(Session*, bool forward) override { calls.push_back(forward ? "SwapForward" : "SwapBack"); }
    const char* InstallDirectory(Session*) override { return installDir.c_str(); }
    void ProfileWrite(Session*) override { calls.push_back("ProfileWrite"); }
    int StartSessionProcess(Session*, const char* commandLine) override
    {
        started.push_back(commandLine);
        if (startResult == 0 && countAfterStart >= 0)
            sessionCount = countAfterStart;
        return startResult;
    }
    void Sleep(Session*, int milliseconds) override { sleptMs += milliseconds; }
};

// The core's frame requests go into the frame stack, as the program's
// front end forwards them; commands are recorded (the base class) and, when
// runCommands is set, run through the global command executor.
class GuiFakeFrontEnd : public FakeFrontEnd {
public:
    bool runCommands = false;
    // The open-file box: the titles, folders and masks it was shown with,
    // and its scripted answer (1 with openPath chosen, 0 cancelled).
    std::vector<std::string> openCalls;
    int openResult = 0;
    std::string openPath;

    int CommonOpenDialog(Session*, const char* title, const char* directory, const char* initial, char* result,
                         size_t resultSize, int) override
    {
        openCalls.push_back(std::string(title) + "|" + directory + "|" + initial);
        if (openResult == 1)
            snprintf(result, resultSize, "%s", openPath.c_str());
        return openResult;
    }

    int RunCommand(Session* session, const char* command, int post) override
    {
        FakeFrontEnd::RunCommand(session, command, post);
        return runCommands ? GuiRunCommand(session, command, post) : 0;
    }
    void FramePush(Session* session, const char* kind, const char* name) override
    {
        FakeFrontEnd::FramePush(session, kind, name);
        GuiFramePush(session, kind, name);
    }
    void FramePop(Session* session) override
    {
        FakeFrontEnd::FramePop(session);
        GuiFramePop(session);
    }
    void FrameResume(Session* session) override
    {
        FakeFrontEnd::FrameResume(session);
        GuiFrameResume(session);
    }
    const char* TopFrameKind(Session* session) override { return GuiTopFrameKind(session); }
    const char* PrevFrameKind(Session* session) override { return GuiPrevFrameKind(session); }
    const char* FileListFirstPath(Session* session) override { return GuiFileListFirstPath(session); }
};

// Texts the edit command processor was given, in order.
inline std::vector<std::string>& EditCommandsRun()
{
    static std::vector<std::string> texts;
    return texts;
}

inline int RecordEditCommand(Session*, const char* text)
{
    EditCommandsRun().push_back(text);
    return 0;
}

// A GUI session wired to the fakes. The edit command processor is replaced
// by a recorder, so the tests see the commands the frame hands to it.
class GuiFrameTest : public ::testing::Test {
protected:
    GuiFakeFrontEnd fe;
    FakeFrameView view;
    Session* session = nullptr;
    EditCommandRunner previousEditRunner = nullptr;

    void SetUp() override
    {
        session = SessionCreate(PROGRAM_GUI, &fe);
        ASSERT_NE(session, nullptr);
        view.session = session;
        FrameViewInstall(&view);
        GuiCommandRouteInstall();
        EditCommandsRun().clear();
        previousEditRunner = GlobalCmdSetEditRunner(RecordEditCommand);
    }

    void TearDown() override
    {
        SessSetQuiet(session, 1); // closing leftovers asks nothing and shows nothing
        while (EditTask* task = SessCurrentTask(session))
            TaskDestroy(task);
        DlgStkPopAll(session);
        PostedCmdClear(session);
        GlobalCmdSetEditRunner(previousEditRunner);
        FrameViewInstall(nullptr);
        PoolDestroy(session->framePool);
        MemFree(session);
        session = nullptr;
    }

    // Kinds of the frame stack from the top down, joined by ','.
    std::string StackKinds() const
    {
        std::string kinds;
        for (SListNode* n = session->frames.first; n != nullptr; n = n->next) {
            if (!kinds.empty())
                kinds += ',';
            kinds += reinterpret_cast<DlgStkFrame*>(n)->kind.c_str();
        }
        return kinds;
    }

    // Runs every posted command of the session, oldest first; returns them.
    std::vector<std::string> RunPosted()
    {
        std::vector<std::string> texts;
        while (PostedCmdCount(session) > 0) {
            texts.push_back(PostedCmdPeek(session));
            PostedCmdRunNext(session);
        }
        return texts;
    }

    bool HasMessage(const std::string& text) const { return fe.HasMessage(text); }
};
