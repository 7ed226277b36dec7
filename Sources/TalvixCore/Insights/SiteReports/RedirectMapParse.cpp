#include <unordered_set>

#include "TalvixCore/Foundation/Records/CrawlSettings.h"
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

// The pieces of `text` between line breaks, empty pieces dropped, each with its line number as an
// editor counts lines (a carriage return and line feed pair ends one line). Pasted maps run to
// tens of thousands of lines, so the text is scanned byte by byte.
template <typename Each> void forEachLine(std::string_view text, Each each)
{
    std::size_t start = 0;
    std::size_t at = 0;
    std::int64_t line = 1;
    while (at < text.size()) {
        const auto width = text::lineBreakLength(text, at);
        if (width == 0) {
            ++at;
            continue;
        }
        if (at > start) each(text.substr(start, at - start), line);
        if (!(text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n')) ++line;
        at += width;
        start = at;
    }
    if (start < text.size()) each(text.substr(start), line);
}

bool isCellSeparator(char character)
{
    return character == ',' || character == ';' || character == '\t' || character == ' ';
}

// The cells of a line, empty ones dropped, at most `limit` of them. A cell that starts with a
// double quote runs to its closing quote, separators included, with "" standing for one quote;
// what follows the closing quote up to the next separator belongs to it too. Other cells are cut
// at every separator and lose the quotes around them.
std::vector<std::string> cellsOf(std::string_view line, std::size_t limit)
{
    std::vector<std::string> cells;
    std::size_t at = 0;
    while (at < line.size() && cells.size() < limit) {
        if (isCellSeparator(line[at])) {
            ++at;
            continue;
        }
        std::string cell;
        if (line[at] == '"') {
            ++at;
            while (at < line.size()) {
                if (line[at] == '"') {
                    if (at + 1 < line.size() && line[at + 1] == '"') {
                        cell += '"';
                        at += 2;
                        continue;
                    }
                    ++at;
                    break;
                }
                cell += line[at++];
            }
            while (at < line.size() && !isCellSeparator(line[at]))
                cell += line[at++];
        } else {
            const std::size_t start = at;
            while (at < line.size() && !isCellSeparator(line[at]))
                ++at;
            cell = withoutQuotes(line.substr(start, at - start));
        }
        if (!cell.empty()) cells.push_back(std::move(cell));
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

bool isLocal(const URL& address)
{
    return CrawlSettings::isLocal(address.hasHost() ? std::optional<std::string_view>(address.host()) : std::nullopt);
}

// How one line reads: nothing (blank or a comment), a skipped line, or a pair.
enum class LineKind { nothing, skipped, pair };

struct Reading {
    LineKind kind = LineKind::nothing;
    RedirectMap::Skip reason = RedirectMap::Skip::oneAddress;
};

Reading readLine(std::string_view line, std::optional<RedirectMap::Pair>& pair)
{
    using Skip = RedirectMap::Skip;
    line = text::trimSpacesAndTabs(line);
    if (line.empty() || line.front() == '#') return {};
    // Columns after the second are ignored.
    const auto cells = cellsOf(line, 2);
    if (cells.size() < 2) return {LineKind::skipped, Skip::oneAddress};
    auto from = URLNormalizer::normalize(cells[0]);
    if (!from || !from->scheme().starts_with("http")) {
        // A path alone, or a host without a scheme, names no site the checker could ask.
        return {LineKind::skipped, URL::parse(cells[0]) ? Skip::oldNotAddress : Skip::oldIsPath};
    }
    auto to = URLNormalizer::normalize(cells[1], *from);
    if (!to) return {LineKind::skipped, Skip::newNotAddress};
    pair = RedirectMap::Pair{std::move(*from), std::move(*to)};
    return {LineKind::pair};
}

// A first line of column titles ("Old URL,New URL", "source;target"): no cell of it could be an
// address or a path.
bool looksLikeHeader(std::string_view line)
{
    const auto cells = cellsOf(text::trimSpacesAndTabs(line), 2);
    if (cells.empty()) return false;
    for (const auto& cell : cells) {
        if (cell.find_first_of("/:.") != std::string::npos) return false;
    }
    return true;
}

} // namespace

void RedirectMap::Skipped::add(std::int64_t line, Skip reason, std::string_view text)
{
    ++total;
    ++byReason[static_cast<std::size_t>(reason)];
    if (first.size() < skippedLinesListed) first.push_back({line, reason, std::string(text::trimSpacesAndTabs(text))});
}

RedirectMap::Parsed RedirectMap::parse(std::string_view text)
{
    Parsed parsed;
    std::unordered_set<std::string> seen;
    bool first = true;
    // Splitting drops the empty pieces, and with them the blank lines, which count as nothing.
    forEachLine(text, [&](std::string_view line, std::int64_t number) {
        std::optional<Pair> pair;
        const auto reading = readLine(line, pair);
        if (reading.kind == LineKind::nothing) return;
        const bool header = first && reading.kind == LineKind::skipped && looksLikeHeader(line);
        first = false;
        if (header) return;
        if (reading.kind == LineKind::skipped) {
            ++parsed.skipped;
            parsed.why.add(number, reading.reason, line);
            return;
        }
        if (!seen.insert(pair->from.string()).second) {
            ++parsed.merged;
            return;
        }
        parsed.pairs.push_back(std::move(*pair));
    });
    return parsed;
}

RedirectMap::Counts RedirectMap::count(std::string_view text, LineCache& cache)
{
    Counts counts;
    counts.allLocal = true;
    const auto pass = ++cache.pass_;
    // The old addresses point into the cache's entries, which stay where they are.
    std::unordered_set<std::string_view> seen;
    seen.reserve(cache.lines_.size());
    bool first = true;
    forEachLine(text, [&](std::string_view line, std::int64_t number) {
        auto found = cache.lines_.find(line);
        if (found == cache.lines_.end()) {
            LineCache::Line read;
            const auto reading = readLine(line, read.pair);
            // Blank lines and comments are not worth remembering.
            if (reading.kind == LineKind::nothing) return;
            read.reason = reading.reason;
            read.local = read.pair && isLocal(read.pair->from);
            found = cache.lines_.emplace(std::string(line), std::move(read)).first;
        }
        found->second.pass = pass;
        const auto& pair = found->second.pair;
        const bool header = first && !pair && looksLikeHeader(line);
        first = false;
        if (header) return;
        if (!pair) {
            ++counts.skipped;
            counts.why.add(number, found->second.reason, line);
        } else if (seen.insert(pair->from.string()).second) {
            ++counts.pairs;
            counts.allLocal = counts.allLocal && found->second.local;
        } else {
            ++counts.merged;
        }
    });
    if (counts.pairs == 0) counts.allLocal = false;
    // Lines the text no longer holds are forgotten.
    std::erase_if(cache.lines_, [pass](const auto& entry) { return entry.second.pass != pass; });
    return counts;
}

bool RedirectMap::allLocal(const std::vector<Pair>& pairs)
{
    if (pairs.empty()) return false;
    for (const auto& pair : pairs) {
        if (!isLocal(pair.from)) return false;
    }
    return true;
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
