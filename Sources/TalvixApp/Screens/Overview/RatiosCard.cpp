/*
 * Shows crawl ratios as rows that can drill down, with the figures at the right and wrapped texts
 * at the left. setRatios builds one RatioRowView for each ratio and replaces them all when the
 * ratios change. In a row, textRoom works out what the figures leave over, linesIn wraps the texts
 * into that room, and both heightForWidth and paintFace use those lines, so measured and painted
 * heights agree. A row's ratio is fixed at construction; its cached widths and lines are dropped
 * when an event calls for remeasuring.
 */
#include "TalvixApp/Screens/Overview/RatiosCard.h"

#include <algorithm>
#include <cmath>

#include <QPainter>
#include <QVBoxLayout>

#include "TalvixApp/Screens/Common/Counts.h"
#include "TalvixApp/Screens/Common/PlainToolTip.h"
#include "TalvixApp/Screens/Overview/OverviewDrills.h"
#include "TalvixApp/Studio/Drill.h"
#include "TalvixApp/Studio/Fonts.h"
#include "TalvixApp/Studio/Meter.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/PixmapMemo.h"
#include "TalvixApp/Studio/TextFitting.h"
#include "TalvixApp/Studio/Theme.h"

namespace talvix {
namespace {

// These sizes are shared by measuring and painting. The percentage and counts widths are minimums,
// which line the columns up from row to row until a text needs more.
constexpr double verticalPadding = 6;
constexpr double rowSpacing = 10;
constexpr double ratioMeterWidth = 70;
constexpr double percentWidth = 42;
constexpr double countsWidth = 96;

QFont nameFontOf(const QWidget* widget) { return Studio::font(12, QFont::Medium, widget); }
QFont meaningFontOf(const QWidget* widget) { return Studio::font(10.5, QFont::Normal, widget); }

} // namespace

RatioRowView::RatioRowView(RatioRow row, std::function<void()> action, QWidget* parent)
    : QWidget(parent), row_(std::move(row)), action_(std::move(action))
{
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setToolTip(plainToolTip(QString::fromStdString(row_.meaning)));
    setAccessibleName(QString::fromStdString(row_.name + " " + row_.percent + ", " + row_.counts));
    auto* drill = Drill::attach(this, 3);
    connect(drill, &Drill::clicked, this, &RatioRowView::activate);
    // A row that leads nowhere is shown but does not react.
    setEnabled(static_cast<bool>(action_));
}

void RatioRowView::activate()
{
    // activate() is public and can be called on a disabled row too; calling an empty std::function
    // would throw.
    if (action_) action_();
}

// The figures take their space first and the texts get the rest, never below 0. With the minimum
// widths they need 96 + 42 + 70 + 3 * 10 = 238, so a row 320 wide leaves 82 and a row 200 wide
// leaves 0. The sum must match the steps paintFace takes from the right edge, or lines would be
// wrapped for a different room than they are drawn in.
double RatioRowView::textRoom(double width) const
{
    if (!figuresWidth_) {
        const QFontMetricsF counts(Studio::monoFont(10.5, QFont::Normal, this));
        const double countsRoom =
            std::max(countsWidth, std::ceil(counts.horizontalAdvance(QString::fromStdString(row_.counts))));
        const QFontMetricsF percent(Studio::monoFont(12, QFont::DemiBold, this));
        const double percentRoom =
            std::max(percentWidth, percent.horizontalAdvance(QString::fromStdString(row_.percent)));
        figuresWidth_ = countsRoom + percentRoom + ratioMeterWidth + 3 * rowSpacing;
    }
    return std::max(0.0, width - *figuresWidth_);
}

// The returned reference points into lines_, and a later call may erase or reallocate there.
// Callers copy the list they need at once.
const RatioRowView::TextLines& RatioRowView::linesIn(double room) const
{
    for (const TextLines& known : lines_)
        if (known.rooms.holds(room)) return known;
    if (lines_.size() == HeightMemo::capacity) lines_.erase(lines_.begin());
    TextLines& lines = lines_.emplace_back();
    // A name is what the row is read by: two lines before its end is cut.
    lines.name = TextFitting::wrapped(QString::fromStdString(row_.name), QFontMetricsF(nameFontOf(this)), room, 2,
                                      &lines.rooms);
    lines.meaning = TextFitting::sentence(QString::fromStdString(row_.meaning), QFontMetricsF(meaningFontOf(this)),
                                          room, &lines.rooms);
    return lines;
}

QStringList RatioRowView::nameLines(double width) const
{
    return linesIn(textRoom(width)).name;
}

QStringList RatioRowView::meaningLines(double width) const
{
    return linesIn(textRoom(width)).meaning;
}

int RatioRowView::heightForWidth(int width) const
{
    const double name = QFontMetricsF(nameFontOf(this)).height();
    const double meaning = QFontMetricsF(meaningFontOf(this)).height();
    // An empty text still counts as one line, so the height never drops below the one-line height
    // in sizeHint. The extra 1 is the gap paintFace leaves between name and meaning.
    const auto names = std::max<qsizetype>(1, nameLines(width).size());
    const auto meanings = std::max<qsizetype>(1, meaningLines(width).size());
    return static_cast<int>(std::ceil(2 * verticalPadding + static_cast<double>(names) * name + 1 +
                                      static_cast<double>(meanings) * meaning));
}

QSize RatioRowView::sizeHint() const
{
    const double name = QFontMetricsF(nameFontOf(this)).height();
    const double meaning = QFontMetricsF(meaningFontOf(this)).height();
    const int oneLine = static_cast<int>(std::ceil(2 * verticalPadding + name + 1 + meaning));
    return {320, width() > 0 ? std::max(oneLine, heightForWidth(width())) : oneLine};
}

QRectF RatioRowView::countsArea() const
{
    const QFontMetricsF metrics(Studio::monoFont(10.5, QFont::Normal, this));
    const double width = std::max(countsWidth, std::ceil(metrics.horizontalAdvance(QString::fromStdString(row_.counts))));
    return {this->width() - width, 0, width, static_cast<double>(height())};
}

QSize RatioRowView::minimumSizeHint() const
{
    return {0, sizeHint().height()};
}

bool RatioRowView::event(QEvent* event)
{
    // The cached widths and lines depend on the fonts, so they go before the base class handles
    // the event and a height is asked for again.
    if (HeightMemo::remeasures(*event)) {
        figuresWidth_.reset();
        lines_.clear();
    }
    return QWidget::event(event);
}

void RatioRowView::paintEvent(QPaintEvent*)
{
    // The face is text and bars that only change with the figures: drawn once, then reused
    // for every frame of a scroll.
    const Appearance appearance = Theme::appearanceOf(this);
    // The figures are not in the key because row_ does not change after construction.
    const QString key = QStringLiteral("%1x%2/%3/%4").arg(width()).arg(height()).arg(int(appearance)).arg(devicePixelRatioF());
    QPainter painter(this);
    painter.drawPixmap(0, 0, face_.get(key, size(), devicePixelRatioF(), [&](QPainter& face) { paintFace(face, appearance); }));
}

void RatioRowView::paintFace(QPainter& painter, Appearance appearance) const
{
    painter.setRenderHint(QPainter::Antialiasing);
    const double middle = height() / 2.0;
    double right = width();

    // The figures are never cut: each takes at least the width it needs, and the name gives way.
    const QRectF counts = countsArea();
    painter.setFont(Studio::monoFont(10.5, QFont::Normal, this));
    painter.setPen(Studio::ink3.resolve(appearance));
    painter.drawText(counts, Qt::AlignRight | Qt::AlignVCenter, QString::fromStdString(row_.counts));
    right = counts.left() - rowSpacing;
    const QFont percentFont = Studio::monoFont(12, QFont::DemiBold, this);
    const double percent = std::max(percentWidth, QFontMetricsF(percentFont).horizontalAdvance(QString::fromStdString(row_.percent)));
    painter.setFont(percentFont);
    painter.setPen(Studio::ink.resolve(appearance));
    painter.drawText(QRectF(right - percent, 0, percent, height()), Qt::AlignRight | Qt::AlignVCenter,
                     QString::fromStdString(row_.percent));
    // In a row 320 wide with the minimum widths, right goes from 214 to 162 here and to 82 after
    // the meter, the same room textRoom gives.
    right -= percent + rowSpacing;
    const Meter meter{row_.fraction, Studio::red.accent, Studio::track, 0};
    meter.paint(painter, QRectF(right - ratioMeterWidth, middle - 2.5, ratioMeterWidth, 5), appearance);
    right -= ratioMeterWidth + rowSpacing;

    const QFont nameFont = nameFontOf(this);
    const QFont meaningFont = meaningFontOf(this);
    const QFontMetricsF nameMetrics(nameFont);
    const QFontMetricsF meaningMetrics(meaningFont);
    const double room = std::max(0.0, right);
    double top = verticalPadding;
    painter.setFont(nameFont);
    painter.setPen(Studio::ink.resolve(appearance));
    for (const QString& line : nameLines(width())) {
        painter.drawText(QRectF(0, top, room, nameMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter, line);
        top += nameMetrics.height();
    }
    top += 1;
    painter.setFont(meaningFont);
    painter.setPen(Studio::ink3.resolve(appearance));
    for (const QString& line : meaningLines(width())) {
        painter.drawText(QRectF(0, top, room, meaningMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter, line);
        top += meaningMetrics.height();
    }
    painter.fillRect(QRectF(0, height() - 1, width(), 1), Studio::line.resolve(appearance));
}

RatiosCard::RatiosCard(CrawlModel* model, QWidget* parent) : Card(parent, 14, 16), model_(model)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setTitle(QStringLiteral("Ratios"), QStringLiteral("counted in this crawl"));
    content()->setSpacing(0);
    content()->addStretch(1);
}

void RatiosCard::setRatios(const std::vector<CrawlReport::Ratio>& ratios)
{
    // Equal ratios keep the rows and their painted faces. An empty list falls through, as there
    // are no rows to keep, and ends with none.
    if (ratios == ratios_ && !rows_.empty()) return;
    ratios_ = ratios;
    // Deleting a row also takes it out of the layout, so only the pointers remain to be cleared.
    for (RatioRowView* row : rows_)
        delete row;
    rows_.clear();
    for (const auto& ratio : ratios_) {
        std::function<void()> action;
        // With a model the action is set even if no preset matches, so the row stays enabled;
        // without one it is empty and the row's constructor disables it.
        if (model_) {
            const auto drill = OverviewDrills::ratio(ratio.name);
            // A name without a preset leads nowhere: clicking it changes nothing.
            action = [model = model_, drill] {
                if (drill) drill->run(*model);
            };
        }
        auto* row = new RatioRowView(RatioRow::of(ratio, groupingLocale()), std::move(action), this);
        // The last item is the stretch from the constructor; inserting before it keeps the rows in
        // order and at the top.
        content()->insertWidget(content()->count() - 1, row);
        rows_.push_back(row);
    }
}

} // namespace talvix
