/*
 * Turns the click path to a page into painted chips under a heading. The constructor asks
 * clickPath for the steps once and builds one RouteStep for each, in order, inside a FlowRow. A
 * step measures itself with the same fonts it paints with, so its size hint and its drawing agree.
 * The view takes its own size from its layout.
 */
#include "TalvixApp/Screens/Common/RouteView.h"

#include <cmath>

#include <QFontMetricsF>
#include <QPainter>
#include <QVBoxLayout>

#include "TalvixApp/Model/CrawlModel.h"
#include "TalvixApp/Studio/ContinuousShape.h"
#include "TalvixApp/Studio/FlowRow.h"
#include "TalvixApp/Studio/Fonts.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/Theme.h"
#include "TalvixCore/Insights/SiteGraph/ClickPath.h"

namespace talvix {
namespace {

constexpr double chipSize = 11;

// One step: its chip and, unless it is the last, the "›" after it.
class RouteStep : public QWidget {
public:
    RouteStep(QString text, bool last, QWidget* parent) : QWidget(parent), text_(std::move(text)), last_(last)
    {
        // The text is painted rather than held by a label, so assistive tools can only get it from
        // here.
        setAccessibleName(text_);
    }

    QSize sizeHint() const override
    {
        const double chip = chipWidth();
        // The arrow needs a gap of 4 and its own advance in the proportional font. paintEvent
        // leaves the same gap, so the two must change together.
        const double arrow = last_ ? 0 : 4 + QFontMetricsF(Studio::font(chipSize, QFont::Normal, this)).horizontalAdvance(u'\u203A');
        // Rounded up, as a cut fraction would clip the edge: 61.2 by 17.4 asks for 62 by 18.
        return {static_cast<int>(std::ceil(chip + arrow)), static_cast<int>(std::ceil(chipHeight()))};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const Appearance appearance = Theme::appearanceOf(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF chip(0, 0, chipWidth(), chipHeight());
        painter.fillPath(Studio::continuousRect(chip, 6),
                         (last_ ? Studio::red.soft : Studio::track).resolve(appearance));
        painter.setFont(Studio::monoFont(chipSize, QFont::Normal, this));
        painter.setPen((last_ ? Studio::red.ink : Studio::ink2).resolve(appearance));
        painter.drawText(chip, Qt::AlignCenter, text_);
        if (!last_) {
            painter.setFont(Studio::font(chipSize, QFont::Normal, this));
            painter.setPen(Studio::ink3.resolve(appearance));
            painter.drawText(QRectF(chip.right() + 4, 0, width() - chip.right() - 4, height()), Qt::AlignLeft | Qt::AlignVCenter,
                             QStringLiteral("\u203A"));
        }
    }

private:
    double chipWidth() const
    {
        // The text is centred in the chip, so the 14 gives it 7 on each side.
        return QFontMetricsF(Studio::monoFont(chipSize, QFont::Normal, this)).horizontalAdvance(text_) + 14;
    }
    double chipHeight() const { return QFontMetricsF(Studio::monoFont(chipSize, QFont::Normal, this)).height() + 4; }

    QString text_;
    bool last_;
};

class RouteHeading : public QWidget {
public:
    // Fixed in height, so spare room in the column does not stretch the heading.
    explicit RouteHeading(QWidget* parent) : QWidget(parent) { setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed); }
    QSize sizeHint() const override
    {
        const QFontMetricsF metrics(Studio::font(11, QFont::Medium, this));
        return {static_cast<int>(std::ceil(metrics.horizontalAdvance(text()))), static_cast<int>(std::ceil(metrics.height()))};
    }
    static QString text() { return QStringLiteral("Route from the starting page"); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setFont(Studio::font(11, QFont::Medium, this));
        painter.setPen(Studio::ink3.resolve(Theme::appearanceOf(this)));
        painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, text());
    }
};

} // namespace

RouteView::RouteView(CrawlModel& model, const std::string& url, QWidget* parent)
    : QWidget(parent), steps_(clickPath(model.scene().graph(), url))
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(new RouteHeading(this));
    auto* steps = new QWidget(this);
    auto* flow = new FlowRow(steps, 4, 4);
    // Only the last step gets the accent and no arrow: of three steps, 0 and 1 carry an arrow and
    // 2 does not.
    for (std::size_t i = 0; i < steps_.size(); ++i)
        flow->addWidget(new RouteStep(QString::fromStdString(steps_[i]), i + 1 == steps_.size(), steps));
    // A hidden row drops out of the column together with its spacing, so an empty path leaves no
    // gap under the heading.
    steps->setVisible(!steps_.empty());
    column->addWidget(steps);
}

int RouteView::heightForWidth(int width) const
{
    // The constructor installs the layout, so layout() is not null here or in sizeHint.
    return layout()->totalHeightForWidth(width);
}

QSize RouteView::sizeHint() const
{
    return layout()->totalSizeHint();
}

} // namespace talvix
