#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace talvix::sqlite {
class Connection;
}

namespace talvix {

// Writes rows of `width` values each (`values` holds them row after row, bound as texts) with one
// statement per `perStatement` rows instead of one per row: `head` is the statement up to its
// VALUES ("INSERT INTO t(a,b) VALUES"). A finished crawl writes a row per page into several
// tables, and a statement's round trip cost more than its row.
void insertMany(sqlite::Connection& db, const std::string& head, std::size_t width,
                const std::vector<std::string>& values, std::size_t perStatement = 64);

} // namespace talvix
