/*
 * Builds a Markdown index of a site's pages, with links gathered under a heading per site section.
 * `group` does the work that depends on the pages alone: it finds the site name shared by the
 * titles, sorts pages into sections and words the headings. `generate` then walks that result and
 * applies the limits and texts from the options. Sections refer to pages by position, so both
 * steps need the same unchanged list. `split` serves twice, first to find the shared site name and
 * later to cut it from the link texts.
 */
#include "TalvixCore/Insights/SiteReports/LLMSTxt.h"

#include <algorithm>
#include <array>
#include <map>
#include <string_view>
#include <unordered_map>

#include "TalvixCore/Foundation/Support/Text.h"
#include "TalvixCore/Foundation/URL/URL.h"
#include "TalvixCore/Insights/SiteReports/PathSections.h"
#include "TalvixCore/Insights/SiteReports/SiteSpelling.h"

namespace talvix {

namespace {

// The order is a ranking: an earlier entry wins over a later one wherever each stands in the
// title. The dashes take several bytes in UTF-8, which works because `split` advances by the
// separator's size in bytes.
constexpr std::array<std::string_view, 6> titleSeparators = {" | ", " – ", " — ", " - ", " · ", " :: "};
constexpr int optionalLinksPerSection = 5;

bool isLineBreak(char32_t codePoint)
{
    return (codePoint >= 0x0A && codePoint <= 0x0D) || codePoint == 0x85 || codePoint == 0x2028 || codePoint == 0x2029;
}

// The lines of `text` joined with single spaces, empty lines dropped, so that a value pasted over
// several lines cannot start a new Markdown block.
std::string oneLine(std::string_view text)
{
    std::string joined;
    for (auto piece : text::splitWhere(text, isLineBreak)) {
        if (!joined.empty()) joined += ' ';
        joined.append(piece);
    }
    // Text made up of blanks and line breaks comes back empty, which callers take as a sign to
    // leave the whole element out.
    return std::string(text::trimSpacesAndTabs(joined));
}

// Parentheses and spaces would end a Markdown link target early, so they are escaped.
std::string linkTarget(std::string_view address)
{
    std::string target;
    // Working byte by byte is fine for UTF-8, as no byte of a longer sequence equals one of these
    // three characters. An existing percent escape stays as it is: "/a%20b (c)" becomes
    // "/a%20b%20%28c%29".
    for (char character : address) {
        switch (character) {
        case '(':
            target += "%28";
            break;
        case ')':
            target += "%29";
            break;
        case ' ':
            target += "%20";
            break;
        default:
            target += character;
        }
    }
    return target;
}

std::string linkText(const IndexablePage& page, const std::optional<std::string>& siteName)
{
    const auto parts = LLMSTxt::split(page.title);
    // The tail is cut only when it equals the shared site name. With the name "Acme", "Pricing |
    // Acme" becomes "Pricing", while "Pricing | Blog" stays whole.
    std::string text = parts.tail && siteName && *parts.tail == *siteName ? parts.head : page.title;
    // Square brackets delimit the link text in Markdown, so those in a title become parentheses.
    std::replace(text.begin(), text.end(), '[', '(');
    std::replace(text.begin(), text.end(), ']', ')');
    text = std::string(text::trimWhitespace(text));
    if (!text.empty()) return text;
    // A link needs visible text, so a page with an empty title, or one such as " | Acme" that
    // holds nothing but the site name, shows its decoded path. An address that can't be parsed is
    // shown whole.
    const auto url = URL::parse(page.url);
    if (!url) return page.url;
    const auto path = url->decodedPath();
    return path.empty() ? "/" : path;
}

std::string linkLine(const IndexablePage& page, const std::optional<std::string>& siteName, bool descriptions)
{
    std::string line = "- [" + linkText(page, siteName) + "](" + linkTarget(page.url) + ")";
    if (descriptions) {
        const auto description = oneLine(page.description);
        if (!description.empty()) line += ": " + description;
    }
    return line;
}

void appendLinks(std::string& text, const std::vector<IndexablePage>& pages, const std::vector<std::size_t>& members,
                 std::size_t limit, const std::optional<std::string>& siteName, bool descriptions)
{
    // The smaller of the two bounds keeps the loop inside `members`. No line break follows the
    // last link, so the caller adds it.
    const auto count = std::min(limit, members.size());
    for (std::size_t index = 0; index < count; ++index) {
        if (index > 0) text += "\n";
        text += linkLine(pages[members[index]], siteName, descriptions);
    }
}

} // namespace

// Each separator is looked up from the right, so "A | B | Acme" gives "A | B" and "Acme". " | " is
// tried before " - ", so "Plans - Pricing | Acme" is cut at the bar. A separator with nothing but
// blanks after it is passed over in favour of the next kind.
LLMSTxt::TitleParts LLMSTxt::split(const std::string& title)
{
    for (auto separator : titleSeparators) {
        const auto at = title.rfind(separator);
        if (at == std::string::npos) continue;
        const auto tail = text::trimSpacesAndTabs(std::string_view(title).substr(at + separator.size()));
        if (tail.empty()) continue;
        return {title.substr(0, at), std::string(tail)};
    }
    return {title, std::nullopt};
}

std::optional<std::string> LLMSTxt::siteName(const std::vector<IndexablePage>& pages)
{
    std::map<std::string, std::size_t> tails;
    for (const auto& page : pages) {
        if (auto tail = split(page.title).tail) ++tails[*tail];
    }
    const auto best =
        std::max_element(tails.begin(), tails.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    // The name needs a strict majority of all pages, counting those without a tail: of 10 pages, 5
    // are too few and 6 are enough. Two tails can't both pass, so it doesn't matter which of two
    // equals is found first. The test for the end comes first because the map is empty when no
    // title has a tail.
    if (best == tails.end() || 2 * best->second <= pages.size()) return std::nullopt;
    return best->first;
}

std::string LLMSTxt::heading(const std::string& key)
{
    auto trimmed = std::string_view(key);
    while (!trimmed.empty() && trimmed.front() == '/')
        trimmed.remove_prefix(1);
    while (!trimmed.empty() && trimmed.back() == '/')
        trimmed.remove_suffix(1);
    auto decoded = text::strictlyPercentDecoded(trimmed);
    // A segment that can't be decoded falls back to the key as it stands, slashes included.
    if (!decoded) return text::upperCasedFirst(key);
    std::replace(decoded->begin(), decoded->end(), '-', ' ');
    std::replace(decoded->begin(), decoded->end(), '_', ' ');
    return text::upperCasedFirst(*decoded);
}

std::string LLMSTxt::heading(const std::string& key, const std::vector<std::string_view>& titles)
{
    // Enough titles to meet the one page that names its section, few enough for a huge section.
    constexpr std::size_t titlesRead = 500;
    auto segment = std::string_view(key);
    while (!segment.empty() && segment.front() == '/')
        segment.remove_prefix(1);
    while (!segment.empty() && segment.back() == '/')
        segment.remove_suffix(1);
    // This copies views of at most 500 titles, not the titles themselves.
    const std::vector<std::string_view> read(titles.begin(), titles.begin() + std::min(titles.size(), titlesRead));
    return sitespelling::heading(segment, read, heading(key));
}

LLMSTxt::Sections LLMSTxt::group(const std::vector<IndexablePage>& pages)
{
    Sections sections;
    sections.siteName = siteName(pages);
    // Maps a section key to its index in `keys` and `members`, which grow together.
    std::unordered_map<std::string, std::size_t> slot;
    for (std::size_t index = 0; index < pages.size(); ++index) {
        const auto url = URL::parse(pages[index].url);
        // A page whose address can't be parsed is listed in no section, though its title has
        // already counted towards the site name.
        if (!url) continue;
        auto key = sectionOfDecodedPath(url->decodedPath());
        if (key == "/") {
            sections.root.push_back(index);
            continue;
        }
        // The next free index is offered, and a known key keeps the one it has. The map copies the
        // key, so it can still be moved into `keys` below.
        const auto [found, added] = slot.try_emplace(key, sections.keys.size());
        if (added) {
            sections.keys.push_back(std::move(key));
            sections.members.emplace_back();
        }
        sections.members[found->second].push_back(index);
    }
    // Largest sections first; equal sizes keep their first appearance's order.
    std::vector<std::size_t> order(sections.keys.size());
    for (std::size_t index = 0; index < order.size(); ++index)
        order[index] = index;
    // Sorting indices instead of the vectors lets keys and members follow one order.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return sections.members[a].size() > sections.members[b].size();
    });
    Sections sorted{std::move(sections.siteName), std::move(sections.root), {}, {}, {}};
    for (auto index : order) {
        std::vector<std::string_view> titles;
        for (const auto member : sections.members[index])
            titles.push_back(pages[member].title);
        // The heading reads the key, so it has to be made before the key is moved away on the next
        // line.
        sorted.headings.push_back(heading(sections.keys[index], titles));
        sorted.keys.push_back(std::move(sections.keys[index]));
        sorted.members.push_back(std::move(sections.members[index]));
    }
    return sorted;
}

std::string LLMSTxt::generate(const std::vector<IndexablePage>& pages, const Options& options)
{
    return generate(pages, group(pages), options);
}

std::string LLMSTxt::generate(const std::vector<IndexablePage>& pages, const Sections& sections, const Options& options)
{
    const auto& name = sections.siteName;
    // Negative limits become 0 before the cast, since -1 would turn into a huge unsigned number. A
    // limit of 0 links still writes the section headings.
    const auto perSection = static_cast<std::size_t>(std::max(0, options.perSection));
    const auto maxSections = std::min(static_cast<std::size_t>(std::max(0, options.maxSections)), sections.keys.size());

    std::string text = "# " + std::string(text::trimWhitespace(options.name)) + "\n";
    if (const auto summary = oneLine(options.summary); !summary.empty()) text += "\n> " + summary + "\n";
    // Notes keep their line breaks and Markdown, unlike the summary, which must fit on one quoted
    // line.
    if (const auto notes = text::trimWhitespace(options.notes); !notes.empty())
        text += "\n" + std::string(notes) + "\n";
    // Pages at the top level get their own section, which does not count towards `maxSections`.
    if (!sections.root.empty()) {
        text += "\n## Pages\n\n";
        appendLinks(text, pages, sections.root, perSection, name, options.descriptions);
        text += "\n";
    }
    for (std::size_t index = 0; index < maxSections; ++index) {
        // Sections that carry fewer headings than keys still work, as the heading is then made
        // from the key alone.
        text += "\n## " + (index < sections.headings.size() ? sections.headings[index] : heading(sections.keys[index])) +
                "\n\n";
        appendLinks(text, pages, sections.members[index], perSection, name, options.descriptions);
        text += "\n";
    }
    // The remaining sections are collected apart, so that the heading appears only if there is a
    // link to put under it. With 12 sections and a maximum of 10, the last two add up to 5 links
    // each, whatever `perSection` says.
    std::string optional;
    for (std::size_t index = maxSections; index < sections.keys.size(); ++index) {
        const auto& members = sections.members[index];
        for (std::size_t page = 0; page < std::min<std::size_t>(optionalLinksPerSection, members.size()); ++page) {
            if (!optional.empty()) optional += "\n";
            optional += linkLine(pages[members[page]], name, options.descriptions);
        }
    }
    if (!optional.empty()) text += "\n## Optional\n\n" + optional + "\n";
    return text;
}

} // namespace talvix
