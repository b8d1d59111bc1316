// Edit task services shared by the core.
#include "edit_task.h"

#include "messages.h"

void TaskMessage(EditTask* task, const char* text, int popup, int beep)
{
    if (task == nullptr)
        return;
    MsgOut(TaskSession(task), text, popup, beep);
}
