/*
 * Turns sitemap bytes into a document, or into a line of explanation, by running them through a
 * `SitemapParser`, with gzip data inflated straight into it. `parse` and `problem` each do the
 * full parse, so asking for both costs two passes.
 */
#include "TalvixCore/Web/XMLSitemaps/SitemapDocument.h"

#include "TalvixCore/Web/XMLSitemaps/GzipMember.h"
#include "TalvixCore/Web/XMLSitemaps/SitemapParser.h"

#include <memory>

namespace talvix {

namespace {

// The bytes parsed, inflated on the way when they are gzip data that inflates, else as they came.
std::unique_ptr<SitemapParser> parsed(std::string_view bytes)
{
    if (const auto member = GzipMember::locate(bytes)) {
        auto inflated = std::make_unique<SitemapParser>();
        if (member->inflate(bytes, [&](std::string_view piece) { inflated->feed(piece); })) {
            inflated->finish();
            return inflated;
        }
    }
    // A failed inflation may have fed the first parser some pieces, so the original bytes go to a
    // fresh one.
    auto plain = std::make_unique<SitemapParser>();
    plain->feed(bytes);
    plain->finish();
    return plain;
}

} // namespace

std::vector<std::string> SitemapDocument::locations() const
{
    std::vector<std::string> result;
    result.reserve(entries.size());
    for (const Entry& entry : entries)
        result.push_back(entry.loc);
    return result;
}

std::optional<SitemapDocument> SitemapDocument::parse(std::string_view bytes)
{
    return parsed(bytes)->document();
}

std::string SitemapDocument::problem(std::string_view bytes)
{
    const auto parser = parsed(bytes);
    // Assumes `parse` gave none: well-formed XML then leaves only the missing root names as the
    // reason.
    if (parser->wellFormed()) return "Valid XML, but not a urlset or sitemapindex";
    return parser->errorText();
}

std::optional<std::string> SitemapDocument::gunzip(std::string_view bytes)
{
    const auto member = GzipMember::locate(bytes);
    if (!member) return std::nullopt;
    return member->inflateAll(bytes);
}

} // namespace talvix
