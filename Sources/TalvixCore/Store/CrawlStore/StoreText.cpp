/*
 * Strict, locale-independent conversions between numbers and text: a parser accepts the whole text
 * or nothing, and wholeNumber and number turn a refusal into 0.
 */
#include "TalvixCore/Store/CrawlStore/StoreText.h"

#include <charconv>
#include <cmath>

namespace talvix::storetext {

std::optional<std::int64_t> integer(std::string_view text)
{
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Refuses a lone sign and a second one, as in "+-5".
    if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
    std::uint64_t magnitude = 0;
    const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    if (error != std::errc() || stop != text.data() + text.size()) return std::nullopt;
    constexpr std::uint64_t limit = 9223372036854775807ULL;
    if (!negative && magnitude > limit) return std::nullopt;
    // The negative side reaches one further, to 9223372036854775808. Negating while still unsigned
    // lets that value convert without signed overflow.
    if (negative && magnitude > limit + 1) return std::nullopt;
    return negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
}

std::int64_t wholeNumber(std::string_view text)
{
    return integer(text).value_or(0);
}

std::optional<double> real(std::string_view text)
{
    // from_chars takes a leading minus but no plus.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    double value = 0;
    const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars also reads "inf" and "nan", which the finite test refuses.
    if (error != std::errc() || stop != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

double number(std::string_view text)
{
    return real(text).value_or(0);
}

std::string decimal(double value)
{
    char buffer[64];
    const auto [stop, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, error == std::errc() ? stop : buffer);
    // 100 is written as "100" and becomes "100.0"; "1e+30" already has its exponent.
    if (std::isfinite(value) && text.find_first_of(".e") == std::string::npos) text += ".0";
    return text;
}

} // namespace talvix::storetext
