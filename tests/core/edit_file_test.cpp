/*
 * Loads small files from a scratch folder, checks the lines, line numbers, messages and profile
 * values that result, then saves and compares the bytes on disk. Many tests run a table of cases
 * through one path: MakeProfile builds a profile, Load hands it to a task and runs the load,
 * Modify makes a change, and EditFileSave writes the file. Messages collect in the fake front end
 * and settings stay in the session, so loops clear or set again what an earlier case left behind.
 * Fault hooks, blocked file names and second handles on the same file provoke the failures, after
 * which the tests look at the file, its backup and the task's change count.
 */
#include "core/edit_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/code_pages.h"
#include "core/edit_task.h"
#include "core/file_profile.h"
#include "core/line_record.h"
#include "core/memory.h"
#include "core/messages.h"
#include "core/platform.h"
#include "core/session.h"
#include "core/variables.h"
#include "support/fake_front_end.h"
#include "support/test_files.h"

namespace {

// Text of the closing line once a file has been read to its end. A partly read virtual load does
// not show it yet, so its presence also tells that loading is finished.
const std::string kBottom = "*** Bottom of File ***";
// Takes the place of the bottom text when ESC stops a load. The line is of type LINE_BOTTOM in
// both cases, so the text tells the two apart.
const std::string kAborted = "*** File Load Aborted ***";

// Settings a case changes on the profile; the rest is a plain text profile:
// RECFM V, AUTO terminator, MaxRecLen 80, no TABs, folding long records.
struct ProfileSpec {
    // The case tables fill these fields with designated initialisers, for example {.maxRecLen =
    // 10, .tabsIn = 2}. C++ wants such names in declaration order, so moving a field here can stop
    // a table further down from compiling.
    int32_t recfm = RECFM_VARIABLE;
    int32_t eorType = EOR_AUTO;
    int32_t maxRecLen = 80;
    int32_t tabsIn = 0;
    int32_t tabsOut = 0;
    int32_t charsetFile = CHARSET_ISO8859;
    int32_t truncate = 0;
    int32_t stripBlanks = 0;
    int32_t padBlanks = 0;
    int32_t eofRead = 0;
    int32_t eofWrite = 0;
    int32_t autoIncrease = 0;
    int32_t autoNotify = 0;
};

std::string Repeat(char c, size_t n) { return std::string(n, c); }

std::string Lower(std::string s)
{
    // The step through unsigned char matters for bytes above 0x7F: where char is signed they would
    // reach tolower as negative values, for which its result is undefined.
    for (char& ch : s)
        ch = static_cast<char>(tolower(static_cast<unsigned char>(ch)));
    return s;
}

// Digits 0..9 over and over: a long record whose every column is visible.
std::string Digits(size_t n)
{
    std::string s;
    for (size_t i = 0; i < n; i++)
        s += static_cast<char>('0' + i % 10);
    return s;
}

// Fixture that owns each task opened through Load and the scratch folder its files live in. Tests
// work through the helpers below, so a task is freed even when an ASSERT leaves the test early.
class EditFileTest : public SessionTest {
protected:
    ScratchDir dir;
    // Folder where a profile changed by a load is written as <name>.fp. It lies inside the scratch
    // folder, so tests can read the written profile back.
    std::string profileDir;
    // Tasks in the order they were opened, failed loads included. EditFileClose in a test does not
    // take a task off this list; TearDown destroys it later.
    std::vector<EditTask*> tasks;

    void SetUp() override
    {
        // The base class goes first because the session it prepares is used two lines further
        // down.
        SessionTest::SetUp();
        profileDir = dir.MakeDir("profiles");
        VarSetValue(session, "ZPATH.FILEPROFILES", profileDir.c_str());
        // The translation state is not tied to a session, as the call takes none, so a test starts
        // by resetting it. Otherwise what an earlier EBCDIC load left could decide whether this
        // one gives a warning.
        XlateResetForTests();
    }
    void TearDown() override
    {
        // An ASSERT that fails returns from the test at once and can leave a fault hook armed.
        // Switching both hooks and the command runner off here keeps that from spoiling the tests
        // that follow.
        EditFileFailWritesAfterForTests(-1);
        PlatFaultStopAfter(-1);
        TaskSetCommandRunner(nullptr);
        // Tasks were allocated for the session, so they go before the base class takes the session
        // down.
        for (EditTask* t : tasks)
            TaskDestroy(t);
        SessionTest::TearDown();
    }

    // Builds a profile by hand from the settings of a case, without reading a profile file. Fields
    // that ProfileSpec does not have, such as charsetDisplay, offset or backup, are set by the
    // test on the returned profile before it loads the file.
    FileProfile* MakeProfile(const ProfileSpec& spec = {})
    {
        auto* p = static_cast<FileProfile*>(MemAlloc(sizeof(FileProfile)));
        strcpy(p->tag, "FILEPROF");
        // The name turns up in messages (\"file profile TEST\") and in the file TEST.fp that a
        // changed profile is written to; several tests compare both.
        strcpy(p->name, "TEST");
        p->recfm = spec.recfm;
        p->eorType = spec.eorType;
        // Starts as not sensed, so that the value a test finds in eorInUse after the load was put
        // there by the load.
        p->eorInUse = EOR_NOT_SENSED;
        p->maxRecLen = spec.maxRecLen;
        // The bounds span the whole record, columns 1 to MaxRecLen. A load that raises MaxRecLen
        // is expected to move the right one along.
        p->boundLeft = 1;
        p->boundRight = spec.maxRecLen;
        p->tabsIn = spec.tabsIn;
        p->tabsOut = spec.tabsOut;
        p->charsetFile = spec.charsetFile;
        p->truncate = spec.truncate;
        p->stripBlanks = spec.stripBlanks;
        p->padBlanks = spec.padBlanks;
        p->eofRead = spec.eofRead;
        p->eofWrite = spec.eofWrite;
        p->autoIncreaseRecLen = spec.autoIncrease;
        p->autoIncreaseNotify = spec.autoNotify;
        return p;
    }

    // Loads a file as TaskLoad does (top line, then the reader); the task
    // is freed with the fixture. The result of the load in *rc.
    EditTask* Load(const std::string& path, FileProfile* profile, int browse = 0, int* rc = nullptr)
    {
        EditTask* task = TaskAllocate(session, path.c_str(), browse);
        task->profile = profile;
        // Entered before the load runs, so a task whose load is refused is still destroyed in
        // TearDown.
        tasks.push_back(task);
        int result = TaskLoad(task);
        if (rc != nullptr)
            *rc = result;
        return task;
    }
    // Writes the bytes to a scratch file and loads them. The default name is reused by each call,
    // so a loop overwrites the file of the case before; tests that compare messages count on the
    // name f.txt.
    EditTask* LoadBytes(const std::string& bytes, const ProfileSpec& spec = {}, const std::string& name = "f.txt")
    {
        return Load(dir.Write(name, bytes), MakeProfile(spec));
    }

    // Collects the text of the data lines from top to bottom. The top and bottom lines are passed
    // over by LineIsData, so an empty file gives an empty vector.
    static std::vector<std::string> Data(const EditTask* task)
    {
        std::vector<std::string> out;
        for (LineRecord* l = TaskFirstLine(task); l != nullptr; l = LineBelow(l)) {
            // The length comes from the line and not from a terminating zero, so zero bytes inside
            // a record are kept. A line without text counts as an empty string, which holds as
            // long as its length is 0.
            if (LineIsData(l))
                out.emplace_back(LineGetText(l) != nullptr ? LineGetText(l) : "", LineGetLength(l));
        }
        return out;
    }
    // Line numbers of the same lines, in the same order, as Data returns. Tests compare the two to
    // see that folded pieces are numbered like lines of their own.
    static std::vector<int32_t> Numbers(const EditTask* task)
    {
        std::vector<int32_t> out;
        for (LineRecord* l = TaskFirstLine(task); l != nullptr; l = LineBelow(l)) {
            if (LineIsData(l))
                out.push_back(LineGetNumber(l));
        }
        return out;
    }
    static std::string LastText(const EditTask* task)
    {
        LineRecord* l = TaskLastLine(task);
        // A task without lines gives an empty string, which matches neither the bottom nor the
        // aborted text.
        return l != nullptr ? std::string(LineGetText(l), LineGetLength(l)) : "";
    }
    // Returns null when the task has no data line, as after opening an empty file; Modify does not
    // check for that.
    static LineRecord* FirstData(const EditTask* task)
    {
        for (LineRecord* l = TaskFirstLine(task); l != nullptr; l = LineBelow(l)) {
            if (LineIsData(l))
                return l;
        }
        return nullptr;
    }
    // Changes the first data line, as typing would, so a save has work.
    static void Modify(EditTask* task, const std::string& text)
    {
        // The task needs at least one data line here. Tests on a new, empty file append a line
        // themselves instead.
        LineRecord* l = FirstData(task);
        LineFreeText(task, l);
        LineSetText(task, l, text.c_str(), static_cast<int32_t>(text.size()));
        // Sets the count to 1 whatever it was before. Tests of a refused save compare with exactly
        // this 1 afterwards to see that the change is still marked as not saved.
        TaskSetLinesChanged(task, 1);
    }
    // True when the message was shown as a box with the given beep. The first message with the
    // same text decides: a later one with equal text and another beep is not looked at, so loops
    // that expect the same text again clear the front end first.
    bool Popup(const std::string& text, int beep) const
    {
        for (const auto& m : fe.messages) {
            if (m.text == text)
                return m.popup == 1 && m.beep == beep;
        }
        return false;
    }
    // Counterpart of Popup for messages shown on the message line (popup is 0). The text has to
    // match completely, including a line feed at its end.
    bool OnLine(const std::string& text, int beep) const
    {
        for (const auto& m : fe.messages) {
            if (m.text == text)
                return m.popup == 0 && m.beep == beep;
        }
        return false;
    }
    // The names a save of the file may take for its temporary, beside it.
    std::vector<std::string> TemporaryNames(const std::string& name) const
    {
        // For k.txt the names are k.txt.$ryx$, then k.txt.$ryx1$, k.txt.$ryx2$ and so on up to
        // EDITFILE_TEMP_NAMES - 1, so the vector has EDITFILE_TEMP_NAMES entries with the
        // unnumbered one at index 0.
        std::vector<std::string> names{dir.Join(name + ".$ryx$")};
        for (int n = 1; n < EDITFILE_TEMP_NAMES; n++)
            names.push_back(dir.Join(name + ".$ryx" + std::to_string(n) + "$"));
        return names;
    }
    // A folder under every one of them: the save finds no name to write to.
    void BlockTemporaries(const std::string& name)
    {
        for (const std::string& path : TemporaryNames(name))
            PlatMakeDirectory(path.c_str());
    }
    void UnblockTemporaries(const std::string& name)
    {
        // Has to name the same paths as BlockTemporaries, which is why both take them from
        // TemporaryNames. The folders are empty, so they can be removed directly.
        for (const std::string& path : TemporaryNames(name))
            PlatRemoveDirectory(path.c_str());
    }
    // Joins the names in the scratch folder, each followed by a semicolon. Tests search the result
    // for \".$ryx\" to see whether a save left a temporary of any number behind.
    std::string DirListing() const
    {
        std::string names;
        PlatDirEntry e;
        std::string pattern = dir.Join("*");
        if (PlatDirScan* scan = PlatDirFirst(pattern.c_str(), &e)) {
            // PlatDirFirst has already filled in the first entry, so the body runs before
            // PlatDirNext asks for another. When the scan cannot be opened the listing stays
            // empty.
            do {
                names += std::string(e.name) + ";";
            } while (PlatDirNext(scan, &e));
            PlatDirClose(scan);
        }
        return names;
    }
};

// --- Reading RECFM V ----------------------------------------------------------

TEST_F(EditFileTest, VariableRecordsAreCutAtTheirTerminator)
{
    // Example for sensing: in AB LF CD CR LF EF CR LF the first line end is a lone LF, so LF
    // counts for the whole file. The CRs in front of the later LFs then belong to the text, giving
    // \"AB\", \"CD\\r\" and \"EF\\r\".
    struct Case {
        const char* what;
        std::string bytes;
        int32_t eorType;
        int32_t stripBlanks;
        // With this set, a 0x1A where a record would begin ends the file; inside a record it stays
        // data. The literals are split after \\x1A because a hex escape takes in all hex digits
        // that follow, and \"\\x1ACD\" would be read as one character.
        int32_t eofRead;
        std::vector<std::string> lines;
        // Terminator in use after the load. It differs from eorType for AUTO, where the load
        // replaces it by what it found, or by CR LF when the file has no line end at all. ANY
        // stays ANY, as the file may mix both.
        int32_t sensed;
    } cases[] = {
        {"CRLF", "AB\r\nCD\r\n", EOR_CRLF, 0, 0, {"AB", "CD"}, EOR_CRLF},
        {"CRLF, last record unterminated", "AB\r\nCD", EOR_CRLF, 0, 0, {"AB", "CD"}, EOR_CRLF},
        {"CRLF keeps lone CR and LF", "A\rB\r\nC\nD\r\n", EOR_CRLF, 0, 0, {"A\rB", "C\nD"}, EOR_CRLF},
        {"LF keeps the CR in front", "AB\nCD\r\n", EOR_LF, 0, 0, {"AB", "CD\r"}, EOR_LF},
        {"ANY mixes both", "AB\r\nCD\nEF", EOR_ANY, 0, 0, {"AB", "CD", "EF"}, EOR_ANY},
        {"AUTO senses CRLF", "AB\r\nC\nD\r\n", EOR_AUTO, 0, 0, {"AB", "C\nD"}, EOR_CRLF},
        {"AUTO: a lone LF before the first CRLF", "AB\nCD\r\nEF\r\n", EOR_AUTO, 0, 0, {"AB", "CD\r", "EF\r"}, EOR_LF},
        {"AUTO: short file without terminator", "0123456789", EOR_AUTO, 0, 0, {"0123456789"}, EOR_CRLF},
        {"empty records", "\r\n\r\nX\r\n", EOR_CRLF, 0, 0, {"", "", "X"}, EOR_CRLF},
        {"EOF byte ends the file", "AB\r\n\x1A" "CD\r\nEF\r\n", EOR_CRLF, 0, 1, {"AB"}, EOR_CRLF},
        {"EOF byte inside a record is data", "A\x1A" "B\r\n", EOR_CRLF, 0, 1, {"A\x1A" "B"}, EOR_CRLF},
        {"EOF byte kept as a line", "AB\r\n\x1A", EOR_CRLF, 0, 0, {"AB", "\x1A"}, EOR_CRLF},
        {"strip blanks", "AB  \r\n  \r\n", EOR_CRLF, 1, 0, {"AB", ""}, EOR_CRLF},
        {"blanks kept", "AB  \r\n", EOR_CRLF, 0, 0, {"AB  "}, EOR_CRLF},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ProfileSpec spec;
        spec.eorType = c.eorType;
        spec.stripBlanks = c.stripBlanks;
        spec.eofRead = c.eofRead;
        EditTask* task = LoadBytes(c.bytes, spec);
        EXPECT_EQ(Data(task), c.lines);
        EXPECT_EQ(task->profile->eorInUse, c.sensed);
        EXPECT_EQ(LastText(task), kBottom);
        EXPECT_EQ(LineGetType(TaskLastLine(task)), LINE_BOTTOM);
        // Numbers are expected to run from 1 without a gap, for empty records too: the three lines
        // of the \"empty records\" case are 1, 2 and 3.
        std::vector<int32_t> numbers;
        for (size_t i = 1; i <= c.lines.size(); i++)
            numbers.push_back(static_cast<int32_t>(i));
        EXPECT_EQ(Numbers(task), numbers);
        EXPECT_EQ(TaskLineCount(task), static_cast<int32_t>(c.lines.size() + 2)); // with top and bottom
        EXPECT_TRUE(TaskLoadState(task));
        // Reading does not count as changing; a file just loaded has nothing to save.
        EXPECT_EQ(TaskLinesChanged(task), 0);
    }
}

TEST_F(EditFileTest, RecordsSpanningBufferReadsAreJoined)
{
    // Records of 100 bytes against a read buffer of 8192: many records, and
    // the terminator pair itself, cross the buffer boundary.
    std::string bytes;
    std::vector<std::string> lines;
    for (int i = 0; i < 300; i++) {
        // The letter after the digits runs from A to Z and starts over, so neighbouring records
        // differ and a record that is lost, doubled or joined wrongly shows in the comparison.
        std::string text = Digits(98) + static_cast<char>('A' + i % 26);
        lines.push_back(text);
        bytes += text + "\r\n";
    }
    ProfileSpec spec;
    // Wider than the 99 characters of a line, so nothing is folded and the load has no reason for
    // a message, which the last check relies on.
    spec.maxRecLen = 200;
    EditTask* task = LoadBytes(bytes, spec);
    EXPECT_EQ(Data(task), lines);
    EXPECT_EQ(fe.messages.size(), 0u);
}

// The file is read ahead in blocks of 256 KB: records of every length from
// 0 to 250 bytes, with a CR and its LF falling on either side of a block
// seam, are read as they stand in files of several blocks, whatever the
// terminator.
TEST_F(EditFileTest, RecordsAcrossReadAheadBlocksAreWhole)
{
    struct Case {
        const char* what;
        const char* terminator;
        int32_t eorType;
    } cases[] = {{"CR LF", "\r\n", EOR_CRLF}, {"LF", "\n", EOR_LF}, {"AUTO", "\r\n", EOR_AUTO}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string bytes;
        std::vector<std::string> lines;
        // 7 and 251 have no common factor, so 251 records in a row take each length from 0 to 250
        // once (0, 7, 14 and so on). The loop stops past three blocks of 256 KB, so block seams
        // fall at many different places within a record.
        for (int i = 0; bytes.size() < 3u * 256 * 1024 + 1000; i++) {
            std::string text(static_cast<size_t>(i * 7 % 251), static_cast<char>('a' + i % 26));
            lines.push_back(text);
            bytes += text + c.terminator;
        }
        ProfileSpec spec;
        // Above the longest record of 250 bytes, so that folding cannot change the lines.
        spec.maxRecLen = 255;
        spec.eorType = c.eorType;
        EditTask* task = LoadBytes(bytes, spec);
        EXPECT_EQ(Data(task), lines);
        EXPECT_EQ(task->reader->ahead, nullptr); // given back once the file is read
        // No text changes; the save has to reproduce the file from its lines. That also checks the
        // sensed terminator, because a wrong one would alter each record's end.
        TaskSetLinesChanged(task, 1);
        ASSERT_EQ(EditFileSave(task, 1), 0);
        EXPECT_EQ(ReadFileBytes(task->fileName), bytes);
    }
}

// The terminator of an AUTO file is looked for as far as a record may grow
// (64000 bytes), so a long first line opens; a file without any line end is
// one record folded like any other. Nothing here aborts the load.
TEST_F(EditFileTest, AutoTerminatorIsSoughtAsFarAsARecordMayGrow)
{
    struct Case {
        const char* what;
        std::string bytes;
        int32_t autoIncrease;
        // Without a line end, 300 bytes at MaxRecLen 80 give three pieces of 80 and one of 60. The
        // long first lines stay whole because auto-increase raises MaxRecLen instead of folding.
        std::vector<std::string> lines;
    } cases[] = {
        {"no line end at all", Repeat('x', 300), 0, {Repeat('x', 80), Repeat('x', 80), Repeat('x', 80), Repeat('x', 60)}},
        {"long first line, LF", Digits(10000) + "\nnext\n", 1, {Digits(10000), "next"}},
        {"long first line, CR LF", Digits(30000) + "\r\nnext\r\n", 1, {Digits(30000), "next"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fe.Clear();
        ProfileSpec spec;
        spec.autoIncrease = c.autoIncrease;
        // Starts as a failure, so the 0 that is expected has to come from the load.
        int rc = -1;
        std::string path = dir.Write("long.txt", c.bytes);
        EditTask* task = Load(path, MakeProfile(spec), 0, &rc);
        EXPECT_EQ(rc, 0);
        EXPECT_TRUE(TaskLoadState(task));
        EXPECT_EQ(Data(task), c.lines);
        // Other messages, such as the one about folded records, are allowed here; just the word
        // \"aborted\" must not appear.
        for (const auto& m : fe.messages)
            EXPECT_EQ(m.text.find("aborted"), std::string::npos) << m.text;
        // The folded case is left out because its four pieces would be written as four records,
        // each with a terminator, and the file would no longer equal what was read.
        if (c.autoIncrease) {
            ASSERT_EQ(EditFileSave(task, 1), 0);
            EXPECT_EQ(ReadFileBytes(path), c.bytes);
        }
    }
}

// --- Reading RECFM F and EBCDIC -------------------------------------------------

TEST_F(EditFileTest, FixedRecordsAreCutEveryMaxRecLenBytes)
{
    // 250 bytes at record length 80 make three full records and a rest of 10, which is filled with
    // 70 blanks to the full 80 and reported. Sixteen bytes at length 8 divide evenly, so nothing
    // is padded and no message comes.
    struct Case {
        const char* what;
        std::string bytes;
        int32_t maxRecLen;
        std::vector<std::string> lines;
        bool shortMessage;
        // Has a default so that rows can leave it out; the row that treats line ends as data is
        // the one that names a terminator.
        int32_t eorType = EOR_AUTO;
    } cases[] = {
        {"250 bytes of 80", Digits(250), 80, {Digits(80), Digits(80), Digits(80), "0123456789" + Repeat(' ', 70)}, true},
        {"exact records", "ABCDEFGH12345678", 8, {"ABCDEFGH", "12345678"}, false},
        // With a terminator named in the profile a fixed file's line ends
        // are data; only AUTO looks for line ends (see below).
        {"terminators are data", "ABCDEF\r\nGHIJKL\r\n", 8, {"ABCDEF\r\n", "GHIJKL\r\n"}, false, EOR_CRLF},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fe.Clear();
        ProfileSpec spec;
        spec.recfm = RECFM_FIXED;
        spec.maxRecLen = c.maxRecLen;
        spec.eorType = c.eorType;
        EditTask* task = LoadBytes(c.bytes, spec);
        EXPECT_EQ(Data(task), c.lines);
        // Compares two truth values, so the message is required when the last record is short and
        // forbidden when it is not.
        EXPECT_EQ(OnLine("Last rec short, padded to max rec len\n", BEEP_EXCLAMATION), c.shortMessage);
        EXPECT_EQ(fe.messages.size(), c.shortMessage ? 1u : 0u);
    }
}

// A card-image profile (Recfm=Fixed, EorType=AUTO, MaxRecLen 80) meets PC
// files of its type with CR LF or LF line ends: they open as their lines and
// save unchanged; a real card file still opens as 80-byte records.
TEST_F(EditFileTest, FixedAutoProfileOpensAPcFileAsItsLines)
{
    // Fills a text with blanks to 80 columns. The text must not be longer than that: the
    // subtraction is unsigned and would wrap round to a huge count.
    auto card = [](const std::string& text) { return text + Repeat(' ', 80 - text.size()); };
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<std::string> lines;
        // Whether the load took the fixed file as lines. If so, the lines keep their own length
        // and the save puts the terminators back; if not, the bytes are cut every 80, as the two
        // joined card images show.
        bool linesSensed;
    } cases[] = {
        {"three short CR LF job lines", "//JOB1 JOB\r\n//S1 EXEC PGM=X\r\n//* end\r\n",
         {"//JOB1 JOB", "//S1 EXEC PGM=X", "//* end"}, true},
        {"LF lines", "         LR    1,2\n         BR    14\n", {"         LR    1,2", "         BR    14"}, true},
        {"an 80-column line first", card("//FULL JOB") + "\r\nX\r\n", {card("//FULL JOB"), "X"}, true},
        {"card images", card("//JOB2 JOB") + card("//S2 EXEC"), {card("//JOB2 JOB"), card("//S2 EXEC")}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fe.Clear();
        ProfileSpec spec;
        // MaxRecLen stays at 80 and the terminator at AUTO, the defaults of ProfileSpec, which is
        // the combination where line ends are looked for in a fixed file.
        spec.recfm = RECFM_FIXED;
        std::string path = dir.Write("deck.jcl", c.bytes);
        EditTask* task = Load(path, MakeProfile(spec));
        EXPECT_EQ(Data(task), c.lines);
        EXPECT_EQ(task->profile->linesSensed, c.linesSensed ? 1 : 0);
        // Lines shorter than 80 columns must not be reported as a short last record once the file
        // counts as lines.
        EXPECT_TRUE(fe.messages.empty()) << fe.LastMessage();
        ASSERT_EQ(EditFileSave(task, 1), 0);
        // In the case with a full 80-column first line the second line X has to come back as X CR
        // LF, without being filled up to 80.
        EXPECT_EQ(ReadFileBytes(path), c.bytes);
    }
}

// Every EBCDIC code that has a character of its own on the display comes
// back as itself from an unchanged save, the cent, not and broken-bar signs
// (0x4A, 0x5F, 0x6A) among them; a file with a code the display cannot hold
// is warned about once.
TEST_F(EditFileTest, EbcdicEveryCodeWithACharacterSavesAsItWasRead)
{
    struct Case {
        const char* what;
        int32_t display;
        // Points at the translation table's own list of codes that have no display character of
        // their own; true means lossy. Taking the list from the table keeps the test in step with
        // it.
        const std::array<bool, XLATE_TABLE_SIZE>* lossy;
        const char* displayName;
    } cases[] = {
        {"ISO-8859 display", CHARSET_ISO8859, &XlateEbcdicToIsoLossy, "ASCII-ISO8859"},
        {"IBM-PC display", CHARSET_IBMPC, &XlateEbcdicToPcLossy, "ASCII-IBMPC"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string kept;
        std::string lost;
        // Sorts each code into one of the two strings, so together they hold the complete table in
        // ascending order. The conditional yields the string itself, to which the code is then
        // appended.
        for (int code = 0; code < XLATE_TABLE_SIZE; code++)
            ((*c.lossy)[code] ? lost : kept) += static_cast<char>(code);
        // Makes sure that the cent, not and broken-bar signs are in the round trip at all; if the
        // table called them lossy, the comparison below would pass without them.
        ASSERT_NE(kept.find('\x4A'), std::string::npos);
        ASSERT_NE(kept.find('\x5F'), std::string::npos);
        ASSERT_NE(kept.find('\x6A'), std::string::npos);
        ProfileSpec spec;
        spec.recfm = RECFM_FIXED;
        // The whole file is one record of exactly its own length, so nothing is cut or padded and
        // the bytes can be compared directly.
        spec.maxRecLen = static_cast<int32_t>(kept.size());
        spec.charsetFile = CHARSET_EBCDIC;

        // Each display set starts from a fresh translation state, since the substitution warning
        // is expected again for the lossy codes below.
        XlateResetForTests();
        fe.Clear();
        FileProfile* profile = MakeProfile(spec);
        profile->charsetDisplay = c.display;
        std::string path = dir.Write("all.dat", kept);
        EditTask* task = Load(path, profile);
        ASSERT_EQ(EditFileSave(task, 1), 0);
        EXPECT_EQ(ReadFileBytes(path), kept);
        // The message about saving has to be the sole one: a warning here would mean that a code
        // counted as having its own character does not translate.
        EXPECT_TRUE(fe.messages.size() == 1 && fe.messages[0].text == "File saved") << fe.LastMessage();

        // Each code without a character of its own is warned about.
        for (char code : lost) {
            // Goes through unsigned char so that the trace shows the code as 0 to 255 instead of a
            // negative number.
            SCOPED_TRACE(static_cast<int>(static_cast<unsigned char>(code)));
            // Without this reset for each code, a warning already given for an earlier one could
            // keep the next from being reported.
            XlateResetForTests();
            fe.Clear();
            ProfileSpec one = spec;
            one.maxRecLen = 3;
            FileProfile* p = MakeProfile(one);
            p->charsetDisplay = c.display;
            // Puts the code between the EBCDIC letters A and B in a record of three bytes. It is
            // appended as a single char, so a code of zero is written as well.
            std::string name = dir.Write("one.dat", std::string("\xC1") + code + "\xC2");
            Load(name, p);
            ASSERT_FALSE(fe.messages.empty());
            // The warning is expected as the first message of the load and is compared letter for
            // letter, including its spelling, so a change of wording has to be made in both
            // places.
            EXPECT_EQ(fe.messages[0].text, "File '" + name + "' has some EBCDIC character codes which do not translate to " +
                                               c.displayName + ".\n\nCharacter '?' substituted for non-tranlatable "
                                                               "character codes.");
        }
    }
}

TEST_F(EditFileTest, EbcdicFilesAreTranslatedBothWays)
{
    // The letters, digits and blanks are EBCDIC, while the line ends are the plain bytes 0x0D and
    // 0x0A. For example 0x81 0x40 0xF1 reads as \"a 1\", and the save has to translate it back to
    // the same three bytes.
    struct Case {
        const char* what;
        int32_t recfm;
        int32_t maxRecLen;
        int32_t display;
        std::string bytes;
        std::vector<std::string> lines;
    } cases[] = {
        {"V to ISO", RECFM_VARIABLE, 80, CHARSET_ISO8859, "\xC1\xC2\xC3\r\n\x81\x40\xF1\r\n", {"ABC", "a 1"}},
        {"F to ISO", RECFM_FIXED, 8, CHARSET_ISO8859, "\xC1\xC2\x40\x40\x40\x40\x40\x40\xF1\xF2\xF3\xF4\xF5\xF6\xF7\xF8",
         {"AB      ", "12345678"}},
        {"V to PC", RECFM_VARIABLE, 80, CHARSET_IBMPC, "\xC8\x85\x93\x93\x96\r\n", {"Hello"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ProfileSpec spec;
        spec.recfm = c.recfm;
        spec.maxRecLen = c.maxRecLen;
        spec.charsetFile = CHARSET_EBCDIC;
        FileProfile* profile = MakeProfile(spec);
        profile->charsetDisplay = c.display;
        std::string path = dir.Write("ebcdic.dat", c.bytes);
        EditTask* task = Load(path, profile);
        EXPECT_EQ(Data(task), c.lines);
        // Enters the text the first line already shows. The bytes must come out the same even
        // though the line has been set anew.
        Modify(task, c.lines[0]);
        ASSERT_EQ(EditFileSave(task, 1), 0);
        EXPECT_EQ(ReadFileBytes(path), c.bytes);
    }
}

// --- TABs -----------------------------------------------------------------------

TEST_F(EditFileTest, TabsAreExpandedOnReading)
{
    // Stops lie every TabsIn columns. With 8, the A stands in column 1 and the TAB fills columns 2
    // to 8, so B lands in column 9. A TAB that sits exactly on a stop gives a full step: \"ABCD\"
    // and a TAB at 4 puts E in column 9.
    struct Case {
        const char* what;
        int32_t tabsIn;
        int32_t maxRecLen;
        std::string record;
        std::string line;
        // In the last row eight letters and a TAB with stops of 2 reach column 10, which is
        // MaxRecLen. IJKL no longer fits and is dropped, and the record counts once as truncated.
        int32_t truncated;
    } cases[] = {
        {"stop at column 9", 8, 80, "A\tB", "A       B", 0},
        {"two stops of 4", 4, 80, "\t\tX", "        X", 0},
        {"TabsIn 0 keeps the TAB", 0, 80, "A\tB", "A\tB", 0},
        {"TAB at a stop", 4, 80, "ABCD\tE", "ABCD    E", 0},
        {"expansion ends at MaxRecLen", 2, 10, "ABCDEFGH\tIJKL", "ABCDEFGH  ", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fe.Clear();
        ProfileSpec spec;
        spec.tabsIn = c.tabsIn;
        spec.maxRecLen = c.maxRecLen;
        EditTask* task = LoadBytes(c.record + "\r\n", spec);
        EXPECT_EQ(Data(task), std::vector<std::string>{c.line});
        EXPECT_EQ(task->truncatedRecords, c.truncated);
        // The truncation message must appear in the row that cuts a record and in no other.
        EXPECT_EQ(OnLine("Long rec truncated at max rec len: 1 times\n", BEEP_EXCLAMATION), c.truncated > 0);
    }
}

TEST_F(EditFileTest, TabsCompressWholeBlankChunks)
{
    // Chunks are counted from column 1 in steps of TabsOut, and a chunk becomes a TAB when it is
    // complete and all blank. \"AB\", ten blanks and \"CD\" at 4 split into \"AB  \", two blank
    // chunks and \"CD\", giving \"AB  \", two TABs and \"CD\". Seven blanks at 8 are no complete
    // chunk and stay.
    struct Case {
        std::string text;
        int32_t tabsOut;
        std::string out;
    } cases[] = {
        {Repeat(' ', 16) + "X", 8, "\t\tX"},
        {"    X", 8, "    X"},
        {Repeat(' ', 8), 8, "\t"},
        {"AB      CD", 8, "AB      CD"},
        {"AB" + Repeat(' ', 6) + Repeat(' ', 4) + "CD", 4, "AB  \t\tCD"},
        {"       ", 8, "       "},
        {"ABC", 0, "ABC"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Large enough for the longest text in the table, 17 characters; in these rows the result
        // is at most as long as its input.
        char out[64];
        int32_t n = EditFileTabsCompress(out, c.text.data(), static_cast<int32_t>(c.text.size()), c.tabsOut);
        // The result is taken by the returned length and not as a zero-terminated string.
        EXPECT_EQ(std::string(out, n), c.out);
    }
}

// --- Long records ---------------------------------------------------------------

TEST_F(EditFileTest, LongRecordsFoldTruncateOrRaiseMaxRecLen)
{
    const std::string record = Digits(100);
    struct Case {
        const char* what;
        int32_t truncate;
        int32_t autoIncrease;
        std::vector<std::string> lines;
        std::vector<int32_t> numbers;
        // Value expected in the profile after the load. Folding and truncating leave it at 80,
        // while auto-increase raises it to the length of the record, 100.
        int32_t maxRecLen;
        std::string message;
    } cases[] = {
        {"fold", 0, 0, {Digits(80), Digits(100).substr(80), "NEXT"}, {1, 2, 3}, 80,
         "Long rec folded at max rec len: 1 times\n"},
        {"truncate", 1, 0, {Digits(80), "NEXT"}, {1, 2}, 80, "Long rec truncated at max rec len: 1 times\n"},
        {"auto-increase", 0, 1, {Digits(100), "NEXT"}, {1, 2}, 100, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fe.Clear();
        ProfileSpec spec;
        spec.truncate = c.truncate;
        spec.autoIncrease = c.autoIncrease;
        // The record after the long one shows that reading picks up again right behind its
        // terminator, whichever way the long one was handled.
        EditTask* task = LoadBytes(record + "\r\nNEXT\r\n", spec);
        EXPECT_EQ(Data(task), c.lines);
        EXPECT_EQ(Numbers(task), c.numbers);
        EXPECT_EQ(task->profile->maxRecLen, c.maxRecLen);
        if (c.message.empty()) {
            // Auto-increase without autoNotify raises MaxRecLen in silence.
            EXPECT_TRUE(fe.messages.empty());
        } else {
            EXPECT_TRUE(OnLine(c.message, BEEP_EXCLAMATION));
        }
    }
}

TEST_F(EditFileTest, AutoIncreaseTellsAndWritesTheProfile)
{
    ProfileSpec spec;
    spec.autoIncrease = 1;
    spec.autoNotify = 1;
    EditTask* task = LoadBytes(Digits(120) + "\r\n", spec);
    EXPECT_EQ(Data(task), std::vector<std::string>{Digits(120)});
    // The record fits into the read buffer, so its length is known and MaxRecLen becomes exactly
    // that. A record longer than the buffer leads to the buffer size instead, see
    // AutoIncreaseGrowsTheReadBuffer.
    EXPECT_EQ(task->profile->maxRecLen, 120);
    EXPECT_EQ(task->profile->boundRight, 120); // the bound followed MaxRecLen
    EXPECT_TRUE(Popup("File '" + dir.Join("f.txt") +
                          "' has record which exceeds 'MaxRecordLength'.\n\nIncreased 'MaxRecordLength' to 120 in "
                          "file profile TEST.",
                      BEEP_ASTERISK));
    // The raised value is also stored on disk at once, under the profile's name in the folder that
    // SetUp put into ZPATH.FILEPROFILES.
    EXPECT_NE(ReadFileBytes(profileDir + "\\TEST.fp").find("MaxRecLen=120\n"), std::string::npos);
}

TEST_F(EditFileTest, LockedProfileIsNotRewritten)
{
    ProfileSpec spec;
    spec.autoIncrease = 1;
    FileProfile* profile = MakeProfile(spec);
    // The lock concerns the profile file alone: the copy in memory is still raised to 120 so that
    // the record is not folded, but nothing is written.
    profile->lock = 1;
    EditTask* task = Load(dir.Write("f.txt", Digits(120) + "\r\n"), profile);
    EXPECT_EQ(task->profile->maxRecLen, 120);
    EXPECT_FALSE(PlatFileExists((profileDir + "\\TEST.fp").c_str()));
}

TEST_F(EditFileTest, CobolContinuationKeepsSeventyFourCharacters)
{
    FileProfile* profile = MakeProfile();
    strcpy(profile->name, "COB");
    // With this offset the continuation line begins with six blanks. Of the 160 characters, 80
    // fill the first line, the next 74 follow the blanks to column 80, and the last 6 are cut.
    profile->offset = 6;
    std::string record = Digits(160);
    EditTask* task = Load(dir.Write("p.cbl", record + "\r\nNEXT\r\n"), profile);
    EXPECT_EQ(Data(task), (std::vector<std::string>{Digits(80), "      " + record.substr(80, 74), "NEXT"}));
    EXPECT_EQ(Numbers(task), (std::vector<int32_t>{1, 2, 3}));
    // One record counts both as folded and as truncated here, and both counts go into a single
    // message.
    EXPECT_EQ(task->foldedRecords, 1);
    EXPECT_EQ(task->truncatedRecords, 1); // the 6 characters behind the 74
    EXPECT_TRUE(OnLine("Long rec folded at max rec len: 1 times\nLong rec truncated at max rec len: 1 times\n",
                       BEEP_EXCLAMATION));
}

TEST_F(EditFileTest, RecordLongerThanTheBufferIsSplitAndCounted)
{
    // MaxRecLen 8 gives the smallest read buffer, 8192 bytes: a record of
    // 10000 bytes cannot be held. Without auto-increase the buffer's bytes
    // make one record and the rest of the record the next one.
    ProfileSpec spec;
    spec.eorType = EOR_CRLF; // the first buffer holds no terminator to sense
    spec.maxRecLen = 8;
    spec.truncate = 1;
    EditTask* task = LoadBytes(Digits(10000) + "\r\nX\r\n", spec);
    // The 10000 bytes split into 8192 and 1808, and truncation leaves eight characters of each.
    // The second piece starts at offset 8192 of the record, so it reads \"23456789\". X follows as
    // a record of its own.
    EXPECT_EQ(Data(task), (std::vector<std::string>{Digits(8), Digits(10000).substr(8192, 8), "X"}));
    EXPECT_EQ(task->foldedRecords, 1);    // the split
    EXPECT_EQ(task->truncatedRecords, 2); // both pieces cut at MaxRecLen
    EXPECT_TRUE(OnLine("Long rec folded at max rec len: 1 times\nLong rec truncated at max rec len: 2 times\n",
                       BEEP_EXCLAMATION));
}

TEST_F(EditFileTest, AutoIncreaseGrowsTheReadBuffer)
{
    ProfileSpec spec;
    spec.eorType = EOR_CRLF; // the first buffer holds no terminator to sense
    spec.maxRecLen = 8;
    spec.autoIncrease = 1;
    spec.autoNotify = 1;
    EditTask* task = LoadBytes(Digits(10000) + "\r\nX\r\n", spec);
    EXPECT_EQ(Data(task), (std::vector<std::string>{Digits(10000), "X"}));
    // The buffer grew by one step of 4096 to 12288, enough for 10000 bytes and their terminator.
    // MaxRecLen takes the new buffer size and not the record's length.
    EXPECT_EQ(task->profile->maxRecLen, 8192 + 4096);
    EXPECT_TRUE(Popup("File '" + dir.Join("f.txt") +
                          "' has record which exceeds read buffer size of 8192.\n\nRead buffer size increased to "
                          "12288. File Profile TEST, field 'MaxRecordLength', set equal to new read buffer size.",
                      BEEP_ASTERISK));
}

TEST_F(EditFileTest, AutoIncreaseStopsAt64000)
{
    ProfileSpec spec;
    spec.eorType = EOR_CRLF; // the first buffer holds no terminator to sense
    spec.maxRecLen = 8;
    spec.autoIncrease = 1;
    // Notification is off, so the growth itself is silent; the box about the 64000 limit is
    // expected all the same.
    EditTask* task = LoadBytes(Digits(70000) + "\r\nX\r\n", spec);
    EXPECT_EQ(task->profile->maxRecLen, 64000);
    EXPECT_TRUE(Popup("Individual record length exceeds 64000.", BEEP_EXCLAMATION));
    // The record folds into exactly 64000 and the rest: no short piece where
    // the read buffer ended.
    std::vector<std::string> lines = Data(task);
    ASSERT_EQ(lines.size(), 3u);
    // 70000 bytes at the limit of 64000 leave a second line of 6000.
    EXPECT_EQ(lines[0], Digits(64000));
    EXPECT_EQ(lines[1], Digits(70000).substr(64000));
    EXPECT_EQ(lines[2], "X");
    std::string written = ReadFileBytes(profileDir + "\\TEST.fp");
    EXPECT_NE(written.find("MaxRecLen=64000\n"), std::string::npos);
    // 64002 is the size of the largest read buffer, a record and its two terminator bytes. That
    // size must not end up in the profile as a record length.
    EXPECT_EQ(written.find("MaxRecLen=64002"), std::string::npos);
}

// A record of megabytes would give messages at every buffer of it: the
// first few are shown, the rest summed up once at the end of the load.
TEST_F(EditFileTest, AHugeRecordGivesAFewMessagesAndOneSummary)
{
    ProfileSpec spec;
    spec.eorType = EOR_CRLF;
    spec.maxRecLen = 8;
    spec.autoIncrease = 1;
    spec.autoNotify = 1;
    // Two megabytes are 2097152 bytes, more than 32 times the 64000 a record may grow to, so the
    // reader meets the same obstacle again and again in one load.
    EditTask* task = LoadBytes(std::string(2 * 1024 * 1024, 'x') + "\r\nX\r\n", spec);
    ASSERT_NE(task, nullptr);
    size_t boxes = 0;
    // Counts boxes only, since those are what a user has to dismiss one by one; lines on the
    // message line are free.
    for (const auto& m : fe.messages)
        boxes += m.popup != 0 ? 1 : 0;
    EXPECT_LE(boxes, static_cast<size_t>(MSG_READER_SHOWN + 2)) << "a few boxes, a summary and the fold counts";
    ASSERT_FALSE(fe.messages.empty());
    bool summed = false;
    // The search starts behind the number that opens the summary, so the test does not depend on
    // how many messages were held back.
    for (const auto& m : fe.messages)
        summed = summed || (m.text.find("more messages about long records of '" + dir.Join("f.txt") + "' not shown.") !=
                            std::string::npos);
    EXPECT_TRUE(summed);
    // The short record behind the huge one still arrives as the last line, so holding messages
    // back did not end the load.
    EXPECT_EQ(Data(task).back(), "X");
}

// Folding a record longer than the read buffer gives pieces of exactly
// MaxRecLen and the rest, at 64000 as at a small MaxRecLen.
TEST_F(EditFileTest, FoldingLongRecordsGivesWholePiecesAndTheRest)
{
    struct Case {
        int32_t maxRecLen;
        size_t length;
    } cases[] = {{64000, 100000}, {80, 10000}, {100, 20050}};
    // The rows cover a last piece that is shorter and one that is full: 100000 leaves 36000, 20050
    // leaves 50, and 10000 is exactly 125 times 80.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.maxRecLen);
        fe.Clear();
        ProfileSpec spec;
        spec.eorType = EOR_CRLF;
        spec.maxRecLen = c.maxRecLen;
        const std::string record = Digits(c.length);
        EditTask* task = LoadBytes(record + "\r\nEND\r\n", spec);
        std::vector<std::string> lines = Data(task);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back(), "END");
        lines.pop_back();
        // Division rounded up: (20050 + 99) / 100 gives 201 pieces, while (10000 + 79) / 80 stays
        // at 125 because it divides evenly.
        size_t pieces = (c.length + c.maxRecLen - 1) / c.maxRecLen;
        ASSERT_EQ(lines.size(), pieces);
        std::string joined;
        for (size_t i = 0; i < lines.size(); i++) {
            // The last piece may be shorter, so it is left out of this check; its length is
            // covered by comparing the joined text.
            if (i + 1 < lines.size()) {
                EXPECT_EQ(lines[i].size(), static_cast<size_t>(c.maxRecLen)) << i;
            }
            joined += lines[i];
        }
        EXPECT_EQ(joined, record);
    }
}

TEST_F(EditFileTest, ReadBufferSizing)
{
    // Variable records: MaxRecLen 80 gets the least size of 8192, 5000 gets twice its length, and
    // 40000 is held at 64002. Fixed records get a whole number of records, so that none is split
    // between reads: 8160 is 102 times 80, 8190 is 819 times 10, and 63000 is 21 times 3000.
    struct Case {
        int32_t recfm;
        int32_t maxRecLen;
        int32_t size;
    } cases[] = {
        {RECFM_VARIABLE, 80, 8192},   {RECFM_VARIABLE, 5000, 10000}, {RECFM_VARIABLE, 40000, 64002},
        {RECFM_FIXED, 80, 8160},      {RECFM_FIXED, 200, 10000},     {RECFM_FIXED, 10, 8190},
        {RECFM_FIXED, 2000, 64000},   {RECFM_FIXED, 3000, 63000},    {RECFM_FIXED, 64000, 64000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.maxRecLen);
        ProfileSpec spec;
        spec.recfm = c.recfm;
        spec.maxRecLen = c.maxRecLen;
        FileProfile* profile = MakeProfile(spec);
        EditFileReader reader{};
        EditFileReadBufAlloc(profile, &reader);
        EXPECT_EQ(reader.bufferSize, c.size);
        // The block may be larger than asked for, so the test requires at least the size the
        // reader believes it has.
        EXPECT_EQ(MemBlockSize(reader.buffer) >= c.size, true);
        // No task takes over the buffer or the profile in this test, so both are freed here.
        MemFree(reader.buffer);
        MemFree(profile);
    }
}

// --- Incremental reading and ESC -------------------------------------------------

TEST_F(EditFileTest, VirtualLoadReadsOnDemand)
{
    // Has to be set before the load, which then stops after a first portion instead of going to
    // the end.
    VarSetValue(session, "ZEDITVIRTUALLOAD", "TRUE");
    std::string bytes;
    for (int i = 1; i <= 5000; i++)
        bytes += "line " + std::to_string(i) + "\r\n";
    EditTask* task = LoadBytes(bytes);
    size_t first = Data(task).size();
    EXPECT_GE(first, 120u);
    EXPECT_LT(first, 5000u);
    // While records are still to be read, the last line must not claim that the file ends there.
    EXPECT_NE(LastText(task), kBottom);
    int rc;
    size_t before = first;
    // A result of 1 means that more is left to read and 0 that the end was reached. The step of at
    // least 120 lines is checked inside the loop, so the last call, which may find fewer, is
    // exempt.
    while ((rc = EditFileReadMore(task)) == 1) {
        size_t now = Data(task).size();
        EXPECT_GE(now - before, 120u);
        before = now;
    }
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(Data(task).size(), 5000u);
    EXPECT_EQ(Data(task).back(), "line 5000");
    EXPECT_EQ(Numbers(task).back(), 5000);
    EXPECT_EQ(LastText(task), kBottom);
    // Asking again after the end is allowed and gives 0, without adding lines.
    EXPECT_EQ(EditFileReadMore(task), 0);
    EXPECT_EQ(task->reader->handle, nullptr); // no write lock: closed at the end
}

TEST_F(EditFileTest, EscapeAbortsTheLoadAndRefusesSave)
{
    std::string bytes;
    for (int i = 1; i <= 5000; i++)
        bytes += "line " + std::to_string(i) + "\r\n";
    std::string path = dir.Write("big.txt", bytes);
    // The fake keyboard reports ESC as soon as its count of polls is used up, which a value of 1
    // makes happen early in the load.
    fe.escapeAfterPolls = 1;
    EditFileSetEscPollIntervalForTests(0); // ask at every call, as a slow load would
    EditTask* task = Load(path, MakeProfile());
    // Puts the normal interval back right after the load. TearDown does not do this, so no ASSERT
    // should come between the two calls.
    EditFileSetEscPollIntervalForTests(-1);
    size_t read = Data(task).size();
    // The load stops partway: lines read before ESC stay in the task, and the message below names
    // the last of them.
    EXPECT_GT(read, 0u);
    EXPECT_LT(read, 5000u);
    EXPECT_EQ(LastText(task), kAborted);
    EXPECT_EQ(LineGetType(TaskLastLine(task)), LINE_BOTTOM);
    EXPECT_FALSE(TaskLoadState(task));
    EXPECT_TRUE(Popup(path + "\n\nFile load aborted at line " + std::to_string(read) + ".\n\nFile can not be modified.",
                      BEEP_EXCLAMATION));
    ASSERT_FALSE(fe.titles.empty());
    EXPECT_EQ(fe.titles.front(), "Loading file, press ESC to abort");
    // An aborted load is over for good; a further call must not take up reading where it stopped.
    EXPECT_EQ(EditFileReadMore(task), 0);

    Modify(task, "changed");
    // Saving the part that was read would cut the file on disk down to those lines, so the save is
    // refused and the bytes stay as they were.
    EXPECT_EQ(EditFileSave(task, 1), -1);
    EXPECT_TRUE(OnLine("SAVE disabled, file not written: the file was not read to its end", BEEP_ASTERISK));
    EXPECT_EQ(ReadFileBytes(path), bytes);
}

// The keyboard is asked at the start of a load and then by elapsed time,
// not at each call of 120 records: a quick load of 42 calls asks only a few
// times, and still reads every line.
TEST_F(EditFileTest, LoadAsksForEscapeByElapsedTime)
{
    std::string bytes;
    for (int i = 1; i <= 5000; i++)
        bytes += "line " + std::to_string(i) + "\r\n";
    std::string path = dir.Write("polled.txt", bytes);
    // Large enough that ESC is not reported during this load. The fake counts the value down at
    // each poll, so what is missing from 1000 afterwards is the number of polls.
    fe.escapeAfterPolls = 1000;
    EditTask* task = Load(path, MakeProfile());
    const int polls = 1000 - fe.escapeAfterPolls;
    EXPECT_GE(polls, 1);
    // Loading 5000 lines in calls of 120 takes 42 calls, so a poll at each of them would clearly
    // exceed this limit, while some polls by elapsed time are tolerated on a slow machine.
    EXPECT_LT(polls, 10);
    EXPECT_EQ(Data(task).size(), 5000u);
    EXPECT_EQ(LastText(task), kBottom);
    EXPECT_TRUE(TaskLoadState(task));
}

// --- Opening ----------------------------------------------------------------------

TEST_F(EditFileTest, OpenRefusals)
{
    std::string empty = dir.Write("empty.txt", "");
    std::string missing = dir.Join("missing.txt");
    // A folder with a name like a file's: it exists, so the refusal has to come from opening it
    // and not from a missing name.
    std::string folder = dir.MakeDir("folder.txt");
    struct Case {
        std::string path;
        int browse;
        std::string message;
    } cases[] = {
        {"relative.txt", 0, "Invalid file specification: 'relative.txt'"},
        {missing, 1, "Unable to BROWSE, '" + missing + "' does not exist or has length 0."},
        {empty, 1, "Unable to BROWSE, '" + empty + "' does not exist or has length 0."},
        {folder, 0, "'" + folder + "' access denied."},
        {dir.Join("no\\such\\dir.txt"), 0, "Unable to open new file '" + dir.Join("no\\such\\dir.txt") + "'."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        fe.Clear();
        // Starts as success, so the -1 has to come from the refused load.
        int rc = 0;
        Load(c.path, MakeProfile(), c.browse, &rc);
        EXPECT_EQ(rc, -1);
        EXPECT_TRUE(Popup(c.message, BEEP_EXCLAMATION));
    }
    // BROWSE of a missing file must not create it, whereas EDIT does, as the next test shows.
    EXPECT_FALSE(PlatFileExists(missing.c_str()));
}

TEST_F(EditFileTest, EditOfAMissingFileCreatesItAtOnce)
{
    std::string path = dir.Join("new.txt");
    int rc = -1;
    EditTask* task = Load(path, MakeProfile(), 0, &rc);
    EXPECT_EQ(rc, 0);
    EXPECT_TRUE(PlatFileExists(path.c_str()));
    EXPECT_EQ(task->newFile, 1);
    EXPECT_TRUE(TaskLoadState(task));
    EXPECT_TRUE(Data(task).empty());
    EXPECT_EQ(LastText(task), kBottom);
    // An empty file has no line end to sense, so AUTO settles on CR LF, which is what the save
    // below writes.
    EXPECT_EQ(task->profile->eorInUse, EOR_CRLF);

    // Lines typed into the new file are written on save.
    LineRecord* line = LineNew(task, "hello", 5);
    // Modify needs an existing data line and there is none here, so the line is made by hand:
    // text, type, place in the list, and then the change count.
    LineSetType(line, LINE_DATA);
    TaskAppendLine(task, line);
    TaskSetLinesChanged(task, 1);
    EXPECT_EQ(EditFileSave(task, 1), 0);
    EXPECT_EQ(ReadFileBytes(path), "hello\r\n");

    // An existing empty file is loaded as empty but is not a new file; an
    // LF profile writes LF.
    ProfileSpec spec;
    // With a terminator named in the profile nothing is sensed; the empty file takes LF straight
    // from there.
    spec.eorType = EOR_LF;
    EditTask* empty = Load(dir.Write("empty.txt", ""), MakeProfile(spec));
    EXPECT_EQ(empty->newFile, 0);
    EXPECT_EQ(empty->profile->eorInUse, EOR_LF);
    EXPECT_TRUE(TaskLoadState(empty));
}

TEST_F(EditFileTest, FileHeldByAnotherWriterOpensReadOnly)
{
    std::string path = dir.Write("held.txt", "AB\r\n");
    // The second handle itself only reads, but it shares the file for reading alone. That keeps
    // out any open that asks for write access, as EDIT does, while a read-only open still
    // succeeds.
    PlatFile* other = PlatFileOpen(path.c_str(), PLAT_ACCESS_READ, PLAT_SHARE_READ, PLAT_OPEN_EXISTING);
    ASSERT_NE(other, nullptr);
    EditTask* task = Load(path, MakeProfile());
    // Closing the other handle after the load does not bring saving back: the decision was made
    // when the file was opened.
    PlatFileClose(other);
    EXPECT_EQ(Data(task), std::vector<std::string>{"AB"});
    EXPECT_FALSE(TaskLoadState(task));
    EXPECT_TRUE(OnLine("'held.txt' WRITE access denied, SAVE disabled: the file is held by another session or program",
                       BEEP_EXCLAMATION));
}

// A file that cannot be opened for writing opens with saving off; the open
// says why, and SAVE says the same: open for EDIT in another task of this
// session, or held by another session or program.
TEST_F(EditFileTest, SaveOffSaysWhyAtOpenAndAtSave)
{
    enum How { OpenHere, HeldElsewhere };
    const struct {
        How how;
        const char* reason;
    } cases[] = {
        {OpenHere, "the file is open for EDIT in this session already"},
        {HeldElsewhere, "the file is held by another session or program"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        fe.Clear();
        // Each case gets a file of its own name, so a handle or task left from the case before
        // cannot influence the next.
        const std::string name = "why" + std::to_string(n++) + ".txt";
        const std::string path = dir.Write(name, "AB\r\n");
        PlatFile* other = nullptr;
        EditTask* first = nullptr;
        if (c.how == OpenHere) {
            // The first EDIT holds the file, as an opened task of the session does.
            VarSetValue(session, "ZEDITWRITELOCK", "TRUE");
            first = Load(path, MakeProfile());
            ASSERT_TRUE(TaskLoadState(first));
            // The reason \"in this session already\" is found through the session's list of tasks.
            // Load does not enter a task there, so the test does; without it the first task would
            // look like a stranger holding the file.
            SListPush(SessTaskList(session), first);
        } else {
            other = PlatFileOpen(path.c_str(), PLAT_ACCESS_READ, PLAT_SHARE_READ, PLAT_OPEN_EXISTING);
            ASSERT_NE(other, nullptr);
        }
        // A second task on the same path; its load works, but with saving off.
        EditTask* task = Load(path, MakeProfile());
        EXPECT_FALSE(TaskLoadState(task));
        EXPECT_TRUE(OnLine("'" + name + "' WRITE access denied, SAVE disabled: " + c.reason, BEEP_EXCLAMATION))
            << (fe.messages.empty() ? "" : fe.messages.back().text);
        Modify(task, "changed");
        // Drops the message from the open, so that the next check sees what the save itself says.
        fe.Clear();
        EXPECT_EQ(EditFileSave(task, 1), -1);
        EXPECT_TRUE(OnLine(std::string("SAVE disabled, file not written: ") + c.reason, BEEP_ASTERISK))
            << (fe.messages.empty() ? "" : fe.messages.back().text);
        if (other != nullptr)
            PlatFileClose(other);
        // Lets go of the file held by the first EDIT before its bytes are read and the next case
        // begins.
        if (first != nullptr)
            EditFileClose(first);
        EXPECT_EQ(ReadFileBytes(path), "AB\r\n");
    }
}

TEST_F(EditFileTest, CapsModeFollowsTheProfileAndTheText)
{
    struct Case {
        const char* what;
        std::string bytes;
        int32_t capsMode;
        int browse;
        // CAPS after the load. AUTO turns it on when the text has letters and none is lower case,
        // so a file of digits stays at 0. BROWSE leaves it off as well.
        int32_t caps;
        // The user is told when AUTO switched CAPS on; a profile that simply says ON gives no
        // message.
        bool told;
    } cases[] = {
        {"AUTO, all upper", "ABC 123\r\nDEF\r\n", CAPS_AUTO, 0, 1, true},
        {"AUTO, a lower letter", "ABC\r\ndEF\r\n", CAPS_AUTO, 0, 0, false},
        {"AUTO, no letters", "123 456\r\n", CAPS_AUTO, 0, 0, false},
        {"AUTO in BROWSE", "ABC\r\n", CAPS_AUTO, 1, 0, false},
        {"ON", "abc\r\n", CAPS_ON, 0, 1, false},
        {"OFF", "ABC\r\n", CAPS_OFF, 0, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fe.Clear();
        FileProfile* profile = MakeProfile();
        profile->capsMode = c.capsMode;
        EditTask* task = Load(dir.Write("caps.txt", c.bytes), profile, c.browse);
        EXPECT_EQ(task->profile->caps, c.caps);
        EXPECT_EQ(Popup("All alphabetic characters are uppercase, CAPS set ON for this file.", BEEP_ASTERISK), c.told);
    }
}

TEST_F(EditFileTest, CapsAutoReadsAVirtualLoadToTheEnd)
{
    VarSetValue(session, "ZEDITVIRTUALLOAD", "TRUE");
    std::string bytes;
    for (int i = 0; i < 3000; i++)
        bytes += "UPPER TEXT\r\n";
    // The single lower-case line stands at the very end. If AUTO decided from the first portion of
    // the virtual load it would see capitals alone and switch CAPS on.
    bytes += "lower\r\n";
    FileProfile* profile = MakeProfile();
    profile->capsMode = CAPS_AUTO;
    EditTask* task = Load(dir.Write("caps.txt", bytes), profile);
    // All 3001 lines are there although virtual loading is on, because the search for lower case
    // needs the whole text.
    EXPECT_EQ(Data(task).size(), 3001u);
    EXPECT_EQ(task->profile->caps, 0);
}

TEST_F(EditFileTest, BrokenSequenceNumbersTurnNumberAutoOff)
{
    // 72 blanks and eight digits put the number into columns 73 to 80, the field set on the
    // profile below, and make a line of exactly MaxRecLen 80.
    std::string good = Repeat(' ', 72) + "00000100\r\n" + Repeat(' ', 72) + "00000200\r\n";
    struct Case {
        const char* what;
        std::string bytes;
        // Equal numbers count as broken just as falling ones do, and so does a line too short to
        // have the field.
        bool broken;
    } cases[] = {
        {"rising", good, false},
        {"not rising", Repeat(' ', 72) + "00000200\r\n" + Repeat(' ', 72) + "00000200\r\n", true},
        {"not digits", Repeat(' ', 72) + "0000010A\r\n", true},
        {"short line", "ABC\r\n", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fe.Clear();
        FileProfile* profile = MakeProfile();
        profile->numberType = NUMTYPE_STANDARD;
        profile->numberAuto = NUMAUTO_FULL;
        profile->numberColStart = 73;
        profile->numberColEnd = 80;
        EditTask* task = Load(dir.Write("num.txt", c.bytes), profile);
        EXPECT_EQ(OnLine("Line numbers not valid, File Profile TEST, NumberType STANDARD, NumberAuto FULL changed to NONE",
                         BEEP_EXCLAMATION),
                  c.broken);
        // With NumberAuto turned to NONE a later save does not renumber, so text that merely
        // stands in the number columns is not written over.
        EXPECT_EQ(task->profile->numberAuto, c.broken ? NUMAUTO_NONE : NUMAUTO_FULL);
    }
}

TEST_F(EditFileTest, ShortRecordMessageIn3270HasNoLineBreaks)
{
    Use3270();
    ProfileSpec spec;
    spec.truncate = 1;
    spec.recfm = RECFM_VARIABLE;
    spec.maxRecLen = 10;
    LoadBytes(Digits(20) + "\r\n" + Digits(30) + "\r\n", spec);
    // The same message as in other tests, but without the line feed at its end; OnLine compares
    // the full text, so a break left in would fail.
    EXPECT_TRUE(OnLine("Long rec truncated at max rec len: 2 times", BEEP_EXCLAMATION));
}

TEST_F(EditFileTest, AllQuietSessionGetsNoRecordMessage)
{
    SessSetAllQuiet(session, 1);
    ProfileSpec spec;
    spec.truncate = 1;
    spec.maxRecLen = 10;
    EditTask* task = LoadBytes(Digits(20) + "\r\n", spec);
    // The count is still kept; quiet mode holds back the message alone.
    EXPECT_EQ(task->truncatedRecords, 1);
    EXPECT_TRUE(fe.messages.empty());
}

// --- Writing ------------------------------------------------------------------------

TEST_F(EditFileTest, SavedBytesFollowTheProfile)
{
    struct Case {
        const char* what;
        std::string bytes;   // read with the reading profile
        // Settings while the file is loaded. The ones under write replace them in the profile
        // between load and save, which lets a row read with one format and write with another.
        ProfileSpec read;
        ProfileSpec write;   // the profile's settings for the save
        // In \"fixed pads and cuts\" the ten letters are cut to 8 and X is filled up with seven
        // blanks, with no terminators between them. The fixed round trip turns 250 bytes into 320,
        // as the last record was padded to 80 on reading.
        std::string written;
    } cases[] = {
        {"CRLF round trip", "AB\r\n\r\nCD\r\n", {}, {}, "AB\r\n\r\nCD\r\n"},
        {"last terminator added", "AB\r\nCD", {}, {}, "AB\r\nCD\r\n"},
        {"sensed LF written as LF", "AB\nCD\n", {}, {}, "AB\nCD\n"},
        {"ANY written with CR LF", "AB\r\nCD\nEF", {.eorType = EOR_ANY}, {.eorType = EOR_ANY}, "AB\r\nCD\r\nEF\r\n"},
        {"LF profile", "AB\r\nCD\r\n", {.eorType = EOR_CRLF}, {.eorType = EOR_LF}, "AB\nCD\n"},
        {"strip blanks", "AB  \r\n    \r\n", {}, {.stripBlanks = 1}, "AB\r\n\r\n"},
        {"pad blanks", "AB\r\n", {}, {.maxRecLen = 8, .padBlanks = 1}, "AB      \r\n"},
        {"cut at MaxRecLen", "ABCDEFGHIJ\r\n", {}, {.maxRecLen = 8}, "ABCDEFGH\r\n"},
        {"TabsOut", "                X\r\n    X\r\n", {}, {.tabsOut = 8}, "\t\tX\r\n    X\r\n"},
        // Lines nobody changed keep their TABs (TabsOut would not give back
        // the first line's).
        {"TabsIn and TabsOut round trip", "A\tB\r\n\t\tC\r\n", {.tabsIn = 8}, {.tabsOut = 8}, "A\tB\r\n\t\tC\r\n"},
        {"end-of-file byte", "AB\r\n", {}, {.eofWrite = 1}, "AB\r\n\x1A"},
        {"end-of-file byte read and written", "AB\r\n\x1A", {.eofRead = 1}, {.eofWrite = 1}, "AB\r\n\x1A"},
        {"fixed pads and cuts", "ABCDEFGHIJ\r\nX\r\n", {}, {.recfm = RECFM_FIXED, .maxRecLen = 8}, "ABCDEFGHX       "},
        {"fixed round trip", Digits(250), {.recfm = RECFM_FIXED}, {.recfm = RECFM_FIXED}, Digits(250) + Repeat(' ', 70)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string path = dir.Write("out.txt", c.bytes);
        EditTask* task = Load(path, MakeProfile(c.read));
        FileProfile* p = task->profile;
        // AUTO in the write settings means keep what the load sensed, so the LF file is written
        // with LF again. A named terminator has to replace both fields, the profile's wish and the
        // one in use.
        if (c.write.eorType != EOR_AUTO)
            p->eorType = p->eorInUse = c.write.eorType;
        // These fields are copied for each row, defaults included: a row that leaves out recfm or
        // maxRecLen is written as variable with a length of 80. Fields not copied here, such as
        // tabsIn and eofRead, have no effect under write.
        p->recfm = c.write.recfm;
        p->maxRecLen = c.write.maxRecLen;
        p->tabsOut = c.write.tabsOut;
        p->stripBlanks = c.write.stripBlanks;
        p->padBlanks = c.write.padBlanks;
        p->eofWrite = c.write.eofWrite;
        ASSERT_EQ(EditFileSave(task, 1), 0);
        EXPECT_EQ(ReadFileBytes(path), c.written);
        EXPECT_EQ(TaskLinesChanged(task), 0);
        EXPECT_TRUE(OnLine("File saved", BEEP_ASTERISK));
    }
}

TEST_F(EditFileTest, PaddedLinesAreTrimmedBeforeSaving)
{
    std::string path = dir.Write("pad.txt", "AB\r\nCD  \r\n");
    EditTask* task = Load(path, MakeProfile());
    // Stretches the first line with blanks and sets the task's padded flag, by which the save
    // knows that there are blanks to take off again.
    LinePadToLength(task, FirstData(task), 10);
    ASSERT_TRUE(TaskPaddedFlag(task));
    TaskSetLinesChanged(task, 1);
    ASSERT_EQ(EditFileSave(task, 1), 0);
    // The padded line loses its added blanks; the blanks that were typed stay.
    EXPECT_EQ(ReadFileBytes(path), "AB\r\nCD  \r\n");
    EXPECT_FALSE(TaskPaddedFlag(task));
}

TEST_F(EditFileTest, QuietSaveSaysNothing)
{
    EditTask* task = LoadBytes("AB\r\n");
    // The save flag asks for a quiet save; the \"File saved\" message that other tests expect is
    // then left out.
    TaskSetSaveFlag(task, 1);
    fe.Clear();
    ASSERT_EQ(EditFileSave(task, 1), 0);
    EXPECT_TRUE(fe.messages.empty());
}

TEST_F(EditFileTest, SaveRenumbersWhenNumberAutoIsFull)
{
    // The number field is columns 5 to 12. CC ends before it, so the save first fills columns 3
    // and 4 with blanks and then adds the number.
    std::string path = dir.Write("num.txt", "AAAA00000100\r\nBBBB00000200\r\nCC\r\n");
    FileProfile* profile = MakeProfile();
    profile->numberType = NUMTYPE_OTHER;
    profile->numberColStart = 5;
    profile->numberColEnd = 12;
    profile->numberStart = 10;
    profile->numberIncrement = 10;
    EditTask* task = Load(path, profile);
    task->profile->numberAuto = NUMAUTO_FULL; // set after the load, which would check the short line
    // Renumbering alone is to change the file here; no text is typed.
    TaskSetLinesChanged(task, 1);
    ASSERT_EQ(EditFileSave(task, 1), 0);
    // Old numbers are replaced by a fresh series from numberStart 10 in steps of 10, whatever they
    // were before.
    EXPECT_EQ(ReadFileBytes(path), "AAAA00000010\r\nBBBB00000020\r\nCC  00000030\r\n");
}

TEST_F(EditFileTest, RenumberWritesNumbersInTheirField)
{
    const std::string xs = Repeat('X', 20);
    struct Case {
        const char* what;
        // Columns count from 1 and both ends belong to the field, so 73 to 80 is eight digits
        // wide. In the row 1 to 4 the start value 99990 already needs five digits, and the lines
        // are left untouched.
        int32_t first, last, start, increment;
        std::vector<std::string> lines;
    } cases[] = {
        // The empty first line is padded to the field; the second is
        // numbered in place or padded as far as the field needs.
        {"standard columns 73-80", 73, 80, 100, 100,
         {Repeat(' ', 72) + "00000100", xs + Repeat(' ', 52) + "00000200"}},
        {"COBOL columns 1-6", 1, 6, 1, 1, {"000001", "000002" + Repeat('X', 14)}},
        // Numbers that outgrow the field would repeat or fall: refused, the
        // lines stay as they were.
        {"more digits than the field", 1, 4, 99990, 10, {"", xs}},
        {"width 3 is left alone", 1, 3, 1, 1, {"", xs}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Two lines, one empty and one of 20 letters. In the COBOL row the number takes the place
        // of the first six letters, leaving 14.
        EditTask* task = LoadBytes("\r\n" + xs + "\r\n");
        FileProfile* p = task->profile;
        p->numberType = NUMTYPE_OTHER;
        p->numberColStart = c.first;
        p->numberColEnd = c.last;
        p->numberStart = c.start;
        p->numberIncrement = c.increment;
        EditRenumber(task);
        EXPECT_EQ(Data(task), c.lines);
    }
}

TEST_F(EditFileTest, WriteBufCollectsAndReportsShortWrites)
{
    std::string path = dir.Join("buf.bin");
    EditFileReader reader{};
    // A tiny buffer makes the three ways through the write visible: a piece that fits, a piece
    // that needs a flush first, and a piece larger than the buffer.
    reader.buffer = static_cast<char*>(MemAlloc(16));
    reader.bufferSize = 16;
    // The fill position must start at the beginning of the buffer; the value-initialised reader
    // leaves it null.
    reader.fill = reader.buffer;
    reader.handle = PlatFileOpen(path.c_str(), PLAT_ACCESS_WRITE, PLAT_SHARE_READ, PLAT_CREATE_ALWAYS);
    ASSERT_NE(reader.handle, nullptr);
    EXPECT_EQ(EditFileWriteBuf(&reader, "0123456789", 10), 0);
    EXPECT_EQ(reader.bytesPending, 10);
    // 10 pending and 10 more exceed 16, so the first ten go to disk and the new ten are gathered
    // in the emptied buffer.
    EXPECT_EQ(EditFileWriteBuf(&reader, "ABCDEFGHIJ", 10), 0); // flushes the first ten
    EXPECT_EQ(reader.bytesPending, 10);
    std::string big = Digits(40);
    // 40 bytes can never fit into 16. The pending ten are written first, so the order in the file
    // stays right, and nothing remains in the buffer.
    EXPECT_EQ(EditFileWriteBuf(&reader, big.data(), 40), 0); // flush, then straight through
    EXPECT_EQ(reader.bytesPending, 0);
    PlatFileClose(reader.handle);
    EXPECT_EQ(ReadFileBytes(path), "0123456789ABCDEFGHIJ" + big);

    // A handle that cannot write: the flush fails and the reader stays failed.
    reader.handle = PlatFileOpen(path.c_str(), PLAT_ACCESS_READ, PLAT_SHARE_READ_WRITE, PLAT_OPEN_EXISTING);
    // Succeeds even on a read-only handle, because the bytes merely go into the buffer. The
    // failure comes with the next call, which has to flush.
    EXPECT_EQ(EditFileWriteBuf(&reader, "0123456789", 10), 0);
    EXPECT_EQ(EditFileWriteBuf(&reader, "0123456789", 10), -1);
    EXPECT_EQ(reader.writeFailed, 1);
    // One byte would fit, yet it is refused: once a write has failed, later calls must not report
    // success for a file that already has a gap.
    EXPECT_EQ(EditFileWriteBuf(&reader, "0", 1), -1);
    PlatFileClose(reader.handle);
    MemFree(reader.buffer);
}

// --- Save safety --------------------------------------------------------------------

TEST_F(EditFileTest, ChangeByAnotherProgramIsRefusedAtSave)
{
    std::string path = dir.Write("other.txt", "AB\r\n");
    EditTask* task = Load(path, MakeProfile());
    PlatFileInfo info;
    ASSERT_TRUE(PlatFileStat(path.c_str(), &info));
    // Moves the file's time as another program's write would, while the bytes stay the same; the
    // time alone is enough for the refusal.
    ASSERT_TRUE(PlatSetModified(path.c_str(), info.modified.ticks + 10000000)); // a second later
    Modify(task, "mine");
    // Set beforehand so that the test can see the refused save clear it. If it stayed on, a close
    // waiting for this save could go ahead and lose the changes.
    task->closeGoAhead = 1;
    EXPECT_EQ(EditFileSave(task, 1), -1);
    EXPECT_TRUE(Popup(path + " modified by other program, can not write under this name, use SAVEAS to save contents.",
                      BEEP_ASTERISK));
    EXPECT_EQ(ReadFileBytes(path), "AB\r\n");
    EXPECT_EQ(TaskLinesChanged(task), 1);
    EXPECT_EQ(task->closeGoAhead, 0);

    // A file that was deleted meanwhile cannot be compared either.
    ASSERT_TRUE(PlatFileDelete(path.c_str()));
    EXPECT_EQ(EditFileSave(task, 1), -1);
    EXPECT_TRUE(Popup("'" + path + "' not written to disk.", BEEP_ASTERISK));
}

TEST_F(EditFileTest, SaveRecordsTheNewFileTime)
{
    std::string path = dir.Write("twice.txt", "AB\r\n");
    EditTask* task = Load(path, MakeProfile());
    Modify(task, "one");
    ASSERT_EQ(EditFileSave(task, 1), 0);
    Modify(task, "two");
    // Each save gives the file a new time. The task has to remember it, or this second save would
    // take the first for a change by another program.
    ASSERT_EQ(EditFileSave(task, 1), 0);
    EXPECT_EQ(ReadFileBytes(path), "two\r\n");
}

// A task whose reader is gone (a re-read that could not get its storage
// frees it) is saved as a whole file: a new reader is made for the write.
TEST_F(EditFileTest, SaveOfATaskWithoutAReaderWritesItsLines)
{
    std::string path = dir.Write("noreader.txt", "AB\r\n");
    EditTask* task = Load(path, MakeProfile());
    EditFileReaderFree(task);
    ASSERT_EQ(task->reader, nullptr);
    Modify(task, "kept");
    // Without a reader the task has no buffer to write through, so the save has to get a new one;
    // the check below sees it in place.
    ASSERT_EQ(EditFileSave(task, 1), 0);
    EXPECT_EQ(ReadFileBytes(path), "kept\r\n");
    EXPECT_NE(task->reader, nullptr);
}

TEST_F(EditFileTest, WriteLockKeepsOtherWritersOut)
{
    struct Case {
        const char* lock;
        bool othersMayWrite;
    } cases[] = {{"TRUE", false}, {"FALSE", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lock);
        VarSetValue(session, "ZEDITWRITELOCK", c.lock);
        std::string path = dir.Write("locked.txt", "AB\r\n");
        EditTask* task = Load(path, MakeProfile());
        // Tries to open the file for writing while sharing it fully, so a failure comes from the
        // way the task holds the file. The handle is closed at once, so the probe does not disturb
        // the save; after that the pointer is merely compared with null.
        auto writable = [&] {
            PlatFile* f = PlatFileOpen(path.c_str(), PLAT_ACCESS_WRITE, PLAT_SHARE_READ_WRITE, PLAT_OPEN_EXISTING);
            PlatFileClose(f);
            return f != nullptr;
        };
        auto readable = [&] {
            PlatFile* f = PlatFileOpen(path.c_str(), PLAT_ACCESS_READ, PLAT_SHARE_READ_WRITE, PLAT_OPEN_EXISTING);
            PlatFileClose(f);
            return f != nullptr;
        };
        EXPECT_EQ(writable(), c.othersMayWrite);
        EXPECT_TRUE(readable());
        Modify(task, "CD");
        // The second argument 0 asks the save to open the file again afterwards, which takes the
        // write lock back. With 1 the file stays closed and others may write to it.
        ASSERT_EQ(EditFileSave(task, 0), 0);
        EXPECT_EQ(ReadFileBytes(path), "CD\r\n");
        EXPECT_EQ(writable(), c.othersMayWrite); // taken again after the save
        ASSERT_EQ(EditFileSave(task, 1), 0);     // no re-open asked
        EXPECT_TRUE(writable());
        // Releases the file before the next case writes a file of the same name.
        EditFileClose(task);
    }
}

TEST_F(EditFileTest, FailedSaveTakesTheWriteLockAgain)
{
    VarSetValue(session, "ZEDITWRITELOCK", "TRUE");
    std::string path = dir.Write("relock.txt", "AB\r\n");
    EditTask* task = Load(path, MakeProfile());
    Modify(task, "CD");
    BlockTemporaries("relock.txt");
    // The save lets go of its own hold on the file before it writes. When it fails it has to take
    // that hold again, as the refused write open below confirms.
    EXPECT_EQ(EditFileSave(task, 0), -1);
    PlatFile* other = PlatFileOpen(path.c_str(), PLAT_ACCESS_WRITE, PLAT_SHARE_READ_WRITE, PLAT_OPEN_EXISTING);
    EXPECT_EQ(other, nullptr);
    PlatFileClose(other);
    EXPECT_EQ(ReadFileBytes(path), "AB\r\n");
    EditFileClose(task);
}

TEST_F(EditFileTest, BackupVariants)
{
    const std::string oldBytes = "old\r\n";
    const std::string newBytes = "new\r\n";
    std::string backupDir = dir.MakeDir("bk");
    std::string pathDir = dir.MakeDir("viaprofile");
    struct Case {
        const char* what;
        const char* zbackup;
        int32_t profileBackup;
        // Number of the variable pair ZBACKUP.PATH.FROM.n and ZBACKUP.PATH.TO.n to fill in. The
        // rows use 3 and 14, so a search that stops early would miss the last one.
        int pair;              // 0: no FROM/TO pair
        std::string backupPath;
        std::string expectBackupFile; // "" = no backup anywhere
    } cases[] = {
        {"ALWAYS beside the file", "ALWAYS", 0, 0, "", dir.Join("b.txt.bak")},
        {"FILEPROF with BOOLbackup", "FILEPROF", 1, 0, "", dir.Join("b.txt.bak")},
        {"FILEPROF without BOOLbackup", "FILEPROF", 0, 0, "", ""},
        {"no ZBACKUP", "", 1, 0, "", ""},
        {"FROM/TO pair", "ALWAYS", 0, 3, "", backupDir + "\\b.txt"},
        {"BackupPath", "ALWAYS", 0, 0, pathDir, pathDir + "\\b.txt"},
        {"pair wins over BackupPath", "ALWAYS", 0, 14, pathDir, backupDir + "\\b.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the backups of the round before in all three places, so that the backup found
        // afterwards was made by this round.
        PlatFileDelete(dir.Join("b.txt.bak").c_str());
        PlatFileDelete((backupDir + "\\b.txt").c_str());
        PlatFileDelete((pathDir + "\\b.txt").c_str());
        // Variables live as long as the session, so each pair is emptied before one of them is set
        // for this case.
        for (int n = 1; n <= 14; n++) {
            VarSetValue(session, ("ZBACKUP.PATH.FROM." + std::to_string(n)).c_str(), "");
            VarSetValue(session, ("ZBACKUP.PATH.TO." + std::to_string(n)).c_str(), "");
        }
        if (c.pair != 0) {
            std::string from = Lower(dir.path()); // the comparison ignores case
            VarSetValue(session, ("ZBACKUP.PATH.FROM." + std::to_string(c.pair)).c_str(), from.c_str());
            VarSetValue(session, ("ZBACKUP.PATH.TO." + std::to_string(c.pair)).c_str(), backupDir.c_str());
        }
        VarSetValue(session, "ZBACKUP", c.zbackup);
        // A backup from earlier already stands beside the file. It must be replaced when a new
        // backup goes there and stay untouched when none is wanted.
        dir.Write("b.txt.bak", "older backup\r\n");
        std::string path = dir.Write("b.txt", oldBytes);
        FileProfile* profile = MakeProfile();
        profile->backup = c.profileBackup;
        strcpy(profile->backupPath, c.backupPath.c_str());
        EditTask* task = Load(path, profile);
        Modify(task, "new");
        ASSERT_EQ(EditFileSave(task, 1), 0);
        EXPECT_EQ(ReadFileBytes(path), newBytes);
        if (c.expectBackupFile.empty()) {
            EXPECT_EQ(ReadFileBytes(dir.Join("b.txt.bak")), "older backup\r\n");
        } else {
            EXPECT_EQ(ReadFileBytes(c.expectBackupFile), oldBytes);
        }
        // After a successful save no temporary may remain in the folder, whichever way the backup
        // was made.
        EXPECT_EQ(DirListing().find(".$ryx"), std::string::npos);
    }
}

TEST_F(EditFileTest, BackupFailuresLeaveTheFileAlone)
{
    std::string missingDir = dir.Join("nowhere");
    struct Case {
        const char* what;
        std::string backupPath;
        std::string message;
    } cases[] = {
        {"same folder", dir.path(),
         "Can not backup modified file, backup path is same as current path, use SAVEAS to save."},
        {"same folder, other case", Lower(dir.path()) + "\\",
         "Can not backup modified file, backup path is same as current path, use SAVEAS to save."},
        {"missing folder", missingDir,
         "Unable to copy modified file '" + dir.Join("c.txt") + "' to '" + missingDir +
             "\\' for backup, use SAVEAS to save."},
    };
    VarSetValue(session, "ZBACKUP", "ALWAYS");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fe.Clear();
        std::string path = dir.Write("c.txt", "old\r\n");
        FileProfile* profile = MakeProfile();
        strcpy(profile->backupPath, c.backupPath.c_str());
        EditTask* task = Load(path, profile);
        Modify(task, "new");
        task->closeGoAhead = 1;
        // The backup comes before the replacement, so when it cannot be made the save stops while
        // the original is still whole.
        EXPECT_EQ(EditFileSave(task, 1), -1);
        EXPECT_TRUE(Popup(c.message, BEEP_ASTERISK));
        EXPECT_EQ(ReadFileBytes(path), "old\r\n");
        EXPECT_EQ(TaskLinesChanged(task), 1);
        EXPECT_EQ(task->closeGoAhead, 0);
        EXPECT_EQ(DirListing().find(".$ryx"), std::string::npos);
    }
}

// A folder of the backup's name belongs to the user: the save says so and
// leaves the folder and the file alone.
TEST_F(EditFileTest, BackupNameHeldByAFolderIsLeftAlone)
{
    VarSetValue(session, "ZBACKUP", "ALWAYS");
    std::string path = dir.Write("x.dat", "old\r\n");
    std::string folder = dir.MakeDir("x.dat.bak");
    // Puts a file into the folder, so the test can tell that the save neither removed nor emptied
    // it.
    dir.Write("x.dat.bak\\inside.txt", "mine\r\n");
    EditTask* task = Load(path, MakeProfile());
    Modify(task, "new");
    task->closeGoAhead = 1;
    EXPECT_EQ(EditFileSave(task, 1), -1);
    EXPECT_TRUE(Popup("Can not backup modified file, '" + path + ".bak' is a folder, use SAVEAS to save.",
                      BEEP_ASTERISK));
    EXPECT_TRUE(PlatIsDirectory(folder.c_str()));
    EXPECT_EQ(ReadFileBytes(folder + "\\inside.txt"), "mine\r\n");
    EXPECT_EQ(ReadFileBytes(path), "old\r\n");
    EXPECT_EQ(TaskLinesChanged(task), 1);
    EXPECT_EQ(task->closeGoAhead, 0);
    std::string names = DirListing();
    EXPECT_EQ(names.find("$ryx"), std::string::npos) << names;
}

// SAVE of a file opened read-only because another program holds it is
// refused; the changes stay marked so that a close asks about them.
TEST_F(EditFileTest, RefusedSaveOfAHeldFileKeepsTheChangesMarked)
{
    std::string path = dir.Write("held.txt", "AB\r\n");
    PlatFile* other = PlatFileOpen(path.c_str(), PLAT_ACCESS_READ, PLAT_SHARE_READ, PLAT_OPEN_EXISTING);
    ASSERT_NE(other, nullptr);
    EditTask* task = Load(path, MakeProfile());
    // The holder is gone by the time of the save, which is refused all the same, with the reason
    // found when the file was opened.
    PlatFileClose(other);
    Modify(task, "changed");
    task->closeGoAhead = 1;
    EXPECT_EQ(EditFileSave(task, 1), -1);
    EXPECT_TRUE(OnLine("SAVE disabled, file not written: the file is held by another session or program",
                       BEEP_ASTERISK));
    EXPECT_EQ(TaskLinesChanged(task), 1);
    EXPECT_EQ(task->closeGoAhead, 0);
    EXPECT_EQ(ReadFileBytes(path), "AB\r\n");
}

TEST_F(EditFileTest, FailedSaveLeavesTheOriginalUntouched)
{
    // The three obstacles hit different steps: creating the temporary, filling it, and putting it
    // in the place of the original.
    enum How { TempIsAFolder, DiskFull, OriginalHeld };
    struct Case {
        const char* what;
        How how;
        const char* zbackup;
        std::string message;
    } cases[] = {
        {"temporary cannot be created", TempIsAFolder, "",
         "Unable to re-open '" + dir.Join("d.txt") + "' for write, use SAVEAS to save."},
        {"disk full halfway", DiskFull, "",
         "File " + dir.Join("d.txt") + ", write error. The disk is full; the file on disk was not changed."},
        {"disk full with a backup", DiskFull, "ALWAYS",
         "File " + dir.Join("d.txt") + ", write error. The disk is full; the file on disk was not changed."},
        {"original held by another program", OriginalHeld, "",
         "Unable to re-open '" + dir.Join("d.txt") + "' for write, use SAVEAS to save."},
        {"original held, with a backup", OriginalHeld, "ALWAYS",
         "Unable to rename modified file to '" + dir.Join("d.txt") + ".bak' for backup, use SAVEAS to save."},
    };
    std::string original;
    // 2000 lines come to about 38900 bytes, so the write limit of 20000 set below is reached
    // roughly in the middle.
    for (int i = 0; i < 2000; i++)
        original += "original line " + std::to_string(i) + "\r\n";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fe.Clear();
        VarSetValue(session, "ZBACKUP", c.zbackup);
        std::string path = dir.Write("d.txt", original);
        dir.Write("d.txt.bak", "older backup\r\n");
        EditTask* task = Load(path, MakeProfile());
        Modify(task, "changed");
        task->closeGoAhead = 1;
        PlatFile* held = nullptr;
        if (c.how == TempIsAFolder)
            BlockTemporaries("d.txt");
        if (c.how == DiskFull)
            EditFileFailWritesAfterForTests(20000);
        // Opened with no sharing at all and only after the load, so the task still believes it may
        // save and finds out when it tries to replace the file.
        if (c.how == OriginalHeld)
            held = PlatFileOpen(path.c_str(), PLAT_ACCESS_READ, PLAT_SHARE_NONE, PLAT_OPEN_EXISTING);
        EXPECT_EQ(EditFileSave(task, 1), -1);
        EditFileFailWritesAfterForTests(-1);
        PlatFileClose(held);
        // The last row alone fails while moving the original to its backup name, a message given
        // with the other beep. The other rows fail while opening or writing.
        EXPECT_TRUE(Popup(c.message, c.how == OriginalHeld && c.zbackup[0] != '\0' ? BEEP_ASTERISK : BEEP_EXCLAMATION));
        EXPECT_EQ(ReadFileBytes(path), original);
        // The older backup has to survive as well: a failed save must not have used it up.
        EXPECT_EQ(ReadFileBytes(dir.Join("d.txt.bak")), "older backup\r\n");
        EXPECT_FALSE(PlatFileExists(dir.Join("d.txt.$ryxold$").c_str()));
        // The row that blocks the names has a folder there, which counts as existing; in the
        // others the unfinished temporary must have been removed.
        EXPECT_EQ(PlatFileExists(dir.Join("d.txt.$ryx$").c_str()), c.how == TempIsAFolder); // only the folder
        EXPECT_EQ(TaskLinesChanged(task), 1);
        EXPECT_EQ(task->closeGoAhead, 0);
        if (c.how == TempIsAFolder)
            UnblockTemporaries("d.txt");

        // Once the obstacle is gone the same task saves.
        ASSERT_EQ(EditFileSave(task, 1), 0);
        EXPECT_EQ(ReadFileBytes(path).substr(0, 9), "changed\r\n");
    }
}

// A save goes out through a block much larger than the read buffer: a file
// of many blocks comes out whole, a write failing in a later block still
// leaves the original as it was, and the reader has its own buffer back.
TEST_F(EditFileTest, SaveOfManyWriteBlocks)
{
    std::string original;
    for (int i = 0; i < 40000; i++)
        original += "line " + std::to_string(i) + " of a file larger than one write block\r\n";
    ASSERT_GT(original.size(), 4u * 256 * 1024);
    const std::string path = dir.Write("big.txt", original);
    EditTask* task = Load(path, MakeProfile());
    // Remembered to check that the reader gets its own buffer back, after the failed save as well
    // as after the good one.
    const int32_t readBuffer = task->reader->bufferSize;
    Modify(task, "changed");
    // The original with its first line exchanged; the part behind the first LF is taken over as it
    // is.
    const std::string expected = "changed\r\n" + original.substr(original.find('\n') + 1);

    // With blocks of 256 KB, 600000 bytes end inside the third block (524288 to 786432), so whole
    // blocks are already on disk in the temporary when the write fails.
    EditFileFailWritesAfterForTests(600000);
    EXPECT_EQ(EditFileSave(task, 1), -1);
    EditFileFailWritesAfterForTests(-1);
    EXPECT_EQ(ReadFileBytes(path), original);
    EXPECT_FALSE(PlatFileExists(dir.Join("big.txt.$ryx$").c_str()));
    EXPECT_EQ(task->reader->bufferSize, readBuffer);

    ASSERT_EQ(EditFileSave(task, 1), 0);
    EXPECT_EQ(ReadFileBytes(path), expected);
    EXPECT_EQ(task->reader->bufferSize, readBuffer);
}

// Another program that writes the file while it is open here is caught at
// SAVE by the file's time and length, whether the file is held (a share
// lock keeps out Windows programs only: a program of the host writes it
// all the same, as the test does here through the held handle) or not, and
// a partly loaded file is never saved as a mix of its lines and the other
// program's bytes.
TEST_F(EditFileTest, RivalWriterIsCaughtHeldOrNotLoadedWholeOrNot)
{
    enum Rival { AppendsAndPutsTheTimeBack, RewritesThroughTheLock, RewritesBehindAVirtualLoad };
    struct Case {
        const char* what;
        Rival rival;
        const char* writeLock;
        const char* virtualLoad;
    } cases[] = {
        {"not held, appended, time put back", AppendsAndPutsTheTimeBack, "FALSE", "FALSE"},
        {"held, rewritten", RewritesThroughTheLock, "TRUE", "FALSE"},
        {"virtual load, not held, rewritten", RewritesBehindAVirtualLoad, "FALSE", "TRUE"},
        {"virtual load, held, rewritten", RewritesBehindAVirtualLoad, "TRUE", "TRUE"},
    };
    std::string original;
    // Each of its lines is longer than the matching old one, so writing it from offset 0 covers
    // the original completely and no old bytes remain behind it.
    std::string rewritten;
    for (int i = 1; i <= 30000; i++) {
        original += "old line " + std::to_string(i) + "\r\n";
        rewritten += "new contents, line " + std::to_string(i) + "\r\n";
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fe.Clear();
        VarSetValue(session, "ZEDITWRITELOCK", c.writeLock);
        VarSetValue(session, "ZEDITVIRTUALLOAD", c.virtualLoad);
        std::string path = dir.Write("rival.txt", original);
        EditTask* task = Load(path, MakeProfile());
        std::string expected;
        if (c.rival == AppendsAndPutsTheTimeBack) {
            PlatFileInfo info;
            ASSERT_TRUE(PlatFileStat(path.c_str(), &info));
            expected = original + "appended\r\n";
            dir.Write("rival.txt", expected);
            // With the time put back, the greater length is the one trace of the other program's
            // write.
            ASSERT_TRUE(PlatSetModified(path.c_str(), info.modified.ticks));
        } else {
            // There is an open handle in these rows because the write lock keeps it or because a
            // virtual load has not reached the end. Writing through it gets past the task's own
            // share lock.
            PlatFile* held = task->reader->handle;
            ASSERT_NE(held, nullptr);
            ASSERT_TRUE(PlatFileSeek(held, 0));
            ASSERT_EQ(PlatFileWrite(held, rewritten.data(), static_cast<int64_t>(rewritten.size())),
                      static_cast<int64_t>(rewritten.size()));
            expected = rewritten;
        }
        Modify(task, "line 1 changed here");
        EXPECT_EQ(EditFileSave(task, 1), -1);
        EXPECT_TRUE(Popup(path + " modified by other program, can not write under this name, use SAVEAS to save "
                                 "contents.",
                          BEEP_ASTERISK))
            << fe.LastMessage();
        // Closes the file so that its bytes can be read; the task itself lives on until TearDown,
        // which is why its change count can still be asked below.
        EditFileClose(task);
        EXPECT_EQ(ReadFileBytes(path), expected);
        EXPECT_EQ(TaskLinesChanged(task), 1);
    }
}

// A save killed at any moment leaves the file's name holding the old
// contents or the new, whole; the backup holds the older backup or the old
// contents. The platform's fault hook stops the program dead after a given
// number of changes of names on disk.
TEST_F(EditFileTest, SaveKilledAtAnyStepLeavesOldOrNewUnderTheName)
{
    std::string backupDir = dir.MakeDir("kbk");
    struct Case {
        const char* what;
        const char* zbackup;
        bool toFolder;
    } cases[] = {{"no backup", "", false}, {"backup beside the file", "ALWAYS", false}, {"backup folder", "ALWAYS", true}};
    std::string oldBytes;
    for (int i = 0; i < 3000; i++)
        oldBytes += "old line " + std::to_string(i) + "\r\n";
    const std::string newBytes = "new\r\n" + oldBytes.substr(oldBytes.find('\n') + 1);
    for (const auto& c : cases) {
        VarSetValue(session, "ZBACKUP", c.zbackup);
        // Both variables are set in each case, to empty where no folder is wanted, so that the
        // pair of one case does not reach into the next.
        VarSetValue(session, "ZBACKUP.PATH.FROM.1", c.toFolder ? dir.path().c_str() : "");
        VarSetValue(session, "ZBACKUP.PATH.TO.1", c.toFolder ? backupDir.c_str() : "");
        bool sawNew = false;
        // The number of name changes allowed before the stop. The range has to go beyond what a
        // complete save needs, so that the last rounds run through; sawNew checks that it does.
        for (int kill = 0; kill <= 8; kill++) {
            SCOPED_TRACE(std::string(c.what) + ", killed after " + std::to_string(kill) + " changes");
            // A kill between the backup's link and the replacement leaves the
            // two names on one file: both go before the next round.
            PlatFileDelete(dir.Join("k.txt").c_str());
            PlatFileDelete(dir.Join("k.txt.bak").c_str());
            std::string path = dir.Write("k.txt", oldBytes);
            dir.Write("k.txt.bak", "older backup\r\n");
            EditTask* task = Load(path, MakeProfile());
            Modify(task, "new");
            // Armed just before the save and switched off right after it, so that writing the test
            // files and closing the task are not counted or stopped.
            PlatFaultStopAfter(kill);
            // The result is not looked at: for a save that was cut off, what counts is what it
            // left on disk.
            EditFileSave(task, 1);
            PlatFaultStopAfter(-1);
            std::string got = ReadFileBytes(path);
            EXPECT_TRUE(got == oldBytes || got == newBytes) << got.size() << " bytes under the name";
            sawNew = sawNew || got == newBytes;
            if (!c.toFolder) {
                std::string bak = ReadFileBytes(dir.Join("k.txt.bak"));
                EXPECT_TRUE(bak == "older backup\r\n" || bak == oldBytes) << bak.size() << " bytes in the backup";
            }
            EditFileClose(task);
        }
        // At least one round must have put the new contents in place; otherwise the test would
        // pass for a save that does nothing at all.
        EXPECT_TRUE(sawNew) << c.what;
    }
    PlatFaultStopAfter(-1);
}

// A save cut short leaves its temporary beside the file: the only copy of
// what it wrote, perhaps. The open of the file (also of its name when the
// file itself is gone) names it, and a save writes a temporary of its own
// beside it: the leftover stays as it was. Names that only look alike are
// not taken for one.
TEST_F(EditFileTest, LeftoverOfASaveIsNamedAtOpenAndNeverWrittenOver)
{
    const std::string shown = "the contents a killed save wrote\r\n";
    struct Case {
        const char* what;
        bool fileThere;
        std::vector<std::string> leftovers; // the first is named when there is one
        // Each differs from a leftover of k.txt in one respect: another file's name in front,
        // something behind the closing $, or no closing $.
        std::vector<std::string> lookalikes;
    } cases[] = {
        {"only the leftover", false, {"k.txt.$ryx$"}, {}},
        {"the file and its leftover", true, {"k.txt.$ryx$"}, {}},
        {"a later leftover", true, {"k.txt.$ryx3$"}, {}},
        {"an older version's original moved aside", true, {"k.txt.$ryxold$"}, {}},
        {"two leftovers", true, {"k.txt.$ryx$", "k.txt.$ryx1$"}, {}},
        {"names that only look alike", true, {}, {"k.txt.bak.$ryx$", "kk.txt.$ryx$", "k.txt.$ryx$.old", "k.txt.$ryx"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case has a folder of its own, so the leftovers of one are not found by the next. It
        // is removed at the end of the round, after the task has let go of the file.
        ScratchDir folder;
        fe.Clear();
        const std::string path = folder.Join("k.txt");
        if (c.fileThere)
            folder.Write("k.txt", "old\r\n");
        for (const std::string& name : c.leftovers)
            folder.Write(name, shown);
        for (const std::string& name : c.lookalikes)
            folder.Write(name, shown);
        EditTask* task = Load(path, MakeProfile());

        const std::string named = "A save of '" + path + "' that did not finish left '";
        int notes = 0;
        std::string note;
        for (const auto& m : fe.messages) {
            // rfind with position 0 tests whether the message begins with this text.
            if (m.text.rfind(named, 0) == 0) {
                notes++;
                note = m.text;
                EXPECT_EQ(m.popup, 1);
            }
        }
        // One message at most, however many leftovers there are; two of them are covered by \"and
        // 1 more\" in the same text.
        EXPECT_EQ(notes, c.leftovers.empty() ? 0 : 1) << fe.LastMessage();
        if (c.leftovers.size() == 1) {
            EXPECT_EQ(note, named + folder.Join(c.leftovers[0]) +
                                "' beside it: it may hold what that save wrote. It is kept as it is; look at it "
                                "before you save over the file.");
        }
        if (c.leftovers.size() == 2) {
            EXPECT_NE(note.find("' (and 1 more of its kind) beside it"), std::string::npos) << note;
        }

        // Without the file, the load has created an empty one with no data line for Modify to
        // change, so a line is appended instead.
        if (c.fileThere) {
            Modify(task, "new");
        } else {
            LineRecord* line = LineNew(task, "new", 3);
            LineSetType(line, LINE_DATA);
            TaskAppendLine(task, line);
            TaskSetLinesChanged(task, 1);
        }
        ASSERT_EQ(EditFileSave(task, 1), 0) << fe.LastMessage();
        EditFileClose(task);
        EXPECT_EQ(ReadFileBytes(path), "new\r\n");
        for (const std::string& name : c.leftovers)
            EXPECT_EQ(ReadFileBytes(folder.Join(name)), shown) << name;
        for (const std::string& name : c.lookalikes)
            EXPECT_EQ(ReadFileBytes(folder.Join(name)), shown) << name;
        // The save's own temporary went into the file: nothing else is left.
        size_t files = 0;
        PlatDirEntry e;
        if (PlatDirScan* scan = PlatDirFirst(folder.Join("*").c_str(), &e)) {
            do {
                files += (e.attributes & PLAT_ATTR_DIRECTORY) == 0 ? 1 : 0;
            } while (PlatDirNext(scan, &e));
            PlatDirClose(scan);
        }
        // The file itself plus all that was put there before. Folders, including the entries for
        // the folder and its parent, are not counted.
        EXPECT_EQ(files, 1 + c.leftovers.size() + c.lookalikes.size());
    }
}

// Every name a save may use for its temporary taken (by folders here): the
// save is refused with its message and the file stays as it was.
TEST_F(EditFileTest, SaveWithEveryTemporaryNameTakenIsRefused)
{
    std::string path = dir.Write("full.txt", "old\r\n");
    EditTask* task = Load(path, MakeProfile());
    Modify(task, "new");
    BlockTemporaries("full.txt");
    EXPECT_EQ(EditFileSave(task, 1), -1);
    EXPECT_TRUE(Popup("Unable to re-open '" + path + "' for write, use SAVEAS to save.", BEEP_EXCLAMATION));
    EXPECT_EQ(ReadFileBytes(path), "old\r\n");
    UnblockTemporaries("full.txt");
    // The first name still taken: the save takes the next.
    PlatMakeDirectory(TemporaryNames("full.txt")[0].c_str());
    // With the folders gone except for the first name, the same task can save: it was not left in
    // a failed state by the refusal.
    ASSERT_EQ(EditFileSave(task, 1), 0);
    EXPECT_EQ(ReadFileBytes(path), "new\r\n");
    PlatRemoveDirectory(TemporaryNames("full.txt")[0].c_str());
    EditFileClose(task);
}

// An EBCDIC file keeps the codes the display cannot show as themselves
// (packed-decimal fields hold such bytes) in every line nobody changed; a
// changed line takes the substitutes.
TEST_F(EditFileTest, EbcdicLinesNobodyChangedKeepCodesTheDisplayCannotHold)
{
    // A, then codes the ISO-8859 display has no character of their own for.
    const std::string packed1 = std::string("\xC1\x00\x20\x3F\x41\xC2\xCA\xFF", 8);
    // The length 8 is given because the literal holds a zero byte, at which the string would
    // otherwise end.
    const std::string packed2 = std::string("\xC3\xCA\xFF\x12\x34\x5C\x00\xC4", 8);
    const std::string plain = "\xC1\xC2\xC3\xC4\xC5\xC6\xC7\xC8";
    const std::string changed = "\xE7\xE8\xE9\xE7\xE8\xE9\xE7\xE8"; // XYZXYZXY
    struct Case {
        const char* what;
        int32_t recfm;
        int32_t display;
        std::string terminator;
    } cases[] = {
        {"fixed records, ISO-8859 display", RECFM_FIXED, CHARSET_ISO8859, ""},
        {"fixed records, IBM-PC display", RECFM_FIXED, CHARSET_IBMPC, ""},
        {"variable records, ISO-8859 display", RECFM_VARIABLE, CHARSET_ISO8859, "\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ProfileSpec spec;
        spec.recfm = c.recfm;
        spec.maxRecLen = 8;
        spec.eorType = EOR_LF;
        spec.charsetFile = CHARSET_EBCDIC;
        const std::string t = c.terminator;
        // Four records of eight bytes. The first and the last are alike, so kept bytes have to be
        // found for each line by itself, and one plain record stands between the packed ones to be
        // changed.
        const std::string bytes = packed1 + t + plain + t + packed2 + t + packed1 + t;

        // Saved as it was read, changed elsewhere or not at all.
        for (int changeLine : {0, 2}) {
            XlateResetForTests();
            FileProfile* profile = MakeProfile(spec);
            profile->charsetDisplay = c.display;
            std::string path = dir.Write("packed.dat", bytes);
            EditTask* task = Load(path, profile);
            ASSERT_EQ(Data(task).size(), 4u);
            if (changeLine == 2) {
                // The second data line is the plain record; the lines around it hold the codes
                // that must survive.
                LineRecord* line = LineBelow(FirstData(task));
                LineFreeText(task, line);
                LineSetText(task, line, "XYZXYZXY", 8);
            }
            TaskSetLinesChanged(task, 1);
            ASSERT_EQ(EditFileSave(task, 1), 0);
            std::string expected = changeLine == 2 ? packed1 + t + changed + t + packed2 + t + packed1 + t : bytes;
            EXPECT_EQ(ReadFileBytes(path), expected) << "line " << changeLine << " changed";
        }

        // A changed line holding a substitute is written with it.
        FileProfile* profile = MakeProfile(spec);
        profile->charsetDisplay = c.display;
        std::string path = dir.Write("packed.dat", bytes);
        EditTask* task = Load(path, profile);
        LineRecord* first = FirstData(task);
        std::string shown(LineGetText(first), LineGetLength(first));
        // The text is taken as it is displayed, substitutes included, and one letter is changed.
        // The line then no longer matches what was read, so it is translated from its display
        // text.
        shown[0] = 'B';
        LineFreeText(task, first);
        LineSetText(task, first, shown.c_str(), static_cast<int32_t>(shown.size()));
        TaskSetLinesChanged(task, 1);
        ASSERT_EQ(EditFileSave(task, 1), 0);
        std::string saved = ReadFileBytes(path);
        // B is 0xC2 in EBCDIC, which shows that the change itself was written.
        EXPECT_EQ(saved.substr(0, 1), "\xC2");
        if (c.display == CHARSET_ISO8859) { // the IBM-PC set shows every one of these codes
            EXPECT_NE(saved.substr(0, 8), std::string("\xC2") + packed1.substr(1));
        }
        // Skips the changed record and its terminator; the three untouched records must still have
        // their original bytes.
        EXPECT_EQ(saved.substr(8 + t.size()), plain + t + packed2 + t + packed1 + t);
    }
}

// A line that held TABs shows them as the blanks up to the next stop and is
// written back as it was read while its text is what those bytes show
// (also after a change that was taken back), as is a line of blanks that
// TabsOut would make TABs; a changed line is written as TabsOut says. A line that does not show its whole record (blanks
// stripped, the expansion cut at MaxRecLen) is written as it shows.
TEST_F(EditFileTest, LinesWithTabsKeepTheirBytesUntilChanged)
{
    const std::string file = "\tint x;\r\nplain\r\n  \tmixed\t \r\n\t\r\n";
    // Third line as an example: two blanks and a TAB reach column 8, \"mixed\" fills columns 9 to
    // 13, the next TAB fills up to 16 and one blank follows, so four blanks stand behind the word.
    const std::vector<std::string> shown = {"        int x;", "plain", "        mixed    ", "        "};
    // What follows the first line in the file. Rows that change the first line expect these bytes
    // untouched, mixed blanks and TABs included.
    const std::string rest = "plain\r\n  \tmixed\t \r\n\t\r\n";
    struct Case {
        const char* what;
        ProfileSpec spec;
        std::string bytes;
        std::vector<std::string> lines;
        const char* change; // the first line's new text; null: nothing changed
        std::string written;
    } cases[] = {
        {"unchanged", {.tabsIn = 8}, file, shown, nullptr, file},
        {"changed, TabsOut 0", {.tabsIn = 8}, file, shown, "        int y;", "        int y;\r\n" + rest},
        {"changed, TabsOut 8", {.tabsIn = 8, .tabsOut = 8}, file, shown, "        int y;", "\tint y;\r\n" + rest},
        {"changed, TabsOut 4", {.tabsIn = 8, .tabsOut = 4}, file, shown, "          y", "\t\t  y\r\n" + rest},
        {"changed back to its text", {.tabsIn = 8}, file, shown, "        int x;", file},
        {"blanks TabsOut would make a TAB, unchanged", {.tabsIn = 8, .tabsOut = 8}, "        X\r\n\tY\r\n",
         {"        X", "        Y"}, nullptr, "        X\r\n\tY\r\n"},
        {"blanks TabsOut would make a TAB, changed", {.tabsIn = 8, .tabsOut = 8}, "        X\r\n\tY\r\n",
         {"        X", "        Y"}, "        Z", "\tZ\r\n\tY\r\n"},
        {"TabsIn 4", {.tabsIn = 4}, "\tA\n\t\tB\n", {"    A", "        B"}, nullptr, "\tA\n\t\tB\n"},
        {"stripped blanks", {.tabsIn = 8, .stripBlanks = 1}, "A\t\r\n\tB\r\n", {"A", "        B"}, nullptr,
         "A\r\n\tB\r\n"},
        {"expansion cut at MaxRecLen", {.maxRecLen = 10, .tabsIn = 2}, "ABCDEFGH\tIJKL\r\n", {"ABCDEFGH  "}, nullptr,
         "ABCDEFGH  \r\n"},
        {"EBCDIC", {.eorType = EOR_LF, .tabsIn = 8, .charsetFile = CHARSET_EBCDIC}, "\t\xC1\n\xC2\t\xC3\n",
         {"        A", "B       C"}, nullptr, "\t\xC1\n\xC2\t\xC3\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // One row is EBCDIC, so the translation state is set back for each row.
        XlateResetForTests();
        std::string path = dir.Write("tabs.txt", c.bytes);
        EditTask* task = Load(path, MakeProfile(c.spec));
        EXPECT_EQ(Data(task), c.lines);
        if (c.change != nullptr)
            Modify(task, c.change);
        // Also needed for rows without a change, where nothing else has marked the task as having
        // lines to save.
        TaskSetLinesChanged(task, 1);
        ASSERT_EQ(EditFileSave(task, 1), 0);
        EXPECT_EQ(ReadFileBytes(path), c.written);
        // A second save (the kept bytes outlive the first) writes the same.
        TaskSetLinesChanged(task, 1);
        ASSERT_EQ(EditFileSave(task, 1), 0);
        EXPECT_EQ(ReadFileBytes(path), c.written);
        EditFileClose(task);
    }
}

// The shipped profiles of sources, of plain text (which every type without
// a profile of its own falls back to: shell scripts, makefiles) and of files
// without a type show TABs as blanks, and SAVE of an unchanged file writes
// back what was read, TABs and all.
TEST_F(EditFileTest, ShippedProfilesSaveAnUnchangedFileWithTabsAsItWasRead)
{
    // The shipped folder is read; a profile the load writes back lands in
    // the scratch folder ahead of it.
    VarSetValue(session, "ZPATH.FILEPROFILES", (profileDir + ";" + ShippedProfilesFolder()).c_str());
    // TABs stand at the start of a line, inside it, behind blanks and at its end. Rebuilding them
    // from blanks would not give all of these back, so the save has to use the bytes that were
    // read.
    const std::string bytes = "all: x\n\tcc -o x x.c\n\tsed -e 's/\t*$$//' in >out\n  \t mixed\t \nend\n";
    for (const char* name : {"build.sh", "rules.mk", "notes.txt", "report.prn", "x.c", "x.h", "x.cpp", "Makefile"}) {
        SCOPED_TRACE(name);
        char profileName[64];
        std::string path = dir.Write(name, bytes);
        // The profile is chosen from the file's name as it would be on opening, so the list covers
        // several types, types without a profile of their own, and a name without a type.
        FileProfileNameForFile(session, path.c_str(), profileName);
        FileProfile* profile = FileProfileLoad(session, profileName);
        ASSERT_NE(profile, nullptr);
        EditTask* task = Load(path, profile);
        EXPECT_EQ(Data(task)[1], "        cc -o x x.c") << "profile " << profileName;
        TaskSetLinesChanged(task, 1);
        ASSERT_EQ(EditFileSave(task, 1), 0);
        EXPECT_EQ(ReadFileBytes(path), bytes) << "profile " << profileName;
    }
}

// A record longer than 64000 read with a profile whose MaxRecLen grows on
// the way (the shipped TXT profile starts at 1024) folds into 64000 and the
// rest, as with a profile that starts at 64000: no short piece where the
// read buffer stopped growing.
TEST_F(EditFileTest, FoldingAfterAutoIncreaseGivesWholePiecesAndTheRest)
{
    const std::string record = Digits(100000);
    struct Case {
        const char* what;
        bool shipped;
        int32_t eorType;
        std::string terminator;
        int32_t tabsIn = 0;
    } cases[] = {
        {"1024 growing, TABs expanded, none in the record", false, EOR_CRLF, "\r\n", 8},
        {"shipped TXT profile", true, EOR_AUTO, "\r\n"},
        {"1024 growing, CR LF", false, EOR_CRLF, "\r\n"},
        {"1024 growing, LF", false, EOR_LF, "\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fe.Clear();
        FileProfile* profile = nullptr;
        if (c.shipped) {
            VarSetValue(session, "ZPATH.FILEPROFILES", (profileDir + ";" + ShippedProfilesFolder()).c_str());
            // The load writes the grown MaxRecLen back to this folder, which is searched ahead of
            // the shipped one. Such a copy would be picked up here and not start at 1024, the
            // value the assertion below asks for.
            PlatFileDelete((profileDir + "\\TXT.fp").c_str());
            profile = FileProfileLoad(session, "TXT");
            ASSERT_EQ(profile->maxRecLen, 1024);
        } else {
            ProfileSpec spec;
            spec.eorType = c.eorType;
            spec.maxRecLen = 1024;
            spec.autoIncrease = 1;
            spec.tabsIn = c.tabsIn;
            profile = MakeProfile(spec);
        }
        EditTask* task = Load(dir.Write("long.txt", record + c.terminator + "END" + c.terminator), profile);
        std::vector<std::string> lines = Data(task);
        ASSERT_EQ(lines.size(), 3u);
        // 100000 characters give 64000 and 36000.
        EXPECT_EQ(lines[0], record.substr(0, 64000));
        EXPECT_EQ(lines[1], record.substr(64000));
        EXPECT_EQ(lines[2], "END");
    }
    VarSetValue(session, "ZPATH.FILEPROFILES", profileDir.c_str());
}

TEST_F(EditFileTest, CorruptedProfileIsRefusedBeforeAnythingIsTouched)
{
    // An exit macro is configured so that the empty command list below means something: the
    // profile check has to come before the macro runs.
    VarSetValue(session, "ZXMACRO", "EXITMAC");
    std::string path = dir.Write("e.txt", "AB\r\n");
    EditTask* task = Load(path, MakeProfile());
    Modify(task, "new");
    // A record format the save does not accept. It is changed after the load, so the refusal comes
    // from the save's own check of the profile.
    task->profile->recfm = 7;
    task->closeGoAhead = 1;
    EXPECT_EQ(EditFileSave(task, 1), -1);
    EXPECT_TRUE(Popup("File profile corrupted, unable to write.", BEEP_EXCLAMATION));
    EXPECT_TRUE(fe.commands.empty()); // the exit macro did not run
    EXPECT_EQ(ReadFileBytes(path), "AB\r\n");
    EXPECT_EQ(task->closeGoAhead, 0);
    EXPECT_EQ(TaskLinesChanged(task), 1);
}

// --- The exit macro -------------------------------------------------------------------

EditTask* g_exitTask = nullptr;
// Results of the calls the macro makes, in order: first the save, then the close. It is global
// because the command runner receives nothing but the session and the command, and each case has
// to empty it.
std::vector<int> g_nestedResults;

// Stands in for the macro processor while EditFileSave is under way. It tries to save and close
// the same task from inside, then changes a line, and its return value of 0 lets the outer save go
// on.
int ExitMacroSavesAndCloses(Session*, const char* command)
{
    g_nestedResults.push_back(EditFileSave(g_exitTask, 1));
    g_nestedResults.push_back(TaskClose(g_exitTask));
    // The line below the top line is the first data line. The check of the list guards against a
    // close that did take the lines away.
    LineRecord* line = g_exitTask->lines.first != nullptr ? LineBelow(TaskFirstLine(g_exitTask)) : nullptr;
    if (line != nullptr && LineIsData(line)) { // the macro's own change is saved
        LineFreeText(g_exitTask, line);
        // Writes the macro's name into the text, so the saved file itself tells which macro ran.
        LineSetText(g_exitTask, line, command, static_cast<int32_t>(strlen(command)));
    }
    return 0;
}

TEST_F(EditFileTest, ExitMacroRunsButCannotSaveOrCloseTheTask)
{
    struct Case {
        const char* variable;
        const char* profileMacro;
        // The variable ZXMACRO goes before the macro named in the profile; the profile's is run
        // when the variable is empty.
        const char* ran;
    } cases[] = {{"ZXMAC", "PROFMAC", "ZXMAC"}, {"", "PROFMAC", "PROFMAC"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ran);
        g_nestedResults.clear();
        VarSetValue(session, "ZXMACRO", c.variable);
        std::string path = dir.Write("x.txt", "AB\r\n");
        FileProfile* profile = MakeProfile();
        strcpy(profile->xmacro, c.profileMacro);
        EditTask* task = Load(path, profile);
        // Has to be set before the save, as the runner reaches the task through this pointer.
        g_exitTask = task;
        TaskSetCommandRunner(ExitMacroSavesAndCloses);
        Modify(task, "typed");
        EXPECT_EQ(EditFileSave(task, 1), 0);
        TaskSetCommandRunner(nullptr);
        // The save from inside the macro is refused with -1 and the close gives 0; the task is
        // still there for the macro to change and the outer save to write.
        EXPECT_EQ(g_nestedResults, (std::vector<int>{-1, 0}));
        // The file holds the macro's text and not \"typed\", so the lines are written after the
        // macro has run.
        EXPECT_EQ(ReadFileBytes(path), std::string(c.ran) + "\r\n");
        // The mark that a save is running has to be taken off at the end, or later saves would be
        // refused like the nested one.
        EXPECT_EQ(task->saving, 0);
    }
}

} // namespace
