/*
 * Compares the model's open crawl with an earlier one picked from a list. A choice goes through
 * setEarlier to load, which requests the comparison from the store; its callback stores result_,
 * builds the content page and switches the stack to it. The visible page is derived from the
 * candidates and result_ rather than stored. Changes to the model's sessions refill the picker and
 * recheck the page without loading again.
 */
#include "TalvixApp/Screens/Compare/CompareView.h"

#include <QComboBox>
#include <QPainter>
#include <QStackedLayout>

#include "TalvixApp/Model/CrawlModel.h"
#include "TalvixApp/Screens/Common/Baseline.h"
#include "TalvixApp/Screens/Common/Boxes.h"
#include "TalvixApp/Screens/Common/EmptyState.h"
#include "TalvixApp/Screens/Common/ScreenTitle.h"
#include "TalvixApp/Screens/Common/Spinner.h"
#include "TalvixApp/Screens/Common/StyledText.h"
#include "TalvixApp/Screens/Common/UserFormats.h"
#include "TalvixApp/Screens/Compare/CompareSummary.h"
#include "TalvixApp/Screens/Compare/IssueChanges.h"
#include "TalvixApp/Screens/Compare/PageChanges.h"
#include "TalvixApp/Studio/CardScroll.h"
#include "TalvixApp/Studio/Icon.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/ScreenBar.h"
#include "TalvixApp/Studio/Surface.h"
#include "TalvixApp/Studio/Theme.h"
#include "TalvixCore/Insights/LinkInsights/LinkInsights.h"
#include "TalvixCore/Screens/History/CompareFigures.h"
#include "TalvixCore/Screens/History/ScanChoice.h"

namespace talvix {

namespace {

constexpr int inset = 16;
constexpr int fadeRoom = 12;
// Passed to LinkInsights::compare as its limit argument.
constexpr std::int64_t listLimit = 500;

// The plain back arrow of the screen bar.
class BackButton : public QAbstractButton {
public:
    explicit BackButton(QWidget* parent = nullptr) : QAbstractButton(parent)
    {
        setFixedSize(26, 26);
        setCursor(Qt::PointingHandCursor);
        setAccessibleName(QStringLiteral("Back to Overview"));
        setToolTip(QStringLiteral("Back to Overview"));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (isDown()) painter.setOpacity(0.75);
        // The 17-point icon is centred in the 26-point button: (26 - 17) / 2 = 4.5 on each side.
        Icon::paint(painter, Icon::Name::back, QRectF(4.5, 4.5, 17, 17),
                    Studio::ink2.resolve(Theme::appearanceOf(this)));
    }
};

} // namespace

CompareView::CompareView(CrawlModel& model, QWidget* parent)
    : QWidget(parent), model_(model), load_(model, this, "compare")
{
    auto* root = Boxes::column(this, 0);

    auto* leading = new QWidget;
    auto* titleRow = Boxes::row(leading, 8);
    auto* back = new BackButton(leading);
    connect(back, &QAbstractButton::clicked, this, [this] { model_.setRoute(Route::Screen::overview); });
    auto* title = new StyledText(20, Studio::ink, leading);
    title->setWeight(QFont::DemiBold);
    title->setText(QStringLiteral("Compare crawls"));
    keepWhole(*title);
    auto* host = new StyledText(12.5, Studio::ink3, leading);
    host->setMono(true);
    host->setText(QString::fromStdString(model_.site()));
    titleRow->addWidget(back, 0, Qt::AlignVCenter);
    titleRow->addWidget(title, 0, Qt::AlignVCenter);
    titleRow->addWidget(host, 0, Qt::AlignVCenter);

    auto* trailing = new QWidget;
    auto* pickerRow = Boxes::row(trailing, 8);
    auto* label = new StyledText(12, Studio::ink3, trailing);
    label->setText(QStringLiteral("Earlier crawl"));
    picker_ = new QComboBox(trailing);
    picker_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    picker_->setAccessibleName(QStringLiteral("Earlier crawl"));
    // activated fires when the user picks an item, not when code changes the index, so fillPicker
    // cannot start a load through it. The item's data carries the crawl's id.
    connect(picker_, &QComboBox::activated, this,
            [this](int index) { setEarlier(picker_->itemData(index).toString().toStdString()); });
    pickerRow->addWidget(label, 0, Qt::AlignVCenter);
    pickerRow->addWidget(picker_, 0, Qt::AlignVCenter);
    root->addWidget(new ScreenBar(leading, trailing, this));

    auto* body = new QWidget(this);
    states_ = new QStackedLayout(body);
    root->addWidget(body, 1);
    empty_ = new EmptyState(Icon::Name::flow, QStringLiteral("No earlier crawl of this site"), body);
    empty_->setDescription(QStringLiteral("Crawl ") + QString::fromStdString(model_.site()) +
                           QStringLiteral(" again later to see what changed."));
    states_->addWidget(empty_);
    loading_ = new QWidget(body);
    auto* centred = Boxes::column(loading_, 0);
    centred->addWidget(new Spinner(20, loading_), 0, Qt::AlignCenter);
    states_->addWidget(loading_);

    connect(&model_, &CrawlModel::changed, this, &CompareView::changed);
    // The pair "Compare latest two" chose comes first; otherwise the crawl before the open one.
    earlier_ = ScanChoice::defaultEarlier(model_.session(), candidates(), model_.takeCompareEarlier());
    // earlier_ must be set by now: fillPicker looks for it among the items, and load reads it and
    // returns without a request if it is empty.
    fillPicker();
    load();
    showState();
}

std::vector<CrawlSession> CompareView::candidates() const
{
    return ScanChoice::candidates(model_.session(), model_.sessions());
}

CompareView::State CompareView::state() const
{
    // Having no candidates wins over an existing result. Otherwise the spinner shows just until
    // the first result, because result_ is not cleared when another crawl is picked.
    if (candidates().empty()) return State::empty;
    return result_ ? State::content : State::loading;
}

void CompareView::setEarlier(std::optional<std::string> id)
{
    // Picking the crawl already chosen neither refills the picker nor loads again.
    if (id == earlier_) return;
    // The old comparison stays on screen until the callback in load replaces it.
    earlier_ = std::move(id);
    fillPicker();
    load();
}

void CompareView::changed(ModelField field)
{
    if (field != ModelField::sessions) return;
    fillPicker();
    showState();
}

void CompareView::fillPicker()
{
    // Clearing and refilling would otherwise send index signals for steps that are not the user's
    // choice.
    const QSignalBlocker quiet(picker_);
    picker_->clear();
    const DateStyle dates = userDates();
    int current = -1;
    for (const auto& candidate : candidates()) {
        // The item is added after this line, so the count is its index to be: a match on the third
        // candidate gives 2. An empty earlier_ matches no id.
        if (earlier_ == candidate.id) current = picker_->count();
        picker_->addItem(QString::fromStdString(ScanChoice::pickerText(candidate, dates)),
                         QString::fromStdString(candidate.id));
    }
    // A chosen crawl deleted meanwhile leaves the picker; its comparison stays until another is
    // picked.
    picker_->setCurrentIndex(current);
    picker_->setEnabled(picker_->count() > 0);
}

void CompareView::load()
{
    if (!earlier_ || !model_.session()) return;
    // The ids are copied and captured by value, so the request keeps its own pair even if earlier_
    // or the open session changes before the work runs.
    const std::string before = *earlier_;
    const std::string after = model_.session()->id;
    load_.request(
        before, [before, after](CrawlStore& store) { return LinkInsights(store).compare(before, after, listLimit); },
        [this](Outcome<CrawlComparison> outcome) {
            if (!outcome.ok()) {
                // The error goes to the model and result_ is left as it was, so a comparison
                // already on screen remains.
                model_.setError(outcome.error());
                return;
            }
            // The order matters: buildContent dereferences result_, and showState needs the
            // content_ that buildContent creates.
            result_ = std::move(outcome.value());
            buildContent();
            showState();
        });
}

std::optional<std::string> CompareView::renderingNote() const
{
    if (!earlier_ || !model_.session()) return std::nullopt;
    // Just the earlier crawl's id is kept, so its session is looked up here; if it has since been
    // deleted there is no note.
    for (const auto& session : model_.sessions())
        if (session.id == *earlier_) return CompareFigures::renderingNote(session, *model_.session());
    return std::nullopt;
}

void CompareView::showState()
{
    switch (state()) {
    case State::empty:
        states_->setCurrentWidget(empty_);
        break;
    case State::loading:
        states_->setCurrentWidget(loading_);
        break;
    case State::content:
        // content_ is set whenever result_ is, since the callback in load fills both before it
        // calls showState.
        states_->setCurrentWidget(content_);
        break;
    }
}

void CompareView::buildContent()
{
    if (content_) {
        // removeWidget takes the page out of the stack without deleting it. deleteLater then waits
        // for the event loop, so a signal handler still running inside the old page can finish.
        states_->removeWidget(content_);
        content_->deleteLater();
        content_ = nullptr;
        // The page lists are children of the old content and go with it, so the pointer must not
        // outlive it.
        pages_ = nullptr;
    }
    const NumberStyle numbers = userNumbers();
    // Created without a parent; adding it to the stack at the end makes it a child of the stack's
    // widget.
    auto* scroll = new CardScroll(nullptr, 32, fadeRoom);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    Surface* surface = scroll->content();
    surface->setContentsMargins(0, 0, 0, 0);
    // Clear of the scroll's top fade.
    auto* column = Boxes::column(surface, 14, {inset, fadeRoom, inset, inset});
    // The note takes up space just when there is one; otherwise the summary is the first item.
    if (const auto note = renderingNote()) {
        auto* line = new StyledText(12, Studio::warning, surface);
        line->setWrapping(true);
        line->setText(QString::fromStdString(*note));
        line->setObjectName(QStringLiteral("renderingNote"));
        column->addWidget(line);
    }
    column->addWidget(new CompareSummary(CompareFigures::summary(*result_, numbers), surface));

    QHBoxLayout* findings = nullptr;
    column->addWidget(Boxes::rowWidget(surface, 12, &findings));
    for (const auto& card : CompareFigures::findings(*result_, numbers))
        findings->addWidget(new FindingsCard(card, surface), 1);

    QHBoxLayout* details = nullptr;
    column->addWidget(Boxes::rowWidget(surface, 12, &details));
    auto* issues = new IssueChanges(CompareFigures::issueRows(*result_, numbers), surface);
    // The page is rebuilt for each result, so the selected tab is kept in tab_ and handed to the
    // new list. Picking another crawl therefore does not reset the tab.
    pages_ = new PageChanges(CompareFigures::pageTabs(*result_, numbers), tab_, surface);
    connect(pages_, &PageChanges::tabChanged, this, [this](const QString& tab) { tab_ = tab; });
    connect(pages_, &PageChanges::pageRequested, this,
            [this](const QString& url) { model_.setRoute(Route::inspector(url.toStdString())); });
    // Top alignment lets each of the two lists keep its own height instead of being stretched to
    // match the taller one.
    details->addWidget(issues, 1, Qt::AlignTop);
    details->addWidget(pages_, 1, Qt::AlignTop);
    // Absorbs spare height below the cards when the content is shorter than the view.
    column->addStretch(1);

    content_ = scroll;
    // Adding a page does not switch a stack that already has a current one, so the caller follows
    // with showState.
    states_->addWidget(content_);
}

} // namespace talvix
