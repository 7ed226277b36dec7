/*
 * Shows how open a crawled site is to AI crawlers, as a column of cards on one canvas: summary
 * tiles, crawlers beside page signals, site sections and a footnote. A session change asks the
 * loader for a report, whose arrival stores it and rebuilds the blocks. A block pairs a height
 * function with a paint function, and the two must add up the same steps or the content leaves its
 * card. The crawler list and the llms.txt status come straight from the session, the other figures
 * from the loaded report.
 */
#include "TalvixApp/Screens/AIVisibility/AIVisibilityView.h"

#include "TalvixApp/Model/CrawlModel.h"
#include "TalvixApp/Screens/Common/Boxes.h"
#include "TalvixApp/Screens/Common/Counts.h"
#include "TalvixApp/Screens/Common/ScreenTitle.h"
#include "TalvixApp/Screens/Common/StyledText.h"
#include "TalvixApp/Screens/Insights/CardCanvas.h"
#include "TalvixApp/Screens/Insights/InsightPaint.h"
#include "TalvixApp/Screens/Insights/ScreenParts.h"
#include "TalvixApp/Studio/CardScroll.h"
#include "TalvixApp/Studio/CardSurface.h"
#include "TalvixApp/Studio/KV.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/QtText.h"
#include "TalvixApp/Studio/ScreenBar.h"
#include "TalvixApp/Studio/Stat.h"
#include "TalvixCore/Foundation/Formatting/Formatters.h"
#include "TalvixCore/Foundation/Formatting/GroupedCounts.h"
#include "TalvixCore/Foundation/Formatting/Percent.h"
#include "TalvixCore/Insights/LinkInsights/InsightTexts.h"
#include "TalvixCore/Insights/SiteReports/CrawlReports.h"

namespace talvix {

namespace {

namespace paint = insightpaint;
using Block = CardCanvas::Block;

// Longer lists are cut here, and a line under the rows tells how many sections were left out.
constexpr std::size_t shownSections = 40;
// The width of the text in the signals card; the card itself is 28 wider, for a padding of 14 on
// both sides.
constexpr double signalsWidth = 360;

QString grouped(std::int64_t value)
{
    // The qualified name is needed: a plain call would find this one-argument function first and
    // hide the one that takes a locale.
    return qtText(talvix::grouped(value, groupingLocale()));
}

// Drawn under the cards whether or not a report has been loaded.
const char* footnote = "Counts from this crawl and its robots.txt. They show what AI crawlers are allowed to read, not "
                       "whether any AI product uses or cites the site.";
const char* renderingNote = "Most AI crawlers don\u2019t run JavaScript. Turn on Render JavaScript in Settings \u203A "
                            "Crawling to see which pages they\u2019d read as nearly empty.";

// The dot and the word differ only for allowed access, where the word stays in a quiet ink so that
// blocked and partial access stand out. A value other than the two named ones counts as a warning.
DynamicColor accessColour(const std::string& access, bool label)
{
    if (access == "allowed") return label ? Studio::ink2 : Studio::ok;
    if (access == "blocked") return Studio::critical;
    return Studio::warning;
}

// Builds the five tiles of the top card. Their order is fixed, because rebuild puts click areas
// over the tiles at index 2 and 4.
std::vector<Stat> tiles(const AIVisibility& report, const std::optional<CrawlSession>& session)
{
    // Without a session or site checks the list is empty, and the first two tiles read "0 of 0".
    const auto crawlers = session && session->site ? session->site->ai : std::vector<SiteChecks::AIAccess>();
    const auto groups = insighttexts::crawlerGroups(crawlers);
    const auto allowed = std::count_if(groups.search.begin(), groups.search.end(), insighttexts::allowed);
    // Restricted means anything but allowed, so partly blocked crawlers count too: with 8 training
    // crawlers and 5 allowed, the tile shows "3 of 8".
    const auto restricted = std::int64_t(groups.training.size()) -
                            std::count_if(groups.training.begin(), groups.training.end(), insighttexts::allowed);
    const std::string llms = session && session->site ? session->site->llmsTxt : std::string();
    std::vector<Stat> made(5);
    // One search crawler shut out is enough for the warning colour. An empty group stays in plain
    // ink, since 0 is not less than 0.
    made[0] = {QStringLiteral("AI search crawlers allowed"),
               QString::number(allowed) + " of " + QString::number(groups.search.size()), std::nullopt,
               QStringLiteral("fetch pages for AI answers"), 24, std::nullopt,
               std::size_t(allowed) < groups.search.size() ? Studio::warning : Studio::ink, std::nullopt};
    made[1] = {QStringLiteral("Training crawlers restricted"),
               QString::number(restricted) + " of " + QString::number(groups.training.size()), std::nullopt,
               QStringLiteral("a choice, not a fault"), 24, std::nullopt, Studio::ink, std::nullopt};
    made[2] = {QStringLiteral("Quotable pages"), grouped(insighttexts::quotable(report)), std::nullopt,
               QStringLiteral("indexable, without nosnippet"), 24, std::nullopt, Studio::ink, std::nullopt};
    // Without rendered pages a 0 would read as a good result, so the tile shows a dash and tells
    // how to measure.
    made[3] = {QStringLiteral("Mostly JavaScript"),
               report.rendered == 0 ? QStringLiteral("\u2014") : grouped(report.jsDependent), std::nullopt,
               report.rendered == 0 ? QStringLiteral("turn on rendering to measure")
                                    : "of " + grouped(report.rendered) + " rendered pages",
               24, std::nullopt, report.jsDependent >= 1 ? Studio::warning : Studio::ink, std::nullopt};
    // The value tells only found or not; the line below it separates a file that was not checked
    // from one with a known status.
    made[4] = {QStringLiteral("llms.txt"),
               insighttexts::llmsFound(llms) ? QStringLiteral("Found") : QStringLiteral("None"),
               std::nullopt,
               llms.empty() ? QStringLiteral("not checked") : qtText(shownFileStatus(llms, groupingLocale())),
               24,
               std::nullopt,
               Studio::ink,
               std::nullopt};
    return made;
}

// Builds the rows of the signals card. The painter draws a rule above index 5, so the five content
// signals must stay in front of the directives and the JavaScript row.
std::vector<KV> signalRows(const AIVisibility& report)
{
    // The share is of the HTML pages. The JavaScript row does not use it, as it can only be judged
    // on rendered pages.
    const auto of = [&](std::int64_t value) { return grouped(value) + " of " + grouped(report.htmlPages); };
    return {{QStringLiteral("Structured data"), of(report.schema), true, Studio::ink},
            {QStringLiteral("Author named"), of(report.authored), true, Studio::ink},
            {QStringLiteral("Published or updated date"), of(report.dated), true, Studio::ink},
            {QStringLiteral("Question headings"), of(report.questions), true, Studio::ink},
            {QStringLiteral("Answered right below"), of(report.answered), true, Studio::ink},
            {QStringLiteral("nosnippet or max-snippet:0"), of(report.nosnippet), true,
             report.nosnippet >= 1 ? Studio::warning : Studio::ink},
            {QStringLiteral("noai or noimageai"), of(report.noai), true, Studio::ink},
            {QStringLiteral("Words mostly after JavaScript"),
             report.rendered == 0 ? QStringLiteral("Not measured")
                                  : grouped(report.jsDependent) + " of " + grouped(report.rendered) + " rendered",
             true, report.jsDependent >= 1 ? Studio::warning : Studio::ink}};
}

// One title line plus a gap of 10 below it. Height and paint functions both start their content
// from this value.
double titleHeight() { return paint::lineHeight(paint::text(13, QFont::DemiBold)) + 10; }

void cardTitle(QPainter& painter, QPointF at, double width, const QString& title, const QString& detail,
               Appearance appearance)
{
    // Takes the gap off again, so title and detail are centred on the text line alone.
    const double h = titleHeight() - 10;
    // The width returned for the title places the detail 8 after it: a title 60 wide in a room of
    // 300 leaves 232 for the detail.
    const double w = paint::line(painter, QRectF(at.x(), at.y(), width, h), title, paint::text(13, QFont::DemiBold),
                                 Studio::ink.resolve(appearance));
    paint::line(painter, QRectF(at.x() + w + 8, at.y(), width - w - 8, h), detail, paint::text(11.5),
                Studio::ink3.resolve(appearance));
}

} // namespace

AIVisibilityView::AIVisibilityView(CrawlModel& model, QWidget* parent)
    : QWidget(parent), model_(model), load_(model, this, "ai-visibility")
{
    auto* root = Boxes::column(this, 0);
    // The title helper fills in the subtitle pointer, and the call after it the canvas pointer.
    // Both must be set before rebuild, which writes through them.
    root->addWidget(new ScreenBar(screenTitle(QStringLiteral("AI visibility"), &subtitle_), new QWidget, this));
    root->addWidget(screenparts::scrolledCanvas(this, &canvas_), 1);

    connect(&model_, &CrawlModel::changed, this, &AIVisibilityView::changed);
    // The load comes before the first rebuild, which shows a placeholder as long as no report is
    // there.
    load();
    rebuild();
}

QString AIVisibilityView::subtitle() const { return subtitle_->text(); }

void AIVisibilityView::changed(ModelField field)
{
    // The model signals other fields through the same signal; reacting to those would rebuild the
    // cards for nothing.
    if (field != ModelField::session) return;
    load();
    rebuild();
}

void AIVisibilityView::load()
{
    if (!model_.session()) return;
    const auto& session = *model_.session();
    const auto id = session.id;
    // Keeps repeated signals for the same crawl from asking the store for its report again.
    if (load_.asked(id)) return;
    // Copied here and captured by value with the id, so the request does not depend on the session
    // object while it runs.
    const auto robots = session.site ? session.site->robotsText : std::string();
    load_.request(id, [id, robots](CrawlStore& store) { return CrawlReports(store).aiVisibility(id, robots); },
                  [this](Outcome<AIVisibility> outcome) {
                      // A failure clears the held report, so that older figures do not stand for a
                      // crawl that could not be read.
                      if (outcome.ok())
                          data_ = std::move(outcome.value());
                      else
                          data_.reset();
                      rebuild();
                  });
}

// Opens the page list narrowed to indexable HTML pages, the shallowest first. The preset goes into
// the model before the route changes, so it is in place when that screen is shown.
void AIVisibilityView::openQuotablePages()
{
    PagesPreset preset;
    preset.label = "Potentially indexable";
    preset.tab = "HTML";
    preset.status = "indexable";
    preset.sort = "depth";
    preset.ascending = true;
    model_.setPagesPreset(preset);
    model_.setRoute(Route(Route::Screen::pages));
}

void AIVisibilityView::openLLMSMaker()
{
    // The tab is chosen before the route, so the toolkit already has it when it is shown.
    model_.setToolkitTab("llms");
    model_.setRoute(Route(Route::Screen::toolkit));
}

// Replaces all blocks at once from the session and the held report. The canvas calls the block
// functions later, when this function's locals are gone, so they capture their data by value; a
// reference to a local would dangle.
void AIVisibilityView::rebuild()
{
    const auto session = model_.session();
    const auto crawlers = session && session->site ? session->site->ai : std::vector<SiteChecks::AIAccess>();
    subtitle_->setText(data_ ? qtText(insighttexts::aiSubtitle(*data_, crawlers.size(), groupingLocale())) : QString());
    std::vector<Block> blocks;
    if (!data_) {
        // Stands in for the cards while there is no report, at a fixed height of 100.
        blocks.push_back({[](double) { return 100.0; },
                          [](QPainter& painter, const QRectF& rect, Appearance appearance) {
                              painter.setPen(QPen(Studio::ink3.resolve(appearance), 2));
                              // Qt counts arc angles in sixteenths of a degree, so 270 * 16 draws
                              // three quarters of a circle.
                              painter.drawArc(QRectF(rect.center().x() - 10, rect.top() + 40, 20, 20), 0, 270 * 16);
                          },
                          {}});
    } else {
        const auto report = *data_;
        const auto stats = tiles(report, session);
        // The tiles share the width left after a padding of 16 on both sides, and the tallest sets
        // the height of the card. At a width of 1032 each tile gets 200.
        const auto statHeight = [stats](double width) {
            double height = 0;
            for (const auto& stat : stats)
                height = std::max(height, stat.layout((width - 32) / 5, nullptr).height);
            return height + 32;
        };
        blocks.push_back({statHeight,
                          [stats, statHeight](QPainter& painter, const QRectF& rect, Appearance appearance) {
                              Studio::paintCardBody(painter, rect, 16, appearance);
                              // The same split as in the height function; a different one would
                              // wrap the tile texts at another width than was measured.
                              const double w = (rect.width() - 32) / 5;
                              for (std::size_t i = 0; i < stats.size(); ++i)
                                  stats[i].paint(painter, QRectF(rect.left() + 16 + w * double(i), rect.top() + 16, w,
                                                                 rect.height() - 32),
                                                 appearance);
                          },
                          [this](double width) {
                              // Click areas are relative to the block, not to the painted
                              // rectangle. At a width of 1032 they cover 416 to 616 for the
                              // quotable pages and 816 to 1016 for llms.txt.
                              const double w = (width - 32) / 5;
                              return std::vector<CardCanvas::Hit>{
                                  {QRectF(16 + 2 * w, 0, w, 200), [this] { openQuotablePages(); }},
                                  {QRectF(16 + 4 * w, 0, w, 200), [this] { openLLMSMaker(); }}};
                          }});

        const auto groups = insighttexts::crawlerGroups(crawlers);
        const auto rows = signalRows(report);
        const double crawlerRow = 20;
        // What a crawler does is a phrase: in a narrow card it takes more lines, and its row grows.
        const auto purposeOf = [](const SiteChecks::AIAccess& crawler) { return qtText(crawler.owner + " \u00B7 " + crawler.purpose); };
        // The room between the agent column, which ends at 159, and the access word on the right,
        // with a gap of 4. An inner width of 400 and a word 40 wide leave 197; a very narrow card
        // gives 0 and not a negative width.
        const auto purposeRoom = [](const SiteChecks::AIAccess& crawler, double inner) {
            return std::max(0.0, inner - 159 - paint::width(qtText(crawler.access), paint::text(11)) - 4);
        };
        const auto rowHeight = [=](const SiteChecks::AIAccess& crawler, double inner) {
            const double lines =
                paint::wrapped(nullptr, {}, purposeRoom(crawler, inner), purposeOf(crawler), paint::text(11), {});
            // Short phrases keep the basic row of 20, longer ones grow it: wrapped text 30 high
            // makes a row of 36.
            return std::max(crawlerRow, lines + 6);
        };
        // The crawlers' card: the row's width less the signals card beside it.
        const auto crawlerInner = [](double width) { return width - signalsWidth - 28 - 14 - 28; };
        // Adds up what the painter steps through: the title, then per group a heading of 16, its
        // rows and a gap of 12. At a block width of 1000 the inner width is 570, the same as the
        // painted card's width less its padding.
        const auto crawlerHeight = [groups, rowHeight, crawlerInner](double width) {
            double h = 14 + titleHeight();
            for (const auto* group : {&groups.search, &groups.training}) {
                h += 16 + 12;
                for (const auto& crawler : *group)
                    h += rowHeight(crawler, crawlerInner(width));
            }
            // Room for the line that explains why both groups are empty.
            if (groups.search.empty() && groups.training.empty()) h += 18;
            return h + 14;
        };
        // The width is ignored because this card has a fixed one. The last 40 is for the rendering
        // note, which is drawn below the rows.
        const auto signalHeight = [rows](double) {
            double h = 14 + titleHeight();
            for (const auto& row : rows)
                h += row.height(nullptr) + 8;
            return h + 14 + 40;
        };
        blocks.push_back(
            {[crawlerHeight, signalHeight](double width) { return std::max(crawlerHeight(width), signalHeight(width)); },
             [groups, rows, crawlerRow, report, rowHeight, purposeOf, purposeRoom](QPainter& painter, const QRectF& rect,
                                                                                  Appearance appearance) {
                 const auto c = [&](const DynamicColor& colour) { return colour.resolve(appearance); };
                 // The signals card sits at the right edge with its fixed width, and the crawler
                 // card takes the rest less a gap of 14.
                 const QRectF signalsCard(rect.right() - signalsWidth - 28, rect.top(), signalsWidth + 28, rect.height());
                 const QRectF crawlerCard(rect.left(), rect.top(), signalsCard.left() - 14 - rect.left(), rect.height());
                 Studio::paintCardBody(painter, crawlerCard, 16, appearance);
                 Studio::paintCardBody(painter, signalsCard, 16, appearance);
                 cardTitle(painter, crawlerCard.topLeft() + QPointF(14, 14), crawlerCard.width() - 28,
                           QStringLiteral("Crawlers"), QStringLiteral("robots.txt, start page and sampled paths"),
                           appearance);
                 double y = crawlerCard.top() + 14 + titleHeight();
                 const double left = crawlerCard.left() + 14, inner = crawlerCard.width() - 28;
                 // The heading is drawn for an empty group too, as the height function counts it
                 // in either case.
                 for (const auto& [name, group] : {std::pair{"SEARCH AND ANSWERS", &groups.search},
                                                   std::pair{"TRAINING AND DATASETS", &groups.training}}) {
                     QFont heading = paint::text(10, QFont::DemiBold);
                     heading.setLetterSpacing(QFont::AbsoluteSpacing, 0.5);
                     paint::line(painter, QRectF(left, y, inner, 14), name, heading, c(Studio::ink3));
                     y += 16;
                     for (const auto& crawler : *group) {
                         painter.setPen(Qt::NoPen);
                         painter.setBrush(c(accessColour(crawler.access, false)));
                         painter.drawEllipse(QPointF(left + 3.5, y + crawlerRow / 2), 3.5, 3.5);
                         paint::line(painter, QRectF(left + 15, y, 136, crawlerRow), qtText(crawler.agent),
                                     paint::mono(11.5, QFont::Medium), c(Studio::ink));
                         const auto access = qtText(crawler.access);
                         // Measured first, so that the word can end at the inner right edge; the
                         // purpose text leaves the same width free.
                         const double accessWidth = paint::width(access, paint::text(11));
                         paint::line(painter, QRectF(left + inner - accessWidth, y, accessWidth + 1, crawlerRow), access,
                                     paint::text(11), c(accessColour(crawler.access, true)));
                         const QFont purpose = paint::text(11);
                         paint::wrapped(&painter,
                                        QPointF(left + 159, y + (crawlerRow - paint::lineHeight(purpose)) / 2),
                                        purposeRoom(crawler, inner), purposeOf(crawler), purpose, c(Studio::ink3));
                         // Must be the height that was measured for the card, with the same inner
                         // width, or the rows drift from the space kept for them.
                         y += rowHeight(crawler, inner);
                     }
                     y += 12;
                 }
                 // The last group gap has already moved y by 12, so the text starts 8 higher,
                 // close under the headings.
                 if (groups.search.empty() && groups.training.empty())
                     paint::line(painter, QRectF(left, y - 8, inner, 18),
                                 QStringLiteral("AI crawler access is checked on crawls run with this version."),
                                 paint::text(12), c(Studio::ink3));

                 cardTitle(painter, signalsCard.topLeft() + QPointF(14, 14), signalsWidth, QStringLiteral("Page signals"),
                           QStringLiteral("2xx HTML pages"), appearance);
                 // The second card starts again from the top, as it stands beside the first and
                 // not below it.
                 y = signalsCard.top() + 14 + titleHeight();
                 for (std::size_t i = 0; i < rows.size(); ++i) {
                     // Rows are 8 apart, so 4 above the sixth row puts the rule in the middle of
                     // the gap.
                     if (i == 5) painter.fillRect(QRectF(signalsCard.left() + 14, y - 4, signalsWidth, 1), c(Studio::line));
                     const double h = rows[i].height(nullptr);
                     rows[i].paint(painter, QRectF(signalsCard.left() + 14, y, signalsWidth, h), appearance);
                     y += h + 8;
                 }
                 // Explains the dash and "Not measured" shown elsewhere, and so appears only when
                 // no page was rendered.
                 if (report.rendered == 0)
                     paint::wrapped(&painter, QPointF(signalsCard.left() + 14, y), signalsWidth, renderingNote,
                                    paint::text(11), c(Studio::ink3));
             },
             {}});

        const auto sections = report.sections;
        const double sectionRow = 32;
        blocks.push_back(
            {[sections, sectionRow](double) {
                 // With 45 sections the card holds 40 rows, 40 * 32 = 1280, and 24 more for the
                 // line about the other five. With 40 or fewer that line and its room are left
                 // out.
                 const auto shown = std::min(sections.size(), shownSections);
                 return 28 + titleHeight() + sectionRow * double(shown) + (sections.size() > shownSections ? 24 : 0);
             },
             [sections, sectionRow](QPainter& painter, const QRectF& rect, Appearance appearance) {
                 const auto c = [&](const DynamicColor& colour) { return colour.resolve(appearance); };
                 Studio::paintCardBody(painter, rect, 16, appearance);
                 cardTitle(painter, rect.topLeft() + QPointF(14, 14), rect.width() - 28, QStringLiteral("Sections"),
                           QStringLiteral("judged on each section\u2019s first crawled page"), appearance);
                 const double left = rect.left() + 14, inner = rect.width() - 28;
                 double y = rect.top() + 14 + titleHeight();
                 // Stops at the same limit as the height function and keeps the order of the
                 // report.
                 for (std::size_t i = 0; i < sections.size() && i < shownSections; ++i) {
                     const auto& section = sections[i];
                     // Drawn in the lowest unit of the row, so the rule adds nothing to the row
                     // height.
                     painter.fillRect(QRectF(left, y + sectionRow - 1, inner, 1), c(Studio::line));
                     // Cut in the middle, so that long section names keep both their start and
                     // their end.
                     paint::line(painter, QRectF(left, y, 200, sectionRow), qtText(section.section),
                                 paint::mono(12, QFont::Medium), c(Studio::ink), Qt::AlignLeft | Qt::AlignVCenter,
                                 Qt::ElideMiddle);
                     paint::line(painter, QRectF(left + 210, y, 90, sectionRow),
                                 qtText(insighttexts::plural(section.pages, "page", groupingLocale())),
                                 paint::mono(11.5), c(Studio::ink3));
                     // Joins the agents with commas and none in front of the first. If the string
                     // stays empty, no agent is blocked and the row takes the open wording and
                     // colour.
                     std::string blocked;
                     for (const auto& agent : section.blocked)
                         blocked += (blocked.empty() ? "" : ", ") + agent;
                     paint::line(painter, QRectF(left + 310, y, inner - 310, sectionRow),
                                 blocked.empty() ? QStringLiteral("Open to every AI crawler checked")
                                                 : qtText("Blocked for " + blocked),
                                 paint::text(12), c(blocked.empty() ? Studio::ink2 : Studio::warning));
                     y += sectionRow;
                 }
                 if (sections.size() > shownSections)
                     paint::line(painter, QRectF(left, y + 8, inner, 16),
                                 groupedCount(static_cast<std::int64_t>(sections.size() - shownSections)) +
                                     QStringLiteral(" smaller sections not shown"),
                                 paint::text(11), c(Studio::ink3));
             },
             {}});
    }
    // Outside the branch above, so it is added with or without a report. It is measured with the
    // font and width it is painted with, so its lines break alike in both.
    blocks.push_back({[](double width) { return paint::wrapped(nullptr, {}, width, footnote, paint::text(11.5), {}); },
                      [](QPainter& painter, const QRectF& rect, Appearance appearance) {
                          paint::wrapped(&painter, rect.topLeft(), rect.width(), footnote, paint::text(11.5),
                                         Studio::ink3.resolve(appearance));
                      },
                      {}});
    // Hands over the finished list in one call, so the canvas does not get a half-built set of
    // cards.
    canvas_->setBlocks(std::move(blocks), 14, 0);
}

} // namespace talvix
