/*
 * Parses a pasted or loaded list of redirects into pairs of URLs, and compares two URLs for being
 * the same address. Each line gives one pair from its first two cells; a line that can't give a
 * pair is counted as skipped.
 */
#include <unordered_set>

#include "TalvixCore/Reports/RedirectMap.h"
#include "TalvixCore/Support/Text.h"
#include "TalvixCore/URLNormalizer/URLNormalizer.h"

namespace talvix {

namespace {

bool isLineBreak(char32_t codePoint)
{
    return (codePoint >= 0x0A && codePoint <= 0x0D) || codePoint == 0x85 || codePoint == 0x2028 || codePoint == 0x2029;
}

bool isCellSeparator(char32_t codePoint)
{
    return codePoint == ',' || codePoint == ';' || codePoint == '\t' || codePoint == ' ';
}

std::string_view withoutQuotes(std::string_view cell)
{
    while (!cell.empty() && (cell.front() == '"' || cell.front() == '\''))
        cell.remove_prefix(1);
    while (!cell.empty() && (cell.back() == '"' || cell.back() == '\''))
        cell.remove_suffix(1);
    return cell;
}

std::string lowered(std::string_view text)
{
    return text::lowercased(text);
}

int effectivePort(const URL& url)
{
    // Returns 0 both for no port and for the scheme's default, so an https URL with :443 equals
    // one without a port, while :8443 stays different.
    const int fallback = url.scheme() == "https" ? 443 : 80;
    const auto port = url.port();
    return port && *port != fallback ? *port : 0;
}

} // namespace

RedirectMap::Parsed RedirectMap::parse(std::string_view text)
{
    Parsed parsed;
    std::unordered_set<std::string> seen;
    // Splitting drops the empty pieces, and with them the blank lines, which count as nothing.
    for (auto line : text::splitWhere(text, isLineBreak)) {
        line = text::trimSpacesAndTabs(line);
        if (line.empty() || line.front() == '#') continue;
        std::vector<std::string_view> cells;
        for (auto cell : text::splitWhere(line, isCellSeparator)) {
            // Quotes are removed after the split, and a cell of nothing but quotes is dropped
            // before the cells are counted. Cells after the second are ignored.
            cell = withoutQuotes(cell);
            if (!cell.empty()) cells.push_back(cell);
        }
        if (cells.size() < 2) {
            ++parsed.skipped;
            continue;
        }
        const auto from = URLNormalizer::normalize(cells[0]);
        // The prefix test accepts both http and https sources.
        if (!from || !from->scheme().starts_with("http")) {
            ++parsed.skipped;
            continue;
        }
        // The source is passed along as the context in which the target is normalized.
        auto to = URLNormalizer::normalize(cells[1], *from);
        if (!to) {
            ++parsed.skipped;
            continue;
        }
        // The first line for a source wins. A later one is dropped without counting as skipped,
        // and the comparison uses the normalized form, so two spellings that normalize alike are
        // duplicates.
        if (!seen.insert(from->string()).second) continue;
        parsed.pairs.push_back({*from, std::move(*to)});
    }
    return parsed;
}

bool RedirectMap::same(std::string_view a, std::string_view b)
{
    const auto first = URL::parse(a);
    const auto second = URL::parse(b);
    // If either side can't be parsed, only identical text counts as the same.
    if (!first || !second) return a == b;
    // Scheme and host ignore case, but path and query must match exactly.
    return lowered(first->scheme()) == lowered(second->scheme()) && lowered(first->host()) == lowered(second->host()) &&
           effectivePort(*first) == effectivePort(*second) && first->path() == second->path() &&
           first->query() == second->query();
}

} // namespace talvix
