#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace talvix::sqlite {
class Connection;
}

namespace talvix::storedanchors {

// A finished crawl's inbound anchor texts per page (`page_anchors`), joined as the page list's
// anchor rule joins them: a rule over them then reads one row per page instead of every link to
// it. They hold while the crawl's stored figures do, and are written with them.

// The stored anchor text of the stored figures' page `p`, in place of its live expression.
const std::string& column();

// The anchor texts of the links to each of a crawl's pages, read but not yet joined or written.
// Reading them is nearly all of the work and only reads, so a connection of its own may gather
// them while the finishing rules write their findings (they change neither pages nor links).
struct Gathered;

// The anchors of the links to the pages `pages` (address ids) of the crawl `crawl`.
std::shared_ptr<Gathered> gather(sqlite::Connection& db, std::int64_t crawl, std::vector<std::int64_t> pages);

// The address ids of the crawl's pages, as its stored figures hold them.
std::vector<std::int64_t> crawlPages(sqlite::Connection& db, std::int64_t crawl);

// Writes the anchor texts of every page of the stored figures of the crawl `crawl`, replacing
// any it had: from `gathered` when it holds exactly those pages, read afresh otherwise. In the
// caller's transaction, if any.
void store(sqlite::Connection& db, std::int64_t crawl, const std::shared_ptr<Gathered>& gathered = nullptr);

// Writes them for every crawl whose stored figures are current but lack them: files of the
// form before they were stored.
void complete(sqlite::Connection& db);

} // namespace talvix::storedanchors
