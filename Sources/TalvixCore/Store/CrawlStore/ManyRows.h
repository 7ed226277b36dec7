#pragma once

#include <cstddef>
#include <cstdint>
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

// The places of `ids` in ascending id order, equal ids in their order in `ids`. Rows written in
// address id order are appended to keys that lead with the id, instead of written at random
// places of them; the finishing pass reads pages in the order of some other index.
std::vector<std::size_t> idOrder(const std::vector<std::int64_t>& ids);

} // namespace talvix
