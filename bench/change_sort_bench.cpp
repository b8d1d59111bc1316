// Figures for CHANGE and SORT over tasks held in memory:
//  - CHANGE ALL of a word on 1,000,000 lines, and on 250,000 lines, so the
//    two times show whether it grows in step with the lines (linear) or
//    faster; beside them a plain replace of the word in copies of the same
//    texts (std::string::find and replace), the floor of any such change;
//  - CHANGE ALL with UNDO journaling on;
//  - the memory CHANGE ALL adds per changed line, with UNDO off and on (the
//    bytes the task's line, text and journal blocks grow by);
//  - SORT of 100,000 lines given already in order, in reverse order and
//    shuffled: the three times should be alike.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "core/edit_task.h"
#include "core/file_profile.h"
#include "core/line_record.h"
#include "core/memory.h"
#include "core/session.h"
#include "core/undo_journal.h"
#include "edit/change_engine.h"
#include "edit/find_parse.h"
#include "edit/sort.h"

namespace {

// Line numbers up to 1,000,000 still fit the seven digits ChangeText prints, and a quarter of this
// is exactly 250,000, which the growth ratio in main relies on.
constexpr int kChangeLines = 1000000;
constexpr int kSortLines = 100000;

std::string ChangeText(int i)
{
    char text[128];
    snprintf(text, sizeof text, "%07d the quick brown fox jumps over the lazy dog%s", i, i % 3 == 0 ? " fox" : "");
    return text;
}

// Builds top marker, data lines and bottom marker in that order and enters the task in the
// session's list, which Drop undoes. Null comes back only when the task itself cannot be
// allocated.
EditTask* BuildTask(Session* session, const std::vector<std::string>& texts)
{
    EditTask* task = TaskAllocate(session, "C:\\BENCH\\CHANGE.TXT", 0);
    if (task == nullptr)
        return nullptr;
    task->profile = BenchProfile();
    task->prefixWidth = 6;
    if (!AppendLine(task, LINE_TOP, "*** Top of File ***"))
        return task;
    int number = 1;
    for (const std::string& t : texts) {
        if (!AppendLine(task, LINE_DATA, t.c_str()))
            return task;
        // AppendLine returns only success, so the new line is fetched as the task's last. Only
        // data lines are counted, from 1.
        LineSetNumber(TaskLastLine(task), number++);
    }
    AppendLine(task, LINE_BOTTOM, "*** Bottom of File ***");
    TaskSetTopLine(task, TaskFirstLine(task));
    SListPush(SessTaskList(session), task);
    return task;
}

// Takes the task off the session's list first, so that the list does not keep a pointer to a
// destroyed task. FindParmsFree works on the task and so has to come before TaskDestroy.
void Drop(Session* session, EditTask* task)
{
    SListRemove(SessTaskList(session), task);
    FindParmsFree(task);
    TaskDestroy(task);
}

// The texts are copied before the clock starts, so only finding and replacing are timed and the
// caller's texts stay as they were.
double PlainReplace(const std::vector<std::string>& texts)
{
    std::vector<std::string> copies = texts;
    BenchClock::time_point start = BenchClock::now();
    for (std::string& t : copies)
        for (size_t at = t.find("fox"); at != std::string::npos; at = t.find("fox", at + 5))
            t.replace(at, 3, "wolf1");
    return Millis(start);
}

// Builds a fresh task for each run, outside the timed part. Returns milliseconds, or -1 when there
// is no task; message and bytesAdded are then left untouched.
double TimeChange(Session* session, QuietFrontEnd& fe, int lines, bool undo, std::string* message,
                  int64_t* bytesAdded = nullptr)
{
    std::vector<std::string> texts;
    texts.reserve(static_cast<size_t>(lines));
    for (int i = 1; i <= lines; i++)
        texts.push_back(ChangeText(i));
    EditTask* task = BuildTask(session, texts);
    if (task == nullptr)
        return -1;
    SessSetUndoEnabled(session, undo ? 1 : 0);
    if (undo)
        UndoJournalStart(task);
    // Taken after the journal is started, so what starting it allocates does not count as growth
    // caused by CHANGE.
    const int64_t before = TaskBlockBytes(task);
    BenchClock::time_point start = BenchClock::now();
    // Each replacement lengthens the text by two characters, so a line with two hits grows by
    // four.
    CmdChange(task, "fox wolf1 all");
    const double millis = Millis(start);
    // The blocks belong to the task, so they must be measured before Drop destroys it.
    if (bytesAdded != nullptr)
        *bytesAdded = TaskBlockBytes(task) - before;
    *message = fe.last;
    Drop(session, task);
    // The switch belongs to the session, not the task; left on, it would carry over into the SORT
    // runs, which never set it.
    SessSetUndoEnabled(session, 0);
    return millis;
}

// Adds the first seven characters of the first data line to the message as a check: after a
// correct sort all three input orders show 0000000. Returns -1 when there is no task.
double TimeSort(Session* session, QuietFrontEnd& fe, std::vector<std::string> texts, std::string* message)
{
    EditTask* task = BuildTask(session, texts);
    if (task == nullptr)
        return -1;
    BenchClock::time_point start = BenchClock::now();
    // Columns 1 to 7 hold the zero-padded number, so text order and number order are the same.
    CmdSort(task, "1 7");
    const double millis = Millis(start);
    *message = fe.last + " first " + std::string(LineGetText(TaskNthDataLine(task, 1)), 7);
    Drop(session, task);
    return millis;
}

} // namespace

int main()
{
    QuietFrontEnd fe;
    Session* session = BenchSession(&fe);
    if (session == nullptr)
        return 1;

    std::string message;
    std::vector<std::string> texts;
    for (int i = 1; i <= kChangeLines; i++)
        texts.push_back(ChangeText(i));
    const double floor = PlainReplace(texts);
    // TimeChange makes its own texts, so these are given up before the large tasks are built;
    // clear alone would keep the vector's storage.
    texts.clear();
    texts.shrink_to_fit();

    const double quarter = TimeChange(session, fe, kChangeLines / 4, false, &message);
    printf("CHANGE fox wolf1 ALL, %7d lines   %9.1f ms   %s\n", kChangeLines / 4, quarter, message.c_str());
    int64_t addedPlain = 0;
    const double whole = TimeChange(session, fe, kChangeLines, false, &message, &addedPlain);
    printf("CHANGE fox wolf1 ALL, %7d lines   %9.1f ms   %s\n", kChangeLines, whole, message.c_str());
    printf("plain replace in string copies, %7d lines %9.1f ms\n", kChangeLines, floor);
    // If 250,000 lines take 100 ms, 400 ms for the million prints 4.0x, while quadratic growth
    // would print about 16x.
    printf("growth for 4x the lines: %.1fx (4.0 is linear); ratio to the plain replace %.1fx\n", whole / quarter,
           whole / floor);
    int64_t addedJournaled = 0;
    const double journaled = TimeChange(session, fe, kChangeLines, true, &message, &addedJournaled);
    printf("CHANGE fox wolf1 ALL with UNDO on   %9.1f ms   %s\n", journaled, message.c_str());
    // Dividing by all the lines gives bytes per changed line because every line contains "fox".
    printf("memory added per changed line: %.1f bytes with UNDO off, %.1f bytes with UNDO on\n",
           static_cast<double>(addedPlain) / kChangeLines, static_cast<double>(addedJournaled) / kChangeLines);

    std::vector<std::string> ordered;
    for (int i = 0; i < kSortLines; i++) {
        char text[64];
        snprintf(text, sizeof text, "%07d sort line", i);
        ordered.push_back(text);
    }
    std::vector<std::string> reversed(ordered.rbegin(), ordered.rend());
    std::vector<std::string> shuffled = ordered;
    // The fixed seed gives the same shuffle on each run, so figures from different runs can be
    // compared.
    std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(16));
    const double inOrder = TimeSort(session, fe, ordered, &message);
    printf("SORT 1 7, %d lines already in order %9.1f ms   %s\n", kSortLines, inOrder, message.c_str());
    const double backwards = TimeSort(session, fe, reversed, &message);
    printf("SORT 1 7, %d lines in reverse order %9.1f ms   %s\n", kSortLines, backwards, message.c_str());
    const double mixed = TimeSort(session, fe, shuffled, &message);
    printf("SORT 1 7, %d lines shuffled         %9.1f ms   %s\n", kSortLines, mixed, message.c_str());
    printf("in order / shuffled: %.2fx\n", inOrder / mixed);
    return 0;
}
