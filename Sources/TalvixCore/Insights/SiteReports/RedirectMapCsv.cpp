/*
 * Writes check results as a CSV table with one row per result, ordered as the pairs stand in the
 * map text. csv parses that text again to learn the position of each pair, sorts pointers to the
 * results by it, and then builds the rows cell by cell.
 */
#include <algorithm>
#include <unordered_map>

#include "TalvixCore/Insights/SiteReports/RedirectMap.h"

namespace talvix {

namespace {

constexpr std::string_view header = "Old URL,Expected URL,Final URL,Final status,Redirects,Chain,Verdict,Error";

// Every cell is quoted: addresses may hold commas and error texts quotes or line breaks. The
// cells are normalised addresses, numbers and the checker's own texts, so none can start a
// spreadsheet formula.
void appendCell(std::string& line, std::string_view text)
{
    // Even an empty cell leaves two quotes in the line, so a line is empty only before its first
    // cell and later commas are not lost.
    if (!line.empty()) line += ',';
    line += '"';
    for (char character : text) {
        // A quote inside a cell is doubled: a"b is written as "a""b".
        if (character == '"') line += '"';
        line += character;
    }
    line += '"';
}

// Puts the hops into one cell, status first, such as "301 old → 200 new"; no hops give an empty
// text.
std::string chain(const std::vector<RedirectMap::Hop>& hops)
{
    std::string text;
    for (const auto& hop : hops) {
        if (!text.empty()) text += " \u2192 ";
        text += std::to_string(hop.status) + " " + hop.url;
    }
    return text;
}

} // namespace

std::string RedirectMap::csv(std::string_view text, const std::vector<Result>& results)
{
    std::unordered_map<std::string, std::size_t> lineOf;
    const auto pairs = parse(text).pairs;
    for (std::size_t index = 0; index < pairs.size(); ++index)
        lineOf.emplace(pairs[index].id(), index);
    const auto number = [&](const Result& result) {
        const auto found = lineOf.find(result.id());
        // A result whose pair the text does not hold ranks as 0, level with the first pair; the
        // stable sort keeps such ties in the order given.
        return found == lineOf.end() ? std::size_t{0} : found->second;
    };
    // Pointers are sorted instead of copies of the results, which stay untouched in the caller's
    // vector.
    std::vector<const Result*> ordered;
    ordered.reserve(results.size());
    for (const auto& result : results)
        ordered.push_back(&result);
    std::stable_sort(ordered.begin(), ordered.end(),
                     [&](const Result* a, const Result* b) { return number(*a) < number(*b); });

    std::string out(header);
    out += '\n';
    for (const Result* result : ordered) {
        std::string line;
        appendCell(line, result->pair.from.string());
        appendCell(line, result->pair.to.string());
        appendCell(line, result->finalURL().value_or(""));
        appendCell(line, result->hops.empty() ? "" : std::to_string(result->hops.back().status));
        appendCell(line, std::to_string(result->redirects()));
        appendCell(line, chain(result->hops));
        appendCell(line, toString(result->verdict));
        appendCell(line, result->error.value_or(""));
        out += line;
        out += '\n';
    }
    return out;
}

} // namespace talvix
