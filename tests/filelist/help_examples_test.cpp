// Every example of the file-list primary commands' help (help_fpcmd.txt)
// runs on a file list of a small folder and is accepted: no refusal (a
// message with the exclamation or hand beep), and the command word is not
// handed on whole to the global commands, as a word no list command knows
// would be. CHANGE, FIND and SEARCH keep the files that hold their string.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/front_end.h"
#include "core/variables.h"
#include "filelist/file_list.h"
#include "filelist/file_list_cmd.h"
#include "support/fake_front_end.h"
#include "support/help_examples.h"
#include "support/recording_printer.h"
#include "support/test_files.h"

namespace {

class HelpFileListExamplesTest : public SessionTest {
protected:
    ScratchDir dir;
    RecordedPrint printed;

    void SetUp() override
    {
        SessionTest::SetUp();
        const char* defaults[][2] = {
            {"ZFLIST.TYPE", "*.*"},          {"ZFLIST.DIRMASK", "*.*"},       {"ZFLIST.RECURS", "FALSE"},
            {"ZFLIST.SHOW.DIRS", "TRUE"},    {"ZFLIST.SHOW.FILES", "TRUE"},   {"ZFLIST.SHOW.HIDDEN", "FALSE"},
            {"ZFLIST.SHOW.SYSTEM", "FALSE"}, {"ZFLIST.EXTSEPARATE", "TRUE"},  {"ZFLIST.MAXWIDTHNAME", "30"},
            {"ZFLIST.MAXWIDTHEXT", "6"},     {"ZFLIST.MAXENTRIES", "30000"},  {"ZFLIST.SORT", "NAME ASCENDING"},
            {"ZFLIST.FORMAT.DATE", "USA"},   {"ZFLIST.INCLUDE.ACTION", "TRUE"}, {"ZFLIST.CONFIRMDELETE", "TRUE"},
        };
        for (auto& d : defaults)
            VarSetValue(session, d[0], d[1]);
        dir.MakeDir("TEMP");
        dir.MakeDir("SRC");
        const std::string src = dir.Join("SRC");
        dir.Write("SRC\\PAYROLL.CBL", "       CALL \"DATEPGM\" USING WS-DATE.\r\n       COPY OLDLIB.\r\n");
        dir.Write("SRC\\INVOICE.TXT", "Invoice 17\r\n");
        dir.Write("SRC\\DATES.CPY", "       01  WS-DATE PIC X(8).\r\n");
        dir.Write("SRC\\TOTALS.CPY", "       01  WS-TOTAL PIC 9(8).\r\n");
        VarSetValue(session, "ZFLIST.PATH", src.c_str());
        // PRINTLIST prints as on a user's printer, with a shipped style.
        VarSetValue(session, "ZPATH.PRINTSTYLES", ShippedProfilesFolder().c_str());
        VarSetValue(session, "ZPRNSTYLE", "DEFAULT");
        fe.printRecord = &printed;
        fe.printerReady = true;
    }

    void TearDown() override
    {
        FileListsDestroyAll(session);
        SessionTest::TearDown();
    }

    // The example's file names moved into the scratch folder.
    std::string Localised(std::string command)
    {
        const std::string drive = "C:\\";
        for (size_t at = command.find(drive); at != std::string::npos; at = command.find(drive, at)) {
            command.replace(at, drive.size(), dir.path() + "\\");
            at += dir.path().size() + 1;
        }
        return command;
    }

    std::string Refusals()
    {
        std::string out;
        for (const RecordedMessage& m : fe.messages)
            if (m.beep >= BEEP_EXCLAMATION)
                out += m.text + "\n";
        return out;
    }

    // The files the list shows, separated by blanks.
    std::string Files()
    {
        std::string out;
        FileListRec* rec = FileListStackTop(session);
        for (DirEntry* e = rec != nullptr ? FileListFirstVisible(rec) : nullptr; e != nullptr;
             e = FileListNextVisible(rec, e))
            if (!e->isDirectory)
                out += (out.empty() ? "" : " ") + std::string(e->name);
        return out;
    }

    std::string HandedOn(const std::string& command)
    {
        for (const RecordedCommand& c : fe.commands)
            if (c.text == command)
                return c.text;
        return "";
    }
};

TEST_F(HelpFileListExamplesTest, EveryExampleIsAccepted)
{
    int run = 0;
    for (const HelpExample& ex : HelpExamples("help_fpcmd.txt")) {
        if (ex.intro.rfind("Example", 0) != 0)
            continue;
        for (const std::string& line : ex.lines) {
            if (line.empty())
                continue;
            // A fresh list of the source folder (PARENT moves the list up).
            FileListsDestroyAll(session);
            VarSetValue(session, "ZFLIST.PATH", dir.Join("SRC").c_str());
            ASSERT_EQ(FileListCreate(session, 1), 0);
            fe.Clear();
            fe.askAnswers.push_back(ANSWER_YES); // CHANGE asks before it changes every file
            const std::string command = Localised(line);
            FileListCommand(session, command.c_str());
            run++;
            EXPECT_EQ(Refusals(), "") << ex.Where() << ": " << line;
            EXPECT_EQ(HandedOn(command), "") << ex.Where() << ": " << line;
            // What the help says the searches leave in the list.
            const struct {
                const char* topic;
                const char* files;
            } kept[] = {{"CHANGE", "PAYROLL.CBL"}, {"FIND", "PAYROLL.CBL"}, {"SEARCH", "INVOICE.TXT"}};
            for (const auto& k : kept) {
                if (ex.topic == k.topic) {
                    EXPECT_EQ(Files(), k.files) << ex.Where() << ": " << line;
                }
            }
        }
    }
    EXPECT_GT(run, 20);
    // CHANGE changed the file it kept.
    EXPECT_NE(ReadFileBytes(dir.Join("SRC\\PAYROLL.CBL")).find("COPY NEWLIB."), std::string::npos);
}

} // namespace
