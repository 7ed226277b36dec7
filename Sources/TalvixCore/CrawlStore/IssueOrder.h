#pragma once

#include <optional>
#include <string>
#include <vector>

namespace talvix::sqlite {
class Connection;
}

namespace talvix::issueorder {

// A finished crawl's issue list runs by rank, type, then address text; the address is kept as
// its place among the crawl's figures (addressplaces), so that its text is not in every key.
const std::string& tableSQL();

// The order's rows of the findings `source` selects as (crawl, rank, type, page), with
// `arguments` bound to it; the crawls' figures must already be stored. `crawl` names the one
// crawl the source selects, when it is one.
void insert(sqlite::Connection& db, const std::string& source, const std::vector<std::string>& arguments,
            const std::optional<std::string>& crawl);

// Files whose order keeps every address as text have it made again from the findings of each
// crawl with stored figures, in one transaction.
void complete(sqlite::Connection& db);

} // namespace talvix::issueorder
