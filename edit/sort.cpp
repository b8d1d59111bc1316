// SORT: operands, field checks, groups for later fields, the stable merge
// sort with its progress caption and ESC poll, and writing the texts back.
#include "edit/sort.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/code_pages.h"
#include "core/colorize.h"
#include "core/edit_file.h"
#include "core/edit_task.h"
#include "core/file_profile.h"
#include "core/front_end.h"
#include "core/line_record.h"
#include "core/messages.h"
#include "core/session.h"
#include "core/undo_journal.h"
#include "edit/find_engine.h"
#include "edit/locate.h"

namespace {

constexpr int kTokenMax = 64;
constexpr int kPollEvery = 100;
constexpr int kMaxDots = 80;

enum SortScope : int { kScopeAll = 1, kScopeExcluded = 2, kScopeShown = 3 };

struct SortField {
    int32_t start;
    int32_t end;
    bool ascending;
};

struct SortRequest {
    std::vector<SortField> fields;
    int scope = kScopeAll;
    std::string label1;
    std::string label2;
};

void Refuse(EditTask* task, const std::string& text)
{
    TaskMessage(task, text.c_str(), 1, BEEP_EXCLAMATION);
}

bool IsNumber(const std::string& token)
{
    return !token.empty() && token.size() <= 9 &&
           std::all_of(token.begin(), token.end(), [](char c) { return isdigit(static_cast<unsigned char>(c)); });
}

std::vector<std::string> Tokens(const char* operands)
{
    std::vector<std::string> tokens;
    const char* p = operands != nullptr ? operands : "";
    for (;;) {
        while (*p == ' ')
            p++;
        if (*p == '\0')
            break;
        std::string token;
        while (*p != '\0' && *p != ' ') {
            if (token.size() < kTokenMax)
                token += static_cast<char>(toupper(static_cast<unsigned char>(*p)));
            p++;
        }
        tokens.push_back(token);
    }
    return tokens;
}

// A field as it is added: its columns within the bounds, start not behind end.
bool CheckField(EditTask* task, const SortField& f, int32_t left, int32_t right)
{
    if (f.start < left || f.start > right || f.end < left || f.end > right) {
        Refuse(task, "SORT: column outside bounds");
        return false;
    }
    if (f.end < f.start) {
        Refuse(task, "SORT: start column greater than end column");
        return false;
    }
    return true;
}

bool ParseSort(EditTask* task, const char* operands, SortRequest* request)
{
    const int32_t left = TaskLeftBound(task);
    const int32_t right = TaskRightBound(task);
    const std::vector<std::string> tokens = Tokens(operands);
    bool pendingAscending = true;
    bool lastFieldOpen = false; // the field just added may still take A or D
    for (size_t i = 0; i < tokens.size(); i++) {
        const std::string& t = tokens[i];
        if (IsNumber(t)) {
            SortField f{atoi(t.c_str()), right, pendingAscending};
            if (i + 1 < tokens.size() && IsNumber(tokens[i + 1]))
                f.end = atoi(tokens[++i].c_str());
            if (!CheckField(task, f, left, right))
                return false;
            request->fields.push_back(f);
            pendingAscending = true;
            lastFieldOpen = true;
            continue;
        }
        if (t == "X" || t == "EX" || t == "NX") {
            request->scope = t == "NX" ? kScopeShown : kScopeExcluded;
            lastFieldOpen = false;
            continue;
        }
        if (t[0] == '.') {
            if (request->label1.empty()) {
                request->label1 = t;
            } else if (request->label2.empty()) {
                request->label2 = t;
            } else {
                Refuse(task, "Too many labels.");
                return false;
            }
            lastFieldOpen = false;
            continue;
        }
        if (t[0] == 'A' || t[0] == 'D') {
            const bool ascending = t[0] == 'A';
            if (lastFieldOpen)
                request->fields.back().ascending = ascending;
            else
                pendingAscending = ascending;
            lastFieldOpen = false;
            continue;
        }
        Refuse(task, "SORT: '" + t + "' is not a valid parameter");
        return false;
    }
    // Without a field, one from bound to bound; an A or D given alone is its order.
    if (request->fields.empty())
        request->fields.push_back({left, right, pendingAscending});
    return true;
}

// Fields against the longest line: none may start behind it, none overlap;
// a field that ends behind it is cut.
bool CheckFieldsAgainstText(EditTask* task, SortRequest* request, int32_t longest, int32_t right)
{
    std::vector<bool> used(static_cast<size_t>(std::max(right, 1)) + 1, false);
    for (SortField& f : request->fields) {
        if (f.start > longest) {
            TaskMessageFmt(task, 1, BEEP_EXCLAMATION, "SORT: no text between %d and %d", f.start, f.end);
            return false;
        }
        f.end = std::min(f.end, longest);
        for (int32_t c = f.start; c <= f.end; c++) {
            if (used[static_cast<size_t>(c)]) {
                Refuse(task, "SORT: fields overlap");
                return false;
            }
            used[static_cast<size_t>(c)] = true;
        }
    }
    return true;
}

bool InScope(const LineRecord* line, int scope)
{
    if (!LineIsData(line))
        return false;
    if (scope == kScopeExcluded)
        return !LineIsVisible(line);
    if (scope == kScopeShown)
        return LineIsVisible(line);
    return true;
}

// The state of one run of SORT.
struct SortRun {
    EditTask* task;
    Session* session;
    bool ebcdic;
    int32_t progress = 0;
    int32_t dots = 0;
    bool stopped = false;
};

// Every 100 steps the caption grows by a dot and ESC is looked for.
void Step(SortRun* run)
{
    if (run->stopped || ++run->progress < kPollEvery)
        return;
    run->progress = 0;
    run->dots = run->dots >= kMaxDots ? 1 : run->dots + 1;
    FrontEnd* fe = run->session != nullptr ? run->session->frontEnd : nullptr;
    if (fe == nullptr)
        return;
    fe->SetTitle(run->session, ("Sorting " + std::string(static_cast<size_t>(run->dots), '.')).c_str());
    if (fe->EscapePressed(run->session)) {
        TaskMessage(run->task, "Sort aborted, cancel out of file to restore original order.", 1, BEEP_EXCLAMATION);
        run->stopped = true;
    }
}

// The key of a line: the field's columns, blank beyond the text, in the
// EBCDIC collating order for an EBCDIC file.
std::string KeyOf(const SortRun& run, const LineRecord* line, const SortField& f)
{
    const auto n = static_cast<size_t>(f.end - f.start + 1);
    std::string key(n, ' ');
    const int32_t length = LineGetLength(line);
    for (int32_t c = f.start; c <= f.end && c <= length; c++)
        key[static_cast<size_t>(c - f.start)] = LineGetText(line)[c - 1];
    if (run.ebcdic) {
        auto* bytes = reinterpret_cast<unsigned char*>(key.data());
        const bool pc = TaskCharsetDisplay(run.task) == CHARSET_IBMPC;
        for (size_t i = 0; i < n; i++)
            bytes[i] = pc ? XlatePcToEbcdicTable[bytes[i]] : XlateIsoToEbcdicTable[bytes[i]];
    }
    return key;
}

bool KeyLess(const std::string& a, const std::string& b)
{
    return memcmp(a.data(), b.data(), a.size()) < 0; // bytes compare as unsigned
}

// A stable bottom-up merge sort of the positions by their keys, polling as
// it goes; its time does not depend on the order it is given. False when
// ESC stopped it.
bool StableOrder(SortRun* run, const std::vector<std::string>& keys, std::vector<size_t>* order)
{
    const size_t n = keys.size();
    std::vector<size_t> from(n);
    for (size_t i = 0; i < n; i++)
        from[i] = i;
    std::vector<size_t> to(n);
    for (size_t width = 1; width < n; width *= 2) {
        for (size_t lo = 0; lo < n; lo += 2 * width) {
            const size_t mid = std::min(lo + width, n);
            const size_t hi = std::min(lo + 2 * width, n);
            size_t i = lo, j = mid, k = lo;
            while (i < mid || j < hi) {
                // Equal keys take the left run first: the earlier line stays first.
                if (j >= hi || (i < mid && !KeyLess(keys[from[j]], keys[from[i]])))
                    to[k++] = from[i++];
                else
                    to[k++] = from[j++];
                Step(run);
                if (run->stopped)
                    return false;
            }
        }
        from.swap(to);
    }
    *order = std::move(from);
    return true;
}

struct LineCopy {
    std::string text;
    int32_t length; // before the sort padded it
};

// The lines of one group receive the texts in sorted order; with bounds that
// do not take the whole text, only the columns left..min(right, longest).
void WriteBack(const std::vector<LineRecord*>& lines, const std::vector<size_t>& order,
               bool ascending, const std::vector<int32_t>& ownLength, int32_t left, int32_t right, int32_t longest)
{
    const size_t n = lines.size();
    std::vector<LineCopy> copies(n);
    for (size_t i = 0; i < n; i++)
        copies[i] = {std::string(LineGetText(lines[i]), static_cast<size_t>(LineGetLength(lines[i]))), ownLength[i]};
    const bool whole = left == 1 && longest <= right;
    const int32_t last = std::min(right, longest);
    for (size_t i = 0; i < n; i++) {
        const LineCopy& src = copies[order[ascending ? i : n - 1 - i]];
        LineRecord* line = lines[i];
        char* text = LineGetText(line);
        if (whole) {
            memcpy(text, src.text.data(), src.text.size());
            LineSetLength(line, src.length);
            continue;
        }
        memcpy(text + left - 1, src.text.data() + left - 1, static_cast<size_t>(last - left + 1));
        // Only blanks the padding added go: the line ends where its own text
        // beyond the columns, or the text that came into them, ends.
        const int32_t own = ownLength[i];
        int32_t length = own > last ? own : std::min(own, left - 1);
        if (src.length >= left)
            length = std::max(length, std::min(src.length, last));
        LineSetLength(line, length);
    }
}

// The in-scope lines of first..last, and their lengths before padding.
void Collect(LineRecord* first, LineRecord* last, int scope, std::vector<LineRecord*>* lines)
{
    for (LineRecord* line = first; line != nullptr; line = LineBelow(line)) {
        if (InScope(line, scope))
            lines->push_back(line);
        if (line == last)
            break;
    }
}

bool SameEarlierFields(const LineRecord* a, const LineRecord* b, const std::vector<SortField>& fields, size_t upTo)
{
    for (size_t k = 0; k < upTo; k++) {
        const SortField& f = fields[k];
        if (memcmp(LineGetText(a) + f.start - 1, LineGetText(b) + f.start - 1, static_cast<size_t>(f.end - f.start + 1)) != 0)
            return false;
    }
    return true;
}

// Sorts one field over the lines, group by group; false when stopped.
bool SortByField(SortRun* run, const std::vector<LineRecord*>& lines, std::vector<int32_t>* ownLength,
                const std::vector<SortField>& fields, size_t k, int32_t left, int32_t right, int32_t longest)
{
    const SortField& f = fields[k];
    size_t begin = 0;
    while (begin < lines.size()) {
        size_t end = begin + 1;
        if (k == 0)
            end = lines.size();
        else
            while (end < lines.size() && SameEarlierFields(lines[begin], lines[end], fields, k))
                end++;
        if (end - begin > 1) {
            std::vector<LineRecord*> group(lines.begin() + static_cast<ptrdiff_t>(begin),
                                           lines.begin() + static_cast<ptrdiff_t>(end));
            std::vector<std::string> keys;
            keys.reserve(group.size());
            for (LineRecord* line : group) {
                keys.push_back(KeyOf(*run, line, f));
                Step(run);
                if (run->stopped)
                    return false;
            }
            std::vector<size_t> order;
            if (!StableOrder(run, keys, &order))
                return false;
            std::vector<int32_t> groupLength(ownLength->begin() + static_cast<ptrdiff_t>(begin),
                                             ownLength->begin() + static_cast<ptrdiff_t>(end));
            std::vector<int32_t> moved(group.size());
            const bool whole = left == 1 && longest <= right;
            for (size_t i = 0; i < group.size(); i++)
                moved[i] = groupLength[order[f.ascending ? i : group.size() - 1 - i]];
            // Lines padded to the longest: every text fits every line.
            for (LineRecord* line : group)
                LineSetLength(line, longest);
            WriteBack(group, order, f.ascending, groupLength, left, right, longest);
            // The lengths a later field's write-back starts from.
            for (size_t i = 0; i < group.size(); i++) {
                (*ownLength)[begin + i] = whole ? moved[i] : LineGetLength(group[i]);
                LineSetLength(group[i], longest);
            }
        }
        begin = end;
    }
    return true;
}

// Pads the lines to the longest length with blanks (without marking them
// padded: the sort sets their lengths itself).
bool PadLines(EditTask* task, const std::vector<LineRecord*>& lines, int32_t longest)
{
    for (LineRecord* line : lines) {
        const int32_t length = LineGetLength(line);
        if (length >= longest)
            continue;
        if (!LineReserve(task, line, longest))
            return false;
        memset(LineGetText(line) + length, ' ', static_cast<size_t>(longest - length));
    }
    return true;
}

void RunSort(EditTask* task, const SortRequest& request)
{
    LineRecord* first = TaskFirstLine(task);
    LineRecord* last = TaskLastLine(task);
    if (!request.label1.empty()) {
        first = LabelFindLine(task, request.label1.c_str());
        if (!request.label2.empty())
            last = LabelFindLine(task, request.label2.c_str());
        if (!LineListContains(first, last))
            std::swap(first, last);
    }
    std::vector<LineRecord*> lines;
    Collect(first, last, request.scope, &lines);
    if (lines.size() < 2)
        return;
    const int32_t left = task->sortBoundLeft;
    const int32_t right = task->sortBoundRight;
    const int32_t longest = task->sortLongest;
    std::vector<int32_t> ownLength(lines.size());
    for (size_t i = 0; i < lines.size(); i++)
        ownLength[i] = LineGetLength(lines[i]);
    if (!PadLines(task, lines, longest)) {
        TaskMessage(task, "SORT: not enough memory.", 1, BEEP_EXCLAMATION);
        return;
    }
    for (size_t i = 0; i < lines.size(); i++)
        LineSetLength(lines[i], longest);
    const bool fixed = TaskRecfm(task) == RECFM_FIXED;
    SortRun run{task, TaskSession(task), TaskCharsetFile(task) == CHARSET_EBCDIC};
    for (size_t k = 0; k < request.fields.size(); k++)
        if (!SortByField(&run, lines, &ownLength, request.fields, k, left, right, longest))
            break;
    // A V file loses the blanks the padding added; an F file keeps them.
    for (size_t i = 0; i < lines.size(); i++) {
        if (!fixed)
            LineSetLength(lines[i], ownLength[i]);
        LineColorize(task, lines[i]);
    }
    TaskRenumberRecords(task);
    TaskSetLinesChanged(task, 1);
    task->repaint = 1;
}

} // namespace

int CmdSort(EditTask* task, const char* operands)
{
    if (task == nullptr)
        return 0;
    Session* session = TaskSession(task);
    const bool hex = TaskHexMode(task);
    if (hex)
        TaskHexOff(task);
    // The sort moves every text of this file: its journal is dropped and
    // nothing of the sort is journaled. Only this file's journal goes; the
    // other files of the session keep theirs, and the UNDO switch stays on.
    const bool undo = session != nullptr && SessUndoEnabled(session);
    UndoJournalClose(task);
    EditFileReadAll(task);
    if (task->sortActive) {
        TaskMessage(task, "SORT: already active, try again later.", 1, BEEP_ASTERISK);
    } else {
        task->sortActive = 1;
        task->sortBoundLeft = TaskLeftBound(task);
        task->sortBoundRight = TaskRightBound(task);
        task->sortLongest = TaskLongestDataLine(task);
        SortRequest request;
        bool ok = ParseSort(task, operands, &request);
        if (ok && !request.label1.empty()) {
            for (const std::string* label : {&request.label1, &request.label2}) {
                if (!label->empty() && LabelFindLine(task, label->c_str()) == nullptr) {
                    TaskMessageFmt(task, 1, BEEP_EXCLAMATION, "Label '%s' not found", label->c_str());
                    ok = false;
                    break;
                }
            }
        }
        if (ok)
            ok = CheckFieldsAgainstText(task, &request, task->sortLongest, task->sortBoundRight);
        if (ok)
            RunSort(task, request);
        task->sortActive = 0;
    }
    if (hex) {
        TaskHexOn(task);
        TaskFrameFill(task);
    }
    if (undo)
        UndoJournalOpen(task);
    if (session != nullptr && session->frontEnd != nullptr)
        session->frontEnd->TitleFromTask(session);
    MsgOut(session, "Sort complete.", 0, BEEP_ASTERISK);
    return 0;
}
