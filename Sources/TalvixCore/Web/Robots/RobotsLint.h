#pragma once

#include "TalvixCore/Foundation/Records/RobotsLintFinding.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

// Reads a site's robots.txt the way a careful reviewer would and lists what crawlers will
// ignore, misread or refuse. It never decides whether an address may be crawled.
namespace talvix::RobotsLint {

using Finding = RobotsLintFinding;

// The directive names crawlers recognise (lower case).
inline constexpr std::array<std::string_view, 7> known = {"user-agent",  "allow", "disallow",   "sitemap",
                                                          "crawl-delay", "host",  "clean-param"};

// Whether `key` (lower case) is one of them: a directive that crawlers read at all.
bool isKnown(std::string_view key);

// The findings for `text` (the decoded body), served as `contentType` (lower case, "" when
// absent), `bytes` long as received (the UTF-8 length of `text` when not given). File-wide
// findings come first, then the lines in order, then the closing remarks. Never fails.
std::vector<Finding> check(std::string_view text, std::string_view contentType,
                           std::optional<std::int64_t> bytes = std::nullopt);

} // namespace talvix::RobotsLint
