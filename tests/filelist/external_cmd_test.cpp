// SYSTEM: the option words, the work batch file, and real runs through
// Wine's command interpreter that leave a marker file.
#include "filelist/external_cmd.h"

#include <gtest/gtest.h>

#include <string>

#include "core/platform.h"
#include "core/session.h"
#include "core/variables.h"
#include "support/fake_front_end.h"
#include "support/test_files.h"

namespace {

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
        const std::string path = dir.Join("ryxtemp.bat");
        ASSERT_TRUE(XcmdWriteWorkFile(path.c_str(), c.command, c.batch));
        EXPECT_EQ(ReadFileBytes(path), c.content) << c.command;
    }
    EXPECT_FALSE(XcmdWriteWorkFile(dir.Join("no\\such\\folder\\x.bat").c_str(), "dir", false));
}

TEST_F(ExternalCmdTest, WorkFileSitsInTempAtTheInstallationDriveRoot)
{
    char path[PLAT_PATH_MAX];
    SessSetInstallRoot(session, "D:\\");
    ASSERT_TRUE(XcmdWorkFilePath(session, path, sizeof path));
    EXPECT_STREQ(path, "D:\\temp\\ryxtemp.bat");
    SessSetInstallRoot(session, "");
    EXPECT_FALSE(XcmdWorkFilePath(session, path, sizeof path));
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

} // namespace
