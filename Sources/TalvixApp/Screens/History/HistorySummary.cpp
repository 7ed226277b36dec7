/*
 * Builds one column of label, value and change line for each figure and sets the columns in a
 * single row, all in the constructor; nothing is updated later, so new figures need a new card.
 */
#include "TalvixApp/Screens/History/HistorySummary.h"

#include "TalvixApp/Screens/Common/Boxes.h"
#include "TalvixApp/Screens/Common/ChangeColors.h"
#include "TalvixApp/Screens/Common/StyledText.h"
#include "TalvixApp/Studio/Palette.h"

namespace talvix {

HistorySummary::HistorySummary(const std::vector<HistoryFigures::Figure>& figures, QWidget* parent)
    : Card(parent, 16, 16)
{
    QHBoxLayout* row = nullptr;
    content()->addWidget(Boxes::rowWidget(this, 0, &row));
    for (const auto& figure : figures) {
        auto* column = new QWidget(this);
        auto* stack = Boxes::column(column, 3);
        auto* label = new StyledText(11, Studio::ink3, column);
        label->setWeight(QFont::Medium);
        label->setText(QString::fromStdString(figure.label));
        auto* value = new StyledText(24, Studio::ink, column);
        value->setText(QString::fromStdString(figure.value));
        auto* change = new StyledText(11, toneColor(figure.change.tone), column);
        change->setText(QString::fromStdString(figure.change.text));
        stack->addWidget(label);
        stack->addWidget(value);
        stack->addWidget(change);
        // The same stretch for each column shares out the card's width evenly.
        row->addWidget(column, 1, Qt::AlignVCenter);
        // Kept in the order of `figures`; the column owns the widget, and this pointer only gives
        // access to it.
        changes_.push_back(change);
    }
}

} // namespace talvix
