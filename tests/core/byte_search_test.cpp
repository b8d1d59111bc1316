/*
 * Checks three byte searches over a begin and end pointer pair against answers known in advance or
 * taken from std::string_view. Found and Expected turn both kinds of result into an offset, with
 * -1 for no match, so they can be compared directly. The inputs centre on lengths near multiples
 * of 16 and on matches that start or finish at the very end of the range.
 */
#include "core/byte_search.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

// The plain answer: std::string_view's search, as an offset or -1.
long Expected(const std::string& hay, const std::string& needle)
{
    size_t at = std::string_view(hay).find(needle);
    return at == std::string_view::npos ? -1 : static_cast<long>(at);
}

long Found(const std::string& hay, const std::string& needle)
{
    const char* p = BytesFind(hay.data(), hay.data() + hay.size(), needle.data(), needle.size());
    return p == nullptr ? -1 : static_cast<long>(p - hay.data());
}

TEST(ByteSearchTest, ByteFindAtEveryPositionAcrossBlocks)
{
    for (size_t length : {0u, 1u, 15u, 16u, 17u, 31u, 32u, 33u, 100u}) {
        // The pass with at equal to length writes no newline and so covers the no-match result;
        // for length 0 it is the only pass.
        for (size_t at = 0; at <= length; at++) {
            std::string text(length, 'a');
            if (at < length)
                text[at] = '\n';
            const char* p = ByteFind(text.data(), text.data() + text.size(), '\n');
            if (at < length) {
                ASSERT_NE(p, nullptr) << length << " " << at;
                EXPECT_EQ(p - text.data(), static_cast<long>(at)) << length;
            } else {
                EXPECT_EQ(p, nullptr) << length;
            }
        }
    }
}

TEST(ByteSearchTest, ByteFindTakesTheFirstAndStopsAtTheEnd)
{
    // Each digit stands twice, 16 apart: '1' is at 1 and 17, and the answer must be 1. The
    // one-byte range from 16 holds just '0', so '2' at 18 stays out of reach.
    std::string text = "0123456789abcdef0123456789abcdef";
    EXPECT_EQ(ByteFind(text.data(), text.data() + text.size(), '1') - text.data(), 1);
    // A byte behind the end is not seen, nor is a byte with the high bit set mistaken.
    EXPECT_EQ(ByteFind(text.data() + 16, text.data() + 17, '2'), nullptr);
    text[20] = static_cast<char>(0xE9);
    EXPECT_EQ(ByteFind(text.data(), text.data() + text.size(), static_cast<char>(0xE9)) - text.data(), 20);
    EXPECT_EQ(ByteFind(nullptr, nullptr, 'x'), nullptr);
}

TEST(ByteSearchTest, ByteFindEitherTakesTheFirstOfTwoBytes)
{
    // The alphabet leaves out n, so its 25 letters and a blank put the first hit at 26.
    struct Case {
        std::string text;
        long expected;
    } cases[] = {
        {"abcdefghijklmopqrstuvwxyz Needle", 26},
        {"abcdefghijklmopqrstuvwxyz needle", 26},
        {"so such letter here at all......", -1},
        {"n", 0},
        {"", -1},
        {std::string(31, '.') + "N", 31},
    };
    for (const Case& c : cases) {
        const char* p = ByteFindEither(c.text.data(), c.text.data() + c.text.size(), 'n', 'N');
        long got = p == nullptr ? -1 : static_cast<long>(p - c.text.data());
        EXPECT_EQ(got, c.expected) << c.text;
    }
}

TEST(ByteSearchTest, BytesFindAgreesWithAPlainSearch)
{
    // The repeated prefixes give many false starts: in "nneedle needl needle" the first n fails
    // and the match begins at 1. An empty needle is expected at offset 0.
    struct Case {
        std::string hay;
        std::string needle;
    } cases[] = {
        {"the quick brown fox jumps over the lazy dog needle", "needle"},
        {"needle at the start of a line longer than sixteen bytes", "needle"},
        {"nneedle needl needle", "needle"},
        {"short", "shortest"},
        {"", "x"},
        {"abc", ""},
        {"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaab", "ab"},
        {"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", "ab"},
        {"xyxyxyxyxyxyxyxyxyxyxyxyxyxyxyxyxyz", "xyz"},
        {std::string(40, ' ') + "end", "end"},
        {"x", "x"},
        {"0000000 the quick brown fox jumps over the lazy dog straw", "haystackend"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Found(c.hay, c.needle), Expected(c.hay, c.needle)) << c.hay << " / " << c.needle;
}

TEST(ByteSearchTest, BytesFindAtEveryOffsetAndNeedleLength)
{
    const std::string needle = "0123456789ABCDEFGHIJ";
    for (size_t n = 1; n <= needle.size(); n++) {
        // Dots occur nowhere in the needle, so at is the single right answer. The tail has at % 7
        // bytes: at 7 the match ends the text, at 8 one byte follows.
        for (size_t at = 0; at < 40; at++) {
            std::string hay(at, '.');
            hay += needle.substr(0, n);
            hay += std::string(at % 7, '.');
            EXPECT_EQ(Found(hay, needle.substr(0, n)), static_cast<long>(at)) << n << " " << at;
            // One byte short of the whole needle at the end is no match.
            std::string cut = std::string(at, '.') + needle.substr(0, n - 1);
            EXPECT_EQ(Found(cut, needle.substr(0, n)), Expected(cut, needle.substr(0, n))) << n << " " << at;
        }
    }
}

} // namespace
