#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace talvix {

// The stored texts of an enumeration, one table per enum. Stored crawls, preferences and SQL
// compare these texts literally, so each enum spells them exactly once, in its own header:
//
//     template <> struct EnumTexts<CrawlState> {
//         static constexpr std::array entries{std::pair{CrawlState::ready, std::string_view("ready")}, ...};
//     };
//
// The table's order is the enum's case order (`allCases`).
template <typename E> struct EnumTexts;

template <typename E>
concept TextEnum = std::is_enum_v<E> && requires
{
    EnumTexts<E>::entries;
};

// The stored text of `value`.
template <TextEnum E> std::string toString(E value)
{
    for (const auto& [candidate, text] : EnumTexts<E>::entries) {
        if (candidate == value) return std::string(text);
    }
    return {};
}

// The case whose text is exactly `text` (case-sensitive); none for any other text.
template <TextEnum E> std::optional<E> fromString(std::string_view text)
{
    for (const auto& [candidate, candidateText] : EnumTexts<E>::entries) {
        if (candidateText == text) return candidate;
    }
    return std::nullopt;
}

// Every case, in declaration order.
template <TextEnum E> constexpr auto allCases()
{
    constexpr auto& entries = EnumTexts<E>::entries;
    std::array<E, entries.size()> cases{};
    for (std::size_t index = 0; index < entries.size(); ++index)
        cases[index] = entries[index].first;
    return cases;
}

} // namespace talvix
