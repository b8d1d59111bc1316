/*
 * Records a print job as log lines in the caller's RecordedPrint and lays out its text by row in
 * page_. StartPage empties page_, Text fills it and EndPage turns it into a finished page, so text
 * belongs between those two. A refused start logs nothing.
 */
#include "support/recording_printer.h"

#include <algorithm>
#include <cstdio>

int RecordedPrint::Count(const std::string& entry) const
{
    return static_cast<int>(std::count(log.begin(), log.end(), entry));
}

bool RecordingPrintDevice::StartDoc()
{
    if (record_->refuseStartDoc)
        return false;
    record_->log.push_back("doc");
    return true;
}

bool RecordingPrintDevice::StartPage()
{
    if (record_->refuseStartPage)
        return false;
    record_->log.push_back("page");
    page_.clear();
    return true;
}

bool RecordingPrintDevice::EndPage()
{
    record_->log.push_back("endpage");
    std::vector<std::string> rows;
    // Rows count from 0 and the map is sorted: text on rows 0 and 3 gives four rows, the middle
    // two empty. A page without text gives none.
    if (!page_.empty())
        rows.resize(static_cast<size_t>(page_.rbegin()->first + 1));
    for (const auto& [row, text] : page_)
        rows[static_cast<size_t>(row)] = text;
    for (std::string& row : rows)
        while (!row.empty() && row.back() == ' ')
            row.pop_back();
    record_->pages.push_back(rows);
    page_.clear();
    return true;
}

void RecordingPrintDevice::EndDoc() { record_->log.push_back("enddoc"); }

void RecordingPrintDevice::SetColours(ColourValue text, ColourValue back)
{
    char entry[40];
    snprintf(entry, sizeof entry, "colour %06X/%06X", text, back);
    record_->log.push_back(entry);
}

void RecordingPrintDevice::Text(int32_t x, int32_t y, const char* text, int32_t count)
{
    const int row = y / kLineHeight;
    const int column = x / kCharWidth;
    const std::string chars(text, static_cast<size_t>(count));
    record_->log.push_back("text " + std::to_string(row) + "," + std::to_string(column) + ":" + chars);
    std::string& line = page_[row];
    // Blanks fill a gap before the text: "ab" at column 3 of an empty row makes it 5 long. Later
    // text overwrites the same cells.
    if (line.size() < static_cast<size_t>(column + count))
        line.resize(static_cast<size_t>(column + count), ' ');
    line.replace(static_cast<size_t>(column), chars.size(), chars);
}

void RecordingPrintDevice::HorizontalLine(int32_t x, int32_t y, int32_t width)
{
    record_->log.push_back("line " + std::to_string(y) + "," + std::to_string(x / kCharWidth) + "+" +
                           std::to_string(width / kCharWidth));
}
