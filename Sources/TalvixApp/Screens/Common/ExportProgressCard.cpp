/*
 * Follows the model's export activity and turns it into a card that slides over the bottom of its
 * parent. A model change reaches refresh(), which copies the activity into the card's fields,
 * picks the parts to show and starts the slide when the activity appears or goes. The slide's
 * value drives both place(), which sets the position, and paintEvent(), which uses it as opacity.
 * The buttons change nothing here: they call the model, and the card reacts when the model reports
 * back.
 */
#include "TalvixApp/Screens/Common/ExportProgressCard.h"

#include <cmath>

#include <QAbstractButton>
#include <QEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "TalvixApp/Model/CrawlModel.h"
#include "TalvixApp/Screens/Common/ProgressBar.h"
#include "TalvixApp/Studio/ContinuousShape.h"
#include "TalvixApp/Studio/Fonts.h"
#include "TalvixApp/Studio/Icon.h"
#include "TalvixApp/Studio/IconButton.h"
#include "TalvixApp/Studio/Material.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/Shadow.h"
#include "TalvixApp/Studio/SpringAnimation.h"
#include "TalvixApp/Studio/StudioButton.h"
#include "TalvixApp/Studio/TextFitting.h"
#include "TalvixApp/Studio/Theme.h"

namespace talvix {
namespace {

constexpr int margin = 24;
// Transparent border around the painted panel, inside the widget, so that the shadow is not cut at
// the widget's edge.
constexpr int shadowRoom = 22;
constexpr double slideDistance = 40;
constexpr Studio::ShadowStyle shadow{DynamicColor::fixed(0x000000, 0.12), 16, 0, 6};

// The title and the file name on one line, the name cut in its middle.
class ExportTexts : public QWidget {
public:
    explicit ExportTexts(QWidget* parent) : QWidget(parent) {}
    void set(const QString& title, const QString& detail)
    {
        title_ = title;
        detail_ = detail;
        updateGeometry();
        update();
    }
    // Asks for the full title but at most 320 points of file name: a title of 60 and a name of 500
    // give 60 + 6 + 320 = 386. The fonts must match those in paintEvent().
    QSize sizeHint() const override
    {
        const QFontMetricsF title(Studio::font(12.5, QFont::DemiBold, this));
        const QFontMetricsF detail(Studio::font(12, QFont::Normal, this));
        const double width = title.horizontalAdvance(title_) + 6 + std::min(detail.horizontalAdvance(detail_), 320.0);
        return {static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(title.height()))};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const Appearance appearance = Theme::appearanceOf(this);
        QPainter painter(this);
        const QFont titleFont = Studio::font(12.5, QFont::DemiBold, this);
        painter.setFont(titleFont);
        painter.setPen(Studio::ink.resolve(appearance));
        const double titleWidth = QFontMetricsF(titleFont).horizontalAdvance(title_);
        // The spare point keeps rounding from clipping the title's last letter.
        painter.drawText(QRectF(0, 0, titleWidth + 1, height()), Qt::AlignLeft | Qt::AlignVCenter, title_);
        const QFont detailFont = Studio::font(12, QFont::Normal, this);
        painter.setFont(detailFont);
        painter.setPen(Studio::ink3.resolve(appearance));
        const double left = titleWidth + 6;
        painter.drawText(QRectF(left, 0, width() - left, height()), Qt::AlignLeft | Qt::AlignVCenter,
                         TextFitting::elided(detail_, Qt::ElideMiddle, QFontMetricsF(detailFont), width() - left));
    }

private:
    QString title_;
    QString detail_;
};

// The mark at the card's left: a check once saved, otherwise a turning arc. It refers to the
// card's own fields instead of copying them, so a timer tick needs no more than update(); it must
// therefore not be used beyond the card's life.
class Leading : public QWidget {
public:
    Leading(const bool& saved, const int& angle, QWidget* parent) : QWidget(parent), saved_(saved), angle_(angle)
    {
        setFixedSize(18, 18);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const Appearance appearance = Theme::appearanceOf(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (saved_) {
            Icon::paint(painter, Icon::Name::passed, QRectF(rect()), Studio::ok.resolve(appearance));
            return;
        }
        const QRectF ring = QRectF(rect()).adjusted(3, 3, -3, -3);
        painter.setPen(QPen(Studio::track.resolve(appearance), 2));
        painter.drawEllipse(ring);
        QPen arc(Studio::ink2.resolve(appearance), 2);
        arc.setCapStyle(Qt::RoundCap);
        painter.setPen(arc);
        // Qt counts arcs in sixteenths of a degree, anticlockwise from three o'clock. The minus
        // sign makes a growing angle turn the 100-degree arc clockwise.
        painter.drawArc(ring, -angle_ * 16, 100 * 16);
    }

private:
    const bool& saved_;
    const int& angle_;
};

} // namespace

ExportProgressCard::ExportProgressCard(CrawlModel& model, QWidget* parent)
    : QWidget(parent), model_(model), slide_(new SpringAnimation(0, this))
{
    auto* row = new QHBoxLayout(this);
    // Measured from the widget's edge, so the contents end up 16 and 12 points inside the painted
    // panel.
    row->setContentsMargins(shadowRoom + 16, shadowRoom + 12, shadowRoom + 16, shadowRoom + 12);
    row->setSpacing(12);
    leading_ = new Leading(saved_, angle_, this);
    row->addWidget(leading_, 0, Qt::AlignVCenter);
    auto* column = new QVBoxLayout;
    column->setSpacing(4);
    texts_ = new ExportTexts(this);
    column->addWidget(texts_);
    bar_ = new ProgressBar(this);
    bar_->setFixedWidth(260);
    column->addWidget(bar_);
    row->addLayout(column);
    reveal_ = new StudioButton(QStringLiteral("Show in Folder"), StudioButton::Kind::normal, true, this);
    row->addWidget(reveal_, 0, Qt::AlignVCenter);
    auto* close = new IconButton(Icon::Name::cancel, 10, Studio::ink3, QSize(18, 18), QStringLiteral("Dismiss"), this);
    dismiss_ = close;
    row->addWidget(dismiss_, 0, Qt::AlignVCenter);
    connect(reveal_, &QAbstractButton::clicked, this, [this] { model_.revealExport(); });
    connect(close, &QAbstractButton::clicked, this, [this] { model_.dismissExport(); });

    spin_.setInterval(50);
    connect(&spin_, &QTimer::timeout, this, [this] {
        // Twelve steps of 30 degrees at 50 ms each make one turn in 0.6 s.
        angle_ = (angle_ + 30) % 360;
        leading_->update();
    });
    connect(slide_, &SpringAnimation::valueChanged, this, [this](double value) {
        place();
        // The value is also near 0 at the start of a slide in; testing presented_ keeps the card
        // from hiding then.
        if (value <= 0.001 && !presented_) hide();
        update();
    });
    connect(&model_, &CrawlModel::changed, this, &ExportProgressCard::changed);
    // The parent must not be null. Watching its resizes keeps the card at the bottom edge.
    parent->installEventFilter(this);
    setAccessibleName(QStringLiteral("Export"));
    // An explicit hide keeps the card from appearing along with its parent; refresh() then shows
    // it if an export is already under way.
    hide();
    refresh();
}

void ExportProgressCard::changed(ModelField field)
{
    if (field == ModelField::exportActivity) refresh();
}

void ExportProgressCard::refresh()
{
    const auto& activity = model_.exportActivity();
    const bool present = activity.has_value();
    if (activity) {
        title_ = QString::fromStdString(activity->title);
        detail_ = QString::fromStdString(activity->detail);
        saved_ = activity->saved.has_value();
        static_cast<ExportTexts*>(texts_)->set(title_, detail_);
        // One of three states: saved shows the check mark and both buttons, a known fraction shows
        // the bar, and neither shows the spinner.
        const bool spinner = !saved_ && !activity->fraction;
        leading_->setVisible(saved_ || spinner);
        if (spinner) spin_.start();
        else spin_.stop();
        bar_->setVisible(!saved_ && activity->fraction.has_value());
        if (activity->fraction) bar_->setProgress(*activity->fraction, Studio::red.accent);
        reveal_->setVisible(saved_);
        dismiss_->setVisible(saved_);
        setAccessibleDescription(title_ + QStringLiteral(" ") + detail_);
    } else {
        // The title and detail are left as they were, so the card slides out with its last words.
        spin_.stop();
    }
    if (present != presented_) {
        // Set before animateTo(), because the slide's value handler reads it to decide whether to
        // hide.
        presented_ = present;
        if (present) {
            show();
            raise();
        }
        slide_->animateTo(present ? 1 : 0, Motion::small);
        // Covers a slide that is already at 0 when animateTo() returns, where no later value may
        // come to hide the card.
        if (!present && slide_->value() <= 0.001) hide();
    }
    // Parts shown or hidden above change the width, so the card is sized and centred again even
    // while it stays presented.
    adjustSize();
    place();
}

void ExportProgressCard::place()
{
    QWidget* area = parentWidget();
    if (!area) return;
    const QSize size = sizeHint();
    resize(size);
    const double offset = (1 - slide_->value()) * slideDistance;
    // In an area 800 high, a widget 100 high rests at 800 - 24 + 22 - 100 = 698. Its panel ends 22
    // above the widget's bottom, at 776, which leaves the 24-point margin. At slide value 0 it
    // lies 40 lower.
    move((area->width() - size.width()) / 2, area->height() - margin + shadowRoom - size.height() + static_cast<int>(offset));
}

bool ExportProgressCard::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize) place();
    // Never consumes the event, so the parent still handles its own resize.
    return false;
}

void ExportProgressCard::paintEvent(QPaintEvent*)
{
    const Appearance appearance = Theme::appearanceOf(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(slide_->value());
    const QRectF box = QRectF(rect()).adjusted(shadowRoom, shadowRoom, -shadowRoom, -shadowRoom);
    Studio::paintShadow(painter, box, 14, shadow, appearance);
    Studio::paintPanel(painter, box, 14, Studio::Material::regular, Studio::line, appearance);
}

} // namespace talvix
