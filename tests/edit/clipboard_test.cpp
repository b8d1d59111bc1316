// COPY, CUT and PASTE through the clipboard, deleting the selection, SELECT,
// PRINT of a selection and the whole-line commands STOLOWER, STOUPPER and
// SXCLUDE, run through the edit command processor.
#include "edit/clipboard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/edit_task.h"
#include "core/file_profile.h"
#include "core/line_record.h"
#include "core/session.h"
#include "core/undo_journal.h"
#include "core/variables.h"
#include "edit/selection.h"
#include "support/recording_printer.h"
#include "support/test_files.h"
#include "support/edit_scenario.h"

namespace {

// Runs steps against a front end whose clipboard is plain fields: the text, a flag that there is
// text, and a flag that makes it refuse. Tests fill these before a command and read them after it.
class ClipboardTest : public EditScenario {
protected:
    // The clipboard fields are reset one by one besides fe.Clear, because a case that sets no text
    // must find an empty clipboard and a refusal must not carry over.
    void Fresh()
    {
        CloseAll();
        fe.Clear();
        fe.clipboard.clear();
        fe.clipboardHasText = false;
        fe.clipboardFails = false;
    }
    // Sets text and flag together. The text decides the kind of paste: with a line end it counts
    // as whole lines, without one as a stream.
    void Clip(const std::string& text)
    {
        fe.clipboard = text;
        fe.clipboardHasText = true;
    }
};

// --- COPY ----------------------------------------------------------------------

TEST_F(ClipboardTest, CopyTakesTheSelectionOrTheCursorLine)
{
    const struct {
        // CursorAt counts screen places: row 1 is the top line, row 2 the first data line, column
        // 7 the first data column, so (3,7) is the t of two. SELECT counts data lines and data
        // columns instead, so "2 2 2 3" is "wo".
        std::vector<ScenarioStep> steps;
        const char* clipboard;
    } cases[] = {
        // No selection: the cursor line, with its line end.
        {{CursorAt(3, 7), Cmd("copy")}, "two\r\n"},
        // Whole lines from SELECT.
        {{Cmd("select wholeline 1 1 2 1"), Cmd("copy")}, "one\r\ntwo\r\n"},
        // A stream within one line: no line end.
        {{Cmd("select stream 2 2 2 3"), Cmd("copy")}, "wo"},
        // A stream over lines: the first from its column, the last to its column.
        {{Cmd("select stream 1 2 3 2"), Cmd("copy")}, "ne\r\ntwo\r\nth\r\n"},
        // ZZ on the first and third lines.
        {{TypePrefix(1, "zz"), TypePrefix(3, "zz"), PressEnter(), Cmd("copy")}, "one\r\ntwo\r\nthree\r\n"},
    };
    for (const auto& c : cases) {
        Fresh();
        Open({"one", "two", "three"});
        Run(c.steps);
        EXPECT_EQ(fe.clipboard, c.clipboard);
        // COPY uses the selection up, however it was made, and leaves the lines alone.
        EXPECT_FALSE(TaskHasSelection(task)) << c.clipboard;
        EXPECT_EQ(Layout(), ">T|one|two|three|B");
    }
}

TEST_F(ClipboardTest, CopyOfABlockCopiesItsColumnsPadded)
{
    Open({"abcdef", "ab", "abcdef"});
    Run("select block 1 2 3 4");
    Run("copy");
    // The middle line has only column 2 of columns 2 to 4, so two blanks fill its row and the
    // block stays rectangular.
    EXPECT_EQ(fe.clipboard, "bcd\r\nb  \r\nbcd\r\n");
}

TEST_F(ClipboardTest, ZeroBytesAreWarnedAbout)
{
    Open({"one"});
    // Written straight into the record: the line becomes o, x'00', e with its length unchanged.
    Data(1)->text[1] = '\0';
    Run({CursorAt(2, 7), Cmd("copy")});
    EXPECT_EQ(Messages(),
              "[1,2] CUT/COPY of data with x'00' will result in premature end at paste time, use MM or CC.\n");
}

// --- CUT -----------------------------------------------------------------------

TEST_F(ClipboardTest, CutDeletesWhatTheClipboardTook)
{
    Open({"one", "two", "three"});
    Run({CursorAt(3, 7), Cmd("cut")});
    EXPECT_EQ(fe.clipboard, "two\r\n");
    EXPECT_EQ(Layout(), ">T|one|three|B");
    // A removed line counts as a changed one.
    EXPECT_EQ(TaskLinesChanged(task), 1);
}

TEST_F(ClipboardTest, CutKeepsTheLinesWhenTheClipboardRefuses)
{
    Open({"one", "two", "three"});
    // The lines may be deleted only once the clipboard has taken them; deleting first would lose
    // the text when it refuses.
    fe.clipboardFails = true;
    Run({CursorAt(3, 7), Cmd("cut")});
    EXPECT_EQ(Layout(), ">T|one|two|three|B");
    EXPECT_EQ(Messages(), "[1,2] Clipboard did not take the text, nothing was cut.\n");
}

TEST_F(ClipboardTest, CutIsRefusedInBrowse)
{
    ScenarioFile file;
    file.browse = true;
    Open({"one"}, file);
    // The cursor is on the top line, which holds no data, yet the refusal names BROWSE.
    Run({CursorAt(1, 7), Cmd("cut")});
    EXPECT_EQ(Messages(), "[1,2] In BROWSE, no modify allowed\n");
    EXPECT_EQ(Layout(), ">T|one|B");
}

// --- PASTE ---------------------------------------------------------------------

TEST_F(ClipboardTest, PasteOfLinesGoesAboveTheCursorLine)
{
    Open({"one", "two"});
    Clip("abc\r\n");
    Run({CursorAt(3, 7), Cmd("paste")});
    EXPECT_EQ(Layout(), ">T|one|abc|two|B");
    // The cursor stays with the record it was on: two was the second data line and is the third
    // now.
    EXPECT_EQ(TaskCursorLine(task), Data(3));
    EXPECT_EQ(TaskLinesChanged(task), 1);
}

TEST_F(ClipboardTest, PasteFoldsLinesLongerThanTheRecordLength)
{
    ScenarioFile file;
    file.maxRecLen = 80;
    Open({"end"}, file);
    Clip(std::string(300, 'x') + "\r\n");
    // With the cursor on the top line the new lines go in directly below it, before "end".
    Run({CursorAt(1, 7), Cmd("paste")});
    std::vector<int32_t> lengths;
    // The walk starts at the first line of the task and passes the top and bottom lines too, so
    // only data lines are measured.
    for (LineRecord* l = TaskFirstLine(task); l != nullptr; l = LineBelow(l))
        if (LineIsData(l))
            lengths.push_back(LineGetLength(l));
    // 300 = 80 + 80 + 80 + 60, and the last 3 is the line "end". Folding drops no character.
    EXPECT_EQ(lengths, (std::vector<int32_t>{80, 80, 80, 60, 3}));
    EXPECT_EQ(Messages(), "[1,2] Clipboard contains lines longer than max rec length for receiving file, they will "
                          "be folded.\n");
}

TEST_F(ClipboardTest, PasteOfAStreamGoesIntoTheLineAtTheCursor)
{
    Open({"abcdef"});
    Clip("XY");
    Run({CursorAt(2, 9), Cmd("paste")});
    // Screen column 9 is data column 3, so XY goes in before c. The cursor moves by the two pasted
    // characters, to 11.
    EXPECT_EQ(Layout(), ">T|abXYcdef|B");
    EXPECT_EQ(TaskCursorCol(task), 11);
}

TEST_F(ClipboardTest, PasteDestinationsAndRefusals)
{
    const struct {
        // A on the first line and B on the second name the same gap. The cursor then goes to the
        // command line, so only the line command can give the destination. Row 4 is the bottom
        // line, since the two data lines take rows 2 and 3.
        std::vector<ScenarioStep> steps;
        // Null leaves the clipboard empty. "new" without a line end is a stream, which needs a
        // place within a text line, so A, B and the bottom line are refused for it.
        const char* clip;
        const char* layout;
        const char* messages;
    } cases[] = {
        {{TypePrefix(1, "a"), PressEnter(), CursorAt(0, 0), Cmd("paste")}, "new\r\n", ">T|one|new|two|B", ""},
        {{TypePrefix(2, "b"), PressEnter(), CursorAt(0, 0), Cmd("paste")}, "new\r\n", ">T|one|new|two|B", ""},
        {{TypePrefix(1, "a"), PressEnter(), CursorAt(0, 0), Cmd("paste")}, "new", ">T|one|two|B",
         "[0,2] Not allowed to paste stream after 'A' line.\n"},
        {{TypePrefix(2, "b"), PressEnter(), CursorAt(0, 0), Cmd("paste")}, "new", ">T|one|two|B",
         "[0,2] Not allowed to paste stream before 'B' line.\n"},
        {{CursorAt(0, 0), Cmd("paste")}, "new\r\n", ">T|one|two|B",
         "[1,2] You must identify the PASTE destination by one of the following actions:\n\n1) Place the cursor on "
         "a line, or\n\n2) Specify an A or B line command.\n"},
        {{CursorAt(0, 0), Cmd("paste")}, nullptr, ">T|one|two|B", "[1,2] Clipboard is empty.\n"},
        {{CursorAt(4, 7), Cmd("paste")}, "new", ">T|one|two|B",
         "[1,2] Not allowed to paste stream into non-text line.\n"},
    };
    for (const auto& c : cases) {
        Fresh();
        Open({"one", "two"});
        if (c.clip != nullptr)
            Clip(c.clip);
        Run(c.steps);
        // A null clip is printed as (null) by a gtest message, so the empty clipboard case can
        // share this line.
        EXPECT_EQ(Layout(), c.layout) << c.clip;
        EXPECT_EQ(Messages(), c.messages) << c.clip;
    }
}

TEST_F(ClipboardTest, PasteIntoAnEmptyFileGoesBeforeTheBottomLine)
{
    Open({});
    Clip("a\r\nb\r\n");
    // The same cursor place is refused when the file has lines. With none there is just one place
    // to paste, so no destination is asked for.
    Run({CursorAt(0, 0), Cmd("paste")});
    EXPECT_EQ(Layout(), ">T|a|b|B");
}

TEST_F(ClipboardTest, CopyThenPasteIsUndoneAsOneChange)
{
    Open({"one", "two"});
    SessSetUndoEnabled(session, 1);
    UndoJournalStart(task);
    // Row 2 is "one" and row 4 the bottom line. Whole lines may be pasted there, above it, while a
    // stream may not.
    Run({CursorAt(2, 7), Cmd("copy"), CursorAt(4, 7), Cmd("paste")});
    EXPECT_EQ(Layout(), ">T|one|two|one|B");
    // One undo is enough because COPY changes no line, so the paste is the only step.
    Run("undo");
    EXPECT_EQ(Layout(), ">T|one|two|B");
}

// --- Deleting the selection ----------------------------------------------------

TEST_F(ClipboardTest, DeleteRemovesStreamAndWholeLineSelections)
{
    const struct {
        const char* select;
        // The stream from 1:2 to 3:3 leaves o of one and ee of three and takes two whole. The
        // block over columns 1 and 2 cuts each line alike: one gives e, three gives ree.
        const char* layout;
    } cases[] = {
        {"select wholeline 2 1 3 1", ">T|one|four|B"},
        {"select stream 2 2 2 3", ">T|one|t|three|four|B"},
        // Over lines: the first and last keep what is outside; they are not joined.
        {"select stream 1 2 3 3", ">T|o|ee|four|B"},
        {"select block 1 1 4 2", ">T|e|o|ree|ur|B"},
    };
    for (const auto& c : cases) {
        Fresh();
        Open({"one", "two", "three", "four"});
        // The cursor is moved off the selected lines, so the selection and not the cursor line
        // must decide what goes.
        Run({Cmd(c.select), CursorAt(1, 7), Cmd("delete")});
        EXPECT_EQ(Layout(), c.layout) << c.select;
        EXPECT_FALSE(TaskHasSelection(task)) << c.select;
    }
}

// --- SELECT --------------------------------------------------------------------

TEST_F(ClipboardTest, SelectOperandsAndRefusals)
{
    const struct {
        const char* line;
        const char* messages;
        // The selection kind afterwards: 0 is none, 2 comes from SELECT STREAM and 3 from SELECT
        // ALL. Each refusal must leave 0.
        int mode;
    } cases[] = {
        {"select", "[1,2] SELECT requires at least one parameter.\n", 0},
        {"select all", "", 3},
        {"select wide 1 1 2 2", "[1,2] Parameter 1, select mode, must be STREAM, WHOLELINE, or BLOCK.\n", 0},
        {"select block x 1 2 2", "[1,2] Parameter 2 must be first line number in selection.\n", 0},
        {"select block .nolab 1 2 2", "[1,2] Parameter 2, label not found.\n", 0},
        {"select block 1 x 2 2", "[1,2] Parameter 3 must be first column number in selection.\n", 0},
        {"select block 1 1 x 2", "[1,2] Parameter 4 must be last line number in selection.\n", 0},
        {"select block 1 1 2 x", "[1,2] Parameter 5 must be last column number in selection.\n", 0},
        {"select block 1 1 2 2 9", "[1,2] SELECT command requires exactly 5 parameters to specify a selection.\n",
         0},
        {"select block 0 1 2 2", "[1,2] Parameter 2, start line number, must be equal or greater than 1\n", 0},
        {"select block 2 1 1 2",
         "[1,2] Parameter 4, end line number, must be equal or greater than start line number\n", 0},
        {"select block 1 0 2 2", "[1,2] Parameter 3, start column number, must be equal or greater than 1\n", 0},
        {"select block 1 3 2 2",
         "[1,2] Parameter 5, end col number must be equal or greater than start col number\n", 0},
        // A stream over several lines may end left of where it starts.
        {"select stream 1 3 2 2", "", 2},
        {"select stream 9 1 9 2", "[1,2] Could not find line matching start line number\n", 0},
    };
    for (const auto& c : cases) {
        Fresh();
        Open({"one", "two"});
        Run(c.line);
        EXPECT_EQ(Messages(), c.messages) << c.line;
        EXPECT_EQ(TaskSelKind(task), c.mode) << c.line;
    }
}

TEST_F(ClipboardTest, SelectAllOfAnEmptyFileIsRefused)
{
    Open({});
    Run("select all");
    // SELECT ALL needs at least one data line; the top and bottom lines do not count.
    EXPECT_EQ(Messages(), "[1,2] No text lines to select, SELECT ALL ignored.\n");
}

TEST_F(ClipboardTest, SelectEolRunsToTheLastNonBlank)
{
    Open({"abc def   "});
    // Screen column 9 is data column 3, the c. The last non-blank is f in column 7, so the three
    // blanks at the end stay out.
    Run({CursorAt(2, 9), Cmd("select eol"), Cmd("copy")});
    EXPECT_EQ(fe.clipboard, "c def");
    Fresh();
    Open({"abc"});
    // Wrong in both ways: row 1 is the top line and column 2 lies in the prefix.
    Run({CursorAt(1, 2), Cmd("select eol")});
    EXPECT_EQ(Messages(), "[1,2] To select to end of line, you must be in the data area of a data line.\n");
}

TEST_F(ClipboardTest, ASelectionEndingOnAPlaceholderTakesTheHiddenLines)
{
    // The lines b and c are opened hidden and show as one placeholder, the second line on the
    // screen after the top line.
    Open({"a", "x|b", "x|c", "d"});
    // ZZ on "a" and on the placeholder of b and c.
    Run({TypePrefix(1, "zz"), TypePrefix(2, "zz"), PressEnter(), Cmd("copy")});
    // The placeholder stands for both its lines, so each is copied with its own text. The visible
    // d after it is not taken.
    EXPECT_EQ(fe.clipboard, "a\r\nb\r\nc\r\n");
}

// --- STOLOWER, STOUPPER, SXCLUDE -----------------------------------------------

TEST_F(ClipboardTest, WholeLineCommands)
{
    const struct {
        const char* select;
        const char* command;
        // X2 is the placeholder of two hidden lines, which follow it with a dash. A refused
        // command leaves the layout as opened.
        const char* layout;
        const char* messages;
    } cases[] = {
        {"select wholeline 1 1 2 1", "stoupper", ">T|ONE|TWO|Three|B", ""},
        {"select wholeline 3 1 3 1", "stolower", ">T|one|two|three|B", ""},
        {"select wholeline 1 1 2 1", "sxclude", ">T|X2|-one|-two|Three|B", ""},
        {"select stream 1 1 1 2", "stoupper", ">T|one|two|Three|B",
         "[1,1] STOUPPER command can only be applied to whole line selection.\n"},
        {"select block 1 1 1 2", "sxclude", ">T|one|two|Three|B",
         "[1,1] SXCLUDE command can only be applied to whole line selection.\n"},
    };
    for (const auto& c : cases) {
        Fresh();
        Open({"one", "two", "Three"});
        Run({Cmd(c.select), Cmd(c.command)});
        EXPECT_EQ(Layout(), c.layout) << c.command;
        EXPECT_EQ(Messages(), c.messages) << c.command;
    }
}

TEST_F(ClipboardTest, StoUpperTakesTheCursorLineByDefault)
{
    Open({"one", "two"});
    // Row 3 is the line two; one is not touched.
    Run({CursorAt(3, 7), Cmd("stoupper")});
    EXPECT_EQ(Layout(), ">T|one|TWO|B");
}

// --- PRINT ---------------------------------------------------------------------

TEST_F(ClipboardTest, PrintPartOnlyExplains)
{
    Open({"one", "two"});
    Run("select wholeline 1 1 2 1");
    Run("print part");
    // PART does not print even with whole lines selected; it only explains how.
    EXPECT_EQ(Messages(), "[1,2] To print part of file, use mouse or ZZ line command to select lines to be printed, "
                          "then invoke PRINT command.\n");
    // The selection is reset in every case.
    EXPECT_FALSE(TaskHasSelection(task));
}

// PRINT of the whole file reads a partly loaded file to its end first.
TEST_F(ClipboardTest, PrintOfAPartlyLoadedFilePrintsEveryLine)
{
    std::string bytes;
    for (int i = 1; i <= 2000; i++)
        bytes += "line " + std::to_string(i) + "\r\n";
    ScratchDir dir;
    // Margins of zero put the text at the first row and column, so printed rows compare directly
    // with the lines.
    dir.Write("T.pstl", "TopMarg=0\nLeftMarg=0\n");
    const std::string path = dir.Write("big.txt", bytes);
    RecordedPrint record;
    fe.printRecord = &record;
    fe.printerReady = true;
    // Style T is looked up in this directory, where T.pstl was written above.
    VarSetValue(session, "ZPATH.PRINTSTYLES", dir.path().c_str());
    VarSetValue(session, "ZPRNSTYLE", "T");
    // Has to be set before the file is opened, as it decides how the file is read.
    VarSetValue(session, "ZEDITVIRTUALLOAD", "TRUE");
    ASSERT_NE(OpenFile(path), nullptr);
    ASSERT_EQ(TaskNthDataLine(task, 2000), nullptr) << "the file is read in parts";
    Run("print");
    // Gathers the rows of all pages in order. Blank rows are left out and blanks at the end cut
    // off, so the page size does not matter.
    std::vector<std::string> printed;
    for (const auto& page : record.pages)
        for (const std::string& row : page)
            if (row.find_first_not_of(' ') != std::string::npos)
                printed.push_back(row.substr(0, row.find_last_not_of(' ') + 1));
    // Stops here on a wrong count, as front and back must not be called on an empty vector.
    ASSERT_EQ(printed.size(), 2000u) << Messages();
    EXPECT_EQ(printed.front(), "line 1");
    EXPECT_EQ(printed.back(), "line 2000");
}

TEST_F(ClipboardTest, PrintTakesTheSelectionOrTheModeLines)
{
    ScratchDir dir;
    dir.Write("T.pstl", "TopMarg=0\nLeftMarg=0\n");
    struct Case {
        // Null means no selection, and then the file is opened with its second line hidden, so
        // that X and NX have something to tell apart.
        const char* select;
        const char* print;
        // Plain PRINT takes hidden lines too, X only those, NX only the visible ones. A stream
        // from 1:2 to 2:2 still prints both lines whole.
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {nullptr, "print", {"one", "two", "three"}},
        {"select wholeline 2 1 3 1", "print", {"two", "three"}},
        {"select stream 1 2 2 2", "print nx", {"one", "two"}},
        {nullptr, "print x", {"two"}},
        {nullptr, "PRINT NX", {"one", "three"}},
    };
    for (const Case& c : cases) {
        Fresh();
        RecordedPrint record;
        // The front end keeps the address of a local that ends with this round, so each round must
        // set it again before printing.
        fe.printRecord = &record;
        fe.printerReady = true;
        VarSetValue(session, "ZPATH.PRINTSTYLES", dir.path().c_str());
        VarSetValue(session, "ZPRNSTYLE", "T");
        Open(c.select == nullptr ? std::vector<std::string>{"one", "x|two", "three"}
                                 : std::vector<std::string>{"one", "two", "three"});
        if (c.select != nullptr)
            Run(c.select);
        Run(c.print);
        // Ends the test when nothing was printed, as pages[0] would not exist.
        ASSERT_EQ(record.pages.size(), 1u) << c.print << Messages();
        EXPECT_EQ(record.pages[0], c.rows) << c.print;
        EXPECT_FALSE(TaskHasSelection(task));
    }
}

} // namespace
