/*
 * Lists the leading issue groups of a crawl, or a note while there are none. setData() has rows()
 * pick the groups, compares them with those on show and rebuilds the lines when they differ. The
 * list and the note are shown in turn, so one of them stands in the card at a time.
 */
#include "TalvixApp/Screens/LiveCrawl/FoundSoFar.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "TalvixApp/Screens/Common/Boxes.h"
#include "TalvixApp/Screens/Common/Counts.h"
#include "TalvixApp/Screens/Common/Dot.h"
#include "TalvixApp/Screens/Common/StyledText.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/Theme.h"
#include "TalvixCore/Foundation/Formatting/FindingCountText.h"

namespace talvix {
namespace {

// Any severity other than the two named falls back to the info colour.
DynamicColor severityColor(const std::string& severity)
{
    if (severity == "critical") return Studio::critical;
    if (severity == "warning") return Studio::warning;
    return Studio::info;
}

// One issue group: its severity dot, its type, and how many pages have it, over a hairline
// unless it is the last.
class GroupLine : public QWidget {
public:
    GroupLine(const IssueGroup& group, bool separated, QWidget* parent) : QWidget(parent), separated_(separated)
    {
        auto* layout = Boxes::row(this, 10, {0, 8, 0, 8});
        layout->addWidget(new Dot(8, severityColor(group.severity), this), 0, Qt::AlignVCenter);
        auto* type = new StyledText(12.5, Studio::ink, this);
        type->setText(QString::fromStdString(group.type));
        // The Ignored policy drops the text's own width from the layout, so a long type name
        // cannot widen the card; with its stretch of 1 it takes the space the count and unit
        // leave.
        type->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        layout->addWidget(type, 1, Qt::AlignVCenter);
        auto* count = new StyledText(12, Studio::ink, this);
        count->setMono(true);
        count->setWeight(QFont::Medium);
        // A group without a figure keeps an empty count label, and its unit text stands alone.
        if (FindingCountText::hasFigure(group)) count->setText(groupedCount(group.count));
        layout->addWidget(count, 0, Qt::AlignVCenter);
        auto* pages = new StyledText(11, Studio::ink3, this);
        pages->setText(QString::fromStdString(FindingCountText::unit(group)));
        layout->addWidget(pages, 0, Qt::AlignVCenter);
        setAccessibleName(type->text() + QStringLiteral(", ") + count->text() + QStringLiteral(" ") + pages->text());
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (!separated_) return;
        QPainter painter(this);
        painter.fillRect(QRectF(0, height() - 1, width(), 1), Studio::line.resolve(Theme::appearanceOf(this)));
    }

private:
    bool separated_;
};

} // namespace

FoundSoFar::FoundSoFar(QWidget* parent) : Card(parent, 16, 16)
{
    setTitle(QStringLiteral("Found so far"));
    list_ = new QWidget(this);
    Boxes::column(list_, 0);
    content()->addWidget(list_);
    empty_ = new StyledText(12.5, Studio::ink3, this);
    empty_->setWrapping(true);
    empty_->setText(QStringLiteral("Nothing yet. Issues appear here as pages are checked."));
    content()->addWidget(empty_);
    setData({});
}

// Keeps the incoming order and stops at the limit, so the result is the leading groups only if the
// input is already sorted. Critical, warning, info, warning gives three rows: the notice is
// skipped and uses up no place.
std::vector<IssueGroup> FoundSoFar::rows(const std::vector<IssueGroup>& groups)
{
    std::vector<IssueGroup> kept;
    for (const IssueGroup& group : groups) {
        if (group.severity == "info") continue;
        kept.push_back(group);
        if (kept.size() == shownRows) break;
    }
    return kept;
}

void FoundSoFar::setData(const std::vector<IssueGroup>& groups)
{
    std::vector<IssueGroup> next = rows(groups);
    // The constructor's first call has an empty list on both sides; without built_ it would return
    // here and never set which of the list and the note is visible.
    if (built_ && next == shown_) return;
    built_ = true;
    shown_ = std::move(next);
    // findChildren returns a list of its own, so deleting the widgets does not disturb the loop.
    for (QWidget* line : list_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        delete line;
    // The flag draws a hairline under a line that has another below it: with three groups, the
    // first two get one.
    for (std::size_t index = 0; index < shown_.size(); ++index)
        list_->layout()->addWidget(new GroupLine(shown_[index], index + 1 < shown_.size(), list_));
    list_->setVisible(!shown_.empty());
    empty_->setVisible(shown_.empty());
}

bool FoundSoFar::showsEmptyNote() const
{
    return empty_->isVisibleTo(this);
}

} // namespace talvix
