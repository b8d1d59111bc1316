// The toolbar: its buttons, their images and their tooltips.
#include "toolbar.h"

#include <commctrl.h>

#include "core/fixed_text.h"
#include "core/session.h"
#include "gui_front_end.h"
#include "resource.h"

namespace {

// The standard small images of the common controls hold 15 pictures.
constexpr int kStandardImages = 15;
// Width of one image in pixels, passed to CreateToolbarEx both as the button width and as the
// bitmap width.
constexpr int kImageSize = 16;
constexpr int kImageHeight = 15;

// The fields are, in order: image index, command id, state, style, reserved bytes, caller data and
// string index. The command id is what the button sends in WM_COMMAND.
constexpr TBBUTTON Button(int image, int command)
{
    return {image, command, TBSTATE_ENABLED, BTNS_BUTTON, {}, 0, 0};
}
// For a BTNS_SEP entry the first field is a width in pixels instead of an image index; 0 leaves
// the width to the control. Command 0 matches no row of kTooltips.
constexpr TBBUTTON Separator()
{
    return {0, 0, TBSTATE_ENABLED, BTNS_SEP, {}, 0, 0};
}

// Created with the toolbar: the buttons with standard images.
constexpr TBBUTTON kStandardButtons[] = {
    Button(STD_FILENEW, IDM_FILE_NEW),
    Button(STD_FILEOPEN, TOOLBAR_CMD_OPEN),
    Button(STD_FILESAVE, IDM_FILE_SAVE),
    Button(STD_PRINT, IDM_FILE_PRINT),
    Separator(),
    Button(STD_CUT, IDM_EDIT_CUT),
    Button(STD_COPY, IDM_EDIT_COPY),
    Button(STD_PASTE, IDM_EDIT_PASTE),
    Button(STD_DELETE, IDM_EDIT_DELETE),
    Separator(),
    Button(STD_FIND, IDM_SEARCH_FIND),
    Button(STD_REPLACE, IDM_SEARCH_CHANGE),
};
// RFIND goes between FIND and CHANGE.
constexpr int kRFindIndex = 11;

// Positions of the program's images in bitmap 111.
enum ProgramImage { IMAGE_RFIND, IMAGE_RCHANGE, IMAGE_COMPILE, IMAGE_RUN, IMAGE_ENTER };

// Appended after RFIND: image number (-1 for a separator) and command id.
struct ProgramButton {
    int image;
    int command;
};
// The order here is the order on the bar. With the 12 standard entries and RFIND, these six bring
// the toolbar to 19 entries, separators included.
constexpr ProgramButton kAppended[] = {
    {IMAGE_RCHANGE, IDM_SEARCH_RCHANGE},
    {-1, 0},
    {IMAGE_COMPILE, TOOLBAR_CMD_COMPILE},
    {IMAGE_RUN, TOOLBAR_CMD_RUN},
    {-1, 0},
    {IMAGE_ENTER, TOOLBAR_CMD_ENTER},
};
constexpr int kAppendedCount = static_cast<int>(sizeof kAppended / sizeof kAppended[0]);

struct TooltipRow {
    int command;
    const char* text;
};
// Holds one row for each button that is not a separator. A button added to the tables above needs
// a row here too, or it shows no tooltip.
constexpr TooltipRow kTooltips[] = {
    {IDM_FILE_NEW, "New"},          {TOOLBAR_CMD_OPEN, "Open"},    {IDM_FILE_SAVE, "Save"},
    {IDM_FILE_PRINT, "Print"},      {IDM_EDIT_CUT, "Cut"},            {IDM_EDIT_COPY, "Copy"},
    {IDM_EDIT_PASTE, "Paste"},      {IDM_EDIT_DELETE, "Delete"},      {IDM_SEARCH_FIND, "Find"},
    {IDM_SEARCH_RFIND, "RFind"},    {IDM_SEARCH_CHANGE, "Change"},    {IDM_SEARCH_RCHANGE, "RChange"},
    {TOOLBAR_CMD_COMPILE, "Compile"}, {TOOLBAR_CMD_RUN, "Run"},       {TOOLBAR_CMD_ENTER, "Enter"},
};

// Registers the toolbar and tooltip classes once per process. The flag is set from the result, so
// a failed registration is tried again at the next call.
void CommonControlsInit()
{
    static bool done = false;
    if (done)
        return;
    INITCOMMONCONTROLSEX init = {};
    init.dwSize = sizeof init;
    init.dwICC = ICC_BAR_CLASSES;
    done = InitCommonControlsEx(&init) != FALSE;
}

// A program image as a button's image index: after the images already in
// the toolbar, or none when the program's bitmap could not be added.
int ProgramImageIndex(int base, int image)
{
    // TB_ADDBITMAP returns the index of the first image it added, or -1 on failure. With base 15,
    // IMAGE_ENTER (4) becomes image 19; with -1 the button stays usable but has no picture.
    return base >= 0 ? base + image : I_IMAGENONE;
}

} // namespace

// Builds the bar in three steps: the standard buttons at creation, RFIND inserted among them, then
// the rest appended. The insertion index relies on the standard buttons being there already.
void ToolbarCreate(Session* session)
{
    if (session == nullptr)
        return;
    // Cleared first, so that each early return below leaves a null handle in the session and not
    // one from an earlier call.
    SessSetToolbar(session, nullptr);
    HWND client = GuiHwnd(SessClientWindow(session));
    if (client == nullptr)
        return;
    CommonControlsInit();
    HINSTANCE instance = GuiHinstance(SessInstance(session));
    if (instance == nullptr)
        instance = GetModuleHandleA(nullptr);

    // CCS_NORESIZE keeps the control from choosing its own size and position when its parent
    // changes, so the bar must be placed by explicit calls.
    constexpr DWORD style = WS_CHILD | WS_VISIBLE | TBSTYLE_TOOLTIPS | CCS_TOP | CCS_NORESIZE;
    // HINST_COMMCTRL makes the image id refer to the bitmaps built into the common controls, not
    // to a resource of this program. The last argument tells the control which TBBUTTON layout is
    // in use.
    HWND toolbar = CreateToolbarEx(client, style, TOOLBAR_CONTROL_ID, kStandardImages, HINST_COMMCTRL,
                                   IDB_STD_SMALL_COLOR, kStandardButtons,
                                   static_cast<int>(sizeof kStandardButtons / sizeof kStandardButtons[0]),
                                   kImageSize, kImageHeight, kImageSize, kImageHeight, sizeof(TBBUTTON));
    if (toolbar == nullptr)
        return;
    SendMessageA(toolbar, TB_SETINDENT, TOOLBAR_INDENT, 0);

    TBADDBITMAP bitmap = {instance, TOOLBAR_BITMAP_ID};
    int base = static_cast<int>(
        SendMessageA(toolbar, TB_ADDBITMAP, TOOLBAR_PROGRAM_IMAGES, reinterpret_cast<LPARAM>(&bitmap)));

    TBBUTTON rfind = Button(ProgramImageIndex(base, IMAGE_RFIND), IDM_SEARCH_RFIND);
    // Index 11 is where CHANGE stands (0 to 3 file, 4 separator, 5 to 8 clipboard, 9 separator, 10
    // FIND), so CHANGE moves to 12.
    SendMessageA(toolbar, TB_INSERTBUTTONA, kRFindIndex, reinterpret_cast<LPARAM>(&rfind));
    TBBUTTON appended[kAppendedCount];
    for (int i = 0; i < kAppendedCount; i++)
        appended[i] = kAppended[i].image < 0
                          ? Separator()
                          : Button(ProgramImageIndex(base, kAppended[i].image), kAppended[i].command);
    SendMessageA(toolbar, TB_ADDBUTTONSA, kAppendedCount, reinterpret_cast<LPARAM>(appended));

    // Stored only once the bar is filled, so other code never finds a half-built toolbar in the
    // session.
    SessSetToolbar(session, GuiWindowHandle(toolbar));
}

const char* ToolbarTooltipText(int commandId)
{
    for (const TooltipRow& row : kTooltips)
        if (row.command == commandId)
            return row.text;
    return nullptr;
}

int ToolbarTooltip(HWND /*window*/, NMHDR* note)
{
    if (note == nullptr)
        return 0;
    if (note->code != TTN_NEEDTEXTA && note->code != TTN_NEEDTEXTW)
        return 0;
    // For a toolbar's tooltip request, idFrom carries the button's command id.
    const char* text = ToolbarTooltipText(static_cast<int>(note->idFrom));
    if (text == nullptr)
        return 0;
    if (note->code == TTN_NEEDTEXTA) {
        auto* info = reinterpret_cast<NMTTDISPINFOA*>(note);
        TextCopyBounded(info->szText, sizeof info->szText, text);
        // The text lives in the notification's own buffer, so it needs no other storage. A null
        // hinst marks lpszText as a string and not as a resource id.
        info->lpszText = info->szText;
        info->hinst = nullptr;
        return 1;
    }
    // The tooltip texts are plain ASCII: each character widens as it is.
    auto* info = reinterpret_cast<NMTTDISPINFOW*>(note);
    // Counted in characters, not bytes. The loop stops one short of it, which leaves room for the
    // terminator.
    constexpr size_t capacity = sizeof info->szText / sizeof info->szText[0];
    size_t i = 0;
    for (; text[i] != '\0' && i + 1 < capacity; i++)
        info->szText[i] = static_cast<WCHAR>(static_cast<unsigned char>(text[i]));
    info->szText[i] = L'\0';
    info->lpszText = info->szText;
    info->hinst = nullptr;
    return 1;
}
