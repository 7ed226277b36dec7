/*
 * Checks the records that report a crawl's progress: the JSON form of MetricSample, the payloads
 * of CrawlEvent, equality of CrawlFinishingPhase and the texts of DiscoverySource. The sample
 * tests start from measuredSample and then add, remove or spoil single keys, so that a failure
 * points at one field.
 */
#include <gtest/gtest.h>

#include <limits>

#include "TalvixCore/Foundation/Records/CrawlEvent.h"

namespace talvix {
namespace {

// Leaves allowance, pace, rendered and renderUnchanged unset, which lets the tests tell a key that
// is absent from one that is written.
MetricSample measuredSample()
{
    MetricSample sample;
    sample.t = 12.3;
    sample.discovered = 40;
    sample.crawled = 20;
    sample.queued = 18;
    sample.inFlight = 2;
    sample.urlsPerSecond = 1.5;
    sample.bytesPerSecond = 20480;
    sample.p50 = 0.2;
    sample.p90 = 0.4;
    sample.p99 = 0.9;
    sample.ttfbAverage = 0.1;
    sample.issues = 7;
    return sample;
}

TEST(MetricSampleTest, OptionalsAreLeftOutAndRoundTrip)
{
    const auto sample = measuredSample();
    const json::Json encoded = sample;
    // Twelve fields are set above, so one further key is written without having been set. The four
    // optionals add no key, not even a null; once filled in below they bring the count to 17.
    EXPECT_EQ(encoded.size(), 13u);
    EXPECT_EQ(json::decodeText<MetricSample>(json::encodeText(sample)), sample);

    auto full = sample;
    full.allowance = 4.5;
    full.pace = "probing";
    full.rendered = 3;
    full.renderUnchanged = 1;
    EXPECT_EQ(json::Json(full).size(), 17u);
    EXPECT_EQ(json::decodeText<MetricSample>(json::encodeText(full)), full);
    EXPECT_NE(full, sample);
}

TEST(MetricSampleTest, DecodingRequiresTheMeasuredFields)
{
    const json::Json encoded = measuredSample();
    auto missing = encoded;
    missing.erase("ttfbAverage");
    EXPECT_THROW(json::decode<MetricSample>(missing, "$"), json::DecodingError);

    auto nullRendered = encoded;
    // For an optional field null reads as absent, whereas null for the required t is refused
    // below.
    nullRendered["rendered"] = nullptr;
    EXPECT_FALSE(json::decode<MetricSample>(nullRendered, "$").rendered);

    // Types are not converted: 2.5 is refused for the count crawled, and the text "3" for
    // rendered. Each pass spoils a fresh copy, so just one key is wrong at a time.
    for (const auto& [key, value] : std::vector<std::pair<std::string, json::Json>>{
             {"crawled", 2.5}, {"p50", "fast"}, {"pace", 3}, {"rendered", "3"}, {"t", nullptr}}) {
        auto broken = encoded;
        broken[key] = value;
        EXPECT_THROW(json::decode<MetricSample>(broken, "$"), json::DecodingError) << key;
    }

    auto infinite = measuredSample();
    // JSON has no number for infinity, so encoding throws and the figure is not silently changed.
    infinite.p99 = std::numeric_limits<double>::infinity();
    EXPECT_THROW(json::encodeText(infinite), json::EncodingError);
}

TEST(CrawlEventTest, CasesCarryTheirPayloads)
{
    const auto discovered =
        CrawlEvent::discovered("https://example.com/a", "https://example.com/", 1, DiscoverySource::link);
    // Asking for the wrong case gives a result that tests false, so this has to hold before the
    // payload is read through it.
    ASSERT_TRUE(discovered.as<CrawlEvent::Discovered>());
    EXPECT_EQ(discovered.as<CrawlEvent::Discovered>()->parent, "https://example.com/");
    EXPECT_FALSE(discovered.as<CrawlEvent::FetchStarted>());

    PageRecord page("https://example.com/a", 1);
    page.state = "done";
    page.status = 200;
    page.ttfb = 0.05;
    page.outbound = 9;
    const auto finished = CrawlEvent::fetchFinished(FetchedPage::of(page, 2));
    // Refers into finished, which therefore has to stay alive as a named object. The issue count
    // is the 2 passed to FetchedPage::of; the other figures come from the page.
    const auto& fetched = finished.as<CrawlEvent::FetchFinished>()->page;
    EXPECT_EQ(fetched.url, page.url);
    EXPECT_EQ(fetched.ttfb, 0.05);
    EXPECT_EQ(fetched.outbound, 9);
    EXPECT_EQ(fetched.issueCount, 2);

    EXPECT_EQ(CrawlEvent::stateChanged(CrawlState::paused).as<CrawlEvent::StateChanged>()->state, CrawlState::paused);
    EXPECT_EQ(CrawlEvent::preparing("Reading robots.txt").as<CrawlEvent::Preparing>()->text, "Reading robots.txt");
}

TEST(CrawlFinishingPhaseTest, EqualityComparesCountsOnlyForExternalLinks)
{
    using Phase = CrawlFinishingPhase;
    EXPECT_NE(Phase::checkingExternalLinks(3, 10), Phase::checkingExternalLinks(4, 10));
    EXPECT_EQ(Phase::checkingExternalLinks(3, 10), Phase::checkingExternalLinks(3, 10));
    EXPECT_EQ(Phase::checkingPages(), Phase::checkingPages());
    // The counts 1 and 2 do not matter for this kind. For external links they do: 3 of 10 and 4 of
    // 10 are different phases.
    EXPECT_EQ(Phase::checkingPages(), (Phase{Phase::Kind::checkingPages, 1, 2}));
    EXPECT_NE(Phase::checkingPages(), Phase::preparingReport());
}

TEST(DiscoverySourceTest, TextsRoundTrip)
{
    for (const auto source : allCases<DiscoverySource>()) {
        EXPECT_EQ(fromString<DiscoverySource>(toString(source)), source);
    }
    EXPECT_EQ(toString(DiscoverySource::sitemap), "sitemap");
    // A text that matches no source gives an empty result, not an exception.
    EXPECT_FALSE(fromString<DiscoverySource>("Seed"));
    EXPECT_FALSE(fromString<DiscoverySource>("redirect"));
}

} // namespace
} // namespace talvix
