// MATCH: brackets, comment delimiters and begin/end keywords across nesting
// and lines.
#include "edit/match.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/edit_task.h"
#include "core/line_record.h"
#include "core/session.h"
#include "support/edit_scenario.h"

namespace {

// Data column 1 sits just right of these six prefix columns, so MatchAt() adds this width to reach
// the screen column.
constexpr int kPrefix = 6;
// An attribute byte holds the first colour of a pair in its high four bits and the second in its
// low four. These numbers must stay equal to the pair SetUp() gives class 3, or Marked() finds
// nothing.
constexpr uint8_t kFound = 7 * 16 + 8;

class MatchTest : public EditScenario {
protected:
    void SetUp() override
    {
        EditScenario::SetUp();
        SessSetColourPair(session, 0, 1, 2);
        SessSetColourPair(session, 3, 7, 8);
    }

    void Fresh()
    {
        CloseAll();
        task = nullptr;
        fe.Clear();
    }

    // The found-colour columns of every data line, "n:from-to" joined by ' '.
    std::string Marked()
    {
        std::string out;
        for (int n = 1; Data(n) != nullptr; n++) {
            // Bytes and flag are both needed: found colours on a line without its highlight flag
            // are not reported.
            const uint8_t* attrs = LineGetAttrs(Data(n));
            if (attrs == nullptr || !LineHasHilite(Data(n)))
                continue;
            // Columns count from 1 and attribute bytes from 0, so attrs[end] belongs to the column
            // after end. With attrs[1] to attrs[3] found, c = 2 moves end to 4 and gives "1:2-4".
            for (int32_t c = 1; c <= LineGetLength(Data(n)); c++) {
                if (attrs[c - 1] != kFound)
                    continue;
                int32_t end = c;
                while (end < LineGetLength(Data(n)) && attrs[end] == kFound)
                    end++;
                out += (out.empty() ? "" : " ") + std::to_string(n) + ":" + std::to_string(c) + "-" +
                       std::to_string(end);
                c = end;
            }
        }
        return out;
    }

    // Data line n is in row n + 1 (the top-of-file line is row 1).
    void MatchAt(int line, int column)
    {
        Run({CursorAt(line + 1, kPrefix + column), Cmd("match")});
    }
};

TEST_F(MatchTest, PairsAcrossNesting)
{
    // In "begin x; beginning; end" the middle word must not open a level, or the single end would
    // close it and leave the first begin without a partner.
    struct {
        std::vector<std::string> lines;
        int line, column;
        const char* marked;
    } cases[] = {
        {{"((a) b)"}, 1, 1, "1:1-7"},
        {{"((a) b)"}, 1, 2, "1:2-4"},
        {{"((a) b)"}, 1, 7, "1:1-7"},
        {{"x [ y", "[ ] z", "] w"}, 1, 3, "1:3-5 2:1-5 3:1-1"},
        {{"/* c /* */ d */"}, 1, 1, "1:1-15"},
        {{"/* c /* */ d */"}, 1, 9, "1:6-10"},
        {{"begin x; beginning; end"}, 1, 1, "1:1-23"},
        {{"BEGIN", "  BEGIN END", "END"}, 1, 1, "1:1-5 2:1-11 3:1-3"},
        {{"begin", "end"}, 2, 1, "1:1-5 2:1-3"},
        {{"<a<b>>"}, 1, 1, "1:1-6"},
    };
    for (const auto& c : cases) {
        Fresh();
        Open(c.lines);
        MatchAt(c.line, c.column);
        EXPECT_EQ(Marked(), c.marked) << c.lines[0] << " at " << c.line << "," << c.column << "\n" << Messages();
    }
}

TEST_F(MatchTest, MissingPartnerAndWrongPlaces)
{
    // The table keeps c_str() pointers into this string, so it has to outlive the loop below.
    const std::string refusal =
        "[1,2] MATCH: cursor not on text line or data at current cursor position is non-matchable.\n";
    // In "a { b } }" the brace in column 9 passes over the pair in columns 7 and 3 on its way back
    // and finds no other.
    struct {
        std::vector<std::string> lines;
        int line, column;
        const char* messages;
    } cases[] = {
        {{"(a"}, 1, 1, "[1,2] Matching ')' not found\n"},
        {{"a { b } }"}, 1, 9, "[1,2] Matching '{' not found\n"},
        {{"x */"}, 1, 3, "[1,2] Matching '/*' not found\n"},
        {{"abc"}, 1, 1, refusal.c_str()},
        {{"abc"}, 1, 9, refusal.c_str()},
        {{"abc"}, 0, 1, refusal.c_str()}, // the top-of-file line
    };
    for (const auto& c : cases) {
        Fresh();
        Open(c.lines);
        MatchAt(c.line, c.column);
        EXPECT_EQ(Messages(), c.messages) << c.lines[0] << " at " << c.line << "," << c.column;
    }
    Fresh();
    Open({"(a)"});
    // Row 0 lies above the top-of-file line and is refused the same way.
    Run({CursorAt(0, 0), Cmd("match")});
    EXPECT_EQ(Messages(), refusal);
}

TEST_F(MatchTest, HiddenLinesOfThePairAreShownAndTheCursorStays)
{
    Open({"(", "x|a", "x|b", ")"});
    MatchAt(1, 1);
    EXPECT_EQ(Layout(), ">T|(|a|b|)|B");
    EXPECT_EQ(TaskCursorRow(task), 2);
    EXPECT_EQ(TaskCursorDataCol(task), 1);
    // An earlier highlight goes first.
    Run("find b");
    MatchAt(1, 1);
    EXPECT_EQ(Marked(), "1:1-1 2:1-1 3:1-1 4:1-1");
}

} // namespace
