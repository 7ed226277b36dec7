#include "TalvixCore/CrawlStore/CrawlStore.h"

#include <array>

#include "TalvixCore/ContentStrategy/ContentStrategy.h"

namespace talvix {

namespace {

// The media type of the stored record's content type: the text before the first ";", trimmed and
// lower-cased.
const char* const htmlCondition = "lower(trim(substr(COALESCE(json_extract(p.data,'$.contentType'),''),1,"
                                  "instr(COALESCE(json_extract(p.data,'$.contentType'),'')||';',';')-1))) "
                                  "IN ('text/html','application/xhtml+xml')";

// A link whose source has a taxonomy word as a whole path segment; LIKE ignores the case of A to Z.
// The words are the analysis's own constants, never outside text.
std::string taxonomyTerms()
{
    std::string terms;
    for (const auto word : ContentStrategy::taxonomyWords()) {
        if (!terms.empty()) terms += " OR ";
        terms += "source LIKE '%/" + std::string(word) + "/%'";
    }
    return terms;
}

} // namespace

const CrawlStore::StrategyStatement& CrawlStore::strategyStatement(StrategyQuery query)
{
    static const std::array<StrategyStatement, 7> statements = {
        StrategyStatement{"SELECT url,MAX(lastmod) FROM sitemap_urls WHERE session=? AND lastmod!=''", " GROUP BY url"},
        StrategyStatement{"SELECT url,link_score FROM page_metrics WHERE session=?", ""},
        StrategyStatement{"SELECT p.url,p.data FROM pages p WHERE p.session=? AND p.state='done' AND p.status BETWEEN "
                          "200 AND 299 AND (" +
                              std::string(htmlCondition) + ")",
                          ""},
        StrategyStatement{"SELECT target FROM links WHERE session=? AND kind='link'",
                          " GROUP BY target HAVING COUNT(DISTINCT source)*5 > ?"},
        StrategyStatement{
            "SELECT source,target FROM links WHERE session=? AND kind='link' AND (" + taxonomyTerms() + ")", ""},
        StrategyStatement{"SELECT url,data FROM pages WHERE session=? AND state='done' AND status BETWEEN 200 AND 299",
                          ""},
        StrategyStatement{"SELECT source,target FROM links WHERE session=? AND kind='link' AND source!=target", ""},
    };
    return statements[static_cast<std::size_t>(query)];
}

} // namespace talvix
