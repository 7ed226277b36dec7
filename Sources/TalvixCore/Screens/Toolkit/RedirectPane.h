#pragma once

#include <cstdint>
#include <locale>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "TalvixCore/Insights/SiteReports/RedirectMap.h"

// What the redirect map pane shows of a check: its counts, the lines of each result and the
// filter, as texts and numbers.
namespace talvix::Toolkit::RedirectPane {

// "1,204 pairs · 3 lines skipped", or "1 pair" when nothing was skipped.
std::string countLine(std::int64_t pairs, std::int64_t skipped, const std::locale& locale);
// "Checking…" while a run is going on, else "Check 250 redirects".
std::string checkTitle(std::int64_t pairs, bool running, const std::locale& locale);
// What became of the lines that gave no pair of their own. Why the unusable ones were skipped, by
// reason ("Skipped: 243,364 old URLs without http:// or https:// and a site."), a line per listed
// one ("Line 2: /c-api/,/c-api/x"), and how many more there are than the list holds; then how
// many lines repeated an old URL and were merged into its first line. Empty when every line
// gave a pair.
std::string linesNote(const RedirectMap::Skipped& skipped, std::int64_t merged, const std::locale& locale);
// The rule of the check under the buttons, with the rate that applies and why: the public
// rate, or the local rate when every old URL is on this computer or its network.
std::string helpText(bool allLocal);
// How long a run of `pairs` will take at least, said only when that is over a minute ("Checking
// takes about 2 hours: 2 requests for each of the 36,000 pairs, at 10 requests a second."): each
// pair needs its old URL and at least the new one requested, so two requests a pair, and the
// sentence says so, or the time reads as twice what the pairs and the rate give.
std::optional<std::string> estimateLine(std::int64_t pairs, bool allLocal, const std::locale& locale);

// The three groups of the counters and of the colours.
enum class Tone { ok, warning, wrong };
Tone tone(RedirectMap::Verdict verdict);

struct Counts {
    std::int64_t checked = 0;
    std::int64_t correct = 0;
    std::int64_t tidying = 0; // chains and temporary redirects
    std::int64_t wrong = 0;
    bool operator==(const Counts&) const = default;
};
Counts counts(const std::vector<RedirectMap::Result>& results);
// "37 of 120".
std::string checkedValue(std::int64_t checked, std::int64_t total, const std::locale& locale);

// The list's filters: "problems" (everything not correct), "ok" (correct only), any other key
// everything. The positions of the results shown, in arrival order.
std::vector<std::size_t> filtered(const std::vector<RedirectMap::Result>& results, std::string_view filter);
// The text of an empty filtered list while there are results.
std::string_view emptyFilterText(std::string_view filter);

// What an imported file without a pair leaves: the map in the editor and its results stay; and
// why the file's lines gave none, whatever its size.
std::string emptyImportText(std::string_view fileName, const RedirectMap::Skipped& skipped, const std::locale& locale);

// An address as people read it: escapes of letters beyond ASCII decoded ("/caf%C3%A9" reads
// "/café"); escapes of ASCII characters, which change what the address means, kept.
std::string readable(std::string_view address);
// The old address of a result, readable.
std::string oldAddress(const RedirectMap::Result& result);
// The line under the old address: the chain's statuses and where it ends, the error, or how the
// old address answered.
std::string detailLine(const RedirectMap::Result& result);
// "expected " and the new address, for every verdict but a correct one, whose detail line
// already ends at it.
std::optional<std::string> expectedLine(const RedirectMap::Result& result);
// Every hop on a line of its own: the status, two blanks and the address.
std::string tooltip(const RedirectMap::Result& result);

} // namespace talvix::Toolkit::RedirectPane
