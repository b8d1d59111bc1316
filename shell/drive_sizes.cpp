// Drive list texts.
#include "shell/drive_sizes.h"

#include <cstdio>

namespace {

// A number of up to five digits gives a column of 8 characters; a longer one widens it.
std::string Column(uint64_t value, char unit)
{
    char text[32];
    snprintf(text, sizeof text, "%5llu%c  ", static_cast<unsigned long long>(value), unit);
    return text;
}

std::string Padded(const char* text, int width)
{
    // Null counts as empty and becomes all blanks; text longer than width is kept whole.
    std::string s = text != nullptr ? text : "";
    if (static_cast<int>(s.size()) < width)
        s.append(static_cast<size_t>(width) - s.size(), ' ');
    return s;
}

} // namespace

std::string DriveSizeColumns(uint64_t totalBytes, uint64_t freeBytes)
{
    uint64_t total = totalBytes >> 10;
    uint64_t free = freeBytes >> 10;
    char unit = 'K';
    // Both values shift together so that one unit fits all three columns. A total of 10000 KB with
    // 5000 KB free becomes 9M and 4M, so 5M allocated; a total of exactly 9999 MB already moves on
    // to 9G.
    if (total > 9999) {
        total >>= 10;
        free >>= 10;
        unit = 'M';
        if (total >= 9999) {
            total >>= 10;
            free >>= 10;
            unit = 'G';
        }
    }
    // Subtracting the shifted values makes allocated plus free equal the total shown. The test
    // avoids an unsigned wrap when free exceeds total.
    uint64_t allocated = total >= free ? total - free : 0;
    return Column(total, unit) + Column(allocated, unit) + Column(free, unit);
}

std::string DriveListHeader(bool figures, int fsWidth)
{
    std::string header = "Drv  ";
    if (figures)
        header += "Total   Alloc    Free   ";
    header += "Type  ";
    // The heading already covers four characters, so only the excess is added.
    if (fsWidth > 4)
        header.append(static_cast<size_t>(fsWidth - 4), ' ');
    return header + "Volume";
}

std::string DriveListRow(char letter, bool figures, uint64_t totalBytes, uint64_t freeBytes, const char* fileSystem,
                         int fsWidth, const char* label)
{
    std::string row(1, letter);
    row += ":  ";
    row += figures ? DriveSizeColumns(totalBytes, freeBytes) : "drive allocation information not available  ";
    row += Padded(fileSystem, fsWidth) + "  ";
    return row + (label != nullptr ? label : "");
}
