#pragma once

#include <cstdint>

#include "TalvixCore/Foundation/Support/Json.h"

namespace talvix {

// JavaScript rendering switched on or off while a crawl ran: the setting it took, and how many
// pages the crawl had taken from its queue by then, which ran under the setting before.
struct RenderingChange {
    bool renderJavaScript = false;
    std::int64_t afterPages = 0;

    bool operator==(const RenderingChange&) const = default;
};

// JSON: {"renderJavaScript", "afterPages"}, both required.
template <json::JsonType J> void to_json(J& out, const RenderingChange& change);
void from_json(const json::Json& in, RenderingChange& change);

} // namespace talvix
