/*
 * Runs FileScanRun on scratch files of known bytes and compares the counts it leaves in session
 * variables with the expected text. A test writes its file, scans it and reads the results back by
 * name through Var, so the formatting of the numbers is checked along with the counting. A file
 * that cannot be opened and the variable names used after Use3270 have tests of their own.
 */
#include "filelist/file_scan.h"

#include <gtest/gtest.h>

#include <string>

#include "core/variables.h"
#include "support/fake_front_end.h"
#include "support/test_files.h"

namespace {

class FileScanTest : public SessionTest {
protected:
    ScratchDir dir;
    std::string Var(const std::string& name) { return VarGetValue(session, name.c_str()); }
};

TEST_F(FileScanTest, CountsByByteKind)
{
    struct Case {
        const char* name;
        // A std::string, because one case holds a zero byte and needs its explicit length of 5 to
        // keep the bytes after it.
        std::string bytes;
        // MaxRecLen, Records, Bytes, TAB, FF, LF, CRLF, NonData, XZero, EOF
        const char* expected[10];
    };
    // MaxRecLen takes in a CR but not the LF, and Records counts line ends, so the tail "bc" adds
    // no record.
    const Case cases[] = {
        {"a CR LF bc", std::string("a\r\nbc"), {"2", "1", "5", "0", "0", "0", "1", "0", "0", "0"}},
        {"zero and end-of-file bytes", std::string("a\0b\x1a\n", 5), {"3", "1", "5", "0", "0", "1", "0", "0", "1", "1"}},
        {"a lone CR counts only in the length", std::string("ab\rcd\n"), {"5", "1", "6", "0", "0", "1", "0", "0", "0", "0"}},
        {"tabs and form feeds do not grow a record", std::string("\t\t\fxy\r\n\x01\x7f\xff"),
         {"3", "1", "10", "2", "1", "0", "1", "1", "0", "0"}},
        {"empty", std::string(), {"0", "0", "0", "0", "0", "0", "0", "0", "0", "0"}},
    };
    const char* fields[] = {"MaxRecLen", "Records", "Bytes", "TAB", "FF", "LF", "CRLF", "NonData", "XZero", "EOF"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = dir.Write("scan.bin", c.bytes);
        EXPECT_EQ(FileScanRun(session, path.c_str()), 0);
        EXPECT_EQ(Var("FileScan.Filespec"), path);
        for (int i = 0; i < 10; i++)
            EXPECT_EQ(Var(std::string("FileScan.") + fields[i]), c.expected[i]) << fields[i];
    }
}

TEST_F(FileScanTest, LargeCountsAcrossBlocksHaveThousandsSeparators)
{
    // 3000 records of "abcdefghi" CR LF: 33,000 bytes, the CR LF pairs split
    // across the 1024-byte blocks more than once.
    std::string bytes;
    for (int i = 0; i < 3000; i++)
        bytes += "abcdefghi\r\n";
    std::string path = dir.Write("big.txt", bytes);
    EXPECT_EQ(FileScanRun(session, path.c_str()), 0);
    EXPECT_EQ(Var("FileScan.Bytes"), "33,000");
    EXPECT_EQ(Var("FileScan.Records"), "3,000");
    EXPECT_EQ(Var("FileScan.CRLF"), "3,000");
    // A pair cut by a block end must not count as an LF: the CR at 930 * 11 + 9 = 10239 is the
    // last byte of the tenth block.
    EXPECT_EQ(Var("FileScan.LF"), "0");
    // Nine letters and the CR.
    EXPECT_EQ(Var("FileScan.MaxRecLen"), "10");
}

TEST_F(FileScanTest, MissingFileIsReported)
{
    std::string path = dir.Join("none.txt");
    EXPECT_EQ(FileScanRun(session, path.c_str()), -1);
    EXPECT_EQ(fe.LastMessage(), "Could not open file '" + path + "' for scan.");
    EXPECT_EQ(fe.messages.back().beep, 2);
}

TEST_F(FileScanTest, Ryx3270ResultsGoToItsOwnVariables)
{
    Use3270();
    std::string path = dir.Write("s.txt", "ab\n");
    EXPECT_EQ(FileScanRun(session, path.c_str()), 0);
    EXPECT_EQ(Var("FsResult.Records"), "1");
    EXPECT_EQ(Var("FsResult.Filespec"), path);
}

} // namespace
