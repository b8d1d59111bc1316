// The Windows open-file box with the user's file filters (ZFILTERS.1 to
// ZFILTERS.16), the filter index in and out and the read-only box, and the
// pure steps around it: the filter buffer, the filter a pattern preselects,
// and the files of a multiple selection.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

struct Session;

constexpr int COD_FILTERS = 16;
constexpr size_t COD_FILTER_BUFFER = 1280;
constexpr size_t COD_FILE_BUFFER = 2048;

// What the box was asked and what it gave back.
struct CodRequest {
    const char* title = "";
    const char* directory = nullptr;
    const char* initialName = nullptr;
    char* file = nullptr; // the caller's buffer
    size_t fileSize = 0;
    int filterIndex = 0;  // 1-based, 0 none; in and out
    bool multiSelect = false;
    bool readOnlyBox = false;
    bool readOnly = false; // in and out, with the box
};

// Results of the box.
enum CodResult : int {
    COD_CANCELLED = 0,
    COD_ONE_FILE = 1,
    COD_SEVERAL_FILES = 2,
    // The selection did not fit the file buffer: reported, not a cancel.
    COD_TOO_MANY = -1,
};

// The filters in the box's format: description, NUL, pattern, NUL for each
// non-empty ZFILTERS.n, then a final NUL; a filter without a blank is its
// own pattern. At most COD_FILTER_BUFFER bytes (later filters are left out).
std::string CodFilterBuffer(Session* session);
// The pattern of a filter text: its last blank-separated word.
std::string CodFilterPattern(const char* filter);
// The filter ZLAST.COD.NAME preselects (see the open step), 0 for none;
// shows the substitution message when an empty filter comes first and
// clears ZLAST.COD.NAME. Without a name, ZLAST.COD.FILTERINDEX.
int CodPreselectFilter(Session* session);
// The full paths of a result: the buffer itself for one file; for several,
// the folder (a '\' added when missing) joined to each name.
std::vector<std::string> CodChosenFiles(const char* buffer, int result);
// The folder to remember: for several files the folder with its '\'; for
// one file its path up to and including the last '\'.
std::string CodRememberedFolder(const char* buffer, int result);

// Shows the box owned by the session's main window (program-specific modal
// hooks around it are the caller's).
int CodShow(Session* session, CodRequest* request);
