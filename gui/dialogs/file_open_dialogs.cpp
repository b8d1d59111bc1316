// The file-open and filter dialogs.
#include "gui/dialogs/file_open_dialogs.h"

#include <algorithm>
#include <cstring>

#include "core/front_end.h"
#include "core/messages.h"
#include "core/platform.h"
#include "core/variables.h"
#include "gui/dialogs/dialog_run.h"
#include "gui/dialogs/dialog_vars.h"
#include "gui/frame/global_cmd.h"
#include "shell/frame_stack.h"
#include "shell/option_replies.h"

namespace {

// Indexes in this file count from 0 and the variables from 1: index 0 is ZFILTERS.1 and index 15
// is ZFILTERS.16.
std::string FilterVar(int index)
{
    return "ZFILTERS." + std::to_string(index + 1);
}

std::string Filter(Session* session, int index)
{
    return VarGetValue(session, FilterVar(index).c_str());
}

// Gives a form in which a filter and its padded list row are equal, which FilterOfRow relies on.
std::string WithoutBlanks(const std::string& text)
{
    std::string out;
    for (char c : text)
        if (c != ' ')
            out += c;
    return out;
}

// Gives the last filter that is set, whatever gaps lie before it: with filters at 0 and 3 the
// result is 3. It is -1 when none is set.
int HighIndex(Session* session)
{
    int high = -1;
    for (int i = 0; i < FILTERS_MAX; i++)
        if (!Filter(session, i).empty())
            high = i;
    return high;
}

// Every change of a filter goes through here, so that the persist mark is set along with the
// value, for emptied slots too.
void StoreFilter(Session* session, int index, const std::string& text)
{
    VarSetValue(session, FilterVar(index).c_str(), text.c_str());
    VarSetPersist(session, FilterVar(index).c_str(), 1);
}

} // namespace

// --- FILEOPEN ---------------------------------------------------------------------

std::string FileOpenCommand(Session* session)
{
    // An empty target means the input was refused, and the empty string is passed on so that the
    // reply shows the dialog again.
    const std::string target = FileOpenTarget(session, "NAME may not have wildcard characters, use item OPEN");
    if (target.empty())
        return "";
    return (VarIsTrue(session, "FileOpen.Browse") ? "b " : "e ") + target;
}

void DlgFileOpen(Session* session)
{
    if (session == nullptr)
        return;
    FileOpenShow(session);
    int result = DialogRun(session, "FileOpen");
    if (result == 0)
        DlgFileOpenReply(session);
    else
        DlgResultDefault(session, result);
}

void DlgFileOpenReply(Session* session)
{
    std::string command = FileOpenCommand(session);
    if (command.empty()) {
        DlgShowAgain(session, "FILEOPEN");
        return;
    }
    GlobalCmdRun(session, command.c_str());
}

// --- FILTERS ------------------------------------------------------------------------

std::vector<std::string> FilterRows(Session* session)
{
    // The first pass finds the column of the patterns. The last blank's position is the
    // description's length, so "All files *.*" counts 9; the second pass pads the shorter ones to
    // the greatest length.
    size_t width = 0;
    for (int i = 0; i < FILTERS_MAX; i++) {
        std::string f = Filter(session, i);
        size_t blank = f.rfind(' ');
        if (!f.empty() && blank != std::string::npos)
            width = std::max(width, blank);
    }
    std::vector<std::string> rows;
    for (int i = 0; i < FILTERS_MAX; i++) {
        std::string f = Filter(session, i);
        size_t blank = f.rfind(' ');
        // A filter without a blank has no description to pad and is listed as it is. Empty ones
        // still add a row, so row i always belongs to filter i.
        if (f.empty() || blank == std::string::npos) {
            rows.push_back(f);
            continue;
        }
        std::string description = f.substr(0, blank);
        // The subtraction cannot go below zero: width is the maximum over these same descriptions.
        description.append(width - description.size(), ' ');
        rows.push_back(description + " " + f.substr(blank + 1));
    }
    return rows;
}

int FilterNextSlot(Session* session)
{
    return HighIndex(session) + 1;
}

int FilterOfRow(Session* session, const char* row)
{
    // Padding makes a row differ from its filter, so both are compared without blanks: "C files
    // *.c" and "C files *.c" both become "Cfiles*.c". An empty or null row matches nothing, not
    // even an unused slot, and of equal filters the first one is found.
    std::string wanted = WithoutBlanks(row != nullptr ? row : "");
    for (int i = 0; i < FILTERS_MAX; i++)
        if (!wanted.empty() && WithoutBlanks(Filter(session, i)) == wanted)
            return i;
    return -1;
}

bool FilterIsValid(const std::string& filter)
{
    size_t first = filter.find_first_not_of(' ');
    if (first == std::string::npos)
        return false;
    // Leading blanks are skipped before the separating one is looked for. "All files *.*" has its
    // blank at 3 and a '*' at 10 and passes; "*.*" alone has no blank and fails.
    size_t blank = filter.find(' ', first);
    return blank != std::string::npos && filter.find('*', blank) != std::string::npos;
}

void DlgFilters(Session* session)
{
    if (session == nullptr)
        return;
    int high = HighIndex(session);
    // The value 0 stands both for no filter and for only the first one set, so the replies work
    // out the slot from the filters themselves and not from this variable.
    VarSetInt(session, "ZFILTERS.HIGH.INDEX", high < 0 ? 0 : high);
    std::vector<std::string> rows = FilterRows(session);
    for (size_t i = 0; i < rows.size(); i++)
        VarSetValue(session, ("Filters.List." + std::to_string(i + 1)).c_str(), rows[i].c_str());
    // The count is the full number of slots, with the empty rows included.
    VarSetInt(session, "Filters.List.0", FILTERS_MAX);
    DlgStemSet(session, "Filters.Popup", {"Edit", "Delete"});
    VarSetValue(session, "Filters.Popup.Reply", "");
    int result = DialogRun(session, "filters");
    if (result == 0)
        DlgFiltersReply(session);
    else
        DlgResultDefault(session, result);
}

void DlgFiltersReply(Session* session)
{
    // The popup choice comes before the button; the letters handled are N, E and D, and any other,
    // or none, just leaves the dialog.
    char letter = DlgActionLetter(session, "Filters.Popup.Reply", "Filters.BtnPushed");
    if (letter == 'N') {
        int slot = FilterNextSlot(session);
        if (slot >= FILTERS_MAX) {
            MsgOutFmt(session, 1, BEEP_EXCLAMATION, "Maximum number of filters allowed is %d.", FILTERS_MAX);
            DlgShowAgain(session, "FILTERS");
            return;
        }
        // The 0-based slot travels to the FILTERS2 reply in this variable, because the posted
        // command carries no operand.
        VarSetInt(session, "Filters.Zindex", slot);
        VarSetValue(session, "Filters2.Filter", "");
        DlgPost(session, "DIALOG FILTERS2");
        return;
    }
    if (letter != 'E' && letter != 'D') {
        DlgStkResume(session);
        return;
    }
    // Both refusals leave the index at -1 and share the showing again below. Only the first
    // selected row is used, even when more are selected.
    int index = -1;
    if (VarGetInt(session, "Filters.List.Reply.0") < 1)
        MsgOut(session, "Must select at least one entry.", 1, BEEP_EXCLAMATION);
    else if ((index = FilterOfRow(session, VarGetValue(session, "Filters.List.Reply.1"))) < 0)
        MsgOut(session, "Selected entry is not a ZFILTERS* var", 1, BEEP_EXCLAMATION);
    if (index < 0) {
        DlgShowAgain(session, "FILTERS");
        return;
    }
    if (letter == 'E') {
        VarSetInt(session, "Filters.Zindex", index);
        VarSetValue(session, "Filters2.Filter", Filter(session, index).c_str());
        DlgPost(session, "DIALOG FILTERS2");
        return;
    }
    // Deleting moves the later filters down one slot: for index 2, filter 3 goes into 2 and so on
    // up to 15 into 14, and then slot 15 is emptied. Going upwards matters, since each filter is
    // read before it is overwritten.
    for (int k = index; k < FILTERS_MAX - 1; k++)
        StoreFilter(session, k, Filter(session, k + 1));
    StoreFilter(session, FILTERS_MAX - 1, "");
    DlgShowAgain(session, "FILTERS");
}

void DlgFilters2(Session* session)
{
    if (session == nullptr)
        return;
    int result = DialogRun(session, "filters2");
    if (result == 0)
        DlgFilters2Reply(session);
    else
        DlgResultDefault(session, result);
}

void DlgFilters2Reply(Session* session)
{
    std::string filter = VarGetValue(session, "Filters2.Filter");
    // Blank text leaves without storing, so an existing filter cannot be emptied here; that is
    // what Delete in the list is for.
    if (filter.find_first_not_of(' ') == std::string::npos) {
        DlgStkResume(session);
        return;
    }
    if (!FilterIsValid(filter)) {
        MsgOut(session, "Filter requires file type (e.g. 'All files *.*')", 1, BEEP_EXCLAMATION);
        // Shown again by a direct call, not through the filter list, and Filters2.Filter is left
        // alone, so the user can correct the text just typed.
        DlgStkPop(session);
        DlgFilters2(session);
        return;
    }
    int index = VarGetInt(session, "Filters.Zindex");
    // The slot comes from a variable, so its range is checked before it becomes part of a ZFILTERS
    // name; a value outside 0 to 15 stores nothing.
    if (index >= 0 && index < FILTERS_MAX)
        StoreFilter(session, index, filter);
    DlgStkResume(session);
}
