#pragma once

#include "TalvixCore/Foundation/Support/Date.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace talvix {

// One XML sitemap, plain or gzip-compressed: its locations with their lastmod texts. Every
// operation is a pure function of its input and never throws.
struct SitemapDocument {
    struct Entry {
        // Trimmed of white space, never empty; not resolved or normalised.
        std::string loc;
        // Trimmed; "" when the entry has none; not validated.
        std::string lastmod;

        bool operator==(const Entry&) const = default;
    };

    std::vector<Entry> entries;
    // A sitemap index (entries name child sitemaps) rather than a URL set.
    bool isIndex = false;

    std::vector<std::string> locations() const;

    // The document, or none when the bytes are not a usable sitemap (malformed XML, or neither a
    // urlset nor a sitemapindex). Gzip data is inflated first, up to GzipMember::largestOutput,
    // while it is parsed, so the inflated text is never held whole. External entities are never
    // resolved. `loc` and `lastmod` are read only from direct children of `url` and `sitemap`.
    static std::optional<SitemapDocument> parse(std::string_view bytes);

    // One line saying why `parse` gave nothing for these bytes.
    static std::string problem(std::string_view bytes);

    // The inflated bytes of a gzip body, or none when the input is not gzip data or does not inflate.
    static std::optional<std::string> gunzip(std::string_view bytes);

    // Whether the text is a W3C date (YYYY-MM-DD, optionally with a time and a zone).
    static bool validLastmod(std::string_view text);

    // The instant of an internet date-time (with or without a fraction of a second) or of a bare
    // date (midnight UTC); none for anything else.
    static std::optional<Date> date(std::string_view text);

    bool operator==(const SitemapDocument&) const = default;
};

} // namespace talvix
