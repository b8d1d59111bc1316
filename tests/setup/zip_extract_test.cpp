/*
 * Checks how archive entry names become relative Windows paths, how archive names get their
 * extension, and how a missing archive is reported.
 */
#include "setup/zip_extract.h"

#include <gtest/gtest.h>

namespace ryx::setup {
namespace {

// An empty result means refused. Absolute names, drive letters, empty components and any of the
// parent steps tried are rejected, while sub/ loses its slash.
TEST(ZipExtract, EntryNamesStayInsideTheFolder)
{
    struct Case {
        const char* entry;
        const char* target;
    } cases[] = {
        {"a.txt", "a.txt"},
        {"sub/dir/b.txt", "sub\\dir\\b.txt"},
        {"sub/", "sub"},
        {"../evil.txt", ""},
        {"sub/../../evil.txt", ""},
        {"/abs.txt", ""},
        {"\\abs.txt", ""},
        {"C:/Windows/evil.dll", ""},
        {"c:evil.txt", ""},
        {"a//b", ""},
        {"", ""},
        {"..", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZipEntryTargetName(c.entry), c.target) << c.entry;
}

// The dot must be in the last component: dir.x\part still gets .zip, and a.arc stays as it is.
TEST(ZipExtract, ArchiveNameGetsZipWhenItHasNoExtension)
{
    struct Case {
        const char* given;
        const char* name;
    } cases[] = {
        {"bin", "bin.zip"},     {"ryxgui.zip", "ryxgui.zip"},   {"tpl_c", "tpl_c.zip"},
        {"a.arc", "a.arc"},     {"dir.x\\part", "dir.x\\part.zip"}, {"dir.x/part", "dir.x/part.zip"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZipArchiveName(c.given), c.name) << c.given;
}

TEST(ZipExtract, MissingArchiveIsReported)
{
    ZipExtractReport report = ZipExtractAll("no-such-archive.zip", ".");
    EXPECT_FALSE(report.ok);
    EXPECT_NE(report.message.find("cannot open"), std::string::npos) << report.message;
}

}  // namespace
}  // namespace ryx::setup
