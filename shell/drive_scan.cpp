// The drive scan and the drive list's rows.
#include "shell/drive_scan.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "core/lists.h"
#include "core/memory.h"
#include "core/session.h"
#include "core/variables.h"
#include "shell/drive_sizes.h"

namespace {

constexpr int kVolumeText = 128;

// link must stay the first member: the list functions are handed the record's own address, and
// First and Next cast the node they get straight back to a DriveRecord.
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

// Finds the function at run time, since a direct import would keep the program from loading on a
// system that lacks it. Null then means that no figures can be had.
FreeSpaceQuery LookUpFreeSpaceQuery()
{
    HMODULE kernel = LoadLibraryA("KERNEL32.DLL");
    if (kernel == nullptr)
        return nullptr;
    return reinterpret_cast<FreeSpaceQuery>(reinterpret_cast<void*>(GetProcAddress(kernel, "GetDiskFreeSpaceExA")));
}

DriveRecord* First(Session* session)
{
    return static_cast<DriveRecord*>(SListNext(SessDriveList(session)));
}

DriveRecord* Next(DriveRecord* drive)
{
    return static_cast<DriveRecord*>(SListNext(drive));
}

} // namespace

bool DriveFreeSpaceKnown()
{
    return LookUpFreeSpaceQuery() != nullptr;
}

// Each record is unlinked before it is freed, so the list is empty and ready for appending
// afterwards.
void DriveListFree(Session* session)
{
    while (void* drive = SListPop(SessDriveList(session)))
        MemFree(drive);
}

// A letter gets a record only if its volume answers; an empty removable drive or an unused letter
// leaves no row.
void DriveListScan(Session* session, bool startAtA)
{
    DriveListFree(session);
    FreeSpaceQuery query = LookUpFreeSpaceQuery();
    for (char letter = startAtA ? 'A' : 'C'; letter <= 'Z'; letter++) {
        char root[4] = {letter, ':', '\\', '\0'};
        char label[kVolumeText] = "";
        char fileSystem[kVolumeText] = "";
        DWORD component = 0;
        DWORD flags = 0;
        // Without this mode Windows may put up an error box for a drive that has no medium. The
        // mode belongs to the whole process, so the old one is put back right after the query,
        // before the answer is looked at.
        UINT oldMode = SetErrorMode(SEM_FAILCRITICALERRORS);
        BOOL answered = GetVolumeInformationA(root, label, sizeof label, nullptr, &component, &flags, fileSystem,
                                              sizeof fileSystem);
        SetErrorMode(oldMode);
        if (!answered)
            continue;
        auto* drive = static_cast<DriveRecord*>(MemAlloc(sizeof(DriveRecord)));
        // Out of memory ends the scan; the drives found so far stay in the list.
        if (drive == nullptr)
            return;
        memcpy(drive->root, root, sizeof root);
        memcpy(drive->label, label, sizeof label);
        memcpy(drive->fileSystem, fileSystem, sizeof fileSystem);
        drive->maxComponent = component;
        drive->fileSystemFlags = flags;
        // The sizes stay 0 when the free-space query is absent or fails for this drive; if the
        // function exists, such a drive is still listed, with 0K in all three columns.
        drive->freeToCaller = drive->totalBytes = drive->totalFree = 0;
        ULARGE_INTEGER caller{}, total{}, free{};
        if (query != nullptr && query(root, &caller, &total, &free)) {
            drive->freeToCaller = caller.QuadPart;
            drive->totalBytes = total.QuadPart;
            drive->totalFree = free.QuadPart;
        }
        SListAppend(SessDriveList(session), drive);
    }
}

int DriveListFillRows(Session* session)
{
    // This is asked once for the whole list, so header and rows agree on whether there are size
    // columns.
    const bool figures = DriveFreeSpaceKnown();
    int width = 4;
    // The first pass finds the widest file-system name, as header and rows need it before any text
    // is made: NTFS and exFAT give 5, FAT alone keeps the minimum of 4.
    for (DriveRecord* d = First(session); d != nullptr; d = Next(d))
        width = std::max(width, static_cast<int>(strlen(d->fileSystem)));
    VarSetValue(session, "DrivList.Header", DriveListHeader(figures, width).c_str());
    int n = 0;
    for (DriveRecord* d = First(session); d != nullptr; d = Next(d)) {
        std::string row = DriveListRow(d->root[0], figures, d->totalBytes, d->totalFree, d->fileSystem, width, d->label);
        // Rows count from 1, which leaves 0 free for the count.
        VarSetValue(session, ("DrivList.List." + std::to_string(++n)).c_str(), row.c_str());
    }
    VarSetValue(session, "DrivList.List.0", std::to_string(n).c_str());
    return n;
}
