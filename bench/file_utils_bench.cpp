// Figures for the file utilities that walk many files: the file list's
// SEARCH and FIND over every file of a folder, and the copy of the folder as
// a tree, each for three folder sizes so that the growth shows (the time per
// file should stay about the same).
#include <cstdio>
#include <string>

#include "bench/bench_support.h"
#include "core/platform.h"
#include "core/session.h"
#include "core/variables.h"
#include "filelist/file_copy.h"
#include "filelist/file_list.h"
#include "filelist/multi_file_search.h"

namespace {

std::string MakeFolder(const std::string& name, int files)
{
    char temp[PLAT_PATH_MAX];
    PlatTempDirectory(temp, sizeof temp);
    std::string folder = std::string(temp) + name;
    PlatMakeDirectory(folder.c_str());
    std::string body;
    for (int line = 0; line < 40; line++)
        body += "a line of plain text, number " + std::to_string(line) + "\r\n";
    for (int i = 0; i < files; i++) {
        std::string path = folder + "\\file" + std::to_string(i) + ".txt";
        FILE* f = fopen(path.c_str(), "wb");
        if (f == nullptr)
            continue;
        fwrite(body.data(), 1, body.size(), f);
        if (i % 100 == 0)
            fputs("the needle\r\n", f);
        fclose(f);
    }
    return folder;
}

void RemoveTree(const std::string& folder)
{
    PlatDirEntry entry;
    PlatDirScan* scan = PlatDirFirst((folder + "\\*.*").c_str(), &entry);
    for (bool more = scan != nullptr; more; more = PlatDirNext(scan, &entry))
        if (entry.name[0] != '.')
            PlatFileDelete((folder + "\\" + entry.name).c_str());
    if (scan != nullptr)
        PlatDirClose(scan);
    PlatRemoveDirectory(folder.c_str());
}

void Run(Session* session, int files)
{
    std::string folder = MakeFolder("ryx_futil_bench_" + std::to_string(files), files);
    VarSetValue(session, "ZFLIST.PATH", folder.c_str());
    for (const char* command : {"SEARCH", "FIND"}) {
        FileListCreate(session, 1);
        auto t = BenchClock::now();
        int hits = std::string(command) == "SEARCH" ? FileListSearch(session, "NEEDLE") : FileListFind(session, "needle");
        double ms = Millis(t);
        printf("%-6s over %5d files: %8.1f ms (%.3f ms a file), %d hits\n", command, files, ms, ms / files, hits);
        FileListsDestroyAll(session);
    }
    std::string copy = folder + "_copy";
    PlatMakeDirectory(copy.c_str());
    auto t = BenchClock::now();
    int result = DirCopyTree(session, folder.c_str(), copy.c_str());
    double ms = Millis(t);
    printf("tree copy of %5d files: %8.1f ms (%.3f ms a file), result %d\n", files, ms, ms / files, result);
    RemoveTree(copy);
    // The same copies made by the platform call alone, file after file: what
    // the system itself costs as the target folder fills.
    PlatMakeDirectory(copy.c_str());
    t = BenchClock::now();
    for (int i = 0; i < files; i++) {
        std::string name = "\\file" + std::to_string(i) + ".txt";
        PlatFileCopy((folder + name).c_str(), (copy + name).c_str(), true);
    }
    ms = Millis(t);
    printf("plain copies of %5d files: %8.1f ms (%.3f ms a file)\n", files, ms, ms / files);
    RemoveTree(copy);
    RemoveTree(folder);
}

} // namespace

int main()
{
    setvbuf(stdout, nullptr, _IONBF, 0);
    QuietFrontEnd fe;
    Session* session = SessionCreate(PROGRAM_GUI, &fe);
    const char* settings[][2] = {
        {"ZFLIST.TYPE", "*.*"},          {"ZFLIST.DIRMASK", "*.*"},      {"ZFLIST.SHOW.DIRS", "TRUE"},
        {"ZFLIST.SHOW.FILES", "TRUE"},   {"ZFLIST.MAXENTRIES", "30000"}, {"ZFLIST.SORT", "NAME ASCENDING"},
        {"ZFLIST.FORMAT.DATE", "USA"},   {"ZCOPY.OVERWRITE", "TRUE"},
    };
    for (auto& s : settings)
        VarSetValue(session, s[0], s[1]);
    for (int files : {1000, 2000, 4000})
        Run(session, files);
    return 0;
}
