/*
 * Passes frame, dialog and process calls to the recording base class and mirrors the frames in a
 * vector whose last element is the top. The frame queries read that vector, so their answers
 * follow the pushes and pops made so far. A frame that DialogRun adds stays on the model until a
 * later pop or resume takes it off.
 */
#include "support/file_ops_front_end.h"

#include <cstring>

int FileOpsFrontEnd::DialogRun(Session* session, const char* name)
{
    // A dialog runs in a frame of its own unless its frame is on top.
    if (stack.empty() || stack.back().kind != "dialog" || stack.back().name != name)
        stack.push_back({"dialog", name});
    // Runs after the push, so the hook already sees the dialog as the top frame.
    if (onDialog)
        onDialog(session, name);
    return FakeFrontEnd::DialogRun(session, name);
}

void FileOpsFrontEnd::FramePush(Session* session, const char* kind, const char* name)
{
    FakeFrontEnd::FramePush(session, kind, name);
    stack.push_back({kind, name});
}

void FileOpsFrontEnd::FramePop(Session* session)
{
    FakeFrontEnd::FramePop(session);
    // An unmatched pop leaves the model empty, since pop_back on an empty vector is undefined.
    if (!stack.empty())
        stack.pop_back();
}

void FileOpsFrontEnd::FrameResume(Session* session)
{
    FakeFrontEnd::FrameResume(session);
    if (!stack.empty())
        stack.pop_back();
}

int FileOpsFrontEnd::StartProcess(Session* session, const char* commandLine)
{
    FakeFrontEnd::StartProcess(session, commandLine);
    // The base call only records; its own result is dropped.
    return startResult;
}

void FileOpsFrontEnd::SeveralSessionsMenus(Session*)
{
    severalSessionsMenus++;
}

int FileOpsFrontEnd::CommonOpenDialog(Session*, const char* title, const char* directory, const char* initial,
                                      char* result, size_t resultSize, int)
{
    openDialogs.push_back({title, directory, initial != nullptr ? initial : ""});
    if (openResult == 1 && resultSize > 0) {
        // Cuts the path to leave room for the terminator: 10 characters into a size of 8 copy 7.
        size_t n = openPath.size() < resultSize ? openPath.size() : resultSize - 1;
        memcpy(result, openPath.data(), n);
        result[n] = '\0';
    }
    return openResult;
}

const char* FileOpsFrontEnd::TopFrameKind(Session*)
{
    // The pointer belongs to the stack element, so it goes stale once that frame is popped or the
    // vector grows.
    return stack.empty() ? nullptr : stack.back().kind.c_str();
}

const char* FileOpsFrontEnd::PrevFrameKind(Session*)
{
    return stack.size() < 2 ? nullptr : stack[stack.size() - 2].kind.c_str();
}

const char* FileOpsFrontEnd::PrevFrameName(Session*)
{
    return stack.size() < 2 ? nullptr : stack[stack.size() - 2].name.c_str();
}

const char* FileOpsFrontEnd::FileListFirstPath(Session*)
{
    return fileListPath.empty() ? nullptr : fileListPath.c_str();
}

std::string FileOpsFrontEnd::StackKinds() const
{
    std::string kinds;
    for (const ModelFrame& frame : stack) {
        if (!kinds.empty())
            kinds += ',';
        kinds += frame.kind;
    }
    return kinds;
}
