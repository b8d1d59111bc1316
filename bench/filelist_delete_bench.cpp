// Figures for deleting a D block of many entries of a file list of a folder
// of 20,000 files, for three block sizes: the files deleted alone (the
// floor), the block through ryx3270's file-list panel (the 3270 ENTER) and
// through the line commands of ryxgui's file list. The time per entry
// stays flat as the block grows: each deletion finds its entry, leaves the
// list and is counted without a walk of the list, and the list is drawn
// once for the whole block.
#include <cstdio>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "core/platform.h"
#include "core/session.h"
#include "core/variables.h"
#include "filelist/dir_list.h"
#include "filelist/file_list.h"
#include "filelist/file_list_lcmd.h"
#include "panel3270/frame/context_3270.h"
#include "panel3270/panels/file_list_panel.h"
#include "panel3270/frame/front_end_3270.h"
#include "panel3270/frame/screen_model.h"
#include "shell/frame_stack.h"

namespace {

constexpr int kFiles = 20000;
constexpr int kBlocks[] = {1250, 2500, 5000};

std::string FileName(const std::string& folder, int i)
{
    char name[32];
    snprintf(name, sizeof name, "\\file%05d.txt", i);
    return folder + name;
}

// Every file of the folder there again; the count made.
int Fill(const std::string& folder)
{
    int made = 0;
    for (int i = 0; i < kFiles; i++) {
        const std::string name = FileName(folder, i);
        if (PlatFileExists(name.c_str()))
            continue;
        if (FILE* f = fopen(name.c_str(), "wb")) {
            fwrite("x", 1, static_cast<size_t>(i % 5), f);
            fclose(f);
            made++;
        }
    }
    return made;
}

void Settings(Session* session, const std::string& folder)
{
    const char* settings[][2] = {
        {"ZFLIST.TYPE", "*.*"},          {"ZFLIST.DIRMASK", "*.*"},        {"ZFLIST.SHOW.DIRS", "FALSE"},
        {"ZFLIST.SHOW.FILES", "TRUE"},   {"ZFLIST.EXTSEPARATE", "FALSE"},  {"ZFLIST.MAXENTRIES", "30000"},
        {"ZFLIST.SORT", "NAME ASCENDING"}, {"ZFLIST.FORMAT.DATE", "USA"},  {"ZFLIST.MAXWIDTHNAME", "30"},
        {"ZFLIST.CONFIRMDELETE", "FALSE"}, {"ZFLIST.AUTOREFRESH", "FALSE"}, {"ZFLIST.INCLUDE.ACTION", "TRUE"},
        {"ZFLIST.VSCROLL", "PAGE"},      {"ZFLIST.RECURS", "FALSE"},
    };
    for (auto& s : settings)
        VarSetValue(session, s[0], s[1]);
    VarSetValue(session, "ZFLIST.PATH", (folder + "\\").c_str());
}

// The entry n rows below the first, or null.
DirEntry* EntryAt(FileListRec* rec, int n)
{
    DirEntry* e = FileListFirstVisible(rec);
    for (int i = 0; i < n && e != nullptr; i++)
        e = FileListNextVisible(rec, e);
    return e;
}

void Report(const char* what, int block, double ms, bool right)
{
    printf("%-34s %5d of %d: %8.1f ms (%.3f ms an entry)%s\n", what, block, kFiles, ms, ms / block,
           right ? "" : "  WRONG RESULT");
}

// --- The files alone ---------------------------------------------------------------

void PlainDelete(const std::string& folder, int block)
{
    auto t = BenchClock::now();
    int gone = 0;
    for (int i = 1; i <= block; i++)
        gone += PlatFileDelete(FileName(folder, i).c_str()) ? 1 : 0;
    Report("files deleted alone", block, Millis(t), gone == block);
}

// --- ryx3270 ----------------------------------------------------------------------

void QuietBox(Session*, const char*) {}
int YesAsk(Session*, const char*, const char*, int)
{
    return ANSWER_YES;
}
void NoClose(Session*) {}
void NoPost(Session*, const char*) {}
const r3270::ContextWindowOps kNoWindow = {NoClose, NoPost};

struct Panel3270 {
    r3270::FrontEnd3270 fe;
    Session* session = nullptr;
    DlmScreen* screen = nullptr;

    explicit Panel3270(const std::string& folder)
    {
        session = SessionCreate(PROGRAM_3270, &fe);
        r3270::MsgBoxHookSet(QuietBox);
        r3270::AskBoxHookSet(YesAsk);
        r3270::ContextWindowOpsSet(&kNoWindow);
        SessSetBoolTexts(session, "X", " ");
        screen = DlmScreenBuild(session, 80 * 8, 24 * 16, 8, 16, nullptr);
        SessSetReady(session, 1);
        Settings(session, folder);
    }
    ~Panel3270()
    {
        FileListsDestroyAll(session);
        DlgStkPopAll(session);
        DlmScreenDestroy(screen);
    }
};

void Delete3270(Panel3270& p, int block)
{
    r3270::FileListPanelInstall();
    if (r3270::FileListCreate(p.session, 1) != 0) {
        printf("ryx3270: the file list did not open\n");
        return;
    }
    FileListRec* rec = FileListStackTop(p.session);
    // The block's first entry is typed on the panel's second row; its last
    // one, far below the screen, keeps its command as a scrolled list does.
    DlmObject* field = DlmObjectFind(p.screen, "FLISTLCMD.1");
    DirEntry* last = EntryAt(rec, block);
    if (field == nullptr || last == nullptr) {
        printf("ryx3270: no block to type\n");
        return;
    }
    DlmObjectSetText(p.screen, field, "DD");
    last->pendingCommand.Set("DD");
    auto t = BenchClock::now();
    r3270::FileListEnter(p.session);
    const double ms = Millis(t);
    Report("ryx3270 file-list panel, D block", block, ms,
           FileListStackTop(p.session) == rec && rec->fileCount == static_cast<uint32_t>(kFiles - block));
    FileListsDestroyAll(p.session);
    DlgStkPopAll(p.session);
}

// --- ryxgui's line commands ----------------------------------------------------------

void DeleteGui(const std::string& folder, int block)
{
    FileListWindowOpsSet(nullptr);
    QuietFrontEnd fe;
    Session* session = SessionCreate(PROGRAM_GUI, &fe);
    Settings(session, folder);
    if (FileListCreate(session, 1) != 0) {
        printf("ryxgui: the file list did not open\n");
        return;
    }
    FileListRec* rec = FileListStackTop(session);
    FlistMarkEntry(session, EntryAt(rec, 1), "DD");
    FlistMarkEntry(session, EntryAt(rec, block), "DD");
    auto t = BenchClock::now();
    FileListProcessLineCmds(session);
    const double ms = Millis(t);
    Report("ryxgui file list, D block", block, ms, rec->fileCount == static_cast<uint32_t>(kFiles - block));
    FileListsDestroyAll(session);
}

} // namespace

int main()
{
    setvbuf(stdout, nullptr, _IONBF, 0);
    char temp[PLAT_PATH_MAX];
    PlatTempDirectory(temp, sizeof temp);
    const std::string folder = std::string(temp) + "ryx_flist_delete_bench";
    PlatMakeDirectory(folder.c_str());
    auto t = BenchClock::now();
    Fill(folder);
    printf("a folder of %d files: %.1f ms\n", kFiles, Millis(t));

    Panel3270 panel(folder);
    for (int block : kBlocks) {
        PlainDelete(folder, block);
        Fill(folder);
        Delete3270(panel, block);
        Fill(folder);
        DeleteGui(folder, block);
        Fill(folder);
    }
    return 0;
}
