#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "TalvixCore/Foundation/Records/Heading.h"
#include "TalvixCore/Foundation/Records/PageExtras.h"
#include "TalvixCore/Foundation/Records/PageImage.h"
#include "TalvixCore/Foundation/Support/Json.h"

namespace talvix {

// One URL of one crawl: its place in the frontier, what the server answered, what the page says
// about itself, and what the store adds when it reads the page back (link score, weight, link
// and issue counts). Stored whole as JSON in pages.data; the key names are part of that format
// because the store's SQL reads single values by key path.
struct PageRecord {
    // The normalised address; the record's identity.
    std::string url;
    // Link distance from the seed (0); negative for an address known only from a sitemap.
    int depth = 0;
    // "queued", "fetching", "done", "error", "blocked" (robots.txt) or "skipped" (trap guard or
    // depth limit; `error` says which).
    std::string state = "queued";
    // Status of the first response to the address itself, and after the redirects; 0 for none.
    int status = 0;
    int finalStatus = 0;
    std::string finalURL;
    // Each redirect target, normalised, in hop order.
    std::vector<std::string> redirects;
    // The Content-Type header exactly as received.
    std::string contentType;
    // Seconds.
    double responseTime = 0;
    std::optional<double> ttfb;
    std::int64_t bytes = 0;
    std::string title;
    std::string description;
    // Every declared canonical, resolved and normalised, in the order found.
    std::vector<std::string> canonicals;
    std::vector<Heading> headings;
    // Lower-cased robots directives that apply to this crawler, some prefixed "agent: ".
    std::vector<std::string> robots;
    std::string xRobots;
    std::string language;
    std::string viewport;
    bool structuredData = false;
    std::int64_t wordCount = 0;
    // Lower-case hexadecimal SHA-256 of the content.
    std::string contentHash;
    std::vector<PageImage> images;
    // Why fetching or processing failed, was cut short or did not happen.
    std::optional<std::string> error;
    bool inSitemap = false;
    std::optional<std::string> foundOn;
    std::optional<std::int64_t> attempts;
    std::optional<PageExtras> extras;
    // Filled by the store on reading: link score 1 to 100, page weight in bytes, distinct
    // inbound and outbound page links, and issues.
    std::optional<double> linkScore;
    std::optional<std::int64_t> weight;
    std::int64_t inbound = 0;
    std::int64_t outbound = 0;
    std::int64_t issueCount = 0;

    PageRecord() = default;
    // A fresh frontier record: "queued", every other field at its default.
    PageRecord(std::string url, int depth);

    const std::string& id() const { return url; }

    // The content type without parameters, trimmed and lower-cased.
    std::string mediaType() const;
    // "text/html" or "application/xhtml+xml".
    bool isHTML() const;
    // A robots directive, as a whole word, is "noindex" or "none".
    bool noindex() const;
    // Done, no error (an empty one counts), status 2xx, HTML, not noindex, and every canonical
    // exactly equal to the final address. The store saves it as the indexable column.
    bool potentiallyIndexable() const;
    // "HTML", "Image", "PDF", "XML", "Other" or "Unknown" (no content type).
    std::string resourceType() const;

    // The same answers for a bare content type, for readers that hold no record.
    static std::string mediaType(std::string_view contentType);
    static bool isHTML(std::string_view contentType);
    static std::string resourceType(std::string_view contentType);

    bool operator==(const PageRecord&) const = default;
};

// JSON: every field under its name; absent optionals left out (never null). Decoding requires
// every non-optional key with the right type and fails the whole record otherwise. A non-finite
// number fails to encode; invalid UTF-8 in texts is replaced when the JSON is written.
template <json::JsonType J> void to_json(J& out, const PageRecord& page);
void from_json(const json::Json& in, PageRecord& page);

} // namespace talvix
