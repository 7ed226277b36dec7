/*
 * Lays out a sample page of the interface's colours, buttons, cards, figures, icons, code blocks
 * and finishes, and can render it to an image. Three small widgets paint their samples directly;
 * the rest are real controls filled with fixed sample values, several of them edge cases. The
 * constructor adds the sections from top to bottom in one column. Rendering builds a temporary
 * page in the wanted appearance with motion reduced, lets Qt lay it out unseen, grabs it and puts
 * the motion setting back.
 */
#include "TalvixApp/Studio/Gallery.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "TalvixApp/Studio/ButtonFace.h"
#include "TalvixApp/Studio/Card.h"
#include "TalvixApp/Studio/CardSurface.h"
#include "TalvixApp/Studio/CodeBlock.h"
#include "TalvixApp/Studio/FigureView.h"
#include "TalvixApp/Studio/Fonts.h"
#include "TalvixApp/Studio/Grain.h"
#include "TalvixApp/Studio/Icon.h"
#include "TalvixApp/Studio/MeterView.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/Segmented.h"
#include "TalvixApp/Studio/StatView.h"
#include "TalvixApp/Studio/StudioButton.h"
#include "TalvixApp/Studio/Theme.h"

namespace talvix {
namespace {

// The colour stays unresolved, so the same entry serves both appearances and is resolved when
// painted.
struct Swatch {
    const char* name;
    DynamicColor color;
};

// Built on first use and kept. The order here is the order on the page, and the strip takes its
// height from the list's size, so a new entry needs no other change.
const std::vector<Swatch>& swatches()
{
    using namespace Studio;
    static const std::vector<Swatch> all{
        {"red.accent", red.accent},
        {"red.ink", red.ink},
        {"red.on", red.on},
        {"red.soft", red.soft},
        {"red.glow", red.glow},
        {"bg", redSurface.bg},
        {"side", redSurface.side},
        {"selection", redSurface.selection},
        {"panel", redSurface.panel},
        {"raise", redSurface.raise},
        {"ink", ink},
        {"ink2", ink2},
        {"ink3", ink3},
        {"line", line},
        {"line2", line2},
        {"track", track},
        {"sideLine", sideLine},
        {"sheen", sheen},
        {"edgeLight", edgeLight},
        {"rival", rival},
        {"ok", ok},
        {"okSoft", okSoft},
        {"warning", warning},
        {"warningSoft", warningSoft},
        {"info", info},
        {"infoSoft", infoSoft},
        {"critical", critical},
        {"serverError", serverError},
        {"shadowContact", shadowContact},
        {"shadowAmbient", shadowAmbient},
        {"mapBg", mapBg},
        {"grid", grid},
        {"codeBg", codeBg},
    };
    return all;
}

// Every palette colour as a chip with its name, and the lacquer gradient.
class PaletteStrip : public QWidget {
public:
    using QWidget::QWidget;
    // Six columns of 128 give 768; the height follows the number of rows at 40 each.
    QSize sizeHint() const override { return {columns * cell, rows() * 40}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const Appearance appearance = Theme::appearanceOf(this);
        painter.setFont(Studio::font(10, QFont::Normal, this));
        const auto& all = swatches();
        // Runs one past the last swatch on purpose: the extra cell holds the gradient, which has
        // no entry in the list, so `all[i]` must not be read for it.
        for (std::size_t i = 0; i <= all.size(); ++i) {
            // The remainder gives the column and the integer division the row: index 33 is column
            // 3 of row 5, at x = 384 and y = 200.
            const QRectF chip((i % columns) * cell, (i / columns) * 40.0, 24, 24);
            if (i == all.size()) {
                // The gradient is resolved against the chip's rectangle as well as the appearance,
                // so it needs the place it will fill.
                painter.fillRect(chip, Studio::rubyLacquer.resolve(appearance, chip));
            } else {
                painter.setPen(QPen(Studio::line2.resolve(appearance), 1));
                painter.setBrush(all[i].color.resolve(appearance));
                // A one-unit pen straddles its path; the half-unit inset keeps the border inside
                // the chip and on whole pixels at normal scale.
                painter.drawRoundedRect(chip.adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
            }
            painter.setPen(Studio::ink2.resolve(appearance));
            painter.drawText(QPointF(chip.right() + 6, chip.center().y() + 4),
                             i == all.size() ? QStringLiteral("rubyLacquer") : QString::fromLatin1(all[i].name));
        }
    }

private:
    static constexpr int columns = 6;
    static constexpr int cell = 128;
    // Rounds up with the gradient's cell counted in: 33 swatches make 34 cells, and (33 + 6) / 6
    // gives 6 rows. It has to agree with the loop in paintEvent, or the last row would be cut off.
    static int rows() { return static_cast<int>((swatches().size() + columns) / columns); }
};

// Each icon at 24 points in a grid, then one icon at every size the controls use.
class IconSheet : public QWidget {
public:
    using QWidget::QWidget;
    // One more row and 24 extra units hold the line of sizes, whose largest icon is 48 high and
    // starts 8 below the grid.
    QSize sizeHint() const override { return {columns * cell, (rows + 1) * cell + 24}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const Appearance appearance = Theme::appearanceOf(this);
        const QColor color = Studio::ink.resolve(appearance);
        painter.setFont(Studio::font(9, QFont::Normal, this));
        const auto& names = Icon::allNames();
        for (std::size_t i = 0; i < names.size(); ++i) {
            const double x = (i % columns) * cell;
            const double y = (i / columns) * static_cast<double>(cell);
            // Centres the icon across its cell, (64 - 24) / 2 = 20 from the left, and leaves the
            // space from 30 down for its name.
            Icon::paint(painter, names[i], QRectF(x + (cell - 24) / 2.0, y + 4, 24, 24), color);
            painter.setPen(Studio::ink3.resolve(appearance));
            painter.drawText(
                QRectF(x, y + 30, cell, 14), Qt::AlignHCenter,
                QString::fromLatin1(Icon::key(names[i]).data(), static_cast<int>(Icon::key(names[i]).size())));
        }
        double x = 8;
        const double y = rows * cell + 8;
        for (const double size : {12.0, 16.0, 20.0, 24.0, 48.0}) {
            Icon::paint(painter, Icon::Name::settings, QRectF(x, y, size, size), color);
            Icon::paint(painter, Icon::Name::speed, QRectF(x + size + 6, y, size, size),
                        Studio::red.accent.resolve(appearance));
            // Steps over two icons, the 6 between them and 18 before the next pair. At size 12 the
            // pair starts at 8 and ends at 38, and the next one starts at 56.
            x += 2 * size + 24;
        }
    }

private:
    static constexpr int columns = 10;
    static constexpr int cell = 64;
    // Rounds up, so a partly filled last row counts: 41 icons would need (41 + 9) / 10 = 5 rows.
    static constexpr int rows = static_cast<int>((Icon::count + columns - 1) / columns);
};

// The sidebar's finish: its colour with the grain over it, and a card painted straight onto a
// painter the way the report draws one.
class Finishes : public QWidget {
public:
    using QWidget::QWidget;
    QSize sizeHint() const override { return {520, 150}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const Appearance appearance = Theme::appearanceOf(this);
        const QRectF side(0, 0, 200, 130);
        painter.fillRect(side, Studio::redSurface.side.resolve(appearance));
        // The grain goes on after the fill, which would otherwise cover it.
        Grain::paint(painter, side, appearance);
        Studio::paintCard(painter, QRectF(240, 10, 200, 100), 16, appearance);
        // The button is painted, not created as a control, and its rectangle lies inside the
        // card's: 266 to 376 across within 240 to 440.
        ButtonFace{ButtonFace::Kind::ruby, false, QStringLiteral("Painted"), Icon::Name::add}.paint(
            painter, QRectF(266, 46, 110, 28), appearance);
    }
};

QLabel* heading(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    // The label itself is passed as the device, so the size is worked out from its own resolution.
    label->setFont(Studio::font(13, QFont::DemiBold, label));
    return label;
}

// Sets the items side by side at their vertical middle. Adding them to the layout makes them
// children of the holder, whichever parent they were created with, so they are deleted along with
// it. The stretch at the end takes the spare width and keeps the items to the left.
QWidget* row(QWidget* parent, const std::vector<QWidget*>& items, int spacing = 10)
{
    auto* holder = new QWidget(parent);
    auto* layout = new QHBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    for (QWidget* item : items)
        layout->addWidget(item, 0, Qt::AlignVCenter);
    layout->addStretch(1);
    return holder;
}

// One button of each kind, then one with text and icon and one with an icon alone. The gallery
// calls it once for each value of `compact`, so both rows show the same set.
QWidget* buttons(QWidget* parent, bool compact)
{
    using Kind = StudioButton::Kind;
    std::vector<QWidget*> items;
    for (const auto& [kind, title] : std::vector<std::pair<Kind, QString>>{{Kind::normal, "Normal"},
                                                                           {Kind::primary, "Primary"},
                                                                           {Kind::danger, "Danger"},
                                                                           {Kind::quiet, "Quiet"},
                                                                           {Kind::ruby, "Ruby"}})
        items.push_back(new StudioButton(title, kind, compact, parent));
    auto* withIcon = new StudioButton(QStringLiteral("Export"), Kind::normal, compact, parent);
    withIcon->setIcon(Icon::Name::export_);
    items.push_back(withIcon);
    auto* iconOnly = new StudioButton({}, Kind::primary, compact, parent);
    iconOnly->setIcon(Icon::Name::resume);
    items.push_back(iconOnly);
    return row(parent, items);
}

} // namespace

Gallery::Gallery(QWidget* parent) : Surface(parent)
{
    setFill(Studio::bg);
    // Given `this`, the layout installs itself on the page; the layouts made further down without
    // a parent get theirs when they are added to another layout.
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(32, 28, 32, 32);
    page->setSpacing(14);

    page->addWidget(heading(QStringLiteral("Palette"), this));
    page->addWidget(new PaletteStrip(this));

    page->addWidget(heading(QStringLiteral("Buttons"), this));
    page->addWidget(buttons(this, false));
    page->addWidget(buttons(this, true));

    page->addWidget(heading(QStringLiteral("Segmented"), this));
    using Option = Segmented::Option;
    // Option ids may be text or numbers, and the selected id passed below has to be of the same
    // kind to match.
    const std::vector<Option> modes{{QStringLiteral("basic"), QStringLiteral("Essentials"), std::nullopt},
                                    {QStringLiteral("advanced"), QStringLiteral("Advanced"), std::nullopt}};
    const std::vector<Option> views{{1, QStringLiteral("Rings"), Icon::Name::siteMap},
                                    {2, QStringLiteral("Constellation"), Icon::Name::flow},
                                    {3, QStringLiteral("List"), Icon::Name::pages}};
    // The last two are edge cases: an id that matches none of its options, and a control with no
    // options at all.
    page->addWidget(row(this,
                        {new Segmented(modes, QStringLiteral("basic"), false, this),
                         new Segmented(views, 2, false, this), new Segmented(views, 3, true, this),
                         new Segmented(modes, QStringLiteral("none"), true, this), new Segmented({}, {}, false, this)},
                        16));

    auto* cards = new QHBoxLayout;
    cards->setSpacing(20);
    auto* details = new Card(this);
    details->setTitle(QStringLiteral("Crawl details"), QStringLiteral("example.com · 1,204 pages · 3 minutes ago"));
    details->content()->setSpacing(0);
    details->content()->addWidget(new KVView(
        {QStringLiteral("Start address"), QStringLiteral("https://example.com/"), true, Studio::ink}, details));
    // A long value, to show what the row does when space runs short.
    details->content()->addWidget(
        new KVView({QStringLiteral("User agent"),
                    QStringLiteral("Kelmar/1.0 (local technical SEO audit) with a long tail"), true, Studio::ink2},
                   details));
    details->content()->addWidget(
        new KVView({QStringLiteral("Result"), QStringLiteral("Completed"), false, Studio::ok}, details));
    details->content()->addSpacing(10);
    // The four tags cover the combinations of the two optional colours: neither, both, the first
    // only and the second only.
    details->content()->addWidget(
        row(details,
            {new TagView({QStringLiteral("Neutral"), std::nullopt, std::nullopt}, details),
             new TagView({QStringLiteral("Critical"), Studio::critical, Studio::critical}, details),
             new TagView({QStringLiteral("Warning"), Studio::warning, std::nullopt}, details),
             new TagView({QStringLiteral("Passed"), std::nullopt, Studio::ok}, details)},
            6));
    // Takes up the spare height when the neighbouring card is taller, so the rows stay at the top
    // instead of spreading out.
    details->content()->addStretch(1);
    // The stretch factors 3 and 2 share out the width. At a page width of 1040, margins and
    // spacing leave 956, so about 574 and 382 where the cards' minimum sizes allow it.
    cards->addWidget(details, 3);

    auto* figures = new Card(this);
    figures->setTitle(QStringLiteral("Figures"));
    auto* stats = new QHBoxLayout;
    stats->setSpacing(24);
    stats->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    // The optional parts differ from one figure to the next: this one has a caption, a series and
    // a numeric value beside its text, the second has a unit and none of those, and the third has
    // an action.
    stats->addWidget(
        new StatView({QStringLiteral("Pages"), QStringLiteral("1,204"), std::nullopt, QStringLiteral("crawled"), 28,
                      std::vector<double>{2, 4, 3, 8, 6, 9, 12}, Studio::ink, 1204},
                     figures));
    stats->addWidget(new StatView({QStringLiteral("Median"), QStringLiteral("182"), QStringLiteral("ms"), std::nullopt,
                                   22, std::nullopt, Studio::warning, std::nullopt},
                                  figures));
    auto* clickable = new StatView({QStringLiteral("Issues"), QStringLiteral("37"), std::nullopt,
                                    QStringLiteral("12 critical, 25 warnings across the whole site"), 22, std::nullopt,
                                    Studio::critical, 37},
                                   figures);
    // The action does nothing but is callable, so the figure can be seen in its clickable form.
    clickable->setAction([] {});
    stats->addWidget(clickable);
    figures->content()->addLayout(stats);
    figures->content()->addSpacing(8);
    // Besides two ordinary fractions, the list has an empty meter and one at 1.4, above a full 1.
    // The flag says whether a track colour is passed, and the last meter goes without.
    for (const auto& [fraction, color, track] :
         std::vector<std::tuple<double, DynamicColor, bool>>{{0.72, Studio::red.accent, true},
                                                             {0.35, Studio::ok, true},
                                                             {0.0, Studio::warning, true},
                                                             {1.4, Studio::info, false}}) {
        // Inside this loop `track` is the flag, so the colour has to be written with its
        // namespace.
        auto* meter = new MeterView({fraction, color, track ? std::optional(Studio::track) : std::nullopt, 3}, figures);
        meter->setFixedHeight(6);
        figures->content()->addWidget(meter);
        figures->content()->addSpacing(6);
    }
    auto* graph = new MiniGraphView({{1, 3, 2, 6, 4, 7, 5, 9}, Studio::red.accent, true}, figures);
    graph->setFixedSize(160, 32);
    figures->content()->addWidget(graph);
    cards->addWidget(figures, 2);
    page->addLayout(cards);

    page->addWidget(heading(QStringLiteral("Icons"), this));
    page->addWidget(new IconSheet(this));

    page->addWidget(heading(QStringLiteral("Code"), this));
    // A single line without breaks that mixes a nested object, an empty list, a boolean, a decimal
    // and a negative number with an exponent, so the code blocks meet each kind of value.
    const QString json = QStringLiteral(R"({"@context":"https://schema.org","@type":"Product","name":"Desk lamp",)"
                                        R"("offers":{"price":49.5,"available":true,"tags":[]},"rating":-1.2e-3})");
    auto* code = new QHBoxLayout;
    code->setSpacing(20);
    // The same text goes into both blocks with different options, and equal stretch gives them the
    // same share of the width for comparison.
    code->addWidget(new CodeBlock(json, {QStringLiteral("Product · JSON-LD"), 220, true, true, 34}, this), 1);
    code->addWidget(new CodeBlock(json, {QStringLiteral("Print form"), std::nullopt, false, false, 6}, this), 1);
    page->addLayout(code);

    page->addWidget(heading(QStringLiteral("Finishes"), this));
    page->addWidget(new Finishes(this));
    // Spare height collects below the last section, so the sections above are not pulled apart
    // when the window is taller than the page.
    page->addStretch(1);
}

// Needs a running QApplication and must be called on the GUI thread, as it builds and shows
// widgets. The motion setting is shared by the whole application and stays changed until the image
// is taken. The page lives on the stack and is gone on return, while the image stands on its own.
QImage Gallery::render(Appearance appearance)
{
    // Comes before the page is built, since the constructor already sets fonts on its labels.
    Studio::registerFonts();
    Theme& theme = Theme::instance();
    const auto reduceBefore = theme.reduceMotionSetting();
    // A picture wants every spring already landed.
    theme.setReduceMotion(true);
    Gallery gallery;
    // Set before the page is shown and grabbed, because the painted samples resolve their colours
    // from the widget's appearance.
    Theme::setAppearance(&gallery, appearance);
    // Must precede show(): the page then gets its show events and its layout without a window
    // appearing.
    gallery.setAttribute(Qt::WA_DontShowOnScreen);
    // At least 1040 wide and as tall as the content asks: a hint of 900 by 2000 becomes 1040 by
    // 2000.
    gallery.resize(gallery.sizeHint().expandedTo(QSize(1040, 0)));
    gallery.show();
    // Lets posted layout and show work finish before the grab. Other events waiting in the
    // application are handled here too, while motion is still reduced.
    QApplication::processEvents();
    const QImage image = gallery.grab().toImage();
    theme.setReduceMotion(reduceBefore);
    return image;
}

} // namespace talvix
