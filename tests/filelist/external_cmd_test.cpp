// SYSTEM: the option words, the work batch file, and real runs through
// Wine's command interpreter that leave a marker file.
#include "filelist/external_cmd.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/file_vars.h"
#include "core/platform.h"
#include "core/session.h"
#include "core/variables.h"
#include "support/fake_front_end.h"
#include "support/test_files.h"

namespace {

// The names of a folder's files that match a pattern such as "*.bat".
std::vector<std::string> ListDir(const std::string& folder, const char* pattern = "*")
{
    std::vector<std::string> names;
    PlatDirEntry entry;
    PlatDirScan* scan = PlatDirFirst((folder + "\\" + pattern).c_str(), &entry);
    for (bool more = scan != nullptr; more; more = PlatDirNext(scan, &entry))
        if ((entry.attributes & PLAT_ATTR_DIRECTORY) == 0)
            names.push_back(entry.name);
    PlatDirClose(scan);
    return names;
}

// Waits for a condition that an outside process brings about, for at most
// a generous while: the processes under Wine start slowly on a busy machine.
template <typename Condition>
bool Eventually(Condition condition)
{
    for (int i = 0; i < 600; i++) {
        if (condition())
            return true;
        PlatSleep(100);
    }
    return condition();
}

class ExternalCmdTest : public SessionTest {
protected:
    ScratchDir dir;
};

TEST_F(ExternalCmdTest, OptionWordsLeadTheOperand)
{
    struct Case {
        const char* operand;
        const char* options; // interp, stop, batch, suspend as T or F
        const char* command;
    };
    const Case cases[] = {
        {"dir", "TTFF", "dir"},
        {"nointerp nostop prog.exe a b", "FFFF", "prog.exe a b"},
        {"NOINTERP NOSTOP BATCH SUSPEND run", "FFTT", "run"},
        {"interp stop batch suspend x", "TTTT", "x"},
        {"suspend nosuspend x", "TTFF", "x"},
        {"nobatch   batch  run it", "TTTF", "run it"},
        // Only all lower or all upper case is an option word.
        {"Nostop dir", "TTFF", "Nostop dir"},
        // A word at the very end belongs to the command.
        {"stop", "TTFF", "stop"},
        {"nostop stop", "TFFF", "stop"},
        {"stopper x", "TTFF", "stopper x"},
    };
    for (const Case& c : cases) {
        XcmdOptions options;
        const char* command = XcmdOptionsParse(c.operand, &options);
        std::string flags;
        for (bool on : options.value)
            flags += on ? 'T' : 'F';
        EXPECT_EQ(flags, c.options) << c.operand;
        EXPECT_STREQ(command, c.command) << c.operand;
    }
}

TEST_F(ExternalCmdTest, WorkFileEchoesCallsAndPauses)
{
    struct Case {
        const char* command;
        bool batch;
        const char* content;
    };
    const Case cases[] = {
        {"dir", false, "@echo off\r\necho dir\r\ndir\r\n\r\npause\r\n"},
        {"make.bat all", true, "@echo off\r\necho make.bat all\r\ncall make.bat all\r\n\r\npause\r\n"},
        // The echo line shows the command; it does not run a part of it.
        {"a & b > c", false, "@echo off\r\necho a ^& b ^> c\r\na & b > c\r\n\r\npause\r\n"},
        // Inside quotes cmd takes the characters as they stand.
        {"type \"a&b.txt\" > c", false,
         "@echo off\r\necho type \"a&b.txt\" ^> c\r\ntype \"a&b.txt\" > c\r\n\r\npause\r\n"},
    };
    for (const Case& c : cases) {
        char path[PLAT_PATH_MAX];
        ASSERT_TRUE(XcmdWriteWorkFile(dir.path().c_str(), c.command, c.batch, path, sizeof path));
        EXPECT_EQ(ReadFileBytes(path), c.content) << c.command;
    }
    char path[PLAT_PATH_MAX];
    EXPECT_FALSE(XcmdWriteWorkFile(dir.Join("no\\such\\folder").c_str(), "dir", false, path, sizeof path));
}

// Every work file is a file of its own, made only under a new name: a
// second one never rewrites the first, nor a file that lay there before.
TEST_F(ExternalCmdTest, EachWorkFileHasANameOfItsOwn)
{
    const std::vector<std::string> before = ListDir(dir.path());
    std::set<std::string> names;
    for (int i = 0; i < 5; i++) {
        char path[PLAT_PATH_MAX];
        const std::string command = "echo run " + std::to_string(i);
        ASSERT_TRUE(XcmdWriteWorkFile(dir.path().c_str(), command.c_str(), false, path, sizeof path));
        const std::string name = std::string(path).substr(dir.path().size() + 1);
        EXPECT_EQ(name.rfind("ryxtemp", 0), 0u) << name;
        EXPECT_EQ(name.substr(name.size() - 4), ".bat") << name;
        EXPECT_NE(ReadFileBytes(path).find("\r\n" + command + "\r\n"), std::string::npos) << name;
        names.insert(name);
    }
    EXPECT_EQ(names.size(), 5u);
    EXPECT_EQ(ListDir(dir.path()).size(), before.size() + 5);
}

TEST_F(ExternalCmdTest, WorkFolderIsTempAtTheInstallationDriveRoot)
{
    char path[PLAT_PATH_MAX];
    SessSetInstallRoot(session, "D:\\");
    ASSERT_TRUE(XcmdWorkFolder(session, path, sizeof path));
    EXPECT_STREQ(path, "D:\\temp");
    SessSetInstallRoot(session, "");
    EXPECT_FALSE(XcmdWorkFolder(session, path, sizeof path));
}

TEST_F(ExternalCmdTest, RefusalsOfTheRunner)
{
    SessSetInstallRoot(session, "Q:\\");
    EXPECT_EQ(CmdXcmd(session, "dir"), -1);
    EXPECT_EQ(fe.LastMessage(), "Need directory 'Q:\\temp' for temporary work file, it does not exist.");
    EXPECT_EQ(CmdXcmd(session, "nointerp nostop Z:\\no\\such\\program.exe"), -1);
    EXPECT_EQ(fe.LastMessage(), "Unable to create process for external command.");
    EXPECT_EQ(fe.messages.back().popup, 1);
    EXPECT_EQ(fe.messages.back().beep, 2);
}

TEST_F(ExternalCmdTest, NoOperandAsksForTheDialog)
{
    EXPECT_EQ(CmdXcmd(session, "  "), 0);
    ASSERT_EQ(fe.commands.size(), 1u);
    EXPECT_EQ(fe.commands[0].text, "DIALOG XCMD");
    EXPECT_EQ(fe.commands[0].post, 1);
}

TEST_F(ExternalCmdTest, SuspendedRunsWriteTheirMarkerBeforeTheReturn)
{
    struct Case {
        std::string operand;
        std::string marker;
    };
    const std::string viaInterpreter = dir.Join("interp.txt");
    const std::string direct = dir.Join("direct.txt");
    const std::string substituted = dir.Join("subst.txt");
    VarSetValue(session, "ZDSNNAME", "NAMED");
    const Case cases[] = {
        {"nostop suspend echo marker> " + viaInterpreter, viaInterpreter},
        {"nointerp nostop suspend CMD.EXE /c echo direct> " + direct, direct},
        {"suspend nostop echo &zdsnname> " + substituted, substituted},
    };
    for (const Case& c : cases) {
        fe.Clear();
        EXPECT_EQ(CmdXcmd(session, c.operand.c_str()), 0) << fe.LastMessage();
        EXPECT_TRUE(PlatFileExists(c.marker.c_str())) << c.operand;
    }
    EXPECT_EQ(ReadFileBytes(viaInterpreter), "marker\r\n");
    EXPECT_EQ(ReadFileBytes(direct), "direct\r\n");
    // The name comes quoted, as every name given to the interpreter.
    EXPECT_EQ(ReadFileBytes(substituted).substr(0, 7), "\"NAMED\"");
}

// A file name holding the interpreter's command separators is passed as a
// name, not run as commands; a name that cannot be quoted is refused.
TEST_F(ExternalCmdTest, FileNamesNeverBecomeCommands)
{
    const std::string out = dir.Join("out.txt");
    const std::string made = dir.Join("PWNED");
    const std::string name = "a&mkdir " + made + "&.txt";
    VarSetValue(session, "ZDSN", name.c_str());
    EXPECT_EQ(CmdXcmd(session, ("suspend nostop echo &zdsn> " + out).c_str()), 0) << fe.LastMessage();
    EXPECT_FALSE(PlatIsDirectory(made.c_str())) << "the name ran as a command";
    EXPECT_EQ(ReadFileBytes(out), "\"" + name + "\"\r\n");

    fe.Clear();
    VarSetValue(session, "ZDSN", "100%COMSPEC%.txt");
    const std::string second = dir.Join("second.txt");
    EXPECT_EQ(CmdXcmd(session, ("suspend nostop echo &zdsn> " + second).c_str()), -1);
    EXPECT_FALSE(PlatFileExists(second.c_str()));
    EXPECT_EQ(fe.LastMessage(), "The name 100%COMSPEC%.txt holds a character (\", % or a control character) that can "
                                "not be passed safely to an external command; the command was not run.");
}

// Runs through work files, in a row and without waiting: each command runs
// once, from a file of its own, and every work file is gone when its run
// has ended. (One shared work file let the second command overwrite the
// first before the first interpreter had read it.)
TEST_F(ExternalCmdTest, RunsInARowEachRunTheirOwnCommand)
{
    ASSERT_TRUE(PlatIsDirectory("C:\\temp") || PlatMakeDirectory("C:\\temp"));
    SessSetInstallRoot(session, "C:\\RYX");
    const std::vector<std::string> before = ListDir("C:\\temp", "ryxtemp*");
    const char* words[] = {"first", "second", "third"};
    for (const char* word : words) {
        // The exit ends the interpreter before the pause that waits for a key.
        const std::string operand = std::string("echo ") + word + "> " + dir.Join(word) + ".txt& exit";
        EXPECT_EQ(CmdXcmd(session, operand.c_str()), 0) << fe.LastMessage();
    }
    EXPECT_TRUE(Eventually([&] { return ListDir("C:\\temp", "ryxtemp*") == before; }))
        << "work files left: " << ListDir("C:\\temp", "ryxtemp*").size();
    for (const char* word : words)
        EXPECT_EQ(ReadFileBytes(dir.Join(word) + ".txt"), std::string(word) + "\r\n") << word;

    // A run waited for has its work file removed before the command returns.
    const std::string marker = dir.Join("waited.txt");
    EXPECT_EQ(CmdXcmd(session, ("suspend echo waited> " + marker + "& exit").c_str()), 0) << fe.LastMessage();
    EXPECT_EQ(ReadFileBytes(marker), "waited\r\n");
    EXPECT_EQ(ListDir("C:\\temp", "ryxtemp*"), before);
}

// The program beside this test binary that writes back its arguments.
std::string ArgEcho()
{
    char own[PLAT_PATH_MAX];
    if (!PlatProgramPath(own, sizeof own))
        return "";
    std::string path = own;
    return path.substr(0, path.rfind('\\') + 1) + "arg_echo.exe";
}

// A real program that splits its command line by the C runtime's rules
// gets each word that holds names as one argument, with the names as they
// are: joined names, blanks and '&' in names, a word the user quoted, a
// folder that ends in a backslash; directly and through the interpreter.
TEST_F(ExternalCmdTest, AProgramReadsTheNamesBackAsTheyAre)
{
    const std::string echo = ArgEcho();
    ASSERT_TRUE(PlatFileExists(echo.c_str())) << echo;
    struct Case {
        const char* zdsn;
        const char* arguments;
        const char* read; // the arguments as the program got them, one a line
    };
    const Case cases[] = {
        {"C:\\SRC\\PAYROLL.cbl", "&zdsnpath\\&zdsnbase.c", "C:\\SRC\\PAYROLL.c\n"},
        {"C:\\My Src\\a&b c.cbl", "&zdsnpath\\&zdsnbase.c /Fo&zdsnbase.obj",
         "C:\\My Src\\a&b c.c\n/Foa&b c.obj\n"},
        {"C:\\My Src\\a&b c.cbl", "\"&zdsnpath\\&zdsnname\" -x", "C:\\My Src\\a&b c.cbl\n-x\n"},
        {"C:\\TOP.TXT", "&zdsnpath &zdsnname", "C:\\\nTOP.TXT\n"},
        {"C:\\W\\README", "&zdsnbase.&zdsnext plain", "README.\nplain\n"},
    };
    const char* ways[] = {"nointerp nostop suspend ", "nostop suspend "};
    int run = 0;
    for (const Case& c : cases) {
        for (const char* way : ways) {
            SetFileNameVars(session, c.zdsn);
            const std::string out = dir.Join("args" + std::to_string(++run) + ".txt");
            const std::string operand = std::string(way) + echo + " " + out + " " + c.arguments;
            fe.Clear();
            EXPECT_EQ(CmdXcmd(session, operand.c_str()), 0) << fe.LastMessage();
            EXPECT_EQ(ReadFileBytes(out), c.read) << way << c.arguments;
        }
    }
}

} // namespace
