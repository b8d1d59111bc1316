// The fuzz targets of the readers of outside text in the core and the
// shared shell: each takes one input, hands it to its reader as the reader
// meets it (a file in a scratch folder on the reader's path) and tells what
// happened. The fuzz tests and the fuzz bench run the same targets.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "support/fake_front_end.h"
#include "support/fuzz_mutator.h"
#include "support/test_files.h"

// What one input did.
struct FuzzOutcome {
    size_t messages = 0;        // messages the reader gave
    bool identityClaimed = false; // an unchanged file must save byte for byte
    bool identical = true;
    std::string detail;         // what differed, for the failure text
    bool accepted = false;      // the reader took the input without an error
};

// A session with a recording front end and a scratch folder that the
// reader paths point into; one serves every input of a run.
class FuzzRig {
public:
    explicit FuzzRig(int program);
    ~FuzzRig();
    FuzzRig(const FuzzRig&) = delete;
    FuzzRig& operator=(const FuzzRig&) = delete;

    FakeFrontEnd fe;
    Session* session = nullptr;
    ScratchDir dir;
    std::string profiles; // a copy of the shipped profiles: ZPATH.FILEPROFILES and ZPATH.COLORIZATION
    std::string data;     // scratch files of the inputs
};

// A named target with its samples.
struct FuzzTarget {
    const char* name;
    std::vector<std::string> (*samples)();
    FuzzOutcome (*run)(FuzzRig& rig, const std::string& input, uint32_t choice);
    int program; // PROGRAM_GUI or PROGRAM_3270
};

// The targets of this library: edited files under the shipped file
// profiles (each record format, terminator and character set), file
// profiles, colourisation profiles, the main profile of ryxgui and control
// files.
const std::vector<FuzzTarget>& FuzzCoreTargets();

// Runs a target over `iterations` inputs from the seed. Calls `check` for
// each outcome with the input and its number; stops when it returns false.
template <typename Check>
void FuzzRun(const FuzzTarget& target, uint64_t seed, int iterations, Check check)
{
    FuzzRig rig(target.program);
    FuzzMutator mutator(seed);
    const std::vector<std::string> samples = target.samples();
    for (int i = 0; i < iterations; i++) {
        std::string input = mutator.Next(samples);
        uint32_t choice = mutator.Below(1u << 16);
        rig.fe.Clear();
        FuzzOutcome outcome = target.run(rig, input, choice);
        if (!check(outcome, input, i))
            return;
    }
}

// The most messages one input may give: each reader's budget and its
// summary, and the few messages of the steps around the reader.
constexpr size_t FUZZ_MESSAGES_MAX = 12;
