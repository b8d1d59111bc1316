// A small deterministic mutator for the fuzz tests of the readers of outside
// text: seeded edits of real sample files (bytes flipped, inserted, deleted,
// repeated, lines swapped, runs of one byte, line ends and numbers that
// readers find hard). The same seed gives the same inputs on every machine,
// so a failing input can be made again from its seed and number.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class FuzzMutator {
public:
    explicit FuzzMutator(uint64_t seed);

    // A mutation of one of the samples: one to four edits of a copy.
    std::string Next(const std::vector<std::string>& samples);
    // Edits text in place, one edit.
    void Mutate(std::string* text);
    uint32_t Below(uint32_t limit); // 0 .. limit-1; 0 when limit is 0

private:
    uint64_t state_;
    uint64_t Step();
};

// An edit for readers of nested sources (the macro compiler): from the
// choice, a construct that opens a level (a parenthesis, a brace, an if,
// a while, a call) repeated up to tens of thousands of times, with or
// without its closings, or one line stretched by a run of terms or
// connectors to hundreds of kilobytes; inserted at a place the choice picks.
// Three choices in four leave the text as it is.
void FuzzNestOrStretch(std::string* text, uint32_t choice);

// The whole bytes of each named file of a folder of dist/ ("profiles",
// "menus", "ryxgui/dialogs" ...) whose name ends with the extension (case
// not told apart); every file of the folder when ext is "".
std::vector<std::string> FuzzSamplesOf(const std::string& distFolder, const std::string& ext);

// The default number of inputs each fuzz test tries, and the seed; the
// bench runs the same targets with more.
constexpr int FUZZ_TEST_ITERATIONS = 300;
constexpr uint64_t FUZZ_TEST_SEED = 0x5259585F46555A5AULL;
