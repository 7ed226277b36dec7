/*
 * Stores sitemap files and the addresses they list, and reads the files back. saveSitemapEntries
 * also offers pages to the crawl frontier in the same transaction, so a sitemap's entries and the
 * pages queued from it are saved together or not at all.
 */
#include "TalvixCore/CrawlStore/CrawlStore.h"
#include "TalvixCore/CrawlStore/SqliteConnection.h"
#include "TalvixCore/CrawlStore/SqliteTransaction.h"
#include "TalvixCore/CrawlStore/StoreText.h"

namespace talvix {

void CrawlStore::saveSitemapFile(const std::string& session, const SitemapFile& file)
{
    const Operation operation(*this);
    connection().run("INSERT OR REPLACE INTO sitemap_files VALUES(?,?,?,?,?,?,?,?,?)",
                     {session, file.url, std::to_string(file.status), file.kind, std::to_string(file.entries),
                      std::to_string(file.bytes), file.problem, file.inRobots ? "1" : "0", file.source});
}

void CrawlStore::saveSitemapEntries(const std::string& session, const std::string& sitemap,
                                    const std::vector<std::pair<std::string, std::string>>& entries)
{
    saveSitemapEntries(session, sitemap, entries, {});
}

std::vector<bool> CrawlStore::saveSitemapEntries(const std::string& session, const std::string& sitemap,
                                                 const std::vector<std::pair<std::string, std::string>>& entries,
                                                 const std::vector<FrontierOffer>& pages)
{
    // SQLite can't begin a transaction inside another, so a batch of saved pages that is still
    // open has to be committed first.
    const Operation operation(*this, Pending::commitFirst);
    auto& db = connection();
    sqlite::Transaction transaction(db);
    for (const auto& [url, lastmod] : entries) {
        // For an address repeated within the sitemap, IGNORE keeps the first lastmod.
        db.run("INSERT OR IGNORE INTO sitemap_urls VALUES(?,?,?,?)", {session, url, sitemap, lastmod});
    }
    std::vector<bool> added;
    added.reserve(pages.size());
    // Results are in the order of pages, so added[i] tells whether pages[i] got a new row.
    for (const auto& page : pages)
        added.push_back(insertFrontierRow(session, page.url, page.depth, true, page.parent, toString(page.source)));
    // Comes before the return, so a caller never acts on rows that were not kept.
    transaction.commit();
    return added;
}

std::vector<SitemapFile> CrawlStore::sitemapFiles(const std::string& session)
{
    const Operation operation(*this);
    std::vector<SitemapFile> files;
    // Sorted by rowid, which follows the order of saving; a file that is replaced gets a new rowid
    // and moves to the end.
    for (const auto& row : connection().rows("SELECT url,status,kind,entries,bytes,problem,in_robots,source FROM "
                                             "sitemap_files WHERE session=? ORDER BY rowid",
                                             {session})) {
        files.push_back(SitemapFile{.url = row[0],
                                    .status = storetext::wholeNumber(row[1]),
                                    .kind = row[2],
                                    .entries = storetext::wholeNumber(row[3]),
                                    .bytes = storetext::wholeNumber(row[4]),
                                    .problem = row[5],
                                    .inRobots = row[6] == "1",
                                    .source = row[7]});
    }
    return files;
}

} // namespace talvix
