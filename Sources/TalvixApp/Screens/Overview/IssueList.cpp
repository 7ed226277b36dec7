/*
 * Shows the issue groups as a scrolling column of rows, with one detail unfolded under the
 * selected row. setData is the entry point: it rebuilds the rows if the groups or their wholes
 * changed, then places the detail and hands it the loaded pages. A click changes only the model,
 * and the new selection comes back through a later setData. rows_ and groups_ run in parallel, so
 * an index into one must name the same issue in the other.
 */
#include "TalvixApp/Screens/Overview/IssueList.h"

#include <QScrollArea>
#include <QVBoxLayout>

#include "TalvixApp/Model/CrawlModel.h"
#include "TalvixApp/Screens/Common/Boxes.h"
#include "TalvixApp/Screens/Common/Counts.h"
#include "TalvixApp/Screens/Common/StyledText.h"
#include "TalvixApp/Screens/Overview/IssueDetail.h"
#include "TalvixApp/Screens/Overview/IssueRow.h"
#include "TalvixApp/Studio/IconView.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixCore/Screens/Overview/IssueListFigures.h"

namespace talvix {
namespace {

// The icon and both texts are children of the holder, so showing or hiding the holder acts on the
// whole message.
QWidget* emptyState(QWidget* parent)
{
    auto* holder = new QWidget(parent);
    auto* column = Boxes::column(holder, 8, {0, 40, 0, 40});
    auto* mark = new IconView(Icon::Name::passed, 28, holder);
    mark->setColor(Studio::ok);
    column->addWidget(mark, 0, Qt::AlignHCenter);
    auto* title = new StyledText(14, Studio::ink, holder);
    title->setWeight(QFont::DemiBold);
    title->setText(QStringLiteral("No issues found"));
    column->addWidget(title, 0, Qt::AlignHCenter);
    auto* line = new StyledText(12.5, Studio::ink2, holder);
    line->setText(QStringLiteral("Every check passed on the pages Kelmar crawled."));
    column->addWidget(line, 0, Qt::AlignHCenter);
    return holder;
}

} // namespace

IssueList::IssueList(CrawlModel& model, bool advanced, QWidget* parent)
    : Card(parent, 0, 16), model_(model), advanced_(advanced)
{
    content()->setContentsMargins(8, 14, 8, 8);
    content()->setSpacing(0);

    QHBoxLayout* header = nullptr;
    auto* top = Boxes::rowWidget(this, 8, &header);
    header->setContentsMargins(10, 0, 10, 8);
    auto* title = new StyledText(14, Studio::ink, top);
    title->setWeight(QFont::DemiBold);
    title->setText(QStringLiteral("Issues to look at"));
    header->addWidget(title, 0, Qt::AlignBaseline);
    header->addStretch(1);
    auto* order = new StyledText(11.5, Studio::ink3, top);
    order->setText(QStringLiteral("severity, then pages affected"));
    header->addWidget(order, 0, Qt::AlignBaseline);
    content()->addWidget(top);

    empty_ = emptyState(this);
    empty_->hide();
    content()->addWidget(empty_);

    scroll_ = new QScrollArea(this);
    scroll_->setFrameShape(QFrame::NoFrame);
    // The list follows the viewport's width, which is why no horizontal scroll bar is needed; rows
    // shorten their text instead.
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->viewport()->setAutoFillBackground(false);
    list_ = new QWidget;
    list_->setAutoFillBackground(false);
    auto* rows = Boxes::column(list_, 2);
    // The trailing stretch keeps the rows at the top. It must stay the last item, since
    // rebuildRows inserts at count() - 1, just before it.
    rows->addStretch(1);
    scroll_->setWidget(list_);
    // The scroll area would fill the list with the window colour; the card shows through instead.
    list_->setAutoFillBackground(false);
    content()->addWidget(scroll_, 1);
}

// Tests the label's own hidden state relative to the card, so it also works while the card is not
// on screen.
bool IssueList::showsEmptyState() const
{
    return empty_->isVisibleTo(this);
}

// The order matters: placeDetail compares against selected_ and indexes rows_, both of which
// rebuildRows may have just reset.
void IssueList::setData(const Data& data)
{
    if (data.groups != groups_ || data.wholes != wholes_) rebuildRows(data);
    placeDetail(data);
}

// Drops the detail and the remembered selection along with the rows. With selected_ empty,
// placeDetail sees any selection in the data as new and unfolds it again under the fresh row.
void IssueList::rebuildRows(const Data& data)
{
    delete detail_;
    detail_ = nullptr;
    selected_.reset();
    for (IssueRow* row : rows_)
        delete row;
    rows_.clear();
    groups_ = data.groups;
    wholes_ = data.wholes;
    // The heading is a child of the holder and goes with it, so both pointers are cleared. The
    // null heading is also what lets the loop below create a new one.
    delete noticesHolder_;
    noticesHolder_ = nullptr;
    noticesHeading_ = nullptr;
    empty_->setVisible(!IssueListFigures::hasIssues(groups_));
    auto* layout = static_cast<QVBoxLayout*>(list_->layout());
    // The figures must match groups_ in order and length, because placeDetail looks up
    // groups_[index] for rows_[index].
    const auto figures = IssueListFigures::rows(groups_, wholes_, groupingLocale());
    for (const auto& figure : figures) {
        // The heading is made once, before the first hollow row, so hollow rows have to come after
        // all the others.
        if (figure.hollow && !noticesHeading_) {
            // The notices follow the issues under their own heading: they are not among them.
            auto* holder = new QWidget(list_);
            auto* column = Boxes::column(holder, 0, {10, 12, 10, 2});
            noticesHeading_ = new StyledText(11, Studio::ink3, holder);
            noticesHeading_->setWeight(QFont::Medium);
            noticesHeading_->setText(QString::fromUtf8(IssueListFigures::noticesHeading));
            column->addWidget(noticesHeading_);
            noticesHolder_ = holder;
            layout->insertWidget(layout->count() - 1, holder);
        }
        auto* row = new IssueRow(figure, advanced_, list_);
        // The selection is the model's; the row only asks for it, and redraws when it changes.
        connect(row, &QAbstractButton::clicked, this, [this, type = figure.type] {
            // Clicking the row that is already selected asks for no selection, which closes the
            // detail. The type is captured by copy, as figure lives only as long as this
            // function's list.
            model_.selectIssue(selected_ == type ? std::nullopt : std::optional<std::string>(type));
        });
        // With two rows in place the layout holds three items, so the new row goes in at index 2,
        // ahead of the stretch.
        layout->insertWidget(layout->count() - 1, row);
        rows_.push_back(row);
    }
}

// Moves the detail only when the selection differs from the one last placed. A selected type that
// matches no group leaves the list without a detail.
void IssueList::placeDetail(const Data& data)
{
    if (data.selected != selected_) {
        delete detail_;
        detail_ = nullptr;
        selected_ = data.selected;
        for (std::size_t index = 0; index < rows_.size(); ++index) {
            const bool chosen = selected_ && groups_[index].type == *selected_;
            // Runs for every row, so the previously selected one is cleared in the same pass.
            rows_[index]->setSelected(chosen);
            if (!chosen) continue;
            detail_ = new IssueDetail(model_, groups_[index], advanced_, list_);
            auto* layout = static_cast<QVBoxLayout*>(list_->layout());
            // The row's place is looked up because the notices heading takes a layout slot too.
            // With two issues, the heading and one notice, the notice is rows_[2] but sits at
            // layout index 3, so its detail goes in at 4.
            layout->insertWidget(layout->indexOf(rows_[index]) + 1, detail_);
            // A child created under a parent already on screen starts hidden; if the list is not
            // visible yet, the detail appears together with it.
            if (list_->isVisible()) detail_->show();
        }
    }
    // Runs even when the selection is unchanged, since the pages may arrive in a later update than
    // the selection.
    if (detail_) detail_->setPages(data.selectedPages);
}

} // namespace talvix
