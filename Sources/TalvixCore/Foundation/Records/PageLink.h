#pragma once

#include <string>

#include "TalvixCore/Foundation/Support/Json.h"

namespace talvix {

// One link or resource reference found on a page.
struct PageLink {
    // The referenced address, absolute and normalised.
    std::string url;
    // The anchor text for "link" and "external", the alt text for "image", the language code
    // for "hreflang", empty for "canonical", "script" and "style".
    std::string anchor;
    // "link" (in scope), "external", "image", "script", "style", "canonical" or "hreflang";
    // the store's links.kind column holds the same words and its queries test them literally.
    std::string kind;
    // The rel attribute carries "nofollow", "sponsored" or "ugc".
    bool nofollow = false;
    // The full rel attribute text.
    std::string rel;

    PageLink() = default;
    PageLink(std::string url, std::string anchor, std::string kind, bool nofollow = false, std::string rel = {});

    bool operator==(const PageLink&) const = default;
};

// JSON: all five keys, all required when decoding (also `nofollow` and `rel`).
template <json::JsonType J> void to_json(J& out, const PageLink& link);
void from_json(const json::Json& in, PageLink& link);

} // namespace talvix
