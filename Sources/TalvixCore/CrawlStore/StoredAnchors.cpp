#include "TalvixCore/CrawlStore/StoredAnchors.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "TalvixCore/CrawlStore/SqliteConnection.h"
#include "TalvixCore/CrawlStore/SqliteTransaction.h"

namespace talvix::storedanchors {

const std::string& column()
{
    static const std::string text = "COALESCE((SELECT a.anchors FROM page_anchors a WHERE a.address=p.address),'')";
    return text;
}

namespace {

// Each distinct anchor text once: a crawl's links repeat a few texts (menus, footers) many times.
class AnchorTexts {
public:
    std::uint32_t id(std::string_view text)
    {
        if (const auto found = ids_.find(text); found != ids_.end()) return found->second;
        texts_.emplace_back(text);
        const auto id = static_cast<std::uint32_t>(texts_.size() - 1);
        ids_.emplace(texts_.back(), id);
        return id;
    }
    const std::string& text(std::uint32_t id) const { return texts_[id]; }

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    std::deque<std::string> texts_; // stable, so the keys below may view them
    std::unordered_map<std::string_view, std::uint32_t, Hash, std::equal_to<>> ids_;
};

} // namespace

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
    // A crawl's address ids are close together: a link's page is found in a table over their
    // range rather than by a hash lookup, which missed the cache for nearly every link.
    constexpr std::uint32_t none = UINT32_MAX;
    const std::int64_t lowest = pages.empty() ? 0 : pages.front();
    std::vector<std::uint32_t> pageAt(pages.empty() ? 0 : static_cast<std::size_t>(pages.back() - lowest + 1), none);
    for (std::size_t index = 0; index < pages.size(); ++index)
        pageAt[static_cast<std::size_t>(pages[index] - lowest)] = static_cast<std::uint32_t>(index);
    const auto pageOf = [&](std::int64_t address) {
        const auto at = address - lowest;
        return at < 0 || at >= static_cast<std::int64_t>(pageAt.size()) ? none : pageAt[static_cast<std::size_t>(at)];
    };
    // Each page's anchors as text ids, in their joined order; the texts are joined one page at a
    // time as they are written, so the crawl's anchor texts are never all held at once.
    AnchorTexts texts;
    std::vector<std::vector<std::uint32_t>> anchors(pages.size());
    // The linking pages in address order; each one's links to a page in anchor order. Walking the
    // links of one linking page after another costs no sort of every link.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> links;
    const auto before = [&](const auto& a, const auto& b) {
        return a.first != b.first ? a.first < b.first : texts.text(a.second) < texts.text(b.second);
    };
    const auto append = [&] {
        // The links' key order gives them so already (targets by id, as the pages are numbered).
        if (!std::is_sorted(links.begin(), links.end(), before)) std::sort(links.begin(), links.end(), before);
        for (const auto& [page, text] : links)
            anchors[page].push_back(text);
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
            if (const auto page = pageOf(statement.integer(1)); page != none)
                links.emplace_back(page, texts.id(statement.bytes(2)));
        }
        append();
    }
    std::string joined;
    for (std::size_t index = 0; index < pages.size(); ++index) {
        joined.clear();
        for (std::size_t at = 0; at < anchors[index].size(); ++at)
            joined.append(at == 0 ? "" : " | ").append(texts.text(anchors[index][at]));
        std::vector<std::uint32_t>().swap(anchors[index]);
        auto statement = db.prepare("INSERT INTO page_anchors(address,anchors) VALUES(?,?)");
        statement.bindInteger(1, pages[index]);
        statement.bindText(2, joined);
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
