/*
 * Produces a crawl's fix list through FixListWriter, which hands over the text in pieces: one
 * method joins them into a string, the other passes them to a pending file.
 */
#include "TalvixCore/Foundation/Support/PendingFile.h"
#include "TalvixCore/Insights/SiteReports/CrawlReports.h"
#include "TalvixCore/Insights/SiteReports/FixListWriter.h"
#include "TalvixCore/Store/CrawlStore/CrawlStore.h"

namespace talvix {

std::string CrawlReports::fixList(const std::string& session, std::optional<std::int64_t> health,
                                  const FixListOptions& options, std::stop_token stop)
{
    std::string document;
    FixListWriter(store_, session, health, options).write([&](const std::string& piece) { document += piece; }, stop);
    return document;
}

void CrawlReports::exportFixList(const std::string& session, const std::filesystem::path& path,
                                 std::optional<std::int64_t> health, const FixListOptions& options,
                                 std::stop_token stop)
{
    PendingFile file(path);
    FixListWriter(store_, session, health, options).write([&](const std::string& piece) { file.write(piece); }, stop);
    // Reached only when write returns normally. An exception, such as the one for a requested
    // stop, skips the commit.
    file.commit();
}

} // namespace talvix
