#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "TalvixCore/Foundation/Records/CrawlFinishingPhase.h"
#include "TalvixCore/Foundation/Records/CrawlState.h"
#include "TalvixCore/Foundation/Records/DiscoverySource.h"
#include "TalvixCore/Foundation/Records/FetchedPage.h"
#include "TalvixCore/Foundation/Records/MetricSample.h"

namespace talvix {

// What a running crawl reports to its subscribers. Read it by its case:
//
//     if (const auto* found = event.as<CrawlEvent::Discovered>()) ...
//     std::visit(handler, event.value);
struct CrawlEvent {
    // An address the crawl did not know yet was queued. `parent` is absent for start addresses
    // and sitemap entries.
    struct Discovered {
        std::string url;
        std::optional<std::string> parent;
        int depth = 0;
        DiscoverySource source = DiscoverySource::link;
        bool operator==(const Discovered&) const = default;
    };
    // A worker began fetching the address; once per address, not per redirect hop. `file` as in
    // the fetched page.
    struct FetchStarted {
        std::string url;
        bool file = false;
        bool operator==(const FetchStarted&) const = default;
    };
    // A fetch and its page processing ended, and the page was saved.
    struct FetchFinished {
        FetchedPage page;
        // The save's sequence number in the store (`CrawlStore::SavedPage::sequence`), which tells
        // a reader of the store's fetch log whether its figures already hold this fetch; 0 when
        // not known.
        std::uint64_t saved = 0;
        bool operator==(const FetchFinished&) const = default;
    };
    struct Sample {
        MetricSample sample;
        bool operator==(const Sample&) const = default;
    };
    // The crawl entered, or progressed in, a finishing phase.
    struct Finishing {
        std::string sessionID;
        CrawlFinishingPhase phase;
        bool operator==(const Finishing&) const = default;
    };
    struct StateChanged {
        CrawlState state = CrawlState::ready;
        // Why the crawl failed, with the state `failed`; also when the session could not keep it.
        std::optional<std::string> failure;
        bool operator==(const StateChanged&) const = default;
    };
    // A preparation step begins (reading robots.txt, a sitemap, ...).
    struct Preparing {
        std::string text;
        bool operator==(const Preparing&) const = default;
    };

    using Value = std::variant<Discovered, FetchStarted, FetchFinished, Sample, Finishing, StateChanged, Preparing>;
    Value value;

    static CrawlEvent discovered(std::string url, std::optional<std::string> parent, int depth, DiscoverySource source)
    {
        return {Discovered{std::move(url), std::move(parent), depth, source}};
    }
    static CrawlEvent fetchStarted(std::string url, bool file = false) { return {FetchStarted{std::move(url), file}}; }
    static CrawlEvent fetchFinished(FetchedPage page, std::uint64_t saved = 0)
    {
        return {FetchFinished{std::move(page), saved}};
    }
    static CrawlEvent sample(MetricSample sample) { return {Sample{std::move(sample)}}; }
    static CrawlEvent finishing(std::string sessionID, CrawlFinishingPhase phase)
    {
        return {Finishing{std::move(sessionID), phase}};
    }
    static CrawlEvent stateChanged(CrawlState state, std::optional<std::string> failure = std::nullopt)
    {
        return {StateChanged{state, std::move(failure)}};
    }
    static CrawlEvent preparing(std::string text) { return {Preparing{std::move(text)}}; }

    // The payload when the event is of case `Case`, else null.
    template <typename Case> const Case* as() const { return std::get_if<Case>(&value); }

    bool operator==(const CrawlEvent&) const = default;
};

} // namespace talvix
