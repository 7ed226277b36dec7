/*
 * Turns a crawl's summary into rows of `summary_rows` and back. Both directions walk the same
 * three arrays of member pointers, so the order within each array is the storage format: a kind 0
 * row carries no label, and its position alone tells which figure it holds. Swapping two entries
 * would make rows already stored read back into the wrong figures.
 */
#include "TalvixCore/Store/CrawlStore/StoredSummary.h"

#include <array>
#include <bit>
#include <cstdint>
#include <vector>

#include "TalvixCore/Store/CrawlStore/SqliteConnection.h"

namespace talvix::storedsummary {

namespace {

// The summary's whole numbers in the order of their rows; the mean and median follow them as the
// bit patterns of their doubles, so that they read back exactly.
constexpr std::array counts = {&CrawlSummary::discovered, &CrawlSummary::crawled,    &CrawlSummary::queued,
                               &CrawlSummary::fetching,   &CrawlSummary::failed,     &CrawlSummary::blocked,
                               &CrawlSummary::successful, &CrawlSummary::redirects,  &CrawlSummary::indexable,
                               &CrawlSummary::critical,   &CrawlSummary::warnings,   &CrawlSummary::maxDepth};
// Read and written straight after `counts`, so the average is the thirteenth kind 0 row and the
// median the fourteenth.
constexpr std::array durations = {&CrawlSummary::average, &CrawlSummary::median};

// The distributions by the kind their rows carry.
constexpr std::array distributions = {&CrawlSummary::statuses, &CrawlSummary::times, &CrawlSummary::depths};

} // namespace

std::optional<CrawlSummary> kept(sqlite::Connection& db, const std::string& crawl)
{
    // Each EXISTS is a condition on the whole crawl: with either row gone the query yields no
    // rows, `figures` stays 0 and the result is nothing. The order by place is what lets the loop
    // assign figures by position.
    auto statement = db.prepare("SELECT s.kind,s.label,s.value FROM summary_rows s WHERE s.crawl=?1 AND EXISTS(SELECT "
                                "1 FROM figure_sessions WHERE crawl=?1) AND EXISTS(SELECT 1 FROM issue_group_crawls "
                                "WHERE crawl=?1) ORDER BY s.place",
                                {crawl});
    CrawlSummary summary;
    std::size_t figures = 0;
    while (statement.step()) {
        const auto kind = statement.integer(0);
        const auto value = statement.integer(2);
        if (kind == 0) {
            // The thirteenth figure arrives with `figures` at 12, so it takes index 12 - 12 = 0 of
            // `durations`. Figures beyond the known ones are counted but not stored, which makes
            // the final check fail.
            if (figures < counts.size())
                summary.*counts[figures] = value;
            else if (figures < counts.size() + durations.size())
                summary.*durations[figures - counts.size()] = std::bit_cast<double>(value);
            ++figures;
        } else if (kind <= static_cast<std::int64_t>(distributions.size())) {
            (summary.*distributions[static_cast<std::size_t>(kind - 1)]).push_back({statement.text(1), value});
        }
    }
    // Too few or too many figures mean that the rows do not match the arrays above, so no partly
    // filled summary is returned.
    if (figures != counts.size() + durations.size()) return std::nullopt;
    return summary;
}

void store(sqlite::Connection& db, const std::string& crawl, const CrawlSummary& summary)
{
    db.run("DELETE FROM summary_rows WHERE crawl=?", {crawl});
    // Runs on across all kinds, so sorting by it restores both the figures and the order of labels
    // within a distribution.
    std::int64_t place = 0;
    const auto row = [&](int kind, const std::string& label, std::int64_t value) {
        db.run("INSERT INTO summary_rows(crawl,place,kind,label,value) VALUES(?,?,?,?,?)",
               {crawl, std::to_string(place++), std::to_string(kind), label, std::to_string(value)});
    };
    for (const auto count : counts)
        row(0, "", summary.*count);
    for (const auto duration : durations)
        row(0, "", std::bit_cast<std::int64_t>(summary.*duration));
    // Kind 0 is taken by the figures, so a distribution's kind is its array index plus one:
    // statuses 1, times 2, depths 3.
    for (std::size_t kind = 0; kind < distributions.size(); ++kind) {
        for (const auto& [label, count] : summary.*distributions[kind])
            row(static_cast<int>(kind + 1), label, count);
    }
}

} // namespace talvix::storedsummary
