#pragma once

#include <cstdint>
#include <locale>
#include <optional>
#include <string>
#include <vector>

namespace talvix {

// `part` of `whole` as a whole percentage, worked out in integers with halves rounded away from
// zero (1 of 8 is 13); none when `whole` is below 1.
std::optional<std::int64_t> roundedPercent(std::int64_t part, std::int64_t whole);

// The same as text: "13%", or "—" when `whole` is below 1.
std::string percentText(std::int64_t part, std::int64_t whole);

// The shares of `counts` in their total as whole percentages that add up to exactly 100, as
// shares shown side by side must: each rounded down, then the points still missing handed one by
// one to the largest remainders (on a tie, the larger count, then the earlier one). Counts below 0
// count as 0; every share is none when the total is below 1.
std::vector<std::optional<std::int64_t>> sharePercents(const std::vector<std::int64_t>& counts);

// The same as texts: "88%", or "—" when the total is below 1.
std::vector<std::string> shareTexts(const std::vector<std::int64_t>& counts);

// A count with the digit grouping of `locale` ("1,234").
std::string grouped(std::int64_t value, const std::locale& locale);

// "1 page" or "2 pages": the count (grouped) and the noun, with an "s" unless the count is 1.
std::string counted(std::int64_t value, const std::string& noun, const std::locale& locale);

} // namespace talvix
