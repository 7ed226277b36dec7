#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "TalvixCore/Foundation/Records/PageRecord.h"

namespace talvix {

// What the search-result and social-card previews show of one stored page, each field with its
// fixed order of fall-backs. Built from the record alone; nothing is fetched.
struct PreviewInfo {
    std::string url;
    std::string title;
    std::string description;
    std::string siteName;
    std::string ogTitle;
    std::string ogDescription;
    std::optional<std::string> imageURL;
    std::optional<std::string> faviconURL;
    std::string cardType;

    PreviewInfo() = default;
    explicit PreviewInfo(const PageRecord& page);

    // The address line of a search result: scheme and host, then the decoded path segments,
    // joined by " › ".
    std::string breadcrumb() const;
    // The site of `url`: its host, with ":port" when the port is not the scheme's default (or the
    // whole text when it names no host), without any whole "www." label. `siteName` falls back to it.
    std::string host() const;

    bool operator==(const PreviewInfo&) const = default;
};

namespace previews {

// `host` without any label that is exactly "www" ("newww.example.com" keeps its letters).
std::string withoutWWW(std::string_view host);

// The text cut to `width` pixels at `size` points in the search font, ending in " ..." when cut.
std::string fitLine(std::string_view text, double size, double width);

// The title on the large card's pill: at most 60 characters, else the first 60 trimmed and "…".
std::string pillTitle(std::string_view title);

// The image area's message while it has no picture.
std::string imagePlaceholder(bool hasImageAddress, bool printing);

} // namespace previews

} // namespace talvix
