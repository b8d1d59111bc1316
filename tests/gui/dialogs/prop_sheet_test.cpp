// Property sheets: adding typed properties with their refusals, the rows
// the sheet lists, the operations of its reply, and the editors run on the
// test display with real keys.
#include "gui/dialogs/prop_sheet.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/variables.h"
#include "dialog_keys.h"
#include "gui/frame_fakes.h"
#include "gui/dialogs/dialog_cache.h"
#include "support/test_files.h"

namespace {

using KeyScripts = std::vector<std::vector<KeyStep>>;

class PropSheetTest : public GuiFrameTest {
protected:
    PropSheet* sheet = nullptr;

    void SetUp() override
    {
        GuiFrameTest::SetUp();
        if (SessVarStore(session) == nullptr)
            SessSetVarStore(session, VarStoreCreate());
        VarSetValue(session, "ZPATH.DIALOGS", ShippedDistFolder("ryxgui/dialogs").c_str());
        VarSetValue(session, "ZCACHE.DIALOGS", "TRUE");
        VarSetValue(session, "ZFONT.DIALOG", "Courier,10");
        SessSetDlgCharWidth(session, 8);
        SessSetDlgLineHeight(session, 16);
        DlgStkPush(session, FRAME_TASK, "task");
        sheet = PropSheetCreate(session, "Options", "RYX.HLP", "Options");
    }
    void TearDown() override
    {
        PropSheetFree(session, sheet);
        DlgCacheFreeAll(session);
        MemFree(DlgCacheOf(session));
        SessSetCurDialog(session, nullptr);
        GuiFrameTest::TearDown();
    }

    std::string Item(int n)
    {
        char buffer[200];
        PropSheetGetItem(session, sheet, buffer, sizeof buffer, n);
        return buffer;
    }
    std::string Changed()
    {
        char buffer[200];
        PropSheetChangedList(session, sheet, buffer, sizeof buffer);
        return buffer;
    }
};

TEST_F(PropSheetTest, AddingPropertiesChecksNamesTypesAndValues)
{
    struct Case {
        const char* name;
        const char* spec;
        const char* value;
        int result;
        const char* stored;  // the item afterwards, or the message
    };
    const std::string longName(32, 'n');
    const std::string longValue(96, 'v');
    const std::string hugeChoice = "CHOICE,a," + std::string(48, 'c');
    const Case cases[] = {
        {"Width", "number,1,64000", "80", 0, "Width=80"},
        {"Depth", "NUMBER,1, 99", "200", 0, "Depth=200"}, // the range is not checked here
        {"Title", "STRING", "", 0, "Title="},
        {"Kind", "OUTPUT", "fixed", 0, "Kind=fixed"},
        {"Wrap", "BOOL", "TRUE", 0, "Wrap=TRUE"},
        {"Colour", "CHOICE,Red, Green Blue", "Blue", 0, "Colour=Blue"},
        {"Shade", "CHOICE,Light,Dark", "Grey", 0, "Shade=Light"},
        {"Many", "CHOICE,a,b,c,d,e,f,g,h,i,j", "j", 0, "Many=a"}, // eight kept
        {"Width", "STRING", "x", -1, "PropertyAdd: duplicate property: Width"},
        {longName.c_str(), "STRING", "x", -1, "PropertyAdd: name too long: nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn"},
        {"Long", "STRING", longValue.c_str(), -1, nullptr},
        {"Bad", "LIST", "x", -1, "PropertyAdd: unknown property type or missing required parameters,\n\n'LIST'"},
        {"One", "NUMBER,5", "5", -1, "PropertyAdd: for NUMBER, min and max values are required."},
        {"Minus", "NUMBER,-1,5", "5", -1, "PropertyAdd: for NUMBER, min or max value is invalid."},
        {"Word", "NUMBER,1,5", "five", -1, "PropertyAdd: invalid NUMBER value, must be integer,\n\n'five'"},
        {"Flag", "BOOL", "yes", -1, "PropertyAdd: invalid BOOL value, must be TRUE or FALSE,\n\n'yes'"},
        {"Huge", hugeChoice.c_str(), "a", -1, nullptr},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fe.messages.clear();
        EXPECT_EQ(PropertyAdd(session, sheet, c.name, c.spec, c.value), c.result);
        if (c.result == 0) {
            EXPECT_EQ(Item(++n), c.stored);
            EXPECT_TRUE(fe.messages.empty());
        } else {
            ASSERT_EQ(fe.messages.size(), 1u);
            if (c.stored != nullptr) {
                EXPECT_EQ(fe.messages[0].text, c.stored);
            }
            EXPECT_EQ(fe.messages[0].popup, 1);
        }
    }
    EXPECT_EQ(Item(n + 1), "");
    EXPECT_EQ(Changed(), "");
}

TEST_F(PropSheetTest, RowsPadTheNamesAndShowNoneForAnEmptyString)
{
    PropertyAdd(session, sheet, "Name", "STRING", "");
    PropertyAdd(session, sheet, "LongerName", "NUMBER,1,9", "3");
    char row[200];
    EXPECT_EQ(PropSheetNameWidth(sheet), 10);
    auto* first = static_cast<Property*>(SListNext(&sheet->properties));
    PropSheetRow(first, 10, row, sizeof row);
    EXPECT_STREQ(row, "Name         NONE");
    PropSheetRow(static_cast<Property*>(SListNext(first)), 10, row, sizeof row);
    EXPECT_STREQ(row, "LongerName   3");
    EXPECT_STREQ(sheet->title.c_str(), "Options (dbl-click on item to edit it)");
}

TEST_F(PropSheetTest, ReplyOperations)
{
    PropertyAdd(session, sheet, "Kind", "OUTPUT", "fixed");
    VarSetValue(session, "PropSheet.Popup.Reply", "");
    VarSetValue(session, "PropSheet.BtnPushed", "OK");
    EXPECT_EQ(PropertSheet(session, sheet), 1);

    VarSetValue(session, "PropSheet.BtnPushed", "Edit");
    VarSetValue(session, "PropSheet.List.Reply.0", "0");
    EXPECT_EQ(PropertSheet(session, sheet), 0);
    EXPECT_EQ(fe.LastMessage(), "Select a property before clicking on 'Edit'");

    VarSetValue(session, "PropSheet.Popup.Reply", "Edit");
    VarSetValue(session, "PropSheet.BtnPushed", "OK");
    VarSetValue(session, "PropSheet.List.Reply.0", "1");
    VarSetValue(session, "PropSheet.List.Reply.1", "Kind       fixed");
    EXPECT_EQ(PropertSheet(session, sheet), 0);
    EXPECT_EQ(fe.LastMessage(), "Property 'Kind' is read-only, it can not be edited.");

    VarSetValue(session, "PropSheet.Popup.Reply", "Zap");
    EXPECT_EQ(PropertSheet(session, sheet), 0);
    EXPECT_EQ(fe.LastMessage(), "PropertSheet: unknown operation requested: ZAP");

    // A run that named no button (Enter, a commit) is the default button,
    // Edit, never an unknown operation of no name.
    VarSetValue(session, "PropSheet.Popup.Reply", "");
    VarSetValue(session, "PropSheet.BtnPushed", "");
    VarSetValue(session, "PropSheet.List.Reply.0", "0");
    EXPECT_EQ(PropertSheet(session, sheet), 0);
    EXPECT_EQ(fe.LastMessage(), "Select a property before clicking on 'Edit'");
    VarSetValue(session, "PropSheet.List.Reply.0", "1");
    EXPECT_EQ(PropertSheet(session, sheet), 0);
    EXPECT_EQ(fe.LastMessage(), "Property 'Kind' is read-only, it can not be edited.");
}

// The sheet run by keys: Enter edits the selected row (Edit is the default
// button), each editor's answer comes back into the sheet.
TEST_F(PropSheetTest, EditorsChangeValuesAndOkKeepsThem)
{
    PropertyAdd(session, sheet, "Width", "NUMBER,8,64000", "80");
    PropertyAdd(session, sheet, "Title", "STRING", "old");
    PropertyAdd(session, sheet, "Wrap", "BOOL", "FALSE");
    const std::vector<KeyStep> okButton = {Key(VK_TAB), Key(VK_SPACE)};
    DialogKeys keys({
        // The list opens with its caret on the first row and nothing
        // selected: the first Down selects that row.
        {Key(VK_DOWN), Key(VK_RETURN)},                             // sheet: edit Width
        {Type("7"), Key(VK_RETURN)},                                // below the minimum
        {Key(VK_DOWN), Key(VK_RETURN)},                             // sheet again: edit Width
        {Type("120"), Key(VK_RETURN)},                              // accepted
        {Key(VK_DOWN), Key(VK_DOWN), Key(VK_RETURN)},               // sheet: edit Title
        {Key(VK_DELETE, true), Key(VK_RETURN)},                     // emptied
        {Key(VK_DOWN), Key(VK_DOWN), Key(VK_DOWN), Key(VK_RETURN)}, // sheet: edit Wrap
        {Key(VK_UP), Key(VK_RETURN)},                 // TRUE
        okButton,                                     // sheet: OK
    });
    PropSheetRun(session, sheet);
    keys.Finish();
    EXPECT_FALSE(keys.LeftOpen());
    EXPECT_TRUE(fe.HasMessage("Property 'Width' less than minimum allowed."));
    EXPECT_EQ(Item(1), "Width=120");
    EXPECT_EQ(Item(2), "Title=");
    EXPECT_EQ(Item(3), "Wrap=TRUE");
    EXPECT_EQ(Changed(), "1 2 3 ");
    EXPECT_STREQ(VarGetValue(session, "PropSheet.List.3"), "Wrap       TRUE");
    EXPECT_STREQ(VarGetValue(session, "PropSheet.List.2"), "Title      NONE");
    EXPECT_EQ(StackKinds(), "dialog,task");
}

TEST_F(PropSheetTest, EscapeFromTheSheetDropsEveryChange)
{
    PropertyAdd(session, sheet, "Title", "STRING", "old");
    DialogKeys keys({
        {Key(VK_DOWN), Key(VK_RETURN)},
        {Type("new"), Key(VK_RETURN)},
        {Key(VK_ESCAPE)},
    });
    PropSheetRun(session, sheet);
    keys.Finish();
    EXPECT_FALSE(keys.LeftOpen());
    EXPECT_EQ(Item(1), "Title=new");
    EXPECT_EQ(Changed(), "");
}

// F1 on the sheet opens the sheet's topic, F1 in an editor the same topic
// at the property's entry; the help starts at once and the sheet's frame
// stays under the sheet until the user leaves it.
TEST_F(PropSheetTest, HelpOpensTheSheetsTopicAndKeepsItsFrame)
{
    VarSetValue(session, "ZPATH.HELP", "C:\\ryx\\help");
    PropertyAdd(session, sheet, "Width", "NUMBER,8,64000", "80");
    DialogKeys keys(KeyScripts{
        {Key(VK_F1)},                   // sheet: its help
        {Key(VK_DOWN), Key(VK_RETURN)}, // sheet again: edit Width
        {Key(VK_F1)},                   // number editor: the entry of Width
        {Key(VK_ESCAPE)},               // sheet again: leave it
    });
    PropSheetRun(session, sheet);
    keys.Finish();
    EXPECT_FALSE(keys.LeftOpen());
    EXPECT_EQ(StackKinds(), "dialog,task");
    RunPosted();
    EXPECT_EQ(StackKinds(), "dialog,task");
    EXPECT_FALSE(HasMessage("There is no context specific help for dialog 'PROPSHEET'.\n"));
    const std::string file = "/BC:\\ryx\\help\\RYX.HLP /s'FIND \"TOPIC: Options\"";
    const std::vector<std::string> tails = {file + ";.help;locate .help;up 1;reset;cursor'",
                                            file + ";FIND C\" Width\";reset;cursor'"};
    ASSERT_EQ(view.started.size(), tails.size());
    for (size_t i = 0; i < tails.size(); i++) {
        const std::string& line = view.started[i];
        EXPECT_TRUE(line.size() >= tails[i].size() && line.compare(line.size() - tails[i].size(), std::string::npos,
                                                                   tails[i]) == 0)
            << line;
    }
}

} // namespace

namespace {

// A number too long for any integer is above the maximum, not a wrapped
// value; an empty text may not be null.
TEST_F(PropSheetTest, NumberEditorRefusesTooLargeAndEmptyTexts)
{
    PropertyAdd(session, sheet, "Width", "NUMBER,8,64000", "80");
    DialogKeys keys({
        {Key(VK_DOWN), Key(VK_RETURN)},
        {Type("99999999999999999999"), Key(VK_RETURN)},
        {Key(VK_DOWN), Key(VK_RETURN)},
        {Key(VK_DELETE, true), Key(VK_RETURN)},
        {Key(VK_ESCAPE)},
    });
    PropSheetRun(session, sheet);
    keys.Finish();
    EXPECT_FALSE(keys.LeftOpen());
    EXPECT_TRUE(fe.HasMessage("Property 'Width' greater than maximum allowed."));
    EXPECT_TRUE(fe.HasMessage("Property 'Width' may not be null."));
    EXPECT_EQ(Item(1), "Width=80");
}

} // namespace
