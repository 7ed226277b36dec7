/*
 * Prepares the inputs of a robots.txt test and words its outcome. Sample addresses fill the field
 * at first; typed lines are then sorted into addresses to test and refused lines, which the
 * field's note names. Results are cut into one card per address, and the line and cell texts are
 * taken from those cards. The open site's start address serves twice, to resolve typed paths and
 * to spot addresses of another site. The list of agents, built once, is the only lasting state.
 */
#include "TalvixCore/Screens/Toolkit/RobotsPane.h"

#include <algorithm>
#include <array>
#include <map>
#include <unordered_set>

#include "TalvixCore/Analysis/Analyzer/AICrawlers.h"
#include "TalvixCore/Foundation/Formatting/GroupedNumber.h"
#include "TalvixCore/Foundation/Support/Text.h"
#include "TalvixCore/Foundation/URL/SiteName.h"
#include "TalvixCore/Insights/SiteReports/AIVisibility.h"
#include "TalvixCore/Web/Robots/RobotsLines.h"
#include "TalvixCore/Web/Robots/RobotsLint.h"
#include "TalvixCore/Web/URLNormalizer/URLNormalizer.h"

namespace talvix::Toolkit::RobotsPane {

const std::vector<std::string>& allAgents()
{
    // Built on the first call and kept for the rest of the program, so the returned reference
    // stays valid. Search agents come before AI crawlers, and `inListOrder` passes that order on.
    static const std::vector<std::string> agents = [] {
        std::vector<std::string> names(RobotsTester::searchAgents.begin(), RobotsTester::searchAgents.end());
        for (const auto& crawler : AICrawlers::all())
            names.emplace_back(crawler.agent);
        return names;
    }();
    return agents;
}

// Walks the full list instead of the set, which would give alphabetical order. A chosen name that
// is not in the list is dropped.
std::vector<std::string> inListOrder(const std::set<std::string>& chosen)
{
    std::vector<std::string> names;
    for (const auto& agent : allAgents()) {
        if (chosen.contains(agent)) names.push_back(agent);
    }
    return names;
}

std::string sampleURLs(const std::vector<IndexablePage>& pages, const std::optional<std::string>& seed)
{
    std::vector<std::string> samples;
    std::unordered_set<std::string> sections;
    for (const auto& page : pages) {
        if (samples.size() >= sampleLimit) break;
        if (!URL::parse(page.url)) continue;
        // `insert` reports true only for a section not met before, so each section is represented
        // by its first page in the given order.
        if (sections.insert(AIVisibility::section(page.url)).second) samples.push_back(page.url);
    }
    // Without a usable page the start address is the one sample; without that too, the text is
    // empty.
    if (samples.empty()) samples.push_back(seed.value_or(""));
    return text::joined(samples, "\n");
}

namespace {

std::string inMarks(std::string_view text)
{
    return "\u201C" + std::string(text) + "\u201D";
}

// Gives the start address only when it parses and has a host. Without one, `readURLs` refuses
// typed paths and `cards` adds no note about another site.
std::optional<URL> seedURL(const std::optional<std::string>& seed)
{
    if (!seed) return std::nullopt;
    auto url = URL::parse(*seed);
    if (!url || !url->hasHost()) return std::nullopt;
    return url;
}

// The lint's findings that say a line is not read as written: its warnings, and a directive no
// crawler knows (a misspelt "Disalow" is no rule at all, though the lint only remarks on it). The
// remarks about lines that are read (which crawlers honour a Crawl-delay) are not for the tester.
bool unread(const RobotsLint::Finding& finding, const std::vector<std::string_view>& lines)
{
    // Findings count lines from 1, so a line of 0 or less points at no line and cannot be reported
    // as unread.
    if (finding.line <= 0) return false;
    if (finding.severity != "info") return true;
    const auto index = static_cast<std::size_t>(finding.line - 1);
    // `lines` must be split the way the lint splits the text, or the index would pick another
    // line's directive; the bound guards the access.
    if (index >= lines.size()) return false;
    const auto directive = robots::directive(robots::withoutComment(lines[index]));
    return directive && !RobotsLint::isKnown(directive->key);
}

bool isDocumentName(std::string_view segment)
{
    // File endings of pages and site files; none of them is a top-level domain.
    static constexpr std::array<std::string_view, 9> endings{".html", ".htm", ".php", ".asp", ".aspx",
                                                             ".jsp",  ".xml", ".txt", ".pdf"};
    const std::string lower = text::lowercased(segment);
    return std::any_of(endings.begin(), endings.end(), [&](std::string_view ending) {
        // The name must be longer than its ending, so "faq.HTML" is a document but ".html" alone
        // is not.
        return lower.size() > ending.size() && lower.ends_with(ending);
    });
}

// Whether a typed line is a path on the open site rather than an address of its own: "/a/b",
// "library/re.html", "../faq.html" or "genindex.html". A first segment that could name a host
// ("shop.example/x", "localhost/x", "host:8080") keeps the line an address.
bool namesSitePath(std::string_view line)
{
    if (line.find_first_of(" \t") != std::string_view::npos || line.find("://") != std::string_view::npos) return false;
    // Must come before the test for a single slash: "//host/x" names a host, although it also
    // starts with "/".
    if (line.starts_with("//")) return false;
    if (line.starts_with('/')) return true;
    const auto end = line.find_first_of("/?#");
    const std::string_view first = line.substr(0, end);
    if (first == "." || first == "..") return true;
    const bool followed = end != std::string_view::npos && line[end] == '/';
    // "library/re.html" passes, as "library" has no dot or colon and a slash follows.
    // "shop.example/x" fails on the dot and "host:8080/x" on the colon.
    if (followed && !first.empty() && first.find_first_of(".:") == std::string_view::npos && first != "localhost")
        return true;
    // A lone segment is a path only with a document ending: "genindex.html" is one, "library" is
    // not. With a query or fragment after the name, as in "a.html?x", the line stays an address.
    return end == std::string_view::npos && isDocumentName(first);
}

} // namespace

// Returns the addresses in typed order, each once, and the trimmed lines that gave none. Paths and
// full addresses both go through `read`, so they end up in the same form and can be compared.
ReadURLs readURLs(std::string_view text, const std::optional<std::string>& seed, const LineReader& read)
{
    ReadURLs found;
    std::unordered_set<std::string> seen;
    const auto site = seedURL(seed);
    // Splitting at either character turns a Windows line end into an extra empty piece, which is
    // skipped below.
    for (const auto line : text::splitWhere(text, [](char c) { return c == '\n' || c == '\r'; })) {
        const std::string_view trimmed = text::trimWhitespace(line);
        if (trimmed.empty()) continue;
        // A path names a page of the open site, resolved against its start address as a link on
        // that page would be, not a host called "library".
        std::optional<URL> address;
        if (!namesSitePath(trimmed))
            address = read(trimmed);
        else if (site) {
            if (const auto resolved = URL::resolve(trimmed, *site)) address = read(resolved->string());
        }
        if (!address) {
            found.refused.emplace_back(trimmed);
            continue;
        }
        // Repeats are found on the address as read, not as typed, so two spellings that `read`
        // turns into the same address are tested once. A repeat is dropped silently and does not
        // count as refused.
        if (seen.insert(address->string()).second) found.urls.push_back(std::move(*address));
    }
    return found;
}

std::string urlsNote(const std::vector<std::string>& refused)
{
    std::string note = "One per line, up to 200.";
    if (refused.empty()) return note;
    std::vector<std::string> shown;
    for (std::size_t index = 0; index < refused.size() && index < 3; ++index)
        shown.push_back(inMarks(refused[index]));
    // Three refused lines are quoted and the rest counted: with 5 refused, the list ends in "2
    // more".
    if (refused.size() > 3) shown.push_back(std::to_string(refused.size() - 3) + " more");
    return note + " Not tested, not URLs: " + text::joined(shown, ", ") + ".";
}

// The flag tells whether any line was reported as unread; it does not depend on `edited`, which
// only chooses the opening sentence.
std::pair<std::string, bool> robotsFieldNote(std::string_view robots, bool edited)
{
    std::string note(robotsNote(edited));
    bool any = false;
    // Numbered as the lint numbers them.
    const auto lines = robots::lines(robots::withoutByteOrderMark(robots));
    for (const auto& finding : RobotsLint::check(robots, "")) {
        if (!unread(finding, lines)) continue;
        note += "\nLine " + std::to_string(finding.line) + ": " + finding.message;
        any = true;
    }
    return {note, any};
}

// Expects the results grouped by address, in the order of `urls`, with equally many for each. With
// 3 addresses and 36 results every card takes 12 rows, and the second card starts at result 12.
std::vector<Card> cards(const std::vector<URL>& urls, const std::vector<RobotsTester::Result>& results,
                        const std::optional<std::string>& seed)
{
    const auto site = seedURL(seed);
    std::vector<Card> shown;
    shown.reserve(urls.size());
    // An empty address list would otherwise divide by zero.
    const std::size_t perURL = urls.empty() ? 0 : results.size() / urls.size();
    for (std::size_t index = 0; index < urls.size(); ++index) {
        Card card;
        card.url = urls[index].string();
        const auto first = results.begin() + static_cast<std::ptrdiff_t>(index * perURL);
        card.rows.assign(first, first + static_cast<std::ptrdiff_t>(perURL));
        // The map gathers the agents blocked by the same rule and sorts the groups by rule text;
        // within a group the agents keep the order of the rows.
        std::map<std::string, std::vector<std::string>> byRule;
        for (const auto& row : card.rows) {
            if (row.allowed) continue;
            ++card.blocked;
            if (row.rule) byRule[*row.rule].push_back(row.agent);
        }
        for (auto& [rule, agents] : byRule)
            card.groups.push_back({rule, std::move(agents)});
        // A robots.txt applies to one origin only, so an address elsewhere is still tested against
        // the rules in the field, but its card says they are not that site's own.
        if (site && URLNormalizer::origin(urls[index]) != URLNormalizer::origin(*site))
            card.note =
                siteNameOrText(card.url) + " has its own robots.txt: these are the rules above, not that site\u2019s.";
        shown.push_back(std::move(card));
    }
    return shown;
}

std::string verdictLine(const Card& card, const std::locale& locale)
{
    if (card.blocked == 0) return "Allowed for all";
    return groupedNumber(static_cast<std::int64_t>(card.blocked), locale) + " of " +
           groupedNumber(static_cast<std::int64_t>(card.rows.size()), locale) + " blocked";
}

std::string cellHelp(const RobotsTester::Result& row)
{
    // An allowed row can name a rule as well, so the missing rule is handled first and the verdict
    // chosen afterwards.
    if (!row.rule) return "Allowed: no rule matches";
    return std::string(row.allowed ? "Allowed" : "Blocked") + " by \u201C" + *row.rule + "\u201D";
}

std::string groupLine(const RuleGroup& group)
{
    return "\u201C" + group.rule + "\u201D blocks " + text::joined(group.agents, ", ");
}

// Returns views of string literals, which live as long as the program; `robotsFieldNote` copies
// the text before appending to it.
std::string_view robotsNote(bool edited)
{
    return edited ? "Edited copy. Nothing is sent to the site."
                  : "As the site served it. Edit to try changes; nothing is sent to the site.";
}

} // namespace talvix::Toolkit::RobotsPane
