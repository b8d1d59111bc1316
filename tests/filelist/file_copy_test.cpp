/*
 * Drives file and folder copy and move through FileOpDispatch, FileOpCopy and FileOpMove against
 * real files in a scratch folder, with a scripted front end in place of the user. Input goes in
 * through the ZCOPY variables and the front end's queued dialog, question and file box answers.
 * Results are read back from the disk, the return code, and the messages, dialogs and stack the
 * front end recorded. For cases a real disk can't easily produce, such as links in a tree or one
 * failing file, a table of replacement scan and copy functions is installed with CopyTreeSetOps;
 * its state is static, so a test sets it before use.
 */
#include "filelist/file_copy.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/edit_task.h"
#include "core/memory.h"
#include "core/platform.h"
#include "core/session.h"
#include "core/variables.h"
#include "filelist/file_list.h"
#include "filelist/file_ops.h"
#include "support/file_ops_front_end.h"
#include "support/test_files.h"

namespace {

// Gives each test its own session, front end and scratch folder. Overwrite and yes-to-all start as
// FALSE, so a test that needs either one turns it on itself.
class FileCopyTest : public ::testing::Test {
protected:
    FileOpsFrontEnd fe;
    Session* session = nullptr;
    ScratchDir dir;

    void SetUp() override
    {
        session = SessionCreate(PROGRAM_GUI, &fe);
        ASSERT_NE(session, nullptr);
        Set("ZCOPY.OVERWRITE", "FALSE");
        Set("ZCOPY.YESTOALL", "FALSE");
    }

    void TearDown() override
    {
        // The call takes no session, so a function table installed by one test would outlast that
        // test's session and reach the next test.
        CopyTreeSetOps(nullptr);
        FileListsDestroyAll(session);
        // TaskDestroy has to take the task out of the session, as the loop ends only when no
        // current task is left. The session's memory goes last because both cleanups above still
        // use it.
        while (EditTask* task = SessCurrentTask(session))
            TaskDestroy(task);
        MemFree(session);
    }

    void Set(const char* name, const std::string& value) { VarSetValue(session, name, value.c_str()); }
    std::string Var(const char* name) { return VarGetValue(session, name); }

    // Runs the letter with the Copy dialog answered OK once (with the To
    // field and overwrite given), then cancelled when it comes back.
    int Run(char letter, const std::string& path, const std::string& to, bool overwrite)
    {
        // Cleared on every run, so that messages[0] and the dialog count belong to this run alone;
        // several tests call Run twice.
        fe.Clear();
        fe.dialogs.clear();
        Set("ZCOPY.TO", to);
        Set("ZCOPY.OVERWRITE", overwrite ? "TRUE" : "FALSE");
        // With a single OK queued, the dialog count tells the outcome: 1 means the first attempt
        // went through, 2 means it was refused, the dialog came back and was cancelled, which
        // gives -1.
        fe.dialogResults = {DIALOG_BUTTON};
        return FileOpDispatch(session, path.c_str(), letter);
    }

    int DialogRuns(const std::string& name)
    {
        int n = 0;
        for (const std::string& d : fe.dialogs)
            n += d == name ? 1 : 0;
        return n;
    }
};

bool Exists(const std::string& path)
{
    return PlatFileExists(path.c_str());
}

// --- The copy table ---------------------------------------------------------------

TEST_F(FileCopyTest, CopyOfAFileByTargetKindAndOverwrite)
{
    struct Case {
        const char* name;
        std::string to;       // the To field
        bool overwrite;
        int result;
        std::string target;   // the file that must hold "source" afterwards ("" none)
        std::string message;  // the first message ("" none)
        int dialogs;          // times the Copy dialog ran
    };
    const std::string sub = "a\\b";
    // A relative To is resolved against the folder of the source, here a\b: "copy.txt" gives
    // a\b\copy.txt, while ".." names the existing folder a and gives a\src.txt. An existing folder
    // as target takes the file under its own name; any other name becomes the new file.
    const Case cases[] = {
        {"new name beside", "copy.txt", false, 0, "a\\b\\copy.txt", "", 1},
        {"onto a file, no overwrite", "old.txt", false, -1, "",
         "Check OVERWRITE to overwrite existing file: " + dir.Join("a\\b\\old.txt"), 2},
        {"onto a file, overwrite", "old.txt", true, 0, "a\\b\\old.txt", "", 1},
        {"into a folder", dir.Join("into"), false, 0, "into\\src.txt", "", 1},
        {"into a folder that has it", dir.Join("full"), false, -1, "",
         "Check OVERWRITE to overwrite existing file: " + dir.Join("full\\src.txt"), 2},
        {"parent", "..", false, 0, "a\\src.txt", "", 1},
        {"beside the folder, existing folder", "..\\keep", false, 0, "a\\keep\\src.txt", "", 1},
        {"beside the folder, new name", "..\\fresh.txt", false, 0, "a\\fresh.txt", "", 1},
        {"absolute file", dir.Join("abs.txt"), false, 0, "abs.txt", "", 1},
        {"empty", "", false, -1, "", "COPY/MOVE: 'To' field must be specified.", 2},
        {"wild card", "*.txt", false, -1, "",
         "Not allowed to specify wildcard in TO file, specify directory only.", 2},
        {"onto itself", "src.txt", true, -1, "",
         "COPY/MOVE: " + dir.Join("a\\b\\src.txt") + " can not be copied onto itself.", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dir.MakeDir("a");
        dir.MakeDir("a\\b");
        dir.MakeDir("a\\keep");
        dir.MakeDir("into");
        dir.MakeDir("full");
        dir.Write("full\\src.txt", "old");
        std::string source = dir.Write("a\\b\\src.txt", "source");
        // Written again on each pass, because the overwrite row leaves "source" in it. That is why
        // it is not among the files deleted at the end of the loop.
        dir.Write("a\\b\\old.txt", "old");
        EXPECT_EQ(Run('C', source, c.to, c.overwrite), c.result);
        if (!c.target.empty()) {
            EXPECT_EQ(ReadFileBytes(dir.Join(c.target)), "source");
        }
        // Checked in every row, including the copy onto itself with overwrite on, where opening
        // the target for writing first would destroy the only copy.
        EXPECT_EQ(ReadFileBytes(source), "source");
        if (c.message.empty()) {
            EXPECT_TRUE(fe.messages.empty()) << fe.LastMessage();
        } else {
            ASSERT_FALSE(fe.messages.empty()) << c.message;
            EXPECT_EQ(fe.messages[0].text, c.message);
        }
        EXPECT_EQ(DialogRuns("Copy"), c.dialogs);
        // Whatever the outcome, the dialog must not leave a frame behind on the stack.
        EXPECT_TRUE(fe.stack.empty()) << fe.StackKinds();
        EXPECT_EQ(Var("ZCOPY.TITLE"), "Copy File or Directory");
        // Start every case from the same tree.
        for (const char* f : {"a\\b\\copy.txt", "into\\src.txt", "a\\src.txt", "a\\keep\\src.txt", "a\\fresh.txt",
                              "abs.txt"})
            PlatFileDelete(dir.Join(f).c_str());
    }
}

TEST_F(FileCopyTest, ReadOnlyTargetIsAnErrorAndTheDialogComesBack)
{
    std::string source = dir.Write("src.txt", "new");
    std::string target = dir.Write("ro.txt", "old");
    ASSERT_TRUE(PlatSetAttributes(target.c_str(), PLAT_ATTR_READONLY));
    // Overwrite is on, so the refusal comes from the copy itself and not from the check for an
    // existing target.
    EXPECT_EQ(Run('C', source, "ro.txt", true), -1);
    ASSERT_FALSE(fe.messages.empty());
    EXPECT_EQ(fe.messages[0].text, source + ", COPY/MOVE error.");
    EXPECT_EQ(fe.messages[0].beep, 2);
    EXPECT_EQ(DialogRuns("Copy"), 2);
    EXPECT_EQ(ReadFileBytes(target), "old");
    // Windows refuses to delete a read-only file, so the attribute is taken off again before the
    // test ends.
    PlatSetAttributes(target.c_str(), 0);
}

TEST_F(FileCopyTest, SourceMustExistAndBeFullyQualified)
{
    EXPECT_EQ(FileOpCopy(session, dir.Join("none.txt").c_str()), -1);
    EXPECT_EQ(fe.LastMessage(), dir.Join("none.txt") + " does not exist.");
    EXPECT_EQ(FileOpMove(session, dir.Join("none.txt").c_str()), -1);
    // A missing source is refused before the dialog is shown, so no answer needs to be queued.
    EXPECT_TRUE(fe.dialogs.empty());
}

TEST_F(FileCopyTest, LongSourceIsSplitForTheDialog)
{
    // The name alone is longer than the 76 characters of the first field, so the second one gets
    // at least 14 however short the scratch path is.
    std::string name(90, 'n');
    std::string source = dir.Write(name, "x");
    // The empty To makes the copy itself fail, which doesn't matter: the From fields are filled
    // before the dialog runs.
    Run('C', source, "", false);
    EXPECT_EQ(Var("Copy.From1"), source.substr(0, 76));
    EXPECT_EQ(Var("Copy.From2"), source.substr(76));
}

// --- Folders ------------------------------------------------------------------------

TEST_F(FileCopyTest, FolderToANewNameIsMadeAndFilledWithoutDotEntries)
{
    std::string source = dir.MakeDir("tree");
    dir.Write("tree\\a.txt", "a");
    dir.Write("tree\\.hidden", "h");
    dir.MakeDir("tree\\sub");
    dir.Write("tree\\sub\\b.txt", "b");
    EXPECT_EQ(Run('C', source, "copy", false), 0);
    EXPECT_EQ(ReadFileBytes(dir.Join("copy\\a.txt")), "a");
    EXPECT_EQ(ReadFileBytes(dir.Join("copy\\sub\\b.txt")), "b");
    // The entry with a leading dot is left out silently: the result is still 0 and no message
    // appears.
    EXPECT_FALSE(Exists(dir.Join("copy\\.hidden")));
    EXPECT_TRUE(fe.messages.empty()) << fe.LastMessage();
}

TEST_F(FileCopyTest, FolderOntoAFile)
{
    std::string source = dir.MakeDir("tree");
    dir.Write("file.txt", "f");
    EXPECT_EQ(Run('C', source, "file.txt", false), -1);
    EXPECT_EQ(fe.messages.at(0).text, "Check OVERWRITE to overwrite existing file: " + dir.Join("file.txt"));
    // Overwrite gets past the first check but never lets a folder replace a file; a different
    // message follows and the file keeps its content.
    EXPECT_EQ(Run('C', source, "file.txt", true), -1);
    EXPECT_EQ(fe.messages.at(0).text, "Not allowed to copy DIR to file.");
    EXPECT_EQ(ReadFileBytes(dir.Join("file.txt")), "f");
}

TEST_F(FileCopyTest, FolderIntoItselfOrItsSubtreeIsRefusedWhateverTheCase)
{
    std::string source = dir.MakeDir("Tree");
    dir.MakeDir("Tree\\sub");
    dir.Write("Tree\\a.txt", "a");
    // Covers the folder itself, an existing subfolder, a new name inside it, and a relative path,
    // the first two spelled in another case. Following such a move would copy the tree into itself
    // and then delete it.
    for (const std::string& to : {dir.Join("TREE"), dir.Join("tree\\SUB"), dir.Join("tree\\new"), std::string("tree\\x")}) {
        SCOPED_TRACE(to);
        std::string shown = PathIsAbsolute(to.c_str()) ? to : dir.Join(to);
        EXPECT_EQ(Run('M', source, to, true), -1);
        ASSERT_FALSE(fe.messages.empty());
        EXPECT_NE(fe.messages[0].text.find("into itself or its own subdirectory"), std::string::npos)
            << fe.messages[0].text;
        // The refusal comes before any work: nothing has been deleted and no target folder has
        // been made.
        EXPECT_TRUE(Exists(dir.Join("Tree\\a.txt")));
        EXPECT_FALSE(Exists(dir.Join("Tree\\new")));
    }
}

TEST(PathInsideTreeTest, Cases)
{
    struct Case {
        const char* folder;
        const char* target;
        bool inside;
    };
    // Paths are compared by whole components after "." and ".." are resolved, ignoring case and a
    // trailing backslash. So C:\a\bc is outside C:\a\b although the text begins the same,
    // C:\a\b\..\c is C:\a\c and outside, and C:\a\c\..\b\x is C:\a\b\x and inside.
    const Case cases[] = {
        {"C:\\a\\b", "C:\\a\\b", true},        {"C:\\a\\b", "c:\\A\\B\\", true},
        {"C:\\a\\b", "C:\\a\\b\\c\\d", true},  {"C:\\a\\b", "C:\\a\\bc", false},
        {"C:\\a\\b", "C:\\a", false},          {"C:\\a\\b", "C:\\a\\b\\..\\c", false},
        {"C:\\a\\b", "C:\\a\\c\\..\\b\\x", true}, {"C:\\a\\b", "C:\\a\\.\\b", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PathInsideTree(c.folder, c.target), c.inside) << c.folder << " / " << c.target;
}

// --- Move ---------------------------------------------------------------------------

TEST_F(FileCopyTest, MoveCopiesThenDeletesTheSource)
{
    std::string source = dir.Write("m.txt", "m");
    EXPECT_EQ(Run('M', source, "moved.txt", false), 0);
    EXPECT_FALSE(Exists(source));
    EXPECT_EQ(ReadFileBytes(dir.Join("moved.txt")), "m");
    EXPECT_EQ(Var("ZCOPY.TITLE"), "Move File or Directory");
}

TEST_F(FileCopyTest, CancelledMoveLeavesTheSource)
{
    std::string source = dir.Write("m.txt", "m");
    fe.dialogResults = {DIALOG_CANCELLED};
    Set("ZCOPY.TO", "moved.txt");
    EXPECT_EQ(FileOpMove(session, source.c_str()), -1);
    EXPECT_TRUE(Exists(source));
    EXPECT_FALSE(Exists(dir.Join("moved.txt")));
    EXPECT_TRUE(fe.stack.empty()) << fe.StackKinds();
}

TEST_F(FileCopyTest, MoveOfAFolderAsksBeforeTheDelete)
{
    std::string source = dir.MakeDir("tree");
    dir.Write("tree\\a.txt", "a");
    // Answering no keeps the source but still counts as success, since the copy was made; only the
    // delete is skipped.
    fe.askAnswers = {ANSWER_NO};
    EXPECT_EQ(Run('M', source, "moved", false), 0);
    EXPECT_TRUE(Exists(dir.Join("tree\\a.txt")));
    EXPECT_TRUE(Exists(dir.Join("moved\\a.txt")));
    fe.askAnswers = {ANSWER_YES};
    // Takes another name because "moved" is still there from the first run.
    EXPECT_EQ(Run('M', source, "moved2", false), 0);
    EXPECT_FALSE(Exists(source));
    EXPECT_EQ(ReadFileBytes(dir.Join("moved2\\a.txt")), "a");
}

// A directory scan that lists scripted entries for some folders and the real
// ones for the rest, and a copy that fails for one name.
struct ScriptedTree {
    // Keyed by the exact search pattern handed to the scan, such as the folder path followed by
    // \*.*. A key with an empty vector makes the scan find nothing; a pattern without a key goes
    // to the real disk.
    static std::map<std::string, std::vector<PlatDirEntry>> listings;
    // Compared with the end of the source path, so "bad.txt" hits that file in any folder. Empty
    // means that no copy is made to fail.
    static std::string failingName;
    struct Scan {
        std::vector<PlatDirEntry> entries;
        size_t next;
        PlatDirScan* real;
    };
    // Hands out entry 0 itself, which is why the new scan starts with next at 1. It does not
    // record the handle; ScriptedFirst does that, and Next and Close depend on it.
    static PlatDirScan* First(const char* pattern, PlatDirEntry* entry)
    {
        auto it = listings.find(pattern);
        if (it == listings.end())
            return PlatDirFirst(pattern, entry);
        if (it->second.empty())
            return nullptr;
        auto* scan = new Scan{it->second, 1, nullptr};
        *entry = scan->entries[0];
        // The caller treats the pointer only as an opaque handle. It must not reach PlatDirNext or
        // PlatDirClose, which expect a scan of their own.
        return reinterpret_cast<PlatDirScan*>(scan);
    }
    static bool IsScripted(PlatDirScan* scan)
    {
        for (auto& live : live_)
            if (live == scan)
                return true;
        return false;
    }
    // Handles of the scripted scans now open, added by ScriptedFirst and removed by Close.
    // Scripted and real handles have the same type, so this list is the only way to tell them
    // apart.
    static std::vector<PlatDirScan*> live_;
    // At the end of a scripted listing it returns false and leaves the entry as it was.
    static bool Next(PlatDirScan* scan, PlatDirEntry* entry)
    {
        if (!IsScripted(scan))
            return PlatDirNext(scan, entry);
        auto* s = reinterpret_cast<Scan*>(scan);
        if (s->next >= s->entries.size())
            return false;
        *entry = s->entries[s->next++];
        return true;
    }
    static void Close(PlatDirScan* scan)
    {
        if (!IsScripted(scan)) {
            PlatDirClose(scan);
            return;
        }
        // The handle leaves the list before its memory is freed. Otherwise a later real scan given
        // the same address would be taken for a scripted one.
        for (size_t i = 0; i < live_.size(); i++)
            if (live_[i] == scan)
                live_.erase(live_.begin() + static_cast<long>(i));
        // Cast back to the type it was created with, so that delete runs the destructor of the
        // entries vector.
        delete reinterpret_cast<Scan*>(scan);
    }
    static bool Copy(const char* from, const char* to, bool overwrite)
    {
        std::string f = from;
        // The length test comes first because the subtraction is unsigned and would wrap for a
        // path shorter than the name. For "bad.txt" the last 7 characters of the path are
        // compared.
        if (!failingName.empty() && f.size() >= failingName.size() &&
            f.compare(f.size() - failingName.size(), failingName.size(), failingName) == 0)
            return false;
        return PlatFileCopy(from, to, overwrite);
    }
    static bool MakeDir(const char* path) { return PlatMakeDirectory(path); }
};
std::map<std::string, std::vector<PlatDirEntry>> ScriptedTree::listings;
std::string ScriptedTree::failingName;
std::vector<PlatDirScan*> ScriptedTree::live_;

// The entry point used in the table: starts the scan and records the handle if the pattern is
// scripted. An empty listing yields null and is not recorded, so there is nothing to close.
PlatDirScan* ScriptedFirst(const char* pattern, PlatDirEntry* entry)
{
    PlatDirScan* scan = ScriptedTree::First(pattern, entry);
    if (scan != nullptr && ScriptedTree::listings.count(pattern) != 0)
        ScriptedTree::live_.push_back(scan);
    return scan;
}

// Filled by position, so the order must follow the members of CopyTreeOps: first, next, close,
// make folder, copy.
constexpr CopyTreeOps kScriptedOps = {ScriptedFirst, ScriptedTree::Next, ScriptedTree::Close, ScriptedTree::MakeDir,
                                      ScriptedTree::Copy};

// The rest of the entry is zero, and snprintf cuts an overlong name while keeping it terminated.
PlatDirEntry EntryOf(const char* name, uint32_t attributes)
{
    PlatDirEntry e = {};
    snprintf(e.name, sizeof e.name, "%s", name);
    e.attributes = attributes;
    return e;
}

TEST_F(FileCopyTest, MoveKeepsTheSourceWhenAFileInASubfolderFailed)
{
    std::string source = dir.MakeDir("tree");
    dir.Write("tree\\good.txt", "g");
    dir.MakeDir("tree\\sub");
    dir.Write("tree\\sub\\bad.txt", "b");
    dir.Write("tree\\z.txt", "z");
    // The statics keep their values from test to test, so both are set here, even the one this
    // test leaves empty.
    ScriptedTree::listings.clear();
    ScriptedTree::failingName = "bad.txt";
    CopyTreeSetOps(&kScriptedOps);
    // A yes is queued on purpose: if the question were asked after the failed copy, the source
    // would be deleted and the checks below would fail.
    fe.askAnswers = {ANSWER_YES};
    EXPECT_EQ(Run('M', source, "moved", false), -1);
    EXPECT_TRUE(Exists(dir.Join("tree\\sub\\bad.txt")));
    EXPECT_TRUE(fe.HasMessage(dir.Join("tree\\sub\\bad.txt") + ", COPY error."));
    // The walk of the upper level went on after the failure inside.
    EXPECT_TRUE(Exists(dir.Join("moved\\z.txt")));
    // The failure in the subfolder has to reach the top level, where it stops the move before the
    // delete question is even asked.
    EXPECT_TRUE(fe.questions.empty());
}

TEST_F(FileCopyTest, LinksInsideTheTreeAreNotFollowedAndTheMoveKeepsItsSource)
{
    std::string source = dir.MakeDir("tree");
    dir.Write("tree\\a.txt", "a");
    ScriptedTree::listings.clear();
    ScriptedTree::failingName.clear();
    // Only this folder is scripted. The two links exist in the listing but not on disk, while
    // a.txt is a real file, so its copy succeeds through PlatFileCopy.
    ScriptedTree::listings[source + "\\*.*"] = {
        EntryOf(".", PLAT_ATTR_DIRECTORY), EntryOf("a.txt", 0),
        EntryOf("junction", PLAT_ATTR_DIRECTORY | PLAT_ATTR_REPARSE_POINT),
        EntryOf("link.txt", PLAT_ATTR_REPARSE_POINT)};
    CopyTreeSetOps(&kScriptedOps);
    fe.askAnswers = {ANSWER_YES};
    // A skipped link counts as not copied, so the move fails and keeps its source, even though
    // a.txt arrived.
    EXPECT_EQ(Run('M', source, "moved", false), -1);
    EXPECT_EQ(ReadFileBytes(dir.Join("moved\\a.txt")), "a");
    EXPECT_FALSE(Exists(dir.Join("moved\\junction")));
    EXPECT_TRUE(fe.HasMessage(source + "\\junction is a link, not copied."));
    EXPECT_TRUE(fe.HasMessage("MOVE: " + source + " was not deleted, not every file of it was copied."));
    EXPECT_TRUE(Exists(dir.Join("tree\\a.txt")));
}

// --- Without the dialog, and the browse button ------------------------------------------

TEST_F(FileCopyTest, YesToAllCopiesWithoutTheDialogUntilAnError)
{
    std::string source = dir.Write("s.txt", "s");
    Set("ZCOPY.YESTOALL", "TRUE");
    Set("ZCOPY.TO", "t.txt");
    EXPECT_EQ(FileOpCopy(session, source.c_str()), 0);
    EXPECT_TRUE(fe.dialogs.empty());
    EXPECT_EQ(ReadFileBytes(dir.Join("t.txt")), "s");
    EXPECT_TRUE(fe.stack.empty()) << fe.StackKinds();
    // Now the target exists: the dialog comes so that the fields can be mended.
    EXPECT_EQ(FileOpCopy(session, source.c_str()), -1);
    EXPECT_EQ(fe.dialogs, std::vector<std::string>{"Copy"});
    EXPECT_TRUE(fe.stack.empty()) << fe.StackKinds();
}

TEST_F(FileCopyTest, BrowseButtonTakesTheTargetFromTheOpenFileBox)
{
    std::string source = dir.Write("s.txt", "s");
    // Plays the user pressing the browse button, by setting the variable while the dialog is up.
    fe.onDialog = [](Session* s, const std::string&) { VarSetValue(s, "Copy.BtnPushed", "..."); };
    fe.openResult = 1;
    fe.openPath = dir.Join("picked.txt");
    EXPECT_EQ(Run('C', source, "", false), 0);
    ASSERT_EQ(fe.openDialogs.size(), 1u);
    EXPECT_EQ(fe.openDialogs[0].title, "Navigate to directory, specify TO file name (ESC to cancel)");
    // The box opens in the folder of the source with the source's name filled in, although the To
    // field is empty.
    EXPECT_EQ(fe.openDialogs[0].directory, dir.path());
    EXPECT_EQ(fe.openDialogs[0].initial, "s.txt");
    EXPECT_EQ(ReadFileBytes(fe.openPath), "s");
    EXPECT_EQ(Var("ZCOPY.TO"), fe.openPath);
    // The box cancelled: nothing is copied and the copy is given up.
    fe.openResult = 0;
    // The first run made this file; it has to go, or the last check could not tell whether the
    // cancelled run copied anything.
    PlatFileDelete(fe.openPath.c_str());
    EXPECT_EQ(Run('C', source, "", false), -1);
    EXPECT_FALSE(Exists(fe.openPath));
}

// --- The file list ------------------------------------------------------------------------

TEST_F(FileCopyTest, CopyInAListedFolderMarksTheSourceAndRereadsTheList)
{
    std::string source = dir.Write("f.txt", "f");
    const char* settings[][2] = {
        {"ZFLIST.TYPE", "*.*"},        {"ZFLIST.DIRMASK", "*.*"}, {"ZFLIST.SHOW.DIRS", "TRUE"},
        {"ZFLIST.SHOW.FILES", "TRUE"}, {"ZFLIST.SORT", "NAME"},   {"ZFLIST.FORMAT.DATE", "ISO"},
    };
    for (auto& s : settings)
        Set(s[0], s[1]);
    // The list has to show the folder the source lies in, since the mark is put on the source's
    // entry there.
    Set("ZFLIST.PATH", dir.path());
    ASSERT_EQ(FileListCreate(session, 1), 0);
    FileListRec* rec = FileListStackTop(session);
    fe.stack.clear();
    EXPECT_EQ(Run('C', source, "g.txt", false), 0);
    DirEntry* e = static_cast<DirEntry*>(SListNext(&rec->list->files));
    ASSERT_NE(e, nullptr);
    EXPECT_STREQ(e->name, "f.txt");
    EXPECT_EQ(e->action, ACTION_COPIED);
    EXPECT_EQ(rec->actionTextsStale, 1);
    // The flag is still set after the copy returns: the list is not read again within the copy but
    // left to be refreshed when it resumes.
    EXPECT_EQ(rec->refreshOnResume, 1);
}

} // namespace
