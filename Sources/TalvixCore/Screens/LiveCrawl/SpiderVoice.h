#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <locale>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "TalvixCore/Foundation/Formatting/Formatters.h"
#include "TalvixCore/Foundation/Records/CrawlSession.h"
#include "TalvixCore/Foundation/Records/CrawlSettings.h"
#include "TalvixCore/Foundation/Records/CrawlSummary.h"
#include "TalvixCore/Foundation/Records/IssueGroup.h"
#include "TalvixCore/Foundation/Records/MetricSample.h"
#include "TalvixCore/Screens/LiveCrawl/VoiceNote.h"

namespace talvix {

// The mascot's memory of one live crawl. It hears every new metric sample and comments on the
// pace, offers to turn rendering off when rendering changes nothing, and counts milestones; once
// a second it looks at the stored figures and remarks on one finding at a time. A fresh one is
// made for every crawl shown live; resuming a crawl keeps it. A plain value, used on one thread.
struct SpiderVoice {
    static constexpr std::array<std::int64_t, 4> milestones{100, 1000, 5000, 10000};
    // Findings are at least this many seconds apart.
    static constexpr double findingSpacing = 12;

    // The pace heard in the last sample that carried one.
    std::optional<std::string> lastPace;
    // The allowance remembered for pace comparisons: followed while rising, else the allowance at
    // which the current pace began.
    double lastRate = 0;
    double lastNoteAt = -std::numeric_limits<double>::infinity();
    // How many milestone targets have been passed.
    int milestone = 0;
    bool renderHinted = false;
    // Ids of the findings already spoken.
    std::set<std::string> said;
    double lastFindingAt = -std::numeric_limits<double>::infinity();
    // How the sentences write numbers.
    std::locale locale;

    explicit SpiderVoice(std::locale locale = std::locale::classic());

    // Notes about `sample` (a pace note, the rendering hint, a milestone, in that order);
    // `previous` is the sample before it (none for a crawl's first sample), `host` the start
    // address's site as the notes name it (its host, and a port that is not the scheme's
    // default), `remaining` the estimated seconds left. Only the rendering hint carries the
    // offer to stop rendering.
    std::vector<VoiceNote> hear(const MetricSample& sample, const std::optional<MetricSample>& previous,
                                const CrawlSettings& settings, const std::string& host,
                                std::optional<double> remaining);

    // At most one finding from the crawl's figures at crawl time `t`: `codes` counts finished
    // fetches per status, `groups` are in the store's order.
    std::optional<VoiceNote> notice(double t, const CrawlSummary& summary, const std::map<int, std::int64_t>& codes,
                                    const std::vector<IssueGroup>& groups, const std::optional<MetricSample>& latest,
                                    const CrawlSession& session);

    // "234 ms": whole milliseconds, grouped.
    static std::string ms(double seconds, const std::locale& locale = std::locale::classic());
    // "2 a second", "2.4 a second" ("2,4 a second" where `locale` writes a decimal comma).
    static std::string rate(double perSecond, const std::locale& locale);
    // "under a minute", "3 min", "1 h", "1 h 30 min".
    static std::string duration(double seconds);
    // The time is worded "under a minute", which takes no "about" before it.
    static bool underAMinute(double seconds);

    // The milestone targets in order: 100, 1,000, 5,000, 10,000, then every further 10,000.
    static std::int64_t milestoneTarget(int index);

private:
    std::optional<std::string> paceNote(const MetricSample& sample, const CrawlSettings& settings,
                                        const std::string& host);
    std::optional<VoiceNote> milestoneNote(const MetricSample& sample, const std::optional<MetricSample>& previous,
                                           std::optional<double> remaining);
};

} // namespace talvix
