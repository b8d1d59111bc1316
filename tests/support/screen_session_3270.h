// A fixture for ryx3270's session side: an EditScenario session turned into
// ryx3270's, wired to the program's own front end (FrontEnd3270) with
// recording message boxes, questions and window posts in place of the
// system's, and a character screen of 80 x 24 cells built without a window.
// Header only: just the ryx3270 tests include it.
#pragma once

#include <string>
#include <vector>

#include "core/session.h"
#include "panel3270/frame/context_3270.h"
#include "panel3270/frame/front_end_3270.h"
#include "panel3270/frame/screen_model.h"
#include "shell/frame_view.h"
#include "support/edit_scenario.h"

class Screen3270Scenario : public EditScenario {
protected:
    static constexpr int kCols = 80;
    static constexpr int kRows = 24;
    static constexpr int kCellWidth = 8;
    static constexpr int kCellHeight = 16;

    r3270::FrontEnd3270 fe3270;
    DlmScreen* screen = nullptr;

public:
    // What the program would have shown or posted.
    inline static std::vector<std::string> boxes;     // message boxes
    inline static std::vector<std::string> questions; // "caption: text" of question boxes
    inline static std::vector<std::string> posted;    // commands posted to the window
    inline static int closes = 0;                     // WM_CLOSE posts
    inline static int askAnswer = ANSWER_CANCEL;      // what every question answers

protected:
    static void RecordBox(Session*, const char* text) { boxes.emplace_back(text); }
    static int RecordAsk(Session*, const char* text, const char* caption, int)
    {
        questions.push_back(std::string(caption) + ": " + text);
        return askAnswer;
    }
    static void RecordClose(Session*) { closes++; }
    static void RecordPost(Session*, const char* text) { posted.emplace_back(text); }
    inline static const r3270::ContextWindowOps kRecordingOps = {RecordClose, RecordPost};

    void SetUp() override
    {
        EditScenario::SetUp();
        Use3270();
        SessSetFrontEnd(session, &fe3270);
        boxes.clear();
        questions.clear();
        posted.clear();
        closes = 0;
        askAnswer = ANSWER_CANCEL;
        r3270::MsgBoxHookSet(RecordBox);
        r3270::AskBoxHookSet(RecordAsk);
        r3270::ContextWindowOpsSet(&kRecordingOps);
        screen = DlmScreenBuild(session, kCols * kCellWidth, kRows * kCellHeight, kCellWidth, kCellHeight, nullptr);
        ASSERT_NE(screen, nullptr);
        SessSetReady(session, 1);
    }

    void TearDown() override
    {
        // Closing the remaining tasks must show nothing again.
        r3270::ContextClosingSet(true);
        CloseAll();
        r3270::ContextClosingSet(false);
        DlmScreenDestroy(screen);
        screen = nullptr;
        r3270::MsgBoxHookSet(nullptr);
        r3270::AskBoxHookSet(nullptr);
        r3270::ContextWindowOpsSet(nullptr);
        FrameViewInstall(nullptr);
        EditScenario::TearDown();
    }

    // The text of a screen row without trailing blanks.
    std::string RowText(int row) const
    {
        char text[DLM_LINE_SIZE];
        DlmRowText(screen, text, sizeof text, row);
        std::string s(text);
        while (!s.empty() && s.back() == ' ')
            s.pop_back();
        return s;
    }
    std::string StatusText() const { return RowText(DlmGetRows(screen)); }

    // Opens a task from lines and pushes its "task" frame first, as opening
    // a file does.
    EditTask* OpenTask(const std::vector<std::string>& lines, const char* fileName = "C:\\SCENARIO\\TEST.TXT")
    {
        ScenarioFile file;
        file.fileName = fileName;
        r3270::DlgStkPush(session, "task", fileName);
        return Open(lines, file);
    }
};
