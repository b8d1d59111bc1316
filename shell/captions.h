// The captions of both programs' main windows: the base word with the
// session's number, a task's caption, and the rule that keeps help files out
// of the recent files.
#pragma once

#include <cstddef>

constexpr size_t CAPTION_MAX = 255;

// The base caption: the word alone, or followed by "[%d]" with the session's
// table position plus one when two or more sessions run.
void CaptionBaseBuild(const char* word, int sessionCount, int tableIndex, char* out, size_t outSize);

enum CaptionKind : int {
    CAPTION_BASE = 0,    // no text: the base alone
    CAPTION_TASK = 1,    // a text that begins with the task's file name: shown alone
    CAPTION_PASSING = 2, // any other text: after the base and two blanks
};
// Composes a caption from the base and a text; taskName is the current
// task's file name (null or empty when there is no task). Cut to outSize.
CaptionKind CaptionCompose(const char* base, const char* text, const char* taskName, char* out, size_t outSize);
// The caption of a task: "name (folder)", the folder without its closing
// backslash unless it is a drive root. A folder too long for the caption is
// shortened from its start behind "...", so the file name always shows.
void TaskCaptionBuild(const char* name, const char* directory, char* out, size_t outSize);

// True when a file lies in the help folder of the install directory (its
// upper-cased name begins with the upper-cased install directory and
// "\help"): such files are not listed among the recent files.
bool PathIsInHelpFolder(const char* path, const char* installDir);
