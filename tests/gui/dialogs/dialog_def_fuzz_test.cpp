// Fuzz test of ryxgui's dialog definition reader (see
// tests/shell/readers_fuzz_test.cpp).
#include <gtest/gtest.h>

#include <string>

#include "support/fuzz_targets_gui.h"

namespace {

// Puts the samples of each dialog-reader target through a repeatable run of altered inputs and
// checks that no single input produces more messages than the cap.
TEST(DialogDefFuzzTest, MutatedDefinitionsAreReadSafely)
{
    for (const FuzzTarget& target : FuzzGuiTargets()) {
        SCOPED_TRACE(target.name);
        ASSERT_FALSE(target.samples().empty()) << "no samples";
        FuzzRun(target, FUZZ_TEST_SEED, FUZZ_TEST_ITERATIONS,
                [&](const FuzzOutcome& out, const std::string& input, int i) {
                    EXPECT_LE(out.messages, FUZZ_MESSAGES_MAX) << "input " << i << " of " << input.size() << " bytes";
                    // Turns false once an expectation has failed.
                    return !HasFailure();
                });
    }
}

} // namespace
