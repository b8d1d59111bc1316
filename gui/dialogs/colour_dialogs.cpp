// The colourisation dialogs.
#include "gui/dialogs/colour_dialogs.h"

#include <windows.h>
#include <commdlg.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/color_profile.h"
#include "core/fixed_text.h"
#include "core/front_end.h"
#include "core/messages.h"
#include "core/session.h"
#include "core/variables.h"
#include "gui/dialogs/dialog_cache.h"
#include "gui/dialogs/dialog_run.h"
#include "gui/frame/global_cmd.h"
#include "shell/colour_profile_edit.h"
#include "shell/frame_stack.h"
#include "shell/profile_objects.h"
#include "shell/session_windows.h"

namespace {

// Runs each colourisation dialog in two steps: a function fills session variables and shows the
// dialog, and its Reply function reads them back, changes the profile or starts the next dialog
// with a "DIALOG" command. The edited profile lives in g_profile from the choice of Edit in the
// type list until that list is shown again; the word, word-list and field dialogs work on it and
// need ClrEditSet to have run first. g_set and g_setNumber name the word set open inside that
// profile. Changes are made in memory and reach the file through ColorProfileWrite. The palette
// chooser uses none of this state.
constexpr const char* kUnsetSample = "0,2";

// The edited profile and word set; the profile record belongs to the
// editing and is freed when it ends (the list is shown again).
ColorProfile* g_profile = nullptr;
// Points into the sets array of g_profile and owns nothing, so it must be cleared whenever that
// profile is freed.
ColorWordSet* g_set = nullptr;
// Counts from 1, with 0 for no open set. It is kept beside the pointer because the word list is
// reopened by number through ClrWordsOpen.
int g_setNumber = 0;

void Set(Session* session, const std::string& name, const std::string& value)
{
    VarSetValue(session, name.c_str(), value.c_str());
}

std::string Get(Session* session, const std::string& name)
{
    return VarGetValue(session, name.c_str());
}

// Builds a numbered variable name: "ClrWord.FG%d" with 3 gives "ClrWord.FG3". The format must hold
// exactly one %d, and a result over 63 characters is cut.
std::string N(const char* format, int n)
{
    char name[64];
    snprintf(name, sizeof name, format, n);
    return name;
}

// Pops the current entry before the command runs, so that the repeated dialog replaces it and does
// not pile up on top of it.
void Reshow(Session* session, const char* dialog)
{
    DlgStkPop(session);
    GuiRunCommand(session, (std::string("DIALOG ") + dialog).c_str(), 1);
}

// Result 0 means the dialog was answered and goes to the reply function; other results get the
// common handling.
void Finish(Session* session, int result, void (*reply)(Session*))
{
    if (result == 0)
        reply(session);
    else
        DlgResultDefault(session, result);
}

// A popup choice wins over a pushed button, and its first letter in upper case is the action:
// "Delete" gives 'D'. With neither set the result is '\0'. DlgClrType and DlgWords empty the popup
// reply before showing, or an old choice would hide the button.
char ActionLetter(Session* session, const char* prefix)
{
    std::string word = Get(session, std::string(prefix) + ".Popup.Reply");
    if (word.empty())
        word = Get(session, std::string(prefix) + ".BtnPushed");
    return word.empty() ? '\0' : static_cast<char>(toupper(static_cast<unsigned char>(word[0])));
}

std::string Upper(std::string s)
{
    for (char& c : s)
        c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    return s;
}

// Two equal colours mark a group as having no colours, whatever the number: 0,0 is as unset as
// 4,4.
bool PairSet(int32_t fg, int32_t bg)
{
    return fg != bg;
}

// One colour group of CLRWORD: its two fields and its sample variable.
void ShowPair(Session* session, const std::string& fgVar, const std::string& bgVar, const std::string& sample, int32_t fg, int32_t bg,
              bool shown)
{
    // A group that is not shown gets blank fields, not its stored numbers, and its sample falls
    // back to kUnsetSample.
    Set(session, fgVar, shown ? std::to_string(fg) : "");
    Set(session, bgVar, shown ? std::to_string(bg) : "");
    Set(session, sample, shown ? std::to_string(fg) + "," + std::to_string(bg) : kUnsetSample);
}

// The three variables are reset together because freeing the profile also ends the life of the
// word set that g_set points to.
void EditEnd()
{
    ColorProfileFree(g_profile);
    g_profile = nullptr;
    g_set = nullptr;
    g_setNumber = 0;
}

} // namespace

ColorProfile* ClrEditedProfile()
{
    return g_profile;
}

// Takes over ownership of the profile and frees the one held before. The comparison matters:
// setting the current profile again would otherwise free it and then keep the dead pointer. Null
// ends the editing.
void ClrEditSet(ColorProfile* profile)
{
    if (profile != g_profile)
        EditEnd();
    g_profile = profile;
}

// --- CLRTYPE ----------------------------------------------------------------------

void DlgClrType(Session* session)
{
    // Showing the list ends any editing. Changes not yet written are lost, and a pointer obtained
    // earlier from ClrEditedProfile is no longer valid.
    EditEnd();
    std::vector<std::string> rows = ProfileObjectRows(session, CLR_PATH_VAR, CLR_EXTENSION);
    // Dialog lists count from 1 and hold their length in entry 0, so rows[0] goes to
    // ClrType.Type.1.
    for (size_t i = 0; i < rows.size(); i++)
        Set(session, "ClrType.Type." + std::to_string(i + 1), rows[i]);
    Set(session, "ClrType.Type.0", std::to_string(rows.size()));
    Set(session, "ClrType.Type.Select", "1");
    Set(session, "ClrType.Type.Top", "0");
    Set(session, "ClrType.Type.Reply.0", "0");
    Set(session, "ClrType.Popup.Reply", "");
    Set(session, "ClrType.Popup.0", "4");
    Set(session, "ClrType.Popup.1", "Edit");
    Set(session, "ClrType.Popup.2", "Copy");
    Set(session, "ClrType.Popup.3", "Delete");
    Set(session, "ClrType.Popup.4", "Rename");
    Finish(session, DialogRun(session, "clrtype"), DlgClrTypeReply);
}

void DlgClrTypeReply(Session* session)
{
    char letter = ActionLetter(session, "ClrType");
    // Tested before the selection, since a new type needs no selected row.
    if (letter == 'N') {
        GuiRunCommand(session, "DIALOG CLRNEW", 1);
        return;
    }
    if (VarGetInt(session, "ClrType.Type.Reply.0") < 1) {
        MsgOut(session, "Must select color type before requesting operation.", 1, BEEP_ASTERISK);
        Reshow(session, "CLRTYPE");
        return;
    }
    std::string type = Get(session, "ClrType.Type.Reply.1");
    // The list mixes folder headings with type names; a heading names no type, so it is turned
    // away before any action can use it as one.
    if (ProfileObjectIsHeading(type.c_str())) {
        MsgOut(session, "Not allowed to select PATH marker.", 1, BEEP_ASTERISK);
        Reshow(session, "CLRTYPE");
        return;
    }
    switch (letter) {
    case 'C':
        Set(session, "ZCOPYOBJ.TITLE", "Copy Program Source Colorization");
        Set(session, "COPYOBJ.FROM", type);
        Set(session, "COPYOBJ.TO", "");
        GuiRunCommand(session, "DIALOG COPYOBJ", 1);
        return;
    case 'D':
        ProfileObjectDelete(session, CLR_PATH_VAR, type.c_str(), CLR_EXTENSION);
        Reshow(session, "CLRTYPE");
        return;
    case 'E': {
        // On null the list simply comes back. Otherwise ClrEditSet takes ownership at once, before
        // the dialog command starts a function that reads g_profile.
        ColorProfile* profile = ColorProfileRead(session, type.c_str());
        if (profile == nullptr) {
            Reshow(session, "CLRTYPE");
            return;
        }
        ClrEditSet(profile);
        // The dialog depends on the profile's content, which is why the profile has to be read
        // before the dialog can be named.
        GuiRunCommand(session, (std::string("DIALOG ") + ClrEditDialogFor(profile)).c_str(), 1);
        return;
    }
    case 'R':
        Set(session, "ZRENAMEOBJ.TITLE", "Rename Program Source Colorization");
        Set(session, "RENAMEOBJ.FROM", type);
        Set(session, "RENAMEOBJ.TO", "");
        GuiRunCommand(session, "DIALOG RENAMEOBJ", 1);
        return;
    default:
        return;
    }
}

// --- CLRNEW, CLRMODE ----------------------------------------------------------------

void DlgClrNew(Session* session)
{
    Set(session, "ClrNew.Type", "");
    Finish(session, DialogRun(session, "clrnew"), DlgClrNewReply);
}

void DlgClrNewReply(Session* session)
{
    std::string type = Get(session, "ClrNew.Type");
    if (type.empty()) {
        MsgOut(session, "Colorization type must be specified.", 1, BEEP_ASTERISK);
        Reshow(session, "CLRNEW");
        return;
    }
    if (ProfileObjectNameCheck(session, "Colorization type", type.c_str(), COLOR_TYPE_MAX) != 0) {
        Reshow(session, "CLRNEW");
        return;
    }
    // The new profile is written and freed on the spot; it does not become the edited one. To edit
    // it the user picks it from the list. When none could be made, nothing is written and the view
    // below still returns.
    if (ColorProfile* profile = ColorProfileNew(session, type.c_str())) {
        ColorProfileWrite(session, profile);
        ColorProfileFree(profile);
    }
    DlgStkResume(session);
}

void DlgClrMode(Session* session)
{
    Finish(session, DialogRun(session, "clrmode"), DlgClrModeReply);
}

void DlgClrModeReply(Session* session)
{
    // Compared in upper case, so the case of the button text in the dialog does not matter, but
    // the words and the three dots must match. Any other button does nothing here.
    std::string button = Upper(Get(session, "ClrMode.BtnPushed"));
    if (button == "EDIT WORD COLORS...")
        GuiRunCommand(session, "DIALOG CLRWORD", 1);
    else if (button == "EDIT FIELD COLORS...")
        GuiRunCommand(session, "DIALOG CLRFIELD", 1);
}

// --- CLRWORD ----------------------------------------------------------------------

void DlgClrWord(Session* session)
{
    ColorProfile* p = g_profile;
    if (p == nullptr)
        return;
    Set(session, "ClrWord.Title", std::string("Word Colorization for type: ") + p->typeName);
    Set(session, "ClrWord.Delimiters", p->delimiters);
    Set(session, "ClrWord.CaseSense", p->caseSense ? "TRUE" : "FALSE");
    bool literal = PairSet(p->literalFg, p->literalBg);
    ShowPair(session, "ClrWord.LiteralFG", "ClrWord.LiteralBG", "ColorLiteral", p->literalFg, p->literalBg, literal);
    bool begEnd = PairSet(p->commentFg, p->commentBg);
    ShowPair(session, "ClrWord.BegEndFG", "ClrWord.BegEndBG", "ColorCommentBegEnd", p->commentFg, p->commentBg,
             begEnd);
    // The comment texts follow their colours: with an unset pair the field stays blank even if the
    // profile still holds a text.
    Set(session, "ClrWord.CommentBegin", begEnd ? p->commentBegin : "");
    Set(session, "ClrWord.CommentEnd", begEnd ? p->commentEnd : "");
    bool toEnd = PairSet(p->toEndFg, p->toEndBg);
    ShowPair(session, "ClrWord.ToEndFG", "ClrWord.ToEndBG", "ColorCommentToEnd", p->toEndFg, p->toEndBg, toEnd);
    Set(session, "ClrWord.CommentToEnd", toEnd ? p->toEnd : "");
    bool colToEnd = PairSet(p->colToEndFg, p->colToEndBg);
    ShowPair(session, "ClrWord.ColToEndFG", "ClrWord.ColToEndBG", "ColorCommentColToEnd", p->colToEndFg,
             p->colToEndBg, colToEnd);
    Set(session, "ClrWord.CommentColToEnd", colToEnd ? p->colToEnd : "");
    Set(session, "ClrWord.CommentColToEndCol", colToEnd ? std::to_string(p->colToEndColumn) : "");
    // Field names run from 1 and the array from 0. Here hasWords decides whether the colours are
    // shown, unlike the groups above, which compare their two colours.
    for (int n = 1; n <= COLOR_SETS_MAX; n++) {
        const ColorWordSet& set = p->sets[n - 1];
        ShowPair(session, N("ClrWord.FG%d", n), N("ClrWord.BG%d", n), N("Color%d", n), set.fg, set.bg,
                 set.hasWords != 0);
    }
    // Done after the variables are filled and before the run, so that a cached dialog from an
    // earlier showing is not used with old values.
    DlgCacheDrop(session, "CLRWORD");
    Finish(session, DialogRun(session, "clrword"), DlgClrWordReply);
}

void DlgClrWordReply(Session* session)
{
    ColorProfile* p = g_profile;
    if (p == nullptr) {
        DlgStkResume(session);
        return;
    }
    std::string button = Upper(Get(session, "ClrWord.BtnPushed"));
    if (button != "OK") {
        // Colours typed in the dialog go into the profile before the word list opens, because
        // ClrWordsOpen refuses a set whose two colours are equal. They stay in memory here; this
        // branch does not write the file.
        if (ClrWordColorsApply(session, p) != 0) {
            Reshow(session, "CLRWORD");
            return;
        }
        // Matches a digit from 1 to 8 followed by three dots: "3..." has four characters and opens
        // set 3.
        if (button.size() == 4 && button[0] >= '1' && button[0] <= '8' && button.compare(1, 3, "...") == 0)
            ClrWordsOpen(session, button[0] - '0');
        else
            Reshow(session, "CLRWORD"); // a button without an action keeps the dialog up
        return;
    }
    // Checked first, while the profile is still untouched. The later steps change it one after
    // another, so a refusal there leaves the earlier changes in memory, though not in the file.
    if (!ClrCommentsFit(session)) {
        Reshow(session, "CLRWORD");
        return;
    }
    TextCopyBounded(p->delimiters, sizeof p->delimiters, Get(session, "ClrWord.Delimiters").c_str());
    p->caseSense = Get(session, "ClrWord.CaseSense") == "TRUE" ? 1 : 0;
    if (ClrWordColorsApply(session, p) != 0) {
        Reshow(session, "CLRWORD");
        return;
    }
    bool columnRefused = false;
    bool ok = ClrCommentsApply(session, p, false, &columnRefused);
    if (!ok) {
        Reshow(session, "CLRWORD");
        return;
    }
    // Reached after the colours and the comments have both been accepted, so a refused entry is
    // not saved from here.
    ColorProfileWrite(session, p);
    DlgStkResume(session);
}

// --- WORDS, WORDNEW ----------------------------------------------------------------

void ClrWordsOpen(Session* session, int setNumber)
{
    // The number is checked before it is used as an index; set 1 is sets[0].
    if (g_profile == nullptr || setNumber < 1 || setNumber > COLOR_SETS_MAX)
        return;
    ColorWordSet* set = &g_profile->sets[setNumber - 1];
    if (set->fg == set->bg) {
        MsgOut(session, "Specify colors before invoking word edit.", 1, BEEP_ASTERISK);
        Reshow(session, "CLRWORD");
        return;
    }
    // Remembered for DlgWordsReply and DlgWordNewReply, which receive just the session. A refused
    // set does not get this far, so the previous choice stays.
    g_set = set;
    g_setNumber = setNumber;
    std::vector<std::string> words = ClrWordList(set);
    for (size_t i = 0; i < words.size(); i++)
        Set(session, "Words.List." + std::to_string(i + 1), words[i]);
    // The count bounds the list: after a set of ten words, a set of four leaves entries 5 to 10 in
    // the variables, but the count says 4.
    Set(session, "Words.List.0", std::to_string(words.size()));
    GuiRunCommand(session, "DIALOG WORDS", 1);
}

void DlgWords(Session* session)
{
    Set(session, "Words.Popup.Reply", "");
    Set(session, "Words.Popup.0", "1");
    Set(session, "Words.Popup.1", "Delete");
    Finish(session, DialogRun(session, "words"), DlgWordsReply);
}

void DlgWordsReply(Session* session)
{
    char letter = ActionLetter(session, "Words");
    if (letter == 'N') {
        Set(session, "WordNew.Word", "");
        GuiRunCommand(session, "DIALOG WORDNEW", 1);
        return;
    }
    // Anything but New or Delete closes the word list, as does a Delete with no open set.
    if (letter != 'D' || g_set == nullptr) {
        DlgStkResume(session);
        return;
    }
    if (VarGetInt(session, "Words.List.Reply.0") < 1) {
        MsgOut(session, "Must select entry to delete.", 1, BEEP_ASTERISK);
    } else if (ClrWordDelete(g_set, Get(session, "Words.List.Reply.1").c_str())) {
        // The file is written when a word was really removed; after a failed delete it stays as it
        // was.
        ColorProfileWrite(session, g_profile);
    }
    // The list is reopened through ClrWordsOpen, not by the dialog command alone, because DlgWords
    // fills just the popup and would show the old words.
    DlgStkPop(session);
    ClrWordsOpen(session, g_setNumber);
}

void DlgWordNew(Session* session)
{
    Finish(session, DialogRun(session, "wordnew"), DlgWordNewReply);
}

void DlgWordNewReply(Session* session)
{
    std::string words = Get(session, "WordNew.Word");
    // Input that is empty or all spaces adds nothing and leads straight back to the list. The
    // profile's own case setting goes along with the words.
    if (g_profile != nullptr && g_set != nullptr && words.find_first_not_of(' ') != std::string::npos) {
        ColorWordsAdd(session, g_profile, g_set, words.c_str(), g_profile->caseSense);
        ColorProfileWrite(session, g_profile);
    }
    DlgStkPop(session);
    ClrWordsOpen(session, g_setNumber);
}

// --- CLRFIELD ----------------------------------------------------------------------

void DlgClrField(Session* session)
{
    ColorProfile* p = g_profile;
    if (p == nullptr)
        return;
    Set(session, "ClrField.Title", std::string("Field Colorization for type: ") + p->typeName);
    // With a fieldCount of 3, rows 1 to 3 show their values and the remaining rows are blanked,
    // which also clears what another type left in these variables.
    for (int n = 1; n <= COLOR_FIELDS_MAX; n++) {
        const ColorField& f = p->fields[n - 1];
        bool shown = n <= p->fieldCount;
        Set(session, N("ClrField.From%d", n), shown ? std::to_string(f.from) : "");
        Set(session, N("ClrField.To%d", n), shown ? std::to_string(f.to) : "");
        Set(session, N("ClrField.FG%d", n), shown ? std::to_string(f.fg) : "");
        Set(session, N("ClrField.BG%d", n), shown ? std::to_string(f.bg) : "");
        Set(session, N("ClrField.Name%d", n), shown ? f.name : "");
        Set(session, N("Color%d", n), shown ? std::to_string(f.fg) + "," + std::to_string(f.bg) : kUnsetSample);
    }
    DlgCacheDrop(session, "CLRFIELD");
    Finish(session, DialogRun(session, "ClrField"), DlgClrFieldReply);
}

void DlgClrFieldReply(Session* session)
{
    if (g_profile == nullptr) {
        DlgStkResume(session);
        return;
    }
    // A refused entry brings the dialog back before the write, so the file keeps its earlier
    // fields.
    if (ClrFieldsApply(session, g_profile) != 0) {
        Reshow(session, "CLRFIELD");
        return;
    }
    ColorProfileWrite(session, g_profile);
    DlgStkResume(session);
}

// --- CLRPALETTE --------------------------------------------------------------------

void DlgClrPalette(Session* session)
{
    COLORREF custom[16];
    // The palette is offered as the chooser's sixteen custom colours. ChooseColorA edits that
    // array in place, so the result is read from there and the single colour picked in the box is
    // ignored.
    for (int i = 0; i < 16; i++)
        custom[i] = static_cast<COLORREF>(SessPaletteColour(session, i));
    CHOOSECOLORA chooser = {};
    chooser.lStructSize = sizeof chooser;
    chooser.hwndOwner = MainWindowOf(session);
    chooser.lpCustColors = custom;
    chooser.Flags = CC_FULLOPEN;
    // False means cancelled or failed, and the palette then stays as it is.
    if (ChooseColorA(&chooser)) {
        unsigned long chosen[16];
        for (int i = 0; i < 16; i++)
            chosen[i] = custom[i];
        ClrPaletteApply(session, chosen, true);
    }
    // The Windows chooser does not run through DialogRun, so a dialog entry is pushed by hand for
    // DlgStkResume to return from.
    DlgStkPush(session, FRAME_DIALOG, "ClrPalette");
    DlgStkResume(session);
}
