#pragma once

#include <optional>
#include <string>

#include "TalvixCore/Foundation/Support/Json.h"

namespace talvix {

// One image of a page, in document order.
struct PageImage {
    // Absolute, normalised address of the source.
    std::string url;
    // Absent when the page has no alt attribute; empty when the attribute is present but empty.
    // The two stay distinct everywhere, in JSON too.
    std::optional<std::string> alt;

    bool operator==(const PageImage&) const = default;
};

// JSON: {"url", "alt"}; "alt" only when present.
template <json::JsonType J> void to_json(J& out, const PageImage& image);
void from_json(const json::Json& in, PageImage& image);

} // namespace talvix
