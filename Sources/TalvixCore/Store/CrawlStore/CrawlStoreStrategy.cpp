#include "TalvixCore/Store/CrawlStore/CrawlStore.h"

#include <array>

#include "TalvixCore/Analysis/Analyzer/TaxonomyWords.h"
#include "TalvixCore/Store/CrawlStore/StoreSQL.h"

namespace talvix {

namespace {

const std::string crawl = storesql::crawlNamed("?1");

// A link whose source has a taxonomy word as a whole path segment; LIKE ignores the case of A to Z.
// The words are the analysis's own constants, never outside text.
std::string taxonomyTerms(const std::string& source)
{
    std::string terms;
    for (const auto word : taxonomyPathWords()) {
        if (!terms.empty()) terms += " OR ";
        terms += source + " LIKE '%/" + std::string(word) + "/%'";
    }
    return terms;
}

// The crawl's hyperlinks with both ends as addresses.
const std::string hyperlinks = "SELECT s.url,t.url FROM link_rows l JOIN addresses s ON s.id=l.source JOIN addresses t "
                               "ON t.id=l.target WHERE l.crawl=" +
                               crawl + " AND l.kind=" + storesql::kindCode("link");

// Each hyperlink target with its number of distinct linking pages: from the links by target of a
// finished crawl, where each (source, target, kind) stands once and in order, else grouped from
// all of the crawl's links. A range of the outer `l.target` reaches both arms.
std::string linkingPages()
{
    const std::string link = storesql::kindCode("link");
    return "(SELECT x.target,COUNT(*) sources FROM crawls c CROSS JOIN link_targets x ON x.crawl=c.key WHERE c.id=?1 "
           "AND " +
           storesql::targetsStoredTest("c", true) + " AND x.kind=" + link +
           " AND x.source!=x.target GROUP BY x.target UNION ALL SELECT l.target,COUNT(DISTINCT l.source) FROM crawls c "
           "CROSS JOIN link_rows l ON l.crawl=c.key WHERE c.id=?1 AND " +
           storesql::targetsStoredTest("c", false) + " AND l.kind=" + link + " AND l.source!=l.target GROUP BY l.target) l";
}

// The crawl's hyperlinks between different addresses, by address id: the strategy's links are
// pairs of pages, and ids find them with no lookup of either address's text.
const std::string leadLinks = "SELECT l.source,l.target FROM link_rows l WHERE l.crawl=" + crawl +
                              " AND l.kind=" + storesql::kindCode("link") + " AND l.source!=l.target";

// The successful pages of the crawl with their records (none read as the empty text) and address
// ids. The "+"
// keeps SQLite off the summary index, which would read a table row for every successful page of
// the crawl in each part of a parted read; the page index holds state, status and address.
const std::string fetchedPages = "SELECT p.url,r.data,p.address FROM page_rows p LEFT JOIN page_records r ON r.address=p.address WHERE "
                                 "p.crawl=" +
                                 crawl + " AND +p.state='done' AND +p.status BETWEEN 200 AND 299";

} // namespace

const CrawlStore::StrategyStatement& CrawlStore::strategyStatement(StrategyQuery query)
{
    static const std::array<StrategyStatement, 7> statements = {
        StrategyStatement{"SELECT a.url,MAX(m.lastmod) FROM sitemap_entry_rows m JOIN addresses a ON a.id=m.address "
                          "WHERE m.crawl=" +
                              crawl + " AND m.lastmod!=''",
                          " GROUP BY m.address"},
        StrategyStatement{
            "SELECT a.url,m.link_score FROM page_metric_rows m JOIN addresses a ON a.id=m.address WHERE m.crawl=" +
                crawl,
            ""},
        StrategyStatement{fetchedPages + " AND (" + storesql::htmlTest("r") + ")", ""},
        StrategyStatement{"SELECT (SELECT url FROM addresses WHERE id=l.target) FROM " + linkingPages() +
                              " WHERE l.sources*5>?",
                          ""},
        StrategyStatement{hyperlinks + " AND (" + taxonomyTerms("s.url") + ")", ""},
        StrategyStatement{fetchedPages, ""},
        StrategyStatement{leadLinks, ""},
    };
    return statements[static_cast<std::size_t>(query)];
}

} // namespace talvix
