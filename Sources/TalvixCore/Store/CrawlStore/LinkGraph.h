#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace talvix::sqlite {
class Connection;
}

namespace talvix::storedanchors {
struct Gathered;
}

namespace talvix {

// What the link metrics read of one crawl: its pages, the hyperlink graph between them and the
// counts per page. Only reads, so a connection of its own can gather it while the finishing
// rules write their findings (they change neither pages nor links).
struct LinkGraph {
    static constexpr std::size_t unscored = static_cast<std::size_t>(-1);

    // Every page of the crawl (address id and text), and per page: HTML or not, status and word
    // count as stored texts.
    std::vector<std::int64_t> addresses;
    std::vector<std::string> urls;
    std::vector<bool> html;
    std::vector<std::string> statuses, words;
    // The scored pages (fetched HTML), in the order the score is computed over, with their bytes.
    std::vector<std::int64_t> scored;
    std::vector<std::string> bytes;
    // Per page, its place among the scored pages or `unscored`.
    std::vector<std::size_t> scoredIndex;
    // Distinct hyperlink targets per page, in and out.
    std::vector<std::int64_t> inbound, outbound;
    // Hyperlink rows per page as a target from other pages: a page linking it with several
    // anchors counts each, its own links to itself none.
    std::vector<std::int64_t> linkRows;
    // The same counts for the link targets that are no page of the crawl, by address id.
    struct TargetLinks {
        std::int64_t sources = 0;
        std::int64_t links = 0;
    };
    std::unordered_map<std::int64_t, TargetLinks> otherTargets;
    // Per scored page, the scored pages it links to (once per target). A large crawl has millions
    // of them, all held through the finishing phase: 32-bit places, each list cut to its size.
    std::vector<std::vector<std::uint32_t>> outLinks;
    // Per scored page, its PageRank over those links: computed with them, off the writer.
    std::vector<double> rank;
    // The scored pages that load images, scripts or styles.
    std::vector<std::size_t> withResources;

    // The page with the address id `address`.
    std::optional<std::size_t> find(std::int64_t address) const;

    std::unordered_map<std::int64_t, std::size_t> position;

    // The anchor texts of the links to the pages, when they were gathered beside the graph; the
    // stored figures read them afresh otherwise.
    std::shared_ptr<storedanchors::Gathered> anchors;

    // The links the cross-page rules start from (hreflang and canonical links, hyperlinks with a
    // generic anchor) as stored (crawl, source, target, anchor, kind), in key order: they are
    // picked out of the same pass over the links.
    std::vector<std::array<std::string, 5>> ruleLinks;
};

std::unique_ptr<LinkGraph> readLinkGraph(sqlite::Connection& db, std::int64_t crawl);

} // namespace talvix
