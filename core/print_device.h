// The page a print goes to, as the page layout sees it: a document of pages
// in the device units of a printer, with one fixed-pitch font. The Windows
// programs hand out a device for the printer of the session's printer
// setup; the tests use a device that records what is drawn.
#pragma once

#include <cstdint>

#include "handles.h"

struct Session;

// The sizes the layout works with, in device units.
struct PrintMetrics {
    int32_t pageWidth;  // the physical page
    int32_t pageHeight;
    int32_t lineHeight; // the font's height plus its external leading
    int32_t charWidth;  // the font's average character width
};

class PrintDevice {
public:
    virtual ~PrintDevice() = default;

    // The number of copies the printer setup asks for (at least 1).
    virtual int32_t Copies() = 0;
    // Puts the session's print font into use, making it from ZFONT.PRINT on
    // the first print of the session; a font that cannot be made leaves the
    // printer's default font in use.
    virtual void UseFont(Session* session) = 0;
    // Metrics of the page and of the font in use.
    virtual PrintMetrics Metrics() = 0;

    // Document and pages; false when the printer refuses.
    virtual bool StartDoc() = 0;
    virtual bool StartPage() = 0;
    virtual bool EndPage() = 0;
    virtual void EndDoc() = 0;

    // Colours of the text drawn from now on (0x00BBGGRR).
    virtual void SetColours(ColourValue text, ColourValue back) = 0;
    // Characters at x, y (the top left corner of the first cell).
    virtual void Text(int32_t x, int32_t y, const char* text, int32_t count) = 0;
    // A horizontal line in black from x to x + width on row y.
    virtual void HorizontalLine(int32_t x, int32_t y, int32_t width) = 0;
};
