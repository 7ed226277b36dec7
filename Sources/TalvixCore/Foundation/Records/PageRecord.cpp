/*
 * Classifies a page by its content type, decides whether it may be indexed, and converts the whole
 * record to and from JSON. The member forms pass the record's content type to the static ones, so
 * both give the same answer. Indexability builds on the HTML and noindex tests. Decoding is strict
 * for the record itself, while the nested extras follow their own tolerant reader.
 */
#include "TalvixCore/Foundation/Records/PageRecord.h"

#include <algorithm>

#include "TalvixCore/Foundation/Support/Text.h"

namespace talvix {

namespace {
// Compares exactly, so the caller has to pass a type already trimmed and lower-cased by mediaType.
bool isHTMLMediaType(std::string_view type)
{
    return type == "text/html" || type == "application/xhtml+xml";
}
} // namespace

PageRecord::PageRecord(std::string url, int depth) : url(std::move(url)), depth(depth) {}

// Cuts at the first semicolon, then trims and lower-cases: "Text/HTML; charset=UTF-8" is cut at
// index 9 and becomes "text/html". Without a semicolon the search yields npos and substr keeps the
// whole text.
std::string PageRecord::mediaType(std::string_view contentType)
{
    return text::lowercased(text::trimWhitespace(contentType.substr(0, contentType.find(';'))));
}

bool PageRecord::isHTML(std::string_view contentType)
{
    return isHTMLMediaType(mediaType(contentType));
}

// XML means the two exact types only: "application/rss+xml" falls through to "Other", while
// "image/svg+xml" is caught earlier as "Image" by its prefix. A header holding nothing but
// parameters has an empty type and gives "Unknown".
std::string PageRecord::resourceType(std::string_view contentType)
{
    const auto type = mediaType(contentType);
    if (isHTMLMediaType(type)) return "HTML";
    if (type.starts_with("image/")) return "Image";
    if (type == "application/pdf") return "PDF";
    if (type == "text/xml" || type == "application/xml") return "XML";
    if (type.empty()) return "Unknown";
    return "Other";
}

std::string PageRecord::mediaType() const
{
    return mediaType(contentType);
}

bool PageRecord::isHTML() const
{
    return isHTML(contentType);
}

std::string PageRecord::resourceType() const
{
    return resourceType(contentType);
}

// Reads the robots list alone; the xRobots text is not consulted here.
bool PageRecord::noindex() const
{
    std::string joined;
    for (std::size_t index = 0; index < robots.size(); ++index) {
        // Without the separator "nofollow" and "noindex" would fuse into one token that matches
        // neither word.
        if (index > 0) joined += ',';
        joined += robots[index];
    }
    const auto lower = text::lowercased(joined);
    // Whole tokens only: "agent: noindex" counts, "noindexed" does not.
    const auto tokens = text::splitWhere(lower, [](char32_t c) { return c == U',' || text::isWhitespaceOrNewline(c); });
    // In robots directives "none" stands for noindex and nofollow together. A colon does not split
    // tokens, so in "agent: noindex" it is the space that sets the directive free.
    return std::any_of(tokens.begin(), tokens.end(),
                       [](std::string_view token) { return token == "noindex" || token == "none"; });
}

// Tests the status of the first response, so an address answering 301 fails even when its target
// answers 200. With no canonicals the all_of test holds and the page passes; with several, a
// single one that differs from the final address is enough to fail.
bool PageRecord::potentiallyIndexable() const
{
    return state == "done" && !error && status >= 200 && status <= 299 && isHTML() && !noindex() &&
           std::all_of(canonicals.begin(), canonicals.end(),
                       [this](const std::string& canonical) { return canonical == finalURL; });
}

template <json::JsonType J> void to_json(J& result, const PageRecord& page)
{
    J out = J::object();
    out["url"] = page.url;
    out["depth"] = page.depth;
    out["state"] = page.state;
    out["status"] = page.status;
    out["finalStatus"] = page.finalStatus;
    out["finalURL"] = page.finalURL;
    out["redirects"] = page.redirects;
    out["contentType"] = page.contentType;
    json::putFinite(out, "responseTime", page.responseTime);
    json::putOptionalFinite(out, "ttfb", page.ttfb);
    out["bytes"] = page.bytes;
    out["title"] = page.title;
    out["description"] = page.description;
    out["canonicals"] = page.canonicals;
    out["headings"] = page.headings;
    out["robots"] = page.robots;
    out["xRobots"] = page.xRobots;
    out["language"] = page.language;
    out["viewport"] = page.viewport;
    out["structuredData"] = page.structuredData;
    out["wordCount"] = page.wordCount;
    out["contentHash"] = page.contentHash;
    out["images"] = page.images;
    // The optional members leave their key out when unset, which the decoder reads back as unset.
    json::putOptional(out, "error", page.error);
    out["inSitemap"] = page.inSitemap;
    json::putOptional(out, "foundOn", page.foundOn);
    json::putOptional(out, "attempts", page.attempts);
    json::putOptional(out, "extras", page.extras);
    json::putOptionalFinite(out, "linkScore", page.linkScore);
    json::putOptional(out, "weight", page.weight);
    // These counts are written even at 0, because the decoder requires their keys.
    out["inbound"] = page.inbound;
    out["outbound"] = page.outbound;
    out["issueCount"] = page.issueCount;
    result = std::move(out);
}
template void to_json(json::Json&, const PageRecord&);
template void to_json(json::OrderedJson&, const PageRecord&);

// The first missing or mistyped required key ends the decoding, with the members before it already
// assigned, so a record that failed to decode is not to be used.
void from_json(const json::Json& in, PageRecord& page)
{
    page.url = json::required<std::string>(in, "url");
    page.depth = json::required<int>(in, "depth");
    page.state = json::required<std::string>(in, "state");
    page.status = json::required<int>(in, "status");
    page.finalStatus = json::required<int>(in, "finalStatus");
    page.finalURL = json::required<std::string>(in, "finalURL");
    page.redirects = json::required<std::vector<std::string>>(in, "redirects");
    page.contentType = json::required<std::string>(in, "contentType");
    page.responseTime = json::required<double>(in, "responseTime");
    page.ttfb = json::optional<double>(in, "ttfb");
    page.bytes = json::required<std::int64_t>(in, "bytes");
    page.title = json::required<std::string>(in, "title");
    page.description = json::required<std::string>(in, "description");
    page.canonicals = json::required<std::vector<std::string>>(in, "canonicals");
    page.headings = json::required<std::vector<Heading>>(in, "headings");
    page.robots = json::required<std::vector<std::string>>(in, "robots");
    page.xRobots = json::required<std::string>(in, "xRobots");
    page.language = json::required<std::string>(in, "language");
    page.viewport = json::required<std::string>(in, "viewport");
    page.structuredData = json::required<bool>(in, "structuredData");
    page.wordCount = json::required<std::int64_t>(in, "wordCount");
    page.contentHash = json::required<std::string>(in, "contentHash");
    page.images = json::required<std::vector<PageImage>>(in, "images");
    page.error = json::optional<std::string>(in, "error");
    page.inSitemap = json::required<bool>(in, "inSitemap");
    page.foundOn = json::optional<std::string>(in, "foundOn");
    page.attempts = json::optional<std::int64_t>(in, "attempts");
    // Unusual values under single keys of the extras fall back to defaults in their own reader and
    // so do not cost the record.
    page.extras = json::optional<PageExtras>(in, "extras");
    page.linkScore = json::optional<double>(in, "linkScore");
    page.weight = json::optional<std::int64_t>(in, "weight");
    page.inbound = json::required<std::int64_t>(in, "inbound");
    page.outbound = json::required<std::int64_t>(in, "outbound");
    page.issueCount = json::required<std::int64_t>(in, "issueCount");
}

} // namespace talvix
