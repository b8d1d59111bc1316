// A recording front end for the file operations: on top of FakeFrontEnd it
// keeps a model of the frame stack (so the top frame's kind follows pushes,
// pops, resumes and the dialog frames that DialogRun pushes), a file list's
// first path, scripted answers of the open-file box and of process starts,
// and a hook that plays the user's input into a dialog's variables.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "support/fake_front_end.h"

struct ModelFrame {
    std::string kind;
    std::string name;
};

struct RecordedOpenDialog {
    std::string title;
    std::string directory;
    std::string initial;
};

class FileOpsFrontEnd : public FakeFrontEnd {
public:
    // Bottom first; the last element is the top frame.
    std::vector<ModelFrame> stack;
    // What FileListFirstPath answers ("" gives null).
    std::string fileListPath;
    // The open-file box: its calls and its scripted answer.
    std::vector<RecordedOpenDialog> openDialogs;
    int openResult = 0;
    std::string openPath;
    // What StartProcess answers (0 started).
    int startResult = 0;
    int severalSessionsMenus = 0;
    // Runs inside DialogRun before it answers, as the user filling fields.
    std::function<void(Session*, const std::string&)> onDialog;

    int DialogRun(Session* session, const char* name) override;
    void FramePush(Session* session, const char* kind, const char* name) override;
    void FramePop(Session* session) override;
    void FrameResume(Session* session) override;
    int StartProcess(Session* session, const char* commandLine) override;
    void SeveralSessionsMenus(Session* session) override;
    int CommonOpenDialog(Session* session, const char* title, const char* directory, const char* initial,
                         char* result, size_t resultSize, int multiSelect) override;
    const char* TopFrameKind(Session* session) override;
    const char* PrevFrameKind(Session* session) override;
    const char* PrevFrameName(Session* session) override;
    const char* FileListFirstPath(Session* session) override;

    // The kinds of the model stack, bottom first, joined by ','.
    std::string StackKinds() const;
};
