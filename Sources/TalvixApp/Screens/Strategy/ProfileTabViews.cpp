/*
 * Turns ready-made models into widget columns for three strategy tabs. Each constructor builds its
 * tab once, from top to bottom, and the two tabs whose model can be loading stop after a waiting
 * widget. Long lists are painted rather than built from child widgets: a RowList is given a paint
 * lambda, and that lambda shares one copy of the rows with the hit tests and click handlers
 * through a shared_ptr. Clicks leave through the StrategyActions callbacks.
 */
#include "TalvixApp/Screens/Strategy/ProfileTabViews.h"

#include <QPainter>

#include "TalvixApp/Screens/Common/Boxes.h"
#include "TalvixApp/Screens/Common/Hairline.h"
#include "TalvixApp/Screens/Common/PlainToolTip.h"
#include "TalvixApp/Screens/Common/StyledText.h"
#include "TalvixApp/Screens/Strategy/GapCards.h"
#include "TalvixApp/Studio/Card.h"
#include "TalvixApp/Studio/Fonts.h"
#include "TalvixApp/Studio/Icon.h"
#include "TalvixApp/Studio/Meter.h"
#include "TalvixApp/Studio/MeterView.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/RowList.h"
#include "TalvixApp/Studio/Tag.h"

namespace talvix {

namespace {

using namespace strategyparts;

// Used both to build the page-type list and to hit-test its links. The painter takes the height
// from the row it is given, so using a different number in either place would move the clickable
// square away from the painted icon.
constexpr double templateRowHeight = 33;

void paintShape(QPainter& painter, const QRectF& rect, const std::string& shape, const DynamicColor& tone,
                Appearance appearance)
{
    const QFont plain = Studio::font(12.5, QFont::Normal, painter.device());
    const QFont token = Studio::monoFont(12, QFont::DemiBold, painter.device());
    const QFontMetricsF plainMetrics(plain, painter.device());
    double x = rect.left();
    const auto pieces = pagetypestab::shapePieces(shape);
    for (std::size_t i = 0; i < pieces.size() && x < rect.right(); ++i) {
        // The gap is a space in the plain font, even beside a token. It is added after the loop's
        // bounds check and can carry x past the edge: with x at 298, a gap of 4 and an edge at
        // 300, the room left is -2, which the max below turns into a width of 0.
        if (i > 0) x += plainMetrics.horizontalAdvance(QLatin1Char(' '));
        const QFont& font = pieces[i].token ? token : plain;
        const QString piece = text(pieces[i].text);
        const double width = QFontMetricsF(font, painter.device()).horizontalAdvance(piece);
        // The box is 1 wider than the measured text as slack, but x advances by the bare width so
        // the slack does not add up. Near the edge the remaining room wins: at x 280 with an edge
        // at 300, a piece 50 wide gets min(51, 20) = 20.
        paintLine(painter, QRectF(x, rect.top(), std::max(0.0, std::min(width + 1, rect.right() - x)), rect.height()),
                  piece, font, (pieces[i].token ? tone : Studio::ink).resolve(appearance));
        x += width;
    }
}

// Name and count have fixed widths of 140 and 44 and the meter takes the rest, so meters start and
// end at the same places on every line although each line has its own layout.
QWidget* countCard(const prioritiestab::CountCard& model, QWidget* parent)
{
    auto* made = card(model.title, parent);
    made->content()->setSpacing(7);
    if (model.empty) made->content()->addWidget(label(12.5, Studio::ink3, *model.empty, made));
    for (const auto& row : model.rows) {
        auto* line = new QWidget(made);
        auto* layout = Boxes::row(line, 8);
        auto* name = label(12, Studio::ink, row.name, line);
        name->setElideMode(Qt::ElideMiddle);
        name->setFixedWidth(140);
        layout->addWidget(name, 0, Qt::AlignVCenter);
        auto* meter = new MeterView(Meter{row.fraction, toneColor(model.tone).opacity(0.85), Studio::track, 0}, line);
        meter->setFixedHeight(5);
        layout->addWidget(meter, 1, Qt::AlignVCenter);
        auto* count = label(11, Studio::ink, row.count, line);
        count->setMono(true);
        count->setWeight(QFont::Medium);
        count->setAlignment(Qt::AlignRight);
        count->setFixedWidth(44);
        layout->addWidget(count, 0, Qt::AlignVCenter);
        made->content()->addWidget(line);
    }
    made->content()->addStretch(1);
    return made;
}

} // namespace

// The result is relative to the row's own top left corner: for a row 600 wide and 33 high, a 16 by
// 16 square at x 584, y 8.5. Painting and hit-testing both call this, so a change here moves them
// together.
QRectF templateExampleArea(double width, double height)
{
    return QRectF(width - 16, (height - 16) / 2, 16, 16);
}

// templates() appends to typeLists_ as it runs, so the lists follow the order of model.sides, with
// the single card's list last. A model that has both gets both drawn.
PageTypesTabView::PageTypesTabView(const pagetypestab::Model& model, StrategyActions actions, QWidget* parent)
    : QWidget(parent), actions_(std::move(actions))
{
    auto* column = Boxes::column(this, 14);
    column->addWidget(headline(model.headline, this));
    for (const auto& side : model.sides)
        column->addWidget(sideBySide({templates(side.templates), gapcards::formatGaps(side.formats, this)}, this, {0, 360}));
    if (model.single) column->addWidget(templates(*model.single));

    auto* formats = card(model.formats.title, this);
    formats->content()->setSpacing(8);
    if (model.formats.none) formats->content()->addWidget(label(12.5, Studio::ink3, *model.formats.none, formats));
    for (const auto& row : model.formats.rows) {
        if (row.bar) {
            formats->content()->addWidget(miniBar(*row.bar, formats));
            continue;
        }
        // A row without a bar must come with a pair, because the pair is dereferenced here without
        // a check.
        auto* pair = new QWidget(formats);
        auto* stack = Boxes::column(pair, 3);
        auto* name = label(12, Studio::ink, row.name, pair);
        name->setWeight(QFont::Medium);
        stack->addWidget(name);
        stack->addWidget(pairBars(*row.pair, pair));
        formats->content()->addWidget(pair);
    }
    formats->content()->addStretch(1);

    auto* depth = card(model.depth.title, this);
    depth->content()->setSpacing(8);
    for (const auto& row : model.depth.rows)
        depth->content()->addWidget(miniBar(row, depth));
    if (model.depth.rivalSite) {
        depth->content()->addWidget(new Hairline(Qt::Horizontal, 1, depth));
        auto* site = label(11, Studio::rival, *model.depth.rivalSite, depth);
        site->setWeight(QFont::DemiBold);
        depth->content()->addWidget(site);
        for (const auto& row : model.depth.rivalRows)
            depth->content()->addWidget(miniBar(row, depth));
    }
    depth->content()->addStretch(1);
    column->addWidget(sideBySide({formats, depth}, this));
}

QWidget* PageTypesTabView::templates(const pagetypestab::TemplatesCard& card)
{
    // The parameter named card hides the helper of the same name, hence the qualified call.
    auto* made = strategyparts::card(card.title, this);
    made->content()->setSpacing(0);
    if (card.none) made->content()->addWidget(emptyLine(*card.none, made));
    // The lambdas below run after this call has returned, when the card argument may be gone, so
    // they share ownership of one copy of the rows. Nothing changes that copy later, which keeps
    // row indexes valid in all of them.
    const auto rows = std::make_shared<std::vector<pagetypestab::TemplateRow>>(card.rows);
    const DynamicColor tone = toneColor(card.tone);
    auto* list = new RowList(
        static_cast<int>(rows->size()), 20, templateRowHeight,
        [rows, tone](QPainter& painter, const RowList::Row& row, Appearance appearance) {
            const auto& item = (*rows)[static_cast<std::size_t>(row.index)];
            paintRule(painter, row.rect, appearance);
            const QRectF inner = row.rect.adjusted(0, 7, 0, -7);
            // Columns are placed from the right edge inwards, with right marking where free space
            // ends. In a row 600 wide starting at 0 with an example, the link takes 584 to 600,
            // words 482 to 572 and pages 390 to 470, so right ends at 378. The pattern keeps 0 to
            // 200, leaving 212 to 378 for the shape.
            double right = inner.right();
            if (item.example) {
                // The area is relative to the row, so it is moved by the row's corner before
                // painting. The icon is drawn 2 in from each side, 12 square within a 16 square
                // target.
                const QRectF link = templateExampleArea(row.rect.width(), row.rect.height()).translated(row.rect.topLeft());
                Icon::paint(painter, Icon::Name::external, link.adjusted(2, 2, -2, -2), Studio::ink3.resolve(appearance));
                right = link.left() - 12;
            }
            paintLine(painter, QRectF(right - 90, inner.top(), 90, inner.height()), text(item.words),
                      Studio::monoFont(11.5, QFont::Normal, painter.device()), Studio::ink3.resolve(appearance),
                      Qt::AlignRight);
            right -= 90 + 12;
            paintLine(painter, QRectF(right - 80, inner.top(), 80, inner.height()), text(item.pages),
                      Studio::monoFont(11.5, QFont::Medium, painter.device()), Studio::ink.resolve(appearance),
                      Qt::AlignRight);
            right -= 80 + 12;
            const QRectF pattern(inner.left(), inner.top(), 200, inner.height());
            paintLine(painter, pattern, text(item.pattern), Studio::monoFont(12, QFont::DemiBold, painter.device()),
                      Studio::ink.resolve(appearance), Qt::AlignLeft, Qt::ElideMiddle);
            paintShape(painter, QRectF(pattern.right() + 12, inner.top(), std::max(0.0, right - pattern.right() - 12),
                                       inner.height()),
                       item.shape, tone, appearance);
        },
        made);
    // One test decides where a row reacts, shows its tip and opens its link. The point is compared
    // with the untranslated area, so it has to be relative to the row. As example is checked too,
    // the click handler can dereference it once this returns true.
    const auto onLink = [rows, list](int row, const QPointF& point) {
        return (*rows)[static_cast<std::size_t>(row)].example &&
               templateExampleArea(list->rowRect(row).width(), templateRowHeight).contains(point);
    };
    list->setClickable(onLink);
    list->setToolTips([rows, onLink](int row, const QPointF& point) {
        return onLink(row, point) ? plainToolTip(text((*rows)[static_cast<std::size_t>(row)].exampleHelp)) : QString();
    });
    connect(list, &RowList::clicked, this, [this, rows, onLink](int row, QPointF point) {
        if (onLink(row, point)) actions_.openLink(*(*rows)[static_cast<std::size_t>(row)].example);
    });
    made->content()->addWidget(list);
    typeLists_.push_back(list);
    return made;
}

// While the model is loading, linkedLists_ stays empty, so callers cannot count on a list per
// site.
PrioritiesTabView::PrioritiesTabView(const prioritiestab::Model& model, StrategyActions actions, QWidget* parent)
    : QWidget(parent)
{
    auto* column = Boxes::column(this, 14);
    if (model.loading) {
        column->addWidget(waiting(this));
        return;
    }
    column->addWidget(headline(model.headline, this));
    std::vector<QWidget*> linked;
    for (const auto& one : model.linked) {
        auto* made = card(one.title, this);
        made->content()->setSpacing(0);
        if (one.empty) made->content()->addWidget(emptyLine(*one.empty, made));
        const auto rows = std::make_shared<std::vector<prioritiestab::LinkedRow>>(one.rows);
        const DynamicColor tone = toneColor(one.tone);
        const bool opens = one.opens;
        auto* list = new RowList(
            static_cast<int>(rows->size()), static_cast<int>(rows->size()), 44,
            [rows, tone, opens](QPainter& painter, const RowList::Row& row, Appearance appearance) {
                const auto& item = (*rows)[static_cast<std::size_t>(row.index)];
                if (row.hovered && opens)
                    painter.fillRect(row.rect, Studio::redSurface.selection.resolve(appearance));
                paintRule(painter, row.rect, appearance);
                const QRectF inner = row.rect.adjusted(0, 6, 0, -6);
                // Also placed from the right: in a row 400 wide starting at 0, the score takes 372
                // to 400 and the meter 292 to 362, so right starts at 282. A stage tag 50 wide
                // then sits at 232 to 282, and title and path end at 222.
                const QRectF score(inner.right() - 28, inner.top(), 28, inner.height());
                const QRectF meter(score.left() - 10 - 70, inner.center().y() - 2.5, 70, 5);
                double right = meter.left() - 10;
                if (item.stage) {
                    const Tag tag{text(*item.stage), std::nullopt, std::nullopt};
                    const QSizeF size = tag.size(painter.device());
                    tag.paint(painter, QRectF(right - size.width(), inner.center().y() - size.height() / 2, size.width(),
                                              size.height()),
                              appearance);
                    right -= size.width() + 10;
                }
                // The row is 44 high with 6 trimmed from top and bottom, so half is 16: the title
                // takes 6 to 22 and the path 23 to 38.
                const double half = inner.height() / 2;
                paintLine(painter, QRectF(inner.left(), inner.top(), right - inner.left(), half), text(item.title),
                          Studio::font(12.5, QFont::Medium, painter.device()), Studio::ink.resolve(appearance));
                paintLine(painter, QRectF(inner.left(), inner.top() + half + 1, right - inner.left(), half - 1),
                          text(item.path), Studio::monoFont(10.5, QFont::Normal, painter.device()),
                          Studio::ink3.resolve(appearance), Qt::AlignLeft, Qt::ElideMiddle);
                Meter{item.fraction, tone, Studio::track, 0}.paint(painter, meter, appearance);
                paintLine(painter, score, text(item.score), Studio::monoFont(11.5, QFont::DemiBold, painter.device()),
                          Studio::ink.resolve(appearance), Qt::AlignRight);
            },
            made);
        if (opens) {
            list->setClickable([](int, const QPointF&) { return true; });
            // The callback is copied into the connection because this view does not store its
            // actions, and the parameter ends with the constructor.
            connect(list, &RowList::clicked, this, [rows, open = actions.openPage](int row, QPointF) {
                open((*rows)[static_cast<std::size_t>(row)].url);
            });
        }
        made->content()->addWidget(list);
        made->content()->addStretch(1);
        linked.push_back(made);
        linkedLists_.push_back(list);
    }
    column->addWidget(sideBySide(linked, this));
    std::vector<QWidget*> counts;
    for (const auto& one : model.counts)
        counts.push_back(countCard(one, this));
    column->addWidget(sideBySide(counts, this));
}

// The table is not a grid. Each line has its own layout, and columns line up only because headings
// and cells share the width of 220 and the gap of 10, while the left side stretches. Change that
// width in both places.
TechnicalTabView::TechnicalTabView(const technicaltab::Model& model, QWidget* parent) : QWidget(parent)
{
    auto* column = Boxes::column(this, 14);
    if (model.loading) {
        column->addWidget(waiting(this));
        return;
    }
    column->addWidget(headline(model.headline, this));
    auto* table = new Card(this, 16, 16);
    table->content()->setSpacing(0);
    // With a fraction, the meter of 110, the gap of 10 and the figure of 90 make 210, which fits
    // the 220 of the cell; the stretch pushes them to the right.
    const auto cell = [](const technicaltab::Cell& value, const DynamicColor& color, QWidget* parent) {
        auto* holder = new QWidget(parent);
        holder->setFixedWidth(220);
        auto* row = Boxes::row(holder, 10);
        row->addStretch(1);
        if (value.fraction) {
            auto* meter = new MeterView(Meter{*value.fraction, color, Studio::track, 0}, holder);
            meter->setFixedSize(110, 5);
            row->addWidget(meter, 0, Qt::AlignVCenter);
        }
        auto* figure = label(13, Studio::ink, value.text, holder);
        figure->setMono(true);
        figure->setWeight(QFont::DemiBold);
        figure->setAlignment(Qt::AlignRight);
        // A text without a meter ("not rendered") may use the meter's room.
        if (value.fraction)
            figure->setFixedWidth(90);
        else
            figure->setMinimumWidth(90);
        row->addWidget(figure, 0, Qt::AlignVCenter);
        return holder;
    };
    auto* header = new QWidget(table);
    auto* headerRow = Boxes::row(header, 10, {0, 0, 0, 8});
    headerRow->addStretch(1);
    const auto heading = [&](const std::string& value, const DynamicColor& color) {
        auto* made = label(11, color, value, header);
        made->setWeight(QFont::DemiBold);
        made->setAlignment(Qt::AlignRight);
        made->setFixedWidth(220);
        headerRow->addWidget(made);
    };
    heading(model.youHeading, Studio::red.accent);
    // This heading and the them value of each row have to be present together. A row without one
    // would slide its first value under the second heading.
    if (model.themHeading) heading(*model.themHeading, Studio::rival);
    table->content()->addWidget(header);
    for (const auto& row : model.rows) {
        auto* line = new QWidget(table);
        auto* layout = Boxes::row(line, 10, {0, 8, 0, 8});
        auto* words = new QWidget(line);
        auto* wordColumn = Boxes::column(words, 1);
        auto* name = label(13, Studio::ink, row.label, words);
        name->setWeight(QFont::Medium);
        wordColumn->addWidget(name);
        wordColumn->addWidget(label(11, Studio::ink3, row.detail, words));
        layout->addWidget(words, 1);
        layout->addWidget(cell(row.you, Studio::red.accent, line));
        if (row.them) layout->addWidget(cell(*row.them, Studio::rival, line));
        table->content()->addWidget(line);
        table->content()->addWidget(new Hairline(Qt::Horizontal, 1, table));
    }
    column->addWidget(table);
    column->addWidget(note(model.note, this));
}

} // namespace talvix
