/*
 * Shows the closing steps of a crawl as a checklist with a progress bar for the external links.
 * Static functions turn a phase into plain rows and an optional progress, and showPhase() turns
 * those into widgets, rebuilding them when the rows differ from the ones on show. setPhase() is
 * the way in: it fades the list when the step changes and updates it directly otherwise. The bar
 * is a single widget that outlives the rows and is moved back into its place after each rebuild.
 */
#include "TalvixApp/Screens/LiveCrawl/FinishingCard.h"

#include <QBoxLayout>

#include "TalvixApp/Screens/Common/Boxes.h"
#include "TalvixApp/Screens/Common/Counts.h"
#include "TalvixApp/Screens/Common/ProgressBar.h"
#include "TalvixApp/Screens/Common/StyledText.h"
#include "TalvixApp/Studio/FadeOver.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/SpringAnimation.h"

namespace talvix {
namespace {

// Both the row's number in the checklist and the value step() gives for the external-link phase;
// the two must agree for stateOf() to mark the row as current.
constexpr int externalLinksRow = 1;

QString countText(const std::pair<std::int64_t, std::int64_t>& count)
{
    return groupedCount(count.first) + QStringLiteral(" of ") + groupedCount(count.second);
}

// One step of the checklist: its mark, its title and, while it counts, how far it is.
class StepRow : public QWidget {
public:
    // The mark, the colours and the count are set here once and have no setters, so a changed row
    // is shown by building a new StepRow.
    StepRow(const FinishingCard::Row& row, QWidget* parent) : QWidget(parent), row_(row)
    {
        auto* layout = Boxes::row(this, 10);
        layout->addWidget(new StepMark(row.state, this), 0, Qt::AlignVCenter);
        const bool current = row.state == StepMark::State::current;
        auto* title = new StyledText(13,
                                     current                              ? Studio::ink
                                     : row.state == StepMark::State::done ? Studio::ink2
                                                                          : Studio::ink3,
                                     this);
        title->setWeight(current ? QFont::DemiBold : QFont::Normal);
        title->setText(row.title);
        layout->addWidget(title, 0, Qt::AlignVCenter);
        layout->addStretch(1);
        layout->addSpacing(8);
        // Without a count no label is made, and countShown() answers with an empty string.
        if (row.count) {
            count_ = new StyledText(11.5, Studio::ink2, this);
            count_->setMono(true);
            count_->setText(countText(*row.count));
            layout->addWidget(count_, 0, Qt::AlignVCenter);
        }
        setAccessibleName(row.title);
        setAccessibleDescription(FinishingCard::accessibleState(row.state));
    }
    QString countShown() const { return count_ ? count_->text() : QString(); }

private:
    FinishingCard::Row row_;
    StyledText* count_ = nullptr;
};

} // namespace

// Maps the phase to the number of its row, on the same scale as Row::index. The return after the
// switch covers a value outside the listed kinds.
int FinishingCard::step(const CrawlFinishingPhase& phase)
{
    switch (phase.kind) {
    case CrawlFinishingPhase::Kind::checkingPages:
        return 0;
    case CrawlFinishingPhase::Kind::checkingExternalLinks:
        return 1;
    case CrawlFinishingPhase::Kind::preparingReport:
        return 2;
    }
    return 0;
}

// The steps run in rising order, so comparing numbers is enough: while external links are checked
// (step 1), row 0 is done, row 1 is current and row 2 is waiting.
StepMark::State FinishingCard::stateOf(int index, const CrawlFinishingPhase& phase)
{
    const int current = step(phase);
    if (index < current) return StepMark::State::done;
    if (index == current) return StepMark::State::current;
    return StepMark::State::waiting;
}

// The numbers stay fixed when the external-link row is left out: the report keeps index 2 although
// it is then second in the list, so its state still compares correctly with step().
std::vector<FinishingCard::Row> FinishingCard::rows(const CrawlFinishingPhase& phase, bool externalLinks)
{
    std::vector<Row> made;
    made.push_back({0, QStringLiteral("Pages and internal links"), stateOf(0, phase), std::nullopt});
    if (externalLinks) {
        Row links{externalLinksRow, QStringLiteral("External links"), stateOf(externalLinksRow, phase), std::nullopt};
        // The count is attached during this phase alone; before and after it, the row shows just
        // its title and mark.
        if (phase.kind == CrawlFinishingPhase::Kind::checkingExternalLinks)
            links.count = std::pair{phase.processed, phase.total};
        made.push_back(links);
    }
    made.push_back({2, QStringLiteral("Your report"), stateOf(2, phase), std::nullopt});
    return made;
}

std::optional<double> FinishingCard::progress(const CrawlFinishingPhase& phase)
{
    // A total below 1 gives no progress, which hides the bar and avoids dividing by zero. With
    // 1,250 of 2,000 the result is 0.625.
    if (phase.kind != CrawlFinishingPhase::Kind::checkingExternalLinks || phase.total < 1) return std::nullopt;
    return static_cast<double>(phase.processed) / static_cast<double>(phase.total);
}

QString FinishingCard::accessibleState(StepMark::State state)
{
    switch (state) {
    case StepMark::State::done:
        return QStringLiteral("Done");
    case StepMark::State::current:
        return QStringLiteral("In progress");
    case StepMark::State::waiting:
        break;
    }
    return QStringLiteral("Waiting");
}

FinishingCard::FinishingCard(QWidget* parent) : Card(parent, 16, 16)
{
    QVBoxLayout* column = content();
    column->setSpacing(14);
    auto* header = new QWidget(this);
    auto* headerLines = Boxes::column(header, 4);
    auto* title = new StyledText(18, Studio::ink, header);
    title->setWeight(QFont::DemiBold);
    title->setText(QStringLiteral("Finishing crawl"));
    auto* subtitle = new StyledText(12.5, Studio::ink2, header);
    subtitle->setWrapping(true);
    subtitle->setText(QStringLiteral("Every page is fetched. A few last checks."));
    headerLines->addWidget(title);
    headerLines->addWidget(subtitle);
    column->addWidget(header);

    list_ = new QWidget(this);
    Boxes::column(list_, 12);
    column->addWidget(list_);
    // The holder is a child of the list but joins its layout in showPhase(), once there are rows
    // to sit between. Its left inset of 28 indents the bar.
    barHolder_ = new QWidget(list_);
    auto* barRow = Boxes::row(barHolder_, 0, {28, 0, 0, 0});
    bar_ = new ProgressBar(barHolder_);
    barRow->addWidget(bar_);
    // Runs after the list, the holder and the bar exist, because showPhase() uses all three. No
    // rows are built yet, so this first call skips the fade.
    setPhase(CrawlFinishingPhase::checkingPages(), false);
}

void FinishingCard::setPhase(const CrawlFinishingPhase& phase, bool externalLinks)
{
    const int nextStep = step(phase);
    // A step change eases in along the spring: the marks, the titles and the bar change look
    // together. Counts moving within a step change at once.
    if (!rowViews_.empty() && nextStep != step_) {
        fadeChange(*list_, Motion::standard, [&] { showPhase(phase, externalLinks); });
        return;
    }
    showPhase(phase, externalLinks);
}

void FinishingCard::showPhase(const CrawlFinishingPhase& phase, bool externalLinks)
{
    // Stored on both paths, faded or direct, so the next setPhase() compares with the step shown
    // last.
    step_ = step(phase);
    std::vector<Row> next = rows(phase, externalLinks);
    const std::optional<double> shownProgress = progress(phase);
    // Row equality includes the count, so going from 10 to 11 checked links rebuilds the rows too.
    // The test for no views makes the first call build them.
    if (next != rows_ || rowViews_.empty()) {
        rows_ = std::move(next);
        // Deleting a row widget also takes it out of the list's layout, so just the pointers are
        // left to clear.
        for (QWidget* view : rowViews_)
            delete view;
        rowViews_.clear();
        auto* layout = static_cast<QVBoxLayout*>(list_->layout());
        // The holder is taken out first so that the new rows fill the layout from position 0. With
        // three rows, position 2 is then right after the external links; with two, position 1 is
        // right after the first row.
        layout->removeWidget(barHolder_);
        for (const Row& row : rows_) {
            auto* view = new StepRow(row, list_);
            layout->addWidget(view);
            rowViews_.push_back(view);
        }
        // The bar sits under the external-link row, or under the first when that row is not listed.
        layout->insertWidget(rows_.size() == 3 ? 2 : 1, barHolder_);
    }
    // Done outside the rebuild, so the bar follows the phase even when the rows are unchanged.
    barHolder_->setVisible(shownProgress.has_value());
    if (shownProgress) bar_->setProgress(*shownProgress, Studio::red.accent);
}

QStringList FinishingCard::countTexts() const
{
    QStringList texts;
    // The cast holds because showPhase() is the one place that fills rowViews_, and it adds
    // nothing but StepRow widgets. The header keeps plain QWidget pointers since StepRow is local
    // to this source.
    for (QWidget* view : rowViews_)
        texts << static_cast<StepRow*>(view)->countShown();
    return texts;
}

bool FinishingCard::showsBar() const
{
    // Asks about visibility within the card, so a card not yet on screen still answers by the
    // holder's own state.
    return barHolder_->isVisibleTo(this);
}

} // namespace talvix
