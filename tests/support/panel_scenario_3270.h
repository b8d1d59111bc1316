// A fixture for ryx3270's panels over the shipped definition files: the
// headless screen of Screen3270Scenario with the program's boolean display
// texts, and the steps a user takes on a panel (typing into its fields,
// line commands in its list, the posted commands the window would run).
// Header only: just the ryx3270 tests include it.
#pragma once

#include <memory>
#include <string>

#include "core/variables.h"
#include "panel3270/panels/text_dialog_def.h"
#include "shell/command_route.h"
#include "shell/frame_stack.h"
#include "support/panel_3270_driver.h"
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
        panel = std::make_unique<Panel3270Driver>(session, screen);
    }
    void TearDown() override
    {
        panel.reset();
        // Posts a test left unrun must not run in the next one.
        PostedCmds().Clear(session);
        r3270::TextDlgCacheFree(session);
        Screen3270Scenario::TearDown();
    }

    // The steps on the panel shown, for the tests that keep their results.
    std::unique_ptr<Panel3270Driver> panel;

    // The message the user got last: a box, or the STATUS row.
    std::string Told() const { return boxes.empty() ? StatusText() : boxes.back(); }
    void Forget()
    {
        boxes.clear();
        DlmSetStatusText(screen, "");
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
    // The steps on the panel shown that the driver knows: fields found by
    // their variable, list line commands, the frame on top, the posts.
    Panel3270Driver Driver() const { return Panel3270Driver(session, screen); }
    DlmObject* FieldOfVar(const std::string& variable) const { return Driver().FieldOf(variable); }
    void TypeVar(const std::string& variable, const char* text) const
    {
        ASSERT_TRUE(Driver().Type(variable, text)) << variable;
    }
    std::string ShownVar(const std::string& variable) const { return Driver().Shown(variable); }
    // A line command typed beside the entry-th row of the panel's list.
    void ListLineCmd(int entry, const char* letter) const { ASSERT_TRUE(Driver().LineCmd(entry, letter)) << entry; }
    std::string TopKind() const
    {
        const char* kind = DlgStkTopKind(session);
        return kind != nullptr ? kind : "";
    }
    std::string TopName() const { return Driver().TopName(); }
    // Runs the queued posts (the window's wake-ups) until none is left.
    void RunPosts() const { Driver().RunPosts(); }
};
