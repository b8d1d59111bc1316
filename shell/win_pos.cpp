// Window position: the shared block's last position, the position file and
// the clamping to the work area.
#include "shell/win_pos.h"

#include <windows.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/fixed_text.h"
#include "core/messages.h"
#include "core/platform.h"
#include "core/session.h"
#include "shell/shared_block.h"

namespace {

// Decides where the main window starts and records where it was. Loading takes the shared block's
// position if its valid flag is 1, else the position file laid over a default, and then clamps the
// result to the work area. WinPosStore fills the block and sets that flag; WinPosSave writes the
// file only when it is set. Both loading and saving get the file's name from WinPosFilePath, so
// they agree on one place.
constexpr int32_t DEFAULT_WIDTH = 640;
constexpr int32_t DEFAULT_HEIGHT = 480;
// Longest line of the position file read at once.
constexpr int LINE_MAX_CHARS = 256;

// Ties a keyword to the WinPos member it sets, so that ReadLine handles the four numbers in one
// loop.
struct PosKey {
    const char* keyword;
    int32_t WinPos::*field;
    bool extent; // an extent below 1 is refused
};

constexpr PosKey POS_KEYS[] = {
    {"X_POS=", &WinPos::x, false},
    {"Y_POS=", &WinPos::y, false},
    {"X_EXTENT=", &WinPos::width, true},
    {"Y_EXTENT=", &WinPos::height, true},
};

constexpr const char* MAXIMIZED_KEY = "MAXIMIZED=";

bool StartsWith(const char* text, const char* prefix)
{
    return strncmp(text, prefix, strlen(prefix)) == 0;
}

// The value's end: trailing blanks and the line end are not part of it.
size_t TrimmedLength(const char* text)
{
    size_t n = strlen(text);
    while (n > 0 && (text[n - 1] == '\n' || text[n - 1] == '\r' || text[n - 1] == ' ' || text[n - 1] == '\t'))
        n--;
    return n;
}

// A whole decimal number within 32 bits; false for anything else.
bool ParseWhole(const char* text, int32_t* value)
{
    size_t n = TrimmedLength(text);
    char buf[LINE_MAX_CHARS + 1];
    // A value that would leave no room for the closing null is refused rather than cut, since a
    // cut number would be a different number.
    if (n == 0 || n >= sizeof buf)
        return false;
    memcpy(buf, text, n);
    buf[n] = '\0';
    // strtoll sets errno on overflow but does not clear it on success, so an old error would
    // otherwise refuse a good number.
    errno = 0;
    char* end = nullptr;
    long long v = strtoll(buf, &end, 10);
    // Refuses text without digits, text after the number such as "12px", and numbers that fit long
    // long but not 32 bits.
    if (end == buf || *end != '\0' || errno != 0 || v < INT32_MIN || v > INT32_MAX)
        return false;
    *value = static_cast<int32_t>(v);
    return true;
}

// Keywords count only at the very start of the line and in this exact case. A known keyword with a
// bad value ends the search and leaves the field alone.
void ReadLine(const char* line, WinPos* pos)
{
    for (const PosKey& key : POS_KEYS) {
        if (!StartsWith(line, key.keyword))
            continue;
        int32_t v = 0;
        if (ParseWhole(line + strlen(key.keyword), &v) && (!key.extent || v > 0))
            pos->*key.field = v;
        return;
    }
    if (StartsWith(line, MAXIMIZED_KEY)) {
        const char* value = line + strlen(MAXIMIZED_KEY);
        // The length check keeps "TRUEX" from passing. Any value other than TRUE sets the field to
        // 0.
        pos->maximized = TrimmedLength(value) == 4 && strncmp(value, "TRUE", 4) == 0;
    }
}

void WorkArea(int32_t* width, int32_t* height)
{
    // If the work area cannot be read, the size of the whole primary screen stands in for it.
    RECT r;
    if (SystemParametersInfoA(SPI_GETWORKAREA, 0, &r, 0)) {
        *width = r.right - r.left;
        *height = r.bottom - r.top;
        return;
    }
    *width = GetSystemMetrics(SM_CXSCREEN);
    *height = GetSystemMetrics(SM_CYSCREEN);
}

bool IsNetworkDrive(const char* root)
{
    return root != nullptr && root[0] != '\0' && GetDriveTypeA(root) == DRIVE_REMOTE;
}

// One coordinate of the clamp: the window of length len at pos on an area of
// size: moved back until it fits but not below 0, and to 0 when it lies
// wholly before the area.
int32_t ClampAxis(int32_t pos, int32_t len, int32_t size)
{
    // Summed in 64 bits, because a position and a length read from a file can together exceed 32
    // bits.
    int64_t end = static_cast<int64_t>(pos) + len;
    // Position 1000 with length 640 on a size of 1280 ends at 1640, so it moves back to 640. A
    // window longer than the area goes to 0.
    if (pos > 0 && end > size) {
        int64_t moved = static_cast<int64_t>(size) - len;
        return moved > 0 ? static_cast<int32_t>(moved) : 0;
    }
    if (end <= 0)
        return 0;
    // A window that begins before the area but reaches into it stays put: -100 with length 640 is
    // kept, while -700 would have become 0.
    return pos;
}

} // namespace

// On 1920 x 1080 this gives 640 x 480 at 640, 300. A smaller area shrinks the window to its own
// size.
WinPos WinPosDefault(int32_t workWidth, int32_t workHeight)
{
    WinPos pos{};
    pos.width = workWidth < DEFAULT_WIDTH ? workWidth : DEFAULT_WIDTH;
    pos.height = workHeight < DEFAULT_HEIGHT ? workHeight : DEFAULT_HEIGHT;
    // A work area of zero or less would give an unusable extent, so the full default size returns;
    // the negative centre that follows is raised to 0.
    if (pos.width < 1)
        pos.width = DEFAULT_WIDTH;
    if (pos.height < 1)
        pos.height = DEFAULT_HEIGHT;
    int32_t x = (workWidth - pos.width) / 2;
    int32_t y = (workHeight - pos.height) / 2;
    pos.x = x > 0 ? x : 0;
    pos.y = y > 0 ? y : 0;
    return pos;
}

// The extents are settled before the positions, because ClampAxis needs the final length to tell
// whether the window fits.
void WinPosClamp(WinPos* pos, int32_t workWidth, int32_t workHeight)
{
    if (pos == nullptr)
        return;
    WinPos fallback = WinPosDefault(workWidth, workHeight);
    if (pos->width < 1)
        pos->width = fallback.width;
    if (pos->height < 1)
        pos->height = fallback.height;
    // An unknown work area, zero or less, does not shrink the window.
    if (workWidth > 0 && pos->width > workWidth)
        pos->width = workWidth;
    if (workHeight > 0 && pos->height > workHeight)
        pos->height = workHeight;
    pos->x = ClampAxis(pos->x, pos->width, workWidth);
    pos->y = ClampAxis(pos->y, pos->height, workHeight);
    pos->maximized = pos->maximized != 0;
}

// Fields without a valid line keep what the caller put in *pos, so it must be filled beforehand.
// If a keyword comes twice, the later valid value wins.
bool WinPosReadFile(const char* path, WinPos* pos)
{
    if (path == nullptr || path[0] == '\0' || pos == nullptr)
        return false;
    FILE* f = PlatFileOpenShared(path, "rt");
    if (f == nullptr)
        return false;
    // A longer line comes in pieces; a piece only counts when it starts
    // with a keyword.
    char line[LINE_MAX_CHARS + 1];
    while (fgets(line, sizeof line, f) != nullptr)
        ReadLine(line, pos);
    fclose(f);
    return true;
}

WinPos WinPosLoadFrom(const SharedSessionBlock* shared, const char* filePath, int32_t workWidth, int32_t workHeight)
{
    WinPos pos = WinPosDefault(workWidth, workHeight);
    if (SharedPosValid(shared) == 1) {
        pos.x = SharedPosX(shared);
        pos.y = SharedPosY(shared);
        pos.width = SharedPosCx(shared);
        pos.height = SharedPosCy(shared);
        pos.maximized = SharedPosMaximized(shared);
    } else {
        // The result is not needed: a file that cannot be opened leaves the default in pos, and a
        // partial one replaces just the fields it names.
        WinPosReadFile(filePath, &pos);
    }
    WinPosClamp(&pos, workWidth, workHeight);
    return pos;
}

bool WinPosSaveTo(const SharedSessionBlock* shared, const char* filePath)
{
    // Nothing recorded: a file of zeros would only mislead the next start.
    if (SharedPosValid(shared) != 1 || filePath == nullptr || filePath[0] == '\0')
        return false;
    FILE* f = PlatFileOpenShared(filePath, "wt");
    if (f == nullptr)
        return false;
    // The last line has no line end, which ReadLine accepts because it trims the value anyway.
    fprintf(f, "X_POS=%d\nY_POS=%d\nX_EXTENT=%d\nY_EXTENT=%d\nMAXIMIZED=%s", static_cast<int>(SharedPosX(shared)),
            static_cast<int>(SharedPosY(shared)), static_cast<int>(SharedPosCx(shared)),
            static_cast<int>(SharedPosCy(shared)), SharedPosMaximized(shared) ? "TRUE" : "FALSE");
    // The error flag is read before fclose, after which f may not be used. A failed close also
    // counts as a failed write, since buffered text may reach the disk only then.
    bool ok = ferror(f) == 0;
    return fclose(f) == 0 && ok;
}

int32_t WinPosFilePathFor(Session* session, const char* programPath, bool networkDrive, char* out, size_t outSize)
{
    if (out == nullptr || outSize == 0)
        return 0;
    out[0] = '\0';
    const SharedProgram* program = SharedProgramOf(session);
    if (!networkDrive) {
        if (programPath == nullptr || programPath[0] == '\0')
            return 0;
        const char* slash = strrchr(programPath, '\\');
        // The count includes the backslash, so "C:\RYX\a.exe" gives 7 characters, "C:\RYX\".
        // Without a backslash the result is the bare file name.
        size_t folder = slash != nullptr ? static_cast<size_t>(slash - programPath) + 1 : 0;
        if (folder >= outSize)
            return 0;
        memcpy(out, programPath, folder);
        out[folder] = '\0';
        // A true result means the text did not fit; out is then emptied so that no caller opens a
        // shortened path.
        if (TextAppendBounded(out, outSize, program->posFileName)) {
            out[0] = '\0';
            return 0;
        }
        return static_cast<int32_t>(strlen(out));
    }
    char dir[MAX_PATH + 1];
    if (!PlatGetEnv(program->installEnvVar, dir, sizeof dir) || dir[0] == '\0') {
        MsgOutFmt(session, 1, 1, "Please set environment variable %s to RYX install directory on your client machine.",
                  program->installEnvVar);
        return 0;
    }
    bool cut = TextCopyBounded(out, outSize, dir);
    size_t n = strlen(out);
    // A backslash is added only where the folder lacks one. After the first cut the remaining
    // appends are skipped.
    if (!cut && n > 0 && out[n - 1] != '\\')
        cut = TextAppendBounded(out, outSize, "\\");
    if (!cut)
        cut = TextAppendBounded(out, outSize, program->posFileName);
    if (cut) {
        out[0] = '\0';
        return 0;
    }
    return static_cast<int32_t>(strlen(out));
}

int32_t WinPosFilePath(Session* session, char* out, size_t outSize)
{
    char programPath[MAX_PATH + 1] = "";
    PlatProgramPath(programPath, sizeof programPath);
    // Without a session there is no install root to test, and the drive counts as local.
    bool network = session != nullptr && IsNetworkDrive(SessInstallRoot(session));
    return WinPosFilePathFor(session, programPath, network, out, outSize);
}

void WinPosLoad(Session* session, int32_t* x, int32_t* y, int32_t* width, int32_t* height, int32_t* maximized)
{
    int32_t workWidth = 0;
    int32_t workHeight = 0;
    WorkArea(&workWidth, &workHeight);
    auto* shared = session != nullptr ? static_cast<const SharedSessionBlock*>(SessSharedBlock(session)) : nullptr;
    // The file is looked for only when no session has stored a position,
    // so its message comes only to a first session.
    char path[MAX_PATH + 1] = "";
    if (SharedPosValid(shared) != 1)
        WinPosFilePath(session, path, sizeof path);
    // path is still empty when the block holds a position, and WinPosLoadFrom does not look at it
    // in that case.
    WinPos pos = WinPosLoadFrom(shared, path, workWidth, workHeight);
    if (x != nullptr)
        *x = pos.x;
    if (y != nullptr)
        *y = pos.y;
    if (width != nullptr)
        *width = pos.width;
    if (height != nullptr)
        *height = pos.height;
    if (maximized != nullptr)
        *maximized = pos.maximized;
}

// The numbers are recorded unclamped; WinPosLoadFrom fits them to the work area when they are read
// back.
void WinPosStore(Session* session, int32_t x, int32_t y, int32_t width, int32_t height, int32_t maximized)
{
    if (session == nullptr)
        return;
    auto* shared = static_cast<SharedSessionBlock*>(SessSharedBlock(session));
    SharedSetPosX(shared, x);
    SharedSetPosY(shared, y);
    SharedSetPosCx(shared, width);
    SharedSetPosCy(shared, height);
    SharedSetPosMaximized(shared, maximized != 0);
    // Set after the other fields, so a first position is not marked valid before it has been
    // filled in.
    SharedSetPosValid(shared, 1);
    SessSetWinX(session, x);
    SessSetWinY(session, y);
    SessSetWinWidth(session, width);
    SessSetWinHeight(session, height);
    SessSetMaximized(session, maximized != 0);
}

void WinPosSave(Session* session)
{
    if (session == nullptr)
        return;
    auto* shared = static_cast<const SharedSessionBlock*>(SessSharedBlock(session));
    // Leaving here also avoids the message about the environment variable when there is nothing to
    // write.
    if (SharedPosValid(shared) != 1)
        return;
    char path[MAX_PATH + 1] = "";
    if (WinPosFilePath(session, path, sizeof path) > 0)
        WinPosSaveTo(shared, path);
}
