// The frames a stopped close gives back.
#include "shell/kept_frames.h"

#include <algorithm>

#include "core/edit_task.h"
#include "core/session.h"
#include "filelist/file_list.h"
#include "shell/frame_stack.h"

namespace {

// The frame name a task's frame carries, cut as the frame cuts it.
std::string TaskFrameName(const EditTask* task)
{
    return std::string(task->name[0] != '\0' ? task->name : FRAME_TASK).substr(0, FRAME_TEXT_MAX);
}

// The names of the open tasks, one entry a task.
std::vector<std::string> OpenTaskNames(Session* session)
{
    std::vector<std::string> names;
    for (SListNode* n = SessTaskList(session)->first; n != nullptr; n = n->next)
        names.push_back(TaskFrameName(reinterpret_cast<EditTask*>(n)));
    return names;
}

// Takes one entry of the name off the list; false when there was none.
bool TakeName(std::vector<std::string>& names, const std::string& name)
{
    auto it = std::find(names.begin(), names.end(), name);
    if (it == names.end())
        return false;
    names.erase(it);
    return true;
}

} // namespace

std::vector<KeptFrame> KeptFramesSave(const Session* session)
{
    std::vector<KeptFrame> frames;
    if (session == nullptr)
        return frames;
    for (const SListNode* n = session->frames.first; n != nullptr; n = n->next) {
        auto* frame = reinterpret_cast<const DlgStkFrame*>(n);
        frames.push_back({frame->kind.c_str(), frame->name.c_str()});
    }
    std::reverse(frames.begin(), frames.end());
    return frames;
}

std::vector<KeptFrame> KeptFramesSelect(Session* session, const std::vector<KeptFrame>& saved)
{
    std::vector<KeptFrame> kept;
    std::vector<std::string> tasks = OpenTaskNames(session);
    const bool listsOpen = FileListStackTop(session) != nullptr;
    for (const KeptFrame& frame : saved) {
        if (frame.kind == FRAME_TASK ? TakeName(tasks, frame.name) : frame.kind == FRAME_FILELIST && listsOpen)
            kept.push_back(frame);
    }
    // A task that had no frame of its own goes under the rest.
    for (auto it = tasks.rbegin(); it != tasks.rend(); ++it)
        kept.insert(kept.begin(), {FRAME_TASK, *it});
    EditTask* current = SessCurrentTask(session);
    if (current == nullptr)
        return kept;
    const std::string name = TaskFrameName(current);
    for (auto it = kept.rbegin(); it != kept.rend(); ++it) {
        if (it->kind == FRAME_TASK && it->name == name) {
            KeptFrame top = *it;
            kept.erase(std::next(it).base());
            kept.push_back(top);
            break;
        }
    }
    return kept;
}

bool KeptFramesCloseTasks(Session* session, KeptFramePush push, KeptFramesShow show)
{
    if (session == nullptr)
        return true;
    const std::vector<KeptFrame> frames = KeptFramesSave(session);
    DlgStkPopAll(session);
    for (EditTask* task = SessCurrentTask(session); task != nullptr; task = SessCurrentTask(session)) {
        TaskClose(task);
        // The same task still current: the user kept it, or its save failed.
        if (SessCurrentTask(session) == task)
            break;
    }
    if (SessCurrentTask(session) == nullptr)
        return true;
    // A closed task may have shown what lay under it: the stack is built
    // anew from the saved frames.
    DlgStkPopAll(session);
    for (const KeptFrame& frame : KeptFramesSelect(session, frames))
        push(session, frame.kind.c_str(), frame.name.c_str());
    show(session);
    return false;
}
