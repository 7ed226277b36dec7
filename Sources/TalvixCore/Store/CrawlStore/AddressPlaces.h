#pragma once

#include <optional>
#include <string>
#include <utility>

namespace talvix::sqlite {
class Connection;
}

namespace talvix::addressplaces {

// A finished crawl numbers its pages' figures in address text order (`place`), so lists that run
// in that order can keep the number instead of the text. An address without figures takes the
// place of the last page before it and keeps its text, which sorts it after that page and before
// the next one: `keyOf` gives that pair, (place, "") for a page with figures.
std::pair<std::string, std::string> keyOf(sqlite::Connection& db, const std::string& crawl, const std::string& page,
                                          const std::string& url);

// Fills temp.address_places(address, place) with the places of `crawl`'s figures, or of every
// crawl's: a join of it is a lookup in a small table in address order, where one of the figures'
// own index reads pages of a large one at random.
void collect(sqlite::Connection& db, const std::optional<std::string>& crawl);

// The place an address without figures sorts after: the last page before `url`, 0 when none is.
std::string placeBefore(sqlite::Connection& db, const std::string& crawl, const std::string& url);

} // namespace talvix::addressplaces
