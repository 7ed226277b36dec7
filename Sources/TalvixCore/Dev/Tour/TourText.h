#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace talvix {

// Scheme, "://", host and ":" with the port: the stated port, else the scheme's default (443 for
// https and wss, 80 otherwise). A text that does not parse as an address is returned unchanged.
std::string tourOriginWithPort(std::string_view address);

// One line per pair, "origin+old, origin+new", joined by line feeds (none after the last).
std::string tourRedirectMap(const std::vector<std::pair<std::string, std::string>>& pairs, std::string_view origin);

// The release notes of a changelog: the text after the first "## Unreleased" up to the next
// line that begins with "## ", untrimmed; empty without that heading.
std::string tourUnreleasedNotes(std::string_view changelog);

// The crawl-switch course's wait: it holds once a crawl other than the remembered one has
// completed with a report, and records whether the old report stayed on screen while that crawl
// ran. The stale flag, once set, stays set.
class TourSwitchWatch {
public:
    explicit TourSwitchWatch(std::string rememberedId) : remembered_(std::move(rememberedId)) {}

    struct Observed {
        bool crawlOpen = false;
        std::string id;
        bool running = false;
        bool completed = false;
        bool hasReport = false;
    };
    bool holds(const Observed& observed);
    bool staleReportShown() const { return stale_; }

private:
    std::string remembered_; // empty: no crawl was open
    bool stale_ = false;
};

} // namespace talvix
