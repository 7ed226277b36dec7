#pragma once

#include <cstdint>
#include <locale>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "TalvixCore/Foundation/Records/IssueGroup.h"
#include "TalvixCore/Foundation/Records/RobotsLintFinding.h"

namespace talvix {

// The robots.txt tab: the file split into numbered lines as the lint numbers them, each line's
// colour, the findings placed under their lines, and the header's note count.
namespace RobotsTab {

// The lines as the lint numbers them (a leading byte-order mark dropped, every line-break
// character ending a piece, so a CR LF pair leaves an empty piece between). Views into `text`.
std::vector<std::string_view> pieces(std::string_view text);

enum class Colour { comment, userAgent, disallow, allow, sitemap, plain };
// By how the trimmed, lower-cased line begins.
Colour colour(std::string_view line);

// Findings by their line (above 0), in order within a line.
std::map<int, std::vector<RobotsLintFinding>> lineMap(const std::vector<RobotsLintFinding>& findings);
// The findings about the whole file (line 0), in order.
std::vector<RobotsLintFinding> fileFindings(const std::vector<RobotsLintFinding>& findings);
// What the tab lists: the lint's findings, then, when the crawl's checks found robots.txt
// unavailable (its "Robots.txt unavailable" finding, among `groups`), that as a finding about the
// whole file, so the tab names what the Issues screen lists.
std::vector<RobotsLintFinding> findings(const std::vector<RobotsLintFinding>& lint, const std::vector<IssueGroup>& groups,
                                        const std::string& robotsStatus);
// "No problems found", or "3 notes" over every finding.
std::string noteCount(const std::vector<RobotsLintFinding>& findings, const std::locale& locale);

} // namespace RobotsTab

} // namespace talvix
