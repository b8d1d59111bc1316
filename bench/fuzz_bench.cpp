// The longer run of the readers' fuzz targets: every target of the core,
// the shell, ryxgui and ryx3270 over many more seeded inputs than the tests
// try; prints the iterations per second and every input that failed.
// Usage: fuzz_bench [iterations per target] [seed]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "support/fuzz_targets.h"
#include "support/fuzz_targets_3270.h"
#include "support/fuzz_targets_gui.h"

namespace {

int RunTarget(const FuzzTarget& target, int iterations, uint64_t seed)
{
    int failures = 0;
    int done = 0;
    auto start = std::chrono::steady_clock::now();
    FuzzRun(target, seed, iterations, [&](const FuzzOutcome& out, const std::string& input, int i) {
        done++;
        if (out.messages > FUZZ_MESSAGES_MAX || !out.identical) {
            failures++;
            printf("  input %d (%zu bytes): %zu messages %s\n", i, input.size(), out.messages, out.detail.c_str());
        }
        return true;
    });
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    printf("%-28s %7d inputs  %9.1f inputs/s  %d failed\n", target.name, done, seconds > 0 ? done / seconds : 0.0,
           failures);
    return failures;
}

} // namespace

int main(int argc, char** argv)
{
    int iterations = argc > 1 ? atoi(argv[1]) : 5000;
    uint64_t seed = argc > 2 ? strtoull(argv[2], nullptr, 0) : FUZZ_TEST_SEED + 1;
    int failures = 0;
    for (const auto* list : {&FuzzCoreTargets(), &Fuzz3270Targets(), &FuzzGuiTargets()})
        for (const FuzzTarget& target : *list)
            failures += RunTarget(target, iterations, seed);
    return failures == 0 ? 0 : 1;
}
