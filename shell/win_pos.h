// The main window's position between sessions and between runs. While
// sessions run, the last position is in the shared session block; the last
// session to end writes it to the window position file, from which the next
// first session starts.
#pragma once

#include <cstddef>
#include <cstdint>

struct Session;
struct SharedSessionBlock;

struct WinPos {
    int32_t x;
    int32_t y;
    int32_t width;
    int32_t height;
    int32_t maximized;
};

// The default start rectangle on a work area of the given size: 640 x 480 at
// most, centred from the screen origin, not maximized.
WinPos WinPosDefault(int32_t workWidth, int32_t workHeight);
// Keeps a rectangle on a work area: no larger than it, moved left and up
// until it fits (never below 0), and back to 0 when it lies wholly off to
// the left or the top. An extent below 1 takes the default.
void WinPosClamp(WinPos* pos, int32_t workWidth, int32_t workHeight);
// Reads a position file over *pos: lines X_POS=, Y_POS=, X_EXTENT=,
// Y_EXTENT= with a decimal number and MAXIMIZED=TRUE. Lines of other forms,
// and values that are not whole numbers (or extents below 1), leave the
// value as it was. False when the file cannot be opened.
bool WinPosReadFile(const char* path, WinPos* pos);
// The start rectangle on a work area: the block's last position when it has
// one, else the file's (a null or empty path: none), else the default; then
// clamped.
WinPos WinPosLoadFrom(const SharedSessionBlock* shared, const char* filePath, int32_t workWidth, int32_t workHeight);
// Writes the five lines of the block's last position; false when the block
// holds none or the file cannot be written.
bool WinPosSaveTo(const SharedSessionBlock* shared, const char* filePath);

// The full name of the position file of a program file: beside the program,
// or, when the install drive is a network drive, in the folder named by the
// program's environment variable (a message when that is unset). Returns the
// length, 0 for an empty path.
int32_t WinPosFilePathFor(Session* session, const char* programPath, bool networkDrive, char* out, size_t outSize);
// The same for the running program and the session's install root.
int32_t WinPosFilePath(Session* session, char* out, size_t outSize);

// The start rectangle of the session's main window on the desktop work area.
void WinPosLoad(Session* session, int32_t* x, int32_t* y, int32_t* width, int32_t* height, int32_t* maximized);
// Records a position in the shared block (marking it valid) and the session.
void WinPosStore(Session* session, int32_t x, int32_t y, int32_t width, int32_t height, int32_t maximized);
// Writes the position file from the shared block; a failure is silent.
void WinPosSave(Session* session);
