/*
 * Sums what the main file and its companions take on disk, then formats the total once.
 */
#include "TalvixApp/Model/DatabaseSize.h"

#include "TalvixApp/Model/GroupingLocale.h"
#include "TalvixCore/Foundation/Formatting/FileSizeText.h"

#include <filesystem>
#include <system_error>

namespace talvix {

std::string databaseSizeText(const std::string& databaseFile)
{
    std::uintmax_t total = 0;
    for (const char* suffix : {"", "-wal", "-shm"}) {
        std::error_code error;
        // The error-code overload reports failure instead of throwing, but returns the largest
        // uintmax_t; added unchecked, it would wrap a total of 4096 to 4095.
        const auto size = std::filesystem::file_size(databaseFile + suffix, error);
        if (!error) total += size;
    }
    return fileSizeText(static_cast<std::int64_t>(total), groupingLocale());
}

} // namespace talvix
