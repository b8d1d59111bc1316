// The texts of the drive list: size columns by unit, header and rows.
#include "shell/drive_sizes.h"

#include <gtest/gtest.h>

namespace {

constexpr uint64_t kKB = 1024;
constexpr uint64_t kMB = 1024 * kKB;

// The total alone picks the unit, and the middle column is total minus free. Values are cut, not
// rounded: 10000K is 9.77M and shows as 9M.
TEST(DriveSizesTest, ColumnsChooseTheirUnitByTheTotal)
{
    struct Case {
        uint64_t total;
        uint64_t free;
        const char* columns;
    };
    // The limits differ: 9999K still shows in K, but 9999M already moves to G, where 9M free
    // becomes 0G.
    const Case cases[] = {
        {9999 * kKB, 999 * kKB, " 9999K   9000K    999K  "},
        {10000 * kKB, 0, "    9M      9M      0M  "},
        {9999 * kMB, 9 * kMB, "    9G      9G      0G  "},
        {9998 * kMB, 1000 * kMB, " 9998M   8998M   1000M  "},
        {0, 0, "    0K      0K      0K  "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.columns);
        EXPECT_EQ(DriveSizeColumns(c.total, c.free), c.columns);
    }
}

// The number is the width of the type column, with two blanks after it, so FAT in a width of 5 is
// followed by four blanks.
TEST(DriveSizesTest, HeaderAndRowsLineUp)
{
    EXPECT_EQ(DriveListHeader(true, 4), "Drv  Total   Alloc    Free   Type  Volume");
    EXPECT_EQ(DriveListHeader(false, 6), "Drv  Type    Volume");
    EXPECT_EQ(DriveListRow('C', true, 9999 * kKB, 999 * kKB, "NTFS", 4, "System"),
              "C:   9999K   9000K    999K  NTFS  System");
    EXPECT_EQ(DriveListRow('D', false, 0, 0, "FAT", 5, ""), "D:  drive allocation information not available  FAT    ");
}

} // namespace
