// Dialog definitions of ryx3270: the text-mode dialect (a DIALOG header
// block and OBJ blocks placed by screen row and column), the records one
// file turns into, the reader that makes and checks them, and the session's
// cache of what was read.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct Session;
struct KeywordRow;

namespace r3270 {

enum TextDlgType : int32_t {
    TDLG_NONE = 0,
    TDLG_STATIC = 1,
    TDLG_OUTPUT = 2,
    TDLG_INPUT_TEXT = 3,
    TDLG_INPUT_BOOL = 4,
    TDLG_INPUT_NUMBER = 5,
    TDLG_INPUT_CHOICE = 6,
    TDLG_LIST = 7,
    TDLG_BUTTON = 8,
    TDLG_SEPARATOR = 9,
};

constexpr int TDLG_NAME_MAX = 31;
constexpr int TDLG_TITLE_MAX = 95;
constexpr int TDLG_COMMIT_MAX = 31;
constexpr int TDLG_CHOICES_MAX = 9;
constexpr int TDLG_CHOICE_TEXT_MAX = 33;

struct TextDlgChoice {
    std::string number; // "1" .. "9"
    std::string text;
};

struct TextDlgObj {
    int32_t type = TDLG_NONE;
    std::vector<TextDlgChoice> choices;
    int32_t row = 0, col = 0, width = 0;
    int32_t field = 0; // 1, 2, 3 ... for the input objects in file order
    int32_t rangeMin = 0, rangeMax = 0;
    int32_t foreground = 0, background = 0;
    bool showRange = false, password = false, hscroll = false, upcase = false, lowcase = false, sort = false,
         colourGiven = false;
    bool hasPopup = false, hasText = false, hasCommand = false, hasVar = false;
    std::string popup, text, command, var;
};

struct TextDlgDef {
    std::vector<TextDlgObj> objects;
    std::string name;  // upper-cased
    std::string title;
    std::string commitMacro;
};

extern const KeywordRow TextDlgKeywords[];
extern const KeywordRow TextDlgObjKeywords[];

// The session's definitions read so far and the one on the screen.
struct TextDlgCache {
    std::vector<std::unique_ptr<TextDlgDef>> definitions;
    TextDlgDef* current = nullptr;
};
// The session's cache, made on first use.
TextDlgCache& TextDlgCacheOf(Session* session);
// The definition of that name (upper case) in the cache, or null.
TextDlgDef* TextDlgCacheFind(Session* session, const char* name);
// Takes the definition of that name out of the cache (and off current).
void TextDlgCacheDrop(Session* session, const char* name);
// Forgets the session's cache (the session ends).
void TextDlgCacheFree(Session* session);

// Reads <name>.dlg along ZPATH.DIALOGS and checks it; the accepted
// definition is appended to the cache and returned. Null after the failure
// was shown, or without a message for a file with no DIALOG line.
TextDlgDef* DialogRead(Session* session, const char* name);
// The same over the text of a file (lines split at newlines): the test and
// lint entry.
TextDlgDef* DialogReadText(Session* session, const char* name, const std::string& text);

} // namespace r3270
