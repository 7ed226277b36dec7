#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "TalvixCore/Foundation/Support/Json.h"

namespace talvix {

// The further facts of one crawled page: response headers, text widths, social tags, text sizes
// and fingerprints, structured data, question headings, hreflang alternates, resource counts,
// custom-rule results and the figures of the JavaScript rendering step.
//
// Stored as the object under "extras" in the page JSON. The store's SQL reads several keys by
// JSON path (rendered, questionHeadings, schemaTypes, contentEncoding, custom, hreflang,
// openGraph, htmlBytes, textBytes, titlePixels, descriptionPixels), so names and JSON types of
// the fields are part of the stored format. The store leaves out the members that hold their
// default value, so its SQL reads a missing member as the default.
struct PageExtras {
    // One hreflang alternate of a page.
    struct Hreflang {
        std::string lang; // as written in the hreflang attribute, not validated
        std::string url;  // absolute address of the alternate

        bool operator==(const Hreflang&) const = default;
    };

    // A canonical the page declares that names no http or https address (file:///…, an empty or
    // unreadable href), kept so that a page with one is not told it declares none.
    struct UnusableCanonical {
        std::string source; // "link[rel=canonical]" or "HTTP Link header"
        std::string href;   // as written

        bool operator==(const UnusableCanonical&) const = default;
    };

    // Response headers.
    std::string contentEncoding;
    std::string cacheControl;
    std::string server;
    std::string cdn; // the recognised content-delivery network, empty when none
    bool hsts = false;
    std::vector<std::string> securityHeaders; // lower-case names of those present
    // Rendered widths in pixels: the title at size 20, the description at size 14.
    double titlePixels = 0;
    double descriptionPixels = 0;
    // Open Graph and social-card values keyed by lower-cased property or name ("og:image").
    std::map<std::string, std::string> openGraph;
    // UTF-8 sizes of the visible body text and of the decoded HTML.
    std::int64_t textBytes = 0;
    std::int64_t htmlBytes = 0;
    bool softNotFound = false;
    // Similarity fingerprint of the body text; every one of the 64 bits is significant.
    std::uint64_t simhash = 0;
    std::vector<std::string> schemaTypes;
    std::vector<std::string> schemaProblems;
    std::vector<std::string> schemaJSON;
    std::string favicon;
    std::int64_t questionHeadings = 0;
    std::int64_t answeredQuestions = 0;
    std::string author;
    // Dates as written on the page, not parsed.
    std::string published;
    std::string modified;
    std::vector<Hreflang> hreflang;
    std::int64_t renderBlockingScripts = 0;
    std::int64_t stylesheets = 0;
    std::int64_t scripts = 0;
    std::vector<std::string> mixedContent;
    std::int64_t imagesWithoutSize = 0;
    std::vector<std::string> blockingScripts;
    std::vector<std::string> unsizedImages;
    std::int64_t lazyImages = 0;
    std::int64_t externalLinks = 0;
    // The encoded text-block fingerprints; empty means no blocks.
    std::string blocks;
    std::int64_t linkWords = 0;
    // Custom-rule results keyed by rule name.
    std::map<std::string, std::string> custom;
    // JavaScript rendering: whether the page was rendered and analysed again, and the counts
    // before and after.
    bool rendered = false;
    std::int64_t rawWordCount = 0;
    std::int64_t rawLinkCount = 0;
    std::int64_t renderedLinkCount = 0;
    // The title and description the server sent, when the page was rendered (the record's own are
    // the rendered ones).
    std::optional<std::string> rawTitle;
    std::optional<std::string> rawDescription;
    std::vector<UnusableCanonical> unusableCanonicals;

    // Whether the HTML was sent compressed: the encoding names gzip, br, zstd or deflate.
    bool compressed() const;
    // Share of visible text in the HTML, 0 to 1; 0 without HTML bytes.
    double textRatio() const;

    bool operator==(const PageExtras&) const = default;
};

// JSON: the first 39 keys always, in declaration order, the 64-bit simhash as an exact integer; a
// non-finite width fails to encode. The later keys ("rawTitle", "rawDescription",
// "unusableCanonicals") only when they hold something, so that pages without them keep the form
// stored before them. Decoding is tolerant key by key: a missing, null or unreadable value
// takes the default (an hreflang list with one bad element becomes empty); only a value that is
// not an object fails.
template <json::JsonType J> void to_json(J& out, const PageExtras& extras);
void from_json(const json::Json& in, PageExtras& extras);

// JSON of one unusable canonical: {"source", "href"}, both required.
template <json::JsonType J> void to_json(J& out, const PageExtras::UnusableCanonical& canonical);
void from_json(const json::Json& in, PageExtras::UnusableCanonical& canonical);

// JSON of one alternate: {"lang", "url"}, both required.
template <json::JsonType J> void to_json(J& out, const PageExtras::Hreflang& alternate);
void from_json(const json::Json& in, PageExtras::Hreflang& alternate);

} // namespace talvix

template <> struct std::hash<talvix::PageExtras::Hreflang> {
    std::size_t operator()(const talvix::PageExtras::Hreflang& alternate) const noexcept;
};
