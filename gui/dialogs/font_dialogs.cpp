// FONT and FONTMENU.
#include "gui/dialogs/font_dialogs.h"

#include <windows.h>

#include <cctype>
#include <cstring>

#include "core/edit_task.h"
#include "core/fixed_text.h"
#include "core/front_end.h"
#include "core/lists.h"
#include "core/memory.h"
#include "core/messages.h"
#include "core/session.h"
#include "core/variables.h"
#include "gui/dialogs/dialog_cache.h"
#include "gui/dialogs/dialog_run.h"
#include "gui/frame/client_window.h"
#include "gui/frame/edit_font.h"
#include "gui/frame/global_cmd.h"
#include "shell/font_faces.h"
#include "shell/font_specs.h"
#include "shell/frame_stack.h"
#include "shell/frame_view.h"
#include "shell/session_windows.h"
#include "shell/shared_block.h"

namespace {

// Length of the flag array in FontDialogFill, where the index is itself the font size.
constexpr int kSizeSlots = FONT_SIZE_SLOTS;

std::string Var(Session* session, const std::string& name)
{
    return VarGetValue(session, name.c_str());
}

void Set(Session* session, const std::string& name, const std::string& value)
{
    VarSetValue(session, name.c_str(), value.c_str());
}

// Upper case is needed because the result is compared with "PRINT", "EDIT" and "DIALOG" and
// becomes part of variable names such as ZFONT.EDIT. The cast keeps toupper defined for characters
// above 127.
std::string Context(Session* session)
{
    std::string context = VarGetValue(session, "ZFONTCONTEXT");
    for (char& c : context)
        c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    return context;
}

// A list variable family: entries, count and the entry matching current.
void FillList(Session* session, const char* stem, const std::vector<std::string>& entries, const std::string& current)
{
    // The first entry stays selected when current is not among the entries, for example when a
    // face does not offer the old size.
    int select = 1;
    for (size_t i = 0; i < entries.size(); i++) {
        Set(session, std::string(stem) + "." + std::to_string(i + 1), entries[i]);
        if (entries[i] == current)
            select = static_cast<int>(i) + 1;
    }
    // Entries left from an earlier, longer fill are not cleared; this count is what bounds the
    // list.
    Set(session, std::string(stem) + ".0", std::to_string(entries.size()));
    Set(session, std::string(stem) + ".Select", std::to_string(select));
}

// Reads back what FillList laid out: with Font.Size.Select at 2 the result is the text of
// Font.Size.2. An empty selection counts as 1.
std::string Chosen(Session* session, const char* stem)
{
    std::string select = Var(session, std::string(stem) + ".Select");
    return Var(session, std::string(stem) + "." + (select.empty() ? "1" : select));
}

// Expects the new value to be stored in ZFONT.<context> already; the value parameter itself is
// used only for the DIALOG message.
void ApplyContext(Session* session, const std::string& context, const std::string& value)
{
    if (context == "PRINT") {
        SessSetPrintFont(session, nullptr);
        return;
    }
    // The font is created before the bars and the client window are told to apply it, and the
    // frame is refilled last. Without a current task the two task steps are skipped, but the
    // window still gets the font.
    if (context == "EDIT") {
        EditTask* task = SessCurrentTask(session);
        if (task != nullptr)
            TaskCheckFontCharset(task);
        EditFontCreate(session);
        FrameViewGet()->ClientBarsApply(session);
        ClientEditFontApply(session);
        if (task != nullptr)
            TaskFrameFill(task);
        return;
    }
    // Cached dialogs are freed so that they are not shown again with the old font.
    if (context == "DIALOG") {
        DlgCacheFreeAll(session);
        FontFields f;
        FontFieldsSplit(value.c_str(), &f);
        MsgOutFmt(session, 1, BEEP_ASTERISK,
                  "Dialog font '%s,%s,%s,%s' selected.\n\nFile List will not adopt this font until RYX "
                  "terminates.\n\nAll other dialogs will adopt this font immediately.",
                  f.face, f.size, f.bold, f.italic);
    }
}

} // namespace

void FontDialogFill(Session* session, const char* contextText)
{
    std::string context = contextText;
    Set(session, "ZFONTDLGTITLE",
        "Select " + context + " Font  ('Sync' is automatically pressed when face changes.)");
    std::string value = Var(session, "ZFONT." + context);
    // Saved only while empty. Each Sync comes through here again, and by then ZFONT.<context>
    // holds the trial font, which must not replace the value to go back to.
    if (Var(session, "ZFONT." + context + ".ORIGINAL").empty())
        Set(session, "ZFONT." + context + ".ORIGINAL", value);
    FontFields current;
    FontFieldsSplit(value.c_str(), &current);
    Set(session, "Font.CurrentFont", "Current " + context + " font: " + current.face + "," + current.size);
    // An empty face list means the session has not enumerated yet; later openings and Syncs reuse
    // the list.
    if (SListNext(SessFontDlgState(session)) == nullptr)
        FontFacesEnum(session);
    const SharedSessionBlock* shared = SharedOf(session);
    const bool win95 = shared != nullptr && strcmp(SharedOsName(shared), "Windows-95") == 0;
    std::vector<std::string> faces;
    for (const std::string& face : FontFaceList(session)) {
        // Terminal is withheld from dialogs on every system, the other two faces only on
        // Windows-95.
        if (context == "DIALOG" && (face == "Terminal" || (win95 && (face == "Courier New" || face == "MS LineDraw"))))
            continue;
        faces.push_back(face);
    }
    FillList(session, "Font.Face", faces, current.face);
    int flags[kSizeSlots];
    // The sizes belong to the current face, so a change of face needs a Sync to refill this list.
    // A nonzero flags[12] puts "12" in it.
    FontSizesOffer(session, current.face, flags);
    std::vector<std::string> sizes;
    for (int i = 0; i < kSizeSlots; i++)
        if (flags[i])
            sizes.push_back(std::to_string(i));
    FillList(session, "Font.Size", sizes, current.size);
    // Without styles "Normal" is the only entry, so a stored "Bold" or "Italic" finds no match and
    // falls back to it.
    const bool styled = context != "DIALOG" && FontHasStyles(current.face);
    FillList(session, "Font.Weight", styled ? std::vector<std::string>{"Normal", "Bold"} : std::vector<std::string>{"Normal"},
             current.bold);
    FillList(session, "Font.Slant", styled ? std::vector<std::string>{"Normal", "Italic"} : std::vector<std::string>{"Normal"},
             current.italic);
}

void DlgFont(Session* session)
{
    std::string context = Context(session);
    FontDialogFill(session, context.c_str());
    int result = DialogRun(session, "font");
    if (result == 0) {
        DlgFontReply(session);
        return;
    }
    // Sync may have written trial fonts to ZFONT.<context>, so this result puts the saved value
    // back. Clearing the saved value lets the next opening save a fresh one.
    if (result == 3) {
        std::string original = Var(session, "ZFONT." + context + ".ORIGINAL");
        if (!original.empty())
            Set(session, "ZFONT." + context, original);
        Set(session, "ZFONT." + context + ".ORIGINAL", "");
    }
    DlgResultDefault(session, result);
}

void DlgFontReply(Session* session)
{
    std::string context = Context(session);
    std::string button = Var(session, "Font.BtnPushed");
    std::string value;
    if (button == "Default") {
        // Four fields in the order face, size, weight, slant, the same order the other branch
        // joins them in.
        value = "Courier,10,Normal,Normal";
        if (context != "DIALOG")
            MsgOutFmt(session, 1, BEEP_ASTERISK, "Default font '%s,%s,%s,%s' selected for context %s.", "Courier", "10",
                      "Normal", "Normal", context.c_str());
    } else {
        value = Chosen(session, "Font.Face") + "," + Chosen(session, "Font.Size") + "," +
                Chosen(session, "Font.Weight") + "," + Chosen(session, "Font.Slant");
    }
    // Must come before the Sync branch, since FontDialogFill reads the new face from this variable
    // to build the size and style lists.
    Set(session, "ZFONT." + context, value);
    // Drops this dialog's frame before running the dialog again, so repeated Syncs do not pile up
    // frames. Nothing is applied to the windows yet.
    if (button == "Sync") {
        DlgStkPop(session);
        DlgFont(session);
        return;
    }
    if (button != "Default" && button != "Select") {
        DlgStkResume(session);
        return;
    }
    // The choice is now final, so there is nothing left to restore; the next opening starts from
    // this value.
    Set(session, "ZFONT." + context + ".ORIGINAL", "");
    ApplyContext(session, context, value);
    DlgStkResume(session);
}

void DlgFontMenu(Session* session)
{
    int result = DialogRun(session, "fontmenu");
    if (result == 0)
        DlgFontMenuReply(session);
    else
        DlgResultDefault(session, result);
}

// The button text doubles as the context name: a button "Edit" gives EDIT and so ZFONT.EDIT. It is
// passed on through ZFONTCONTEXT, which DlgFont and DlgFontReply each read for themselves.
void DlgFontMenuReply(Session* session)
{
    std::string context = Var(session, "FontMenu.BtnPushed");
    for (char& c : context)
        c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    Set(session, "ZFONTCONTEXT", context);
    DlgFont(session);
}
