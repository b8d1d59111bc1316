/*
 * Builds the ruler in two passes: marks in every column first, then the tens numbers written over
 * them.
 */
#include "ruler_text.h"

#include <cstdio>

int32_t RulerTextBuild(char* buffer, int32_t width)
{
    if (buffer == nullptr)
        return 0;
    if (width < 0)
        width = 0;
    for (int32_t k = 1; k <= width; k++)
        buffer[k - 1] = k % 5 == 0 ? '+' : '-';
    // Width 14 shows 10 in columns 10 and 11; width 13 leaves it out.
    for (int32_t k = 10; k + 4 <= width; k += 10) {
        char digits[12];
        const int n = snprintf(digits, sizeof digits, "%d", k);
        for (int i = 0; i < n && k + i <= width; i++)
            buffer[k - 1 + i] = digits[i];
    }
    buffer[width] = '\0';
    return width;
}
