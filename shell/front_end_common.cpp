// The front-end services both programs share.
#include "shell/front_end_common.h"

#include "shell/common_open.h"

#include <commdlg.h>

#include <cstring>
#include <vector>

#include "core/fixed_text.h"
#include "core/messages.h"
#include "core/session.h"
#include "filelist/file_list_notes.h"
#include "shell/context_directory.h"
#include "shell/frame_stack.h"
#include "shell/printer_setup.h"
#include "shell/session_windows.h"
#include "shell/shared_block.h"

// Answers the core's requests with Windows calls, the shared session block and the frame stack.
// The clipboard methods share one pattern: open with the main window as owner, lock the data,
// unlock it, and close on every path after a successful open. Both file boxes run between
// ModalBegin and ModalEnd, which a program can override to hold back its close. CommonOpenDialog
// only packs its arguments for CommonOpenDialogFull, while OpenFileBox calls the system box
// itself.
bool ShellFrontEnd::EscapePressed(Session* session)
{
    MSG msg;
    // Stays set while the loop goes on draining, so an ESC followed by other keys still counts.
    bool escape = false;
    // Every key-down waiting is taken off the queue: keys typed during a
    // long operation are not replayed after it.
    while (PeekMessageA(&msg, nullptr, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE))
        if (msg.wParam == VK_ESCAPE)
            escape = true;
    return escape;
}

int ShellFrontEnd::ClipboardGet(Session* session, char* buf, size_t bufSize)
{
    if (buf == nullptr || bufSize == 0)
        return -1;
    // Emptied before anything can fail, so the caller has a valid string even when -1 comes back.
    buf[0] = '\0';
    // Both failures leave the clipboard unopened, so this return needs no CloseClipboard.
    if (!IsClipboardFormatAvailable(CF_TEXT) || !OpenClipboard(MainWindowOf(session)))
        return -1;
    int copied = -1;
    if (HANDLE data = GetClipboardData(CF_TEXT)) {
        if (const auto* text = static_cast<const char*>(GlobalLock(data))) {
            TextCopyBounded(buf, bufSize, text);
            // Counted after the copy, so it is the length that fitted, not that of the clipboard
            // text; 0 means empty text, -1 no text.
            copied = static_cast<int>(strlen(buf));
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return copied;
}

// Gives the length without the NUL, so a buffer for ClipboardGet needs one byte more.
int ShellFrontEnd::ClipboardSize(Session* session)
{
    if (!IsClipboardFormatAvailable(CF_TEXT) || !OpenClipboard(MainWindowOf(session)))
        return -1;
    int size = -1;
    if (HANDLE data = GetClipboardData(CF_TEXT)) {
        const size_t bytes = GlobalSize(data);
        if (const auto* text = static_cast<const char*>(GlobalLock(data))) {
            // The block may be larger than its text, and the bound keeps the scan inside it: "abc"
            // in a 16-byte block gives 3.
            size = static_cast<int>(strnlen(text, bytes));
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return size;
}

bool ShellFrontEnd::ClipboardSet(Session* session, const char* text)
{
    if (text == nullptr || !OpenClipboard(MainWindowOf(session)))
        return false;
    // Clears the old contents and makes the main window the owner; a failure after this point
    // leaves the clipboard empty.
    EmptyClipboard();
    size_t bytes = strlen(text) + 1;
    bool stored = false;
    if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
        if (void* target = GlobalLock(memory)) {
            memcpy(target, text, bytes);
            GlobalUnlock(memory);
            stored = SetClipboardData(CF_TEXT, memory) != nullptr;
        }
        // Once SetClipboardData succeeds the system owns the block and it must not be freed here;
        // only a block that was not taken is still ours.
        if (!stored)
            GlobalFree(memory);
    }
    CloseClipboard();
    return stored;
}

int ShellFrontEnd::StartProcess(Session* session, const char* commandLine)
{
    if (commandLine == nullptr || commandLine[0] == '\0')
        return -1;
    // CreateProcess may write into the command line: it gets a copy.
    std::vector<char> line(commandLine, commandLine + strlen(commandLine) + 1);
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, START_PROCESS_FLAGS, nullptr, nullptr,
                        &startup, &process))
        return -1;
    // Closing the handles does not end the process; it only gives up our hold on it, so 0 means
    // started, not finished.
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return 0;
}

PrintDevice* ShellFrontEnd::PrinterOpen(Session* session) { return PrinterDeviceOpen(session); }

const char* ShellFrontEnd::SharedFindString(Session* session)
{
    SharedSessionBlock* shared = SharedOf(session);
    // The leading :: is needed, since the method's own name hides the global function.
    return shared != nullptr ? ::SharedFindString(shared) : "";
}

void ShellFrontEnd::SetSharedFindString(Session* session, const char* text)
{
    if (SharedSessionBlock* shared = SharedOf(session))
        SharedSetFindString(shared, text);
}

int ShellFrontEnd::CommonOpenDialog(Session* session, const char* title, const char* directory, const char* initial,
                                  char* result, size_t resultSize, int multiSelect)
{
    CodRequest request;
    request.title = title;
    request.directory = directory;
    request.initialName = initial;
    request.file = result;
    request.fileSize = resultSize;
    request.multiSelect = multiSelect != 0;
    int answer = CommonOpenDialogFull(session, &request);
    // Negative answers are folded into 0, so this caller sees failure as no choice;
    // CommonOpenDialogFull returns them unchanged.
    return answer < 0 ? 0 : answer;
}

int ShellFrontEnd::OpenFileBox(Session* session, const char* title, const char* directory, const char* initial,
                               const char* filter, char* result, size_t resultSize, int multiSelect)
{
    if (result == nullptr || resultSize < 2)
        return 0;
    // The box reads its preset name from the same buffer it writes the choice to, so the buffer
    // must hold a string before the call.
    TextCopyBounded(result, resultSize, initial != nullptr ? initial : "");
    OPENFILENAMEA box = {};
    box.lStructSize = sizeof box;
    box.hwndOwner = MainWindowOf(session);
    box.lpstrFilter = filter;
    box.nFilterIndex = 1;
    box.lpstrFile = result;
    // The declared size is capped at 65535, even when the caller's buffer is larger.
    box.nMaxFile = static_cast<DWORD>(resultSize > 0xFFFF ? 0xFFFF : resultSize);
    box.lpstrInitialDir = directory != nullptr && directory[0] != '\0' ? directory : nullptr;
    box.lpstrTitle = title;
    box.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | (multiSelect ? OFN_ALLOWMULTISELECT : 0);
    ModalBegin(session);
    BOOL picked = GetOpenFileNameA(&box);
    ModalEnd(session);
    if (!picked) {
        // The buffer may still hold the preset name, which must not pass for a choice.
        result[0] = '\0';
        // After a plain cancel the extended error is 0, so the message appears only when the
        // selection did not fit.
        if (CommDlgExtendedError() == FNERR_BUFFERTOOSMALL)
            MsgOut(session, "Too many files selected, choose fewer files.", 1, BEEP_EXCLAMATION);
        return 0;
    }
    // Several files come as the folder, a NUL, and the names each ended by
    // a NUL: the name offset then lies beyond the folder's end.
    if (multiSelect && box.nFileOffset > strlen(result))
        return 2;
    // Picking one file in a multi-select box also ends here: "C:\dir\a.txt" has length 12 and name
    // offset 7. With several files the string stops after "C:\dir", length 6, and offset 7 lies
    // beyond it.
    return 1;
}

int ShellFrontEnd::CommonOpenDialogFull(Session* session, CodRequest* request)
{
    ModalBegin(session);
    int answer = CodShow(session, request);
    ModalEnd(session);
    return answer;
}

const char* ShellFrontEnd::TopFrameKind(Session* session)
{
    return DlgStkTopKind(session);
}

const char* ShellFrontEnd::PrevFrameKind(Session* session)
{
    return DlgStkPrevKind(session);
}

const char* ShellFrontEnd::PrevFrameName(Session* session)
{
    const DlgStkFrame* below = DlgStkBelowTop(session);
    // The name as DlgStkPush stored it, cut to 15 characters; the pointer is good until that frame
    // is popped.
    return below != nullptr ? below->name.c_str() : nullptr;
}

void ShellFrontEnd::ContextDirectory(Session* session, char* out, size_t outSize)
{
    ::ContextDirectory(session, out, outSize);
}

void ShellFrontEnd::FileWritten(Session* session, const char* fullPath)
{
    FileListNoteWritten(session, fullPath);
}
