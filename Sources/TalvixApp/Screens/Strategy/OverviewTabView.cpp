/*
 * Turns the overview model into a two-column grid of clickable cards, followed by either the
 * topics to add first or a callout. Clicks go through the view's own copy of the actions, so the
 * handlers need only `this` and a few values copied from the model. The model itself is not kept,
 * and everything is built once, in the constructor.
 */
#include "TalvixApp/Screens/Strategy/OverviewTabView.h"

#include <QGridLayout>
#include <QMouseEvent>
#include <QPainter>

#include "TalvixApp/Screens/Common/Boxes.h"
#include "TalvixApp/Screens/Common/StyledText.h"
#include "TalvixApp/Screens/Strategy/GapCards.h"
#include "TalvixApp/Screens/Strategy/TintedPanel.h"
#include "TalvixApp/Studio/Card.h"
#include "TalvixApp/Studio/ContinuousShape.h"
#include "TalvixApp/Studio/FunnelChart.h"
#include "TalvixApp/Studio/IconView.h"
#include "TalvixApp/Studio/MonthChart.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/StudioButton.h"
#include "TalvixApp/Studio/Theme.h"

namespace talvix {

namespace {

using namespace strategyparts;
using Kind = overviewtab::Card::Kind;

// Without a default case, compilers that check switches over enums can point out a kind that was
// added but not handled. The return after the switch covers a value outside the listed ones.
Icon::Name iconOf(Kind kind)
{
    switch (kind) {
    case Kind::coverage: return Icon::Name::siteMap;
    case Kind::publishing: return Icon::Name::clock;
    case Kind::freshness: return Icon::Name::refresh;
    case Kind::funnel: return Icon::Name::filter;
    }
    return Icon::Name::siteMap;
}

// A card that is one click target: a click anywhere on it opens its tab.
class QuestionCard : public Card {
public:
    // `open` may be empty, since the release handler checks it. The minimum height keeps cards
    // with little content from shrinking below 168.
    QuestionCard(std::function<void()> open, QWidget* parent) : Card(parent, 16, 16), open_(std::move(open))
    {
        setCursor(Qt::PointingHandCursor);
        setMinimumHeight(168);
    }

protected:
    // The click counts on release inside the card, so dragging off it before letting go opens
    // nothing.
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && open_) open_();
    }

private:
    std::function<void()> open_;
};

// The invitation's eye on its soft accent backdrop.
class InvitationIcon : public QWidget {
public:
    // The fixed size is what centres the eye: an icon of 20 placed at 10 leaves 10 on each side of
    // 40.
    explicit InvitationIcon(QWidget* parent) : QWidget(parent) { setFixedSize(40, 40); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const Appearance appearance = Theme::appearanceOf(this);
        painter.fillPath(Studio::continuousRect(QRectF(rect()), 11), Studio::red.soft.resolve(appearance));
        Icon::paint(painter, Icon::Name::eye, QRectF(10, 10, 20, 20), Studio::red.ink.resolve(appearance));
    }
};

// Shows one main figure at most: a pair comes before months, and months before the funnel, so a
// card holding several shows the first in that order. `pairNote` counts only beside a pair, and
// `rival` only beside `you`. The bars follow whichever was drawn, or stand alone if none was.
QWidget* cardContent(const overviewtab::Card& card, const StrategyStyle& style, QWidget* parent)
{
    auto* holder = new QWidget(parent);
    auto* column = Boxes::column(holder, 5);
    if (card.pair) {
        column->addWidget(pairBars(*card.pair, holder));
        if (card.pairNote) {
            auto* line = label(11.5, Studio::ink3, *card.pairNote, holder);
            line->setWrapping(true);
            column->addWidget(line);
        }
    } else if (card.months) {
        auto* chart = new MonthChart(MonthChartFigures(*card.months, std::nullopt, true, style), holder);
        chart->setFixedHeight(46);
        column->addWidget(chart);
    } else if (card.you) {
        auto* chart = new FunnelChart(*card.you, card.rival, true, style.numbers, holder);
        chart->setFixedHeight(96);
        // The funnel stops growing at 380, and the alignment below keeps it in the middle of a
        // wider card.
        chart->setMaximumWidth(380);
        column->addWidget(chart, 0, Qt::AlignHCenter);
    }
    for (const auto& bar : card.bars)
        column->addWidget(miniBar(bar, holder));
    // Pushes the figures to the top, so spare height in a grid row gathers beneath them.
    column->addStretch(1);
    return holder;
}

} // namespace

OverviewTabView::OverviewTabView(const overviewtab::Model& model, const StrategyStyle& style, StrategyActions actions,
                                 QWidget* parent)
    : QWidget(parent), actions_(std::move(actions))
{
    auto* column = Boxes::column(this, 14);
    column->addWidget(headline(model.headline, this));

    auto* grid = new QWidget(this);
    auto* cells = new QGridLayout(grid);
    cells->setContentsMargins(0, 0, 0, 0);
    cells->setSpacing(14);
    for (std::size_t i = 0; i < model.cards.size(); ++i) {
        const auto& card = model.cards[i];
        // The tab is copied because `card` refers into the model, while the click comes after
        // construction. The action is looked up in `actions_` at that moment.
        auto* made = new QuestionCard([this, tab = card.tab] { actions_.openTab(tab); }, grid);
        made->setAccessibleName(text(card.title + ": " + card.detail));
        auto* inner = new QWidget(made);
        auto* stack = Boxes::column(inner, 10);
        auto* header = new QWidget(inner);
        auto* headerRow = Boxes::row(header, 7);
        auto* icon = new IconView(iconOf(card.kind), 13, header);
        icon->setColor(Studio::red.ink);
        headerRow->addWidget(icon, 0, Qt::AlignVCenter);
        // Goes through QString because its upper-casing works on Unicode text, where changing the
        // std::string byte by byte would miss letters outside ASCII.
        auto* title = label(10.5, Studio::ink3, QString::fromStdString(card.title).toUpper().toStdString(), header);
        title->setWeight(QFont::DemiBold);
        title->setTracking(0.5);
        headerRow->addWidget(title, 0, Qt::AlignVCenter);
        headerRow->addStretch(1);
        auto* forward = new IconView(Icon::Name::forward, 11, header);
        forward->setColor(Studio::ink3);
        headerRow->addWidget(forward, 0, Qt::AlignVCenter);
        stack->addWidget(header);
        auto* detail = label(15, Studio::ink, card.detail, inner);
        detail->setWeight(QFont::DemiBold);
        detail->setWrapping(true);
        stack->addWidget(detail);
        stack->addWidget(cardContent(card, style, inner));
        made->content()->addWidget(inner);
        // Fills the grid row by row: card 3 lands in row 1, column 1. With five cards, the last
        // sits in row 2, column 0 and the cell beside it stays empty.
        cells->addWidget(made, static_cast<int>(i / 2), static_cast<int>(i % 2));
        cards_.push_back(made);
    }
    // Equal stretch factors share the spare width evenly, whatever the cards in either column
    // contain.
    cells->setColumnStretch(0, 1);
    cells->setColumnStretch(1, 1);
    column->addWidget(grid);

    // The topic card wins when the model holds both, and with neither the tab ends at the grid.
    // `addFirst_` is set only in the first branch and the callout's widgets only in the second, so
    // code that uses them must allow for either being absent.
    if (model.addFirst) {
        addFirst_ = gapcards::topicGaps(*model.addFirst, actions_.openLink,
                                        [this] {
                                            // Starts from default filters instead of the current
                                            // ones, so the topics tab opens with nothing but the
                                            // topic filter changed.
                                            StrategyFilters filters;
                                            filters.topicFilter = "theirs";
                                            actions_.openTabWith(filters, "topics");
                                        },
                                        this);
        column->addWidget(addFirst_);
    } else if (model.callout) {
        column->addWidget(callout(*model.callout));
    }
}

// Builds the panel and records its icon, text and button in members. The panel is a child of this
// view, but the caller must still add it to the layout.
QWidget* OverviewTabView::callout(const overviewtab::Callout& callout)
{
    auto* panel = new TintedPanel(this);
    auto* row = Boxes::row(panel, 14, {14, 14, 14, 14});
    calloutIcon_ = new InvitationIcon(panel);
    row->addWidget(calloutIcon_, 0, Qt::AlignVCenter);
    auto* words = new QWidget(panel);
    auto* lines = Boxes::column(words, 3);
    auto* title = label(14, Studio::ink, callout.title, words);
    title->setWeight(QFont::DemiBold);
    lines->addWidget(title);
    calloutText_ = label(12.5, Studio::ink2, callout.text, words);
    // Both settings work together: the text may wrap in a narrow window, but takes two lines at
    // most.
    calloutText_->setWrapping(true);
    calloutText_->setMaximumLines(2);
    lines->addWidget(calloutText_);
    // The words alone have a stretch factor, so they take the spare width and the button stays at
    // the right edge.
    row->addWidget(words, 1, Qt::AlignVCenter);
    calloutButton_ = new StudioButton(text(callout.button), StudioButton::Kind::primary, false, panel);
    // `compareWith` decides both look and effect. With a value, the button has an arrow after its
    // title and a click starts the comparison with that target; without one, there is no arrow and
    // a click calls `crawlCompetitor`.
    if (callout.compareWith) {
        calloutButton_->setIcon(Icon::Name::forward, 12);
        calloutButton_->setIconAfterTitle(true);
    }
    // The optional is copied into the handler, because `callout` is a reference into a model that
    // may be gone by the time of the click.
    connect(calloutButton_, &QAbstractButton::clicked, this, [this, target = callout.compareWith] {
        if (target)
            actions_.compareWith(*target);
        else
            actions_.crawlCompetitor();
    });
    row->addWidget(calloutButton_, 0, Qt::AlignVCenter);
    return panel;
}

} // namespace talvix
