// The font dialogs: sizes and styles offered per face, the lists of the
// FONT dialog for a context, what its buttons store and apply, and the
// dialog run with real keys.
#include "gui/dialogs/font_dialogs.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/memory.h"
#include "dialog_keys.h"
#include "gui/dialogs/dialog_cache.h"
#include "gui/dialogs/dialog_reply_fixture.h"
#include "support/test_files.h"

namespace {

using KeyScripts = std::vector<std::vector<KeyStep>>;

// Installs a fixed set of five faces, so the positions expected in the lists do not depend on the
// fonts of the machine.
class FontDialogsTest : public DialogReplyTest {
protected:
    void SetUp() override
    {
        DialogReplyTest::SetUp();
        for (const char* face : {"Terminal", "Courier", "Fixedsys", "Courier New", "Lucida Console"})
            FontFaceListInsert(session, face);
    }
    void TearDown() override
    {
        // The face list is freed while the session it belongs to still exists; the base teardown
        // follows.
        FontFaceListFree(session);
        DialogReplyTest::TearDown();
    }
    // A list is kept as numbered variables: stem.0 holds the count and the entries run from
    // stem.1. A count of 0 gives an empty vector.
    std::vector<std::string> List(const std::string& stem)
    {
        std::vector<std::string> entries;
        int count = VarGetInt(session, (stem + ".0").c_str());
        for (int i = 1; i <= count; i++)
            entries.push_back(Var(stem + "." + std::to_string(i)));
        return entries;
    }
};

TEST_F(FontDialogsTest, SizesAndStylesPerFace)
{
    struct Case {
        const char* face;
        std::vector<int> sizes;
        bool styles;
    };
    // Upper and lower case count in a face name: "Fixedsys" has the single size 11 and no styles,
    // while "FixedSys" gets the sizes 6 to 14 and styles. Consolas is not among the installed
    // faces and still gets sizes, so the offer goes by the name alone.
    const Case cases[] = {
        {"Courier", {10, 12, 15}, true},
        {"Fixedsys", {11}, false},
        {"FixedSys", {6, 7, 8, 9, 10, 11, 12, 13, 14}, true},
        {"Terminal", {6, 9, 12, 14}, true},
        {"MS LineDraw", {8, 9, 10, 11, 12, 13, 14}, false},
        {"Consolas", {6, 7, 8, 9, 10, 11, 12, 13, 14}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.face);
        // The index into the flags is the size itself, so 16 entries reach just to 15, the largest
        // size of Courier.
        int flags[16];
        FontSizesOffer(session, c.face, flags);
        std::vector<int> sizes;
        for (int i = 0; i < 16; i++)
            if (flags[i])
                sizes.push_back(i);
        EXPECT_EQ(sizes, c.sizes);
        EXPECT_EQ(FontHasStyles(c.face), c.styles);
    }
}

TEST_F(FontDialogsTest, FacesAreKeptOnceInByteOrder)
{
    // Courier is already there from the setup and must not appear twice. The setup inserts the
    // faces out of order, so the sorted result is the work of the insertion.
    FontFaceListInsert(session, "Courier");
    EXPECT_EQ(FontFaceList(session),
              (std::vector<std::string>{"Courier", "Courier New", "Fixedsys", "Lucida Console", "Terminal"}));
}

TEST_F(FontDialogsTest, ListsFollowTheContextAndTheCurrentFont)
{
    // The value reads face, size, weight, slant. Courier New is second of the sorted faces, 12 is
    // fifth of its sizes 8, 9, 10, 11, 12, 14, and Bold is second of the weights, which gives the
    // selections 2, 5 and 2.
    Set("ZFONT.EDIT", "Courier New,12,Bold,Normal");
    // An empty original lets the fill save the current font there, so that a cancel can bring it
    // back.
    Set("ZFONT.EDIT.ORIGINAL", "");
    FontDialogFill(session, "EDIT");
    EXPECT_EQ(Var("Font.CurrentFont"), "Current EDIT font: Courier New,12");
    EXPECT_EQ(Var("ZFONT.EDIT.ORIGINAL"), "Courier New,12,Bold,Normal");
    EXPECT_EQ(List("Font.Face").size(), 5u);
    EXPECT_EQ(Var("Font.Face.Select"), "2");
    EXPECT_EQ(List("Font.Size"), (std::vector<std::string>{"8", "9", "10", "11", "12", "14"}));
    EXPECT_EQ(Var("Font.Size.Select"), "5");
    EXPECT_EQ(List("Font.Weight"), (std::vector<std::string>{"Normal", "Bold"}));
    EXPECT_EQ(Var("Font.Weight.Select"), "2");

    Set("ZFONT.DIALOG", "Missing Face,10");
    FontDialogFill(session, "DIALOG");
    std::vector<std::string> faces = List("Font.Face");
    EXPECT_EQ(std::count(faces.begin(), faces.end(), "Terminal"), 0) << "no Terminal for dialogs";
    EXPECT_EQ(Var("Font.Face.Select"), "1") << "a face not installed preselects the first";
    EXPECT_EQ(List("Font.Weight"), std::vector<std::string>{"Normal"});
    EXPECT_EQ(List("Font.Slant"), std::vector<std::string>{"Normal"});
}

TEST_F(FontDialogsTest, SelectStoresAndAppliesAndOtherButtonsOnlyStore)
{
    Set("ZFONTCONTEXT", "PRINT");
    Set("ZFONT.PRINT", "Courier,10");
    Set("ZFONT.PRINT.ORIGINAL", "");
    FontDialogFill(session, "PRINT");
    // The selections are positions, not values: face 1 is Courier, size 2 of its 10, 12, 15 is 12,
    // weight 2 is Bold and slant 1 is Normal.
    Set("Font.Face.Select", "1");
    Set("Font.Size.Select", "2");
    Set("Font.Weight.Select", "2");
    Set("Font.Slant.Select", "1");
    DialogOnStack("FONT");
    Set("Font.BtnPushed", "Select");
    DlgFontReply(session);
    EXPECT_EQ(Var("ZFONT.PRINT"), "Courier,12,Bold,Normal");
    // Select makes the choice final, so the original saved by the fill is dropped.
    EXPECT_EQ(Var("ZFONT.PRINT.ORIGINAL"), "");
    EXPECT_EQ(StackKinds(), "task");

    // Filling again saves the font just selected as the new original and preselects its weight, so
    // only the size has to be changed for the second reply.
    FontDialogFill(session, "PRINT");
    DialogOnStack("FONT");
    Set("Font.BtnPushed", "Whatever");
    Set("Font.Size.Select", "1");
    DlgFontReply(session);
    EXPECT_EQ(Var("ZFONT.PRINT"), "Courier,10,Bold,Normal");
    EXPECT_EQ(Var("ZFONT.PRINT.ORIGINAL"), "Courier,12,Bold,Normal") << "kept for a later cancel";
}

TEST_F(FontDialogsTest, DefaultTellsTheContextOrTheDialogFontMessage)
{
    Set("ZFONTCONTEXT", "PRINT");
    DialogOnStack("FONT");
    Set("Font.BtnPushed", "Default");
    DlgFontReply(session);
    EXPECT_EQ(fe.LastMessage(), "Default font 'Courier,10,Normal,Normal' selected for context PRINT.");
    EXPECT_EQ(Var("ZFONT.PRINT"), "Courier,10,Normal,Normal");

    Set("ZFONTCONTEXT", "DIALOG");
    DialogOnStack("FONT");
    // The button variable still holds "Default" from the first reply, so this one takes the same
    // path for the other context.
    DlgFontReply(session);
    EXPECT_EQ(fe.LastMessage(),
              "Dialog font 'Courier,10,Normal,Normal' selected.\n\nFile List will not adopt this font until RYX "
              "terminates.\n\nAll other dialogs will adopt this font immediately.");
    EXPECT_EQ(fe.messages.size(), 2u);
}

// The dialog on the test display: a change of face in its list presses
// Sync, which stores the face and shows the dialog again for it; ESC then
// restores the font the dialog started with, nothing having been applied.
TEST_F(FontDialogsTest, AChangeOfFacePressesSync)
{
    Set("ZPATH.DIALOGS", ShippedDistFolder("ryxgui/dialogs"));
    Set("ZCACHE.DIALOGS", "TRUE");
    Set("ZFONT.DIALOG", "Courier,10");
    SessSetDlgCharWidth(session, 8);
    SessSetDlgLineHeight(session, 16);
    Set("ZFONTCONTEXT", "PRINT");
    Set("ZFONT.PRINT", "Courier,10,Normal,Normal");
    Set("ZFONT.PRINT.ORIGINAL", "");
    DlgStkPush(session, FRAME_TASK, "task");
    // Each inner list serves one showing of the dialog. Down moves from Courier to Courier New,
    // which closes the dialog and shows it again, and ESC is then meant for the second showing.
    DialogKeys keys(KeyScripts{{Key(VK_DOWN)}, {Key(VK_ESCAPE)}});
    DlgFont(session);
    keys.Finish();
    EXPECT_FALSE(keys.LeftOpen());
    // ESC has put the old font back by now, so this text is the only trace that the dialog was
    // shown for the new face.
    EXPECT_EQ(Var("Font.CurrentFont"), "Current PRINT font: Courier New,10") << "shown again for the new face";
    EXPECT_EQ(Var("ZFONT.PRINT"), "Courier,10,Normal,Normal");
    EXPECT_EQ(Var("ZFONT.PRINT.ORIGINAL"), "");
    EXPECT_EQ(StackKinds(), "task");
    // The dialogs are freed before the cache that held them, and the session must not keep
    // pointing to one of them.
    DlgCacheFreeAll(session);
    MemFree(DlgCacheOf(session));
    SessSetCurDialog(session, nullptr);
}

} // namespace
