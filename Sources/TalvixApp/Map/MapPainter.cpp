/*
 * Draws one frame of the map from cached images plus a little live painting. paint() steps the
 * scene, rebuilds the cached layers when the view calls for it, and then puts down lines,
 * finishing light, dots, moving marks and label plates in that order. The web has an image of its
 * own that is copied under the edges, and the dots get a separate layer only when light has to
 * pass between them and the lines. covered_ holds the device rectangle last drawn, which limits
 * both clearing and blitting. layerBuilds_ ties the light's mask to the layers it was made from.
 */
#include "TalvixApp/Map/MapPainter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include "TalvixApp/Map/Hairlines.h"
#include "TalvixApp/Map/MapQt.h"
#include "TalvixApp/Model/GroupingLocale.h"
#include "TalvixApp/Studio/ContinuousShape.h"
#include "TalvixApp/Studio/Fonts.h"

namespace talvix {
namespace {

// A number of a cache key: exact, and the same in every locale.
std::string keyed(double value)
{
    // The shortest exact form of a double takes at most 24 characters, so the buffer cannot run
    // out and the error result needs no check.
    char text[32];
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

constexpr std::size_t platesKept = 256;

// Qt hands large image fills to its thread pool; on a busy machine the hand-over costs more
// than clearing the rows on this thread.
// Copies the rows `rows` of `from` into `to` (same size and format).
void copyRows(QImage& to, const QImage& from, const QRect& rows)
{
    // Cut to the image first, since scanLine() must not be asked for a row outside it. An empty
    // rest returns early.
    const QRect area = rows.intersected(to.rect());
    if (area.isEmpty()) return;
    const auto stride = static_cast<std::size_t>(to.bytesPerLine());
    // Whole rows are copied, whatever the rectangle's left and right edges, because rows follow
    // each other at a fixed stride and so go in one call. Both images must therefore have the same
    // stride.
    std::memcpy(to.scanLine(area.top()), from.constScanLine(area.top()), stride * static_cast<std::size_t>(area.height()));
}

void clearRows(QImage& image, const QRect& rows)
{
    const QRect area = rows.intersected(image.rect());
    if (area.isEmpty()) return;
    const auto stride = static_cast<std::size_t>(image.bytesPerLine());
    // Zero bytes are fully transparent in the premultiplied format the layers use.
    std::memset(image.scanLine(area.top()), 0, stride * static_cast<std::size_t>(area.height()));
}

std::vector<QLineF> qtLines(const std::vector<MapLine>& lines)
{
    std::vector<QLineF> result;
    result.reserve(lines.size());
    for (const auto& line : lines)
        result.emplace_back(line.from.x, line.from.y, line.to.x, line.to.y);
    return result;
}

// The threads as short straight pieces along their curves.
std::vector<QLineF> threadLines(const std::vector<MapCurve>& threads)
{
    constexpr int pieces = 8;
    std::vector<QLineF> result;
    result.reserve(threads.size() * pieces);
    for (const auto& curve : threads) {
        QPointF last(curve.from.x, curve.from.y);
        for (int i = 1; i <= pieces; ++i) {
            const double t = static_cast<double>(i) / pieces;
            // The weights of a quadratic curve, which add up to 1: halfway along they are 0.25,
            // 0.5 and 0.25. At the last piece t is exactly 1, so the thread ends on its end point.
            const double a = (1 - t) * (1 - t), b = 2 * t * (1 - t), c = t * t;
            const QPointF next(a * curve.from.x + b * curve.control.x + c * curve.to.x,
                               a * curve.from.y + b * curve.control.y + c * curve.to.y);
            result.emplace_back(last, next);
            last = next;
        }
    }
    return result;
}

QRadialGradient bandGradient(const MapBand& band, const MapFrame& frame)
{
    // The band's stops are fractions of 1.8 times the map's radius, so a peak at 0.5 lies 0.9
    // radii from the centre. Outside start and end the gradient goes on with its clear end
    // colours.
    QRadialGradient gradient(QPointF(frame.x, frame.y), 1.8 * frame.radius);
    const QColor color = mapqt::color(band.color);
    QColor clear = color;
    clear.setAlpha(0);
    gradient.setColorAt(band.start, clear);
    gradient.setColorAt(band.peak, color);
    gradient.setColorAt(band.end, clear);
    return gradient;
}

// Used both to measure a label and to draw it; with two different fonts the text would not fit its
// plate.
QFont plateFont(double size, QFont::Weight weight, const QPaintDevice* device)
{
    return Studio::monoFont(size, weight, device);
}

// The device pixels of the map's square (with room for halos and plates), within the canvas.
QRect mapArea(const MapFrame& frame, QSize pixels, double ratio)
{
    // A radius of 200 reaches 200 * 1.15 + 24 = 254 points from the centre on each side.
    const double reach = frame.radius * 1.15 + 24;
    const QRectF points(frame.x - reach, frame.y - reach, 2 * reach, 2 * reach);
    // The origin is rounded down, which can shift the right and bottom edges by almost a pixel.
    // The two extra pixels make up for that, so no partly covered pixel is lost.
    const QRect device(static_cast<int>(std::floor(points.left() * ratio)), static_cast<int>(std::floor(points.top() * ratio)),
                       static_cast<int>(std::ceil(points.width() * ratio)) + 2,
                       static_cast<int>(std::ceil(points.height() * ratio)) + 2);
    return device.intersected(QRect(QPoint(0, 0), pixels));
}

void blitArea(QPainter& painter, const QImage& layer, const QRect& device)
{
    if (device.isEmpty()) return;
    const double ratio = layer.devicePixelRatio();
    // The target is in points and the source in device pixels. Both name the same area, so the
    // layer's pixels are copied without scaling.
    painter.drawImage(QRectF(device.x() / ratio, device.y() / ratio, device.width() / ratio, device.height() / ratio),
                      layer, QRectF(device));
}

} // namespace

MapPainter::MapPainter(MapScene& scene, bool settledLabels) : scene_(scene), view_(settledLabels, groupingLocale()) {}

void MapPainter::paint(QPainter& painter, MapSize size, MapInsets insets, double now, bool dark, bool labels)
{
    scene_.step(now);
    const auto& graph = scene_.graph();
    // Nothing is drawn until the scene holds a shown position for each node, since positions are
    // looked up by node index.
    if (graph.isEmpty() || static_cast<int>(scene_.shownX().size()) != graph.count()) return;
    const MapColors colors(dark);
    const MapFrame frame = scene_.frame(size, insets);
    view_.setSpokes(frame);
    // The window's grouping may change while the map is shown.
    view_.setLocale(groupingLocale());

    const double ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1;
    // Rounded up so a broken size is still covered: 333.5 points at ratio 1.5 are 500.25 pixels
    // and give 501.
    const QSize pixels(static_cast<int>(std::ceil(size.width * ratio)), static_cast<int>(std::ceil(size.height * ratio)));
    // Worked out before the cache is checked, because its pulses decide whether the layers must be
    // split.
    const MapFinishingLight light = view_.finishingLight(scene_, frame, colors, now);
    // The frame belongs to the key: a host that moves the map's room (a header grown by a row, a
    // legend by a line) moves the map, though neither the canvas nor the tree changed.
    const std::string key = std::to_string(pixels.width()) + "x" + std::to_string(pixels.height()) + "|" +
                            (dark ? "dark" : "light") + "|" + keyed(ratio) + "|" + keyed(frame.x) + "," +
                            keyed(frame.y) + "," + keyed(frame.radius);
    // The light goes between the lines and the dots: a cache of both in one image is split.
    if (view_.staticDue(scene_, key, now) || (!light.pulses.empty() && !split_)) {
        drawing_ = view_.buildStatic(scene_, frame, colors, key, now);
        buildLayers(drawing_, pixels, ratio, !light.pulses.empty());
    }

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    blitArea(painter, lines_, covered_);
    if (!light.empty()) drawFinishingLight(painter, light, frame, ratio);
    // With an unsplit cache the dots are already in the lines image, and there are no pulses that
    // would have to go beneath them.
    if (split_) blitArea(painter, dots_, covered_);
    drawMarks(painter, view_.marks(scene_, frame, size, colors, now), dark, drawing_.glintColor.alpha, ratio);
    if (labels && scene_.showLabels) {
        const QPaintDevice* device = painter.device();
        // Measures a label as plateImage() will draw it: the name in medium weight, then the extra
        // in normal weight after two spaces. The cap keeps an overlong text from asking for more
        // than 400 points.
        const auto measure = [device](const std::string& text, const std::optional<std::string>& extra, double points) {
            double width = QFontMetricsF(plateFont(points, QFont::Medium, device)).horizontalAdvance(QString::fromStdString(text));
            if (extra)
                width += QFontMetricsF(plateFont(points, QFont::Normal, device))
                             .horizontalAdvance(QStringLiteral("  ") + QString::fromStdString(*extra));
            return std::min(width, 400.0);
        };
        drawPlates(painter, view_.labels(scene_, frame, size, insets, colors, now, measure), colors, ratio);
    }
    painter.restore();
}

void MapPainter::buildLayers(const MapStaticDrawing& drawing, QSize pixels, double ratio, bool split)
{
    // The new number makes the light's mask out of date, so drawFinishingLight() rebuilds it when
    // it next needs it.
    ++layerBuilds_;
    sprites_.setRatio(ratio);
    const QRect area = mapArea(drawing.frame, pixels, ratio);
    for (QImage* layer : {&lines_, &dots_}) {
        // Without a split the dots image is left as it is, since paint() does not draw it then.
        if (layer == &dots_ && !split) continue;
        // A new QImage holds undefined pixels, hence the fill. A line layer that is kept needs no
        // clearing here, because the web is copied over its rows further down.
        if (layer->size() != pixels || layer->devicePixelRatio() != ratio) {
            *layer = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
            layer->setDevicePixelRatio(ratio);
            layer->fill(Qt::transparent);
        } else if (layer == &dots_) {
            // The old area is cleared along with the new one, or dots of a map that has since
            // moved or shrunk would stay behind.
            clearRows(*layer, covered_.united(area));
        }
    }
    split_ = split;

    // The web and the halos change only with the frame, the ring count and the look: kept as an
    // image of their own, they are copied in, not drawn again, while the dots move.
    const std::string webKey = webKeyOf(drawing, pixels, ratio);
    if (webKey != webKey_) {
        // The image is reused while size and ratio hold; a new key alone only means that it is
        // cleared and drawn again.
        if (web_.size() != pixels || web_.devicePixelRatio() != ratio) {
            web_ = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
            web_.setDevicePixelRatio(ratio);
        }
        web_.fill(Qt::transparent);
        QPainter web(&web_);
        web.setRenderHint(QPainter::Antialiasing);
        drawWeb(web, drawing, ratio);
        webKey_ = webKey;
    }
    // Copying the web also wipes the edges and dots of the last build. That is why the rows of the
    // old area are included, and why covered_ changes only after this.
    copyRows(lines_, web_, covered_.united(area));
    covered_ = area;
    if (!drawing.edges.empty() && drawing.edgeColor.alpha > 0) {
        QPainter edges(&lines_);
        edges.setRenderHint(QPainter::Antialiasing);
        Hairlines::draw(edges, qtLines(drawing.edges), mapqt::color(drawing.edgeColor), MapStaticDrawing::edgeWidth, ratio);
    }
    // Dots go on after the edges, so in a shared layer they cover the line ends.
    drawDots(split ? dots_ : lines_, drawing);
}

std::string MapPainter::webKeyOf(const MapStaticDrawing& drawing, QSize pixels, double ratio)
{
    std::string key = std::to_string(pixels.width()) + "x" + std::to_string(pixels.height()) + "@" + keyed(ratio) +
                      "|" + std::to_string(drawing.spokeColor.value()) + ":" +
                      std::to_string(drawing.spokeColor.alpha) + "|" + std::to_string(drawing.threadColor.alpha) + "|" +
                      std::to_string(drawing.spokes.size()) + "|" + std::to_string(drawing.threads.size());
    // Rounded to hundredths of a point, so tiny drifts do not redraw the web: 120.004 and 120 both
    // give 12000. The bar before each number keeps neighbours such as 1, 23 and 12, 3 apart.
    const auto add = [&key](double value) { key += "|" + std::to_string(std::lround(value * 100)); };
    add(drawing.frame.x);
    add(drawing.frame.y);
    add(drawing.frame.radius);
    for (const auto& thread : drawing.threads) {
        add(thread.from.x);
        add(thread.from.y);
    }
    for (const auto& halo : drawing.halos) {
        add(halo.at.x);
        add(halo.at.y);
        add(halo.radius);
        key += ":" + std::to_string(halo.color.value()) + ":" + std::to_string(halo.color.alpha);
    }
    return key;
}

void MapPainter::drawWeb(QPainter& painter, const MapStaticDrawing& drawing, double ratio)
{
    for (const auto& halo : drawing.halos) {
        // The halo's alpha is applied through the painter, while the sprite is looked up by colour
        // and radius.
        painter.setOpacity(halo.color.alpha);
        MapSprites::draw(painter, sprites_.glow(halo.color, halo.radius), mapqt::point(halo.at));
    }
    // Back to full opacity, or the last halo's alpha would dim the spokes and threads as well.
    painter.setOpacity(1);
    Hairlines::draw(painter, qtLines(drawing.spokes), mapqt::color(drawing.spokeColor), MapStaticDrawing::spokeWidth, ratio);
    Hairlines::draw(painter, threadLines(drawing.threads), mapqt::color(drawing.threadColor), MapStaticDrawing::threadWidth,
                    ratio);
}

void MapPainter::drawDots(QImage& layer, const MapStaticDrawing& drawing)
{
    // The dimming of a highlight is baked into each dot's colour rather than laid over the layer.
    const double dim = drawing.dotOpacity;
    // Only palette dots marked for it are given the glint; error dots and rings are drawn without
    // one.
    const std::optional<double> glint = drawing.glintColor.alpha;
    // Neighbours in the list mostly share their look: the sprite is looked up again only when it
    // changes.
    const MapDot* last = nullptr;
    const QImage* sprite = nullptr;
    MapSprites::Blender blender(layer);
    for (const MapDot& dot : drawing.dots) {
        const QPointF centre(dot.x, dot.y);
        // Kind, slot, radius and glint are all that tells one dot's sprite from another's here, as
        // the dimming and colours are fixed for the whole pass. Dots in the order A, A, B, A need
        // three lookups.
        if (last && last->kind == dot.kind && last->slot == dot.slot && last->radius == dot.radius && last->glint == dot.glint) {
            blender.blend(*sprite, centre);
            continue;
        }
        last = &dot;
        switch (dot.kind) {
        case MapDot::Kind::fill:
            sprite = &sprites_.disc(drawing.palette[dot.slot].faded(dim), dot.radius, dot.glint ? glint : std::nullopt);
            break;
        case MapDot::Kind::errorFill:
            sprite = &sprites_.disc(drawing.errorColor.faded(dim), dot.radius);
            break;
        case MapDot::Kind::redirectRing:
            sprite = &sprites_.ring(drawing.redirectColor.faded(dim), dot.radius, MapStaticDrawing::redirectWidth);
            break;
        case MapDot::Kind::hollow:
            sprite = &sprites_.ring(drawing.hollowColor.faded(dim), dot.radius, MapStaticDrawing::hollowWidth);
            break;
        }
        blender.blend(*sprite, centre);
    }
}

void MapPainter::buildMask(const MapFinishingLight& light, double ratio)
{
    // The mask and the light image are always made together at the line layer's size, so testing
    // the mask is enough for both. The light's pixels are cleared before use in
    // drawFinishingLight().
    if (mask_.size() != lines_.size() || mask_.devicePixelRatio() != ratio) {
        mask_ = QImage(lines_.size(), QImage::Format_ARGB32_Premultiplied);
        mask_.setDevicePixelRatio(ratio);
        light_ = QImage(lines_.size(), QImage::Format_ARGB32_Premultiplied);
        light_.setDevicePixelRatio(ratio);
    }
    mask_.fill(Qt::transparent);
    QPainter mask(&mask_);
    mask.setRenderHint(QPainter::Antialiasing);
    const auto spokes = qtLines(drawing_.spokes);
    const auto threads = threadLines(drawing_.threads);
    const auto edges = qtLines(drawing_.edges);
    // Each stroke lit at its own factor: the mask holds that factor as its opacity.
    for (const auto& stroke : light.strokes) {
        QColor white(255, 255, 255);
        // Only this alpha matters, because the mask is applied with DestinationIn, which ignores
        // the source's colour.
        white.setAlphaF(static_cast<float>(stroke.factor));
        const auto& lines = stroke.shape == MapFinishingLight::Shape::spokes    ? spokes
                            : stroke.shape == MapFinishingLight::Shape::threads ? threads
                                                                                 : edges;
        Hairlines::draw(mask, lines, white, stroke.width, ratio);
    }
    // Notes which layer build the strokes came from; the mask serves each frame until that number
    // moves on.
    maskBuild_ = layerBuilds_;
}

void MapPainter::drawFinishingLight(QPainter& painter, const MapFinishingLight& light, const MapFrame& frame, double ratio)
{
    if (!light.pulses.empty() && !lines_.isNull()) {
        // buildMask() also sizes light_, so it has to run before a painter is opened on that
        // image.
        if (maskBuild_ != layerBuilds_) buildMask(light, ratio);
        // Every pulse's band is filled once over the map's square and kept only where the lit
        // strokes are: one gradient fill per pulse instead of stroking the web with it.
        const QRect device = covered_;
        const QRectF area(device.x() / ratio, device.y() / ratio, device.width() / ratio, device.height() / ratio);
        if (!device.isEmpty()) {
            QPainter band(&light_);
            // Source mode replaces the last frame's pixels with transparent ones; in SourceOver,
            // painting with transparent would change nothing.
            band.setCompositionMode(QPainter::CompositionMode_Source);
            band.fillRect(area, Qt::transparent);
            band.setCompositionMode(QPainter::CompositionMode_SourceOver);
            for (const auto& pulse : light.pulses)
                band.fillRect(area, bandGradient(MapBand::of(pulse, 1), frame));
            // Multiplies what the bands left by the mask's alpha: a band pixel at 0.8 over a
            // stroke lit at 0.5 ends at 0.4, and beside the strokes nothing remains.
            band.setCompositionMode(QPainter::CompositionMode_DestinationIn);
            band.drawImage(area, mask_, QRectF(device));
            // The painter has to let go of light_ before the image is drawn from.
            band.end();
            blitArea(painter, light_, device);
        }
    }
    if (!light.arc.empty()) {
        std::vector<QPointF> points;
        for (const auto& point : light.arc)
            points.push_back(mapqt::point(point));
        const auto arc = Hairlines::polyline(points);
        // A wide faint stroke beneath a narrow strong one gives the arc a soft rim. At a rim
        // opacity of 0.5 their alphas are 0.09 and 0.45.
        Hairlines::draw(painter, arc, mapqt::color(light.arcColor.at(0.18 * light.rimOpacity)), 7, ratio);
        Hairlines::draw(painter, arc, mapqt::color(light.arcColor.at(0.9 * light.rimOpacity)), 2, ratio);
        if (light.head) {
            painter.setOpacity(std::min(0.7 * light.rimOpacity, 1.0));
            MapSprites::draw(painter, sprites_.glow(light.arcColor, 9), mapqt::point(*light.head));
            // The disc's colour already carries the rim opacity, so the painter's own must be back
            // at 1 or it would count twice.
            painter.setOpacity(1);
            MapSprites::draw(painter, sprites_.disc(light.arcColor.at(light.rimOpacity), 2.4), mapqt::point(*light.head));
        }
    }
}

void MapPainter::drawMarks(QPainter& painter, const std::vector<MapMark>& marks, bool dark, double glintAlpha, double ratio)
{
    // Successive lines of equal colour and width are gathered and stroked in one call. Whatever
    // breaks the run flushes it first, so marks still land in the order of the list.
    std::vector<QLineF> batch;
    // Points into `marks`, which does not change during the loop.
    const MapMark* batchStyle = nullptr;
    const auto flush = [&] {
        if (batch.empty()) return;
        Hairlines::draw(painter, batch, mapqt::color(batchStyle->color), batchStyle->width, ratio);
        batch.clear();
    };
    bool adding = false;
    for (const MapMark& mark : marks) {
        // In the light look additive marks are blended like the others.
        const bool add = mark.additive && dark;
        if (add != adding) {
            // The waiting lines belong to the old blending mode and must be drawn before it
            // changes.
            flush();
            painter.setCompositionMode(add ? QPainter::CompositionMode_Plus : QPainter::CompositionMode_SourceOver);
            adding = add;
        }
        if (mark.kind == MapMark::Kind::line) {
            // flush() takes its colour and width from batchStyle, so it has to run before the
            // pointer moves to the new mark.
            if (batchStyle && (batchStyle->color != mark.color || batchStyle->width != mark.width)) flush();
            batchStyle = &mark;
            batch.emplace_back(mark.a.x, mark.a.y, mark.b.x, mark.b.y);
            continue;
        }
        flush();
        const QPointF at = mapqt::point(mark.a);
        switch (mark.kind) {
        case MapMark::Kind::ring: MapSprites::draw(painter, sprites_.ring(mark.color, mark.radius, mark.width), at); break;
        case MapMark::Kind::disc:
            MapSprites::draw(painter,
                             sprites_.disc(mark.color, mark.radius, mark.glint ? std::optional<double>(glintAlpha) : std::nullopt),
                             at);
            break;
        case MapMark::Kind::glow:
            painter.setOpacity(std::min(mark.color.alpha, 1.0));
            MapSprites::draw(painter, sprites_.glow(mark.color, mark.radius), at);
            painter.setOpacity(1);
            break;
        case MapMark::Kind::line: break;
        }
    }
    // Draws a run of lines that reaches the end of the list. It comes before the mode is reset
    // because it may still be additive.
    flush();
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

// The returned image belongs to plates_ and can vanish at the next call, when a full store is
// emptied. drawPlates() therefore uses each one at once.
const QImage& MapPainter::plateImage(const MapPlate& plate, const MapColors& colors, double ratio)
{
    // The separator keeps text and extra apart, so "ab" with "c" and "a" with "bc" get different
    // keys. Position and alpha are left out, because they are applied when the plate is drawn.
    std::string key = plate.text + '\x1f' + plate.extra.value_or("") + '\x1f' + keyed(plate.size) + '\x1f' +
                      keyed(plate.width) + '\x1f' + (plate.dot ? std::to_string(plate.dot->value()) : "-") + '\x1f' +
                      std::to_string(colors.dark) + '\x1f' + keyed(ratio);
    if (const auto found = plates_.find(key); found != plates_.end()) return found->second;
    // A full store is dropped as a whole, and the plates still in use are drawn again as they are
    // asked for.
    if (plates_.size() >= platesKept) plates_.clear();

    // One spare point on each side leaves room for the border and its smoothing: a plate of 80 by
    // 20 at ratio 2 gives an image of 164 by 44.
    QImage image(static_cast<int>(std::ceil((plate.width + 2) * ratio)), static_cast<int>(std::ceil((plate.height + 2) * ratio)),
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QRectF rect(1, 1, plate.width, plate.height);
    const QPainterPath shape = Studio::continuousRect(rect, 7);
    painter.fillPath(shape, mapqt::color(colors.plate));
    painter.strokePath(shape, QPen(mapqt::color(colors.plateLine), 1));
    const double centreY = 1 + plate.height / 2;
    double textLeft = 1 + 7;
    if (plate.dot) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(mapqt::color(*plate.dot));
        painter.drawEllipse(QRectF(textLeft, centreY - 3.5, 7, 7));
        // The dot's 7 points and a gap of 5.
        textLeft += 12;
    }
    const QFont name = plateFont(plate.size, QFont::Medium, &image);
    const QFontMetricsF metrics(name);
    // Centres the text's full height: with the centre at 11, ascent 10 and descent 4, the baseline
    // is 14 and the text runs from 4 to 18.
    const double baseline = centreY + (metrics.ascent() - metrics.descent()) / 2;
    const QString text = QString::fromStdString(plate.text);
    painter.setFont(name);
    painter.setPen(mapqt::color(colors.ink));
    painter.drawText(QPointF(textLeft, baseline), text);
    if (plate.extra) {
        painter.setFont(plateFont(plate.size, QFont::Normal, &image));
        painter.setPen(mapqt::color(colors.ink3));
        // Starts where the name ends and opens with the same two spaces that paint() counted when
        // it measured the label.
        painter.drawText(QPointF(textLeft + metrics.horizontalAdvance(text), baseline),
                         QStringLiteral("  ") + QString::fromStdString(*plate.extra));
    }
    // The painter must be finished before the image it draws on is moved into the store.
    painter.end();
    return plates_.emplace(std::move(key), std::move(image)).first->second;
}

void MapPainter::drawPlates(QPainter& painter, const std::vector<MapPlate>& plates, const MapColors& colors, double ratio)
{
    for (const MapPlate& plate : plates) {
        // Skipped before the lookup, so a plate that cannot be seen is neither drawn nor stored.
        if (plate.alpha <= 0.004) continue;
        // Labels only fade for a moment; drawn at full strength they are plain blits.
        painter.setOpacity(plate.alpha >= 0.996 ? 1.0 : plate.alpha);
        // Set back by the image's spare point, so the plate itself lands on its left and top. The
        // alpha comes from the painter, which lets one stored image serve a whole fade.
        painter.drawImage(QPointF(plate.left - 1, plate.top - 1), plateImage(plate, colors, ratio));
    }
    painter.setOpacity(1);
}

} // namespace talvix
