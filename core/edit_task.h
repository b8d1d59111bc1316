// The edit task record: one open file in EDIT or BROWSE mode. This holds the
// parts the core services need so far (its session and its text buffers); the
// text model adds the lines, profile, frame and counters.
#pragma once

#include "lists.h"
#include "text_buffers.h"

struct Session;

struct EditTask {
    SListNode link; // in the session's task list
    Session* session;
    TextBufTable textBufs;
};

inline Session* TaskSession(const EditTask* task) { return task->session; }

// A task's message goes to its session's message output.
void TaskMessage(EditTask* task, const char* text, int popup, int beep);
