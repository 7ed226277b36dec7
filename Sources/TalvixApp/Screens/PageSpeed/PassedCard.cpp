/*
 * Fills a card once, in the constructor, from a result's passed checks: a header with the count,
 * then a grid of two columns with a tick and a text in each cell. Nothing is kept for later but
 * the count text, so another result needs another card.
 */
#include "TalvixApp/Screens/PageSpeed/PassedCard.h"

#include "TalvixApp/Screens/Common/Boxes.h"
#include "TalvixApp/Screens/PageSpeed/SpeedTextStyles.h"
#include "TalvixApp/Studio/IconView.h"
#include "TalvixApp/Studio/QtText.h"

#include "TalvixCore/Analysis/Speed/SpeedScreenTexts.h"

#include <QGridLayout>
#include <QVBoxLayout>

namespace talvix {

PassedCard::PassedCard(const SpeedResult& result, const std::locale& locale, QWidget* parent) : Card(parent, 16, 16)
{
    namespace T = SpeedScreenTexts;
    auto* column = content();
    column->setSpacing(0);
    auto* header = new QWidget(this);
    auto* row = Boxes::row(header, 8);
    row->addWidget(SpeedTextStyles::sectionTitle(qtText(T::passedTitle), header), 0, Qt::AlignBaseline);
    row->addStretch(1);
    count_ = qtText(T::passedCount(result.passed.size(), locale));
    row->addWidget(SpeedTextStyles::note(count_, header), 0, Qt::AlignBottom);
    column->addWidget(header);
    column->addSpacing(10);

    auto* grid = new QWidget(this);
    auto* cells = new QGridLayout(grid);
    cells->setContentsMargins(0, 0, 0, 0);
    cells->setHorizontalSpacing(20);
    cells->setVerticalSpacing(8);
    // Equal stretch lets both columns share the spare width evenly.
    cells->setColumnStretch(0, 1);
    cells->setColumnStretch(1, 1);
    for (std::size_t index = 0; index < result.passed.size(); ++index) {
        auto* entry = new QWidget(grid);
        auto* line = Boxes::row(entry, 8);
        auto* tick = new IconView(Icon::Name::tick, 13, entry);
        tick->setColor(Studio::ok);
        // Held at the top, the tick stays beside the first line when a text takes several.
        line->addWidget(tick, 0, Qt::AlignTop);
        line->addWidget(SpeedTextStyles::body(qtText(T::shownPassed(result.passed[index], locale)), entry), 1,
                        Qt::AlignTop);
        // Fills row by row: five entries land at (0,0), (0,1), (1,0), (1,1) and (2,0), and the
        // last right-hand cell stays empty.
        cells->addWidget(entry, static_cast<int>(index / 2), static_cast<int>(index % 2), Qt::AlignTop);
    }
    column->addWidget(grid);
}

} // namespace talvix
