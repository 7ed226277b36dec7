/*
 * Turns the core voice's remarks into notes for the screens: hear and notice pass their inputs on
 * to voice_ and convert what comes back through shown. Both work on the one voice_ held for the
 * narrator's lifetime.
 */
#include "TalvixApp/Screens/LiveCrawl/SpiderVoiceNarrator.h"

#include "TalvixApp/Screens/Common/Counts.h"

namespace talvix {

SpiderVoiceNarrator::SpiderVoiceNarrator() : voice_(groupingLocale()) {}

SpiderNote SpiderVoiceNarrator::shown(const VoiceNote& note)
{
    // No id is assigned below, so the note keeps the one it was constructed with.
    SpiderNote made;
    made.at = note.at;
    made.text = note.text;
    // Only stopRendering is carried over; a note with another action keeps SpiderNote's default.
    if (note.action == VoiceNote::Action::stopRendering) made.action = SpiderNote::Action::stopRendering;
    return made;
}

std::vector<SpiderNote> SpiderVoiceNarrator::hear(const MetricSample& sample,
                                                  const std::optional<MetricSample>& previous,
                                                  const CrawlSettings& settings, const std::string& host,
                                                  std::optional<double> remaining)
{
    std::vector<SpiderNote> notes;
    for (const VoiceNote& note : voice_.hear(sample, previous, settings, host, remaining))
        notes.push_back(shown(note));
    return notes;
}

std::optional<SpiderNote> SpiderVoiceNarrator::notice(double t, const CrawlSummary& summary,
                                                      const std::map<int, std::int64_t>& codes,
                                                      const std::vector<IssueGroup>& groups,
                                                      const std::optional<MetricSample>& latest,
                                                      const CrawlSession& session, const std::string&)
{
    // The voice takes no host here, so that parameter stays unnamed. When the voice has nothing to
    // say, the caller gets nullopt.
    if (auto note = voice_.notice(t, summary, codes, groups, latest, session)) return shown(*note);
    return std::nullopt;
}

} // namespace talvix
