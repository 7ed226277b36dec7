/*
 * Turns the core's strategy figures into widgets and painted rows. The widget builders convert
 * text with `qtText`, pick colours through `toneColor` and return a widget parented to the one
 * given, which the caller then places in a layout. The painters draw straight into a row's
 * rectangle: `paintLine` shortens and draws one text through the kept shaped lines, and
 * `paintPageRow` combines several such texts with capsule marks. `pageList` joins the two halves,
 * as a list widget whose rows are painted by `paintPageRow`.
 */
#include "TalvixApp/Screens/Strategy/StrategyParts.h"

#include <QFontMetricsF>
#include <QPainter>

#include "TalvixApp/Screens/Common/Boxes.h"
#include "TalvixApp/Screens/Common/Dot.h"
#include "TalvixApp/Screens/Common/PlainToolTip.h"
#include "TalvixApp/Screens/Common/Spinner.h"
#include "TalvixApp/Screens/Common/StyledText.h"
#include "TalvixApp/Screens/Strategy/ShapedLines.h"
#include "TalvixApp/Studio/Card.h"
#include "TalvixApp/Studio/ContinuousShape.h"
#include "TalvixApp/Studio/FigureView.h"
#include "TalvixApp/Studio/Fonts.h"
#include "TalvixApp/Studio/Legend.h"
#include "TalvixApp/Studio/MeterView.h"
#include "TalvixApp/Studio/PairBars.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/QtText.h"
#include "TalvixApp/Studio/RowList.h"
#include "TalvixApp/Studio/StatView.h"

namespace talvix::strategyparts {

// The switch has no default, so a compiler that warns about unhandled enumerators can point at a
// tone added later. A value outside the enumeration falls through to plain ink.
DynamicColor toneColor(StrategyTone tone)
{
    switch (tone) {
    case StrategyTone::ink: return Studio::ink;
    case StrategyTone::ink2: return Studio::ink2;
    case StrategyTone::ink3: return Studio::ink3;
    case StrategyTone::accent: return Studio::red.accent;
    case StrategyTone::accentInk: return Studio::red.ink;
    case StrategyTone::rival: return Studio::rival;
    case StrategyTone::ok: return Studio::ok;
    }
    return Studio::ink;
}

QString text(const std::string& value)
{
    return qtText(value);
}

// The other builders here make their text through this, so the conversion to Qt text stays in one
// place. Wrapping is left to the caller to turn on.
StyledText* label(double size, DynamicColor color, const std::string& value, QWidget* parent)
{
    auto* made = new StyledText(size, color, parent);
    made->setText(qtText(value));
    return made;
}

QWidget* headline(const strategyfigures::Headline& headline, QWidget* parent)
{
    auto* block = new QWidget(parent);
    auto* column = Boxes::column(block, 4, {0, 2, 0, 0});
    auto* title = label(18, Studio::ink, headline.title, block);
    title->setWeight(QFont::DemiBold);
    title->setWrapping(true);
    column->addWidget(title);
    if (headline.detail) {
        auto* detail = label(12.5, Studio::ink2, *headline.detail, block);
        detail->setWrapping(true);
        column->addWidget(detail);
    }
    return block;
}

QWidget* note(const std::string& value, QWidget* parent)
{
    auto* made = label(11.5, Studio::ink3, value, parent);
    made->setWrapping(true);
    return made;
}

Card* emptyCard(const std::string& value, QWidget* parent)
{
    // The card is given no padding of its own; the 18-point margins of `inner` make the space
    // around the sentence.
    auto* made = new Card(parent, 0, 16);
    auto* inner = new QWidget(made);
    auto* column = Boxes::column(inner, 0, {18, 18, 18, 18});
    auto* line = label(13, Studio::ink2, value, inner);
    line->setWrapping(true);
    column->addWidget(line);
    made->content()->addWidget(inner);
    return made;
}

Card* card(const strategyfigures::CardTitle& title, QWidget* parent, double padding)
{
    auto* made = new Card(parent, padding, 16);
    made->setTitle(qtText(title.title), qtText(title.detail));
    return made;
}

QWidget* emptyLine(const std::string& value, QWidget* parent, double size)
{
    auto* holder = new QWidget(parent);
    auto* column = Boxes::column(holder, 0, {0, 4, 0, 4});
    auto* line = label(size, Studio::ink3, value, holder);
    line->setWrapping(true);
    column->addWidget(line);
    return holder;
}

// The fixed widths of name and value make the meters of stacked bars start and end at the same x.
// Only the meter has a stretch, so it takes what is left: in a row 400 wide that is 400 - 130 - 64
// - 2 * 8 = 190.
QWidget* miniBar(const strategyfigures::MiniBar& bar, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* layout = Boxes::row(row, 8);
    auto* name = label(11.5, Studio::ink2, bar.label, row);
    name->setFixedWidth(130);
    // The accent tone is drawn at 0.85 opacity, the other tones at full strength.
    auto* meter = new MeterView(Meter{bar.fraction, toneColor(bar.tone).opacity(bar.tone == StrategyTone::accent ? 0.85 : 1),
                                      Studio::track, 0},
                                row);
    meter->setFixedHeight(5);
    auto* value = label(11, Studio::ink, bar.value, row);
    value->setMono(true);
    value->setWeight(QFont::Medium);
    value->setAlignment(Qt::AlignRight);
    value->setFixedWidth(64);
    layout->addWidget(name, 0, Qt::AlignVCenter);
    layout->addWidget(meter, 1, Qt::AlignVCenter);
    layout->addWidget(value, 0, Qt::AlignVCenter);
    return row;
}

// The second line shows either the note or the other site's value. When both are present the value
// wins and the note is dropped.
QWidget* pairStat(const strategyfigures::PairStat& stat, QWidget* parent, double size)
{
    auto* holder = new QWidget(parent);
    auto* column = Boxes::column(holder, 3);
    Stat figure;
    figure.label = qtText(stat.label);
    figure.value = qtText(stat.value);
    if (stat.unit) figure.unit = qtText(*stat.unit);
    if (stat.note && !stat.them) figure.note = qtText(*stat.note);
    figure.size = size;
    figure.color = toneColor(stat.tone);
    column->addWidget(new StatView(figure, holder));
    if (stat.them) {
        auto* them = new QWidget(holder);
        auto* line = Boxes::row(them, 5);
        line->addWidget(new Dot(6, Studio::rival, them), 0, Qt::AlignVCenter);
        auto* value = label(11.5, Studio::rival, "them " + *stat.them, them);
        value->setMono(true);
        value->setWeight(QFont::Medium);
        line->addWidget(value, 0, Qt::AlignVCenter);
        line->addStretch(1);
        column->addWidget(them);
    }
    // The stretch keeps the figure at the top when a neighbour in the same row is taller.
    column->addStretch(1);
    return holder;
}

QWidget* pairBars(const strategyfigures::PairBars& bars, QWidget* parent)
{
    auto* view = new FigureView<PairBars>(PairBars{bars.you, bars.them, qtText(bars.youText), qtText(bars.themText),
                                                   qtText(bars.youName), qtText(bars.themName)},
                                          parent);
    view->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The height is read from the size hint once, here, so the bars widen with their parent but do
    // not grow taller.
    view->setFixedHeight(view->sizeHint().height());
    return view;
}

QWidget* legends(const std::vector<strategyfigures::LegendEntry>& entries, QWidget* parent)
{
    auto* holder = new QWidget(parent);
    auto* row = Boxes::row(holder, 14);
    for (const auto& entry : entries) {
        auto* view = new FigureView<Legend>(
            Legend{toneColor(entry.tone).opacity(entry.opacity), qtText(entry.text), entry.dashed}, holder);
        // Each key is fixed at its hint, so a narrow row does not squeeze it. The tooltip repeats
        // the text in full.
        view->setFixedSize(view->sizeHint());
        view->setToolTip(plainToolTip(qtText(entry.text)));
        row->addWidget(view, 0, Qt::AlignVCenter);
    }
    return holder;
}

// The widgets in `parts` move under the new holder, whatever parent they had. `fixedWidths` is
// matched by index and may be shorter than `parts`; a missing or zero entry means the part shares
// the free width. With widths {0, 200} and three parts, the second is 200 wide and the first and
// third split the rest equally.
QWidget* sideBySide(const std::vector<QWidget*>& parts, QWidget* parent, const std::vector<int>& fixedWidths)
{
    auto* holder = new QWidget(parent);
    auto* row = Boxes::row(holder, 14);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        parts[i]->setParent(holder);
        const int fixed = i < fixedWidths.size() ? fixedWidths[i] : 0;
        if (fixed > 0) {
            parts[i]->setFixedWidth(fixed);
            row->addWidget(parts[i], 0, Qt::AlignTop);
        } else {
            // Ignoring the horizontal size hint lets the equal stretch decide the width; otherwise
            // a part with long content could claim more than its share. The vertical policy is
            // kept as it was.
            parts[i]->setSizePolicy(QSizePolicy::Ignored, parts[i]->sizePolicy().verticalPolicy());
            row->addWidget(parts[i], 1, Qt::AlignTop);
        }
    }
    return holder;
}

// The painter's font and pen are left changed on return. The pen has to be set before the text is
// painted, since `shapedlines::paint` takes its colour from the painter and not from an argument.
void paintLine(QPainter& painter, const QRectF& rect, const QString& value, const QFont& font, const QColor& color,
               Qt::Alignment alignment, Qt::TextElideMode elide)
{
    painter.setFont(font);
    painter.setPen(color);
    shapedlines::paint(painter, rect, shapedlines::elided(painter, value, font, elide, rect.width()), font, alignment);
}

void paintRule(QPainter& painter, const QRectF& rect, Appearance appearance)
{
    // The line lies inside the row: for a row from y 0 to 26 it fills 25 to 26, so the next row
    // does not paint over it.
    painter.fillRect(QRectF(rect.left(), rect.bottom() - 1, rect.width(), 1), Studio::line.resolve(appearance));
}

namespace {

// A small capsule mark ("new", "changed"); returns its width.
double paintMark(QPainter& painter, double left, const QRectF& row, const QString& value, const DynamicColor& ink,
                 const DynamicColor& fill, Appearance appearance)
{
    // `paintPageRow` measures the marks with this same font and the same 12 points of side room
    // before it places them. A change here must be made there too, or the marks will not fit the
    // space kept for them.
    const QFont font = Studio::font(10, QFont::Medium, painter.device());
    const QFontMetricsF metrics(font, painter.device());
    const double width = metrics.horizontalAdvance(value) + 12;
    const double height = metrics.height() + 2;
    const QRectF capsule(left, row.center().y() - height / 2, width, height);
    // The saved state limits antialiasing to the capsule; the text after it is drawn with the
    // painter's own hints.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(Studio::capsule(capsule), fill.resolve(appearance));
    painter.restore();
    paintLine(painter, capsule, value, font, ink.resolve(appearance), Qt::AlignHCenter);
    return width;
}

} // namespace

// Columns are laid from the right edge inwards and the path gets the remainder. For a row 400 wide
// without a rule, the inner area is 4 to 396, words take 334 to 396, the side column 242 to 326,
// and the path with its marks has 4 to 234.
void paintPageRow(QPainter& painter, const QRectF& rect, const strategyfigures::PageRow& row, bool hovered,
                  Appearance appearance)
{
    if (hovered)
        painter.fillPath(Studio::continuousRect(rect, 6), Studio::redSurface.selection.resolve(appearance));
    const QRectF inner = rect.adjusted(4, 0, -4, 0);
    constexpr double spacing = 8;
    const double words = 62;
    // A rule's name needs more room than a day, so its column is 170 wide instead of 84, and it is
    // set in the text font instead of the monospaced one.
    const double side = row.rule ? 170 : 84;
    double right = inner.right();
    const QFont mono = Studio::monoFont(11, QFont::Normal, painter.device());
    paintLine(painter, QRectF(right - words, inner.top(), words, inner.height()), qtText(row.words), mono,
              Studio::ink3.resolve(appearance), Qt::AlignRight);
    right -= words + spacing;
    paintLine(painter, QRectF(right - side, inner.top(), side, inner.height()), qtText(row.side),
              row.rule ? Studio::font(11, QFont::Normal, painter.device()) : mono, Studio::ink3.resolve(appearance),
              Qt::AlignRight);
    right -= side + spacing;
    // The marks sit right after the path, which takes what is left.
    const QFont markFont = Studio::font(10, QFont::Medium, painter.device());
    // The marks are measured before the path is shortened, so a long path gives way to them and
    // not the reverse.
    const QFontMetricsF marks(markFont, painter.device());
    double markWidth = 0;
    if (row.isNew) markWidth += marks.horizontalAdvance(QStringLiteral("new")) + 12 + spacing;
    if (row.changed) markWidth += marks.horizontalAdvance(QStringLiteral("changed")) + 12 + spacing;
    const QFont pathFont = Studio::monoFont(11.5, QFont::Normal, painter.device());
    // In a very narrow row the fixed columns and marks can exceed the width; the floor keeps the
    // path's room from going negative.
    const double pathRoom = std::max(0.0, right - inner.left() - markWidth);
    // The middle is cut, which keeps both the start and the end of the path readable.
    const QString path = shapedlines::elided(painter, qtText(row.path), pathFont, Qt::ElideMiddle, pathRoom);
    const double pathWidth = shapedlines::width(painter, path, pathFont);
    paintLine(painter, QRectF(inner.left(), inner.top(), pathRoom, inner.height()), path, pathFont,
              Studio::ink.resolve(appearance));
    // Measured from the shortened path, so a short path has its marks close behind it and not at
    // the end of its column.
    double left = inner.left() + pathWidth + spacing;
    if (row.isNew) left += paintMark(painter, left, inner, QStringLiteral("new"), Studio::ok, Studio::okSoft, appearance) + spacing;
    if (row.changed) paintMark(painter, left, inner, QStringLiteral("changed"), Studio::red.ink, Studio::red.soft, appearance);
}

QWidget* waiting(QWidget* parent)
{
    auto* holder = new QWidget(parent);
    auto* column = Boxes::column(holder, 0, {40, 40, 40, 40});
    column->addWidget(new Spinner(20, holder), 0, Qt::AlignHCenter);
    column->addStretch(1);
    return holder;
}

// Takes indexes into `strategy->pages`, in the order to show them. Each must be in range, as they
// are used unchecked. The callbacks hold the strategy by shared pointer, so the list can go on
// painting after its maker has let the strategy go.
QWidget* pageList(std::shared_ptr<const ContentStrategy> strategy, std::vector<std::size_t> pages, int visible,
                  bool rule, const StrategyStyle& style, std::function<void(std::string)> open, QWidget* parent)
{
    // One shared vector serves painting, tooltips and clicks, so all three read the same page for
    // a row and the indexes are not copied per callback.
    const auto shared = std::make_shared<std::vector<std::size_t>>(std::move(pages));
    auto* list = new RowList(
        static_cast<int>(shared->size()), visible, 26,
        [strategy, shared, rule, style](QPainter& painter, const RowList::Row& row, Appearance appearance) {
            // The row's figures are worked out at paint time, so a long list costs nothing for
            // rows that are not painted.
            paintPageRow(painter, row.rect,
                         strategyfigures::pageRow(*strategy, (*shared)[static_cast<std::size_t>(row.index)], rule, style),
                         row.hovered, appearance);
        },
        parent);
    list->setClickable([](int, const QPointF&) { return true; });
    // The whole address, and the rule that sorted the page, which its narrow column may cut.
    list->setToolTips([strategy, shared, rule, style](int row, const QPointF&) {
        const std::size_t page = (*shared)[static_cast<std::size_t>(row)];
        const QString address = qtText(strategy->pages[page].url);
        return plainToolTip(rule ? address + "\n" + qtText(strategyfigures::pageRow(*strategy, page, rule, style).side)
                                 : address);
    });
    // A row number means nothing outside this list, so it is turned into the page's address before
    // `open` is called.
    QObject::connect(list, &RowList::clicked, list, [strategy, shared, open](int row, QPointF) {
        open(strategy->pages[(*shared)[static_cast<std::size_t>(row)]].url);
    });
    return list;
}

} // namespace talvix::strategyparts
