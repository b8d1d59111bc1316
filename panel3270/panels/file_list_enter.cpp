// The 3270 ENTER on the file-list panel: a typed primary command, or the
// line commands typed in the rows, checked, queued by letter, tested for
// the combinations that may run together, confirmed, and run in a fixed
// order.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/front_end.h"
#include "core/messages.h"
#include "core/session.h"
#include "core/variables.h"
#include "filelist/file_list.h"
#include "filelist/file_list_cmd.h"
#include "filelist/file_list_lcmd.h"
#include "filelist/file_list_removals.h"
#include "panel3270/frame/context_3270.h"
#include "panel3270/panels/file_list_copy.h"
#include "panel3270/panels/file_list_panel.h"
#include "panel3270/panels/file_list_queue.h"
#include "panel3270/frame/front_end_3270.h"
#include "panel3270/frame/global_cmd_3270.h"
#include "panel3270/frame/keyboard_model.h"
#include "panel3270/frame/screen_model.h"
#include "shell/frame_stack.h"

namespace r3270 {

namespace {

// One queue per line command letter, at the letter's position in FLIST_QUEUE_LETTERS. The C and M
// queues outlive the ENTER that filled them, because the commits of the copy panels work them off
// later.
FileListQueue g_queues[FLIST_QUEUE_COUNT];
// Handed out for letters that have no queue, so callers always get something they can loop over.
FileListQueue g_scratch;

DirEntry* FirstOf(const ListHead* head)
{
    return static_cast<DirEntry*>(SListNext(head));
}

DirEntry* NextOf(const DirEntry* e)
{
    return static_cast<DirEntry*>(ListNext(e));
}

// An entry's own folder wins over the list's folder. The two parts are joined without a separator,
// so the folder text has to end in a backslash.
std::string FullPath(const FileListRec* rec, const DirEntry* e)
{
    return std::string(e->folderPath != nullptr ? e->folderPath : rec->list->folder.text) + e->name;
}

// The test for the null character is needed because strchr also finds the terminator and would
// accept an empty command.
bool IsLineCmdLetter(char c)
{
    return c != '\0' && strchr(FLIST_QUEUE_LETTERS, c) != nullptr;
}

bool TopIsFileList(Session* session)
{
    return DlgStkTopIs(session, FRAME_FILELIST);
}

// The headings typed as words sort by their column.
constexpr const char* kHeadingWords[] = {"Name", "Size", "Date", "Attr", "Action", "Path"};

// Typing the heading of the current sort column reverses an ascending sort. "Name" gives SORT NAME
// DESCENDING when the list is sorted by NAME with order A, and SORT NAME ASCENDING in every other
// case.
std::string HeadingSort(const FileListRec* rec, const std::string& word)
{
    std::string key = word;
    for (char& c : key)
        c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    bool ascending = rec != nullptr && rec->list != nullptr && key == rec->list->sortField.text &&
                     rec->list->sortOrder == 'A';
    return "SORT " + key + (ascending ? " DESCENDING" : " ASCENDING");
}

void SetTopToEntry(Session* session, FileListRec* rec, const DirEntry* e)
{
    rec->topRow = FileListEntryRow(session, e);
}

// --- Checking and queueing ---------------------------------------------------------

struct Walk {
    Session* session;
    FileListRec* rec;
    // Set at the first bad line command; it ends the walk over both lists and keeps the whole
    // ENTER from running anything.
    bool stopped = false;
};

void Queue(Walk& w, DirEntry* e, char letter)
{
    FileListQueueOf(letter).push_back(FileListQueueItemOf(w.session, w.rec, e));
}

// Also scrolls the list to the offending entry, so the user sees the row the message is about.
void StopAt(Walk& w, const DirEntry* e)
{
    w.stopped = true;
    SetTopToEntry(w.session, w.rec, e);
}

// A doubled letter on e: the block runs to the next entry of the same list
// with a line command. Returns the entry the walk goes on after.
DirEntry* QueueBlock(Walk& w, DirEntry* first)
{
    const std::string command = first->pendingCommand.text;
    DirEntry* last = nullptr;
    for (DirEntry* e = NextOf(first); e != nullptr; e = NextOf(e)) {
        if (!e->pendingCommand.empty()) {
            last = e;
            break;
        }
    }
    if (last == nullptr) {
        MsgOutFmt(w.session, 0, BEEP_EXCLAMATION,
                  "Expected end for '%s' block, no more line commands found, can not continue.", command.c_str());
        StopAt(w, first);
        return nullptr;
    }
    // The whole texts are compared, so a block opened with CC is closed only by CC; a single C in
    // between is a conflict, not a part of the block.
    if (command != last->pendingCommand.text) {
        MsgOutFmt(w.session, 0, BEEP_EXCLAMATION,
                  "Line command conflict, expected '%s', got '%s' instead, can not continue.", command.c_str(),
                  last->pendingCommand.text);
        StopAt(w, last);
        return nullptr;
    }
    // Both ends belong to the block, and hidden entries are left out. CC on the third and sixth
    // entries with the fifth hidden queues the third, fourth and sixth under C. The loop needs no
    // end test of its own because the search above reached last from first.
    for (DirEntry* e = first;; e = NextOf(e)) {
        if (!e->hidden)
            Queue(w, e, command[0]);
        if (e == last)
            break;
    }
    // The caller's loop steps on from here, so the closing command is not taken for the start of
    // another block.
    return last;
}

// Directories and files are walked in separate calls, so a block cannot reach from one list into
// the other.
void QueueList(Walk& w, const ListHead* head)
{
    for (DirEntry* e = FirstOf(head); e != nullptr && !w.stopped; e = NextOf(e)) {
        const char* command = e->pendingCommand.text;
        if (command[0] == '\0')
            continue;
        if (!IsLineCmdLetter(command[0])) {
            MsgOutFmt(w.session, 0, BEEP_EXCLAMATION, "'%s' is not a valid line command in File List.", command);
            StopAt(w, e);
            return;
        }
        // Only the first two characters decide: a repeated letter opens a block, anything else is
        // a single command under its first letter, whatever follows it.
        if (command[1] == command[0]) {
            e = QueueBlock(w, e);
            if (e == nullptr)
                return;
            continue;
        }
        Queue(w, e, command[0]);
    }
}

// --- Combination rules ----------------------------------------------------------------

int QueuedCount()
{
    int n = 0;
    for (const FileListQueue& q : g_queues)
        n += static_cast<int>(q.size());
    return n;
}

// The first of C, I, M, R, U with entries decides what may run with it.
bool CombinationAllowed(Walk& w)
{
    // Two C entries alone pass, as others is 0 and C may have many. One C with one D is refused,
    // as others is 1. Two R entries are refused as well, because I, R and U take a single entry.
    // If none of the five letters is queued, the remaining ones may be mixed freely.
    for (char letter : {'C', 'I', 'M', 'R', 'U'}) {
        FileListQueue& q = FileListQueueOf(letter);
        if (q.empty())
            continue;
        bool many = letter == 'C' || letter == 'M';
        int others = QueuedCount() - static_cast<int>(q.size());
        if (others == 0 && (many || q.size() == 1))
            return true;
        if (DirEntry* e = FileListQueueEntry(w.session, q.front()))
            SetTopToEntry(w.session, w.rec, e);
        MsgOutFmt(w.session, 0, BEEP_EXCLAMATION, "'%c' can not run concurrent with other line commands.", letter);
        return false;
    }
    return true;
}

// --- Running ------------------------------------------------------------------------

bool StillOurs(Session* session, FileListRec* rec)
{
    // A line command can change which file list is on top. The pointer is compared first, so rec
    // is read only when it is the current top record.
    return FileListStackTop(session) == rec && rec->list != nullptr;
}

// The row is looked up through the queue item, since the command that just ran may have caused the
// list to be read again.
void ClearLineCmd(Session* session, FileListQueueItem& item)
{
    if (DirEntry* e = FileListQueueEntry(session, item))
        e->pendingCommand.Set("");
}

// I, R and U: one entry, marked before its operation runs.
void RunSingle(Walk& w, char letter)
{
    FileListQueue& q = FileListQueueOf(letter);
    if (q.empty())
        return;
    // CombinationAllowed has made sure that this is the only entry. The row is updated first,
    // while it is known to be valid, and the result of the operation does not stop the later
    // steps.
    FileListQueueItem& item = q.front();
    if (DirEntry* e = FileListQueueEntry(w.session, item)) {
        e->action = letter == 'I' ? ACTION_INFO : ACTION_USERCMD;
        w.rec->actionTextsStale = 1;
        SetTopToEntry(w.session, w.rec, e);
        e->pendingCommand.Set("");
    }
    FileLineCmdExec(w.session, item.path.c_str(), letter);
}

// Runs one queued entry; any result other than 0 makes RunLetter stop, and with it the rest of the
// ENTER.
int RunEntry(Walk& w, FileListQueueItem& item, char letter)
{
    Session* session = w.session;
    // X only takes the row out of view and out of the totals. Both totals stop at zero: with 100
    // bytes left and an entry of 300, just 100 are subtracted. An entry already hidden is not
    // counted twice.
    if (letter == 'X') {
        DirEntry* e = FileListQueueEntry(session, item);
        if (e != nullptr && !e->hidden) {
            e->hidden = 1;
            if (w.rec->fileCount > 0)
                w.rec->fileCount--;
            w.rec->byteTotal -= std::min(w.rec->byteTotal, e->size);
        }
        return 0;
    }
    // S becomes browse or edit before the directory test below, so that S on a directory opens it
    // as a list too.
    if (letter == 'S')
        letter = VarIsTrue(session, "ZBROWSE") ? 'B' : 'E';
    if (item.isDirectory && (letter == 'E' || letter == 'B')) {
        // The path travels with the posted command: a second folder of the
        // same ENTER must not overwrite the first one's before it opens.
        VarSetValue(session, "ZFLIST.PATH", item.path.c_str());
        CmdPost(session, ("FILELIST NEW " + item.path).c_str());
        return 0;
    }
    if (letter == 'P' && item.isDirectory) {
        MsgOut(session, "Print not allowed on directory.", 0, BEEP_EXCLAMATION);
        return -1;
    }
    int rc = FileLineCmdExec(session, item.path.c_str(), letter);
    // The entry is forgotten after a successful delete, so that clearing the line command
    // afterwards does not write to a removed row.
    if (rc == 0 && letter == 'D')
        FileListQueueEntryGone(item);
    return rc;
}

// Runs every entry of a letter; false at the first failure.
bool RunLetter(Walk& w, char letter, bool (*wanted)(const FileListQueueItem&, const bool*), const bool* answers)
{
    for (FileListQueueItem& item : FileListQueueOf(letter)) {
        // Checked before each entry, because the previous one may have put another list on top or
        // closed this one.
        if (!StillOurs(w.session, w.rec))
            return false;
        // An entry the user declined loses its line command and counts as handled; the loop goes
        // on with the next.
        if (wanted != nullptr && !wanted(item, answers)) {
            ClearLineCmd(w.session, item);
            continue;
        }
        if (letter != 'D' && letter != 'X') {
            if (DirEntry* e = FileListQueueEntry(w.session, item)) {
                w.rec->actionTextsStale = 1;
                SetTopToEntry(w.session, w.rec, e);
            }
        }
        // On failure the line commands of this entry and of those after it are not cleared, so the
        // rows still show what was not done.
        if (RunEntry(w, item, letter) != 0)
            return false;
        if (StillOurs(w.session, w.rec))
            ClearLineCmd(w.session, item);
    }
    return true;
}

// answers[0]: the directories may go; answers[1]: the files may go.
bool DeleteWanted(const FileListQueueItem& item, const bool* answers)
{
    return item.isDirectory ? answers[0] : answers[1];
}

// Without a front end nobody can answer, so the answer is no and nothing is deleted on the
// strength of it.
int Ask(Session* session, const std::string& text)
{
    FrontEnd* fe = session->frontEnd;
    return fe != nullptr ? fe->Ask(session, text.c_str(), CAPTION_3270, ASK_YES_NO) : ANSWER_NO;
}

// Asks at most two questions, one for directories and one for files. With directory OLD and three
// files queued, no to the first and yes to the second gives false and true: OLD stays and the
// files go. Unless the setting is exactly TRUE, both answers are yes without asking.
void ConfirmDeletes(Session* session, bool answers[2])
{
    answers[0] = answers[1] = true;
    if (strcmp(VarGetValue(session, "ZFLIST.CONFIRMDELETE"), "TRUE") != 0)
        return;
    const FileListQueue& q = FileListQueueOf('D');
    int dirs = 0;
    int files = 0;
    const FileListQueueItem* firstDir = nullptr;
    const FileListQueueItem* firstFile = nullptr;
    for (const FileListQueueItem& item : q) {
        if (item.isDirectory) {
            if (dirs++ == 0)
                firstDir = &item;
        } else if (files++ == 0) {
            firstFile = &item;
        }
    }
    char text[MSG_TEXT_MAX + 1];
    // The first item is set whenever its count is at least 1, so the pointer is valid in this
    // branch. With a count of 0 the text is built but not shown.
    if (dirs == 1)
        snprintf(text, sizeof text, "OK to delete directory '%s' and all files within?", firstDir->name.c_str());
    else
        snprintf(text, sizeof text, "OK to delete %d directories and all files within?", dirs);
    if (dirs > 0)
        answers[0] = Ask(session, text) == ANSWER_YES;
    if (files == 1)
        snprintf(text, sizeof text, "OK to delete file '%s'?", firstFile->name.c_str());
    else
        snprintf(text, sizeof text, "OK to delete %d files?", files);
    if (files > 0)
        answers[1] = Ask(session, text) == ANSWER_YES;
}

// Does nothing when another panel has come up above the list, whose cursor must be left alone.
void CursorToCommandField(Session* session)
{
    if (TopIsFileList(session))
        DlmCursorToCommand(SessGetScreen(session));
}

// Steps after the queues are checked; false when a step failed.
bool RunQueues(Walk& w)
{
    Session* session = w.session;
    // CombinationAllowed lets C or M through only alone, so after a launch the steps below find
    // their queues empty.
    for (char letter : {'C', 'M'}) {
        if (FileListQueueOf(letter).empty())
            continue;
        if (DirEntry* e = FileListQueueEntry(session, FileListQueueOf(letter).front()))
            SetTopToEntry(session, w.rec, e);
        if (FileListCopyLaunch(session, w.rec, letter) != 0)
            return false;
    }
    for (char letter : {'I', 'R', 'U'})
        RunSingle(w, letter);
    // The questions come before printing and hiding start, so the user has answered before the
    // longer work begins.
    bool answers[2];
    ConfirmDeletes(session, answers);
    for (char letter : {'P', 'X'}) {
        if (!RunLetter(w, letter, nullptr, nullptr))
            return false;
        CursorToCommandField(session);
    }
    {
        // The deleted entries leave the list together: it is counted and
        // drawn once, not after each of them.
        FileListRemovals removals(session);
        if (!RunLetter(w, 'D', DeleteWanted, answers))
            return false;
    }
    // Browse and edit run after the removals object above has gone out of scope, so the deletions
    // are settled in the list by then.
    for (char letter : {'B', 'E', 'S'})
        if (!RunLetter(w, letter, nullptr, nullptr))
            return false;
    return true;
}

// A command typed in the command field; line commands in the rows wait.
void TypedCommand(Session* session, FileListRec* rec, const std::string& text)
{
    DlmCursorToCommand(SessGetScreen(session));
    std::string command = text;
    // The match is exact: Size is taken as a heading, while SIZE goes to the command processor as
    // typed.
    for (const char* word : kHeadingWords)
        if (text == word)
            command = HeadingSort(rec, text);
    FileListCommand(session, command.c_str());
}

std::string Trimmed(const char* text)
{
    std::string s = text;
    size_t a = s.find_first_not_of(' ');
    if (a == std::string::npos)
        return std::string();
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

} // namespace

// --- The queues ----------------------------------------------------------------------

FileListQueue& FileListQueueOf(char letter)
{
    // The position of the letter is the queue's index, so the third letter gives g_queues[2]. The
    // null character is kept out because strchr would return the position behind the last letter.
    const char* at = letter != '\0' ? strchr(FLIST_QUEUE_LETTERS, letter) : nullptr;
    if (at == nullptr) {
        // Emptied on each request, so nothing put in under an unknown letter is seen by the next
        // caller.
        g_scratch.clear();
        return g_scratch;
    }
    return g_queues[at - FLIST_QUEUE_LETTERS];
}

// With keepCopies the C and M queues are left for the panels that are still to be committed.
void FileListQueuesClear(bool keepCopies)
{
    for (int i = 0; i < FLIST_QUEUE_COUNT; i++) {
        char letter = FLIST_QUEUE_LETTERS[i];
        if (keepCopies && (letter == 'C' || letter == 'M'))
            continue;
        g_queues[i].clear();
    }
}

// Path, name and size are copied, so the item stays usable when the list is rebuilt. The entry
// pointer is good only as long as owner and build match the list on top.
FileListQueueItem FileListQueueItemOf(Session*, FileListRec* rec, DirEntry* entry)
{
    FileListQueueItem item;
    item.path = FullPath(rec, entry);
    item.name = entry->name;
    item.isDirectory = entry->isDirectory != 0;
    item.size = entry->size;
    item.entry = entry;
    item.owner = rec;
    item.build = rec->buildCount;
    return item;
}

DirEntry* FileListQueueEntry(Session* session, FileListQueueItem& item)
{
    FileListRec* rec = FileListStackTop(session);
    if (rec == nullptr || rec->list == nullptr)
        return nullptr;
    // Same list and same build: the stored pointer still holds, including a null one set by
    // FileListQueueEntryGone.
    if (item.owner == rec && item.build == rec->buildCount)
        return item.entry;
    // The list was read again (or another list is on top): the entry is
    // looked up afresh by its path.
    item.entry = FileListFindEntry(session, item.path.c_str());
    // The new stamps are stored even when nothing was found, so a missing path is not searched for
    // again until the next rebuild.
    item.owner = rec;
    item.build = rec->buildCount;
    return item.entry;
}

void FileListQueueEntryGone(FileListQueueItem& item)
{
    item.entry = nullptr;
}

// --- The ENTER ---------------------------------------------------------------------------

void FileListEnter(Session* session)
{
    DlmScreen* screen = SessGetScreen(session);
    if (session == nullptr || screen == nullptr)
        return;
    char buffer[DLM_LINE_SIZE] = "";
    DlmGetCommandField(screen, buffer, sizeof buffer);
    // The field is emptied before the command runs; its text has already been copied to the
    // buffer.
    DlmSetCommandField(screen, "");
    std::string text = Trimmed(buffer);
    PcmdHistoryAdd(session, text.c_str());
    FileListRec* rec = FileListStackTop(session);
    if (rec == nullptr)
        return;
    if (!text.empty()) {
        TypedCommand(session, rec, text);
        return;
    }
    if (rec->list == nullptr)
        return;
    // Has to come before the walk, which looks only at the pending commands of the entries.
    FileListLcmdsRead(session, rec);
    // Drops C and M as well, so entries left over from a copy panel that was abandoned do not mix
    // with the new ones.
    FileListQueuesClear(false);
    Walk w{session, rec};
    QueueList(w, &rec->list->dirs);
    if (!w.stopped)
        QueueList(w, &rec->list->files);
    // Nothing runs until every line command in both lists has been accepted, so a typing error in
    // the last row leaves all files untouched.
    if (!w.stopped && CombinationAllowed(w))
        RunQueues(w);
    // The copy panel may only just have been started, and its commit still needs the C or M queue.
    FileListQueuesClear(true);
    if (StillOurs(session, rec) && TopIsFileList(session)) {
        FileListActionTexts(session);
        FileListRefresh(session);
    }
}

} // namespace r3270
