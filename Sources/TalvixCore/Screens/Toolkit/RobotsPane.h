#pragma once

#include <cstddef>
#include <functional>
#include <locale>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "TalvixCore/Foundation/URL/URL.h"
#include "TalvixCore/Insights/SiteReports/IndexablePage.h"
#include "TalvixCore/Insights/SiteReports/RobotsTester.h"

// What the robots.txt tester shows besides the decisions themselves.
namespace talvix::Toolkit::RobotsPane {

// The addresses tested at most; later ones are ignored.
inline constexpr std::size_t maxURLs = 200;
// One sample address per site section, at most this many.
inline constexpr std::size_t sampleLimit = 8;

// The search agents, then every AI crawler, in their fixed order (14 names).
const std::vector<std::string>& allAgents();
// The names of `chosen` in that order; names not in the list are left out.
std::vector<std::string> inListOrder(const std::set<std::string>& chosen);

// The URL list the tester starts from: the first page of each site section, in the pages' order,
// at most `sampleLimit`, one a line; the start address when no page gives one (empty without
// an open crawl).
std::string sampleURLs(const std::vector<IndexablePage>& pages, const std::optional<std::string>& seed);

// The URL list as the tester reads it: the addresses to test, in order and each once, and the
// lines that name none, as typed (trimmed).
struct ReadURLs {
    std::vector<URL> urls;
    std::vector<std::string> refused;
    bool operator==(const ReadURLs&) const = default;
};
// How one line becomes an address (the crawl's own reading of a typed start address); none when
// it names none.
using LineReader = std::function<std::optional<URL>(std::string_view)>;
// Reads `text` line by line with `read`. A line that is a path ("/library/sys.html",
// "library/re.html", "genindex.html") names that page of the site of `seed`, resolved against
// `seed` as a link would be; without a seed it names nothing. Blank lines are skipped.
ReadURLs readURLs(std::string_view text, const std::optional<std::string>& seed, const LineReader& read);
// The note under the URL list: "One per line, up to 200.", then the lines that were not tested.
std::string urlsNote(const std::vector<std::string>& refused);

// The note under the robots.txt editor: `robotsNote`, then one line per line of `robots` that
// crawlers cannot read as written ("Line 3: “Crawl-delay: abc” …", "Line 4: Unknown directive
// “disalow” is ignored."); the second is true when there is any such line.
std::pair<std::string, bool> robotsFieldNote(std::string_view robots, bool edited);

// The agents one blocking line keeps out, in row order.
struct RuleGroup {
    std::string rule;
    std::vector<std::string> agents;
    bool operator==(const RuleGroup&) const = default;
};

// One tested address with its decisions.
struct Card {
    std::string url;
    std::vector<RobotsTester::Result> rows; // in agent order
    std::size_t blocked = 0;
    std::vector<RuleGroup> groups; // by rule text
    // Said above the crawlers: an address on another site than `seed`'s, which its own robots.txt rules.
    std::optional<std::string> note;
    bool operator==(const Card&) const = default;
};

// The cards of `urls` from the tester's results for them (address by address, agent by agent),
// each address on another site than that of `seed` with its note.
std::vector<Card> cards(const std::vector<URL>& urls, const std::vector<RobotsTester::Result>& results,
                        const std::optional<std::string>& seed = std::nullopt);

// "3 of 14 blocked", or "Allowed for all" when nothing is blocked.
std::string verdictLine(const Card& card, const std::locale& locale);
// "Blocked by “Disallow: /x”", "Allowed by “Allow: /y”", or "Allowed: no rule matches".
std::string cellHelp(const RobotsTester::Result& row);
// "“Disallow: /private/” blocks GPTBot, CCBot".
std::string groupLine(const RuleGroup& group);
// The note under the editor: as served, or edited.
std::string_view robotsNote(bool edited);

} // namespace talvix::Toolkit::RobotsPane
