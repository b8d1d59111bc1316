// The rows of the drive list: header, size columns and one row per drive,
// the same text in both programs.
#pragma once

#include <cstdint>
#include <string>

// Total, allocated and free space, each right-aligned in 5 characters with
// its unit letter and two blanks: kilobytes while the total is at most 9999
// KB, else megabytes while below 9999 MB, else gigabytes; allocated is the
// difference of the two shifted values.
std::string DriveSizeColumns(uint64_t totalBytes, uint64_t freeBytes);
// The header for a file-system column of width w (at least 4).
std::string DriveListHeader(bool figures, int fsWidth);
// One drive: letter and ':', the figures or "drive allocation information
// not available", the file system padded to w, the volume label.
std::string DriveListRow(char letter, bool figures, uint64_t totalBytes, uint64_t freeBytes, const char* fileSystem,
                         int fsWidth, const char* label);
