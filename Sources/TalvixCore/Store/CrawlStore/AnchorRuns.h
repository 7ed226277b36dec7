#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace talvix::anchorruns {

// A page's inbound anchor texts, in their joined order, as runs of one text and its count: the
// links to a page repeat a few texts (menus, footers, the same link on every page of a section),
// and the joined text spelled each repeat out again. Stored as a blob beside pages whose anchors
// are stored joined as text (no text repeats, or a file of the earlier form); the SQL function
// `anchor_text` gives either as the joined text.

// The runs of `texts`, or empty when no text follows itself (the joined text is then no longer).
std::string encode(const std::vector<std::string_view>& texts);

// `texts` joined with " | ", as the stored anchor rule joins them.
std::string joinTexts(const std::vector<std::string_view>& texts);

// The texts of `runs` joined as `joinTexts` joins them, or nothing when the joined text would be
// longer than `limit` bytes: the counts come from a file, and a damaged one must not make a reader
// spell a text out billions of times.
std::optional<std::string> join(std::string_view runs, std::size_t limit);

// Defines anchor_text(x) on `db`: the joined text of a blob of runs, any other value as it is.
void define(sqlite3* db);

} // namespace talvix::anchorruns
