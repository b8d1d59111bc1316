// The column ruler text: '-' in every column, '+' in every fifth, and the
// column number over every tenth column that has four more columns behind
// it. The COLS line and printed rulers show it.
#pragma once

#include <cstdint>

// Fills buffer (width + 1 bytes) with a ruler of width columns (below 0 is
// 0); returns the width.
int32_t RulerTextBuild(char* buffer, int32_t width);
