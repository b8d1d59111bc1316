// Figures for the core services: how fast cells, text buffers, variables
// and code-page translation go. Prints one line per figure.
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "core/code_pages.h"
#include "core/edit_task.h"
#include "core/memory.h"
#include "core/session.h"
#include "core/text_buffers.h"
#include "core/variables.h"

namespace {

// Shows nothing and cancels every dialog and question, so no figure includes waiting for a user.
struct NullFrontEnd : FrontEnd {
    void MsgOut(Session*, const char*, int, int) override {}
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

// Takes seconds and prints milliseconds and a rate: 1,000,000 operations in 0.05 s give 50.000 ms
// and 20000000 ops/s. Callers timing one bulk release pass a count of 1, so there the milliseconds
// are the figure to read.
void Report(const char* what, long long count, double seconds)
{
    printf("%-44s %10lld ops %9.3f ms %12.0f ops/s\n", what, count, seconds * 1000.0, count / seconds);
}

void BenchCells()
{
    constexpr int kCells = 1000000;
    MemPool* pool = PoolCreate("TASK_LINES", 88);
    // Sized before the clock starts, so the vector's own allocation stays out of the cell figure.
    std::vector<void*> cells(kCells);
    auto start = Clock::now();
    for (int i = 0; i < kCells; i++)
        cells[i] = PoolCellAlloc(pool);
    Report("cell alloc (88-byte cells, fresh chunks)", kCells, Seconds(start));
    start = Clock::now();
    // Frees every second cell, leaving holes all over the pool, then allocates as many again. That
    // is 500,000 frees and 500,000 allocations, hence the count of kCells.
    for (int i = 0; i < kCells; i += 2)
        PoolCellFree(pool, cells[i]);
    for (int i = 0; i < kCells; i += 2)
        cells[i] = PoolCellAlloc(pool);
    Report("cell free + realloc (half the pool)", kCells, Seconds(start));
    start = Clock::now();
    // All the cells are still allocated here, so this times giving up a full pool in one call.
    PoolDestroy(pool);
    Report("pool destroy (1,000,000 cells)", 1, Seconds(start));
}

void BenchTextBuffers(Session* session)
{
    constexpr int kBuffers = 200000;
    // A zeroed task with only its session set, not one from TaskAllocate; it has no lines.
    EditTask task{};
    task.session = session;
    auto start = Clock::now();
    for (int i = 0; i < kBuffers; i++) {
        TextBufSlab* slab;
        char* buffer;
        // Sizes cycle from 1 to 120: i = 119 asks for 120 and i = 120 for 1 again. The returned
        // pointers are not kept, as the release below goes through the task.
        TextBufAlloc(&task, 1 + i % 120, &slab, &buffer);
    }
    Report("text buffer alloc (sizes 1..120)", kBuffers, Seconds(start));
    start = Clock::now();
    TextBufReleaseAll(&task);
    Report("text buffers release", 1, Seconds(start));
}

void BenchVariables(Session* session)
{
    constexpr int kNames = 2000;
    std::vector<std::string> names;
    // Each of the 50 prefixes gets 40 names; Z0PREFIX.SETTING.0 and Z0PREFIX.SETTING.50 share one.
    // The final number keeps all names distinct.
    for (int i = 0; i < kNames; i++)
        names.push_back("Z" + std::to_string(i % 50) + "PREFIX.SETTING." + std::to_string(i));
    auto start = Clock::now();
    for (const auto& n : names)
        VarSetValue(session, n.c_str(), "some value");
    Report("variable create (2000 names, 50 prefixes)", kNames, Seconds(start));
    constexpr int kLookups = 200000;
    start = Clock::now();
    size_t total = 0;
    // Adding up first characters makes use of each result and doubles as a check: the total is
    // zero if every value comes back empty. Each name is looked up 100 times.
    for (int i = 0; i < kLookups; i++)
        total += VarGetValue(session, names[i % kNames].c_str())[0];
    Report("variable lookup", kLookups, Seconds(start));
    if (total == 0)
        printf("unexpected empty values\n");
}

void BenchTranslation(Session* session)
{
    constexpr int kBytes = 16 * 1024 * 1024;
    std::vector<unsigned char> src(kBytes), dst(kBytes);
    // Source bytes run from 0x40 to 0xFF and start over every 192 bytes, leaving out the EBCDIC
    // control codes below 0x40. Both translations read this same source and overwrite the same
    // target.
    for (int i = 0; i < kBytes; i++)
        src[i] = static_cast<unsigned char>(0x40 + i % 0xC0);
    auto start = Clock::now();
    XlateEbcdicToIso(session, src.data(), dst.data(), kBytes);
    Report("EBCDIC -> ISO-8859 bytes", kBytes, Seconds(start));
    start = Clock::now();
    XlateEbcdicToPc(session, src.data(), dst.data(), kBytes);
    Report("EBCDIC -> IBM-PC bytes", kBytes, Seconds(start));
}

} // namespace

int main()
{
    // Declared in main ahead of the session that is given its address, so it lasts through all the
    // benchmarks.
    NullFrontEnd frontEnd;
    Session* session = SessionCreate(PROGRAM_GUI, &frontEnd);
    if (session == nullptr) {
        printf("no memory for a session\n");
        return 1;
    }
    BenchCells();
    BenchTextBuffers(session);
    BenchVariables(session);
    BenchTranslation(session);
    return 0;
}
