/*
 * Lays out the headline cards of a comparison from figures that arrive already formatted as text.
 * CompareSummary builds one column per cell, and FindingsCard sets a large count beside its title
 * and detail. Both fill their widgets once in the constructor and keep pointers to the labels they
 * expose; a new comparison needs new cards.
 */
#include "TalvixApp/Screens/Compare/CompareSummary.h"

#include "TalvixApp/Screens/Common/Baseline.h"
#include "TalvixApp/Screens/Common/Boxes.h"
#include "TalvixApp/Screens/Common/ChangeColors.h"
#include "TalvixApp/Screens/Common/StyledText.h"
#include "TalvixApp/Studio/IconView.h"
#include "TalvixApp/Studio/Palette.h"

namespace talvix {

namespace {

StyledText* styled(QWidget* parent, double size, DynamicColor color, const std::string& value,
                   QFont::Weight weight = QFont::Normal)
{
    auto* label = new StyledText(size, color, parent);
    label->setWeight(weight);
    label->setText(QString::fromStdString(value));
    return label;
}

} // namespace

CompareSummary::CompareSummary(const std::vector<CompareFigures::Delta>& cells, QWidget* parent) : Card(parent, 16, 16)
{
    // rowWidget hands back the layout through this pointer, and the widget it returns goes into
    // the card.
    QHBoxLayout* row = nullptr;
    content()->addWidget(Boxes::rowWidget(this, 0, &row));
    for (const auto& cell : cells) {
        auto* column = new QWidget(this);
        auto* stack = Boxes::column(column, 3);
        stack->addWidget(styled(column, 11, Studio::ink3, cell.title, QFont::Medium));
        QHBoxLayout* values = nullptr;
        stack->addWidget(Boxes::rowWidget(column, 6, &values));
        // The sizes 15 and 24 are repeated in the onBaselineOf call below and must stay in step
        // with it, or the texts no longer share a baseline. The same holds for the 11 of the unit.
        auto* before = styled(column, 15, Studio::ink3, cell.before, QFont::Light);
        auto* arrow = new IconView(Icon::Name::forward, 11, column);
        arrow->setColor(Studio::ink3);
        auto* after = styled(column, 24, Studio::ink, cell.after, QFont::DemiBold);
        // The smaller texts sit on the large figure's baseline.
        values->addWidget(onBaselineOf(24, before, 15, column), 0, Qt::AlignBottom);
        values->addWidget(arrow, 0, Qt::AlignVCenter);
        values->addWidget(after, 0, Qt::AlignBottom);
        // A figure without a unit gets no label, which avoids an empty item and its spacing in the
        // row.
        if (!cell.unit.empty())
            values->addWidget(onBaselineOf(24, styled(column, 11, Studio::ink3, cell.unit), 11, column), 0,
                              Qt::AlignBottom);
        // Takes the leftover width, so the figures stay together at the left of their column.
        values->addStretch(1);
        auto* change = styled(column, 11, toneColor(cell.tone), cell.change, QFont::Medium);
        change->setMono(true);
        stack->addWidget(change);
        // Equal stretch factors share the card's width evenly among the columns.
        row->addWidget(column, 1, Qt::AlignVCenter);
        // Pushed once per cell, so changes()[i] belongs to cells[i].
        changes_.push_back(change);
    }
}

FindingsCard::FindingsCard(const CompareFigures::Findings& findings, QWidget* parent) : Card(parent, 14, 16)
{
    QHBoxLayout* row = nullptr;
    content()->addWidget(Boxes::rowWidget(this, 12, &row));
    count_ = styled(this, 26, toneColor(findings.tone), findings.count, QFont::DemiBold);
    row->addWidget(count_, 0, Qt::AlignVCenter);
    auto* words = new QWidget(this);
    auto* stack = Boxes::column(words, 2);
    stack->addWidget(styled(words, 13, Studio::ink, findings.title, QFont::DemiBold));
    auto* detail = styled(words, 11, Studio::ink3, findings.detail);
    // The detail wraps within the width left beside the count, since its column takes the row's
    // stretch.
    detail->setWrapping(true);
    stack->addWidget(detail);
    row->addWidget(words, 1, Qt::AlignVCenter);
}

} // namespace talvix
