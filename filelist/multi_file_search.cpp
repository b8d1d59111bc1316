// The multi-file FIND, CHANGE and SEARCH of the file list.
#include "filelist/multi_file_search.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <vector>

#include "core/code_pages.h"
#include "core/edit_file.h"
#include "core/edit_task.h"
#include "core/file_profile.h"
#include "core/fixed_text.h"
#include "core/front_end.h"
#include "core/messages.h"
#include "core/platform.h"
#include "core/session.h"
#include "core/variables.h"
#include "edit/change_engine.h"
#include "edit/find_engine.h"
#include "filelist/file_list.h"
#include "filelist/file_list_cmd.h"
#include "filelist/file_list_lcmd.h"

namespace {

// Runs one text operation over the visible files of the top file list and narrows the list to the
// files with a hit. FileListFind, FileListChange and FileListSearch share RunOverList, which opens
// a filter level, tries the files through TryFile and hides those without a hit under that level.
// Find and Change load a file into an edit task with the session quiet, while Search reads raw
// blocks through BlockSearcher. The profile cached for Search is shared state, released after each
// pass over the list.
constexpr int64_t kSearchBlock = 4096;
constexpr int kTexts = 4;

enum class MultiKind { Find, Change, Search };

struct MultiKindRow {
    MultiKind kind;
    const char* missingOperand;
    const char* progressTitle;
    int32_t action;
};

constexpr MultiKindRow kKinds[] = {
    {MultiKind::Find, "FIND requires at least one parameter:  P1=...find-string...", "File List Find", ACTION_FOUND},
    {MultiKind::Change,
     "CHANGE requires at least two parameters:  P1=...find-string...  P2=...change-to-string...", "File List Change",
     ACTION_CHANGED},
    {MultiKind::Search, "SEARCH requires one parameter:  P1=...search-string...", "File List Search",
     ACTION_SEARCHED},
};

const MultiKindRow& RowOf(MultiKind kind)
{
    for (const MultiKindRow& row : kKinds)
        if (row.kind == kind)
            return row;
    return kKinds[0];
}

DirEntry* FirstOf(const ListHead* head)
{
    return static_cast<DirEntry*>(SListNext(head));
}

DirEntry* NextOf(const DirEntry* e)
{
    return static_cast<DirEntry*>(ListNext(e));
}

// The search texts: the operand, or the four ZMULT texts for USE_ZMULT_VARS.
struct SearchTexts {
    std::string text[kTexts];
    bool fromMultVars = false;
};

SearchTexts TextsOf(Session* session, const char* operand)
{
    SearchTexts t;
    // This exact word, case included, selects the variables ZMULT.TEXT.1 to ZMULT.TEXT.4; anything
    // else is itself the one search text. Texts left empty are skipped later by TryFile.
    if (strcmp(operand, "USE_ZMULT_VARS") == 0) {
        t.fromMultVars = true;
        for (int i = 0; i < kTexts; i++)
            t.text[i] = VarGetValue(session, ("ZMULT.TEXT." + std::to_string(i + 1)).c_str());
    } else {
        t.text[0] = operand;
    }
    return t;
}

// "String 'a' not found ..." or "Strings 'a', 'b' not found ...".
std::string NotFoundMessage(const SearchTexts& t)
{
    std::string text = t.text[1].empty() ? "String " : "Strings ";
    bool first = true;
    for (const std::string& s : t.text) {
        if (s.empty())
            continue;
        if (!first)
            text += ", ";
        first = false;
        // A text that already begins with a quote is shown as typed; abc becomes 'abc'.
        bool quoted = s[0] == '"' || s[0] == '\'';
        text += quoted ? s : "'" + s + "'";
    }
    return text + " not found in any files in this list.";
}

std::string EntryPath(const FileListRec* rec, const DirEntry* e)
{
    std::string folder = e->folderPath != nullptr ? e->folderPath : rec->list->folder.text;
    if (!folder.empty() && folder.back() != '\\')
        folder += '\\';
    return folder + e->name;
}

// One file: the hit count to store, 0 for no hit.
int TryFile(Session* session, MultiKind kind, const std::string& path, const SearchTexts& t)
{
    // Find and Search stop at the first text that hits and return 1, so several texts work as
    // alternatives. Change applies each text in turn and adds up the results: 2 and 3 changes give
    // 5.
    int total = 0;
    for (const std::string& text : t.text) {
        if (text.empty())
            continue;
        switch (kind) {
        case MultiKind::Find:
            if (FileFindAllQuiet(session, path.c_str(), text.c_str()) > 0)
                return 1;
            break;
        case MultiKind::Search:
            if (FileSearchText(session, path.c_str(), text.c_str()) != 0)
                return 1;
            break;
        case MultiKind::Change: total += FileChangeAllQuiet(session, path.c_str(), text.c_str()); break;
        }
    }
    return total;
}

// Opens the filter level; false when no more levels are left (reported).
bool OpenLevel(Session* session, FileListRec* rec, int* level)
{
    // Levels handed out run from 1 to FLIST_FILTER_LEVELS. Nothing in the list has been altered
    // yet when this check refuses.
    if (rec->filterLevel >= FLIST_FILTER_LEVELS) {
        MsgOutFmt(session, 1, 2, "File List, no more than %d filter levels, press END to go back one level.",
                  FLIST_FILTER_LEVELS);
        return false;
    }
    *level = rec->filterLevel + 1;
    // Must be stored before RunOverList sets locked to 1 for the filtered list, or the earlier
    // state would be lost.
    rec->savedLocked[*level] = rec->locked;
    rec->filterLevel = *level;
    for (DirEntry* e = FirstOf(&rec->list->dirs); e != nullptr; e = NextOf(e)) {
        // Directories hidden by an earlier level keep that level's number, so each entry stays
        // tied to the level that hid it.
        if (!e->hidden) {
            e->hidden = 1;
            e->filterLevel = *level;
        }
    }
    rec->dirCount = 0;
    for (DirEntry* e = FirstOf(&rec->list->files); e != nullptr; e = NextOf(e))
        e->hitCount = 0;
    return true;
}

void HideEntry(FileListRec* rec, DirEntry* e, int level)
{
    e->hidden = 1;
    e->filterLevel = level;
    if (rec->fileCount > 0)
        rec->fileCount--;
    // Subtracts at most what is left, so the total cannot wrap below zero: a total of 100 and a
    // size of 300 give 0.
    rec->byteTotal -= std::min<uint64_t>(rec->byteTotal, e->size);
    if (rec->lastIndex > 0)
        rec->lastIndex--;
}

// The settings CHANGE switches off while it runs.
struct ChangeSettings {
    std::string promptOnExit;
    int32_t undo;
};

// Returns the number of files with a hit, not the number of occurrences. 0 also stands for a
// missing operand, a declined question, no list on the stack or no filter level left.
int RunOverList(Session* session, MultiKind kind, const char* operand)
{
    const MultiKindRow& row = RowOf(kind);
    if (session == nullptr)
        return 0;
    if (operand == nullptr || operand[0] == '\0') {
        MsgOut(session, row.missingOperand, 1, 2);
        return 0;
    }
    FrontEnd* fe = session->frontEnd;
    if (kind == MultiKind::Change) {
        // Without a front end nobody can confirm, so the answer counts as no and nothing is
        // changed.
        int answer = fe != nullptr
                         ? fe->Ask(session, "Change ALL occurences in ALL files in File List?", "RYX/QF", ASK_YES_NO)
                         : ANSWER_NO;
        if (answer != ANSWER_YES)
            return 0;
    }
    SearchTexts texts = TextsOf(session, operand);
    if (fe != nullptr)
        fe->SetSharedFindString(session, texts.text[0].c_str());
    FileListRec* rec = FileListStackTop(session);
    if (rec == nullptr || rec->list == nullptr)
        return 0;
    int level = 0;
    // Comes after the operand check and the question, so a command refused there leaves the list
    // untouched.
    if (!OpenLevel(session, rec, &level))
        return 0;
    bool wait = kind != MultiKind::Change && fe != nullptr;
    if (wait)
        fe->WaitCursor(session, true);
    ChangeSettings saved{VarGetValue(session, "ZPROMPTONEXIT"), SessUndoEnabled(session)};
    // Both settings belong to the session, not to one file, so they are switched off once before
    // the loop and must be put back after it, whether it ran through or was ended by Escape.
    if (kind == MultiKind::Change) {
        VarSetValue(session, "ZPROMPTONEXIT", "FALSE");
        SessSetUndoEnabled(session, 0);
    }
    if (fe != nullptr)
        fe->ProgressShow(session, row.progressTitle);
    int hits = 0;
    bool escape = false;
    for (DirEntry* e = FirstOf(&rec->list->files); e != nullptr && !escape; e = NextOf(e)) {
        // Files hidden by earlier levels are not tried again, so a second command searches only
        // within the hits of the first.
        if (e->hidden)
            continue;
        std::string path = EntryPath(rec, e);
        if (fe != nullptr)
            fe->ProgressText(session, path.c_str());
        int count = TryFile(session, kind, path, texts);
        if (count > 0) {
            e->hitCount = count;
            e->action = row.action;
            rec->actionTextsStale = 1;
            hits++;
        } else {
            HideEntry(rec, e, level);
        }
        // Asked only after a file is finished, so Escape never breaks off a file halfway. The
        // files not reached stay visible with the hit count of 0 that OpenLevel gave them.
        escape = fe != nullptr && fe->EscapePressed(session);
    }
    if (fe != nullptr)
        fe->ProgressHide(session);
    // A profile changed between two commands is read anew.
    FileSearchProfileRelease();
    if (kind == MultiKind::Change) {
        VarSetValue(session, "ZPROMPTONEXIT", saved.promptOnExit.c_str());
        SessSetUndoEnabled(session, saved.undo);
    }
    if (wait)
        fe->WaitCursor(session, false);
    if (hits == 0) {
        MsgOut(session, NotFoundMessage(texts).c_str(), 1, 1);
        FileListEnd(session);
        return 0;
    }
    FileListCount(session);
    FileListActionTexts(session);
    // The former value waits in savedLocked under this level.
    rec->locked = 1;
    rec->topRow = 0;
    FileListSetVScroll(session);
    FileListRedraw(session, true);
    FileListFocusCommand(session);
    if (texts.fromMultVars)
        rec->filterLevel = 0;
    return hits;
}

// Runs the hidden task's work with the session quiet; the flags come back
// as they were.
class QuietScope {
public:
    explicit QuietScope(Session* session)
        : session_(session), quiet_(SessQuiet(session)), allQuiet_(SessAllQuiet(session))
    {
        SessSetQuiet(session, 1);
        SessSetAllQuiet(session, 1);
    }
    ~QuietScope() { Restore(); }
    // Writes the same saved values each time, so an early call followed by the destructor does no
    // harm.
    void Restore()
    {
        SessSetQuiet(session_, quiet_);
        SessSetAllQuiet(session_, allQuiet_);
    }

private:
    Session* session_;
    int32_t quiet_;
    int32_t allQuiet_;
};

void ReadWholeFile(EditTask* task)
{
    EditFileReadAll(task);
}

int OccurrencesAfter(EditTask* task, int commandResult)
{
    return commandResult == 0 && TaskFindCount(task) > 0 ? TaskChangeCount(task) : 0;
}

// A load that reshaped records would write them back reshaped.
bool LoadReshapedRecords(const EditTask* task)
{
    return task->foldedRecords > 0 || task->truncatedRecords > 0 || task->shortRecords > 0;
}

// --- The cached profile of SEARCH ------------------------------------------------

struct SearchProfileCache {
    FileProfile* profile = nullptr;
    char name[PROF_NAME_MAX + 1] = "";
};

SearchProfileCache g_searchProfile;

// The returned profile belongs to the cache: callers must not free it, and it is valid only until
// a file with another profile name comes along or FileSearchProfileRelease runs. Neighbouring
// files with the same profile name load it once. A load that gave null is tried again for the next
// file.
const FileProfile* SearchProfileFor(Session* session, const char* path)
{
    char name[PROF_NAME_MAX + 1];
    FileProfileNameForFile(session, path, name);
    if (g_searchProfile.profile != nullptr && strcmp(g_searchProfile.name, name) == 0)
        return g_searchProfile.profile;
    FileSearchProfileRelease();
    g_searchProfile.profile = FileProfileLoad(session, name);
    TextCopyBounded(g_searchProfile.name, sizeof g_searchProfile.name, name);
    return g_searchProfile.profile;
}

// The plain string of a SEARCH operand: inside its quotes when it begins
// with one, else the whole text.
std::string PlainString(const char* text)
{
    if (text[0] != '"' && text[0] != '\'')
        return text;
    // The first quote of the same kind ends the string, and what follows it is ignored: 'ab' c
    // gives ab. Without a closing quote the rest of the text is taken.
    const char* end = strchr(text + 1, text[0]);
    return end != nullptr ? std::string(text + 1, static_cast<size_t>(end - text - 1)) : std::string(text + 1);
}

std::string CaseCopy(const std::string& s, int (*convert)(int))
{
    std::string out = s;
    // The cast to unsigned char is needed because toupper and tolower are undefined for negative
    // values, which a char above 0x7F can have.
    for (char& c : out)
        c = static_cast<char>(convert(static_cast<unsigned char>(c)));
    return out;
}

// Replaces the text by its EBCDIC bytes, one for one, so its length stays the same. The profile's
// display character set selects the table.
void ToEbcdic(Session* session, const FileProfile* profile, std::string* text)
{
    if (text->empty())
        return;
    std::vector<unsigned char> out(text->size());
    auto* src = reinterpret_cast<const unsigned char*>(text->data());
    int n = static_cast<int>(text->size());
    if (profile->charsetDisplay == CHARSET_IBMPC)
        XlatePcToEbcdic(session, src, out.data(), n);
    else
        XlateIsoToEbcdic(session, src, out.data(), n);
    text->assign(reinterpret_cast<const char*>(out.data()), out.size());
}

} // namespace

// Both strings must have the same length, since Feed uses one index for both. Case conversion and
// translation in FileSearchText keep it so.
BlockSearcher::BlockSearcher(std::string upper, std::string lower) : upper_(std::move(upper)), lower_(std::move(lower))
{
}

// Each position may match either case on its own, so aBc is found by ABC and abc. The window keeps
// the last bytes of earlier blocks: with a string of 4, 3 bytes stay, and a match split as AB and
// CD over two blocks is still found. An empty string never matches.
bool BlockSearcher::Feed(const unsigned char* bytes, int64_t count)
{
    const size_t m = upper_.size();
    if (m == 0)
        return false;
    window_.append(reinterpret_cast<const char*>(bytes), static_cast<size_t>(count));
    for (size_t at = 0; at + m <= window_.size(); at++) {
        size_t i = 0;
        while (i < m && (window_[at + i] == upper_[i] || window_[at + i] == lower_[i]))
            i++;
        if (i == m)
            return true;
    }
    // Only a tail shorter than the string can still begin a match.
    if (window_.size() >= m)
        window_.erase(0, window_.size() - (m - 1));
    return false;
}

// May be called with nothing cached. Pointers handed out by SearchProfileFor are dead afterwards.
void FileSearchProfileRelease()
{
    if (g_searchProfile.profile != nullptr)
        FileProfileFree(nullptr, g_searchProfile.profile);
    g_searchProfile.profile = nullptr;
    g_searchProfile.name[0] = '\0';
}

int FileListFind(Session* session, const char* operand)
{
    return RunOverList(session, MultiKind::Find, operand);
}

int FileListChange(Session* session, const char* operand)
{
    return RunOverList(session, MultiKind::Change, operand);
}

int FileListSearch(Session* session, const char* operand)
{
    return RunOverList(session, MultiKind::Search, operand);
}

int FileFindAllQuiet(Session* session, const char* path, const char* text)
{
    if (session == nullptr || path == nullptr || text == nullptr)
        return 0;
    QuietScope quiet(session);
    EditTask* task = TaskCreate(session, path, 1);
    if (task == nullptr)
        return 0;
    ReadWholeFile(task);
    int result = OccurrencesAfter(task, FindExecute(task, (std::string("quiet ") + text).c_str()));
    TaskClose(task);
    return result;
}

// Returns the number of changes, or 0 when the file was not loaded, was refused or could not be
// saved; RunOverList then hides it like a file without a hit.
int FileChangeAllQuiet(Session* session, const char* path, const char* text)
{
    if (session == nullptr || path == nullptr || text == nullptr)
        return 0;
    QuietScope quiet(session);
    EditTask* task = TaskCreate(session, path, 0);
    if (task == nullptr)
        return 0;
    if (!TaskLoadState(task)) {
        TaskClose(task);
        return 0;
    }
    ReadWholeFile(task);
    if (LoadReshapedRecords(task)) {
        // Cleared before the close so that the task no longer counts as changed when it is
        // refused.
        task->modified = 0;
        TaskClose(task);
        // The flags must come back before the message, which would otherwise be issued while the
        // session is still set quiet.
        quiet.Restore();
        MsgOutFmt(session, 1, 2,
                  "CHANGE: %s not changed, its records do not fit its file profile (folded, truncated or padded "
                  "when read).",
                  path);
        return 0;
    }
    int result = OccurrencesAfter(task, ChangeExecute(task, (std::string("all quiet ") + text).c_str()));
    // With no change made, no save is requested for the file.
    if (result > 0) {
        task->quietSave = 1;
        if (EditFileSave(task, 1) != 0) {
            task->modified = 0;
            result = 0;
            TaskClose(task);
            quiet.Restore();
            MsgOutFmt(session, 1, 2, "CHANGE: %s could not be saved, it is unchanged.", path);
            return 0;
        }
    }
    TaskClose(task);
    return result;
}

// Looks for the string in the raw bytes, without an edit task. Returns 1 at the first match, else
// 0, which also covers a file that cannot be opened or read. A file list must be on the stack.
int FileSearchText(Session* session, const char* path, const char* text)
{
    if (session == nullptr || path == nullptr || text == nullptr || FileListStackTop(session) == nullptr)
        return 0;
    const FileProfile* profile = SearchProfileFor(session, path);
    std::string plain = PlainString(text);
    std::string upper = CaseCopy(plain, toupper);
    std::string lower = CaseCopy(plain, tolower);
    // The search string is translated instead of the file. This has to follow the case conversion,
    // because toupper and tolower do not know EBCDIC, where A is 0xC1 and a is 0x81.
    if (profile != nullptr && profile->charsetFile == CHARSET_EBCDIC) {
        ToEbcdic(session, profile, &upper);
        ToEbcdic(session, profile, &lower);
    }
    PlatFile* file = PlatFileOpen(path, PLAT_ACCESS_READ, PLAT_SHARE_READ_WRITE, PLAT_OPEN_EXISTING);
    if (file == nullptr) {
        MsgOutFmt(session, 1, 3, "Unable to open '%s' for SEARCH.", path);
        return 0;
    }
    BlockSearcher searcher(upper, lower);
    std::vector<unsigned char> block(kSearchBlock);
    int found = 0;
    for (;;) {
        int64_t n = PlatFileRead(file, block.data(), kSearchBlock);
        if (n < 0) {
            MsgOutFmt(session, 1, 3, "Read error on file %s", path);
            break;
        }
        if (n > 0 && searcher.Feed(block.data(), n)) {
            found = 1;
            break;
        }
        // A file whose size is a multiple of the block ends with a read of 0 bytes, which the test
        // above keeps away from Feed.
        if (n < kSearchBlock)
            break;
    }
    PlatFileClose(file);
    return found;
}
