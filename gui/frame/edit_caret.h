// The caret and the scroll-bar thumbs of ryxgui's edit area, placed at the
// current task's cursor.
#pragma once

struct Session;

// Places the caret at the current task's cursor (CaretUpdate) and moves the
// scroll-bar thumbs to the positions CaretUpdate kept in the task.
void EditCaretPlace(Session* session);
