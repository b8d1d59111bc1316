// Figures for moving the view of a task of 1,000,000 lines held in memory:
// what one key press or scroll command costs on top of the command itself
// in the edit window — placing the caret with the scroll-bar positions
// (which counts the lines above the top line), BOTTOM, TOP, DOWN and UP by a
// page, and building the paint plan of every row of a screen.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "bench/bench_support.h"
#include "core/edit_task.h"
#include "core/file_profile.h"
#include "core/line_record.h"
#include "core/memory.h"
#include "core/session.h"
#include "edit/command_processor.h"
#include "edit/cursor.h"
#include "edit/row_paint.h"

namespace {

constexpr int kLines = 1000000;
constexpr int kRounds = 20;

EditTask* BuildTask(Session* session)
{
    EditTask* task = TaskAllocate(session, "C:\\BENCH\\VIEW.TXT", 0);
    if (task == nullptr)
        return nullptr;
    task->profile = BenchProfile();
    task->prefixWidth = 7;
    if (!AppendLine(task, LINE_TOP, "*** Top of File ***"))
        return task;
    char text[128];
    for (int i = 1; i <= kLines; i++) {
        snprintf(text, sizeof text, "%07d the quick brown fox jumps over the lazy dog", i);
        if (!AppendLine(task, LINE_DATA, text))
            return task;
        LineSetNumber(TaskLastLine(task), i);
    }
    AppendLine(task, LINE_BOTTOM, "*** Bottom of File ***");
    TaskSetLineCount(task, kLines + 2);
    TaskSetTopLine(task, TaskFirstLine(task));
    SListPush(SessTaskList(session), task);
    return task;
}

// The average of a number of runs of one step, in milliseconds.
template <typename Step>
double Average(Step step)
{
    BenchClock::time_point start = BenchClock::now();
    for (int i = 0; i < kRounds; i++)
        step();
    return Millis(start) / kRounds;
}

} // namespace

int main()
{
    QuietFrontEnd fe;
    Session* session = BenchSession(&fe);
    if (session == nullptr)
        return 1;
    SessSetLineHeight(session, 16);
    SessSetCharWidth(session, 8);
    EditCommandsInstall();
    EditTask* task = BuildTask(session);
    if (task == nullptr || TaskLastLine(task) == nullptr || LineGetType(TaskLastLine(task)) != LINE_BOTTOM) {
        printf("could not build the task of %d lines\n", kLines);
        return 1;
    }
    printf("view of %d lines, %d rows of %d columns; each figure the average of %d runs\n", kLines,
           SessRows(session), SessCols(session), kRounds);

    EditCommandRun(session, "BOTTOM");
    printf("%-44s %9.3f ms\n", "caret and scroll bars, view at the bottom", Average([&] { CaretUpdate(session); }));
    EditCommandRun(session, "TOP");
    printf("%-44s %9.3f ms\n", "caret and scroll bars, view at the top", Average([&] { CaretUpdate(session); }));
    printf("%-44s %9.3f ms\n", "BOTTOM then TOP", Average([&] {
               EditCommandRun(session, "BOTTOM");
               EditCommandRun(session, "TOP");
           }));
    EditCommandRun(session, "LOCATE 500000");
    printf("%-44s %9.3f ms\n", "DOWN 40 then UP 40 in the middle", Average([&] {
               EditCommandRun(session, "DOWN 40");
               EditCommandRun(session, "UP 40");
           }));
    RowGeometry geometry = RowGeometryOf(task);
    printf("%-44s %9.3f ms\n", "paint plan of every row of the screen", Average([&] {
               for (int row = 1; row <= SessRows(session); row++) {
                   RowPlan plan;
                   RowPlanBuild(task, row, geometry, &plan);
               }
           }));
    return 0;
}
