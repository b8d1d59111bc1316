// A printing device for tests: a page of fixed size with a fixed cell, that
// writes everything it is asked to do as text lines into a log:
//   "doc" / "page" / "endpage" / "enddoc"
//   "text R,C:chars"   characters at row R, column C (device units divided
//                      by the cell size)
//   "line R,C+W"       an underline of W cells
//   "colour T/B"       text and background colours in hex
// The page rows lay out the text of each page as a printout would show it.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/print_device.h"

struct RecordedPrint {
    std::vector<std::string> log;
    // The printed text of each ended page, one string per row, blank-padded.
    std::vector<std::vector<std::string>> pages;
    bool refuseStartDoc = false;
    bool refuseStartPage = false;
    int fontUses = 0;

    int Count(const std::string& entry) const;
};

class RecordingPrintDevice : public PrintDevice {
public:
    // A page of rows by columns cells; each cell is 10 units wide and 20 high.
    static constexpr int kCharWidth = 10;
    static constexpr int kLineHeight = 20;

    RecordingPrintDevice(RecordedPrint* record, int rows, int columns, int copies)
        : record_(record), rows_(rows), columns_(columns), copies_(copies)
    {
    }

    int32_t Copies() override { return copies_; }
    void UseFont(Session*) override { record_->fontUses++; }
    PrintMetrics Metrics() override
    {
        return {columns_ * kCharWidth, rows_ * kLineHeight, kLineHeight, kCharWidth};
    }
    bool StartDoc() override;
    bool StartPage() override;
    bool EndPage() override;
    void EndDoc() override;
    void SetColours(ColourValue text, ColourValue back) override;
    void Text(int32_t x, int32_t y, const char* text, int32_t count) override;
    void HorizontalLine(int32_t x, int32_t y, int32_t width) override;

private:
    RecordedPrint* record_;
    int rows_;
    int columns_;
    int copies_;
    std::map<int, std::string> page_;
};
