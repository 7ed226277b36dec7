#include "TalvixApp/Screens/Overview/HealthGauge.h"

#include <cmath>

#include <QAbstractButton>
#include <QConicalGradient>
#include <QPainter>
#include <QShowEvent>
#include <QTimer>

#include "TalvixApp/Screens/Common/Boxes.h"
#include "TalvixApp/Screens/Common/Dot.h"
#include "TalvixApp/Screens/Common/StyledText.h"
#include "TalvixApp/Screens/Common/ToneColor.h"
#include "TalvixApp/Studio/ContinuousShape.h"
#include "TalvixApp/Studio/Fonts.h"
#include "TalvixApp/Studio/Icon.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/PixmapMemo.h"
#include "TalvixApp/Studio/RollingLabel.h"
#include "TalvixApp/Studio/SpringAnimation.h"
#include "TalvixApp/Studio/Theme.h"

namespace talvix {
namespace {

constexpr Spring appearing{1.1, 0.88, 0};
constexpr Spring following{0.8, 1, 0};
constexpr int appearDelayMs = 150;
// Qt measures angles counter-clockwise from three o'clock; the track starts at the lower left.
constexpr double trackStartDegrees = 360 - HealthGaugeFigures::rotationDegrees;
// Room around the ring for its glow, which a widget cannot paint beyond its own rectangle.
constexpr int glowRoom = 10;

// The small borderless info button beside the grade.
class InfoButton : public QAbstractButton {
public:
    explicit InfoButton(QWidget* parent) : QAbstractButton(parent)
    {
        setFixedSize(15, 15);
        setCursor(Qt::PointingHandCursor);
        setToolTip(QStringLiteral("How the score is worked out"));
        setAccessibleName(QStringLiteral("How the score is worked out"));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor color = Studio::ink3.resolve(Theme::appearanceOf(this));
        Icon::paint(painter, Icon::Name::info, QRectF(1, 1, 13, 13), color);
    }
};

} // namespace

// The ring itself, with the score and "of 100" in its middle.
class HealthRing : public QWidget {
public:
    explicit HealthRing(const HealthGauge& gauge, QWidget* parent) : QWidget(parent), gauge_(gauge)
    {
        const int side = static_cast<int>(std::ceil(gauge.size_)) + 2 * glowRoom;
        setFixedSize(side, side);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // The arc with its glow and gradient is costly to stroke; it is drawn again only when the
        // value it shows, its colour or the look changes, not for every scroll of the dashboard.
        const Appearance appearance = Theme::appearanceOf(this);
        const double shown = gauge_.shownValue();
        const QString key = QStringLiteral("%1/%2/%3/%4")
                                .arg(std::lround(shown * 100))
                                .arg(static_cast<int>(gauge_.figures_.tone))
                                .arg(static_cast<int>(appearance))
                                .arg(devicePixelRatioF());
        QPainter painter(this);
        painter.drawPixmap(0, 0, ring_.get(key, size(), devicePixelRatioF(), [&](QPainter& ring) {
            paintRing(ring, appearance, shown);
        }));
    }

private:
    void paintRing(QPainter& painter, Appearance appearance, double shown) const
    {
        painter.setRenderHint(QPainter::Antialiasing);
        const double size = gauge_.size_;
        const double line = HealthGaugeFigures::lineWidth(size);
        // The stroke lies inside the square, as a circle filling it with its line inset.
        const QRectF circle =
            QRectF(glowRoom, glowRoom, size, size).adjusted(line / 2, line / 2, -line / 2, -line / 2);
        const int start = static_cast<int>(std::lround(trackStartDegrees * 16));
        const auto spanOf = [](double turn) { return -static_cast<int>(std::lround(turn * 360 * 16)); };

        painter.setPen(QPen(Studio::track.resolve(appearance), line, Qt::SolidLine, Qt::RoundCap));
        painter.drawArc(circle, start, spanOf(HealthGaugeFigures::trackTurn));

        const double turn = HealthGaugeFigures::arcTurn(shown);
        if (turn <= 0) return;
        const QColor tone = toneColor(gauge_.figures_.tone).resolve(appearance);
        // The glow: wider, fainter strokes under the arc, fading out over eight points.
        QColor glow = tone;
        for (int step = 4; step >= 1; --step) {
            glow.setAlphaF(static_cast<float>(0.35 / 4));
            painter.setPen(QPen(glow, line + step * 4, Qt::SolidLine, Qt::RoundCap));
            painter.drawArc(circle, start, spanOf(turn));
        }
        // The gradient runs clockwise from the arc's start, where it is the tone at 65 %, to full
        // tone at the end of the track. Qt's conical gradient runs counter-clockwise from its
        // angle, so it starts a little inside the gap, where its seam hides behind the start cap.
        constexpr double seam = 20.0 / 360;
        QConicalGradient gradient(circle.center(), trackStartDegrees + seam * 360);
        QColor faint = tone;
        faint.setAlphaF(0.65f);
        gradient.setColorAt(0, tone);
        gradient.setColorAt(1 - seam - HealthGaugeFigures::trackTurn, tone);
        gradient.setColorAt(1 - seam, faint);
        gradient.setColorAt(1, faint);
        painter.setPen(QPen(QBrush(gradient), line, Qt::SolidLine, Qt::RoundCap));
        painter.drawArc(circle, start, spanOf(turn));
    }

    const HealthGauge& gauge_;
    PixmapMemo ring_;
};

HealthGauge::HealthGauge(double size, bool animated, QWidget* parent)
    : QWidget(parent), size_(size), animated_(animated), shown_(new SpringAnimation(0, this))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The glow's room under the ring stands in for the 8 points between the ring and the grade.
    auto* column = Boxes::column(this, 0);
    ring_ = new HealthRing(*this, this);
    column->addWidget(ring_, 0, Qt::AlignHCenter);

    auto* centre = Boxes::column(ring_, 0, {glowRoom, glowRoom, glowRoom, glowRoom});
    centre->addStretch(1);
    score_ = new RollingLabel(ring_);
    score_->setFont(Studio::font(HealthGaugeFigures::centreSize(size), QFont::Bold, this));
    score_->setAlignment(Qt::AlignHCenter);
    centre->addWidget(score_, 0, Qt::AlignHCenter);
    auto* outOf = new StyledText(10.5, Studio::ink3, ring_);
    outOf->setWeight(QFont::Medium);
    outOf->setText(QStringLiteral("of 100"));
    centre->addWidget(outOf, 0, Qt::AlignHCenter);
    centre->addStretch(1);

    QHBoxLayout* gradeRow = nullptr;
    auto* grades = Boxes::rowWidget(this, 5, &gradeRow);
    grade_ = new StyledText(13, Studio::critical, grades);
    grade_->setWeight(QFont::DemiBold);
    gradeRow->addWidget(grade_, 0, Qt::AlignVCenter);
    if (animated_) {
        info_ = new InfoButton(grades);
        gradeRow->addWidget(info_, 0, Qt::AlignVCenter);
        connect(info_, &QAbstractButton::clicked, this, [this] { setExplaining(!popup_); });
    }
    column->addWidget(grades, 0, Qt::AlignHCenter);
    column->addSpacing(8);

    caption_ = new StyledText(11, Studio::ink3, this);
    column->addWidget(caption_, 0, Qt::AlignHCenter);
    connect(shown_, &SpringAnimation::valueChanged, ring_, qOverload<>(&QWidget::update));
}

double HealthGauge::target() const
{
    return static_cast<double>(figures_.score.value_or(0));
}

double HealthGauge::shownValue() const
{
    return animated_ ? shown_->value() : target();
}

void HealthGauge::setFigures(const HealthGaugeFigures& figures)
{
    const bool scoreChanged = figures.score != figures_.score;
    figures_ = figures;
    score_->setText(QString::fromStdString(figures.centre),
                    figures.score ? std::optional<double>(static_cast<double>(*figures.score)) : std::nullopt);
    grade_->setText(QString::fromStdString(figures.grade));
    grade_->setColor(toneColor(figures.tone));
    caption_->setText(QString::fromStdString(figures.caption));
    setAccessibleName(QString::fromStdString(figures.accessibility));
    // The caption stays on one line at its natural width, even where that is wider than the ring.
    setFixedWidth(static_cast<int>(std::ceil(std::max({HealthGaugeFigures::width(size_), size_ + 2 * glowRoom,
                                                       static_cast<double>(caption_->sizeHint().width())}))));
    if (appeared_ && scoreChanged) shown_->animateTo(target(), following);
    ring_->update();
}

void HealthGauge::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (appeared_ || !animated_) return;
    appeared_ = true;
    if (Theme::instance().reduceMotion()) {
        shown_->jumpTo(target());
        return;
    }
    QTimer::singleShot(appearDelayMs, this, [this] { shown_->animateTo(target(), appearing); });
}

HealthExplanation* HealthGauge::explanation() const
{
    return popup_;
}

void HealthGauge::setExplaining(bool explaining)
{
    if (explaining == (popup_ != nullptr) || !info_) return;
    if (!explaining) {
        popup_->close();
        return;
    }
    popup_ = new HealthExplanation(figures_, this);
    connect(popup_, &HealthExplanation::closed, this, [this] {
        if (!popup_) return;
        popup_->deleteLater();
        popup_ = nullptr;
    });
    popup_->adjustSize();
    // It hangs from the button's bottom edge, centred under it.
    const QPoint anchor = info_->mapToGlobal(QPoint(info_->width() / 2, info_->height() + 4));
    popup_->move(anchor.x() - popup_->width() / 2, anchor.y());
    popup_->show();
}

namespace {

// One band of the explanation: its dot, label, page count and score.
QWidget* bandRow(const HealthGaugeFigures::Row& band, QWidget* parent)
{
    QHBoxLayout* row = nullptr;
    auto* holder = Boxes::rowWidget(parent, 6, &row);
    row->addWidget(new Dot(7, toneColor(band.tone), holder), 0, Qt::AlignVCenter);
    auto* label = new StyledText(12, Studio::ink, holder);
    label->setText(QString::fromStdString(band.label));
    row->addWidget(label, 0, Qt::AlignVCenter);
    row->addStretch(1);
    auto* pages = new StyledText(11.5, Studio::ink2, holder);
    pages->setMono(true);
    pages->setText(QString::fromStdString(band.pages));
    row->addWidget(pages, 0, Qt::AlignVCenter);
    auto* score = new StyledText(11.5, Studio::ink3, holder);
    score->setMono(true);
    score->setAlignment(Qt::AlignRight);
    score->setFixedWidth(38);
    score->setText(QStringLiteral("× ") + QString::fromStdString(band.score));
    row->addWidget(score, 0, Qt::AlignVCenter);
    return holder;
}

} // namespace

HealthExplanation::HealthExplanation(const HealthGaugeFigures& figures, QWidget* parent)
    : QWidget(parent, Qt::Popup | Qt::FramelessWindowHint)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedWidth(300);
    auto* column = Boxes::column(this, 10, {16, 16, 16, 16});
    auto* heading = new StyledText(13, Studio::ink, this);
    heading->setWeight(QFont::DemiBold);
    heading->setText(QStringLiteral("How site health is scored"));
    column->addWidget(heading);
    auto* about = new StyledText(12, Studio::ink2, this);
    about->setWrapping(true);
    about->setText(QStringLiteral("Each HTML page Kelmar fetched gets a score, and site health is their average. "
                                  "Notices don't count against a page."));
    column->addWidget(about);
    auto* bands = new QWidget(this);
    auto* bandColumn = Boxes::column(bands, 6);
    for (const auto& band : figures.rows)
        bandColumn->addWidget(bandRow(band, bands));
    column->addWidget(bands);
    auto* caveat = new StyledText(11, Studio::ink3, this);
    caveat->setWrapping(true);
    caveat->setText(QStringLiteral("This is Kelmar's own measure of what it found. It isn't a search-engine ranking "
                                   "or an indexing guarantee."));
    column->addWidget(caveat);
}

void HealthExplanation::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Appearance appearance = Theme::appearanceOf(this);
    const QPainterPath shape = Studio::continuousRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12);
    painter.fillPath(shape, Studio::redSurface.raise.resolve(appearance));
    painter.setPen(QPen(Studio::line2.resolve(appearance), 1));
    painter.drawPath(shape);
}

void HealthExplanation::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    emit closed();
}

} // namespace talvix
