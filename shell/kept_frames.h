// The frames a stopped close gives back. Closing the main window empties the
// frame stack and then closes the tasks one by one; when the user keeps a
// task (Cancel at its save question) the program goes on, and the views it
// had must come back as they were: the file lists as well as the tasks, so
// that no file-list window stays on screen above a task that has the keys,
// and ending the task shows the list under it again.
#pragma once

#include <string>
#include <vector>

struct Session;

struct KeptFrame {
    std::string kind;
    std::string name;
};

// The frames of the stack from the bottom up.
std::vector<KeptFrame> KeptFramesSave(const Session* session);
// The frames to put back, from the bottom up: the saved task frames of
// tasks still open (by name, one frame a task), the saved file-list frames
// while a file list is open, and no other kind; the frame of the current
// task goes to the top, so that the view on top is the task the user kept.
std::vector<KeptFrame> KeptFramesSelect(Session* session, const std::vector<KeptFrame>& saved);
// How a program puts one frame on its stack and shows the view of its top
// frame (each program keeps its own kinds of views).
using KeptFramePush = void (*)(Session* session, const char* kind, const char* name);
using KeptFramesShow = void (*)(Session* session);

// The close sequence of the main window: the stack is emptied and the tasks
// closed one by one, each with its save question. True when every task
// ended (the program ends); false when the user kept one (Cancel at its
// question, or a failed save): then the selected frames are pushed back
// with push from the bottom up and the top view shown with show.
bool KeptFramesCloseTasks(Session* session, KeptFramePush push, KeptFramesShow show);
