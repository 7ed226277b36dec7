#include "TalvixCore/Crawl/CrawlEngine/RetryAfter.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace talvix {

std::optional<double> retryAfterDelay(std::string_view value)
{
    const auto first = value.find_first_not_of(" \t");
    if (first == std::string_view::npos) return std::nullopt;
    value = value.substr(first, value.find_last_not_of(" \t") - first + 1);
    double number = 0;
    // Fixed notation only: "1e9" or "inf" is no way to write a delay.
    const auto [end, error] =
        std::from_chars(value.data(), value.data() + value.size(), number, std::chars_format::fixed);
    if (error != std::errc() || end != value.data() + value.size()) return std::nullopt;
    if (!std::isfinite(number) || number <= 0) return std::nullopt;
    return std::min(number, retryAfterCap);
}

} // namespace talvix
