#pragma once

#include <string>

namespace talvix::sqlite {
class Connection;
}

namespace talvix::storedgroups {

// A finished crawl's issue groups (`issue_group_rows`), kept as the live statement gives them when
// the crawl's figures are stored: that statement counts every finding of the crawl, and the issue
// screen asks for the groups on each visit. They hold while the crawl has its row in
// `issue_group_crawls`, which any finding written to the crawl takes away.

// The live statement over the crawl key as its one argument: type, severity, category and count.
const std::string& live();

// The statement over the kept groups, with the same columns and order as `live`.
const std::string& kept();

// Whether the crawl `crawl` has its groups kept.
bool stored(sqlite::Connection& db, const std::string& crawl);

// Keeps the groups of the crawl `crawl`, replacing any it had. In the caller's transaction.
void store(sqlite::Connection& db, const std::string& crawl);

} // namespace talvix::storedgroups
