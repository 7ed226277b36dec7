#include "TalvixCore/CrawlStore/CrawlStore.h"
#include "TalvixCore/CrawlStore/SqliteConnection.h"

namespace talvix {

std::optional<SEOIssue> CrawlStore::sampleIssue(const std::string& session, const std::string& type)
{
    const Operation operation(*this);
    const auto found = rows("SELECT type,severity,category,url,explanation,evidence,fix FROM issues WHERE session=? AND "
                            "type=? ORDER BY url LIMIT 1",
                            {session, type});
    if (found.empty()) return std::nullopt;
    const auto& row = found.front();
    const Severity severity = row[1] == "critical" ? Severity::critical
                              : row[1] == "warning" ? Severity::warning
                                                    : Severity::info;
    return SEOIssue(row[0], severity, row[2], row[3], row[4], row[5], row[6]);
}

} // namespace talvix
