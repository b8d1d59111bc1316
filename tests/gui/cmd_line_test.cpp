// The command line of a session (reading its options and names, opening
// the files, /L, /R, /S) and the completion of typed names to full paths.
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "core/line_record.h"
#include "core/paths.h"
#include "core/platform.h"
#include "core/variables.h"
#include "frame_fakes.h"
#include "shell/cmd_line.h"
#include "support/test_files.h"

namespace {

// --- Completing names -----------------------------------------------------------

// Drive D is in D:\work\sub; every other drive is unknown.
bool FakeDriveDirs(char drive, char* out, size_t outSize)
{
    // Compares with the capital letter only. The case "d:..\x" therefore also shows that
    // PathMakeAbsolute raises the drive letter before it asks.
    if (drive != 'D')
        return false;
    snprintf(out, outSize, "D:\\work\\sub");
    return true;
}

TEST(PathMakeAbsolute, CompletesTypedNames)
{
    struct Case {
        const char* base;
        const char* name;
        const char* expected;
    };
    // A name with a drive but no root is taken in the base when the drives agree in either case,
    // else in the directory the callback gives, and in the drive's root when the callback knows
    // none. A closing backslash is dropped except after a drive root. On a network path the share
    // acts as the root: "\x" goes right below it and ".." does not climb above it.
    const Case cases[] = {
        {"c:\\a\\b", "x.txt", "c:\\a\\b\\x.txt"},
        {"c:\\a\\b\\", "x.txt", "c:\\a\\b\\x.txt"},
        {"c:\\a\\b", "..", "c:\\a"},
        {"c:\\a\\b", "..\\x.txt", "c:\\a\\x.txt"},
        {"c:\\a\\b", "..\\..\\x.txt", "c:\\a\\..\\x.txt"}, // one level is resolved
        {"c:\\a", "..", "c:\\"},
        {"c:\\", "..", "c:\\"},
        {"c:\\a\\b", ".", "c:\\a\\b"},
        {"c:\\a\\b", ".\\x y.txt", "c:\\a\\b\\x y.txt"},
        {"c:\\a\\b", "\\x.txt", "c:\\x.txt"},
        {"c:\\a\\b", "e:\\y\\z.txt", "e:\\y\\z.txt"},
        {"c:\\a\\b", "\\\\srv\\sh\\f.txt", "\\\\srv\\sh\\f.txt"},
        {"c:\\a\\b", "\"q x.txt\"", "c:\\a\\b\\q x.txt"},
        {"c:\\a\\b", "'q.txt'", "c:\\a\\b\\q.txt"},
        {"c:\\a\\b", "sub\\", "c:\\a\\b\\sub"},
        {"c:\\a\\b", "e:\\", "e:\\"},
        {"c:\\a\\b", "c:foo", "c:\\a\\b\\foo"},
        {"c:\\a\\b", "C:foo", "c:\\a\\b\\foo"},
        {"c:\\a\\b", "D:foo", "D:\\work\\sub\\foo"},
        {"c:\\a\\b", "d:..\\x", "D:\\work\\x"},
        {"c:\\a\\b", "D:", "D:\\work\\sub"},
        {"c:\\a\\b", "E:foo", "E:\\foo"},
        {"\\\\srv\\sh\\dir", "\\x", "\\\\srv\\sh\\x"},
        {"\\\\srv\\sh\\dir", "..\\y", "\\\\srv\\sh\\y"},
        {"\\\\srv\\sh\\", "..", "\\\\srv\\sh"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.base) + " + " + c.name);
        // One more than the longest path, for the closing null.
        char out[PATH_TEXT_MAX + 1];
        ASSERT_EQ(PathMakeAbsolute(c.base, c.name, out, sizeof out, FakeDriveDirs), PATH_OK);
        EXPECT_STREQ(out, c.expected);
    }
}

TEST(PathMakeAbsolute, RefusesResultsLongerThan255Characters)
{
    struct Case {
        std::string base;
        std::string name;
        int result;
    };
    const std::string dir = "c:\\" + std::string(240, 'd'); // 243 characters
    // The limit applies to the finished path: 3 + 252 = 255 characters pass and 3 + 253 do not. A
    // base or name that is too long by itself gives the same result code.
    const Case cases[] = {
        {dir, std::string(11, 'n'), PATH_OK},            // 243 + 1 + 11 = 255
        {dir, std::string(12, 'n'), PATH_TOO_LONG},      // 256
        {"c:\\a", "c:\\" + std::string(252, 'n'), PATH_OK},
        {"c:\\a", "c:\\" + std::string(253, 'n'), PATH_TOO_LONG},
        {"c:\\a", std::string(5000, 'n'), PATH_TOO_LONG},
        {"c:\\" + std::string(300, 'd'), "x", PATH_TOO_LONG},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.base.size() + c.name.size());
        // Filled beforehand, so that an empty string after a refusal proves the function cleared
        // the output and did not just leave it alone.
        char out[PATH_TEXT_MAX + 1] = "junk";
        EXPECT_EQ(PathMakeAbsolute(c.base.c_str(), c.name.c_str(), out, sizeof out, FakeDriveDirs), c.result);
        if (c.result != PATH_OK)
            EXPECT_STREQ(out, "");
        else
            EXPECT_LE(strlen(out), static_cast<size_t>(PATH_TEXT_MAX));
    }
    char small[8];
    // The result "c:\a\bcdefgh" has 4 + 1 + 7 = 12 characters, far below 255, but with its null it
    // does not fit in 8 bytes. A small buffer is refused in the same way as a long path, not
    // filled with a cut one.
    EXPECT_EQ(PathMakeAbsolute("c:\\a", "bcdefgh", small, sizeof small, FakeDriveDirs), PATH_TOO_LONG);
    EXPECT_EQ(PathMakeAbsolute(nullptr, "x", small, sizeof small), PATH_BAD_ARGS);
    EXPECT_EQ(PathMakeAbsolute("c:\\", nullptr, small, sizeof small), PATH_BAD_ARGS);
}

TEST(PathMakeAbsolute, DriveOfTheCurrentDirectoryUsesIt)
{
    char cwd[PLAT_PATH_MAX];
    ASSERT_TRUE(PlatCurrentDirectory(cwd, sizeof cwd));
    char drive = static_cast<char>(toupper(static_cast<unsigned char>(cwd[0])));
    // The base must lie on another drive than the current directory, or the name would simply be
    // completed from the base. Q serves unless the current drive is Q itself.
    char other = drive == 'Q' ? 'R' : 'Q';
    std::string base = std::string(1, other) + ":\\elsewhere";
    std::string name = std::string(1, drive) + ":foo.txt";
    char out[PATH_TEXT_MAX + 1];
    // No callback is passed, so the default lookup answers for the drive.
    ASSERT_EQ(PathMakeAbsolute(base.c_str(), name.c_str(), out, sizeof out), PATH_OK);
    std::string expected = cwd;
    // The current directory ends in a backslash only when it is a drive root; from "C:\" the
    // result is "C:\foo.txt", without a doubled separator.
    if (expected.back() != '\\')
        expected += '\\';
    EXPECT_EQ(out, expected + "foo.txt");

    char known[PLAT_PATH_MAX];
    EXPECT_TRUE(PathDriveCurrentDirectory(drive, known, sizeof known));
    EXPECT_STREQ(known, cwd);
}

// --- Reading a command line ------------------------------------------------------

class CmdLineTest : public GuiFrameTest {
protected:
    // Shared by all cases of a test and not reset between them, so CmdLineScan must clear what an
    // earlier line left. A case without a column that follows one with a column relies on this.
    CmdLineItems items;

    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (int i = 0; i < items.nameCount; i++)
            names.push_back(items.names[i].c_str());
        return names;
    }
};

TEST_F(CmdLineTest, NamesWithAndWithoutQuotes)
{
    struct Case {
        const char* text;
        std::vector<std::string> names;
    };
    // A blank alone does not end an unquoted name. It ends where a drive, a network path, a
    // separate quoted name or an option follows; "rel one.txt rel two.txt" therefore stays one
    // name. Trailing blanks are dropped, an empty pair of quotes adds no name, and a blank line is
    // valid with no names.
    const Case cases[] = {
        {"C:\\my dir\\a.txt", {"C:\\my dir\\a.txt"}},
        {"C:\\my dir\\a.txt   ", {"C:\\my dir\\a.txt"}},
        {"rel one.txt rel two.txt", {"rel one.txt rel two.txt"}},
        {"C:\\a b\\x.txt  D:\\c d\\y.txt \\\\srv\\s\\z.txt", {"C:\\a b\\x.txt", "D:\\c d\\y.txt", "\\\\srv\\s\\z.txt"}},
        {"\"C:\\my dir\\a.txt\" \"b c.txt\"", {"C:\\my dir\\a.txt", "b c.txt"}},
        {"C:\\x 'y'.txt", {"C:\\x 'y'.txt"}},
        {"'C:\\x y.txt' C:\\z.txt", {"C:\\x y.txt", "C:\\z.txt"}},
        {"a.txt \"b c.txt\"", {"a.txt", "b c.txt"}},
        {"a.txt /H", {"a.txt"}},
        {"\"\" a.txt", {"a.txt"}},
        {"   ", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_EQ(CmdLineScan(session, c.text, &items), 0);
        EXPECT_EQ(Names(), c.names);
    }
    EXPECT_TRUE(fe.messages.empty());
}

TEST_F(CmdLineTest, OptionsAndTheirValues)
{
    // Option letters are accepted in both cases. The profile and macro names are raised to upper
    // case, while the merge file and the start command keep theirs, since a path or a search text
    // must stay as typed.
    ASSERT_EQ(CmdLineScan(session,
                          "/pcobol /Imac1 /xMac2 /m300 /H /E /Z /Rc:\\Msgs.txt /L12,8 /S'FIND x;RESET' C:\\a.txt",
                          &items),
              0);
    // The blanks inside the quoted /S value do not start a name: only the last item counts as a
    // file.
    EXPECT_EQ(Names(), std::vector<std::string>{"C:\\a.txt"});
    EXPECT_STREQ(items.profile.text.c_str(), "COBOL");
    EXPECT_STREQ(items.initialMacro.text.c_str(), "MAC1");
    EXPECT_STREQ(items.exitMacro.text.c_str(), "MAC2");
    EXPECT_STREQ(items.maxRecLen.text.c_str(), "300");
    EXPECT_STREQ(items.mergeFile.text.c_str(), "c:\\Msgs.txt");
    EXPECT_STREQ(items.startCommand.text.c_str(), "FIND x;RESET");
    EXPECT_TRUE(items.keepOpen);
    EXPECT_FALSE(items.browse);
    EXPECT_EQ(items.line, 12);
    EXPECT_EQ(items.column, 8);
}

TEST_F(CmdLineTest, BrowseOptionWithANameRightAfterIt)
{
    struct Case {
        const char* text;
        bool alone;
        std::vector<std::string> names;
    };
    // browseAlone tells whether the option stood by itself or had a name attached. CmdLineParse
    // depends on it: /B alone sets ZBROWSE, whereas with an attached name the variable stays
    // empty.
    const Case cases[] = {
        {"/B\"C:\\my dir\\a.txt\"", false, {"C:\\my dir\\a.txt"}},
        {"/bC:\\x.txt", false, {"C:\\x.txt"}},
        {"/B C:\\x.txt", true, {"C:\\x.txt"}},
        {"C:\\x.txt /B", true, {"C:\\x.txt"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_EQ(CmdLineScan(session, c.text, &items), 0);
        EXPECT_TRUE(items.browse);
        EXPECT_EQ(items.browseAlone, c.alone);
        EXPECT_EQ(Names(), c.names);
    }
}

TEST_F(CmdLineTest, LocateValues)
{
    struct Case {
        const char* text;
        int32_t line;
        int32_t column;
    };
    // The parentheses are optional, and a missing column is reported as 0. The last case follows
    // one with column 3, so a value left over from it would show.
    const Case cases[] = {{"/L12", 12, 0}, {"/L12,8", 12, 8}, {"/L(7,3)", 7, 3}, {"/l(7)", 7, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_EQ(CmdLineScan(session, c.text, &items), 0);
        EXPECT_EQ(items.line, c.line);
        EXPECT_EQ(items.column, c.column);
    }
}

TEST_F(CmdLineTest, StartCommandQuoting)
{
    struct Case {
        const char* text;
        const char* command;
        std::vector<std::string> names;
    };
    // The outer quotes are removed and the other kind inside them is kept. Without quotes the
    // value ends at the first blank, so "x.txt" is a file. When the whole option is quoted, that
    // outer pair comes off first and the inner one then bounds the command.
    const Case cases[] = {
        {"/S\"top;find 'a b'\" x.txt", "top;find 'a b'", {"x.txt"}},
        {"/S'FIND x;RESET'", "FIND x;RESET", {}},
        {"/Sreset x.txt", "reset", {"x.txt"}},
        // Options quoted whole by a shell because they hold blanks.
        {"\"/S'EXCLUDE ALL x'\" C:\\a.txt", "EXCLUDE ALL x", {"C:\\a.txt"}},
        {"\"/S'SAVE;END'\" \"C:\\my dir\\b.txt\"", "SAVE;END", {"C:\\my dir\\b.txt"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_EQ(CmdLineScan(session, c.text, &items), 0);
        EXPECT_STREQ(items.startCommand.text.c_str(), c.command);
        EXPECT_EQ(Names(), c.names);
    }
}

TEST_F(CmdLineTest, ErrorsAreReportedAndStopTheLine)
{
    std::string names;
    for (int i = 1; i <= 33; i++)
        names += " C:\\f" + std::to_string(i) + ".txt";
    // Cutting at the start of the last name leaves 32 of the 33, the largest number that is
    // accepted.
    std::string names32 = names.substr(0, names.rfind(" C:\\"));
    const std::string longName = "C:\\" + std::string(253, 'n'); // 256 characters
    struct Case {
        std::string text;
        std::string message;
    };
    // The option letter is shown in upper case even when typed as /q. The long number in the /L
    // case does not fit in 32 bits and is refused like text that is no number.
    const Case cases[] = {
        {"/Q C:\\a.txt", "Invalid command option 'Q'."},
        {"C:\\a.txt /q", "Invalid command option 'Q'."},
        {"/ C:\\a.txt", "Invalid command option '/' without a letter."},
        {names, "Max number of file names is limited to 32'"},
        {longName, "Drive+Path+Filename too long '" + longName + "'"},
        {"\"" + longName + "\"", "Drive+Path+Filename too long '" + longName + "'"},
        {"/Lx", "Command option 'L' needs a line and an optional column, as /L12,8, got 'x'."},
        {"/L12,", "Command option 'L' needs a line and an optional column, as /L12,8, got '12,'."},
        {"/L99999999999", "Command option 'L' needs a line and an optional column, as /L12,8, got '99999999999'."},
        {"/P" + std::string(256, 'p'), "Value of command option 'P' exceeds 255 characters."},
        {"\"C:\\a.txt", "Missing closing quote in command line at: \"C:\\a.txt"},
        {"/S'find x", "Missing closing quote in command line at: 'find x"},
        // A start command with nothing in it would run nothing and never end.
        {"/S'' C:\\a.txt", "Command option 'S' holds no command to run."},
        {"C:\\a.txt /S\"   \"", "Command option 'S' holds no command to run."},
        {"C:\\a.txt /S", "Command option 'S' holds no command to run."},
    };
    for (const Case& c : cases) {
        // Some lines hold hundreds of characters, so the trace shows only their beginning.
        SCOPED_TRACE(c.text.substr(0, 60));
        fe.Clear();
        EXPECT_EQ(CmdLineScan(session, c.text.c_str(), &items), -1);
        // Exactly one message: reading stops at the first error.
        ASSERT_EQ(fe.messages.size(), 1u);
        EXPECT_EQ(fe.messages[0].text, c.message);
        EXPECT_EQ(fe.messages[0].popup, 1);
        EXPECT_EQ(fe.messages[0].beep, 2);
    }
    fe.Clear();
    // The accepted side of both limits: 32 names, and below a name of 3 + 252 = 255 characters.
    EXPECT_EQ(CmdLineScan(session, names32.c_str(), &items), 0);
    EXPECT_EQ(items.nameCount, 32);
    const std::string longest = "C:\\" + std::string(252, 'n');
    EXPECT_EQ(CmdLineScan(session, longest.c_str(), &items), 0);
    EXPECT_TRUE(fe.messages.empty());
}

// --- Carrying it out ---------------------------------------------------------------

TEST_F(CmdLineTest, OpensAnUnquotedNameWithABlankInItsFolder)
{
    ScratchDir dir;
    dir.MakeDir("my dir");
    std::string path = dir.Write("my dir\\a.txt", "line 1\r\nline 2\r\n");
    // CmdLineParse reads the line as CmdLineScan does and then carries it out. The blank in the
    // folder name must not split the path in two.
    EXPECT_EQ(CmdLineParse(session, path.c_str()), 0);
    ASSERT_EQ(SessTaskCount(session), 1);
    EXPECT_STREQ(SessCurrentTask(session)->fileName, path.c_str());
    EXPECT_FALSE(TaskIsBrowse(SessCurrentTask(session)));
    EXPECT_EQ(StackKinds(), "task");
}

TEST_F(CmdLineTest, OpensEveryNameInOrderForBrowse)
{
    ScratchDir dir;
    std::string first = dir.Write("a b.txt", "1\r\n");
    std::string second = dir.Write("c.txt", "2\r\n");
    // The first name holds a blank and is attached to /B, so it needs the quotes; the second shows
    // that browsing applies to the names after it too.
    std::string line = "/B\"" + first + "\" " + second;
    EXPECT_EQ(CmdLineParse(session, line.c_str()), 0);
    ASSERT_EQ(SessTaskCount(session), 2);
    // The file opened last is the current one.
    EXPECT_STREQ(SessCurrentTask(session)->fileName, second.c_str());
    EXPECT_TRUE(TaskIsBrowse(SessCurrentTask(session)));
    // An attached name leaves the variable alone: browsing holds for this command line and is not
    // stored as a setting.
    EXPECT_EQ(VarGetValue(session, "ZBROWSE"), std::string(""));
}

TEST_F(CmdLineTest, LocateAndMergeRunOnTheFirstFile)
{
    ScratchDir dir;
    std::string first = dir.Write("a.txt", "1\r\n");
    std::string second = dir.Write("b.txt", "2\r\n");
    // The line command area takes 6 columns, so data column 8 stands at 6 + 8 = 14 on the screen
    // row.
    VarSetValue(session, "ZLCMDCOLS.EDIT", "6");
    std::string line = first + " " + second + " /L12,8 /Rc:\\Msgs.txt";
    EXPECT_EQ(CmdLineParse(session, line.c_str()), 0);
    // The merge comes first although /R is typed after /L, so that the line is located in the
    // merged text. LOCATE gets only the line; the column is applied to the cursor directly.
    EXPECT_EQ(EditCommandsRun(), (std::vector<std::string>{"MERGEMSG c:\\Msgs.txt", "LOCATE 12"}));
    ASSERT_EQ(SessTaskCount(session), 2);
    // The cursor was placed in the first file, before the second opened.
    EditTask* firstTask = reinterpret_cast<EditTask*>(SessCurrentTask(session)->link.next);
    // The task list runs from the newest to the oldest, so the one after the current task is the
    // first file. The cast needs the link to be the first member of EditTask, and the count of 2
    // checked before makes sure there is a next task.
    EXPECT_STREQ(firstTask->fileName, first.c_str());
    EXPECT_EQ(TaskCursorRow(firstTask), 1);
    EXPECT_EQ(TaskCursorCol(firstTask), 6 + 8);
    EXPECT_EQ(firstTask->focusPane, FOCUS_EDIT);
    EXPECT_TRUE(view.Called("FocusEditArea"));
}

TEST_F(CmdLineTest, StartCommandRunsAfterTheFiles)
{
    ScratchDir dir;
    std::string path = dir.Write("a.txt", "1\r\n");
    std::string line = path + " /S'FIND x;RESET'";
    EXPECT_EQ(CmdLineParse(session, line.c_str()), 0);
    // With a task the start command is passed on in one piece; the semicolon is left for the edit
    // commands to split.
    EXPECT_EQ(EditCommandsRun(), std::vector<std::string>{"FIND x;RESET"});

    // Without a task the start command is a global command.
    EditCommandsRun().clear();
    SessSetQuiet(session, 1);
    // The task has to go first: while there is one, the start command would be passed to the edit
    // commands.
    TaskDestroy(SessCurrentTask(session));
    SessSetQuiet(session, 0);
    EXPECT_EQ(CmdLineParse(session, "/S\"BACKUP NEVER\""), 0);
    EXPECT_STREQ(VarGetValue(session, "ZBACKUP"), "NEVER");
    // Also shows that BACKUP did not reach the edit commands as well.
    EXPECT_TRUE(EditCommandsRun().empty());
}

TEST_F(CmdLineTest, OptionsSetTheirVariables)
{
    // No file is named: the options take effect by themselves, and the line still succeeds.
    EXPECT_EQ(CmdLineParse(session, "/pcobol /Imac1 /xmac2 /m300 /H /B"), 0);
    EXPECT_STREQ(VarGetValue(session, "ZPROFILE"), "COBOL");
    EXPECT_STREQ(VarGetValue(session, "ZIMACRO"), "MAC1");
    EXPECT_STREQ(VarGetValue(session, "ZXMACRO"), "MAC2");
    EXPECT_STREQ(VarGetValue(session, "ZMAXRECLEN"), "300");
    EXPECT_STREQ(VarGetValue(session, "ZBROWSE"), "TRUE");
    EXPECT_EQ(SessKeepOpen(session), 1);
}

TEST_F(CmdLineTest, AnInvalidOptionOpensNothingAndRunsNothing)
{
    ScratchDir dir;
    std::string path = dir.Write("a.txt", "1\r\n");
    std::string line = path + " /Pcobol /Q /S\"BACKUP NEVER\"";
    // The line is read to its end before any of it is carried out. /Pcobol stands before the bad
    // option and is valid, yet ZPROFILE stays empty.
    EXPECT_EQ(CmdLineParse(session, line.c_str()), -1);
    EXPECT_EQ(fe.LastMessage(), "Invalid command option 'Q'.");
    EXPECT_EQ(SessTaskCount(session), 0);
    EXPECT_STREQ(VarGetValue(session, "ZPROFILE"), "");
    EXPECT_STREQ(VarGetValue(session, "ZBACKUP"), "");
}

// A start that fails in a batch run (/S) ends the run after its message, as
// a failure, whether the reading of the command line failed before, at or
// after its /S.
TEST_F(CmdLineTest, AFailedStartOfABatchRunEndsIt)
{
    ScratchDir dir;
    std::string path = dir.Write("a.txt", "1\r\n");
    struct Case {
        std::string line;
        std::string message;
    };
    // The faulty option stands before, at and after /S in turn. In the first case the reading
    // stops at /Q and has not reached /S, but the run still has to count as a batch run.
    const Case cases[] = {
        {path + " /Q /S'END'", "Invalid command option 'Q'."},
        {"/Q " + path + " \"/S'SAVE;END'\"", "Invalid command option 'Q'."},
        {path + " /S'" + std::string(300, 'x') + ";END'", "Value of command option 'S' exceeds 255 characters."},
        {path + " /Lx /s'END'", "Command option 'L' needs a line and an optional column, as /L12,8, got 'x'."},
        {path + " /S''", "Command option 'S' holds no command to run."},
        {"/S'' " + dir.path(), "Command option 'S' holds no command to run."},
        {"/S' '", "Command option 'S' holds no command to run."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        fe.Clear();
        // The posted commands and both batch marks outlast a call, so each case starts with them
        // cleared; otherwise a failure from the case before would pass for this one.
        PostedCmdClear(session);
        SessSetBatchRun(session, 0);
        SessSetBatchFailed(session, 0);
        EXPECT_EQ(CmdLineParse(session, c.line.c_str()), -1);
        EXPECT_EQ(fe.LastMessage(), c.message);
        EXPECT_EQ(SessBatchFailed(session), 1);
        // Only the EXIT is queued. Nothing of the start command may be, since a SAVE or END after
        // a failed start would act on the wrong state.
        EXPECT_EQ(PostedCmdCount(session), 1);
        EXPECT_STREQ(PostedCmdPeek(session), "EXIT");
    }
    // Peeking does not take a command out, so the EXIT of the last case is still queued.
    PostedCmdClear(session);
}

TEST_F(CmdLineTest, AStartCommandOverAFolderRunsItsCommandsOneByOne)
{
    ScratchDir dir;
    std::string line = dir.path() + " /S'SAVE;END'";
    // The result is 0 although SAVE fails: the line itself was read and accepted. The failure of
    // the command is told through the batch mark checked below.
    EXPECT_EQ(CmdLineParse(session, line.c_str()), 0);
    std::string texts;
    for (const auto& m : fe.messages)
        texts += m.text + "\n";
    // SAVE is no global command: it alone is taken for a macro name.
    EXPECT_NE(texts.find("'SAVE' is not a known command"), std::string::npos) << texts;
    // The undivided text in a message would mean that the whole string had been taken for a single
    // command.
    EXPECT_EQ(texts.find("SAVE;END"), std::string::npos) << texts;
    EXPECT_EQ(SessBatchFailed(session), 1);
    // The file list is still to come; the run ends after it.
    EXPECT_STREQ(PostedCmdPeek(session), "FILELIST NEW");
    // The file list comes first and the command that ends the run second; in the other order the
    // run would end before the list was made.
    EXPECT_EQ(PostedCmdCount(session), 2);
    PostedCmdClear(session);
}

TEST_F(CmdLineTest, AFolderOpensAFileList)
{
    ScratchDir dir;
    std::string line = "/B " + dir.path();
    EXPECT_EQ(CmdLineParse(session, line.c_str()), 0);
    EXPECT_STREQ(VarGetValue(session, "ZFLIST.PATH"), dir.path().c_str());
    EXPECT_STREQ(VarGetValue(session, "ZFLIST.TYPE"), "*.*");
    EXPECT_STREQ(VarGetValue(session, "ZBROWSE"), "TRUE");
    // The list is only posted, not opened, during the call. Its path, type and browse setting are
    // left in variables for the command to find when it runs.
    EXPECT_STREQ(PostedCmdPeek(session), "FILELIST NEW");
    EXPECT_EQ(SessTaskCount(session), 0);
}

// A name whose characters the code page cannot hold comes in marked (see
// PlatCommandArguments): it is refused with its name, never listed as the
// wild card its '?' would make.
TEST_F(CmdLineTest, ANameThatCannotBeRepresentedIsRefusedNotListed)
{
    ScratchDir dir;
    dir.Write("ab.txt", "1\r\n");
    // The literal is split because a hexadecimal escape takes in every hex digit that follows; in
    // one piece, the b would become part of the character's code.
    std::string line = dir.Join("a\x01" "b.txt");
    EXPECT_EQ(CmdLineParse(session, line.c_str()), -1);
    // The message shows the marked character as '?', in the place where it stood in the name.
    EXPECT_EQ(fe.LastMessage(),
              "File name '" + dir.Join("a?b.txt") + "' cannot be represented in this system's character set.");
    EXPECT_EQ(SessTaskCount(session), 0);
    // Neither a posted list nor a stored path may remain, as either would show that the name had
    // been taken for a pattern.
    EXPECT_STREQ(PostedCmdPeek(session), "");
    EXPECT_STREQ(VarGetValue(session, "ZFLIST.PATH"), "");
}

TEST_F(CmdLineTest, RelativeNamesAreTakenInTheCurrentDirectory)
{
    ScratchDir dir;
    std::string path = dir.Write("rel name.txt", "1\r\n");
    char saved[PLAT_PATH_MAX];
    ASSERT_TRUE(PlatCurrentDirectory(saved, sizeof saved));
    ASSERT_TRUE(PlatSetCurrentDirectory(dir.path().c_str()));
    int rc = CmdLineParse(session, "rel name.txt");
    // Put back before anything is checked, so that a failing ASSERT cannot leave later tests in
    // the scratch folder. It also frees the folder: Windows does not remove the current directory
    // of a process.
    PlatSetCurrentDirectory(saved);
    EXPECT_EQ(rc, 0);
    ASSERT_NE(SessCurrentTask(session), nullptr);
    // The task holds the completed path, so it stays valid now that the current directory has
    // changed back.
    EXPECT_STREQ(SessCurrentTask(session)->fileName, path.c_str());
}

} // namespace

namespace {

TEST_F(CmdLineTest, LocateReachesTheEditCommands)
{
    ScratchDir dir;
    std::string text;
    for (int i = 1; i <= 40; i++)
        text += "line " + std::to_string(i) + "\r\n";
    std::string path = dir.Write("long.txt", text);
    GlobalCmdSetEditRunner(nullptr); // the real edit command processor
    SessSetRows(session, 10);            // the edit area shows ten rows
    SessSetCols(session, 80);
    std::string line = path + " /L12,8";
    EXPECT_EQ(CmdLineParse(session, line.c_str()), 0);
    EditTask* task = SessCurrentTask(session);
    ASSERT_NE(task, nullptr);
    ASSERT_NE(TaskTopLine(task), nullptr);
    // The string is built from the text and its length, so the comparison does not depend on a
    // closing null in the line record.
    EXPECT_EQ(std::string(LineGetText(TaskTopLine(task)), LineGetLength(TaskTopLine(task))), "line 12");
    // Row 1 is the first row of the edit area, the one that shows the top line; row 0 would be the
    // command line.
    EXPECT_EQ(TaskCursorRow(task), 1);
}

} // namespace
