// The colourisation dialogs' replies: the type list's actions along the
// colourisation folders, a new type, the word and field dialogs writing
// the .clr file, word sets, and the palette.
#include "gui/dialogs/colour_dialogs.h"

#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "core/color_profile.h"
#include "core/platform.h"
#include "gui/dialogs/dialog_reply_fixture.h"
#include "shell/colour_profile_edit.h"
#include "support/test_files.h"

namespace {

// Sets up a scratch colourisation folder and feeds the reply functions the variables a dialog
// would have left. The dialogs themselves are not shown: a posted "DIALOG ..." command is read and
// taken off the queue instead.
class ColourDialogsTest : public DialogReplyTest {
protected:
    ScratchDir folder;

    void SetUp() override
    {
        DialogReplyTest::SetUp();
        Set("ZPATH.COLORIZATION", folder.path());
        // Points at a folder that cannot serve, so a .clr file can only be found or written
        // through ZPATH.COLORIZATION.
        Set("ZPATH.FILEPROFILES", "Q:\\not\\used");
    }
    void TearDown() override
    {
        // The profile being edited is kept outside the fixture, so it is dropped here or it would
        // carry over into the next test.
        ClrEditSet(nullptr);
        DialogReplyTest::TearDown();
    }
    // Returns the file byte for byte. A file that cannot be opened gives an empty string, so a
    // check that some text is absent also passes for a missing file.
    std::string Saved(const std::string& type) const
    {
        std::ifstream in(folder.Join(type + ".clr"), std::ios::binary);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }
    void TypeReply(const char* button, const char* selected, const char* row)
    {
        DialogOnStack("CLRTYPE");
        // An empty popup reply leaves the pushed button to decide the action. Reply.0 holds the
        // number of selected rows and Reply.1 the text of the first.
        Set("ClrType.Popup.Reply", "");
        Set("ClrType.BtnPushed", button);
        Set("ClrType.Type.Reply.0", selected);
        Set("ClrType.Type.Reply.1", row);
        DlgClrTypeReply(session);
    }
    // Blanks every field of the word dialog, so that a reply holds only what the test sets
    // afterwards. CaseSense is the exception, as it needs a truth value rather than an empty text.
    void ClearWordDialog()
    {
        for (int n = 1; n <= 8; n++) {
            Set("ClrWord.FG" + std::to_string(n), "");
            Set("ClrWord.BG" + std::to_string(n), "");
        }
        for (const char* name : {"ClrWord.LiteralFG", "ClrWord.LiteralBG", "ClrWord.BegEndFG", "ClrWord.BegEndBG",
                                 "ClrWord.ToEndFG", "ClrWord.ToEndBG", "ClrWord.ColToEndFG", "ClrWord.ColToEndBG",
                                 "ClrWord.CommentBegin", "ClrWord.CommentEnd", "ClrWord.CommentToEnd",
                                 "ClrWord.CommentColToEnd", "ClrWord.CommentColToEndCol", "ClrWord.Delimiters"})
            Set(name, "");
        Set("ClrWord.CaseSense", "FALSE");
    }
};

TEST_F(ColourDialogsTest, TypeListActions)
{
    // The content of a type decides which dialog Edit opens: an empty file asks for the mode, a
    // COLOR_LITERALS line leads to the word dialog and a COLOR_FIELD line to the field dialog.
    folder.Write("EMPTY.clr", "");
    folder.Write("LIT.clr", "COLOR_LITERALS 2,0\n");
    folder.Write("FLD.clr", "COLOR_FIELD 2,0,1,6,Seq\n");
    struct Case {
        const char* button;
        const char* selected;
        const char* row;
        const char* message;
        const char* posted;
    };
    // The row order matters, because Delete removes the EMPTY type that an earlier Edit row needs.
    const Case cases[] = {
        {"New", "0", "", "", "DIALOG CLRNEW"},
        {"Edit", "0", "", "Must select color type before requesting operation.", "DIALOG CLRTYPE"},
        {"Edit", "1", "<In: X>", "Not allowed to select PATH marker.", "DIALOG CLRTYPE"},
        {"Edit", "1", "EMPTY", "", "DIALOG CLRMODE"},
        {"Edit", "1", "LIT", "", "DIALOG CLRWORD"},
        {"Edit", "1", "FLD", "", "DIALOG CLRFIELD"},
        {"Copy", "1", "LIT", "", "DIALOG COPYOBJ"},
        {"Rename", "1", "LIT", "", "DIALOG RENAMEOBJ"},
        {"Delete", "1", "EMPTY", "", "DIALOG CLRTYPE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " " + c.row);
        fe.Clear();
        TypeReply(c.button, c.selected, c.row);
        EXPECT_EQ(fe.LastMessage(), c.message);
        EXPECT_EQ(FirstPosted(), c.posted);
    }
    EXPECT_FALSE(PlatFileExists(folder.Join("EMPTY.clr").c_str()));
    // The titles were set by the Copy and Rename rows, and the Delete row after them leaves them
    // alone.
    EXPECT_EQ(Var("ZCOPYOBJ.TITLE"), "Copy Program Source Colorization");
    EXPECT_EQ(Var("ZRENAMEOBJ.TITLE"), "Rename Program Source Colorization");
}

TEST_F(ColourDialogsTest, NewTypeNamesAreCheckedAndWritten)
{
    struct Case {
        const char* type;
        const char* message;
        const char* posted;
    };
    // A refused name shows the same dialog again, while an accepted one posts nothing. TOOLONGX
    // has eight characters, one more than allowed.
    const Case cases[] = {
        {"", "Colorization type must be specified.", "DIALOG CLRNEW"},
        {"TOOLONGX", "Colorization type may have at most 7 characters.", "DIALOG CLRNEW"},
        {"a\\b", "Colorization type must be all alphanumeric characters (A..Z,0..9)", "DIALOG CLRNEW"},
        {"rexx", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        fe.Clear();
        DialogOnStack("CLRNEW");
        Set("ClrNew.Type", c.type);
        DlgClrNewReply(session);
        EXPECT_EQ(fe.LastMessage(), c.message);
        EXPECT_EQ(FirstPosted(), c.posted);
    }
    EXPECT_TRUE(PlatFileExists(folder.Join("REXX.clr").c_str()));
}

TEST_F(ColourDialogsTest, WordDialogWritesOnlyWhenTheCommentsAreComplete)
{
    folder.Write("SRC.clr", "COLOR_LITERALS 2,0\n");
    // Chooses SRC as the type being edited. The word reply below names no file, so it depends on
    // this call.
    TypeReply("Edit", "1", "SRC");
    // Called only to take the posted "DIALOG CLRWORD" off the queue, so that the later check sees
    // the one from the refusal.
    FirstPosted();
    ClearWordDialog();
    Set("ClrWord.LiteralFG", "4");
    Set("ClrWord.LiteralBG", "0");
    // The comment has a begin text and colours but no end text. The valid literal colours 4,0 must
    // not be saved either, which shows that the checks come before the writing.
    Set("ClrWord.CommentBegin", "/*");
    Set("ClrWord.BegEndFG", "3");
    Set("ClrWord.BegEndBG", "0");
    Set("ClrWord.BtnPushed", "OK");
    DialogOnStack("CLRWORD");
    DlgClrWordReply(session);
    EXPECT_EQ(fe.LastMessage(), "Comment 'to chars' missing.");
    EXPECT_EQ(FirstPosted(), "DIALOG CLRWORD");
    EXPECT_EQ(Saved("SRC"), "COLOR_LITERALS 2,0\n") << "nothing is written";

    // Only the missing half is added, as the other variables keep their values from the first
    // reply.
    Set("ClrWord.CommentEnd", "*/");
    DialogOnStack("CLRWORD");
    DlgClrWordReply(session);
    std::string saved = Saved("SRC");
    EXPECT_NE(saved.find("COLOR_LITERALS 4,0"), std::string::npos) << saved;
    EXPECT_NE(saved.find("COLOR_BEGEND 3,0,/*,*/"), std::string::npos) << saved;
    EXPECT_EQ(StackKinds(), "task");
}

TEST_F(ColourDialogsTest, WordSetsNeedColoursAndKeepTheirWords)
{
    folder.Write("W.clr", "COLOR_LITERALS 2,0\n");
    TypeReply("Edit", "1", "W");
    FirstPosted();
    ClearWordDialog();
    DialogOnStack("CLRWORD");
    // The digit in the button's text picks the word set, here set 2, whose colours are FG2 and
    // BG2.
    Set("ClrWord.BtnPushed", "2...");
    DlgClrWordReply(session);
    EXPECT_EQ(fe.LastMessage(), "Specify colors before invoking word edit.");
    EXPECT_EQ(FirstPosted(), "DIALOG CLRWORD");

    DialogOnStack("CLRWORD");
    // BtnPushed still holds "2...", so this reply repeats the request, now with colours.
    // Words.List.0 is the number of words, 0 for a new set.
    Set("ClrWord.FG2", "5");
    Set("ClrWord.BG2", "0");
    DlgClrWordReply(session);
    EXPECT_EQ(FirstPosted(), "DIALOG WORDS");
    EXPECT_EQ(Var("Words.List.0"), "0");

    // The posted dialogs never ran, so their frames are pushed by hand in the order they would be
    // stacked, WORDNEW above WORDS.
    DlgStkPush(session, FRAME_DIALOG, "WORDS");
    DlgStkPush(session, FRAME_DIALOG, "WORDNEW");
    // The two blanks between the first words must not produce an empty word: the count below is 3,
    // not 4. The set is already in the file after this reply, with its colours 5,0.
    Set("WordNew.Word", "select  from where");
    DlgWordNewReply(session);
    EXPECT_EQ(FirstPosted(), "DIALOG WORDS");
    EXPECT_EQ(Var("Words.List.0"), "3");
    EXPECT_NE(Saved("W").find("COLOR_WORD_SET 5,0"), std::string::npos) << Saved("W");

    // D in the popup reply deletes the selected row. The row reads FROM although the word was
    // typed in lower case, and CaseSense is FALSE.
    Set("Words.Popup.Reply", "D");
    Set("Words.List.Reply.0", "1");
    Set("Words.List.Reply.1", "FROM");
    DlgWordsReply(session);
    EXPECT_EQ(Var("Words.List.0"), "2");
    EXPECT_EQ(Saved("W").find("FROM"), std::string::npos) << Saved("W");
}

TEST_F(ColourDialogsTest, FieldDialogStoresRowsOrShowsItselfAgain)
{
    folder.Write("F.clr", "COLOR_FIELD 2,0,1,6,Seq\n");
    TypeReply("Edit", "1", "F");
    EXPECT_EQ(FirstPosted(), "DIALOG CLRFIELD");
    // Blanks all eight rows, so only rows 1 and 3 hold data and row 2 is a gap.
    for (int n = 1; n <= 8; n++)
        for (const char* f : {"From", "To", "FG", "BG", "Name"})
            Set(std::string("ClrField.") + f + std::to_string(n), "");
    Set("ClrField.From1", "1");
    Set("ClrField.To1", "6");
    Set("ClrField.FG1", "2");
    Set("ClrField.BG1", "0");
    Set("ClrField.From3", "8");
    // Row 3 runs from 8 to 7 and is refused. With 72 in its place it is saved as colours first,
    // then columns: 4,1,8,72.
    Set("ClrField.To3", "7");
    Set("ClrField.FG3", "4");
    Set("ClrField.BG3", "1");
    DialogOnStack("CLRFIELD");
    DlgClrFieldReply(session);
    EXPECT_EQ(fe.LastMessage(), "Field 3, 'To' column must be greater or equal to 'From' column.");
    EXPECT_EQ(FirstPosted(), "DIALOG CLRFIELD");
    Set("ClrField.To3", "72");
    DialogOnStack("CLRFIELD");
    DlgClrFieldReply(session);
    std::string saved = Saved("F");
    EXPECT_NE(saved.find("COLOR_FIELD 4,1,8,72"), std::string::npos) << saved;
    // The gap is written as a line of zeros, which keeps the third row in third place when the
    // file is read by position.
    EXPECT_NE(saved.find("COLOR_FIELD 0,0,0,0"), std::string::npos) << "row 2 is kept empty: " << saved;
}

TEST_F(ColourDialogsTest, PaletteWithTwoEqualColoursChangesNothing)
{
    unsigned long colours[16];
    // Sixteen different greys, 0x010101 apart, so the only duplicate is the one made below.
    for (int i = 0; i < 16; i++)
        colours[i] = static_cast<unsigned long>(i * 0x10101);
    const ColourValue before = SessPaletteColour(session, 3);
    colours[5] = colours[4];
    EXPECT_EQ(ClrPaletteApply(session, colours, true), -1);
    EXPECT_EQ(fe.LastMessage(), "Duplicate color in palette.");
    // Entry 3 is not part of the duplicate and still keeps its old value, so the check covers the
    // whole palette before anything is changed.
    EXPECT_EQ(SessPaletteColour(session, 3), before);
    colours[5] = 0xABCDEF;
    EXPECT_EQ(ClrPaletteApply(session, colours, true), 0);
    EXPECT_EQ(SessPaletteColour(session, 5), 0xABCDEFu);
    // The setting holds the colour as a decimal number, 11259375 for 0xABCDEF.
    EXPECT_EQ(Var("ZCOLOR.5"), std::to_string(0xABCDEF));
}

} // namespace
