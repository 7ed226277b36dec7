#pragma once

#include <filesystem>

namespace talvix {

// Starts `program` (no arguments) in a session of its own, not waiting for it, so it outlives this
// process. False when it could not be started.
bool launchDetached(const std::filesystem::path& program);

} // namespace talvix
