// The dialog definition reader: definition texts to records, and the exact
// message (with the file and the line) for each refused definition.
#include "gui/dialogs/dialog_def.h"

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/command_tables.h"
#include "core/memory.h"
#include "core/variables.h"
#include "gui/dialogs/dialog_cache.h"
#include "support/fake_front_end.h"
#include "support/test_files.h"

namespace {

// Writes small definition texts into a scratch folder, reads them back by dialog name and compares
// either the resulting records or the recorded messages. A successful read leaves the dialog in
// the session's cache, which owns it, so the tests hold borrowed pointers and TearDown frees the
// lot. Messages pile up in the fake front end until it is cleared, which matters wherever one test
// reads twice and then looks at the first message. The last tests call the property parser, the
// comma splitter and the object constructor directly, without a session.
class DialogReadTest : public SessionTest {
protected:
    ScratchDir dir;

    void SetUp() override
    {
        SessionTest::SetUp();
        // DialogRead looks for definitions in this folder, so it must be set before the first
        // read, and only after the base SetUp has made the session.
        VarSetValue(session, "ZPATH.DIALOGS", dir.path().c_str());
    }
    void TearDown() override
    {
        // The dialogs go first, while the cache that lists them still exists, and then the cache
        // block itself. The current dialog is reset before the base TearDown so that the session
        // keeps no pointer to freed memory.
        DlgCacheFreeAll(session);
        MemFree(DlgCacheOf(session));
        SessSetCurDialog(session, nullptr);
        SessionTest::TearDown();
    }

    // The name serves as both file name and dialog name: the default writes T.dlg and gives
    // messages that start with "Dialog T:". Returns null when the definition is refused; otherwise
    // the cache owns the result and the caller must not free it.
    DlgDef* Read(const std::string& text, const char* name = "T")
    {
        dir.Write(std::string(name) + ".dlg", text);
        return DialogRead(session, name);
    }

    static std::vector<DlgObj*> Objects(DlgDef* d)
    {
        // The order is that of the list, which is the order in the definition. The pointers stay
        // owned by d and are no longer valid once it is dropped from the cache.
        std::vector<DlgObj*> out;
        for (auto* o = static_cast<DlgObj*>(SListNext(&d->objects)); o != nullptr;
             o = static_cast<DlgObj*>(ListNext(o)))
            out.push_back(o);
        return out;
    }

    // The text of the first message before the place the reader adds.
    std::string MessageHead() const
    {
        // With no message recorded the result is "". A message without a blank line comes back
        // whole, because find then gives npos and substr takes everything.
        std::string m = fe.messages.empty() ? "" : fe.messages.front().text;
        return m.substr(0, m.find("\n\n"));
    }
};

TEST_F(DialogReadTest, ReadsDialogAndObjectsInFileOrder)
{
    // The text mixes accepted spellings on purpose: keywords in lower case, an object without its
    // opening brace, two objects on one line, and a // inside quotes that must stay part of the
    // value.
    DlgDef* d = Read("// a comment line\n"
                     "dialog { TITLE=\"My title\" }\n"
                     "OBJ { TYPE=static ROW=1 COL=2 TEXT='Name //not a comment' }\n"
                     "obj TYPE=INPUT ROW=1 COL=12 WIDTH=20 VAR=Name }  // trailing comment\n"
                     "OBJ { TYPE=BUTTON ROW=3 COL=2 TEXT=OK DEFAULT=yes } OBJ { TYPE=CHECKBOX ROW=4 COL=2 TEXT=Abcd "
                     "VAR=zpath.x TEXTSIDE=left }\n");
    ASSERT_NE(d, nullptr) << fe.LastMessage();
    EXPECT_STREQ(d->name.c_str(), "T");
    EXPECT_STREQ(d->title.c_str(), "My title");
    std::vector<DlgObj*> o = Objects(d);
    // Stops the test before the indexing below could run past the end of the vector.
    ASSERT_EQ(o.size(), 4u);
    EXPECT_EQ(o[0]->type, DLG_STATIC);
    EXPECT_STREQ(o[0]->text, "Name //not a comment");
    EXPECT_EQ(o[0]->width, 20); // the text's length
    EXPECT_EQ(o[0]->depth, 1);
    EXPECT_EQ(o[1]->type, DLG_INPUT);
    // A variable name without a dot gets the dialog's name in front and is put in upper case, so
    // Name in dialog T becomes T.NAME. The last object's zpath.x already has a dot and only
    // changes case.
    EXPECT_STREQ(o[1]->var, "T.NAME");
    EXPECT_EQ(o[1]->width, 20);
    EXPECT_EQ(o[2]->isDefault, 1);
    EXPECT_EQ(o[2]->width, 2);
    EXPECT_STREQ(o[3]->var, "ZPATH.X");
    EXPECT_EQ(o[3]->width, 7); // four characters and the box
    EXPECT_EQ(o[3]->textside, DLG_TEXT_LEFT);
    EXPECT_EQ(DlgCacheFind(session, "T"), d);
    EXPECT_TRUE(fe.messages.empty());
}

TEST_F(DialogReadTest, DefaultsAndAdjustments)
{
    // MULTICOL stands before COLWIDTH=x on the last line, so its refusal is the one reported
    // first, although x is no number either.
    DlgDef* d = Read("DIALOG }\n"
                     "OBJ TYPE=LIST ROW=1 COL=1 WIDTH=10 VAR=L }\n"
                     "OBJ TYPE=COMBO ROW=2 COL=1 WIDTH=10 DEPTH=1 VAR=C }\n"
                     "OBJ TYPE=BUTTON ROW=3 COL=1 TEXT=Go }\n"
                     "OBJ TYPE=SEPARATOR ROW=4 }\n"
                     "OBJ TYPE=INPUT TYPE=OUTPUT ROW=5 COL=1 WIDTH=3 VAR=O HALIGN=right }\n"
                     "OBJ TYPE=OUTPUT ROW=6 COL=1 WIDTH=3 VAR=P COLOR=3,4 MULTICOL=NO COLWIDTH=x }\n",
                     "VARS");
    ASSERT_EQ(d, nullptr); // MULTICOL on an OUTPUT is refused
    EXPECT_EQ(MessageHead(), "Dialog VARS: MULTICOL only allowed on object type LIST");

    // The refusal is removed so that a failure of the second read would show its own message. The
    // second text is the same apart from the two list-only properties and the last INPUT's
    // variable, and it can reuse the name VARS.
    fe.Clear();
    d = Read("DIALOG }\n"
             "OBJ TYPE=LIST ROW=1 COL=1 WIDTH=10 VAR=L }\n"
             "OBJ TYPE=COMBO ROW=2 COL=1 WIDTH=10 DEPTH=1 VAR=C }\n"
             "OBJ TYPE=BUTTON ROW=3 COL=1 TEXT=Go }\n"
             "OBJ TYPE=SEPARATOR ROW=4 }\n"
             "OBJ TYPE=INPUT TYPE=OUTPUT ROW=5 COL=1 WIDTH=3 VAR=name HALIGN=right }\n"
             "OBJ TYPE=OUTPUT ROW=6 COL=1 WIDTH=3 VAR=P COLOR=3,4 }\n",
             "VARS");
    ASSERT_NE(d, nullptr) << fe.LastMessage();
    std::vector<DlgObj*> o = Objects(d);
    // The list gives no DEPTH and gets 8; the combo below asks for 1 and is raised to 8 as well,
    // while a button without DEPTH gets 1.
    EXPECT_EQ(o[0]->depth, 8);
    EXPECT_EQ(o[1]->depth, 8);
    EXPECT_EQ(o[2]->depth, 1);
    // The separator gave only ROW, so both its column and its width come from the reader; without
    // them it would fail the checks that refuse a column or width of 0.
    EXPECT_EQ(o[3]->col, 1);
    EXPECT_EQ(o[3]->width, 1);
    EXPECT_EQ(o[4]->type, DLG_OUTPUT); // the later TYPE wins
    EXPECT_STREQ(o[4]->var, "VARS.NAME");
    EXPECT_EQ(o[4]->halign, DLG_HALIGN_RIGHT);
    EXPECT_EQ(o[5]->colourGiven, 1);
    EXPECT_EQ(o[5]->foreground, 3);
    EXPECT_EQ(o[5]->background, 4);
}

TEST_F(DialogReadTest, ColourFromAnEmptyVariableLeavesTheObjectUncoloured)
{
    // COLOR may name a variable instead of giving two numbers. Its value is taken when the
    // definition is read, so an empty one is no error and just leaves colourGiven at 0.
    VarSetValue(session, "ZCLR", "");
    DlgDef* d = Read("DIALOG } OBJ TYPE=STATIC ROW=1 COL=1 TEXT=x COLOR=ZCLR }\n");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(Objects(d)[0]->colourGiven, 0);
    // The uncoloured record has to leave the cache before the same name is read again with the new
    // value. It is dropped as t although it was read as T. The old d must not be used after this.
    DlgCacheDrop(session, "t");
    VarSetValue(session, "ZCLR", "2,5");
    d = Read("DIALOG } OBJ TYPE=STATIC ROW=1 COL=1 TEXT=x COLOR=ZCLR }\n");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(Objects(d)[0]->foreground, 2);
    EXPECT_EQ(Objects(d)[0]->background, 5);
}

// One refused definition and what the user is told about it. The line is counted from 1 and is the
// one the reader had reached when it refused, which for a missing part can be the last line of the
// text.
struct RefusalCase {
    const char* label;
    const char* text;
    const char* message; // without the place
    int line;
};

const RefusalCase kRefusals[] = {
    {"no DIALOG", "OBJ TYPE=STATIC }", "Dialog T: expected DIALOG, got OBJ TYPE=STATIC }", 1},
    {"dialog spelt otherwise", "Dialog }", "Dialog T: expected DIALOG, got Dialog }", 1},
    {"object word", "DIALOG }\nOBJX\n", "Dialog T: unknown property X", 2},
    {"OBJECT", "DIALOG }\n\nOBJECT TYPE=STATIC }", "Dialog T: unknown property ECT", 3},
    {"not an object", "DIALOG }\nTYPE=STATIC\n", "Dialog T: expected OBJECT, got TYPE=STATIC", 2},
    {"dialog property", "DIALOG ROW=1 }", "Dialog T: unknown property ROW", 1},
    {"no equal sign", "DIALOG TITLE x", "Dialog T: expected equal sign after TITLE, got ", 1},
    {"unknown property", "DIALOG }\nOBJ TYPE=STATIC FOO=1 }", "Dialog T: unknown property FOO", 2},
    {"bad type", "DIALOG }\nOBJ TYPE=radio }", "Dialog T: invalid value, TYPE=RADIO", 2},
    {"yes/no", "DIALOG }\nOBJ TYPE=INPUT PASSWORD=maybe }", "Dialog T: invalid value, PASSWORD=MAYBE", 2},
    {"cancel before type", "DIALOG }\nOBJ CANCEL=YES TYPE=BUTTON }", "Dialog T: only valid for BUTTON", 2},
    {"depth before type", "DIALOG }\nOBJ DEPTH=2 TYPE=LIST }", "Dialog T: DEPTH only valid for BUTTON, COMBO, or LIST", 2},
    {"cancel on input", "DIALOG }\nOBJ TYPE=INPUT CANCEL=YES }", "Dialog T: only valid for BUTTON", 2},
    {"default on list", "DIALOG }\nOBJ TYPE=LIST DEFAULT=YES }", "Dialog T: only valid for BUTTON", 2},
    {"commit on input", "DIALOG }\nOBJ TYPE=INPUT COMMIT=YES }",
     "Dialog T: only valid for LIST, COMBO, BUTTON, or CHECKBOX", 2},
    {"focus on static", "DIALOG }\nOBJ TYPE=STATIC FOCUS=YES }",
     "Dialog T: only valid for INPUT, LIST, COMBO, BUTTON, or CHECKBOX", 2},
    {"modifiable on list", "DIALOG }\nOBJ TYPE=LIST MODIFIABLE=YES }", "Dialog T: MODIFIABLE only valid for COMBO", 2},
    {"width on static", "DIALOG }\nOBJ TYPE=STATIC WIDTH=3 }",
     "Dialog T: WIDTH not allowed on object type STATIC, CHECKBOX, or SEPARATOR", 2},
    {"depth on input", "DIALOG }\nOBJ TYPE=INPUT DEPTH=3 }", "Dialog T: DEPTH only valid for BUTTON, COMBO, or LIST", 2},
    {"empty text", "DIALOG }\nOBJ TYPE=STATIC TEXT=\"\" }", "Dialog T: TEXT keyword specified with no value", 2},
    {"empty var", "DIALOG }\nOBJ TYPE=INPUT VAR='' }", "Dialog T: VAR keyword specified with no value", 2},
    {"empty popup", "DIALOG }\nOBJ TYPE=LIST POPUP=\"\" }", "Dialog T: POPUP keyword specified with no value", 2},
    {"foreground", "DIALOG }\nOBJ TYPE=STATIC COLOR=16,0 }", "Dialog T: COLOR, foreground must be in range 0..15", 2},
    {"background", "DIALOG }\nOBJ TYPE=STATIC COLOR=1,16 }", "Dialog T: COLOR, background must be in range 0..15", 2},
    {"fg equals bg", "DIALOG }\nOBJ TYPE=STATIC COLOR=3,3 }", "Dialog T: COLOR, FG must be different than BG", 2},
    {"halign", "DIALOG }\nOBJ TYPE=INPUT HALIGN=middle }", "Dialog T: invalid value, HALIGN=MIDDLE", 2},
    {"textside", "DIALOG }\nOBJ TYPE=CHECKBOX TEXTSIDE=top }", "Dialog T: invalid value, TEXTSIDE=TOP", 2},
    {"multiselect value", "DIALOG }\nOBJ TYPE=LIST MULTISELECT=1 }", "Dialog T: MULTISELECT must be YES or NO", 2},
    {"multiselect type", "DIALOG }\nOBJ TYPE=COMBO MULTISELECT=YES }",
     "Dialog T: MULTISELECT only allowed on object type LIST", 2},
    {"colwidth type", "DIALOG }\nOBJ TYPE=COMBO COLWIDTH=4 }", "Dialog T: COLWIDTH only allowed on object type LIST", 2},
    {"no objects", "DIALOG TITLE=x }\n", "Dialog T: has no OBJECTS", 1},
    {"object open at the end", "DIALOG }\nOBJ TYPE=STATIC ROW=1 COL=1 TEXT=x\n", "Dialog T: has no OBJECTS", 2},
    {"no type", "DIALOG }\nOBJ ROW=1 COL=1 WIDTH=2 }", "Dialog T: OBJECT 1 has no TYPE", 2},
    {"needs var", "DIALOG }\nOBJ TYPE=INPUT ROW=1 COL=1 WIDTH=2 }", "Dialog T: OBJECT 1 must have VAR", 2},
    {"no var on button", "DIALOG }\nOBJ TYPE=BUTTON ROW=1 COL=1 TEXT=x VAR=v }", "Dialog T: OBJECT 1 must not have VAR",
     2},
    {"multicol without colwidth", "DIALOG }\nOBJ TYPE=LIST ROW=1 COL=1 WIDTH=5 VAR=v MULTICOL=NO }",
     "Dialog T: OBJECT 1 if MULTICOL=YES, COLWIDTH must be specified", 2},
    {"column", "DIALOG }\nOBJ TYPE=STATIC ROW=1 TEXT=x }", "Dialog T: OBJECT 1 column invalid, 0", 2},
    {"row", "DIALOG }\nOBJ TYPE=STATIC COL=1 TEXT=x }", "Dialog T: OBJECT 1 row invalid, 0", 2},
    {"width", "DIALOG }\nOBJ TYPE=INPUT ROW=1 COL=1 VAR=x }", "Dialog T: OBJECT 1 width invalid, 0", 2},
    {"static text", "DIALOG }\nOBJ TYPE=STATIC ROW=1 COL=1 }", "Dialog T: OBJECT 1 width invalid, 0", 2},
    {"button text", "DIALOG }\nOBJ TYPE=BUTTON ROW=1 COL=1 WIDTH=4 }", "Dialog T: OBJECT 1 must have TEXT or ZVAR", 2},
    {"sort", "DIALOG }\nOBJ TYPE=INPUT ROW=1 COL=1 WIDTH=4 VAR=v SORT=YES }", "Dialog T: OBJECT 1 can not have SORT", 2},
    {"colour type", "DIALOG }\nOBJ TYPE=INPUT ROW=1 COL=1 WIDTH=4 VAR=v COLOR=1,2 }",
     "Dialog T: OBJECT 1 can not have COLOR", 2},
    {"second object", "DIALOG }\nOBJ TYPE=STATIC ROW=1 COL=1 TEXT=ok }\n// note\nOBJ TYPE=INPUT ROW=2 COL=1 VAR=v WIDTH=0 }",
     "Dialog T: OBJECT 2 width invalid, 0", 4},
};

TEST_F(DialogReadTest, RefusalsNameTheMessageFileAndLine)
{
    for (const RefusalCase& c : kRefusals) {
        SCOPED_TRACE(c.label);
        // MessageHead looks at the first message, so one left from the row before would be
        // compared instead.
        fe.Clear();
        EXPECT_EQ(Read(c.text), nullptr);
        ASSERT_FALSE(fe.messages.empty());
        EXPECT_EQ(MessageHead(), c.message);
        std::string place = "\n\nFile " + dir.Join("T.dlg") + ", line " + std::to_string(c.line) + ".";
        // Searched for rather than compared, so this check does not depend on what stands around
        // the place in the message.
        EXPECT_NE(fe.messages.front().text.find(place), std::string::npos) << fe.messages.front().text;
        EXPECT_EQ(fe.messages.back().popup, 1);
        // A refused dialog must not stay in the cache, where a later lookup would find it half
        // built. It also lets the next row use the name T again.
        EXPECT_EQ(DlgCacheFind(session, "T"), nullptr);
    }
}

TEST_F(DialogReadTest, AStaticWithoutTextShowsEveryFailedCheckOfTheObject)
{
    // The static lacks TEXT, which also leaves its width at 0, so it fails two checks. The button
    // lacks COL and TEXT but adds no message.
    EXPECT_EQ(Read("DIALOG }\nOBJ TYPE=STATIC ROW=1 COL=1 }\nOBJ TYPE=BUTTON ROW=2 }\n"), nullptr);
    ASSERT_EQ(fe.messages.size(), 2u); // the checks stop after the first object
    EXPECT_EQ(fe.messages[0].text.substr(0, fe.messages[0].text.find("\n\n")), "Dialog T: OBJECT 1 width invalid, 0");
    EXPECT_EQ(fe.messages[1].text.substr(0, fe.messages[1].text.find("\n\n")), "Dialog T: OBJECT 1 must have TEXT");
}

TEST_F(DialogReadTest, EmptyOrCommentOnlyFilesGiveNoDialogAndSaySo)
{
    // Nothing is cleared between the two reads, so their messages stand one after the other. The
    // empty text never reaches a first line and reports 0; the second has two comment lines and an
    // empty one, hence 3.
    EXPECT_EQ(Read(""), nullptr);
    EXPECT_EQ(Read("// only\n   // comments\n\n"), nullptr);
    ASSERT_EQ(fe.messages.size(), 2u);
    EXPECT_EQ(fe.messages[0].text, "Dialog T: has no DIALOG\n\nFile " + dir.Join("T.dlg") + ", line 0.");
    EXPECT_EQ(fe.messages[1].text, "Dialog T: has no DIALOG\n\nFile " + dir.Join("T.dlg") + ", line 3.");
}

TEST_F(DialogReadTest, TooManyObjectsAreRefusedWhileReading)
{
    std::string text = "DIALOG }\n";
    for (int i = 0; i < 100000; i++)
        text += "OBJ TYPE=STATIC ROW=1 COL=1 TEXT=x }\n";
    EXPECT_EQ(Read(text), nullptr);
    ASSERT_FALSE(fe.messages.empty());
    EXPECT_EQ(fe.messages[0].text,
              "Dialog T: more than 1000 OBJECTs\n\nFile " + dir.Join("T.dlg") + ", line 1002.");
}

TEST_F(DialogReadTest, MissingFileNamesTheFile)
{
    // No definition was written under this name. The message names the file alone, without the
    // folder or a line, since nothing was opened.
    EXPECT_EQ(DialogRead(session, "FPNEW"), nullptr);
    EXPECT_EQ(fe.LastMessage(), "Dialog definition 'FPNEW.dlg' not found.");
}

TEST_F(DialogReadTest, LongLinesAreReadAsSeveralPieces)
{
    // A TEXT of 300 characters: the first 255 are one piece, the rest the
    // next, which does not parse as a property.
    std::string longText(300, 'a');
    EXPECT_EQ(Read("DIALOG }\nOBJ TYPE=STATIC ROW=1 COL=1 TEXT=" + longText + " }\n"), nullptr);
    // The 255 characters count from the start of the line. "OBJ TYPE=STATIC ROW=1 COL=1 TEXT="
    // takes 33 of them, which leaves room for 222 of the letters; the other 78 open the next piece
    // and are taken for a property name.
    EXPECT_EQ(MessageHead(), "Dialog T: unknown property " + std::string(78, 'A'));
}

TEST_F(DialogReadTest, TitleIsCutToItsField)
{
    // A title that is too long is shortened without a refusal: of the 120 characters 95 are kept.
    DlgDef* d = Read("DIALOG TITLE='" + std::string(120, 't') + "' }\nOBJ TYPE=STATIC ROW=1 COL=1 TEXT=x }\n");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->title.length(), 95u);
}

TEST(DlgPropParse, ParsesNameEqualsAndQuotedOrPlainValues)
{
    struct Case {
        const char* line;
        int id;
        const char* value;
        const char* rest;
    };
    // A plain value ends at a blank or a closing brace, a quoted one at the next quote of the same
    // kind or at the end of the line. A doubled quote is no escape: 'it''s' gives it and leaves
    // 's' unread. Blanks around the equal sign are skipped.
    const Case cases[] = {
        {"TITLE=abc def", DLGKW_TITLE, "abc", " def"},
        {"title = \"a b\" }", DLGKW_TITLE, "a b", " }"},
        {"Title='it''s'", DLGKW_TITLE, "it", "'s'"},
        {"TITLE=\"open", DLGKW_TITLE, "open", ""},
        {"TITLE=x}", DLGKW_TITLE, "x", "}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        int32_t id = -1;
        // The parser is not told the size of this buffer, so a caller must provide DLG_VALUE_SIZE
        // characters.
        char value[DLG_VALUE_SIZE];
        const char* rest = DlgPropParse(nullptr, "D", c.line, DlgKeywords, &id, value);
        EXPECT_EQ(id, c.id);
        EXPECT_STREQ(value, c.value);
        EXPECT_STREQ(rest, c.rest);
    }
}

TEST(SplitFields4, SplitsAtCommas)
{
    struct Case {
        const char* text;
        const char* f[4];
    };
    const Case cases[] = {
        {"Courier,10,Bold,Italic", {"Courier", "10", "Bold", "Italic"}},
        {"Courier,10", {"Courier", "10", "", ""}},
        {"a,,c,d,e", {"a", "", "c", "d"}},
        {"", {"", "", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        char f[4][32];
        // Old contents in the fields show that missing parts are really written as empty strings:
        // "Courier,10" must clear the third and fourth. A fifth part, as in "a,,c,d,e", is
        // dropped.
        for (auto& field : f)
            strcpy(field, "junk");
        // One size holds for the four buffers, so they must be equally large.
        SplitFields4(c.text, f[0], f[1], f[2], f[3], sizeof f[0]);
        for (int i = 0; i < 4; i++)
            EXPECT_STREQ(f[i], c.f[i]);
    }
}

TEST(DlgObjNew, StartsLeftAlignedWithItsTextOnTheRight)
{
    DlgObj* o = DlgObjNew();
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->halign, DLG_HALIGN_LEFT);
    EXPECT_EQ(o->textside, DLG_TEXT_RIGHT);
    EXPECT_EQ(o->type, DLG_TYPE_NONE);
    // This object was never added to a dialog, so no cache will free it and the test has to.
    DlgObjFree(nullptr, o);
}

} // namespace
