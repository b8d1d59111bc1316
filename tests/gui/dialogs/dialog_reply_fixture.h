// A GUI session for the tests of dialogs' reply halves: a variable store,
// scratch folders, a recording front end and view, the real frame stack as
// the dialog left it, and the command texts a reply posted, taken off the
// queue without running them.
#pragma once

#include <string>
#include <vector>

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
    void Set(const char* name, const char* value) { VarSetValue(session, name, value); }
    void Set(const std::string& name, const std::string& value) { VarSetValue(session, name.c_str(), value.c_str()); }
    std::string Var(const std::string& name) { return VarGetValue(session, name.c_str()); }
    // A task below the dialog's own frame, as when the dialog was opened.
    void DialogOnStack(const char* name)
    {
        DlgStkPopAll(session);
        DlgStkPush(session, FRAME_TASK, "task");
        DlgStkPush(session, FRAME_DIALOG, name);
    }
    // The texts posted so far, in order; the queue is emptied.
    std::vector<std::string> Posted()
    {
        static std::vector<std::string>* sink = nullptr;
        std::vector<std::string> texts;
        sink = &texts;
        CommandRouteInstall({[](Session*, const char* text) {
                                 sink->push_back(text);
                                 return 0;
                             },
                             nullptr});
        while (PostedCmdRunNext(session)) {
        }
        GuiCommandRouteInstall();
        return texts;
    }
    // The first text posted since the last call ("" none); the queue is
    // emptied.
    std::string FirstPosted()
    {
        std::vector<std::string> texts = Posted();
        return texts.empty() ? "" : texts.front();
    }
    std::vector<std::string> Messages() const
    {
        std::vector<std::string> texts;
        for (const RecordedMessage& m : fe.messages)
            texts.push_back(m.text);
        return texts;
    }
    int LastBeep() const { return fe.messages.empty() ? -1 : fe.messages.back().beep; }
};
