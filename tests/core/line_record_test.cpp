/*
 * Exercises the operations on single line records, from text storage and rarely used fields
 * through joining, shifting and numbering to the placeholder for excluded lines. The fixture
 * supplies a task with a profile, and tests change the bounds, record format or numbering there
 * before a call, because the line functions take their limits from it. Lines linked into the
 * task's list serve the tests that depend on neighbours, unlinked ones those that look at one
 * line. Tables of cases run on one task, so messages, flags and linked lines that would reach the
 * next row are cleared inside the loop.
 */
#include "core/line_record.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "core/edit_task.h"
#include "core/file_profile.h"
#include "core/memory.h"
#include "support/fake_front_end.h"

namespace {

constexpr const char* kOverlayMsg = "Overlay text is not within current bounds, command ignored.";
constexpr const char* kShiftMsg = "Data shift incomplete.";

// A task with a hand-made profile (RECFM V, bounds 1..80, MaxRecLen 80) and a
// line list of its own: the top-of-file line, the lines a test adds, the
// bottom-of-file line.
class LineRecordTest : public SessionTest {
protected:
    EditTask* task = nullptr;
    FileProfile* prof = nullptr;
    // Kept because Add inserts in front of it; that way the bottom-of-file line stays last.
    LineRecord* bottom = nullptr;

    void SetUp() override
    {
        SessionTest::SetUp();
        // Some state outlives a task, such as the overlay warning that is given once per process.
        // Without this reset the outcome of a test would depend on which tests ran before it.
        LineResetProcessStateForTests();
        task = TaskAllocate(session, "C:\\dir\\name.txt", 0);
        ASSERT_NE(task, nullptr);
        prof = static_cast<FileProfile*>(MemAlloc(sizeof(FileProfile)));
        ASSERT_NE(prof, nullptr);
        // Nine bytes: the eight letters and the terminating NUL.
        memcpy(prof->tag, "FILEPROF", 9);
        prof->recfm = RECFM_VARIABLE;
        prof->boundLeft = 1;
        prof->boundRight = 80;
        prof->maxRecLen = 80;
        // The number columns, start and increment are not set here, so a test that switches
        // numbering on has to fill them in first.
        prof->numberType = NUMTYPE_NONE;
        task->profile = prof;
        LineRecord* top = Special(LINE_TOP, "*** Top of File ***");
        ListAppend(&task->lines, top);
        bottom = Special(LINE_BOTTOM, "*** Bottom of File ***");
        ListAppend(&task->lines, bottom);
    }
    void TearDown() override
    {
        // The reverse of SetUp: the task was allocated on the session, so it goes before the
        // session is torn down.
        TaskDestroy(task);
        SessionTest::TearDown();
    }

    LineRecord* Special(int kind, const char* text)
    {
        LineRecord* line = LineNew(task, text, static_cast<int32_t>(strlen(text)));
        // An ASSERT_ macro returns without a value, which a function that returns a line cannot
        // do, so these helpers use EXPECT_ and go on.
        EXPECT_NE(line, nullptr);
        LineSetType(line, kind);
        return line;
    }
    // A data line linked in front of the bottom-of-file line.
    LineRecord* Add(const std::string& text, int kind = LINE_DATA)
    {
        LineRecord* line = LineNew(task, text.data(), static_cast<int32_t>(text.size()));
        EXPECT_NE(line, nullptr);
        LineSetType(line, kind);
        // Lines end up in the order of the Add calls, between the top and bottom lines, so a test
        // can write its list from top to bottom.
        ListInsertBefore(&task->lines, bottom, line);
        return line;
    }
    // A data line that is not linked anywhere.
    LineRecord* Loose(const std::string& text)
    {
        // Without neighbours such a line does not show up in DataTexts and cannot be the subject
        // of a join or a ripple of numbers; those tests need Add.
        LineRecord* line = LineNew(task, text.data(), static_cast<int32_t>(text.size()));
        EXPECT_NE(line, nullptr);
        LineSetType(line, LINE_DATA);
        return line;
    }
    static std::string Text(const LineRecord* line)
    {
        // A line without a buffer and a line of length 0 both read as an empty string here. Tests
        // that must tell them apart ask LineGetText.
        if (line == nullptr || line->text == nullptr)
            return "";
        // Takes the stored length, not a terminating NUL, as the end of the text.
        return std::string(line->text, static_cast<size_t>(line->length));
    }
    void Bounds(int32_t left, int32_t right)
    {
        // Bounds are columns counted from 1, both included: 3 and 6 on ABCDEFGH mean CDEF.
        prof->boundLeft = left;
        prof->boundRight = right;
    }
    std::vector<std::string> DataTexts() const
    {
        std::vector<std::string> texts;
        // Top, bottom, note and hex lines are left out, so a comparison shows just the data lines
        // in list order.
        for (LineRecord* l = TaskFirstLine(task); l != nullptr; l = LineBelow(l))
            if (LineIsData(l))
                texts.push_back(Text(l));
        return texts;
    }
    void ExpectOnlyMessage(const char* text)
    {
        // Guards the index below. In a helper a failed ASSERT_ leaves the helper alone, and the
        // calling test goes on. Exactly one message is wanted, so a table has to clear the list
        // between its rows.
        ASSERT_EQ(fe.messages.size(), 1u);
        EXPECT_EQ(fe.messages[0].text, text);
        EXPECT_EQ(fe.messages[0].popup, 1);
        EXPECT_EQ(fe.messages[0].beep, 2);
    }
};

// --- creation and buffers ---------------------------------------------------

TEST_F(LineRecordTest, NewLineHasBlankFieldsIsVisibleAndHasNoKind)
{
    LineRecord* line = LineNew(task, "ABC", 3);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(Text(line), "ABC");
    // Room is handed out in multiples of eight here: 3 characters get 8, and further down 9 get 16
    // and 100 get 104.
    EXPECT_EQ(LineGetCapacity(line), 8);
    EXPECT_EQ(LineGetType(line), LINE_NONE);
    EXPECT_TRUE(LineIsVisible(line));
    // An unused field is nine blanks, not an empty string, so the Has functions have to look for a
    // non-blank character.
    EXPECT_STREQ(LineGetPrefixCmd(line), "         ");
    EXPECT_STREQ(LineGetLabel(line), "         ");
    EXPECT_FALSE(LineHasPrefixCmd(line));
    EXPECT_FALSE(LineHasLabel(line));
    EXPECT_EQ(LineGetAttrs(line), nullptr);
    LineFree(task, line);
}

TEST_F(LineRecordTest, TextBuffersFollowTheRequestedLength)
{
    struct {
        const char* text;
        int32_t length;
        bool hasBuffer;
        int32_t capacity;
        // Length and capacity are separate: null text with length 5 reserves 8 characters of room
        // but leaves the line empty.
        int32_t resultLength;
    } cases[] = {
        {nullptr, 0, false, 0, 0}, // LineNew without a length gives no buffer
        {"ABCDEFGHI", 9, true, 16, 9},
        {nullptr, 5, true, 8, 0}, // a buffer with no text
    };
    for (const auto& c : cases) {
        LineRecord* line = LineNew(task, c.text, c.length);
        ASSERT_NE(line, nullptr) << c.length;
        EXPECT_EQ(line->text != nullptr, c.hasBuffer) << c.length;
        EXPECT_EQ(LineGetCapacity(line), c.capacity) << c.length;
        EXPECT_EQ(LineGetLength(line), c.resultLength) << c.length;
        LineFree(task, line);
    }
}

TEST_F(LineRecordTest, TextThatNoBufferHoldsGivesNoLine)
{
    std::string huge(TEXTBUF_MAX_SIZE + 1, 'x');
    EXPECT_EQ(LineNew(task, huge.data(), static_cast<int32_t>(huge.size())), nullptr);
    // Together with the size above this fixes the limit as inclusive: exactly TEXTBUF_MAX_SIZE
    // characters still give a line, one more gives null.
    std::string largest(TEXTBUF_MAX_SIZE, 'x');
    LineRecord* line = LineNew(task, largest.data(), TEXTBUF_MAX_SIZE);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(LineGetLength(line), TEXTBUF_MAX_SIZE);
}

TEST_F(LineRecordTest, FreeTextDropsTextAndAttributesAndAllowsANewText)
{
    LineRecord* line = Loose("ABCDEFGHIJ");
    LineAttrAlloc(task, line);
    ASSERT_NE(LineGetAttrs(line), nullptr);
    // Colour bytes belong to the characters of the text, so they go with it. The line itself stays
    // usable, and the next LineSetText has to fetch a new buffer.
    LineFreeText(task, line);
    EXPECT_EQ(LineGetText(line), nullptr);
    EXPECT_EQ(LineGetAttrs(line), nullptr);
    EXPECT_EQ(LineGetCapacity(line), 0);
    EXPECT_EQ(LineGetLength(line), 0);
    LineSetText(task, line, "XY", 2);
    EXPECT_EQ(Text(line), "XY");
    EXPECT_EQ(fe.messages.size(), 0u); // nothing was freed twice
}

TEST_F(LineRecordTest, AttributesNeedTextAndMatchItsCapacity)
{
    LineRecord* none = LineNew(task, nullptr, 0);
    // With no text there is no capacity to match, so the call leaves the line as it was.
    LineAttrAlloc(task, none);
    EXPECT_EQ(LineGetAttrs(none), nullptr);

    LineRecord* line = Loose(std::string(20, 'a'));
    LineAttrAlloc(task, line);
    ASSERT_NE(LineGetAttrs(line), nullptr);
    // Equal capacities mean that an index within the text buffer is also within the colour bytes,
    // so code that writes a character can write its colour without a second check.
    EXPECT_EQ(TextBufCapacity(LineGetAttrSlab(line)), LineGetCapacity(line));
    LineAttrFree(task, line);
    EXPECT_EQ(LineGetAttrs(line), nullptr);
    EXPECT_EQ(LineGetAttrSlab(line), nullptr);
}

TEST_F(LineRecordTest, ReserveGrowsKeepingTextAndAttributes)
{
    LineRecord* line = Loose("ABCDE");
    LineAttrAlloc(task, line);
    // Gives each column its own value, 0x12 for the first up to 0x52 for the fifth, so a byte lost
    // or moved while growing shows up.
    for (int i = 0; i < 5; i++)
        LineGetAttrs(line)[i] = static_cast<uint8_t>(0x10 * (i + 1) + 2);
    char* before = LineGetText(line);

    // The capacity is already 8. A pointer from LineGetText stays valid across a call that fits,
    // which the comparison with the old pointer shows.
    EXPECT_TRUE(LineReserve(task, line, 8)); // fits: nothing changes
    EXPECT_EQ(LineGetText(line), before);

    // Growth may move the text, so the pointer taken before must not be used from here on. 100 is
    // rounded up to 104, and the colour bytes have to grow by the same amount.
    ASSERT_TRUE(LineReserve(task, line, 100));
    EXPECT_EQ(LineGetCapacity(line), 104);
    EXPECT_EQ(Text(line), "ABCDE");
    ASSERT_NE(LineGetAttrs(line), nullptr);
    EXPECT_EQ(TextBufCapacity(LineGetAttrSlab(line)), 104);
    for (int i = 0; i < 5; i++)
        EXPECT_EQ(LineGetAttrs(line)[i], 0x10 * (i + 1) + 2) << i;
}

TEST_F(LineRecordTest, ReserveBeyondTheLargestBufferLeavesTheLineAlone)
{
    LineRecord* line = Loose("ABCDE");
    char* before = LineGetText(line);
    // The first size is one past the limit. INT32_MAX cannot be rounded up to a multiple of eight
    // within int32_t, so it has to be refused before such arithmetic. A refusal leaves pointer,
    // capacity and text alone, and the caller can go on with the line.
    for (int32_t n : {TEXTBUF_MAX_SIZE + 1, INT32_MAX}) {
        EXPECT_FALSE(LineReserve(task, line, n)) << n;
        EXPECT_EQ(LineGetText(line), before);
        EXPECT_EQ(LineGetCapacity(line), 8);
        EXPECT_EQ(Text(line), "ABCDE");
    }
    EXPECT_TRUE(LineReserve(task, line, TEXTBUF_MAX_SIZE));
    EXPECT_EQ(LineGetCapacity(line), TEXTBUF_MAX_SIZE);
    EXPECT_EQ(Text(line), "ABCDE");
}

// A line read from a file carries no extra record; the first rare field set
// makes one: a cell of the task's line pool where the task is known (colour
// bytes, placeholders), a heap block where it is not (label, prefix command,
// marked columns). Freeing the line gives a pooled one back to the pool.
TEST_F(LineRecordTest, RareFieldsLiveInAnExtraRecordMadeOnFirstUse)
{
    LineRecord* plain = Loose("plain");
    EXPECT_EQ(plain->extra, nullptr);
    LineSetLabel(plain, "");
    LineSetPrefixCmd(plain, "   ");
    LineSetMarks(plain, 0, 0);
    LineSetExcludedCount(plain, 0);
    EXPECT_EQ(plain->extra, nullptr) << "blank or zero values make nothing";
    // The getters have to answer without an extra record as well, with a full-width blank field
    // and not null.
    EXPECT_EQ(std::string(LineGetLabel(plain)), std::string(LINE_LABEL_FIELD, ' '));
    EXPECT_EQ(std::string(LineGetPrefixCmd(plain)), std::string(LINE_PREFIX_FIELD, ' '));
    EXPECT_EQ(LineGetColStart(plain), 0);

    LineRecord* labelled = Loose("labelled");
    LineSetLabel(labelled, ".A");
    ASSERT_NE(labelled->extra, nullptr);
    EXPECT_FALSE(labelled->extraPooled);
    EXPECT_TRUE(LineLabelEquals(labelled, ".A"));

    LineRecord* coloured = Loose("coloured");
    LineAttrAlloc(task, coloured);
    ASSERT_NE(coloured->extra, nullptr);
    EXPECT_TRUE(coloured->extraPooled);
    EXPECT_EQ(std::string(LineGetLabel(coloured)), std::string(LINE_LABEL_FIELD, ' '));
    // The marks go into the record that the colours already made; a line has one extra record for
    // its rare fields.
    LineSetMarks(coloured, 2, 4);
    EXPECT_EQ(LineGetColStart(coloured), 2);
    EXPECT_EQ(LineGetColEnd(coloured), 4);

    // Counts the free cells of the line pool by walking its free list, so the check does not lean
    // on a counter of the pool.
    const int32_t freeBefore = [&] {
        int32_t n = 0;
        for (SListNode* c = task->linePool->freeCells.first; c != nullptr; c = c->next)
            n++;
        return n;
    }();
    LineFree(task, coloured); // the line and its extra record
    int32_t freeAfter = 0;
    for (SListNode* c = task->linePool->freeCells.first; c != nullptr; c = c->next)
        freeAfter++;
    // Two cells come back: the line record and its pooled extra record. A gain of one would mean
    // that the extra record was lost.
    EXPECT_EQ(freeAfter, freeBefore + 2);
    LineFree(task, labelled);
    LineFree(task, plain);
}

TEST_F(LineRecordTest, CopyTakesTextKindAttributesCountAndHighlightOnly)
{
    // The source is linked and has its fields set to something other than their defaults, so
    // whatever a copy takes too much of becomes visible, neighbours included.
    LineRecord* src = Add("HELLO", LINE_EXCLUDED);
    LineAttrAlloc(task, src);
    LineGetAttrs(src)[0] = 0x21;
    LineGetAttrs(src)[4] = 0x43;
    LineSetExcludedCount(src, 7);
    LineSetHilite(src, 1);
    LineSetNumber(src, 42);
    LineSetError(src, 1);
    LineSetChanged(src, 1);
    LineSetSeqValid(src, 1);
    LineSetPrefixCmd(src, "CC");
    LineSetLabel(src, ".A");

    LineRecord* copy = LineCopy(task, src);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(LineGetText(copy), LineGetText(src));
    EXPECT_EQ(Text(copy), "HELLO");
    EXPECT_EQ(LineGetType(copy), LINE_EXCLUDED);
    ASSERT_NE(LineGetAttrs(copy), nullptr);
    // Separate buffers for text and colours let either line be edited or freed without touching
    // the other.
    EXPECT_NE(LineGetAttrs(copy), LineGetAttrs(src));
    EXPECT_EQ(LineGetAttrs(copy)[0], 0x21);
    EXPECT_EQ(LineGetAttrs(copy)[4], 0x43);
    EXPECT_EQ(LineGetExcludedCount(copy), 7);
    EXPECT_TRUE(LineHasHilite(copy));
    EXPECT_EQ(LineGetNumber(copy), 0);
    EXPECT_FALSE(LineIsError(copy));
    EXPECT_FALSE(LineIsChanged(copy));
    EXPECT_FALSE(LineIsSeqValid(copy));
    EXPECT_TRUE(LineIsVisible(copy));
    EXPECT_FALSE(LineHasPrefixCmd(copy));
    EXPECT_FALSE(LineHasLabel(copy));
    // The copy starts unlinked; putting it into a list is up to the caller.
    EXPECT_EQ(LineAbove(copy), nullptr);
    EXPECT_EQ(LineBelow(copy), nullptr);

    // A source without colour bytes gives a copy without them, not one with a blank set.
    LineRecord* plain = LineCopy(task, Loose("X"));
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(LineGetAttrs(plain), nullptr);
}

// --- fields with rules ------------------------------------------------------

TEST_F(LineRecordTest, PrefixCommandIsPaddedOrCutToNineCharacters)
{
    struct {
        const char* text;
        const char* field;
        bool has;
    } cases[] = {
        {"CC", "CC       ", true},
        {"", "         ", false},
        {nullptr, "         ", false},
        {"ABCDEFGHIJKL", "ABCDEFGHI", true},
        {"   ", "         ", false},
        {"  X", "  X      ", true},
    };
    LineRecord* line = Loose("x");
    for (const auto& c : cases) {
        // Fills the whole field first. If the next call wrote its two characters without padding,
        // the field would read CCZZZZZZZ.
        LineSetPrefixCmd(line, "ZZZZZZZZZ");
        LineSetPrefixCmd(line, c.text);
        EXPECT_STREQ(LineGetPrefixCmd(line), c.field) << (c.text ? c.text : "null");
        EXPECT_EQ(LineHasPrefixCmd(line), c.has) << (c.text ? c.text : "null");
    }
}

TEST_F(LineRecordTest, RelabelReplacesTheWholeLabel)
{
    // Labels share the rule of nine characters: shorter ones are padded with blanks, and
    // .TOOLONGLABEL is cut to .TOOLONGL.
    struct {
        const char* first;
        const char* second;
        const char* field;
        bool has;
    } cases[] = {
        {".LONG", ".X", ".X       ", true},
        {".ABCDEFGH", ".B", ".B       ", true},
        {".A", "", "         ", false},
        {".A", ".TOOLONGLABEL", ".TOOLONGL", true},
    };
    LineRecord* line = Loose("x");
    for (const auto& c : cases) {
        LineSetLabel(line, c.first);
        LineSetLabel(line, c.second);
        EXPECT_STREQ(LineGetLabel(line), c.field) << c.first << " -> " << c.second;
        EXPECT_EQ(LineHasLabel(line), c.has) << c.second;
    }
    LineSetLabel(line, ".LONG");
    LineSetLabel(line, ".X");
    EXPECT_TRUE(LineLabelEquals(line, ".X"));
    // This is what would be left if .X were written over the start of .LONG without blanking the
    // rest.
    EXPECT_FALSE(LineLabelEquals(line, ".XONG"));
}

TEST_F(LineRecordTest, LabelEqualsNeedsTheWholeLabel)
{
    // A name that is only the beginning of a label is no match, and case counts. The nine
    // characters of .ABCDEFGH fill the field, so the comparison cannot rely on a blank behind the
    // label.
    struct {
        const char* label;
        const char* name;
        bool equal;
    } cases[] = {
        {".AB", ".A", false},
        {".AB", ".AB", true},
        {".AB", ".ABC", false},
        {".A", ".A", true},
        {".A", ".a", false},
        {"", ".A", false},
        {".ABCDEFGH", ".ABCDEFGH", true},
        {".A", "", false},
    };
    LineRecord* line = Loose("x");
    for (const auto& c : cases) {
        LineSetLabel(line, c.label);
        EXPECT_EQ(LineLabelEquals(line, c.name), c.equal) << c.label << " vs " << c.name;
    }
    // A field that begins with a NUL holds no label.
    const_cast<char*>(LineGetLabel(line))[0] = 0;
    // Field and name both begin with a NUL here, which a plain string comparison would call equal,
    // so the empty label has to be ruled out first.
    EXPECT_FALSE(LineLabelEquals(line, ""));
    EXPECT_FALSE(LineLabelEquals(line, ".A"));
    EXPECT_FALSE(LineHasLabel(line));
}

TEST_F(LineRecordTest, MarkedColumnsKeepStartBeforeEnd)
{
    struct {
        int32_t start; // 0 = not set
        int32_t end;
        int32_t wantStart;
        int32_t wantEnd;
    } cases[] = {
        {3, 7, 3, 7},
        {3, 3, 3, 3},
        {5, 4, 0, 0}, // end before start clears both
        {0, 4, 0, 0}, // end without a start clears both
    };
    for (const auto& c : cases) {
        // A fresh line for each row, as marks left by the row before would hide a missing start.
        LineRecord* line = Loose("x");
        if (c.start != 0)
            LineSetColStart(line, c.start);
        // The end is checked against the start already stored, so the start has to be set first.
        // Equal columns are fine and mark a single one, as 3 and 3 show.
        LineSetColEnd(line, c.end);
        EXPECT_EQ(LineGetColStart(line), c.wantStart) << c.start << ".." << c.end;
        EXPECT_EQ(LineGetColEnd(line), c.wantEnd) << c.start << ".." << c.end;
    }
    LineRecord* line = Loose("x");
    LineSetColStart(line, 2);
    LineSetColEnd(line, 9);
    // The end is dropped although 4 to 9 would be a valid range; after a new start the caller has
    // to set the end again.
    LineSetColStart(line, 4); // a new start clears the end
    EXPECT_EQ(LineGetColStart(line), 4);
    EXPECT_EQ(LineGetColEnd(line), 0);
    // Both setters accept a null line and do nothing.
    LineSetColStart(nullptr, 1);
    LineSetColEnd(nullptr, 1);
}

// --- padding and trimming ---------------------------------------------------

TEST_F(LineRecordTest, PadToLengthOnlyEverGrows)
{
    struct {
        const char* text;
        int32_t n;
        const char* result;
        bool padded;
    } cases[] = {
        {"ABCDEF", 3, "ABCDEF", false},
        {"ABCDEF", 6, "ABCDEF", false},
        {"AB", 5, "AB   ", true},
        {"AB", 20, "AB                  ", true}, // beyond the capacity
    };
    for (const auto& c : cases) {
        // The flag belongs to the task and not to the line, so it would stay set after the first
        // row that pads.
        TaskSetPaddedFlag(task, 0);
        LineRecord* line = Loose(c.text);
        // AB starts with room for 8, so padding it to 20 has to enlarge the buffer before writing
        // blanks. A length at or below the present one changes nothing and sets neither flag.
        LinePadToLength(task, line, c.n);
        EXPECT_EQ(Text(line), c.result) << c.text << " to " << c.n;
        EXPECT_EQ(LineIsPadded(line), c.padded) << c.text << " to " << c.n;
        EXPECT_EQ(TaskPaddedFlag(task) != 0, c.padded) << c.text << " to " << c.n;
    }
}

TEST_F(LineRecordTest, TrimOnlyForDataLinesOfVariableRecords)
{
    // Trimming needs both a variable record format and a data line. In the other two rows the
    // blanks and the padded mark stay as padding left them.
    struct {
        int32_t recfm;
        int kind;
        const char* result;
        bool stillPadded;
    } cases[] = {
        {RECFM_VARIABLE, LINE_DATA, "AB", false},
        {RECFM_FIXED, LINE_DATA, "AB   ", true},
        {RECFM_VARIABLE, LINE_NOTE, "AB   ", true},
    };
    for (const auto& c : cases) {
        prof->recfm = c.recfm;
        LineRecord* line = Loose("AB");
        LineSetType(line, c.kind);
        LinePadToLength(task, line, 5);
        LineTrimTrailing(task, line);
        EXPECT_EQ(Text(line), c.result) << c.recfm << "/" << c.kind;
        EXPECT_EQ(LineIsPadded(line), c.stillPadded) << c.recfm << "/" << c.kind;
    }
    // These blanks came with the text and not from padding, so trimming does not ask for the
    // padded mark first. A line of blanks alone ends up with length 0.
    LineRecord* blanks = Loose("    ");
    prof->recfm = RECFM_VARIABLE;
    LineTrimTrailing(task, blanks);
    EXPECT_EQ(LineGetLength(blanks), 0);
}

// --- overlay ----------------------------------------------------------------

TEST_F(LineRecordTest, OverlayFillsBlanksAndKeepsNonBlanks)
{
    // In the first row column 1 holds X against A and keeps X, column 3 is blank and takes B, and
    // Y stays, which gives X BY. A clash does not stop the overlay; columns after it are still
    // filled.
    struct {
        int32_t left, right;
        const char* line;
        const char* source;
        const char* result;
        // -1 if a character of the source could not be placed because a different one was there, 0
        // if nothing was lost. A caller that wants to delete the source can tell from this whether
        // it still holds text of its own.
        int rc;
    } cases[] = {
        {1, 80, "X  Y", "A B", "X BY", -1},
        {1, 80, "AB", "A  D", "AB D", 0},      // padded to the source's length
        {1, 80, "    ", "WXYZ", "WXYZ", 0},
        {2, 3, "    ", "WXYZ", " XY ", 0},      // only columns within the bounds
        {1, 80, "ABC", "ABC", "ABC", 0},        // same characters are no clash
        {1, 80, "A  ", "QRS", "ARS", -1},
    };
    for (const auto& c : cases) {
        Bounds(c.left, c.right);
        LineRecord* line = Loose(c.line);
        LineRecord* src = Loose(c.source);
        EXPECT_EQ(LineOverlay(task, line, src), c.rc) << c.line << " <- " << c.source;
        EXPECT_EQ(Text(line), c.result) << c.line << " <- " << c.source;
        EXPECT_EQ(Text(src), c.source);
    }
    EXPECT_TRUE(fe.messages.empty());
}

TEST_F(LineRecordTest, OverlayOutsideTheBoundsWarnsOncePerProcess)
{
    // The source has three characters and the left bound is 5, so none of it lies within the
    // bounds, although the line itself reaches them.
    Bounds(5, 80);
    LineRecord* line = Loose("      ");
    LineRecord* src = Loose("ABC");
    EXPECT_EQ(LineOverlay(task, line, src), -1);
    ExpectOnlyMessage(kOverlayMsg);
    EXPECT_EQ(Text(line), "      ");

    LineRecord* other = Loose("");
    // The result is still -1 without a message, so callers have to go by the return value. The
    // warning is remembered per process, not per line, and fixture setup resets it.
    EXPECT_EQ(LineOverlay(task, other, Loose("XY")), -1);
    EXPECT_EQ(fe.messages.size(), 1u); // the second case is silent
}

// --- join -------------------------------------------------------------------

TEST_F(LineRecordTest, JoinAppendsTheSecondLineAndDeletesIt)
{
    // The leading blanks of the second line are dropped and one blank is put between the parts:
    // AAA, a blank and BBB.
    LineRecord* l1 = Add("AAA");
    LineRecord* l2 = Add("   BBB");
    // After a join that uses up the second line, l2 is gone and must not be used.
    EXPECT_EQ(LineJoin(task, l1, l2), 1);
    EXPECT_EQ(DataTexts(), (std::vector<std::string>{"AAA BBB"}));
    EXPECT_EQ(LineBelow(l1), bottom);
    EXPECT_FALSE(LineIsPadded(l1));
    EXPECT_TRUE(fe.messages.empty());
}

TEST_F(LineRecordTest, JoinVariants)
{
    // The second line is deleted only if no text remains in it. With bounds 1 to 5, B is taken
    // from column 1 and ZZ in columns 7 and 8 is out of reach, so the line stays with six blanks
    // in front of ZZ.
    struct {
        const char* what;
        int32_t left, right;
        int32_t recfm;
        int32_t numberType;
        const char* line1;
        const char* line2;
        // The data lines after the join: one if the second line went, two if it kept text outside
        // the bounds. The fixed row adds 73 blanks to the 7 characters of AAA BBB, which makes 80.
        std::vector<std::string> result;
    } cases[] = {
        {"text beyond R on line1 stays", 1, 10, RECFM_VARIABLE, NUMTYPE_NONE, "AA        XYZ", "BB",
         {"AA BB     XYZ"}},
        {"line2 longer than R stays blanked", 1, 5, RECFM_VARIABLE, NUMTYPE_NONE, "AA", "B     ZZ",
         {"AA B", "      ZZ"}},
        {"left bound 3, no numbering: line2 stays", 3, 80, RECFM_VARIABLE, NUMTYPE_NONE, "xxAA", "yyBB",
         {"xxAA BB", "yy"}},
        {"left bound 3, numbered from column 1: line2 goes", 3, 80, RECFM_VARIABLE, NUMTYPE_STANDARD, "xxAA",
         "yyBB", {"xxAA BB"}},
        {"fixed records keep the padding", 1, 80, RECFM_FIXED, NUMTYPE_NONE, "AAA", "BBB",
         {"AAA BBB" + std::string(73, ' ')}},
        {"line1's part ends at its last non-blank", 1, 80, RECFM_VARIABLE, NUMTYPE_NONE, "A A   ", "  B C  ",
         {"A A B C"}},
    };
    for (const auto& c : cases) {
        Bounds(c.left, c.right);
        prof->recfm = c.recfm;
        prof->numberType = c.numberType;
        // The columns are set in each row but matter only where numberType asks for them. There yy
        // sits in number columns 1 and 2, so it does not count as text that would keep the line.
        prof->numberColStart = 1;
        prof->numberColEnd = 2;
        LineRecord* l1 = Add(c.line1);
        LineRecord* l2 = Add(c.line2);
        EXPECT_EQ(LineJoin(task, l1, l2), 1) << c.what;
        EXPECT_EQ(DataTexts(), c.result) << c.what;
        EXPECT_TRUE(fe.messages.empty()) << c.what;
        // Removes what the row left in the list, starting at l1, so DataTexts begins empty for the
        // next row. The count follows from the result, since the second line may be gone already.
        TaskDeleteLine(task, l1, static_cast<int>(c.result.size()), 1, 1);
    }
}

TEST_F(LineRecordTest, JoinRefusalsLeaveBothLines)
{
    // The refusals go from coarse to fine. A line that ends before the left bound gives the
    // message naming both lines. A line that is long enough but blank within the bounds is named
    // on its own, as with X in column 9 and bounds 5 to 8.
    struct {
        int32_t left, right;
        const char* line1;
        const char* line2;
        const char* prefix2;
        // The length check counts the joining blank: AAA, a blank and BBBB need 8 columns where
        // the right bound allows 7.
        const char* message;
    } cases[] = {
        {1, 80, "AAA", "BBB", "TJ", "Second line has pending line command, can't join."},
        {10, 80, "AAA", "   BBB", "", "First or second line has no text within bounds, can't join."},
        {3, 80, "AAAAA", "B", "", "First or second line has no text within bounds, can't join."},
        {5, 8, "ABC     X", "    B", "", "First line has no text within bounds, can't join."},
        {1, 80, "A", "   ", "", "Second line has no text within bounds, can't join."},
        {1, 5, "AAA", "      BBBBBB", "", "Second line has no text within bounds, can't join."},
        {1, 5, "AAA", "   BBB", "", "Joined text would be beyond right bound, can't join."},
        {1, 7, "AAA", "BBBB", "", "Joined text would be beyond right bound, can't join."},
    };
    for (const auto& c : cases) {
        // ExpectOnlyMessage wants exactly one message, so those of the row before must go.
        fe.Clear();
        Bounds(c.left, c.right);
        LineRecord* l1 = Add(c.line1);
        LineRecord* l2 = Add(c.line2);
        LineSetPrefixCmd(l2, c.prefix2);
        EXPECT_EQ(LineJoin(task, l1, l2), 0) << c.message;
        EXPECT_EQ(DataTexts(), (std::vector<std::string>{c.line1, c.line2})) << c.message;
        ExpectOnlyMessage(c.message);
        // A refused join deletes nothing, so there are two lines to remove in each row.
        TaskDeleteLine(task, l1, 2, 1, 1);
    }
}

TEST_F(LineRecordTest, JoinFillingTheBoundsExactlyIsAllowed)
{
    // Three characters, a blank and three more end exactly in column 7, the right bound, which is
    // still allowed.
    Bounds(1, 7);
    LineRecord* l1 = Add("AAA");
    LineRecord* l2 = Add("BBB");
    EXPECT_EQ(LineJoin(task, l1, l2), 1);
    EXPECT_EQ(DataTexts(), (std::vector<std::string>{"AAA BBB"}));
}

// --- column shifts ----------------------------------------------------------

TEST_F(LineRecordTest, ColumnShiftsMoveOnlyTheBoundArea)
{
    // A left shift by 3 with bounds 1 to 5 turns ABCDE into DE and three blanks, while FGH beyond
    // the right bound stays put. Characters pushed over a bound are lost, and a shift wider than
    // the area, such as 9, blanks all of it.
    struct {
        int32_t left, right;
        bool toLeft;
        int32_t n;
        const char* text;
        const char* result;
    } cases[] = {
        {1, 5, true, 3, "ABCDEFGH", "DE   FGH"},
        {1, 5, false, 3, "ABCDEFGH", "   ABFGH"},
        {1, 5, true, 9, "ABCDEFGH", "     FGH"},
        {1, 5, false, 9, "ABCDEFGH", "     FGH"},
        {1, 80, true, 1, "ABC", "BC"},
        {1, 80, false, 2, "ABC", "  ABC"},
        {3, 80, true, 1, "ABCDE", "ABDE"},
        {3, 80, false, 1, "ABCDE", "AB CDE"},
        {5, 10, true, 2, "ABC", "ABC"},  // shorter than the left bound
        {5, 10, false, 2, "ABC", "ABC"},
        {1, 80, true, 2, "", ""},
        {1, 80, false, 2, "", ""},
        {1, 80, true, 0, "ABC", "ABC"},
    };
    for (const auto& c : cases) {
        Bounds(c.left, c.right);
        LineRecord* line = Loose(c.text);
        if (c.toLeft)
            LineColShiftLeft(task, line, c.n);
        else
            LineColShiftRight(task, line, c.n);
        EXPECT_EQ(Text(line), c.result) << (c.toLeft ? "( " : ") ") << c.n << " on '" << c.text << "'";
    }
    // Losing characters is normal for a column shift and gives no message, unlike the data shifts
    // below.
    EXPECT_TRUE(fe.messages.empty());
}

// --- data shifts ------------------------------------------------------------

TEST_F(LineRecordTest, DataShiftsNeverDropCharacters)
{
    // A data shift uses up blanks instead of characters. Shifting ABC   DEF  GHI left by 2 takes
    // two of the three blanks before DEF and puts them behind it, so GHI keeps its column. By 6,
    // the gaps can spare only 2 + 1 = 3 blanks, so the shift stops short and counts as incomplete.
    struct {
        int32_t left, right;
        bool toLeft;
        int32_t n;
        const char* text;
        const char* result;
        bool incomplete;
    } cases[] = {
        {1, 20, true, 2, "ABC   DEF  GHI", "ABC DEF    GHI", false},
        {1, 20, true, 6, "ABC   DEF  GHI", "ABC DEF GHI", true},
        {1, 20, true, 1, "ABC", "ABC", true},      // nothing in front to take
        {1, 20, true, 2, "  ABC", " ABC", true},   // a single blank is never taken
        {1, 20, true, 1, "ABC  DEF GHI", "ABC DEF GHI", false},
        {5, 20, true, 3, "ABC", "ABC", false},     // shorter than L: nothing to do
        {1, 20, true, 0, "ABC   DEF", "ABC   DEF", false},
        {1, 20, false, 1, "ABC DEF  GHI", "ABC  DEF GHI", false},
        {1, 20, false, 2, "ABC DEF  GHI", "ABC   DEF GHI", false},
        {1, 20, false, 1, "  AB  CD", "   AB CD", false},
        {1, 20, false, 1, "ABC", "ABC", true},     // the first word never moves
        {1, 10, false, 1, "ABC DEFGHI", "ABC DEFGHI", true}, // no room before R
        {1, 12, false, 9, "A B", "A         B", true}, // the gap must keep two blanks
        {5, 20, false, 3, "ABC", "ABC", false},
    };
    for (const auto& c : cases) {
        fe.Clear();
        // The flag holds back further messages once one has been shown, so it has to be clear for
        // each row to report on its own.
        TaskSetDataShifted(task, 0);
        Bounds(c.left, c.right);
        LineRecord* line = Loose(c.text);
        if (c.toLeft)
            LineDataShiftLeft(task, line, c.n);
        else
            LineDataShiftRight(task, line, c.n);
        std::string what = std::string(c.toLeft ? "< " : "> ") + std::to_string(c.n) + " on '" + c.text + "'";
        EXPECT_EQ(Text(line), c.result) << what;
        // An incomplete shift shows in three places at once: the line's error mark, the message
        // and the task's flag. The text is still moved as far as the blanks allow.
        EXPECT_EQ(LineIsError(line), c.incomplete) << what;
        EXPECT_EQ(fe.HasMessage(kShiftMsg), c.incomplete) << what;
        EXPECT_EQ(TaskDataShifted(task) != 0, c.incomplete) << what;
    }
}

TEST_F(LineRecordTest, IncompleteDataShiftIsReportedOncePerEnter)
{
    Bounds(1, 20);
    LineRecord* a = Loose("ABC   DEF  GHI");
    LineRecord* b = Loose("XYZ");
    LineDataShiftLeft(task, a, 6);
    LineDataShiftRight(task, b, 1);
    // Each line that falls short gets its own error mark, although the message appears for the
    // first one only.
    EXPECT_TRUE(LineIsError(a));
    EXPECT_TRUE(LineIsError(b));
    ExpectOnlyMessage(kShiftMsg);

    // The next Enter starts with the flag clear.
    TaskSetDataShifted(task, 0);
    LineDataShiftLeft(task, Loose("Q"), 1);
    EXPECT_EQ(fe.messages.size(), 2u);
}

TEST_F(LineRecordTest, DataShiftKeepsPaddingOfFixedRecords)
{
    prof->recfm = RECFM_FIXED;
    Bounds(1, 12);
    LineRecord* line = Loose("AB  CD");
    LineDataShiftLeft(task, line, 1);
    // Closing the gap leaves 5 characters, and 7 blanks fill the line up to the right bound at 12.
    // With variable records the result would end at CD.
    EXPECT_EQ(Text(line), "AB CD       ");
}

// --- case conversion --------------------------------------------------------

TEST_F(LineRecordTest, CaseConversionStaysWithinBounds)
{
    struct {
        int32_t left, right;
        // 1 converts to upper case and 2 to lower case; another value leaves the text alone.
        int mode;
        const char* text;
        // The bytes \xe9 and \xc9 have to come back unchanged, so the conversion must not depend
        // on a locale, where toupper or tolower might alter them.
        const char* result;
    } cases[] = {
        {3, 6, 1, "abcdefgh", "abCDEFgh"},
        {3, 6, 2, "ABCDEFGH", "ABcdefGH"},
        {1, 80, 1, "a1-z{\xe9}", "A1-Z{\xe9}"}, // letters a-z only
        {1, 80, 2, "A1-Z[\xc9]", "a1-z[\xc9]"},
        {9, 80, 1, "abcdefgh", "abcdefgh"},     // left bound beyond the text
        {1, 3, 1, "abcdefgh", "ABCdefgh"},
        {1, 80, 3, "abc", "abc"},               // no such mode
    };
    for (const auto& c : cases) {
        Bounds(c.left, c.right);
        LineRecord* line = Loose(c.text);
        LineCaseConvert(task, line, c.mode);
        EXPECT_EQ(Text(line), c.result) << c.mode << " on " << c.text;
    }
    LineRecord* upper = Loose("mixed Case");
    Bounds(1, 80);
    LineToUpper(task, upper);
    EXPECT_EQ(Text(upper), "MIXED CASE");
    LineToLower(task, upper);
    EXPECT_EQ(Text(upper), "mixed case");
    // A line without a buffer has nothing to convert, and the call must not give it one.
    LineRecord* empty = LineNew(task, nullptr, 0);
    LineToUpper(task, empty);
    EXPECT_EQ(LineGetText(empty), nullptr);
}

// --- sequence numbers -------------------------------------------------------

class LineNumberTest : public LineRecordTest {
protected:
    void SetUp() override
    {
        LineRecordTest::SetUp();
        prof->numberType = NUMTYPE_STANDARD;
        prof->numberColStart = 1;
        prof->numberColEnd = 8;
        // Used when the line above gives no number; otherwise the new number is counted from the
        // one above.
        prof->numberStart = 10;
        prof->numberIncrement = 100;
    }
};

TEST_F(LineNumberTest, RenumberPicksANumberBetweenItsNeighbours)
{
    // The line at index target is renumbered; the lines after it show the ripple.
    struct {
        // The step sinks until the number fits below the next one. Between 100 and 300 the
        // increment gives 200; between 100 and 150 that is too high, so 110 is taken; between 100
        // and 102 it becomes 101.
        std::vector<std::string> before;
        size_t target;
        // The new number has to be smaller than the next, not equal. Between 100 and 101 nothing
        // is free, so the target takes 101 and the line after it moves to 201, where the ripple
        // ends because 300 is higher.
        std::vector<std::string> after;
    } cases[] = {
        {{"00000100", "", "00000300"}, 1, {"00000100", "00000200", "00000300"}},
        {{"00000100", "", "00000150"}, 1, {"00000100", "00000110", "00000150"}},
        {{"00000100", "", "00000102"}, 1, {"00000100", "00000101", "00000102"}},
        {{"00000100", "", "00000101", "00000300"}, 1, {"00000100", "00000101", "00000201", "00000300"}},
        {{"", "00000200"}, 0, {"00000010", "00000200"}},                       // no numbered line above
        {{"abc", "", "00000200"}, 1, {"abc", "00000010", "00000200"}},         // the line above holds no number
        {{"00000100", ""}, 1, {"00000100", "00000200"}},                       // no line below
        {{"00000300", "", "00000200"}, 1, {"00000300", "00000400", "00000500"}}, // out of order: ripples on
        {{"00000100", "newer text", "00000300 data"}, 1, {"00000100", "00000200xt", "00000300 data"}},
        {{"00000100", "", "abc", "00000300"}, 1, {"00000100", "00000200", "00000210", "00000300"}},
    };
    for (const auto& c : cases) {
        std::vector<LineRecord*> lines;
        for (const auto& t : c.before)
            lines.push_back(Add(t));
        LineRecord* target = lines[c.target];
        LineRenumber(task, target);
        // Only the number columns are overwritten: of newer text, ten characters long, xt in
        // columns 9 and 10 survives behind 00000200.
        EXPECT_EQ(DataTexts(), c.after) << c.before[0] << " / " << c.before[1];
        EXPECT_TRUE(LineIsSeqValid(target));
        TaskDeleteLine(task, lines[0], static_cast<int>(lines.size()), 1, 1);
    }
}

TEST_F(LineNumberTest, WidthsOutsideFourToEightGiveNoNumber)
{
    // The columns start at 1, so the end column is also the width: 3 is one too narrow, 9 one too
    // wide.
    for (int32_t end : {3, 9}) {
        prof->numberColEnd = end;
        LineRecord* above = Add("000000100");
        LineRecord* line = Add("x");
        LineRecord* below = Add("000000300");
        LineRenumber(task, line);
        EXPECT_EQ(Text(line), "x") << end;
        // Filled beforehand so that an empty result proves the function wrote to the buffer and
        // did not just leave it alone.
        char out[16] = "junk";
        LineSeqNumberBetween(task, above, below, out, 0, end);
        EXPECT_STREQ(out, "") << end;
        TaskDeleteLine(task, above, 3, 1, 1);
    }
}

TEST_F(LineNumberTest, NumberWiderThanTheColumnsIsCut)
{
    prof->numberColEnd = 4;
    Add("9999");
    LineRecord* line = Add("");
    LineRenumber(task, line);
    EXPECT_EQ(Text(line), "1009"); // 10099 in four columns
    char out[16];
    // Counting goes on from what the columns now hold: 1009 + 100 = 1109, not from the uncut
    // 10099.
    EXPECT_EQ(LineSeqNumberBetween(task, line, nullptr, out, 0, 4), 1109);
    EXPECT_STREQ(out, "1109");
}

TEST_F(LineNumberTest, NumberBelowComesFromDataLinesOnly)
{
    LineRecord* above = Add("00000100");
    // A hex display line whose characters happen to read as a number. If it counted as the line
    // below, there would be room only for 101; since it is passed over, the increment gives 200.
    LineRecord* hex = Add("00000101", LINE_HEX_HIGH);
    Add("00000300");
    char out[16];
    EXPECT_EQ(LineSeqNumberBetween(task, above, hex, out, 0, 8), 200);
    EXPECT_STREQ(out, "00000200");
    EXPECT_FALSE(LineIsSeqValid(hex));
}

TEST_F(LineNumberTest, NumbersInOtherColumnsAndOtherWidths)
{
    struct {
        int32_t colStart, colEnd;
        const char* above;
        const char* below;
        const char* expected;
    } cases[] = {
        {73, 80, "00000100", "00000300", "00000200"},
        {5, 8, "0100", "0300", "0200"},
        {3, 7, "00100", "00105", "00101"},
        {1, 6, "000100", "000100", "000200"}, // equal numbers: the increment
    };
    for (const auto& c : cases) {
        prof->numberColStart = c.colStart;
        prof->numberColEnd = c.colEnd;
        // Puts text in front of the number columns, so a number read from column 1 would be wrong.
        // For columns 73 to 80 that is 72 characters.
        std::string lead(static_cast<size_t>(c.colStart - 1), 'x');
        LineRecord* above = Add(lead + c.above);
        LineRecord* line = Add("");
        Add(lead + c.below);
        LineRenumber(task, line);
        // The target was empty, so it is first padded with blanks up to the number columns.
        EXPECT_EQ(Text(line), std::string(static_cast<size_t>(c.colStart - 1), ' ') + c.expected) << c.colStart;
        // Renumbering a line reads the number above it, and that line is marked as holding a valid
        // one as well.
        EXPECT_TRUE(LineIsSeqValid(above)) << c.colStart;
        TaskDeleteLine(task, above, 3, 1, 1);
    }
}

TEST_F(LineNumberTest, NothingWithoutNumberingOrForOtherKinds)
{
    Add("00000100");
    // It stands below a numbered data line, so a number could be worked out; its kind alone keeps
    // it from getting one.
    LineRecord* note = Add("note", LINE_NOTE);
    LineRenumber(task, note);
    EXPECT_EQ(Text(note), "note");

    prof->numberType = NUMTYPE_NONE;
    LineRecord* data = Add("data");
    LineRenumber(task, data);
    EXPECT_EQ(Text(data), "data");
    EXPECT_FALSE(LineIsSeqValid(data));
}

// --- excluded-lines placeholder ---------------------------------------------

TEST_F(LineRecordTest, PlaceholderIsCentredInDashes)
{
    // The text with its blanks takes 19 columns for a count of 12. Width 40 leaves 21 for dashes,
    // 10 in front and the odd one behind. Width 20 leaves a single column, too few for a dash on
    // both sides, so none are drawn; width 21 gives one each.
    struct {
        // Zero and negative widths give the bare text. A very large width is capped: 119 + 17 +
        // 120 makes 256 characters for a request of 100000.
        int32_t width;
        // A count of 1 reads line, others read lines. INT32_MAX checks that all ten digits fit.
        int32_t count;
        std::string text;
    } cases[] = {
        {40, 12, std::string(10, '-') + " 12 lines excluded " + std::string(11, '-')},
        {41, 12, std::string(11, '-') + " 12 lines excluded " + std::string(11, '-')},
        {20, 12, " 12 lines excluded "},
        {21, 12, "- 12 lines excluded -"},
        {0, 3, " 3 lines excluded "},
        {-50, 3, " 3 lines excluded "},
        {100000, 1, std::string(119, '-') + " 1 line excluded " + std::string(120, '-')},
        {28, INT32_MAX, " 2147483647 lines excluded "},
        {30, INT32_MAX, "- 2147483647 lines excluded --"},
    };
    for (const auto& c : cases) {
        LineRecord* line = LineNew(task, nullptr, 0);
        LineSetType(line, LINE_EXCLUDED);
        LineSetExcludedPlaceholder(task, line, c.width, c.count);
        EXPECT_EQ(Text(line), c.text) << c.width << "/" << c.count;
        EXPECT_EQ(LineGetExcludedCount(line), c.count);
        LineFree(task, line);
    }
    EXPECT_TRUE(fe.messages.empty());
}

// Placeholders are many in a large file and mostly stand for runs of a few
// lengths: those of one count and width share one text, which nobody can
// write into; a line that is written gets a buffer of its own.
TEST_F(LineRecordTest, PlaceholdersOfOneCountShareOneText)
{
    auto placeholder = [&](int32_t width, int32_t count) {
        LineRecord* line = LineNew(task, nullptr, 0);
        LineSetType(line, LINE_EXCLUDED);
        LineSetExcludedPlaceholder(task, line, width, count);
        return line;
    };
    // Two placeholders are alike, one differs in count and one in width, since both decide which
    // text is shared.
    LineRecord* a = placeholder(40, 1);
    LineRecord* b = placeholder(40, 1);
    LineRecord* c = placeholder(40, 2);
    LineRecord* d = placeholder(50, 1);
    EXPECT_EQ(LineGetText(a), LineGetText(b));
    EXPECT_NE(LineGetText(a), LineGetText(c));
    EXPECT_NE(LineGetText(a), LineGetText(d));
    EXPECT_EQ(Text(b), std::string(11, '-') + " 1 line excluded " + std::string(12, '-'));
    EXPECT_EQ(LineGetCapacity(a), 0); // no room: a writer must take a buffer first

    // Growing one copies its text into a buffer of its own.
    ASSERT_TRUE(LineReserve(task, a, 60));
    EXPECT_NE(LineGetText(a), LineGetText(b));
    EXPECT_EQ(Text(a), Text(b));
    // Writes through the buffer that LineReserve just gave this line. Were it still the shared
    // text, the change would appear in b too.
    LineGetText(a)[0] = '*';
    EXPECT_EQ(Text(b)[0], '-');
    // So does a text set on one; the other keeps the shared text.
    LineSetText(task, c, "own", 3);
    EXPECT_EQ(Text(c), "own");
    // The way back works as well: a line that has text of its own returns to the shared one when
    // it becomes such a placeholder again.
    LineSetExcludedPlaceholder(task, c, 40, 1);
    EXPECT_EQ(LineGetText(c), LineGetText(b));
    // A copy holds a text of its own.
    LineRecord* copy = LineCopy(task, b);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(LineGetText(copy), LineGetText(b));
    EXPECT_EQ(Text(copy), Text(b));
    EXPECT_EQ(LineGetExcludedCount(copy), 1);

    // Several of these lines point at one text, so freeing a line must not give that text back as
    // if the line owned it.
    for (LineRecord* line : {a, b, c, d, copy})
        LineFree(task, line);
    EXPECT_TRUE(fe.messages.empty()); // nothing given back that was never handed out
    // The shared text is still intact after the lines that used it have been freed.
    LineRecord* again = placeholder(40, 1);
    EXPECT_EQ(Text(again), std::string(11, '-') + " 1 line excluded " + std::string(12, '-'));
    LineFree(task, again);
}

// Past the texts a task shares, a placeholder gets a buffer of its own that
// holds what is shown and no more.
TEST_F(LineRecordTest, PlaceholdersPastTheSharedTextsHaveTheirOwn)
{
    std::vector<LineRecord*> lines;
    // Each count is new, so each placeholder asks for a text of its own. The first
    // TEXTBUF_SHARED_MAX fill the table and the last three find it full.
    for (int32_t count = 1; count <= TEXTBUF_SHARED_MAX + 3; count++) {
        LineRecord* line = LineNew(task, nullptr, 0);
        LineSetType(line, LINE_EXCLUDED);
        LineSetExcludedPlaceholder(task, line, 30, count);
        lines.push_back(line);
    }
    EXPECT_EQ(task->textBufs.sharedCount, TEXTBUF_SHARED_MAX);
    for (size_t i = 0; i < lines.size(); i++) {
        // Index 0 stands for count 1, the only one with the singular word.
        const std::string shown = " " + std::to_string(i + 1) + (i == 0 ? " line excluded " : " lines excluded ");
        EXPECT_NE(Text(lines[i]).find(shown), std::string::npos) << i;
        EXPECT_EQ(LineGetLength(lines[i]), 30) << i;
    }
    LineRecord* last = lines.back();
    EXPECT_GE(LineGetCapacity(last), LineGetLength(last));
    // For 30 characters the capacity has to lie between 30 and 32, as 31 is rounded up to 32.
    EXPECT_LE(LineGetCapacity(last), MemRoundUp8(LineGetLength(last) + 1));
    for (LineRecord* line : lines)
        LineFree(task, line);
    EXPECT_TRUE(fe.messages.empty());
}

// A placeholder needs no extra record for its count (EXCLUDE ALL of a large
// file makes a hundred thousand of them): the count goes with the kind, and
// a placeholder shows no record number.
TEST_F(LineRecordTest, PlaceholderCountFollowsTheKind)
{
    LineRecord* placeholder = LineNew(task, nullptr, 0);
    LineSetType(placeholder, LINE_EXCLUDED);
    LineSetExcludedPlaceholder(task, placeholder, 40, 9);
    EXPECT_EQ(placeholder->extra, nullptr);
    EXPECT_EQ(LineGetExcludedCount(placeholder), 9);
    EXPECT_EQ(LineGetNumber(placeholder), 0);
    LineSetNumber(placeholder, 42); // a renumbering passing by
    // The number is dropped, not kept aside: it reads as 0 here and also after the line has turned
    // into a data line.
    EXPECT_EQ(LineGetExcludedCount(placeholder), 9);
    EXPECT_EQ(LineGetNumber(placeholder), 0);

    // Out of the kind and back: the count is kept either way.
    LineSetType(placeholder, LINE_DATA);
    EXPECT_EQ(LineGetExcludedCount(placeholder), 9);
    EXPECT_EQ(LineGetNumber(placeholder), 0);
    // A data line does take a number, but turning it back into a placeholder gives up the 17 while
    // the count of 9 survives.
    LineSetNumber(placeholder, 17);
    LineSetType(placeholder, LINE_EXCLUDED);
    EXPECT_EQ(LineGetExcludedCount(placeholder), 9);
    EXPECT_EQ(LineGetNumber(placeholder), 0);

    // A count set before the kind comes along.
    LineRecord* early = Loose("early");
    LineSetNumber(early, 5);
    // Set while the line is still a data line. The change of kind has to carry the 3 over and let
    // go of the 5 stored as its number.
    LineSetExcludedCount(early, 3);
    LineSetType(early, LINE_EXCLUDED);
    EXPECT_EQ(LineGetExcludedCount(early), 3);
    EXPECT_EQ(LineGetNumber(early), 0);
    LineFree(task, early);
    LineFree(task, placeholder);
}

TEST_F(LineRecordTest, PlaceholderTextIsReplacedWhenTheCountChanges)
{
    LineRecord* line = LineNew(task, nullptr, 0);
    // The kind was not set to LINE_EXCLUDED here; text and count are stored all the same.
    LineSetExcludedPlaceholder(task, line, 40, 12);
    LineSetExcludedPlaceholder(task, line, 20, 5);
    // The second text is shorter than the first, so nothing of the 40 columns may remain: 18
    // characters and a dash on each side make 20.
    EXPECT_EQ(Text(line), "- 5 lines excluded -");
    EXPECT_EQ(LineGetExcludedCount(line), 5);
}

} // namespace
