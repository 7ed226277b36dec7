#include <algorithm>
#include <optional>
#include <utility>

#include "TalvixCore/Insights/LinkInsights/ComparedCrawl.h"

namespace talvix {

namespace {

using Address = ComparedCrawl::Address;

// Walks two lists sorted by address text side by side: `only(earlier)`, `only(later)` or
// `both(earlier, later)` for each address, in address order.
template <typename Earlier, typename Later, typename OnlyEarlier, typename OnlyLater, typename Both>
void merge(const std::vector<Earlier>& earlier, const std::vector<Later>& later, OnlyEarlier onlyEarlier,
           OnlyLater onlyLater, Both both)
{
    auto o = earlier.begin();
    auto n = later.begin();
    while (o != earlier.end() || n != later.end()) {
        if (n == later.end() || (o != earlier.end() && o->url < n->url)) {
            onlyEarlier(*o++);
        } else if (o == earlier.end() || n->url < o->url) {
            onlyLater(*n++);
        } else {
            both(*o++, *n++);
        }
    }
}

bool roomFor(std::size_t listed, std::int64_t limit)
{
    return limit < 0 || listed < static_cast<std::size_t>(limit);
}

// The place of each address id in the crawl's list by address text.
class AddressPlaces {
public:
    explicit AddressPlaces(const std::vector<Address>& addresses)
    {
        places_.reserve(addresses.size());
        for (std::size_t place = 0; place < addresses.size(); ++place)
            places_.emplace_back(addresses[place].id, place);
        std::sort(places_.begin(), places_.end());
    }

    std::optional<std::size_t> of(std::int64_t id) const
    {
        const auto found = std::lower_bound(places_.begin(), places_.end(), std::pair<std::int64_t, std::size_t>(id, 0));
        if (found == places_.end() || found->first != id) return std::nullopt;
        return found->second;
    }

private:
    std::vector<std::pair<std::int64_t, std::size_t>> places_;
};

} // namespace

void comparePages(const ComparedCrawl& earlier, const ComparedCrawl& later, std::int64_t limit,
                  CrawlComparison& result)
{
    std::vector<CrawlComparison::PageChange> changed;
    merge(
        earlier.pages, later.pages,
        [&](const ComparedCrawl::Page& page) {
            if (roomFor(result.removed.size(), limit)) result.removed.push_back(page.url);
            ++result.removedCount;
        },
        [&](const ComparedCrawl::Page& page) {
            if (roomFor(result.added.size(), limit)) result.added.push_back(page.url);
            ++result.addedCount;
        },
        [&](const ComparedCrawl::Page& before, const ComparedCrawl::Page& after) {
            if (before.status != after.status) changed.push_back({before.url, before.status, after.status});
        });
    result.statusChangedCount = static_cast<std::int64_t>(changed.size());
    // Addresses are unique in a crawl, so the order is total.
    const auto order = [](const auto& a, const auto& b) {
        return a.after != b.after ? a.after > b.after : a.url < b.url;
    };
    if (!roomFor(changed.size(), limit)) {
        std::partial_sort(changed.begin(), changed.begin() + limit, changed.end(), order);
        changed.resize(static_cast<std::size_t>(limit));
    } else {
        std::sort(changed.begin(), changed.end(), order);
    }
    result.statusChanged = std::move(changed);
}

void compareFindings(const ComparedCrawl& earlier, const ComparedCrawl& later, CrawlComparison& result)
{
    // Both crawls' findings in the earlier crawl's terms: an address by its place in the earlier
    // list, a type by its place in the earlier types (types only the later crawl has after them).
    constexpr std::size_t none = static_cast<std::size_t>(-1);
    std::vector<std::size_t> earlierPlace(later.addresses.size(), none);
    std::vector<bool> crawledAgain(earlier.addresses.size(), false);
    {
        std::size_t o = 0, n = 0;
        merge(
            earlier.addresses, later.addresses, [&](const Address&) { ++o; }, [&](const Address&) { ++n; },
            [&](const Address&, const Address&) { earlierPlace[n++] = o++; });
        std::size_t place = 0;
        merge(
            earlier.addresses, later.pages, [&](const Address&) { ++place; }, [](const ComparedCrawl::Page&) {},
            [&](const Address&, const ComparedCrawl::Page&) { crawledAgain[place++] = true; });
    }
    std::vector<std::uint64_t> laterType(later.types.size());
    std::uint64_t typeCount = earlier.types.size();
    for (std::size_t type = 0; type < later.types.size(); ++type) {
        const auto known = earlier.typePlaces.find(later.types[type]);
        laterType[type] = known != earlier.typePlaces.end() ? known->second : typeCount++;
    }
    const auto key = [&](std::size_t place, std::uint64_t type) { return place * typeCount + type; };

    const AddressPlaces earlierPlaces(earlier.addresses);
    const AddressPlaces laterPlaces(later.addresses);
    // Each earlier finding's place, found once for its key here and for the fixed count below.
    std::vector<std::size_t> findingPlaces(earlier.findings.size(), none);
    std::vector<std::uint64_t> earlierKeys;
    earlierKeys.reserve(earlier.findings.size());
    for (std::size_t index = 0; index < earlier.findings.size(); ++index) {
        const auto& finding = earlier.findings[index];
        if (const auto place = earlierPlaces.of(finding.page)) {
            findingPlaces[index] = *place;
            earlierKeys.push_back(key(*place, finding.type));
        }
    }
    std::sort(earlierKeys.begin(), earlierKeys.end());

    // The later findings on addresses the earlier crawl has too, and the new ones among all.
    std::vector<std::uint64_t> laterKeys;
    laterKeys.reserve(later.findings.size());
    for (const auto& finding : later.findings) {
        const auto place = laterPlaces.of(finding.page);
        if (!place) continue;
        const auto shared = earlierPlace[*place];
        if (shared == none) {
            if (!finding.notice) ++result.newFindings;
            continue;
        }
        const auto found = key(shared, laterType[finding.type]);
        laterKeys.push_back(found);
        if (!finding.notice && !std::binary_search(earlierKeys.begin(), earlierKeys.end(), found)) ++result.newFindings;
    }
    std::sort(laterKeys.begin(), laterKeys.end());

    // Fixed: gone from a page crawled again.
    for (std::size_t index = 0; index < earlier.findings.size(); ++index) {
        const auto& finding = earlier.findings[index];
        const auto place = findingPlaces[index];
        if (finding.notice || place == none || !crawledAgain[place]) continue;
        if (!std::binary_search(laterKeys.begin(), laterKeys.end(), key(place, finding.type))) ++result.fixedFindings;
    }
}

} // namespace talvix
