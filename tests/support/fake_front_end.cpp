/*
 * Stands in for the user interface in tests: calls are recorded in lists and counters, and
 * questions, dialogs, the clipboard and the printer answer from values a test sets beforehand.
 * SessionTest creates a session on top of it, so what the code under test shows or asks ends up in
 * fe. Answers are taken from the front of their queues, and an empty queue means cancel, so an
 * unexpected question doesn't block a test.
 */
#include "support/fake_front_end.h"

#include "support/recording_printer.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/memory.h"

void FakeFrontEnd::MsgOut(Session*, const char* text, int popup, int beep)
{
    messages.push_back({text, popup, beep});
}

// This call carries no beep setting; -1 records that and tells the entry apart from one made by
// MsgOut with 0 or 1.
void FakeFrontEnd::MsgOutPopup(Session*, const char* text)
{
    messages.push_back({text, 1, -1});
}

void FakeFrontEnd::SetTitle(Session*, const char* text)
{
    titles.push_back(text != nullptr ? text : "");
}

void FakeFrontEnd::StatusLineUpdate(Session*)
{
    statusUpdates++;
}

int FakeFrontEnd::RunCommand(Session*, const char* command, int post)
{
    commands.push_back({command, post});
    // Plays the user who sets up a printer in the dialog: PrinterOpen fails before this command
    // and can succeed after it.
    if (printerAfterSetup && std::string(command) == "DIALOG PRNSETUP")
        printerReady = true;
    return 0;
}

int FakeFrontEnd::DialogRun(Session*, const char* name)
{
    dialogs.push_back(name);
    if (dialogResults.empty())
        return DIALOG_CANCELLED;
    int result = dialogResults.front();
    dialogResults.pop_front();
    return result;
}

void FakeFrontEnd::FramePush(Session*, const char* kind, const char* name)
{
    frames.push_back({"push", kind, name});
}

void FakeFrontEnd::FramePop(Session*)
{
    frames.push_back({"pop", "", ""});
}

void FakeFrontEnd::FrameResume(Session*)
{
    frames.push_back({"resume", "", ""});
}

int FakeFrontEnd::Ask(Session*, const char* text, const char*, int)
{
    questions.push_back(text);
    if (askAnswers.empty())
        return ANSWER_CANCEL;
    int answer = askAnswers.front();
    askAnswers.pop_front();
    return answer;
}

// Counts down the polls: 2 gives false, false and then true from there on. A negative value means
// that Escape is never pressed.
bool FakeFrontEnd::EscapePressed(Session*)
{
    if (escapeAfterPolls < 0)
        return false;
    if (escapeAfterPolls == 0)
        return true;
    escapeAfterPolls--;
    return false;
}

int FakeFrontEnd::ClipboardGet(Session*, char* buf, size_t bufSize)
{
    if (!clipboardHasText || bufSize == 0)
        return -1;
    // One byte is kept for the zero: "hello" with a buffer of 4 gives "hel" and returns 3.
    size_t n = std::min(clipboard.size(), bufSize - 1);
    memcpy(buf, clipboard.data(), n);
    buf[n] = '\0';
    return static_cast<int>(n);
}

int FakeFrontEnd::ClipboardSize(Session*)
{
    // The size ends at the first zero byte, whereas ClipboardGet copies beyond it.
    return clipboardHasText ? static_cast<int>(strnlen(clipboard.c_str(), clipboard.size())) : -1;
}

bool FakeFrontEnd::ClipboardSet(Session*, const char* text)
{
    // A failure leaves the earlier clipboard text in place.
    if (clipboardFails)
        return false;
    clipboard = text;
    clipboardHasText = true;
    return true;
}

int FakeFrontEnd::StartProcess(Session*, const char* commandLine)
{
    processes.push_back(commandLine);
    return processResult;
}

PrintDevice* FakeFrontEnd::PrinterOpen(Session*)
{
    if (printRecord == nullptr || !printerReady)
        return nullptr;
    // Allocated anew for each successful open, while the record it writes to belongs to the test
    // and can be read afterwards.
    return new RecordingPrintDevice(printRecord, printerRows, printerColumns, printerCopies);
}

void FakeFrontEnd::EditViewChanged(EditTask*)
{
    viewChanges++;
}

void FakeFrontEnd::MessageLineClear(Session*)
{
    messageLineClears++;
}

std::string FakeFrontEnd::LastMessage() const
{
    return messages.empty() ? std::string() : messages.back().text;
}

bool FakeFrontEnd::HasMessage(const std::string& text) const
{
    for (const auto& m : messages)
        if (m.text == text)
            return true;
    return false;
}

// Empties recorded lists only. Queued answers, the clipboard, the printer state and the counters
// keep their values, so a script set up before the call still holds.
void FakeFrontEnd::Clear()
{
    messages.clear();
    commands.clear();
    dialogs.clear();
    questions.clear();
    processes.clear();
    titles.clear();
    frames.clear();
    missingNames.clear();
    written.clear();
    gone.clear();
}

void FakeFrontEnd::FileWritten(Session* session, const char* fullPath)
{
    (void)session;
    written.push_back(fullPath != nullptr ? fullPath : "");
}

void FakeFrontEnd::TaskGone(Session* session, const char* fileName)
{
    (void)session;
    gone.push_back(fileName != nullptr ? fileName : "");
}

void SessionTest::SetUp()
{
    // The session gets the address of fe, so fe has to outlive it.
    session = SessionCreate(PROGRAM_GUI, &fe);
    ASSERT_NE(session, nullptr);
}

void SessionTest::TearDown()
{
    // The session's store and nodes live as long as a process would keep
    // them; the test frees only the record itself.
    MemFree(session);
    session = nullptr;
}

void SessionTest::Use3270()
{
    session->program = PROGRAM_3270;
}

void FakeFrontEnd::ContextDirectory(Session* session, char* out, size_t outSize)
{
    if (contextDirectory.empty()) {
        // Without a folder set by the test, the base class decides.
        FrontEnd::ContextDirectory(session, out, outSize);
        return;
    }
    snprintf(out, outSize, "%s", contextDirectory.c_str());
}

int FakeFrontEnd::MissingFileName(Session*, const char* command)
{
    missingNames.emplace_back(command != nullptr ? command : "");
    return missingNameRoute;
}
