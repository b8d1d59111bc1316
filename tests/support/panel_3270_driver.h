// Steps on a ryx3270 panel beside those of Panel3270Scenario: the input
// field bound to a variable (found in the panel's definition, so a test
// names the variable, not the field's number), the posted commands kept as
// they run, and the depth of the frame stack.
// Header only: just the ryx3270 tests include it.
#pragma once

#include <strings.h>

#include <string>
#include <vector>

#include "panel3270/panels/dialog_panel.h"
#include "panel3270/frame/screen_model.h"
#include "panel3270/panels/text_dialog_def.h"
#include "shell/command_route.h"
#include "shell/frame_stack.h"

class Panel3270Driver {
public:
    Panel3270Driver(Session* session, DlmScreen* screen) : session_(session), screen_(screen) {}

    // The input field of the panel on the screen bound to the variable
    // (compared without regard to case); null when it has none.
    DlmObject* FieldOf(const std::string& variable) const
    {
        const r3270::TextDlgDef* def = r3270::TextDlgCacheOf(session_).current;
        if (def == nullptr)
            return nullptr;
        for (const r3270::TextDlgObj& o : def->objects)
            if (o.field > 0 && strcasecmp(o.var.c_str(), variable.c_str()) == 0)
                return DlmObjectFind(screen_, ("DLG_INFIELD_" + std::to_string(o.field)).c_str());
        return nullptr;
    }
    bool Type(const std::string& variable, const std::string& text) const
    {
        DlmObject* field = FieldOf(variable);
        if (field == nullptr)
            return false;
        DlmObjectSetText(screen_, field, text.c_str());
        return true;
    }
    std::string Shown(const std::string& variable) const
    {
        DlmObject* field = FieldOf(variable);
        char text[DLM_LINE_SIZE] = "";
        if (field != nullptr)
            DlmFieldGetText(screen_, field, text, sizeof text);
        return text;
    }
    // A line command beside list entry i (1-based); false when the list
    // shows no such entry.
    bool LineCmd(int entry, const char* letter) const
    {
        DlmObject* field = DlmObjectFind(screen_, ("LISTLCMD." + std::to_string(entry)).c_str());
        if (field == nullptr)
            return false;
        DlmObjectSetText(screen_, field, letter);
        return true;
    }
    void Commit() const { r3270::DialogCommit(session_); }
    // Runs the queued posts in their order and gives back their texts;
    // bounded.
    std::vector<std::string> RunPosts() const
    {
        std::vector<std::string> texts;
        for (int guard = 0; guard < 20 && PostedCmds().Count(session_) > 0; guard++) {
            texts.emplace_back(PostedCmds().Peek(session_));
            PostedCmds().RunNext(session_);
        }
        return texts;
    }
    std::string TopName() const
    {
        const DlgStkFrame* top = DlgStkTop(session_);
        return top != nullptr ? top->name.c_str() : "";
    }
    int Depth() const { return DlgStkDepth(session_); }

private:
    Session* session_;
    DlmScreen* screen_;
};
