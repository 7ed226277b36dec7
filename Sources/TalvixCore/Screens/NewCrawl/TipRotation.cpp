/*
 * Shuffles the tips and chooses which one shows next, keeping no state of its own: the caller
 * holds the order and the current Showing between calls. shuffled builds the order that advance
 * walks, while due and progress both measure time from the Showing's shownAt. advance returns a
 * new Showing stamped with the given time, and seenText and seenFrom carry its seen set to text
 * and back, which works only while no key contains a comma.
 */
#include "TalvixCore/Screens/NewCrawl/TipRotation.h"

#include <algorithm>

namespace talvix::TipRotation {

std::vector<SpiderTip> shuffled(const std::vector<SpiderTip>& table, std::mt19937_64& random,
                                std::optional<std::string_view> first)
{
    std::vector<SpiderTip> order = table;
    for (std::size_t index = 0; index + 1 < order.size(); ++index) {
        std::uniform_int_distribution<std::size_t> pick(index, order.size() - 1);
        std::swap(order[index], order[pick(random)]);
    }
    if (first) {
        // Rotating a range that ends just after the found tip moves it to the front and shifts the
        // earlier ones back by one, so nothing is lost or repeated.
        const auto found =
            std::find_if(order.begin(), order.end(), [&](const SpiderTip& tip) { return tip.id == *first; });
        if (found != order.end()) std::rotate(order.begin(), found, found + 1);
    }
    return order;
}

std::set<std::string> seenFrom(std::string_view stored)
{
    std::set<std::string> seen;
    std::size_t start = 0;
    // For "a,,b" the empty middle piece is skipped, leaving a and b.
    while (start <= stored.size()) {
        const std::size_t comma = std::min(stored.find(',', start), stored.size());
        if (comma > start) seen.emplace(stored.substr(start, comma - start));
        start = comma + 1;
    }
    return seen;
}

std::string seenText(const std::set<std::string>& seen)
{
    std::string text;
    for (const std::string& id : seen) {
        if (!text.empty()) text += ',';
        text += id;
    }
    return text;
}

double progress(double now, double shownAt)
{
    if (now < shownAt) return 0;
    return std::min(1.0, (now - shownAt) / interval);
}

bool due(double now, double shownAt)
{
    return now - shownAt >= interval;
}

std::optional<Showing> advance(const std::vector<SpiderTip>& table, const std::vector<SpiderTip>& order,
                               const Showing& current, double now)
{
    std::set<std::string> seen = current.seen;
    const bool cycleDone =
        std::all_of(table.begin(), table.end(), [&](const SpiderTip& tip) { return seen.contains(tip.id); });
    if (cycleDone) seen.clear();

    const SpiderTip* chosen = nullptr;
    for (const SpiderTip& tip : order) {
        if (!seen.contains(tip.id) && tip.id != current.tip) {
            chosen = &tip;
            break;
        }
    }
    // With a single tip the cleared cycle still excludes the one showing, so the fallback shows it
    // again.
    if (!chosen && !order.empty()) chosen = &order.front();
    if (!chosen) return std::nullopt;

    seen.insert(chosen->id);
    return Showing{chosen->id, std::move(seen), now};
}

} // namespace talvix::TipRotation
