// Figures for searching a task of 1,000,000 lines held in memory: FIND ALL,
// EXCLUDE ALL and an RFIND that has to walk to the last line, each printed
// beside a plain byte search (std::string_view::find, a memchr for the first
// byte and a compare) over the same line texts in the same
// process, which is the floor any search over these lines stands on. FLIP
// and DUPLINES over the whole file follow for reference.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "bench/bench_support.h"
#include "core/edit_task.h"
#include "core/file_profile.h"
#include "core/line_record.h"
#include "core/memory.h"
#include "core/session.h"
#include "edit/find_engine.h"
#include "edit/find_parse.h"

namespace {

constexpr int kLines = 1000000;
constexpr int kNeedleEvery = 10; // every tenth line holds the common string
constexpr const char* kCommon = "needle";
constexpr const char* kRare = "haystackend"; // only in the last line

EditTask* BuildTask(Session* session)
{
    EditTask* task = TaskAllocate(session, "C:\\BENCH\\FIND.TXT", 0);
    if (task == nullptr)
        return nullptr;
    task->profile = BenchProfile();
    task->prefixWidth = 6;
    if (!AppendLine(task, LINE_TOP, "*** Top of File ***"))
        return task;
    char text[128];
    for (int i = 1; i <= kLines; i++) {
        const char* extra = i == kLines ? kRare : i % kNeedleEvery == 0 ? kCommon : "straw";
        snprintf(text, sizeof text, "%07d the quick brown fox jumps over the lazy dog %s", i, extra);
        if (!AppendLine(task, LINE_DATA, text))
            return task;
        LineSetNumber(TaskLastLine(task), i);
    }
    AppendLine(task, LINE_BOTTOM, "*** Bottom of File ***");
    TaskSetTopLine(task, TaskFirstLine(task));
    SListPush(SessTaskList(session), task);
    return task;
}

// The floor: a byte search over every data line's text, counting the lines
// that hold the string.
int64_t PlainSearch(EditTask* task, const char* needle, double* millis)
{
    const size_t n = strlen(needle);
    int64_t hits = 0;
    BenchClock::time_point start = BenchClock::now();
    for (LineRecord* line = TaskFirstLine(task); line != nullptr; line = LineBelow(line)) {
        if (!LineIsData(line) || LineGetText(line) == nullptr)
            continue;
        std::string_view text(LineGetText(line), static_cast<size_t>(LineGetLength(line)));
        if (text.find(std::string_view(needle, n)) != std::string_view::npos)
            hits++;
    }
    *millis = Millis(start);
    return hits;
}

void ShowAll(EditTask* task)
{
    for (LineRecord* line = TaskFirstLine(task); line != nullptr; line = LineBelow(line))
        if (LineIsData(line))
            LineSetVisible(line, 1);
    ExcludeMarkersRebuild(task);
    TaskSetTopLine(task, TaskFirstLine(task));
    TaskSetCursorRow(task, 0);
    TaskSetCursorCol(task, 0);
}

void Report(const char* what, double millis, const char* floorWhat, double floorMillis, const std::string& result)
{
    printf("%-34s %9.1f ms   %-26s %8.1f ms   %s\n", what, millis, floorWhat, floorMillis, result.c_str());
}

} // namespace

int main()
{
    QuietFrontEnd fe;
    Session* session = BenchSession(&fe);
    if (session == nullptr)
        return 1;
    BenchClock::time_point built = BenchClock::now();
    EditTask* task = BuildTask(session);
    if (task == nullptr || TaskLastLine(task) == nullptr || LineGetType(TaskLastLine(task)) != LINE_BOTTOM) {
        printf("could not build the task of %d lines\n", kLines);
        return 1;
    }
    printf("find_bench: %d lines built in %.1f ms\n", kLines, Millis(built));

    double floorCommon = 0;
    double floorRare = 0;
    int64_t commonLines = PlainSearch(task, kCommon, &floorCommon);
    PlainSearch(task, kRare, &floorRare);

    BenchClock::time_point start = BenchClock::now();
    CmdFind(task, "needle all");
    double findAll = Millis(start);
    Report("FIND needle ALL", findAll, "byte search needle", floorCommon,
           fe.last + " (byte search lines: " + std::to_string(commonLines) + ")");

    ShowAll(task);
    start = BenchClock::now();
    CmdExclude(task, "needle all");
    double excludeAll = Millis(start);
    Report("EXCLUDE needle ALL", excludeAll, "byte search needle", floorCommon, fe.last);

    ShowAll(task);
    start = BenchClock::now();
    CmdExclude(task, "all");
    double excludeEvery = Millis(start);
    Report("EXCLUDE ALL (every line)", excludeEvery, "byte search needle", floorCommon,
           "visible lines " + std::to_string(TaskLineCount(task)));

    start = BenchClock::now();
    CmdFlip(task, nullptr);
    Report("FLIP", Millis(start), "byte search needle", floorCommon,
           "visible lines " + std::to_string(TaskLineCount(task)));

    CmdExclude(task, "all");
    start = BenchClock::now();
    CmdFind(task, "'x' duplines 1 7");
    Report("FIND DUPLINES (all unique)", Millis(start), "byte search needle", floorCommon, fe.last);

    ShowAll(task);
    TaskSetFindText(task, kRare);
    start = BenchClock::now();
    CmdRFind(task, nullptr);
    double rfind = Millis(start);
    Report("RFIND haystackend (last line)", rfind, "byte search haystackend", floorRare,
           "hits " + std::to_string(TaskChangeCount(task)));

    printf("ratios to the byte search: FIND ALL %.1fx, EXCLUDE ALL %.1fx, RFIND %.1fx\n", findAll / floorCommon,
           excludeAll / floorCommon, rfind / floorRare);

    FindParmsFree(task);
    TaskDestroy(task);
    return 0;
}
