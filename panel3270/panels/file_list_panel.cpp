// The file-list panel: its drawing, its rows, its scrolling commands and the
// single-file operations its line commands start.
#include "panel3270/panels/file_list_panel.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/front_end.h"
#include "core/messages.h"
#include "core/platform.h"
#include "core/session.h"
#include "core/variables.h"
#include "filelist/file_list.h"
#include "filelist/file_list_cmd.h"
#include "filelist/file_list_lcmd.h"
#include "filelist/file_list_notes.h"
#include "filelist/file_ops.h"
#include "panel3270/frame/colour_pairs_3270.h"
#include "panel3270/frame/context_3270.h"
#include "panel3270/panels/dialog_panel.h"
#include "panel3270/panels/file_list_copy.h"
#include "panel3270/frame/keyboard_model.h"
#include "panel3270/panels/property_panel_3270.h"
#include "panel3270/frame/screen_model.h"
#include "shell/frame_stack.h"

namespace r3270 {

namespace {

constexpr const char* kHelpRow1 = "Line commands available:  B-browse  C-copy  D-delete  E-edit";
constexpr const char* kHelpRow2 = "I-info  M-move  P-print  R-rename  U-usercmd  X-exclude";

// While null, FileLineCmdExec uses its own switch; once FileLineCmdHookSet stores a function here,
// that function takes over for all letters.
FileLineCmdFn g_exec = nullptr;

DirEntry* FirstOf(const ListHead* head)
{
    return static_cast<DirEntry*>(SListNext(head));
}

DirEntry* NextOf(const DirEntry* e)
{
    return static_cast<DirEntry*>(ListNext(e));
}

std::string Upper(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    return text;
}

std::string TrimRight(std::string text)
{
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

bool IsMultiPath(const FileListRec* rec)
{
    return SListCount(&rec->paths) > 1;
}

// The body starts at screen row 2, and the two help rows and the heading row take its first three
// rows. With 22 body rows the body is rows 2 to 23, and the list gets 19 rows, 5 to 23. A missing
// screen or a very small body gives 0, never a negative count.
int ListRows(DlmScreen* screen)
{
    return screen != nullptr ? std::max(DlmGetBodyRows(screen) - 3, 0) : 0;
}

// --- The core's view operations ------------------------------------------------

int OpsListRows(Session* session, FileListRec*)
{
    return ListRows(SessGetScreen(session));
}

// Repaints only while the file list is the top frame; otherwise the list would be drawn over
// whatever panel covers it.
void OpsRepaint(Session* session, FileListRec*)
{
    if (DlgStkTopIs(session, FRAME_FILELIST))
        FileListPaint(session, 1);
}

void OpsFocusCommand(Session* session, FileListRec*)
{
    if (DlgStkTopIs(session, FRAME_FILELIST))
        DlmCursorToCommand(SessGetScreen(session));
}

// The entries are matched to the fields of FileListWindowOps by position, so a field added or
// moved there must be followed here. A null slot means this panel supplies no operation of its
// own.
constexpr FileListWindowOps kPanelOps = {
    nullptr, nullptr, nullptr, OpsRepaint, nullptr, nullptr, nullptr, OpsFocusCommand, nullptr, nullptr,
    nullptr, nullptr, OpsListRows,
};

// --- Painting -----------------------------------------------------------------

struct Painter {
    Session* session;
    DlmScreen* screen;
    int cols;
    // Holds the first nonzero result of DLMAddObj. From then on Add does nothing and returns that
    // value, so callers can add a whole series of objects and FileListPaint tests once at the end.
    int failed = 0;

    int Add(const char* name, const std::string& text, const char* action, int type, int row, int col, int width,
            int element)
    {
        if (failed != 0)
            return failed;
        // The width is cut to what is left of the line: on 80 columns an object at column 4 gets
        // at most 77.
        width = std::min({width, cols - col + 1, DLM_MAX_WIDTH});
        // An object that starts past the right edge is skipped and does not count as a failure, so
        // headings that do not fit on a narrow screen leave the rest of the panel intact.
        if (width < 1)
            return 0;
        failed = DLMAddObj(screen, name, text.c_str(), action, type, row, col, width, width,
                           ColourElementFg(session, element), ColourElementBg(session, element));
        return failed;
    }
};

// An odd spare blank goes to the right: "Name" in a width of 9 has 5 spare, 2 before and 3 after.
// A word as wide as the width or wider comes back uncut, so callers take the column count from the
// result and not from the width they asked for.
std::string Centred(const char* word, int width)
{
    int len = static_cast<int>(strlen(word));
    if (width <= len)
        return word;
    int before = (width - len) / 2;
    return std::string(static_cast<size_t>(before), ' ') + word +
           std::string(static_cast<size_t>(width - len - before), ' ');
}

struct Heading {
    std::string text;
    const char* command;
};

// Places the headings over the columns that EntryText builds, so the two must change together.
// Both start at column 4 and leave two blanks after the name: with a name width of 20 the name
// fills columns 4 to 23 and the details start at 26.
void PaintHeadings(Painter& p, Session* session, FileListRec* rec)
{
    std::string name = Centred("Name", rec->nameWidth);
    p.Add("FLISTSORTBUTTON", name, "sort name", DLM_BUTTON, 4, 4, static_cast<int>(name.size()),
          DLM_COLOUR_DIALOG_BUTTON);
    int col = static_cast<int>(name.size()) + 6;
    std::string date = "       Date        ";
    if (strcmp(VarGetValue(session, "ZFLIST.FORMAT.DATE"), "USA") != 0)
        date += " ";
    const Heading details[] = {
        {Centred("Size", rec->sizeWidth), "sort size"},
        {date, "sort date"},
        {"Attr", "sort attr"},
        {"Action ", "sort action"},
    };
    // The right end of the current heading, counted from the start of the unscrolled details. A
    // heading is dropped once hOffset reaches that end: with a size width of 10, an offset of 9
    // still shows Size and an offset of 10 drops it. A heading that is only partly scrolled away
    // is painted whole.
    int reach = 0;
    for (const Heading& h : details) {
        reach += static_cast<int>(h.text.size()) + (reach > 0 ? 2 : 0);
        if (rec->hOffset >= reach)
            continue;
        p.Add("FLISTSORTBUTTON", h.text, h.command, DLM_BUTTON, 4, col, static_cast<int>(h.text.size()),
              DLM_COLOUR_DIALOG_BUTTON);
        // Only a painted heading moves the column on, so the first one still visible always stands
        // right after the name, as the shifted details do in the rows.
        col += static_cast<int>(h.text.size()) + 2;
    }
    // The path heading ignores hOffset because EntryText appends the path after the shifted
    // details, without cutting it.
    if (IsMultiPath(rec))
        p.Add("FLISTSORTBUTTON", " Path ", "sort path", DLM_BUTTON, 4, col, 6, DLM_COLOUR_DIALOG_BUTTON);
}

// Builds one row as name, two blanks, details from hOffset on, and the folder for a multi-path
// list. A short name is padded to nameWidth; a longer one is kept whole and pushes the rest of its
// row to the right.
std::string EntryText(const FileListRec* rec, const DirEntry* e)
{
    std::string text = e->shortName != nullptr ? e->shortName : e->name;
    if (static_cast<int>(text.size()) < rec->nameWidth)
        text.resize(static_cast<size_t>(rec->nameWidth), ' ');
    text += "  ";
    std::string detail = e->propertiesText != nullptr ? TrimRight(e->propertiesText) : std::string();
    // The test also protects substr, which throws when the start lies beyond the end of the text.
    // Once the offset has passed the trimmed details, the row shows none of them.
    if (static_cast<size_t>(rec->hOffset) < detail.size())
        text += detail.substr(static_cast<size_t>(rec->hOffset)) + "  ";
    // An entry without a folder of its own shows the folder of the list.
    if (IsMultiPath(rec))
        text += e->folderPath != nullptr ? e->folderPath : rec->list->folder.text;
    return text;
}

std::string Thousands(uint64_t n)
{
    char text[DIRLIST_SIZE_TEXT_MAX + 1];
    NumFormatThousands(text, sizeof text, n);
    return text;
}

// The summary of the STATUS row.
std::string StatusText(const FileListRec* rec)
{
    // An empty list names what was searched instead of showing totals: folder "C:\SRC" and mask
    // "*.cob" give "0 files: C:\SRC\*.cob". The backslash is added only when the folder does not
    // already end in one.
    if (rec->dirCount == 0 && rec->fileCount == 0) {
        std::string folder = rec->list->folder.text;
        if (folder.empty() || folder.back() != '\\')
            folder += '\\';
        return "0 files: " + folder + rec->list->mask.text;
    }
    std::string s;
    // The two counts appear only when the list holds both kinds. With one kind alone, the total in
    // StatusShow already gives the number.
    if (rec->dirCount > 0 && rec->fileCount > 0)
        s = "Dirs " + Thousands(rec->dirCount) + "  Files " + Thousands(rec->fileCount) + "  ";
    if (rec->byteTotal > 0)
        s += "Bytes " + Thousands(rec->byteTotal) + "  ";
    s += std::string("Sort ") + rec->list->sortField.text + " ";
    // A sort order other than A or D adds no direction word.
    if (rec->list->sortOrder == 'A')
        s += "ASCENDING";
    else if (rec->list->sortOrder == 'D')
        s += "DESCENDING";
    return s;
}

void StatusShow(Session* session, FileListRec* rec)
{
    // The summary is stored even when a message keeps it off the screen, so statusText stays
    // current.
    rec->statusText.Set(StatusText(rec).c_str());
    // A message on show has precedence; writing the status now would replace it.
    if (SessGetMsgShown(session))
        return;
    DlmScreen* screen = SessGetScreen(session);
    if (rec->dirCount == 0 && rec->fileCount == 0) {
        DlmSetStatusText(screen, "List is empty");
        return;
    }
    char text[FLIST_STATUS_MAX + 64];
    // topRow counts from 0 and the user sees it from 1: 3 folders and 12 files with topRow 0 read
    // "1 of 15". A summary too long for the buffer is cut by snprintf.
    snprintf(text, sizeof text, "%d of %d (%s)", rec->topRow + 1, static_cast<int>(rec->dirCount + rec->fileCount),
             rec->statusText.text);
    DlmSetStatusText(screen, text);
}

void PaintRows(Painter& p, FileListRec* rec)
{
    // The same limit is used in FileListLcmdsRead, so the rows painted and the rows read back
    // agree.
    int rows = std::min(rec->visibleRows, FLIST_ROWS);
    char name[DLM_NAME_MAX + 1];
    for (int i = 0; i < rows && p.failed == 0; i++) {
        const DirEntry* e = rec->rowEntries[i];
        if (e == nullptr)
            break;
        // The number in the name is the index into rowEntries. FileListLcmdsRead builds the same
        // name to find the field again, so both formats must stay alike.
        snprintf(name, sizeof name, "FLISTLCMD.%d", i);
        std::string lcmd = e->pendingCommand.text;
        // Pads or cuts the pending command to the two columns of the input field. Painting from
        // the entry is what makes a typed command reappear after a scroll.
        lcmd.resize(2, ' ');
        int row = FLIST_FIRST_ROW + i;
        p.Add(name, lcmd, nullptr, DLM_INPUT, row, 1, 2, DLM_COLOUR_DIALOG_INPUT);
        // Column 3 stays free between the input field and the entry; the text from column 4 may
        // run to the last column, 77 columns on a screen of 80.
        p.Add("FLISTENTRY", EntryText(rec, e), nullptr, DLM_STATIC, row, 4, p.cols - 3,
              e->isDirectory ? ELEM_FILELIST_DIR : ELEM_FILELIST_FILE);
    }
}

// --- The scrolling commands ----------------------------------------------------

bool IsNumber(const std::string& s)
{
    // An empty text is not a number. The cast matters because isdigit is undefined for negative
    // char values.
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return isdigit(static_cast<unsigned char>(c)); });
}

int Amount(const std::string& s)
{
    // The limit is applied before the narrowing to int, so "5000000000" becomes 1000000000 and
    // does not wrap to some other count.
    return static_cast<int>(std::min<long long>(atoll(s.c_str()), 1000000000));
}

int CursorRow(Session* session)
{
    return DlmGetCursorRow(SessGetScreen(session));
}

// The typed line commands are read into their entries before the list moves. The fields are named
// by row, so reading them after the move would give a command to whichever entry had come to stand
// on that row. The other scrolling helpers keep the same order.
void ScrollDownRows(Session* session, FileListRec* rec, int n)
{
    FileListLcmdsRead(session, rec);
    ::FileListScrollDown(session, n);
}

void ScrollUpRows(Session* session, FileListRec* rec, int n)
{
    FileListLcmdsRead(session, rec);
    ::FileListScrollUp(session, n);
}

void ToTop(Session* session, FileListRec* rec)
{
    FileListLcmdsRead(session, rec);
    ::FileListTopRow(session, 0);
}

void ToBottom(Session* session, FileListRec* rec)
{
    FileListLcmdsRead(session, rec);
    int entries = rec->lastIndex + 1;
    // The last page is kept full: 100 entries on 20 rows give row 80. A list shorter than the
    // panel gives 0. The later comparison with topRow keeps this command from moving the list
    // backwards when it already stands further down, for example at row 90.
    int row = std::max(entries - rec->visibleRows, 0);
    ::FileListTopRow(session, std::max(row, rec->topRow));
}

void PageDown(Session* session, FileListRec* rec)
{
    FileListLcmdsRead(session, rec);
    ::FileListPageDown(session);
}

void PageUp(Session* session, FileListRec* rec)
{
    FileListLcmdsRead(session, rec);
    ::FileListPageUp(session);
}

// A missing or empty operand falls back to ZFLIST.VSCROLL. The result is in upper case because
// Down and Up compare its first letter with capitals.
std::string ScrollAmount(Session* session, const char* operand)
{
    std::string amount = operand != nullptr && operand[0] != '\0' ? operand : VarGetValue(session, "ZFLIST.VSCROLL");
    return Upper(amount);
}

// A number is tried first, then only the first letter decides, so "P", "PAGE" and "page" do the
// same.
void Down(Session* session, FileListRec* rec, const char* operand)
{
    std::string amount = ScrollAmount(session, operand);
    if (IsNumber(amount)) {
        ScrollDownRows(session, rec, Amount(amount));
        return;
    }
    switch (amount.empty() ? '\0' : amount[0]) {
    case 'C': {
        int row = CursorRow(session);
        // Brings the cursor's row to the top: with the first list row at 5 and the cursor on 12,
        // the list moves 7 rows. On the first list row or above it the distance would be zero or
        // less, so a whole page is scrolled instead.
        if (row > FLIST_FIRST_ROW) {
            ScrollDownRows(session, rec, row - FLIST_FIRST_ROW);
            DlmCursorToCommand(SessGetScreen(session));
            return;
        }
        PageDown(session, rec);
        return;
    }
    case 'P': PageDown(session, rec); return;
    // At least one row, so a panel with a single row still moves.
    case 'H': ScrollDownRows(session, rec, std::max(rec->visibleRows / 2, 1)); return;
    case 'M': ToBottom(session, rec); return;
    default: MsgOutFmt(session, 0, BEEP_EXCLAMATION, "DOWN, invalid parameter '%s'.", operand); return;
    }
}

void Up(Session* session, FileListRec* rec, const char* operand)
{
    std::string amount = ScrollAmount(session, operand);
    if (IsNumber(amount)) {
        ScrollUpRows(session, rec, Amount(amount));
        return;
    }
    switch (amount.empty() ? '\0' : amount[0]) {
    case 'C': {
        int row = CursorRow(session);
        if (row >= FLIST_FIRST_ROW) {
            // Takes the cursor's row to the bottom of the panel. With 20 visible rows and the
            // cursor on row 12, the entry has index 7 and moves by 20 - 7 - 1 = 12, to index 19.
            // The first list row counts here too and gives 19 rows, while a cursor above the list
            // scrolls a page.
            int n = rec->visibleRows - (row - FLIST_FIRST_ROW) - 1;
            ScrollUpRows(session, rec, n);
            DlmCursorToCommand(SessGetScreen(session));
            return;
        }
        PageUp(session, rec);
        return;
    }
    case 'P': PageUp(session, rec); return;
    case 'H': ScrollUpRows(session, rec, std::max(rec->visibleRows / 2, 1)); return;
    case 'M': ToTop(session, rec); return;
    default: MsgOutFmt(session, 0, BEEP_EXCLAMATION, "UP, invalid parameter '%s'.", operand); return;
    }
}

// Redraws the list, and with the word X first shows the hidden entries again. The words are all
// checked before any entry is touched, so an unknown one leaves the list as it was.
void Reset(Session* session, FileListRec* rec, const char* operand)
{
    std::string words = Upper(operand != nullptr ? operand : "");
    bool showAll = false;
    size_t pos = 0;
    while ((pos = words.find_first_not_of(' ', pos)) != std::string::npos) {
        size_t end = words.find(' ', pos);
        std::string word = words.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
        if (word != "X") {
            MsgOutFmt(session, 0, BEEP_EXCLAMATION, "RESET, unknown parameter '%s'", word.c_str());
            return;
        }
        showAll = true;
        // After the last word this is npos; the next search from there finds nothing and ends the
        // loop.
        pos = end;
    }
    if (showAll) {
        for (DirEntry* e = FirstOf(&rec->list->dirs); e != nullptr; e = NextOf(e))
            e->hidden = 0;
        for (DirEntry* e = FirstOf(&rec->list->files); e != nullptr; e = NextOf(e))
            e->hidden = 0;
        // The entries that were hidden are formatted and counted again before the redraw below
        // shows them.
        FileListFormatEntries(session, rec);
        FileListCount(session);
    }
    ::FileListRedraw(session, true);
}

void ListToFile(Session* session, const char* operand)
{
    char path[PLAT_PATH_MAX];
    FileListOutputPath(session, operand, path, sizeof path);
    if (!FileListWriteToFile(session, path)) {
        MsgOutFmt(session, 0, BEEP_EXCLAMATION, "Unable to create file %s", path);
        return;
    }
    MsgOutFmt(session, 0, BEEP_NONE, "%s created.", path);
}

// The file-list commands this panel does its own way.
bool PanelCommand(Session* session, const char* word, const char* operand)
{
    // Returning false means the panel did not take the command, either because there is no list or
    // because the word is not one of its own. The words are compared exactly, in upper case.
    FileListRec* rec = FileListStackTop(session);
    if (rec == nullptr || rec->list == nullptr)
        return false;
    if (strcmp(word, "DOWN") == 0)
        Down(session, rec, operand);
    else if (strcmp(word, "UP") == 0)
        Up(session, rec, operand);
    else if (strcmp(word, "TOP") == 0)
        ToTop(session, rec);
    else if (strcmp(word, "LEFT") == 0 || strcmp(word, "RIGHT") == 0) {
        // Read first, because painting refills the input fields from the entries and would lose
        // what is only on the screen.
        FileListLcmdsRead(session, rec);
        word[0] == 'L' ? FileListScrollLeftColumn(session) : FileListScrollRightColumn(session);
    } else if (strcmp(word, "RESET") == 0)
        Reset(session, rec, operand);
    else if (strcmp(word, "LISTTOFILE") == 0)
        ListToFile(session, operand);
    else
        return false;
    return true;
}

// --- Automatic refresh ----------------------------------------------------------

std::string ExtensionOf(const std::string& name)
{
    // Takes what follows the last dot, in upper case: "pay.old.cob" gives "COB". A name without a
    // dot and a name ending in one both give an empty text.
    size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : Upper(name.substr(dot + 1));
}

// The folder of a path as the list keeps it: up to its last backslash, the
// backslash kept.
std::string FolderOf(const std::string& path)
{
    size_t slash = path.rfind('\\');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Decides whether a changed path should appear in the current list. It accepts only a list of a
// single path, and for a file the type mask must have the form "*." plus an extension. With
// "*.cob" and folder C:\SRC, "c:\src\pay.COB" belongs and "C:\SRC\OLD\PAY.COB" does not.
bool PathBelongs(const FileListRec* rec, const std::string& path, bool isDirectory)
{
    if (SListCount(&rec->paths) != 1 || rec->list == nullptr)
        return false;
    std::string name = path.substr(path.rfind('\\') == std::string::npos ? 0 : path.rfind('\\') + 1);
    // A folder is judged only by where it stands; the type mask applies to files.
    if (!isDirectory) {
        std::string type = Upper(rec->typeMasks.text);
        if (type.compare(0, 2, "*.") != 0)
            return false;
        std::string wanted = type.substr(2);
        std::string ext = ExtensionOf(name);
        // The name needs a dot even when the mask is "*.*".
        if (name.find('.') == std::string::npos || (wanted != "*" && wanted != ext))
            return false;
    }
    std::string listed = rec->list->folder.text;
    // FolderOf keeps the last backslash, so the listed folder must end in one before the two are
    // compared.
    if (!listed.empty() && listed.back() != '\\')
        listed += '\\';
    return Upper(FolderOf(path)) == Upper(listed);
}

} // namespace

// --- Set-up ----------------------------------------------------------------------

void FileListPanelInstall()
{
    FileListWindowOpsSet(&kPanelOps);
    FileListCmdOverrideSet(PanelCommand);
    FileListMadeHookSet(FileListAutoRefresh);
    FileListCopyInstall();
}

int FileListCreate(Session* session, int paths)
{
    // On failure nothing is undone here; the clean-up below is for a list that was created but
    // could not be painted.
    if (::FileListCreate(session, paths) != 0)
        return -1;
    if (FileListPaint(session, 1) == 0) {
        DlmCursorToCommand(SessGetScreen(session));
        return 0;
    }
    // The panel could not be drawn: the list goes and the view below shows.
    ::DlgStkPop(session);
    // The record leaves the stack before it is destroyed, so the stack no longer refers to it.
    r3270::FileListDestroy(FileListStackPop(session));
    r3270::DlgStkPush(session, FRAME_DIALOG, "dummy");
    r3270::DlgStkResume(session);
    return -1;
}

void FileListDestroy(FileListRec* rec)
{
    ::FileListDestroy(rec);
}

int FileListPaint(Session* session, int)
{
    FileListRec* rec = FileListStackTop(session);
    DlmScreen* screen = SessGetScreen(session);
    // Nothing to draw counts as success, so callers that test for failure do not undo anything.
    if (rec == nullptr || rec->list == nullptr || screen == nullptr)
        return 0;
    char caption[FLIST_TEXT_MAX + 32];
    FileListCaption(rec, caption, sizeof caption);
    if (IsMultiPath(rec))
        TextCopyBounded(caption, sizeof caption, "File List (multi-path)");
    if (session->frontEnd != nullptr)
        session->frontEnd->SetTitle(session, caption);
    // Sets the row count that the later steps, PaintRows and FileListLcmdsRead rely on, so it
    // comes before them.
    rec->visibleRows = std::min(ListRows(screen), FLIST_ROWS);
    // The panel has no column of its own for extensions.
    rec->extSeparate = 0;
    FileListCalcWidths(session);
    FileListCount(session);
    // The list may have become shorter since the last painting, and topRow must still name one of
    // its entries.
    rec->topRow = std::clamp(rec->topRow, 0, rec->lastIndex);
    ::FileListRedraw(session, false);
    DlmClearBody(screen);
    DlmSetCommandLabel(screen, DLM_COMMAND_LABEL);
    Painter p{session, screen, DlmGetCols(screen)};
    // Lays a blank field over each body row first: with 22 body rows these are rows 2 to 23. The
    // help, headings and entries are added after them.
    for (int row = 2; row <= DlmGetBodyRows(screen) + 1; row++)
        p.Add("FLISTNULLROW", "", nullptr, DLM_STATIC, row, 1, p.cols, DLM_COLOUR_DIALOG_LABEL);
    p.Add("FLISTLCMDSAVAIL.1", kHelpRow1, nullptr, DLM_STATIC, 2, 1, static_cast<int>(strlen(kHelpRow1)),
          DLM_COLOUR_DIALOG_LABEL);
    p.Add("FLISTLCMDSAVAIL.2", kHelpRow2, nullptr, DLM_STATIC, 3, 1, static_cast<int>(strlen(kHelpRow2)),
          DLM_COLOUR_DIALOG_LABEL);
    PaintHeadings(p, session, rec);
    PaintRows(p, rec);
    // When an object was refused, the function leaves before the rows are invalidated and before
    // the status is written.
    if (p.failed != 0)
        return p.failed;
    DlmInvalidateRows(screen, 2, DlmGetBodyRows(screen));
    StatusShow(session, rec);
    return 0;
}

void FileListResize3270(Session* session)
{
    FileListRec* rec = FileListStackTop(session);
    if (rec == nullptr)
        return;
    // The layout is recalculated even while another panel covers the list; only the drawing waits
    // until the list is on top.
    FileListCalcLayout(session);
    if (DlgStkTopIs(session, FRAME_FILELIST)) {
        FileListPaint(session, 1);
        DlmCursorToCommand(SessGetScreen(session));
    }
}

void FileListResume3270(Session* session)
{
    FileListRec* rec = FileListStackTop(session);
    if (rec == nullptr)
        return;
    // A locked list is not read again, since that would drop its filter. Its flag stays set, and
    // the list is only repainted with current action texts.
    if (rec->refreshOnResume && !rec->locked) {
        rec->refreshOnResume = 0;
        FileListCommand(session, "REFRESH");
    } else {
        FileListActionTexts(session);
        FileListPaint(session, 1);
    }
    DlmCursorToCommand(SessGetScreen(session));
}

// Typed commands exist only in the screen fields until this copies them into the entries, so it
// must run before anything repaints or moves the list.
void FileListLcmdsRead(Session* session, FileListRec* rec)
{
    DlmScreen* screen = SessGetScreen(session);
    if (rec == nullptr || screen == nullptr)
        return;
    char name[DLM_NAME_MAX + 1];
    char text[DLM_LINE_SIZE];
    int rows = std::min(rec->visibleRows, FLIST_ROWS);
    for (int i = 0; i < rows; i++) {
        DirEntry* e = rec->rowEntries[i];
        if (e == nullptr)
            continue;
        snprintf(name, sizeof name, "FLISTLCMD.%d", i);
        DlmObject* field = DlmObjectFind(screen, name);
        // A row whose field was not painted keeps the command its entry already has.
        if (field == nullptr)
            continue;
        DlmFieldGetText(screen, field, text, sizeof text);
        // The field replaces the old command even when it is blank, which is how clearing a field
        // withdraws a command. Upper case makes "d" and "D" the same.
        e->pendingCommand.Set(Upper(text).c_str());
    }
}

int FileListRowHit(Session* session, int row)
{
    DlmScreen* screen = SessGetScreen(session);
    if (screen == nullptr)
        return 0;
    // Covers the rows reserved for the list, whether or not an entry stands there: 5 to 23 with 22
    // body rows.
    return row >= FLIST_FIRST_ROW && row <= DlmGetBodyRows(screen) + 1 ? 1 : 0;
}

void FileListPopupCommand(Session* session, const char* item)
{
    DlmScreen* screen = SessGetScreen(session);
    if (screen == nullptr || item == nullptr || item[0] == '\0')
        return;
    DlmObject* field = DlmObjectAt(screen, DlmGetCursorRow(screen), 1);
    // Only an input field is written to, so a cursor outside the entries changes no text. ENTER
    // runs in either case, with whatever else has been typed.
    if (field != nullptr && field->type == DLM_INPUT) {
        char letter[2] = {item[0], '\0'};
        DlmObjectSetText(screen, field, letter);
    }
    FileListEnter(session);
}

bool FileListKeyScrollUp(Session* session, int row)
{
    FileListRec* rec = FileListStackTop(session);
    if (rec == nullptr || rec->list == nullptr || !DlgStkTopIs(session, FRAME_FILELIST))
        return false;
    // Away from the first row, or with nothing above it, false leaves the key to the caller.
    if (row != FLIST_FIRST_ROW || rec->topRow <= 0)
        return false;
    ScrollUpRows(session, rec, 1);
    return true;
}

bool FileListKeyScrollDown(Session* session, int row)
{
    FileListRec* rec = FileListStackTop(session);
    if (rec == nullptr || rec->list == nullptr || !DlgStkTopIs(session, FRAME_FILELIST))
        return false;
    // With 19 visible rows the last one is row 23. Scrolling may go on until the last entry stands
    // alone at the top.
    if (row != FLIST_FIRST_ROW + rec->visibleRows - 1 || rec->topRow >= rec->lastIndex)
        return false;
    ScrollDownRows(session, rec, 1);
    return true;
}

bool FileListAutoRefresh(Session* session, const char* path, int isDirectory)
{
    FileListRec* rec = FileListStackTop(session);
    if (rec == nullptr || path == nullptr || !VarIsTrue(session, "ZFLIST.AUTOREFRESH"))
        return false;
    if (isDirectory && !VarIsTrue(session, "ZFLIST.SHOW.DIRS"))
        return false;
    // A filtered list shows a fixed set of entries: reading it again would
    // drop the filter under the user's hands.
    if (rec->locked || !PathBelongs(rec, path, isDirectory != 0))
        return false;
    FileListCommand(session, "REFRESH");
    // The list has just been read, so a pending refresh would only repeat the work when the panel
    // comes back.
    rec->refreshOnResume = 0;
    // The entry is looked up after the refresh because reading the list frees every earlier entry.
    DirEntry* e = FileListFindEntry(session, path);
    // Still true, since the list was read again even though the path is not in it.
    if (e == nullptr)
        return true;
    e->action = ACTION_CREATED;
    // Marks the action texts as outdated before FileListActionTexts runs, so the new action
    // reaches the row.
    rec->actionTextsStale = 1;
    FileListActionTexts(session);
    // The entry itself, not the first name it begins: a name may hold
    // blanks or a ';' that a LOCATE command line would split.
    const int row = FileListEntryRow(session, e);
    // A negative row means there is no position to move to, and the list stays where it is.
    if (row >= 0)
        ::FileListTopRow(session, std::min(row, rec->lastIndex));
    return true;
}

int FileLineCmdExec(Session* session, const char* path, char letter)
{
    // An installed hook receives every letter, including those the switch below does not know, and
    // its result is returned unchanged.
    if (g_exec != nullptr)
        return g_exec(session, path, letter);
    switch (letter) {
    case 'B': return FileBrowseOpen(session, path);
    case 'D': return FileOpDelete(session, path);
    case 'E': return FileEditOpen(session, path);
    case 'I': return FileInfoLaunch(session, path);
    case 'P': return FileOpPrint(session, path);
    case 'R': return FileRenameLaunch(session, path);
    case 'U': return FileOpUserCmd(session, path);
    default: return -1;
    }
}

void FileLineCmdHookSet(FileLineCmdFn fn)
{
    g_exec = fn;
}

int FileRenameLaunch(Session* session, const char* path)
{
    if (session == nullptr || path == nullptr)
        return -1;
    if (!PlatFileExists(path)) {
        MsgOutFmt(session, 0, BEEP_EXCLAMATION, "%s does not exist.", path);
        return -1;
    }
    if (!PathIsAbsolute(path)) {
        MsgOut(session, "RENAME requires fully qualified file name.", 0, BEEP_EXCLAMATION);
        return -1;
    }
    // The new name starts as the bare file name: C:\SRC\PAY.cob offers PAY.cob. Both variables are
    // set before the panel runs so that it opens with them.
    const char* slash = strrchr(path, '\\');
    VarSetValue(session, "Rename.File.Current", path);
    VarSetValue(session, "Rename.File.New", slash != nullptr ? slash + 1 : path);
    r3270::DialogRun(session, "RENAME");
    // Zero says that the panel was started, not that the file has been renamed.
    return 0;
}

} // namespace r3270
