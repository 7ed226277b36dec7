/*
 * Shows groups of duplicated pages on one tab and link suggestions on the other, both drawn as
 * blocks on one scrolling canvas. Opening a crawl loads the groups, then the suggestions, and only
 * when both have arrived does rebuild() turn the current tab into blocks. The chosen tab lives in
 * the model: the control writes it there, and the model's change signal brings it back to redraw.
 * Each block has a function for its height, one for painting and, where it can be clicked, one for
 * its hit areas; these must agree on every offset.
 */
#include "TalvixApp/Screens/Content/ContentView.h"

#include <QStackedLayout>

#include "TalvixApp/Model/CrawlModel.h"
#include "TalvixApp/Screens/Common/Boxes.h"
#include "TalvixApp/Screens/Common/Counts.h"
#include "TalvixApp/Screens/Common/ScreenTitle.h"
#include "TalvixApp/Screens/Common/Spinner.h"
#include "TalvixApp/Screens/Common/StyledText.h"
#include "TalvixApp/Screens/Insights/CardCanvas.h"
#include "TalvixApp/Screens/Insights/InsightPaint.h"
#include "TalvixApp/Screens/Insights/ScreenParts.h"
#include "TalvixApp/Screens/Insights/TextExport.h"
#include "TalvixApp/Studio/CardScroll.h"
#include "TalvixApp/Studio/CardSurface.h"
#include "TalvixApp/Studio/ContinuousShape.h"
#include "TalvixApp/Studio/Icon.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/QtText.h"
#include "TalvixApp/Studio/ScreenBar.h"
#include "TalvixApp/Studio/Segmented.h"
#include "TalvixApp/Studio/StudioButton.h"
#include "TalvixCore/Foundation/Formatting/Formatters.h"
#include "TalvixCore/Foundation/Formatting/Percent.h"
#include "TalvixCore/Foundation/URL/SiteName.h"
#include "TalvixCore/Insights/LinkInsights/InsightTexts.h"
#include "TalvixCore/Insights/LinkInsights/LinkInsights.h"

namespace talvix {

namespace {

namespace paint = insightpaint;
using Kind = DuplicateCluster::Kind;
using Block = CardCanvas::Block;

// Limits the cards drawn, not the counts on the chips or in the bar.
constexpr std::size_t shownClusters = 200;
constexpr double cardPadding = 14;

QString grouped(std::int64_t value)
{
    // The qualified name reaches the two-argument function of the enclosing namespace, which this
    // one would hide from a plain call.
    return qtText(talvix::grouped(value, groupingLocale()));
}
QString counted(std::int64_t value, const char* noun)
{
    return qtText(insighttexts::plural(value, noun, groupingLocale()));
}

const char* duplicatesNote = "Body text is compared by SimHash over three-word runs, the same measure as the "
                             "Near-duplicate content check. In each group, the page with the most internal links comes "
                             "first and is marked when it leads.";
const char* suggestionsNote = "Pages with two or fewer internal links, and indexable pages that mention their topic (the "
                              "H1, else the title) in a title, heading or description without linking to them. Kelmar "
                              "doesn\u2019t keep body text, so mentions in running text aren\u2019t found.";
const char* noSuggestions = "No suggestions: every indexable page has more than two internal links, or no other page "
                            "mentions its topic in a title, heading or description.";

// Measures with a null painter and draws with a real one. Font and width must be the same in both
// calls, or the text would not fit the height given to the block. The text is captured by value
// because the block outlives this call.
Block note(QString text)
{
    return {[text](double width) { return paint::wrapped(nullptr, {}, width, text, paint::text(11.5), {}); },
            [text](QPainter& painter, const QRectF& rect, Appearance appearance) {
                paint::wrapped(&painter, rect.topLeft(), rect.width(), text, paint::text(11.5),
                               Studio::ink3.resolve(appearance));
            },
            {}};
}

Block emptyCard(QString text)
{
    // The 36 is the inset of 18 on both sides, once for the height and once for the width. In a
    // card 500 wide the text wraps at 464, and if it comes out 32 high the card is 68 high.
    return {[text](double width) { return 36 + paint::wrapped(nullptr, {}, width - 36, text, paint::text(13), {}); },
            [text](QPainter& painter, const QRectF& rect, Appearance appearance) {
                Studio::paintCardBody(painter, rect, 16, appearance);
                paint::wrapped(&painter, rect.topLeft() + QPointF(18, 18), rect.width() - 36, text, paint::text(13),
                               Studio::ink3.resolve(appearance));
            },
            {}};
}

// Used by the height, the painting and the hit areas of a cluster card alike, so a change here
// moves all three together.
double rowHeight() { return paint::lineHeight(paint::mono(11.5)) + 12; }

std::string nearDetail(const DuplicateCluster& cluster)
{
    // A distance of zero gets its own wording; a distance of 3 reads "fingerprints differ by up to
    // 3 of 64 bits".
    if (cluster.distance == 0) return "same text fingerprint, small differences";
    return "fingerprints differ by up to " + std::to_string(cluster.distance) + " of 64 bits";
}

bool leads(const DuplicateCluster& cluster)
{
    // Relies on the pages coming with the most linked first. The lead must be real: 12 links
    // against 7 counts, 12 against 12 does not. The size check comes first because a second page
    // is read.
    return cluster.pages.size() >= 2 && cluster.pages[0].inbound > cluster.pages[1].inbound;
}

double sharedHeight(const DuplicateCluster& cluster, double inner)
{
    // Without shared text not even the gap of 3 is kept, so the rows move up. Otherwise the
    // arguments must match the drawing call in clusterCard(), or the text would run into the rows.
    if (cluster.shared.empty()) return 0;
    return 3 + paint::wrapped(nullptr, {}, inner, qtText("\u201C" + cluster.shared + "\u201D"), paint::text(12), {}, 2);
}

double headingHeight() { return paint::lineHeight(paint::text(13, QFont::DemiBold)); }

} // namespace

// Stacks padding, heading, shared text if there is any, a gap of 8 and one row per page. The
// callback is kept in the hit areas and gets the full address of the clicked page, not the
// shortened path that is drawn.
CardCanvas::Block ContentView::clusterCard(const DuplicateCluster& shown, std::function<void(const std::string&)> open)
{
    // The card keeps its own copy: the screen's clusters are replaced when another crawl's arrive,
    // while the cards on the canvas still draw until the new ones are built.
    const auto held = std::make_shared<const DuplicateCluster>(shown);
    // For a heading 16 high, no shared text and three rows of 27, this gives 28 + 16 + 0 + 8 + 81
    // = 133.
    const auto height = [held](double width) {
        return 2 * cardPadding + headingHeight() + sharedHeight(*held, width - 2 * cardPadding) + 8 +
               rowHeight() * double(held->pages.size());
    };
    // Counted from the card's own top. Painting adds the card's position; the hit areas use the
    // value as it is, since they are given relative to the block.
    const auto rowsTop = [held](double width) {
        return cardPadding + headingHeight() + sharedHeight(*held, width - 2 * cardPadding) + 8;
    };
    Block block;
    block.height = height;
    block.paint = [held, rowsTop](QPainter& painter, const QRectF& rect, Appearance appearance) {
        const DuplicateCluster& cluster = *held;
        const auto c = [&](const DynamicColor& colour) { return colour.resolve(appearance); };
        Studio::paintCardBody(painter, rect, 16, appearance);
        const double left = rect.left() + cardPadding, inner = rect.width() - 2 * cardPadding;
        double y = rect.top() + cardPadding;
        const auto titleFont = paint::text(13, QFont::DemiBold);
        double x = left;
        // The drawing helper returns the width it used, so each part of the heading starts 8 after
        // the one before it.
        x += paint::line(painter, QRectF(x, y, inner, headingHeight()),
                         qtText(DuplicateCluster::rawValue(cluster.kind)), titleFont, c(Studio::ink)) +
             8;
        x += paint::line(painter, QRectF(x, y, inner, headingHeight()),
                         counted(std::int64_t(cluster.pages.size()), "page"), paint::mono(11.5), c(Studio::ink3)) + 8;
        // The last part gets only what is left of the line, and only near-text clusters have a
        // fingerprint distance to tell.
        if (cluster.kind == Kind::nearText)
            paint::line(painter, QRectF(x, y, left + inner - x, headingHeight()), qtText(nearDetail(cluster)),
                        paint::text(11), c(Studio::ink3));
        y += headingHeight();
        if (!cluster.shared.empty())
            y += 3 + paint::wrapped(&painter, QPointF(left, y + 3), inner, qtText("\u201C" + cluster.shared + "\u201D"),
                                    paint::text(12), c(Studio::ink2), 2);
        // Taken from rowsTop and not carried on from the heading, so the rows are drawn where the
        // hit areas put them.
        y = rect.top() + rowsTop(rect.width());
        const bool leading = leads(cluster);
        for (std::size_t i = 0; i < cluster.pages.size(); ++i) {
            const auto& page = cluster.pages[i];
            const QRectF row(left, y, inner, rowHeight());
            // Rules stand between rows, so the last row has none.
            if (i + 1 < cluster.pages.size())
                painter.fillRect(QRectF(left, row.bottom() - 1, inner, 1), c(Studio::line));
            // The columns are taken off from the right and this edge moves left with each one. For
            // a row ending at 600, links fill 520 to 600 and words 420 to 510, which leaves the
            // path everything up to 410, less any tag that follows.
            double right = row.right();
            paint::line(painter, QRectF(right - 80, y, 80, row.height()), counted(page.inbound, "link"), paint::mono(11),
                        c(Studio::ink3), Qt::AlignRight | Qt::AlignVCenter);
            right -= 90;
            paint::line(painter, QRectF(right - 90, y, 90, row.height()), grouped(page.words) + " words", paint::mono(11),
                        c(Studio::ink3), Qt::AlignRight | Qt::AlignVCenter);
            right -= 100;
            if (!page.indexable) {
                const auto text = QStringLiteral("not indexable");
                const double w = paint::width(text, paint::text(10.5));
                paint::line(painter, QRectF(right - w, y, w + 1, row.height()), text, paint::text(10.5), c(Studio::ink3));
                right -= w + 10;
            }
            // Comes after the other label, so on a first page with both, the tag stands to its
            // left.
            if (i == 0 && leading) {
                const auto text = QStringLiteral("most linked");
                const auto font = paint::text(10.5, QFont::Medium);
                const double w = paint::width(text, font) + 14;
                const QRectF tag(right - w, row.center().y() - 9, w, 18);
                painter.setPen(Qt::NoPen);
                painter.setBrush(c(Studio::red.soft));
                painter.drawPath(Studio::capsule(tag));
                paint::line(painter, tag, text, font, c(Studio::red.ink), Qt::AlignCenter);
                right -= w + 10;
            }
            // The path takes what the columns and tags left over and is cut in the middle, so its
            // start and end stay readable. The first page is bold even when it does not lead.
            paint::line(painter, QRectF(left, y, right - left, row.height()), qtText(Studio::path(page.url)),
                        paint::mono(11.5, i == 0 ? QFont::DemiBold : QFont::Normal), c(Studio::ink),
                        Qt::AlignLeft | Qt::AlignVCenter, Qt::ElideMiddle);
            y += rowHeight();
        }
    };
    // Steps through the pages just as the painting does, so each area covers one whole row,
    // figures and tags included. Each action copies its address and needs nothing from the loop
    // later on.
    block.hits = [held, open, rowsTop](double width) {
        std::vector<CardCanvas::Hit> hits;
        double y = rowsTop(width);
        for (const auto& page : held->pages) {
            const auto url = page.url;
            hits.push_back({QRectF(cardPadding, y, width - 2 * cardPadding, rowHeight()), [open, url] { open(url); }});
            y += rowHeight();
        }
        return hits;
    };
    return block;
}

namespace {

// Height, painting and hit areas of a suggestion card all step by this value.
double sourceRowHeight() { return paint::lineHeight(paint::mono(11.5)) + 10; }

// The copy covers the suggestion only. The model is held by reference in the click actions, so it
// must outlive the canvas's blocks.
Block suggestionCard(const LinkSuggestion& shown, CrawlModel& model)
{
    // A copy of its own, as the cluster cards keep.
    const auto held = std::make_shared<const LinkSuggestion>(shown);
    const double header = paint::lineHeight(paint::mono(12, QFont::DemiBold));
    const double topic = paint::lineHeight(paint::text(12));
    // Where the grey box with the sources begins, counted from the card's top. With a header of 17
    // and a topic line of 16 this is 14 + 17 + 8 + 16 + 8 = 63.
    const double boxTop = cardPadding + header + 8 + topic + 8;
    Block block;
    block.height = [held, boxTop](double) {
        // Continuing with a box top of 63, five sources of 25 each give 63 + 8 + 125 + 14 = 210.
        return boxTop + 8 + sourceRowHeight() * double(held->sources.size()) + cardPadding;
    };
    block.paint = [held, header, topic, boxTop](QPainter& painter, const QRectF& rect, Appearance appearance) {
        const LinkSuggestion& suggestion = *held;
        const auto c = [&](const DynamicColor& colour) { return colour.resolve(appearance); };
        Studio::paintCardBody(painter, rect, 16, appearance);
        const double left = rect.left() + cardPadding, inner = rect.width() - 2 * cardPadding;
        double y = rect.top() + cardPadding;
        // The path may take at most 70 percent of the line, so that the link count always has
        // room. The count starts 8 after the width the path really used, not at a fixed column.
        const double pathWidth = paint::line(painter, QRectF(left, y, inner * 0.7, header),
                                             qtText(Studio::path(suggestion.url)), paint::mono(12, QFont::DemiBold),
                                             c(Studio::ink), Qt::AlignLeft | Qt::AlignVCenter, Qt::ElideMiddle);
        // Zero has its own words and the warning colour, where other counts are written out in the
        // quiet one.
        const bool none = suggestion.inbound == 0;
        paint::line(painter, QRectF(left + pathWidth + 8, y, inner - pathWidth - 8, header),
                    none ? QStringLiteral("no internal links") : counted(suggestion.inbound, "internal link"),
                    paint::text(11), c(none ? Studio::warning : Studio::ink3));
        y += header + 8;
        // The space at the end of the label is part of its measured width and separates it from
        // the quoted topic.
        const double label = paint::line(painter, QRectF(left, y, inner, topic), QStringLiteral("Topic "), paint::text(12),
                                         c(Studio::ink3));
        paint::line(painter, QRectF(left + label, y, inner - label, topic),
                    qtText("\u201C" + suggestion.topic + "\u201D"), paint::text(12), c(Studio::ink));
        // The extra 8 is 4 above the first source and 4 below the last, which is why the rows
        // start at the box's top plus 4.
        const QRectF box(left, rect.top() + boxTop, inner, 8 + sourceRowHeight() * double(suggestion.sources.size()));
        painter.setPen(Qt::NoPen);
        painter.setBrush(c(Studio::track));
        painter.drawPath(Studio::continuousRect(box, 9));
        y = box.top() + 4;
        for (const auto& source : suggestion.sources) {
            const QRectF row(box.left() + 10, y, box.width() - 20, sourceRowHeight());
            Icon::paint(painter, Icon::Name::link, QRectF(row.left(), row.center().y() - 6, 12, 12), c(Studio::ink3));
            const auto mention = qtText("mentions it in its " + source.field);
            // The mention is measured first and keeps its full width at the right end. The address
            // gets the rest, after 22 for the icon on the left and a gap of 10 before the mention.
            const double mentionWidth = paint::width(mention, paint::text(11));
            paint::line(painter, QRectF(row.right() - mentionWidth, y, mentionWidth + 1, row.height()), mention,
                        paint::text(11), c(Studio::ink3));
            paint::line(painter, QRectF(row.left() + 22, y, row.width() - 22 - mentionWidth - 10, row.height()),
                        qtText(Studio::path(source.url)), paint::mono(11.5), c(Studio::ink),
                        Qt::AlignLeft | Qt::AlignVCenter, Qt::ElideMiddle);
            y += sourceRowHeight();
        }
    };
    block.hits = [held, &model, header, boxTop](double width) {
        const LinkSuggestion& suggestion = *held;
        std::vector<CardCanvas::Hit> hits;
        const auto target = suggestion.url;
        // Only the line with the path opens the suggested page itself; the topic line below it
        // does not react.
        hits.push_back({QRectF(cardPadding, cardPadding, width - 2 * cardPadding, header),
                        [&model, target] { model.setRoute(Route::inspector(target)); }});
        // The same start as in the painting: the box's top plus its 4 of padding. The areas are as
        // wide as the box, 10 more on each side than the drawn row.
        double y = boxTop + 4;
        for (const auto& source : suggestion.sources) {
            const auto url = source.url;
            hits.push_back({QRectF(cardPadding, y, width - 2 * cardPadding, sourceRowHeight()),
                            [&model, url] { model.setRoute(Route::inspector(url)); }});
            y += sourceRowHeight();
        }
        return hits;
    };
    return block;
}

} // namespace

// Builds the bar and the two states first, since load() and refreshBar() use the export button,
// the tabs, the subtitle, the canvas and the stack.
ContentView::ContentView(CrawlModel& model, QWidget* parent)
    : QWidget(parent), model_(model), duplicatesLoad_(model, this, "duplicates"),
      suggestionsLoad_(model, this, "link-suggestions")
{
    auto* root = Boxes::column(this, 0);
    auto* trailing = new QWidget;
    auto* trailingRow = Boxes::row(trailing, 8);
    export_ = new StudioButton(QStringLiteral("Export CSV"), StudioButton::Kind::normal, false, trailing);
    export_->setIcon(Icon::Name::export_, 13);
    connect(export_, &QAbstractButton::clicked, this, &ContentView::exportSuggestions);
    tabs_ = new Segmented({{QStringLiteral("duplicates"), QStringLiteral("Duplicates"), std::nullopt},
                           {QStringLiteral("links"), QStringLiteral("Link suggestions"), std::nullopt}},
                          qtText(model_.contentTab()), false, trailing);
    // Only tells the model. The redraw comes from changed() once the model reports the new tab, so
    // a tab set elsewhere takes the same path.
    connect(tabs_, &Segmented::selectionChanged, this,
            [this](const QVariant& value) { model_.setContentTab(value.toString().toStdString()); });
    trailingRow->addWidget(export_);
    trailingRow->addWidget(tabs_);
    root->addWidget(new ScreenBar(screenTitle(QStringLiteral("Duplicates & links"), &subtitle_), trailing, this));

    auto* body = new QWidget(this);
    states_ = new QStackedLayout(body);
    auto* loading = new QWidget(body);
    auto* spinning = Boxes::column(loading, 0, {40, 40, 40, 40});
    spinning->addWidget(new Spinner(20, loading), 0, Qt::AlignHCenter);
    spinning->addStretch(1);
    // Added first and so index 0, with the canvas as index 1. load() and rebuild() switch by these
    // numbers, so the order must stay.
    states_->addWidget(loading);
    auto* scroll = screenparts::scrolledCanvas(body, &canvas_);
    states_->addWidget(scroll);
    root->addWidget(body, 1);

    connect(&model_, &CrawlModel::changed, this, &ContentView::changed);
    load();
    // load() leaves early when no crawl is open and then never reaches the bar, so it is brought
    // up to date here as well.
    refreshBar();
}

void ContentView::changed(ModelField field)
{
    // A session change need not mean another crawl; load() sorts that out by the crawl's id.
    // Fields other than these two leave the screen as it is.
    if (field == ModelField::session) load();
    if (field == ModelField::contentTab) {
        tabs_->setSelection(qtText(model_.contentTab()));
        rebuild();
    }
}

void ContentView::load()
{
    if (!model_.session()) return;
    const auto id = model_.session()->id;
    // A crawl already asked for keeps its results on screen instead of falling back to the
    // spinner.
    if (duplicatesLoad_.asked(id)) return;
    // Cleared before anything else, so that a change of tab or kind during the load stops in
    // rebuild() and draws nothing from the crawl before.
    loaded_ = false;
    states_->setCurrentIndex(0);
    refreshBar();
    // The first function works on the store and captures just the id, nothing of the view. The
    // second takes the outcome and fills the view's members.
    const bool asked = duplicatesLoad_.request(
        id, [id](CrawlStore& store) { return LinkInsights(store).duplicateClusters(id, 50); },
        [this, id](Outcome<std::vector<DuplicateCluster>> outcome) {
            // A failed outcome counts as an empty list, and the second load is still requested.
            clusters_ = outcome.ok() ? std::move(outcome.value()) : std::vector<DuplicateCluster>();
            // Asked for only once the clusters are in, so loaded_ can stand for both lists and a
            // change of tab afterwards needs no further load.
            suggestionsLoad_.request(
                id, [id](CrawlStore& store) { return LinkInsights(store).linkSuggestions(id, 2, 5, 200); },
                [this](Outcome<std::vector<LinkSuggestion>> found) {
                    suggestions_ = found.ok() ? std::move(found.value()) : std::vector<LinkSuggestion>();
                    loaded_ = true;
                    rebuild();
                });
        });
    if (!asked) loaded_ = false;
}

QString ContentView::subtitle() const { return subtitle_->text(); }

void ContentView::refreshBar()
{
    // Any tab value other than "duplicates" counts as link suggestions, here as in rebuild().
    const bool links = model_.contentTab() != "duplicates";
    // While loading the subtitle is empty, so no count from the crawl before remains. Afterwards
    // it counts all groups, whatever kind is chosen.
    if (!loaded_)
        subtitle_->setText({});
    else if (links)
        subtitle_->setText(counted(std::int64_t(suggestions_.size()), "page") + QStringLiteral(" to link to"));
    else
        subtitle_->setText(counted(std::int64_t(clusters_.size()), "group") + QStringLiteral(" of duplicated pages"));
    // Offered only on the suggestions tab, and only when there is at least one suggestion to
    // write.
    export_->setVisible(links && loaded_ && !suggestions_.empty());
}

// Returns pointers into clusters_, in its order, so they must not be kept past the next load,
// which replaces that list. Without a chosen kind every cluster passes.
std::vector<const DuplicateCluster*> ContentView::filtered() const
{
    std::vector<const DuplicateCluster*> kept;
    for (const auto& cluster : clusters_)
        if (!kind_ || cluster.kind == *kind_) kept.push_back(&cluster);
    return kept;
}

void ContentView::setKind(std::optional<DuplicateCluster::Kind> kind)
{
    // The choice stays through a change of tab or crawl, so it can name a kind of which the new
    // crawl has no clusters.
    kind_ = kind;
    rebuild();
}

// Makes all blocks anew from the current tab, kind and lists. The bar is refreshed before the
// check, so it is right even while a load is running and the canvas is left alone.
void ContentView::rebuild()
{
    refreshBar();
    if (!loaded_) return;
    states_->setCurrentIndex(1);
    std::vector<Block> blocks;
    if (model_.contentTab() == "duplicates") {
        // The chip row: "All", then every kind with its count; a kind without clusters is disabled.
        struct Chip {
            std::optional<Kind> kind;
            QString title;
            std::int64_t count;
        };
        // Shared by the painting and hit functions, which outlive this call, so both read one list
        // of chips.
        auto chips = std::make_shared<std::vector<Chip>>();
        chips->push_back({std::nullopt, QStringLiteral("All"), std::int64_t(clusters_.size())});
        for (const auto kind : DuplicateCluster::allKinds()) {
            // Counts over all clusters, not the filtered ones, so the figures stay the same
            // whichever chip is chosen.
            const auto count = std::count_if(clusters_.begin(), clusters_.end(),
                                             [&](const auto& cluster) { return cluster.kind == kind; });
            chips->push_back({kind, qtText(DuplicateCluster::rawValue(kind)), std::int64_t(count)});
        }
        // A copy of the choice as it is now. setKind() builds the blocks again, so the chips never
        // show an old one.
        const auto selected = kind_;
        const auto chipRects = [chips, selected](double) {
            std::vector<QRectF> rects;
            double x = 0;
            for (const auto& chip : *chips) {
                // The chosen chip is bold and so wider. Painting picks its font by the same test,
                // or the count would not sit right in the chip.
                const auto font = paint::text(12, chip.kind == selected ? QFont::DemiBold : QFont::Normal);
                // The 22 is 11 of padding on each side, and 6 parts title from count. A title of
                // 40 and a count of 14 make 82, so the next chip starts at 90.
                const double w = 22 + paint::width(chip.title, font) + 6 + paint::width(grouped(chip.count), paint::mono(11));
                rects.emplace_back(x, 0, w, 28);
                x += w + 8;
            }
            return rects;
        };
        blocks.push_back({[](double) { return 28.0; },
                          [chips, selected, chipRects](QPainter& painter, const QRectF& rect, Appearance appearance) {
                              const auto rects = chipRects(rect.width());
                              for (std::size_t i = 0; i < chips->size(); ++i) {
                                  const auto& chip = (*chips)[i];
                                  const bool on = chip.kind == selected;
                                  // "All" has no kind and is never dimmed, not even at zero.
                                  const bool disabled = chip.kind && chip.count == 0;
                                  // Saved and restored around each chip, so the half opacity of a
                                  // disabled one does not carry over to the next.
                                  painter.save();
                                  if (disabled) painter.setOpacity(0.5);
                                  const QRectF r = rects[i].translated(rect.topLeft());
                                  painter.setPen(Qt::NoPen);
                                  painter.setBrush((on ? Studio::red.soft : Studio::track).resolve(appearance));
                                  painter.drawPath(Studio::capsule(r));
                                  QColor border = on ? Studio::red.accent.resolve(appearance) : Studio::line.resolve(appearance);
                                  if (on) border.setAlphaF(border.alphaF() * 0.35);
                                  painter.setPen(QPen(border, 1));
                                  painter.setBrush(Qt::NoBrush);
                                  // Drawn half a unit inside, so the border, one unit wide, stays
                                  // within the filled shape.
                                  painter.drawPath(Studio::capsule(r.adjusted(0.5, 0.5, -0.5, -0.5)));
                                  const auto font = paint::text(12, on ? QFont::DemiBold : QFont::Normal);
                                  const double w = paint::line(painter, r.adjusted(11, 0, 0, 0), chip.title, font,
                                                               Studio::ink.resolve(appearance));
                                  paint::line(painter, r.adjusted(11 + w + 6, 0, 0, 0), grouped(chip.count),
                                              paint::mono(11), Studio::ink3.resolve(appearance));
                                  painter.restore();
                              }
                          },
                          [this, chips, chipRects](double width) {
                              std::vector<CardCanvas::Hit> hits;
                              const auto rects = chipRects(width);
                              for (std::size_t i = 0; i < chips->size(); ++i) {
                                  const auto kind = (*chips)[i].kind;
                                  // The last value says whether the chip can be clicked, and is
                                  // the exact opposite of the disabled test in the painting.
                                  hits.push_back({rects[i], [this, kind] { setKind(kind); },
                                                  !kind || (*chips)[i].count > 0});
                              }
                              return hits;
                          }});
        const auto kept = filtered();
        // Tells a crawl without any duplicates from a chosen kind that has none.
        if (kept.empty())
            blocks.push_back(emptyCard(clusters_.empty() ? QStringLiteral("No duplicated pages in this crawl.")
                                                         : QStringLiteral("None of this kind.")));
        for (std::size_t i = 0; i < kept.size() && i < shownClusters; ++i)
            blocks.push_back(clusterCard(*kept[i], [this](const std::string& url) { model_.setRoute(Route::inspector(url)); }));
        // With 230 groups of the chosen kind, 200 cards are drawn and the note says 30 more.
        if (kept.size() > shownClusters)
            blocks.push_back(note(groupedCount(static_cast<std::int64_t>(kept.size() - shownClusters)) +
                                  QStringLiteral(" more groups not shown")));
        blocks.push_back(note(duplicatesNote));
    } else {
        if (suggestions_.empty()) blocks.push_back(emptyCard(noSuggestions));
        for (const auto& suggestion : suggestions_)
            blocks.push_back(suggestionCard(suggestion, model_));
        blocks.push_back(note(suggestionsNote));
    }
    // Replaces all earlier blocks, and with them the copies and click actions they held.
    canvas_->setBlocks(std::move(blocks), 12, 0);
}

// Writes the whole list as loaded. The button shows only once that list is there and not empty,
// and the file's name is built from the crawl's site.
void ContentView::exportSuggestions()
{
    exportCSV(model_, this, "Exporting link suggestions",
              insighttexts::suggestionsFileName(siteFileStem(model_.site())),
              insighttexts::suggestionsCSV(suggestions_));
}

} // namespace talvix
