// Extracts every entry of a zip archive into a folder, the way the
// installer needs it: stored and deflated entries, sub-folders made as
// needed, existing files overwritten. Each entry is written to a side file
// first and put in place only when its size and CRC check out, so a damaged
// archive never replaces a good file with a bad one. Entry names that would
// land outside the folder (absolute, with a drive, or climbing with "..")
// are refused.
#pragma once

#include <string>
#include <string_view>

namespace ryx::setup {

struct ZipExtractReport {
    bool ok = false;
    int entries = 0;       // entries extracted
    std::string message;   // what went wrong, when not ok
};

ZipExtractReport ZipExtractAll(const std::string& archive, const std::string& folder);

// The relative Windows path an entry name is written to ("" when the name is
// refused). A name ending in '/' names a folder; the result keeps no
// trailing backslash.
std::string ZipEntryTargetName(std::string_view entryName);

// The archive name as the command line gives it, with ".zip" added when its
// last component has no extension.
std::string ZipArchiveName(std::string_view given);

}  // namespace ryx::setup
