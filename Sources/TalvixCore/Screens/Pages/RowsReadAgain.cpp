#include "TalvixCore/Screens/Pages/RowsReadAgain.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <unordered_map>

namespace talvix {

namespace {

using Place = CrawlStore::ListedPlace;

// Whether `text`, the value the store sorts the page by now, is the row's: a row whose value
// changed has moved in the order since it was read.
bool sortsAsRead(const PageRow& row, const std::string& sort, const std::string& text)
{
    const auto whole = [&](std::int64_t value) { return text == std::to_string(value); };
    const auto number = [&](double value) {
        double read = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), read);
        return error == std::errc() && std::abs(read - value) <= 1e-9 * std::max(1.0, std::abs(value));
    };
    if (sort == "status") return whole(row.status);
    if (sort == "title") return text == row.title;
    if (sort == "depth") return whole(row.depth);
    if (sort == "response") return number(row.responseTime);
    if (sort == "links") return whole(row.inbound);
    if (sort == "outlinks") return whole(row.outbound);
    if (sort == "issues") return whole(row.issueCount);
    if (sort == "size") return whole(row.bytes);
    if (sort == "ttfb") return number(row.ttfb.value_or(0));
    if (sort == "type") return text == row.contentType;
    if (sort == "score") return number(row.sortScore());
    if (sort == "weight") return whole(row.sortWeight());
    // The address, which never changes.
    return true;
}

// The crawl left the row as it was read: not fetched since, and in its place in the order.
bool unchanged(const PageRow& row, const Place& place, const std::string& sort)
{
    return row.state == place.state && row.status == place.status && sortsAsRead(row, sort, place.sortValue);
}

struct Walk {
    std::vector<Place> places;
    // The walk reached the view's last row.
    bool ended = false;
    std::unordered_map<std::string, std::size_t> at;
};

Walk walkOf(std::vector<Place> places, std::int64_t limit)
{
    Walk walk;
    walk.ended = std::cmp_less(places.size(), limit);
    walk.at.reserve(places.size());
    for (std::size_t index = 0; index < places.size(); ++index)
        walk.at.emplace(places[index].url, index);
    walk.places = std::move(places);
    return walk;
}

bool holdsEvery(const Walk& walk, const std::vector<PageRow>& loaded)
{
    return std::all_of(loaded.begin(), loaded.end(), [&](const PageRow& row) { return walk.at.contains(row.url); });
}

// Where the loaded rows now end: one past the furthest the crawl left in its place.
std::size_t endOfKept(const Walk& walk, const std::vector<PageRow>& loaded, const std::string& sort)
{
    std::size_t end = 0;
    for (const auto& row : loaded) {
        const auto found = walk.at.find(row.url);
        if (found != walk.at.end() && unchanged(row, walk.places[found->second], sort))
            end = std::max(end, found->second + 1);
    }
    return end;
}

std::vector<PageRow> readWhole(CrawlStore& store, const std::string& session, const PageQuery& query,
                               std::int64_t count)
{
    std::vector<PageRow> rows;
    for (const auto& page : store.leadingPages(session, query, count))
        rows.push_back(PageRow::of(page));
    return rows;
}

} // namespace

RowsReadAgain readRowsAgain(CrawlStore& store, const std::string& session, const PageQuery& query,
                            const std::vector<PageRow>& loaded, std::int64_t minimum)
{
    const auto window = std::max<std::int64_t>(query.limit, 1);
    RowsReadAgain again;
    std::vector<Place> reached;
    std::unordered_map<std::string, const PageRow*> kept;
    bool whole = false;
    // The places and the total of one moment, read beside the crawl's saves: on its own state the
    // walk, which sorts every page of the view, never holds them up.
    store.readOneState([&] {
        // Rows the crawl added above the end push the loaded ones further: the walk goes on until
        // it holds every loaded row (a row that left the view takes it to the view's end).
        // However many arrived above, the list goes on past where its rows ended by half a window
        // at least: paging by a value new rows start at (status, size, time) would otherwise list
        // only the arrivals, press after press, and never come to the rows beyond.
        const auto onward = static_cast<std::size_t>(window / 2);
        std::int64_t limit = minimum + window;
        std::optional<Walk> walk;
        std::size_t reach = 0;
        for (;;) {
            auto places = store.leadingPlaces(session, query, limit);
            if (!places) {
                again.rows = readWhole(store, session, query, minimum);
                whole = true;
                break;
            }
            walk = walkOf(std::move(*places), limit);
            reach = std::max(static_cast<std::size_t>(std::max<std::int64_t>(minimum, 0)),
                             endOfKept(*walk, loaded, query.sort) + onward);
            if (walk->ended || (holdsEvery(*walk, loaded) && reach <= walk->places.size())) break;
            limit *= 2;
        }
        again.total = store.pageCount(session, query);
        if (whole) return;
        reach = std::min(reach, walk->places.size());
        for (const auto& row : loaded) {
            const auto found = walk->at.find(row.url);
            if (found != walk->at.end() && found->second < reach && unchanged(row, walk->places[found->second], query.sort))
                kept.emplace(row.url, &row);
        }
        walk->places.resize(reach);
        reached = std::move(walk->places);
    });
    if (whole) return again;
    // The rest are read whole on the store's own connection, whose counts the crawl keeps as it
    // saves: a state of its own would count every link of the crawl again for them.
    std::vector<std::int64_t> named;
    for (const auto& place : reached)
        if (!kept.contains(place.url)) named.push_back(place.row);
    std::unordered_map<std::string, PageRow> read;
    read.reserve(named.size());
    for (const auto& page : store.pagesInRows(session, query, named)) {
        auto row = PageRow::of(page);
        auto url = row.url;
        read.emplace(std::move(url), std::move(row));
    }
    again.rows.reserve(reached.size());
    for (const auto& place : reached) {
        if (const auto found = kept.find(place.url); found != kept.end())
            again.rows.push_back(*found->second);
        else if (const auto fresh = read.find(place.url); fresh != read.end())
            again.rows.push_back(std::move(fresh->second));
    }
    return again;
}

} // namespace talvix
