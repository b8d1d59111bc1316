// Caption texts of the main windows.
#include "shell/captions.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "core/fixed_text.h"

namespace {

// Formats window captions into buffers the caller supplies, and tests whether a path lies in the
// help folder. CaptionBaseBuild makes the kind of base text that CaptionCompose then weighs
// against a passing text, while TaskCaptionBuild works from a file name and folder alone. Nothing
// is kept between calls.
bool StartsWithNoCase(const char* text, const char* prefix)
{
    for (; *prefix != '\0'; text++, prefix++) {
        if (toupper(static_cast<unsigned char>(*text)) != toupper(static_cast<unsigned char>(*prefix)))
            return false;
    }
    return true;
}

} // namespace

bool PathIsInHelpFolder(const char* path, const char* installDir)
{
    if (path == nullptr || installDir == nullptr || installDir[0] == '\0')
        return false;
    if (!StartsWithNoCase(path, installDir))
        return false;
    // The prefix matched in full, so this offset is still inside path.
    return StartsWithNoCase(path + strlen(installDir), "\\help");
}

void CaptionBaseBuild(const char* word, int sessionCount, int tableIndex, char* out, size_t outSize)
{
    if (sessionCount >= 2)
        snprintf(out, outSize, "%s[%d]", word, tableIndex + 1);
    else
        snprintf(out, outSize, "%s", word);
}

CaptionKind CaptionCompose(const char* base, const char* text, const char* taskName, char* out, size_t outSize)
{
    if (text == nullptr || text[0] == '\0') {
        TextCopyBounded(out, outSize, base);
        return CAPTION_BASE;
    }
    size_t nameLength = taskName != nullptr ? strlen(taskName) : 0;
    // An empty name would match every text under strncmp, hence the length test.
    if (nameLength > 0 && strncmp(text, taskName, nameLength) == 0) {
        TextCopyBounded(out, outSize, text);
        return CAPTION_TASK;
    }
    snprintf(out, outSize, "%s  %s", base, text);
    return CAPTION_PASSING;
}

void TaskCaptionBuild(const char* name, const char* directory, char* out, size_t outSize)
{
    const char* folder = directory != nullptr ? directory : "";
    size_t n = strlen(folder);
    // "C:\" keeps its backslash: it is the folder's whole name.
    if (n > 1 && folder[n - 1] == '\\' && folder[n - 2] != ':')
        n--;
    const char* shownName = name != nullptr ? name : "";
    size_t limit = outSize > 0 ? outSize - 1 : 0;
    size_t fixed = strlen(shownName) + 3; // " (" and ")"
    // With outSize 20, "a.txt" and "C:\work\projects", limit is 19, fixed 8 and room 11; the
    // 16-character folder keeps its last 8, giving "a.txt (...projects)".
    size_t room = limit > fixed ? limit - fixed : 0;
    if (n <= room) {
        snprintf(out, outSize, "%s (%.*s)", shownName, static_cast<int>(n), folder);
        return;
    }
    // The end of the folder tells most: its start gives way to "...".
    size_t keep = room > 3 ? room - 3 : 0;
    // The precision stops at n, so a dropped closing backslash stays hidden.
    snprintf(out, outSize, "%s (...%.*s)", shownName, static_cast<int>(keep), folder + (n - keep));
}
