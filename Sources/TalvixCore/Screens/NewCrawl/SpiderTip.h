#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "TalvixCore/Foundation/Support/EnumText.h"

namespace talvix {

// One short search-engine tip with the documentation page it comes from and, for some, a way
// into the user's own crawl: an issue type or a screen.
struct SpiderTip {
    // The screens a tip can lead to; their texts are the application's route names.
    enum class Screen { sitemaps, outbound, siteMap };

    // Stable key, kept in preferences: lower-case letters, digits and hyphens, never a comma.
    std::string id;
    std::string topic;
    std::string text;
    // The documentation site's name, and the page there that covers the tip.
    std::string source;
    std::string url;
    // An issue type exactly as the crawl's issue groups spell it.
    std::optional<std::string> issue;
    std::optional<Screen> route;

    bool operator==(const SpiderTip&) const = default;
};

template <> struct EnumTexts<SpiderTip::Screen> {
    static constexpr std::array entries{
        std::pair{SpiderTip::Screen::sitemaps, std::string_view("sitemaps")},
        std::pair{SpiderTip::Screen::outbound, std::string_view("outbound")},
        std::pair{SpiderTip::Screen::siteMap, std::string_view("siteMap")},
    };
};

} // namespace talvix
