/*
 * Builds what unfolds under a selected issue: an explanation, a short run of affected-page rows
 * and a link to all the pages. IssueDetail starts with the explanation and rows hidden, and
 * setPages fills them once matching pages arrive, replacing the old rows only when the filtered
 * list differs. Clicks go through OverviewDrills to the model, and CrawlFigures::listsPages
 * decides both whether the link shows and whether rows are clickable. Each row measures its own
 * texts at paint time, so a resize needs no extra bookkeeping.
 */
#include "TalvixApp/Screens/Overview/IssueDetail.h"

#include <algorithm>
#include <cmath>

#include <QPainter>

#include "TalvixApp/Model/GroupingLocale.h"
#include "TalvixApp/Screens/Common/Boxes.h"
#include "TalvixApp/Screens/Common/Counts.h"
#include "TalvixApp/Screens/Common/PlainToolTip.h"
#include "TalvixApp/Screens/Common/StyledText.h"
#include "TalvixApp/Screens/Common/TextLink.h"
#include "TalvixApp/Screens/Overview/OverviewDrills.h"
#include "TalvixApp/Studio/Fonts.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/TextFitting.h"
#include "TalvixApp/Studio/Theme.h"
#include "TalvixCore/Foundation/Formatting/Formatters.h"
#include "TalvixCore/Foundation/Formatting/GroupedCounts.h"
#include "TalvixCore/Foundation/Records/CrawlFigures.h"
#include "TalvixCore/Screens/Overview/IssueListFigures.h"

namespace talvix {
namespace {

// Shared by the column's left margin and the line drawn in paintEvent, so the line starts where
// the text does.
constexpr int leadingInset = 32;
// The evidence keeps this much of the row before the address gives way to it.
constexpr double leastEvidence = 160;
constexpr double evidenceGap = 8;

// rooms(), the shortening and the painting all take their font from these two helpers. A size
// changed in only one of those places would measure text differently from how it is drawn.
QFont pathFont(const QWidget* widget) { return Studio::monoFont(11.5, QFont::Normal, widget); }
QFont evidenceFont(const QWidget* widget) { return Studio::monoFont(11, QFont::Normal, widget); }

} // namespace

// evidence_ holds the form trimmed by besidePage for showing next to the address, while the
// tooltip uses the issue's full evidence. Outside advanced detail, or with empty evidence, the
// tooltip is the address alone.
AffectedPageRow::AffectedPageRow(const SEOIssue& issue, bool advanced, QWidget* parent)
    : QAbstractButton(parent), url_(issue.url), path_(QString::fromStdString(Studio::path(issue.url))),
      evidence_(QString::fromStdString(
          groupedCounts(issue.type, IssueListFigures::besidePage(issue.type, issue.evidence, issue.url), groupingLocale()))),
      pageText_(IssueListFigures::evidenceIsPageText(issue.type)), advanced_(advanced)
{
    // The row shows only what fits; the whole address and what was found wait under the pointer.
    setToolTip(plainToolTip(QString::fromStdString(issue.url) +
                            (advanced && !issue.evidence.empty()
                                 ? "\n" + QString::fromStdString(groupedCounts(issue.type, issue.evidence, groupingLocale()))
                                 : QString())));
    // The same 22 is returned by both size hints, so change the three together.
    setFixedHeight(22);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(QString::fromStdString(url_));
}

QSize AffectedPageRow::sizeHint() const
{
    return {200, 22};
}

// A zero minimum width lets a narrow card squeeze the row below its hint; the texts are then
// shortened to fit instead of widening the list.
QSize AffectedPageRow::minimumSizeHint() const
{
    return {0, 22};
}

// Returns the address width first and the evidence width second. Both texts are measured in full,
// unshortened, and the split is worked out again on each call from the current width. Without
// evidence to show, a 300-wide row gives 300 and 0.
TextFit::Split AffectedPageRow::rooms() const
{
    const double path = QFontMetricsF(pathFont(this)).horizontalAdvance(path_);
    if (!advanced_ || evidence_.isEmpty()) return {static_cast<double>(width()), 0};
    // The address keeps its own width while the evidence has its least room; past that the
    // address gives way, and what the address leaves goes to the evidence.
    return TextFit::split(width(), path, QFontMetricsF(evidenceFont(this)).horizontalAdvance(evidence_), evidenceGap,
                          leastEvidence);
}

QString AffectedPageRow::shownPath() const
{
    return TextFitting::elided(path_, Qt::ElideMiddle, QFontMetricsF(pathFont(this)), rooms().first);
}

// The shortening works to the second width from rooms(), which is 0 when the row shows no
// evidence.
QString AffectedPageRow::shownEvidence() const
{
    const QFontMetricsF metrics(evidenceFont(this));
    const double room = rooms().second;
    // A page's own text is told apart by its start; any other evidence by the measure at its end.
    return pageText_ ? TextFitting::shortened(evidence_, metrics, room) : TextFitting::evidence(evidence_, metrics, room);
}

// The rectangles come from the same rooms() the shown texts were shortened to, so text and
// rectangle agree. The evidence is aligned to the right edge and the address to the left, which
// leaves spare room between them.
void AffectedPageRow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const Appearance appearance = Theme::appearanceOf(this);
    const TextFit::Split room = rooms();
    if (advanced_ && !evidence_.isEmpty()) {
        painter.setFont(evidenceFont(this));
        painter.setPen(Studio::ink3.resolve(appearance));
        painter.drawText(QRectF(width() - room.second, 0, room.second, height()), Qt::AlignRight | Qt::AlignVCenter,
                         shownEvidence());
    }
    painter.setFont(pathFont(this));
    painter.setPen(Studio::ink.resolve(appearance));
    painter.drawText(QRectF(0, 0, room.first, height()), Qt::AlignLeft | Qt::AlignVCenter, shownPath());
}

// The group is moved into group_ in the initialiser list, so the body reads group_ and not the
// emptied parameter.
IssueDetail::IssueDetail(CrawlModel& model, IssueGroup group, bool advanced, QWidget* parent)
    : QWidget(parent), model_(model), group_(std::move(group)), advanced_(advanced)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* column = Boxes::column(this, 6, {leadingInset, 8, 10, 8});
    explanation_ = new StyledText(12.5, Studio::ink2, this);
    explanation_->setWrapping(true);
    explanation_->hide();
    column->addWidget(explanation_);
    pages_ = new QWidget(this);
    Boxes::column(pages_, 6);
    pages_->hide();
    column->addWidget(pages_);
    column->addSpacing(2);
    openAll_ = new TextLink(QString::fromStdString(IssueListFigures::openAll(group_.count, groupingLocale())),
                            std::nullopt, 12, this);
    column->addWidget(openAll_, 0, Qt::AlignLeft);
    // The click handler reads group_ and model_ through this. Passing this as the context object
    // ends the connection when the detail is destroyed, but the model must outlive the widget.
    connect(openAll_, &QAbstractButton::clicked, this,
            [this] { OverviewDrills::allPagesWith(group_.type).run(model_); });
    // A finding about the site is on no page the list or the inspector could show.
    openAll_->setVisible(CrawlFigures::listsPages(group_.type, group_.category));
}

// Takes whatever pages the model holds, keeps those of this group's type in their given order and
// rebuilds the rows from them. An empty list on a fresh detail equals shown_, so the call returns
// early and leaves everything hidden as constructed.
void IssueDetail::setPages(const std::vector<SEOIssue>& pages)
{
    // Rows of another type are what the model held before this type's rows came.
    std::vector<SEOIssue> first;
    // The limit counts matching rows only: foreign rows at the front are skipped and use up none
    // of the detailPages places.
    for (const SEOIssue& page : pages) {
        if (first.size() == IssueListFigures::detailPages) break;
        if (page.type == group_.type) first.push_back(page);
    }
    // IssueList calls this on every data update, so an unchanged list must keep its widgets;
    // rebuilding would drop hover and keyboard focus.
    if (first == shown_) return;
    shown_ = std::move(first);
    // Deleting a child widget also takes it out of its parent's layout, so clearing the pointers
    // afterwards is all the cleanup needed.
    for (AffectedPageRow* row : rows_)
        delete row;
    rows_.clear();
    explanation_->setVisible(!shown_.empty());
    // One explanation stands for the whole group and is taken from the first page kept. The check
    // comes first because front() on an empty vector is undefined.
    if (!shown_.empty()) explanation_->setText(QString::fromStdString(shown_.front().explanation));
    const bool onPages = CrawlFigures::listsPages(group_.type, group_.category);
    for (const SEOIssue& page : shown_) {
        auto* row = new AffectedPageRow(page, advanced_, pages_);
        pages_->layout()->addWidget(row);
        if (onPages) {
            // The address is copied into the handler because page refers into shown_, which the
            // next differing call replaces.
            connect(row, &QAbstractButton::clicked, this,
                    [this, url = page.url] { OverviewDrills::inspect(url).run(model_); });
        } else {
            // Undoes the pointing hand set by the row's constructor and takes the row out of the
            // tab order, as no click handler is connected here.
            row->setCursor(Qt::ArrowCursor);
            row->setFocusPolicy(Qt::NoFocus);
        }
        rows_.push_back(row);
    }
    pages_->setVisible(!rows_.empty());
}

// Asks whether the label was hidden relative to this widget, not whether it is on screen, so the
// answer is also right before the detail itself is shown.
QString IssueDetail::explanation() const
{
    return explanation_->isVisibleTo(this) ? explanation_->text() : QString();
}

// Draws a line one pixel high along the top edge, from the inset to the right side.
void IssueDetail::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(QRect(leadingInset, 0, width() - leadingInset, 1), Studio::line.resolve(Theme::appearanceOf(this)));
}

} // namespace talvix
