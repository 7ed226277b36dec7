/*
 * Builds the whole list once, in the constructor: a header with the count, a note, then the
 * suggestion cards. A click is only passed on through toggle and changes nothing in this class;
 * setOpen later brings the cards in line with the set it is given.
 */
#include "TalvixApp/Screens/PageSpeed/FixesCard.h"

#include "TalvixApp/Screens/Common/Boxes.h"
#include "TalvixApp/Screens/PageSpeed/SpeedTextStyles.h"
#include "TalvixApp/Screens/PageSpeed/SuggestionCard.h"
#include "TalvixApp/Studio/QtText.h"

#include "TalvixCore/Analysis/Speed/SpeedScreenTexts.h"

#include <QVBoxLayout>

namespace talvix {

FixesCard::FixesCard(const SpeedResult& result, const std::set<std::string>& open,
                     std::function<void(std::string)> toggle, const std::locale& locale, QWidget* parent)
    : Card(parent, 16, 16)
{
    namespace T = SpeedScreenTexts;
    auto* column = content();
    column->setSpacing(0);
    auto* header = new QWidget(this);
    auto* row = Boxes::row(header, 8);
    row->addWidget(SpeedTextStyles::sectionTitle(qtText(T::fixesTitle), header), 0, Qt::AlignBaseline);
    row->addStretch(1);
    count_ = qtText(T::suggestionCount(result.suggestions.size(), locale));
    // An empty count text gets no label, so the header then holds the title alone.
    if (!count_.isEmpty()) row->addWidget(SpeedTextStyles::note(count_, header), 0, Qt::AlignBottom);
    column->addWidget(header);
    column->addSpacing(2);
    note_ = qtText(T::fixesNote(result.suggestions));
    column->addWidget(SpeedTextStyles::note(note_, this, true));
    if (!result.suggestions.empty()) column->addSpacing(8);
    for (const auto& suggestion : result.suggestions) {
        auto* card = new SuggestionCard(T::shownSuggestion(suggestion, locale), result.slowed,
                                        open.count(suggestion.id) > 0, this);
        // Each connection keeps its own copy of toggle, since the constructor's parameter is gone
        // by the time a click comes.
        connect(card, &SuggestionCard::toggled, this, [toggle](const std::string& id) { toggle(id); });
        cards_.push_back(card);
        column->addWidget(card);
    }
}

void FixesCard::setOpen(const std::set<std::string>& open)
{
    // A card whose id is missing from the set is closed, and an id without a card is ignored.
    for (auto* card : cards_)
        card->setOpen(open.count(card->id()) > 0);
}

} // namespace talvix
