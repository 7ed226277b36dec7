#include "TalvixApp/Model/AddressLists.h"

#include "TalvixCore/Foundation/Support/Text.h"
#include "TalvixCore/Web/URLNormalizer/URLNormalizer.h"
#include "TalvixCore/Web/XMLSitemaps/SitemapDocument.h"

#include <algorithm>
#include <optional>
#include <unordered_set>

namespace talvix::AddressLists {

namespace {

bool isLineBreak(char32_t c)
{
    return (c >= 0x0A && c <= 0x0D) || c == 0x85 || c == 0x2028 || c == 0x2029;
}

bool isCellBreak(char32_t c)
{
    return c == ',' || c == ';' || c == '\t';
}

std::string_view trimCell(std::string_view cell)
{
    constexpr std::string_view trimmed = " \"'";
    const auto first = cell.find_first_not_of(trimmed);
    if (first == std::string_view::npos) return {};
    return cell.substr(first, cell.find_last_not_of(trimmed) - first + 1);
}

bool looksLikeAddress(std::string_view cell)
{
    return cell.find('.') != std::string_view::npos && cell.find(' ') == std::string_view::npos;
}

// A spreadsheet number ("3.2", "1.000.000") has a dot and no space too, but names no site.
bool isNumber(std::string_view cell)
{
    return std::all_of(cell.begin(), cell.end(), [](char c) { return (c >= '0' && c <= '9') || c == '.'; });
}

std::optional<std::string_view> candidate(std::string_view line)
{
    std::optional<std::string_view> firstNumber;
    for (const auto cell : text::splitWhere(line, isCellBreak)) {
        const auto value = trimCell(cell);
        if (!looksLikeAddress(value)) continue;
        if (!isNumber(value)) return value;
        if (!firstNumber) firstNumber = value;
    }
    // Only numbers on the line: the first one is all there is (it may be an IPv4 host).
    return firstNumber;
}

// The start address a cell names, or none. One that no crawl could fetch, or a cell that names
// a scheme of its own but is no web address ("htp://…", "ftp://…"), is noted in `refused`
// (once) with the start field's reason rather than given; any other cell is no address at all.
std::optional<URL> startAddress(std::string_view cell, std::vector<RefusedAddress>* refused)
{
    auto address = URLNormalizer::seedForm(cell);
    if (address && URLNormalizer::fetchable(*address)) return address;
    if (!address && !URLNormalizer::namesScheme(cell)) return std::nullopt;
    const auto written = [cell](const RefusedAddress& known) { return known.address == cell; };
    if (refused && std::none_of(refused->begin(), refused->end(), written))
        refused->push_back({std::string(cell), URLNormalizer::seedRefusal(cell).value_or("")});
    return std::nullopt;
}

} // namespace

std::vector<URL> parseURLs(std::string_view text, std::vector<RefusedAddress>* refused)
{
    std::vector<URL> addresses;
    std::unordered_set<std::string> seen;
    for (const auto line : text::splitWhere(text, isLineBreak)) {
        const auto cell = candidate(line);
        if (!cell) continue;
        auto address = startAddress(*cell, refused);
        if (!address) continue;
        if (seen.insert(address->string()).second) addresses.push_back(std::move(*address));
    }
    return addresses;
}

namespace {

bool namesSitemap(const URL& address)
{
    const std::string path = text::lowercased(address.path());
    return path.ends_with(".xml") || path.ends_with(".xml.gz");
}

std::optional<ListInput> readSitemapDocument(std::string_view trimmed)
{
    // Both tests are case-sensitive, as XML is.
    if (!trimmed.starts_with('<')) return std::nullopt;
    if (trimmed.find("<urlset") == std::string_view::npos && trimmed.find("<sitemapindex") == std::string_view::npos)
        return std::nullopt;
    const auto document = SitemapDocument::parse(trimmed);
    if (!document) return std::nullopt;
    ListInput input;
    input.isXML = true;
    auto& target = document->isIndex ? input.sitemaps : input.pages;
    for (const auto& location : document->locations()) {
        if (auto address = startAddress(location, &input.refused)) target.push_back(std::move(*address));
    }
    return input;
}

} // namespace

ListInput parseList(std::string_view text)
{
    if (auto document = readSitemapDocument(text::trimWhitespace(text))) return std::move(*document);
    ListInput input;
    for (auto& address : parseURLs(text, &input.refused)) {
        (namesSitemap(address) ? input.sitemaps : input.pages).push_back(std::move(address));
    }
    return input;
}

} // namespace talvix::AddressLists
