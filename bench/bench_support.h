// What the benchmarks that build a task in memory share: a front end that
// keeps quiet (the last message is kept for the report), a clock in
// milliseconds, a plain variable-length file profile, appending a line and
// the memory a task's lines take.
#pragma once

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/edit_task.h"
#include "core/file_profile.h"
#include "core/front_end.h"
#include "core/line_record.h"
#include "core/memory.h"
#include "core/session.h"

struct QuietFrontEnd : FrontEnd {
    std::string last;
    void MsgOut(Session*, const char* text, int, int) override { last = text; }
    int RunCommand(Session*, const char*, int) override { return 0; }
    int DialogRun(Session*, const char*) override { return DIALOG_CANCELLED; }
    int Ask(Session*, const char*, const char*, int) override { return ANSWER_CANCEL; }
    int StartProcess(Session*, const char*) override { return 0; }
};

// The session of a benchmark: ryxgui's, with a screen of 40 rows of 120
// columns; null (and said) when it cannot be made.
inline Session* BenchSession(QuietFrontEnd* fe)
{
    Session* session = SessionCreate(PROGRAM_GUI, fe);
    if (session == nullptr) {
        printf("no session\n");
        return nullptr;
    }
    SessSetRows(session, 40);
    SessSetCols(session, 120);
    return session;
}

using BenchClock = std::chrono::steady_clock;

inline double Millis(BenchClock::time_point since)
{
    return std::chrono::duration<double, std::milli>(BenchClock::now() - since).count();
}

// Bytes a task's lines, texts and UNDO entries take up in the blocks they
// are carved from.
inline int64_t TaskBlockBytes(const EditTask* task)
{
    int64_t bytes = ArenaBytes(&task->linePool->arena) + ArenaBytes(&task->textBufs.arena);
    if (task->undoPool != nullptr)
        bytes += ArenaBytes(&task->undoPool->arena);
    return bytes;
}

// A variable-length profile of 255 columns with the bounds at the ends.
inline FileProfile* BenchProfile()
{
    auto* p = static_cast<FileProfile*>(MemAlloc(sizeof(FileProfile)));
    if (p == nullptr)
        return nullptr;
    memcpy(p->tag, "FILEPROF", 9);
    p->recfm = RECFM_VARIABLE;
    p->maxRecLen = 255;
    p->boundLeft = 1;
    p->boundRight = 255;
    return p;
}

inline bool AppendLine(EditTask* task, int kind, const char* text)
{
    LineRecord* line = LineNew(task, text, static_cast<int32_t>(strlen(text)));
    if (line == nullptr)
        return false;
    LineSetType(line, kind);
    TaskAppendLine(task, line);
    return true;
}
