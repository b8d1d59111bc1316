/*
 * Exercises the project functions end to end: .prj files are written into two scratch folders
 * named by ZPATH.PROJECTS, then opened by name, changed, listed and closed. The session ties it
 * together: the project is reached through it, variables are read and set on it, and its front end
 * records messages, commands and dialogs. ProjOpen has to succeed before the helpers walk the file
 * list. A changed project reaches the disk on closing, so tests close it before reading the bytes.
 */
#include "filelist/projects.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/memory.h"
#include "core/platform.h"
#include "core/session.h"
#include "core/variables.h"
#include "support/file_ops_front_end.h"
#include "support/test_files.h"

namespace {

class ProjectsTest : public ::testing::Test {
protected:
    // SessionCreate gets the address of this member, and the fixture outlives TearDown, so the
    // closing calls there still have a front end.
    FileOpsFrontEnd fe;
    Session* session = nullptr;
    ScratchDir first;
    ScratchDir second;

    void SetUp() override
    {
        session = SessionCreate(PROGRAM_GUI, &fe);
        ASSERT_NE(session, nullptr);
        // Order counts: a project found in either folder is written back to the first one.
        Set("ZPATH.PROJECTS", first.path() + ";" + second.path());
    }

    void TearDown() override
    {
        // Runs before the session is freed, because the project is reached through it. Tests that
        // closed the project or opened none come through here too, so ProjClose has to accept a
        // session without one.
        ProjClose(session);
        MemFree(session);
    }

    void Set(const char* name, const std::string& value) { VarSetValue(session, name, value.c_str()); }
    std::string Var(const std::string& name) { return VarGetValue(session, name.c_str()); }

    // The list head lives inside the project, so SListNext on the head gives the first file. Needs
    // an open project: ProjCurrent gives null without one.
    std::vector<std::string> Paths()
    {
        std::vector<std::string> out;
        Project* p = ProjCurrent(session);
        for (auto* n = static_cast<ProjectFile*>(SListNext(&p->files)); n != nullptr;
             n = static_cast<ProjectFile*>(SListNext(n)))
            out.push_back(n->path);
        return out;
    }

    // Counts from 0: IdOf(2) steps twice past the first file. A list that is too short gives -1.
    int IdOf(size_t index)
    {
        Project* p = ProjCurrent(session);
        auto* n = static_cast<ProjectFile*>(SListNext(&p->files));
        for (size_t i = 0; i < index && n != nullptr; i++)
            n = static_cast<ProjectFile*>(SListNext(n));
        return n != nullptr ? n->id : -1;
    }
};

using PathList = std::vector<std::string>;

TEST_F(ProjectsTest, RoundTripRewritesTheFileInTheFirstFolder)
{
    // The file sits in the second folder alone and mixes LF with CRLF line ends, so one open
    // covers both the folder search and the line ends.
    second.Write("SRC.prj", "FileProf=COBOL\nFile=C:\\src\\a.cbl\r\nFile=C:\\src\\b.cbl\n");
    ASSERT_EQ(ProjOpen(session, "SRC"), 0);
    EXPECT_EQ(Var("ZPROFILE"), "COBOL");
    EXPECT_EQ(Var("ZPROJ.TITLE"), "File List for SRC");
    EXPECT_EQ(Paths(), (PathList{"C:\\src\\a.cbl", "C:\\src\\b.cbl"}));
    ASSERT_EQ(fe.commands.size(), 1u);
    EXPECT_EQ(fe.commands[0].text, "DIALOG PROJECT");
    EXPECT_EQ(fe.commands[0].post, 1);
    EXPECT_TRUE(fe.messages.empty()) << fe.LastMessage();
    ProjClose(session);
    EXPECT_EQ(ProjCurrent(session), nullptr);
    EXPECT_EQ(Var("ZPROFILE"), "");
    EXPECT_EQ(Var("ZPROJ.NAME"), "");
    // Written to the first folder, with CRLF on all three lines, whatever the line ends were on
    // reading.
    EXPECT_EQ(ReadFileBytes(first.Join("SRC.prj")), "FileProf=COBOL\r\nFile=C:\\src\\a.cbl\r\nFile=C:\\src\\b.cbl\r\n");
    // The file read again gives the same project.
    ASSERT_EQ(ProjOpen(session, "SRC"), 0);
    EXPECT_EQ(Paths(), (PathList{"C:\\src\\a.cbl", "C:\\src\\b.cbl"}));
}

TEST_F(ProjectsTest, EmptyProjectAsksForFilesAndStillShowsTheList)
{
    first.Write("EMPTY.prj", "");
    ASSERT_EQ(ProjOpen(session, "EMPTY"), 0);
    EXPECT_EQ(fe.LastMessage(), "Click on ADD to populate empty project.");
    EXPECT_EQ(fe.messages.back().beep, 1);
    ASSERT_EQ(fe.commands.size(), 1u);
    EXPECT_EQ(fe.commands[0].text, "DIALOG PROJECT");
    // Unchanged: closing writes nothing.
    PlatFileDelete(first.Join("EMPTY.prj").c_str());
    // With the file deleted, a write on close would show as a new file.
    ProjClose(session);
    EXPECT_FALSE(PlatFileExists(first.Join("EMPTY.prj").c_str()));
}

TEST_F(ProjectsTest, MissingProjectFails)
{
    EXPECT_EQ(ProjOpen(session, "NONE"), -1);
    EXPECT_EQ(ProjCurrent(session), nullptr);
    EXPECT_TRUE(fe.messages.empty());
    EXPECT_TRUE(fe.commands.empty());
}

TEST_F(ProjectsTest, OtherLinesAreReadAsPathsButNotCounted)
{
    first.Write("P.prj", "C:\\loose\\x.txt\n\nFile=C:\\a.txt\n");
    ASSERT_EQ(ProjOpen(session, "P"), 0);
    EXPECT_EQ(Paths(), (PathList{"C:\\loose\\x.txt", "C:\\a.txt"}));
    fe.Clear();
    first.Write("Q.prj", "C:\\loose\\x.txt\n");
    // P is still open here; opening Q takes its place without a ProjClose in between.
    ASSERT_EQ(ProjOpen(session, "Q"), 0);
    // The prompt goes by the File= lines, of which there are none, although the list holds one
    // path.
    EXPECT_EQ(fe.LastMessage(), "Click on ADD to populate empty project.");
    // Reading added the loose line: it is written back as a File= line.
    ProjClose(session);
    EXPECT_EQ(ReadFileBytes(first.Join("Q.prj")), "File=C:\\loose\\x.txt\r\n");
}

TEST_F(ProjectsTest, AddingChecksDuplicatesOnlyWhenAsked)
{
    EXPECT_EQ(ProjAddFile(session, "C:\\a.txt", true), -1); // no project
    first.Write("P.prj", "");
    ASSERT_EQ(ProjOpen(session, "P"), 0);
    fe.Clear();
    EXPECT_EQ(ProjAddFile(session, "C:\\a.txt", true), 0);
    EXPECT_EQ(ProjAddFile(session, "C:\\a.txt", true), -1);
    EXPECT_EQ(fe.LastMessage(), "'C:\\a.txt' already in project.");
    EXPECT_EQ(ProjAddFile(session, "C:\\A.txt", true), 0); // exact, with case
    EXPECT_EQ(ProjAddFile(session, "C:\\a.txt", false), 0);
    // The checked a.txt, A.txt and the unchecked second a.txt; the refused one left no entry.
    EXPECT_EQ(Paths().size(), 3u);
}

TEST_F(ProjectsTest, AddFilesWithoutAProject)
{
    ProjAddFiles(session, 1);
    EXPECT_EQ(fe.LastMessage(), "Must open project before adding files.");
}

TEST_F(ProjectsTest, IdsFindAndRemoveFiles)
{
    first.Write("P.prj", "File=C:\\a.txt\nFile=C:\\b.txt\n");
    ASSERT_EQ(ProjOpen(session, "P"), 0);
    int a = IdOf(0);
    int b = IdOf(1);
    EXPECT_EQ(b, a + 1);
    std::string row = "b.txt" + std::string(50, ' ') + "ID=" + std::to_string(b);
    ASSERT_NE(ProjFileById(session, row.c_str()), nullptr);
    EXPECT_STREQ(ProjFileById(session, row.c_str()), "C:\\b.txt");
    // With two tags in the text the later one decides; an ID= inside a file name would come before
    // the real tag.
    EXPECT_STREQ(ProjFileById(session, ("ID=0 ID=" + std::to_string(a)).c_str()), "C:\\a.txt");
    EXPECT_EQ(ProjFileById(session, "no tag"), nullptr);
    EXPECT_EQ(ProjFileById(session, "ID=99999"), nullptr);
    EXPECT_EQ(ProjRemoveFile(session, "C:\\B.txt"), -1);
    EXPECT_EQ(ProjRemoveFile(session, "C:\\b.txt"), 0);
    EXPECT_EQ(Paths(), (PathList{"C:\\a.txt"}));
    // The same project read again gets new, higher IDs.
    ASSERT_EQ(ProjOpen(session, "P"), 0);
    EXPECT_GT(IdOf(0), b);
}

TEST_F(ProjectsTest, ListFillShowsNamesWithOrWithoutExtensions)
{
    first.Write("P.prj", "File=C:\\src\\prog.cbl\nFile=C:\\src\\.hidden\nFile=C:\\src\\noext\n");
    ASSERT_EQ(ProjOpen(session, "P"), 0);
    ProjListFill(session);
    EXPECT_EQ(Var("ZPROJ.SHOWTYPES"), "TRUE");
    EXPECT_EQ(Var("ZPROJ.NAME"), "P");
    EXPECT_EQ(Var("Project.List.0"), "3");
    EXPECT_EQ(Var("Project.List.1"), "prog.cbl" + std::string(50, ' ') + "ID=" + std::to_string(IdOf(0)));
    Set("ZPROJ.SHOWTYPES", "FALSE");
    ProjListFill(session);
    // A name that is only an extension is left out.
    EXPECT_EQ(Var("Project.List.0"), "2");
    EXPECT_EQ(Var("Project.List.1"), "prog" + std::string(50, ' ') + "ID=" + std::to_string(IdOf(0)));
    // The third file is now the second row, so the ID and not the row number leads back to the
    // file.
    EXPECT_EQ(Var("Project.List.2"), "noext" + std::string(50, ' ') + "ID=" + std::to_string(IdOf(2)));
    EXPECT_EQ(Var("Project.List.Top"), "0");
    EXPECT_EQ(Var("Project.List.Reply.0"), "0");
}

TEST_F(ProjectsTest, AddBulkTakesTheFilesOfAFolderThatFitTheMask)
{
    ScratchDir files;
    files.Write("a.cbl", "a");
    files.Write("b.cbl", "b");
    files.Write("c.txt", "c");
    first.Write("P.prj", "File=" + files.Join("a.cbl") + "\n");
    ASSERT_EQ(ProjOpen(session, "P"), 0);
    // Fills the panel's fields as a user would, and the queued DIALOG_BUTTON is the answer to the
    // dialog. It holds files by reference, so it may run only while this test body does.
    fe.onDialog = [&](Session* s, const std::string& name) {
        if (name == "ProjAdd") {
            VarSetValue(s, "ProjAdd.Path", files.path().c_str());
            VarSetValue(s, "ProjAdd.FileMask", "*.cbl");
        }
    };
    fe.dialogResults = {DIALOG_BUTTON};
    fe.Clear();
    // 0 asks for folder and mask in the panel; 1, in the next test, picks through the open file
    // box.
    ProjAddFiles(session, 0);
    // a.cbl was in the project already: refused; b.cbl added.
    EXPECT_EQ(Paths(), (PathList{files.Join("a.cbl"), files.Join("b.cbl")}));
    EXPECT_EQ(fe.LastMessage(), "'" + files.Join("a.cbl") + "' already in project.");
    EXPECT_EQ(Var("ZLAST.PROJ.PATH"), files.path());
    EXPECT_TRUE(fe.stack.empty()) << fe.StackKinds();
}

TEST_F(ProjectsTest, AddPicksOneFileInTheOpenFileBox)
{
    first.Write("P.prj", "");
    ASSERT_EQ(ProjOpen(session, "P"), 0);
    fe.openResult = 1;
    fe.openPath = "C:\\pick\\one.txt";
    ProjAddFiles(session, 1);
    EXPECT_EQ(Paths(), (PathList{"C:\\pick\\one.txt"}));
    EXPECT_EQ(Var("ZLAST.PROJ.PATH"), "C:\\pick\\");
    ASSERT_EQ(fe.openDialogs.size(), 1u);
    EXPECT_EQ(fe.openDialogs[0].title, "Navigate to directory, select files to add (ESC to cancel)");
}

} // namespace
