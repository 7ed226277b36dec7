/*
 * Builds the funnel tab in a single pass, in the constructor, from a model that already holds the
 * texts, figures and selection. The chart, the stage rows and the buttons for stages outside the
 * funnel share one click handler, which sends a changed copy of the filters to `actions.choose`.
 * Nothing here alters the view after a click: the new selection shows once a view is built from
 * the new filters.
 */
#include "TalvixApp/Screens/Strategy/FunnelTabView.h"

#include <QMouseEvent>
#include <QPainter>

#include "TalvixApp/Screens/Common/Boxes.h"
#include "TalvixApp/Screens/Common/StyledText.h"
#include "TalvixApp/Studio/Card.h"
#include "TalvixApp/Studio/ContinuousShape.h"
#include "TalvixApp/Studio/FunnelChart.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/RowList.h"
#include "TalvixApp/Studio/Theme.h"

namespace talvix {

namespace {

using namespace strategyparts;
using Stage = ContentStrategy::Stage;

// A stage's button: a rounded panel, tinted while its stage is selected; a click selects it.
class StageButton : public QWidget {
public:
    // `choose` must hold a callable: the release handler calls it without a check, and an empty
    // std::function throws.
    StageButton(bool selected, std::function<void()> choose, QWidget* parent)
        : QWidget(parent), selected_(selected), choose_(std::move(choose))
    {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const Appearance appearance = Theme::appearanceOf(this);
        const QRectF box(rect());
        painter.fillPath(Studio::continuousRect(box, 12),
                         (selected_ ? Studio::red.soft : Studio::redSurface.raise).resolve(appearance));
        // A pen is centred on its path, so the border runs on an inset path with a matching
        // radius; on the box itself half the line would fall outside the widget and be cut off.
        painter.strokePath(Studio::continuousRect(Studio::insetForStroke(box, 1), Studio::radiusForStroke(12, 1)),
                           QPen((selected_ ? Studio::red.accent.opacity(0.4) : Studio::line).resolve(appearance), 1));
    }
    // Acts on release and only inside the button, so a press that is dragged off before letting go
    // selects nothing.
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) choose_();
    }

private:
    bool selected_;
    std::function<void()> choose_;
};

// Lays the texts over a StageButton and hands `choose` on to it. The optional `vs` and `lead` get
// a label only when they hold a value, so a stage without them takes no space for them.
QWidget* stageRow(const funneltab::StageRow& row, std::function<void()> choose, QWidget* parent)
{
    auto* button = new StageButton(row.selected, std::move(choose), parent);
    button->setAccessibleName(text(row.name));
    auto* column = Boxes::column(button, 4, {12, 12, 12, 12});
    auto* first = new QWidget(button);
    auto* line = Boxes::row(first, 6);
    auto* name = label(14, Studio::ink, row.name, first);
    name->setWeight(QFont::DemiBold);
    line->addWidget(name, 0, Qt::AlignBottom);
    auto* shortName = label(10.5, Studio::ink3, row.shortName, first);
    shortName->setMono(true);
    line->addWidget(shortName, 0, Qt::AlignBottom);
    // The stretch pushes the count and `vs` to the right edge, away from the two names.
    line->addStretch(1);
    auto* count = label(20, Studio::ink, row.count, first);
    count->setWeight(QFont::DemiBold);
    line->addWidget(count, 0, Qt::AlignBottom);
    if (row.vs) {
        auto* vs = label(11.5, Studio::rival, *row.vs, first);
        vs->setMono(true);
        line->addWidget(vs, 0, Qt::AlignBottom);
    }
    column->addWidget(first);
    // What a stage holds and leads on to are phrases: they take more lines in a narrow column.
    auto* detail = label(11.5, Studio::ink3, row.detail, button);
    detail->setWrapping(true);
    column->addWidget(detail);
    if (row.lead) {
        auto* lead = label(11.5, Studio::ink2, *row.lead, button);
        lead->setWrapping(true);
        column->addWidget(lead);
    }
    return button;
}

} // namespace

FunnelTabView::FunnelTabView(std::shared_ptr<const ContentStrategy> strategy, const funneltab::Model& model,
                             const StrategyFilters& filters, const StrategyStyle& style, StrategyActions actions,
                             bool settled, QWidget* parent)
    : QWidget(parent)
{
    auto* column = Boxes::column(this, 14);
    column->addWidget(headline(model.headline, this));
    // With no funnel to show, the tab ends here: the chart and both list pointers stay null and
    // the stage buttons stay empty, so users of the accessors must allow for that.
    if (model.empty) {
        column->addWidget(emptyCard(*model.empty, this));
        return;
    }
    // Captures copies, as clicks arrive long after the constructor's references may have ended. A
    // click on the current stage does nothing; another one changes the stage alone and carries the
    // remaining filters over.
    const auto choose = [actions, filters](Stage stage) {
        if (stage == filters.stage) return;
        StrategyFilters next = filters;
        next.stage = stage;
        actions.choose(next);
    };

    auto* funnelCard = card({"The funnel", "click a stage for its pages"}, this, 16);
    chart_ = new FunnelChart(model.you, model.rival, false, style.numbers, funnelCard);
    chart_->setFixedHeight(330);
    // The chart takes its selection from the filters, while the rows beside it use `row.selected`;
    // the two must name the same stage.
    chart_->setSelected(filters.stage);
    chart_->setSelectable(true);
    if (settled) chart_->setGrown();
    connect(chart_, &FunnelChart::stageClicked, this, choose);
    funnelCard->content()->addWidget(chart_);
    auto* legendRow = new QWidget(funnelCard);
    auto* legendLine = Boxes::row(legendRow, 14);
    legendLine->addWidget(legends(model.legend, legendRow), 0, Qt::AlignVCenter);
    legendLine->addStretch(1);
    legendLine->addWidget(label(11, Studio::ink3, "Fill: share of funnel pages, largest full", legendRow), 0,
                          Qt::AlignVCenter);
    funnelCard->content()->addWidget(legendRow);

    auto* stagesColumn = new QWidget(this);
    auto* stack = Boxes::column(stagesColumn, 10);
    for (const auto& row : model.stages) {
        // The stage is copied into the callback because `row` refers into the model, which this
        // view does not keep.
        auto* made = stageRow(row, [choose, stage = row.stage] { choose(stage); }, stagesColumn);
        stack->addWidget(made);
        // The order is the model's: funnel stages first, then those outside. With three rows and
        // two outside buttons, indexes 3 and 4 are the outside ones.
        stageButtons_.push_back(made);
    }
    auto* outside = new QWidget(stagesColumn);
    auto* outsideRow = Boxes::row(outside, 14);
    for (const auto& button : model.outside) {
        // Built as unselected whatever the model says, so these buttons keep the plain panel; a
        // selected one is told apart by the heavier weight of its first line.
        auto* made = new StageButton(false, [choose, stage = button.stage] { choose(stage); }, outside);
        made->setAccessibleName(text(toString(button.stage)));
        auto* lines = Boxes::column(made, 2, {12, 12, 12, 12});
        auto* first = label(12, Studio::ink, button.line, made);
        first->setWeight(button.selected ? QFont::DemiBold : QFont::Medium);
        lines->addWidget(first);
        auto* detail = label(10.5, Studio::ink3, button.detail, made);
        detail->setWrapping(true);
        lines->addWidget(detail);
        outsideRow->addWidget(made, 1);
        stageButtons_.push_back(made);
    }
    stack->addWidget(outside);
    // Takes up the spare height, so the buttons stay together at the top beside a taller funnel
    // card.
    stack->addStretch(1);
    column->addWidget(sideBySide({funnelCard, stagesColumn}, this, {0, 330}));

    // Makes a titled card with a page list and stores the list through `list`, which points at a
    // member. The cast is unchecked, so `pageList` must return a RowList here. Capturing by
    // reference works because the lambda runs only within the constructor.
    const auto pagesCard = [&](const funneltab::PageCard& page, int visible, RowList** list) {
        auto* made = card(page.title, this);
        made->content()->setSpacing(0);
        if (page.empty) made->content()->addWidget(emptyLine(*page.empty, made));
        *list = static_cast<RowList*>(pageList(strategy, page.pages, visible, true, style, actions.openPage, made));
        // The list is added even below an empty line, so the member is set whether or not there
        // are pages.
        made->content()->addWidget(*list);
        return made;
    };
    column->addWidget(pagesCard(model.stagePages, 15, &stagePages_));
    column->addWidget(pagesCard(model.deadEnds, 10, &deadEnds_));
    column->addWidget(note(model.note, this));
}

} // namespace talvix
