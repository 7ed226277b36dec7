#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace talvix::sqlite {
class Connection;
}

namespace talvix::issueorder {

// A finished crawl's issue list runs by rank, type text, then address text. The address is kept
// as its place among the crawl's figures (addressplaces), and the type as its place among the
// crawl's types, numbered in text order when the crawl finishes (`issue_order_types`): a type
// first met after that keeps its text beside the place of the type before it, as an address does.
const std::string& tableSQL();

// The order's rows of the findings `source` selects as (crawl, rank, type, page), with
// `arguments` bound to it, and the numbering of their types, which `types` selects as distinct
// (crawl, type) with the same arguments. The crawls' figures must already be stored, with their
// places collected (addressplaces::collect), and their former rows and numbering deleted. `crawl` names the one crawl selected, when it is one.
void insert(sqlite::Connection& db, const std::string& source, const std::string& types,
            const std::vector<std::string>& arguments, const std::optional<std::string>& crawl);

// The key columns (type_place, type) of the type `type` in the order of `crawl`.
std::pair<std::string, std::string> typeKey(sqlite::Connection& db, const std::string& crawl,
                                            const std::string& type);

// The type's text of an order row `o`, as SQL.
std::string typeText(const std::string& row);

// Files whose order keeps the addresses or types as text have it made again from the findings of
// each crawl with stored figures, in one transaction.
void complete(sqlite::Connection& db);

} // namespace talvix::issueorder
