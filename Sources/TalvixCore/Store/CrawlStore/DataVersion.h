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
// anything opens it: this build would write into it by rules the newer one has left behind, and
// even a read-only opening creates files beside it and may replay a log the newer build left.
// Reads the version from the committed bytes of the file and its log (sqlite::committedHeader),
// creating and changing nothing. A missing or empty file passes (it becomes a new database).
// Throws TalvixError::database with `newerFileMessage`, or with the reason the version could not
// be read: a file that is no database, one whose file, log or journal cannot be read.
void refuseNewerFile(const std::string& path);

// "This crawl file was written by a newer Kelmar (data version 9). …", naming both versions.
std::string newerFileMessage(std::int64_t found);

} // namespace talvix::dataversion
