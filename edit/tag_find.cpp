// TAGFIND. The index is read line by line; the first line with the key and
// the selector's kind gives the file and the search pattern. The pattern
// comes from a file outside the editor, so it reaches a command text only
// in a form that cannot end the quoted string it stands in.
#include "edit/tag_find.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/edit_task.h"
#include "core/fixed_text.h"
#include "core/front_end.h"
#include "core/line_record.h"
#include "core/messages.h"
#include "core/platform.h"
#include "core/session.h"
#include "core/variables.h"
#include "edit/command_processor.h"

namespace {

// The quote characters and the underscore are not in this list, so `my_name` is taken as one word.
constexpr const char* kDelimiters = " `\\~!@#$%^&*()-+={}[]|:;<>,.?/";
constexpr const char* kPatternEnd = "$/;\"";

bool IsDelimiter(char c)
{
    // The control-character test comes first, so a NUL never reaches strchr, which would otherwise
    // match the list's own terminator.
    return static_cast<unsigned char>(c) < 0x20 || c == 0x7F || strchr(kDelimiters, c) != nullptr;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

const char* SkipBlanks(const char* p)
{
    while (IsBlank(*p))
        p++;
    return p;
}

// Copies up to the next blank or TAB; returns where it stopped.
const char* TakeWord(const char* p, char* out, size_t outSize)
{
    // A word too long for the buffer is cut, but reading goes on to its end, so the next field of
    // the line still starts at the right place. The buffer needs room for at least the closing
    // NUL.
    size_t n = 0;
    while (*p != '\0' && !IsBlank(*p) && *p != '\n' && *p != '\r') {
        if (n + 1 < outSize)
            out[n++] = *p;
        p++;
    }
    out[n] = '\0';
    return p;
}

void Popup(Session* session, const char* text) { MsgOut(session, text, 1, BEEP_ASTERISK); }

bool SameFile(const char* a, const char* b)
{
    for (; *a != '\0' && *b != '\0'; a++, b++)
        if (toupper(static_cast<unsigned char>(*a)) != toupper(static_cast<unsigned char>(*b)))
            return false;
    // The loop ends when either name runs out, and the names are equal if both ended there. They
    // are compared as text without regard to case, so two spellings of one path count as different
    // files.
    return *a == *b;
}

// The pattern's bytes as hex digits.
std::string HexDigits(const char* pattern)
{
    std::string hex;
    char digits[3];
    for (const char* p = pattern; *p != '\0'; p++) {
        // The cast keeps a byte of 0x80 and above from being sign-extended, which would print more
        // than the two digits that fit beside the NUL.
        snprintf(digits, sizeof digits, "%02X", static_cast<unsigned char>(*p));
        hex += digits;
    }
    return hex;
}

// The FIND string of the pattern: C'...' as it is, or, when the pattern
// holds a single quote that would end that string, its bytes in hex.
std::string FindString(const char* pattern)
{
    // Pattern `int x` gives C'int x', while `c='a'` gives X'633D276127'.
    if (strchr(pattern, '\'') == nullptr)
        return std::string("C'") + pattern + "'";
    return "X'" + HexDigits(pattern) + "'";
}

// Characters that would end the start-up option's quoting or the pattern's
// own quotes on the new program's command line.
bool PassableOnCommandLine(const char* pattern)
{
    for (const char* p = pattern; *p != '\0'; p++)
        if (*p == '\'' || *p == '"' || static_cast<unsigned char>(*p) < 0x20)
            return false;
    return true;
}

// NoSelector and NoPattern both mean that the key was seen. They differ in whether an entry of the
// wanted kind turned up without usable pattern text.
enum class Lookup { Found, NoKey, NoPattern, NoSelector, NoIndex };

// Reads until the first usable entry and fills `found` on success alone, so the caller must not
// use it after another result. The key must match in case, the selector need not.
Lookup Search(const char* indexPath, const char* key, char selector, TagEntry* found)
{
    FILE* index = PlatFileOpenShared(indexPath, "r");
    if (index == nullptr)
        return Lookup::NoIndex;
    const size_t keyLength = strlen(key);
    bool keySeen = false;
    bool patternMissing = false;
    char line[TAG_LINE_MAX + 2];
    Lookup result = Lookup::NoKey;
    while (fgets(line, sizeof line, index) != nullptr) {
        // The blank after the key stops a prefix from matching: `foo` does not accept a line for
        // `foobar`. Equality over the key's length means the line has at least that many
        // characters, so the index stays inside the string.
        if (strncmp(line, key, keyLength) != 0 || !IsBlank(line[keyLength]))
            continue;
        keySeen = true;
        TagEntry entry;
        if (!TagLineParse(line, &entry))
            continue;
        if (toupper(static_cast<unsigned char>(entry.kind)) != toupper(static_cast<unsigned char>(selector)))
            continue;
        // An empty pattern does not end the search, since a later line with the same key and kind
        // may have one.
        if (!entry.hasPattern) {
            patternMissing = true;
            continue;
        }
        *found = entry;
        result = Lookup::Found;
        break;
    }
    fclose(index);
    if (result == Lookup::Found || !keySeen)
        return result;
    // NoPattern wins over NoSelector when both kinds of line were met, as it is the closer miss.
    return patternMissing ? Lookup::NoPattern : Lookup::NoSelector;
}

// Checks the cursor; the line under it and the 0-based character there.
bool CursorWord(EditTask* task, char* key, size_t keySize)
{
    if (TaskCursorRow(task) < 1 || TaskCursorCol(task) <= TaskPrefixWidth(task)) {
        Popup(task->session, "TAGFIND: cursor must be in data area.");
        return false;
    }
    LineRecord* line = TaskCursorLine(task);
    if (!LineIsData(line)) {
        Popup(task->session, "TAGFIND: cursor must be on text line.");
        return false;
    }
    const int32_t column = TaskCursorDataCol(task);
    // The column counts from 1, so the last character is still accepted; the call below takes it
    // less one as an index.
    if (column > LineGetLength(line)) {
        Popup(task->session, "TAGFIND: cursor beyond end of line.");
        return false;
    }
    TagFindKeyAt(LineGetText(line), LineGetLength(line), column - 1, key, keySize);
    return true;
}

bool Selector(EditTask* task, const char* operand, char* selector)
{
    const char* p = SkipBlanks(operand != nullptr ? operand : "");
    if (*p == '\0') {
        Popup(task->session, "TAGFIND: missing required parameter, correct form:  TAGFIND  selector");
        return false;
    }
    // The selector is a single character: `f` passes, while `fn` and `f x` are both refused as too
    // many parameters.
    if (*SkipBlanks(p + 1) != '\0') {
        Popup(task->session, "TAGFIND: too many parameters, correct form:  TAGFIND  selector");
        return false;
    }
    *selector = *p;
    return true;
}

int ShowInTask(EditTask* task, const TagEntry& entry)
{
    // TOP makes the search begin at the start of the file, not at the cursor.
    const std::string command = "TOP;FIND " + FindString(entry.pattern) + ";RESET;CURSOR";
    EditCommandRun(task->session, command.c_str());
    MsgOut(task->session, "Target key in current file.", 0, BEEP_ASTERISK);
    return 0;
}

int OpenElsewhere(EditTask* task, const TagEntry& entry, const char* action)
{
    // A pattern with a quote (a line holding a string literal) would end
    // the start-up option's quoting: it goes as its bytes in hex, which
    // nothing on the command line can end.
    const std::string find = PassableOnCommandLine(entry.pattern) ? std::string("\"") + entry.pattern + "\""
                                                                  : "X\"" + HexDigits(entry.pattern) + "\"";
    // Just the first letter of the action counts: `browse` and `B` both add /b, and other values
    // open the file without it. For a.c and pattern `int x` the browse text starts /b"a.c" /s'FIND
    // "int x";.ctags
    std::string text = (action[0] == 'b' || action[0] == 'B') ? "/b" : "";
    text += std::string("\"") + entry.file + "\"";
    text += " /s'FIND " + find + ";.ctags;locate .ctags;reset;reset label;cursor'";
    return TagFindLaunch(task->session, text.c_str());
}

} // namespace

void TagFindKeyAt(const char* text, int32_t length, int32_t index, char* key, size_t keySize)
{
    if (key == nullptr || keySize == 0)
        return;
    key[0] = '\0';
    if (text == nullptr || index < 0 || index >= length)
        return;
    // In `x = count+1`, index 6 walks back to 4 and then forward to 9, giving `count`. Index 9,
    // the plus sign, also gives `count`, because the character to its left belongs to a word.
    // Index 2 has delimiters on both sides and leaves the key empty.
    int32_t start = index;
    while (start > 0 && !IsDelimiter(text[start - 1]))
        start--;
    int32_t end = start;
    while (end < length && !IsDelimiter(text[end]) && end - start < TAG_KEY_MAX)
        end++;
    std::string word(text + start, static_cast<size_t>(end - start));
    TextCopyBounded(key, keySize, word.c_str());
}

// Splits a line of the form key, file, /^pattern$/;" and kind letter. The entry is filled as
// parsing goes, so after a false return it may be partly set and must not be used.
bool TagLineParse(const char* line, TagEntry* entry)
{
    if (line == nullptr || entry == nullptr)
        return false;
    *entry = TagEntry{};
    const char* p = TakeWord(line, entry->key, sizeof entry->key);
    if (entry->key[0] == '\0' || !IsBlank(*p))
        return false;
    p = TakeWord(SkipBlanks(p), entry->file, sizeof entry->file);
    if (entry->file[0] == '\0')
        return false;
    // The search starts behind the file name, so slashes in its path are not taken for the
    // pattern's opening one. A line without a pattern part, such as one giving a line number, is
    // refused here.
    const char* slash = strchr(p, '/');
    if (slash == nullptr)
        return false;
    const char* start = slash + 1;
    if (*start == '^')
        start++;
    const char* end = strstr(start, kPatternEnd);
    // The pattern's own text may contain the closing sequence, so an occurrence counts as the end
    // when a blank or TAB follows it; otherwise the next one is tried.
    while (end != nullptr && !IsBlank(end[strlen(kPatternEnd)]))
        end = strstr(end + 1, kPatternEnd);
    if (end == nullptr)
        return false;
    const std::string pattern(start, static_cast<size_t>(end - start));
    TextCopyBounded(entry->pattern, sizeof entry->pattern, pattern.c_str());
    // With `/^$/;"` the line still parses, but this stays false and the search can report the
    // missing pattern separately.
    entry->hasPattern = !pattern.empty();
    p = SkipBlanks(end + strlen(kPatternEnd));
    if (!isalpha(static_cast<unsigned char>(*p)))
        return false;
    entry->kind = *p;
    return true;
}

// Settings, selector and cursor are checked in that order before the index is opened, and each
// refusal shows its own message and returns -1.
int CmdTagFind(EditTask* task, const char* operand)
{
    if (task == nullptr)
        return -1;
    Session* session = task->session;
    const std::string action = VarGetValue(session, "ZCTAGSACTION");
    const std::string indexPath = VarGetValue(session, "ZCTAGSFILE");
    if (action.empty()) {
        Popup(session, "TAGFIND: variable ZCTAGSACTION must be set to 'browse' or 'edit' before using TAGFIND.");
        return -1;
    }
    if (indexPath.empty()) {
        Popup(session, "TAGFIND: variable ZCTAGSFILE must be set to fully qualified name of CTAGS index file "
                       "before using TAGFIND.");
        return -1;
    }
    char selector = '\0';
    if (!Selector(task, operand, &selector))
        return -1;
    char key[TAG_KEY_MAX + 1];
    if (!CursorWord(task, key, sizeof key))
        return -1;
    TagEntry entry;
    switch (Search(indexPath.c_str(), key, selector, &entry)) {
    case Lookup::NoIndex:
        MsgOutFmt(session, 1, BEEP_ASTERISK, "TAGFIND: unable to open CTAGS database '%s'", indexPath.c_str());
        return -1;
    case Lookup::NoKey: MsgOutFmt(session, 1, BEEP_ASTERISK, "TAGFIND: key '%s' not found.", key); return -1;
    case Lookup::NoPattern:
        Popup(session, "TAGFIND: found key but did not find 'exact match' string.");
        return -1;
    case Lookup::NoSelector: Popup(session, "TAGFIND: found key, but did not find selector."); return -1;
    case Lookup::Found: break;
    }
    if (SameFile(entry.file, task->fileName))
        return ShowInTask(task, entry);
    return OpenElsewhere(task, entry, action.c_str());
}

int TagFindLaunch(Session* session, const char* commandText)
{
    if (session == nullptr || session->frontEnd == nullptr)
        return -1;
    FrontEnd* fe = session->frontEnd;
    // The frame pushed here is matched by FrameResume below on success and failure alike, so no
    // return may be added between them.
    fe->FramePush(session, "task", "tagfind");
    char program[PLAT_PATH_MAX] = "";
    PlatProgramPath(program, sizeof program);
    // The program's path is quoted: a folder name with blanks stays one word.
    const std::string line = std::string("\"") + program + "\" " + (commandText != nullptr ? commandText : "");
    const int result = fe->StartProcess(session, line.c_str());
    if (result != 0)
        Popup(session, "TAGFIND: unable launch process for browse/edit of source file.");
    fe->FrameResume(session);
    // Every nonzero start result becomes -1, the same value as for a missing session or front end.
    return result == 0 ? 0 : -1;
}
