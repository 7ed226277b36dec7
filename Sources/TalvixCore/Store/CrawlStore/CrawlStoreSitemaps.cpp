/*
 * Writes the sitemap files and sitemap entries of a crawl and reads the files back for the sitemap
 * checks. File and page URLs are stored as address ids, so writing turns text into ids and reading
 * joins the addresses table to get the text back. Entries and the frontier pages offered with them
 * are saved in one transaction, so a failure leaves neither.
 */
#include "TalvixCore/Store/CrawlStore/CrawlStore.h"
#include "TalvixCore/Store/CrawlStore/SqliteConnection.h"
#include "TalvixCore/Store/CrawlStore/SqliteTransaction.h"
#include "TalvixCore/Store/CrawlStore/StoreText.h"

namespace talvix {

void CrawlStore::saveSitemapFile(const std::string& session, const SitemapFile& file)
{
    Operation operation(*this);
    commitWrite(operation, [&] {
        const auto crawl = newCrawlKey(session);
        // The values are bound by position, so their order must match the table's columns.
        connection().run("INSERT OR REPLACE INTO sitemap_file_rows VALUES(?,?,?,?,?,?,?,?,?)",
                         {std::to_string(crawl), std::to_string(addressId(crawl, file.url)),
                          std::to_string(file.status), file.kind, std::to_string(file.entries),
                          std::to_string(file.bytes), file.problem, file.inRobots ? "1" : "0", file.source});
    });
}

void CrawlStore::saveSitemapEntries(const std::string& session, const std::string& sitemap,
                                    const std::vector<std::pair<std::string, std::string>>& entries)
{
    saveSitemapEntries(session, sitemap, entries, {});
}

// Returns one flag for each offered page, in the order of pages, as insertFrontierRow reported it.
std::vector<bool> CrawlStore::saveSitemapEntries(const std::string& session, const std::string& sitemap,
                                                 const std::vector<std::pair<std::string, std::string>>& entries,
                                                 const std::vector<FrontierOffer>& pages)
{
    // Waiting writes are committed before the transaction below opens, so a rollback here undoes
    // only this call's work.
    const Operation operation(*this, Pending::commitFirst);
    auto& db = connection();
    const auto crawl = newCrawlKey(session);
    const std::string key = std::to_string(crawl);
    // The views borrow the caller's strings. The sitemap goes first, so with two entries ids[0] is
    // the sitemap and ids[1] and ids[2] are the entries.
    std::vector<std::string_view> named;
    named.reserve(entries.size() + 1);
    named.push_back(sitemap);
    for (const auto& entry : entries)
        named.push_back(entry.first);
    std::vector<bool> added;
    // The transaction lives inside the try block, so it is destroyed, and its uncommitted writes
    // undone, before the handler runs.
    try {
        sqlite::Transaction transaction(db);
        const auto ids = addresses(crawl, named);
        const std::string file = std::to_string(ids[0].id);
        for (std::size_t index = 0; index < entries.size(); ++index) {
            // If the row conflicts with a stored one, the stored row and its lastmod stay.
            db.run("INSERT OR IGNORE INTO sitemap_entry_rows VALUES(?,?,?,?)",
                   {key, std::to_string(ids[1 + index].id), file, entries[index].second});
        }
        added.reserve(pages.size());
        for (const auto& page : pages)
            added.push_back(insertFrontierRow(crawl, page.url, page.depth, true, page.parent, toString(page.source)));
        transaction.commit();
    } catch (...) {
        // The ids and depths the writer remembered from the undone writes no longer hold.
        forgetAddresses();
        throw;
    }
    return added;
}

std::vector<SitemapFile> CrawlStore::sitemapFiles(const std::string& session)
{
    // sitemapChecks calls this while holding an operation of its own, so operations have to nest.
    const Operation operation(*this);
    std::vector<SitemapFile> files;
    for (const auto& row : connection().rows("SELECT a.url,f.status,f.kind,f.entries,f.bytes,f.problem,f.in_robots,"
                                             "f.source FROM sitemap_file_rows f JOIN addresses a ON a.id=f.address "
                                             "WHERE f.crawl=? ORDER BY f.rowid",
                                             {std::to_string(crawlKey(session))})) {
        // Every column arrives as text, in the order of the SELECT. The flag is compared with "1",
        // the text saveSitemapFile writes for true.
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
