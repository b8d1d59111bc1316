// The rename and properties dialogs of a file, run from their shipped
// definitions on the test display and answered with real keys.
#include <string>

#include <gtest/gtest.h>

#include "core/platform.h"
#include "core/variables.h"
#include "dialog_keys.h"
#include "filelist/file_ops.h"
#include "gui/dialogs/dialog_cache.h"
#include "gui/dialogs/dialog_run.h"
#include "gui/frame_fakes.h"
#include "support/test_files.h"

namespace {

// The core's dialogs go to ryxgui's runner.
class RunnerFrontEnd : public GuiFakeFrontEnd {
public:
    // The global scope mark is needed: without it the call would find this member again and never
    // end. The base call is made for its record in fe.dialogs and its result is dropped; the
    // caller gets the runner's result.
    int DialogRun(Session* session, const char* name) override
    {
        GuiFakeFrontEnd::DialogRun(session, name); // recorded
        return ::DialogRun(session, name);
    }
};

// Builds the session by hand with a front end that really runs dialogs, so that one call to a file
// operation goes through the dialog and back before it returns.
class FileDialogsTest : public ::testing::Test {
protected:
    RunnerFrontEnd fe;
    FakeFrameView view;
    Session* session = nullptr;
    ScratchDir dir;

    void SetUp() override
    {
        session = SessionCreate(PROGRAM_GUI, &fe);
        ASSERT_NE(session, nullptr);
        // A store is made only when the session has none yet; the variables set below need one.
        if (SessVarStore(session) == nullptr)
            SessSetVarStore(session, VarStoreCreate());
        view.session = session;
        FrameViewInstall(&view);
        VarSetValue(session, "ZPATH.DIALOGS", ShippedDistFolder("ryxgui/dialogs").c_str());
        VarSetValue(session, "ZFONT.DIALOG", "Courier,10");
        SessSetDlgCharWidth(session, 8);
        SessSetDlgLineHeight(session, 16);
        // The task frame is the bottom of the stack. Each test ends by finding it on top again,
        // which shows that the dialog took its own frame off.
        DlgStkPush(session, FRAME_TASK, "task");
    }
    void TearDown() override
    {
        // The order counts: the cached dialogs go before the cache that holds them, and the
        // session's pointer to the current dialog is cleared afterwards. The session is freed last
        // because the calls before it still use it, as does the read of its frame pool.
        DlgCacheFreeAll(session);
        MemFree(DlgCacheOf(session));
        SessSetCurDialog(session, nullptr);
        DlgStkPopAll(session);
        PostedCmdClear(session);
        FrameViewInstall(nullptr);
        PoolDestroy(session->framePool);
        MemFree(session);
    }

    // A null kind becomes an empty string, since a std::string can not be built from a null
    // pointer.
    std::string TopKind() { return DlgStkTopKind(session) != nullptr ? DlgStkTopKind(session) : ""; }
};

TEST_F(FileDialogsTest, RenameTakesTheNewNameTyped)
{
    std::string oldPath = dir.Write("old.txt", "data\r\n");
    // The keys must be lined up before the rename is called, because that call does not return
    // until the dialog is closed. The typed text ends up as the whole name, with nothing of
    // "old.txt" left in it.
    DialogKeys keys({Type("new.txt"), Key(VK_RETURN)});
    EXPECT_EQ(FileOpRename(session, oldPath.c_str()), 0);
    keys.Finish();
    EXPECT_FALSE(keys.LeftOpen());
    EXPECT_EQ(fe.dialogs, std::vector<std::string>{"Rename"});
    EXPECT_FALSE(PlatFileExists(oldPath.c_str()));
    EXPECT_EQ(ReadFileBytes(dir.Join("new.txt")), "data\r\n");
    EXPECT_EQ(TopKind(), "task");
}

TEST_F(FileDialogsTest, RenameCancelledLeavesTheFile)
{
    std::string oldPath = dir.Write("keep.txt", "x");
    DialogKeys keys({Type("gone.txt"), Key(VK_ESCAPE)});
    // A cancelled rename returns 0 just as a completed one does, so only the files on disk tell
    // the two apart.
    EXPECT_EQ(FileOpRename(session, oldPath.c_str()), 0);
    keys.Finish();
    EXPECT_TRUE(PlatFileExists(oldPath.c_str()));
    EXPECT_FALSE(PlatFileExists(dir.Join("gone.txt").c_str()));
    EXPECT_EQ(TopKind(), "task");
}

TEST_F(FileDialogsTest, PropertiesShowTheFileAndSetItsAttributes)
{
    std::string path = dir.Write("attr.txt", "12345");
    // Starting from the archive attribute alone means that Space turns Read-only on and not off,
    // and lets the end of the test see that OK keeps an attribute the user did not touch.
    PlatSetAttributes(path.c_str(), PLAT_ATTR_ARCHIVE);
    // The Read-only box has the focus: Space checks it, Enter is OK.
    DialogKeys keys({Key(VK_SPACE), Key(VK_RETURN)});
    EXPECT_EQ(FileOpInfo(session, path.c_str()), 0);
    keys.Finish();
    EXPECT_FALSE(keys.LeftOpen());
    bool sizeShown = false;
    // The file holds the five bytes "12345", so some control of the dialog must show exactly "5";
    // which control it is does not matter.
    for (const SeenControl& c : keys.Controls())
        sizeShown = sizeShown || c.text == "5";
    EXPECT_TRUE(sizeShown);
    PlatFileInfo info;
    ASSERT_TRUE(PlatFileStat(path.c_str(), &info));
    EXPECT_NE(info.attributes & PLAT_ATTR_READONLY, 0u);
    EXPECT_NE(info.attributes & PLAT_ATTR_ARCHIVE, 0u);
    EXPECT_EQ(TopKind(), "task");
    PlatSetAttributes(path.c_str(), 0); // so that the folder can go
}

} // namespace
