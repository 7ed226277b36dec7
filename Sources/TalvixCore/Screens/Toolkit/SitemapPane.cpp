/*
 * Derives the sitemap pane's texts, file counts and button states from the page count, and handles
 * the base address as text. plan takes the document count from XMLSitemap and lets it decide
 * between the single-file and the indexed form. fileName supplies the numbered names for both the
 * note and locations, so they agree. No state is kept between calls, but locations expects a base
 * that isUsableBase accepts.
 */
#include "TalvixCore/Screens/Toolkit/SitemapPane.h"

#include "TalvixCore/Foundation/Support/Text.h"
#include "TalvixCore/Foundation/URL/URL.h"
#include "TalvixCore/Insights/SiteReports/XMLSitemap.h"
#include "TalvixCore/Web/URLNormalizer/URLNormalizer.h"

namespace talvix::Toolkit::SitemapPane {

namespace {

// Entries that fit in the preview beside the two lines of head.
constexpr std::size_t previewEntries = previewLines - 2;

} // namespace

Plan plan(std::size_t pages)
{
    Plan result;
    result.urls = pages;
    result.documents = XMLSitemap::documentCount(pages);
    result.withIndex = result.documents >= 2;
    // The index is a file of its own: two documents make three files, while one document stays
    // one.
    result.files = result.documents + (result.withIndex ? 1 : 0);
    if (result.withIndex) {
        result.note = "Showing the start of " + fileName(1);
        result.saveTitle = "Save " + std::to_string(result.files) + " files\u2026";
        result.offersCopy = false;
    } else {
        // With 60 preview lines and two of head, 58 pages fit without a note and 59 bring it up.
        if (pages > previewEntries) result.note = "Showing the first " + std::to_string(previewEntries) + " URLs";
        result.saveTitle = "Save sitemap.xml\u2026";
    }
    result.canSave = pages > 0;
    return result;
}

std::string fileName(std::size_t number)
{
    return "sitemap-" + std::to_string(number) + ".xml";
}

std::string folderMessage(std::size_t documents)
{
    return "Choose a folder for " + std::to_string(documents) + " sitemap files and " + std::string(indexName) + ".";
}

std::optional<std::string> basePrefill(const std::optional<std::string>& seed)
{
    if (!seed) return std::nullopt;
    const auto url = URL::parse(*seed);
    if (!url) return std::nullopt;
    const auto origin = URLNormalizer::origin(*url);
    if (origin.empty()) return std::nullopt;
    return origin + "/";
}

bool isUsableBase(std::string_view base)
{
    const auto url = URL::parse(text::trimWhitespace(base));
    if (!url) return false;
    const auto scheme = text::lowercased(url->scheme());
    // locations appends a file name to the end of the base, where a query or fragment would
    // swallow it.
    return (scheme == "http" || scheme == "https") && url->hasHost() && !url->query() && !url->fragment();
}

std::vector<std::string> locations(std::string_view base, std::size_t documents)
{
    std::string prefix(text::trimWhitespace(base));
    if (!prefix.ends_with('/')) prefix += '/';
    std::vector<std::string> result;
    result.reserve(documents);
    for (std::size_t number = 1; number <= documents; ++number)
        result.push_back(prefix + fileName(number));
    return result;
}

} // namespace talvix::Toolkit::SitemapPane
