// The line-command pass as the command processor sees it before the
// line-command processor is part of the editor: a typed line command stays
// in its prefix field, and the pass says that it cannot run it yet. The
// line-command processor replaces this file.
#include "core/edit_task.h"
#include "core/front_end.h"
#include "edit/command_processor.h"

void LineCommandNotePending(EditTask*, LineRecord*) {}

int LineCommandsProcess(EditTask* task)
{
    TaskMessage(task, "Line commands are not available yet.", 1, BEEP_EXCLAMATION);
    return 0;
}
