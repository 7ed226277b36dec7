/*
 * Collects sitemap entries from Expat's callbacks while the XML arrives in pieces. `feed` drives
 * `onStart`, `onText` and `onEnd`, which track the depth, gather the text of one field at a time
 * and store an entry when its element closes. Call `finish` after the last piece and before
 * `document`, because a cut-off document shows as malformed only then.
 */
#include "TalvixCore/Web/XMLSitemaps/SitemapParser.h"

#include "TalvixCore/Foundation/Support/Text.h"

#include <climits>

namespace talvix {

namespace {

// The local part of a possibly prefixed name: the last non-empty piece between colons.
std::string_view localName(const XML_Char* name)
{
    const std::string_view whole(name);
    std::string_view last;
    std::size_t start = 0;
    // For "a:loc" the pieces are "a" and "loc", and the last one wins. `min` turns "not found"
    // into the end of the name, which ends the loop after the last piece. A name of colons alone
    // is returned whole.
    while (start <= whole.size()) {
        const std::size_t colon = std::min(whole.find(':', start), whole.size());
        if (colon > start) last = whole.substr(start, colon - start);
        start = colon + 1;
    }
    return last.empty() ? whole : last;
}

} // namespace

SitemapParser::SitemapParser() : parser_(XML_ParserCreate(nullptr))
{
    // With `failed_` set, `feed` and `finish` never hand the null parser to Expat.
    if (!parser_) {
        failed_ = true;
        return;
    }
    // The callbacks are static and get the object back through this pointer, so the object must
    // stay at its address.
    XML_SetUserData(parser_.get(), this);
    XML_SetElementHandler(parser_.get(), &SitemapParser::onStart, &SitemapParser::onEnd);
    XML_SetCharacterDataHandler(parser_.get(), &SitemapParser::onText);
    // No handler for external entities is installed, so none is ever loaded; parameter entities
    // are not expanded either.
    XML_SetParamEntityParsing(parser_.get(), XML_PARAM_ENTITY_PARSING_NEVER);
}

SitemapParser::~SitemapParser() = default;

bool SitemapParser::feed(std::string_view piece)
{
    while (!failed_ && !piece.empty()) {
        // `XML_Parse` takes its length as an int, so a larger piece goes in several calls.
        const std::size_t size = std::min<std::size_t>(piece.size(), INT_MAX);
        if (XML_Parse(parser_.get(), piece.data(), static_cast<int>(size), XML_FALSE) != XML_STATUS_OK) {
            failed_ = true;
        }
        piece.remove_prefix(size);
    }
    return !failed_;
}

bool SitemapParser::finish()
{
    // The empty final call tells Expat that no more input follows; elements still open become an
    // error here.
    if (!failed_ && XML_Parse(parser_.get(), nullptr, 0, XML_TRUE) != XML_STATUS_OK) failed_ = true;
    return !failed_;
}

std::optional<SitemapDocument> SitemapParser::document() const
{
    // If both names occurred, the document counts as an index.
    if (failed_ || (!isIndex_ && !isURLSet_)) return std::nullopt;
    return SitemapDocument{entries_, isIndex_};
}

std::string SitemapParser::errorText() const
{
    if (!parser_) return "Not valid XML (line 0): parse error";
    const XML_Error code = XML_GetErrorCode(parser_.get());
    const XML_LChar* description = code == XML_ERROR_NONE ? nullptr : XML_ErrorString(code);
    return "Not valid XML (line " + std::to_string(XML_GetCurrentLineNumber(parser_.get())) +
           "): " + (description ? description : "parse error");
}

void SitemapParser::onStart(void* self, const XML_Char* name, const XML_Char**)
{
    auto& parser = *static_cast<SitemapParser*>(self);
    // Counted before the tests, so the root has depth 1. In a plain sitemap `url` is then at 2 and
    // its `loc` at 3, which is `entryDepth_` + 1.
    ++parser.depth_;
    const std::string_view element = localName(name);
    if (element == "sitemapindex") {
        parser.isIndex_ = true;
    } else if (element == "urlset") {
        parser.isURLSet_ = true;
    } else if (element == "url" || element == "sitemap") {
        // Extensions may nest elements of these names inside an entry; they start nothing.
        if (parser.entryDepth_ == 0) {
            parser.entryDepth_ = parser.depth_;
            // Cleared so that an entry without a `lastmod` does not inherit the previous one's.
            parser.loc_.clear();
            parser.lastmod_.clear();
        }
    } else if ((element == "loc" || element == "lastmod") && parser.entryDepth_ != 0 &&
               parser.depth_ == parser.entryDepth_ + 1) {
        // Only the entry's own children count: an image's or a video's loc names no page.
        parser.field_ = element;
        parser.text_.clear();
    }
}

void SitemapParser::onEnd(void* self, const XML_Char* name)
{
    auto& parser = *static_cast<SitemapParser*>(self);
    const std::string_view element = localName(name);
    if ((element == "loc" || element == "lastmod") && parser.field_ == element) {
        // Trimmed only now, when the text is complete, since white space at the edge of a single
        // piece may lie inside the value. A repeated field replaces the earlier value.
        std::string value(text::trimWhitespace(parser.text_));
        (element == "loc" ? parser.loc_ : parser.lastmod_) = std::move(value);
        parser.field_.clear();
    } else if ((element == "url" || element == "sitemap") && parser.depth_ == parser.entryDepth_) {
        // An entry without a location is dropped; duplicates are kept, in document order.
        if (!parser.loc_.empty()) parser.entries_.push_back({parser.loc_, parser.lastmod_});
        parser.entryDepth_ = 0;
    }
    // Lowered last, because the test above compares the depth that `onStart` recorded for this
    // same element.
    --parser.depth_;
}

void SitemapParser::onText(void* self, const XML_Char* text, int length)
{
    auto& parser = *static_cast<SitemapParser*>(self);
    // Expat may deliver one run of text in several calls, so it is appended, and by length, as it
    // has no terminating zero. Text outside a wanted field is ignored.
    if (!parser.field_.empty()) parser.text_.append(text, static_cast<std::size_t>(length));
}

} // namespace talvix
