#pragma once

#include "TalvixCore/Web/XMLSitemaps/SitemapDocument.h"

#include <expat.h>

#include <memory>
#include <string>
#include <string_view>

namespace talvix {

// Receives the XML parser's events for one sitemap and collects its entries. Fed in pieces, so a
// sitemap is read as it is inflated.
class SitemapParser {
public:
    SitemapParser();
    ~SitemapParser();
    SitemapParser(const SitemapParser&) = delete;
    SitemapParser& operator=(const SitemapParser&) = delete;

    // Parses the next piece; false once the document has turned out malformed.
    bool feed(std::string_view piece);
    // Ends the document; false when it is malformed.
    bool finish();

    bool wellFormed() const { return !failed_; }
    // The document, when it was well-formed and had a urlset or sitemapindex.
    std::optional<SitemapDocument> document() const;
    // "Not valid XML (line N): ..." after a failure.
    std::string errorText() const;

private:
    static void onStart(void* self, const XML_Char* name, const XML_Char** attributes);
    static void onEnd(void* self, const XML_Char* name);
    static void onText(void* self, const XML_Char* text, int length);

    struct ParserFree {
        void operator()(XML_Parser parser) const { XML_ParserFree(parser); }
    };

    std::unique_ptr<std::remove_pointer_t<XML_Parser>, ParserFree> parser_;
    bool failed_ = false;
    bool isIndex_ = false;
    bool isURLSet_ = false;
    std::vector<SitemapDocument::Entry> entries_;
    int depth_ = 0;
    // The depth of the open `url` or `sitemap` element, 0 outside one.
    int entryDepth_ = 0;
    std::string field_;
    std::string text_;
    std::string loc_;
    std::string lastmod_;
};

} // namespace talvix
