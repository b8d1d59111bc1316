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
#include "shell/font_specs.h"
#include "shell/frame_stack.h"
#include "shell/frame_view.h"
#include "shell/session_windows.h"
#include "shell/shared_block.h"

namespace {

constexpr int kFaceMax = 31;
constexpr int kSizeSlots = 16;

struct FaceNode {
    SListNode link;
    char face[kFaceMax + 1];
};

// Sizes offered by face (exact case); any other face offers 6 to 14.
struct FaceSizes {
    const char* face;
    int sizes[kSizeSlots];
};
constexpr FaceSizes kFaceSizes[] = {
    {"Courier", {10, 12, 15}},
    {"Courier New", {8, 9, 10, 11, 12, 14}},
    {"Fixedsys", {11}},
    {"Lucida Console", {8, 9, 10, 11, 12, 14}},
    {"MS LineDraw", {8, 9, 10, 11, 12, 13, 14}},
    {"OCR A Extended", {8, 9, 10, 11, 12, 14}},
    {"OCRB", {8, 9, 10, 11, 12, 14}},
    {"Terminal", {6, 9, 12, 14}},
};
constexpr int kOtherSizes[] = {6, 7, 8, 9, 10, 11, 12, 13, 14};

constexpr const char* kStyledFaces[] = {"Courier", "Courier New", "FixedSys", "Lucida Console", "Terminal"};

std::string Var(Session* session, const std::string& name)
{
    return VarGetValue(session, name.c_str());
}

void Set(Session* session, const std::string& name, const std::string& value)
{
    VarSetValue(session, name.c_str(), value.c_str());
}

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
    int select = 1;
    for (size_t i = 0; i < entries.size(); i++) {
        Set(session, std::string(stem) + "." + std::to_string(i + 1), entries[i]);
        if (entries[i] == current)
            select = static_cast<int>(i) + 1;
    }
    Set(session, std::string(stem) + ".0", std::to_string(entries.size()));
    Set(session, std::string(stem) + ".Select", std::to_string(select));
}

std::string Chosen(Session* session, const char* stem)
{
    std::string select = Var(session, std::string(stem) + ".Select");
    return Var(session, std::string(stem) + "." + (select.empty() ? "1" : select));
}

int CALLBACK FaceEnumProc(const LOGFONTA* font, const TEXTMETRICA*, DWORD, LPARAM param)
{
    if ((font->lfPitchAndFamily & 0x3) == FIXED_PITCH)
        FontFaceListInsert(reinterpret_cast<Session*>(param), font->lfFaceName);
    return 1;
}

void ApplyContext(Session* session, const std::string& context, const std::string& value)
{
    if (context == "PRINT") {
        SessSetPrintFont(session, nullptr);
        return;
    }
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

void FontFaceListInsert(Session* session, const char* face)
{
    SList* list = SessFontDlgState(session);
    SListNode* before = nullptr;
    for (auto* n = static_cast<FaceNode*>(SListNext(list)); n != nullptr; n = static_cast<FaceNode*>(SListNext(n))) {
        int order = strcmp(n->face, face);
        if (order == 0)
            return;
        if (order > 0) {
            before = &n->link;
            break;
        }
    }
    auto* node = static_cast<FaceNode*>(MemAlloc(sizeof(FaceNode)));
    if (node == nullptr)
        return;
    TextCopyBounded(node->face, sizeof node->face, face);
    if (before != nullptr)
        SListInsertBefore(list, before, node);
    else
        SListAppend(list, node);
}

std::vector<std::string> FontFaceList(Session* session)
{
    std::vector<std::string> faces;
    for (auto* n = static_cast<FaceNode*>(SListNext(SessFontDlgState(session))); n != nullptr;
         n = static_cast<FaceNode*>(SListNext(n)))
        faces.emplace_back(n->face);
    return faces;
}

void FontFaceListFree(Session* session)
{
    while (void* node = SListPop(SessFontDlgState(session)))
        MemFree(node);
}

void FontFacesEnum(Session* session)
{
    HWND main = MainWindowOf(session);
    HDC dc = GetDC(main);
    if (dc == nullptr)
        return;
    LOGFONTA font = {};
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfPitchAndFamily = FF_MODERN;
    EnumFontFamiliesExA(dc, &font, FaceEnumProc, reinterpret_cast<LPARAM>(session), 0);
    ReleaseDC(main, dc);
}

void FontSizesOffer(Session*, const char* face, int flags[16])
{
    for (int i = 0; i < kSizeSlots; i++)
        flags[i] = 0;
    for (const FaceSizes& row : kFaceSizes) {
        if (strcmp(row.face, face) != 0)
            continue;
        for (int size : row.sizes)
            if (size > 0 && size < kSizeSlots)
                flags[size] = 1;
        return;
    }
    for (int size : kOtherSizes)
        flags[size] = 1;
}

bool FontHasStyles(const char* face)
{
    for (const char* styled : kStyledFaces)
        if (strcmp(styled, face) == 0)
            return true;
    return false;
}

void FontDialogFill(Session* session, const char* contextText)
{
    std::string context = contextText;
    Set(session, "ZFONTDLGTITLE",
        "Select " + context + " Font  ('Sync' is automatically pressed when face changes.)");
    std::string value = Var(session, "ZFONT." + context);
    if (Var(session, "ZFONT." + context + ".ORIGINAL").empty())
        Set(session, "ZFONT." + context + ".ORIGINAL", value);
    FontFields current;
    FontFieldsSplit(value.c_str(), &current);
    Set(session, "Font.CurrentFont", "Current " + context + " font: " + current.face + "," + current.size);
    if (SListNext(SessFontDlgState(session)) == nullptr)
        FontFacesEnum(session);
    const SharedSessionBlock* shared = SharedOf(session);
    const bool win95 = shared != nullptr && strcmp(SharedOsName(shared), "Windows-95") == 0;
    std::vector<std::string> faces;
    for (const std::string& face : FontFaceList(session)) {
        if (context == "DIALOG" && (face == "Terminal" || (win95 && (face == "Courier New" || face == "MS LineDraw"))))
            continue;
        faces.push_back(face);
    }
    FillList(session, "Font.Face", faces, current.face);
    int flags[kSizeSlots];
    FontSizesOffer(session, current.face, flags);
    std::vector<std::string> sizes;
    for (int i = 0; i < kSizeSlots; i++)
        if (flags[i])
            sizes.push_back(std::to_string(i));
    FillList(session, "Font.Size", sizes, current.size);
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
        value = "Courier,10,Normal,Normal";
        if (context != "DIALOG")
            MsgOutFmt(session, 1, BEEP_ASTERISK, "Default font '%s,%s,%s,%s' selected for context %s.", "Courier", "10",
                      "Normal", "Normal", context.c_str());
    } else {
        value = Chosen(session, "Font.Face") + "," + Chosen(session, "Font.Size") + "," +
                Chosen(session, "Font.Weight") + "," + Chosen(session, "Font.Slant");
    }
    Set(session, "ZFONT." + context, value);
    if (button == "Sync") {
        DlgStkPop(session);
        DlgFont(session);
        return;
    }
    if (button != "Default" && button != "Select") {
        DlgStkResume(session);
        return;
    }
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

void DlgFontMenuReply(Session* session)
{
    std::string context = Var(session, "FontMenu.BtnPushed");
    for (char& c : context)
        c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    Set(session, "ZFONTCONTEXT", context);
    DlgFont(session);
}
