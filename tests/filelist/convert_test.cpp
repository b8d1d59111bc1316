// CONVERT: every converter byte for byte in both directions, the failures
// (which never leave a file under the new name, nor touch the old one), the
// refusal to write over the input, and ConvertRun from the ZCONVERT answers.
#include "filelist/convert.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/code_pages.h"
#include "core/memory.h"
#include "core/platform.h"
#include "core/session.h"
#include "core/variables.h"
#include "support/fake_front_end.h"
#include "support/test_files.h"

namespace {

// Runs the converters on files in a scratch folder and compares what ends up on disk. A test
// writes its input with dir.Write, then either calls a converter directly or fills the ZCONVERT
// variables and calls ConvertRun, which picks the converter itself. The fake front end supplies
// the answers queued in askAnswers and records questions and messages, so a test has to queue an
// answer before the call that asks. Converters return 0 when the new file is written and -1 when
// they refuse, fail or are cancelled.
class ConvertTest : public ::testing::Test {
protected:
    FakeFrontEnd fe;
    Session* session = nullptr;
    ScratchDir dir;

    void SetUp() override
    {
        session = SessionCreate(PROGRAM_GUI, &fe);
        // A fatal failure here makes GoogleTest skip the test body, so no test goes on with a null
        // session.
        ASSERT_NE(session, nullptr);
        XlateResetForTests();
    }
    void TearDown() override { MemFree(session); }

    void Set(const char* name, const std::string& value) { VarSetValue(session, name, value.c_str()); }
    // Nothing but the named files is left in the folder.
    std::vector<std::string> Files() const
    {
        std::vector<std::string> names;
        PlatDirEntry e;
        PlatDirScan* scan = PlatDirFirst((dir.path() + "\\*").c_str(), &e);
        // PlatDirFirst has already filled the first entry, so the body runs once before
        // PlatDirNext is called. A null scan skips the loop and gives an empty list. Names come in
        // scan order, unsorted, so a caller expecting several files would have to sort them.
        for (bool more = scan != nullptr; more; more = PlatDirNext(scan, &e))
            if ((e.attributes & PLAT_ATTR_DIRECTORY) == 0)
                names.push_back(e.name);
        if (scan != nullptr)
            PlatDirClose(scan);
        return names;
    }
};

using Converter = int (*)(Session*, const char*, const char*);

struct ByteCase {
    const char* title;
    // A plain function pointer, so the lambdas in the tables cannot capture anything. Lengths,
    // terminators and code numbers that differ by row are written inside each lambda.
    Converter convert;
    std::string input, output;
};

const std::vector<ByteCase> kByteCases = {
    {"CR LF to LF", [](Session* s, const char* o, const char* n) { return ConvCrlfToLf(s, o, n, CONV_MAX_RECORD); },
     "ab\r\n\r\ncd\r\n", "ab\n\ncd\n"},
    {"CR LF to LF: a last line without its end gets LF", [](Session* s, const char* o, const char* n) {
         return ConvCrlfToLf(s, o, n, CONV_MAX_RECORD);
     },
     "ab\r\ncd", "ab\ncd\n"},
    {"CR LF to LF: a lone CR is dropped", [](Session* s, const char* o, const char* n) {
         return ConvCrlfToLf(s, o, n, CONV_MAX_RECORD);
     },
     "a\rb\r\n", "ab\n"},
    {"LF to CR LF", [](Session* s, const char* o, const char* n) { return ConvLfToCrlf(s, o, n, CONV_MAX_RECORD); },
     "ab\n\ncd\n", "ab\r\n\r\ncd\r\n"},
    {"LF to CR LF of a CR LF file keeps the CRs", [](Session* s, const char* o, const char* n) {
         // The converter puts a CR before each LF without looking at the byte in front of it, so
         // running it on a file that already has CR LF doubles the CR.
         return ConvLfToCrlf(s, o, n, CONV_MAX_RECORD);
     },
     "ab\r\n", "ab\r\r\n"},
    {"V to F pads to the record length", [](Session* s, const char* o, const char* n) {
         // With length 10, "abc" gets 7 blanks, the ten-digit line gets none, and "z" gets 9
         // although no terminator follows it: 30 bytes in all. The input mixes CR LF and LF, and
         // both end a record.
         return ConvVariableToFixed(s, o, n, CONV_MAX_RECORD, 10);
     },
     "abc\r\n1234567890\nz", "abc       1234567890z         "},
    {"F to V removes trailing blanks", [](Session* s, const char* o, const char* n) {
         // The 11 bytes are cut into records of 5: "ABC  ", five blanks, and a short "x". The
         // blank record loses all its bytes but still leaves an empty line.
         return ConvFixedToVariable(s, o, n, "\r\n", 5, true);
     },
     "ABC       x", "ABC\r\n\r\nx\r\n"},
    {"F to V keeps them when asked", [](Session* s, const char* o, const char* n) {
         return ConvFixedToVariable(s, o, n, "\r\n", 5, false);
     },
     "ABC  ", "ABC  \r\n"},
    {"F 8 to F 6 cuts", [](Session* s, const char* o, const char* n) { return ConvFixedLength(s, o, n, 8, 6); },
     "12345678abcdefgh", "123456abcdef"},
    {"F 4 to F 6 pads, a short last record too", [](Session* s, const char* o, const char* n) {
         // Six bytes make one full record of 4 and a rest of 2. The first gets 2 blanks and the
         // rest gets 4, so both come out 6 long.
         return ConvFixedLength(s, o, n, 4, 6);
     },
     "1234ab", "1234  ab    "},
    {"EBCDIC to ISO-8859", [](Session* s, const char* o, const char* n) { return ConvCharset(s, o, n, 3); },
     "\xC1\xC2\x40\xF1\x0A", "AB 1\n"},
    {"ISO-8859 to EBCDIC", [](Session* s, const char* o, const char* n) { return ConvCharset(s, o, n, 4); },
     "AB 1\n", "\xC1\xC2\x40\xF1\x0A"},
    {"EBCDIC to IBM-PC", [](Session* s, const char* o, const char* n) { return ConvCharset(s, o, n, 1); },
     "\x81\x5A", "a!"},
    {"IBM-PC to EBCDIC", [](Session* s, const char* o, const char* n) { return ConvCharset(s, o, n, 2); }, "a!",
     "\x81\x5A"},
    {"ISO-8859 to IBM-PC", [](Session* s, const char* o, const char* n) { return ConvCharset(s, o, n, 6); },
     "\xE9x", "\x82x"},
    {"IBM-PC to ISO-8859", [](Session* s, const char* o, const char* n) { return ConvCharset(s, o, n, 5); },
     "\x82x", "\xE9x"},
};

TEST_F(ConvertTest, EachConverterWritesTheExactBytes)
{
    // Changing a fixed length asks for confirmation, and two rows do that (8 to 6 and 4 to 6). The
    // OK answers let them go through.
    fe.askAnswers.assign(4, ANSWER_OK);
    for (const ByteCase& c : kByteCases) {
        SCOPED_TRACE(c.title);
        const std::string oldPath = dir.Write("old.dat", c.input);
        const std::string newPath = dir.Join("new.dat");
        // The rows share one output name. Without the delete, a converter that wrote nothing could
        // be judged by the file an earlier row left.
        PlatFileDelete(newPath.c_str());
        fe.Clear();
        EXPECT_EQ(c.convert(session, oldPath.c_str(), newPath.c_str()), 0) << fe.LastMessage();
        EXPECT_EQ(ReadFileBytes(newPath), c.output);
        EXPECT_EQ(ReadFileBytes(oldPath), c.input) << "the old file is untouched";
    }
}

TEST_F(ConvertTest, TextComesBackFromEbcdicUnchanged)
{
    const std::string text = "Hello, World 0123456789 (x+y)*z = [a];\r\n";
    const int pairs[][2] = {{CONV_ISO_TO_EBCDIC, CONV_EBCDIC_TO_ISO}, {CONV_PC_TO_EBCDIC, CONV_EBCDIC_TO_PC}};
    for (const auto& pair : pairs) {
        SCOPED_TRACE(pair[0]);
        const std::string a = dir.Write("text.txt", text);
        const std::string b = dir.Join("ebcdic.dat"), c = dir.Join("back.txt");
        PlatFileDelete(b.c_str());
        PlatFileDelete(c.c_str());
        ASSERT_EQ(ConvCharset(session, a.c_str(), b.c_str(), pair[0]), 0);
        // Guards the round trip: a conversion that only copied the bytes would also give the text
        // back at the end.
        EXPECT_NE(ReadFileBytes(b), text);
        ASSERT_EQ(ConvCharset(session, b.c_str(), c.c_str(), pair[1]), 0);
        EXPECT_EQ(ReadFileBytes(c), text);
    }
}

TEST_F(ConvertTest, CodesWithoutAnIsoCounterpartAreWarnedAboutOnce)
{
    // The input is 5003 bytes long with one code repeated 5000 times, so warning at each
    // occurrence would push the count far above one.
    const std::string oldPath = dir.Write("e.dat", std::string("\x20\x21\xC1", 3) + std::string(5000, '\x22'));
    ASSERT_EQ(ConvCharset(session, oldPath.c_str(), dir.Join("i.dat").c_str(), CONV_EBCDIC_TO_ISO), 0);
    int warnings = 0;
    for (const RecordedMessage& m : fe.messages)
        warnings += m.text.find(oldPath) != std::string::npos ? 1 : 0;
    EXPECT_EQ(warnings, 1);
}

TEST_F(ConvertTest, FailuresLeaveNoNewFileAndTheOldOneUntouched)
{
    struct Case {
        const char* title;
        Converter convert;
        std::string input;
        const char* message;
    };
    const Case cases[] = {
        {"a CR LF record past the maximum", [](Session* s, const char* o, const char* n) {
             // The short record "ok" comes first and is valid, so the failure happens after there
             // is something to write. That is the case where a partial file could be left behind.
             return ConvCrlfToLf(s, o, n, CONV_MAX_RECORD);
         },
         "ok\r\n" + std::string(5000, 'x') + "\r\n",
         "Did not find specified record terminator within first max record length."},
        {"a V line longer than the F record", [](Session* s, const char* o, const char* n) {
             // "abc" fits the length of 10, while the second line has 11 bytes, one too many. It
             // must fail rather than be cut.
             return ConvVariableToFixed(s, o, n, CONV_MAX_RECORD, 10);
         },
         "abc\n12345678901\n",
         "RECFM=V input record is longer than specified output record length, can not continue."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        const std::string oldPath = dir.Write("old.txt", c.input);
        const std::string newPath = dir.Join("new.txt");
        fe.Clear();
        EXPECT_EQ(c.convert(session, oldPath.c_str(), newPath.c_str()), -1);
        EXPECT_EQ(fe.LastMessage(), c.message);
        EXPECT_EQ(fe.messages.back().popup, 1);
        EXPECT_EQ(fe.messages.back().beep, 2);
        EXPECT_FALSE(PlatFileExists(newPath.c_str())) << "nothing half-written under the new name";
        // Listing the folder finds leftovers under names the test does not know. old.txt is
        // rewritten under the same name for each case, so the expected list stays the same.
        EXPECT_EQ(Files(), std::vector<std::string>{"old.txt"}) << "and no temporary file left";
        EXPECT_EQ(ReadFileBytes(oldPath), c.input);
    }
}

TEST_F(ConvertTest, AFailedConversionKeepsAnExistingFileOfTheNewName)
{
    const std::string oldPath = dir.Write("v.txt", "12345678901\n");
    const std::string newPath = dir.Write("f.dat", "what was there");
    EXPECT_EQ(ConvVariableToFixed(session, oldPath.c_str(), newPath.c_str(), 0, 10, kConvRulesPanel), -1);
    EXPECT_EQ(ReadFileBytes(newPath), "what was there");
    // At length 11 the same line fits exactly and needs no blanks. The result is shorter than the
    // 14 bytes it replaces, so a remaining tail of the old content would show.
    EXPECT_EQ(ConvVariableToFixed(session, oldPath.c_str(), newPath.c_str(), 0, 11, kConvRulesPanel), 0);
    EXPECT_EQ(ReadFileBytes(newPath), "12345678901") << "a conversion that passes replaces it";
}

TEST_F(ConvertTest, TheNewFileMayNotBeTheOldFile)
{
    const std::string input = "a\r\nb\r\n";
    const std::string oldPath = dir.Write("same.txt", input);
    // The same file spelled three ways: identical, with "." and other letter case, and through a
    // folder "sub" that the test never creates. Comparing the two names as plain strings would
    // catch just the first.
    for (const std::string& target : {oldPath, dir.path() + "\\.\\SAME.TXT", dir.path() + "\\sub\\..\\Same.txt"}) {
        SCOPED_TRACE(target);
        fe.Clear();
        EXPECT_EQ(ConvCrlfToLf(session, oldPath.c_str(), target.c_str(), CONV_MAX_RECORD), -1);
        EXPECT_EQ(fe.LastMessage(), "New file must be different than old file");
        // Opening the target for writing before the check would already have emptied the input.
        EXPECT_EQ(ReadFileBytes(oldPath), input);
    }
    EXPECT_EQ(Files(), std::vector<std::string>{"same.txt"});
}

TEST_F(ConvertTest, ChangingTheFixedLengthAsksFirstAndCancelWritesNothing)
{
    // 160 bytes are two records of 80.
    const std::string oldPath = dir.Write("f80.dat", std::string(160, 'x'));
    const std::string newPath = dir.Join("f72.dat");
    fe.askAnswers.push_back(ANSWER_CANCEL);
    EXPECT_EQ(ConvFixedLength(session, oldPath.c_str(), newPath.c_str(), 80, 72), -1);
    // Must be fatal, because the next check reads questions[0].
    ASSERT_EQ(fe.questions.size(), 1u);
    EXPECT_NE(fe.questions[0].find("Conversion will truncate output records to new shorter length, OK to proceed?"),
              std::string::npos);
    EXPECT_FALSE(PlatFileExists(newPath.c_str()));
    fe.askAnswers.push_back(ANSWER_OK);
    // Going from 72 to 80 lengthens the records, so the question speaks of padding instead of
    // truncating. The question list was not cleared, hence back() for the newest one.
    EXPECT_EQ(ConvFixedLength(session, oldPath.c_str(), newPath.c_str(), 72, 80), 0);
    EXPECT_NE(fe.questions.back().find("Conversion will pad output records with blanks to new longer length"),
              std::string::npos);
}

TEST_F(ConvertTest, WriteRecordWritesTheDataAndThenTheTerminator)
{
    const std::string path = dir.Join("rec.dat");
    // Binary mode keeps the C library from turning LF into CR LF, which would spoil the byte
    // comparison.
    FILE* f = PlatFileOpenShared(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    // The last argument limits the data: 3 of the 6 characters are written, then the terminator.
    EXPECT_EQ(ConvWriteRecord("abcdef", "\r\n", f, 3), 0);
    // Zero length with a null terminator writes nothing and still counts as success.
    EXPECT_EQ(ConvWriteRecord("zz", nullptr, f, 0), 0);
    EXPECT_EQ(ConvWriteRecord("q", "", f, 1), 0);
    // Closing flushes the buffered bytes; the file is read back right after.
    fclose(f);
    EXPECT_EQ(ReadFileBytes(path), "abc\r\nq");
    // A null file is reported as 1, not as the -1 the converters use.
    EXPECT_EQ(ConvWriteRecord("x", "\n", nullptr, 1), 1);
}

// --- ConvertRun -------------------------------------------------------------------

TEST_F(ConvertTest, RunChoosesTheConverterByTheAnswers)
{
    struct Case {
        const char* title;
        std::vector<std::pair<const char*, const char*>> answers;
        std::string input, output;
    };
    const Case cases[] = {
        {"character set",
         {{"ZCONVERT.MODE", "character set"}, {"ZCONVERT.CMODE", "EBCDIC to ASCII(ISO-8859)"}},
         "\xC1\xC2",
         "AB"},
        {"variable, CR+LF to LF",
         {{"ZCONVERT.MODE", "file format"}, {"ZCONVERT.RECFM", "VARIABLE"},
          {"ZCONVERT.VMODE", "CR+LF record terminators to LF"}},
         "a\r\nb",
         "a\nb\n"},
        {"variable to fixed",
         {{"ZCONVERT.MODE", "file format"}, {"ZCONVERT.RECFM", "VARIABLE"}, {"ZCONVERT.VMODE", "RECFM=V to RECFM=F"},
          {"ZCONVERT.NEWLRECL", "4"}},
         "a\nbb\n",
         "a   bb  "},
        {"fixed to variable",
         {{"ZCONVERT.MODE", "file format"}, {"ZCONVERT.RECFM", "FIXED"},
          {"ZCONVERT.FMODE", "Convert from RECFM=F to RECFM=V"}, {"ZCONVERT.LRECL", "4"},
          {"ZCONVERT.DELETETRAILING", "TRUE"}},
         "a   bb  ",
         "a\r\nbb\r\n"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        const std::string oldPath = dir.Write("in.dat", c.input);
        // ConvertRun refuses a new file that already exists, so each row needs its own name:
        // out1.dat, out2.dat and so on.
        const std::string newName = "out" + std::to_string(++n) + ".dat";
        Set("ZCONVERT.OLDFILE", oldPath);
        Set("ZCONVERT.NEWFILE", newName);
        // The rows share one session, so answers from earlier rows stay set. A row has to set
        // every answer its own path depends on, as the first three do not reset what they leave.
        for (const auto& [name, value] : c.answers)
            Set(name, value);
        fe.Clear();
        EXPECT_EQ(ConvertRun(session), 0) << fe.LastMessage();
        EXPECT_EQ(ReadFileBytes(dir.Join(newName)), c.output) << "a name without a path goes beside the old file";
        EXPECT_EQ(fe.LastMessage(), "File conversion complete, new file in " + dir.Join(newName));
    }
}

TEST_F(ConvertTest, RunRefusesAMissingOrExistingNewFile)
{
    const std::string oldPath = dir.Write("in.txt", "a\n");
    const std::string existing = dir.Write("there.txt", "keep");
    Set("ZCONVERT.OLDFILE", oldPath);
    Set("ZCONVERT.MODE", "file format");
    Set("ZCONVERT.RECFM", "VARIABLE");
    Set("ZCONVERT.VMODE", "LF record terminators to CR+LF");
    // The bare name is refused like the full path, so the check for an existing file is made after
    // the old file's folder has been added.
    const std::pair<std::string, const char*> cases[] = {
        {"", "New file name must be specified"},
        {"there.txt", "New file already exists."},
        {existing, "New file already exists."},
    };
    for (const auto& [name, message] : cases) {
        SCOPED_TRACE(name);
        Set("ZCONVERT.NEWFILE", name);
        fe.Clear();
        // ConvertRun is stricter here than the converters: called directly, ConvVariableToFixed
        // replaces an existing file.
        EXPECT_EQ(ConvertRun(session), -1);
        EXPECT_EQ(fe.LastMessage(), message);
    }
    EXPECT_EQ(ReadFileBytes(existing), "keep");
}

TEST_F(ConvertTest, RunOfACancelledLengthChangeGivesNoCompletion)
{
    // Two records of 8, to be cut to 4, which brings up the truncation question.
    const std::string oldPath = dir.Write("f.dat", std::string(16, 'x'));
    Set("ZCONVERT.OLDFILE", oldPath);
    Set("ZCONVERT.NEWFILE", "g.dat");
    Set("ZCONVERT.MODE", "file format");
    Set("ZCONVERT.RECFM", "FIXED");
    Set("ZCONVERT.FMODE", "Change fixed record length");
    Set("ZCONVERT.LRECL", "8");
    Set("ZCONVERT.NEWLRECL", "4");
    fe.askAnswers.push_back(ANSWER_CANCEL);
    EXPECT_EQ(ConvertRun(session), -1);
    // Cancel returns -1 like a failure, but it is the user's own choice, so neither an error nor
    // the completion message may appear.
    EXPECT_TRUE(fe.messages.empty()) << fe.LastMessage();
    EXPECT_FALSE(PlatFileExists(dir.Join("g.dat").c_str()));
}

} // namespace
