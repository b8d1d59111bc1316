/*
 * Tests the operations on single files and folders: opening here or in a new process, creating,
 * deleting, renaming, showing and setting properties, printing, and the dispatch by letter. Most
 * tests work on real files in a scratch folder, with a front end that returns prepared answers and
 * records messages, frames, dialogs, commands and started processes. Tree deletion also runs over
 * a table of fake file system functions, so links, failures and long paths need not exist on disk.
 * Session variables carry values between an operation and its dialog, so tests set them beforehand
 * or change them while the dialog is shown.
 */
#include "filelist/file_ops.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/edit_task.h"
#include "core/line_record.h"
#include "core/memory.h"
#include "core/platform.h"
#include "core/session.h"
#include "core/variables.h"
#include "filelist/print_source.h"
#include "filelist/tree_delete_ops.h"
#include "support/recording_printer.h"
#include "support/file_ops_front_end.h"
#include "support/test_files.h"

namespace {

// Expected command lines are built from this, since a new session starts the program that is
// running, here the test program.
std::string ProgramPath()
{
    char buf[PLAT_PATH_MAX];
    EXPECT_TRUE(PlatProgramPath(buf, sizeof buf));
    return buf;
}

std::string CurrentDirectory()
{
    char buf[PLAT_PATH_MAX];
    EXPECT_TRUE(PlatCurrentDirectory(buf, sizeof buf));
    return buf;
}

// Puts the process in a folder for the life of the object.
class CurrentDirectoryScope {
public:
    // The old folder is read in the initializer list, before the body changes it.
    explicit CurrentDirectoryScope(const std::string& path) : saved_(CurrentDirectory())
    {
        EXPECT_TRUE(PlatSetCurrentDirectory(path.c_str()));
    }
    // A local of this class is destroyed before the fixture's scratch folder, so the process has
    // left the folder when it is removed. Windows does not remove a folder that is a process's
    // current directory.
    ~CurrentDirectoryScope() { PlatSetCurrentDirectory(saved_.c_str()); }

private:
    std::string saved_;
};

// Raw ticks (100 ns since 1601, UTC) of a calendar time read as UTC.
uint64_t CivilTicks(int year, int month, int day, int hour, int minute, int second)
{
    // Days since 1970-01-01 of a proleptic Gregorian date.
    int y = year - (month <= 2 ? 1 : 0);
    // Years are counted from March, which puts the leap day at the end, and grouped into eras of
    // 400 years, which have the same number of days.
    int era = (y >= 0 ? y : y - 399) / 400;
    int yoe = y - era * 400;
    // Day of the year counted from 1 March as 0. For 5 March the month term is 2 / 5 = 0, so the
    // result is 4.
    int doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era has 146097 days, and 719468 days lie between 1 March of year 0 and 1 January 1970.
    // For 2024-03-05: era 5, year 24 of it, day 8770, so 730485 + 8770 - 719468 = 19787.
    int64_t days = static_cast<int64_t>(era) * 146097 + doe - 719468;
    constexpr int64_t kDays1601To1970 = 134774;
    int64_t seconds = (days + kDays1601To1970) * 86400 + hour * 3600 + minute * 60 + second;
    // One second is ten million ticks of 100 ns.
    return static_cast<uint64_t>(seconds) * 10000000ull;
}

// Ticks whose local calendar fields are the given ones, whatever the time
// zone of the machine running the tests.
uint64_t TicksForLocal(int year, int month, int day, int hour, int minute, int second)
{
    uint64_t wanted = CivilTicks(year, month, day, hour, minute, second);
    uint64_t ticks = wanted;
    // Starts from the wanted fields read as UTC and corrects by the error seen. Two hours east of
    // UTC, a wanted 10:00 first shows as 12:00, is moved back two hours and then fits. Further
    // rounds cover a correction that crosses a clock change.
    for (int i = 0; i < 3; i++) {
        PlatTime t = PlatTimeFromTicks(ticks);
        uint64_t shown = CivilTicks(t.year, t.month, t.day, t.hour, t.minute, t.second);
        // The difference may be negative. Unsigned arithmetic wraps round, so the sum still comes
        // out right.
        ticks += wanted - shown;
    }
    return ticks;
}

// Builds its own session instead of using SessionTest, because these tests need the front end with
// file boxes, processes and printers.
class FileOpsTest : public ::testing::Test {
protected:
    FileOpsFrontEnd fe;
    Session* session = nullptr;
    ScratchDir dir;

    void SetUp() override
    {
        session = SessionCreate(PROGRAM_GUI, &fe);
        ASSERT_NE(session, nullptr);
        VarSetValue(session, "ZFLIST.FORMAT.DATE", "USA");
        // Profiles come from the scratch folder only, so a test sees the
        // built-in defaults unless it writes a profile there.
        VarSetValue(session, "ZPATH.FILEPROFILES", dir.path().c_str());
    }

    void TearDown() override
    {
        // Relies on TaskDestroy taking the task out of the session's list; otherwise the loop
        // would not end.
        while (EditTask* task = SessCurrentTask(session))
            TaskDestroy(task);
        // Puts the real file system functions back, so a table set by one test cannot reach the
        // next.
        TreeDeleteSetOps(nullptr);
        MemFree(session);
        session = nullptr;
    }

    // Returns a copy, so the value stays the same when the variable is set again later.
    std::string Var(const char* name) { return VarGetValue(session, name); }
    void Set(const char* name, const std::string& value) { VarSetValue(session, name, value.c_str()); }

    // A task that counts as open in this session, without a file behind it.
    EditTask* TaskAlreadyOpen()
    {
        EditTask* task = TaskAllocate(session, "C:\\open\\already.txt", 0);
        EXPECT_NE(task, nullptr);
        // The open paths look at the session's task list, so the task has to be in it to count.
        // TearDown destroys it from there.
        SListPush(SessTaskList(session), task);
        return task;
    }

    // Empty when no task is open, so a comparison fails cleanly instead of following a null
    // pointer.
    std::string CurrentTaskFile()
    {
        EditTask* task = SessCurrentTask(session);
        return task != nullptr ? task->fileName : "";
    }

    // Compares number, order and content, so an extra frame operation fails the test as much as a
    // missing one.
    bool FramesAre(const std::vector<RecordedFrame>& expected)
    {
        if (fe.frames.size() != expected.size())
            return false;
        for (size_t i = 0; i < expected.size(); i++)
            if (fe.frames[i].op != expected[i].op || fe.frames[i].kind != expected[i].kind ||
                fe.frames[i].name != expected[i].name)
                return false;
        return true;
    }

    bool MessageIs(size_t index, const std::string& text, int popup, int beep)
    {
        // The index is tested first, so a message that was not shown gives false and not a read
        // past the end.
        return index < fe.messages.size() && fe.messages[index].text == text && fe.messages[index].popup == popup &&
               fe.messages[index].beep == beep;
    }
};

bool Exists(const std::string& path)
{
    return PlatFileExists(path.c_str());
}

uint32_t AttributesOf(const std::string& path)
{
    PlatFileInfo info;
    EXPECT_TRUE(PlatFileStat(path.c_str(), &info));
    return info.attributes;
}

// --- Paths ----------------------------------------------------------------

TEST(PathIsAbsoluteTest, DriveRootsAndServerSharesOnly)
{
    struct Case {
        const char* path;
        bool absolute;
    };
    // A path counts as absolute when it starts with a letter, a colon and a backslash, or with two
    // backslashes. C:a.txt depends on the drive's current folder and \\dir on the current drive,
    // so both are relative. Forward slashes and a digit as drive do not count.
    const Case cases[] = {
        {"C:\\dir\\a.txt", true}, {"z:\\", true},           {"\\\\server\\share\\a", true},
        {"C:a.txt", false},       {"\\dir\\a.txt", false},  {"dir\\a.txt", false},
        {"a.txt", false},         {"", false},              {"1:\\a", false},
        {"C:/dir/a.txt", false},  {"\\", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PathIsAbsolute(c.path), c.absolute) << c.path;
    EXPECT_FALSE(PathIsAbsolute(nullptr));
}

TEST_F(FileOpsTest, ErrorMessageNamesPathAndOperation)
{
    FileOpErrorMsg(session, "C:\\x\\y.txt", "RENAME");
    ASSERT_EQ(fe.messages.size(), 1u);
    // The two numbers are the popup flag and the beep value that MessageIs compares.
    EXPECT_TRUE(MessageIs(0, "C:\\x\\y.txt, RENAME error.", 1, 2));
}

// --- The new session's command line ----------------------------------------

TEST_F(FileOpsTest, NewSessionCommandLines)
{
    struct Case {
        int browse;
        const char* program;
        const char* file;
        std::map<std::string, std::string> vars;
        const char* expected;
    };
    // The program is quoted in every case, the file and the macro only when they contain a blank.
    // For browsing, /B stands directly before the file, outside the quotes. The options follow in
    // a fixed order, /P, /I, /X and /M, and an empty variable adds nothing.
    const Case cases[] = {
        {0, "C:\\ryx\\ryxgui.exe", "C:\\a\\b.txt", {}, "\"C:\\ryx\\ryxgui.exe\" C:\\a\\b.txt"},
        {1, "C:\\ryx\\ryxgui.exe", "C:\\a\\b.txt", {{"ZPROFILE", "COBOL"}},
         "\"C:\\ryx\\ryxgui.exe\" /BC:\\a\\b.txt /PCOBOL"},
        {0, "C:\\ryx\\ryxgui.exe", "C:\\a\\b.txt",
         {{"ZPROFILE", "TXT"}, {"ZIMACRO", "init"}, {"ZXMACRO", "exit"}, {"ZMAXRECLEN", "132"}},
         "\"C:\\ryx\\ryxgui.exe\" C:\\a\\b.txt /PTXT /Iinit /Xexit /M132"},
        {0, "C:\\ryx\\ryxgui.exe", "C:\\a\\b.txt", {{"ZXMACRO", "exit"}}, "\"C:\\ryx\\ryxgui.exe\" C:\\a\\b.txt /Xexit"},
        {1, "C:\\Program Files\\ryx\\ryxgui.exe", "C:\\my docs\\b.txt", {},
         "\"C:\\Program Files\\ryx\\ryxgui.exe\" /B\"C:\\my docs\\b.txt\""},
        {0, "C:\\ryx\\ryxgui.exe", "C:\\my docs\\b.txt", {{"ZIMACRO", "setup all"}},
         "\"C:\\ryx\\ryxgui.exe\" \"C:\\my docs\\b.txt\" /I\"setup all\""},
    };
    for (const Case& c : cases) {
        // Emptied first, so options of the case before do not show up in this one.
        for (const char* name : {"ZPROFILE", "ZIMACRO", "ZXMACRO", "ZMAXRECLEN"})
            Set(name, "");
        for (const auto& [name, value] : c.vars)
            Set(name.c_str(), value);
        char out[512];
        ASSERT_TRUE(FileNewSessionCommandLine(session, c.program, c.file, c.browse, out, sizeof out)) << c.expected;
        EXPECT_STREQ(out, c.expected);
    }
}

TEST_F(FileOpsTest, NewSessionCommandLineThatDoesNotFitIsRefused)
{
    // The full line needs 30 characters and a terminator, so 20 bytes are too few. The result must
    // be empty, as half a command line could name another file.
    char out[20];
    EXPECT_FALSE(FileNewSessionCommandLine(session, "C:\\ryx\\ryxgui.exe", "C:\\a\\b.txt", 0, out, sizeof out));
    EXPECT_STREQ(out, "");
    char big[256];
    // The buffer is large enough here; the empty program name is the reason for the refusal.
    EXPECT_FALSE(FileNewSessionCommandLine(session, "", "C:\\a\\b.txt", 0, big, sizeof big));
}

// --- Opening in a new session ----------------------------------------------

TEST_F(FileOpsTest, CreateNewSessionWithATaskOpenStartsAProcess)
{
    struct Case {
        int browse;
        const char* file;
        const char* profile;
        const char* fileArgument;
        const char* frameName;
    };
    // The last column is the name of the frame: the file name without its folder, cut to 15
    // characters. The command line keeps the long name in full.
    const Case cases[] = {
        {1, "C:\\a\\b.txt", "COBOL", "/BC:\\a\\b.txt /PCOBOL", "b.txt"},
        {0, "C:\\a\\b.txt", "", "C:\\a\\b.txt", "b.txt"},
        {0, "C:\\a\\averyveryverylongname.txt", "", "C:\\a\\averyveryverylongname.txt", "averyveryverylo"},
        {1, "C:\\my dir\\b c.txt", "", "/B\"C:\\my dir\\b c.txt\"", "b c.txt"},
    };
    // The setting takes effect only while a task is open; without one the file would open here.
    TaskAlreadyOpen();
    Set("ZNEWEDITS", "CreateNewSession");
    for (const Case& c : cases) {
        fe.Clear();
        // Reset by hand, so the 1 expected below belongs to this case.
        fe.severalSessionsMenus = 0;
        Set("ZPROFILE", c.profile);
        EXPECT_EQ(FileOpenTaskOrSession(session, c.file, c.browse), 0) << c.file;
        ASSERT_EQ(fe.processes.size(), 1u) << c.file;
        EXPECT_EQ(fe.processes[0], "\"" + ProgramPath() + "\" " + c.fileArgument);
        // The frame is pushed before it is known where the file opens. As it opens in another
        // process, the resume takes the frame back.
        EXPECT_TRUE(FramesAre({{"push", "task", c.frameName}, {"resume", "", ""}})) << c.file;
        EXPECT_EQ(fe.severalSessionsMenus, 1);
        // The file must not become a task of this session as well.
        EXPECT_EQ(SessTaskCount(session), 1);
        EXPECT_TRUE(fe.messages.empty());
    }
}

TEST_F(FileOpsTest, FailedStartOfNewSessionIsReportedAndResumes)
{
    TaskAlreadyOpen();
    Set("ZNEWEDITS", "CreateNewSession");
    // A value other than 0 makes the start of the process fail.
    fe.startResult = 1;
    EXPECT_EQ(FileEditOpen(session, "C:\\a\\b.txt"), -1);
    ASSERT_EQ(fe.messages.size(), 1u);
    EXPECT_TRUE(MessageIs(0, "Unable to create process to execute RYX.", 1, 3));
    // The frames are the same as after a successful start, so a failure leaves no frame behind.
    EXPECT_TRUE(FramesAre({{"push", "task", "b.txt"}, {"resume", "", ""}}));
    EXPECT_EQ(fe.severalSessionsMenus, 1);
    EXPECT_TRUE(fe.stack.empty());
}

TEST_F(FileOpsTest, Ryx3270AsksForANewSessionWithItsOwnWord)
{
    session->program = PROGRAM_3270;
    TaskAlreadyOpen();
    // This program reacts to NewSession, where the GUI one expects CreateNewSession.
    Set("ZNEWEDITS", "NewSession");
    EXPECT_EQ(FileBrowseOpen(session, "C:\\a\\b.txt"), 0);
    ASSERT_EQ(fe.processes.size(), 1u);
    EXPECT_EQ(fe.processes[0], "\"" + ProgramPath() + "\" /BC:\\a\\b.txt");
    // The menu for several sessions is left alone in this program.
    EXPECT_EQ(fe.severalSessionsMenus, 0);
}

// --- Relative names ---------------------------------------------------------

// Seen through the new session's command line, which carries the full path.
TEST_F(FileOpsTest, RelativeNameTakesItsFolderFromTheTopFrame)
{
    struct Case {
        const char* frameKind; // null: empty stack
        const char* dsnPath;
        const char* listPath;
        const char* name;
        const char* expected; // null: the current directory and the name
    };
    // A task on top supplies ZDSNPATH, a file list its own path. An empty path, another kind of
    // frame or an empty stack leads to the current directory. A folder that ends in a backslash
    // gets no second one, and a full name ignores the frame.
    const Case cases[] = {
        {"task", "C:\\proj\\src", "D:\\lists", "a.c", "C:\\proj\\src\\a.c"},
        {"task", "C:\\proj\\src\\", "", "sub\\a.c", "C:\\proj\\src\\sub\\a.c"},
        {"filelist", "C:\\proj\\src", "D:\\lists", "a.c", "D:\\lists\\a.c"},
        {"filelist", "C:\\proj\\src", "D:\\", "a.c", "D:\\a.c"},
        {"task", "", "D:\\lists", "a.c", nullptr},
        {"filelist", "C:\\proj\\src", "", "a.c", nullptr},
        {"dialog", "C:\\proj\\src", "D:\\lists", "a.c", nullptr},
        {nullptr, "C:\\proj\\src", "D:\\lists", "a.c", nullptr},
        {"task", "C:\\proj\\src", "D:\\lists", "E:\\other\\a.c", "E:\\other\\a.c"},
    };
    TaskAlreadyOpen();
    // With a new session for each open, no file has to exist and the full path can be read from
    // the command line.
    Set("ZNEWEDITS", "CreateNewSession");
    std::string cwd = CurrentDirectory();
    for (const Case& c : cases) {
        fe.Clear();
        // The stack decides the folder here, so it is emptied explicitly before the frame of this
        // case goes on.
        fe.stack.clear();
        if (c.frameKind != nullptr)
            fe.stack.push_back({c.frameKind, "view"});
        fe.fileListPath = c.listPath;
        Set("ZDSNPATH", c.dsnPath);
        // Computed here because the current directory is not known when the table is written.
        std::string expected = c.expected != nullptr ? c.expected : cwd + "\\" + c.name;
        EXPECT_EQ(FileEditOpen(session, c.name), 0) << c.name;
        ASSERT_EQ(fe.processes.size(), 1u);
        EXPECT_EQ(fe.processes[0], "\"" + ProgramPath() + "\" " + expected);
    }
}

TEST_F(FileOpsTest, RelativeNameOpensInTheFolderOfTheTopFrame)
{
    std::string taskDir = dir.MakeDir("bytask");
    std::string listDir = dir.MakeDir("bylist");
    std::string cwdDir = dir.MakeDir("bycwd");
    // Write takes a name relative to the scratch folder, so that part and the backslash behind it
    // are cut off. Each folder gets a note.txt, so opening the wrong one would succeed and show up
    // only in the path.
    for (const std::string& d : {taskDir, listDir, cwdDir})
        dir.Write(d.substr(dir.path().size() + 1) + "\\note.txt", "one\r\ntwo\r\n");
    struct Case {
        const char* frameKind;
        std::string expectedFolder;
    };
    const Case cases[] = {{"task", taskDir}, {"filelist", listDir}, {nullptr, cwdDir}};
    // Set for the whole test, so the first two cases also prove that the frame's folder comes
    // before the current directory.
    CurrentDirectoryScope inCwdDir(cwdDir);
    for (const Case& c : cases) {
        fe.Clear();
        fe.stack.clear();
        if (c.frameKind != nullptr)
            fe.stack.push_back({c.frameKind, "view"});
        fe.fileListPath = listDir;
        // Both folders are set in every case; the kind of the top frame alone makes the
        // difference.
        Set("ZDSNPATH", taskDir);
        EXPECT_EQ(FileEditOpen(session, "note.txt"), 0) << c.expectedFolder;
        EXPECT_EQ(CurrentTaskFile(), c.expectedFolder + "\\note.txt");
        EXPECT_TRUE(FramesAre({{"push", "task", "note.txt"}}));
        // Closed, so the next case again starts without a task.
        TaskDestroy(SessCurrentTask(session));
    }
}

TEST_F(FileOpsTest, WithoutATaskTheFileOpensHereWhateverZnewedits)
{
    std::string path = dir.Write("here.txt", "text\r\n");
    // The value would start a process if a task were open. None is, so it must have no effect.
    Set("ZNEWEDITS", "CreateNewSession");
    EXPECT_EQ(FileBrowseOpen(session, path.c_str()), 0);
    EXPECT_TRUE(fe.processes.empty());
    EXPECT_EQ(CurrentTaskFile(), path);
    EXPECT_TRUE(TaskIsBrowse(SessCurrentTask(session)));
    EXPECT_TRUE(FramesAre({{"push", "task", "here.txt"}}));
}

TEST_F(FileOpsTest, OtherZneweditsValuesOpenASecondTaskHere)
{
    std::string path = dir.Write("second.txt", "text\r\n");
    TaskAlreadyOpen();
    // The word is compared exactly: empty, the other program's word and the wrong case all open
    // the file here.
    for (const char* value : {"", "NewSession", "createnewsession"}) {
        Set("ZNEWEDITS", value);
        EXPECT_EQ(FileEditOpen(session, path.c_str()), 0) << value;
        EXPECT_TRUE(fe.processes.empty()) << value;
        EXPECT_EQ(CurrentTaskFile(), path);
        // Removes the second task. The one opened at the start remains, so a task is open again
        // for the next value.
        TaskDestroy(SessCurrentTask(session));
    }
}

// --- Path length ------------------------------------------------------------

// A path of exactly `length` characters inside the scratch folder, its
// folders made (no component passes the file system's limit).
std::string PathOfLength(const ScratchDir& dir, size_t length)
{
    std::string path = dir.path();
    // Adds folders of 51 characters, with their backslash, until at most 60 are left for the file
    // name. From a scratch path of 40 and a length of 255 it goes 91, 142, 193, 244.
    while (path.size() + 1 + 60 < length) {
        path += "\\" + std::string(50, 'd');
        // An existing folder is not an error for this call, so a second length can use the same
        // folders.
        std::filesystem::create_directory(path);
    }
    // What remains after the last backslash: in the example 255 - 244 - 1 = 10, so six letters and
    // .txt.
    size_t rest = length - path.size() - 1;
    return path + "\\" + std::string(rest - 4, 'f') + ".txt";
}

TEST_F(FileOpsTest, FullPathOf255OpensAndOf256IsRefused)
{
    std::string longest = PathOfLength(dir, 255);
    // Checks the helper itself; a path of the wrong length would make the limit test meaningless.
    ASSERT_EQ(longest.size(), 255u);
    // The file itself was not made; only its folders were. Editing a name that does not exist yet
    // opens it as new.
    EXPECT_EQ(FileEditOpen(session, longest.c_str()), 0);
    EXPECT_EQ(CurrentTaskFile(), longest);
    TaskDestroy(SessCurrentTask(session));

    fe.Clear();
    std::string tooLong = PathOfLength(dir, 256);
    ASSERT_EQ(tooLong.size(), 256u);
    EXPECT_EQ(FileEditOpen(session, tooLong.c_str()), -1);
    ASSERT_EQ(fe.messages.size(), 1u);
    EXPECT_TRUE(MessageIs(0, "Drive+Path+Filename too long '" + tooLong + "'", 1, 2));
    // The length is checked before a frame is pushed, so there is nothing to undo.
    EXPECT_TRUE(fe.frames.empty());
    EXPECT_EQ(SessCurrentTask(session), nullptr);
}

TEST_F(FileOpsTest, RelativeNameThatMakesTheFullPathTooLongIsRefused)
{
    // 3 + 240 = 243 characters. The name alone is short; the limit is passed only after it is
    // joined to the folder.
    std::string folder = "C:\\" + std::string(240, 'x');
    fe.stack.push_back({"task", "view"});
    Set("ZDSNPATH", folder);
    std::string name(15, 'n'); // 243 + 1 + 15 = 259
    EXPECT_EQ(FileBrowseOpen(session, name.c_str()), -1);
    // The message shows the joined path, not the name that was given.
    EXPECT_EQ(fe.LastMessage(), "Drive+Path+Filename too long '" + folder + "\\" + name + "'");
    EXPECT_TRUE(fe.frames.empty());
}

TEST_F(FileOpsTest, EmptyFileNameIsRefused)
{
    EXPECT_EQ(FileEditOpen(session, ""), -1);
    // Null and empty are both refused, and the message names the operation that was asked for.
    EXPECT_EQ(FileBrowseOpen(session, nullptr), -1);
    EXPECT_TRUE(fe.HasMessage("EDIT requires a file name."));
    EXPECT_TRUE(fe.HasMessage("BROWSE requires a file name."));
    EXPECT_TRUE(fe.frames.empty());
}

// --- NEW --------------------------------------------------------------------

TEST_F(FileOpsTest, NewAsksForANameInTheCurrentFileFolder)
{
    struct Case {
        const char* dsnPath;
        const char* dsnExt;
        const char* installRoot;
        const char* directory;
        const char* initial;
    };
    // The box opens in the folder of the current file, or in the install root when that is empty.
    // The extension becomes the mask, and no extension means *.*.
    const Case cases[] = {
        {"C:\\proj\\src\\", "cbl", "C:\\", "C:\\proj\\src\\", "*.cbl"},
        {"C:\\proj\\src\\", "", "C:\\", "C:\\proj\\src\\", "*.*"},
        {"", "txt", "D:\\", "D:\\", "*.txt"},
    };
    for (const Case& c : cases) {
        fe.Clear();
        // Emptied so that the single box recorded below is the one from this case.
        fe.openDialogs.clear();
        Set("ZDSNPATH", c.dsnPath);
        Set("ZDSNEXT", c.dsnExt);
        SessSetInstallRoot(session, c.installRoot);
        EXPECT_EQ(FileNew(session), -1); // the box answers cancelled
        ASSERT_EQ(fe.openDialogs.size(), 1u);
        EXPECT_EQ(fe.openDialogs[0].title, "Navigate to directory, specify new file name (ESC to cancel)");
        EXPECT_EQ(fe.openDialogs[0].directory, c.directory);
        EXPECT_EQ(fe.openDialogs[0].initial, c.initial);
        // The dialog frame is resumed when the box is cancelled, and nothing is reported, since
        // cancelling is not an error.
        EXPECT_TRUE(FramesAre({{"push", "dialog", "cod"}, {"resume", "", ""}}));
        EXPECT_TRUE(fe.messages.empty());
    }
}

TEST_F(FileOpsTest, NewRefusesAnExistingFile)
{
    std::string existing = dir.Write("old.txt", "x");
    // 1 means that the user chose a name; openPath is the name chosen.
    fe.openResult = 1;
    fe.openPath = existing;
    EXPECT_EQ(FileNew(session), -1);
    ASSERT_EQ(fe.messages.size(), 1u);
    EXPECT_TRUE(MessageIs(0, existing + " already exists, use OPEN.", 1, 1));
    EXPECT_TRUE(FramesAre({{"push", "dialog", "cod"}, {"resume", "", ""}}));
    EXPECT_EQ(SessCurrentTask(session), nullptr);
    // The refusal must come before the file is touched.
    EXPECT_EQ(ReadFileBytes(existing), "x");
}

TEST_F(FileOpsTest, NewOpensANewFileForEdit)
{
    // Join builds the path without creating the file, so the name is free.
    std::string fresh = dir.Join("fresh.txt");
    fe.openResult = 1;
    fe.openPath = fresh;
    EXPECT_EQ(FileNew(session), 0);
    EXPECT_EQ(CurrentTaskFile(), fresh);
    EXPECT_FALSE(TaskIsBrowse(SessCurrentTask(session)));
    EXPECT_TRUE(FramesAre({{"push", "task", "fresh.txt"}}));
}

// --- Delete -----------------------------------------------------------------

TEST_F(FileOpsTest, DeleteRefusesMissingAndRelativePaths)
{
    dir.Write("rel.txt", "keep");
    // The relative name does exist from here. So it is refused for its form, not because the file
    // is missing.
    CurrentDirectoryScope inScratch(dir.path());
    struct Case {
        std::string path;
        std::string message;
    };
    const Case cases[] = {
        {dir.Join("missing.txt"), dir.Join("missing.txt") + " does not exist."},
        {"rel.txt", "DELETE requires fully qualified file name."},
    };
    for (const Case& c : cases) {
        fe.Clear();
        EXPECT_EQ(FileOpDelete(session, c.path.c_str()), -1) << c.path;
        ASSERT_EQ(fe.messages.size(), 1u);
        EXPECT_TRUE(MessageIs(0, c.message, 1, 2)) << c.path;
    }
    EXPECT_TRUE(Exists(dir.Join("rel.txt")));
}

TEST_F(FileOpsTest, DeleteAFile)
{
    std::string path = dir.Write("gone.txt", "x");
    EXPECT_EQ(FileOpDelete(session, path.c_str()), 0);
    EXPECT_FALSE(Exists(path));
    // A single file is deleted without a question here. The file list asks its own question before
    // it gets this far.
    EXPECT_TRUE(fe.questions.empty());
    EXPECT_TRUE(fe.messages.empty());
}

TEST_F(FileOpsTest, DeleteADirectoryAsksFirst)
{
    struct Case {
        int answer;
        bool gone;
    };
    // No comes first, so the second round finds the tree still there and writes the same files
    // again.
    const Case cases[] = {{ANSWER_NO, false}, {ANSWER_YES, true}};
    for (const Case& c : cases) {
        fe.Clear();
        std::string tree = dir.MakeDir("tree");
        // Naming the deepest folder is enough for the one between to be made too.
        dir.MakeDir("tree\\sub\\deeper");
        dir.Write("tree\\a.txt", "a");
        dir.Write("tree\\sub\\b.txt", "b");
        dir.Write("tree\\sub\\deeper\\c.txt", "c");
        fe.askAnswers = {c.answer};
        // A refused question also returns 0: declining is not a failure.
        EXPECT_EQ(FileOpDelete(session, tree.c_str()), 0);
        ASSERT_EQ(fe.questions.size(), 1u);
        EXPECT_EQ(fe.questions[0], "OK to delete DIRECTORY and ALL its files\n\n" + tree);
        EXPECT_EQ(Exists(tree), !c.gone);
        // The deepest file shows that the delete went through the levels, or that none of them was
        // touched.
        EXPECT_EQ(Exists(dir.Join("tree\\sub\\deeper\\c.txt")), !c.gone);
        EXPECT_TRUE(fe.messages.empty());
    }
}

TEST_F(FileOpsTest, Ryx3270DeletesADirectoryWithoutAsking)
{
    session->program = PROGRAM_3270;
    std::string tree = dir.MakeDir("tree");
    dir.Write("tree\\a.txt", "a");
    EXPECT_EQ(FileOpDelete(session, tree.c_str()), 0);
    // This program deletes a whole tree with no question, so a caller has to ask beforehand if one
    // is wanted.
    EXPECT_TRUE(fe.questions.empty());
    EXPECT_FALSE(Exists(tree));
}

TEST_F(FileOpsTest, DotFileStopsTheTreeFromBeingRemoved)
{
    std::string tree = dir.MakeDir("dotted");
    dir.Write("dotted\\.profile", "keep");
    dir.Write("dotted\\plain.txt", "go");
    fe.askAnswers = {ANSWER_YES};
    // Names that begin with a dot are left alone, while plain.txt goes. The folder is then not
    // empty and cannot be removed, which is why the message names the folder and not the dot file.
    EXPECT_EQ(FileOpDelete(session, tree.c_str()), -1);
    EXPECT_TRUE(Exists(dir.Join("dotted\\.profile")));
    EXPECT_FALSE(Exists(dir.Join("dotted\\plain.txt")));
    ASSERT_EQ(fe.messages.size(), 1u);
    EXPECT_TRUE(MessageIs(0, tree + ", DELETE error.", 1, 2));
}

TEST_F(FileOpsTest, FileThatCannotBeDeletedStopsTheTreeDelete)
{
    std::string tree = dir.MakeDir("locked");
    std::string stuck = dir.Write("locked\\stuck.txt", "keep");
    // A read-only file cannot be deleted on Windows, which gives a dependable failure.
    ASSERT_TRUE(PlatSetAttributes(stuck.c_str(), PLAT_ATTR_READONLY));
    fe.askAnswers = {ANSWER_YES};
    EXPECT_EQ(FileOpDelete(session, tree.c_str()), -1);
    EXPECT_TRUE(Exists(stuck));
    EXPECT_TRUE(Exists(tree));
    ASSERT_EQ(fe.messages.size(), 1u);
    // This time the file itself failed, so the message names the file.
    EXPECT_TRUE(MessageIs(0, stuck + ", DELETE error.", 1, 2));
    // Made writable again, so the scratch folder can be cleaned up.
    PlatSetAttributes(stuck.c_str(), 0);
}

// --- Tree delete over a stand-in file system ---------------------------------

// A small file system of paths: folders list their entries with their
// attribute bits. It records every scan and removal.
struct FakeTree {
    // The key is the full path of a folder, and the entries keep the order in which they were
    // added, which is the order of the walk.
    std::map<std::string, std::vector<PlatDirEntry>> folders;
    // Read by FakeStat only. A link that is met inside a folder is recognized by its bits in the
    // folder's entries.
    std::map<std::string, uint32_t> linkFolders; // folders that are links, with their bits
    std::vector<std::string> scanned;
    std::vector<std::string> removedDirs;
    std::vector<std::string> deletedFiles;
    // Full path of the one file whose deletion is to fail.
    std::string failDelete;

    // The first entry added under a folder also creates that folder.
    void Add(const std::string& folder, const std::string& name, uint32_t attributes)
    {
        PlatDirEntry entry{};
        snprintf(entry.name, sizeof entry.name, "%s", name.c_str());
        entry.attributes = attributes;
        folders[folder].push_back(entry);
    }
};

// The replaced functions are plain pointers without a context argument, so they reach the tree of
// the running test through this.
FakeTree* g_tree = nullptr;

// Works on a copy of the entries, so a scan is not disturbed by anything that changes in the tree
// meanwhile.
struct FakeScan {
    std::vector<PlatDirEntry> entries;
    size_t next;
};

bool FakeStat(const char* path, PlatFileInfo* info)
{
    *info = PlatFileInfo{};
    // A path that is not in linkFolders is reported as an ordinary folder that exists, even if
    // nothing was added for it.
    auto link = g_tree->linkFolders.find(path);
    info->attributes = link != g_tree->linkFolders.end() ? link->second : PLAT_ATTR_DIRECTORY;
    return true;
}

PlatDirScan* FakeFirst(const char* pattern, PlatDirEntry* entry)
{
    std::string folder(pattern);
    // Cuts the four characters of the pattern: C:\\t\\*.* becomes C:\\t.
    folder.resize(folder.size() - 4); // "\*.*"
    g_tree->scanned.push_back(folder);
    // Owned by the caller of the scan until FakeClose deletes it.
    auto* scan = new FakeScan{g_tree->folders[folder], 0};
    // Puts the parent entry in front, as a real folder would. A walk that did not skip it would
    // climb out of the tree. It also means that the first read has an entry even for an empty
    // folder.
    scan->entries.insert(scan->entries.begin(), PlatDirEntry{});
    snprintf(scan->entries[0].name, sizeof scan->entries[0].name, "..");
    scan->entries[0].attributes = PLAT_ATTR_DIRECTORY;
    *entry = scan->entries[scan->next++];
    return reinterpret_cast<PlatDirScan*>(scan);
}

bool FakeNext(PlatDirScan* scan, PlatDirEntry* entry)
{
    auto* s = reinterpret_cast<FakeScan*>(scan);
    // False stands for the end of the folder.
    if (s->next >= s->entries.size())
        return false;
    *entry = s->entries[s->next++];
    return true;
}

void FakeClose(PlatDirScan* scan)
{
    delete reinterpret_cast<FakeScan*>(scan);
}

bool FakeRemoveDirectory(const char* path)
{
    // Recorded without a check that the folder is empty; the order of the records shows whether
    // its contents went first.
    g_tree->removedDirs.push_back(path);
    return true;
}

bool FakeDeleteFile(const char* path)
{
    // A failed deletion is not recorded, so deletedFiles holds only files that really went.
    if (g_tree->failDelete == path)
        return false;
    g_tree->deletedFiles.push_back(path);
    return true;
}

// Filled by position, so the order has to follow the members of TreeDeleteOps.
constexpr TreeDeleteOps kFakeTreeOps = {FakeStat, FakeFirst, FakeNext, FakeClose, FakeRemoveDirectory, FakeDeleteFile};

class TreeDeleteTest : public FileOpsTest {
protected:
    FakeTree tree;

    void SetUp() override
    {
        FileOpsTest::SetUp();
        g_tree = &tree;
        // Installed after the tree is reachable, because the functions use g_tree without testing
        // it.
        TreeDeleteSetOps(&kFakeTreeOps);
    }
    void TearDown() override
    {
        // The base class goes first: it puts the real functions back, and only then may the tree
        // pointer be cleared.
        FileOpsTest::TearDown();
        g_tree = nullptr;
    }
};

TEST_F(TreeDeleteTest, LinksAreRemovedAsLinksAndNeverEntered)
{
    // A link to a folder carries both bits, so a test of the folder bit alone would take it for a
    // real folder.
    constexpr uint32_t kDirLink = PLAT_ATTR_DIRECTORY | TREE_ATTR_LINK;
    tree.Add("C:\\t", "junction", kDirLink);
    tree.Add("C:\\t", "filelink.txt", TREE_ATTR_LINK | PLAT_ATTR_ARCHIVE);
    tree.Add("C:\\t", "real", PLAT_ATTR_DIRECTORY);
    tree.Add("C:\\t", "a.txt", PLAT_ATTR_ARCHIVE);
    tree.Add("C:\\t\\real", "b.txt", 0);
    tree.Add("C:\\t\\junction", "outside.txt", 0); // must never be seen

    EXPECT_EQ(DirDeleteTree(session, "C:\\t"), 0);
    EXPECT_EQ(tree.scanned, (std::vector<std::string>{"C:\\t", "C:\\t\\real"}));
    // The junction is removed as a folder without being scanned. A real folder goes after its
    // contents, and the starting folder goes last.
    EXPECT_EQ(tree.removedDirs, (std::vector<std::string>{"C:\\t\\junction", "C:\\t\\real", "C:\\t"}));
    // The link to a file is deleted like a file. b.txt comes before a.txt because real is emptied
    // when the walk reaches it, not afterwards.
    EXPECT_EQ(tree.deletedFiles,
              (std::vector<std::string>{"C:\\t\\filelink.txt", "C:\\t\\real\\b.txt", "C:\\t\\a.txt"}));
    EXPECT_TRUE(fe.messages.empty());
}

TEST_F(TreeDeleteTest, FolderThatIsALinkIsRemovedWithoutEnteringIt)
{
    // The starting folder is in no scan, so its own bits have to be asked for before the walk
    // begins.
    tree.linkFolders["C:\\j"] = PLAT_ATTR_DIRECTORY | TREE_ATTR_LINK;
    tree.Add("C:\\j", "target.txt", 0);
    EXPECT_EQ(DirDeleteTree(session, "C:\\j"), 0);
    // target.txt lies behind the link and must be neither seen nor deleted.
    EXPECT_TRUE(tree.scanned.empty());
    EXPECT_TRUE(tree.deletedFiles.empty());
    EXPECT_EQ(tree.removedDirs, std::vector<std::string>{"C:\\j"});
}

TEST_F(TreeDeleteTest, FirstFailureStopsTheWalkAndTheFolderStays)
{
    tree.Add("C:\\t", "stuck.txt", 0);
    tree.Add("C:\\t", "later.txt", 0);
    tree.failDelete = "C:\\t\\stuck.txt";
    EXPECT_EQ(DirDeleteTree(session, "C:\\t"), -1);
    // The failing file comes first, so later.txt would be listed here if the walk had gone on.
    EXPECT_TRUE(tree.deletedFiles.empty());
    EXPECT_TRUE(tree.removedDirs.empty());
    ASSERT_EQ(fe.messages.size(), 1u);
    EXPECT_TRUE(MessageIs(0, "C:\\t\\stuck.txt, DELETE error.", 1, 2));
}

TEST_F(TreeDeleteTest, PathOverTheLimitStopsTheWalk)
{
    std::string folder = "C:\\" + std::string(240, 'x');
    // short.txt makes 243 + 1 + 9 = 253 characters and still fits.
    std::string name(20, 'n'); // folder + '\' + name = 264 characters
    tree.Add(folder, "short.txt", 0);
    tree.Add(folder, name, 0);
    tree.Add(folder, "after.txt", 0);
    EXPECT_EQ(DirDeleteTree(session, folder.c_str()), -1);
    // What was deleted before the long path stays deleted; after.txt is not reached, and the
    // folder remains.
    EXPECT_EQ(tree.deletedFiles, (std::vector<std::string>{folder + "\\short.txt"}));
    EXPECT_TRUE(tree.removedDirs.empty());
    ASSERT_EQ(fe.messages.size(), 1u);
    EXPECT_TRUE(MessageIs(0, folder + "\\" + name + ", DELETE error.", 1, 2));
}

TEST_F(TreeDeleteTest, FolderWhosePatternPassesTheLimitIsNotWalked)
{
    // The folder has 253 characters and would fit by itself. With the pattern it does not, so it
    // is refused before the first scan.
    std::string folder = "C:\\" + std::string(250, 'x'); // + "\*.*" = 257
    EXPECT_EQ(DirDeleteTree(session, folder.c_str()), -1);
    EXPECT_TRUE(tree.scanned.empty());
    EXPECT_TRUE(tree.removedDirs.empty());
    EXPECT_EQ(fe.LastMessage(), folder + ", DELETE error.");
}

// --- Rename -----------------------------------------------------------------

TEST_F(FileOpsTest, RenameRefusesMissingAndRelativePaths)
{
    dir.Write("rel.txt", "keep");
    // Makes rel.txt reachable from the current directory, so its missing folder is the only reason
    // to refuse it.
    CurrentDirectoryScope inScratch(dir.path());
    struct Case {
        std::string path;
        std::string message;
    };
    const Case cases[] = {
        {dir.Join("missing.txt"), dir.Join("missing.txt") + " does not exist."},
        {"rel.txt", "RENAME requires fully qualified file name."},
    };
    for (const Case& c : cases) {
        fe.Clear();
        EXPECT_EQ(FileOpRename(session, c.path.c_str()), -1);
        ASSERT_EQ(fe.messages.size(), 1u);
        EXPECT_TRUE(MessageIs(0, c.message, 1, 2));
        // Both checks come before the dialog is shown.
        EXPECT_TRUE(fe.dialogs.empty());
    }
}

TEST_F(FileOpsTest, RenameDialogShowsTheOldPathSplitAt76)
{
    // 80 letters in the folder name push the path over 76 characters wherever the scratch folder
    // lies.
    std::string sub = dir.MakeDir(std::string(80, 'r'));
    std::string path = dir.Write(sub.substr(dir.path().size() + 1) + "\\name.txt", "x");
    ASSERT_GT(path.size(), 76u);
    std::map<std::string, std::string> seen;
    // Runs while the dialog is shown, so it sees the variables as the dialog would.
    fe.onDialog = [&](Session* s, const std::string&) {
        for (const char* name : {"Rename.Old1", "Rename.Old2", "Rename.New"})
            seen[name] = VarGetValue(s, name);
    };
    fe.stack.push_back({"filelist", "list"});
    EXPECT_EQ(FileOpRename(session, path.c_str()), 0); // cancelled
    EXPECT_EQ(seen["Rename.Old1"], path.substr(0, 76));
    // The rest of the path goes into a second field, so no part of it is lost.
    EXPECT_EQ(seen["Rename.Old2"], path.substr(76));
    EXPECT_EQ(seen["Rename.New"], "name.txt");
    EXPECT_EQ(fe.dialogs, std::vector<std::string>{"Rename"});
    // With a file list underneath, the dialog frame is popped and the list is on top again.
    EXPECT_TRUE(FramesAre({{"pop", "", ""}}));
    EXPECT_EQ(fe.StackKinds(), "filelist");
    EXPECT_TRUE(Exists(path));

    std::string shortPath = dir.Write("s.txt", "x");
    FileOpRename(session, shortPath.c_str());
    EXPECT_EQ(seen["Rename.Old1"], shortPath);
    // Must be set to empty, or the rest of the long path before would stay and be joined to this
    // short one.
    EXPECT_EQ(seen["Rename.Old2"], "");
}

TEST_F(FileOpsTest, RenameByTheDialog)
{
    std::string other = dir.MakeDir("other");
    struct Case {
        int reply;
        std::string newName;
        int result;
        std::string renamedTo; // "" = the old file stays
        std::string message;
    };
    // A plain name keeps the folder, and a full path moves the file. An empty name and a closed
    // dialog count as success with nothing done. Help and a failed dialog return -1, but without a
    // message.
    const Case cases[] = {
        {DIALOG_BUTTON, "b.txt", 0, dir.Join("b.txt"), ""},
        {DIALOG_BUTTON, other + "\\c.txt", 0, other + "\\c.txt", ""},
        {DIALOG_BUTTON, "*.txt", -1, "", "RENAME: not allowed to specify wildcard characters in new name."},
        {DIALOG_BUTTON, "b?.txt", -1, "", "RENAME: not allowed to specify wildcard characters in new name."},
        {DIALOG_BUTTON, "", 0, "", ""},
        {DIALOG_CANCELLED, "d.txt", 0, "", ""},
        {DIALOG_RETURN, "d.txt", 0, "", ""},
        {DIALOG_HELP, "d.txt", -1, "", ""},
        {DIALOG_FAILED, "d.txt", -1, "", ""},
    };
    for (const Case& c : cases) {
        // Written again for each case, because a successful rename has taken it away.
        std::string path = dir.Write("a.txt", "content");
        fe.Clear();
        fe.dialogResults = {c.reply};
        std::string newName = c.newName;
        // Plays the user typing the new name. It is typed in every case, so a cancelled dialog
        // proves that the typed name is ignored.
        fe.onDialog = [&](Session* s, const std::string&) { VarSetValue(s, "Rename.New", newName.c_str()); };
        EXPECT_EQ(FileOpRename(session, path.c_str()), c.result) << c.newName << " " << c.reply;
        if (c.renamedTo.empty()) {
            EXPECT_TRUE(Exists(path)) << c.newName;
        } else {
            EXPECT_FALSE(Exists(path)) << c.newName;
            EXPECT_EQ(ReadFileBytes(c.renamedTo), "content");
            // Removed so that a later case cannot collide with it.
            PlatFileDelete(c.renamedTo.c_str());
        }
        if (c.message.empty()) {
            EXPECT_TRUE(fe.messages.empty()) << fe.LastMessage();
        } else {
            ASSERT_EQ(fe.messages.size(), 1u);
            EXPECT_TRUE(MessageIs(0, c.message, 1, 1));
        }
        // Help is posted, not run at once, so the command is carried out after the rename has
        // returned.
        bool helpPosted = !fe.commands.empty() && fe.commands[0].text == "HELP" && fe.commands[0].post == 1;
        EXPECT_EQ(helpPosted, c.reply == DIALOG_HELP);
        EXPECT_TRUE(FramesAre({{"pop", "", ""}}));
    }
}

TEST_F(FileOpsTest, RenameOntoAnExistingNameFails)
{
    std::string path = dir.Write("a.txt", "a");
    dir.Write("taken.txt", "t");
    Set("Rename.Old1", path);
    Set("Rename.Old2", "");
    Set("Rename.New", "taken.txt");
    // Called without the dialog, so the three variables are set by hand first. The old path is
    // read from its two parts. Failure is 1 here, unlike the -1 of FileOpRename.
    EXPECT_EQ(FileRenameApply(session), 1);
    EXPECT_EQ(fe.LastMessage(), path + ", RENAME error.");
    EXPECT_EQ(ReadFileBytes(path), "a");
    // The existing file must not be overwritten.
    EXPECT_EQ(ReadFileBytes(dir.Join("taken.txt")), "t");
}

TEST_F(FileOpsTest, Ryx3270RenameUsesItsOwnVariables)
{
    session->program = PROGRAM_3270;
    std::string path = dir.Write("a.txt", "a");
    std::string current;
    fe.dialogResults = {DIALOG_BUTTON};
    fe.onDialog = [&](Session* s, const std::string&) {
        // The whole path stands in one variable in this program; it is not split.
        current = VarGetValue(s, "Rename.File.Current");
        EXPECT_STREQ(VarGetValue(s, "Rename.File.New"), "a.txt");
        VarSetValue(s, "Rename.File.New", "z.txt");
    };
    EXPECT_EQ(FileOpRename(session, path.c_str()), 0);
    EXPECT_EQ(current, path);
    EXPECT_TRUE(Exists(dir.Join("z.txt")));
}

// --- Properties -------------------------------------------------------------

TEST_F(FileOpsTest, PropertiesOfAFile)
{
    Set("ZFLIST.FORMAT.DATE", "ISO");
    std::string path = dir.Write("props.dat", std::string(1234567, 'p'));
    ASSERT_TRUE(PlatSetAttributes(path.c_str(), PLAT_ATTR_READONLY));
    uint64_t created = 0, accessed = 0, written = 0;
    // The times are read before the operation, so they are the ones it will find.
    ASSERT_TRUE(PlatFileTimes(path.c_str(), &created, &accessed, &written));
    char createdText[64], writtenText[64], accessedText[64];
    // The expected texts come from the same formatter. The test therefore checks which time goes
    // into which field, not how a time is written.
    FileTimeFormat(session, createdText, sizeof createdText, created);
    FileTimeFormat(session, writtenText, sizeof writtenText, written);
    FileTimeFormat(session, accessedText, sizeof accessedText, accessed);

    EXPECT_EQ(FileOpInfo(session, path.c_str()), 0); // cancelled
    EXPECT_EQ(Var("Property.Type"), "File");
    EXPECT_EQ(Var("Property.Size"), "1,234,567");
    EXPECT_EQ(Var("Property.ReadOnly"), "TRUE");
    EXPECT_EQ(Var("Property.Hidden"), "FALSE");
    EXPECT_EQ(Var("Property.System"), "FALSE");
    EXPECT_EQ(Var("Property.DateCreated"), createdText);
    EXPECT_EQ(Var("Property.DateModified"), writtenText);
    // The access time is shown as a date only, which is the first ten characters.
    EXPECT_EQ(Var("Property.DateAccessed"), std::string(accessedText).substr(0, 10));
    EXPECT_EQ(Var("Property.FileSpec"), path);
    // Keeps the real path apart from the name field, which the user can edit. FileInfoApply works
    // with this one.
    EXPECT_EQ(Var("ZFILEPROPSPEC"), path);
    EXPECT_EQ(fe.dialogs, std::vector<std::string>{"Property"});
    EXPECT_TRUE(fe.messages.empty());
    PlatSetAttributes(path.c_str(), 0);
}

TEST_F(FileOpsTest, PropertiesOfADirectory)
{
    Set("ZFLIST.FORMAT.DATE", "USA");
    std::string sub = dir.MakeDir("folder");
    dir.Write("folder\\inside.txt", "12345");
    EXPECT_EQ(FileOpInfo(session, sub.c_str()), 0);
    EXPECT_EQ(Var("Property.Type"), "Directory");
    // The size of a folder is 0 even though the file in it has five bytes.
    EXPECT_EQ(Var("Property.Size"), "0");
    EXPECT_FALSE(Var("Property.DateCreated").empty());
    // For a directory the three dates are filled from one time: the modified field repeats the
    // created one, and the accessed field shows its date part.
    EXPECT_EQ(Var("Property.DateModified"), Var("Property.DateCreated"));
    EXPECT_EQ(Var("Property.DateAccessed"), Var("Property.DateCreated").substr(0, 10));
    EXPECT_EQ(Var("Property.ReadOnly"), "FALSE");
}

TEST_F(FileOpsTest, PropertiesFrameEndsByWhatLiesUnderTheDialog)
{
    std::string path = dir.Write("p.txt", "x");
    struct Case {
        const char* below; // null: nothing under the dialog
        std::string op;
        std::string left; // the model's stack afterwards
    };
    // Only a file list underneath makes the dialog frame pop. Otherwise the frame below is
    // resumed, or nothing if there is none. The stack ends as it was before the dialog in each
    // case.
    const Case cases[] = {{"filelist", "pop", "filelist"}, {"task", "resume", "task"}, {nullptr, "resume", ""}};
    for (const Case& c : cases) {
        fe.Clear();
        fe.stack.clear();
        if (c.below != nullptr)
            fe.stack.push_back({c.below, "view"});
        EXPECT_EQ(FileOpInfo(session, path.c_str()), 0);
        ASSERT_EQ(fe.frames.size(), 1u);
        EXPECT_EQ(fe.frames[0].op, c.op);
        EXPECT_EQ(fe.StackKinds(), c.left);
    }
}

TEST_F(FileOpsTest, PropertiesDialogRepliesAndApply)
{
    std::string path = dir.Write("apply.txt", "x");
    struct Case {
        int reply;
        int result;
        bool readOnlyAfter;
        bool helpPosted;
    };
    // Only the button applies the change. Cancelling returns 0 like a success, while help and a
    // failed dialog return -1.
    const Case cases[] = {
        {DIALOG_BUTTON, 0, true, false},
        {DIALOG_CANCELLED, 0, false, false},
        {DIALOG_HELP, -1, false, true},
        {DIALOG_FAILED, -1, false, false},
    };
    for (const Case& c : cases) {
        fe.Clear();
        // Starts writable, so a read-only bit found later was set by this case.
        PlatSetAttributes(path.c_str(), 0);
        fe.dialogResults = {c.reply};
        // The box is ticked in every case, so the reply alone decides whether it takes effect.
        fe.onDialog = [](Session* s, const std::string&) { VarSetValue(s, "Property.ReadOnly", "TRUE"); };
        EXPECT_EQ(FileOpInfo(session, path.c_str()), c.result) << c.reply;
        EXPECT_EQ((AttributesOf(path) & PLAT_ATTR_READONLY) != 0, c.readOnlyAfter) << c.reply;
        bool helpPosted = !fe.commands.empty() && fe.commands[0].text == "HELP";
        EXPECT_EQ(helpPosted, c.helpPosted);
    }
    PlatSetAttributes(path.c_str(), 0);
}

TEST_F(FileOpsTest, PropertiesOfAMissingPath)
{
    std::string path = dir.Join("nothing.txt");
    EXPECT_EQ(FileOpInfo(session, path.c_str()), -1);
    EXPECT_TRUE(MessageIs(0, path + " does not exist.", 1, 2));
    // A missing path is reported before the dialog and its frame come up.
    EXPECT_TRUE(fe.dialogs.empty());
    EXPECT_TRUE(fe.frames.empty());
}

TEST_F(FileOpsTest, InfoApplySetsTheAttributesThatAreTrue)
{
    std::string path = dir.Write("attrs.txt", "x");
    // The file system under test always reports files as archived, so the
    // archive bit is set in the variables but only the other three bits
    // are compared.
    constexpr uint32_t kCompared = PLAT_ATTR_READONLY | PLAT_ATTR_HIDDEN | PLAT_ATTR_SYSTEM;
    struct Case {
        const char* readOnly;
        const char* hidden;
        const char* system;
        const char* archive;
        uint32_t expected;
    };
    // The attributes are replaced, not added: each row expects just its own bits, although the row
    // before left others on the same file.
    const Case cases[] = {
        {"TRUE", "FALSE", "FALSE", "FALSE", PLAT_ATTR_READONLY},
        {"FALSE", "TRUE", "FALSE", "TRUE", PLAT_ATTR_HIDDEN},
        {"FALSE", "FALSE", "TRUE", "FALSE", PLAT_ATTR_SYSTEM},
        {"TRUE", "TRUE", "TRUE", "TRUE", kCompared},
        {"FALSE", "FALSE", "FALSE", "FALSE", 0},
        // Only the exact word TRUE sets a bit.
        {"true", "True", "yes", "FALSE", 0},
    };
    Set("ZFILEPROPSPEC", path);
    // Equal to ZFILEPROPSPEC, so the warning about an edited name does not appear.
    Set("Property.FileSpec", path);
    for (const Case& c : cases) {
        Set("Property.ReadOnly", c.readOnly);
        Set("Property.Hidden", c.hidden);
        Set("Property.System", c.system);
        Set("Property.Archive", c.archive);
        EXPECT_EQ(FileInfoApply(session), 0);
        EXPECT_EQ(AttributesOf(path) & kCompared, c.expected) << c.readOnly << c.hidden << c.system;
    }
    EXPECT_TRUE(fe.messages.empty());
    PlatSetAttributes(path.c_str(), 0);
}

TEST_F(FileOpsTest, InfoApplyWarnsAboutAnEditedNameAndKeepsTheOldPath)
{
    std::string path = dir.Write("kept.txt", "x");
    Set("ZFILEPROPSPEC", path);
    // Differs from the kept path, as if the user had typed over the name in the dialog.
    Set("Property.FileSpec", dir.Join("renamed.txt"));
    Set("Property.ReadOnly", "TRUE");
    EXPECT_EQ(FileInfoApply(session), 0);
    ASSERT_EQ(fe.messages.size(), 1u);
    EXPECT_TRUE(MessageIs(0,
                          "'Name' field is presented non-static to provide horizontal scroll and name copy "
                          "capability only, use RENAME to rename file.",
                          1, 1));
    // The attributes go to the old path in spite of the warning.
    EXPECT_NE(AttributesOf(path) & PLAT_ATTR_READONLY, 0u);
    EXPECT_FALSE(Exists(dir.Join("renamed.txt")));
    PlatSetAttributes(path.c_str(), 0);
}

TEST_F(FileOpsTest, InfoApplyOnAMissingPathFails)
{
    std::string path = dir.Join("vanished.txt");
    Set("ZFILEPROPSPEC", path);
    Set("Property.FileSpec", path);
    // The function returns 1 on failure and not -1, like FileRenameApply.
    EXPECT_EQ(FileInfoApply(session), 1);
    EXPECT_TRUE(MessageIs(0, "Error setting file attributes.", 1, 2));
}

// --- Time formats -----------------------------------------------------------

TEST_F(FileOpsTest, TimeFormats)
{
    struct Case {
        const char* form;
        int hour, minute, second;
        const char* expected;
    };
    // USA shows no seconds and ends in a blank. Hours up to 11 are AM with 0 written as 00, 12
    // stays 12 PM, and 13 and 23 become 01 and 11 PM. EUR pads the day and the hour with a blank.
    // ISO and JIS differ in the separators of the time, and the form may be in lower case.
    const Case cases[] = {
        {"USA", 0, 30, 0, "03/05/2024  00:30AM "},
        {"USA", 11, 59, 0, "03/05/2024  11:59AM "},
        {"USA", 12, 5, 0, "03/05/2024  12:05PM "},
        {"USA", 13, 5, 0, "03/05/2024  01:05PM "},
        {"USA", 23, 45, 0, "03/05/2024  11:45PM "},
        {"EUR", 7, 8, 9, " 5.03.2024   7.08.09"},
        {"EUR", 17, 8, 9, " 5.03.2024  17.08.09"},
        {"ISO", 7, 8, 9, "2024-03-05  07.08.09"},
        {"JIS", 7, 8, 9, "2024-03-05  07:08:09"},
        {"iso", 7, 8, 9, "2024-03-05  07.08.09"},
    };
    for (const Case& c : cases) {
        Set("ZFLIST.FORMAT.DATE", c.form);
        char out[64];
        // The fields are meant as local time, so the ticks are searched for the zone of this
        // machine.
        FileTimeFormat(session, out, sizeof out, TicksForLocal(2024, 3, 5, c.hour, c.minute, c.second));
        EXPECT_STREQ(out, c.expected) << c.form << " " << c.hour << ":" << c.minute;
    }
    EXPECT_TRUE(fe.messages.empty());
}

TEST_F(FileOpsTest, UnknownDateFormIsReported)
{
    // The whole value has to match; the blank at the end of the last form is enough to make it
    // unknown.
    for (const char* form : {"GER", "", "USA "}) {
        fe.Clear();
        Set("ZFLIST.FORMAT.DATE", form);
        char out[64];
        FileTimeFormat(session, out, sizeof out, TicksForLocal(2024, 3, 5, 1, 2, 3));
        EXPECT_STREQ(out, "????  ??:??:??") << form;
        ASSERT_EQ(fe.messages.size(), 1u);
        EXPECT_TRUE(MessageIs(0, "Unknown date form.", 1, 2));
    }
}

TEST_F(FileOpsTest, TimeFormatIsCutToTheOutput)
{
    Set("ZFLIST.FORMAT.DATE", "ISO");
    // Room for ten characters and the terminator: the date fits exactly, and the time is cut off
    // without an overrun.
    char out[11];
    FileTimeFormat(session, out, sizeof out, TicksForLocal(2024, 3, 5, 1, 2, 3));
    EXPECT_STREQ(out, "2024-03-05");
}

// --- Print ------------------------------------------------------------------

TEST_F(FileOpsTest, PrintAnswers)
{
    std::string empty = dir.Write("empty.txt", "");
    std::string missing = dir.Join("missing.txt");
    struct Case {
        std::string path;
        int result;
        std::string message;
    };
    // An empty file is told to the user but is not an error, so it returns 0, while a missing one
    // returns -1.
    const Case cases[] = {
        {missing, -1, missing + " does not exist."},
        {empty, 0, "'" + empty + "' has no records to print."},
    };
    for (const Case& c : cases) {
        fe.Clear();
        EXPECT_EQ(FileOpPrint(session, c.path.c_str()), c.result) << c.path;
        ASSERT_EQ(fe.messages.size(), 1u) << c.path;
        EXPECT_TRUE(MessageIs(0, c.message, 1, 2)) << fe.LastMessage();
    }
}

TEST_F(FileOpsTest, PrintPrintsTheWholeFileUnderItsPath)
{
    std::string full = dir.Write("full.txt", "line one\r\nline two\r\n");
    // Zero margins and no space after the heading make the page start at the first line and
    // column. In the heading &f stands for the path of the file.
    dir.Write("T.pstl", "HdrShow=TRUE\nHdrText=&f\nHdrAlign=LEFT\nHdrSpace=0\nTopMarg=0\nLeftMarg=0\n");
    Set("ZPATH.PRINTSTYLES", dir.path().c_str());
    // The style is found by this name in the folder set above, as T.pstl.
    Set("ZPRNSTYLE", "T");
    RecordedPrint record;
    fe.printRecord = &record;
    fe.printerReady = true;
    fe.Clear();
    EXPECT_EQ(FileOpPrint(session, full.c_str()), 0);
    EXPECT_TRUE(fe.messages.empty()) << fe.LastMessage();
    ASSERT_EQ(record.pages.size(), 1u);
    // The heading and the two records fit on one page; the line end of the last record makes no
    // empty line.
    EXPECT_EQ(record.pages[0], (std::vector<std::string>{full, "line one", "line two"}));
}

TEST_F(FileOpsTest, PrintOfAFileThatDoesNotOpen)
{
    std::string missing = dir.Join("missing.txt");
    // Goes past the check for existence in FileOpPrint, so the failure of the open itself is what
    // is reported.
    FilePrint(session, missing.c_str());
    EXPECT_TRUE(MessageIs(0, "Unable to open file '" + missing + "' for print.", 1, 2));
}

std::vector<std::string> HolderLines(EditTask* holder)
{
    std::vector<std::string> lines;
    // The list holds generic links, so the first one is cast to the record type; after that
    // LineBelow leads from line to line.
    for (auto* line = reinterpret_cast<LineRecord*>(holder->lines.first); line != nullptr; line = LineBelow(line)) {
        EXPECT_EQ(LineGetType(line), LINE_DATA);
        EXPECT_TRUE(LineIsVisible(line));
        // Built from pointer and length, so the text does not depend on a terminator and bytes
        // such as a line end within a record are kept.
        lines.emplace_back(LineGetText(line), static_cast<size_t>(LineGetLength(line)));
    }
    return lines;
}

TEST_F(FileOpsTest, PrintReadsRecordsByTheProfile)
{
    // The profile is chosen by the extension of the file, so VAR serves a.var and b.var. SetUp has
    // pointed the profile path at this folder.
    dir.Write("VAR.fp", "Recfm=Variable\nMaxRecLen=8\n");
    dir.Write("FIX.fp", "Recfm=Fixed\nMaxRecLen=10\n");
    dir.Write("EBC.fp", "Recfm=Variable\nCharsetFile=EBCDIC\nCharsetDisplay=ASCII-ISO8859\nMaxRecLen=80\n");
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<std::string> lines;
    };
    // With a limit of 8, 0123456789AB is cut into 01234567 and 89AB, while 12345678 fits and gives
    // no empty record after it. With fixed records of 10, the second is abc, the two line end
    // bytes and defgh, and the last has 8 bytes.
    const Case cases[] = {
        // Text records: CR LF and LF end them; a longer record is cut into
        // pieces of MaxRecLen; a line end right behind a full piece is its own.
        {"a.var", "ab\r\ncd\n\nlast", {"ab", "cd", "", "last"}},
        {"b.var", "0123456789AB\r\n12345678\r\nx\r\n", {"01234567", "89AB", "12345678", "x"}},
        // Fixed records: MaxRecLen bytes each, line ends are data, the last
        // record keeps its shorter length.
        {"c.fix", "0123456789abc\r\ndefghijklmnop", {"0123456789", "abc\r\ndefgh", "ijklmnop"}},
        // EBCDIC "HELLO" and "AB" shown as ISO-8859.
        {"d.ebc", "\xC8\xC5\xD3\xD3\xD6\r\n\xC1\xC2\r\n", {"HELLO", "AB"}},
    };
    for (const Case& c : cases) {
        std::string path = dir.Write(c.name, c.bytes);
        EditTask* holder = PrintSourceLoad(session, path.c_str());
        ASSERT_NE(holder, nullptr) << c.name << ": " << fe.LastMessage();
        EXPECT_EQ(HolderLines(holder), c.lines) << c.name;
        // The loaded lines hang on a task that is not in the session's list. TearDown would not
        // find it, so it has to be freed here.
        EXPECT_EQ(SessCurrentTask(session), nullptr);
        PrintSourceFree(holder);
    }
}

// --- Dispatch and user commands -----------------------------------------------

TEST_F(FileOpsTest, DispatchByLetter)
{
    std::string path = dir.Write("d.txt", "x");
    struct Case {
        char letter;
        int result;
        const char* copyTitle; // null: ZCOPY.TITLE untouched
        const char* message;   // null: no message
    };
    const Case cases[] = {
        // The Copy dialog is cancelled (the fake's default answer).
        {'C', -1, "Copy File or Directory", nullptr},
        {'M', -1, "Move File or Directory", nullptr},
        {'X', -1, nullptr, nullptr},
        {'Z', -1, nullptr, nullptr},
        {'\0', -1, nullptr, nullptr},
        {'I', 0, nullptr, nullptr},
        {'R', 0, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        fe.Clear();
        // A marker value shows whether the operation wrote the title at all; copy and move must,
        // the others must not.
        Set("ZCOPY.TITLE", "untouched");
        EXPECT_EQ(FileOpDispatch(session, path.c_str(), c.letter), c.result) << c.letter;
        EXPECT_EQ(Var("ZCOPY.TITLE"), c.copyTitle != nullptr ? c.copyTitle : "untouched") << c.letter;
        if (c.message == nullptr) {
            EXPECT_TRUE(fe.messages.empty()) << c.letter << ": " << fe.LastMessage();
        } else {
            ASSERT_EQ(fe.messages.size(), 1u);
            EXPECT_TRUE(MessageIs(0, c.message, 1, 2));
        }
    }
    // No case may have changed the file, as each dialog was cancelled.
    EXPECT_TRUE(Exists(path));
}

TEST_F(FileOpsTest, DispatchReachesTheOperations)
{
    std::string toDelete = dir.Write("del.txt", "x");
    EXPECT_EQ(FileOpDispatch(session, toDelete.c_str(), 'D'), 0);
    EXPECT_FALSE(Exists(toDelete));

    std::string toBrowse = dir.Write("browse.txt", "x\r\n");
    // The letter is accepted in lower case as well.
    EXPECT_EQ(FileOpDispatch(session, toBrowse.c_str(), 'b'), 0);
    EXPECT_EQ(CurrentTaskFile(), toBrowse);
    EXPECT_TRUE(TaskIsBrowse(SessCurrentTask(session)));

    std::string toEdit = dir.Write("edit.txt", "x\r\n");
    // The browse task is still open. The file opens here as a second task, because no new session
    // is asked for by ZNEWEDITS.
    EXPECT_EQ(FileOpDispatch(session, toEdit.c_str(), 'E'), 0);
    EXPECT_EQ(CurrentTaskFile(), toEdit);
    EXPECT_FALSE(TaskIsBrowse(SessCurrentTask(session)));

    fe.Clear();
    dir.Write("T.pstl", "TopMarg=0\n");
    // Printing needs a style that can be found and a printer that is ready; both are supplied
    // here.
    Set("ZPATH.PRINTSTYLES", dir.path().c_str());
    Set("ZPRNSTYLE", "T");
    RecordedPrint record;
    fe.printRecord = &record;
    fe.printerReady = true;
    EXPECT_EQ(FileOpDispatch(session, toEdit.c_str(), 'P'), 0);
    // One document was started, which is enough here, as the page contents are checked in the
    // print test.
    EXPECT_EQ(record.Count("doc"), 1) << fe.LastMessage();
}

TEST_F(FileOpsTest, UserCommandOnAFile)
{
    std::string path = dir.Write("user.cbl", "x");
    EXPECT_EQ(FileOpDispatch(session, path.c_str(), 'U'), 0);
    // The command itself carries no file name; ZDSN is how the path reaches it.
    EXPECT_EQ(Var("ZDSN"), path);
    ASSERT_EQ(fe.commands.size(), 1u);
    EXPECT_EQ(fe.commands[0].text, "USERCMD");
    // Not posted: the command is issued directly, unlike HELP from the rename dialog.
    EXPECT_EQ(fe.commands[0].post, 0);
    EXPECT_TRUE(fe.messages.empty());
}

} // namespace
