// Scratch folders and files for tests that touch the file system. Each
// ScratchDir is a fresh folder under the Windows temporary folder, removed
// with everything in it when the object goes.
#pragma once

#include <string>

class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    // The folder, without a trailing backslash.
    const std::string& path() const { return path_; }
    // path() + "\\" + name.
    std::string Join(const std::string& name) const;
    // Writes bytes to a file (binary) in the folder; returns its full path.
    std::string Write(const std::string& name, const std::string& bytes) const;
    // Makes a sub-folder; returns its full path.
    std::string MakeDir(const std::string& name) const;

private:
    std::string path_;
};

// The folder of the shipped profiles (dist/profiles) as a Windows path:
// from RYX_TEST_DATA (a Unix path, set by CTest) or this source tree's place,
// reached through Wine's Z: drive.
std::string ShippedProfilesFolder();
// A folder of dist/ (such as "ryxgui/dialogs") reached the same way.
std::string ShippedDistFolder(const std::string& relative);

// Whole content of a file as bytes; "" when it cannot be read.
std::string ReadFileBytes(const std::string& path);
