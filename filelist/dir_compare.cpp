// Directory compare: loading, pairing, comparing and the report.
#include "filelist/dir_compare.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <unordered_map>

#include "core/lists.h"
#include "core/messages.h"
#include "core/platform.h"
#include "core/session.h"
#include "core/variables.h"
#include "filelist/dir_list.h"
#include "filelist/file_ops.h"

namespace {

// Compares two directories: it loads a name-sorted file list for each, pairs the entries by
// upper-cased name, judges each pair by size and then by content, and opens the written report for
// browsing. CompDirRun drives these steps in that order, and a step that fails shows its own
// message, so the caller only has to bring the dialog back. Pair leaves its findings in the
// entries' state and partner, and the report text is built from those, so it must come after
// pairing. A partner is an index into the other vector, so neither vector may be reordered or
// shortened in between.
constexpr int kPopup = 1;
constexpr size_t kNameMin = 8;
constexpr size_t kCompareBlock = 1024;
// Appended to the whole report path, so the temporary file lies in the report's own folder.
constexpr const char* kTempSuffix = ".ryxtmp";

// The dialog variable and the setting of each value, in the dialog's order.
struct ValueRow {
    const char* dialogVar;
    const char* setting;
};
// The row order must match the values array in CompDirRun, which stores its values by position; a
// row added here needs its value there too.
constexpr ValueRow kValues[] = {
    {"CompDir.PathA", "ZCOMPDIR.PATHA"},
    {"CompDir.PathB", "ZCOMPDIR.PATHB"},
    {"CompDir.PathReport", "ZCOMPDIR.PATHREPORT"},
    {"CompDir.FileType", "ZCOMPDIR.FILETYPE"},
};

void Say(Session* session, const char* text)
{
    MsgOut(session, text, kPopup, BEEP_EXCLAMATION);
}

std::string Upper(std::string s)
{
    for (char& c : s)
        c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    return s;
}

std::string Joined(const std::string& dir, const std::string& name)
{
    // "C:\A" and "x.txt" give "C:\A\x.txt", while "C:\" gives "C:\x.txt" without a doubled
    // backslash. An empty directory gives "\x.txt".
    return dir + (!dir.empty() && dir.back() == '\\' ? "" : "\\") + name;
}

std::string Padded(const std::string& name, size_t width)
{
    // The comparison comes before the subtraction because both sizes are unsigned: width 8 with a
    // name of 10 would wrap to a huge count. A name longer than the width is returned whole, not
    // cut.
    return name + std::string(width > name.size() ? width - name.size() : 0, ' ');
}

// Shows the dialog again with the values as stored.
int ShowAgain(Session* session)
{
    if (session->frontEnd != nullptr) {
        session->frontEnd->FramePop(session);
        session->frontEnd->RunCommand(session, "DIALOG COMPDIR", 1);
    }
    // The constant -1 lets CompDirRun return this call's result directly as its own failure code.
    return -1;
}

bool FieldsValid(Session* session, const std::string& dirA, const std::string& dirB, const std::string& mask)
{
    // Collects the result of both directory tests, so that two bad fields give two messages in one
    // go. The mask is only looked at once both directories pass.
    bool ok = true;
    if (dirA.find('\\') == std::string::npos) {
        Say(session, "COMPDIR: Directory A is required and must be a path");
        ok = false;
    }
    if (dirB.find('\\') == std::string::npos) {
        Say(session, "COMPDIR: Directory B is required and must be a path");
        ok = false;
    }
    if (!ok)
        return false;
    if (mask.find('.') == std::string::npos) {
        Say(session, "COMPDIR: File type must contain dot character");
        return false;
    }
    // "*.txt" passes, "readme.txt" fails here, and "*" has already failed the test for the dot.
    if (mask.find_first_of("*?") == std::string::npos) {
        Say(session, "COMPDIR: File type must contain wild card character");
        return false;
    }
    return true;
}

bool DirectoryUsable(Session* session, const std::string& dir, const char* label)
{
    // Existence is tested first so that a missing path and a path naming a plain file get
    // different messages.
    if (!PlatFileExists(dir.c_str())) {
        MsgOutFmt(session, kPopup, BEEP_EXCLAMATION, "COMPDIR unable to access %s", label);
        return false;
    }
    if (!PlatIsDirectory(dir.c_str())) {
        MsgOutFmt(session, kPopup, BEEP_EXCLAMATION, "COMPDIR %s is not a directory", label);
        return false;
    }
    return true;
}

// The directory's files of the mask, sorted by name; false after the
// failure was shown.
bool LoadFiles(Session* session, const std::string& dir, const std::string& mask, const char* label,
               std::vector<CompDirFile>& files)
{
    // The null list makes DirListLoad create one, which this function then owns and must free.
    // With DIRLOAD_FILES alone, hidden and system files are left out and so never appear in the
    // report.
    DirList* list = DirListLoad(session, nullptr, dir.c_str(), mask.c_str(), DIRLOAD_FILES, false, false);
    if (list == nullptr) {
        MsgOutFmt(session, kPopup, BEEP_EXCLAMATION, "COMPDIR unable to create directory list for %s", label);
        return false;
    }
    DirListSort(session, list, "NAME A");
    for (auto* e = static_cast<DirEntry*>(SListNext(&list->files)); e != nullptr;
         e = static_cast<DirEntry*>(ListNext(e))) {
        // The name is copied into the string because the entry and its text go away with
        // DirListFree below. An entry whose name could not be stored gets an empty one.
        CompDirFile f;
        f.name = e->name != nullptr ? e->name : "";
        f.size = e->size;
        files.push_back(std::move(f));
    }
    DirListFree(list);
    return true;
}

bool FileSize(Session* session, const std::string& path, unsigned long long& size)
{
    PlatFileInfo info;
    if (!PlatFileStat(path.c_str(), &info)) {
        MsgOutFmt(session, kPopup, BEEP_EXCLAMATION, "COMPDIR unable to get status for %s'", path.c_str());
        return false;
    }
    size = info.size;
    return true;
}

// Pairs each A file with the first unpaired B file of the same name and
// decides the pair; false after an error that ends the run.
bool Pair(Session* session, const std::string& dirA, const std::string& dirB, std::vector<CompDirFile>& a,
          std::vector<CompDirFile>& b)
{
    // Maps an upper-cased name to the indexes of all B files bearing it, since names differing
    // only in case share one key.
    std::unordered_map<std::string, std::vector<int>> byName;
    for (int i = static_cast<int>(b.size()) - 1; i >= 0; i--)
        byName[Upper(b[static_cast<size_t>(i)].name)].push_back(i); // last first: back() is the earliest
    for (size_t i = 0; i < a.size(); i++) {
        auto found = byName.find(Upper(a[i].name));
        if (found == byName.end() || found->second.empty()) {
            // A B file that no A file claims needs no such step: it keeps its initial
            // COMPDIR_UNPAIRED, which the report lists as found only in B.
            a[i].state = COMPDIR_ONLY_IN_A;
            continue;
        }
        const int j = found->second.back();
        // Taking the index out lets a B file be paired once at most. With "A.TXT" and "a.txt" in A
        // but one such file in B, the first A entry gets it and the second is listed as only in A.
        found->second.pop_back();
        CompDirFile& other = b[static_cast<size_t>(j)];
        a[i].partner = j;
        other.partner = static_cast<int>(i);
        const std::string pathA = Joined(dirA, a[i].name), pathB = Joined(dirB, other.name);
        unsigned long long sizeA = 0, sizeB = 0;
        if (!FileSize(session, pathA, sizeA) || !FileSize(session, pathB, sizeB))
            return false;
        // Starts as "different", so files of 10 and 12 bytes are settled without being opened.
        // Only equal sizes lead to a read of the contents, and a negative result there ends the
        // whole run.
        int result = 1;
        if (sizeA == sizeB && (result = CompDirCompareFiles(session, pathA.c_str(), pathB.c_str())) < 0)
            return false;
        a[i].state = other.state = result == 0 ? COMPDIR_EQUAL : COMPDIR_DIFFERENT;
    }
    return true;
}

// Writes the report beside its place and then gives it its name, so that a
// failed write leaves an older report as it was.
bool WriteReport(Session* session, const std::string& path, const std::string& text)
{
    const std::string temp = path + kTempSuffix;
    FILE* f = PlatFileOpenShared(temp.c_str(), "wb");
    if (f == nullptr) {
        MsgOutFmt(session, kPopup, BEEP_EXCLAMATION, "COMPDIR unable to open report file %s'", path.c_str());
        return false;
    }
    const bool written = fwrite(text.data(), 1, text.size(), f) == text.size();
    // The result of fclose counts as well, because buffered text may reach the disk only then and
    // a full disk would show up here.
    const bool closed = fclose(f) == 0;
    // Whether the report already exists decides between replacing it and moving the temporary file
    // to a free name. If that step fails, control falls through to the removal of the temporary
    // file.
    const bool existed = PlatFileExists(path.c_str());
    if (written && closed &&
        (existed ? PlatFileReplace(temp.c_str(), path.c_str()) : PlatFileMove(temp.c_str(), path.c_str())))
        return true;
    PlatFileDelete(temp.c_str());
    MsgOutFmt(session, kPopup, BEEP_EXCLAMATION, "COMPDIR unable to write report file %s'", path.c_str());
    return false;
}

void Line(std::string& out, const std::string& text)
{
    out += text;
    out += '\n';
}

} // namespace

std::string CompDirReportText(const std::string& dirA, const std::string& dirB, const std::vector<CompDirFile>& a,
                              const std::vector<CompDirFile>& b)
{
    // Starts at the length of the heading "FileName", so that the heading fits its column even
    // when all names are shorter.
    size_t width = kNameMin;
    for (const auto* list : {&a, &b})
        for (const CompDirFile& f : *list)
            width = std::max(width, f.name.size());
    std::string r;
    Line(r, "");
    Line(r, "  ------------------------");
    Line(r, "  Directory Compare Report");
    Line(r, "  ------------------------");
    Line(r, "");
    // 19 is the length of "In path A, not in B", the longest status text; the other status lines
    // are filled with blanks to the same column.
    Line(r, std::string("  ") + Padded("Status", 19) + "  " + Padded("FileName", width) + "  Path");
    Line(r, "  " + std::string(72, '-'));
    Line(r, "");
    Line(r, "");
    auto group = [&](const std::vector<CompDirFile>& files, int state, const char* status, const std::string& dir) {
        bool any = false;
        for (const CompDirFile& f : files)
            if (f.state == state) {
                Line(r, std::string("  ") + status + "  " + Padded(f.name, width) + "  " + dir);
                any = true;
            }
        // The blank line closes a group that printed something, so an empty group leaves no gap.
        if (any)
            Line(r, "");
    };
    group(a, COMPDIR_ONLY_IN_A, "In path A, not in B", dirA);
    group(b, COMPDIR_UNPAIRED, "In path B, not in A", dirB);
    // Each differing pair takes two lines, A's name above B's, as the two may differ in case.
    // Using partner as an index is valid because Pair sets it before it sets COMPDIR_DIFFERENT.
    // Equal pairs are not printed.
    for (const CompDirFile& f : a) {
        if (f.state != COMPDIR_DIFFERENT)
            continue;
        Line(r, "  In A & B, no match   " + Padded(f.name, width) + "  " + dirA);
        Line(r, "  " + std::string(19, ' ') + "  " + Padded(b[static_cast<size_t>(f.partner)].name, width) + "  " + dirB);
        Line(r, "");
    }
    Line(r, "  -------------");
    Line(r, "  End of Report");
    Line(r, "  -------------");
    return r;
}

int CompDirCompareFiles(Session* session, const char* pathA, const char* pathB)
{
    // Closes both files on every return path, including the one where the first file opened and
    // the second did not.
    struct Closer {
        FILE* f = nullptr;
        ~Closer()
        {
            if (f != nullptr)
                fclose(f);
        }
    } a, b;
    for (auto [closer, path] : {std::pair{&a, pathA}, std::pair{&b, pathB}}) {
        closer->f = PlatFileOpenShared(path, "rb");
        if (closer->f == nullptr) {
            MsgOutFmt(session, kPopup, BEEP_EXCLAMATION, "COMPDIR unable to open for READ %s", path);
            return -1;
        }
    }
    char bufA[kCompareBlock], bufB[kCompareBlock];
    for (;;) {
        const size_t na = fread(bufA, 1, sizeof bufA, a.f);
        if (ferror(a.f)) {
            MsgOutFmt(session, kPopup, BEEP_EXCLAMATION, "COMPDIR I/O error reading %s'", pathA);
            return -1;
        }
        const size_t nb = fread(bufB, 1, sizeof bufB, b.f);
        if (ferror(b.f)) {
            MsgOutFmt(session, kPopup, BEEP_EXCLAMATION, "COMPDIR I/O error reading %s'", pathB);
            return -1;
        }
        // Callers are expected to have found equal sizes first, as Pair does. Unequal counts, say
        // 1024 against 500 bytes, therefore mean that a file changed meanwhile, and this is
        // reported as an error instead of a difference.
        if (na != nb) {
            MsgOutFmt(session, kPopup, BEEP_EXCLAMATION, "COMPDIR bytes read not equal, file A is %s", pathA);
            return -1;
        }
        // The counts are equal at this point, so zero means both files ended together with no
        // differing block before.
        if (na == 0)
            return 0;
        if (memcmp(bufA, bufB, na) != 0)
            return 1;
    }
}

int CompDirRun(Session* session)
{
    if (session == nullptr)
        return -1;
    const std::string dirA = VarGetValue(session, "CompDir.PathA");
    const std::string dirB = VarGetValue(session, "CompDir.PathB");
    std::string dirReport = VarGetValue(session, "CompDir.PathReport");
    const std::string mask = VarGetValue(session, "CompDir.FileType");
    // Filled in before the settings are stored, so ZCOMPDIR.PATHREPORT receives directory A's
    // path, not an empty value.
    if (dirReport.empty())
        dirReport = dirA;
    if (!FieldsValid(session, dirA, dirB, mask))
        return ShowAgain(session);
    // Same order as kValues. The settings are stored after the field checks but before the
    // directories are probed, so a well-formed path that cannot be reached is still there when the
    // dialog is shown again.
    const std::string values[] = {dirA, dirB, dirReport, mask};
    for (size_t i = 0; i < std::size(kValues); i++)
        VarSetValue(session, kValues[i].setting, values[i].c_str());
    // Both results are fetched before either is tested, so that problems with both directories are
    // reported together.
    const bool usableA = DirectoryUsable(session, dirA, "PathA");
    const bool usableB = DirectoryUsable(session, dirB, "PathB");
    if (!usableA || !usableB)
        return ShowAgain(session);
    VarSetValue(session, "ZSLIST.SHOW", "FilesOnly");
    std::vector<CompDirFile> a, b;
    // The order matters: the short circuit keeps Pair from running on a list that failed to load.
    if (!LoadFiles(session, dirA, mask, "PathA", a) || !LoadFiles(session, dirB, mask, "PathB", b) ||
        !Pair(session, dirA, dirB, a, b))
        return ShowAgain(session);
    const std::string reportPath = Joined(dirReport, COMPDIR_REPORT_NAME);
    if (!WriteReport(session, reportPath, CompDirReportText(dirA, dirB, a, b)))
        return ShowAgain(session);
    FileBrowseOpen(session, reportPath.c_str());
    return 0;
}

// The dialog's show step fills CompDir.* from the settings ("*.*" for an
// empty mask).
void CompDirFillDialog(Session* session)
{
    for (const ValueRow& row : kValues)
        VarSetValue(session, row.dialogVar, VarGetValue(session, row.setting));
    // Tested after the copy, so the default goes to the dialog variable only and the stored
    // setting stays empty.
    if (VarGetValue(session, "CompDir.FileType")[0] == '\0')
        VarSetValue(session, "CompDir.FileType", "*.*");
}
