#include "TalvixCore/CrawlStore/StoredAnchors.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "TalvixCore/CrawlStore/SqliteConnection.h"
#include "TalvixCore/CrawlStore/SqliteTransaction.h"

namespace talvix::storedanchors {

const std::string& column()
{
    static const std::string text = "COALESCE((SELECT a.anchors FROM page_anchors a WHERE a.address=p.address),'')";
    return text;
}

void store(sqlite::Connection& db, std::int64_t crawl)
{
    const auto key = std::to_string(crawl);
    db.run("DELETE FROM page_anchors WHERE address IN (SELECT id FROM addresses WHERE crawl=?)", {key});
    // In address id order, so the rows are appended.
    std::vector<std::int64_t> pages;
    {
        auto statement = db.prepare("SELECT address FROM page_figures WHERE crawl=?", {key});
        while (statement.step())
            pages.push_back(statement.integer(0));
    }
    std::sort(pages.begin(), pages.end());
    // A crawl's address ids are close together: its pages' places are read from a table over
    // their range, not a hash of millions of lookups that each missed the cache.
    constexpr std::uint32_t none = UINT32_MAX;
    const std::int64_t lowest = pages.empty() ? 0 : pages.front();
    std::vector<std::uint32_t> slot(pages.empty() ? 0 : static_cast<std::size_t>(pages.back() - lowest + 1), none);
    for (std::size_t index = 0; index < pages.size(); ++index)
        slot[static_cast<std::size_t>(pages[index] - lowest)] = static_cast<std::uint32_t>(index);
    const auto placeOf = [&](std::int64_t address) {
        const auto at = address - lowest;
        return at < 0 || at >= static_cast<std::int64_t>(slot.size()) ? none : slot[static_cast<std::size_t>(at)];
    };
    std::vector<std::string> anchors(pages.size());
    std::vector<bool> started(pages.size());
    // The linking pages in address order; each one's links to a page in anchor order. Walking the
    // links of one linking page after another costs no sort of every link.
    std::vector<std::pair<std::uint32_t, std::string>> links;
    const auto append = [&] {
        std::sort(links.begin(), links.end());
        for (auto& [page, anchor] : links) {
            if (started[page]) anchors[page] += " | ";
            started[page] = true;
            anchors[page] += anchor;
        }
        links.clear();
    };
    {
        auto statement = db.prepare("SELECT s.id,l.target,l.anchor FROM addresses s CROSS JOIN link_rows l ON "
                                    "l.crawl=s.crawl AND l.source=s.id AND l.kind=1 WHERE s.crawl=? ORDER BY s.url",
                                    {key});
        std::int64_t source = 0;
        while (statement.step()) {
            if (statement.integer(0) != source) append();
            source = statement.integer(0);
            if (const auto page = placeOf(statement.integer(1)); page != none) links.emplace_back(page, statement.bytes(2));
        }
        append();
    }
    for (std::size_t index = 0; index < pages.size(); ++index) {
        auto statement = db.prepare("INSERT INTO page_anchors(address,anchors) VALUES(?,?)");
        statement.bindInteger(1, pages[index]);
        statement.bindText(2, anchors[index]);
        statement.run();
    }
}

void complete(sqlite::Connection& db)
{
    // Every page of stored figures has its row, so the first page tells whether its crawl has them.
    for (const auto& row : db.rows("SELECT f.crawl FROM figure_sessions f JOIN page_figures p ON p.crawl=f.crawl AND "
                                   "p.place=(SELECT MIN(place) FROM page_figures WHERE crawl=f.crawl) WHERE NOT "
                                   "EXISTS(SELECT 1 FROM page_anchors a WHERE a.address=p.address)")) {
        sqlite::Transaction transaction(db);
        store(db, std::stoll(row[0]));
        transaction.commit();
    }
}

} // namespace talvix::storedanchors
