/*
 * Drives the service selectors from inside real macros. Each body goes to RunBody, which wraps it
 * in a fresh macro file, runs it and reads the macro's r and t back into the fixture; the test
 * then compares those, the messages and calls recorded in fe, and the state of session and task.
 * Selectors that act on a line need a file opened and the cursor placed with Run before the body
 * runs. Records in fe pile up within a test, so a test clears them or looks at the last one.
 */
#include <gtest/gtest.h>

#include "core/platform.h"
#include "core/undo_journal.h"
#include "service_fixture.h"

namespace {

TEST_F(ServiceTest, SelectorsInAnyCaseAndTheirMessages)
{
    Open({"abc"});
    // The two CMD calls in different case leave no message, so the list starts at QUEUE. The long
    // names sit on either side of the length limit: 32 letters are refused as too long, 31 still
    // reach the lookup and fail there as unsupported.
    RunBody("ryxservice(\"cmd\", \"BOTTOM\");\nryxservice(\"Cmd\", \"TOP\");\n"
            "ryxservice(\"QUEUE\", \"x\");\n"
            "ryxservice(\"ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEF\");\n"
            "ryxservice(\"ABCDEFGHIJKLMNOPQRSTUVWXYZABCDE\");\n"
            "ryxservice(\"QUEUEMACRO\", \"X\");");
    EXPECT_EQ(status, 0) << error;
    std::vector<std::string> texts;
    for (const RecordedMessage& m : fe.messages)
        texts.push_back(m.text);
    EXPECT_EQ(texts, (std::vector<std::string>{
                         "RYXService: 'QUEUE' not supported.",
                         "RYXService: selector too long 'ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEF'",
                         "RYXService: 'ABCDEFGHIJKLMNOPQRSTUVWXYZABCDE' not supported.",
                         "RYXService: 'QUEUEMACRO' not supported.",
                     }));
    EXPECT_EQ(fe.messages[0].beep, 2);
}

// No file is opened, so there is no task to take the command. The text must arrive with its case
// and its blank unchanged.
TEST_F(ServiceTest, CmdWithoutATaskGoesToTheGlobalCommands)
{
    RunBody("ryxservice(\"CMD\", \"SOMETHING here\");");
    ASSERT_EQ(fe.commands.size(), 1u);
    EXPECT_EQ(fe.commands[0].text, "SOMETHING here");
    EXPECT_EQ(fe.commands[0].post, 0);
}

TEST_F(ServiceTest, DialogAnswersHowTheDialogEnded)
{
    struct DialogCase {
        int ended;
        const char* answer;
    };
    const DialogCase cases[] = {
        {DIALOG_BUTTON, "OK"}, {DIALOG_HELP, "HELP"}, {DIALOG_CANCELLED, "CANCEL"}, {DIALOG_FAILED, "ERROR"},
        {DIALOG_RETURN, ""},
    };
    for (const DialogCase& c : cases) {
        // One ending is queued for the one dialog the macro opens. DIALOG_RETURN must give an
        // empty answer, which cannot be mistaken for a leftover because RunBody sets TEST.R to
        // "<unset>" before each run.
        fe.dialogResults = {c.ended};
        // Only the frames are cleared for each case, so the count of one below belongs to this
        // dialog; the dialog names pile up and are read from the back.
        fe.frames.clear();
        RunBody("r = ryxservice(\"DIALOG\", \"MyDialog\");");
        EXPECT_EQ(r, c.answer) << c.ended;
        ASSERT_FALSE(fe.dialogs.empty());
        EXPECT_EQ(fe.dialogs.back(), "MyDialog");
        ASSERT_EQ(fe.frames.size(), 1u);
        EXPECT_EQ(fe.frames[0].op, "pop") << "popped without resuming";
    }
}

TEST_F(ServiceTest, SleepBounds)
{
    struct SleepCase {
        const char* amount;
        const char* message;
    };
    // 15001 is the first value above the limit. Text that is not a number gets the same message as
    // zero and negative amounts.
    const SleepCase cases[] = {
        {"0", "Sleep duration must be greater than 0 milliseconds."},
        {"abc", "Sleep duration must be greater than 0 milliseconds."},
        {"-5", "Sleep duration must be greater than 0 milliseconds."},
        {"15001", "Sleep duration greater than 15000 milliseconds not allowed."},
        {"1", ""},
    };
    for (const SleepCase& c : cases) {
        // Without this the accepted case "1" would still see the message of the 15001 case.
        fe.Clear();
        uint64_t start = PlatTickCountMs();
        RunBody(std::string("ryxservice(\"SLEEP\", \"") + c.amount + "\");");
        uint64_t took = PlatTickCountMs() - start;
        // 5000 ms lies far below 15001, so an amount that was refused with a message but slept all
        // the same would fail here.
        EXPECT_LT(took, 5000u) << c.amount << " returns at once";
        EXPECT_EQ(fe.LastMessage(), c.message) << c.amount;
        if (c.message[0] != '\0') {
            EXPECT_EQ(fe.messages.back().beep, 1);
        }
    }
    uint64_t start = PlatTickCountMs();
    // The amount is passed as a number here, not as text. The check asks for 250 ms rather than
    // 300 to leave room for a coarse tick count.
    RunBody("ryxservice(\"SLEEP\", 300);");
    EXPECT_GE(PlatTickCountMs() - start, 250u);
}

TEST_F(ServiceTest, SessionVariables)
{
    VarSetValue(session, "MY.VAR", "");
    RunBody("ryxservice(\"VPUT\", \"MY.VAR\", \"TRUE\");\nr = ryxservice(\"VGET\", \"MY.VAR\");\n"
            "ryxservice(\"VPERSIST\", \"MY.VAR\");");
    EXPECT_EQ(r, "TRUE");
    EXPECT_STREQ(VarGetValue(session, "MY.VAR"), "TRUE") << "ryxgui keeps booleans as they are";
    // This is a second macro run, so it also shows that the variable outlived the macro that set
    // it. Reading it after the delete gives an empty string.
    RunBody("ryxservice(\"VDELETE\", \"MY.VAR\");\nr = ryxservice(\"VGET\", \"MY.VAR\");");
    EXPECT_EQ(r, "");
}

TEST_F(ServiceTest, SetTitleAndCursorRow)
{
    Open({"a", "b", "c"});
    RunBody("ryxservice(\"SET\", \"title\", \"My caption\");\nryxservice(\"SET\", \"CURSOR_ROW\", 99);");
    ASSERT_FALSE(fe.titles.empty());
    EXPECT_EQ(fe.titles.back(), "My caption");
    // Row 99 is brought down to row 10 without a refusal, while row 0 below is refused with a
    // message.
    EXPECT_EQ(task->cursorRow, 10) << "above the rows: the last row";
    EXPECT_EQ(task->focusPane, FOCUS_EDIT);
    RunBody("ryxservice(\"SET\", \"CURSOR_ROW\", 0);\nryxservice(\"SET\", \"COLOR\", 1);");
    // One macro produces both messages, so the first has to be searched for; LastMessage sees only
    // the one for COLOR.
    EXPECT_TRUE(fe.HasMessage("RYXSERVICE, SET, CURSOR_ROW, can not set cursor row to 0"));
    EXPECT_EQ(fe.LastMessage(), "RYXSERVICE, SET, 'COLOR' not supported.");
}

TEST_F(ServiceTest, SetColNumberIsBoundedAndMovesTheCursor)
{
    ScenarioFile file;
    // The record length is the upper bound that the range message names below.
    file.maxRecLen = 200;
    Open({"abcdef", "ghi"}, file);
    Run({CursorAt(2, 8)});
    RunBody("ryxservice(\"SET\", \"COL_NUMBER\", 5);\nr = ryxservice(\"QUERY\", \"COL_NUMBER\");");
    EXPECT_EQ(r, "5");
    RunBody("ryxservice(\"SET\", \"COL_NUMBER\", 150);\nr = ryxservice(\"QUERY\", \"COL_NUMBER\");");
    EXPECT_EQ(r, "150") << "past the right edge the view scrolls";
    EXPECT_GT(task->leftColumn, 0);
    fe.Clear();
    // The number still fits a 32-bit int, so it is the range check that has to refuse it.
    RunBody("ryxservice(\"SET\", \"COL_NUMBER\", 2000000000);");
    EXPECT_EQ(fe.LastMessage(), "RYXSERVICE, SET, COL_NUMBER, data column must be from 1 to 200.");
    RunBody("ryxservice(\"SET\", \"COL_NUMBER\", 0);");
    EXPECT_EQ(fe.LastMessage(), "RYXSERVICE, SET, COL_NUMBER, can not set data column to 0");
    // Row 0 holds the command field, which is no data line, so even the valid column 3 is refused.
    Run({CursorAt(0, 1)});
    RunBody("ryxservice(\"SET\", \"COL_NUMBER\", 3);");
    EXPECT_EQ(fe.LastMessage(), "RYXSERVICE, SET, COL_NUMBER, must be on data line when setting data column.");
}

TEST_F(ServiceTest, SetLineDataChangesTheLineAndUndoTakesItBack)
{
    Open({"old text", "second"});
    SessSetUndoEnabled(session, 1);
    // The journal is opened before the macro runs, so that the change is made while there is a
    // journal to record it.
    UndoJournalOpen(task);
    Run({CursorAt(2, 8)});
    RunBody("ryxservice(\"SET\", \"LINE_DATA\", \"new text here\");");
    EXPECT_EQ(LineText(Data(1)), "new text here");
    EXPECT_EQ(task->modified, 1);
    Run("UNDO");
    EXPECT_EQ(LineText(Data(1)), "old text") << Messages();
}

TEST_F(ServiceTest, SetLineDataRefusals)
{
    ScenarioFile file;
    file.maxRecLen = 10;
    Open({"short", "x"}, file);
    Run({CursorAt(2, 8)});
    // Too long a value is not refused: the 16 characters are cut to the record length of 10,
    // stored, and reported.
    RunBody("ryxservice(\"SET\", \"LINE_DATA\", \"0123456789ABCDEF\");");
    EXPECT_EQ(LineText(Data(1)), "0123456789");
    EXPECT_EQ(fe.LastMessage(), "RYXSERVICE, SET, LINE_DATA, value cut to the maximum record length of 10.");
    Run({CursorAt(1, 8)});
    RunBody("ryxservice(\"SET\", \"LINE_DATA\", \"x\");");
    EXPECT_EQ(fe.LastMessage(), "RYXSERVICE, SET, LINE_DATA, can not set contents of non-data line.");
    // With the last file closed there is no task, which gives a different message from a cursor on
    // a non-data line.
    CloseAll();
    RunBody("ryxservice(\"SET\", \"LINE_DATA\", \"x\");");
    EXPECT_EQ(fe.LastMessage(), "RYXSERVICE, SET, LINE_DATA, can not set line contents when no task active.");

    ScenarioFile browse;
    browse.browse = true;
    Open({"read only"}, browse);
    Run({CursorAt(2, 8)});
    RunBody("ryxservice(\"SET\", \"LINE_DATA\", \"changed\");");
    EXPECT_EQ(LineText(Data(1)), "read only");
    EXPECT_EQ(fe.LastMessage(), "RYXSERVICE, SET, LINE_DATA, can not change a file opened for BROWSE.");
}

} // namespace
