#pragma once

#include <optional>
#include <vector>

#include "TalvixApp/Model/Detail.h"
#include "TalvixCore/Foundation/Records/CrawlFinishingPhase.h"
#include "TalvixCore/Foundation/Records/CrawlState.h"

namespace talvix {

// Which card stands where on the live screen, and which controls are offered, in every crawl state
// and level of detail.
struct LiveLayout {
    enum class Card { progress, speed, finishing, handoff, timing, queue, setup, basicNumbers, foundSoFar };

    // The open crawl's state; none without an open crawl.
    std::optional<CrawlState> state;
    std::optional<CrawlFinishingPhase> finishing;
    Detail detail = Detail::basic;
    bool hasNotes = false;

    bool active() const;
    bool ended() const;
    bool advanced() const { return detail == Detail::advanced; }

    // The rail's cards, top to bottom.
    std::vector<Card> rail() const;
    bool showsNotes() const;
    bool showsRequestLog() const { return advanced(); }
    bool showsPauseResume() const;
    bool showsStop() const;
    // The map is live while the crawl runs and before its closing checks.
    bool mapLive() const { return active() && !finishing; }

    // The cards of the rail's first group (progress and speed, or the finishing or hand-off card).
    std::size_t firstGroupSize() const { return finishing || ended() ? 1 : 2; }
    // Whether the notes go into the rail, after its first group, rather than below it: when the
    // right column of `columnHeight` cannot show the first group and the card after it whole above
    // notes of `notesHeight`, so that the notes never sit over a card cut short under them.
    // `cardHeights` are the rail's cards, top to bottom.
    bool notesInRail(int columnHeight, const std::vector<int>& cardHeights, int notesHeight) const;

    // Room above and below the rail's cards, and between the rail and the notes below it.
    static constexpr int railPadding = 4;
    static constexpr int notesSpacing = 12;

    int railWidth() const { return advanced() ? 316 : 300; }
    int bodySpacing() const { return advanced() ? 12 : 14; }
    int railSpacing() const { return advanced() ? 10 : 14; }

    bool operator==(const LiveLayout&) const = default;
};

} // namespace talvix
