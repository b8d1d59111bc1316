// The fixed-pitch faces of the system, the sizes each face offers and
// which faces have bold and italic forms.
#include "shell/font_faces.h"

#include <windows.h>

#include <cstring>

#include "core/fixed_text.h"
#include "core/lists.h"
#include "core/memory.h"
#include "core/session.h"
#include "shell/session_windows.h"

namespace {

// With its terminator this makes 32 characters, the size of a Windows LOGFONT face name, so
// enumerated names fit uncut.
constexpr int kFaceMax = 31;
constexpr int kSizeSlots = FONT_SIZE_SLOTS;

// The link stands first so that a pointer to the list node and one to the FaceNode are the same
// address, which the casts from SListNext depend on.
struct FaceNode {
    SListNode link;
    char face[kFaceMax + 1];
};

// Sizes offered by face (exact case); any other face offers 6 to 14.
struct FaceSizes {
    // Slots not named in an initialiser are zero, and FontSizesOffer skips them.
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

int CALLBACK FaceEnumProc(const LOGFONTA* font, const TEXTMETRICA*, DWORD, LPARAM param)
{
    // The low two bits hold the pitch and the higher ones the family, so the family is masked off
    // before comparing.
    if ((font->lfPitchAndFamily & 0x3) == FIXED_PITCH)
        FontFaceListInsert(reinterpret_cast<Session*>(param), font->lfFaceName);
    // A non-zero result keeps the enumeration going; zero would end it at this face.
    return 1;
}

} // namespace

void FontFaceListInsert(Session* session, const char* face)
{
    SList* list = SessFontDlgState(session);
    SListNode* before = nullptr;
    // Looks for the first face that sorts after the new one. An equal name ends the search, which
    // matters because Windows reports a face once for each character set it supports.
    for (auto* n = static_cast<FaceNode*>(SListNext(list)); n != nullptr; n = static_cast<FaceNode*>(SListNext(n))) {
        int order = strcmp(n->face, face);
        if (order == 0)
            return;
        if (order > 0) {
            before = &n->link;
            break;
        }
    }
    // If memory runs out, the face is simply left out and the list stays intact.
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
    // Each node is unlinked before it is freed, and the list ends up empty, ready to be filled
    // again.
    while (void* node = SListPop(SessFontDlgState(session)))
        MemFree(node);
}

void FontFacesEnum(Session* session)
{
    HWND main = MainWindowOf(session);
    HDC dc = GetDC(main);
    if (dc == nullptr)
        return;
    // The empty face name together with DEFAULT_CHARSET asks for all faces in all character sets;
    // the pitch is sorted out in FaceEnumProc.
    LOGFONTA font = {};
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfPitchAndFamily = FF_MODERN;
    EnumFontFamiliesExA(dc, &font, FaceEnumProc, reinterpret_cast<LPARAM>(session), 0);
    ReleaseDC(main, dc);
}

void FontSizesOffer(Session*, const char* face, int flags[16])
{
    // Cleared first, so the caller's array needs no preparation and holds nothing but 0 and 1
    // afterwards.
    for (int i = 0; i < kSizeSlots; i++)
        flags[i] = 0;
    for (const FaceSizes& row : kFaceSizes) {
        if (strcmp(row.face, face) != 0)
            continue;
        for (int size : row.sizes)
            if (size > 0 && size < kSizeSlots)
                flags[size] = 1;
        // A listed face must not reach the loop below, which would add the general sizes 6 to 14
        // to its own.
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

