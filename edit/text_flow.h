// Text flow (the TF line command): a paragraph of prose re-wrapped to a
// width, keeping its indentation and the hanging indent of a list item.
#pragma once

#include <cstdint>

struct EditTask;
struct LineRecord;

// Re-wraps the paragraph that starts at the line; width 0 is the visible
// width of the edit area. 0, or -1 after a refusal.
int TextFlow(EditTask* task, LineRecord* line, int32_t width);
