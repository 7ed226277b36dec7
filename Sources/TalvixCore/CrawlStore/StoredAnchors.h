#pragma once

#include <cstdint>
#include <string>

namespace talvix::sqlite {
class Connection;
}

namespace talvix::storedanchors {

// A finished crawl's inbound anchor texts per page (`page_anchors`), joined as the page list's
// anchor rule joins them: a rule over them then reads one row per page instead of every link to
// it. They hold while the crawl's stored figures do, and are written with them.

// The stored anchor text of the stored figures' page `p`, in place of its live expression.
const std::string& column();

// Writes the anchor texts of every page of the stored figures of the crawl `crawl`, replacing
// any it had. In the caller's transaction, if any.
void store(sqlite::Connection& db, std::int64_t crawl);

// Writes them for every crawl whose stored figures are current but lack them: files of the
// form before they were stored.
void complete(sqlite::Connection& db);

} // namespace talvix::storedanchors
