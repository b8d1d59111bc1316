// The printer setup record and the device that prints through the Windows
// GDI on its device context, in the printer's own units.
#include "shell/printer_setup.h"

#include <windows.h>
#include <commdlg.h>

#include <cstdlib>
#include <cstring>
#include <new>

#include "core/messages.h"
#include "core/print_device.h"
#include "core/session.h"
#include "core/variables.h"
#include "shell/font_specs.h"
#include "shell/session_windows.h"

namespace {

// Keeps a Windows print dialog record in the session and prints through the device context the
// dialog returned. PrinterSetupRun makes or reuses the record and shows the box; PrinterDeviceOpen
// then wraps its context and copy count in a GdiPrintDevice. The record owns the context and the
// device only borrows it, so the device must be destroyed before the record is freed.
PRINTDLGA* SetupOf(Session* session) { return static_cast<PRINTDLGA*>(SessPrintSetup(session)); }

// The device context and the two global memory blocks do not go away with the structure, so they
// are released before it. Null is accepted.
void SetupFree(PRINTDLGA* setup)
{
    if (setup == nullptr)
        return;
    if (setup->hDC != nullptr)
        DeleteDC(setup->hDC);
    if (setup->hDevMode != nullptr)
        GlobalFree(setup->hDevMode);
    if (setup->hDevNames != nullptr)
        GlobalFree(setup->hDevNames);
    delete setup;
}

// Makes the print font of ZFONT.PRINT ("face,size,Bold,Italic") for the
// printer's resolution; null when it cannot be made.
HFONT MakePrintFont(Session* session, HDC dc)
{
    FontFields fields;
    FontFieldsSplit(VarGetValue(session, "ZFONT.PRINT"), &fields);
    LOGFONTA font = {};
    font.lfHeight = FontCellHeight(atoi(fields.size), GetDeviceCaps(dc, LOGPIXELSY));
    // Only the exact words "Bold" and "Italic" switch the styles on; other text gives a normal,
    // upright font.
    font.lfWeight = strcmp(fields.bold, "Bold") == 0 ? FW_BOLD : FW_NORMAL;
    font.lfItalic = strcmp(fields.italic, "Italic") == 0 ? TRUE : FALSE;
    font.lfCharSet = FontFaceIsOem(fields.face) ? OEM_CHARSET : ANSI_CHARSET;
    font.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
    lstrcpynA(font.lfFaceName, fields.face, LF_FACESIZE);
    return CreateFontIndirectA(&font);
}

class GdiPrintDevice : public PrintDevice {
public:
    GdiPrintDevice(HDC dc, int32_t copies) : dc_(dc), copies_(copies) {}
    ~GdiPrintDevice() override
    {
        // Puts back the font UseFont replaced, because a font must not be deleted while it is
        // selected into a device context.
        if (oldFont_ != nullptr)
            SelectObject(dc_, oldFont_);
    }

    int32_t Copies() override { return copies_; }

    void UseFont(Session* session) override
    {
        HFONT font = GuiHfont(SessPrintFont(session));
        if (font == nullptr) {
            font = MakePrintFont(session, dc_);
            // The session keeps the font for later use, which is why this class never deletes it.
            SessSetPrintFont(session, GuiFontHandle(font));
        }
        if (font != nullptr)
            oldFont_ = static_cast<HFONT>(SelectObject(dc_, font));
    }

    PrintMetrics Metrics() override
    {
        // Measures the font now selected, so UseFont has to run before this. The line height
        // includes the leading: a height of 50 and a leading of 3 give 53.
        TEXTMETRICA tm = {};
        GetTextMetricsA(dc_, &tm);
        return {GetDeviceCaps(dc_, PHYSICALWIDTH), GetDeviceCaps(dc_, PHYSICALHEIGHT),
                static_cast<int32_t>(tm.tmHeight + tm.tmExternalLeading), static_cast<int32_t>(tm.tmAveCharWidth)};
    }

    bool StartDoc() override
    {
        DOCINFOA doc = {};
        doc.cbSize = sizeof doc;
        doc.lpszDocName = "";
        // GDI returns a job number above zero on success, and zero or less on failure.
        return ::StartDocA(dc_, &doc) > 0;
    }
    // The leading :: reaches the GDI function; without it the name would resolve to this member.
    bool StartPage() override { return ::StartPage(dc_) > 0; }
    bool EndPage() override { return ::EndPage(dc_) > 0; }
    void EndDoc() override { ::EndDoc(dc_); }

    void SetColours(ColourValue text, ColourValue back) override
    {
        SetTextColor(dc_, text);
        SetBkColor(dc_, back);
        // Opaque mode makes the back colour fill the cells behind the text.
        SetBkMode(dc_, OPAQUE);
    }
    void Text(int32_t x, int32_t y, const char* text, int32_t count) override { TextOutA(dc_, x, y, text, count); }
    void HorizontalLine(int32_t x, int32_t y, int32_t width) override
    {
        // A stock pen needs no deletion, but the previous pen is selected again afterwards. LineTo
        // leaves out its end point, so x 10 and width 5 cover 10 to 14.
        HGDIOBJ old = SelectObject(dc_, GetStockObject(BLACK_PEN));
        MoveToEx(dc_, x, y, nullptr);
        LineTo(dc_, x + width, y);
        SelectObject(dc_, old);
    }

private:
    HDC dc_;
    int32_t copies_;
    HFONT oldFont_ = nullptr;
};

} // namespace

void* PrinterSetupRecordNew(void* owner)
{
    // The braces zero the record, so SetupFree skips handles the dialog never filled in.
    auto* setup = new (std::nothrow) PRINTDLGA{};
    if (setup == nullptr)
        return nullptr;
    setup->lStructSize = sizeof *setup;
    setup->hwndOwner = static_cast<HWND>(owner);
    // PD_RETURNDC makes the dialog supply hDC; without it PrinterDeviceOpen would have no context
    // to print on.
    setup->Flags = PD_RETURNDC | PD_NOPAGENUMS | PD_NOSELECTION | PD_HIDEPRINTTOFILE;
    setup->nCopies = 1;
    return setup;
}

void PrinterSetupRecordFree(void* record)
{
    SetupFree(static_cast<PRINTDLGA*>(record));
}

void PrinterSetupRun(Session* session)
{
    if (session == nullptr)
        return;
    PRINTDLGA* setup = SetupOf(session);
    const bool made = setup == nullptr;
    if (made) {
        setup = static_cast<PRINTDLGA*>(PrinterSetupRecordNew(nullptr));
        if (setup == nullptr) {
            MsgOut(session, "Out of memory for the printer set-up.", 1, BEEP_HAND);
            return;
        }
        SessSetPrintSetup(session, setup);
    }
    // Set on every call, since a record made here starts without an owner window.
    setup->hwndOwner = GuiHwnd(session->window);
    if (PrintDlgA(setup))
        return;
    // Zero means cancel or an error. A record from an earlier call stays as the session's setup,
    // while a new one is detached from the session before it is freed, so no dangling pointer
    // remains.
    if (made) {
        SessSetPrintSetup(session, nullptr);
        SetupFree(setup);
    }
}

PrintDevice* PrinterDeviceOpen(Session* session)
{
    PRINTDLGA* setup = session != nullptr ? SetupOf(session) : nullptr;
    if (setup == nullptr || setup->hDC == nullptr)
        return nullptr;
    // A copy count of zero becomes 1. The result is also null when memory is short.
    return new (std::nothrow) GdiPrintDevice(setup->hDC, setup->nCopies > 0 ? setup->nCopies : 1);
}
