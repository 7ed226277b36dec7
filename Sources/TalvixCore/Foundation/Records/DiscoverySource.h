#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "TalvixCore/Foundation/Support/EnumText.h"

namespace talvix {

// How an address entered the crawl; its text is what the store keeps in the page row.
enum class DiscoverySource { seed, link, sitemap, resource };

template <> struct EnumTexts<DiscoverySource> {
    static constexpr std::array entries{
        std::pair{DiscoverySource::seed, std::string_view("seed")},
        std::pair{DiscoverySource::link, std::string_view("link")},
        std::pair{DiscoverySource::sitemap, std::string_view("sitemap")},
        std::pair{DiscoverySource::resource, std::string_view("resource")},
    };
};

} // namespace talvix
