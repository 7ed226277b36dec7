#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace talvix::sqlite {
class Connection;
}

namespace talvix {

// What the link metrics read of one crawl: its pages, the hyperlink graph between them and the
// counts per page. Only reads, so a connection of its own can gather it while the finishing
// rules write their findings (they change neither pages nor links).
struct LinkGraph {
    static constexpr std::size_t unscored = static_cast<std::size_t>(-1);

    // Every page of the crawl, and per page: HTML or not, status and word count as stored texts.
    std::vector<std::string> urls;
    std::vector<bool> html;
    std::vector<std::string> statuses, words;
    // The scored pages (fetched HTML), in the order the score is computed over, with their bytes.
    std::vector<std::string> scoredURLs, bytes;
    // Per page, its place among the scored pages or `unscored`.
    std::vector<std::size_t> scoredIndex;
    // Distinct hyperlink targets per page, in and out.
    std::vector<std::int64_t> inbound, outbound;
    // Per scored page, the scored pages it links to (once per target). A large crawl has millions
    // of them, all held through the finishing phase: 32-bit places, each list cut to its size.
    std::vector<std::vector<std::uint32_t>> outLinks;
    // The scored pages that load images, scripts or styles.
    std::vector<std::size_t> withResources;

    // The page stored under `stored` (as read, or repaired when it is not valid UTF-8).
    std::optional<std::size_t> find(std::string_view stored) const;

    // Views into `urls`: the graph is only ever handed around by pointer, so they stay valid.
    std::unordered_map<std::string_view, std::size_t> position;
};

std::unique_ptr<LinkGraph> readLinkGraph(sqlite::Connection& db, const std::string& session);

} // namespace talvix
