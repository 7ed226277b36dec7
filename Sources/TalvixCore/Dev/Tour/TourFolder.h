#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace talvix {

// The tour's private folder: made fresh by mkdtemp (mode 0700) under the temporary folder, so no
// other user can plant or read its files and no earlier run's database is ever reused. It holds
// the tour database, copied fresh from the copy source, and the tour's preferences suite.
// Not removed by the destructor: the tour decides at its end whether to keep it.
class TourFolder {
public:
    // Throws TalvixError when the folder cannot be made. `copySource` (with its "-wal" and "-shm"
    // files when they exist) is copied into the database; a failed copy leaves that file out.
    static TourFolder create(const std::filesystem::path& temporaryRoot, long processId,
                             const std::optional<std::filesystem::path>& copySource);

    const std::filesystem::path& path() const { return path_; }
    // "talvix-tour-<pid>.sqlite" inside the folder.
    const std::filesystem::path& database() const { return database_; }
    std::filesystem::path preferencesFile() const { return path_ / "preferences.json"; }

    // Removes the folder and everything in it; failures are ignored.
    void remove() const;

private:
    TourFolder(std::filesystem::path path, std::filesystem::path database)
        : path_(std::move(path)), database_(std::move(database)) {}
    std::filesystem::path path_;
    std::filesystem::path database_;
};

} // namespace talvix
