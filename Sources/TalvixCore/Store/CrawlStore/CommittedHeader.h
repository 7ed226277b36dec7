#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace talvix::sqlite {

// The 100-byte header of a database file as its last commit left it, read from the bytes of the
// file and of its write-ahead log alone. Opening a file through SQLite, even read-only, creates
// the log and its index beside it and may replay a log into it; this reads and writes nothing
// else, so a file that is not this build's to change is left exactly as it was.
using FileHeader = std::array<unsigned char, 100>;

// None for a missing or empty file (SQLite makes a new database of it), and for a file that the
// rollback of the journal beside it would empty. Otherwise the header of the newest committed copy
// of the first page in the log when the log holds one, else the one that rolling back an
// unfinished write of a rollback journal would restore, else the main file's. Throws
// TalvixError::database: "Cannot open crawl database." when the file cannot be read, "file is not
// a database" when its bytes are no SQLite database, and a message with the reason when its log
// or journal cannot be read.
std::optional<FileHeader> committedHeader(const std::string& path);

// The data version ("PRAGMA user_version") a header records.
std::int64_t userVersion(const FileHeader& header);

} // namespace talvix::sqlite
