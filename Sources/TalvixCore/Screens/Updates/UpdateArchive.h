#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <stop_token>

namespace talvix {

// What an update archive may unpack to.
struct UpdateArchiveLimits {
    std::uint64_t maximumBytes = std::uint64_t{1} << 30; // all files together
    std::size_t maximumEntries = 100'000;
};

// Unpacks a gzip-compressed tar archive into the existing folder `into`. Only regular files and
// folders on relative paths are taken: an absolute path, a ".." step, a symbolic or hard link, a
// device, pipe or socket, more than the limits allow, or a damaged archive throws
// TalvixError::update with the sentence for the user, leaving whatever was unpacked so far for
// the caller to remove. Files keep their execute bits and nothing else of the archive's modes.
// `progress` receives the fraction of the archive read (0 to 1) from time to time. Stops with
// TalvixError::update once `stop` is requested.
void extractUpdateArchive(const std::filesystem::path& archive, const std::filesystem::path& into,
                          const UpdateArchiveLimits& limits, const std::function<void(double)>& progress,
                          std::stop_token stop);

} // namespace talvix
