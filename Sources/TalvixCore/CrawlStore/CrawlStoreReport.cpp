/*
 * Fetches one example finding of a given type for a crawl, taking the one with the alphabetically
 * smallest address, so repeated calls on unchanged data return the same example, or nullopt if
 * there is none.
 */
#include "TalvixCore/CrawlStore/CrawlStore.h"
#include "TalvixCore/CrawlStore/SqliteConnection.h"

namespace talvix {

std::optional<SEOIssue> CrawlStore::sampleIssue(const std::string& session, const std::string& type)
{
    const Operation operation(*this);
    const auto key = crawlKey(session);
    // One row: SQLite keeps only the smallest address while it walks the type's findings.
    const auto found = connection().rows(
        "SELECT i.type,i.severity,i.category,a.url,i.explanation,i.evidence,i.fix FROM issue_rows i JOIN addresses a "
        "ON a.id=i.page WHERE i.crawl=? AND i.type=? ORDER BY a.url LIMIT 1",
        {std::to_string(key), type});
    if (found.empty()) return std::nullopt;
    const auto& row = found.front();
    // Severity is stored as text; anything other than "critical" or "warning" is read as info.
    const Severity severity = row[1] == "critical" ? Severity::critical
                              : row[1] == "warning" ? Severity::warning
                                                    : Severity::info;
    return SEOIssue(row[0], severity, row[2], row[3], row[4], row[5], row[6]);
}

} // namespace talvix
