// Fuzz tests of ryx3270's readers (see tests/shell/readers_fuzz_test.cpp).
#include <gtest/gtest.h>

#include <string>

#include "support/fuzz_targets_3270.h"

namespace {

// The parameter is an index into Fuzz3270Targets().
class Readers3270FuzzTest : public ::testing::TestWithParam<size_t> {};

TEST_P(Readers3270FuzzTest, MutatedSamplesAreReadSafely)
{
    const FuzzTarget& target = Fuzz3270Targets()[GetParam()];
    SCOPED_TRACE(target.name);
    ASSERT_FALSE(target.samples().empty()) << "no samples";
    // The callback returns false once a check has failed, so one bad input need not be reported
    // again for the inputs after it.
    FuzzRun(target, FUZZ_TEST_SEED, FUZZ_TEST_ITERATIONS, [&](const FuzzOutcome& out, const std::string& input, int i) {
        EXPECT_LE(out.messages, FUZZ_MESSAGES_MAX) << "input " << i << " of " << input.size() << " bytes";
        EXPECT_TRUE(out.identical) << "input " << i << ": " << out.detail;
        return !HasFailure();
    });
}

// The range excludes its end, so it covers targets 0 to 3 and has to grow with the table, or a new
// target is not run.
INSTANTIATE_TEST_SUITE_P(Readers, Readers3270FuzzTest, ::testing::Range<size_t>(0, 4),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                             // Test names may hold just letters, digits and underscores. The cast
                             // keeps a negative char out of isalnum, which is undefined for it.
                             std::string name = Fuzz3270Targets()[info.param].name;
                             for (char& c : name)
                                 if (!isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

} // namespace
