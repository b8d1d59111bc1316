// The commands that consume the selection: COPY, CUT and PASTE through the
// Windows clipboard (text with CR LF between lines), deleting the selection,
// PRINT of a selection, and the whole-line case and exclude commands.
#pragma once

#include <cstdint>

struct Session;
struct EditTask;
struct LineRecord;

// Largest clipboard text the editor hands over or takes.
constexpr int64_t CLIPBOARD_TEXT_MAX = 64000000;

// The data lines first..last to the clipboard, the first and last cut to
// their marked columns. 0 when the clipboard took the text, -1 otherwise.
int ClipboardWriteLines(EditTask* task, LineRecord* first, LineRecord* last);
// Columns c1..c2 of every data line of first..last, each followed by CR LF;
// lines shorter than c2 are padded first. 0 or -1 as above.
int ClipboardWriteColumns(EditTask* task, LineRecord* first, LineRecord* last, int32_t c1, int32_t c2);
// The clipboard's whole text, NUL-terminated, in a buffer the caller frees
// with free(); false when the clipboard holds no text.
bool ClipboardReadText(Session* session, char** out, int64_t* length);

int CmdCopy(EditTask* task);
int CmdCut(EditTask* task);
int CmdPaste(EditTask* task);
// Deletes the selection (the cursor line when nothing is selected).
int SelectionDelete(EditTask* task);
int CmdPrint(EditTask* task, const char* operands);
int CmdStoLower(EditTask* task);
int CmdStoUpper(EditTask* task);
int CmdSxclude(EditTask* task);
