#include <unordered_set>

#include "TalvixCore/Foundation/Support/Text.h"
#include "TalvixCore/Insights/SiteReports/RedirectMap.h"
#include "TalvixCore/Web/URLNormalizer/URLNormalizer.h"

namespace talvix {

namespace {

std::string_view withoutQuotes(std::string_view cell)
{
    while (!cell.empty() && (cell.front() == '"' || cell.front() == '\''))
        cell.remove_prefix(1);
    while (!cell.empty() && (cell.back() == '"' || cell.back() == '\''))
        cell.remove_suffix(1);
    return cell;
}

// The pieces of `text` between line breaks, empty pieces dropped. Pasted maps run to tens of
// thousands of lines, so the text is scanned byte by byte.
template <typename Each> void forEachLine(std::string_view text, Each each)
{
    std::size_t start = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        const auto width = text::lineBreakLength(text, at);
        if (width == 0) {
            ++at;
            continue;
        }
        if (at > start) each(text.substr(start, at - start));
        at += width;
        start = at;
    }
    if (start < text.size()) each(text.substr(start));
}

bool isCellSeparator(char character)
{
    return character == ',' || character == ';' || character == '\t' || character == ' ';
}

// The cells of a line, empty ones dropped, at most `limit` of them.
std::vector<std::string_view> cellsOf(std::string_view line, std::size_t limit)
{
    std::vector<std::string_view> cells;
    std::size_t start = 0;
    for (std::size_t at = 0; at <= line.size() && cells.size() < limit; ++at) {
        if (at < line.size() && !isCellSeparator(line[at])) continue;
        if (at > start) {
            const auto cell = withoutQuotes(line.substr(start, at - start));
            if (!cell.empty()) cells.push_back(cell);
        }
        start = at + 1;
    }
    return cells;
}

std::string lowered(std::string_view text)
{
    return text::lowercased(text);
}

int effectivePort(const URL& url)
{
    const int fallback = url.scheme() == "https" ? 443 : 80;
    const auto port = url.port();
    return port && *port != fallback ? *port : 0;
}

} // namespace

namespace {

// How one line reads: nothing (blank or a comment), a skipped line, or a pair.
enum class LineKind { nothing, skipped, pair };

LineKind readLine(std::string_view line, std::optional<RedirectMap::Pair>& pair)
{
    line = text::trimSpacesAndTabs(line);
    if (line.empty() || line.front() == '#') return LineKind::nothing;
    // Columns after the second are ignored.
    const auto cells = cellsOf(line, 2);
    if (cells.size() < 2) return LineKind::skipped;
    auto from = URLNormalizer::normalize(cells[0]);
    if (!from || !from->scheme().starts_with("http")) return LineKind::skipped;
    auto to = URLNormalizer::normalize(cells[1], *from);
    if (!to) return LineKind::skipped;
    pair = RedirectMap::Pair{std::move(*from), std::move(*to)};
    return LineKind::pair;
}

// Adds a line's reading: a pair whose old address an earlier line took is dropped uncounted.
void take(RedirectMap::Parsed& parsed, std::unordered_set<std::string>& seen, LineKind kind,
          const std::optional<RedirectMap::Pair>& pair)
{
    if (kind == LineKind::skipped) ++parsed.skipped;
    if (kind != LineKind::pair) return;
    if (!seen.insert(pair->from.string()).second) return;
    parsed.pairs.push_back(*pair);
}

} // namespace

RedirectMap::Parsed RedirectMap::parse(std::string_view text)
{
    Parsed parsed;
    std::unordered_set<std::string> seen;
    // Splitting drops the empty pieces, and with them the blank lines, which count as nothing.
    forEachLine(text, [&](std::string_view line) {
        std::optional<Pair> pair;
        const auto kind = readLine(line, pair);
        take(parsed, seen, kind, pair);
    });
    return parsed;
}

RedirectMap::Counts RedirectMap::count(std::string_view text, LineCache& cache)
{
    Counts counts;
    const auto pass = ++cache.pass_;
    // The old addresses point into the cache's entries, which stay where they are.
    std::unordered_set<std::string_view> seen;
    seen.reserve(cache.lines_.size());
    forEachLine(text, [&](std::string_view line) {
        auto found = cache.lines_.find(line);
        if (found == cache.lines_.end()) {
            LineCache::Line read;
            // Blank lines and comments are not worth remembering.
            if (readLine(line, read.pair) == LineKind::nothing) return;
            found = cache.lines_.emplace(std::string(line), std::move(read)).first;
        }
        found->second.pass = pass;
        const auto& pair = found->second.pair;
        if (!pair) {
            ++counts.skipped;
        } else if (seen.insert(pair->from.string()).second) {
            ++counts.pairs;
        }
    });
    // Lines the text no longer holds are forgotten.
    std::erase_if(cache.lines_, [pass](const auto& entry) { return entry.second.pass != pass; });
    return counts;
}

bool RedirectMap::same(std::string_view a, std::string_view b)
{
    const auto first = URL::parse(a);
    const auto second = URL::parse(b);
    if (!first || !second) return a == b;
    return lowered(first->scheme()) == lowered(second->scheme()) && lowered(first->host()) == lowered(second->host()) &&
           effectivePort(*first) == effectivePort(*second) && first->path() == second->path() &&
           first->query() == second->query();
}

} // namespace talvix
