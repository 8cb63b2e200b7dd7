#pragma once

#include <filesystem>
#include <string>

// A fresh directory under the system's temporary directory, removed with everything in it when the
// object goes away.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return root; }
    // Writes text to the file at the relative path, creating folders on the way.
    void write(const std::string& relative, const std::string& text) const;
    // The whole content of the file at the relative path ("" when it does not exist).
    std::string read(const std::string& relative) const;

private:
    std::filesystem::path root;
};
