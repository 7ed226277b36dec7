/*
 * Shows one of three pages in a stack: a spinner, a card for too little history, or the charts,
 * matrix and scan list. A change of the sessions or the open crawl refreshes the bar and asks for
 * new figures if the list of scans differs from the one last asked for. The answer is stored in
 * the view, the content page is rebuilt from it, and only then is the page to show chosen. The
 * buttons and the scan list act through the model, whose change signal leads back to the same
 * path.
 */
#include "TalvixApp/Screens/History/HistoryView.h"

#include <QStackedLayout>

#include "TalvixApp/Model/CrawlModel.h"
#include "TalvixApp/Screens/Common/Boxes.h"
#include "TalvixApp/Screens/Common/ScreenTitle.h"
#include "TalvixApp/Screens/Common/Spinner.h"
#include "TalvixApp/Screens/Common/StyledText.h"
#include "TalvixApp/Screens/Common/UserFormats.h"
#include "TalvixApp/Screens/History/HistorySummary.h"
#include "TalvixApp/Screens/History/IssueMatrix.h"
#include "TalvixApp/Screens/History/ScanList.h"
#include "TalvixApp/Screens/History/TrendChart.h"
#include "TalvixApp/Studio/Card.h"
#include "TalvixApp/Studio/CardScroll.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/ScreenBar.h"
#include "TalvixApp/Studio/StudioButton.h"
#include "TalvixApp/Studio/Surface.h"
#include "TalvixCore/Foundation/Support/TalvixError.h"
#include "TalvixCore/Screens/History/CrawlTrends.h"
#include "TalvixCore/Screens/History/HistoryFigures.h"
#include "TalvixCore/Screens/History/ScanChoice.h"

namespace talvix {

namespace {

constexpr int pageInset = 16;
constexpr int emptyWidth = 560;
// Serves both as the scroll's fade room and as the page's top margin, so the two stay equal.
constexpr int scrollFadeRoom = 12;

struct Loaded {
    std::vector<ScanTrend> trends;
    std::vector<IssueTrend> issues;
};

// The figures of `scans`: a scan whose figures cannot be read is left out, and failed issue
// trends leave the matrix empty; neither is reported.
Loaded loadTrends(CrawlStore& store, const std::vector<CrawlSession>& scans)
{
    Loaded loaded;
    CrawlTrends trends(store);
    loaded.trends = trends.trends(scans);
    try {
        // The ids to look up are chosen from the trends just read, so the trends have to be loaded
        // first. The catch covers this call alone: if it fails, the trends are still returned.
        loaded.issues = trends.issueTrends(HistoryFigures::matrixIDs(loaded.trends));
    } catch (const TalvixError&) {
    }
    return loaded;
}

// Identifies a list of scans by its ids in order: "a1" and "b2" give "a1b2", and a third scan "c3"
// gives "a1b2c3", which counts as a new list. Other fields of a scan don't enter, so a change to
// them alone causes no reload.
std::string keyOf(const std::vector<CrawlSession>& scans)
{
    std::string key;
    for (const auto& scan : scans)
        key += scan.id;
    return key;
}

} // namespace

HistoryView::HistoryView(CrawlModel& model, QWidget* parent)
    : QWidget(parent), model_(model), load_(model, this, "history")
{
    auto* root = Boxes::column(this, 0);

    auto* leading = screenTitle(QStringLiteral("History"), &count_);
    compare_ = new StudioButton(QStringLiteral("Compare latest two"), StudioButton::Kind::normal, false);
    compare_->setIcon(Icon::Name::flow, 13);
    connect(compare_, &QAbstractButton::clicked, this, &HistoryView::compareLatest);
    root->addWidget(new ScreenBar(leading, compare_, this));

    auto* body = new QWidget(this);
    states_ = new QStackedLayout(body);
    root->addWidget(body, 1);

    loading_ = new QWidget(body);
    auto* spinning = Boxes::column(loading_, 0, {40, 40, 40, 40});
    spinning->addWidget(new Spinner(20, loading_), 0, Qt::AlignHCenter);
    spinning->addStretch(1);
    states_->addWidget(loading_);

    empty_ = new Surface(body);
    auto* emptyColumn = Boxes::column(empty_, 0, {pageInset, pageInset, pageInset, pageInset});
    auto* card = new Card(empty_, 0, 16);
    card->setMaximumWidth(emptyWidth);
    auto* inner = new QWidget(card);
    auto* lines = Boxes::column(inner, 10, {20, 20, 20, 20});
    auto* heading = new StyledText(15, Studio::ink, inner);
    heading->setWeight(QFont::DemiBold);
    heading->setText(QStringLiteral("History starts with the next scan"));
    emptyText_ = new StyledText(12.5, Studio::ink2, inner);
    emptyText_->setWrapping(true);
    scanAgain_ = new StudioButton(QStringLiteral("Scan Again"), StudioButton::Kind::primary, false, inner);
    connect(scanAgain_, &QAbstractButton::clicked, this, &HistoryView::scanAgain);
    lines->addWidget(heading);
    lines->addWidget(emptyText_);
    lines->addWidget(scanAgain_, 0, Qt::AlignLeft);
    card->content()->addWidget(inner);
    // No alignment: the card keeps its width for its text's height, and sits at the left.
    emptyColumn->addWidget(card);
    emptyColumn->addStretch(1);
    states_->addWidget(empty_);

    connect(&model_, &CrawlModel::changed, this, &HistoryView::changed);
    // These calls come last because they write to the labels, buttons and pages built above. If
    // the load is still under way, showState() puts up the spinner.
    refreshBar();
    loadIfNeeded();
    showState();
}

std::vector<CrawlSession> HistoryView::scans() const
{
    return ScanChoice::scans(model_.session(), model_.sessions());
}

// Counts the trends that were read, not the scans asked for: two scans with one unreadable leave
// one trend and show the empty card, while the compare button, which goes by the scans, stays
// visible.
HistoryView::State HistoryView::state() const
{
    if (!loaded_) return State::loading;
    return trends_.size() < 2 ? State::empty : State::content;
}

QString HistoryView::countLine() const
{
    return count_->text();
}

QString HistoryView::emptyText() const
{
    return emptyText_->text();
}

void HistoryView::changed(ModelField field)
{
    switch (field) {
    case ModelField::sessions:
    case ModelField::session:
        refreshBar();
        loadIfNeeded();
        // When another crawl is opened but the list of ids stays the same, nothing is reloaded or
        // rebuilt, so the mark is moved in the existing list. Before the first content page there
        // is no list to mark.
        if (scanList_)
            scanList_->markOpen(model_.session() ? std::optional<std::string>(model_.session()->id) : std::nullopt);
        break;
    default:
        break;
    }
}

void HistoryView::refreshBar()
{
    const auto history = scans();
    count_->setText(
        QString::fromStdString(HistoryFigures::scanCountLine(history.size(), model_.site(), userNumbers())));
    compare_->setVisible(history.size() >= 2);
    emptyText_->setText(QString::fromStdString(HistoryFigures::emptyDescription(model_.site())));
    scanAgain_->setEnabled(!model_.active());
}

void HistoryView::loadIfNeeded()
{
    const auto history = scans();
    const std::string key = keyOf(history);
    // Both `sessions` and `session` changes lead here, so a list that was already asked for must
    // not be requested again.
    if (load_.asked(key)) return;
    // The loader works on its own copy of the scans and does not read the model.
    const bool asked = load_.request(
        key, [history](CrawlStore& store) { return loadTrends(store, history); },
        [this](Outcome<Loaded> outcome) {
            // Screens show no error of their own: a failed load leaves what was shown.
            if (outcome.ok()) {
                trends_ = std::move(outcome.value().trends);
                issues_ = std::move(outcome.value().issues);
            }
            // Set after a failure too, or the spinner would never go away. A first load that fails
            // leaves no trends and so shows the empty card; a later one rebuilds the page from the
            // old figures.
            loaded_ = true;
            // Has to run before showState(), which can show the content page only once it exists.
            buildContent();
            showState();
        });
    // No request was taken, so no callback will come to end the loading state. Figures from an
    // earlier load stay on show.
    if (!asked && !loaded_) {
        loaded_ = true;
        showState();
    }
}

void HistoryView::showState()
{
    switch (state()) {
    case State::loading:
        states_->setCurrentWidget(loading_);
        break;
    case State::empty:
        states_->setCurrentWidget(empty_);
        break;
    case State::content:
        if (content_) states_->setCurrentWidget(content_);
        break;
    }
}

// Replaces the whole page instead of updating it. With fewer than two trends it leaves `content_`
// null, which agrees with state() choosing the empty card.
void HistoryView::buildContent()
{
    if (content_) {
        states_->removeWidget(content_);
        // Deletion waits for the event loop, so a signal still being delivered from the old scan
        // list keeps its sender.
        content_->deleteLater();
        content_ = nullptr;
        // The list goes away with the old page; a pointer left here would be used by the next
        // changed().
        scanList_ = nullptr;
    }
    if (trends_.size() < 2) return;
    const NumberStyle numbers = userNumbers();
    const DateStyle dates = userDates();

    auto* scroll = new CardScroll(nullptr, 32, scrollFadeRoom);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    Surface* surface = scroll->content();
    surface->setContentsMargins(0, 0, 0, 0);
    // Clear of the scroll's top fade.
    auto* column = Boxes::column(surface, 14, {pageInset, scrollFadeRoom, pageInset, pageInset});
    column->addWidget(new HistorySummary(HistoryFigures::summary(trends_, numbers), surface));

    QHBoxLayout* charts = nullptr;
    column->addWidget(Boxes::rowWidget(surface, 14, &charts));
    // Paired with the series by position, so series() may return at most three entries; the index
    // is not checked against this array.
    const DynamicColor colors[] = {Studio::red.accent, Studio::warning, Studio::ok};
    const auto series = HistoryFigures::series(trends_);
    for (std::size_t i = 0; i < series.size(); ++i) {
        TrendChart::Figure figure{QString::fromStdString(series[i].title),
                                  QString::fromStdString(series[i].detail),
                                  series[i].values,
                                  series[i].dates,
                                  series[i].range,
                                  colors[i]};
        charts->addWidget(new TrendChart(std::move(figure), surface), 1, Qt::AlignTop);
    }

    column->addWidget(new IssueMatrix(HistoryFigures::matrix(trends_, issues_, numbers, dates), surface));
    const auto open = model_.session() ? std::optional<std::string>(model_.session()->id) : std::nullopt;
    scanList_ = new ScanList(HistoryFigures::scanLines(trends_, open, numbers, dates), surface);
    connect(scanList_, &ScanList::openRequested, this, &HistoryView::open);
    column->addWidget(scanList_);
    column->addStretch(1);

    content_ = scroll;
    // The scroll was made without a parent; adding it to the stack gives it one.
    states_->addWidget(content_);
}

void HistoryView::compareLatest()
{
    // Scans of one host name are laid side by side, newest first; without such a pair (the
    // project's scans were seeded with and without "www.") the comparison opens on its own choice.
    if (const auto pair = ScanChoice::latestPair(scans()))
        model_.compareLatest(pair->newer, pair->older);
    else
        model_.setRoute(Route::Screen::compare);
}

void HistoryView::scanAgain()
{
    // Tested again although the button is disabled during a scan: this method is public, and the
    // button's state is only as recent as the last refreshBar().
    if (!model_.session() || model_.active()) return;
    model_.setUrlInput(model_.session()->seed);
    model_.start();
}

// Looks the id up in the model's current sessions, so a row whose crawl is no longer there does
// nothing.
void HistoryView::open(const QString& id)
{
    for (const auto& session : model_.sessions()) {
        if (session.id == id.toStdString()) {
            model_.open(session);
            return;
        }
    }
}

} // namespace talvix
