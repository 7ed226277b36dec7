/*
 * Decides from the crawl's state, its closing phase, the detail and the presence of notes what the
 * live screen shows, without touching a widget. A closing phase outranks the state in the choice
 * of cards.
 */
#include "TalvixApp/Screens/LiveCrawl/LiveLayout.h"

#include <algorithm>

namespace talvix {

bool LiveLayout::active() const
{
    return state == CrawlState::running || state == CrawlState::paused;
}

bool LiveLayout::ended() const
{
    return state == CrawlState::stopped || state == CrawlState::completed || state == CrawlState::interrupted ||
           state == CrawlState::failed;
}

std::vector<LiveLayout::Card> LiveLayout::rail() const
{
    std::vector<Card> cards;
    if (finishing) {
        cards.push_back(Card::finishing);
    } else if (ended()) {
        cards.push_back(Card::handoff);
    } else {
        cards.push_back(Card::progress);
        cards.push_back(Card::speed);
    }
    if (advanced()) {
        cards.push_back(Card::timing);
        if (!finishing) cards.push_back(Card::queue);
        cards.push_back(Card::setup);
    } else {
        cards.push_back(Card::basicNumbers);
        cards.push_back(Card::foundSoFar);
    }
    return cards;
}

bool LiveLayout::showsNotes() const
{
    return !finishing && (active() || hasNotes);
}

bool LiveLayout::notesInRail(int columnHeight, const std::vector<int>& cardHeights, int notesHeight) const
{
    if (!showsNotes()) return false;
    const std::size_t shown = std::min(cardHeights.size(), firstGroupSize() + 1);
    // In basic detail with cards of 200, 150 and 100 and notes of 60, this starts at 4 + 12 + 60 =
    // 76 and ends at 76 + 200 + 164 + 114 = 554. A column of 554 keeps the notes below; one of 553
    // takes them into the rail.
    int needed = railPadding + notesSpacing + notesHeight;
    for (std::size_t index = 0; index < shown; ++index)
        needed += cardHeights[index] + (index > 0 ? railSpacing() : 0);
    return needed > columnHeight;
}

bool LiveLayout::showsPauseResume() const
{
    return active() && !finishing;
}

bool LiveLayout::showsStop() const
{
    // Unlike pausing, stopping stays possible during the closing checks, until the report is being
    // prepared.
    return active() && (!finishing || finishing->kind != CrawlFinishingPhase::Kind::preparingReport);
}

} // namespace talvix
