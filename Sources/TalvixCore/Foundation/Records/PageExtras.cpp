/*
 * Stores the further facts of one crawled page as JSON, reads them back, and derives two answers
 * from them: whether the HTML came compressed and how much of it is text. Encoding is a template
 * built here for two JSON types, while decoding takes json::Json alone. The lists of alternates
 * and unusable canonicals pass through the converters of their element types. Those element
 * readers insist on their keys, whereas the reader of the whole object replaces bad values with
 * defaults. A key has to be spelled alike in the encoder and the decoder, or its value silently
 * comes back as the default.
 */
#include "TalvixCore/Foundation/Records/PageExtras.h"

#include <algorithm>
#include <array>

#include "TalvixCore/Foundation/Support/Hash.h"
#include "TalvixCore/Foundation/Support/Text.h"

namespace talvix {

// Looks for a coding name anywhere in the lower-cased header, so "GZIP", "x-gzip" and the list
// "gzip, br" all count, while an empty header or "identity" does not.
bool PageExtras::compressed() const
{
    const auto encoding = text::lowercased(contentEncoding);
    constexpr std::array codings{"gzip", "br", "zstd", "deflate"};
    return std::any_of(codings.begin(), codings.end(),
                       [&](const char* coding) { return encoding.find(coding) != std::string::npos; });
}

double PageExtras::textRatio() const
{
    // Keeps the division below away from zero, and from a negative size that stored JSON could
    // carry.
    if (htmlBytes <= 0) return 0;
    // The casts prevent integer division, which would turn 500 of 2000 bytes into 0 instead of
    // 0.25. The cap covers text larger than its HTML: 1200 over 1000 gives 1, not 1.2.
    return std::min(1.0, static_cast<double>(textBytes) / static_cast<double>(htmlBytes));
}

template <json::JsonType J> void to_json(J& result, const PageExtras::Hreflang& alternate)
{
    J out = J::object();
    out["lang"] = alternate.lang;
    out["url"] = alternate.url;
    result = std::move(out);
}
// The template body is visible only in this source file, so each JSON type used elsewhere needs
// its instantiation here or linking fails.
template void to_json(json::Json&, const PageExtras::Hreflang&);
template void to_json(json::OrderedJson&, const PageExtras::Hreflang&);

// A missing key fails this element, and with it the list being read; the tolerant reader of the
// extras then takes an empty list.
void from_json(const json::Json& in, PageExtras::Hreflang& alternate)
{
    alternate.lang = json::required<std::string>(in, "lang");
    alternate.url = json::required<std::string>(in, "url");
}

template <json::JsonType J> void to_json(J& result, const PageExtras::UnusableCanonical& canonical)
{
    J out = J::object();
    out["source"] = canonical.source;
    out["href"] = canonical.href;
    result = std::move(out);
}
template void to_json(json::Json&, const PageExtras::UnusableCanonical&);
template void to_json(json::OrderedJson&, const PageExtras::UnusableCanonical&);

void from_json(const json::Json& in, PageExtras::UnusableCanonical& canonical)
{
    canonical.source = json::required<std::string>(in, "source");
    canonical.href = json::required<std::string>(in, "href");
}

template <json::JsonType J> void to_json(J& result, const PageExtras& extras)
{
    J out = J::object();
    out["contentEncoding"] = extras.contentEncoding;
    out["cacheControl"] = extras.cacheControl;
    out["server"] = extras.server;
    out["cdn"] = extras.cdn;
    out["hsts"] = extras.hsts;
    out["securityHeaders"] = extras.securityHeaders;
    // JSON has no form for NaN or infinity, so the widths go through the checking helper instead
    // of plain assignment.
    json::putFinite(out, "titlePixels", extras.titlePixels);
    json::putFinite(out, "descriptionPixels", extras.descriptionPixels);
    out["openGraph"] = extras.openGraph;
    out["textBytes"] = extras.textBytes;
    out["htmlBytes"] = extras.htmlBytes;
    out["softNotFound"] = extras.softNotFound;
    // Has to stay an unsigned integer: a double holds only 53 bits exactly and would lose low bits
    // of the fingerprint.
    out["simhash"] = extras.simhash;
    out["schemaTypes"] = extras.schemaTypes;
    out["schemaProblems"] = extras.schemaProblems;
    out["schemaJSON"] = extras.schemaJSON;
    out["favicon"] = extras.favicon;
    out["questionHeadings"] = extras.questionHeadings;
    out["answeredQuestions"] = extras.answeredQuestions;
    out["author"] = extras.author;
    out["published"] = extras.published;
    out["modified"] = extras.modified;
    out["hreflang"] = extras.hreflang;
    out["renderBlockingScripts"] = extras.renderBlockingScripts;
    out["stylesheets"] = extras.stylesheets;
    out["scripts"] = extras.scripts;
    out["mixedContent"] = extras.mixedContent;
    out["imagesWithoutSize"] = extras.imagesWithoutSize;
    out["blockingScripts"] = extras.blockingScripts;
    out["unsizedImages"] = extras.unsizedImages;
    out["lazyImages"] = extras.lazyImages;
    out["externalLinks"] = extras.externalLinks;
    out["blocks"] = extras.blocks;
    out["linkWords"] = extras.linkWords;
    out["custom"] = extras.custom;
    out["rendered"] = extras.rendered;
    out["rawWordCount"] = extras.rawWordCount;
    out["rawLinkCount"] = extras.rawLinkCount;
    out["renderedLinkCount"] = extras.renderedLinkCount;
    json::putOptional(out, "rawTitle", extras.rawTitle);
    json::putOptional(out, "rawDescription", extras.rawDescription);
    if (!extras.unusableCanonicals.empty()) out["unusableCanonicals"] = extras.unusableCanonicals;
    // The result is replaced only once the object is complete, so a width that fails to encode
    // leaves the caller's value as it was.
    result = std::move(out);
}
template void to_json(json::Json&, const PageExtras&);
template void to_json(json::OrderedJson&, const PageExtras&);

void from_json(const json::Json& in, PageExtras& extras)
{
    if (!in.is_object()) json::fail("extras", "an object");
    // Every fact is optional evidence: a value an older or newer build wrote differently falls
    // back to its default instead of costing the page.
    const auto read = [&in]<typename T>(const char* key, T& field) { field = json::lenient<T>(in, key, T{}); };
    // The type to read is deduced from the field, so changing a member's type also changes which
    // stored values are accepted. The fallback is the type's empty value (0, false, empty text or
    // list), which equals the member defaults in the header; a member with another default would
    // need its own fallback.
    read("contentEncoding", extras.contentEncoding);
    read("cacheControl", extras.cacheControl);
    read("server", extras.server);
    read("cdn", extras.cdn);
    read("hsts", extras.hsts);
    read("securityHeaders", extras.securityHeaders);
    read("titlePixels", extras.titlePixels);
    read("descriptionPixels", extras.descriptionPixels);
    read("openGraph", extras.openGraph);
    read("textBytes", extras.textBytes);
    read("htmlBytes", extras.htmlBytes);
    read("softNotFound", extras.softNotFound);
    read("simhash", extras.simhash);
    read("schemaTypes", extras.schemaTypes);
    read("schemaProblems", extras.schemaProblems);
    read("schemaJSON", extras.schemaJSON);
    read("favicon", extras.favicon);
    read("questionHeadings", extras.questionHeadings);
    read("answeredQuestions", extras.answeredQuestions);
    read("author", extras.author);
    read("published", extras.published);
    read("modified", extras.modified);
    read("hreflang", extras.hreflang);
    read("renderBlockingScripts", extras.renderBlockingScripts);
    read("stylesheets", extras.stylesheets);
    read("scripts", extras.scripts);
    read("mixedContent", extras.mixedContent);
    read("imagesWithoutSize", extras.imagesWithoutSize);
    read("blockingScripts", extras.blockingScripts);
    read("unsizedImages", extras.unsizedImages);
    read("lazyImages", extras.lazyImages);
    read("externalLinks", extras.externalLinks);
    read("blocks", extras.blocks);
    read("linkWords", extras.linkWords);
    read("custom", extras.custom);
    read("rendered", extras.rendered);
    read("rawWordCount", extras.rawWordCount);
    read("rawLinkCount", extras.rawLinkCount);
    read("renderedLinkCount", extras.renderedLinkCount);
    // These two take the optional reader so that an absent text stays distinct from an empty one.
    extras.rawTitle = json::lenientOptional<std::string>(in, "rawTitle");
    extras.rawDescription = json::lenientOptional<std::string>(in, "rawDescription");
    // The encoder omits this key for an empty list, so a missing key has to read as empty for a
    // record to survive the round trip unchanged.
    read("unusableCanonicals", extras.unusableCanonicals);
}

} // namespace talvix

// Hashes both members that equality compares, so equal alternates land in the same bucket.
std::size_t
std::hash<talvix::PageExtras::Hreflang>::operator()(const talvix::PageExtras::Hreflang& alternate) const noexcept
{
    return talvix::hashFields(alternate.lang, alternate.url);
}
