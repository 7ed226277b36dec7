#pragma once

#include <string>

namespace talvix {

// The size of a database file with its write-ahead companions ("-wal", "-shm"), as a byte count
// for people ("1.2 MB"); a file that is missing or unreadable counts as absent, and nothing
// measurable reads "0 bytes".
std::string databaseSizeText(const std::string& databaseFile);

} // namespace talvix
