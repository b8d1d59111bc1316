// Layout of a definition on the dialog-unit grid and the in-memory template
// written from it.
#include "gui/dialogs/dialog_template.h"

#include <cstdlib>
#include <cstring>

#include "core/lists.h"
#include "core/session.h"
#include "core/variables.h"
#include "gui/dialogs/dialog_def.h"

int32_t PixelsToDlgUnitsX(int32_t pixels, int32_t base)
{
    return base > 0 ? (pixels * 4 + base / 2) / base : 0;
}

int32_t PixelsToDlgUnitsY(int32_t pixels, int32_t base)
{
    return base > 0 ? (pixels * 8 + base / 2) / base : 0;
}

int32_t DlgUnitsToPixelsX(int32_t units, int32_t base)
{
    return (units * base + 2) / 4;
}

int32_t DlgUnitsToPixelsY(int32_t units, int32_t base)
{
    return (units * base + 4) / 8;
}

namespace {

DlgObj* FirstObj(const DlgDef* dialog)
{
    return static_cast<DlgObj*>(SListNext(&dialog->objects));
}

DlgObj* NextObj(const DlgObj* obj)
{
    return static_cast<DlgObj*>(ListNext(obj));
}

void LegacySize(DlgDef* dialog, int32_t charW, int32_t lineH, const DlgLegacyFrame& legacy)
{
    int32_t w = legacy.outerWidth - 4 * legacy.frameWidth + 1 + (legacy.maximized ? 2 : 0);
    int32_t h = legacy.outerHeight - 2 * legacy.captionHeight - 4 * legacy.frameHeight + (legacy.maximized ? -1 : 2);
    int32_t wUnits = PixelsToDlgUnitsX(w, charW);
    int32_t hUnits = PixelsToDlgUnitsY(h, lineH);
    if (wUnits > dialog->width)
        dialog->width = wUnits;
    if (hUnits > dialog->height)
        dialog->height = hUnits;
}

bool MultiColumn(Session* session, const DlgObj* obj)
{
    if (obj->multicol == nullptr)
        return false;
    if (strcmp(obj->multicol, "TRUE") == 0)
        return true;
    if (strcmp(obj->multicol, "FALSE") == 0 || session == nullptr)
        return false;
    return strcmp(VarGetValue(session, obj->multicol), "TRUE") == 0;
}

BYTE* AlignUp4(BYTE* p)
{
    auto v = reinterpret_cast<uintptr_t>(p);
    return reinterpret_cast<BYTE*>((v + 3) & ~static_cast<uintptr_t>(3));
}

size_t WideUnits(const char* text)
{
    int n = MultiByteToWideChar(CP_ACP, MB_PRECOMPOSED, text != nullptr ? text : "", -1, nullptr, 0);
    return n > 0 ? static_cast<size_t>(n) : 1;
}

size_t WideUnits(const wchar_t* text)
{
    return wcslen(text) + 1;
}

int RowHeight(int32_t lineH)
{
    return PixelsToDlgUnitsY(lineH, lineH) + 4;
}

} // namespace

void DlgLayout(DlgDef* dialog, int32_t charW, int32_t lineH, const DlgLegacyFrame& legacy)
{
    const int32_t rowH = RowHeight(lineH);
    int32_t maxRight = 0;
    int32_t maxBottom = 0;
    bool hasSeparator = false;
    int32_t id = DLG_FIRST_CONTROL_ID;
    for (DlgObj* o = FirstObj(dialog); o != nullptr; o = NextObj(o)) {
        o->id = id++;
        if (o->type == DLG_SEPARATOR) {
            o->x = 0;
            o->cx = 0;
            hasSeparator = true;
        } else {
            o->x = PixelsToDlgUnitsX((o->col - 1) * charW, charW) + 3;
            o->cx = PixelsToDlgUnitsX(o->width * charW, charW);
        }
        o->y = (o->row - 1) * rowH + o->row * 4;
        o->cy = o->type == DLG_COMBO ? rowH : o->depth * rowH;
        if (o->type == DLG_LIST)
            o->cy += o->depth * 4 - 4;
        const int32_t right = o->x + o->cx - 1;
        const int32_t bottom = o->type == DLG_COMBO ? o->y + rowH - 1 : o->y + o->cy - 1;
        if (right > maxRight)
            maxRight = right;
        if (bottom > maxBottom)
            maxBottom = bottom;
        if (o->type == DLG_STATIC || o->type == DLG_OUTPUT)
            o->y += 2;
    }
    dialog->width = maxRight + 7;
    dialog->height = maxBottom + 8;
    if (legacy.apply)
        LegacySize(dialog, charW, lineH, legacy);
    if (hasSeparator)
        for (DlgObj* o = FirstObj(dialog); o != nullptr; o = NextObj(o))
            if (o->type == DLG_SEPARATOR)
                o->cx = dialog->width;
}

DlgControlStyle DlgObjControlStyle(Session* session, const DlgObj* o)
{
    DlgControlStyle s{L"STATIC", "", 0, WS_CHILD | WS_VISIBLE};
    switch (o->type) {
    case DLG_STATIC:
        s.text = o->text != nullptr ? o->text : "";
        s.style |= SS_LEFT;
        break;
    case DLG_OUTPUT:
        s.style |= SS_LEFT;
        break;
    case DLG_INPUT:
        s.className = L"EDIT";
        s.exStyle = WS_EX_CLIENTEDGE;
        s.style |= WS_BORDER | WS_TABSTOP;
        s.style |= (o->password ? ES_PASSWORD : 0) | (o->hscroll ? ES_AUTOHSCROLL : 0) |
                   (o->upcase ? ES_UPPERCASE : 0) | (o->lowcase ? ES_LOWERCASE : 0);
        s.style |= o->halign == DLG_HALIGN_CENTER ? ES_CENTER : o->halign == DLG_HALIGN_RIGHT ? ES_RIGHT : 0;
        break;
    case DLG_LIST:
        s.className = L"LISTBOX";
        s.exStyle = WS_EX_CLIENTEDGE;
        s.style |= WS_BORDER | WS_TABSTOP | LBS_NOTIFY;
        if (MultiColumn(session, o))
            s.style |= WS_HSCROLL | LBS_MULTICOLUMN;
        else if (o->vscroll)
            s.style |= WS_VSCROLL;
        s.style |= (o->multiselect ? LBS_EXTENDEDSEL : 0) | (o->sort ? LBS_SORT : 0);
        break;
    case DLG_COMBO:
        s.className = L"COMBOBOX";
        s.style |= WS_TABSTOP | (o->vscroll ? WS_VSCROLL : 0) | (o->hscroll ? CBS_AUTOHSCROLL : 0) |
                   (o->upcase ? CBS_UPPERCASE : 0) | (o->lowcase ? CBS_LOWERCASE : 0) |
                   (o->modifiable ? CBS_DROPDOWN : CBS_DROPDOWNLIST);
        break;
    case DLG_BUTTON:
        s.className = L"BUTTON";
        s.style |= WS_TABSTOP | (o->isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
        break;
    case DLG_CHECKBOX:
        s.className = L"BUTTON";
        s.text = o->text != nullptr ? o->text : "";
        s.style |= WS_TABSTOP | BS_AUTOCHECKBOX | (o->textside == DLG_TEXT_LEFT ? BS_LEFTTEXT : 0);
        break;
    default: // SEPARATOR: a plain static painted by its own procedure
        break;
    }
    return s;
}

int DlgTplWideCopy(WCHAR* destination, const char* text)
{
    const char* src = text != nullptr ? text : "";
    int n = MultiByteToWideChar(CP_ACP, MB_PRECOMPOSED, src, -1, destination, static_cast<int>(WideUnits(src)));
    if (n <= 0) {
        destination[0] = 0;
        n = 1;
    }
    return n;
}

namespace {

DWORD DialogStyle(const char* face, const char* pointSize)
{
    DWORD style = WS_VISIBLE | WS_CAPTION | WS_SYSMENU;
    if (face != nullptr && face[0] != '\0' && atoi(pointSize != nullptr ? pointSize : "") >= 6)
        style |= DS_SETFONT;
    return style;
}

} // namespace

BYTE* DlgTplHeader(BYTE* memory, const char* title, DWORD exStyle, DWORD style, int itemCount, int x, int y, int cx,
                   int cy, const char* face, const char* pointSize)
{
    auto* header = reinterpret_cast<DLGTEMPLATE*>(memory);
    header->style = style;
    header->dwExtendedStyle = exStyle;
    header->cdit = static_cast<WORD>(itemCount);
    header->x = static_cast<short>(x);
    header->y = static_cast<short>(y);
    header->cx = static_cast<short>(cx);
    header->cy = static_cast<short>(cy);
    auto* w = reinterpret_cast<WORD*>(memory + sizeof(DLGTEMPLATE));
    *w++ = 0; // no menu
    *w++ = 0; // the default dialog class
    w += DlgTplWideCopy(reinterpret_cast<WCHAR*>(w), title);
    if (style & DS_SETFONT) {
        *w++ = static_cast<WORD>(atoi(pointSize));
        w += DlgTplWideCopy(reinterpret_cast<WCHAR*>(w), face);
    }
    return AlignUp4(reinterpret_cast<BYTE*>(w));
}

BYTE* DlgTplItem(BYTE* position, const wchar_t* className, const char* text, DWORD exStyle, DWORD style, int x,
                 int y, int cx, int cy, int id)
{
    auto* item = reinterpret_cast<DLGITEMTEMPLATE*>(position);
    item->style = style;
    item->dwExtendedStyle = exStyle;
    item->x = static_cast<short>(x);
    item->y = static_cast<short>(y);
    item->cx = static_cast<short>(cx);
    item->cy = static_cast<short>(cy);
    item->id = static_cast<WORD>(id);
    auto* w = reinterpret_cast<WORD*>(position + sizeof(DLGITEMTEMPLATE));
    size_t classUnits = WideUnits(className);
    memcpy(w, className, classUnits * sizeof(WCHAR));
    w += classUnits;
    w += DlgTplWideCopy(reinterpret_cast<WCHAR*>(w), text);
    *w++ = 0; // no creation data
    return AlignUp4(reinterpret_cast<BYTE*>(w));
}

size_t DlgTplSize(Session* session, const DlgDef* dialog, const char* face)
{
    // Each part is rounded up to 4 bytes; 3 more bytes cover each rounding.
    size_t size = sizeof(DLGTEMPLATE) + 3 * sizeof(WORD) + WideUnits(dialog->title.c_str()) * sizeof(WCHAR) +
                  WideUnits(face) * sizeof(WCHAR) + 3;
    for (DlgObj* o = FirstObj(dialog); o != nullptr; o = NextObj(o)) {
        DlgControlStyle s = DlgObjControlStyle(session, o);
        size += sizeof(DLGITEMTEMPLATE) + (WideUnits(s.className) + WideUnits(s.text) + 1) * sizeof(WCHAR) + 3;
    }
    return size + 4;
}

void DlgTemplateFont(Session* session, const char* dialogName, char* face, char* size, size_t fieldSize)
{
    const char* spec = VarGetValue(session, strcmp(dialogName, "XKEYBRD") == 0 ? "ZFONT.EDIT" : "ZFONT.DIALOG");
    TextCopyBounded(face, fieldSize, "Courier");
    TextCopyBounded(size, fieldSize, "10");
    if (spec[0] == '\0')
        return;
    char weight[64];
    char slant[64];
    SplitFields4(spec, face, size, weight, slant, fieldSize < sizeof weight ? fieldSize : sizeof weight);
    // A font text such as "Courier,10" splits into its fields; blanks after the
    // commas are not part of the face or size.
    char* trimmed = size;
    while (*trimmed == ' ')
        trimmed++;
    memmove(size, trimmed, strlen(trimmed) + 1);
}

bool DlgTemplateBuild(Session* session, DlgDef* dialog)
{
    char face[64];
    char size[64];
    DlgTemplateFont(session, dialog->name.c_str(), face, size, sizeof face);
    const size_t bytes = DlgTplSize(session, dialog, face);
    HGLOBAL memory = GlobalAlloc(GMEM_FIXED | GMEM_ZEROINIT, bytes);
    if (memory == nullptr)
        return false;
    if (dialog->tmpl != nullptr)
        GlobalFree(static_cast<HGLOBAL>(dialog->tmpl));
    dialog->tmpl = memory;
    auto* base = static_cast<BYTE*>(memory);
    BYTE* p = DlgTplHeader(base, dialog->title.c_str(), 0, DialogStyle(face, size), ListCount(&dialog->objects), 0, 0,
                           dialog->width, dialog->height, face, size);
    const int rowH = RowHeight(SessDlgLineHeight(session));
    for (DlgObj* o = FirstObj(dialog); o != nullptr; o = NextObj(o)) {
        DlgControlStyle s = DlgObjControlStyle(session, o);
        const int cy = o->type == DLG_COMBO ? o->depth * rowH : o->cy;
        p = DlgTplItem(p, s.className, s.text, s.exStyle, s.style, o->x, o->y, o->cx, cy, o->id);
    }
    return true;
}
