// Figures for a file list of a folder of 20,000 files: the load of the
// folder, the sort by name, size and date, the formatting of the
// information texts and the counts, and a scroll through the whole list
// one page at a time (each page fills the rows as the window does).
#include <cstdio>
#include <string>

#include "bench/bench_support.h"
#include "core/platform.h"
#include "core/session.h"
#include "core/variables.h"
#include "filelist/dir_list.h"
#include "filelist/file_list.h"

namespace {

constexpr int kFiles = 20000;

std::string MakeFolder()
{
    char temp[PLAT_PATH_MAX];
    PlatTempDirectory(temp, sizeof temp);
    std::string folder = std::string(temp) + "ryx_flist_bench";
    PlatMakeDirectory(folder.c_str());
    for (int i = 0; i < kFiles; i++) {
        char name[64];
        snprintf(name, sizeof name, "%s\\file%05d.%s", folder.c_str(), (i * 7919) % kFiles, i % 3 ? "txt" : "c");
        if (PlatFileExists(name))
            continue;
        FILE* f = fopen(name, "wb");
        if (f != nullptr) {
            fwrite("x", 1, static_cast<size_t>(i % 5), f);
            fclose(f);
        }
    }
    return folder;
}

} // namespace

int main()
{
    setvbuf(stdout, nullptr, _IONBF, 0);
    QuietFrontEnd fe;
    Session* session = SessionCreate(PROGRAM_GUI, &fe);
    std::string folder = MakeFolder();
    const char* settings[][2] = {
        {"ZFLIST.TYPE", "*.*"},          {"ZFLIST.DIRMASK", "*.*"},      {"ZFLIST.SHOW.DIRS", "TRUE"},
        {"ZFLIST.SHOW.FILES", "TRUE"},   {"ZFLIST.EXTSEPARATE", "TRUE"}, {"ZFLIST.MAXENTRIES", "30000"},
        {"ZFLIST.SORT", "NAME ASCENDING"}, {"ZFLIST.FORMAT.DATE", "USA"}, {"ZFLIST.MAXWIDTHNAME", "30"},
        {"ZFLIST.MAXWIDTHEXT", "6"},
    };
    for (auto& s : settings)
        VarSetValue(session, s[0], s[1]);
    VarSetValue(session, "ZFLIST.PATH", folder.c_str());

    auto t = BenchClock::now();
    DirList* list = DirListLoad(session, nullptr, folder.c_str(), "*.*", DIRLOAD_FILES, false, false);
    printf("load of %d files: %.1f ms\n", list != nullptr ? list->fileCount : 0, Millis(t));
    for (const char* sort : {"NAME", "SIZE", "DATE", "EXT D"}) {
        t = BenchClock::now();
        DirListSort(session, list, sort);
        printf("sort %-6s: %.1f ms\n", sort, Millis(t));
    }
    DirListFree(list);

    t = BenchClock::now();
    FileListCreate(session, 1);
    FileListRec* rec = FileListStackTop(session);
    printf("file list open (load, sort, format, count): %.1f ms\n", Millis(t));
    t = BenchClock::now();
    FileListFormatEntries(session, rec);
    printf("format of the information texts: %.1f ms\n", Millis(t));
    t = BenchClock::now();
    int pages = 0;
    while (rec->topRow < rec->lastIndex && pages < 100000) {
        FileListPageDown(session);
        pages++;
    }
    printf("%d page downs through the list: %.1f ms (%.3f ms a page)\n", pages, Millis(t),
           pages > 0 ? Millis(t) / pages : 0.0);
    FileListsDestroyAll(session);
    return 0;
}
