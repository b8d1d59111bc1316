// The FIND and CHANGE dialogs' halves: what the show half puts into the
// dialog's variables, the operand text the reply builds from them, and the
// search the FIND reply runs.
#include "edit/find_dialogs.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/edit_task.h"
#include "core/line_record.h"
#include "core/variables.h"
#include "edit/find_engine.h"
#include "edit/find_parse.h"
#include "support/edit_scenario.h"
#include "support/test_files.h"

namespace {

// No dialog is drawn here: the tests write the session variables that a dialog would leave behind
// and call the reply functions directly, or queue a dialog result and read the variables the show
// half filled. The session's variables are therefore the whole interface between the two halves.
class FindDialogsTest : public EditScenario {
protected:
    void SetUp() override
    {
        EditScenario::SetUp();
        // The command source is set without naming a session or task, so it is put back to a known
        // value before a test relies on it.
        FindSetCommandSource(FIND_SOURCE_NONE);
        // The cursor goes onto the found text.
        VarSetValue(session, "ZLINEPOSAFTERFIND", "2");
    }

    void Set(const std::string& name, const std::string& value) { VarSetValue(session, name.c_str(), value.c_str()); }
    std::string Get(const std::string& name) { return VarGetValue(session, name.c_str()); }

    // The dialog's fields as the user left them; choices by their number.
    void Fields(const char* prefix, const std::string& find, const std::string& cols, int scope, int constrain,
                int mask, bool exact, const std::string& labels = "")
    {
        // The prefix is "Find" or "Change", so both dialogs share one naming scheme, as in
        // Find.Scope.5 or Change.Mask.Select. The change string is not written here; tests of
        // CHANGE set it themselves.
        std::string p = prefix;
        const char* scopes[] = {"FIRST", "LAST", "PREV", "NEXT", "ALL"};
        const char* constraints[] = {"NONE", "PREFIX", "SUFFIX", "WORD", "EOL"};
        const char* masks[] = {"any line", "excluded lines", "non-excluded lines"};
        // The lists are numbered from 1 and Select holds such a number: scope 5 selects the text
        // stored in Scope.5, "ALL".
        for (int i = 0; i < 5; i++) {
            Set(p + ".Scope." + std::to_string(i + 1), scopes[i]);
            Set(p + ".Constrain." + std::to_string(i + 1), constraints[i]);
        }
        for (int i = 0; i < 3; i++)
            Set(p + ".Mask." + std::to_string(i + 1), masks[i]);
        Set(p + ".FindStr", find);
        // One argument carries both columns, parted by a blank: "5 20" gives 5 and 20. Without a
        // blank, find returns npos, substr takes the whole text as the start, and the end stays
        // empty. The labels below are split the same way.
        Set(p + ".ColStart", cols.substr(0, cols.find(' ')));
        Set(p + ".ColEnd", cols.find(' ') == std::string::npos ? "" : cols.substr(cols.find(' ') + 1));
        Set(p + ".LblStart", labels.substr(0, labels.find(' ')));
        Set(p + ".LblEnd", labels.find(' ') == std::string::npos ? "" : labels.substr(labels.find(' ') + 1));
        // Scope 0 stands for no choice and leaves Select empty, while the other two lists use
        // their first entry for no restriction.
        Set(p + ".Scope.Select", scope > 0 ? std::to_string(scope) : "");
        Set(p + ".Constrain.Select", std::to_string(constrain));
        Set(p + ".Mask.Select", std::to_string(mask));
        Set(p + ".Exact", exact ? "TRUE" : "FALSE");
    }

    std::string Cursor()
    {
        LineRecord* line = TaskCursorLine(task);
        // The row is tested first, so LineIsData is not asked about a line while the cursor is in
        // the command field.
        if (TaskCursorRow(task) == 0 || !LineIsData(line))
            return "none";
        return std::to_string(LineGetNumber(line)) + ":" + std::to_string(TaskCursorDataCol(task));
    }
};

TEST_F(FindDialogsTest, FindOperandTexts)
{
    struct Case {
        const char* find;
        const char* cols;
        int scope, constrain, mask;
        bool exact;
        const char* labels;
        const char* text;
    };
    // The operands come out as string, columns, labels, scope, constraint, mask; NONE and "any
    // line" add nothing. Plain text gets single quotes, or double quotes if it holds an
    // apostrophe, and Exact puts a C in front. Pictures such as p'###' and text already in quotes
    // keep their form, pictures without a C even with Exact. Text holding both kinds of quotes
    // goes out bare, as a'b"c does.
    const Case cases[] = {
        {"abc", "10", 5, 4, 3, false, "", "'abc' 10 ALL WORD NX"},
        {"it's", "", 4, 1, 1, false, "", "\"it's\" NEXT"},
        {"it's", "", 4, 1, 1, true, "", "C\"it's\" NEXT"},
        {"p'###'", "", 1, 1, 1, true, "", "p'###' FIRST"},
        {"P\"@@\"", "", 1, 1, 1, false, "", "P\"@@\" FIRST"},
        {"'quoted'", "", 2, 2, 1, true, "", "C'quoted' LAST PREFIX"},
        {"\"dq\"", "", 3, 3, 2, false, "", "\"dq\" PREV SUFFIX X"},
        {"a'b\"c", "", 4, 5, 1, true, "", "a'b\"c NEXT EOL"},
        {"x", "5 20", 4, 1, 1, false, ".A .B", "'x' 5 20 .A .B NEXT"},
        {"", "", 5, 1, 1, false, "", "ALL"},
        {"", "", 0, 1, 1, false, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Fields("Find", c.find, c.cols, c.scope, c.constrain, c.mask, c.exact, c.labels);
        EXPECT_EQ(FindDialogOperands(session, "Find"), c.text);
    }
}

TEST_F(FindDialogsTest, ChangeOperandTexts)
{
    struct Case {
        const char* find;
        const char* to;
        bool exact;
        const char* text;
    };
    // The two strings follow each other without a blank, as in 'abc''xyz'. Exact marks the find
    // string alone with C. An empty change string adds no pair of quotes, so 'abc' ALL is left.
    const Case cases[] = {
        {"abc", "xyz", false, "'abc''xyz' ALL"},
        {"abc", "don't", false, "'abc'\"don't\" ALL"},
        {"abc", "'as typed'", true, "C'abc''as typed' ALL"},
        {"abc", "p'#'", false, "'abc'\"p'#'\" ALL"}, // no picture for the change string
        {"abc", "a'b\"c", false, "'abc'a'b\"c ALL"},
        {"abc", "", false, "'abc' ALL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Fields("Change", c.find, "", 5, 1, 1, c.exact);
        Set("Change.ChangeStr", c.to);
        EXPECT_EQ(FindDialogOperands(session, "Change"), c.text);
    }
}

TEST_F(FindDialogsTest, ShowHalfPutsTheSearchParametersIntoTheVariables)
{
    Open({"abc one", "two abc", "three"});
    // This command leaves the search parameters that the dialog shows afterwards. No line has abc
    // in column 10, so it also shows that a search without a hit leaves them.
    Run("find abc 10 all word nx");
    fe.Clear();
    // The front end's answer must be queued before the dialog is opened.
    fe.dialogResults.push_back(DIALOG_CANCELLED);
    DlgFind(session);
    EXPECT_EQ(fe.dialogs, std::vector<std::string>{"find"});
    EXPECT_EQ(Get("Find.FindStr"), "abc");
    EXPECT_EQ(Get("Find.ColStart"), "10");
    const FindParms* parms = TaskFindParms(task);
    // The end column was not typed, so the expectation is taken from the stored parameters, with 0
    // shown as an empty field.
    EXPECT_EQ(Get("Find.ColEnd"), parms->colEnd != 0 ? std::to_string(parms->colEnd) : "");
    // Entry 0 of a list holds its number of entries: five scopes, five constraints and three
    // masks.
    EXPECT_EQ(Get("Find.Scope.0"), "5");
    EXPECT_EQ(Get("Find.Scope.5"), "ALL");
    EXPECT_EQ(Get("Find.Scope.Select"), "5");
    EXPECT_EQ(Get("Find.Constrain.0"), "5");
    EXPECT_EQ(Get("Find.Constrain.Select"), "4");
    EXPECT_EQ(Get("Find.Mask.0"), "3");
    EXPECT_EQ(Get("Find.Mask.2"), "excluded lines");
    EXPECT_EQ(Get("Find.Mask.Select"), "3");
    EXPECT_EQ(Get("Find.Exact"), "FALSE");
    // Cancel resumes the task and runs nothing.
    ASSERT_FALSE(fe.frames.empty());
    EXPECT_EQ(fe.frames.back().op, "resume");
    EXPECT_EQ(FindCommandSource(), FIND_SOURCE_NONE);

    CloseAll();
    Open({"XY"});
    Run("find c'XY' first prefix");
    fe.dialogResults.push_back(DIALOG_CANCELLED);
    DlgChange(session);
    EXPECT_EQ(fe.dialogs.back(), "change");
    EXPECT_EQ(Get("Change.FindStr"), "XY");
    EXPECT_EQ(Get("Change.Exact"), "TRUE");
    // FIRST has turned into NEXT for the repeats; the dialog shows that.
    EXPECT_EQ(Get("Change.Scope.Select"), std::to_string(TaskFindParms(task)->direction + 1));
    EXPECT_EQ(Get("Change.Constrain.Select"), "2");
}

TEST_F(FindDialogsTest, FindWithoutOperandsOpensTheDialog)
{
    Open({"abc"});
    // Help is the queued answer here, so the dialog ends by posting a command and not by running a
    // search.
    fe.dialogResults.push_back(DIALOG_HELP);
    Run("find");
    EXPECT_EQ(fe.dialogs, std::vector<std::string>{"find"});
    // Help posts the HELP command for the dialog on top.
    ASSERT_FALSE(fe.commands.empty());
    EXPECT_EQ(fe.commands.back().text, "HELP");
    EXPECT_EQ(fe.commands.back().post, 1);
}

TEST_F(FindDialogsTest, FindReplyRunsTheSearchAndResumesTheTask)
{
    Open({"one", "two", "a needle here", "four"});
    // FIRST with WORD and without Exact: the capitals still match "needle", which begins in column
    // 3 of the third line.
    Fields("Find", "NEEDLE", "", 1, 4, 1, false);
    fe.Clear();
    DlgFindReply(session);
    EXPECT_EQ(Cursor(), "3:3");
    // The resume is the first frame operation recorded after the reply starts.
    EXPECT_EQ(fe.frames.front().op, "resume");

    // An exact search in another case finds nothing and says so.
    Fields("Find", "NEEDLE", "", 1, 1, 1, true);
    fe.Clear();
    DlgFindReply(session);
    ASSERT_FALSE(fe.messages.empty());
    EXPECT_NE(fe.messages.front().text.find("NEEDLE"), std::string::npos) << fe.messages.front().text;
}

TEST_F(FindDialogsTest, AnEmptyDialogRunsNothing)
{
    Open({"one"});
    // No string and no scope give an empty operand text, so there is no search that could leave a
    // message.
    Fields("Find", "", "", 0, 1, 1, false);
    fe.Clear();
    DlgFindReply(session);
    EXPECT_TRUE(fe.messages.empty());
    EXPECT_EQ(fe.frames.size(), 1u);
}

TEST_F(FindDialogsTest, AnOperandTextTooLongForTheParserIsRefused)
{
    Open({"one"});
    // The 300 characters alone pass the limit of 255, before the quotes and NEXT are added.
    Fields("Find", std::string(300, 'z'), "", 4, 1, 1, false);
    fe.Clear();
    DlgFindReply(session);
    ASSERT_FALSE(fe.messages.empty());
    EXPECT_EQ(fe.messages.front().text, "FIND: the dialog's fields make an operand text longer than 255 characters.");
}

} // namespace

namespace {

// A file opened with ZEDITVIRTUALLOAD holds only its first records until a
// command needs the rest: both replies read it whole before they search.
TEST_F(FindDialogsTest, RepliesReadThePartlyLoadedRestFirst)
{
    ScratchDir dir;
    std::string text;
    for (int i = 1; i <= 500; i++)
        text += (i == 400 ? std::string("the needle line") : "line " + std::to_string(i)) + "\r\n";
    std::string path = dir.Write("big.txt", text);
    VarSetValue(session, "ZEDITVIRTUALLOAD", "TRUE");

    task = OpenFile(path);
    ASSERT_NE(task, nullptr);
    // This guards the premise: had the file been read whole on opening, the checks after the reply
    // would prove nothing. The full count of 502 is 500 records plus the top and bottom lines.
    ASSERT_LT(TaskLineCount(task), 502);
    Fields("Find", "needle", "", 1, 1, 1, false);
    DlgFindReply(session);
    EXPECT_EQ(TaskLineCount(task), 502);
    EXPECT_EQ(Cursor(), "400:5");
    CloseAll();

    // The file is opened again because the FIND reply has read the first task to its end, and the
    // CHANGE reply needs a partly loaded one too.
    task = OpenFile(path);
    ASSERT_NE(task, nullptr);
    ASSERT_LT(TaskLineCount(task), 502);
    Fields("Change", "needle", "", 5, 1, 1, false);
    Set("Change.ChangeStr", "pin");
    DlgChangeReply(session);
    EXPECT_EQ(TaskLineCount(task), 502);
    EXPECT_EQ(LineText(Data(400)), "the pin line");
}

TEST_F(FindDialogsTest, ChangeWithoutOperandsOpensTheDialogAndTheReplyChanges)
{
    Open({"one apple", "two apples", "pear"});
    fe.dialogResults.push_back(DIALOG_CANCELLED);
    Run("change");
    EXPECT_EQ(fe.dialogs, std::vector<std::string>{"change"});
    // WORD keeps "apples" from being changed, since the string is followed by a further letter, so
    // one change is counted.
    Fields("Change", "apple", "", 5, 4, 1, false); // ALL, WORD
    Set("Change.ChangeStr", "plum");
    DlgChangeReply(session);
    EXPECT_EQ(LineText(Data(1)), "one plum");
    EXPECT_EQ(LineText(Data(2)), "two apples");
    EXPECT_EQ(TaskChangeCount(task), 1);
}

} // namespace
