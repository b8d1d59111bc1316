// The file-open and filter dialogs' replies: the EDIT or BROWSE command of
// the fields and its refusals; the filter rows, a new filter going where
// the open dialog finds it, deleting, the greatest number of filters and
// the check of one filter.
#include "gui/dialogs/file_open_dialogs.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dialog_reply_fixture.h"

namespace {

using FileOpenDialogsTest = DialogReplyTest;

TEST_F(FileOpenDialogsTest, TheCommandOfTheFields)
{
    // A null message means that the row does not check messages, while an empty command means that
    // the fields were refused.
    struct Case {
        const char* path;
        const char* name;
        const char* browse;
        const char* command; // "" refused
        const char* message;
    };
    // The backslash is added only where the path lacks one, so both spellings of C:\src give the
    // same command. Leading blanks of the name are dropped, which makes a name of three blanks
    // count as no name. Browse changes only the letter of the command, from e to b.
    const Case cases[] = {
        {"C:\\src", "a.c", "FALSE", "e C:\\src\\a.c", nullptr},
        {"C:\\src\\", "  a.c", "FALSE", "e C:\\src\\a.c", nullptr},
        {"C:\\src", "a.c", "TRUE", "b C:\\src\\a.c", nullptr},
        {"", "a.c", "FALSE", "", "PATH must be specified."},
        {"C:\\src", "   ", "FALSE", "", "NAME must be specified."},
        {"C:\\src", "*.c", "FALSE", "", "NAME may not have wildcard characters, use item OPEN"},
        {"C:\\src", "a?.c", "FALSE", "", "NAME may not have wildcard characters, use item OPEN"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared so that a message left by an earlier row can not satisfy this one.
        fe.Clear();
        Set("FileOpen.Path", c.path);
        Set("FileOpen.Name", c.name);
        Set("FileOpen.Browse", c.browse);
        EXPECT_EQ(FileOpenCommand(session), c.command);
        if (c.message != nullptr) {
            EXPECT_EQ(fe.LastMessage(), c.message);
        }
    }
    // The name of the last refused row is still in its variable, so the user finds it there to
    // correct.
    EXPECT_EQ(Var("FileOpen.Name"), "a?.c");

    // Through the reply, a refusal posts the dialog itself again in place of a command, and the
    // old frame is gone from the stack before the new one is opened.
    Set("FileOpen.Name", "");
    DialogOnStack("FILEOPEN");
    DlgFileOpenReply(session);
    EXPECT_EQ(Posted(), std::vector<std::string>{"DIALOG FILEOPEN"});
    EXPECT_EQ(StackKinds(), "task");
}

TEST_F(FileOpenDialogsTest, FilterRowsLineUpTheirPatterns)
{
    Set("ZFILTERS.1", "C Source *.c;*.h");
    Set("ZFILTERS.2", "All *.*");
    // There is one row for each of the 16 slots, used or not. The patterns start after the longest
    // description: "C Source" has 8 characters, so "All" is padded to 8 and both patterns begin
    // after one more blank.
    std::vector<std::string> rows = FilterRows(session);
    ASSERT_EQ(rows.size(), 16u);
    EXPECT_EQ(rows[0], "C Source *.c;*.h");
    EXPECT_EQ(rows[1], "All      *.*");
    EXPECT_EQ(rows[2], "");
    // The padded row text is what a selection returns, so it has to lead back to its filter. The
    // result counts from 0: row 1 is ZFILTERS.2, and -1 means that no filter matches.
    EXPECT_EQ(FilterOfRow(session, "All      *.*"), 1);
    EXPECT_EQ(FilterOfRow(session, "Other *.x"), -1);
}

TEST_F(FileOpenDialogsTest, TheFirstNewFilterIsFilterOne)
{
    // The popup reply is emptied so that the button decides the action.
    DialogOnStack("FILTERS");
    Set("Filters.Popup.Reply", "");
    Set("Filters.BtnPushed", "New");
    DlgFiltersReply(session);
    // The index counts from 0 while the variables count from 1, so slot 0 must end up in
    // ZFILTERS.1.
    EXPECT_EQ(Var("Filters.Zindex"), "0");
    EXPECT_EQ(Posted(), std::vector<std::string>{"DIALOG FILTERS2"});

    // The posted command is only collected here, so the frame it would open is pushed by hand
    // before the second reply.
    DlgStkPush(session, FRAME_DIALOG, "FILTERS2");
    Set("Filters2.Filter", "Web pages *.htm");
    DlgFilters2Reply(session);
    EXPECT_EQ(Var("ZFILTERS.1"), "Web pages *.htm");
    // The new variable is marked to persist; without that mark only its value would have been
    // checked, not that it is meant to be kept.
    EXPECT_EQ(VarFindOrCreate(session, "ZFILTERS.1")->persist, 1);
    EXPECT_EQ(Posted(), std::vector<std::string>{"DIALOG FILTERS"});
    EXPECT_EQ(FilterNextSlot(session), 1);
}

TEST_F(FileOpenDialogsTest, DeleteMovesTheLaterFiltersUp)
{
    Set("ZFILTERS.1", "A *.a");
    Set("ZFILTERS.2", "B *.b");
    Set("ZFILTERS.3", "C *.c");
    DialogOnStack("FILTERS");
    Set("Filters.Popup.Reply", "Delete");
    // Reply.0 is the number of selected rows and Reply.1 the text of the first. Deleting filter 1
    // moves B to 1 and C to 2, and slot 3 must be emptied or C would be listed twice.
    Set("Filters.List.Reply.0", "1");
    Set("Filters.List.Reply.1", "A *.a");
    DlgFiltersReply(session);
    EXPECT_EQ(Var("ZFILTERS.1"), "B *.b");
    EXPECT_EQ(Var("ZFILTERS.2"), "C *.c");
    EXPECT_EQ(Var("ZFILTERS.3"), "");
    EXPECT_EQ(Posted(), std::vector<std::string>{"DIALOG FILTERS"});
}

TEST_F(FileOpenDialogsTest, RefusedFilterActions)
{
    // All 16 slots are filled, so New finds no free one; the other two rows are refused because of
    // their selection.
    for (int i = 1; i <= 16; i++)
        Set("ZFILTERS." + std::to_string(i), "F" + std::to_string(i) + " *.x");
    struct Case {
        const char* popup;
        const char* button;
        const char* selected;
        const char* message;
    };
    const Case cases[] = {
        {"", "New", nullptr, "Maximum number of filters allowed is 16."},
        {"Edit", "", nullptr, "Must select at least one entry."},
        {"", "Delete", "Not one *.zz", "Selected entry is not a ZFILTERS* var"},
    };
    // The action may come from the popup or from the button, with the other left empty. Each
    // refusal leads back to the list, so the frame is pushed anew for each row.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        fe.Clear();
        DialogOnStack("FILTERS");
        Set("Filters.Popup.Reply", c.popup);
        Set("Filters.BtnPushed", c.button);
        Set("Filters.List.Reply.0", c.selected == nullptr ? "0" : "1");
        Set("Filters.List.Reply.1", c.selected == nullptr ? "" : c.selected);
        DlgFiltersReply(session);
        EXPECT_EQ(fe.LastMessage(), c.message);
        EXPECT_EQ(Posted(), std::vector<std::string>{"DIALOG FILTERS"});
    }
}

TEST_F(FileOpenDialogsTest, AFilterNeedsADescriptionAndAWildcardPattern)
{
    struct Case {
        const char* filter;
        bool valid;
    };
    // Both parts are needed: "*.c" has no description, "C source" has no pattern, and blanks have
    // neither.
    const Case cases[] = {
        {"Web *.htm", true}, {"All files *.*", true}, {"*.c", false}, {"C source", false}, {"   ", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FilterIsValid(c.filter), c.valid) << c.filter;
}

} // namespace
