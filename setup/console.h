// The console dialogue of the installation programs: printed lines out,
// whole answer lines in. The end of the input (a closed pipe, Ctrl+Z) is an
// answer of its own, so no question is asked for ever.
#pragma once

#include <cstdio>
#include <string>

namespace ryx::setup {

class Console {
public:
    Console(std::FILE* in, std::FILE* out) : in_(in), out_(out) {}

    // printf to the console, flushed at once so a piped reader sees it.
    void Print(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // Reads one answer line without its line end. False at the end of the
    // input, when nothing more can be read.
    bool ReadAnswer(std::string& answer);
    // Clears the console window; nothing happens when the output is not a
    // console (a pipe or a file keeps every line).
    void Clear();

private:
    std::FILE* in_;
    std::FILE* out_;
};

}  // namespace ryx::setup
