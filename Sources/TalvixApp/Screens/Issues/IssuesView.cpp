/*
 * Lays out the issue list beside the selected check's detail and keeps both in step with the crawl
 * model. A click on a row goes to the model, and the model's change signal comes back through
 * changed(), which refreshes the list, the link rows and the detail. Link rows take a path of
 * their own: links_ hands out an ask, one of two ScreenLoads runs it against the store, and the
 * answer is filed in links_ before the detail is refreshed. linkKey_ keeps unrelated model changes
 * from reading the same links again. On the way out, left() decides whether the selected check
 * stays lit on the map.
 */
#include "TalvixApp/Screens/Issues/IssuesView.h"

#include <utility>

#include "TalvixApp/Model/CrawlModel.h"
#include "TalvixApp/Screens/Common/Boxes.h"
#include "TalvixApp/Screens/Common/Counts.h"
#include "TalvixApp/Screens/Common/ScreenTitle.h"
#include "TalvixApp/Screens/Common/StyledText.h"
#include "TalvixApp/Screens/Export/ExportSheet.h"
#include "TalvixApp/Screens/Issues/CheckDetail.h"
#include "TalvixApp/Screens/Issues/CheckList.h"
#include "TalvixApp/Studio/DetailToggle.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/ScreenBar.h"
#include "TalvixApp/Studio/StudioButton.h"
#include "TalvixApp/Studio/Surface.h"
#include "TalvixCore/Screens/Issues/IssueDetailText.h"
#include "TalvixCore/Screens/Issues/IssueSections.h"
#include "TalvixCore/Store/CrawlStore/CrawlStore.h"

namespace talvix {

namespace {

constexpr int inset = 16;

// What one store read brings back: a slice of the link rows, and the total that the store reports
// with them.
struct LinkPage {
    std::vector<LinkInstance> rows;
    std::int64_t total = 0;
};

} // namespace

// The list and the detail must exist before the model's signal is connected, as changed() uses
// both without a null check. The selection comes after the connection, and the refreshes at the
// end fill the screen even when the model had nothing to change.
IssuesView::IssuesView(CrawlModel& model, QWidget* parent)
    : QWidget(parent), model_(model), freshLinks_(model, this, "issue-links"), moreLinks_(model, this, "issue-links-more")
{
    auto* root = Boxes::column(this, 0);
    auto* leading = screenTitle(QStringLiteral("Issues"), &subtitle_, 19, 12);
    auto* trailing = new QWidget;
    auto* controls = Boxes::row(trailing, 10);
    controls->addWidget(new DetailToggle(model_, trailing));
    auto* exportButton = new StudioButton(QStringLiteral("Export CSV"), StudioButton::Kind::normal, false, trailing);
    exportButton->setIcon(Icon::Name::export_, 15);
    connect(exportButton, &QAbstractButton::clicked, this, &IssuesView::showExport);
    controls->addWidget(exportButton);
    root->addWidget(new ScreenBar(leading, trailing, this));

    auto* body = new Surface(this);
    auto* row = Boxes::row(body, 14, {inset, 0, inset, inset});
    list_ = new CheckList(body);
    connect(list_, &CheckList::chosen, this, [this](const QString& type) { choose(type.toStdString()); });
    row->addWidget(list_);
    detail_ = new CheckDetail(model_, links_, body);
    connect(detail_, &CheckDetail::showMoreLinks, this, &IssuesView::showMoreLinks);
    connect(detail_, &CheckDetail::exportAsked, this, &IssuesView::showExport);
    connect(detail_, &CheckDetail::openPage, this,
            [this](const QString& url) { model_.setRoute(Route::inspector(url.toStdString())); });
    row->addWidget(detail_, 1);
    root->addWidget(body, 1);

    connect(&model_, &CrawlModel::changed, this, &IssuesView::changed);
    // Showing the screen selects the first check once, when nothing is selected yet; a check
    // selected before, put out on the map since, is lit again beside its row.
    if (const auto first = IssueSections::firstSelection(model_.selectedIssue(), model_.groups()))
        model_.selectIssue(*first);
    else if (model_.selectedIssue() && !model_.selectedIssueLit())
        model_.selectIssue(model_.selectedIssue());
    refreshList();
    refreshLinks();
    detail_->refresh();
}

IssuesView::~IssuesView()
{
    // Covers a view destroyed without left() having been called; after an earlier call this does
    // nothing. The model must still be alive here.
    left();
}

void IssuesView::left()
{
    // The exchange sets the flag and tells its old value in one step, so the selection is dimmed
    // at most once per view. The model's route must already name the next screen when this runs.
    if (std::exchange(left_, true)) return;
    // The route names where the user went: the dashboard lists the check's row too; elsewhere the
    // map would light pages beside no row of it.
    const auto next = model_.route().screen();
    if (next != Route::Screen::overview && next != Route::Screen::issues) model_.dimSelectedIssue();
}

QString IssuesView::subtitle() const
{
    // isVisibleTo asks whether the text would show if this view did, so the answer holds before
    // the window is on screen. After the report goes away the label keeps its old text, which is
    // why visibility is tested.
    return subtitle_->isVisibleTo(this) ? subtitle_->text() : QString();
}

void IssuesView::changed(ModelField field)
{
    // The first four fields can alter the rows or the selection, so the whole screen is refreshed;
    // the next four touch the detail alone. The detail is refreshed explicitly in the first case
    // because refreshLinks() returns early while its key is unchanged.
    switch (field) {
    case ModelField::groups:
    case ModelField::selectedIssue:
    case ModelField::report:
    case ModelField::session:
        refreshList();
        refreshLinks();
        detail_->refresh();
        break;
    case ModelField::selectedIssuePages:
    case ModelField::issuePagesLoading:
    case ModelField::detail:
    case ModelField::htmlFetched: detail_->refresh(); break;
    default: break;
    }
}

void IssuesView::refreshList()
{
    const auto& report = model_.report();
    subtitle_->setVisible(report.has_value());
    if (report)
        subtitle_->setText(QString::fromStdString(
            IssueSections::subtitle(*report, groupingLocale())));
    // Without a report the list still gets the model's groups, with empty wholes in place of the
    // model's figures.
    list_->show(model_.groups(), model_.selectedIssue(),
                model_.report() ? model_.findingWholes() : CrawlFigures::FindingWholes{});
}

void IssuesView::choose(const std::string& type)
{
    // Choosing a check whose links could not be read tries again.
    const bool retry = links_.failedFor(type) && model_.selectedIssue() == type;
    // The retry is worked out before this call, while the model still tells the earlier selection.
    // It is needed for the check already selected: its key has not changed, so refreshLinks()
    // would not load it again.
    model_.selectIssue(type);
    if (retry) loadLinks(type, true);
}

void IssuesView::refreshLinks()
{
    const auto& selected = model_.selectedIssue();
    const IssueGroup* group = nullptr;
    if (selected)
        for (const auto& candidate : model_.groups())
            if (candidate.type == *selected) group = &candidate;
    // With nothing selected, or a selected check that has no group, the key and the loaded links
    // stay as they are.
    if (!group) return;
    // The key of the detail's link rows: the open crawl, the check and its count.
    const auto key = IssueDetailText::loadKey(model_.session() ? std::optional(model_.session()->id) : std::nullopt,
                                              group->type, group->count);
    if (linkKey_ == key) return;
    // The key is stored before the load and is not cleared when a read fails, so later model
    // changes do not repeat a failing read. A count going from 40 to 41 makes a new key and starts
    // again from fresh rows.
    linkKey_ = key;
    loadLinks(group->type, true);
}

void IssuesView::showMoreLinks()
{
    if (links_.type()) loadLinks(*links_.type(), false);
}

// Fresh starts a check's rows anew; otherwise the next slice is asked for. The detail is refreshed
// before the early return, so it also follows what links_ noted when there is nothing to read.
void IssuesView::loadLinks(const std::string& type, bool fresh)
{
    const bool canRead = model_.store() && model_.session();
    const auto ask = fresh ? links_.fresh(type, canRead) : links_.more(type, canRead);
    detail_->refresh();
    if (!ask) return;
    // Dereferencing the session here relies on links_ giving no ask when canRead is false.
    const std::string session = model_.session()->id;
    // The job holds copies of the session id and the ask and is handed its store, so it touches
    // neither the view nor the model. An ask with offset 200 reads on after the first 200 rows.
    auto job = [session, ask = *ask](CrawlStore& store) {
        auto read = store.linkInstances(session, ask.type, std::nullopt, 200, ask.offset);
        return LinkPage{std::move(read.rows), read.total};
    };
    // The ask travels with the answer, so links_ can tell which request the rows or the failure
    // belong to.
    auto answer = [this, ask = *ask](const Outcome<LinkPage>& outcome) {
        if (outcome.ok())
            links_.arrived(ask, outcome.value().rows, outcome.value().total);
        else
            links_.failed(ask);
        detail_->refresh();
    };
    (fresh ? freshLinks_ : moreLinks_).request(std::to_string(ask->generation) + ":" + std::to_string(ask->offset),
                                               std::move(job), std::move(answer));
}

void IssuesView::showExport()
{
    ExportSheet::present(window(), model_, ExportFormat::issues, std::nullopt, {});
}

} // namespace talvix
