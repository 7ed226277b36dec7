/*
 * Draws page counts by status code as a stacked bar above a short legend. StatusMix owns the list:
 * the bar reads it by reference at paint time, while each legend entry keeps its own copy of one
 * item and of the callback. Labels choose the colours through StatusTone, and a click on an entry
 * runs through activate to the callback. The list is set in the constructor and not changed here
 * afterwards, so bar and legend agree.
 */
#include "TalvixApp/Screens/Common/StatusMix.h"

#include <cmath>

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "TalvixApp/Screens/Common/Counts.h"
#include "TalvixApp/Screens/Common/ToneColor.h"
#include "TalvixApp/Studio/ContinuousShape.h"
#include "TalvixApp/Studio/Drill.h"
#include "TalvixApp/Studio/Fonts.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/Theme.h"
#include "TalvixCore/Screens/Overview/StatusMixFigures.h"
#include "TalvixCore/Screens/Overview/StatusTone.h"

namespace talvix {

class StatusMixBar : public QWidget {
public:
    StatusMixBar(const StatusMix& mix, QWidget* parent) : QWidget(parent), mix_(mix)
    {
        setFixedHeight(static_cast<int>(StatusMixFigures::height));
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const Appearance appearance = Theme::appearanceOf(this);
        const QRectF bounds(rect());
        // The segments are plain rectangles; this clip, with a radius of half the height, rounds
        // the outer ends of the bar.
        painter.setClipPath(Studio::continuousRect(bounds, bounds.height() / 2));
        // Widths are matched to codes by index, so the list returned here must not be longer than
        // codes_.
        const auto widths = StatusMixFigures::segmentWidths(mix_.codes_, bounds.width());
        double left = 0;
        for (std::size_t index = 0; index < widths.size(); ++index) {
            const std::string& label = mix_.codes_[index].label;
            const FigureTone tone = StatusTone::bar(label);
            DynamicColor color = toneColor(tone);
            if (tone == FigureTone::ink3) color = color.opacity(0.55);
            painter.fillRect(QRectF(left, 0, widths[index], bounds.height()), color.resolve(appearance));
            // With widths 60 and 40 the second segment starts at 60 plus the spacing, not at 60.
            left += widths[index] + StatusMixFigures::spacing;
        }
    }

private:
    // Refers to the parent widget. The parent's members are destroyed before Qt deletes its
    // children, so a destructor here must not read it.
    const StatusMix& mix_;
};

StatusMix::StatusMix(std::vector<Distribution> codes, std::function<void(std::int64_t)> onCode, QWidget* parent)
    : QWidget(parent), codes_(std::move(codes))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    bar_ = new StatusMixBar(*this, this);
    column->addWidget(bar_);
    auto* legend = new QHBoxLayout;
    legend->setSpacing(14);
    // The cap limits the legend alone; codes past it still get their segment in the bar.
    for (std::size_t index = 0; index < codes_.size() && index < StatusMixFigures::legendEntries; ++index) {
        auto* entry = new StatusMixEntry(codes_[index], onCode, this);
        legend->addWidget(entry, 0, Qt::AlignVCenter);
        entries_.push_back(entry);
    }
    legend->addStretch(1);
    column->addLayout(legend);
}

// Runs the same calculation as the bar's paint on the bar's current width, so the result changes
// when the widget is resized.
std::vector<double> StatusMix::segmentWidths() const
{
    return StatusMixFigures::segmentWidths(codes_, bar_->width());
}

StatusMixEntry::StatusMixEntry(const Distribution& code, std::function<void(std::int64_t)> onCode, QWidget* parent)
    : QWidget(parent), code_(code), onCode_(std::move(onCode))
{
    setAccessibleName(QString::fromStdString(code_.label) + QStringLiteral(": ") + groupedCount(code_.count));
    // Without a callback no click handling is attached.
    if (onCode_) connect(Drill::attach(this, 3), &Drill::clicked, this, &StatusMixEntry::activate);
}

void StatusMixEntry::activate()
{
    // Calling an empty std::function throws, so this check lets activate be called on an entry
    // that does not react.
    if (onCode_) onCode_(StatusTone::clicked(code_.label));
}

// Measures with the same two fonts and the same 1 pixel gap as paintEvent; change them together or
// the text gets clipped.
QSize StatusMixEntry::sizeHint() const
{
    const QFontMetricsF label(Studio::monoFont(10.5, QFont::Normal, this));
    const QFontMetricsF count(Studio::monoFont(14, QFont::Medium, this));
    const double width = std::max(label.horizontalAdvance(QString::fromStdString(code_.label)),
                                  count.horizontalAdvance(groupedCount(code_.count)));
    // Rounded up so that fractions are not cut: label height 13.2, gap 1 and count height 17.1
    // give 32.
    return {static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(label.height() + 1 + count.height()))};
}

void StatusMixEntry::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const Appearance appearance = Theme::appearanceOf(this);
    const QFont labelFont = Studio::monoFont(10.5, QFont::Normal, this);
    const double labelHeight = QFontMetricsF(labelFont).height();
    painter.setFont(labelFont);
    painter.setPen(toneColor(StatusTone::legend(code_.label)).resolve(appearance));
    painter.drawText(QRectF(0, 0, width(), labelHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     QString::fromStdString(code_.label));
    painter.setFont(Studio::monoFont(14, QFont::Medium, this));
    painter.setPen(Studio::ink.resolve(appearance));
    painter.drawText(QRectF(0, labelHeight + 1, width(), height() - labelHeight - 1), Qt::AlignLeft | Qt::AlignVCenter,
                     groupedCount(code_.count));
}

} // namespace talvix
