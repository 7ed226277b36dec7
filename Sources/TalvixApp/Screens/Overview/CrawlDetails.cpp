/*
 * Builds the fixed frame of the detail section once (header, six cards, insights, two page tables)
 * and fills it from a report on each `setData`. The cards persist while their bodies are thrown
 * away and rebuilt, through `replaceBody` followed by a fill method. The bars or donut choice
 * travels through the preferences: the switch writes the key, and the change signal leads to
 * `followChartStyle`, which redraws the affected cards. The report and session are kept as
 * members, so that redraw needs no new data.
 */
#include "TalvixApp/Screens/Overview/CrawlDetails.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include "TalvixApp/Model/CrawlModel.h"
#include "TalvixApp/Model/PreferenceKeys.h"
#include "TalvixApp/Model/Preferences.h"
#include "TalvixApp/Screens/Common/BarRow.h"
#include "TalvixApp/Screens/Common/Boxes.h"
#include "TalvixApp/Screens/Common/Columns.h"
#include "TalvixApp/Screens/Common/Counts.h"
#include "TalvixApp/Screens/Common/Donut.h"
#include "TalvixApp/Screens/Common/SetupCard.h"
#include "TalvixApp/Screens/Common/StatusMix.h"
#include "TalvixApp/Screens/Common/StyledText.h"
#include "TalvixApp/Screens/Overview/OverviewCharts.h"
#include "TalvixApp/Screens/Overview/OverviewDrills.h"
#include "TalvixApp/Screens/Overview/OverviewInsights.h"
#include "TalvixApp/Screens/Overview/PageTable.h"
#include "TalvixApp/Studio/Card.h"
#include "TalvixApp/Studio/Drill.h"
#include "TalvixApp/Studio/FigureView.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/QtText.h"
#include "TalvixApp/Studio/Segmented.h"
#include "TalvixApp/Studio/StatView.h"
#include "TalvixCore/Foundation/Formatting/Formatters.h"
#include "TalvixCore/Screens/Overview/ColumnsFigures.h"
#include "TalvixCore/Screens/Overview/CrawlDetailsText.h"

namespace talvix {
namespace {

// These values index `cards_` and `bodies_`, and must follow the order of `titles` in the
// constructor, which also sets the place in the grid.
enum CardIndex : std::size_t { statusCard, responseCard, depthCard, indexabilityCard, sitemapCard, contentCard };

constexpr double barLabelWidth = 172;
constexpr std::size_t depthColumns = 10;
constexpr std::size_t slowBucket = 3;

StyledText* footnote(const QString& line, QWidget* parent)
{
    auto* note = new StyledText(11, Studio::ink3, parent);
    note->setWrapping(true);
    note->setText(line);
    return note;
}

// A key-value row that drills down.
QWidget* drillRow(const QString& key, const QString& value, std::function<void()> action, QWidget* parent)
{
    auto* row = new KVView(KV{key, value, true, Studio::ink}, parent);
    // The row is the connection's context object, so the connection ends when a rebuilt body
    // deletes the row.
    QObject::connect(Drill::attach(row, 3), &Drill::clicked, row, [action = std::move(action)] { action(); });
    return row;
}

// The stored chart style; a value that is not text is some other style, so it draws bars.
bool drawsRings(const Preferences& defaults)
{
    // With nothing stored the cards start as rings; the stored text is looked at only when the key
    // exists.
    if (!defaults.contains(PreferenceKeys::chartStyle)) return true;
    const auto style = defaults.text(PreferenceKeys::chartStyle);
    return CrawlDetailsText::drawsRings(style ? style->toStdString() : std::string());
}

// The drill is captured by value because callers pass temporaries that are gone by the time of a
// click. The model is captured by reference and must outlive the returned function.
std::function<void()> runs(CrawlModel& model, const OverviewDrill& drill)
{
    return [&model, drill] { drill.run(model); };
}

} // namespace

// Lays out everything that survives a change of report. Cards get a title and a trailing stretch
// but no body here; `setData` supplies the bodies, and creates the setup card when there is a
// session.
CrawlDetails::CrawlDetails(CrawlModel& model, QWidget* parent) : QWidget(parent), model_(model)
{
    auto* column = Boxes::column(this, 12);

    QHBoxLayout* header = nullptr;
    auto* top = Boxes::rowWidget(this, 12, &header);
    header->setContentsMargins(0, 10, 0, 0);
    auto* title = new StyledText(17, Studio::ink, top);
    title->setWeight(QFont::DemiBold);
    title->setText(QStringLiteral("Crawl details"));
    header->addWidget(title, 0, Qt::AlignBaseline);
    auto* about = new StyledText(12, Studio::ink3, top);
    about->setText(QStringLiteral("Everything Kelmar measured in this crawl"));
    header->addWidget(about, 0, Qt::AlignBaseline);
    header->addStretch(1);
    style_ = new Segmented({{QStringLiteral("bars"), QStringLiteral("Bars"), std::nullopt},
                            {QStringLiteral("donut"), QStringLiteral("Donut"), std::nullopt}},
                           {}, true, top);
    style_->setAccessibleName(QStringLiteral("Chart style"));
    header->addWidget(style_, 0, Qt::AlignVCenter);
    column->addWidget(top);
    // The click stores the choice and redraws nothing itself. The redraw comes from the `changed`
    // signal below, so a change of the preference made elsewhere takes the same path.
    connect(style_, &Segmented::selectionChanged, this, [this](const QVariant& value) {
        model_.defaults().set(PreferenceKeys::chartStyle, value.toString());
    });
    connect(&model_.defaults(), &Preferences::changed, this, [this](const QString& key) {
        if (key == PreferenceKeys::chartStyle) followChartStyle();
    });

    auto* grid = new QGridLayout;
    grid->setSpacing(12);
    // Status codes and the sitemap card have no detail text yet because theirs depends on the
    // data; `fillCards` sets both titles again.
    const std::array<std::pair<QString, QString>, 6> titles{{
        {QStringLiteral("Status codes"), {}},
        {QStringLiteral("Server response"), QStringLiteral("ms per response · not browser load")},
        {QStringLiteral("Click depth"), QStringLiteral("from the starting page")},
        {QStringLiteral("Indexability"), QStringLiteral("potential, from crawl signals")},
        {QStringLiteral("Sitemap vs crawl"), {}},
        {QStringLiteral("Content types"), QStringLiteral("by response MIME type")},
    }};
    for (std::size_t index = 0; index < cards_.size(); ++index) {
        auto* card = new Card(this, 14, 16);
        card->setTitle(titles[index].first, titles[index].second);
        card->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        card->content()->setSpacing(6);
        // The stretch stays last: `replaceBody` inserts each body at position 0, above it, which
        // keeps the content at the top when a neighbour makes the row taller.
        card->content()->addStretch(1);
        cards_[index] = card;
        // Three cards to a row, filled left to right: `sitemapCard` is 4, so it lands in row 1,
        // column 1, counting from zero.
        grid->addWidget(card, static_cast<int>(index / 3), static_cast<int>(index % 3));
    }
    for (int gridColumn = 0; gridColumn < 3; ++gridColumn)
        grid->setColumnStretch(gridColumn, 1);
    column->addLayout(grid);

    insights_ = new OverviewInsights(&model_, this);
    column->addWidget(insights_);

    auto* tables = new QWidget(this);
    auto* tableRow = Boxes::row(tables, 12);
    slowest_ = new PageTable(QStringLiteral("Slowest pages"), QStringLiteral("total server response"),
                             {QStringLiteral("TTFB"), QStringLiteral("Total")},
                             [](const CrawlReport::PageLine& line) {
                                 return CrawlDetailsText::slowestValues(line, groupingLocale());
                             },
                             tables);
    mostLinked_ = new PageTable(QStringLiteral("Most-linked pages"), QStringLiteral("two or more clicks deep"),
                                {QStringLiteral("Inlinks"), QStringLiteral("Depth")},
                                [](const CrawlReport::PageLine& line) {
                                    return CrawlDetailsText::mostLinkedValues(line, groupingLocale());
                                },
                                tables);
    for (PageTable* table : {slowest_, mostLinked_}) {
        table->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        tableRow->addWidget(table, 1, Qt::AlignTop);
    }
    column->addWidget(tables);

    // Read before any data arrives, so the first `fillCards` already draws in the stored style.
    rings_ = drawsRings(model_.defaults());
    style_->setSelection(rings_ ? QStringLiteral("donut") : QStringLiteral("bars"));
}

void CrawlDetails::setData(const CrawlReport& report, const std::optional<CrawlSession>& session)
{
    // The copies come first because the fill methods read the members, not the arguments, and a
    // later style change or a click on a status code uses them again.
    report_ = report;
    session_ = session;
    fillCards();
    insights_->setData(report_, session_ ? session_->site : std::nullopt);
    slowest_->setRows(report_.slowest);
    mostLinked_->setRows(report_.mostLinked);
    // The setup card exists exactly while there is a session: it is created on the first session,
    // reused for later ones and deleted when the session goes.
    if (session_ && !setup_) {
        setup_ = new SetupCard(this);
        layout()->addWidget(setup_);
        // A widget added to a visible parent starts hidden, so it is shown at once when this view
        // is already on screen.
        if (isVisible()) setup_->show();
    } else if (!session_ && setup_) {
        delete setup_;
        setup_ = nullptr;
    }
    // `setup_` is set here only when `session_` holds a value, because the branches above have
    // just brought the two in line; the dereference depends on that.
    if (setup_) setup_->setData(SetupCard::of(*session_));
}

void CrawlDetails::followChartStyle()
{
    const bool rings = drawsRings(model_.defaults());
    // The switch is synchronised even when the drawing stays the same, since the key may have been
    // changed by something other than the switch.
    style_->setSelection(rings ? QStringLiteral("donut") : QStringLiteral("bars"), true);
    // Different stored values can lead to the same drawing, and then the bodies are kept.
    if (rings == rings_) return;
    rings_ = rings;
    // Only these three fill methods branch on `rings_`; the other cards look the same in both
    // styles and are left alone.
    fillStatusCodes(replaceBody(statusCard));
    fillIndexability(replaceBody(indexabilityCard));
    fillContent(replaceBody(contentCard));
}

// Swaps a card's content for an empty column and returns it for filling. Everything in the old
// body is destroyed with it, including the rows that `blocked_` and `singleInlink_` point to, so a
// fill method must assign those pointers anew. Callers add widgets through `layout()`, which
// relies on the column being installed here.
QWidget* CrawlDetails::replaceBody(std::size_t index)
{
    delete bodies_[index];
    auto* body = new QWidget(cards_[index]);
    Boxes::column(body, 6);
    cards_[index]->content()->insertWidget(0, body);
    bodies_[index] = body;
    // When the card is still hidden nothing is needed, as showing the card later shows the body
    // with it.
    if (cards_[index]->isVisible()) body->show();
    return body;
}

// Rebuilds all six cards from `report_` and `session_`. Status codes, indexability and content go
// through their own methods because `followChartStyle` also calls those; the remaining three are
// filled inline.
void CrawlDetails::fillCards()
{
    const auto& locale = groupingLocale();
    cards_[statusCard]->setTitle(QStringLiteral("Status codes"),
                                 qtText(CrawlDetailsText::responses(report_.statusCodes, locale)));
    fillStatusCodes(replaceBody(statusCard));

    QWidget* response = replaceBody(responseCard);
    // The clicked column's label is ignored: any column opens the same slowest-first list.
    response->layout()->addWidget(new Columns(
        ColumnsFigures::shown(report_.responseBuckets, locale), slowBucket,
        [this](const std::string&) { OverviewDrills::slowestFirst().run(model_); }, response));
    QHBoxLayout* timings = nullptr;
    auto* timingRow = Boxes::rowWidget(response, 12, &timings);
    for (const auto& [label, seconds] : std::vector<std::pair<QString, double>>{{QStringLiteral("p50"), report_.p50},
                                                                                {QStringLiteral("p90"), report_.p90},
                                                                                {QStringLiteral("p99"), report_.p99},
                                                                                {QStringLiteral("TTFB avg"),
                                                                                 report_.ttfbAverage}}) {
        Stat stat;
        stat.label = label;
        stat.value = qtText(Studio::ms(seconds, locale));
        stat.size = 13;
        stat.color = Studio::ink;
        timings->addWidget(new StatView(stat, timingRow), 1, Qt::AlignTop);
    }
    response->layout()->addWidget(timingRow);

    QWidget* depth = replaceBody(depthCard);
    // Unlike the response columns, the clicked label matters here, as it is what `depthColumn`
    // turns into a drill. Labels made by the grouping and those understood by the drill must
    // therefore agree.
    depth->layout()->addWidget(new Columns(Columns::grouped(report_.depths, depthColumns), std::nullopt,
                                           [this](const std::string& label) {
                                               OverviewDrills::depthColumn(label).run(model_);
                                           },
                                           depth));
    singleInlink_ = drillRow(QStringLiteral("Pages with a single inlink"), groupedCount(report_.singleInlink),
                             runs(model_, OverviewDrills::singleInlink()), depth);
    depth->layout()->addWidget(singleInlink_);

    fillIndexability(replaceBody(indexabilityCard));

    // Without a session the file count is passed as absent, not as zero, so the text can tell an
    // unknown number from none.
    cards_[sitemapCard]->setTitle(
        QStringLiteral("Sitemap vs crawl"),
        qtText(CrawlDetailsText::sitemapFiles(session_ ? std::optional(session_->sitemapCount) : std::nullopt,
                                              groupingLocale())));
    QWidget* sitemap = replaceBody(sitemapCard);
    const std::vector<std::tuple<QString, std::int64_t, DynamicColor>> sitemapBars{
        {QStringLiteral("In sitemap and crawled"), report_.inSitemapCrawled, Studio::red.accent},
        {QStringLiteral("Indexable, not in sitemap"), report_.indexableNotInSitemap, Studio::warning},
        {QStringLiteral("In sitemap, not linked"), report_.sitemapNotLinked, Studio::critical},
    };
    // The three bars share one scale, the largest of their counts. With counts of 120, 30 and 0
    // the peak is 120 for all three. Starting at 1 keeps the scale above zero when all the counts
    // are zero.
    std::int64_t sitemapPeak = 1;
    for (const auto& bar : sitemapBars)
        sitemapPeak = std::max(sitemapPeak, std::get<1>(bar));
    // The label is also the lookup key for the drill, and the result is dereferenced directly.
    // Rewording a label here means changing what `OverviewDrills::sitemap` accepts as well.
    for (const auto& [label, count, color] : sitemapBars)
        sitemap->layout()->addWidget(new BarRow({label, count, sitemapPeak, color, barLabelWidth},
                                                runs(model_, *OverviewDrills::sitemap(label.toStdString())), sitemap));
    sitemap->layout()->addWidget(
        footnote(QStringLiteral("“Not linked”: listed in a sitemap but no internal link points to it."), sitemap));

    fillContent(replaceBody(contentCard));
}

// Draws the status codes in the current style, then adds the robots.txt row, which belongs to both
// styles. The donut gets its clicks through slices made with the model, while the bars report a
// code that is turned into a drill here.
void CrawlDetails::fillStatusCodes(QWidget* holder)
{
    if (rings_) {
        holder->layout()->addWidget(new Donut(OverviewCharts::statusSlices(report_, &model_), QStringLiteral("responses"),
                                              true, OverviewCharts::ringSize, true, holder));
    } else {
        holder->layout()->addWidget(new StatusMix(
            report_.statusCodes, [this](std::int64_t code) { OverviewDrills::statusCode(code).run(model_); }, holder));
    }
    blocked_ = drillRow(QStringLiteral("Blocked by robots.txt"),
                        qtText(CrawlDetailsText::blocked(report_.blocked, groupingLocale())),
                        runs(model_, OverviewDrills::robots()), holder);
    holder->layout()->addWidget(blocked_);
}

// Both styles start from the same slices, so labels, colours and click actions match between ring
// and bars.
void CrawlDetails::fillIndexability(QWidget* holder)
{
    auto slices = OverviewCharts::indexabilitySlices(report_, &model_);
    if (rings_) {
        holder->layout()->addWidget(new Donut(std::move(slices), QStringLiteral("HTML pages"), false,
                                              OverviewCharts::ringSize, true, holder));
    } else {
        // The loop takes slices by non-const reference because each action is moved into its bar.
        // Bars are scaled to the total of HTML pages, not to the largest slice: 50 of 200 pages is
        // passed as 50 against 200. A crawl with no HTML pages uses 1 instead of zero.
        for (auto& slice : slices)
            holder->layout()->addWidget(new BarRow({slice.label, slice.count, std::max<std::int64_t>(report_.htmlPages, 1),
                                                    slice.color, barLabelWidth},
                                                   std::move(slice.action), holder));
    }
    holder->layout()->addWidget(
        footnote(QStringLiteral("Whether a search engine has indexed these pages can’t be known from a crawl."), holder));
}

// Draws the content types in the current style. The holder must be a fresh body from
// `replaceBody`, since widgets are added without clearing what is there.
void CrawlDetails::fillContent(QWidget* holder)
{
    auto slices = OverviewCharts::contentSlices(report_, &model_);
    if (rings_) {
        holder->layout()->addWidget(new Donut(std::move(slices), QStringLiteral("responses"), false,
                                              OverviewCharts::ringSize, true, holder));
        return;
    }
    // As bars the content types only show their share; they do not drill.
    for (const auto& slice : slices)
        holder->layout()->addWidget(new BarRow(
            {slice.label, slice.count, std::max<std::int64_t>(report_.htmlPages, 1), slice.color, barLabelWidth}, {},
            holder));
}

} // namespace talvix
