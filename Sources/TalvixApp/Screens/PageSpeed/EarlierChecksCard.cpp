/*
 * Builds a fixed list of clickable rows from saved speed checks, all in the constructor. Each
 * result is copied into shown_, and rows_ and shown_ use the same index, so a click hands the
 * stored copy to the open callback even if the caller's list is gone by then.
 */
#include "TalvixApp/Screens/PageSpeed/EarlierChecksCard.h"

#include "TalvixApp/Model/GroupingLocale.h"
#include "TalvixApp/Screens/Common/StyledText.h"
#include "TalvixApp/Screens/PageSpeed/RowButton.h"
#include "TalvixApp/Screens/PageSpeed/SpeedColors.h"
#include "TalvixApp/Screens/PageSpeed/SpeedTextStyles.h"
#include "TalvixApp/Studio/QtText.h"

#include "TalvixCore/Analysis/Speed/SpeedScreenTexts.h"
#include "TalvixCore/Foundation/Formatting/Formatters.h"

#include <QHBoxLayout>
#include <QLocale>
#include <QVBoxLayout>

#include <algorithm>

namespace talvix {

EarlierChecksCard::EarlierChecksCard(const std::vector<const SpeedResult*>& others,
                                     std::function<void(const SpeedResult&)> open, QWidget* parent)
    : Card(parent, 16, 16)
{
    namespace T = SpeedScreenTexts;
    auto* column = content();
    column->setSpacing(0);
    column->addWidget(SpeedTextStyles::sectionTitle(qtText(T::earlierTitle), this));
    column->addSpacing(8);
    // A list shorter than the limit gives one row for each check. The pointers up to this count
    // are dereferenced and must not be null.
    const std::size_t count = std::min(others.size(), T::earlierRows);
    shown_.reserve(count);
    const std::string localeName = QLocale().name().toStdString();
    for (std::size_t index = 0; index < count; ++index) {
        shown_.push_back(*others[index]);
        const SpeedResult& result = shown_.back();
        auto* row = new RowButton(this);
        row->setFixedHeight(32);
        row->row()->setSpacing(14);
        auto* score = new StyledText(13, SpeedColors::score(result.score), row);
        score->setMono(true);
        score->setWeight(QFont::DemiBold);
        score->setAlignment(Qt::AlignRight);
        score->setText(QString::number(result.score));
        score->setFixedWidth(28);
        row->add(score);
        auto* path = new StyledText(12, Studio::ink, row);
        path->setMono(true);
        // The path has no say in the layout's widths and takes what the other columns leave; a
        // long one loses its middle, keeping its start and end.
        path->setElideMode(Qt::ElideMiddle);
        path->setText(QString::fromStdString(Studio::path(result.url)));
        path->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        row->add(path, 1);
        row->add(SpeedTextStyles::note(qtText(T::earlierMain(result, groupingLocale())), row));
        auto* device = new StyledText(11.5, Studio::ink2, row);
        device->setText(qtText(title(result.device)));
        device->setFixedWidth(52);
        row->add(device);
        row->add(SpeedTextStyles::note(qtText(T::dateText(result.date, localeName)), row));
        row->setAccessibleName(QString::number(result.score) + QStringLiteral(", ") + path->text());
        const std::size_t at = index;
        // The row's index is captured and the copy looked up on the click, as result is a
        // reference local to this pass. The callback is copied because the parameter ends with the
        // constructor.
        connect(row, &QAbstractButton::clicked, this, [this, open, at] { open(shown_[at]); });
        rows_.push_back(row);
        column->addWidget(row);
    }
}

} // namespace talvix
