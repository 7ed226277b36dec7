/*
 * Builds the whole publishing tab in its constructor: pace figures, the month chart, freshness,
 * topic rankings and authors, with optional parts left out when the model has no data for them.
 * User input travels one way: a handler copies filters_, edits the copy and passes it to a
 * callback in actions_. filters_ itself is not changed here, so each action starts from the
 * filters the view was given. Painted lists keep their rows alive through a shared_ptr, since they
 * are drawn after the constructor has finished with the model.
 */
#include "TalvixApp/Screens/Strategy/PublishingTabView.h"

#include <QComboBox>
#include <QGridLayout>
#include <QPainter>

#include "TalvixApp/Screens/Common/Boxes.h"
#include "TalvixApp/Screens/Common/Hairline.h"
#include "TalvixApp/Screens/Common/StyledText.h"
#include "TalvixApp/Studio/Card.h"
#include "TalvixApp/Studio/ContinuousShape.h"
#include "TalvixApp/Studio/FigureView.h"
#include "TalvixApp/Studio/Fonts.h"
#include "TalvixApp/Studio/Meter.h"
#include "TalvixApp/Studio/MeterView.h"
#include "TalvixApp/Studio/MonthChart.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/RowList.h"
#include "TalvixApp/Studio/StatView.h"
#include "TalvixApp/Studio/StudioButton.h"
#include "TalvixApp/Studio/Theme.h"

namespace talvix {

namespace {

using namespace strategyparts;

// The message laid over an empty month chart, on the quiet panel colour.
class ChartMessage : public QWidget {
public:
    // The limit of 420 less the margins of 14 on each side leaves at most 392 for the text, which
    // wraps beyond that.
    ChartMessage(const std::string& message, QWidget* parent) : QWidget(parent)
    {
        auto* column = Boxes::column(this, 0, {14, 14, 14, 14});
        auto* line = label(12.5, Studio::ink2, message, this);
        line->setWrapping(true);
        line->setAlignment(Qt::AlignHCenter);
        column->addWidget(line);
        setMaximumWidth(420);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The colour is resolved on every paint rather than stored, so a repaint after an
        // appearance change picks up the new one.
        painter.fillPath(Studio::continuousRect(QRectF(rect()), 10),
                         Studio::redSurface.panel.resolve(Theme::appearanceOf(this)));
    }
};

// Equal stretch gives each figure the same share of the width, and top alignment keeps their upper
// edges level when their heights differ.
QWidget* figureRow(const std::vector<strategyfigures::PairStat>& figures, QWidget* parent)
{
    auto* holder = new QWidget(parent);
    auto* row = Boxes::row(holder, 0);
    for (const auto& figure : figures)
        row->addWidget(pairStat(figure, holder), 1, Qt::AlignTop);
    return holder;
}

} // namespace

PublishingTabView::PublishingTabView(const publishingtab::Model& model, const StrategyFilters& filters,
                                     const StrategyStyle& style, StrategyActions actions, bool settled, QWidget* parent)
    : QWidget(parent), filters_(filters), actions_(std::move(actions))
{
    auto* column = Boxes::column(this, 14);
    column->addWidget(headline(model.headline, this));

    auto* pace = new Card(this, 16, 16);
    pace->content()->addWidget(figureRow(model.pace, pace));
    column->addWidget(pace);

    auto* months = card({"Publishing, month by month", "the 24 months up to the crawl"}, this, 16);
    auto* legendRow = new QWidget(months);
    auto* legendLine = Boxes::row(legendRow, 14);
    legendLine->addWidget(legends(model.legend, legendRow), 0, Qt::AlignVCenter);
    legendLine->addStretch(1);
    if (!model.picker.empty()) {
        picker_ = new QComboBox(legendRow);
        picker_->setAccessibleName(QStringLiteral("Section"));
        picker_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        for (const auto& option : model.picker)
            picker_->addItem(text(option.title), text(option.value));
        // findData gives -1 when the model's section is not among the options. The first entry is
        // then shown, without reporting that change to the filters.
        const int current = picker_->findData(text(model.section));
        picker_->setCurrentIndex(current >= 0 ? current : 0);
        // Connected only after the box is filled and its entry chosen. Adding the first item to an
        // empty QComboBox already changes its current index, so an earlier connection would call
        // setFilters while the view is still being built.
        connect(picker_, &QComboBox::currentIndexChanged, this, [this](int index) {
            StrategyFilters next = filters_;
            next.section = picker_->itemData(index).toString().toStdString();
            actions_.setFilters(next);
        });
        legendLine->addWidget(picker_, 0, Qt::AlignVCenter);
    }
    months->content()->addWidget(legendRow);
    auto* plot = new QWidget(months);
    plot->setFixedHeight(200);
    // Chart and message share grid cell 0, 0, so the layout puts one over the other. The message
    // is created after the chart, and later siblings stack on top, so the order of creation
    // matters.
    auto* plotLayout = new QGridLayout(plot);
    plotLayout->setContentsMargins(0, 0, 0, 0);
    chart_ = new MonthChart(MonthChartFigures(model.months, model.rivalMonths, false, style), plot);
    chart_->setFixedHeight(200);
    if (settled) chart_->setGrown();
    plotLayout->addWidget(chart_, 0, 0);
    if (model.monthsEmpty) plotLayout->addWidget(new ChartMessage(*model.monthsEmpty, plot), 0, 0, Qt::AlignCenter);
    months->content()->addWidget(plot);
    column->addWidget(months);

    auto* freshness = card({"Freshness", "how often pages are kept up to date"}, this, 16);
    freshness->content()->setSpacing(14);
    freshness->content()->addWidget(figureRow(model.freshness, freshness));
    // With no topics the divider and caption are left out too, so the card ends after its figures.
    if (!model.updatedMost.empty()) {
        freshness->content()->addWidget(new Hairline(Qt::Horizontal, 1, freshness));
        auto* list = new QWidget(freshness);
        auto* rows = Boxes::column(list, 0);
        auto* caption = label(10, Studio::ink3, "TOPICS UPDATED MOST", list);
        caption->setWeight(QFont::DemiBold);
        caption->setTracking(0.5);
        caption->setContentsMargins(0, 0, 0, 4);
        rows->addWidget(caption);
        for (const auto& topic : model.updatedMost) {
            auto* row = new QWidget(list);
            auto* line = Boxes::row(row, 10, {0, 5, 0, 5});
            auto* name = label(12.5, Studio::ink, topic.name, row);
            // The fixed 220 here and the 80 of the count leave the same middle part on every line,
            // so the meters line up and can be compared.
            name->setFixedWidth(220);
            line->addWidget(name, 0, Qt::AlignVCenter);
            auto* meter = new MeterView(Meter{topic.fraction, Studio::red.accent.opacity(0.6), Studio::track, 0}, row);
            meter->setFixedHeight(5);
            line->addWidget(meter, 1, Qt::AlignVCenter);
            auto* count = label(11.5, Studio::ink, topic.count, row);
            count->setMono(true);
            count->setAlignment(Qt::AlignRight);
            count->setFixedWidth(80);
            line->addWidget(count, 0, Qt::AlignVCenter);
            rows->addWidget(row);
        }
        freshness->content()->addWidget(list);
    }
    column->addWidget(freshness);

    // ranking() also appends to rankingLists_, so a site's own lists come before the rival's
    // there. Building the rival cards first would change those indexes.
    std::vector<QWidget*> own;
    for (const auto& one : model.rankings)
        own.push_back(ranking(one));
    column->addWidget(sideBySide(own, this));
    if (!model.rivalRankings.empty()) {
        std::vector<QWidget*> theirs;
        for (const auto& one : model.rivalRankings)
            theirs.push_back(ranking(one));
        column->addWidget(sideBySide(theirs, this));
    }

    auto* authors = card({"Authors", "named on the page"}, this);
    authors->content()->setSpacing(0);
    if (model.authorsEmpty) authors->content()->addWidget(emptyLine(*model.authorsEmpty, authors, 12));
    const auto authorRows = std::make_shared<std::vector<publishingtab::AuthorRow>>(model.authors);
    authors->content()->addWidget(new RowList(
        static_cast<int>(authorRows->size()), static_cast<int>(authorRows->size()), 30,
        [authorRows](QPainter& painter, const RowList::Row& row, Appearance appearance) {
            const auto& item = (*authorRows)[static_cast<std::size_t>(row.index)];
            paintRule(painter, row.rect, appearance);
            const QRectF inner = row.rect.adjusted(0, 6, 0, -6);
            // Fixed columns are set first and sections gets the gap between them. With an inner
            // width of 600 starting at 0, recent takes 516 to 600, pages 430 to 506 and name 0 to
            // 160, so sections runs from 170 to 420. Below a width of 350 that gap would turn
            // negative, hence the max with 0.
            const QRectF recent(inner.right() - 84, inner.top(), 84, inner.height());
            const QRectF pages(recent.left() - 10 - 76, inner.top(), 76, inner.height());
            const QRectF name(inner.left(), inner.top(), 160, inner.height());
            const QRectF sections(name.right() + 10, inner.top(), std::max(0.0, pages.left() - 10 - name.right() - 10),
                                  inner.height());
            paintLine(painter, name, text(item.name), Studio::font(12.5, QFont::Medium, painter.device()),
                      Studio::ink.resolve(appearance));
            paintLine(painter, sections, text(item.sections), Studio::monoFont(11, QFont::Normal, painter.device()),
                      Studio::ink3.resolve(appearance));
            paintLine(painter, pages, text(item.pages), Studio::monoFont(11.5, QFont::Normal, painter.device()),
                      Studio::ink.resolve(appearance), Qt::AlignRight);
            paintLine(painter, recent, text(item.recent), Studio::monoFont(11.5, QFont::Normal, painter.device()),
                      (item.hasRecent ? Studio::ok : Studio::ink3).resolve(appearance), Qt::AlignRight);
        },
        authors));
    authors->content()->addStretch(1);
    // The two vectors run in parallel, one width for each card, so a card added to one needs an
    // entry in the other.
    std::vector<QWidget*> last{authors};
    std::vector<int> widths{0};
    if (model.firstSeen) {
        const auto& seen = *model.firstSeen;
        auto* made = card(seen.title, this);
        made->content()->setSpacing(8);
        Stat stat;
        stat.label = text(seen.label);
        stat.value = text(seen.value);
        stat.note = text(seen.note);
        stat.size = 24;
        stat.color = toneColor(seen.tone);
        made->content()->addWidget(new StatView(stat, made));
        for (const auto& row : seen.sections)
            made->content()->addWidget(new KVView(KV{text(row.key), text(row.value), true, Studio::ink}, made));
        if (seen.open) {
            auto* open = new StudioButton(QStringLiteral("Open one"), StudioButton::Kind::normal, true, made);
            // The address is copied into the lambda because the model is only a reference and may
            // be gone by the time of the click.
            connect(open, &QAbstractButton::clicked, this, [this, url = *seen.open] { actions_.openPage(url); });
            made->content()->addWidget(open, 0, Qt::AlignLeft);
        }
        made->content()->addStretch(1);
        last.push_back(made);
        widths.push_back(340);
    }
    column->addWidget(sideBySide(last, this, widths));
}

// Builds one ranking card and records its list in rankingLists_. It reads filters_ and actions_
// only on a click, so the constructor can call it for own and rival rankings alike.
QWidget* PublishingTabView::ranking(const publishingtab::Ranking& ranking)
{
    auto* made = card(ranking.title, this);
    made->content()->setSpacing(0);
    if (ranking.empty) made->content()->addWidget(emptyLine(*ranking.empty, made, 12));
    const auto rows = std::make_shared<std::vector<publishingtab::RankingRow>>(ranking.rows);
    const DynamicColor tone = toneColor(ranking.tone);
    auto* list = new RowList(
        static_cast<int>(rows->size()), static_cast<int>(rows->size()), 30,
        [rows, tone](QPainter& painter, const RowList::Row& row, Appearance appearance) {
            const auto& item = (*rows)[static_cast<std::size_t>(row.index)];
            // The hover fill goes first so that the rule and the text are painted over it.
            if (row.hovered)
                painter.fillPath(Studio::continuousRect(row.rect, 6), Studio::redSurface.selection.resolve(appearance));
            paintRule(painter, row.rect, appearance);
            const QRectF inner = row.rect.adjusted(0, 6, 0, -6);
            const QFont value = Studio::monoFont(11.5, QFont::DemiBold, painter.device());
            // The value is measured per row and the name gets what remains. With an inner width of
            // 300 and a value measuring 38, the value takes 40 at 260 to 300, and the name ends at
            // 252 after a gap of 8.
            const double valueWidth = QFontMetricsF(value, painter.device()).horizontalAdvance(text(item.value)) + 2;
            paintLine(painter, QRectF(inner.right() - valueWidth, inner.top(), valueWidth, inner.height()),
                      text(item.value), value, tone.resolve(appearance), Qt::AlignRight);
            paintLine(painter, QRectF(inner.left(), inner.top(), inner.width() - valueWidth - 8, inner.height()),
                      text(item.name), Studio::font(12.5, QFont::Normal, painter.device()), Studio::ink.resolve(appearance));
        },
        made);
    list->setClickable([](int, const QPointF&) { return true; });
    rankingLists_.push_back(list);
    connect(list, &RowList::clicked, this, [this, rows](int row, QPointF) {
        // The source, search and topic filter are reset so that leftovers from earlier browsing do
        // not follow the user into the chosen topic. Other fields, such as section, are carried
        // over from filters_ as they are.
        StrategyFilters next = filters_;
        next.selected = (*rows)[static_cast<std::size_t>(row)].topicID;
        next.source.reset();
        next.search.clear();
        next.topicFilter = "all";
        actions_.openTopic(next);
    });
    made->content()->addWidget(list);
    made->content()->addStretch(1);
    return made;
}

} // namespace talvix
