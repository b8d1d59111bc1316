// The shortcut files of the distribution folder (made by the packaging step
// of the build) are shell links Windows itself reads: each names its
// program in the default install folder and starts in its folder.
#include <gtest/gtest.h>
#include <objbase.h>
#include <shlobj.h>
#include <windows.h>

#include <string>

#include "setup/setup_paths.h"

namespace ryx::setup {
namespace {

// build/tests/setup_tests.exe beside build/dist.
std::string DistFolder()
{
    // FolderOf drops the last component of the program's folder, so build\tests becomes build
    // before dist is joined.
    return JoinPath(FolderOf(OwnFolder()), "dist");
}

struct LinkTarget {
    std::string path;
    std::string workingFolder;
};

// Needs COM initialised on the calling thread. Once a step fails the ones after it are skipped; on
// false, target may be unchanged or partly filled and should not be used.
bool ReadLink(const std::string& file, LinkTarget& target)
{
    IShellLinkA* link = nullptr;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                reinterpret_cast<void**>(&link))))
        return false;
    IPersistFile* persist = nullptr;
    // Loading from a file belongs to a second interface of the same link object, and the query
    // adds a reference that needs its own Release.
    bool ok = SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&persist)));
    if (ok) {
        std::wstring wide(file.begin(), file.end());
        ok = SUCCEEDED(persist->Load(wide.c_str(), STGM_READ));
        char buffer[MAX_PATH] = {};
        // SLGP_RAWPATH asks for the path as stored in the link, without expanding environment
        // variables.
        ok = ok && SUCCEEDED(link->GetPath(buffer, MAX_PATH, nullptr, SLGP_RAWPATH));
        target.path = buffer;
        // Emptied so that a failed GetWorkingDirectory cannot hand back the program path as the
        // working folder.
        buffer[0] = '\0';
        ok = ok && SUCCEEDED(link->GetWorkingDirectory(buffer, MAX_PATH));
        target.workingFolder = buffer;
        persist->Release();
    }
    link->Release();
    return ok;
}

TEST(ShortcutFiles, EachNamesItsProgramInTheDefaultFolder)
{
    ASSERT_TRUE(IsDirectory(DistFolder())) << DistFolder();
    // ReadLink creates COM objects, so this comes before the loop. It also succeeds if the thread
    // was already initialised, and CoUninitialize balances it.
    ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
    struct Case {
        const char* file;
        const char* target;
        const char* folder;
    } cases[] = {
        {"GUI Option.lnk", "C:\\Program Files\\VURED40-GUI\\bin\\ryxgui.exe", "C:\\Program Files\\VURED40-GUI\\bin"},
        {"3270 Option.lnk", "C:\\Program Files\\VURED40-3270\\bin\\ryx3270.exe",
         "C:\\Program Files\\VURED40-3270\\bin"},
        {"Uninstall 4.0G.lnk", "C:\\Program Files\\VURED40-GUI\\uninstall.exe", "C:\\Program Files\\VURED40-GUI"},
        {"Uninstall 4.0.lnk", "C:\\Program Files\\VURED40-3270\\uninstall.exe", "C:\\Program Files\\VURED40-3270"},
    };
    for (const Case& c : cases) {
        LinkTarget target;
        ASSERT_TRUE(ReadLink(JoinPath(DistFolder(), c.file), target)) << c.file;
        EXPECT_EQ(target.path, c.target) << c.file;
        EXPECT_EQ(target.workingFolder, c.folder) << c.file;
    }
    CoUninitialize();
}

}  // namespace
}  // namespace ryx::setup
