// A recording front end for tests: it logs every message, command, dialog,
// question and process start, and answers questions and dialogs from a
// script the test fills in advance.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "core/front_end.h"
#include "core/session.h"

struct RecordedMessage {
    std::string text;
    int popup;
    int beep;
};

struct RecordedCommand {
    std::string text;
    int post;
};

struct RecordedPrint;

struct RecordedFrame {
    std::string op; // "push", "pop" or "resume"
    std::string kind;
    std::string name;
};

class FakeFrontEnd : public FrontEnd {
public:
    std::vector<RecordedMessage> messages;
    std::vector<RecordedCommand> commands;
    std::vector<std::string> dialogs;
    std::vector<std::string> questions;
    std::vector<std::string> processes;
    std::vector<std::string> titles;
    std::vector<RecordedFrame> frames;
    int statusUpdates = 0;
    int viewChanges = 0;
    int messageLineClears = 0;

    // Scripted answers, consumed front first; when empty, questions answer
    // ANSWER_CANCEL and dialogs DIALOG_CANCELLED.
    std::deque<int> askAnswers;
    std::deque<int> dialogResults;
    // Polls of EscapePressed that answer true after this many false ones
    // (-1: never).
    int escapeAfterPolls = -1;
    std::string clipboard;
    // The context directory the front end answers ("" leaves the default).
    std::string contextDirectory;
    bool clipboardHasText = false;
    // The clipboard refuses new text (as when another program holds it).
    bool clipboardFails = false;
    // The answer for an edit command without its file name (NameRoute),
    // and the commands that asked.
    int missingNameRoute = NAME_ASK_HERE;
    std::vector<std::string> missingNames;
    // A printer setup: PrinterOpen hands out a recording device of this
    // page size (rows and columns of cells) into *printRecord; without a
    // record the session has no printer setup. A run of "DIALOG PRNSETUP"
    // sets up the printer when printerAfterSetup is true.
    RecordedPrint* printRecord = nullptr;
    bool printerReady = false;
    bool printerAfterSetup = false;
    int printerRows = 66;
    int printerColumns = 80;
    int printerCopies = 1;
    int processResult = 0;
    // The files the editor reported written, and the files whose tasks went
    // (TaskGone), in order.
    std::vector<std::string> written;
    std::vector<std::string> gone;

    void MsgOut(Session* session, const char* text, int popup, int beep) override;
    void MsgOutPopup(Session* session, const char* text) override;
    void SetTitle(Session* session, const char* text) override;
    void StatusLineUpdate(Session* session) override;
    int RunCommand(Session* session, const char* command, int post) override;
    int DialogRun(Session* session, const char* name) override;
    void FramePush(Session* session, const char* kind, const char* name) override;
    void FramePop(Session* session) override;
    void FrameResume(Session* session) override;
    int Ask(Session* session, const char* text, const char* caption, int buttons) override;
    bool EscapePressed(Session* session) override;
    int ClipboardGet(Session* session, char* buf, size_t bufSize) override;
    bool ClipboardSet(Session* session, const char* text) override;
    int ClipboardSize(Session* session) override;
    int StartProcess(Session* session, const char* commandLine) override;
    PrintDevice* PrinterOpen(Session* session) override;
    void EditViewChanged(EditTask* task) override;
    void MessageLineClear(Session* session) override;
    void ContextDirectory(Session* session, char* out, size_t outSize) override;
    int MissingFileName(Session* session, const char* command) override;
    void FileWritten(Session* session, const char* fullPath) override;
    void TaskGone(Session* session, const char* fileName) override;

    // The text of the last message, "" when there is none.
    std::string LastMessage() const;
    // True when some message has exactly this text.
    bool HasMessage(const std::string& text) const;
    void Clear();
};

// A session of the given program wired to a fake front end; freed with the
// fixture. Tests derive from it.
#include <gtest/gtest.h>

class SessionTest : public ::testing::Test {
protected:
    FakeFrontEnd fe;
    Session* session = nullptr;

    void SetUp() override;
    void TearDown() override;
    void Use3270();
};
