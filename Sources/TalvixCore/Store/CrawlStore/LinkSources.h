#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace talvix::linksources {

// The sources of a target's links of one kind, as one blob: the ids ascending, each as its
// distance from the one before (the first from zero), in 7-bit groups with a high bit on all but
// the last. A crawl's link ids are close together, so most take one or two bytes: with one row
// per target and kind instead of one per link, a crawl of 20,000 pages kept its links by target
// in 2.4 MB instead of 16.2 MB, and writing them is a matter of rows per target.

// Appends `source` to `blob`, which ends at `last` (0 for an empty blob); sources come ascending.
void append(std::string& blob, std::int64_t& last, std::int64_t source);

// The ids of `blob`, ascending; a number cut short ends them.
std::vector<std::int64_t> decode(std::string_view blob);

// The blob of the ids of both, each once.
std::string unite(std::string_view first, std::string_view second);

// Defines on `db` the table-valued function link_sources(blob), whose column `source` gives the
// blob's ids in order, and link_sources_union(a, b): the blob of the ids of both, where each may
// be a blob, a single id or NULL.
void define(sqlite3* db);

} // namespace talvix::linksources
