// Marks, selection and the processing of file-list line commands.
#include "filelist/file_list_lcmd.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "core/front_end.h"
#include "core/memory.h"
#include "core/messages.h"
#include "core/platform.h"
#include "core/session.h"
#include "core/variables.h"
#include "filelist/file_list_cmd.h"
#include "filelist/file_list_removals.h"
#include "filelist/file_ops.h"

namespace {

constexpr const char* kCaption = "RYX/QF";

DirEntry* FirstOf(const ListHead* head)
{
    return static_cast<DirEntry*>(SListNext(head));
}

DirEntry* NextOf(const DirEntry* e)
{
    return static_cast<DirEntry*>(ListNext(e));
}

// With no front end the answer counts as no, so a delete that needs confirming does not happen
// when nobody can be asked.
bool Ask(Session* session, const std::string& text)
{
    FrontEnd* fe = session->frontEnd;
    return fe != nullptr && fe->Ask(session, text.c_str(), kCaption, ASK_YES_NO) == ANSWER_YES;
}

// Matches by entry address, not by name, and gives null when the entry carries no mark.
FileListMark* FindMark(FileListRec* rec, const DirEntry* entry)
{
    for (auto* m = static_cast<FileListMark*>(SListNext(&rec->marks)); m != nullptr;
         m = static_cast<FileListMark*>(SListNext(m)))
        if (m->entry == entry)
            return m;
    return nullptr;
}

// Frees only the mark record. The entry's pendingCommand keeps its text, so a caller that is
// finished with the command must blank it itself.
void RemoveMark(FileListRec* rec, FileListMark* mark)
{
    SListRemove(&rec->marks, mark);
    MemFree(mark);
}

void FocusFirstRow(Session* session, FileListRec* rec)
{
    const FileListWindowOps* ops = FileListWindowOpsGet();
    if (ops != nullptr && ops->focusRow != nullptr)
        ops->focusRow(session, rec, 0);
}

// The entry after e in row order: after the last directory the walk goes
// on with the first file.
DirEntry* RowOrderNext(FileListRec* rec, DirEntry* e)
{
    DirEntry* next = NextOf(e);
    if (next == nullptr && e->isDirectory)
        next = FirstOf(&rec->list->files);
    return next;
}

// An entry with its own folderPath uses that, any other the folder of the list. No separator is
// put between folder and name, so the folder text has to end with one already.
std::string FullPath(const FileListRec* rec, const DirEntry* e)
{
    return std::string(e->folderPath != nullptr ? e->folderPath : rec->list->folder.text) + e->name;
}

// A mark's text: its entry's pending command.
const char* MarkText(const FileListMark* m)
{
    return m->entry->pendingCommand.text;
}

} // namespace

// --- Marks --------------------------------------------------------------------

void FlistMarkEntry(Session* session, DirEntry* entry, const char* text)
{
    FileListRec* rec = FileListStackTop(session);
    if (rec == nullptr || entry == nullptr)
        return;
    // Dropping the old mark first keeps an entry to one mark at most, and makes an empty text a
    // plain unmark. The entry's pendingCommand is blanked here before text is read, so text must
    // not point into it.
    FileListUnmarkEntry(session, entry);
    if (text == nullptr || text[0] == '\0')
        return;
    entry->pendingCommand.Set(text);
    auto* mark = static_cast<FileListMark*>(MemAlloc(sizeof(FileListMark)));
    if (mark == nullptr)
        return;
    mark->entry = entry;
    // Marks are appended in the order they are made, which need not be row order;
    // FileListMarksInListOrder sorts that out before a run.
    SListAppend(&rec->marks, mark);
}

void FileListUnmarkEntry(Session* session, DirEntry* entry)
{
    FileListRec* rec = FileListStackTop(session);
    if (rec == nullptr || entry == nullptr)
        return;
    entry->pendingCommand.Set("");
    if (FileListMark* mark = FindMark(rec, entry))
        RemoveMark(rec, mark);
}

// Blanks the command of each marked entry as its mark goes, so the entries must still exist when
// this is called.
void FileListMarksClear(FileListRec* rec)
{
    while (auto* mark = static_cast<FileListMark*>(SListPop(&rec->marks))) {
        mark->entry->pendingCommand.Set("");
        MemFree(mark);
    }
}

// Empties the mark list and builds it again by walking directories, then files. RunBlock depends
// on this order, because it takes the next mark as the end of its block: DD typed on row 9 and
// then on row 4 comes out as 4, 9. A mark whose entry is no longer in the list drops out, as the
// old entry pointers are only compared and never followed.
void FileListMarksInListOrder(Session* session, FileListRec* rec)
{
    if (rec == nullptr || rec->list == nullptr)
        return;
    std::vector<DirEntry*> marked;
    while (auto* mark = static_cast<FileListMark*>(SListPop(&rec->marks))) {
        marked.push_back(mark->entry);
        MemFree(mark);
    }
    auto append = [&](DirEntry* e) {
        // The pending text is tested first, so entries without a command skip the search through
        // the marked ones.
        if (e->pendingCommand.empty() || std::find(marked.begin(), marked.end(), e) == marked.end())
            return;
        auto* mark = static_cast<FileListMark*>(MemAlloc(sizeof(FileListMark)));
        if (mark != nullptr) {
            mark->entry = e;
            SListAppend(&rec->marks, mark);
        }
    };
    if (marked.empty())
        return;
    for (DirEntry* e = FirstOf(&rec->list->dirs); e != nullptr; e = NextOf(e))
        append(e);
    for (DirEntry* e = FirstOf(&rec->list->files); e != nullptr; e = NextOf(e))
        append(e);
}

// --- Selection ----------------------------------------------------------------

void FileListSelectRow(Session* session, DirEntry* entry)
{
    FileListRec* rec = FileListStackTop(session);
    if (rec == nullptr || entry == nullptr)
        return;
    entry->selected = 1;
    // The flag has to go along with the entry's own mark: range selection and the line command run
    // test it instead of looking through the entries.
    rec->list->selectionPresent = 1;
}

// Extends the selection from an already selected file to the given one, in either direction. With
// nothing selected yet it only selects the entry, which then serves as the anchor for the next
// call. A selected directory refuses the range with a message.
void FileListSelectRange(Session* session, DirEntry* entry)
{
    FileListRec* rec = FileListStackTop(session);
    if (rec == nullptr || entry == nullptr)
        return;
    if (!rec->list->selectionPresent) {
        FileListSelectRow(session, entry);
        return;
    }
    for (DirEntry* d = FirstOf(&rec->list->dirs); d != nullptr; d = NextOf(d)) {
        if (d->selected) {
            MsgOut(session, "Not allowed to select more than one directory.", 1, 1);
            return;
        }
    }
    // The anchor is the first selected file in list order other than the entry. With files A to F,
    // B and D selected and F given, the anchor is B and the range B to F.
    DirEntry* other = nullptr;
    for (DirEntry* f = FirstOf(&rec->list->files); f != nullptr && other == nullptr; f = NextOf(f))
        if (f->selected && f != entry)
            other = f;
    bool inRange = false;
    DirEntry* end = nullptr;
    for (DirEntry* f = FirstOf(&rec->list->files); f != nullptr; f = NextOf(f)) {
        // Whichever of the two files comes first opens the range and the other becomes its end, so
        // B to E is the same range whether B or E was the anchor.
        if (!inRange && (f == entry || f == other)) {
            inRange = true;
            end = other == nullptr ? nullptr : (f == entry ? other : entry);
        }
        // Hidden files inside the range are passed over without being selected, but they do not
        // end it.
        if (inRange && !f->hidden)
            f->selected = 1;
        if (inRange && f == end)
            break;
    }
    rec->list->selectionPresent = 1;
}

void FileListClearSelection(Session* session)
{
    FileListRec* rec = FileListStackTop(session);
    if (rec == nullptr || rec->list == nullptr)
        return;
    // Walks the full lists, not just the visible rows, so hidden entries lose their selection too.
    for (DirEntry* e = FirstOf(&rec->list->dirs); e != nullptr; e = NextOf(e))
        e->selected = 0;
    for (DirEntry* e = FirstOf(&rec->list->files); e != nullptr; e = NextOf(e))
        e->selected = 0;
    rec->list->selectionPresent = 0;
}

// --- Running ------------------------------------------------------------------

int FileListEntryRow(Session* session, const DirEntry* entry)
{
    FileListRec* rec = FileListStackTop(session);
    if (rec == nullptr || rec->list == nullptr)
        return 0;
    int n = 0;
    for (DirEntry* e = FileListFirstVisible(rec); e != nullptr; e = FileListNextVisible(rec, e)) {
        if (e == entry)
            return n <= rec->lastIndex ? n : 0;
        n++;
    }
    return 0;
}

// Runs one command letter on one entry at once. The letter is compared as it stands, so it must be
// upper case. A negative result tells the callers to stop their walk.
int FileListRunLineCmd(Session* session, DirEntry* entry, char letter)
{
    FileListRec* rec = FileListStackTop(session);
    if (rec == nullptr || entry == nullptr)
        return -1;
    // S is settled here as browse or edit, so the tests below only need to know B and E.
    if (letter == 'S')
        letter = VarIsTrue(session, "ZBROWSE") ? 'B' : 'E';
    std::string path = FullPath(rec, entry);
    // The entry's row is found by a walk of the list: only for the letters
    // that bring it to the top, not for each entry of a block to delete.
    if (entry->isDirectory && (letter == 'E' || letter == 'B')) {
        rec->topRow = FileListEntryRow(session, entry);
        // A directory opens as a new file list. The path is put into the variable before the
        // command is started, since the command text itself doesn't carry it.
        VarSetValue(session, "ZFLIST.PATH", path.c_str());
        if (session->frontEnd != nullptr)
            session->frontEnd->RunCommand(session, "FILELIST NEW", 1);
        return 0;
    }
    // strchr also finds the terminating zero of the string, so without the second test a zero
    // letter would count as a known command.
    if (strchr("BCDEIMPRU", letter) != nullptr && letter != '\0') {
        if (letter == 'P' && entry->isDirectory) {
            MsgOut(session, "Print not available for directories.", 1, 1);
            FocusFirstRow(session, rec);
            return -1;
        }
        if (letter != 'D' && letter != 'M' && letter != 'R')
            rec->topRow = FileListEntryRow(session, entry);
        return FileOpDispatch(session, path.c_str(), letter);
    }
    MsgOutFmt(session, 1, 2, "'%c' unknown line command.", letter);
    FocusFirstRow(session, rec);
    return -1;
}

// The common step behind single marks, blocks and the selection. B, E and S are only queued, so
// files and directories open after the other commands are done; RunOpens works the queue off. The
// remaining letters act immediately. A negative result ends the run.
int FileListLineCmdApply(Session* session, FileListRec* rec, DirEntry* entry, std::vector<FileListOpen>* opens,
                         bool confirmed, char letter)
{
    switch (letter) {
    case 'B':
    case 'E':
    case 'S': opens->push_back({entry, letter}); return 0;
    // A delete the user declined returns 0, not an error, so the rest of the walk goes on.
    case 'D': return confirmed ? FileListRunLineCmd(session, entry, letter) : 0;
    // X hides the entry without removing it from the list, and takes it out of the row, entry and
    // byte counts.
    case 'X':
        entry->hidden = 1;
        rec->lastIndex = std::max(rec->lastIndex - 1, 0);
        if (entry->isDirectory) {
            if (rec->dirCount > 0)
                rec->dirCount--;
        } else {
            if (rec->fileCount > 0)
                rec->fileCount--;
            // The subtraction is capped at what is left, so the total stops at 0: with 100 left
            // and an entry of 150, only 100 is taken off.
            if (rec->byteTotal != 0)
                rec->byteTotal -= std::min(rec->byteTotal, entry->size);
        }
        return 0;
    default: return FileListRunLineCmd(session, entry, letter);
    }
}

namespace {

// State shared by the steps of one run. The confirm setting is read once at the start and holds
// for the whole run; opens gathers what RunOpens handles at the end.
struct Processing {
    Session* session;
    FileListRec* rec;
    bool confirm;
    std::vector<FileListOpen> opens;
};

// A doubled letter: its block runs to the next mark of the same text.
// False after an ending error.
bool RunBlock(Processing& p, FileListMark* first)
{
    Session* session = p.session;
    FileListRec* rec = p.rec;
    std::string text = MarkText(first);
    // The very next mark must close the block. DD on row 2, D on row 4 and DD on row 7 is
    // therefore a conflict, while dd and DD do pair up because case is ignored.
    auto* second = static_cast<FileListMark*>(SListNext(first));
    if (second == nullptr) {
        MsgOutFmt(session, 1, 2, "End of block for line command '%s' not found, can not continue.", text.c_str());
        return false;
    }
    if (_stricmp(text.c_str(), MarkText(second)) != 0) {
        MsgOutFmt(session, 1, 2, "Block line command '%s' has conflict, can not continue.", text.c_str());
        return false;
    }
    char letter = static_cast<char>(toupper(static_cast<unsigned char>(text[0])));
    DirEntry* start = first->entry;
    DirEntry* end = second->entry;
    // Both marks go before any command runs, as a command may remove their entries. The two error
    // returns above leave the marks in the list.
    RemoveMark(rec, first);
    RemoveMark(rec, second);
    bool confirmed = true;
    // A block that starts on a directory asks the same block question
    // before anything of it is deleted (its directories ask their own).
    if (letter == 'D' && p.confirm)
        confirmed = Ask(session, "OK to delete all files in DD block?");
    // The entries of a D block leave the list together: it is shown once.
    std::optional<FileListRemovals> removals;
    if (letter == 'D')
        removals.emplace(session);
    // The end entry belongs to the block. Since RowOrderNext passes from the last directory to the
    // first file, a block may start among the directories and end among the files.
    for (DirEntry* e = start; e != nullptr;) {
        // The next entry is taken before the command may remove this one.
        DirEntry* next = e == end ? nullptr : RowOrderNext(rec, e);
        // Cleared before the command runs, because the entry may be gone afterwards. Hidden
        // entries are cleared as well, though no command runs on them.
        e->selected = 0;
        e->pendingCommand.Set("");
        if (!e->hidden && FileListLineCmdApply(session, rec, e, &p.opens, confirmed, letter) < 0)
            return false;
        e = next;
    }
    return true;
}

// Only the first character of the text counts. It is read before the pending command is blanked,
// and the mark is removed before the command runs, so a command that fails doesn't stay marked.
// Directories get no question here.
bool RunSingle(Processing& p, FileListMark* mark)
{
    Session* session = p.session;
    DirEntry* e = mark->entry;
    char letter = static_cast<char>(toupper(static_cast<unsigned char>(MarkText(mark)[0])));
    RemoveMark(p.rec, mark);
    e->pendingCommand.Set("");
    e->selected = 0;
    bool confirmed = true;
    if (letter == 'D' && p.confirm && !e->isDirectory)
        confirmed = Ask(session, std::string("OK to delete ") + e->name + "?");
    return FileListLineCmdApply(session, p.rec, e, &p.opens, confirmed, letter) >= 0;
}

// Takes the first mark each time round. RunSingle and a successful RunBlock remove what they
// handle, and a failure leaves the loop, so it can't keep meeting the same mark.
bool RunMarks(Processing& p)
{
    while (auto* mark = static_cast<FileListMark*>(SListNext(&p.rec->marks))) {
        const char* t = MarkText(mark);
        // Two equal first letters, whatever their case, make a block: dD is one, DX runs as a
        // single D. The tests for zero keep a one-letter text from being read past its end.
        bool ok = t[0] != '\0' && t[1] != '\0' && toupper(static_cast<unsigned char>(t[0])) ==
                                                      toupper(static_cast<unsigned char>(t[1]))
                      ? RunBlock(p, mark)
                      : RunSingle(p, mark);
        if (!ok)
            return false;
    }
    return true;
}

void SelectFirstMessage(Session* session)
{
    MsgOut(session, "You need to select one or more files before applying a popup menu verb.", 1, 1);
}

// Applies the popup's letter to the selected visible entries, or opens them when no popup letter
// is set. A popup letter without a selection only brings a message and still returns true, so
// opens queued by the marks go ahead.
bool RunSelection(Processing& p)
{
    Session* session = p.session;
    FileListRec* rec = p.rec;
    if (!rec->list->selectionPresent) {
        if (rec->popupLineCmd != 0) {
            rec->popupLineCmd = 0;
            SelectFirstMessage(session);
        }
        return true;
    }
    char letter = rec->popupLineCmd;
    // The letter is used up here, so it can't be applied again on the next run.
    rec->popupLineCmd = 0;
    if (letter == 0)
        letter = VarIsTrue(session, "ZBROWSE") ? 'B' : 'E';
    // The entries are gathered before any command runs, as a delete could otherwise take an entry
    // out of the list that is being walked.
    std::vector<DirEntry*> chosen;
    for (DirEntry* e = FirstOf(&rec->list->dirs); e != nullptr; e = NextOf(e))
        if (e->selected && !e->hidden)
            chosen.push_back(e);
    for (DirEntry* e = FirstOf(&rec->list->files); e != nullptr; e = NextOf(e))
        if (e->selected && !e->hidden)
            chosen.push_back(e);
    bool asked = false;
    bool filesConfirmed = true;
    bool ok = true;
    std::optional<FileListRemovals> removals;
    if (letter == 'D')
        removals.emplace(session);
    for (DirEntry* e : chosen) {
        bool confirmed = true;
        if (letter == 'D' && p.confirm && !e->isDirectory) {
            // One question covers all files and comes at the first file reached. With two
            // directories and three files selected it is asked once, at the third entry, and the
            // answer holds for the other two files.
            if (!asked) {
                filesConfirmed = Ask(session, "OK to delete all files in selection?");
                asked = true;
            }
            confirmed = filesConfirmed;
        }
        if (FileListLineCmdApply(session, rec, e, &p.opens, confirmed, letter) < 0) {
            ok = false;
            break;
        }
    }
    // The selection is dropped after an error too, so the same entries are not picked up by the
    // next run.
    FileListClearSelection(session);
    return ok;
}

// Opens the files and the one directory collected; the messages that
// follow the walk go into `later`.
// Runs the queued opens; true when a file opened.
bool RunOpens(Processing& p, std::string* later)
{
    bool dirOpened = false;
    bool fileOpened = false;
    bool fileOpenedOk = false;
    // Any number of files may open, or a single directory. For file, file, directory, both files
    // open and the directory only leaves a message; for directory, file, just the directory opens.
    for (const FileListOpen& o : p.opens) {
        if (o.entry->isDirectory) {
            if (dirOpened || fileOpened) {
                *later = dirOpened ? "Only allowed to open one sub-directory at a time."
                                   : "You can open a sub-directory or file, but not both.";
                break;
            }
            dirOpened = true;
        } else if (dirOpened) {
            *later = "You can open a sub-directory or file, but not both.";
            break;
        } else {
            fileOpened = true;
        }
        // A failed open ends the loop, but files opened before it still count in the result.
        if (FileListRunLineCmd(p.session, o.entry, o.letter) < 0)
            break;
        fileOpenedOk = fileOpenedOk || !o.entry->isDirectory;
    }
    return fileOpenedOk;
}

// ZNEWEDITS opens files in new sessions and ZFLIST.DISMISS asks for the
// list to go once a file opened.
bool DismissWanted(Session* session)
{
    return strcmp(VarGetValue(session, "ZNEWEDITS"), "CreateNewSession") == 0 && VarIsTrue(session, "ZFLIST.DISMISS");
}

// Ends the list that is still on top after its file opened in another
// session, when a task or the FLSTOPEN dialog lies under it: that task
// shows again, and the dialog goes with the list. False when the list
// stays.
bool DismissList(Session* session, FileListRec* rec)
{
    FrontEnd* fe = session->frontEnd;
    // A list that is no longer on top is left alone, since the pop below takes whatever is on top.
    if (fe == nullptr || FileListStackTop(session) != rec)
        return false;
    const char* top = fe->TopFrameKind(session);
    const char* below = fe->PrevFrameKind(session);
    if (top == nullptr || strcmp(top, "filelist") != 0 || below == nullptr)
        return false;
    const char* name = fe->PrevFrameName(session);
    // Kind and name of the frame below are turned into plain flags while the frames still exist,
    // before anything is popped.
    const bool underTask = strcmp(below, "task") == 0;
    const bool underOpenDialog = strcmp(below, "dialog") == 0 && name != nullptr && _stricmp(name, "FLSTOPEN") == 0;
    if (!underTask && !underOpenDialog)
        return false;
    // From here on rec is gone and the caller must not use it when this function returns true. The
    // list goes first, then the dialog under it, and only then is the frame that remains resumed.
    FileListDestroy(FileListStackPop(session));
    if (underOpenDialog)
        fe->FramePop(session);
    fe->FrameResume(session);
    return true;
}

} // namespace

// Runs everything pending on the top list in a fixed order: the marks in row order, then the
// selection, then the queued opens, and last the redraw. An error in the marks skips the selection
// and the opens, and an error in the selection skips the opens; the list is redrawn in both cases
// if it is still on top.
void FileListProcessLineCmds(Session* session)
{
    Processing p{session, FileListStackTop(session), VarIsTrue(session, "ZFLIST.CONFIRMDELETE"), {}};
    // Blanked before any command runs, so values left from an earlier run don't carry over into
    // this one.
    VarSetValue(session, "ZCOPY.OVERWRITE", "");
    VarSetValue(session, "ZCOPY.YESTOALL", "");
    if (p.rec == nullptr || p.rec->list == nullptr)
        return;
    FileListMarksInListOrder(session, p.rec);
    // Reset first, so that when the flag is found set after the run, it was set by one of the
    // commands just done.
    p.rec->refreshOnResume = 0;
    bool ok = RunMarks(p);
    if (ok) {
        ok = RunSelection(p);
    } else if (p.rec->popupLineCmd != 0) {
        // The selection step that would have used up the popup letter is skipped after an error,
        // so the letter is dropped here; otherwise it would act on the next run.
        p.rec->popupLineCmd = 0;
        SelectFirstMessage(session);
    }
    std::string later;
    const bool opened = ok && RunOpens(p, &later);
    FrontEnd* fe = session->frontEnd;
    const char* top = fe != nullptr ? fe->TopFrameKind(session) : nullptr;
    // DismissList is tried last, as it destroys the list when it succeeds. The branches below use
    // p.rec and are reached only when the list was not dismissed.
    if (opened && DismissWanted(session) && DismissList(session, p.rec)) {
        // The list is gone; only the messages of the opens remain to show.
    } else if (FileListStackTop(session) == p.rec && (top == nullptr || strcmp(top, "filelist") == 0)) {
        // A refresh asked for during the run goes through the REFRESH command, but not on a locked
        // list. Otherwise the counts and action texts are brought up to date before the redraw
        // that shows them.
        if (!p.rec->locked && p.rec->refreshOnResume) {
            p.rec->refreshOnResume = 0;
            FileListCommand(session, "REFRESH");
        } else {
            FileListCount(session);
            FileListActionTexts(session);
            FileListRefresh(session);
            FileListMoveRows(session);
            FileListFocusCommand(session);
        }
    }
    // Shown last, after the list has been redrawn or dismissed.
    if (!later.empty())
        MsgOut(session, later.c_str(), 1, 1);
}

// --- Texts --------------------------------------------------------------------

void FileListActionText(const DirEntry* e, char out[8])
{
    char text[16] = "";
    switch (e->action) {
    case ACTION_BROWSED: strcpy(text, "Browsed"); break;
    case ACTION_CHANGED:
        if (e->hitCount > 0)
            snprintf(text, sizeof text, "%dChg", e->hitCount);
        break;
    case ACTION_COPIED: strcpy(text, "Copied"); break;
    case ACTION_CREATED: strcpy(text, "Created"); break;
    case ACTION_DELETED: strcpy(text, "Deleted"); break;
    case ACTION_EDITED: strcpy(text, "Edited"); break;
    case ACTION_FOUND:
        if (e->hitCount == 1)
            strcpy(text, "FindHit");
        else if (e->hitCount > 1)
            snprintf(text, sizeof text, "%dFnd", e->hitCount);
        break;
    case ACTION_INFO: strcpy(text, "Info"); break;
    case ACTION_MOVED: strcpy(text, "Moved"); break;
    case ACTION_PRINTED: strcpy(text, "Printed"); break;
    case ACTION_RENAMED: strcpy(text, "Renamed"); break;
    case ACTION_SEARCHED: strcpy(text, "SrchHit"); break;
    case ACTION_USERCMD: strcpy(text, "UserCmd"); break;
    default: break;
    }
    // Long counts are cut to the width of the column: 9999 changes give 9999Chg, 12345 give
    // 12345Ch.
    text[7] = '\0';
    memcpy(out, text, 8);
}

// Writes the action texts straight into the ready-made property rows of the visible files. It does
// nothing unless actionTextsStale is set, and it clears that flag even when the action column is
// switched off.
void FileListActionTexts(Session* session)
{
    FileListRec* rec = FileListStackTop(session);
    if (rec == nullptr || rec->list == nullptr || !rec->actionTextsStale)
        return;
    rec->actionTextsStale = 0;
    if (!VarIsTrue(session, "ZFLIST.SHOW.FILES") || !VarIsTrue(session, "ZFLIST.INCLUDE.ACTION"))
        return;
    // The action cell starts behind size, date and attributes plus 6 characters. With widths of
    // 10, 16 and 4 that is offset 36, so a row needs at least 43 characters; shorter rows are
    // skipped below to keep the write inside the text.
    int column = rec->sizeWidth + rec->dateWidth + rec->attrWidth + 6;
    for (DirEntry* e = FirstOf(&rec->list->files); e != nullptr; e = NextOf(e)) {
        if (e->hidden || e->propertiesText == nullptr || e->action == ACTION_NONE ||
            e->propertiesLength < column + 7)
            continue;
        char* cell = e->propertiesText + column;
        // The 7 characters are blanked first, so Info written over Renamed leaves no trailing
        // letters. Testing one character is enough for texts written here, as none of them begins
        // with a blank.
        if (cell[0] != ' ')
            memset(cell, ' ', 7);
        char text[8];
        FileListActionText(e, text);
        // Copied without the terminating zero, which would cut the row off in the middle.
        memcpy(cell, text, strlen(text));
    }
}

void FileListRefresh(Session* session)
{
    FileListRedraw(session, true);
    FileListSetVScroll(session);
}

// Finds an entry by folder and name, ignoring case. Gives null for a path without a backslash.
DirEntry* FileListFindEntry(Session* session, const char* fullPath)
{
    FileListRec* rec = FileListStackTop(session);
    if (rec == nullptr || rec->list == nullptr || fullPath == nullptr)
        return nullptr;
    const char* slash = strrchr(fullPath, '\\');
    if (slash == nullptr)
        return nullptr;
    std::string folder(fullPath, static_cast<size_t>(slash - fullPath + 1));
    const char* name = slash + 1;
    bool indexed = false;
    DirEntry* found = FileListRemovalsFind(rec, folder, name, &indexed);
    // When the lookup reports that it was indexed, its answer is final, even a null one, and the
    // walk is saved.
    if (indexed)
        return found;
    // The walk covers visible entries only, so a hidden one is not found this way.
    for (DirEntry* e = FileListFirstVisible(rec); e != nullptr; e = FileListNextVisible(rec, e)) {
        const char* f = e->folderPath != nullptr ? e->folderPath : rec->list->folder.text;
        if (_stricmp(e->name, name) == 0 && _stricmp(f, folder.c_str()) == 0)
            return e;
    }
    return nullptr;
}

namespace {

// Makes a comment rule as long as the text it frames: 10 gives two slashes and 8 dashes. Lengths
// up to 2 give just the slashes.
std::string Rule(size_t length)
{
    return "//" + std::string(length > 2 ? length - 2 : 0, '-');
}

} // namespace

// Writes the visible rows as text between a heading and a line of totals, replacing a file of that
// name. False means there was no list or file name, or that opening or closing the file failed.
bool FileListWriteToFile(Session* session, const char* fileName)
{
    FileListRec* rec = FileListStackTop(session);
    if (rec == nullptr || rec->list == nullptr || fileName == nullptr)
        return false;
    FILE* out = fopen(fileName, "w");
    if (out == nullptr)
        return false;
    fputs("\n", out);
    // A recursive list gets no heading with a single folder; entries that have their own
    // folderPath show it at the end of their row.
    if (!rec->recursive) {
        std::string folder = rec->list->folder.text;
        if (folder.empty() || folder.back() != '\\')
            folder += '\\';
        std::string head = "// File List for: " + folder + rec->list->mask.text;
        fprintf(out, "%s\n%s\n%s\n\n", Rule(head.size()).c_str(), head.c_str(), Rule(head.size()).c_str());
    }
    int width = rec->nameWidth + (rec->extSeparate ? rec->extWidth + 1 : 0);
    for (DirEntry* e = FileListFirstVisible(rec); e != nullptr; e = FileListNextVisible(rec, e)) {
        if (e->propertiesText == nullptr)
            continue;
        std::string name = e->name;
        // Long names are cut to the column: with a width of 12, a name of 15 characters keeps its
        // first 9 and gets three dots.
        if (static_cast<int>(name.size()) > width)
            name = name.substr(0, static_cast<size_t>(std::max(width - 3, 0))) + "...";
        // Pads short names so the properties line up. The maximum matters for widths below 3,
        // where the three dots alone are longer than the column and would be cut.
        name.resize(static_cast<size_t>(std::max<int>(width, static_cast<int>(name.size()))), ' ');
        fprintf(out, "%s  %s%s\n", name.c_str(), e->propertiesText, e->folderPath != nullptr ? e->folderPath : "");
    }
    char dirs[32], files[32], bytes[32];
    // The totals come from the counters kept with the list, not from the rows written, so rows
    // skipped above for lack of a properties text don't lower them.
    NumFormatThousands(dirs, sizeof dirs, rec->dirCount);
    NumFormatThousands(files, sizeof files, rec->fileCount);
    NumFormatThousands(bytes, sizeof bytes, rec->byteTotal);
    std::string total = std::string("// ") + dirs + " directories, " + files + " files, " + bytes + " bytes";
    fprintf(out, "\n%s\n%s\n%s\n", Rule(total.size()).c_str(), total.c_str(), Rule(total.size()).c_str());
    // Closing writes out what is still buffered, so a write that fails only at this point is
    // reported too.
    return fclose(out) == 0;
}
