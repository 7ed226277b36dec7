#include "TalvixCore/Store/CrawlStore/CrawlStore.h"
#include "TalvixCore/Store/CrawlStore/SqliteConnection.h"

namespace talvix {

std::optional<SEOIssue> CrawlStore::sampleIssue(const std::string& session, const std::string& type)
{
    Operation operation(*this);
    const auto key = crawlKey(session);
    // The page with the smallest address is found on the type's index alone, and only its finding
    // is read whole: ordering the findings themselves walked every finding of the crawl.
    const auto crawl = std::to_string(key);
    auto& db = connection();
    // Still a walk of every finding of the type: a report reads one for each type in a row, and a
    // crawl's save would otherwise wait for all of them.
    const auto found = operation.unlockedOnSnapshot([&] {
        return db.rows(
            "SELECT i.type,i.severity,i.category,a.url,i.explanation,i.evidence,i.fix FROM issue_rows i JOIN "
            "addresses a ON a.id=i.page WHERE i.crawl=? AND i.type=? AND i.page=(SELECT f.page FROM issue_rows f "
            "JOIN addresses b ON b.id=f.page WHERE f.crawl=? AND f.type=? ORDER BY b.url LIMIT 1)",
            {crawl, type, crawl, type});
    });
    if (found.empty()) return std::nullopt;
    const auto& row = found.front();
    const Severity severity = row[1] == "critical" ? Severity::critical
                              : row[1] == "warning" ? Severity::warning
                                                    : Severity::info;
    return SEOIssue(row[0], severity, row[2], row[3], row[4], row[5], row[6]);
}

} // namespace talvix
