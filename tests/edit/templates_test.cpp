// TEMPLATE: finding templates along the folder list, inserting one at the
// cursor with its cursor marker, and the reply half of its dialog.
#include "edit/templates.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/edit_task.h"
#include "core/file_profile.h"
#include "core/fixed_text.h"
#include "core/line_record.h"
#include "core/session.h"
#include "core/undo_journal.h"
#include "core/variables.h"
#include "support/edit_scenario.h"
#include "support/test_files.h"

namespace {

// Both folders hold a HEAD.tpl with different text, so a test can tell which folder supplied it.
// BODY.tpl exists in the second folder alone and carries the marker twice, after an empty line, to
// show how later markers and empty lines are treated.
class TemplatesTest : public EditScenario {
protected:
    ScratchDir first;
    ScratchDir second;

    void SetUp() override
    {
        EditScenario::SetUp();
        first.MakeDir("T");
        second.MakeDir("T");
        first.Write("T\\HEAD.tpl", "first head %cursor%\n");
        second.Write("T\\HEAD.tpl", "second head\n");
        second.Write("T\\BODY.tpl", "line one\n\n  word %cursor% x %cursor%\nlast\n");
        // The folders are joined with a semicolon, first before second, and that order decides
        // which HEAD.tpl is found.
        VarSetValue(session, "ZPATH.TEMPLATES", (first.path() + ";" + second.path()).c_str());
    }
    // Closes what is open, clears what the front end has recorded and opens the given lines. The
    // binding "T" is written after Open because it lives in the profile of the task just opened;
    // it names the subfolder searched below each template folder.
    void Fresh(const std::vector<std::string>& lines = {"aaa", "bbb"})
    {
        CloseAll();
        fe.Clear();
        Open(lines);
        TextCopyBounded(task->profile->templ, sizeof task->profile->templ, "T");
    }
};

// Column 7 is the first data column, so the template goes in above "aaa" without indentation. The
// marker is taken out, but the blank before it stays at the end of "first head ".
TEST_F(TemplatesTest, AnEarlierFolderHidesALaterOne)
{
    Fresh();
    Run({CursorAt(2, 7), Cmd("template head")});
    EXPECT_EQ(Layout(), ">T|first head |aaa|bbb|B");
}

TEST_F(TemplatesTest, LinesAreIndentedAndTheCursorGoesToTheFirstMarker)
{
    Fresh();
    // Data column 5 of the line "bbb".
    Run({CursorAt(3, 11), Cmd("template body")});
    // Column 11 is data column 5, so each template line gets four blanks in front. "  word"
    // therefore starts after six blanks, and the empty template line comes out as five blanks.
    // Only the first marker is removed; the second remains as plain text.
    EXPECT_EQ(Layout(), ">T|aaa|    line one|     |      word  x %cursor%|    last|bbb|B");
    // The third template line stands in row 3 + 2; the marker was at its
    // position 11 (the indentation counted).
    EXPECT_EQ(TaskCursorRow(task), 5);
    // Eleven characters stand before the marker: four of indentation, the template's own two
    // blanks and the five of "word ". Data columns count from 1, so the cursor lands in column 12.
    EXPECT_EQ(TaskCursorDataCol(task), 12);
}

TEST_F(TemplatesTest, InsertedLinesAreAnOrdinaryChange)
{
    Fresh();
    SessSetUndoEnabled(session, 1);
    // The journal starts after the file is open and before the template goes in, so one undo leads
    // back to the two opened lines.
    UndoJournalStart(task);
    Run({CursorAt(2, 7), Cmd("template head")});
    EXPECT_EQ(TaskLinesChanged(task), 1);
    Run("undo");
    EXPECT_EQ(Layout(), ">T|aaa|bbb|B");
}

TEST_F(TemplatesTest, Refusals)
{
    // Column 3 lies in the prefix area, which is outside the text. For a missing template the
    // message gives the path below the template folders, with the name as it was typed. Either way
    // the file must stay as it was.
    const struct {
        std::vector<ScenarioStep> steps;
        std::string messages;
    } cases[] = {
        {{CursorAt(2, 3), Cmd("template head")}, "[1,2] Cursor must be in text area.\n"},
        {{CursorAt(2, 7), Cmd("template none")}, "[1,2] Unable to load template 'T\\none.tpl'\n"},
    };
    for (const auto& c : cases) {
        Fresh();
        Run(c.steps);
        EXPECT_EQ(Messages(), c.messages);
        EXPECT_EQ(Layout(), ">T|aaa|bbb|B");
    }
    Fresh();
    // An empty binding is a refusal of its own, separate from a template that is not found, and
    // the message names the file type.
    task->profile->templ[0] = '\0';
    Run({CursorAt(2, 7), Cmd("template head")});
    EXPECT_EQ(Messages(), "[1,2] No template binding specified for file type TEST\n");
    CloseAll();
    fe.Clear();
    // Fresh takes no ScenarioFile, so its closing and clearing steps are repeated here to open the
    // file in BROWSE.
    ScenarioFile browse;
    browse.browse = true;
    Open({"aaa"}, browse);
    Run("template head");
    EXPECT_EQ(Messages(), "[1,2] In BROWSE, no modify allowed\n");
}

// With no operand the command only passes a dialog request to the front end; no line is inserted
// at this stage.
TEST_F(TemplatesTest, WithoutANameTheFrontEndsDialogIsAskedFor)
{
    Fresh();
    Run({CursorAt(2, 7), Cmd("template")});
    EXPECT_EQ(Commands(), "DIALOG TEMPLATE\n");
    EXPECT_EQ(Layout(), ">T|aaa|bbb|B");
}

// In ryx3270 the list is a panel that takes the cursor away: the place
// is kept in ZEDITPOS as the column, a comma and the row, the order its
// readers take it in.
TEST_F(TemplatesTest, WithoutANameIn3270TheCursorIsKeptColumnFirst)
{
    // The mode is chosen before the file is opened. The column kept is the screen column: 12 is
    // stored, not data column 6.
    Use3270();
    Fresh({"one", "two", "three", "four", "five"});
    Run({CursorAt(4, 12), Cmd("template")});
    EXPECT_EQ(std::string(VarGetValue(session, "ZEDITPOS")), "12,4");
    EXPECT_EQ(Commands(), "DIALOG TEMPLATE\n");
}

TEST_F(TemplatesTest, ShippedTemplatesAreBoundToTheirProfiles)
{
    const std::string profiles = ShippedProfilesFolder();
    // The templates folder is a sibling of the profiles folder: the last path component is cut off
    // and "templates" put in its place.
    const std::string templates = profiles.substr(0, profiles.rfind('\\')) + "\\templates";
    const struct {
        const char* type;
        const char* name;
        const char* firstLine;
    } cases[] = {
        {"C", "source", "/*"},
        {"H", "header", "/*"},
        {"CPP", "source", "/*"},
        {"COB", "program", "       IDENTIFICATION DIVISION."},
        {"CBL", "program", "       IDENTIFICATION DIVISION."},
        {"JCL", "job", "//JOBNAME JOB (ACCT),'NAME',CLASS=A,MSGCLASS=X"},
    };
    for (const auto& c : cases) {
        VarSetValue(session, "ZPATH.FILEPROFILES", profiles.c_str());
        Fresh({"end"});
        VarSetValue(session, "ZPATH.TEMPLATES", templates.c_str());
        FileProfile* profile = FileProfileLoad(session, c.type);
        ASSERT_NE(profile, nullptr);
        // Fresh has just bound the task to "T", so the shipped profile's binding must overwrite it
        // before the command runs. The text is copied into the task's own profile because the
        // loaded one is freed on the next line.
        TextCopyBounded(task->profile->templ, sizeof task->profile->templ, profile->templ);
        FileProfileFree(session, profile);
        Run({CursorAt(2, 7), Cmd(std::string("template ") + c.name)});
        EXPECT_EQ(Messages(), "") << c.type;
        ASSERT_NE(Data(1), nullptr);
        EXPECT_EQ(LineText(Data(1)).substr(0, std::string(c.firstLine).size()), c.firstLine) << c.type;
        // The cursor stands where the marker was, in a template line.
        EXPECT_NE(TaskCursorLine(task), nullptr) << c.type;
        EXPECT_EQ(LineText(TaskCursorLine(task)).find("%cursor%"), std::string::npos) << c.type;
    }
}

} // namespace
