// The PROPERTY panel of ryx3270 over its shipped definition: the fields a
// file's information fills, the attributes switched through the boolean
// fields and written to the file, the panel again after a failed apply, and
// the I line command of the recent-file panel reaching it.
#include <gtest/gtest.h>

#include <string>

#include "core/platform.h"
#include "core/variables.h"
#include "panel3270/panels/dialog_panel.h"
#include "panel3270/frame/global_cmd_3270.h"
#include "panel3270/panels/list_panels_3270.h"
#include "panel3270/panels/property_panel_3270.h"
#include "shell/posted_cmds.h"
#include "support/panel_scenario_3270.h"

using namespace r3270;

namespace {

// The input fields in the definition's order.
enum Field { kName = 1, kReadOnly, kArchive, kHidden, kSystem };

class PropertyPanelTest : public Panel3270Scenario {
protected:
    ScratchDir dir;
    void SetUp() override
    {
        Panel3270Scenario::SetUp();
        PropertyPanelInstall();
        VarSetValue(session, "ZFLIST.FORMAT.DATE", "USA");
    }
    void TearDown() override
    {
        // The scratch folder must be able to go again.
        for (const std::string& path : made)
            PlatSetAttributes(path.c_str(), PLAT_ATTR_ARCHIVE);
        Panel3270Scenario::TearDown();
    }
    std::string Make(const std::string& name, const std::string& bytes)
    {
        made.push_back(dir.Write(name, bytes));
        return made.back();
    }
    uint32_t Attributes(const std::string& path)
    {
        PlatFileInfo info = {};
        EXPECT_TRUE(PlatFileStat(path.c_str(), &info)) << path;
        return info.attributes;
    }
    std::string Var(const char* name) { return VarGetValue(session, name); }
    std::vector<std::string> made;
};

TEST_F(PropertyPanelTest, TheFieldsShowTheFileAndItsAttributes)
{
    const std::string path = Make("info.txt", std::string(1234, 'x'));
    ASSERT_TRUE(PlatSetAttributes(path.c_str(), PLAT_ATTR_READONLY | PLAT_ATTR_ARCHIVE));
    ASSERT_EQ(FileInfoLaunch(session, path.c_str()), 0) << (boxes.empty() ? "" : boxes.back());
    EXPECT_EQ(TopName(), "PROPERTY");
    EXPECT_EQ(Field(kName), path.substr(0, 56));
    EXPECT_EQ(Var("Property.Type"), "File");
    EXPECT_EQ(Var("Property.Size"), "1,234");
    EXPECT_FALSE(Var("Property.DateModified").empty());
    EXPECT_EQ(Field(kReadOnly), "X");
    EXPECT_EQ(Field(kArchive), "X");
    EXPECT_EQ(Field(kHidden), "");
    EXPECT_EQ(Field(kSystem), "");
}

TEST_F(PropertyPanelTest, AFolderIsShownAsADirectory)
{
    const std::string folder = dir.MakeDir("sub");
    ASSERT_EQ(FileInfoLaunch(session, folder.c_str()), 0);
    EXPECT_EQ(Var("Property.Type"), "Directory");
    EXPECT_EQ(Var("Property.Size"), "0");
}

TEST_F(PropertyPanelTest, TheMarkedAttributesAreWrittenAndTheFrameBelowReturns)
{
    const std::string path = Make("switch.txt", "abc");
    ASSERT_TRUE(PlatSetAttributes(path.c_str(), PLAT_ATTR_ARCHIVE));
    ::DlgStkPush(session, "dialog", "RECENT");
    ASSERT_EQ(FileInfoLaunch(session, path.c_str()), 0);
    Type(kReadOnly, "x");
    Type(kArchive, "");
    Type(kHidden, "X");
    DialogCommit(session);
    const uint32_t bits = Attributes(path);
    EXPECT_NE(bits & PLAT_ATTR_READONLY, 0u);
    EXPECT_NE(bits & PLAT_ATTR_HIDDEN, 0u);
    EXPECT_EQ(bits & PLAT_ATTR_SYSTEM, 0u);
    // The archive bit is the file system's to keep; what was asked for shows
    // in its field's variable, back in the display text.
    EXPECT_EQ(Var("Property.Archive"), " ");
    EXPECT_EQ(TopName(), "RECENT");
    EXPECT_TRUE(boxes.empty()) << boxes.front();
}

TEST_F(PropertyPanelTest, AChangedNameOnlyWarnsAndRenamesNothing)
{
    const std::string path = Make("keep.txt", "abc");
    ASSERT_EQ(FileInfoLaunch(session, path.c_str()), 0);
    Type(kName, dir.Join("other.txt").c_str());
    Type(kReadOnly, "X");
    DialogCommit(session);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("use RENAME to rename file."), std::string::npos) << boxes[0];
    EXPECT_TRUE(PlatFileExists(path.c_str()));
    EXPECT_FALSE(PlatFileExists(dir.Join("other.txt").c_str()));
    EXPECT_NE(Attributes(path) & PLAT_ATTR_READONLY, 0u);
}

TEST_F(PropertyPanelTest, AFailedApplyShowsThePanelAgainWithTheMarksAsTyped)
{
    const std::string path = dir.Write("vanish.txt", "abc");
    ASSERT_EQ(FileInfoLaunch(session, path.c_str()), 0);
    posted.clear();
    ASSERT_TRUE(PlatFileDelete(path.c_str()));
    Type(kHidden, "X");
    DialogCommit(session);
    EXPECT_EQ(StatusText(), "Error setting file attributes.");
    // Shown again at once, not through a posted DIALOG: PROPERTY is no
    // name of DIALOG's chain.
    EXPECT_TRUE(posted.empty());
    EXPECT_EQ(TopName(), "PROPERTY");
    EXPECT_EQ(DlgStkDepth(session), 1);
    EXPECT_EQ(Field(kHidden), "X");
    EXPECT_EQ(Field(kReadOnly), "");
}

TEST_F(PropertyPanelTest, AMissingFileShowsNoPanel)
{
    const std::string gone = dir.Join("gone.txt");
    ::DlgStkPush(session, "dialog", "RECENT");
    EXPECT_EQ(FileInfoLaunch(session, gone.c_str()), -1);
    EXPECT_EQ(Told(), gone + " does not exist.");
    EXPECT_EQ(TopName(), "RECENT");
}

TEST_F(PropertyPanelTest, TheRecentFileListOpensThePanelForItsRow)
{
    ListPanels3270Install();
    const std::string path = Make("recent.txt", "abc");
    VarSetValue(session, "ZMRULIST.1", ("recent.txt  --> " + path).c_str());
    VarSetValue(session, "ZMRULIST.0", "1");
    VarSetValue(session, "ZMRULIST.TOP", "0");
    ASSERT_EQ(r3270::DialogRun(session, "RECENT"), 0);
    ListLineCmd(1, "i");
    DialogCommit(session);
    RunPosts();
    ASSERT_EQ(TopName(), "PROPERTY") << StatusText();
    EXPECT_EQ(Var("Property.FileSpec"), path);
    DialogCommit(session);
    EXPECT_EQ(TopName(), "RECENT");
}

} // namespace
