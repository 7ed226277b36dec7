#pragma once

#include <optional>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "TalvixCore/Screens/NewCrawl/SpiderTip.h"

// How the tip card walks the tips: a fresh shuffle each time it comes on screen, a new tip every
// ninety seconds, never one already seen in the current cycle, and a cycle that starts again once
// every tip has been shown. Times are seconds since 1970.
namespace talvix::TipRotation {

inline constexpr double interval = 90;

// What the card remembers between showings (and launches).
struct Showing {
    // The key of the tip showing; empty for none.
    std::string tip;
    // Keys shown in the current cycle.
    std::set<std::string> seen;
    double shownAt = 0;

    bool operator==(const Showing&) const = default;
};

// `table` in a uniformly shuffled order; the row whose key is `first`, when there is one, leads.
std::vector<SpiderTip> shuffled(const std::vector<SpiderTip>& table, std::mt19937_64& random,
                                std::optional<std::string_view> first);

// The seen set from its stored form (keys joined by ","; empty pieces dropped), and back (sorted).
std::set<std::string> seenFrom(std::string_view stored);
std::string seenText(const std::set<std::string>& seen);

// The share of the interval that has passed, 0…1; 0 when the clock reads earlier than `shownAt`.
double progress(double now, double shownAt);
// The tip showing has had its time.
bool due(double now, double shownAt);

// The next tip from `order`: the first not seen in this cycle and not the one showing (the cycle
// starts afresh once every key of `table` is seen), else the first of the order. None for an
// empty order.
std::optional<Showing> advance(const std::vector<SpiderTip>& table, const std::vector<SpiderTip>& order,
                               const Showing& current, double now);

} // namespace talvix::TipRotation
