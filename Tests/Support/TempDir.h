#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace talvix::test {

// A fresh folder under the system's temporary folder, removed with everything in it when the
// object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path file(const std::string& name) const { return path_ / name; }

    // Writes `contents` to `name` inside the folder and returns its path.
    std::filesystem::path write(const std::string& name, const std::string& contents) const;

private:
    std::filesystem::path path_;
};

// The whole contents of a file, as bytes.
std::string readFile(const std::filesystem::path& path);

// Every entry of a folder by name, with the size and a digest of each file's bytes ("folder" for
// a folder): equal contents mean nothing was created, removed or changed in it.
std::map<std::string, std::string> folderContents(const std::filesystem::path& folder);

} // namespace talvix::test
