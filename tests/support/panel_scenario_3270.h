// A fixture for ryx3270's panels over the shipped definition files: the
// headless screen of Screen3270Scenario with the program's boolean display
// texts, and the steps a user takes on a panel (typing into its fields,
// line commands in its list, the posted commands the window would run).
// Header only: just the ryx3270 tests include it.
#pragma once

#include <strings.h>

#include <string>

#include "core/variables.h"
#include "panel3270/frame/text_dialog_def.h"
#include "shell/command_route.h"
#include "shell/frame_stack.h"
#include "support/screen_session_3270.h"
#include "support/test_files.h"

// A switch field each way: what the setting holds, what the field shows
// (the program's display texts "X" and blank), what is typed and what the
// setting holds after the commit.
struct SwitchCase {
    const char* before;
    const char* shown;
    const char* typed;
    const char* after;
};
inline constexpr SwitchCase kSwitchCases[] = {
    {"TRUE", "X", "X", "TRUE"},  {"TRUE", "X", "", "FALSE"}, {"FALSE", "", "x", "TRUE"},
    {"FALSE", "", "", "FALSE"}, {"", "", "X", "TRUE"},      {"FALSE", "", "Y", "FALSE"},
};

class Panel3270Scenario : public Screen3270Scenario {
protected:
    void SetUp() override
    {
        Screen3270Scenario::SetUp();
        // The display texts of boolean fields, as the program sets them.
        SessSetBoolTexts(session, "X", " ");
        VarSetValue(session, "ZPATH.DIALOGS", ShippedDistFolder("ryx3270/dialogs").c_str());
    }
    void TearDown() override
    {
        // Posts a test left unrun must not run in the next one.
        PostedCmds().Clear(session);
        r3270::TextDlgCacheFree(session);
        Screen3270Scenario::TearDown();
    }

    // The n-th input field of the panel shown.
    DlmObject* FieldObject(int n) { return DlmObjectFind(screen, ("DLG_INFIELD_" + std::to_string(n)).c_str()); }
    void Type(int n, const char* text)
    {
        DlmObject* f = FieldObject(n);
        ASSERT_NE(f, nullptr) << n;
        DlmObjectSetText(screen, f, text);
    }
    std::string Field(int n)
    {
        DlmObject* f = FieldObject(n);
        char text[256] = "";
        if (f != nullptr)
            DlmFieldGetText(screen, f, text, sizeof text);
        return text;
    }
    // The number of the input field bound to a variable of the panel shown
    // (compared without regard to case); 0 when it has none.
    int FieldNumberOf(const std::string& variable) const
    {
        const r3270::TextDlgDef* def = r3270::TextDlgCacheOf(session).current;
        if (def == nullptr)
            return 0;
        for (const r3270::TextDlgObj& o : def->objects)
            if (o.field > 0 && strcasecmp(o.var.c_str(), variable.c_str()) == 0)
                return o.field;
        return 0;
    }
    DlmObject* FieldOfVar(const std::string& variable)
    {
        const int n = FieldNumberOf(variable);
        return n > 0 ? FieldObject(n) : nullptr;
    }
    void TypeVar(const std::string& variable, const char* text)
    {
        const int n = FieldNumberOf(variable);
        ASSERT_GT(n, 0) << variable;
        Type(n, text);
    }
    std::string ShownVar(const std::string& variable)
    {
        const int n = FieldNumberOf(variable);
        return n > 0 ? Field(n) : std::string();
    }
    // A line command typed beside the entry-th row of the panel's list.
    void ListLineCmd(int entry, const char* letter)
    {
        DlmObject* o = DlmObjectFind(screen, ("LISTLCMD." + std::to_string(entry)).c_str());
        ASSERT_NE(o, nullptr) << entry;
        DlmObjectSetText(screen, o, letter);
    }
    std::string TopKind() const
    {
        const char* kind = DlgStkTopKind(session);
        return kind != nullptr ? kind : "";
    }
    std::string TopName() const
    {
        const DlgStkFrame* top = DlgStkTop(session);
        return top != nullptr ? top->name.c_str() : "";
    }
    // Runs the queued posts (the window's wake-ups) until none is left.
    void RunPosts()
    {
        for (int guard = 0; guard < 20 && PostedCmds().RunNext(session); guard++) {
        }
    }
};
