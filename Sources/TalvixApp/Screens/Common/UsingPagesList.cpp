/*
 * Rebuilds a column of labels from scratch on each call to show: a heading, one line per path,
 * then the count of the rest if there is one. The texts are also kept in lines_, without the
 * heading.
 */
#include "TalvixApp/Screens/Common/UsingPagesList.h"

#include <QVBoxLayout>

#include "TalvixApp/Screens/Common/Boxes.h"
#include "TalvixApp/Screens/Common/Counts.h"
#include "TalvixApp/Screens/Common/StyledText.h"
#include "TalvixApp/Studio/QtText.h"
#include "TalvixCore/Screens/Pages/PageCells.h"

namespace talvix {

UsingPagesList::UsingPagesList(QWidget* parent) : QWidget(parent)
{
    column_ = Boxes::column(this, 4);
    setVisible(false);
}

void UsingPagesList::show(const QString& heading, const std::optional<CrawlStore::ReferringPages>& pages)
{
    // Deleting a layout item does not delete its widget, so both are deleted. takeAt returns null
    // once the column is empty, which ends the loop.
    while (QLayoutItem* item = column_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    lines_.clear();
    // Pages not read yet and an empty list are treated alike: old lines are already cleared, and
    // the widget hides.
    const bool listed = pages && !pages->urls.empty();
    setVisible(listed);
    if (!listed) return;
    const auto list = PageCells::usingPages(pages->urls, pages->total, groupingLocale());
    auto* title = new StyledText(11, Studio::ink3, this);
    title->setWeight(QFont::Medium);
    title->setText(heading);
    column_->addWidget(title);
    for (const auto& path : list.paths) {
        auto* line = new StyledText(11.5, Studio::ink2, this);
        line->setMono(true);
        line->setElideMode(Qt::ElideMiddle);
        line->setText(qtText(path));
        column_->addWidget(line);
        lines_.push_back(qtText(path));
    }
    if (list.more) {
        auto* more = new StyledText(12, Studio::ink3, this);
        more->setText(qtText(*list.more));
        column_->addWidget(more);
        lines_.push_back(qtText(*list.more));
    }
}

} // namespace talvix
