#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace talvix {

// The pages of the selected issue as the live map lights them. A page is saved with its findings
// before its events reach the map's tree, so a page read with the issue may have no dot yet: it
// waits aside, uncounted, and is lit once the tree holds it. Pure; one thread.
class LitPages {
public:
    // The dot of a page on the tree, none while the tree does not hold it.
    using Locate = std::function<std::optional<int>(const std::string& url)>;

    // What has been read of the issue: its pages lit or waiting, through the newest page save read.
    // A read of what changed since goes on from here.
    struct Taken {
        std::int64_t pages = 0;
        std::uint64_t through = 0;
        bool operator==(const Taken&) const = default;
    };

    // Takes a read of the pages: every one of them (replacing what was taken), or with
    // `added` those it came to since. Gives the dots to light now, ascending and each once.
    std::vector<int> take(const std::vector<std::string>& urls, bool added, std::uint64_t through,
                          const Locate& locate);
    // The waiting pages that the tree holds now, lit: their dots, ascending.
    std::vector<int> placeWaiting(const Locate& locate);

    // The pages lit.
    std::int64_t lit() const { return lit_; }
    const std::vector<std::string>& waiting() const { return waiting_; }
    Taken taken() const { return {lit_ + static_cast<std::int64_t>(waiting_.size()), through_}; }

private:
    std::int64_t lit_ = 0;
    std::vector<std::string> waiting_;
    std::uint64_t through_ = 0;
};

} // namespace talvix
