#pragma once

#include "TalvixApp/Model/CrawlNarrator.h"
#include "TalvixCore/Screens/LiveCrawl/SpiderVoice.h"

namespace talvix {

// The model's narrator that talks: the mascot's voice, with each of its notes given an identity
// of its own for the screens.
class SpiderVoiceNarrator final : public CrawlNarrator {
public:
    // Sentences grouped as the user's locale groups digits.
    SpiderVoiceNarrator();
    explicit SpiderVoiceNarrator(SpiderVoice voice) : voice_(std::move(voice)) {}

    std::vector<SpiderNote> hear(const MetricSample& sample, const std::optional<MetricSample>& previous,
                                 const CrawlSettings& settings, const std::string& host,
                                 std::optional<double> remaining) override;
    std::optional<SpiderNote> notice(double t, const CrawlSummary& summary, const std::map<int, std::int64_t>& codes,
                                     const std::vector<IssueGroup>& groups, const std::optional<MetricSample>& latest,
                                     const CrawlSession& session, const std::string& host) override;

    const SpiderVoice& voice() const { return voice_; }

    // The screens' form of one of the voice's notes, with a fresh identity.
    static SpiderNote shown(const VoiceNote& note);

private:
    SpiderVoice voice_;
};

} // namespace talvix
