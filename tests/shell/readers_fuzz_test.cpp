// Fuzz tests of the readers of outside text in the core and the shell:
// seeded mutations of real samples, the same on every run. Each input must
// leave the reader without a crash, with its work bounded (the test's own
// time limit) and its messages bounded, and an unchanged edited file that
// loaded without a word must save byte for byte.
#include <gtest/gtest.h>

#include <string>

#include "support/fuzz_targets.h"

namespace {

class ReadersFuzzTest : public ::testing::TestWithParam<size_t> {};

// The input as C escapes, cut, for the failure text.
std::string Shown(const std::string& input)
{
    std::string out;
    for (size_t i = 0; i < input.size() && out.size() < 300; i++) {
        unsigned char c = static_cast<unsigned char>(input[i]);
        char buf[8];
        if (c >= 32 && c < 127 && c != '\\')
            out += static_cast<char>(c);
        else {
            snprintf(buf, sizeof buf, "\\x%02X", c);
            out += buf;
        }
    }
    return out;
}

TEST_P(ReadersFuzzTest, MutatedSamplesAreReadSafely)
{
    const FuzzTarget& target = FuzzCoreTargets()[GetParam()];
    SCOPED_TRACE(target.name);
    ASSERT_FALSE(target.samples().empty()) << "no samples";
    int claimed = 0;
    int accepted = 0;
    FuzzRun(target, FUZZ_TEST_SEED, FUZZ_TEST_ITERATIONS, [&](const FuzzOutcome& out, const std::string& input, int i) {
        claimed += out.identityClaimed ? 1 : 0;
        accepted += out.accepted ? 1 : 0;
        EXPECT_LE(out.messages, FUZZ_MESSAGES_MAX) << "input " << i << ": " << Shown(input);
        EXPECT_TRUE(out.identical) << "input " << i << ": " << out.detail << "\n" << Shown(input);
        return !HasFailure();
    });
    if (std::string(target.name) == "edited files") {
        EXPECT_GT(claimed, FUZZ_TEST_ITERATIONS / 10) << "too few inputs were checked byte for byte";
    }
    // The unchanged samples among the inputs compile: the source was read.
    if (std::string(target.name) == "macro sources") {
        EXPECT_GT(accepted, 0) << "no macro source was compiled";
    }
}

INSTANTIATE_TEST_SUITE_P(Readers, ReadersFuzzTest, ::testing::Range<size_t>(0, 6),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                             std::string name = FuzzCoreTargets()[info.param].name;
                             for (char& c : name)
                                 if (!isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

TEST(FuzzMutatorTest, TheSameSeedGivesTheSameInputs)
{
    const std::vector<std::string> samples = {"alpha\nbeta\n", "Color1=5\r\n"};
    FuzzMutator a(42);
    FuzzMutator b(42);
    FuzzMutator c(43);
    bool differs = false;
    for (int i = 0; i < 50; i++) {
        std::string x = a.Next(samples);
        EXPECT_EQ(x, b.Next(samples));
        differs = differs || x != c.Next(samples);
    }
    EXPECT_TRUE(differs);
}

} // namespace
