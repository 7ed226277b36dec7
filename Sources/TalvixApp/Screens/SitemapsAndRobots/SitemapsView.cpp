/*
 * Shows a crawl's sitemap files with their checks on one tab and its robots.txt on the other.
 * load() reads the files and checks from the store into files_ and checks_ and sets loaded_; the
 * robots.txt tab draws on the model's session and groups instead. Every change of tab or data ends
 * in rebuild(), which drops the whole content widget and builds a new one from the current state,
 * so the builders never update existing widgets. Clicks on tiles and checks leave through the
 * model, by setting a preset for the pages screen and then the route.
 */
#include "TalvixApp/Screens/SitemapsAndRobots/SitemapsView.h"

#include <QPainter>
#include <QPainterPath>

#include "TalvixApp/Model/CrawlModel.h"
#include "TalvixApp/Model/PagesPreset.h"
#include "TalvixApp/Model/Route.h"
#include "TalvixApp/Screens/Common/Boxes.h"
#include "TalvixApp/Screens/Common/BrowserLaunch.h"
#include "TalvixApp/Screens/Common/Counts.h"
#include "TalvixApp/Screens/Common/Dot.h"
#include "TalvixApp/Screens/Common/ScreenTitle.h"
#include "TalvixApp/Screens/Common/Spinner.h"
#include "TalvixApp/Screens/Common/StyledText.h"
#include "TalvixApp/Screens/Common/ToneColor.h"
#include "TalvixApp/Screens/Inspector/InspectorParts.h"
#include "TalvixApp/Screens/Overview/AnswersCard.h"
#include "TalvixApp/Screens/SitemapsAndRobots/RobotsPanel.h"
#include "TalvixApp/Studio/Card.h"
#include "TalvixApp/Studio/CardScroll.h"
#include "TalvixApp/Studio/Drill.h"
#include "TalvixApp/Studio/FigureView.h"
#include "TalvixApp/Studio/IconButton.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/QtText.h"
#include "TalvixApp/Studio/ScreenBar.h"
#include "TalvixApp/Studio/Segmented.h"
#include "TalvixApp/Studio/StatView.h"
#include "TalvixApp/Studio/Surface.h"
#include "TalvixApp/Studio/Theme.h"
#include "TalvixCore/Foundation/Records/CrawlFigures.h"
#include "TalvixCore/Insights/SiteReports/CrawlReport.h"
#include "TalvixCore/Screens/SitemapsAndRobots/RobotsTab.h"

namespace talvix {

namespace {

// A file finding's card on its pale severity tint.
class FindingCard : public QWidget {
public:
    // The dot tells critical, warning and the rest apart, while the tint behind it has two cases,
    // critical and everything else; critical_ keeps the one fact that painting needs.
    FindingCard(const RobotsLintFinding& finding, QWidget* parent) : QWidget(parent), critical_(finding.severity == "critical")
    {
        setObjectName(QStringLiteral("fileFinding"));
        auto* line = Boxes::row(this, 10, {12, 12, 12, 12});
        const DynamicColor dot = finding.severity == "critical" ? Studio::critical
                                 : finding.severity == "warning" ? Studio::warning
                                                                 : Studio::info;
        line->addWidget(new Dot(8, dot, this), 0, Qt::AlignVCenter);
        auto* message = InspectorParts::text(qtText(finding.message), 12.5, Studio::ink, this);
        message->setWrapping(true);
        line->addWidget(message, 1);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Resolved on each paint, so the tint follows a switch between the light and dark
        // appearance.
        QColor tint = (critical_ ? Studio::critical : Studio::warning).resolve(Theme::appearanceOf(this));
        tint.setAlphaF(0.08f);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), 10, 10);
        painter.fillPath(shape, tint);
    }

private:
    bool critical_;
};

// Copies the core's preset into the app's type field by field. A field added to both has to be
// added here too, or it is silently lost on the way to the pages screen.
PagesPreset pagesPreset(const SitemapFigures::Preset& preset)
{
    PagesPreset made;
    made.label = preset.label;
    made.tab = preset.tab;
    made.status = preset.status;
    made.issue = preset.issue;
    made.sort = preset.sort;
    made.ascending = preset.ascending;
    return made;
}

} // namespace

SitemapsView::SitemapsView(CrawlModel& model, QWidget* parent) : QWidget(parent), model_(model), load_(model, this, "sitemaps")
{
    auto* root = Boxes::column(this, 0);
    // Also fills subtitle_, which the next line and each rebuild() write to.
    auto* leading = screenTitle(QStringLiteral("Sitemaps & robots.txt"), &subtitle_);
    subtitle_->setText(qtText(SitemapFigures::subtitle({}, groupingLocale())));
    tabs_ = new Segmented({{QStringLiteral("sitemaps"), QStringLiteral("Sitemaps"), std::nullopt},
                           {QStringLiteral("robots"), QStringLiteral("robots.txt"), std::nullopt}},
                          QStringLiteral("sitemaps"));
    connect(tabs_, &Segmented::selectionChanged, this,
            [this](const QVariant& value) { setTab(value.toString().toStdString()); });
    root->addWidget(new ScreenBar(leading, tabs_, this));

    auto* scroll = new CardScroll(this, 32, 12);
    holder_ = scroll->content();
    // The cards line up with the title, 16 points in, as on the screens around this one; the
    // scroll's bleed is room for their shadows, not a second margin.
    holder_->setContentsMargins(0, 0, 0, 0);
    // rebuild() casts this layout to a vertical box and adds the content to it, so it has to exist
    // before the first load or rebuild.
    Boxes::column(holder_, 0, {16, 0, 16, 16});
    root->addWidget(scroll, 1);

    connect(&model_, &CrawlModel::changed, this, &SitemapsView::changed);
    load();
    if (const TourDirectives& tour = model_.tourDirectives(); tour.tourOn) {
        // Sets tab_ before the selector, so if the selector signals the change, setTab() finds the
        // same tab and returns without building.
        if (tour.sitemapTab) tab_ = *tour.sitemapTab;
        tabs_->setSelection(qtText(tab_ == "sitemaps" ? tab_ : "robots"));
    }
    rebuild();
}

QString SitemapsView::subtitle() const
{
    return subtitle_->text();
}

void SitemapsView::changed(ModelField field)
{
    // load() clears loaded_ first, so this rebuild shows the loading row and not the previous
    // crawl's files. The finished load rebuilds once more.
    if (field == ModelField::session) {
        load();
        rebuild();
    } else if ((field == ModelField::report || field == ModelField::groups) && loaded_) {
        rebuild();
    }
}

void SitemapsView::load()
{
    loaded_ = false;
    // Without a session loaded_ stays false, and rebuild() keeps showing the loading row.
    if (!model_.session()) return;
    // Copied so that the read works from its own id and touches neither this view nor the model's
    // session, which may change meanwhile.
    const std::string id = model_.session()->id;
    load_.request(
        id,
        [id](CrawlStore& store) {
            std::pair<std::vector<SitemapFile>, std::vector<IssueGroup>> read;
            // Either read failing leaves its list empty; the screen still finishes loading.
            try {
                read.first = store.sitemapFiles(id);
            } catch (...) {
            }
            try {
                // Keeps the issue groups that concern sitemaps; the rest never reach checks_.
                read.second = SitemapFigures::sitemapChecks(store.issueGroups(id));
            } catch (...) {
            }
            return std::make_shared<decltype(read)>(std::move(read));
        },
        [this](Outcome<std::shared_ptr<std::pair<std::vector<SitemapFile>, std::vector<IssueGroup>>>>&& outcome) {
            if (outcome.ok()) {
                files_ = std::move(outcome.value()->first);
                checks_ = std::move(outcome.value()->second);
            }
            // Set on failure as well, or the screen would stay on its loading row.
            loaded_ = true;
            rebuild();
        });
}

void SitemapsView::setTab(const std::string& tab)
{
    // Ends the loop between selector and view: a selection made from code may signal back here
    // with the tab already set.
    if (tab == tab_) return;
    tab_ = tab;
    // The selector has two entries, and a name other than "sitemaps" selects robots.txt, just as
    // rebuild() builds that tab for it.
    tabs_->setSelection(qtText(tab == "sitemaps" ? tab : "robots"));
    rebuild();
}

void SitemapsView::openPreset(const SitemapFigures::Preset& preset)
{
    // Set before the route for the reason given in openCheck(). An issue, if the tile has one,
    // travels inside the preset, so the issue filter isn't touched here.
    model_.setPagesPreset(pagesPreset(preset));
    model_.setRoute(Route(Route::Screen::pages));
}

void SitemapsView::openCheck(const IssueGroup& group)
{
    // The pages screen applies the preset when it opens, so both are in place before the route.
    model_.setPagesPreset(pagesPreset(SitemapFigures::checkPages(group.type)));
    model_.setPagesIssueFilter(group.type);
    model_.setRoute(Route(Route::Screen::pages));
}

void SitemapsView::rebuild()
{
    // files_ may still hold the last crawl's list during a load, so an empty list stands in for it
    // until loaded_ is set.
    subtitle_->setText(
        qtText(SitemapFigures::subtitle(loaded_ ? files_ : std::vector<SitemapFile>(), groupingLocale())));
    if (content_) {
        // Hidden at once: the old tab must not show beside the new one until it is deleted.
        content_->hide();
        holder_->layout()->removeWidget(content_);
        // Deleted from the event loop and not here, so a widget inside the old content can finish
        // handling the event that led to this call.
        content_->deleteLater();
    }
    // Pointed into the old content. It stays null unless buildRobots() makes a new panel, so code
    // that uses it has to expect null.
    robots_ = nullptr;
    content_ = new QWidget(holder_);
    auto* column = Boxes::column(content_, 14);
    if (!loaded_ || !model_.session()) {
        auto* line = new QWidget(content_);
        auto* pieces = Boxes::row(line, 8, {0, 60, 0, 60});
        pieces->addStretch(1);
        pieces->addWidget(new Spinner(14, line));
        pieces->addWidget(
            InspectorParts::text(QStringLiteral("Loading sitemaps and robots.txt\u2026"), 12.5, Studio::ink2, line));
        pieces->addStretch(1);
        column->addWidget(line);
    } else if (tab_ == "sitemaps") {
        buildSitemaps(*column);
    } else {
        buildRobots(*column);
    }
    // Takes up the spare height, so short content stays at the top instead of being spread out.
    column->addStretch(1);
    static_cast<QVBoxLayout*>(holder_->layout())->addWidget(content_);
    content_->show();
}

void SitemapsView::buildSitemaps(QVBoxLayout& column)
{
    const auto locale = groupingLocale();
    const auto& report = model_.report();
    auto* figures = new Card(content_, 16, 16);
    auto* tiles = new QWidget(figures);
    auto* tileRow = Boxes::row(tiles, Stat::tileGap);
    // The two report figures are passed as absent, not as zero, until the report arrives; its
    // arrival rebuilds the tiles.
    for (const auto& tile :
         SitemapFigures::tiles(files_, checks_, report ? std::optional(report->indexableNotInSitemap) : std::nullopt,
                               report ? std::optional(report->sitemapNotLinked) : std::nullopt, locale)) {
        Stat stat;
        stat.label = qtText(tile.label);
        stat.value = qtText(tile.value);
        stat.note = qtText(tile.note);
        stat.size = 24;
        stat.color = toneColor(tile.tone);
        auto* view = new StatView(stat, tiles);
        view->setObjectName(qtText("tile-" + tile.label));
        // The preset is copied into the action because the tile it comes from is gone after this
        // loop. Tiles without one get no action.
        if (tile.preset) view->setAction([this, preset = *tile.preset] { openPreset(preset); });
        tileRow->addWidget(view, 1);
    }
    figures->content()->addWidget(tiles);
    column.addWidget(figures);

    auto* fileCard = new Card(content_, 14, 16);
    fileCard->setTitle(QStringLiteral("Sitemap files"), QStringLiteral("every sitemap and sitemap index read"));
    fileCard->content()->setSpacing(0);
    if (files_.empty()) {
        // Tells a crawl that was set not to use sitemaps from one that found none, so the message
        // can give the right reason.
        const bool off = model_.session() && !model_.session()->settings.useSitemaps;
        auto* line = new QWidget(fileCard);
        Boxes::column(line, 0, {0, 8, 0, 8})
            ->addWidget(InspectorParts::text(qtText(SitemapFigures::noFiles(off)), 12.5, Studio::ink3, line));
        fileCard->content()->addWidget(line);
    }
    for (const auto& file : files_) {
        const auto row = SitemapFigures::fileRow(file, locale);
        auto* line = new RuledRow(fileCard);
        auto* cells = Boxes::row(line, 10, {0, 9, 0, 10});
        cells->addWidget(new Dot(8, row.good ? Studio::ok : Studio::critical, line), 0, Qt::AlignVCenter);
        auto* address = new QWidget(line);
        auto* lines = Boxes::column(address, 2);
        lines->addWidget(InspectorParts::address(qtText(row.url), 12, Studio::ink, address));
        auto* detail =
            InspectorParts::text(qtText(row.detail), 11, row.problem ? Studio::critical : Studio::ink3, address);
        detail->setWrapping(true);
        lines->addWidget(detail);
        // The address takes all the spare width, which pushes the cells after it to the right
        // edge.
        cells->addWidget(address, 1);
        if (row.inRobots) cells->addWidget(new TagView(Tag{QStringLiteral("in robots.txt"), std::nullopt, std::nullopt}, line));
        // Fixed widths and right alignment make the cells form columns down the card, although
        // each row has a layout of its own. A value wider than its cell doesn't push the others
        // aside.
        const auto cell = [&](const std::string& value, int width, DynamicColor colour) {
            auto* shown = InspectorParts::text(qtText(value), 12, colour, line, true);
            shown->setFixedWidth(width);
            shown->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            cells->addWidget(shown);
        };
        cell(row.entries, 96, Studio::ink);
        cell(row.size, 70, Studio::ink2);
        cell(row.status, 36, toneColor(row.statusTone));
        auto* open = new IconButton(Icon::Name::external, 13, Studio::ink3, QSize(20, 20), QStringLiteral("Open in browser"), line);
        open->setToolTip(QStringLiteral("Open in browser"));
        // Holds its own copy of the address, since a later load replaces files_.
        connect(open, &QAbstractButton::clicked, this, [url = file.url] { openInBrowser(url); });
        cells->addWidget(open);
        fileCard->content()->addWidget(line);
    }
    column.addWidget(fileCard);

    auto* checkCard = new Card(content_, 14, 16);
    checkCard->setTitle(QStringLiteral("Checks"), QStringLiteral("each opens the URLs it affects"));
    checkCard->content()->setSpacing(8);
    if (checks_.empty())
        checkCard->content()->addWidget(
            InspectorParts::text(QStringLiteral("Every sitemap check passed."), 12.5, Studio::ok, checkCard));
    for (const auto& group : checks_) {
        const auto row = SitemapFigures::checkRow(group, locale);
        auto* line = new RuledRow(checkCard);
        line->setObjectName(qtText("check-" + group.type));
        auto* pieces = Boxes::row(line, 9, {4, 10, 4, 11});
        pieces->addWidget(new Dot(8, toneColor(row.dot), line), 0, Qt::AlignVCenter);
        pieces->addWidget(InspectorParts::text(qtText(row.type), 12.5, Studio::ink, line, false, QFont::Medium));
        pieces->addStretch(1);
        pieces->addWidget(InspectorParts::text(qtText(row.count), 12, Studio::ink2, line, true));
        // A check of a sitemap file or of the site is on no page the list could show.
        if (CrawlFigures::listsPages(group.type, group.category)) {
            auto* drill = Drill::attach(line, 4);
            // The group is captured by value, as checks_ can be replaced while this row still
            // exists.
            connect(drill, &Drill::clicked, this, [this, group] { openCheck(group); });
        }
        checkCard->content()->addWidget(line);
    }
    column.addWidget(checkCard);
}

void SitemapsView::buildRobots(QVBoxLayout& column)
{
    const auto& session = model_.session();
    // Null both without a session and when the session has no site record, so the checks below
    // need to test just this pointer. It points into the model's session and isn't kept after this
    // build.
    const auto* site = session && session->site ? &*session->site : nullptr;
    // One list, drawn from the site's own findings, the model's groups and the robots.txt status,
    // feeds the note count, the cards and the notes inside the panel, so the three agree.
    const auto findings = RobotsTab::findings(site ? site->robotsFindings : std::vector<RobotsLintFinding>(),
                                              model_.groups(), session ? session->robotsStatus : std::string());
    auto* header = new QWidget(content_);
    auto* pieces = Boxes::row(header, 10);
    const QString status = session ? qtText(session->robotsStatus) : QStringLiteral("Not checked");
    // Compared as exact text: "HTTP 200" gets the good colour, while "HTTP 404" or "Not checked"
    // gets the warning one.
    auto* tag = new TagView(Tag{status, std::nullopt, status == QStringLiteral("HTTP 200") ? Studio::ok : Studio::warning}, header);
    tag->setObjectName(QStringLiteral("robotsStatus"));
    pieces->addWidget(tag);
    if (site && !site->robotsContentType.empty())
        pieces->addWidget(InspectorParts::text(qtText(site->robotsContentType), 12, Studio::ink3, header, true));
    pieces->addStretch(1);
    auto* notes =
        InspectorParts::text(qtText(RobotsTab::noteCount(findings, groupingLocale())), 12.5, Studio::ink3, header);
    notes->setObjectName(QStringLiteral("noteCount"));
    pieces->addWidget(notes);
    column.addWidget(header);
    // Findings about the file as a whole come before the text, as cards; the panel gets the full
    // list and places those that belong to a line.
    for (const auto& finding : RobotsTab::fileFindings(findings))
        column.addWidget(new FindingCard(finding, content_));
    if (site && !site->robotsText.empty()) {
        // The panel takes the text by value and keeps its own lines, so it doesn't depend on the
        // session staying as it is.
        robots_ = new RobotsPanel(site->robotsText, findings, content_);
        column.addWidget(robots_);
    } else {
        column.addWidget(InspectorParts::text(QStringLiteral("robots.txt wasn\u2019t available for this crawl."), 12.5,
                                              Studio::ink3, content_));
    }
    // Placed outside the choice above, so the answers also appear when no robots.txt text was
    // available.
    if (site && !site->ai.empty()) {
        auto* answers = new AnswersCard(content_);
        // Until the report exists an empty one is passed, and the rebuild on its arrival fills in
        // the figures.
        answers->setData(model_.report().value_or(CrawlReport()), *site);
        column.addWidget(answers);
    }
}

} // namespace talvix
