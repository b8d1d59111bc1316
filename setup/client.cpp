/*
 * Installs a client by a fixed run of steps in which the first failure ends the work with -1. The
 * server home is cut out of the running program's own path, the server's BIN folder then decides
 * the option, and that option's menu flag governs both the folder tree and the profile so that the
 * two agree. The client folder has to be checked before the tree is made in it, and the tree has
 * to exist before the profile is written into its profiles folder. Folders made before a later
 * step fails are left in place.
 */
#include "setup/client.h"

#include <windows.h>

#include <cctype>
#include <cstdio>
#include <memory>

#include "setup/setup_paths.h"

namespace ryx::setup {

namespace {

constexpr int kFailed = -1;
constexpr const char* kBell = "\a";

// What the server installation's program decides.
struct ClientOption {
    const char* program;      // in the server's BIN folder
    const char* environment;  // the install-folder variable
    const char* shortcut;
    const char* profile;
    bool withMenus;
};
// Order matters: ServerOption takes the first row whose program exists, so a server holding both
// programs is treated as a RYXGUI.EXE server and its client gets no menus.
constexpr ClientOption kClientOptions[] = {
    {"RYXGUI.EXE", "RUZIZ40I", "RYXGUI Client", "RYXGUI.PRF", false},
    {"RYX3270.EXE", "VURED40", "RYX3270 Client", "RYX3270.PRF", true},
};

struct ClientFolder {
    const char* path;
    bool menusOnly;
};
// A parent stands before its subfolders, because MakeClientTree works from top to bottom and
// templates has to be there before templates\c.
constexpr ClientFolder kClientTree[] = {
    {"bin", false},           {"dialogs", false},        {"help", false},           {"macros", false},
    {"menus", true},          {"profiles", false},       {"templates", false},      {"templates\\c", false},
    {"templates\\cbl", false}, {"templates\\cob", false}, {"templates\\cpp", false}, {"templates\\htm", false},
    {"templates\\java", false}, {"templates\\jcl", false}, {"templates\\pas", false}, {"templates\\pl1", false},
    {"templates\\pli", false},
};

// The profile's search paths: keyword and folder, client folder first.
struct ClientPath {
    const char* keyword;
    const char* folder;
    bool menusOnly;
};
// Several keywords may share one folder. The menus row carries the same flag as in kClientTree, so
// the profile never names a client menus folder that was not made.
constexpr ClientPath kClientPaths[] = {
    {"ZPATH.COLORIZATION", "profiles", false}, {"ZPATH.DIALOGS", "dialogs", false},
    {"ZPATH.FILEPROFILES", "profiles", false}, {"ZPATH.MACROS", "macros", false},
    {"ZPATH.MENUS", "menus", true},            {"ZPATH.PRINTSTYLES", "profiles", false},
    {"ZPATH.PROJECTS", "profiles", false},     {"ZPATH.TEMPLATES", "templates", false},
    {"ZPATH.USERCOMMANDS", "profiles", false},
};

struct FileCloser {
    // unique_ptr calls this only for a non-null pointer, so a failed fopen never reaches fclose.
    // The result of fclose is dropped, so a writer must check its flush before the file goes out
    // of scope.
    void operator()(std::FILE* file) const { std::fclose(file); }
};

bool IsWindows9x()
{
    OSVERSIONINFOA info = {};
    // GetVersionExA needs the structure's size filled in beforehand and fails without it. A failed
    // call counts as "not Windows 9x".
    info.dwOSVersionInfoSize = sizeof info;
    return GetVersionExA(&info) && info.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS;
}

// False means the end of the input and nothing else; an empty line is a valid answer and returns
// true. Callers must stop on false, since no later question could be answered.
bool Ask(Console& console, std::string& answer)
{
    if (console.ReadAnswer(answer))
        return true;
    console.Print("\nEnd of input: client install ended, nothing more was done.\n");
    return false;
}

// The result points into the static table, so it stays valid and must not be freed. It is null
// when BIN holds none of the programs.
const ClientOption* ServerOption(const std::string& home)
{
    for (const ClientOption& option : kClientOptions)
        if (PathExists(JoinPath(JoinPath(home, "BIN"), option.program)))
            return &option;
    return nullptr;
}

// Asks for the client folder until an empty line accepts the one shown.
bool AskClientFolder(Console& console, std::string& client)
{
    for (;;) {
        console.Print("\nInstalling RYX/QF client in '%s'\n\n", client.c_str());
        console.Print("Press 'Enter' to confirm or supply new path\n\n");
        std::string answer;
        if (!Ask(console, answer))
            return false;
        if (answer.empty())
            return true;
        // The typed text is not judged here. It is shown again in the next round, and
        // CheckClientFolder looks at its form only after an empty line has accepted it.
        client = answer;
    }
}

int CheckClientFolder(Console& console, const std::string& client)
{
    if (!HasDrivePathForm(client)) {
        console.Print("%s\nPath must be in form: drive-letter:\\...\n", kBell);
        return kFailed;
    }
    // Every missing level is made, not just the last: the folder offered
    // (the server's path on drive C:) seldom has its parents there.
    if (!PathExists(client) && !MakePathLevels(client).empty()) {
        console.Print("%s\nUnable to create %s\n", kBell, client.c_str());
        return kFailed;
    }
    // The probe runs for a folder just made as well as for one that was already there, so both
    // meet the same conditions before the tree is started.
    return ClientFolderVerdict(console, client, ProbeClientFolder(client));
}

int MakeClientTree(Console& console, const std::string& client, bool withMenus)
{
    for (const ClientFolder& folder : kClientTree) {
        if (folder.menusOnly && !withMenus)
            continue;
        std::string path = JoinPath(client, folder.path);
        if (!MakeFolder(path)) {
            console.Print("%sUnable to create directory '%s'", kBell, path.c_str());
            console.Print("%s\nUnable to create RYX/QF client directory tree.\n", kBell);
            return kFailed;
        }
    }
    console.Print("\nCreated RYX/QF client directory tree.\n");
    return 0;
}

int WriteClientProfile(Console& console, const std::string& client, const std::string& home,
                       const ClientOption& option)
{
    std::string path = JoinPath(JoinPath(client, "profiles"), option.profile);
    // Mode "w" empties a profile that is already there, so a repeated install replaces it instead
    // of adding to it.
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "w"));
    std::string text = ClientProfileText(client, home, option.withMenus);
    // The null test comes first and keeps fputs from getting a null stream. The flush forces
    // buffered text out, so a full disk is noticed here and not lost when the file closes; opening
    // and writing failures share one message.
    if (!file || std::fputs(text.c_str(), file.get()) < 0 || std::fflush(file.get()) != 0) {
        console.Print("%s\nUnable to open %s for write\n", kBell, path.c_str());
        return kFailed;
    }
    console.Print("\nCreated %s\n", path.c_str());
    console.Print("\n*** RYX/QF client install complete ***\n\n");
    return 0;
}

void PrintInstructions(Console& console, const std::string& client, const std::string& home,
                       const ClientOption& option, bool windows9x)
{
    if (windows9x) {
        console.Print("1) Add this statement to AUTOEXEC.BAT:  SET %s=%s\n", option.environment, client.c_str());
        console.Print("   Make sure you restart Win-95 BEFORE you try to run RYX/QF.\n");
    } else {
        console.Print("1) Invoke 'Start', 'Settings', 'Control Panel', 'System',\n");
        console.Print("   'Environment', 'User vars ...', set var:  %s=%s\n", option.environment, client.c_str());
    }
    // The shortcut leads to the program on the server, while the environment variable above names
    // the client folder: the tree made on the client holds no program.
    std::string program = JoinPath(JoinPath(home, "BIN"), option.program);
    console.Print("2) Use Explorer to create shortcut for:  %s\n", program.c_str());
    console.Print("3) Drag shortcut to desktop\n");
    console.Print("4) Rename shortcut to '%s'\n", option.shortcut);
}

int ClientSteps(Console& console, const std::string& programPath)
{
    bool windows9x = IsWindows9x();
    console.Print("\n*** RYX/QF Thin Client Install ***\n");
    std::string home = ClientServerHome(programPath);
    if (home.empty()) {
        console.Print("%s\nExecute CLIENT.EXE from server so we can derive RYX/QF server path.\n", kBell);
        return kFailed;
    }
    console.Print("\nRYX/QF home directory on server is '%s'\n\n", home.c_str());
    console.Print("Press 'Enter' to confirm or any other character to abort\n");
    std::string answer;
    if (!Ask(console, answer))
        return kFailed;
    // Only an empty line goes on; even a single space or "Y" aborts.
    if (!answer.empty()) {
        console.Print("%s\nInstall aborted\n", kBell);
        return kFailed;
    }
    const ClientOption* option = ServerOption(home);
    if (option == nullptr) {
        console.Print("%sUnable to determine Interface Option, can not continue.\n", kBell);
        return kFailed;
    }
    std::string client = home;
    // A home of D:\RYX is offered as C:\RYX. Index 0 is valid because an empty home has already
    // ended the run.
    client[0] = 'C';
    if (!AskClientFolder(console, client))
        return kFailed;
    // The || operators keep the order and stop at the first step that does not return 0, so no
    // profile is written into an incomplete tree.
    if (CheckClientFolder(console, client) != 0 || MakeClientTree(console, client, option->withMenus) != 0 ||
        WriteClientProfile(console, client, home, *option) != 0)
        return kFailed;
    PrintInstructions(console, client, home, *option, windows9x);
    return 0;
}

}  // namespace

std::string ClientServerHome(std::string_view programPath)
{
    size_t file = programPath.rfind('\\');
    if (file == std::string_view::npos)
        return {};
    std::string_view folder = programPath.substr(0, file + 1);
    // D:\RYX\BIN\CLIENT.EXE gives D:\RYX. The comparison is exact, so a folder spelled "Bin" gives
    // "", and so does a path with nothing in front of the bin folder.
    for (std::string_view bin : {std::string_view("\\bin\\"), std::string_view("\\BIN\\")})
        if (folder.size() > bin.size() && folder.substr(folder.size() - bin.size()) == bin)
            return std::string(folder.substr(0, folder.size() - bin.size()));
    return {};
}

std::string ClientProfileText(const std::string& client, const std::string& server, bool withMenus)
{
    std::string text = "ZCLIENT,TRUE\n";
    for (const ClientPath& path : kClientPaths) {
        if (path.menusOnly && !withMenus)
            continue;
        // For client C:\RYX and server D:\RYX the macros row becomes
        // "ZPATH.MACROS,C:\RYX\macros;D:\RYX\macros".
        text += std::string(path.keyword) + "," + JoinPath(client, path.folder) + ";" + JoinPath(server, path.folder) + "\n";
    }
    // Help has one folder, the server's, so it is written here and is not a row of the two-folder
    // table.
    text += "ZPATH.HELP," + JoinPath(server, "help") + "\n";
    return text;
}

// The wait follows success and failure alike, so the last messages can be read before a console
// window closes. The result is kept first and the answer does not alter it; at the end of the
// input the read returns at once.
int ClientInstallMain(Console& console, const std::string& programPath)
{
    int result = ClientSteps(console, programPath);
    console.Print("\nPress 'Enter' to exit\n");
    std::string ignored;
    console.ReadAnswer(ignored);
    return result;
}

FolderState ProbeClientFolder(const std::string& path)
{
    // Opening the folder for listing is what "accessible" means here: the
    // tree is made inside it next. Backup semantics lets a folder be opened.
    HANDLE handle = CreateFileA(path.c_str(), FILE_LIST_DIRECTORY, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return FolderState::Inaccessible;
    BY_HANDLE_FILE_INFORMATION info;
    const bool known = GetFileInformationByHandle(handle, &info) != 0;
    // The handle is closed before the result is looked at, so neither return below leaks it.
    CloseHandle(handle);
    if (!known)
        return FolderState::NoStatus;
    // The attributes are a set of bits, so the directory bit is masked out: a read-only folder has
    // 0x11, and 0x11 & 0x10 is still not zero.
    return (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? FolderState::Directory
                                                                   : FolderState::NotDirectory;
}

int ClientFolderVerdict(Console& console, const std::string& client, FolderState state)
{
    switch (state) {
    case FolderState::Inaccessible:
        console.Print("%s\nUnable to access %s\n", kBell, client.c_str());
        return kFailed;
    case FolderState::NoStatus:
        console.Print("%s\nUnable to get status for %s\n", kBell, client.c_str());
        return kFailed;
    case FolderState::NotDirectory:
        console.Print("%s\n%s is not a directory\n", kBell, client.c_str());
        return kFailed;
    case FolderState::Directory:
        break;
    }
    return 0;
}

}  // namespace ryx::setup
