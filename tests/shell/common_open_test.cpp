// The steps around the open-file box: the filters in the box's format, the
// filter a pattern preselects, and the files of a selection.
#include "shell/common_open.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/variables.h"
#include "support/fake_front_end.h"

namespace {

// The order matters, because the tests expect positions counted from 1: *.cbl is 1, *.c is 4,
// *.txt is 9 and *.* is 10.
constexpr const char* kDefaultFilters[] = {
    "COBOL Program Source *.cbl", "COBOL Copybook *.cpy",  "COBOL All *.cbl;*.cpy",
    "C Program Source *.c",       "C Data Structures *.h", "C All *.c;*.h",
    "Java Program Source *.java", "HTML Source *.html;*.htm", "Text Files *.txt",
    "All Files *.*",
};

class CommonOpenTest : public SessionTest {
protected:
    // Writes all COD_FILTERS variables and blanks those past the end of the list, so a shorter
    // list leaves nothing behind from a longer one. The variables count from 1, the vector from 0.
    void Filters(const std::vector<std::string>& filters)
    {
        for (int n = 1; n <= COD_FILTERS; n++) {
            std::string value = n <= static_cast<int>(filters.size()) ? filters[n - 1] : "";
            VarSetValue(session, ("ZFILTERS." + std::to_string(n)).c_str(), value.c_str());
        }
    }
    void DefaultFilters() { Filters(std::vector<std::string>(std::begin(kDefaultFilters), std::end(kDefaultFilters))); }
};

TEST_F(CommonOpenTest, FilterBufferPairsDescriptionsAndPatterns)
{
    // Covers a blank slot, which is skipped, a pattern without a description, which serves as
    // both, and trailing blanks, which are cut.
    Filters({"C All *.c;*.h", "", "*.log", "Text Files *.txt  "});
    // Built piece by piece because a string made from one literal would end at its first NUL. The
    // extra NUL closes the list.
    std::string expected = std::string("C All") + '\0' + "*.c;*.h" + '\0' + "*.log" + '\0' + "*.log" + '\0' +
                           "Text Files" + '\0' + "*.txt" + '\0' + '\0';
    EXPECT_EQ(CodFilterBuffer(session), expected);
    Filters({});
    EXPECT_EQ(CodFilterBuffer(session), std::string(1, '\0'));
}

// The pattern matches in any case and the first filter wins: *.cbl gives 1, although filter 3
// holds it too. The name is emptied afterwards, so it acts on one opening of the box.
TEST_F(CommonOpenTest, ANamePreselectsItsFilterOnce)
{
    struct Case {
        const char* name;
        int filter;
        const char* message;
    };
    const Case cases[] = {
        {"*.CBL", 1, ""},
        {"*.cbl", 1, ""},
        {"*.txt", 9, ""},
        {"*.xyz", 10,
         "Common Open Dialog does not have filter for type '*.xyz', substituting '*.*'\n\nTo set up a filter, click on "
         "menu OPTIONS, item FILTERS."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fe.Clear();
        DefaultFilters();
        VarSetValue(session, "ZLAST.COD.NAME", c.name);
        EXPECT_EQ(CodPreselectFilter(session), c.filter);
        EXPECT_EQ(fe.LastMessage(), c.message);
        EXPECT_STREQ(VarGetValue(session, "ZLAST.COD.NAME"), "");
    }
}

TEST_F(CommonOpenTest, WithoutFiltersTheNameGivesTheMessageAndNoFilter)
{
    Filters({});
    VarSetValue(session, "ZLAST.COD.NAME", "*.c");
    EXPECT_EQ(CodPreselectFilter(session), 0);
    EXPECT_EQ(fe.messages.size(), 1u);
}

// Neither a match nor *.* is in this list, so the result is 0 as with the empty list above, but
// here without a message.
TEST_F(CommonOpenTest, SixteenFiltersWithoutAMatchGiveNoMessage)
{
    std::vector<std::string> filters;
    for (int n = 1; n <= 16; n++)
        filters.push_back("F" + std::to_string(n) + " *.f" + std::to_string(n));
    Filters(filters);
    VarSetValue(session, "ZLAST.COD.NAME", "*.zz");
    EXPECT_EQ(CodPreselectFilter(session), 0);
    EXPECT_TRUE(fe.messages.empty());
}

TEST_F(CommonOpenTest, WithoutANameTheLastIndexIsUsed)
{
    DefaultFilters();
    VarSetValue(session, "ZLAST.COD.NAME", "");
    VarSetValue(session, "ZLAST.COD.FILTERINDEX", "4");
    EXPECT_EQ(CodPreselectFilter(session), 4);
    // A blank index gives 0, meaning that no filter is preselected.
    VarSetValue(session, "ZLAST.COD.FILTERINDEX", "");
    EXPECT_EQ(CodPreselectFilter(session), 0);
}

TEST_F(CommonOpenTest, ChosenFilesAndTheFolderToRemember)
{
    // The folder comes first and the bare file names follow, each ended by a NUL. The literal's
    // own terminator supplies the second NUL that ends the list. The names start with letters
    // because a digit after \0 could be read as part of the escape.
    const char several[] = "C:\\src\0a.c\0b.c\0c.h\0";
    EXPECT_EQ(CodChosenFiles(several, COD_SEVERAL_FILES),
              (std::vector<std::string>{"C:\\src\\a.c", "C:\\src\\b.c", "C:\\src\\c.h"}));
    EXPECT_EQ(CodRememberedFolder(several, COD_SEVERAL_FILES), "C:\\src\\");
    // A root folder already ends in a backslash, so joining must not add another.
    const char root[] = "C:\\\0x.txt\0\0";
    EXPECT_EQ(CodChosenFiles(root, COD_SEVERAL_FILES), (std::vector<std::string>{"C:\\x.txt"}));
    EXPECT_EQ(CodChosenFiles("C:\\a.txt", COD_ONE_FILE), (std::vector<std::string>{"C:\\a.txt"}));
    // The remembered folder keeps its trailing backslash, for a single file as for several.
    EXPECT_EQ(CodRememberedFolder("C:\\a.txt", COD_ONE_FILE), "C:\\");
    EXPECT_EQ(CodRememberedFolder("C:\\d\\e\\f.c", COD_ONE_FILE), "C:\\d\\e\\");
    EXPECT_TRUE(CodChosenFiles("", COD_CANCELLED).empty());
}

} // namespace
