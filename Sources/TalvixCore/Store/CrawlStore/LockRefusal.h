#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace talvix {

// Why start-up could not take the lock file that gives one copy of Kelmar its crawl database.
enum class LockRefusal {
    // A copy that still runs holds it.
    heldByAnotherCopy,
    // The folder may not be written.
    notPermitted,
    // The lock file could not be written: a lock left by a copy that is gone is replaced by
    // writing a new one, so a full disk refuses that lock too.
    notWritten,
};

// Below this many bytes left for the user, a lock file that could not be written is taken for a
// full disk: the crawl database needs more than that to open anyway.
inline constexpr std::uint64_t fullDiskBytes = 1 << 20;

// What start-up says of `refusal` of the lock in `folder`, whose disk has `bytesAvailable` left
// for the user (none when it could not be told).
std::string lockRefusalText(LockRefusal refusal, const std::string& folder,
                            std::optional<std::uint64_t> bytesAvailable);

} // namespace talvix
