// The shipped texts of both installation trees (dist/ and its ryxgui/ and
// ryx3270/ parts) describe the program as it is: none of them says that a
// part of it is still missing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "support/test_files.h"

namespace fs = std::filesystem;

namespace {

// Phrases of a text written while a part of the program was still missing.
const char* const kMissingPartPhrases[] = {
    "not part of this version", "not part of the program yet", "not available yet", "not yet available",
    "not yet implemented",      "not implemented",             "in a later version", "in a future version",
};

std::string Lower(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(tolower(c)); });
    return s;
}

TEST(ShippedHelpTest, NoShippedTextSaysAPartIsMissing)
{
    const fs::path root = ShippedDistFolder("");
    int files = 0;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(root)) {
        if (!e.is_regular_file())
            continue;
        files++;
        const std::string text = Lower(ReadFileBytes(e.path().string()));
        for (const char* phrase : kMissingPartPhrases) {
            size_t at = text.find(phrase);
            if (at == std::string::npos)
                continue;
            const int line = 1 + static_cast<int>(std::count(text.begin(), text.begin() + at, '\n'));
            ADD_FAILURE() << e.path().string() << ":" << line << " says \"" << phrase << "\"";
        }
    }
    // The help files, the dialogs of both programs, menus, macros, profiles.
    EXPECT_GT(files, 100);
}

} // namespace
