// The menu panels of ryx3270: the menu file reader and its messages, the
// cache, the panel on the character screen, option entry, jump options,
// the primary menu and its title, PFSHOW, and the menu files shipped in
// dist/menus.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "core/session.h"
#include "core/variables.h"
#include "panel3270/frame/colour_pairs_3270.h"
#include "panel3270/frame/context_3270.h"
#include "panel3270/frame/global_cmd_3270.h"
#include "panel3270/frame/menu_panels.h"
#include "panel3270/frame/screen_model.h"
#include "shell/frame_stack.h"
#include "support/screen_session_3270.h"
#include "support/test_files.h"

namespace {

// Drives the menu panels on a real screen model: a test writes menu files into a scratch folder,
// loads a menu or types an option, and checks rows, frame stack, cache and message. SetUp points
// the menu path at that folder and switches the cache on, so a changed file is not seen until its
// entry is freed or the cache is off. Commands meant for the program's window wait in a queue
// until RunPosted runs them. The last tests read the shipped menus and check that their commands
// and the jump options name things the program knows.
class MenuPanelsTest : public Screen3270Scenario {
protected:
    ScratchDir dir;

    void SetUp() override
    {
        Screen3270Scenario::SetUp();
        VarSetValue(session, "ZPATH.MENUS", dir.path().c_str());
        VarSetValue(session, "ZCACHE.MENUS", "TRUE");
        VarSetValue(session, "ZMENUSTYLE", "Legacy");
        VarSetValue(session, "ZPFSHOW", "FALSE");
    }
    void TearDown() override
    {
        // The queue and the cache are emptied through the session, so both steps must come before
        // the base class tears it down.
        PostedCmds().Clear(session);
        MenuCacheFree(session);
        Screen3270Scenario::TearDown();
    }

    void WriteMenu(const std::string& name, const std::string& text) { dir.Write(name + ".mnu", text); }

    // The message of the last failure: the STATUS row, or the last box for
    // a text wider than the screen.
    std::string Message() const { return StatusText(); }

    // Types a text into the command field and presses the 3270 ENTER of
    // the menu panel.
    void Enter(const char* text)
    {
        DlmSetCommandField(screen, text);
        MenuOptionEnter(session);
    }
    // Runs the commands the program would have posted to its window.
    void RunPosted()
    {
        // A command may post another one while it runs; the loop goes on until the queue is empty,
        // so those are run as well.
        while (PostedCmds().RunNext(session)) {
        }
    }
    // Gives kind and name in one text, such as "menu:sub", so that a dialog and a menu of the same
    // name differ. An empty stack gives "none" in place of a null access.
    std::string TopName() const
    {
        const DlgStkFrame* top = DlgStkTop(session);
        return top != nullptr ? std::string(top->kind.c_str()) + ":" + top->name.c_str() : "none";
    }
    // The options of a menu share one object name, so they can be counted but not told apart by
    // it. The walk covers the whole screen, from row 1 to the last.
    int Count(const char* objectName) const
    {
        int n = 0;
        for (int row = 1; row <= DlmGetRows(screen); row++)
            for (DlmObject* o = DlmRowFirst(screen, row); o != nullptr; o = DlmObjectNext(o))
                if (strcmp(o->name, objectName) == 0)
                    n++;
        return n;
    }
};

// --- The reader ------------------------------------------------------------------

struct TitleCase {
    const char* file;
    const char* title;
};

TEST_F(MenuPanelsTest, TitleRecordForms)
{
    VarSetValue(session, "MYTITLE", "Title From A Variable");
    VarSetValue(session, "NOTHING", "");
    // An unquoted word ends at a blank, but the text of a variable is taken with its blanks. An
    // empty variable gives "?", whereas an empty title stays empty.
    const TitleCase cases[] = {
        {"title=Main Menu\n", "Main"},                      // keyword in any case, ends at a blank
        {"TITLE=Word,rest\n", "Word"},                      // or at a comma
        {"Title=\"Main Menu, quoted\"\n", "Main Menu, quoted"},
        {"Title=\"Open quote to the end\r\n", "Open quote to the end"},
        {"Title=&MYTITLE\n", "Title From A Variable"},
        {"Title=&MYTITLE, more\n", "Title From A Variable"},
        {"Title=&NOTHING\n", "?"},
        {"Title=\n", ""},
        {"", ""}, // an empty file: no title, no options, no message
    };
    for (const TitleCase& c : cases) {
        // The rows reuse one menu name. Without freeing the cache, the second row would get the
        // first row's title back.
        MenuCacheFree(session);
        DlgStkPopAll(session);
        WriteMenu("titles", c.file);
        ASSERT_TRUE(MenuDefLoad(session, "titles")) << c.file << " -> " << Message();
        EXPECT_EQ(std::string(MenuCurrent(session)->title), c.title) << c.file;
        EXPECT_EQ(MenuCurrent(session)->count, 0) << c.file;
        EXPECT_EQ(Message(), "") << c.file;
    }
}

TEST_F(MenuPanelsTest, TitleFromAVariableIsCutToItsRoom)
{
    // The value must outrun the room for the test to show a cut, which holds while MENU_TITLE_SIZE
    // is 120 or less. One place of the room goes to the closing null character.
    VarSetValue(session, "LONGTITLE", std::string(120, 'T').c_str());
    WriteMenu("long", "Title=&LONGTITLE\n");
    ASSERT_TRUE(MenuDefLoad(session, "long"));
    EXPECT_EQ(std::string(MenuCurrent(session)->title), std::string(MENU_TITLE_SIZE - 1, 'T'));
}

struct FaultCase {
    const char* file;
    const char* message;
};

TEST_F(MenuPanelsTest, FaultsNameTheMenuAndTheRecord)
{
    // The title is not counted, so the line after it is record 1. An option is one character: in
    // "12," the 2 stands where the comma is expected. A blank line ahead of the title is a fault,
    // while later blank lines are skipped.
    const FaultCase cases[] = {
        {"Menu without title\n1, V, A, cmd\n", "Menu bad, first record must be 'Title=...title...'"},
        {"\nTitle=late\n", "Menu bad, first record must be 'Title=...title...'"},
        {"Title=T\n12, Verb, Ann, cmd\n", "Menu bad, record 1, option must be followed by comma."},
        {"Title=T\n1 , Verb, Ann, cmd\n", "Menu bad, record 1, option must be followed by comma."},
        {"Title=T\n, Verb, Ann, cmd\n", "Menu bad, record 1, option required."},
        {"Title=T\n1, Verb\n", "Menu bad, record 1, verb must be followed by comma."},
        {"Title=T\n1, , Ann, cmd\n", "Menu bad, record 1, verb required."},
        {"Title=T\n1, \"Verb\" x, Ann, cmd\n", "Menu bad, record 1, verb must be followed by comma."},
        {"Title=T\n1, Verb, Ann\n", "Menu bad, record 1, annotation must be followed by comma."},
        {"Title=T\n1, Verb, , cmd\n", "Menu bad, record 1, annotation required."},
        {"Title=T\n1, Verb, Ann,   \n", "Menu bad, record 1, primary command required."},
        {"Title=T\n1, Verb, Ann, \"\"\n", "Menu bad, record 1, primary command required."},
        // Empty and blank lines do not count as records.
        {"Title=T\n1, V, A, c\n\n   \n2, V, A, c\n\r\n3, V\n", "Menu bad, record 3, verb must be followed by comma."},
        // A verb longer than 31 characters cannot be followed by its comma.
        {"Title=T\n1, 0123456789012345678901234567890123, A, c\n",
         "Menu bad, record 1, verb must be followed by comma."},
    };
    for (const FaultCase& c : cases) {
        WriteMenu("bad", c.file);
        // An old message left on the status row could otherwise pass for the one expected here.
        DlmSetStatusText(screen, "");
        EXPECT_FALSE(MenuDefLoad(session, "bad")) << c.file;
        EXPECT_EQ(Message(), c.message) << c.file;
        // Nothing of the failed menu stays: no cache entry, no frame.
        EXPECT_EQ(MenuCacheFind(session, "bad"), nullptr) << c.file;
        EXPECT_EQ(DlgStkDepth(session), 0) << c.file;
    }
}

TEST_F(MenuPanelsTest, FieldsKeepCommasWhenQuotedAndTheCommandKeepsTheRest)
{
    // Blanks ahead of a field are skipped. The command is the last field and takes the rest of the
    // line, commas included, unless it is quoted: then it ends at the closing quote and the
    // remaining words are dropped.
    WriteMenu("fields", "Title=Fields\r\n"
                        "   a, \"Verb, with comma\", \"Annotation, too\", DIALOG FIND, ALL\r\n"
                        "B,Plain,Words,\"quoted, command\" ignored after\r\n"
                        "c,   Spaced,    Out,    menu next  \r\n");
    ASSERT_TRUE(MenuDefLoad(session, "fields")) << Message();
    const MenuDef* def = MenuCurrent(session);
    ASSERT_EQ(def->count, 3);
    EXPECT_STREQ(def->options[0].option, "A"); // upper-cased
    EXPECT_STREQ(def->options[0].verb, "Verb, with comma");
    EXPECT_STREQ(def->options[0].annotation, "Annotation, too");
    EXPECT_STREQ(def->options[0].command, "DIALOG FIND, ALL");
    EXPECT_STREQ(def->options[1].verb, "Plain");
    EXPECT_STREQ(def->options[1].command, "quoted, command");
    EXPECT_STREQ(def->options[2].option, "C");
    EXPECT_STREQ(def->options[2].verb, "Spaced");
    // Blanks at the end of an unquoted command stay; just the line end is removed.
    EXPECT_STREQ(def->options[2].command, "menu next  ");
}

// A line longer than the reader's room is one record cut to that room: its
// tail is neither read as a record of its own nor counted in the messages.
TEST_F(MenuPanelsTest, OverlongLinesAreCutNotSplitIntoRecords)
{
    const std::string tail = "9, Hidden, Option, exit";
    // The filler alone is as long as the room, so the tail lies beyond it in both long lines. Read
    // as a record of its own, it would be a valid option 9.
    const std::string longTitle = "Title=" + std::string(MENU_LINE_MAX, 'T') + tail;
    const std::string longOption = "1, Verb, Ann, menu x" + std::string(MENU_LINE_MAX, ' ') + tail;
    WriteMenu("overlong", longTitle + "\n" + longOption + "\n2, Second, Ann, menu y\n");
    ASSERT_TRUE(MenuDefLoad(session, "overlong")) << Message();
    const MenuDef* def = MenuCurrent(session);
    EXPECT_EQ(std::string(def->title), std::string(MENU_TITLE_SIZE - 1, 'T'));
    // Tails taken for records would make this more than 2.
    ASSERT_EQ(def->count, 2);
    EXPECT_STREQ(def->options[0].option, "1");
    EXPECT_STREQ(def->options[1].option, "2");
    EXPECT_STREQ(def->options[1].verb, "Second");

    // A fault after an over-long line names the record as the file has it.
    MenuCacheFree(session);
    DlgStkPopAll(session);
    WriteMenu("overlong", "Title=T\n" + longOption + "\n2, Second\n");
    DlmSetStatusText(screen, "");
    EXPECT_FALSE(MenuDefLoad(session, "overlong"));
    // The faulty line is record 2; it would be 3 if the cut tail had been counted.
    EXPECT_EQ(Message(), "Menu overlong, record 2, verb must be followed by comma.");
}

std::string OptionLines(int n)
{
    const char* letters = "123456789ABCDEFGHIJKLMNOP";
    std::string text = "Title=Many\n";
    for (int i = 0; i < n; i++)
        text += std::string(1, letters[i]) + ", Verb" + std::to_string(i + 1) + ", Annotation, menu many\n";
    return text;
}

TEST_F(MenuPanelsTest, EighteenOptionsFitANineteenthIsRefused)
{
    WriteMenu("many", OptionLines(18));
    ASSERT_TRUE(MenuDefLoad(session, "many")) << Message();
    EXPECT_EQ(MenuCurrent(session)->count, 18);
    EXPECT_STREQ(MenuCurrent(session)->options[17].verb, "Verb18");

    // The accepted version has to leave both places first. In the cache it would answer the second
    // load, and on the stack it would spoil the check for depth 0.
    DlgStkPopAll(session);
    MenuCacheFree(session);
    WriteMenu("many", OptionLines(19));
    EXPECT_FALSE(MenuDefLoad(session, "many"));
    EXPECT_EQ(Message(), "Menu many, record 19, a menu holds at most 18 options.");
    EXPECT_EQ(MenuCacheFind(session, "many"), nullptr);
    EXPECT_EQ(DlgStkDepth(session), 0);
}

TEST_F(MenuPanelsTest, MissingFileAndOverlongNameChangeNothing)
{
    WriteMenu("shown", "Title=Shown\n1, Stay, On the screen, end\n");
    ASSERT_TRUE(MenuDefLoad(session, "shown"));
    // Kept to prove that neither failed load draws over the menu on the screen.
    const std::string row3 = RowText(3);

    EXPECT_FALSE(MenuDefLoad(session, "nosuch"));
    EXPECT_EQ(Message(), "Unable to open menu definition file nosuch.MNU");
    // The name has 31 characters, one more than allowed, and is refused with a message of its own
    // instead of the one for a missing file.
    EXPECT_FALSE(MenuDefLoad(session, "a_menu_name_of_thirty_one_chars"));
    EXPECT_EQ(Message(), "Menu name a_menu_name_of_thirty_one_chars is longer than 30 characters.");

    EXPECT_EQ(RowText(3), row3);
    EXPECT_EQ(TopName(), "menu:shown");
    EXPECT_EQ(DlgStkDepth(session), 1);
    EXPECT_EQ(std::string(MenuCurrent(session)->name), "shown");
}

// --- The cache -------------------------------------------------------------------

TEST_F(MenuPanelsTest, CacheKeepsTheFirstVersionUntilFreedUnlessSwitchedOff)
{
    WriteMenu("cached", "Title=First\n");
    ASSERT_TRUE(MenuDefLoad(session, "cached"));
    WriteMenu("cached", "Title=Second\n");
    // The load succeeds without looking at the changed file: the cached version answers.
    ASSERT_TRUE(MenuDefLoad(session, "cached"));
    EXPECT_STREQ(MenuCurrent(session)->title, "First");

    // A display font change frees the cache: the file is read again.
    MenuCacheFree(session);
    // Freeing the cache also takes away the current definition, so a pointer obtained from
    // MenuCurrent must not be used afterwards.
    EXPECT_EQ(MenuCurrent(session), nullptr);
    ASSERT_TRUE(MenuDefLoad(session, "cached"));
    EXPECT_STREQ(MenuCurrent(session)->title, "Second");

    VarSetValue(session, "ZCACHE.MENUS", "FALSE");
    WriteMenu("cached", "Title=Third\n");
    ASSERT_TRUE(MenuDefLoad(session, "cached"));
    EXPECT_STREQ(MenuCurrent(session)->title, "Third");
    int entries = 0;
    // The count starts behind the list head. With the cache off the new version replaces the entry
    // of that name; a second entry would give 2.
    for (void* n = SListNext(r3270::SessGetMenuCache(session)); n != nullptr; n = SListNext(n))
        entries++;
    EXPECT_EQ(entries, 1);

    // The dropped menu is the one being shown, so there is no current definition any more.
    MenuCacheDrop(session, "cached");
    EXPECT_EQ(MenuCacheFind(session, "cached"), nullptr);
    EXPECT_EQ(MenuCurrent(session), nullptr);
}

// --- The panel -------------------------------------------------------------------

TEST_F(MenuPanelsTest, PanelShowsOneOptionPerRowInColumns)
{
    WriteMenu("panel", "Title=\"The Panel\"\n"
                       "1, View, Look at files, open\n"
                       "2, Utilities, Tools, menu pan3\n");
    // An object of an earlier panel, placed in the body so that its absence later proves the body
    // was cleared.
    DLMAddObj(screen, "OLDPANEL", "left over", nullptr, DLM_STATIC, 6, 3, 9, 9, 7, 0);
    ASSERT_TRUE(MenuDefLoad(session, "panel"));

    EXPECT_EQ(RowText(1).substr(0, 12), " OPTION ===>");
    EXPECT_EQ(RowText(2), "");
    // Widest verb 9: verbs at column 5, annotations at column 16.
    EXPECT_EQ(RowText(3), " 1  View       Look at files");
    EXPECT_EQ(RowText(4), " 2  Utilities  Tools");
    EXPECT_EQ(RowText(5), "");
    EXPECT_EQ(DlmObjectFind(screen, "OLDPANEL"), nullptr);
    // Each body row has one such object, whether or not an option stands on it.
    EXPECT_EQ(Count(MENU_NAME_NULLROW), DlmGetBodyRows(screen));
    EXPECT_EQ(Count(MENU_NAME_OPTION), 2);

    DlmObject* button = DlmObjectFind(screen, MENU_NAME_OPTION);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->type, DLM_BUTTON);
    // The button carries its option character, the same text a user would type into the command
    // field.
    EXPECT_STREQ(button->action, "1");
    EXPECT_EQ(button->foreground, ColourElementFg(session, DLM_COLOUR_DIALOG_BUTTON));
    EXPECT_EQ(button->background, ColourElementBg(session, DLM_COLOUR_DIALOG_BUTTON));
    DlmObject* annotation = DlmObjectFind(screen, MENU_NAME_ANNOTATION);
    ASSERT_NE(annotation, nullptr);
    // The verbs begin at column 5, the longest takes 9 cells and 2 blanks follow: 5 + 9 + 2 = 16.
    // The shorter verb in row 3 is padded to the same column.
    EXPECT_EQ(annotation->col, 16);
    EXPECT_EQ(annotation->col + annotation->displayWidth - 1, DlmGetCols(screen)); // to the last column
    EXPECT_EQ(annotation->foreground, ColourElementFg(session, DLM_COLOUR_DIALOG_LABEL));

    EXPECT_EQ(TopName(), "menu:panel");
    EXPECT_STREQ(MenuCurrent(session)->title, "The Panel");
    // The cursor has to wait in the command field, so that an option can be typed at once.
    DlmObject* field = DlmObjectFind(screen, DLM_NAME_CMD_FIELD);
    EXPECT_EQ(DlmGetCursorRow(screen), field->row);
    EXPECT_EQ(DlmGetCursorCol(screen), field->col);
}

TEST_F(MenuPanelsTest, OptionsBeyondTheBodyRowsAreNotShown)
{
    // The old screen goes before the member is set to the new one; the helpers read that member,
    // so it must not keep the freed pointer.
    DlmScreenDestroy(screen);
    screen = DlmScreenBuild(session, kCols * kCellWidth, 10 * kCellHeight, kCellWidth, kCellHeight, nullptr);
    ASSERT_NE(screen, nullptr);
    const int bodyRows = DlmGetBodyRows(screen);
    // These two guards keep the test meaningful: there must be room for at least one option, and
    // fewer rows than the twelve options.
    ASSERT_GE(bodyRows, 3);
    ASSERT_LT(bodyRows - 1, 12);
    WriteMenu("many", OptionLines(12));
    ASSERT_TRUE(MenuDefLoad(session, "many"));
    // Rows 3 to the last body row: body rows - 1 options.
    EXPECT_EQ(Count(MENU_NAME_OPTION), bodyRows - 1);
    // Option n stands on row n + 2. With 8 body rows the last one shown is option 7 on row 9,
    // reading " 7  Verb7", which is 8 + 1 characters. This works up to 9 options, as the tenth has
    // the character A and not 10.
    const std::string last = std::to_string(bodyRows - 1);
    EXPECT_EQ(RowText(bodyRows + 1).substr(0, 8 + last.size()), " " + last + "  Verb" + last);
}

// A window made very narrow still shows what of each option fits, with no
// message about objects that would have no width.
TEST_F(MenuPanelsTest, NarrowScreenShowsWhatFitsWithoutMessages)
{
    WriteMenu("wide", "Title=\"Wide\"\n1, A rather long verb, \"and an annotation that needs many cells\", top\n");
    for (int cols : {40, 22, 6, 4, 3}) {
        DlmScreenDestroy(screen);
        screen = DlmScreenBuild(session, cols * kCellWidth, 12 * kCellHeight, kCellWidth, kCellHeight, nullptr);
        ASSERT_NE(screen, nullptr) << cols;
        // Emptied after the screen is built, so the check below sees just the messages of drawing
        // the menu.
        boxes.clear();
        ASSERT_TRUE(MenuDefLoad(session, "wide")) << cols;
        EXPECT_TRUE(boxes.empty()) << cols << ": " << (boxes.empty() ? "" : boxes.back());
        // The test goes by the width the screen reports. Below 3 columns there is no room for an
        // option button, and none may be made.
        EXPECT_EQ(Count(MENU_NAME_OPTION), DlmGetCols(screen) >= 3 ? 1 : 0) << cols;
        for (int row = 1; row <= DlmGetRows(screen); row++)
            for (DlmObject* o = DlmRowFirst(screen, row); o != nullptr; o = DlmObjectNext(o))
                EXPECT_LE(o->col + o->displayWidth - 1, DlmGetCols(screen)) << cols << " " << o->name;
    }
}

TEST_F(MenuPanelsTest, ShowingTheSameMenuAgainPushesNoSecondFrame)
{
    WriteMenu("one", "Title=One\n");
    WriteMenu("two", "Title=Two\n");
    ASSERT_TRUE(MenuDefLoad(session, "one"));
    // A load of the menu already on top draws it again but leaves the stack as it is, so one END
    // is still enough to leave it.
    ASSERT_TRUE(MenuDefLoad(session, "one"));
    EXPECT_EQ(DlgStkDepth(session), 1);
    ASSERT_TRUE(MenuDefLoad(session, "two"));
    EXPECT_EQ(DlgStkDepth(session), 2);
    EXPECT_EQ(TopName(), "menu:two");
}

// --- Option entry ------------------------------------------------------------------

class MenuEntryTest : public MenuPanelsTest {
protected:
    void SetUp() override
    {
        // Must run first, because the base class sets the folder and the variables that the load
        // below relies on.
        MenuPanelsTest::SetUp();
        WriteMenu("top", "Title=Top\n"
                         "1, Nothing, Runs an unknown word, nosuchcommandword\n"
                         "2, Sub, Opens the sub-menu, menu sub\n"
                         "A, Letter, Opened by a or A, menu sub\n");
        WriteMenu("sub", "Title=Sub\n1, Back, Leaves the sub-menu, end\n");
        // This menu and the next are not reached from "top"; they are there as targets for the
        // jump options.
        WriteMenu("pan3", "Title=Pan3\n1, X, Y, end\n");
        WriteMenu("keys", "Title=Keys\n1, X, Y, end\n");
        // A fatal failure in SetUp keeps the test body from running, so the tests can rely on
        // "top" being shown.
        ASSERT_TRUE(MenuDefLoad(session, "top"));
    }
};

TEST_F(MenuEntryTest, OptionNumberOpensTheSubMenuAndEndGoesBack)
{
    // The option's command runs at once: the sub-menu is on top before any posted command has been
    // run.
    Enter("2");
    EXPECT_EQ(TopName(), "menu:sub");
    EXPECT_EQ(DlgStkDepth(session), 2);
    EXPECT_STREQ(MenuCurrent(session)->title, "Sub");
    EXPECT_EQ(RowText(3).substr(0, 8), " 1  Back");
    EXPECT_EQ(DlmObjectTrimmedLength(DlmObjectFind(screen, DLM_NAME_CMD_FIELD)), 0); // the field was cleared

    // END (typed, as the sub-menu's option 1 runs it) leaves the sub-menu;
    // the menu below is shown again by the command the resume posts.
    Enter("1");
    EXPECT_EQ(TopName(), "menu:top");
    RunPosted();
    EXPECT_EQ(TopName(), "menu:top");
    EXPECT_EQ(DlgStkDepth(session), 1);
    EXPECT_STREQ(MenuCurrent(session)->title, "Top");
    EXPECT_EQ(RowText(4).substr(0, 7), " 2  Sub");

    // END typed on the primary menu leaves it: the stack empties and the
    // program (started without files) ends.
    Enter("end");
    EXPECT_EQ(DlgStkDepth(session), 0);
    EXPECT_EQ(closes, 1);
}

TEST_F(MenuEntryTest, LowerCaseLetterSelectsTheUpperCaseOption)
{
    Enter("a");
    EXPECT_EQ(TopName(), "menu:sub");
}

TEST_F(MenuEntryTest, UnknownOptionIsReportedAndTheMenuShownAgain)
{
    DLMAddObj(screen, "OLDPANEL", "left over", nullptr, DLM_STATIC, 8, 3, 9, 9, 7, 0);
    // A single character counts as an option even when the menu has no such row, so it is reported
    // and not tried as a command. The message shows it in upper case.
    Enter("z");
    EXPECT_EQ(Message(), "'Z' is not a valid menu option.");
    EXPECT_EQ(TopName(), "menu:top");
    EXPECT_EQ(DlgStkDepth(session), 1);
    EXPECT_EQ(DlmObjectFind(screen, "OLDPANEL"), nullptr); // redrawn
}

TEST_F(MenuEntryTest, EmptyFieldRedrawsAndStarDoesNothing)
{
    DLMAddObj(screen, "OLDPANEL", "left over", nullptr, DLM_STATIC, 8, 3, 9, 9, 7, 0);
    // The star comes first, while the leftover object is still there: the same object then shows
    // that "*" leaves the screen alone and that an empty field redraws it.
    Enter("*");
    EXPECT_NE(DlmObjectFind(screen, "OLDPANEL"), nullptr);
    EXPECT_EQ(Message(), "");
    Enter("");
    EXPECT_EQ(DlmObjectFind(screen, "OLDPANEL"), nullptr);
    EXPECT_EQ(TopName(), "menu:top");
    EXPECT_EQ(DlgStkDepth(session), 1);
}

TEST_F(MenuEntryTest, TypedXDotYRunsTheJumpOption)
{
    OpenTask({"a file the jump closes"});
    // The task lies on the menu; the menu comes back on top for the typing.
    r3270::DlgStkPush(session, r3270::FRAME_MENU, "top");
    // The jump first clears what is open: the task is closed and the old frames are gone. Then it
    // pushes two frames, the primary menu's and the target's.
    Enter("0.k");
    EXPECT_EQ(SessTaskCount(session), 0);
    EXPECT_EQ(TopName(), "menu:keys");
    // Under it the primary menu's frame, named by the style, and no more.
    EXPECT_STREQ(DlgStkBelowTop(session)->name.c_str(), "Legacy");
    EXPECT_EQ(DlgStkDepth(session), 2);
}

TEST_F(MenuEntryTest, OtherTextsRunAsCommands)
{
    // More than one character and no jump form, so the text goes to the command executor as it
    // stands.
    Enter("menu sub");
    EXPECT_EQ(TopName(), "menu:sub");
}

TEST_F(MenuEntryTest, EnterDoesNothingWithoutAMenuOnTop)
{
    // "2" would open the sub-menu from the menu underneath, so an unchanged stack shows that the
    // top frame decides.
    r3270::DlgStkPush(session, "dialog", "ABOUT");
    Enter("2");
    EXPECT_EQ(TopName(), "dialog:ABOUT");
}

// --- Jump options ------------------------------------------------------------------

struct JumpCase {
    const char* style;
    const char* option;
    const char* top; // "" when the jump is refused
};

TEST_F(MenuEntryTest, JumpOptionsFollowTheMenuStyle)
{
    // Both styles can lead to the same menu file by different numbers, and an option of one style
    // may be unknown in the other. An unknown style has no jump options at all.
    const JumpCase cases[] = {
        {"Legacy", "3", "menu:pan3"},   {"Legacy", "0.K", "menu:keys"}, {"Legacy", "0.3", "menu:keys"},
        {"Modern", "8.c", "menu:keys"}, {"Legacy", "9.9", ""},          {"Modern", "3.4", ""},
        // The style compares as the primary menu and its title compare it:
        // in any case, blanks around it ignored.
        {"legacy", "3", "menu:pan3"}, {" MODERN ", "8.c", "menu:keys"},
        {"Other", "3", ""},
    };
    for (const JumpCase& c : cases) {
        DlgStkPopAll(session);
        // Loaded again for each row, so that a refused jump has a menu it must leave in place.
        ASSERT_TRUE(MenuDefLoad(session, "top"));
        VarSetValue(session, "ZMENUSTYLE", c.style);
        DlmSetStatusText(screen, "");
        const bool known = c.top[0] != '\0';
        // The "=" belongs to what the user types; the message of a refused jump leaves it out.
        EXPECT_EQ(MenuJump(session, (std::string("=") + c.option).c_str()), known) << c.style << " " << c.option;
        if (known) {
            EXPECT_EQ(TopName(), c.top) << c.option;
            // The lower frame takes the style just as the variable holds it, so for " MODERN " its
            // name keeps the capitals and the blanks.
            EXPECT_EQ(std::string(DlgStkBelowTop(session)->name.c_str()), c.style) << c.option;
        } else {
            EXPECT_EQ(Message(), std::string("Invalid jump option '") + c.option + "'") << c.style;
            EXPECT_EQ(TopName(), "menu:top") << c.option;
        }
    }
}

TEST_F(MenuEntryTest, UnknownJumpThroughTheExecutorShowsTheTopAgain)
{
    r3270::GlobalCmdExecute(session, "=9.9");
    EXPECT_EQ(Message(), "Invalid jump option '9.9'");
    // The refusal posts a command that shows the menu again; running it must not add a second
    // frame.
    RunPosted();
    EXPECT_EQ(TopName(), "menu:top");
    EXPECT_EQ(DlgStkDepth(session), 1);
}

TEST(JumpTables, CommandsOfBothStyles)
{
    EXPECT_STREQ(JumpOptionCommand(JumpOptionsLegacy, "3.4"), "open");
    EXPECT_STREQ(JumpOptionCommand(JumpOptionsLegacy, "3.a"), "FUNCTION LEGACY_OPT_3A");
    EXPECT_STREQ(JumpOptionCommand(JumpOptionsLegacy, "a"), "???");
    EXPECT_STREQ(JumpOptionCommand(JumpOptionsModern, "8.g"), "dialog pstllist");
    EXPECT_STREQ(JumpOptionCommand(JumpOptionsModern, "x"), "exit");
    EXPECT_EQ(JumpOptionCommand(JumpOptionsModern, "0"), nullptr);
    // The lookup does not trim: the same option with a blank behind it is unknown.
    EXPECT_EQ(JumpOptionCommand(JumpOptionsLegacy, "3.4 "), nullptr);
    // The tables end with a row whose option is empty, so a search for "" must give null and not
    // that closing row.
    EXPECT_EQ(JumpOptionCommand(JumpOptionsLegacy, ""), nullptr);
}

// --- Primary menu and its title ------------------------------------------------------

struct PrimeTitleCase {
    const char* style;
    const char* key;
    const char* title;
};

TEST_F(MenuPanelsTest, PrimeTitleFollowsStyleAndEnterKey)
{
    // The key's name in the title comes from the stored setting, not from the text passed in:
    // "right" is shown as Right-CTRL. The style is likewise matched in any case.
    const PrimeTitleCase cases[] = {
        {"Legacy", "Right-CTRL", "Primary Option Panel (F1=HELP, F3=CANCEL, Right-CTRL=3270-ENTER)"},
        {"LEGACY", "Enter", "Primary Option Panel (F1=HELP, F3=CANCEL, Enter=3270-ENTER)"},
        {"Modern", "Enter", "Primary Menu (F1=HELP, F3=CANCEL, Enter=3270-ENTER)"},
        {"modern", "right", "Primary Menu (F1=HELP, F3=CANCEL, Right-CTRL=3270-ENTER)"},
    };
    for (const PrimeTitleCase& c : cases) {
        VarSetValue(session, "ZMENUSTYLE", c.style);
        r3270::SessSetKey3270Enter(session, c.key);
        MenuPrimeTitleSet(session);
        EXPECT_STREQ(VarGetValue(session, "ZPRIMETITLE"), c.title) << c.style << " " << c.key;
    }
}

TEST_F(MenuPanelsTest, PrimaryMenuByStyleWithTheTitleVariable)
{
    WriteMenu("legacy", "Title=&ZPRIMETITLE\n1, L, Legacy menu, end\n");
    WriteMenu("modern", "Title=&ZPRIMETITLE\n1, M, Modern menu, end\n");
    r3270::SessSetKey3270Enter(session, "Right-CTRL");

    VarSetValue(session, "ZMENUSTYLE", "Other");
    // A style without a primary menu shows nothing and pushes no frame.
    MenuShowPrimary(session);
    EXPECT_EQ(DlgStkDepth(session), 0);

    VarSetValue(session, "ZMENUSTYLE", "modern");
    // The title has to be set before the menu is shown, because the menu file takes it from the
    // variable while it is loaded.
    MenuPrimeTitleSet(session);
    MenuShowPrimary(session);
    EXPECT_EQ(TopName(), "menu:modern");
    EXPECT_STREQ(MenuCurrent(session)->title, "Primary Menu (F1=HELP, F3=CANCEL, Right-CTRL=3270-ENTER)");

    DlgStkPopAll(session);
    VarSetValue(session, "ZMENUSTYLE", "Legacy");
    MenuShowPrimary(session);
    // The frame carries the menu file's name in lower case, not the spelling of the style.
    EXPECT_EQ(TopName(), "menu:legacy");
}

TEST_F(MenuPanelsTest, EmptiedStackWithSlashHShowsThePrimaryMenuOnce)
{
    WriteMenu("legacy", "Title=Primary\n1, L, Legacy menu, end\n");
    OpenTask({"the only file"});
    // Started with files, the program would end with its last task; the keep-open setting below
    // makes it show the primary menu instead. The style from SetUp selects legacy.mnu.
    SessSetStartedWithFiles(session, 1);
    SessSetKeepOpen(session, 1);
    r3270::GlobalCmdExecute(session, "END");
    EXPECT_EQ(SessTaskCount(session), 0);
    EXPECT_EQ(TopName(), "menu:legacy");
    // The first END closes the task without closing the program, and the second must not bring the
    // menu up again.
    EXPECT_EQ(closes, 0);
    // Ending that menu ends the program.
    r3270::GlobalCmdExecute(session, "END");
    EXPECT_EQ(DlgStkDepth(session), 0);
    EXPECT_EQ(closes, 1);
}

TEST_F(MenuPanelsTest, MenuReshowPostsTheMenuOnTop)
{
    WriteMenu("shown", "Title=Shown\n");
    // With an empty stack there is no menu to name, so nothing is posted.
    MenuReshow(session);
    EXPECT_TRUE(posted.empty());
    ASSERT_TRUE(MenuDefLoad(session, "shown"));
    MenuReshow(session);
    // The call just queues the command; the menu is drawn when that command is run.
    EXPECT_EQ(posted, std::vector<std::string>{"MENU shown"});
}

// --- PFSHOW --------------------------------------------------------------------------

struct PfShowCase {
    const char* before;
    const char* operand;
    const char* after;
    const char* message;
};

TEST_F(MenuPanelsTest, PfShowSetsTogglesOrRefusesAndRebuildsTheScreen)
{
    // Turns on the base key set, so that switching PFSHOW on gives the screen at least one row of
    // keys.
    VarSetValue(session, "ZPFSHOW.BASE", "TRUE");
    VarSetValue(session, "ZPFSHOW.STYLE", "Numbers");
    WriteMenu("shown", "Title=Shown\n1, V, A, end\n");
    ASSERT_TRUE(MenuDefLoad(session, "shown"));
    // An empty operand switches to the opposite value, on and off are taken in any case, and any
    // other word leaves the value as it was.
    const PfShowCase cases[] = {
        {"FALSE", "", "TRUE", ""},     {"TRUE", "", "FALSE", ""},  {"FALSE", "on", "TRUE", ""},
        {"TRUE", "ON", "TRUE", ""},    {"TRUE", "Off", "FALSE", ""},
        {"TRUE", "maybe", "TRUE", "PFSHOW: 'maybe' is not a valid parameter."},
        {"FALSE", "maybe", "FALSE", "PFSHOW: 'maybe' is not a valid parameter."},
    };
    for (const PfShowCase& c : cases) {
        VarSetValue(session, "ZPFSHOW", c.before);
        PfShowCommand3270(session, c.operand);
        // The command replaces the screen, so the pointer held by the fixture is stale until it is
        // fetched again. The row and message helpers work through it.
        screen = r3270::SessGetScreen(session); // built anew
        ASSERT_NE(screen, nullptr);
        EXPECT_STREQ(VarGetValue(session, "ZPFSHOW"), c.after) << c.before << " " << c.operand;
        // The two sides must agree in both directions: key rows when the value is TRUE, none when
        // it is not.
        EXPECT_EQ(DlmGetPfRows(screen) > 0, strcmp(c.after, "TRUE") == 0) << c.before << " " << c.operand;
        EXPECT_EQ(Message(), c.message) << c.operand;
        // The menu comes back through the posted MENU command.
        RunPosted();
        EXPECT_EQ(TopName(), "menu:shown");
        EXPECT_EQ(DlgStkDepth(session), 1);
        EXPECT_EQ(RowText(3).substr(0, 6), " 1  V ");
        // Cleared at the end of the turn, so a refusal in one row is not still standing when the
        // next row expects no message.
        DlmSetStatusText(screen, "");
    }
}

TEST_F(MenuPanelsTest, PfShowWithNothingOnTheStackKeepsTheProgram)
{
    PfShowCommand3270(session, "on");
    screen = r3270::SessGetScreen(session);
    EXPECT_EQ(closes, 0);
    // The prompt is COMMAND and not OPTION, as a menu would have it, so the rebuilt screen belongs
    // to no menu.
    EXPECT_EQ(RowText(1).substr(0, 12), "COMMAND ===>");
}

// --- The shipped menu files ----------------------------------------------------------

std::string ShippedMenusFolder()
{
    // The menus lie beside the profiles: from dist/profiles the path goes up to dist and down to
    // menus. A profiles path with a separator at its end would break this, since parent_path would
    // remove just the separator.
    return (std::filesystem::path(ShippedProfilesFolder()).parent_path() / "menus").string();
}

std::string Upper(std::string s)
{
    for (char& c : s)
        c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    return s;
}

bool InGlobalTable(const std::string& word)
{
    // The table has no count and ends at a row with an empty name. The comparison is exact, so the
    // word must come in upper case.
    for (const CmdTableRow* row = r3270::GlobalCmdTable3270; row->name[0] != '\0'; row++)
        if (word == row->name)
            return true;
    return false;
}

// A list kept by hand: a menu that runs another legacy option is reported as faulty until its word
// is added here.
constexpr const char* kFunctionWords[] = {"LEGACY_OPT_1",  "LEGACY_OPT_2",  "LEGACY_OPT_33", "LEGACY_OPT_34",
                                          "LEGACY_OPT_3A", "LEGACY_OPT_3B", "LEGACY_OPT_3C"};

// What is wrong with a command a menu or jump option runs; "" when the
// executor knows it: its word is a global command, DIALOG names a panel of
// the chain, MENU a shipped menu file, FUNCTION a legacy option.
std::string CommandFault(const std::string& command, const std::set<std::string>& menus)
{
    // The command is split at its first blank: "dialog pstllist" gives DIALOG and pstllist.
    // Without a blank the whole text is the word and the operand is empty.
    std::string word = Upper(command.substr(0, command.find(' ')));
    std::string operand = command.find(' ') == std::string::npos ? "" : command.substr(command.find(' ') + 1);
    if (!InGlobalTable(word))
        return "no global command " + word;
    if (word == "DIALOG" && r3270::DialogChain3270Index(Upper(operand).c_str()) < 0)
        return "no panel " + operand;
    // Menu names are compared as they are spelled, unlike panels and legacy options, so a menu has
    // to name another in the exact case of its file.
    if (word == "MENU" && menus.count(operand) == 0)
        return "no menu file " + operand;
    if (word == "FUNCTION") {
        for (const char* w : kFunctionWords)
            if (Upper(operand) == w)
                return "";
        return "no legacy option " + operand;
    }
    return "";
}

TEST_F(MenuPanelsTest, ShippedMenusParseAndNameKnownCommands)
{
    const std::string folder = ShippedMenusFolder();
    // Replaces the scratch folder, so the files checked are the ones that ship.
    VarSetValue(session, "ZPATH.MENUS", folder.c_str());
    VarSetValue(session, "ZPRIMETITLE", "Primary");
    // All names are gathered before the first menu is checked, because a menu may refer to one
    // that comes later.
    std::set<std::string> menus;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".mnu")
            menus.insert(entry.path().stem().string());

    // The names the program and its jump tables use.
    for (const char* needed : {"legacy", "modern", "keys", "window", "pan0", "pan3", "font", "color", "convert",
                               "help", "utility", "options"})
        EXPECT_EQ(menus.count(needed), 1u) << needed;

    for (const std::string& name : menus) {
        DlmSetStatusText(screen, "");
        ASSERT_TRUE(MenuDefLoad(session, name.c_str())) << name << ": " << Message();
        EXPECT_EQ(Message(), "") << name;
        const MenuDef* def = MenuCurrent(session);
        EXPECT_NE(def->title[0], '\0') << name;
        EXPECT_GT(def->count, 0) << name;
        std::set<char> seen;
        for (int i = 0; i < def->count; i++) {
            // insert reports false for a character already in the set. A repeated option would
            // leave one of the two rows out of reach from the keyboard.
            EXPECT_TRUE(seen.insert(def->options[i].option[0]).second) << name << " repeats " << def->options[i].option;
            EXPECT_EQ(CommandFault(def->options[i].command, menus), "") << name << " option " << def->options[i].option;
        }
        // Every option is on the 80 x 24 screen.
        EXPECT_EQ(Count(MENU_NAME_OPTION), def->count) << name;
    }
    // The jump options too; the legacy "???" runs as a macro by design.
    for (const JumpOption* table : {JumpOptionsLegacy, JumpOptionsModern}) {
        // The walk stops at the closing row with the empty option.
        for (const JumpOption* row = table; row->option[0] != '\0'; row++) {
            if (strcmp(row->command, "???") != 0) {
                EXPECT_EQ(CommandFault(row->command, menus), "") << "jump " << row->option;
            }
        }
    }
}

TEST_F(MenuPanelsTest, ShippedPrimaryMenusShowTheTitleVariable)
{
    VarSetValue(session, "ZPATH.MENUS", ShippedMenusFolder().c_str());
    r3270::SessSetKey3270Enter(session, "Right-CTRL");
    for (const char* style : {"Legacy", "Modern"}) {
        DlgStkPopAll(session);
        VarSetValue(session, "ZMENUSTYLE", style);
        // Must stand between setting the style and showing the menu, as it builds the title from
        // the style and the menu picks that title up.
        MenuPrimeTitleSet(session);
        MenuShowPrimary(session);
        // Stops here when no menu was shown, since the next line reads through the pointer.
        ASSERT_NE(MenuCurrent(session), nullptr) << style;
        EXPECT_STREQ(MenuCurrent(session)->title, VarGetValue(session, "ZPRIMETITLE")) << style;
    }
}

} // namespace
