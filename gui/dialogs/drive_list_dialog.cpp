// The drive list dialog.
#include "gui/dialogs/drive_list_dialog.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "core/front_end.h"
#include "core/lists.h"
#include "core/memory.h"
#include "core/messages.h"
#include "core/session.h"
#include "core/variables.h"
#include "gui/dialogs/dialog_run.h"
#include "gui/dialogs/flist_open_dialog.h"
#include "gui/frame/global_cmd.h"
#include "shell/drive_sizes.h"
#include "shell/frame_stack.h"

namespace {

constexpr int kVolumeText = 128;

struct DriveRecord {
    SListNode link;
    uint64_t freeToCaller;
    uint64_t totalBytes;
    uint64_t totalFree;
    uint32_t maxComponent;
    uint32_t fileSystemFlags;
    char root[4];
    char fileSystem[kVolumeText];
    char label[kVolumeText];
};

using FreeSpaceQuery = BOOL(WINAPI*)(LPCSTR, PULARGE_INTEGER, PULARGE_INTEGER, PULARGE_INTEGER);

FreeSpaceQuery LookUpFreeSpaceQuery()
{
    HMODULE kernel = LoadLibraryA("KERNEL32.DLL");
    if (kernel == nullptr)
        return nullptr;
    return reinterpret_cast<FreeSpaceQuery>(reinterpret_cast<void*>(GetProcAddress(kernel, "GetDiskFreeSpaceExA")));
}

void Scan(Session* session, FreeSpaceQuery query)
{
    char letter = VarIsTrue(session, "ZOPEN.STARTDRIVELISTATA") ? 'A' : 'C';
    for (; letter <= 'Z'; letter++) {
        char root[4] = {letter, ':', '\\', '\0'};
        char label[kVolumeText] = "";
        char fileSystem[kVolumeText] = "";
        DWORD component = 0;
        DWORD flags = 0;
        UINT oldMode = SetErrorMode(SEM_FAILCRITICALERRORS);
        BOOL answered = GetVolumeInformationA(root, label, sizeof label, nullptr, &component, &flags, fileSystem,
                                              sizeof fileSystem);
        SetErrorMode(oldMode);
        if (!answered)
            continue;
        auto* drive = static_cast<DriveRecord*>(MemAlloc(sizeof(DriveRecord)));
        if (drive == nullptr)
            return;
        memcpy(drive->root, root, sizeof root);
        memcpy(drive->label, label, sizeof label);
        memcpy(drive->fileSystem, fileSystem, sizeof fileSystem);
        drive->maxComponent = component;
        drive->fileSystemFlags = flags;
        ULARGE_INTEGER caller{}, total{}, free{};
        if (query != nullptr && query(root, &caller, &total, &free)) {
            drive->freeToCaller = caller.QuadPart;
            drive->totalBytes = total.QuadPart;
            drive->totalFree = free.QuadPart;
        }
        SListAppend(SessDriveList(session), drive);
    }
}

void Reshow(Session* session)
{
    DlgStkPop(session);
    GuiRunCommand(session, "DIALOG DRIVLIST", 1);
}

} // namespace

void DriveListFree(Session* session)
{
    while (void* drive = SListPop(SessDriveList(session)))
        MemFree(drive);
}

void DlgDrivList(Session* session)
{
    static constexpr struct {
        const char* option;
        const char* setting;
    } kFromSettings[] = {
        {"ZOPEN.IMACRO", "ZIMACRO"},     {"ZOPEN.XMACRO", "ZXMACRO"},
        {"ZOPEN.PROFILE", "ZPROFILE"},   {"ZOPEN.MAXRECLEN", "ZMAXRECLEN"},
        {"ZOPEN.BROWSE", "ZBROWSE"},     {"ZOPEN.SHOW.FILES", "ZFLIST.SHOW.FILES"},
        {"ZOPEN.SHOW.HIDDEN", "ZFLIST.SHOW.HIDDEN"}, {"ZOPEN.SHOW.SYSTEM", "ZFLIST.SHOW.SYSTEM"},
    };
    for (const auto& pair : kFromSettings) {
        std::string value = VarGetValue(session, pair.setting);
        VarSetValue(session, pair.option, value.c_str());
    }
    VarSetValue(session, "ZOPEN.SHOW.DIRS", "TRUE");
    FreeSpaceQuery query = LookUpFreeSpaceQuery();
    if (query == nullptr)
        MsgOut(session,
               "You are on a level of Win-95 before OEM Service Release 2 (OSR2), use Windows Explorer to obtain "
               "drive allocation information.",
               1, BEEP_ASTERISK);
    if (SessDriveListFlag(session) != 0 || SListNext(SessDriveList(session)) == nullptr) {
        SessSetDriveListFlag(session, 0);
        DriveListFree(session);
        Scan(session, query);
    }
    int width = 4;
    for (auto* d = static_cast<DriveRecord*>(SListNext(SessDriveList(session))); d != nullptr;
         d = static_cast<DriveRecord*>(SListNext(d)))
        width = std::max(width, static_cast<int>(strlen(d->fileSystem)));
    VarSetValue(session, "DrivList.Header", DriveListHeader(query != nullptr, width).c_str());
    int n = 0;
    for (auto* d = static_cast<DriveRecord*>(SListNext(SessDriveList(session))); d != nullptr;
         d = static_cast<DriveRecord*>(SListNext(d))) {
        std::string row =
            DriveListRow(d->root[0], query != nullptr, d->totalBytes, d->totalFree, d->fileSystem, width, d->label);
        VarSetValue(session, ("DrivList.List." + std::to_string(++n)).c_str(), row.c_str());
    }
    VarSetValue(session, "DrivList.List.0", std::to_string(n).c_str());
    VarSetValue(session, "DrivList.Popup.Reply", "");
    VarSetValue(session, "DrivList.Popup.0", "1");
    VarSetValue(session, "DrivList.Popup.1", "Open");
    int result = DialogRun(session, "DrivList");
    if (result == 0) {
        DlgDrivListReply(session);
        return;
    }
    if (result == 3 || result == 4)
        SessSetDriveListFlag(session, 1);
    DlgResultDefault(session, result);
}

void DlgDrivListReply(Session* session)
{
    if (VarGetInt(session, "DrivList.List.Reply.0") < 1) {
        MsgOut(session, "You must select a drive before clicking on OPEN or pressing ENTER.", 1, BEEP_ASTERISK);
        Reshow(session);
        return;
    }
    std::string imacro = VarGetValue(session, "ZOPEN.IMACRO");
    std::string xmacro = VarGetValue(session, "ZOPEN.XMACRO");
    VarSetValue(session, "ZIMACRO", imacro.c_str());
    VarSetValue(session, "ZXMACRO", xmacro.c_str());
    if (!OpenOptionsTake(session)) {
        Reshow(session);
        return;
    }
    std::string row = VarGetValue(session, "DrivList.List.Reply.1");
    std::string root = row.substr(0, 1) + ":\\";
    VarSetValue(session, "ZFLIST.PATH", root.c_str());
    VarSetValue(session, "ZFLIST.TYPE", "*.*");
    GuiRunCommand(session, "FILELIST NEW", 1);
}
