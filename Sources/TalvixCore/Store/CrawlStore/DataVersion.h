#pragma once

#include <cstdint>
#include <string>

namespace talvix::dataversion {

// The data version ("PRAGMA user_version") this build brings every file up to and writes: each
// step of the start-up repair raises it by one.
constexpr std::int64_t current = 8;

// The version of the definitions behind a crawl's stored figures (which findings count as issues,
// which links count as inlinks and outlinks). Each crawl's figures carry the version they were
// made by; a crawl whose figures carry an older one has them made again when the file opens.
constexpr std::int64_t figureDefinitions = 8;

// Refuses a database file that a newer build wrote (a data version above `current`), before
// anything opens it for writing: this build would write into it by rules the newer one has left
// behind. Reads the version through a read-only connection; a missing or empty file, or one
// that is no database, passes (the opening that follows says what is wrong with it). Throws
// TalvixError::database with `newerFileMessage`.
void refuseNewerFile(const std::string& path);

// "This crawl file was written by a newer Kelmar (data version 9). …", naming both versions.
std::string newerFileMessage(std::int64_t found);

} // namespace talvix::dataversion
