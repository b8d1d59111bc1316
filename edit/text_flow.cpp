// TF: the paragraph's words are taken out of its lines and laid into new
// lines of at most the width (and never past MaxRecLen).
#include "edit/text_flow.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "core/colorize.h"
#include "core/edit_file.h"
#include "core/edit_task.h"
#include "core/front_end.h"
#include "core/line_record.h"
#include "core/session.h"
#include "core/variables.h"

namespace {

// Re-wraps a paragraph by collecting its words, deleting its lines and inserting newly built ones
// in their place. TextFlow settles width and indentation first, and its refusals come before any
// line is touched. It then walks down from the start line, passing each accepted line through
// SplitWords and deleting it, until a line does not belong to the paragraph. Refill works purely
// on strings and returns the finished lines, which TextFlow inserts before the line where the walk
// stopped.
constexpr int kPopup = 1;

void Refuse(EditTask* task, const char* text)
{
    TaskMessage(task, text, kPopup, BEEP_EXCLAMATION);
}

std::string TextOf(const LineRecord* line)
{
    return line->text != nullptr ? std::string(line->text, static_cast<size_t>(LineGetLength(line))) : "";
}

// A string of blanks gives its full length, which TextFlow uses to recognize a blank line.
int32_t LeadingBlanks(const std::string& s)
{
    const size_t p = s.find_first_not_of(' ');
    return p == std::string::npos ? static_cast<int32_t>(s.size()) : static_cast<int32_t>(p);
}

// The length of a list marker and the blanks after it at the start of the
// text, 0 when the text does not begin with one.
int32_t HangingIndent(const std::string& text)
{
    size_t n = 0;
    if (text.empty())
        return 0;
    const char c = text[0];
    // A bullet may be a run of the same character: "** text" gives 3, two stars and one blank.
    if (c == '*' || c == '-') {
        while (n < text.size() && text[n] == c)
            n++;
    } else if (isdigit(static_cast<unsigned char>(c)) || isalpha(static_cast<unsigned char>(c))) {
        // The marker is all digits or all letters, closed by a period or parenthesis. "12) text"
        // gives 4, while "1a. text" gives 0 because the run of digits stops at the letter.
        const bool digits = isdigit(static_cast<unsigned char>(c)) != 0;
        while (n < text.size() && (digits ? isdigit(static_cast<unsigned char>(text[n]))
                                          : isalpha(static_cast<unsigned char>(text[n]))))
            n++;
        if (n >= text.size() || (text[n] != '.' && text[n] != ')'))
            return 0;
        n++;
    } else {
        return 0;
    }
    if (n >= text.size() || text[n] != ' ')
        return 0;
    while (n < text.size() && text[n] == ' ')
        n++;
    return static_cast<int32_t>(n);
}

// Appends to words, so calls for successive lines build one list for the whole paragraph. Runs of
// blanks between words are lost here; Refill decides the spacing anew.
void SplitWords(const std::string& s, std::vector<std::string>& words)
{
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && s[i] == ' ')
            i++;
        const size_t start = i;
        while (i < s.size() && s[i] != ' ')
            i++;
        if (i > start)
            words.push_back(s.substr(start, i - start));
    }
}

// Looks at the last character laid out so far, so a period followed by a closing quote does not
// count as the end of a sentence.
bool EndsSentence(const std::string& out)
{
    return !out.empty() && (out.back() == '.' || out.back() == '!' || out.back() == '?');
}

// Lays the words out; the finished lines in order.
std::vector<std::string> Refill(const std::vector<std::string>& words, int32_t indent, int32_t hanging, int32_t width,
                                int32_t maxRec, bool twoBlanks)
{
    std::vector<std::string> lines;
    std::string out(static_cast<size_t>(indent), ' ');
    bool hasWord = false;
    bool firstLine = true;
    size_t wordOnLine = 0;
    for (std::string word : words) {
        std::string separator = hasWord ? (twoBlanks && EndsSentence(out) ? "  " : " ") : "";
        // On the first line the text after a list marker starts under the
        // continuation lines' text.
        if (firstLine && hanging > 0 && wordOnLine == 1) {
            // The gap after the marker is rebuilt from the hanging width, since SplitWords dropped
            // it. For "-   text" with indent 0, hanging is 4 and the line holds 1 character, so 3
            // blanks follow.
            const int32_t target = indent + hanging;
            separator.assign(static_cast<size_t>(std::max<int32_t>(target - static_cast<int32_t>(out.size()), 1)),
                             ' ');
        }
        // Tested only when the line already has a word, so a word wider than the width gets a line
        // of its own instead of leaving an empty one before it.
        if (hasWord && static_cast<int32_t>(out.size() + separator.size() + word.size()) > width) {
            lines.push_back(out);
            // The hanging width is added once and then zeroed, so all further lines share one
            // indent: indent 2 and hanging 3 start them after 5 blanks.
            indent += hanging;
            hanging = 0;
            firstLine = false;
            out.assign(static_cast<size_t>(indent), ' ');
            hasWord = false;
            separator.clear();
        }
        // A word too long for a record is cut into pieces that fit.
        while (static_cast<int32_t>(out.size() + separator.size() + word.size()) > maxRec) {
            const int32_t room = maxRec - static_cast<int32_t>(out.size() + separator.size());
            // Words already on the line are written out first, and the long word is tried again on
            // a fresh line before it is cut.
            if (room <= 0 || hasWord) {
                lines.push_back(out);
                // Keeps at least one column free even when the indent reaches the record length;
                // otherwise room would stay at 0 and the loop would not end.
                out.assign(static_cast<size_t>(std::min(indent, maxRec - 1)), ' ');
                hasWord = false;
                separator.clear();
                firstLine = false;
                continue;
            }
            // With maxRec 80, indent 4 and a word of 100 characters, room is 76: the first piece
            // takes 76 and the remaining 24 go on the next line.
            lines.push_back(out + separator + word.substr(0, static_cast<size_t>(room)));
            word.erase(0, static_cast<size_t>(room));
            out.assign(static_cast<size_t>(std::min(indent, maxRec - 1)), ' ');
            separator.clear();
            firstLine = false;
        }
        out += separator + word;
        hasWord = true;
        wordOnLine++;
    }
    if (hasWord)
        lines.push_back(out);
    return lines;
}

// One of these characters at the start of a line's text ends the paragraph above it. The start
// line itself is not tested.
bool FlowStopper(char c)
{
    return c == '<' || c == ':' || c == '.';
}

} // namespace

int TextFlow(EditTask* task, LineRecord* line, int32_t width)
{
    if (task == nullptr || line == nullptr)
        return -1;
    EditFileReadAll(task);
    Session* session = TaskSession(task);
    const bool twoBlanks = session != nullptr && VarIsTrue(session, "ZCHECKFULLSTOP");
    // A screen of 80 columns with a prefix width of 7 gives a width of 72.
    if (width == 0)
        width = (session != nullptr ? SessCols(session) : 80) - TaskPrefixWidth(task) - 1;
    const std::string first = TextOf(line);
    if (first.empty()) {
        TaskSetCursorCol(task, TaskPrefixWidth(task) + 1);
        Refuse(task, "Can not start text flow on empty line.");
        return -1;
    }
    const std::string head = first.substr(0, static_cast<size_t>(std::max(width, 0)));
    if (head.find_first_not_of(' ') == std::string::npos) {
        TaskSetCursorCol(task, TaskPrefixWidth(task) + 1);
        // A line no longer than the width is blank throughout; a longer one may still have text
        // beyond the width, hence the other message.
        Refuse(task, static_cast<int32_t>(first.size()) <= width ? "Can not start text flow on blank line."
                                                                  : "Line is blank up to text flow column, can not flow.");
        return -1;
    }
    const int32_t leading = LeadingBlanks(first);
    const int32_t indent = std::max(leading, TaskLeftBound(task) - 1);
    width = std::min(width, TaskRightBound(task));
    TaskSetLeftColumn(task, 0);
    TaskSetCursorCol(task, TaskPrefixWidth(task) + 1);
    // The text starts left of the left bound, for example at 0 leading blanks with a left bound of
    // 5, which makes indent 4. The lines are left as they are, and this is not reported as a
    // refusal.
    if (leading != indent)
        return 0;
    const int32_t hanging = HangingIndent(first.substr(static_cast<size_t>(indent)));

    std::vector<std::string> words;
    LineRecord* at = line;
    while (at != nullptr && LineIsData(at) && LineGetLength(at) > 0) {
        const std::string text = TextOf(at);
        if (at != line) {
            // Ends the paragraph but not the command: the words gathered above this line are still
            // laid out.
            if (LineHasPrefixCmd(at)) {
                Refuse(task, "TF ended by line with pending line command.");
                break;
            }
            const int32_t blanks = LeadingBlanks(text);
            // A following line must start exactly under the item's text. For "  - one", indent 2
            // and hanging 2 require 4 blanks, so the next item at 2 blanks ends the paragraph.
            if (blanks != indent + hanging || blanks >= static_cast<int32_t>(text.size()) ||
                FlowStopper(text[static_cast<size_t>(blanks)]))
                break;
        }
        SplitWords(text, words);
        // Fetched before the deletion, because the record must not be used to find its neighbour
        // afterwards.
        LineRecord* next = LineBelow(at);
        TaskDeleteLine(task, at, 1, 1, 1);
        at = next;
    }
    LineRecord* insertAt = at != nullptr ? at : TaskLastLine(task);
    const std::vector<std::string> lines = Refill(words, indent, hanging, width, TaskMaxRecLen(task), twoBlanks);
    LineRecord* firstNew = nullptr;
    for (const std::string& text : lines) {
        LineRecord* fresh = LineNew(task, text.data(), static_cast<int32_t>(text.size()));
        if (fresh == nullptr)
            break;
        LineSetType(fresh, LINE_DATA);
        LineSetVisible(fresh, 1);
        TaskInsertLineBefore(task, insertAt, fresh);
        LineColorize(task, fresh);
        if (firstNew == nullptr)
            firstNew = fresh;
    }
    TaskFrameFill(task);
    if (firstNew != nullptr) {
        // Row 0 means the first new line is not in the frame; it becomes the top line and the
        // frame is filled again before the cursor goes to it.
        if (TaskRowOfLine(task, firstNew) == 0) {
            TaskSetTopLine(task, firstNew);
            TaskFrameFill(task);
        }
        TaskSetCursorToLine(task, firstNew);
        TaskSetCursorCol(task, TaskPrefixWidth(task) + 1);
    }
    TaskSetRepaint(task, 1);
    TaskSetCaretPending(task, 1);
    TaskNextChangeGen(task);
    return 0;
}
