// A session for the reply halves of dialogs: a recording front end and
// view, the real frame stack, and the commands a reply posts taken off the
// queue without running them.
#pragma once

#include <string>

#include "core/variables.h"
#include "gui/frame_fakes.h"
#include "shell/command_route.h"

class DialogReplyTest : public GuiFrameTest {
protected:
    void SetUp() override
    {
        GuiFrameTest::SetUp();
        if (SessVarStore(session) == nullptr)
            SessSetVarStore(session, VarStoreCreate());
    }
    void Set(const std::string& name, const std::string& value) { VarSetValue(session, name.c_str(), value.c_str()); }
    std::string Get(const std::string& name) { return VarGetValue(session, name.c_str()); }
    // The first command posted since the last call ("" none); the queue is
    // emptied.
    std::string Posted()
    {
        std::string text = PostedCmdCount(session) > 0 ? PostedCmdPeek(session) : "";
        PostedCmdClear(session);
        return text;
    }
    // A dialog on top of a task, as the reply finds it.
    void DialogOnTop(const char* name)
    {
        DlgStkPopAll(session);
        DlgStkPush(session, FRAME_TASK, "task");
        DlgStkPush(session, FRAME_DIALOG, name);
    }
    int LastBeep() const { return fe.messages.empty() ? -1 : fe.messages.back().beep; }
};
