/*
 * Finds where an address stands in a crawl's text order: keyOf tries the page's own figures and
 * otherwise has placeBefore search them, while collect copies places to a temp table for joins.
 */
#include "TalvixCore/Store/CrawlStore/AddressPlaces.h"

#include <cstdint>

#include "TalvixCore/Store/CrawlStore/SqliteConnection.h"

namespace talvix::addressplaces {

std::string placeBefore(sqlite::Connection& db, const std::string& crawl, const std::string& url)
{
    // Places run from 1 in the order of the texts: a halving walk of the figures' key.
    const auto last = db.rows("SELECT COALESCE(MAX(place),0) FROM page_figures WHERE crawl=?", {crawl});
    // `low` is 0 or a place whose address sorts before `url`, so 0 is the answer when no page
    // does.
    std::int64_t low = 0;
    std::int64_t high = std::stoll(last[0][0]);
    while (low < high) {
        // Rounded up so that `low = middle` always advances: with low 3 and high 4 the middle is
        // 4, where rounding down would give 3 again and never end.
        const auto middle = low + (high - low + 1) / 2;
        const auto found =
            db.rows("SELECT url FROM page_figures WHERE crawl=? AND place=?", {crawl, std::to_string(middle)});
        if (!found.empty() && found[0][0] < url)
            low = middle;
        else
            high = middle - 1;
    }
    return std::to_string(low);
}

void collect(sqlite::Connection& db, const std::optional<std::string>& crawl)
{
    db.run("CREATE TEMP TABLE IF NOT EXISTS address_places(address INTEGER PRIMARY KEY, place INTEGER NOT NULL)");
    // The temp table lasts as long as the connection, so rows of an earlier call are cleared
    // first.
    db.run("DELETE FROM temp.address_places");
    if (crawl)
        db.run("INSERT INTO temp.address_places SELECT address,place FROM page_figures WHERE crawl=? ORDER BY address",
               {*crawl});
    else
        db.run("INSERT INTO temp.address_places SELECT address,place FROM page_figures ORDER BY address");
}

std::pair<std::string, std::string> keyOf(sqlite::Connection& db, const std::string& crawl, const std::string& page,
                                          const std::string& url)
{
    const auto exact = db.rows("SELECT place FROM page_figures WHERE crawl=? AND address=?", {crawl, page});
    if (!exact.empty()) return {exact[0][0], ""};
    return {placeBefore(db, crawl, url), url};
}

} // namespace talvix::addressplaces
