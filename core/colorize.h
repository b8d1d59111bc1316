// The line colouriser: computes the colour attribute (foreground * 16 +
// background palette index) of every column of a data line from the task's
// colourisation profile. It runs after every change of a line's text.
#pragma once

#include <cstdint>

struct EditTask;
struct LineRecord;

// Longest prefix of a line that a case-blind profile examines; columns
// beyond it show in the default colour.
constexpr int32_t COLORIZE_FOLD_MAX = 1023;

void LineColorize(EditTask* task, LineRecord* line);
