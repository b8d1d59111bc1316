// ZFLIST.DISMISS: a file list whose file opened in a new session goes away
// after the open (with the FLSTOPEN dialog it was opened from), so that the
// view under it shows again; in every other case it stays.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/edit_task.h"
#include "core/memory.h"
#include "core/session.h"
#include "core/variables.h"
#include "filelist/file_list.h"
#include "filelist/file_list_lcmd.h"
#include "support/file_ops_front_end.h"
#include "support/test_files.h"

namespace {

class FileListDismissTest : public ::testing::Test {
protected:
    FileOpsFrontEnd fe;
    Session* session = nullptr;
    ScratchDir dir;

    void SetUp() override
    {
        session = SessionCreate(PROGRAM_GUI, &fe);
        ASSERT_NE(session, nullptr);
        const char* settings[][2] = {
            {"ZFLIST.TYPE", "*.*"},         {"ZFLIST.DIRMASK", "*.*"},     {"ZFLIST.SHOW.DIRS", "TRUE"},
            {"ZFLIST.SHOW.FILES", "TRUE"},  {"ZFLIST.SORT", "NAME"},       {"ZFLIST.FORMAT.DATE", "ISO"},
            {"ZFLIST.INCLUDE.ACTION", "TRUE"},
        };
        for (auto& s : settings)
            VarSetValue(session, s[0], s[1]);
        VarSetValue(session, "ZPATH.FILEPROFILES", dir.path().c_str());
        VarSetValue(session, "ZFLIST.PATH", dir.path().c_str());
        dir.MakeDir("sub");
        dir.Write("a.txt", "alpha\r\n");
        // A task is open: only then does ZNEWEDITS open files in new sessions.
        EditTask* task = TaskAllocate(session, "C:\\open\\already.txt", 0);
        ASSERT_NE(task, nullptr);
        SListPush(SessTaskList(session), task);
    }

    void TearDown() override
    {
        FileListsDestroyAll(session);
        while (EditTask* task = SessCurrentTask(session))
            TaskDestroy(task);
        MemFree(session);
        session = nullptr;
    }

    DirEntry* Entry(const std::string& name)
    {
        FileListRec* rec = FileListStackTop(session);
        for (DirEntry* e = FileListFirstVisible(rec); e != nullptr; e = FileListNextVisible(rec, e))
            if (name == e->name)
                return e;
        return nullptr;
    }
};

TEST_F(FileListDismissTest, ListGoesAfterItsFileOpenedInANewSession)
{
    struct Case {
        const char* newEdits;
        const char* dismiss;
        const char* under; // the dialog frame under the list; null: the task
        const char* letter;
        const char* entry;
        bool gone;
        const char* stackAfter;
    };
    const Case cases[] = {
        {"CreateNewSession", "TRUE", nullptr, "E", "a.txt", true, "task"},
        {"CreateNewSession", "TRUE", "flstopen", "B", "a.txt", true, "task"},
        {"CreateNewSession", "FALSE", nullptr, "E", "a.txt", false, "task,filelist"},
        {"CreateNewSession", "TRUE", "other", "E", "a.txt", false, "task,dialog,filelist"},
        // A folder opens a list of its own: nothing opened in a new session.
        {"CreateNewSession", "TRUE", nullptr, "E", "sub", false, "task,filelist"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.letter) + " " + c.entry + (c.under != nullptr ? c.under : ""));
        FileListsDestroyAll(session);
        fe.stack = {{"task", "already.txt"}};
        if (c.under != nullptr)
            fe.stack.push_back({"dialog", c.under});
        VarSetValue(session, "ZNEWEDITS", c.newEdits);
        VarSetValue(session, "ZFLIST.DISMISS", c.dismiss);
        ASSERT_EQ(FileListCreate(session, 1), 0);
        FileListRec* rec = FileListStackTop(session);
        fe.Clear();
        FlistMarkEntry(session, Entry(c.entry), c.letter);
        FileListProcessLineCmds(session);
        if (std::string(c.entry) != "sub") {
            ASSERT_EQ(fe.processes.size(), 1u) << "the file opened in a new session";
        }
        EXPECT_EQ(FileListStackTop(session) == rec, !c.gone);
        EXPECT_EQ(fe.StackKinds(), c.stackAfter);
    }
}

} // namespace
