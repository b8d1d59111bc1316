// ryx3270's text-mode dialog reader: texts to records, and each broken rule
// to its exact message; the cache; and every shipped definition read with
// the real reader (the lint of the shipped panels).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "core/variables.h"
#include "panel3270/panels/text_dialog_def.h"
#include "support/screen_session_3270.h"
#include "support/test_files.h"

namespace fs = std::filesystem;
using namespace r3270;

namespace {

// Fixture for feeding definition text to the reader. The session and the screen come from the base
// scenario, and the tests judge a read by two results: the returned record pointer and the text
// left in the status line.
class TextDialogReadTest : public Screen3270Scenario {
protected:
    void TearDown() override
    {
        // The cache is reached through the session, so it is released first, before the base class
        // takes down its own part.
        TextDlgCacheFree(session);
        Screen3270Scenario::TearDown();
    }
    // Hands the text straight to the reader, so no file or path variable is involved. The result
    // is null on a refusal; otherwise it is the very record held in the session's cache, so a test
    // must not delete it. The default name is what appears as "Dialog TEST:" in the expected
    // messages.
    TextDlgDef* Read(const std::string& text, const char* name = "TEST")
    {
        // An old message would otherwise survive into the next read. Clearing it first makes an
        // empty status mean that this read reported nothing.
        DlmSetStatusText(screen, "");
        return DialogReadText(session, name, text);
    }
};

// One refused definition. The message is compared whole, so a change of wording or punctuation in
// the reader has to be made here too.
struct RefusalCase {
    const char* text;
    const char* message;
};

// The order of properties inside an object matters: COLOR=1,2 before TYPE=STATIC is refused
// because the type is not yet known when COLOR is checked. Messages with "OBJECT 1" concern the
// object as a whole, so those texts supply the other needed properties and leave one rule broken.
// OBJECT is read as OBJ with ECT left over as a property. Limits are tested one step beyond: ten
// choices against 9, colour 16 against 15, a macro name of 32 characters against 31.
const RefusalCase kRefusals[] = {
    {"PANEL { }", "Dialog TEST: expected DIALOG, got PANEL { }"},
    {"DIALOG TITLE=x\nOBJ { TYPE=STATIC ROW=2 COL=2 TEXT=a }", "Dialog TEST: unknown property OBJ"},
    {"DIALOG { TITLE=x }\nOBJECT { TYPE=STATIC }", "Dialog TEST: unknown property ECT"},
    {"DIALOG { TITLE=x }\n}", "Dialog TEST: expected OBJECT, got }"},
    {"DIALOG { TITLE }", "Dialog TEST: expected equal sign after TITLE, got"},
    {"DIALOG { }\nOBJ { TYPE=STATIC COLOR=3,3 }", "Dialog TEST: COLOR, FG must be different than BG"},
    {"DIALOG { }\nOBJ { TYPE=STATIC COLOR=16,1 }", "Dialog TEST: COLOR, foreground must be in range 0..15"},
    {"DIALOG { }\nOBJ { TYPE=STATIC COLOR=1,16 }", "Dialog TEST: COLOR, background must be in range 0..15"},
    {"DIALOG { }\nOBJ { COLOR=1,2 TYPE=STATIC }", "Dialog TEST: COLOR only allowed on object type STATIC"},
    {"DIALOG { }\nOBJ { TYPE=INPUT_TEXT CHOICES=a }",
     "Dialog TEST: CHOICES only allowed on dialog object type INPUT_CHOICE."},
    {"DIALOG { }\nOBJ { TYPE=LIST COL=3 }", "Dialog TEST: COL not allowed on LIST, lists always start in column one."},
    {"DIALOG { }\nOBJ { TYPE=STATIC COMMAND=x }", "Dialog TEST: COMMAND only allowed on object type BUTTON."},
    {"DIALOG { }\nOBJ { TYPE=BUTTON COMMAND='' }", "Dialog TEST: COMMAND specified with no value"},
    {"DIALOG { }\nOBJ { HSCROLL=maybe }", "Dialog TEST: invalid value, HSCROLL=maybe"},
    {"DIALOG { }\nOBJ { PASSWORD=1 }", "Dialog TEST: invalid value, PASSWORD=1"},
    {"DIALOG { }\nOBJ { TYPE=STATIC POPUP=a }", "Dialog TEST: POPUP only allowed on LIST."},
    {"DIALOG { }\nOBJ { TYPE=LIST POPUP='' }", "Dialog TEST: POPUP keyword specified with no value"},
    {"DIALOG { }\nOBJ { TYPE=INPUT_TEXT RANGE=1,2 }", "Dialog TEST: RANGE only allowed on object type INPUT_NUMBER"},
    {"DIALOG { }\nOBJ { TEXT='' }", "Dialog TEST: TEXT keyword specified with no value"},
    {"DIALOG { }\nOBJ { TYPE=COMBO }", "Dialog TEST: invalid value, TYPE=COMBO"},
    {"DIALOG { }\nOBJ { VAR='' }", "Dialog TEST: VAR keyword specified with no value"},
    {"DIALOG { }\nOBJ { TYPE=STATIC WIDTH=3 }", "Dialog TEST: WIDTH not allowed on object type STATIC or SEPARATOR."},
    {"DIALOG { }\nOBJ { TYPE=LIST WIDTH=3 }", "Dialog TEST: WIDTH not allowed on LIST, list is always full width."},
    {"DIALOG { }\nOBJ { TYPE=INPUT_CHOICE WIDTH=3 }", "Dialog TEST: WIDTH not allowed on CHOICE, width is always 1."},
    {"DIALOG { TITLE=x }", "Dialog TEST: has no OBJECTS"},
    {"DIALOG { }\nOBJ { ROW=2 COL=2 TEXT=a }", "Dialog TEST: OBJECT 1 has no TYPE"},
    {"DIALOG { }\nOBJ { TYPE=INPUT_TEXT ROW=2 COL=2 WIDTH=4 }", "Dialog TEST: OBJECT 1 must have VAR"},
    {"DIALOG { }\nOBJ { TYPE=STATIC ROW=2 COL=2 TEXT=a VAR=x }", "Dialog TEST: OBJECT 1 must not have VAR"},
    {"DIALOG { }\nOBJ { TYPE=STATIC COL=2 TEXT=a }", "Dialog TEST: OBJECT 1 row invalid, 0"},
    {"DIALOG { }\nOBJ { TYPE=STATIC ROW=2 TEXT=a }", "Dialog TEST: OBJECT 1 column invalid, 0"},
    {"DIALOG { }\nOBJ { TYPE=INPUT_TEXT ROW=2 COL=2 VAR=x }", "Dialog TEST: OBJECT 1 width invalid, 0"},
    {"DIALOG { }\nOBJ { TYPE=INPUT_BOOL ROW=2 COL=2 WIDTH=1 VAR=x }", "Dialog TEST: OBJECT 1 must have TEXT"},
    {"DIALOG { }\nOBJ { TYPE=INPUT_CHOICE ROW=2 COL=2 VAR=x }", "Dialog TEST: OBJECT 1 must have CHOICES"},
    {"DIALOG { }\nOBJ { TYPE=INPUT_NUMBER ROW=2 COL=2 WIDTH=3 VAR=x }", "Dialog TEST: OBJECT 1 must have RANGE"},
    {"DIALOG { }\nOBJ { TYPE=BUTTON ROW=2 COL=2 TEXT=a }", "Dialog TEST: OBJECT 1 must have COMMAND"},
    {"DIALOG { }\nOBJ { TYPE=INPUT_TEXT ROW=2 COL=2 WIDTH=3 VAR=x SORT=YES }", "Dialog TEST: OBJECT 1 can not have SORT"},
    {"DIALOG { }\nOBJ { TYPE=LIST ROW=3 VAR=L }\nOBJ { TYPE=LIST ROW=4 VAR=M }",
     "Dialog TEST: LIST must be last object in dialog definition."},
    {"DIALOG { }\nOBJ { TYPE=INPUT_CHOICE CHOICES=1,2,3,4,5,6,7,8,9,10 }", "Dialog TEST: CHOICES holds more than 9 items."},
    {"DIALOG { COMMIT_MACRO=ABCDEFGHIJABCDEFGHIJABCDEFGHIJAB }", "Dialog TEST: COMMIT_MACRO longer than 31 characters."},
};

// Runs the whole table in one session, so a case also shows that the refusals before it left
// nothing behind that disturbs it.
TEST_F(TextDialogReadTest, EachBrokenRuleIsRefusedWithItsMessage)
{
    for (const RefusalCase& c : kRefusals) {
        // The checks below do not stop the loop, so the trace is what ties a failure to its
        // definition text.
        SCOPED_TRACE(c.text);
        // Taken anew for each case, so that a refused definition that slipped into the cache is
        // blamed on the right text.
        size_t before = TextDlgCacheOf(session).definitions.size();
        EXPECT_EQ(Read(c.text), nullptr);
        EXPECT_EQ(StatusText(), c.message);
        EXPECT_EQ(TextDlgCacheOf(session).definitions.size(), before) << "the cache is unchanged";
    }
}

// Null does not always come with a message: text holding just comments and blank lines gives null
// and a blank status, while a wrong first word such as PANEL is reported. A caller has to test the
// pointer, not the status.
TEST_F(TextDialogReadTest, AFileWithoutItsDialogLineGivesNoneWithoutAMessage)
{
    EXPECT_EQ(Read("// only a comment\n\n"), nullptr);
    EXPECT_EQ(StatusText(), "");
}

// One definition with every object type, written in deliberately mixed style: lower-case keywords,
// both kinds of quotes, trailing comments. The INPUT_TEXT object even lacks its opening brace and
// still counts among the eight.
TEST_F(TextDialogReadTest, AWholeDefinitionBecomesRecords)
{
    TextDlgDef* d = Read("// comment line\n"
                         "dialog { TITLE='Save as' COMMIT_MACRO=MYMAC } // header\n"
                         "obj { TYPE=STATIC ROW=2 COL=3 TEXT=\"File name\" COLOR=2,7 }\n"
                         "OBJ TYPE=INPUT_TEXT ROW=2 COL=14 WIDTH=20 VAR=Name HSCROLL=yes PASSWORD=NO }\n"
                         "OBJ { TYPE=INPUT_NUMBER ROW=3 COL=14 WIDTH=5 VAR=zflist.maxentries RANGE=1,64000 }\n"
                         "OBJ { TYPE=INPUT_CHOICE ROW=4 COL=14 VAR=Kind CHOICES=' Fixed , ,Variable ' CHOICES=Spanned }\n"
                         "OBJ { TYPE=INPUT_BOOL ROW=5 COL=14 TEXT=Notes VAR=Notes }\n"
                         "OBJ { TYPE=BUTTON ROW=6 COL=14 WIDTH=8 TEXT=Browse COMMAND=CODCOPYL }\n"
                         "OBJ { TYPE=SEPARATOR ROW=7 }\n"
                         "OBJ { TYPE=LIST ROW=8 VAR=Entries POPUP=E-edit,D-delete SORT=YES }\n",
                         "SaveAs");
    // Must be an ASSERT, since the pointer is dereferenced from here on; the size check below
    // guards the indexing in the same way.
    ASSERT_NE(d, nullptr) << StatusText();
    // The name was passed as SaveAs; it is stored in upper case, and the cache lookup at the end
    // uses that form.
    EXPECT_EQ(d->name, "SAVEAS");
    EXPECT_EQ(d->title, "Save as");
    EXPECT_EQ(d->commitMacro, "MYMAC");
    ASSERT_EQ(d->objects.size(), 8u);
    const TextDlgObj& label = d->objects[0];
    EXPECT_EQ(label.type, TDLG_STATIC);
    EXPECT_EQ(label.width, 9) << "a STATIC takes its text's length";
    EXPECT_EQ(label.foreground, 2);
    EXPECT_EQ(label.background, 7);
    EXPECT_TRUE(label.colourGiven);
    const TextDlgObj& name = d->objects[1];
    // Name gets the panel's name in front and becomes upper case. The variable zflist.maxentries
    // further down is only put in upper case and takes no prefix.
    EXPECT_EQ(name.var, "SAVEAS.NAME");
    // Fields are numbered separately from objects: the STATIC label takes no number, so the second
    // object is field 1.
    EXPECT_EQ(name.field, 1);
    EXPECT_TRUE(name.hscroll);
    EXPECT_FALSE(name.password);
    const TextDlgObj& number = d->objects[2];
    EXPECT_EQ(number.var, "ZFLIST.MAXENTRIES");
    EXPECT_EQ(number.field, 2);
    EXPECT_TRUE(number.showRange);
    EXPECT_EQ(number.rangeMin, 1);
    EXPECT_EQ(number.rangeMax, 64000);
    const TextDlgObj& choice = d->objects[3];
    // No WIDTH was given, and giving one would be refused for this type; the reader sets 1 itself.
    EXPECT_EQ(choice.width, 1);
    // The quoted list ' Fixed , ,Variable ' yields two items: blanks around an item are trimmed
    // and the empty middle one is dropped without using up a number, so Variable is 2. The second
    // CHOICES adds to the list instead of replacing it, which makes three.
    ASSERT_EQ(choice.choices.size(), 3u);
    EXPECT_EQ(choice.choices[0].number, "1");
    EXPECT_EQ(choice.choices[0].text, "Fixed");
    EXPECT_EQ(choice.choices[1].number, "2");
    EXPECT_EQ(choice.choices[1].text, "Variable");
    EXPECT_EQ(choice.choices[2].number, "1") << "a second CHOICES numbers again from 1";
    EXPECT_EQ(choice.choices[2].text, "Spanned");
    // The fifth object but the fourth field, so the INPUT_CHOICE before it took number 3.
    EXPECT_EQ(d->objects[4].field, 4);
    EXPECT_EQ(d->objects[5].command, "CODCOPYL");
    EXPECT_EQ(d->objects[6].col, 1);
    // The list, like the separator before it, was written without COL and is placed in column 1.
    // An explicit COL on a LIST is refused.
    const TextDlgObj& list = d->objects[7];
    EXPECT_EQ(list.col, 1);
    EXPECT_EQ(list.var, "SAVEAS.ENTRIES");
    EXPECT_EQ(list.popup, "E-edit,D-delete");
    EXPECT_TRUE(list.sort);
    // Compares pointers, not contents: the reader returns the cached record itself, not a copy.
    EXPECT_EQ(TextDlgCacheFind(session, "SAVEAS"), d);
}

TEST_F(TextDialogReadTest, ChoicesAndRangeMayComeFromVariables)
{
    // Both variables must be set before the read, because &NAME is replaced while the definition
    // is being read and the records hold the resulting values.
    VarSetValue(session, "ZPROPCHOICES", "Red,Green");
    VarSetValue(session, "ZPROPRANGE", "-5,5");
    TextDlgDef* d = Read("DIALOG { }\n"
                         "OBJ { TYPE=INPUT_CHOICE ROW=2 COL=2 VAR=c CHOICES=&ZPROPCHOICES }\n"
                         "OBJ { TYPE=INPUT_NUMBER ROW=3 COL=2 WIDTH=3 VAR=n RANGE=&ZPROPRANGE }\n");
    ASSERT_NE(d, nullptr) << StatusText();
    ASSERT_EQ(d->objects[0].choices.size(), 2u);
    EXPECT_EQ(d->objects[0].choices[1].text, "Green");
    // The lower bound may be negative: "-5,5" splits at the comma into -5 and 5.
    EXPECT_EQ(d->objects[1].rangeMin, -5);
    EXPECT_EQ(d->objects[1].rangeMax, 5);
}

// The last object has no closing brace, so it is dropped while the first is kept. It also lacks
// COL and TEXT, yet no refusal follows: the checks on a whole object run when it is closed.
TEST_F(TextDialogReadTest, AnObjectStillOpenAtTheEndIsLeftOut)
{
    TextDlgDef* d = Read("DIALOG { }\nOBJ { TYPE=STATIC ROW=2 COL=2 TEXT=a }\nOBJ { TYPE=STATIC ROW=3\n");
    ASSERT_NE(d, nullptr) << StatusText();
    EXPECT_EQ(d->objects.size(), 1u);
}

TEST_F(TextDialogReadTest, ALongLineIsReadAsTwoLines)
{
    // 255 characters of the first piece end in the middle of nothing: the
    // rest (a whole object) is read as the next line.
    std::string first = "DIALOG { } //" + std::string(242, 'c');
    // "DIALOG { } //" is 13 characters, and 242 more make 255. The length has to be exact: were
    // the line not split right there, the OBJ would belong to the comment and the definition would
    // be refused for having no objects.
    ASSERT_EQ(first.size(), 255u);
    TextDlgDef* d = Read(first + "OBJ { TYPE=STATIC ROW=2 COL=2 TEXT=a }\n");
    ASSERT_NE(d, nullptr) << StatusText();
    EXPECT_EQ(d->objects.size(), 1u);
}

TEST_F(TextDialogReadTest, AMissingFileIsNamed)
{
    // A fresh folder stands in for the dialog path, so the lookup fails whatever is installed. The
    // name is passed without an extension, and the message shows that the reader adds .dlg.
    ScratchDir dir;
    VarSetValue(session, "ZPATH.DIALOGS", dir.path().c_str());
    EXPECT_EQ(DialogRead(session, "NOSUCH"), nullptr);
    EXPECT_EQ(StatusText(), "Dialog definition 'NOSUCH.dlg' not found.");
}

// The lint of the shipped panels: every definition reads with the real
// reader and without a message.
TEST_F(TextDialogReadTest, EveryShippedPanelReadsWithoutAMessage)
{
    std::string folder = ShippedDistFolder("ryx3270/dialogs");
    VarSetValue(session, "ZPATH.DIALOGS", folder.c_str());
    // The property editors take their choices from their launcher.
    VarSetValue(session, "ZPROPCHOICES", "Fixed,Variable");
    // This value is parsed as a range while reading, so it needs the form of two numbers with a
    // comma.
    VarSetValue(session, "ZPROPRANGE", "1,64000");
    // The font panel takes its sizes, weights and slants from its launcher.
    VarSetValue(session, "ZFONTSIZERANGE", "6,14");
    VarSetValue(session, "ZFONTWEIGHTS", "Normal,Bold");
    VarSetValue(session, "ZFONTSLANTS", "Normal");
    std::vector<std::string> names;
    // Takes the panels from the folder itself, so a newly shipped definition is checked without
    // touching this test. The stem is kept because DialogRead adds the extension.
    for (const fs::directory_entry& e : fs::directory_iterator(folder))
        if (e.path().extension() == ".dlg")
            names.push_back(e.path().stem().string());
    // With an empty folder the loop below would check nothing and the test would pass.
    ASSERT_FALSE(names.empty()) << folder;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        // DialogRead is called directly here, not through Read, so the status has to be cleared by
        // hand for the empty-status check to mean anything.
        DlmSetStatusText(screen, "");
        TextDlgDef* d = DialogRead(session, name.c_str());
        ASSERT_NE(d, nullptr) << StatusText();
        EXPECT_EQ(StatusText(), "");
        // Stricter than the reader, which accepts a bare "DIALOG { }" without a title.
        EXPECT_FALSE(d->title.empty());
    }
}

// The panels of this program's commits: each has its definition, and its
// objects bind the variables the launcher fills and the commit reads.
TEST_F(TextDialogReadTest, EachLandedPanelBindsTheVariablesItsCodeUses)
{
    VarSetValue(session, "ZPATH.DIALOGS", ShippedDistFolder("ryx3270/dialogs").c_str());
    VarSetValue(session, "ZPROPCHOICES", "Fixed,Variable");
    // The check goes one way: each listed variable must be bound by some object of the panel,
    // while extra variables on the panel do not fail. Renaming a VAR in a definition therefore
    // means changing its entry here as well.
    const struct {
        const char* panel;
        // Full names as the reader stores them, with the panel's name in front. ZPROPNAME and
        // ZPROPRANGE carry no such prefix.
        std::vector<std::string> variables; // upper case
    } cases[] = {
        {"COPYL", {"COPYL.FILESPEC", "COPYL.FROMLINENUMBER", "COPYL.TOLINENUMBER", "COPYL.ASNOTES"}},
        {"CREATE", {"CREATE.FILESPEC"}},
        {"REPLACE", {"REPLACE.FILESPEC"}},
        {"SAVEAS", {"SAVEAS.FILENAME"}},
        {"TEMPLATE", {"TEMPLATE.LIST"}},
        {"LOCATE", {"LOCATE.LINENUMBER"}},
        {"PSLIST", {"PSLIST.HEADER", "PSLIST.LIST"}},
        {"PSBOOL", {"ZPROPNAME", "PSBOOL.VALUE"}},
        {"PSCHOICE", {"PSCHOICE.NAME", "PSCHOICE.VALUE"}},
        {"PSNUMBER", {"PSNUMBER.NAME", "PSNUMBER.VALUE", "ZPROPRANGE"}},
        {"PSSTRING", {"PSSTRING.NAME", "PSSTRING.VALUE"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.panel);
        TextDlgDef* d = DialogRead(session, c.panel);
        ASSERT_NE(d, nullptr) << StatusText();
        std::vector<std::string> bound;
        for (const TextDlgObj& o : d->objects) {
            // Works on a copy, since the record belongs to the cache. An object without VAR adds
            // an empty string, which matches no listed name.
            std::string v = o.var;
            for (char& ch : v)
                ch = static_cast<char>(toupper(static_cast<unsigned char>(ch)));
            bound.push_back(v);
        }
        // EXPECT lets the loop go on, so all missing variables of a panel are reported in one run.
        for (const std::string& v : c.variables)
            EXPECT_NE(std::find(bound.begin(), bound.end(), v), bound.end()) << v;
    }
}

} // namespace
