#include "TalvixApp/Screens/Overview/OverviewView.h"

#include "TalvixApp/Screens/Export/ExportSheet.h"

#include <utility>
#include <QGraphicsOpacityEffect>
#include <QVBoxLayout>

#include "TalvixApp/Model/CrawlModel.h"
#include "TalvixApp/Screens/Common/Boxes.h"
#include "TalvixApp/Screens/Common/QueuedRefresh.h"
#include "TalvixApp/Screens/Common/Counts.h"
#include "TalvixApp/Screens/Common/EmptyStatePanel.h"
#include "TalvixApp/Screens/Common/UrlCapsule.h"
#include "TalvixApp/Screens/Overview/AtAGlance.h"
#include "TalvixApp/Screens/Overview/CrawlDetails.h"
#include "TalvixApp/Screens/Overview/IssueList.h"
#include "TalvixApp/Screens/Overview/PartialBanner.h"
#include "TalvixApp/Screens/Overview/Summary.h"
#include "TalvixApp/Studio/DetailToggle.h"
#include "TalvixApp/Studio/ScreenBar.h"
#include "TalvixApp/Studio/CardScroll.h"
#include "TalvixApp/Studio/StudioButton.h"
#include "TalvixApp/Studio/Surface.h"
#include "TalvixCore/Screens/Overview/IssueListFigures.h"
#include "TalvixCore/Screens/Overview/PartialBannerText.h"

namespace talvix {
namespace {

// The cards' column keeps 16 points beside it, which is also the room their shadows get.
constexpr double columnInset = 16;
constexpr double edgeFade = 12;

StudioButton* barButton(const QString& title, Icon::Name icon, StudioButton::Kind kind, QWidget* parent)
{
    auto* button = new StudioButton(title, kind, false, parent);
    button->setIcon(icon, 15);
    return button;
}

// The design system's buttons draw no disabled look of their own: a button that cannot be
// pressed is shown faded.
void setAvailable(StudioButton* button, bool available)
{
    button->setEnabled(available);
    if (available) {
        button->setGraphicsEffect(nullptr);
    } else if (!button->graphicsEffect()) {
        auto* fade = new QGraphicsOpacityEffect(button);
        fade->setOpacity(0.45);
        button->setGraphicsEffect(fade);
    }
}

bool keepsSelection(const Route& route)
{
    using Screen = Route::Screen;
    return route.screen() == Screen::siteMap || route.screen() == Screen::issues ||
           route.screen() == Screen::inspector;
}

} // namespace

OverviewView::OverviewView(CrawlModel& model, QWidget* parent)
    : QWidget(parent), model_(model), refreshQueue_(this, [this] { refresh(); })
{
    build();
    connect(&model_, &CrawlModel::changed, this, &OverviewView::changed);
    refresh();
}

OverviewView::~OverviewView()
{
    left();
}

void OverviewView::left()
{
    if (std::exchange(left_, true)) return;
    // The shell leaves the screen when the route changes, so the route names where the user
    // went. The site map, the issues screen and the inspector show the same selection.
    if (model_.route().screen() != Route::Screen::overview && !keepsSelection(model_.route()))
        model_.selectIssue(std::nullopt);
}

void OverviewView::build()
{
    auto* root = Boxes::column(this, 0);

    capsule_ = new UrlCapsule;
    auto* controls = new QWidget;
    controls_ = controls;
    auto* controlRow = Boxes::row(controls, 10);
    controlRow->addWidget(new DetailToggle(model_, controls));
    compare_ = barButton(QStringLiteral("Compare…"), Icon::Name::refresh, StudioButton::Kind::normal, controls);
    compare_->setToolTip(QStringLiteral("Compare with an earlier crawl of this site"));
    compare_->setAccessibleName(QStringLiteral("Compare…"));
    connect(compare_, &QAbstractButton::clicked, this, [this] { model_.setRoute(Route::Screen::compare); });
    controlRow->addWidget(compare_);
    export_ = barButton(QStringLiteral("Export…"), Icon::Name::export_, StudioButton::Kind::normal, controls);
    export_->setAccessibleName(QStringLiteral("Export…"));
    connect(export_, &QAbstractButton::clicked, this,
            [this] { ExportSheet::present(window(), model_, ExportFormat::pages); });
    controlRow->addWidget(export_);
    primary_ = barButton(QStringLiteral("Crawl again"), Icon::Name::refresh, StudioButton::Kind::primary, controls);
    connect(primary_, &QAbstractButton::clicked, this, [this] {
        if (situation_.primary == OverviewSituation::Primary::crawlAgain)
            model_.crawlAgain();
        else
            model_.resume();
    });
    controlRow->addWidget(primary_);
    root->addWidget(new ScreenBar(capsule_, controls, this));

    notReady_ = new EmptyStatePanel(Icon::Name::hourglass, QStringLiteral("Summary not ready"),
                                    QStringLiteral("The summary appears when the crawl finishes or is stopped."), this);
    root->addWidget(notReady_, 1);

    scroll_ = new CardScroll(this, columnInset, edgeFade);
    column_ = Boxes::column(scroll_->content(), 14, {0, 8, 0, 24});
    root->addWidget(scroll_, 1);

    banner_ = new PartialBanner(scroll_->content());
    banner_->hide();
    column_->addWidget(banner_);
    pair_ = new QWidget(scroll_->content());
    pairRow_ = Boxes::row(pair_, 14);
    column_->addWidget(pair_);
    column_->addStretch(1);
    map_ = makeOverviewMap(model_, pair_);
    map_.widget->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
    pairRow_->addWidget(map_.widget, 1);
}

bool OverviewView::showsCards() const
{
    return scroll_->isVisibleTo(this);
}

PartialBanner* OverviewView::banner() const
{
    return banner_ && banner_->isVisibleTo(this) ? banner_ : nullptr;
}

void OverviewView::changed(ModelField field)
{
    switch (field) {
    case ModelField::selectedIssue:
    case ModelField::selectedIssuePages:
    case ModelField::groups:
        // A selection opens its detail in the frame it was made in.
        refreshIssues();
        return;
    case ModelField::report:
    case ModelField::session:
    case ModelField::sessions:
    case ModelField::detail:
    case ModelField::samples:
    case ModelField::latest:
        break;
    default:
        return;
    }
    refreshQueue_.request();
}

void OverviewView::refresh()
{
    refreshQueue_.ran();
    situation_ = OverviewSituation::of(model_.session(), model_.active(), model_.report().has_value());
    refreshBar();
    refreshBody();
}

void OverviewView::refreshBar()
{
    const auto& session = model_.session();
    capsule_->setData({session ? std::optional(session->state) : std::nullopt, session ? session->seed : std::string(),
                       model_.site(), model_.finishing().has_value(), model_.elapsed()});
    compare_->setVisible(OverviewSituation::canCompare(model_.sessions(), session));
    const bool resumes = situation_.primary != OverviewSituation::Primary::crawlAgain;
    primary_->setTitle(QString::fromStdString(situation_.primaryTitle()));
    primary_->setIcon(resumes ? Icon::Name::resume : Icon::Name::refresh, 15);
    setAvailable(primary_, situation_.primaryEnabled);
    fitBar();
}

void OverviewView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    fitBar();
}

// In a window too narrow for the header's controls beside the shortest address, Compare and
// Export keep only their icons (their names stay in their tool tips and for assistive
// technology), so that no control is squeezed under its neighbour.
void OverviewView::fitBar()
{
    if (!controls_) return;
    compare_->setTitle(QStringLiteral("Compare…"));
    export_->setTitle(QStringLiteral("Export…"));
    export_->setToolTip({});
    controls_->layout()->invalidate();
    const int room = width() - 2 * ScreenBar::sideInset - (ScreenBar::minimumGap + 2 * ScreenBar::spacing) -
                     UrlCapsule::minimumWidth;
    if (controls_->layout()->minimumSize().width() <= room) return;
    compare_->setTitle({});
    export_->setTitle({});
    export_->setToolTip(QStringLiteral("Export…"));
}

OverviewView::Level& OverviewView::level(Detail detail)
{
    Level& made = levels_[detail == Detail::advanced ? 1 : 0];
    if (made.summary) return made;
    // A level is built the first time it is shown and then kept, so that switching back and
    // forth only shows the other set of cards.
    const bool advanced = detail == Detail::advanced;
    QWidget* content = scroll_->content();
    made.summary = new Summary(model_, advanced, content);
    made.issues = new IssueList(model_, advanced, pair_);
    made.issues->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
    pairRow_->insertWidget(0, made.issues, 1);
    if (advanced)
        made.details = new CrawlDetails(model_, content);
    else
        made.glance = new AtAGlance(model_, model_.report().value_or(CrawlReport{}), content);
    made.lower = advanced ? static_cast<QWidget*>(made.details) : made.glance;
    // The column reads banner, summary, the issue list beside the map, then the lower cards.
    column_->insertWidget(column_->indexOf(pair_), made.summary);
    column_->insertWidget(column_->indexOf(pair_) + 1, made.lower);
    for (QWidget* part : {static_cast<QWidget*>(made.summary), static_cast<QWidget*>(made.issues), made.lower})
        part->hide();
    return made;
}

void OverviewView::showLevel(Detail detail)
{
    if (shownLevel_ == detail) return;
    const bool advanced = detail == Detail::advanced;
    Level& next = level(detail);
    for (Level& other : levels_) {
        if (&other == &next || !other.summary) continue;
        for (QWidget* part : {static_cast<QWidget*>(other.summary), static_cast<QWidget*>(other.issues), other.lower})
            part->hide();
    }
    column_->setSpacing(advanced ? 12 : 14);
    column_->setContentsMargins(0, 8, 0, advanced ? 16 : 24);
    pair_->setFixedHeight(advanced ? 446 : 430);
    for (QWidget* part : {static_cast<QWidget*>(next.summary), static_cast<QWidget*>(next.issues), next.lower})
        part->show();
    shownLevel_ = detail;
}

OverviewView::Level* OverviewView::shown()
{
    if (!shownLevel_) return nullptr;
    return &levels_[*shownLevel_ == Detail::advanced ? 1 : 0];
}

Summary* OverviewView::summary() const
{
    return shownLevel_ ? levels_[*shownLevel_ == Detail::advanced ? 1 : 0].summary : nullptr;
}

IssueList* OverviewView::issueList() const
{
    return shownLevel_ ? levels_[*shownLevel_ == Detail::advanced ? 1 : 0].issues : nullptr;
}

CrawlDetails* OverviewView::crawlDetails() const
{
    return shownLevel_ == Detail::advanced ? levels_[1].details : nullptr;
}

AtAGlance* OverviewView::atAGlance() const
{
    return shownLevel_ == Detail::basic ? levels_[0].glance : nullptr;
}

void OverviewView::refreshBody()
{
    notReady_->setVisible(!situation_.showsCards);
    scroll_->setVisible(situation_.showsCards);
    if (!situation_.showsCards) return;

    showLevel(model_.detail());
    Level& current = *shown();
    const CrawlReport& report = *model_.report();
    const auto& session = model_.session();

    banner_->setVisible(situation_.banner != OverviewSituation::Banner::none);
    if (situation_.banner != OverviewSituation::Banner::none)
        banner_->setText(PartialBannerText::of(report, session->pageLimitReached, groupingLocale()));
    current.summary->setData({report, model_.samples(), model_.elapsed(), situation_.partial});
    // The lower cards are rebuilt only for a new report or session, not for every sample.
    if (current.shownReport != report || current.shownSession != session) {
        if (current.details) current.details->setData(report, session);
        if (current.glance) current.glance->setReport(report);
        current.shownReport = report;
        current.shownSession = session;
    }
    refreshIssues();
}

void OverviewView::refreshIssues()
{
    // A highlight is lit only beside its selected row: one chosen elsewhere whose row this list
    // does not hold goes, instead of lighting the map beside a list with nothing selected.
    // Cleared once the selection that brought it here has done its own work.
    if (const auto& selected = model_.selectedIssue();
        selected && situation_.showsCards && shown() && !IssueListFigures::lists(*selected, model_.groups())) {
        QMetaObject::invokeMethod(
            this,
            [this, stale = *selected] {
                if (model_.selectedIssue() == stale && !IssueListFigures::lists(stale, model_.groups()))
                    model_.selectIssue(std::nullopt);
            },
            Qt::QueuedConnection);
    } else if (selected && !left_ && situation_.showsCards && shown() && !model_.selectedIssueLit()) {
        // Put out by the screen the user came from; lit again beside its row here, while the
        // dashboard is the screen on show.
        QMetaObject::invokeMethod(
            this,
            [this, dark = *selected] {
                if (!left_ && model_.selectedIssue() == dark && !model_.selectedIssueLit()) model_.selectIssue(dark);
            },
            Qt::QueuedConnection);
    }
    mapSubtitle_ = QString::fromStdString(IssueListFigures::mapSubtitle(model_.selectedIssue(), model_.groups(), groupingLocale()));
    map_.setSubtitle(mapSubtitle_);
    Level* current = shown();
    if (!current) return;
    const auto& report = model_.report();
    current->issues->setData({model_.groups(), model_.selectedIssue(), model_.selectedIssuePages(),
                              report ? model_.findingWholes() : CrawlFigures::FindingWholes{}});
}

} // namespace talvix
