#include "TalvixApp/Map/SiteMapCanvas.h"

#include <algorithm>
#include <cmath>

#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPainter>
#include <QRadialGradient>
#include <QWheelEvent>

#include "TalvixApp/Map/FrameProbe.h"
#include "TalvixApp/Screens/Common/Counts.h"
#include "TalvixApp/Studio/ContinuousShape.h"
#include "TalvixApp/Studio/Theme.h"

namespace talvix {
namespace {

constexpr double hitRadius = 9;
constexpr double dragThreshold = 4;
constexpr int frameMilliseconds = 16;
constexpr int reducedMilliseconds = 250;
// How far into the room kept over the map it may still draw: the glow of the outer dots at rest.
constexpr double headerMargin = 8;

} // namespace

SiteMapCanvas::SiteMapCanvas(MapScene& scene, Clock clock, QWidget* parent)
    : QWidget(parent), scene_(scene), clock_(std::move(clock)), painter_(scene)
{
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setAccessibleName(QStringLiteral("Site map"));
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, qOverload<>(&QWidget::update));
    catchUp_.setSingleShot(true);
    catchUp_.setTimerType(Qt::PreciseTimer);
    connect(&catchUp_, &QTimer::timeout, this, qOverload<>(&QWidget::update));
    connect(&Theme::instance(), &Theme::appearanceChanged, this, &SiteMapCanvas::restart);
    connect(&Theme::instance(), &Theme::reduceMotionChanged, this, &SiteMapCanvas::restart);
}

double SiteMapCanvas::zoomed(double zoom, double distance)
{
    return std::clamp(zoom * (1 + 0.01 * distance), 0.5, 4.0);
}

void SiteMapCanvas::setRevision(std::int64_t revision)
{
    if (revision == revision_) return;
    revision_ = revision;
    restart();
}

void SiteMapCanvas::setInsets(MapInsets insets)
{
    if (insets == insets_) return;
    insets_ = insets;
    restart();
}

void SiteMapCanvas::setLabels(bool labels)
{
    labels_ = labels;
    restart();
}

void SiteMapCanvas::setViewpoint(std::string viewpoint)
{
    viewpoint_ = std::move(viewpoint);
    restart();
}

void SiteMapCanvas::look()
{
    scene_.lookFrom(viewpoint_);
}

void SiteMapCanvas::setCornerRadius(double radius)
{
    cornerRadius_ = radius;
    update();
}

void SiteMapCanvas::setVeil(std::optional<Veil> veil)
{
    veil_ = veil;
    veilMask_ = QImage();
    update();
}

void SiteMapCanvas::restart()
{
    setAccessibleDescription(groupedCount(static_cast<std::int64_t>(scene_.graph().count())) +
                             QStringLiteral(" pages"));
    if (!isVisible()) return;
    timer_.setInterval(Theme::instance().reduceMotion() ? reducedMilliseconds : frameMilliseconds);
    if (!timer_.isActive()) timer_.start();
    update();
}

MapSize SiteMapCanvas::mapSize() const
{
    return {static_cast<double>(width()), static_cast<double>(height())};
}

void SiteMapCanvas::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (cornerRadius_ > 0) {
        // A region, not a path: the raster engine clips by rectangles at no cost per frame.
        if (cornersFor_ != size()) {
            corners_ = QRegion(Studio::continuousRect(QRectF(rect()), cornerRadius_).toFillPolygon().toPolygon());
            cornersFor_ = size();
        }
        painter.setClipRegion(corners_);
    }
    if (insets_.top > headerMargin) {
        // The room kept over the map holds the host's header: a zoomed or panned map passes under
        // it, as under the card's edge, instead of through its text. Labels stay below that room.
        const QRectF below(0, insets_.top - headerMargin, width(), height());
        painter.setClipRect(below, painter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    }
    look();
    const double now = clock_();
    const bool dark = Theme::appearanceOf(this) == Appearance::dark;
    QElapsedTimer drawing;
    drawing.start();
    if (veil_) {
        // Drawn apart and faded through a mask, then laid on the screen in one blit.
        const double ratio = devicePixelRatioF();
        const QSize pixels(static_cast<int>(std::ceil(width() * ratio)), static_cast<int>(std::ceil(height() * ratio)));
        if (veiled_.size() != pixels) {
            veiled_ = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
            veiled_.setDevicePixelRatio(ratio);
            veilMask_ = QImage();
        }
        if (veilMask_.isNull()) {
            veilMask_ = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
            veilMask_.setDevicePixelRatio(ratio);
            veilMask_.fill(Qt::transparent);
            QPainter mask(&veilMask_);
            QRadialGradient fade(QPointF(width() / 2.0, height() / 2.0), veil_->clearAt);
            QColor solid(0, 0, 0);
            solid.setAlphaF(static_cast<float>(veil_->opacity));
            fade.setColorAt(0, solid);
            fade.setColorAt(veil_->clearAt > 0 ? veil_->clearFrom / veil_->clearAt : 0, solid);
            fade.setColorAt(1, Qt::transparent);
            mask.fillRect(QRectF(rect()), fade);
        }
        veiled_.fill(Qt::transparent);
        {
            QPainter offscreen(&veiled_);
            painter_.paint(offscreen, mapSize(), insets_, now, dark, labels_);
            offscreen.setCompositionMode(QPainter::CompositionMode_DestinationIn);
            offscreen.drawImage(QPointF(0, 0), veilMask_);
        }
        painter.drawImage(QPointF(0, 0), veiled_);
    } else {
        painter_.paint(painter, mapSize(), insets_, now, dark, labels_);
    }
    if (probe_) probe_->record(static_cast<double>(drawing.nsecsElapsed()) / 1e9, scene_.graph().count());
    // At rest the canvas costs nothing until something starts it again.
    if (!scene_.isAnimating(now) && !painter_.view().labelsSettling()) timer_.stop();
    // A large map's drawing is rebuilt at most every few frames; a change that came sooner (a
    // highlight, a cleared selection) still gets the frame that shows it when nothing else moves.
    // While the map moves, its next frame shows it.
    const auto wait = painter_.view().rebuildWait(scene_, now);
    if (!timer_.isActive() && wait && *wait > 0)
        catchUp_.start(static_cast<int>(std::ceil(*wait * 1000)));
    else
        catchUp_.stop();
}

void SiteMapCanvas::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) return;
    pressedAt_ = event->position();
    dragStart_.reset();
}

void SiteMapCanvas::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF at = event->position();
    look();
    if (pressedAt_ && (event->buttons() & Qt::LeftButton)) {
        const QPointF moved = at - *pressedAt_;
        if (!dragStart_ && std::hypot(moved.x(), moved.y()) >= dragThreshold) dragStart_ = scene_.pan;
        if (dragStart_) {
            scene_.pan = {dragStart_->width + moved.x(), dragStart_->height + moved.y()};
            viewChanged();
        }
        return;
    }
    if (hover_) hover_(painter_.view().nearest(scene_, {at.x(), at.y()}, mapSize(), insets_, hitRadius), at);
}

void SiteMapCanvas::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !pressedAt_) return;
    const bool dragged = dragStart_.has_value();
    pressedAt_.reset();
    dragStart_.reset();
    if (dragged) return;
    const QPointF at = event->position();
    look();
    if (const auto node = painter_.view().nearest(scene_, {at.x(), at.y()}, mapSize(), insets_, hitRadius)) {
        if (select_) select_(*node);
    }
}

void SiteMapCanvas::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    if (hover_) hover_(std::nullopt, QPointF(0, 0));
}

void SiteMapCanvas::wheelEvent(QWheelEvent* event)
{
    // Trackpads give pixels; a wheel notch of 120 eighths of a degree counts as 10.
    const double distance = event->pixelDelta().y() != 0 ? event->pixelDelta().y() : event->angleDelta().y() / 12.0;
    event->accept();
    if (distance == 0) return;
    look();
    scene_.zoom = zoomed(scene_.zoom, distance);
    viewChanged();
}

void SiteMapCanvas::viewChanged()
{
    scene_.invalidate();
    restart();
    if (viewChanged_) viewChanged_();
}

void SiteMapCanvas::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    restart();
}

void SiteMapCanvas::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    timer_.stop();
    catchUp_.stop();
}

void SiteMapCanvas::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    restart();
}

} // namespace talvix
