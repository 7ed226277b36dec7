/*
 * Turns counts into whole percentages and display strings with integer arithmetic alone, so no
 * floating-point error can tip a rounding. A single ratio is rounded on its own, while a list of
 * shares is worked out together because separate rounding could miss 100. The text functions wrap
 * these results and show a dash where there is no percentage.
 */
#include "TalvixCore/Foundation/Formatting/Percent.h"

#include <algorithm>
#include <numeric>

#include "TalvixCore/Foundation/Formatting/GroupedNumber.h"

namespace talvix {

std::optional<std::int64_t> roundedPercent(std::int64_t part, std::int64_t whole)
{
    if (whole < 1) return std::nullopt;
    // 128-bit room, so that a count near the 64-bit limit times 200 cannot overflow.
    const __int128 doubled = static_cast<__int128>(part) * 200;
    const __int128 twice = static_cast<__int128>(whole) * 2;
    // Adding half the divisor before dividing rounds halves up: 1 of 8 gives (200 + 8) / 16 = 13.
    // Division truncates toward zero, so a negative part is negated first and mirrors this.
    const __int128 rounded = doubled >= 0 ? (doubled + whole) / twice : -((-doubled + whole) / twice);
    return static_cast<std::int64_t>(rounded);
}

std::string percentText(std::int64_t part, std::int64_t whole)
{
    const auto percent = roundedPercent(part, whole);
    return percent ? std::to_string(*percent) + "%" : "—";
}

std::vector<std::optional<std::int64_t>> sharePercents(const std::vector<std::int64_t>& counts)
{
    std::vector<__int128> parts;
    parts.reserve(counts.size());
    __int128 total = 0;
    for (const std::int64_t count : counts) {
        parts.push_back(std::max<std::int64_t>(count, 0));
        total += parts.back();
    }
    std::vector<std::optional<std::int64_t>> shares(counts.size());
    // Every share is still empty here, and returning now also keeps the divisions below from
    // dividing by zero.
    if (total < 1) return shares;
    // Whole points first, in integers: 7 of 8 is 87 with 4 eighths of a point left over.
    std::vector<__int128> leftover(counts.size());
    __int128 given = 0;
    for (std::size_t index = 0; index < parts.size(); ++index) {
        shares[index] = static_cast<std::int64_t>(parts[index] * 100 / total);
        // All remainders are over the same total, so they compare directly as integers.
        leftover[index] = parts[index] * 100 % total;
        given += *shares[index];
    }
    std::vector<std::size_t> order(counts.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Counts 1, 1, 1 get 33 each with equal remainders; the stable sort keeps their order, so the
    // first becomes 34. A zero count has no remainder and never gains a point.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        if (leftover[a] != leftover[b]) return leftover[a] > leftover[b];
        return parts[a] > parts[b];
    });
    // Rounding each share down loses less than one point per share, so fewer points are missing
    // than there are shares.
    for (std::size_t rank = 0; given < 100 && rank < order.size(); ++rank, ++given)
        *shares[order[rank]] += 1;
    return shares;
}

std::vector<std::string> shareTexts(const std::vector<std::int64_t>& counts)
{
    std::vector<std::string> texts;
    texts.reserve(counts.size());
    for (const auto& share : sharePercents(counts))
        texts.push_back(share ? std::to_string(*share) + "%" : "\u2014");
    return texts;
}

std::string grouped(std::int64_t value, const std::locale& locale)
{
    return groupedNumber(value, locale);
}

std::string counted(std::int64_t value, const std::string& noun, const std::locale& locale)
{
    // Zero and negative counts take the "s" too.
    return grouped(value, locale) + " " + noun + (value == 1 ? "" : "s");
}

} // namespace talvix
