/*
 * Gives tests throwaway folders and locates the shipped dist folders. The ScratchDir constructor
 * fixes path_; Write and MakeDir build on it through Join, and the destructor deletes the tree.
 * The dist lookups use no ScratchDir state.
 */
#include "support/test_files.h"

#include <atomic>
#include <cstdlib>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

ScratchDir::ScratchDir()
{
    static std::atomic<int> counter{0};
    fs::path base = fs::temp_directory_path();
    for (;;) {
        char name[64];
        snprintf(name, sizeof name, "ryxtest_%u_%d", static_cast<unsigned>(::time(nullptr)), counter++);
        fs::path p = base / name;
        std::error_code ec;
        // Returns false when the name already exists, so a clash with another process in the same
        // second moves on to the next counter value.
        if (fs::create_directory(p, ec)) {
            path_ = p.string();
            break;
        }
    }
    while (!path_.empty() && (path_.back() == '\\' || path_.back() == '/'))
        path_.pop_back();
}

ScratchDir::~ScratchDir()
{
    // The error_code overload reports a failed removal here instead of throwing from a destructor.
    std::error_code ec;
    fs::remove_all(path_, ec);
}

std::string ScratchDir::Join(const std::string& name) const
{
    return path_ + "\\" + name;
}

std::string ScratchDir::Write(const std::string& name, const std::string& bytes) const
{
    std::string full = Join(name);
    std::ofstream out(full, std::ios::binary);
    out << bytes;
    // The stream closes as the function returns, so the caller can open the file at once.
    return full;
}

std::string ScratchDir::MakeDir(const std::string& name) const
{
    std::string full = Join(name);
    fs::create_directories(full);
    return full;
}

std::string ReadFileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return {};
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string ShippedDistFolder(const std::string& relative)
{
    const char* data = getenv("RYX_TEST_DATA");
    std::string unixPath;
    if (data != nullptr && data[0] != '\0') {
        unixPath = std::string(data) + "/../../dist/" + relative;
    } else {
        std::string source = __FILE__;
        unixPath = source.substr(0, source.find_last_of("/\\")) + "/../../dist/" + relative;
    }
    // With data "/r/tests/data" and relative "profiles", this and the steps below give
    // "Z:\r\dist\profiles".
    std::string windowsPath = unixPath[0] == '/' ? "Z:" + unixPath : unixPath;
    for (char& c : windowsPath)
        if (c == '/')
            c = '\\';
    // Folds the ".." parts even if the tail does not exist.
    return fs::weakly_canonical(fs::path(windowsPath)).string();
}

std::string ShippedProfilesFolder()
{
    return ShippedDistFolder("profiles");
}
