/*
 * Runs macro bodies that open, read, write, copy, delete and print files in the test's own folder,
 * then checks the macro's variables and the bytes left on disk. Handles run from 1 to 32 and
 * belong to one run: they are closed when the macro ends, so no handle carries over to the next
 * RunBody. Failures come in two kinds. Some give a result such as "0", "FALSE" or "ERROR" and the
 * macro goes on; others are RUNTIME errors that end it and are looked for in the error text.
 */
#include <gtest/gtest.h>

#include "builtin_fixture.h"
#include "core/platform.h"
#include "support/recording_printer.h"

namespace {

TEST_F(BuiltinTest, FileopenOfARelativeNameUsesTheWorkDirectoryAndReadsRecords)
{
    Write("TWO.TXT", "first\nsecond\n");
    // Three reads of a two-line file: t collects the results "OK", "OK" and "EOF". Records arrive
    // without their line end, and the read at the end of the file leaves its receiver empty.
    BuiltinOutcome o = RunBody("n = fileopen(\"TWO.TXT\", \"r\");\n"
                               "r = filerecread(n, a[0]);\nstrcat(t, r);\n"
                               "r = filerecread(n, a[1]);\nstrcat(t, r);\n"
                               "r = filerecread(n, a[2]);\nstrcat(t, r);\n"
                               "fileclose(n);");
    ASSERT_EQ(o.status, 0) << o.error;
    EXPECT_EQ(o.t, "OKOKEOF");
    EXPECT_EQ(Elem(o, 0), "first");
    EXPECT_EQ(Elem(o, 1), "second");
    EXPECT_EQ(Elem(o, 2), "");
}

TEST_F(BuiltinTest, ThirtyTwoFilesOpenAndTheThirtyThirdGivesZero)
{
    for (int i = 0; i < 33; i++)
        Write("F" + std::to_string(i) + ".TXT", "line of " + std::to_string(i) + "\n");
    // The handle is the slot number plus one: F0.TXT gets 1, F31.TXT gets 32, and F32.TXT finds no
    // slot and gets 0. Reading through handle 32 must therefore give the line of F31.TXT, which
    // shows that the last slot really works.
    BuiltinOutcome o = RunBody("n = 0;\nwhile (n < 33) {\n a[n] = fileopen(strcompose(\"F\", n, \".TXT\"), \"r\");\n"
                               " n++;\n}\nr = filerecread(32, t);");
    ASSERT_EQ(o.status, 0) << o.error;
    for (int i = 0; i < 32; i++)
        EXPECT_EQ(Elem(o, i), std::to_string(i + 1));
    EXPECT_EQ(Elem(o, 32), "0");
    EXPECT_EQ(o.r, "OK");
    EXPECT_EQ(o.t, "line of 31");
    // The macro never calls fileclose, so the slots can only be empty because the end of the run
    // cleared them.
    for (FILE* f : State()->files)
        EXPECT_EQ(f, nullptr) << "the run's files are closed when it ends";
}

TEST_F(BuiltinTest, FileopenChecksItsModeBeforeTheRuntimeSeesIt)
{
    Write("M.TXT", "x\n");
    struct ModeCase {
        const char* mode;
        bool opens;
    };
    // A mode may have its "b", "t" and "+" in either order, but not a repeated sign, a second
    // access letter, an upper-case letter or a suffix. The Microsoft runtime can treat a malformed
    // mode as an invalid parameter, which by default ends the process, so it must be refused
    // earlier.
    const ModeCase cases[] = {
        {"r", true}, {"rb", true}, {"rt", true}, {"r+", true}, {"r+b", true}, {"rb+", true}, {"a", true},
        {"q", false}, {"rw", false}, {"r++", false}, {"rbx", false}, {"R", false}, {"w,ccs=bad", false},
    };
    for (const ModeCase& c : cases) {
        // Without this, the message of a mode refused in an earlier round would still be the last
        // one.
        fe.Clear();
        BuiltinOutcome o = RunBody(std::string("r = fileopen(\"M.TXT\", \"") + c.mode + "\");");
        ASSERT_EQ(o.status, 0) << c.mode << ": " << o.error;
        EXPECT_EQ(o.r != "0", c.opens) << c.mode;
        EXPECT_EQ(fe.LastMessage().find("FILEOPEN: open mode") != std::string::npos, !c.opens) << c.mode;
    }
    // The refused "w,ccs=bad" would have emptied the file had it been opened, and "a" opens it
    // without changing it.
    EXPECT_EQ(ReadFileBytes(dir.Join("M.TXT")), "x\n");
}

// A read-only file is not opened for writing (SAVE does not write it
// either): every mode that writes gives "0" and the file keeps its bytes;
// reading it goes on. The same modes open a writable file.
TEST_F(BuiltinTest, FileopenDoesNotWriteAReadOnlyFile)
{
    struct ModeCase {
        const char* mode;
        bool writes;
    };
    const ModeCase cases[] = {
        {"w", true}, {"wb", true}, {"w+", true}, {"a", true}, {"a+t", true}, {"r+", true}, {"rb+", true},
        {"r", false}, {"rb", false},
    };
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(c.mode);
        const std::string locked = dir.Join("LOCKED.TXT");
        // The previous round left nothing locked, but the file must be writable before Write can
        // fill it again. In the first round it does not exist yet, so the result is not checked.
        PlatSetAttributes(locked.c_str(), 0);
        Write("LOCKED.TXT", "keep me\n");
        // Written anew each round, because the "w" modes empty it and the "r" modes need it to
        // exist.
        Write("FREE.TXT", "free\n");
        ASSERT_TRUE(PlatSetAttributes(locked.c_str(), PLAT_ATTR_READONLY));
        // The write is tried only if a handle came back. With "r" and "rb" the file does open, and
        // writing to it through that handle must neither raise a RUNTIME error nor change its
        // bytes.
        BuiltinOutcome o = RunBody(std::string("r = fileopen(\"LOCKED.TXT\", \"") + c.mode +
                                   "\");\nif (r != \"0\") {\n filerecwrite(r, \"lost\");\n fileclose(r);\n}\n"
                                   "t = fileopen(\"FREE.TXT\", \"" + c.mode + "\");\nfileclose(t);");
        ASSERT_EQ(o.status, 0) << o.error;
        EXPECT_EQ(o.r == "0", c.writes);
        EXPECT_NE(o.t, "0");
        // Unlocked again so that later steps can replace or delete the file.
        PlatSetAttributes(locked.c_str(), 0);
        EXPECT_EQ(ReadFileBytes(locked), "keep me\n");
    }
}

TEST_F(BuiltinTest, FilerecwriteWritesTheRecordAndOneLineEnd)
{
    // Mode "wb" keeps the runtime from turning the line end into two characters, so the bytes are
    // exactly "hello\n". Closing the handle a second time, or closing 7, which was never opened,
    // is no error: the status stays 0.
    BuiltinOutcome o = RunBody("n = fileopen(\"OUT.TXT\", \"wb\");\nr = filerecwrite(n, \"hello\");\nfileclose(n);\n"
                               "fileclose(n);\nfileclose(7);");
    ASSERT_EQ(o.status, 0) << o.error;
    EXPECT_EQ(o.r, "OK");
    EXPECT_EQ(ReadFileBytes(dir.Join("OUT.TXT")), "hello\n");
}

TEST_F(BuiltinTest, FileBuiltinsReportBadHandlesAndCounts)
{
    // Handles 0 and 33 are just outside the range, 5 is inside but not open. In filerecread(1,
    // "x") handle 1 is not open either, yet the message is about P2, so the receiver is checked
    // first. A wrong argument count is a RUNTIME error, while a file that cannot be opened just
    // gives "0".
    const BuiltinCase cases[] = {
        {"r = filerecread(0, t);", "", "", "", "RUNTIME: P1 is not a valid file handle"},
        {"r = filerecread(33, t);", "", "", "", "RUNTIME: P1 is not a valid file handle"},
        {"r = filerecread(1, \"x\");", "", "", "", "RUNTIME: P2 must be a VAR"},
        {"r = filerecwrite(5, \"x\");", "", "", "", "RUNTIME: P1 is not a valid file handle"},
        {"r = fileopen(\"x\");", "", "", "", "RUNTIME: two parameters required, P1=file-name, P2=open-mode"},
        {"fileclose();", "", "", "", "RUNTIME: one parameter required, P1=file-handle"},
        {"r = filerecread(1);", "", "", "",
         "RUNTIME: two parameters required, P1=file-handle, P2=record-receiver-buf"},
        {"r = filerecwrite(1);", "", "", "", "RUNTIME: two parameters required, P1=file-handle, P2=record"},
        {"r = filedelete();", "", "", "", "RUNTIME: one parameter required, P1=file-spec"},
        {"r = fileexist();", "", "", "", "RUNTIME: one parameter required, P1=file-spec"},
        {"r = fileisdir();", "", "", "", "RUNTIME: one parameter required, P1=file-spec"},
        {"fileprint();", "", "", "", "RUNTIME: one parameter required, P1=file-name"},
        {"r = filecopy(\"a\");", "", "", "",
         "RUNTIME: two parameters required, P1=source-file-name, P2=target-file-name"},
        {"r = fileopen(\"\", \"r\");", "", "0", "", ""},
        {"r = fileopen(\"NOSUCH.TXT\", \"r\");", "", "0", "", ""},
    };
    CheckAll(cases, std::size(cases));
}

TEST_F(BuiltinTest, ExistDeleteAndIsDir)
{
    Write("GONE.TXT", "x");
    std::string sub = dir.MakeDir("SUB");
    // The rows depend on their order: GONE.TXT is found, deleted and then missing. Deleting a file
    // that never existed is also "OK". fileexist accepts a folder and a relative name, but
    // fileisdir("SUB") is FALSE although the folder exists; the full path below gives TRUE.
    const BuiltinCase cases[] = {
        {"r = fileexist(\"GONE.TXT\");", "", "TRUE", "", ""},
        {"r = fileexist(\"SUB\");", "", "TRUE", "", ""},
        {"r = fileexist(\"\");", "", "FALSE", "", ""},
        {"r = filedelete(\"GONE.TXT\");", "", "OK", "", ""},
        {"r = fileexist(\"GONE.TXT\");", "", "FALSE", "", ""},
        {"r = filedelete(\"NEVER.TXT\");", "", "OK", "", ""},
        {"r = fileisdir(\"SUB\");", "", "FALSE", "", ""},
        {"r = fileisdir(\"\");", "", "FALSE", "", ""},
    };
    CheckAll(cases, std::size(cases));
    std::string escaped;
    // A backslash starts an escape in a macro string, so each one in the path is doubled before it
    // goes into the body.
    for (char c : sub)
        escaped += c == '\\' ? std::string("\\\\") : std::string(1, c);
    BuiltinOutcome o = RunBody("r = fileisdir(\"" + escaped + "\");");
    EXPECT_EQ(o.r, "TRUE");
}

TEST_F(BuiltinTest, FilecopyOfAFileIntoAFolderAndOfAWildcardSet)
{
    std::string src = dir.MakeDir("SRC");
    std::string dst = dir.MakeDir("DST");
    dir.Write("SRC\\A.C", "a");
    dir.Write("SRC\\B.C", "b");
    dir.Write("SRC\\C.H", "c");
    std::string escSrc = src;
    auto esc = [](std::string s) {
        std::string out;
        for (char c : s)
            out += c == '\\' ? std::string("\\\\") : std::string(1, c);
        return out;
    };
    // The target is an existing folder, so the copy goes into it under the source's own name.
    BuiltinOutcome o = RunBody("r = filecopy(\"" + esc(src + "\\A.C") + "\", \"" + esc(dst) + "\");");
    EXPECT_EQ(o.r, "OK") << o.error;
    EXPECT_EQ(ReadFileBytes(dst + "\\A.C"), "a");

    std::string dst2 = dir.MakeDir("DST2");
    o = RunBody("r = filecopy(\"" + esc(src + "\\*.C") + "\", \"" + esc(dst2) + "\");");
    EXPECT_EQ(o.r, "OK") << o.error;
    EXPECT_EQ(ReadFileBytes(dst2 + "\\A.C"), "a");
    EXPECT_EQ(ReadFileBytes(dst2 + "\\B.C"), "b");
    EXPECT_FALSE(PlatFileExists((dst2 + "\\C.H").c_str())) << "only the files the pattern names";

    // ONE.C is not a folder, and a set of files cannot go to a single name.
    o = RunBody("r = filecopy(\"" + esc(src + "\\*.C") + "\", \"" + esc(dst + "\\ONE.C") + "\");");
    EXPECT_NE(o.error.find("RUNTIME: not allowed to copy directory to file"), std::string::npos) << o.error;

    // No folder is known for relative names at this point, so a bare source is refused here and a
    // bare target in the next call.
    o = RunBody("r = filecopy(\"A.C\", \"" + esc(dst) + "\");");
    EXPECT_NE(o.error.find("RUNTIME: source-file-name must be fully qualified when edit/browse not active."),
              std::string::npos)
        << o.error;
    o = RunBody("r = filecopy(\"" + esc(src + "\\A.C") + "\", \"X.C\");");
    EXPECT_NE(o.error.find("RUNTIME: target-file-name must be fully qualified when edit/browse not active."),
              std::string::npos)
        << o.error;

    // With ZDSNPATH set, both bare names are resolved against that folder, and the call that
    // needed full paths before now works.
    VarSetValue(session, "ZDSNPATH", src.c_str());
    o = RunBody("r = filecopy(\"B.C\", \"COPY.C\");");
    EXPECT_EQ(o.r, "OK") << o.error;
    EXPECT_EQ(ReadFileBytes(src + "\\COPY.C"), "b");
}

// A folder goes through the file list's tree copy: never into itself, no
// dot-files, existing files kept unless ZCOPY.OVERWRITE says otherwise.
TEST_F(BuiltinTest, FilecopyOfAFolderUsesTheTreeCopyWithItsProtections)
{
    auto esc = [](std::string s) {
        std::string out;
        for (char c : s)
            out += c == '\\' ? std::string("\\\\") : std::string(1, c);
        return out;
    };
    // Each file tests one rule: A.C collides with a file in the target, SUB\B.C shows that
    // subfolders are followed, and .hidden must be left out.
    std::string src = dir.MakeDir("TREE");
    dir.MakeDir("TREE\\SUB");
    dir.Write("TREE\\A.C", "new a");
    dir.Write("TREE\\SUB\\B.C", "new b");
    dir.Write("TREE\\.hidden", "dot");
    auto copy = [&](const std::string& from, const std::string& to) {
        return RunBody("r = filecopy(\"" + esc(from) + "\", \"" + esc(to) + "\");");
    };

    // A RUNTIME error, like the copy of a set onto a file: the macro ends
    // there, with the message in errmsg.txt.
    BuiltinOutcome o = copy(src, src + "\\SUB");
    EXPECT_NE(o.status, 0);
    // The run ended inside filecopy, so the assignment to r never happened.
    EXPECT_EQ(o.r, "");
    EXPECT_NE(o.error.find("RUNTIME: not allowed to copy directory into itself or its own subdirectory"),
              std::string::npos)
        << o.error;
    EXPECT_FALSE(PlatIsDirectory((src + "\\SUB\\SUB").c_str()));

    std::string dst = dir.MakeDir("OUT");
    dir.Write("OUT\\A.C", "old a");
    // Here the refusal is an ordinary result: r becomes "ERROR" with a message on the front end,
    // and the macro is not ended.
    VarSetValue(session, "ZCOPY.OVERWRITE", "FALSE");
    fe.Clear();
    o = copy(src, dst);
    EXPECT_EQ(o.r, "ERROR");
    EXPECT_EQ(ReadFileBytes(dst + "\\A.C"), "old a") << "an existing file is kept";
    EXPECT_NE(fe.LastMessage().find("COPY"), std::string::npos) << fe.LastMessage();

    VarSetValue(session, "ZCOPY.OVERWRITE", "TRUE");
    // Same source and target as before, so only the changed setting can explain the new outcome.
    o = copy(src, dst);
    EXPECT_EQ(o.r, "OK") << o.error;
    EXPECT_EQ(ReadFileBytes(dst + "\\A.C"), "new a");
    EXPECT_EQ(ReadFileBytes(dst + "\\SUB\\B.C"), "new b");
    EXPECT_FALSE(PlatFileExists((dst + "\\.hidden").c_str())) << "dot-files stay behind";

    // A wild card whose folder holds the target: the folder is not copied
    // into itself either.
    o = copy(src + "\\*", src + "\\SUB");
    EXPECT_EQ(o.r, "ERROR");
    EXPECT_FALSE(PlatIsDirectory((src + "\\SUB\\SUB").c_str()));
}

TEST_F(BuiltinTest, FileprintNeverRunsTheNameAsCommands)
{
    Write("P.TXT", "print me\n");
    // ZPRNSTYLE names the style and ZPATH.PRINTSTYLES the folder that holds it, so both variables
    // have to match this file.
    Write("T.pstl", "TopMarg=0\nLeftMarg=0\n");
    VarSetValue(session, "ZPATH.PRINTSTYLES", dir.path().c_str());
    VarSetValue(session, "ZPRNSTYLE", "T");
    RecordedPrint record;
    // The fake front end keeps only a pointer; the printed pages are collected in this local
    // record.
    fe.printRecord = &record;
    fe.printerReady = true;
    // The first name has commands attached after semicolons, which a command line would split and
    // run. It has to be taken as one file name, and as no such file exists it prints nothing; the
    // single recorded page comes from the second call.
    BuiltinOutcome o = RunBody("fileprint(\"P.TXT;end;exit\");\nfileprint(\"P.TXT\");");
    ASSERT_EQ(o.status, 0) << o.error;
    EXPECT_TRUE(fe.commands.empty()) << "no command line was built";
    ASSERT_EQ(record.pages.size(), 1u) << fe.LastMessage();
    EXPECT_EQ(record.pages[0], std::vector<std::string>{"print me"});
    EXPECT_EQ(ReadFileBytes(dir.Join("P.TXT")), "print me\n");
}

} // namespace
