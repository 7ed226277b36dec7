#include "TalvixApp/Screens/LiveCrawl/LiveLayout.h"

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

bool LiveLayout::showsPauseResume() const
{
    return active() && !finishing;
}

bool LiveLayout::showsStop() const
{
    return active() && (!finishing || finishing->kind != CrawlFinishingPhase::Kind::preparingReport);
}

} // namespace talvix
