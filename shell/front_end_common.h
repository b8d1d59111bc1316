// The services of the core's front-end seam that both programs answer the
// same way: the ESC poll, the clipboard, starting processes, the FIND string
// shared between sessions, the system's open-file box and the kinds of the
// frames on the stack. Each program's front end derives from it.
#pragma once

#include <windows.h>

#include <cstddef>

#include "core/front_end.h"

struct Session;
struct CodRequest;

// The creation flags of a started process: a new console, a new process
// group and the default error mode.
constexpr DWORD START_PROCESS_FLAGS = 0x04000210;

class ShellFrontEnd : public FrontEnd {
public:
    bool EscapePressed(Session* session) override;
    int ClipboardGet(Session* session, char* buf, size_t bufSize) override;
    bool ClipboardSet(Session* session, const char* text) override;
    int ClipboardSize(Session* session) override;
    int StartProcess(Session* session, const char* commandLine) override;
    PrintDevice* PrinterOpen(Session* session) override;
    const char* SharedFindString(Session* session) override;
    void SetSharedFindString(Session* session, const char* text) override;
    int CommonOpenDialog(Session* session, const char* title, const char* directory, const char* initial,
                         char* result, size_t resultSize, int multiSelect) override;
    // The open-file box with a filter list of its own (pairs of a text and
    // a pattern, each ended by a NUL, the list by one more NUL): 0
    // cancelled or failed (result then empty), 1 one file, 2 several.
    int OpenFileBox(Session* session, const char* title, const char* directory, const char* initial,
                    const char* filter, char* result, size_t resultSize, int multiSelect);
    // The box with the user's filters, the filter index and the read-only
    // box (common_open.h); a CodResult.
    int CommonOpenDialogFull(Session* session, CodRequest* request);
    const char* TopFrameKind(Session* session) override;
    const char* PrevFrameKind(Session* session) override;
    const char* PrevFrameName(Session* session) override;
    void ContextDirectory(Session* session, char* out, size_t outSize) override;
    // The open file lists follow a written file (file_list_notes.h).
    void FileWritten(Session* session, const char* fullPath) override;

protected:
    // A modal box (the open-file box) runs between these: a program whose
    // main window must not close meanwhile holds the close back.
    virtual void ModalBegin(Session* session) {}
    virtual void ModalEnd(Session* session) {}
};
