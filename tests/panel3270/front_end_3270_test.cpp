// ryx3270's front end: where messages go (STATUS row or box), the
// message-shown flag, questions, posted commands and the progress text.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "core/messages.h"
#include "core/session.h"
#include "core/variables.h"
#include "panel3270/frame/context_3270.h"
#include "panel3270/frame/front_end_3270.h"
#include "panel3270/frame/global_cmd_3270.h"
#include "panel3270/frame/macro_service_3270.h"
#include "panel3270/panels/colour_panels_3270.h"
#include "panel3270/panels/dialog_panel.h"
#include "panel3270/panels/profile_panels_3270.h"
#include "panel3270/panels/prop_sheet_3270.h"
#include "edit/command_processor.h"
#include "macro/ryx_service.h"
#include "shell/command_route.h"
#include "shell/frame_stack.h"
#include "support/panel_scenario_3270.h"
#include "support/screen_session_3270.h"
#include "support/test_files.h"

namespace {

using r3270::MSG_ROUTE_BOX;
using r3270::MSG_ROUTE_STATUS_ROW;

// Each row holds the five arguments of MsgRouteOf in the order of its parameters, then the route
// expected. The three flags stand side by side and have the same type, so two of them swapped in a
// row would still compile.
struct RouteCase {
    const char* what;
    bool startupFinished;
    bool allPopup;
    bool severalLines;
    size_t length;
    int cols;
    r3270::MsgRoute route;
};

// The width limit is inclusive: 80 characters on 80 columns stay on the STATUS row, 81 go to a
// box. With 0 columns the 10 characters are wider than the screen, so a message without a screen
// also becomes a box. Empty text still takes the row.
constexpr RouteCase kRouteCases[] = {
    {"short text after start-up", true, false, false, 10, 80, MSG_ROUTE_STATUS_ROW},
    {"exactly the screen width", true, false, false, 80, 80, MSG_ROUTE_STATUS_ROW},
    {"one character wider than the screen", true, false, false, 81, 80, MSG_ROUTE_BOX},
    {"before start-up has finished", false, false, false, 10, 80, MSG_ROUTE_BOX},
    {"every message pops up", true, true, false, 10, 80, MSG_ROUTE_BOX},
    {"a text of several lines", true, false, true, 10, 80, MSG_ROUTE_BOX},
    {"no screen yet", true, false, false, 10, 0, MSG_ROUTE_BOX},
    {"empty text", true, false, false, 0, 80, MSG_ROUTE_STATUS_ROW},
};

TEST(MsgRoute3270Test, FollowsStartUpPopupSettingAndWidth)
{
    // The routing decision is tested as a plain function of its arguments, with no session or
    // screen. The text in "what" names the failing row in the test output.
    for (const RouteCase& c : kRouteCases)
        EXPECT_EQ(r3270::MsgRouteOf(c.startupFinished, c.allPopup, c.severalLines, c.length, c.cols), c.route)
            << c.what;
}

class FrontEnd3270Test : public Screen3270Scenario {};

TEST_F(FrontEnd3270Test, ShortMessageStandsOnStatusRowAndSetsTheFlag)
{
    MsgOut(session, "Not found.", 0, BEEP_EXCLAMATION);
    EXPECT_EQ(StatusText(), "Not found.");
    EXPECT_EQ(r3270::SessGetMsgShown(session), 1);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(FrontEnd3270Test, MessageOfScreenWidthFitsOneMoreGoesToBox)
{
    // The boundary is taken from the scenario's own screen instead of a fixed 80, so the test
    // holds for whatever width the fixture creates.
    const int cols = DlmGetCols(screen);
    const std::string fits(cols, 'a');
    MsgOut(session, fits.c_str(), 0, 0);
    EXPECT_EQ(StatusText(), fits);
    EXPECT_TRUE(boxes.empty());

    // The first message still stands on the row with its flag set. Without this clear, the empty
    // row and the flag of 0 checked below could not show that the box route leaves both alone.
    r3270::MsgShownClear(session);
    const std::string tooLong = std::string(cols, 'b') + "c";
    MsgOut(session, tooLong.c_str(), 0, 0);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], tooLong);
    EXPECT_EQ(StatusText(), "");
    EXPECT_EQ(r3270::SessGetMsgShown(session), 0);
}

TEST_F(FrontEnd3270Test, BoxesBeforeStartUpWithAllPopupAndForSeveralLines)
{
    // Three causes of a box are switched on one at a time, and each is taken back before the next
    // message, so every box in the list has exactly one cause. The texts are all short, which
    // rules out width as a reason.
    SessSetReady(session, 0);
    MsgOut(session, "Profile line 3 ignored.", 0, 0);
    SessSetReady(session, 1);
    VarSetValue(session, "ZALLMSGPOPUP", "TRUE");
    MsgOut(session, "Every message pops up.", 0, 0);
    VarSetValue(session, "ZALLMSGPOPUP", "FALSE");
    MsgOut(session, "Two\nlines.", 0, 0);

    EXPECT_EQ(boxes, (std::vector<std::string>{"Profile line 3 ignored.", "Every message pops up.", "Two\nlines."}));
    EXPECT_EQ(StatusText(), "");
    EXPECT_EQ(r3270::SessGetMsgShown(session), 0);
}

// This program's messages have no popup flag: a core message sent with it
// (whatever its beep type) stands on the STATUS row like any other.
TEST_F(FrontEnd3270Test, TheCorePopupFlagMakesNoBox)
{
    constexpr struct {
        const char* text;
        int popup;
        int beep;
    } kCases[] = {
        {"In BROWSE, no modify allowed", 1, BEEP_EXCLAMATION},
        {"Sleep duration must be greater than 0 milliseconds.", 1, BEEP_ASTERISK},
        {"RYXService: 'FROB' not supported.", 1, BEEP_HAND},
        {"Not found.", 0, BEEP_EXCLAMATION},
    };
    for (const auto& c : kCases) {
        // Blanks the row and the flag on each pass; otherwise a flag of 1 might be left from the
        // case before.
        r3270::MsgShownClear(session);
        MsgOut(session, c.text, c.popup, c.beep);
        EXPECT_EQ(StatusText(), c.text);
        EXPECT_EQ(r3270::SessGetMsgShown(session), 1) << c.text;
    }
    EXPECT_TRUE(boxes.empty());
}

TEST_F(FrontEnd3270Test, MsgOutPopupAlwaysShowsABox)
{
    // This short text would fit the STATUS row if sent through MsgOut. MsgOutPopup bypasses the
    // routing by width, and the row stays empty.
    MsgOutPopup(session, "Acknowledge this.");
    EXPECT_EQ(boxes, std::vector<std::string>{"Acknowledge this."});
    EXPECT_EQ(StatusText(), "");
}

TEST_F(FrontEnd3270Test, ClearingTheFlagBlanksTheStatusRow)
{
    MsgOut(session, "Line 7 changed.", 0, 0);
    // Drops the dirty marks made so far, so that the dirty row found below must come from
    // MsgShownClear. The clear has to mark the row, or the old text would stay on the display.
    DlmDirtyClear(screen);
    r3270::MsgShownClear(session);
    EXPECT_EQ(r3270::SessGetMsgShown(session), 0);
    EXPECT_EQ(StatusText(), "");
    EXPECT_TRUE(DlmRowIsDirty(screen, DlmGetRows(screen)));
    // The core's clear of its message line ends up in the same place.
    MsgOut(session, "Again.", 0, 0);
    fe3270.MessageLineClear(session);
    EXPECT_EQ(StatusText(), "");
    EXPECT_EQ(r3270::SessGetMsgShown(session), 0);
}

TEST_F(FrontEnd3270Test, QuestionsCarryTheProgramCaptionByDefault)
{
    // The scenario answers every question with askAnswer and records it as "caption: text". A null
    // caption is therefore seen as RYX3270, while a given one such as "Copy" is kept.
    askAnswer = ANSWER_NO;
    EXPECT_EQ(fe3270.Ask(session, "Save changes?", nullptr, ASK_YES_NO_CANCEL), ANSWER_NO);
    EXPECT_EQ(fe3270.Ask(session, "Replace?", "Copy", ASK_YES_NO), ANSWER_NO);
    EXPECT_EQ(questions, (std::vector<std::string>{"RYX3270: Save changes?", "Copy: Replace?"}));
}

TEST_F(FrontEnd3270Test, PostedCommandIsQueuedAsAnOwnedCopy)
{
    // The count of 1 below needs a queue that starts empty.
    PostedCmds().Clear(session);
    char text[] = "DIALOG FIND";
    EXPECT_EQ(fe3270.RunCommand(session, text, 1), 0);
    text[0] = 'X'; // the caller's buffer may change at once
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0], "DIALOG FIND");
    EXPECT_EQ(PostedCmds().Count(session), 1);
    EXPECT_STREQ(PostedCmds().Peek(session), "DIALOG FIND");
    PostedCmds().Clear(session);

    // A text longer than the buffer is cut to 512 characters.
    const std::string longText(600, 'x');
    // 600 characters go in and 512 are left, measured with strlen, so the cut text still ends in a
    // terminator.
    r3270::PendingCmdSet(session, longText.c_str());
    EXPECT_EQ(strlen(SessPostBuffer(session)), 512u);
}

TEST_F(FrontEnd3270Test, ProgressUsesStatusRowAndHideKeepsAMessage)
{
    fe3270.ProgressShow(session, "Searching C:\\SRC\\A.TXT");
    EXPECT_EQ(StatusText(), "Searching C:\\SRC\\A.TXT");
    fe3270.ProgressText(session, "Searching C:\\SRC\\B.TXT");
    EXPECT_EQ(StatusText(), "Searching C:\\SRC\\B.TXT");
    fe3270.ProgressHide(session);
    EXPECT_EQ(StatusText(), "");

    // Here a message replaces the progress text before the hide. ProgressHide may blank the row
    // only while progress text stands on it; a plain blanking would wipe out the result the user
    // is meant to read.
    fe3270.ProgressShow(session, "Searching");
    MsgOut(session, "3 files searched.", 0, 0);
    fe3270.ProgressHide(session);
    EXPECT_EQ(StatusText(), "3 files searched.");
}

TEST_F(FrontEnd3270Test, FocusCommandLinePutsTheCursorOnTheCommandField)
{
    DlmObject* field = DlmObjectFind(screen, DLM_NAME_CMD_FIELD);
    ASSERT_NE(field, nullptr);
    // Moves the cursor away first, so that finding it on the field proves the call moved it.
    DlmSetCursor(screen, 10, 5);
    fe3270.FocusCommandLine(session);
    EXPECT_EQ(DlmGetCursorRow(screen), field->row);
    EXPECT_EQ(DlmGetCursorCol(screen), field->col);
}

TEST_F(FrontEnd3270Test, FrameKindsComeFromTheContextStack)
{
    // The stack is empty at this point, and that is reported as null, not as an empty string.
    // After the two pushes the later one, "menu", is on top and "task" lies below it.
    EXPECT_EQ(fe3270.TopFrameKind(session), nullptr);
    r3270::DlgStkPush(session, "task", "A.TXT");
    r3270::DlgStkPush(session, r3270::FRAME_MENU, "PRIMARY");
    EXPECT_STREQ(fe3270.TopFrameKind(session), "menu");
    EXPECT_STREQ(fe3270.PrevFrameKind(session), "task");
}

// --- A macro's DIALOG ---

// The panels of DIALOG's chain that end in no commit of their own: a
// macro's DIALOG of one of them starts it as DIALOG typed on the command
// row does. The palette chooser and the printer set-up are the system's
// boxes: recording stand-ins take their places.
class MacroDialog3270Test : public Panel3270Scenario {
protected:
    inline static int chooserRuns = 0;
    inline static int printerRuns = 0;

    // Counts the call and leaves the colour array unwritten.
    static bool RecordChooser(Session*, unsigned long[16])
    {
        chooserRuns++;
        return false;
    }
    static void RecordPrinterSetup(Session*) { printerRuns++; }

    void SetUp() override
    {
        Panel3270Scenario::SetUp();
        chooserRuns = 0;
        printerRuns = 0;
        r3270::PaletteChooserSet(RecordChooser);
        r3270::DialogChain3270SetLaunch("PRNSETUP", RecordPrinterSetup);
        VarSetValue(session, "ZPATH.FILEPROFILES", ShippedDistFolder("profiles").c_str());
    }
    // The editor and property sheet state is released while the session still exists, before the
    // base class tears down. The two hooks take no session, so they would stay in force for later
    // tests if they were not reset to null here.
    void TearDown() override
    {
        r3270::FpEditRelease(session);
        r3270::PropSheetRelease(session);
        r3270::PaletteChooserSet(nullptr);
        r3270::DialogChain3270SetLaunch("PRNSETUP", nullptr);
        Panel3270Scenario::TearDown();
    }

    // What a start of the panel left: the frame on top, the posted
    // commands, what the user was told, and the system boxes shown.
    std::string Seen(const std::function<void()>& start)
    {
        // Everything that Seen reports is emptied first, so two calls can be compared as strings.
        // A start that leaves only the dialog PSLIST gives "dialog PSLIST | chooser 0 printer 0".
        DlgStkPopAll(session);
        PostedCmds().Clear(session);
        posted.clear();
        boxes.clear();
        r3270::MsgShownClear(session);
        DlmSetStatusText(screen, "");
        chooserRuns = 0;
        printerRuns = 0;
        start();
        const DlgStkFrame* top = DlgStkTop(session);
        std::string seen = top != nullptr ? std::string(top->kind.c_str()) + " " + top->name.c_str() : "no frame";
        for (const std::string& text : posted)
            seen += " | posted " + text;
        for (const std::string& box : boxes)
            seen += " | box " + box;
        if (!StatusText().empty())
            seen += " | told " + StatusText();
        // Both counters are written even when they are 0, so an unwanted system box shows up as a
        // difference between two results.
        seen += " | chooser " + std::to_string(chooserRuns) + " printer " + std::to_string(printerRuns);
        return seen;
    }
};

// Each panel is started twice, once typed and once through the macro service, and the two
// summaries from Seen must be equal. The typed run is also checked against a known piece of text,
// because two equal failures would otherwise pass.
TEST_F(MacroDialog3270Test, StartsThePanelsWithoutACommitAsDialogTypedDoes)
{
    struct Case {
        const char* panel;
        bool editsProfile; // shows the file profile being edited
        const char* shows; // a piece of what DIALOG typed shows
    };
    const Case cases[] = {
        {"CLRPALETTE", false, "chooser 1"},
        {"FPRECFMF", true, "dialog PSLIST"},
        {"FPRECFMV", true, "dialog PSLIST"},
        {"PRNSETUP", false, "printer 1"},
        {"PSTLNEW", false, "dialog PSLIST"},
        {"UCMDNEW", false, "posted DIALOG USERCMD2"},
        {"VARNEW", false, "posted DIALOG VAREDIT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panel);
        EXPECT_FALSE(r3270::DialogCommitKnows(c.panel));
        auto prepare = [&] {
            if (c.editsProfile)
                EditProfileEditor()(session, "TXT");
        };
        const std::string typed = Seen([&] {
            // Preparing a profile panel may itself post commands. The queue and its record are
            // emptied afterwards, so that only what DIALOG posts is compared.
            prepare();
            PostedCmds().Clear(session);
            posted.clear();
            r3270::GlobalCmdExecute(session, (std::string("DIALOG ") + c.panel).c_str());
        });
        EXPECT_NE(typed.find(c.shows), std::string::npos) << typed;
        const std::string byMacro = Seen([&] {
            prepare();
            PostedCmds().Clear(session);
            posted.clear();
            // The service reports through this buffer; it must still be empty after a start that
            // worked.
            char result[SERVICE_RESULT_SIZE] = "";
            r3270::RYXService(session, "DIALOG", result, c.panel, nullptr);
            EXPECT_STREQ(result, "");
        });
        EXPECT_EQ(byMacro, typed);
        EXPECT_EQ(byMacro.find("not available"), std::string::npos) << byMacro;
    }
}

// Every panel that ends in a commit has its handler once the front end is
// made: no commit of the chain can fall through.
TEST_F(MacroDialog3270Test, EveryCommitOfTheChainHasItsHandler)
{
    // The row with an empty name ends the chain. Panels without a commit are skipped, as they need
    // no handler.
    for (int i = 0; r3270::DialogNameChain3270[i].name[0] != '\0'; i++) {
        const char* name = r3270::DialogNameChain3270[i].name;
        if (r3270::DialogCommitKnows(name)) {
            EXPECT_TRUE(r3270::DialogCommitHasHandler(name)) << name;
        }
    }
    // These names are asked for directly. COPY and RENAME, for example, are not names of the
    // chain, so the loop above does not reach them.
    for (const char* name : {"COPY", "COPYMANY", "RENAME", "PROPERTY"})
        EXPECT_TRUE(r3270::DialogCommitHasHandler(name)) << name;
}

} // namespace
