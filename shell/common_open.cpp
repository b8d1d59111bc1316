// The open-file box and its filters.
#include "shell/common_open.h"

#include <windows.h>
#include <commdlg.h>

#include <cctype>
#include <cstdio>
#include <cstring>

#include "core/fixed_text.h"
#include "core/front_end.h"
#include "core/messages.h"
#include "core/variables.h"
#include "shell/session_windows.h"

namespace {

// toupper is undefined for negative values, so bytes above 127 go through unsigned char first.
std::string Upper(std::string s)
{
    for (char& c : s)
        c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    return s;
}

std::string FilterText(Session* session, int n)
{
    char name[24];
    snprintf(name, sizeof name, "ZFILTERS.%d", n);
    return VarGetValue(session, name);
}

// 1-based filter whose pattern equals the pattern (upper-cased); 0 when all
// were compared without a match, -1 when an empty filter came first.
int FindFilter(Session* session, const std::string& pattern)
{
    for (int n = 1; n <= COD_FILTERS; n++) {
        std::string filter = FilterText(session, n);
        // Stopping at the first gap keeps n equal to the entry's place in the box, because
        // CodFilterBuffer skips empty filters and would shift the later ones.
        if (filter.empty())
            return -1;
        if (Upper(CodFilterPattern(filter.c_str())) == pattern)
            return n;
    }
    return 0;
}

} // namespace

// Trailing blanks go first, or the last blank would be one behind the pattern. "C files *.c  " is
// cut to "C files *.c" and gives "*.c"; a text of blanks gives "".
std::string CodFilterPattern(const char* filter)
{
    std::string text = filter;
    size_t end = text.find_last_not_of(' ');
    if (end == std::string::npos)
        return "";
    text.erase(end + 1);
    size_t blank = text.find_last_of(' ');
    return blank == std::string::npos ? text : text.substr(blank + 1);
}

std::string CodFilterBuffer(Session* session)
{
    std::string buffer;
    for (int n = 1; n <= COD_FILTERS; n++) {
        std::string filter = FilterText(session, n);
        if (filter.empty())
            continue;
        std::string pattern = CodFilterPattern(filter.c_str());
        // The search starts at the last non-blank character, so trailing blanks are not taken for
        // the separator. In "C files *.c" it finds position 7, which leaves "C files" as the
        // description.
        size_t cut = filter.find_last_of(' ', filter.find_last_not_of(' '));
        std::string description = cut == std::string::npos ? pattern : filter.substr(0, cut);
        std::string entry = description + '\0' + pattern + '\0';
        // The extra 1 keeps room for the final NUL. The first entry that does not fit ends the
        // list, even if a shorter one follows.
        if (buffer.size() + entry.size() + 1 > COD_FILTER_BUFFER)
            break;
        buffer += entry;
    }
    // With no filters the buffer is this single NUL, which CodShow recognises by its size of 1.
    buffer += '\0';
    return buffer;
}

int CodPreselectFilter(Session* session)
{
    std::string name = VarGetValue(session, "ZLAST.COD.NAME");
    if (name.empty())
        return VarGetInt(session, "ZLAST.COD.FILTERINDEX");
    int found = FindFilter(session, Upper(name));
    // Only -1, an empty filter met before a match, brings the message and the second search. When
    // all sixteen filters were compared in vain, the result is 0 without a message.
    if (found < 0) {
        MsgOutFmt(session, 1, BEEP_ASTERISK,
                  "Common Open Dialog does not have filter for type '%s', substituting '*.*'\n\nTo set up a filter, "
                  "click on menu OPTIONS, item FILTERS.",
                  name.c_str());
        found = FindFilter(session, "*.*");
    }
    // The name serves for one call; the next one falls back to the remembered index.
    VarSetValue(session, "ZLAST.COD.NAME", "");
    return found > 0 ? found : 0;
}

std::vector<std::string> CodChosenFiles(const char* buffer, int result)
{
    std::vector<std::string> files;
    if (result == COD_ONE_FILE) {
        files.emplace_back(buffer);
        return files;
    }
    if (result != COD_SEVERAL_FILES)
        return files;
    std::string folder = buffer;
    if (folder.empty() || folder.back() != '\\')
        folder += '\\';
    // The names start behind the folder's NUL, and an empty name ends the list. The folder C:\src
    // followed by a.c and b.c gives C:\src\a.c and C:\src\b.c.
    for (const char* name = buffer + strlen(buffer) + 1; *name != '\0'; name += strlen(name) + 1)
        files.push_back(folder + name);
    return files;
}

std::string CodRememberedFolder(const char* buffer, int result)
{
    std::string text = buffer;
    if (result == COD_SEVERAL_FILES)
        return text.empty() || text.back() == '\\' ? text : text + '\\';
    // A path without a backslash has no folder to remember and gives an empty text.
    size_t cut = text.find_last_of('\\');
    return cut == std::string::npos ? std::string() : text.substr(0, cut + 1);
}

int CodShow(Session* session, CodRequest* r)
{
    // Below two bytes there is no room for even one character and its NUL.
    if (r->file == nullptr || r->fileSize < 2)
        return COD_CANCELLED;
    TextCopyBounded(r->file, r->fileSize, r->initialName != nullptr ? r->initialName : "");
    std::string filters = CodFilterBuffer(session);
    // The literal's own terminator supplies the second NUL that ends the filter list.
    static const char kAllFiles[] = "All files (*.*)\0*.*\0";
    OPENFILENAMEA box = {};
    box.lStructSize = sizeof box;
    box.hwndOwner = MainWindowOf(session);
    box.lpstrFilter = filters.size() > 1 ? filters.data() : kAllFiles;
    box.nFilterIndex = static_cast<DWORD>(r->filterIndex > 0 ? r->filterIndex : 0);
    box.lpstrFile = r->file;
    box.nMaxFile = static_cast<DWORD>(r->fileSize > 0xFFFF ? 0xFFFF : r->fileSize);
    box.lpstrInitialDir = r->directory != nullptr && r->directory[0] != '\0' ? r->directory : nullptr;
    box.lpstrTitle = r->title;
    box.Flags = OFN_EXPLORER | OFN_NOCHANGEDIR | (r->multiSelect ? OFN_ALLOWMULTISELECT : 0);
    if (!r->readOnlyBox)
        box.Flags |= OFN_HIDEREADONLY;
    else if (r->readOnly)
        box.Flags |= OFN_READONLY;
    if (!GetOpenFileNameA(&box)) {
        // After a failure the buffer may hold something other than a path. With
        // FNERR_BUFFERTOOSMALL its first bytes carry the size needed, so it is emptied.
        r->file[0] = '\0';
        if (CommDlgExtendedError() != FNERR_BUFFERTOOSMALL)
            return COD_CANCELLED;
        MsgOutFmt(session, 1, BEEP_EXCLAMATION,
                  "The files selected do not fit in the %u bytes this box has for them; select fewer files and "
                  "try again.",
                  static_cast<unsigned>(r->fileSize));
        return COD_TOO_MANY;
    }
    r->filterIndex = static_cast<int>(box.nFilterIndex);
    if (r->readOnlyBox)
        r->readOnly = (box.Flags & OFN_READONLY) != 0;
    // Several files come as the folder, a NUL, and the names each ended by a
    // NUL: the name offset then lies beyond the folder's end.
    if (r->multiSelect && box.nFileOffset > strlen(r->file))
        return COD_SEVERAL_FILES;
    // For the single file C:\src\a.c the name offset 7 lies within the length of 10. With several
    // files the text ends after C:\src, length 6, and offset 7 is beyond it.
    return COD_ONE_FILE;
}
