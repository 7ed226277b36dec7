/*
 * Builds the whole list once, in the constructor: the heading, then a card for each session in the
 * order given, with the cards' signals passed straight on as the list's own. No card is updated
 * later, so a change in the sessions or in the active crawl needs a new list.
 */
#include "TalvixApp/Screens/NewCrawl/RecentCrawlList.h"

#include "TalvixApp/Screens/Common/Boxes.h"
#include "TalvixApp/Screens/Common/StyledText.h"
#include "TalvixApp/Screens/NewCrawl/RecentCrawlCard.h"
#include "TalvixApp/Studio/Palette.h"

namespace talvix {

RecentCrawlList::RecentCrawlList(const std::vector<CrawlSession>& sessions, const std::optional<std::string>& active,
                                 QWidget* parent)
    : QWidget(parent)
{
    auto* column = Boxes::column(this, 8);
    auto* heading = new StyledText(11, Studio::ink3, this);
    heading->setWeight(QFont::DemiBold);
    heading->setText(QStringLiteral("RECENT"));
    heading->setContentsMargins(4, 0, 0, 0);
    column->addWidget(heading);
    for (const auto& session : sessions) {
        // With another crawl active, a card gets false and then true; with none, false twice.
        auto* card = new RecentCrawlCard(session, active && *active == session.id, active.has_value(), this);
        connect(card, &RecentCrawlCard::openRequested, this, &RecentCrawlList::openRequested);
        connect(card, &RecentCrawlCard::deleteRequested, this, &RecentCrawlList::deleteRequested);
        connect(card, &RecentCrawlCard::crawlAgainRequested, this, &RecentCrawlList::crawlAgainRequested);
        column->addWidget(card);
        cards_.push_back(card);
    }
}

} // namespace talvix
