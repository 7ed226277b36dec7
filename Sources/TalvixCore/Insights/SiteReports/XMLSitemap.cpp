/*
 * Builds sitemap XML as strings in memory. `files`, `file` and `preview` choose a run of pages and
 * hand it to `document`, which writes the head, one line per page and the closing tag. `index`
 * builds its own document from the addresses it is given. `files`, `file` and `documentCount` have
 * to split the pages alike, and `preview` depends on the line layout of `document`.
 */
#include "TalvixCore/Insights/SiteReports/XMLSitemap.h"

#include <algorithm>
#include <span>

#include <unicode/uchar.h>
#include <unicode/utf8.h>

namespace talvix {

namespace {

constexpr std::string_view declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

void appendEscaped(std::string& out, std::string_view text)
{
    // Going byte by byte does not harm UTF-8, as the bytes of multi-byte characters are all above
    // the ASCII range. Text that is already escaped is escaped again: "&amp;" becomes "&amp;amp;".
    for (char character : text) {
        switch (character) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '\'':
            out += "&apos;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += character;
        }
    }
}

// Whether `text` begins with four digits, "-", two digits, "-", two digits. Any decimal digit
// counts, as a regular expression's \d does.
bool beginsWithDate(std::string_view text)
{
    constexpr std::string_view shape = "dddd-dd-dd";
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const auto length = static_cast<int32_t>(text.size());
    int32_t offset = 0;
    for (char expected : shape) {
        // `offset` counts bytes while `shape` counts characters, so the end is tested before each
        // one; shorter text fails here.
        if (offset >= length) return false;
        UChar32 codePoint = 0;
        U8_NEXT(bytes, offset, length, codePoint);
        // `U8_NEXT` gives a negative value for malformed UTF-8, which fails in both branches. Only
        // the shape is tested, not the ranges of month and day, and whatever follows the tenth
        // character is ignored.
        if (expected == 'd' ? (codePoint < 0 || !u_isdigit(codePoint)) : codePoint != '-') return false;
    }
    return true;
}

std::string document(std::span<const IndexablePage> pages, bool lastmod)
{
    std::string text(declaration);
    text += "<urlset xmlns=\"http://www.sitemaps.org/schemas/sitemap/0.9\">\n";
    for (const auto& page : pages) {
        text += "  <url><loc>";
        appendEscaped(text, page.url);
        text += "</loc>";
        if (lastmod && beginsWithDate(page.lastmod)) {
            text += "<lastmod>";
            appendEscaped(text, page.lastmod);
            text += "</lastmod>";
        }
        text += "</url>\n";
    }
    text += "</urlset>\n";
    return text;
}

} // namespace

std::vector<std::string> XMLSitemap::files(const std::vector<IndexablePage>& pages, bool lastmod)
{
    std::vector<std::string> documents;
    const std::span<const IndexablePage> all(pages);
    std::size_t start = 0;
    // The body runs before the test, so an empty list still gives one document without entries.
    // 120,000 pages give runs of 50,000, 50,000 and 20,000.
    do {
        const auto size = std::min(maxURLs, pages.size() - start);
        documents.push_back(document(all.subspan(start, size), lastmod));
        start += size;
    } while (start < pages.size());
    return documents;
}

std::string XMLSitemap::file(const std::vector<IndexablePage>& pages, bool lastmod, std::size_t index)
{
    const std::span<const IndexablePage> all(pages);
    // The start is held to the list's end because `subspan` must not begin beyond it. With 120,000
    // pages, index 3 would start at 150,000; it is cut to 120,000 and gives a document without
    // entries.
    const auto start = std::min(pages.size(), index * maxURLs);
    return document(all.subspan(start, std::min(maxURLs, pages.size() - start)), lastmod);
}

std::size_t XMLSitemap::documentCount(std::size_t pages)
{
    // Rounds up, so 50,001 pages make 2 documents; zero pages make 1, as in `files`.
    return pages == 0 ? 1 : (pages + maxURLs - 1) / maxURLs;
}

std::string XMLSitemap::preview(const std::vector<IndexablePage>& pages, bool lastmod, std::size_t lines)
{
    // Two lines of head come before the entries, one entry a line.
    const auto shown = std::min({pages.size(), maxURLs, lines});
    // With the two head lines, as many pages as `lines` are more than enough, so the closing tag
    // can show only when the document's own pages run out.
    auto text = document(std::span<const IndexablePage>(pages).first(shown), lastmod);
    std::size_t cut = 0;
    for (std::size_t line = 0; line < lines; ++line) {
        cut = text.find('\n', cut);
        if (cut == std::string::npos) return text;
        // After the last line `cut` stays on the line feed, so `resize` drops it too. With `lines`
        // at 0 the loop does not run and the result is empty.
        if (line + 1 < lines) ++cut;
    }
    text.resize(cut);
    return text;
}

std::string XMLSitemap::index(const std::vector<std::string>& locations)
{
    std::string text(declaration);
    text += "<sitemapindex xmlns=\"http://www.sitemaps.org/schemas/sitemap/0.9\">\n";
    for (std::size_t position = 0; position < locations.size(); ++position) {
        // The break goes before entries other than the first, as the closing text below brings the
        // one after the last.
        if (position > 0) text += "\n";
        text += "  <sitemap><loc>";
        appendEscaped(text, locations[position]);
        text += "</loc></sitemap>";
    }
    text += "\n</sitemapindex>\n";
    return text;
}

} // namespace talvix
