#include "TalvixCore/Insights/LinkInsights/ComparedCrawl.h"

#include <algorithm>

#include "TalvixCore/Insights/SiteReports/ParallelReads.h"
#include "TalvixCore/Store/CrawlStore/StoreSQL.h"
#include "TalvixCore/Store/CrawlStore/StoreText.h"

namespace talvix {

namespace {

const std::string crawl = storesql::crawlNamed();

// Each walks one covering index in key order; "+state" keeps the page walk on the index by
// address text rather than one by state that would need a sort.
const std::string addressesByText = "SELECT id,url FROM addresses WHERE crawl=" + crawl + " ORDER BY url";
const std::string crawledPages =
    "SELECT url,status FROM page_rows WHERE crawl=" + crawl + " AND +state IN ('done','error') ORDER BY url";
const std::string findingsByPage = "SELECT page,type,severity='info' FROM issue_rows WHERE crawl=" + crawl;

// The store repairs text that is not valid UTF-8 as it reads it, which can move a repaired
// address out of the order SQLite sorted the stored bytes in; the merges need the order of the
// text they compare.
template <typename Row> void keepByText(std::vector<Row>& rows)
{
    const auto byText = [](const Row& a, const Row& b) { return a.url < b.url; };
    if (!std::is_sorted(rows.begin(), rows.end(), byText)) std::sort(rows.begin(), rows.end(), byText);
}

} // namespace

void ComparedCrawl::read(ParallelReads& reads, const std::string& session)
{
    reads.add({ParallelReads::Part{addressesByText, {session}}}, [this](std::size_t, const std::vector<std::string>& row) {
        addresses.push_back({storetext::wholeNumber(row[0]), row[1]});
    });
    reads.add({ParallelReads::Part{crawledPages, {session}}}, [this](std::size_t, const std::vector<std::string>& row) {
        pages.push_back({row[0], storetext::wholeNumber(row[1])});
    });
    reads.add({ParallelReads::Part{findingsByPage, {session}}}, [this](std::size_t, const std::vector<std::string>& row) {
        auto [place, added] = typePlaces.try_emplace(row[1], static_cast<std::uint32_t>(types.size()));
        if (added) types.push_back(row[1]);
        findings.push_back({storetext::wholeNumber(row[0]), place->second, row[2] == "1"});
    });
}

void ComparedCrawl::finish()
{
    keepByText(addresses);
    keepByText(pages);
}

} // namespace talvix
