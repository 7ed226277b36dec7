/*
 * Makes a new folder for each run and can seed it with a copy of an SQLite database; the caller
 * has to call `remove` when the folder should go.
 */
#include "TalvixCore/Dev/Tour/TourFolder.h"

#include "TalvixCore/Foundation/Support/TalvixError.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace talvix {

TourFolder TourFolder::create(const std::filesystem::path& temporaryRoot, long processId,
                              const std::optional<std::filesystem::path>& copySource)
{
    const std::string stem = "talvix-tour-" + std::to_string(processId);
    std::string pattern = (temporaryRoot / (stem + "-XXXXXX")).string();
    // mkdtemp replaces the six X in place, so it needs a writable, null-terminated buffer, from
    // which the real name is then read.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!::mkdtemp(buffer.data()))
        throw TalvixError::database("Could not make the tour's folder in " + temporaryRoot.string() + ": " +
                                    std::strerror(errno));
    std::filesystem::path folder(buffer.data());
    std::filesystem::path database = folder / (stem + ".sqlite");
    if (copySource) {
        // SQLite finds the write-ahead log by the database's name, so each side file is renamed
        // along with it; committed rows may still be in the log.
        for (const char* suffix : {"", "-wal", "-shm"}) {
            std::error_code ignored;
            std::filesystem::copy_file(copySource->string() + suffix, database.string() + suffix, ignored);
        }
    }
    return TourFolder(std::move(folder), std::move(database));
}

void TourFolder::remove() const
{
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

} // namespace talvix
