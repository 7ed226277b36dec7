#include "TalvixCore/Store/CrawlStore/StoredAnchors.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "TalvixCore/Store/CrawlStore/AnchorRuns.h"
#include "TalvixCore/Store/CrawlStore/SqliteConnection.h"
#include "TalvixCore/Store/CrawlStore/SqliteTransaction.h"

namespace talvix::storedanchors {

const std::string& column()
{
    static const std::string text =
        "COALESCE((SELECT anchor_text(a.anchors) FROM page_anchors a WHERE a.address=p.address),'')";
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

struct Gathered {
    std::int64_t crawl = 0;
    // In address id order, so the rows are appended.
    std::vector<std::int64_t> pages;
    AnchorTexts texts;
    // Each page's anchors as text ids, in their joined order; the texts are joined one page at a
    // time as they are written, so the crawl's anchor texts are never all held at once.
    std::vector<std::vector<std::uint32_t>> anchors;
};

std::vector<std::int64_t> crawlPages(sqlite::Connection& db, std::int64_t crawl)
{
    std::vector<std::int64_t> pages;
    auto statement = db.prepare("SELECT address FROM page_rows WHERE crawl=?", {std::to_string(crawl)});
    while (statement.step())
        pages.push_back(statement.integer(0));
    return pages;
}

std::shared_ptr<Gathered> gather(sqlite::Connection& db, std::int64_t crawl, std::vector<std::int64_t> pages)
{
    auto gathered = std::make_shared<Gathered>();
    gathered->crawl = crawl;
    std::sort(pages.begin(), pages.end());
    gathered->pages = std::move(pages);
    const auto& sorted = gathered->pages;
    // A crawl's address ids are close together: a link's page is found in a table over their
    // range rather than by a hash lookup, which missed the cache for nearly every link.
    constexpr std::uint32_t none = UINT32_MAX;
    const std::int64_t lowest = sorted.empty() ? 0 : sorted.front();
    std::vector<std::uint32_t> pageAt(sorted.empty() ? 0 : static_cast<std::size_t>(sorted.back() - lowest + 1), none);
    for (std::size_t index = 0; index < sorted.size(); ++index)
        pageAt[static_cast<std::size_t>(sorted[index] - lowest)] = static_cast<std::uint32_t>(index);
    const auto pageOf = [&](std::int64_t address) {
        const auto at = address - lowest;
        return at < 0 || at >= static_cast<std::int64_t>(pageAt.size()) ? none : pageAt[static_cast<std::size_t>(at)];
    };
    auto& texts = gathered->texts;
    auto& anchors = gathered->anchors;
    anchors.resize(sorted.size());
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
    auto statement = db.prepare("SELECT s.id,l.target,l.anchor FROM addresses s CROSS JOIN link_rows l ON "
                                "l.crawl=s.crawl AND l.source=s.id AND l.kind=1 WHERE s.crawl=? ORDER BY s.url",
                                {std::to_string(crawl)});
    std::int64_t source = 0;
    while (statement.step()) {
        if (statement.integer(0) != source) append();
        source = statement.integer(0);
        if (const auto page = pageOf(statement.integer(1)); page != none)
            links.emplace_back(page, texts.id(statement.bytes(2)));
    }
    append();
    return gathered;
}

void store(sqlite::Connection& db, std::int64_t crawl, const std::shared_ptr<Gathered>& gathered)
{
    const auto key = std::to_string(crawl);
    db.run("DELETE FROM page_anchors WHERE address IN (SELECT id FROM addresses WHERE crawl=?)", {key});
    std::vector<std::int64_t> pages;
    {
        auto statement = db.prepare("SELECT address FROM page_figures WHERE crawl=?", {key});
        while (statement.step())
            pages.push_back(statement.integer(0));
    }
    std::sort(pages.begin(), pages.end());
    const auto anchors = gathered && gathered->crawl == crawl && gathered->pages == pages
                             ? gathered
                             : gather(db, crawl, std::move(pages));
    std::vector<std::string_view> texts;
    for (std::size_t index = 0; index < anchors->pages.size(); ++index) {
        texts.clear();
        for (const auto text : anchors->anchors[index])
            texts.push_back(anchors->texts.text(text));
        auto statement = db.prepare("INSERT INTO page_anchors(address,anchors) VALUES(?,?)");
        statement.bindInteger(1, anchors->pages[index]);
        if (const auto runs = anchorruns::encode(texts); !runs.empty()) {
            statement.bindBlob(2, runs);
        } else {
            statement.bindText(2, anchorruns::joinTexts(texts));
        }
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
