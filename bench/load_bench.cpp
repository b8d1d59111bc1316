// Figures for reading and writing an edited file: a file of 1,000,000 lines
// of 80 characters (CR LF) is loaded into a task, saved under another name
// and compared byte for byte with the original. Prints the load time, the
// save time and the memory the loaded lines take per line; beside the load
// the time to fill fresh memory of the size the lines take, which no load
// into memory can beat (on a virtual machine the first touch of each page
// is most of it).
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "core/edit_file.h"
#include "core/edit_task.h"
#include "core/file_profile.h"
#include "core/memory.h"
#include "core/platform.h"
#include "core/session.h"
#include "core/variables.h"

namespace {

constexpr int kLines = 1000000;
constexpr int kLineLength = 80;

struct NullFrontEnd : FrontEnd {
    void MsgOut(Session*, const char* text, int, int) override { printf("message: %s\n", text); }
    int RunCommand(Session*, const char*, int) override { return 0; }
    int DialogRun(Session*, const char*) override { return DIALOG_CANCELLED; }
    int Ask(Session*, const char*, const char*, int) override { return ANSWER_CANCEL; }
    int StartProcess(Session*, const char*) override { return 0; }
};

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since)
{
    return std::chrono::duration<double>(Clock::now() - since).count();
}

// Memory the process holds, and what the figure is: the private bytes that
// Windows reports; under Wine, which reports none, the working set.
uint64_t ProcessBytes(const char** what)
{
    PROCESS_MEMORY_COUNTERS_EX counters{};
    counters.cb = sizeof counters;
    if (!GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters),
                              sizeof counters))
        return 0;
    if (counters.PrivateUsage != 0) {
        *what = "process private bytes";
        return counters.PrivateUsage;
    }
    *what = "working set";
    return counters.WorkingSetSize;
}

// Fills fresh arena memory of the given size, in pieces of 64 KB as the
// line pool's chunks come; the seconds it takes.
double FillFreshMemory(int64_t bytes)
{
    MemArena arena{};
    constexpr int64_t kPiece = 64 * 1024;
    auto start = Clock::now();
    for (int64_t done = 0; done < bytes; done += kPiece) {
        auto* piece = static_cast<char*>(ArenaAlloc(&arena, kPiece));
        if (piece == nullptr)
            break;
        memset(piece, 'x', kPiece);
    }
    double seconds = Seconds(start);
    ArenaRelease(&arena);
    return seconds;
}

bool WriteTestFile(const std::string& path)
{
    PlatFile* file = PlatFileOpen(path.c_str(), PLAT_ACCESS_WRITE, PLAT_SHARE_READ, PLAT_CREATE_ALWAYS);
    if (file == nullptr)
        return false;
    std::string chunk;
    bool ok = true;
    for (int i = 0; i < kLines && ok; i++) {
        char line[kLineLength + 1];
        int n = snprintf(line, sizeof line, "%07d ", i + 1);
        for (int col = n; col < kLineLength; col++)
            line[col] = static_cast<char>('A' + (col + i) % 26); // ordinary text, no trailing blanks
        chunk.append(line, kLineLength);
        chunk += "\r\n";
        if (chunk.size() >= (1 << 20) || i == kLines - 1) {
            ok = PlatFileWrite(file, chunk.data(), static_cast<int64_t>(chunk.size())) ==
                 static_cast<int64_t>(chunk.size());
            chunk.clear();
        }
    }
    PlatFileClose(file);
    return ok;
}

bool SameBytes(const std::string& a, const std::string& b)
{
    PlatFile* fa = PlatFileOpen(a.c_str(), PLAT_ACCESS_READ, PLAT_SHARE_READ_WRITE, PLAT_OPEN_EXISTING);
    PlatFile* fb = PlatFileOpen(b.c_str(), PLAT_ACCESS_READ, PLAT_SHARE_READ_WRITE, PLAT_OPEN_EXISTING);
    bool same = fa != nullptr && fb != nullptr;
    std::vector<char> ba(1 << 20), bb(1 << 20);
    while (same) {
        int64_t na = PlatFileRead(fa, ba.data(), static_cast<int64_t>(ba.size()));
        int64_t nb = PlatFileRead(fb, bb.data(), static_cast<int64_t>(bb.size()));
        same = na == nb && na >= 0 && memcmp(ba.data(), bb.data(), static_cast<size_t>(na)) == 0;
        if (na <= 0)
            break;
    }
    PlatFileClose(fa);
    PlatFileClose(fb);
    return same;
}

} // namespace

// load_bench [LOADS]: the file is loaded LOADS times (3 when not given),
// each into a task of its own, and the median load time is printed; the
// save and the memory figures are of the last load.
int main(int argc, char** argv)
{
    int loads = argc > 1 ? atoi(argv[1]) : 3;
    if (loads < 1)
        loads = 1;
    NullFrontEnd fe;
    Session* session = SessionCreate(PROGRAM_GUI, &fe);
    char temp[PLAT_PATH_MAX];
    if (session == nullptr || !PlatTempDirectory(temp, sizeof temp)) {
        printf("no session or temporary folder\n");
        return 1;
    }
    std::string folder = std::string(temp) + "ryx_load_bench";
    PlatMakeDirectory(folder.c_str());
    std::string source = folder + "\\source.txt";
    std::string target = folder + "\\saved.txt";
    PlatFileDelete(target.c_str());
    // Profiles from the bench folder only: the built-in defaults.
    VarSetValue(session, "ZPATH.FILEPROFILES", folder.c_str());
    if (!WriteTestFile(source)) {
        printf("unable to write %s\n", source.c_str());
        return 1;
    }

    EditTask* task = nullptr;
    const char* measured = "";
    uint64_t processBefore = 0;
    uint64_t processAfter = 0;
    std::vector<double> loadTimes;
    int32_t lines = 0;
    for (int run = 0; run < loads; run++) {
        if (task != nullptr)
            TaskDestroy(task);
        task = TaskAllocate(session, source.c_str(), 0);
        task->profile = FileProfileLoad(session, "TXT");
        processBefore = ProcessBytes(&measured);
        auto start = Clock::now();
        int loaded = TaskLoad(task);
        loadTimes.push_back(Seconds(start));
        processAfter = ProcessBytes(&measured);
        lines = 0;
        for (LineRecord* l = TaskFirstLine(task); l != nullptr; l = LineBelow(l))
            lines += LineIsData(l) ? 1 : 0;
        if (loaded != 0 || lines != kLines) {
            printf("load failed: result %d, %d lines\n", loaded, lines);
            return 1;
        }
    }
    std::sort(loadTimes.begin(), loadTimes.end());
    const double loadSeconds = loadTimes[loadTimes.size() / 2];

    // Save under the new name, as SAVEAS does: a file not read from disk.
    TaskSetFileName(task, target.c_str());
    task->reader->fileTime = 0;
    TaskSetSaveFlag(task, 1);
    auto start = Clock::now();
    int saved = EditFileSave(task, 1);
    double saveSeconds = Seconds(start);
    bool same = saved == 0 && SameBytes(source, target);

    uint64_t poolBytes = static_cast<uint64_t>(TaskBlockBytes(task));
    const double megabytes = static_cast<double>(kLines) * (kLineLength + 2) / 1e6;
    printf("%-44s %10d lines %9.3f s %7.0f MB/s\n", "load (80-char lines, CR LF), median", lines, loadSeconds,
           megabytes / loadSeconds);
    printf("%-44s %10d lines %9.3f s %7.0f MB/s\n", "save under a new name", lines, saveSeconds,
           megabytes / saveSeconds);
    const double fill = FillFreshMemory(static_cast<int64_t>(poolBytes));
    printf("%-44s %10.1f MB    %9.3f s (the load takes %.1fx)\n", "fresh memory of the lines' size filled",
           double(poolBytes) / 1e6, fill, loadSeconds / fill);
    printf("%-44s %10.1f bytes/line\n", "memory: line pool + text slab blocks", double(poolBytes) / lines);
    std::string grown = std::string("memory: ") + measured + " grown by load";
    printf("%-44s %10.1f bytes/line\n", grown.c_str(),
           processAfter > processBefore ? double(processAfter - processBefore) / lines : 0.0);
    printf("%-44s %10s\n", "saved file equals the original", same ? "yes" : "NO");

    TaskDestroy(task);
    PlatFileDelete(source.c_str());
    PlatFileDelete(target.c_str());
    PlatRemoveDirectory(folder.c_str());
    return same ? 0 : 1;
}
