// Figures for RECOLOR of a C-like file held in memory: a comment opener,
// N lines and a comment closer, where the N lines are empty or hold one
// character, at two sizes four times apart. The time per line stays the
// same at both sizes when colouring is linear in the file's length; a run
// of empty lines inside a comment once made it grow with their square.
#include <cstdio>
#include <cstring>

#include "bench/bench_support.h"
#include "core/color_profile.h"
#include "core/edit_task.h"
#include "core/line_record.h"
#include "core/session.h"
#include "edit/reset.h"

namespace {

constexpr int kSmall = 80000;
constexpr int kLarge = 320000;

// A block comment from /* to */, as the shipped C profile has it.
ColorProfile* CommentProfile(Session* session)
{
    ColorProfile* p = ColorProfileNew(session, "BENCH");
    if (p == nullptr)
        return nullptr;
    strcpy(p->commentBegin, "/*");
    strcpy(p->commentEnd, "*/");
    p->commentBeginLength = 2;
    p->commentEndLength = 2;
    p->commentFg = 4;
    p->commentBg = 0;
    p->caseSense = 1;
    return p;
}

EditTask* BuildTask(Session* session, int inner, const char* innerText)
{
    EditTask* task = TaskAllocate(session, "C:\\BENCH\\COMMENT.C", 0);
    if (task == nullptr)
        return nullptr;
    task->profile = BenchProfile();
    task->profile->colorProfile = CommentProfile(session);
    AppendLine(task, LINE_TOP, "*** Top of File ***");
    AppendLine(task, LINE_DATA, "/* a comment over many lines");
    for (int i = 0; i < inner; i++)
        AppendLine(task, LINE_DATA, innerText);
    AppendLine(task, LINE_DATA, "   end of the comment */ int x;");
    AppendLine(task, LINE_BOTTOM, "*** Bottom of File ***");
    TaskSetTopLine(task, TaskFirstLine(task));
    return task;
}

constexpr int kRuns = 3;

// Milliseconds of RECOLOR over the task, the best of a few runs (the first
// run also pays for the colour buffers).
double TimeRecolor(Session* session, int inner, const char* innerText)
{
    EditTask* task = BuildTask(session, inner, innerText);
    if (task == nullptr)
        return -1;
    double best = -1;
    for (int run = 0; run < kRuns; run++) {
        BenchClock::time_point start = BenchClock::now();
        CmdRecolor(task, nullptr);
        const double millis = Millis(start);
        if (best < 0 || millis < best)
            best = millis;
    }
    ColorProfileFree(task->profile->colorProfile);
    task->profile->colorProfile = nullptr;
    TaskDestroy(task);
    return best;
}

void Report(Session* session, const char* what, const char* innerText)
{
    const double small = TimeRecolor(session, kSmall, innerText);
    const double large = TimeRecolor(session, kLarge, innerText);
    printf("RECOLOR, comment over %6d %-16s %9.1f ms  %7.3f us per line\n", kSmall, what, small,
           1000.0 * small / kSmall);
    printf("RECOLOR, comment over %6d %-16s %9.1f ms  %7.3f us per line\n", kLarge, what, large,
           1000.0 * large / kLarge);
    printf("  time per line at 4x the lines: %.2fx (1.0 is linear)\n", (large / kLarge) / (small / kSmall));
}

} // namespace

int main()
{
    QuietFrontEnd fe;
    Session* session = BenchSession(&fe);
    if (session == nullptr)
        return 1;
    Report(session, "empty lines", "");
    Report(session, "one-character", "x");
    return 0;
}
