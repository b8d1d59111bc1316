// CLRLIST, CLRWORD, CLRWORDS, CLRWORDNEW and CLRFIELD of ryx3270.
#include "panel3270/panels/colourise_panels_3270.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/color_profile.h"
#include "core/fixed_text.h"
#include "core/front_end.h"
#include "core/messages.h"
#include "core/session.h"
#include "core/variables.h"
#include "panel3270/frame/context_3270.h"
#include "panel3270/panels/dialog_panel.h"
#include "panel3270/frame/global_cmd_3270.h"
#include "panel3270/panels/text_dialog_def.h"
#include "shell/colour_profile_edit.h"
#include "shell/command_route.h"
#include "shell/frame_stack.h"
#include "shell/profile_objects.h"

namespace r3270 {

namespace {

// Lists colour profiles, edits one at a time through panel variables and writes it back. A
// launcher copies the profile into session variables and calls DialogRun; the commit reads the
// variables back, changes the profile in memory and calls ColorProfileWrite once the checks pass.
// The panels share g_profile and, for word lists, g_set, which points into that profile. The
// word-list panel therefore has to run before words can be deleted from or added to a set, and
// launching the type list ends the edit. ColourisePanels3270Install hooks launchers and commits up
// by panel name.
inline constexpr const char* kListStem = "ClrList.List";
inline constexpr const char* kWordsStem = "ClrWords.List";
// The pair a panel shows for colours not set: black on light grey.
inline constexpr int kUnsetFg = 0;
inline constexpr int kUnsetBg = 2;

// The edited type and word set. The set is one of the profile's own.
ColorProfile* g_profile = nullptr;
// Points into g_profile->sets, so it dies with the profile. Null until DlgClrWords picks a set.
ColorWordSet* g_set = nullptr;

// Per commit: the walk ended in error, and the panel was already asked for
// again (its frame is popped once, never the one below).
bool g_failed = false;
bool g_reshown = false;

std::string Get(Session* session, const std::string& name)
{
    return VarGetValue(session, name.c_str());
}

void Set(Session* session, const std::string& name, const std::string& value)
{
    VarSetValue(session, name.c_str(), value.c_str());
}

// Builds a numbered variable name: N("ClrWord.FG%d", 3) gives ClrWord.FG3. The format must take
// exactly one int, and snprintf cuts a name beyond 63 characters.
std::string N(const char* format, int n)
{
    char name[64];
    snprintf(name, sizeof name, format, n);
    return name;
}

std::string Trim(const std::string& s)
{
    const size_t a = s.find_first_not_of(' ');
    if (a == std::string::npos)
        return std::string();
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

std::string PairText(int fg, int bg)
{
    return std::to_string(fg) + "," + std::to_string(bg);
}

// Pointers got from ClrEdited3270 or kept in g_set are dead once the profile is freed, so both
// globals go to null in the same step.
void EditEnd()
{
    ColorProfileFree(g_profile);
    g_profile = nullptr;
    g_set = nullptr;
}

void EditSet(ColorProfile* profile)
{
    // Setting the profile that is already being edited must not reach EditEnd, which would free
    // the very object to be kept.
    if (profile == g_profile)
        return;
    EditEnd();
    g_profile = profile;
}

// CLRWORD and CLRFIELD start a new type when none is being edited.
ColorProfile* EditedOrNew(Session* session)
{
    // The new profile belongs to g_profile, so a later call returns the same one and a panel's
    // launcher and commit work on one object.
    if (g_profile == nullptr)
        g_profile = ColorProfileNew(session, CLR_UNNAMED_TYPE);
    return g_profile;
}

void ShowAgainOnce(Session* session, const char* panel)
{
    if (g_reshown)
        return;
    // Both list commits reset this flag before their walk, so two D rows in one commit pop the
    // panel's frame once and post it once.
    g_reshown = true;
    DialogShowAgain(session, panel);
}

void PostObjectPanel(Session* session, const std::string& panel, const char* title, const std::string& row)
{
    // The variables are in place before the command is posted. For COPYOBJ they are
    // ZCOPYOBJ.TITLE, COPYOBJ.FROM and COPYOBJ.TO; the empty TO drops a name left from an earlier
    // use.
    Set(session, "Z" + panel + ".TITLE", title);
    Set(session, panel + ".FROM", row);
    Set(session, panel + ".TO", "");
    CmdPost(session, ("DIALOG " + panel).c_str());
}

// Callback of ListPanelLineCmds: true lets the walk go on to the next marked row, false stops it.
// The entry number leads back to the type name through the list variables.
bool TypeRowAct(Session* session, int entry, char letter)
{
    const std::string row = Get(session, std::string(kListStem) + "." + std::to_string(entry));
    switch (letter) {
    case 'C':
        PostObjectPanel(session, "COPYOBJ", "Copy Program Source Colorization", row);
        return true;
    case 'D':
        ProfileObjectDelete(session, CLR_PATH_VAR, row.c_str(), CLR_EXTENSION);
        ShowAgainOnce(session, "CLRLIST");
        return true;
    case 'E': {
        ColorProfile* profile = ColorProfileRead(session, row.c_str());
        if (profile == nullptr) {
            // Tells DlgClrListCommit that the walk stopped here, where nothing has shown the panel
            // again.
            g_failed = true;
            return false;
        }
        // Must come before the command is posted, because the two editor launchers show whatever
        // g_profile holds.
        EditSet(profile);
        CmdPost(session, ColorProfileHasFields(profile) ? "DIALOG CLRFIELD" : "DIALOG CLRWORD");
        return true;
    }
    case 'R':
        PostObjectPanel(session, "RENAMEOBJ", "Rename Program Source Colorization", row);
        return true;
    default:
        return true;
    }
}

bool WordRowAct(Session* session, int entry, char)
{
    const std::string word = Get(session, std::string(kWordsStem) + "." + std::to_string(entry));
    // The file is written only when ClrWordDelete reports a removal; the panel is shown again
    // either way.
    if (g_set != nullptr && ClrWordDelete(g_set, word.c_str()))
        ColorProfileWrite(session, g_profile);
    ShowAgainOnce(session, "CLRWORDS");
    return true;
}

// The type name typed into CLRWORD or CLRFIELD becomes the file's name:
// letters and digits only, at most seven. False after the message.
bool TypeNameTaken(Session* session, const char* variable)
{
    const std::string name = Trim(Get(session, variable));
    if (ProfileObjectNameCheck(session, "Colorization type", name.c_str(), COLOR_TYPE_MAX) != 0)
        return false;
    // A throwaway profile is made from the typed name and just its typeName is copied, so the
    // edited type gets the name in the form ColorProfileNew gives it. g_profile must be set, which
    // the commits ensure through EditedOrNew.
    ColorProfile* renamed = ColorProfileNew(session, name.c_str());
    if (renamed != nullptr) {
        TextCopyBounded(g_profile->typeName, sizeof g_profile->typeName, renamed->typeName);
        ColorProfileFree(renamed);
    }
    return true;
}

// One colour group of CLRWORD: an unset pair shows 0 and 2.
void ShowPair(Session* session, const char* fgVar, const char* bgVar, const char* sample, int fg, int bg)
{
    // Equal foreground and background mean "not set": 4,4 is shown as 0,2, while 4,2 is shown as
    // it is. The profile itself is not changed here.
    if (fg == bg) {
        fg = kUnsetFg;
        bg = kUnsetBg;
    }
    Set(session, fgVar, std::to_string(fg));
    Set(session, bgVar, std::to_string(bg));
    Set(session, sample, PairText(fg, bg));
}

// The comment text of a group whose colours are set; empty otherwise.
const char* CommentShown(const char* text, int fg, int bg)
{
    return fg != bg ? text : "";
}

// Reads ZWORDSET: blank or 0 gives 1, a number from 1 to COLOR_SETS_MAX gives itself, the rest
// gives -1. The text "3x" gives -1 because strtol stops before its end.
int WordSetNumber(Session* session)
{
    const std::string text = Trim(Get(session, "ZWORDSET"));
    if (text.empty())
        return 1;
    char* end = nullptr;
    const long n = strtol(text.c_str(), &end, 10);
    if (end == nullptr || *end != '\0')
        return -1;
    return n == 0 ? 1 : (n >= 1 && n <= COLOR_SETS_MAX ? static_cast<int>(n) : -1);
}

} // namespace

ColorProfile* ClrEdited3270()
{
    return g_profile;
}

// --- CLRLIST ---

void DlgClrList(Session* session)
{
    if (session == nullptr)
        return;
    EditEnd();
    const std::vector<std::string> rows = ProfileObjectRows(session, CLR_PATH_VAR, CLR_EXTENSION);
    for (size_t i = 0; i < rows.size(); i++)
        Set(session, std::string(kListStem) + "." + std::to_string(i + 1), rows[i]);
    Set(session, std::string(kListStem) + ".0", std::to_string(rows.size()));
    Set(session, std::string(kListStem) + ".Select", "1");
    Set(session, std::string(kListStem) + ".Top", "0");
    Set(session, std::string(kListStem) + ".Reply.0", "0");
    DialogRun(session, "clrlist");
}

void DlgClrListCommit(Session* session)
{
    g_failed = false;
    g_reshown = false;
    // False without g_failed means ListPanelLineCmds has already dealt with the panel. What
    // remains is a type that could not be read, and the panel is asked for again unless an earlier
    // D row did so.
    if (ListPanelLineCmds(session, kListStem, "CLRLIST", "CDER", true, TypeRowAct) || !g_failed)
        return;
    ShowAgainOnce(session, "CLRLIST");
}

// --- CLRWORD ---

void DlgClrWord3270(Session* session)
{
    ColorProfile* p = session != nullptr ? EditedOrNew(session) : nullptr;
    if (p == nullptr)
        return;
    // Makes DialogRun read the definition again after the variables below are set. Static text
    // keeps its colours in the definition, not in variables.
    TextDlgCacheDrop(session, "CLRWORD");
    Set(session, "ClrWord.Name", p->typeName);
    Set(session, "ClrWord.Delimiters", p->delimiters);
    DialogSetBool(session, "ClrWord.CaseSense", p->caseSense ? "TRUE" : "FALSE");
    ShowPair(session, "ClrWord.LiteralFG", "ClrWord.LiteralBG", "ColorLiteral", p->literalFg, p->literalBg);
    ShowPair(session, "ClrWord.BegEndFG", "ClrWord.BegEndBG", "ColorCommentBegEnd", p->commentFg, p->commentBg);
    Set(session, "ClrWord.CommentBegin", CommentShown(p->commentBegin, p->commentFg, p->commentBg));
    Set(session, "ClrWord.CommentEnd", CommentShown(p->commentEnd, p->commentFg, p->commentBg));
    ShowPair(session, "ClrWord.ToEndFG", "ClrWord.ToEndBG", "ColorCommentToEnd", p->toEndFg, p->toEndBg);
    Set(session, "ClrWord.CommentToEnd", CommentShown(p->toEnd, p->toEndFg, p->toEndBg));
    ShowPair(session, "ClrWord.ColToEndFG", "ClrWord.ColToEndBG", "ColorCommentColToEnd", p->colToEndFg,
             p->colToEndBg);
    Set(session, "ClrWord.CommentColToEnd", CommentShown(p->colToEnd, p->colToEndFg, p->colToEndBg));
    Set(session, "ClrWord.CommentColToEndCol",
        p->colToEndFg != p->colToEndBg ? std::to_string(p->colToEndColumn) : "");
    // Every set is shown, with words or without; a set without colours
    // takes 0,2 in the profile itself.
    for (int n = 1; n <= COLOR_SETS_MAX; n++) {
        // Taken by reference, so the 0,2 given to an unset set also goes into the file with the
        // next write.
        ColorWordSet& set = p->sets[n - 1];
        if (set.fg == set.bg) {
            set.fg = kUnsetFg;
            set.bg = kUnsetBg;
        }
        Set(session, N("ClrWord.FG%d", n), std::to_string(set.fg));
        Set(session, N("ClrWord.BG%d", n), std::to_string(set.bg));
        Set(session, N("Color%d", n), PairText(set.fg, set.bg));
    }
    DialogRun(session, "clrword");
}

void DlgClrWordCommit(Session* session)
{
    ColorProfile* p = EditedOrNew(session);
    if (p == nullptr) {
        r3270::DlgStkResume(session);
        return;
    }
    // Both checks come before the delimiters and the case switch are stored, so a refusal leaves
    // those two untouched. An accepted name is already in the profile by then.
    bool ok = TypeNameTaken(session, "ClrWord.Name") && ClrCommentsFit(session);
    if (ok) {
        TextCopyBounded(p->delimiters, sizeof p->delimiters, Get(session, "ClrWord.Delimiters").c_str());
        p->caseSense = std::string(DialogGetBool(session, "ClrWord.CaseSense")) == "TRUE" ? 1 : 0;
        bool columnRefused = false;
        // Comments are applied only after the colours were accepted with 0. A refusal keeps the
        // file unwritten, though the profile in memory may already hold part of the panel.
        ok = ClrWordColorsApply(session, p) == 0 && ClrCommentsApply(session, p, true, &columnRefused);
    }
    if (ok)
        ColorProfileWrite(session, p);
    // The panel stays up after a commit; END leaves it.
    DialogShowAgain(session, "CLRWORD");
}

// --- CLRWORDS, CLRWORDNEW ---

void DlgClrWords(Session* session)
{
    if (session == nullptr)
        return;
    const int number = WordSetNumber(session);
    if (number < 1) {
        MsgOutFmt(session, 0, BEEP_EXCLAMATION, "Word set '%.20s' does not exist, the sets are 1 to %d.",
                  VarGetValue(session, "ZWORDSET"), COLOR_SETS_MAX);
        return;
    }
    if (g_profile == nullptr) {
        MsgOut(session, "No colorization type is being edited: choose one in the colorization list first.", 0,
               BEEP_EXCLAMATION);
        return;
    }
    // The choice outlives the panel: CLRWORDNEW adds its words to this set until another one is
    // opened or the edit ends.
    g_set = &g_profile->sets[number - 1];
    const std::vector<std::string> words = ClrWordList(g_set);
    for (size_t i = 0; i < words.size(); i++)
        Set(session, std::string(kWordsStem) + "." + std::to_string(i + 1), words[i]);
    Set(session, std::string(kWordsStem) + ".0", std::to_string(words.size()));
    Set(session, std::string(kWordsStem) + ".Top", "0");
    DialogRun(session, "clrwords");
}

void DlgClrWordsCommit(Session* session)
{
    // WordRowAct returns true in every case, so no failure flag is looked at here. The false
    // argument allows a commit with no line command typed.
    g_reshown = false;
    ListPanelLineCmds(session, kWordsStem, "CLRWORDS", "D", false, WordRowAct);
}

void DlgClrWordNew(Session* session)
{
    if (session == nullptr)
        return;
    Set(session, "ClrWordNew.Words", "");
    DialogRun(session, "ClrWordNew");
}

void DlgClrWordNewCommit(Session* session)
{
    const std::string words = Get(session, "ClrWordNew.Words");
    // Blank input adds and writes nothing, but the panel is left all the same.
    if (g_profile != nullptr && g_set != nullptr && words.find_first_not_of(' ') != std::string::npos) {
        ColorWordsAdd(session, g_profile, g_set, words.c_str(), g_profile->caseSense);
        ColorProfileWrite(session, g_profile);
    }
    r3270::DlgStkResume(session);
}

// --- CLRFIELD ---

void DlgClrField3270(Session* session)
{
    ColorProfile* p = session != nullptr ? EditedOrNew(session) : nullptr;
    if (p == nullptr)
        return;
    Set(session, "ClrField.Name", p->typeName);
    for (int n = 1; n <= COLOR_FIELDS_MAX; n++) {
        const ColorField& f = p->fields[n - 1];
        // Rows past fieldCount are set to empty text and the 0,2 pair, so the values of a type
        // shown earlier do not linger in the variables.
        const bool shown = n <= p->fieldCount;
        Set(session, N("Color%d", n), shown ? PairText(f.fg, f.bg) : PairText(kUnsetFg, kUnsetBg));
        Set(session, N("ClrField.Name%d", n), shown ? f.name : "");
        Set(session, N("ClrField.From%d", n), shown ? std::to_string(f.from) : "");
        Set(session, N("ClrField.To%d", n), shown ? std::to_string(f.to) : "");
        Set(session, N("ClrField.FG%d", n), shown ? std::to_string(f.fg) : "");
        Set(session, N("ClrField.BG%d", n), shown ? std::to_string(f.bg) : "");
    }
    TextDlgCacheDrop(session, "CLRFIELD");
    DialogRun(session, "clrfield");
}

void DlgClrFieldCommit(Session* session)
{
    ColorProfile* p = EditedOrNew(session);
    if (p == nullptr) {
        r3270::DlgStkResume(session);
        return;
    }
    bool ok = TypeNameTaken(session, "ClrField.Name");
    // Row by row: the name goes in first, whatever the rest of the row
    // holds; the first refused row stops the walk.
    for (int n = 1; ok && n <= COLOR_FIELDS_MAX; n++) {
        ColorField& field = p->fields[n - 1];
        TextCopyBounded(field.name, sizeof field.name, Get(session, N("ClrField.Name%d", n)).c_str());
        // ClrFieldRowApply answers 0 for an accepted row. After a refusal the file is not written,
        // but the rows before it stay changed in memory.
        ok = ClrFieldRowApply(session, p, n) == 0;
    }
    if (ok)
        ColorProfileWrite(session, p);
    DialogShowAgain(session, "CLRFIELD");
}

void ColourisePanels3270Install()
{
    DialogChain3270SetLaunch("CLRLIST", DlgClrList);
    DialogChain3270SetLaunch("CLRWORD", DlgClrWord3270);
    DialogChain3270SetLaunch("CLRWORDS", DlgClrWords);
    DialogChain3270SetLaunch("CLRWORDNEW", DlgClrWordNew);
    DialogChain3270SetLaunch("CLRFIELD", DlgClrField3270);
    DialogCommitSetHandler("CLRLIST", DlgClrListCommit);
    DialogCommitSetHandler("CLRWORD", DlgClrWordCommit);
    DialogCommitSetHandler("CLRWORDS", DlgClrWordsCommit);
    DialogCommitSetHandler("CLRWORDNEW", DlgClrWordNewCommit);
    DialogCommitSetHandler("CLRFIELD", DlgClrFieldCommit);
}

} // namespace r3270
