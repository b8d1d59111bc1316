// From the character grid of a definition to a Windows dialog: the layout
// in dialog units (control ids, rectangles, the dialog's size), the
// conversions between pixels and dialog units, and the in-memory template
// (a DLGTEMPLATE header and one DLGITEMTEMPLATE per control) that the dialog
// box is created from.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>

struct Session;
struct DlgDef;
struct DlgObj;

constexpr int DLG_FIRST_CONTROL_ID = 32;

int32_t PixelsToDlgUnitsX(int32_t pixels, int32_t base);
int32_t PixelsToDlgUnitsY(int32_t pixels, int32_t base);
int32_t DlgUnitsToPixelsX(int32_t units, int32_t base);
int32_t DlgUnitsToPixelsY(int32_t units, int32_t base);

// The size of the main window a legacy-layout dialog must cover, in pixels.
struct DlgLegacyFrame {
    bool apply;
    int32_t outerWidth, outerHeight;
    int32_t frameWidth, frameHeight, captionHeight;
    bool maximized;
};

// Lays the dialog out with the dialog font's character width and line height.
void DlgLayout(DlgDef* dialog, int32_t charW, int32_t lineH, const DlgLegacyFrame& legacy);

// The class, template text, styles of one object as the template writes them.
struct DlgControlStyle {
    const wchar_t* className;
    const char* text; // ANSI
    DWORD exStyle;
    DWORD style;
};
DlgControlStyle DlgObjControlStyle(Session* session, const DlgObj* obj);

// The writers; each returns the position after what it wrote, rounded up
// to 4 bytes. size texts of the font: the face and point size.
BYTE* DlgTplHeader(BYTE* memory, const char* title, DWORD exStyle, DWORD style, int itemCount, int x, int y, int cx,
                   int cy, const char* face, const char* pointSize);
BYTE* DlgTplItem(BYTE* position, const wchar_t* className, const char* text, DWORD exStyle, DWORD style, int x,
                 int y, int cx, int cy, int id);
// Copies ANSI text as UTF-16; gives its length in units with the zero unit.
int DlgTplWideCopy(WCHAR* destination, const char* text);

// Bytes the template of this dialog needs with that font face.
size_t DlgTplSize(Session* session, const DlgDef* dialog, const char* face);

// The font text of the dialog's template (ZFONT.EDIT for XKEYBRD,
// ZFONT.DIALOG otherwise) split into face and size with their defaults.
void DlgTemplateFont(Session* session, const char* dialogName, char* face, char* size, size_t fieldSize);

// Builds the template into zero-filled global memory kept in dialog->tmpl;
// false when the memory could not be had.
bool DlgTemplateBuild(Session* session, DlgDef* dialog);
