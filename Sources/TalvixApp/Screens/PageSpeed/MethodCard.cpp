/*
 * Turns the method texts for a result into a column of labels, the first styled as the title and
 * the rest as body text, and keeps the same strings for paragraphs().
 */
#include "TalvixApp/Screens/PageSpeed/MethodCard.h"

#include "TalvixApp/Screens/PageSpeed/SpeedTextStyles.h"
#include "TalvixApp/Studio/QtText.h"

#include "TalvixCore/Analysis/Speed/SpeedScreenTexts.h"

#include <QVBoxLayout>

namespace talvix {

MethodCard::MethodCard(const SpeedResult& result, QWidget* parent) : Card(parent, 16, 16)
{
    auto* column = content();
    column->setSpacing(8);
    const auto texts = SpeedScreenTexts::method(result);
    for (std::size_t index = 0; index < texts.size(); ++index) {
        paragraphs_.push_back(qtText(texts[index]));
        auto* paragraph = index == 0 ? SpeedTextStyles::sectionTitle(paragraphs_.back(), this)
                                     : SpeedTextStyles::body(paragraphs_.back(), this);
        // No label grows past this width, however wide the card is.
        paragraph->setMaximumWidth(780);
        column->addWidget(paragraph);
    }
}

} // namespace talvix
