#include "TalvixCore/Screens/Map/MapView.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <numbers>

#include "TalvixCore/Foundation/Formatting/GroupedNumber.h"
#include "TalvixCore/Foundation/URL/SiteName.h"
#include "TalvixCore/Screens/Map/LitRings.h"

namespace talvix {
namespace {

using State = SiteGraph::NodeState;

constexpr double sag = 0.955;
constexpr int lightRebuildAbove = 4000;

double rebuildInterval(const MapScene& scene)
{
    return scene.graph().count() > lightRebuildAbove ? 1.0 / 30 : 0;
}

MapPoint along(MapPoint from, MapPoint to, double t)
{
    return {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t};
}

// The dot of a node goes to the filled dots (its slot's colour): done pages, and failed pages of
// the modes that colour them by their own measure.
bool filled(const SiteGraph::Node& node, MapColorMode mode)
{
    return node.state == State::done ||
           (node.state == State::failed && mode != MapColorMode::section && mode != MapColorMode::depth);
}

} // namespace

// ---- The web ----

void MapView::setSpokes(const MapFrame& frame)
{
    const int n = std::clamp(static_cast<int>(std::floor(frame.radius / 11)), 18, 36);
    if (n == spokeCount_ && static_cast<int>(spokeCos_.size()) == n) return;
    spokeCount_ = n;
    spokeCos_.resize(static_cast<std::size_t>(n));
    spokeSin_.resize(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const double angle = 2 * std::numbers::pi * i / n;
        spokeCos_[static_cast<std::size_t>(i)] = std::cos(angle);
        spokeSin_[static_cast<std::size_t>(i)] = std::sin(angle);
    }
    spokesChanged_ = true;
}

MapPoint MapView::onSilk(double x, double y, const MapFrame& frame) const
{
    const double d = std::sqrt(x * x + y * y);
    if (d <= 0.0001 || static_cast<int>(spokeCos_.size()) != spokeCount_)
        return {frame.x + x * frame.radius, frame.y + y * frame.radius};
    double theta = std::atan2(y, x);
    if (theta < 0) theta += 2 * std::numbers::pi;
    const int n = spokeCount_;
    const double u = theta / (2 * std::numbers::pi / n);
    const int k = std::min(n - 1, static_cast<int>(std::floor(u)));
    const int j = (k + 1) % n;
    const double f = u - k;
    const double ax = spokeCos_[static_cast<std::size_t>(k)] * d, ay = spokeSin_[static_cast<std::size_t>(k)] * d;
    const double bx = spokeCos_[static_cast<std::size_t>(j)] * d, by = spokeSin_[static_cast<std::size_t>(j)] * d;
    const double cx = (ax + bx) / 2 * sag, cy = (ay + by) / 2 * sag;
    const double ex = (1 - f) * (1 - f) * ax + 2 * f * (1 - f) * cx + f * f * bx;
    const double ey = (1 - f) * (1 - f) * ay + 2 * f * (1 - f) * cy + f * f * by;
    return {frame.x + ex * frame.radius, frame.y + ey * frame.radius};
}

MapPoint MapView::point(const MapScene& scene, int index, const MapFrame& frame) const
{
    const double x = scene.shownX()[static_cast<std::size_t>(index)];
    const double y = scene.shownY()[static_cast<std::size_t>(index)];
    if (scene.style == MapStyle::constellation) return {frame.x + x * frame.radius, frame.y + y * frame.radius};
    return onSilk(x, y, frame);
}

const std::vector<MapPoint>& MapView::pointsFor(const MapScene& scene, const MapFrame& frame)
{
    const std::size_t count = scene.shownX().size();
    if (points_.size() != count || pointsFrame_ != frame || pointsSpokes_ != spokeCount_ ||
        pointsGeneration_ != scene.staticGeneration()) {
        points_.resize(count);
        for (std::size_t i = 0; i < count; ++i)
            points_[i] = point(scene, static_cast<int>(i), frame);
        pointsFrame_ = frame;
        pointsSpokes_ = spokeCount_;
        pointsGeneration_ = scene.staticGeneration();
        ++pointsVersion_;
    }
    return points_;
}

const DotCover& MapView::coverFor(const MapScene& scene, const MapFrame& frame, MapSize size)
{
    // A view that draws keeps its points with its static drawing, at that drawing's pace; the
    // labels use them as they are rather than placing every dot again in every frame.
    const bool drawn = builtKey_ && !points_.empty() && pointsFrame_ == frame && pointsSpokes_ == spokeCount_;
    if (!drawn) pointsFor(scene, frame);
    if (coverVersion_ != pointsVersion_ || coverSize_ != size) {
        cover_.rebuild(points_, scene.largestDotRadius(), size);
        coverVersion_ = pointsVersion_;
        coverSize_ = size;
    }
    return cover_;
}

const std::vector<std::optional<double>>& MapView::ringRoom(const MapScene& scene, const MapFrame& frame, MapSize size)
{
    const DotCover& dots = coverFor(scene, frame, size);
    const std::vector<int>& lit = *scene.highlight;
    if (roomVersion_ != coverVersion_ || roomLit_ != lit) {
        const auto count = static_cast<std::size_t>(scene.graph().count());
        room_ = LitRings::room(lit, points_, dots, [&](std::size_t i) {
            return i < count ? scene.dotRadius(static_cast<int>(i)) : 0.0;
        });
        roomLit_ = lit;
        roomVersion_ = coverVersion_;
    }
    return room_;
}

void MapView::webInto(MapStaticDrawing& drawing, const MapScene& scene, const MapFrame& frame) const
{
    const double levels = std::max(scene.shownLevels(), 1.0);
    const auto n = static_cast<std::size_t>(spokeCount_);
    for (std::size_t i = 0; i < n; ++i) {
        const double c = spokeCos_[i], s = spokeSin_[i];
        drawing.spokes.push_back({{frame.x + c * 0.06 * frame.radius, frame.y + s * 0.06 * frame.radius},
                                  {frame.x + c * 1.05 * frame.radius, frame.y + s * 1.05 * frame.radius}});
    }
    const int rings = static_cast<int>(std::ceil(levels));
    double last = 0;
    for (int k = 1; k <= rings; ++k) {
        const double radius = frame.radius * MapLayout::ringRadius(k, levels);
        // Rings crowding the one inside them are left out; the outermost needs less room.
        if (radius - last < (k == rings ? 3 : 8)) continue;
        last = radius;
        for (std::size_t i = 0; i < n; ++i) {
            const std::size_t next = (i + 1) % n;
            const MapPoint from{frame.x + spokeCos_[i] * radius, frame.y + spokeSin_[i] * radius};
            const MapPoint to{frame.x + spokeCos_[next] * radius, frame.y + spokeSin_[next] * radius};
            const MapPoint middle{(from.x + to.x) / 2, (from.y + to.y) / 2};
            drawing.threads.push_back(
                {from, {frame.x + (middle.x - frame.x) * sag, frame.y + (middle.y - frame.y) * sag}, to});
        }
    }
}

// ---- The static drawing ----

bool MapView::staticDue(const MapScene& scene, const std::string& key, double now) const
{
    if (!builtKey_ || *builtKey_ != key || spokesChanged_) return true;
    if (scene.staticGeneration() == builtGeneration_) return false;
    return now - builtAt_ >= rebuildInterval(scene);
}

std::optional<double> MapView::rebuildWait(const MapScene& scene, double now) const
{
    if (!builtKey_ || scene.staticGeneration() == builtGeneration_) return std::nullopt;
    return std::max(0.0, builtAt_ + rebuildInterval(scene) - now);
}

MapStaticDrawing MapView::buildStatic(const MapScene& scene, const MapFrame& frame, const MapColors& colors,
                                      const std::string& key, double now)
{
    setSpokes(frame);
    MapStaticDrawing drawing;
    drawing.frame = frame;
    drawing.style = scene.style;
    drawing.dark = colors.dark;
    const double dim = scene.highlight ? 0.55 : 1;
    drawing.palette = colors.palette(scene.colorMode);
    drawing.hollowColor = colors.queued;
    drawing.errorColor = colors.clientError;
    drawing.redirectColor = colors.redirect;
    drawing.glintColor = MapColor::white(colors.dark ? 0.62 : 0.75);
    drawing.dotOpacity = scene.highlight ? (colors.dark ? 0.24 : 0.28) : 1;

    const auto& graph = scene.graph();
    const auto& nodes = graph.nodes();
    const auto& children = graph.children();
    const auto& points = pointsFor(scene, frame);
    const auto& born = scene.born();
    const std::size_t count = points.size();
    const bool rings = scene.style == MapStyle::rings;
    const bool light = graph.count() > scene.detailLimit;
    const MapColorMode mode = scene.colorMode;

    std::vector<MapDot> fills, errors, redirects, hollows;
    std::vector<std::size_t> perSlot(drawing.palette.size(), 0);
    for (std::size_t i = 0; i < count; ++i) {
        const auto& node = nodes[i];
        if (node.parent >= 0) {
            const bool edge = rings ? node.level == 1 : !(light && children[i].empty() && node.level > 1);
            if (edge) drawing.edges.push_back({points[static_cast<std::size_t>(node.parent)], points[i]});
        }
        if (scene.fetching().contains(static_cast<int>(i))) continue;
        double r = scene.dotRadius(static_cast<int>(i));
        if (scene.animate && i < born.size()) {
            const double age = now - born[i];
            if (age < MapScene::birthTime) {
                const double t = 1 - std::max(age / MapScene::birthTime, 0.0);
                r *= 1 - t * t * t;
                if (r < 0.3) continue;
            }
        }
        MapDot dot{static_cast<float>(points[i].x), static_cast<float>(points[i].y), static_cast<float>(r), 0,
                   MapDot::Kind::fill, false};
        if (node.state == State::queued || node.state == State::fetching) {
            dot.kind = MapDot::Kind::hollow;
            dot.radius = static_cast<float>(0.9 * r);
            hollows.push_back(dot);
        } else if (node.state == State::blocked) {
            dot.kind = MapDot::Kind::hollow;
            hollows.push_back(dot);
        } else if (!filled(node, mode)) {
            dot.kind = MapDot::Kind::errorFill;
            dot.radius = static_cast<float>(r + 0.8);
            errors.push_back(dot);
        } else {
            const int slot = std::clamp(colorSlot(node, static_cast<int>(i), mode, scene.sectionSlots()), 0,
                                        static_cast<int>(drawing.palette.size()) - 1);
            dot.slot = static_cast<std::uint8_t>(slot);
            dot.glint = r > 2;
            fills.push_back(dot);
            ++perSlot[static_cast<std::size_t>(slot)];
            if (mode == MapColorMode::section && node.status >= 300 && node.status <= 399) {
                MapDot ring = dot;
                ring.kind = MapDot::Kind::redirectRing;
                ring.radius = static_cast<float>(r + 1.8);
                ring.glint = false;
                redirects.push_back(ring);
            }
        }
    }
    // Filled dots go slot by slot, each slot in node order.
    std::vector<std::size_t> start(perSlot.size(), 0);
    for (std::size_t slot = 1; slot < perSlot.size(); ++slot)
        start[slot] = start[slot - 1] + perSlot[slot - 1];
    drawing.dots.resize(fills.size());
    for (const MapDot& dot : fills)
        drawing.dots[start[dot.slot]++] = dot;
    drawing.dots.insert(drawing.dots.end(), errors.begin(), errors.end());
    drawing.dots.insert(drawing.dots.end(), redirects.begin(), redirects.end());
    drawing.dots.insert(drawing.dots.end(), hollows.begin(), hollows.end());

    if (rings) {
        const std::size_t rootChildren = graph.isEmpty() ? 0 : children[0].size();
        drawing.edgeOpacity =
            rootChildren > 80 ? 0 : std::min(std::sqrt(24.0 / static_cast<double>(std::max<std::size_t>(rootChildren, 1))), 1.0);
        webInto(drawing, scene, frame);
    } else {
        drawing.edgeOpacity = 1;
        if (mode == MapColorMode::section) {
            for (const auto& cluster : scene.layout().clusters) {
                const int slot = cluster.section >= 0 && cluster.section < static_cast<int>(scene.sectionSlots().size())
                                     ? scene.sectionSlots()[static_cast<std::size_t>(cluster.section)]
                                     : 6;
                const MapColor color = slot < 6 ? colors.sections[static_cast<std::size_t>(slot)] : colors.other;
                drawing.halos.push_back({{frame.x + cluster.x * frame.radius, frame.y + cluster.y * frame.radius},
                                         std::max(cluster.radius * frame.radius * 1.75, 18.0),
                                         color.at(colors.dark ? 0.17 : 0.12)});
            }
        }
    }
    drawing.spokeColor = colors.ink2.at((colors.dark ? 0.13 : 0.15) * dim);
    drawing.threadColor = colors.ink2.at((colors.dark ? 0.36 : 0.34) * dim);
    drawing.edgeColor = colors.edge.faded(dim * drawing.edgeOpacity);

    builtKey_ = key;
    builtGeneration_ = scene.staticGeneration();
    builtAt_ = now;
    spokesChanged_ = false;
    return drawing;
}

// ---- Each frame ----

MapFinishingLight MapView::finishingLight(const MapScene& scene, const MapFrame& frame, const MapColors& colors,
                                          double now) const
{
    MapFinishingLight light;
    light.pulses = scene.pulses(now, colors);
    if (scene.style == MapStyle::constellation) {
        light.strokes = {{MapFinishingLight::Shape::edges, 4, 0.16}, {MapFinishingLight::Shape::edges, 1.2, 0.9}};
        return light;
    }
    light.strokes = {{MapFinishingLight::Shape::spokes, 0.9, 0.45},
                     {MapFinishingLight::Shape::threads, 5, 0.2},
                     {MapFinishingLight::Shape::threads, 1.3, 0.95}};
    const double share = scene.shownChecked;
    if (share > 0.002) {
        const int n = std::max(2, static_cast<int>(std::floor(240 * share)));
        for (int i = 0; i <= n; ++i) {
            const double theta = i * 2 * std::numbers::pi * share / n - std::numbers::pi / 2;
            light.arc.push_back(onSilk(std::cos(theta), std::sin(theta), frame));
        }
        light.arcColor = colors.pulse;
        light.rimOpacity = scene.rimOpacity();
        if (share < 0.995) light.head = light.arc.back();
    }
    return light;
}

std::vector<MapMark> MapView::marks(const MapScene& scene, const MapFrame& frame, MapSize size, const MapColors& colors,
                                    double now)
{
    std::vector<MapMark> marks;
    const auto& graph = scene.graph();
    const int count = std::min(graph.count(), static_cast<int>(scene.shownX().size()));
    const auto& nodes = graph.nodes();
    const auto pointOf = [&](int index) { return point(scene, index, frame); };
    const auto colorOf = [&](int index) {
        return dotColor(nodes[static_cast<std::size_t>(index)], index, scene.colorMode, scene.sectionSlots(), colors);
    };
    const auto line = [](MapPoint a, MapPoint b, double width, MapColor color) {
        MapMark mark;
        mark.kind = MapMark::Kind::line;
        mark.a = a;
        mark.b = b;
        mark.width = width;
        mark.color = color;
        return mark;
    };
    const auto round = [](MapMark::Kind kind, MapPoint at, double radius, double width, MapColor color) {
        MapMark mark;
        mark.kind = kind;
        mark.a = at;
        mark.radius = radius;
        mark.width = width;
        mark.color = color;
        return mark;
    };
    const auto trail = [&](int index, double width, MapColor color, std::vector<MapMark>& into) {
        for (int node = index; nodes[static_cast<std::size_t>(node)].parent >= 0;) {
            const int parent = nodes[static_cast<std::size_t>(node)].parent;
            into.push_back(line(pointOf(parent), pointOf(node), width, color));
            node = parent;
        }
    };

    // The finishing flare over the dots.
    for (const MapPulse& pulse : scene.pulses(now, colors)) {
        if (count <= 1500) {
            const MapBand ring = MapBand::of(pulse, 0.8), fill = MapBand::of(pulse, 0.22);
            std::vector<MapMark> fills;
            for (int i = 0; i < count; ++i) {
                const MapPoint p = pointOf(i);
                const double distance = std::hypot(p.x - frame.x, p.y - frame.y) / frame.radius;
                const double g = distance > pulse.reach ? 1 - (distance - pulse.reach) / 0.07
                                                        : 1 - (pulse.reach - distance) / 0.36;
                if (g <= 0) continue;
                const double radius = 5.5 * g * g + scene.dotRadius(i);
                marks.push_back(round(MapMark::Kind::ring, p, radius, 1.1, ring.color.at(ring.alphaAt(distance))));
                fills.push_back(round(MapMark::Kind::disc, p, radius, 0, fill.color.at(fill.alphaAt(distance))));
            }
            marks.insert(marks.end(), fills.begin(), fills.end());
        }
        if (colors.dark && count <= lightRebuildAbove) {
            MapPulse white = pulse;
            white.color = MapColor::white(std::min(0.55 * pulse.strength, 1.0));
            const MapBand band = MapBand::of({white.reach, 1, white.color}, 1, 0.2);
            for (int i = 0; i < count; ++i) {
                if (!filled(nodes[static_cast<std::size_t>(i)], scene.colorMode) || scene.fetching().contains(i)) continue;
                const MapPoint p = pointOf(i);
                const double alpha = band.alphaAt(std::hypot(p.x - frame.x, p.y - frame.y) / frame.radius);
                if (alpha > 0) marks.push_back(round(MapMark::Kind::disc, p, scene.dotRadius(i), 0, band.color.at(alpha)));
            }
        }
    }

    const double wave = 0.5 + 0.5 * std::sin(5.2 * now);

    if (scene.highlight && scene.highlightColor) {
        const MapColor color = scene.highlightColor->resolve(colors);
        std::vector<MapMark> trails, rings;
        const bool withTrails = scene.highlight->size() < 400;
        const auto& room = ringRoom(scene, frame, size);
        for (std::size_t lit = 0; lit < scene.highlight->size(); ++lit) {
            const int index = (*scene.highlight)[lit];
            if (index < 0 || index >= count) continue;
            const MapPoint p = pointOf(index);
            const double r = scene.dotRadius(index);
            if (withTrails) trail(index, 1, color.at(0.35 * color.alpha), trails);
            // A page crowded out of its ring still stands out of the dimmed dots at full strength.
            if (const auto ring = LitRings::ring(r, wave, room[lit]))
                rings.push_back(round(MapMark::Kind::ring, p, *ring, LitRings::width, color));
            marks.push_back(round(MapMark::Kind::disc, p, r, 0, colorOf(index)));
        }
        marks.insert(marks.end(), trails.begin(), trails.end());
        marks.insert(marks.end(), rings.begin(), rings.end());
    }

    const bool additive = colors.dark && scene.finishedAt().size() < 24;
    const double base = colors.dark ? 0.55 : 0.3;
    for (const auto& [index, time] : scene.finishedAt()) {
        if (index >= count) continue;
        const double f = std::max(1 - (now - time) / MapScene::flashTime, 0.0);
        const double e = (3 - 2 * f) * f * f;
        const MapPoint p = pointOf(index);
        const MapColor c = colorOf(index);
        const double r = (1 + 0.55 * e) * scene.dotRadius(index);
        MapMark glow = round(MapMark::Kind::glow, p, 5 * r, 0, c.at(e * base));
        glow.additive = additive;
        marks.push_back(glow);
        MapMark dot = round(MapMark::Kind::disc, p, r, 0, c);
        dot.additive = additive;
        dot.glint = r > 2;
        marks.push_back(dot);
    }

    std::vector<MapMark> tethers, fetchRings;
    for (const auto& [index, start] : scene.fetching()) {
        if (index >= count) continue;
        const MapPoint p = pointOf(index);
        const int parent = nodes[static_cast<std::size_t>(index)].parent;
        const MapPoint q = parent >= 0 ? pointOf(parent) : p;
        const double k = 1 - std::exp(-(now - start) / 0.35);
        const MapPoint spark = along(q, p, (3 - 2 * k) * k * k);
        tethers.push_back(line(q, spark, 1, colors.accent.at(0.35)));
        marks.push_back(round(MapMark::Kind::glow, spark, 7, 0, colors.accent.at(0.85)));
        marks.push_back(round(MapMark::Kind::disc, spark, 1.8, 0, colors.accent));
        fetchRings.push_back(
            round(MapMark::Kind::ring, p, 0.85 * scene.dotRadius(index) + 0.6 * wave, 1.1, colors.accent.at(0.9)));
    }
    marks.insert(marks.end(), tethers.begin(), tethers.end());
    marks.insert(marks.end(), fetchRings.begin(), fetchRings.end());

    for (const auto& focus : {scene.pinned, scene.hover}) {
        if (!focus || *focus < 0 || *focus >= count) continue;
        const MapPoint p = pointOf(*focus);
        for (const int child : graph.children()[static_cast<std::size_t>(*focus)]) {
            if (child < count) marks.push_back(line(p, pointOf(child), 0.8, colors.ink2.at(0.5)));
        }
        trail(*focus, 2.2, colors.accent, marks);
        marks.push_back(round(MapMark::Kind::ring, p, 7, 2, colors.accent));
    }
    return marks;
}

// ---- Labels ----

bool MapView::shown(const std::string& key) const
{
    const auto found = labels_.find(key);
    return found != labels_.end() && found->second.alpha > 0.4;
}

void MapView::want(const std::string& key, std::string text, std::optional<std::string> extra,
                   std::optional<MapColor> dot, double size, MapPoint target, bool animate)
{
    auto [entry, created] = labels_.try_emplace(key);
    ShownLabel& label = entry->second;
    if (created) {
        label.at = target;
        label.alpha = animate && !settledLabels_ ? 0 : 1;
        label.order = labelOrder_++;
    }
    label.text = std::move(text);
    label.extra = std::move(extra);
    label.dot = dot;
    label.size = size;
    label.target = target;
    label.wanted = true;
}

std::vector<MapPlate> MapView::labels(const MapScene& scene, const MapFrame& frame, MapSize size, MapInsets insets,
                                      const MapColors& colors, double now, const Measure& measure)
{
    // Labels belong to the tree they name: another tree starts without them.
    if (labelledTree_ != scene.treeNumber()) {
        labels_.clear();
        labelClock_.reset();
        labelledTree_ = scene.treeNumber();
    }
    const double topLimit = insets.top + 10;
    const double bottomLimit = size.height - insets.bottom - 10;
    const auto band = [&](double y) { return std::max(std::min(y, bottomLimit), topLimit); };
    for (auto& [key, label] : labels_)
        label.wanted = false;

    const auto& graph = scene.graph();
    const auto& layout = scene.layout();
    const bool sectionMode = scene.colorMode == MapColorMode::section;
    const double R = frame.radius;
    const auto sectionColor = [&](int section) {
        const int slot = section >= 0 && section < static_cast<int>(scene.sectionSlots().size())
                             ? scene.sectionSlots()[static_cast<std::size_t>(section)]
                             : 6;
        return slot < 6 ? colors.sections[static_cast<std::size_t>(slot)] : colors.other;
    };

    // A label whose plate would lie over one already placed, or over a page's dot, is left out:
    // the host first (in the constellation after the clusters with lit pages), then the sections
    // by their weight, then the rings.
    const DotCover& dots = coverFor(scene, frame, size);
    const auto count = static_cast<std::size_t>(graph.count());
    const DotCover::Radius radius = [&](std::size_t i) { return i < count ? scene.dotRadius(static_cast<int>(i)) : 0.0; };
    std::vector<DotCover::Box> taken;
    const auto plateWidth = [&](const std::string& text, const std::optional<std::string>& extra, bool dot, double points) {
        return measure(text, extra, points) + 14 + (dot ? 12 : 0);
    };
    // The plate's box with a margin of 2 at its sides and 1 above and below it, so that the ring
    // labels' line and the host's plate just under it stand apart.
    const auto plateBox = [&](const std::string& text, const std::optional<std::string>& extra, bool dot, double points,
                              MapPoint target) {
        const double width = plateWidth(text, extra, dot, points);
        const double left = std::min(std::max(target.x - width / 2, 8.0), size.width - 8 - width);
        return DotCover::Box{left - 2, target.y - 11, left + width + 2, target.y + 11};
    };
    const auto free = [&](const DotCover::Box& plate) {
        if (dots.covers(plate, radius)) return false;
        for (const auto& other : taken)
            if (plate.overlaps(other)) return false;
        return true;
    };
    const auto place = [&](const std::string& key, const std::string& text, const std::optional<std::string>& extra,
                           std::optional<MapColor> dot, double points, MapPoint target) {
        const auto plate = plateBox(text, extra, dot.has_value(), points, target);
        if (!free(plate)) return false;
        taken.push_back(plate);
        want(key, text, extra, dot, points, target, scene.animate);
        return true;
    };

    // The pages lit by a highlight (an isolated section, an issue, a search), section by section:
    // the labels of the sections they light come first (below), so that the section the user
    // asked for is named wherever the map has room for its label.
    const auto& sections = graph.sections();
    std::vector<int> litPages(sections.size(), 0);
    if (scene.highlight)
        for (const int index : *scene.highlight) {
            if (index < 0 || static_cast<std::size_t>(index) >= count) continue;
            const int section = graph.nodes()[static_cast<std::size_t>(index)].section;
            if (section >= 0 && static_cast<std::size_t>(section) < litPages.size())
                ++litPages[static_cast<std::size_t>(section)];
        }

    // The start's site, with its port when it is not the scheme's default, as every list names it:
    // just below the start's dot; where pages lie there, just above it, then to its right or its
    // left. It names that dot only beside it: where pages crowd every side, or the dot is off the
    // band of labels, the site is not named rather than named away from its dot. In the
    // constellation, where the start's links run out to every cluster, it takes the place beside
    // its dot that covers the fewest of them, none where a place leaves them all free.
    const auto placeHost = [&] {
        if (graph.isEmpty()) return;
        const std::string site = siteNameOrText(graph.nodes()[0].url);
        const auto within = [&](double y) { return y >= topLimit && y <= bottomLimit; };
        const double r = scene.dotRadius(0);
        const double half = plateWidth(site, std::nullopt, false, 11) / 2;
        const double aside = r + 6 + half;
        std::vector<MapPoint> places{{frame.x, frame.y + 22}, {frame.x, frame.y - 22}, {frame.x + aside, frame.y},
                                     {frame.x - aside, frame.y}};
        if (scene.style != MapStyle::constellation) {
            for (const MapPoint& target : places)
                if (within(target.y) && place("host", site, std::nullopt, std::nullopt, 11, target)) return;
            return;
        }
        // Corners: the plate's nearest corner as far off the dot as the places above and beside.
        const double across = r * 0.71 + 4 + half, down = r * 0.71 + 15;
        for (const double dy : {down, -down})
            for (const double dx : {across, -across})
                places.push_back({frame.x + dx, frame.y + dy});
        const auto& children = graph.children()[0];
        std::optional<MapPoint> best;
        std::size_t fewest = children.size() + 1;
        for (const MapPoint& target : places) {
            if (!within(target.y)) continue;
            const auto plate = plateBox(site, std::nullopt, false, 11, target);
            if (!free(plate)) continue;
            std::size_t covered = 0;
            for (const int child : children) {
                const auto at = static_cast<std::size_t>(child);
                if (at < points_.size() && plate.meets(points_[0], points_[at])) ++covered;
            }
            if (covered < fewest) {
                fewest = covered;
                best = target;
                if (covered == 0) break;
            }
        }
        if (best) place("host", site, std::nullopt, std::nullopt, 11, *best);
    };

    // A label counts its section's HTML pages, as the sections list and the report's legend do:
    // redirects, 404s and files are dots on the map but no pages of the site.
    const auto pagesOf = [&](int section) {
        return section >= 0 && section < static_cast<int>(sections.size()) ? sections[static_cast<std::size_t>(section)].pages
                                                                             : 0;
    };
    if (scene.style == MapStyle::constellation) {
        // A cluster gathers the sections of one colour slot ("other" several of them): the pages of
        // each slot, added up once per frame rather than once per cluster.
        const auto& slots = scene.sectionSlots();
        std::map<int, int> slotPages, slotLit;
        for (std::size_t s = 0; s < slots.size() && s < sections.size(); ++s) {
            slotPages[slots[s]] += sections[s].pages;
            slotLit[slots[s]] += litPages[s];
        }
        const auto ofCluster = [&](std::map<int, int>& perSlot, const MapLayout::Cluster& cluster) {
            if (cluster.section < 0 || cluster.section >= static_cast<int>(slots.size())) return 0;
            return perSlot[slots[static_cast<std::size_t>(cluster.section)]];
        };
        // How far a plate lies from a cluster's rim (below 0 over it).
        const auto gap = [&](const MapLayout::Cluster& cluster, const DotCover::Box& plate) {
            const double x = frame.x + cluster.x * R;
            const double y = frame.y + cluster.y * R;
            return std::hypot(x - std::clamp(x, plate.left, plate.right), y - std::clamp(y, plate.top, plate.bottom)) -
                   cluster.radius * R;
        };
        // A plate names the cluster whose rim it lies beside, clearly nearer it than any other
        // cluster's: one over its cluster, farther off than the places below put it, or about as
        // near another cluster would seem to name that one, or nothing.
        constexpr double beside = 12, apart = 10;
        const auto namesOwn = [&](std::size_t own, const DotCover::Box& plate) {
            const double mine = gap(layout.clusters[own], plate);
            if (mine < 0 || mine > beside) return false;
            for (std::size_t c = 0; c < layout.clusters.size(); ++c)
                if (c != own && gap(layout.clusters[c], plate) < mine + apart) return false;
            return true;
        };
        const auto placeCluster = [&](std::size_t c) {
            const auto& cluster = layout.clusters[c];
            const std::string extra = groupedNumber(ofCluster(slotPages, cluster), locale_);
            const std::string key = cluster.isOther ? "c-other" : "c" + std::to_string(cluster.section);
            const std::string text = cluster.isOther ? "other" : graph.sectionLabel(cluster.section);
            std::optional<MapColor> dot;
            if (sectionMode) dot = cluster.isOther ? colors.other : sectionColor(cluster.section);
            const double x = frame.x + cluster.x * R;
            const double y = frame.y + cluster.y * R;
            const double reach = cluster.radius * R;
            const double half = plateWidth(text, extra, dot.has_value(), 11) / 2;
            // Above or below, on the side away from the centre first, where the start's links do
            // not come in; then beside, away from the centre first; then at a corner.
            const double outY = cluster.y > 0 ? 1 : -1, outX = cluster.x < 0 ? -1 : 1;
            const double aside = reach + 8 + half, across = reach * 0.71 + 4 + half, down = reach * 0.71 + 15;
            const MapPoint places[] = {
                {x, band(y + outY * (reach + 15))},
                {x, band(y - outY * (reach + 15))},
                {x + outX * aside, band(y)},
                {x - outX * aside, band(y)},
                {x + outX * across, band(y + outY * down)},
                {x - outX * across, band(y + outY * down)},
                {x + outX * across, band(y - outY * down)},
                {x - outX * across, band(y - outY * down)},
            };
            for (const MapPoint& target : places)
                if (namesOwn(c, plateBox(text, extra, dot.has_value(), 11, target)) &&
                    place(key, text, extra, dot, 11, target))
                    return;
        };
        // The clusters with lit pages first, the most lit first; then the start's site; then the
        // other clusters in their order (the largest first). Wherever a plate finds room beside
        // its own cluster it is shown, on the small maps too.
        std::vector<std::size_t> order(layout.clusters.size());
        for (std::size_t c = 0; c < order.size(); ++c)
            order[c] = c;
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            return ofCluster(slotLit, layout.clusters[a]) > ofCluster(slotLit, layout.clusters[b]);
        });
        std::size_t next = 0;
        for (; next < order.size() && ofCluster(slotLit, layout.clusters[order[next]]) > 0; ++next)
            placeCluster(order[next]);
        placeHost();
        for (; next < order.size(); ++next)
            placeCluster(order[next]);
    } else {
        placeHost();
        // The widest branch of each section, weighted up when its label shows already so labels
        // do not flicker between neighbours of nearly the same width.
        std::vector<MapLayout::Territory> widest;
        for (const auto& territory : layout.territories) {
            if (territory.section < 0) continue;
            auto known = std::find_if(widest.begin(), widest.end(),
                                      [&](const auto& kept) { return kept.section == territory.section; });
            if (known == widest.end()) {
                widest.push_back(territory);
            } else if (territory.end - territory.start > known->end - known->start) {
                *known = territory;
            }
        }
        std::vector<std::pair<double, MapLayout::Territory>> weighted;
        for (const auto& territory : widest) {
            const double weight =
                (territory.end - territory.start) * (shown("s" + std::to_string(territory.section)) ? 1.3 : 1);
            weighted.emplace_back(weight, territory);
        }
        std::stable_sort(weighted.begin(), weighted.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        // A section that holds every lit page (an isolated one) goes first, however narrow its
        // wedge. The wedges are many, and the lit pages of an issue spread over them name no
        // section better than the widest wedges do.
        // The one section the lit pages stand in; -1 for none, or for several.
        int alone = -1;
        for (std::size_t section = 0; section < litPages.size(); ++section) {
            if (litPages[section] == 0) continue;
            if (alone >= 0) {
                alone = -1;
                break;
            }
            alone = static_cast<int>(section);
        }
        const auto first = std::find_if(weighted.begin(), weighted.end(),
                                        [&](const auto& entry) { return alone >= 0 && entry.second.section == alone; });
        if (first != weighted.end()) std::rotate(weighted.begin(), first, first + 1);
        const std::size_t keep = R < 170 ? 3 : 8;
        std::size_t kept = 0;
        for (std::size_t rank = 0; rank < weighted.size() && kept < keep; ++rank) {
            if (rank >= 3 && weighted[rank].first <= 0.12) continue;
            const auto& territory = weighted[rank].second;
            const double middle = (territory.start + territory.end) / 2;
            const std::string text = graph.sectionLabel(territory.section);
            const std::string extra = groupedNumber(pagesOf(territory.section), locale_);
            const auto dot = sectionMode ? std::optional(sectionColor(territory.section)) : std::nullopt;
            // The plate keeps 14 points off the rim whichever way its wedge points: straight up or
            // down its half height away, to the side its half width, as the dots at a wedge's
            // middle reach out towards it. Where that place is taken, or the canvas's edge pushes
            // the plate back over the dots, it stands above the wedge's upper end or below its
            // lower one.
            const double reach = std::abs(std::cos(middle)) * plateWidth(text, extra, dot.has_value(), 11) / 2 +
                                 std::abs(std::sin(middle)) * 10;
            const double out = R + 14 + reach;
            const auto rim = [&](double angle) { return MapPoint{frame.x + std::cos(angle) * R, frame.y + std::sin(angle) * R}; };
            const MapPoint first = rim(territory.start), last = rim(territory.end);
            const MapPoint upper = first.y < last.y ? first : last, lower = first.y < last.y ? last : first;
            const MapPoint places[] = {
                {frame.x + std::cos(middle) * out, band(frame.y + std::sin(middle) * out)},
                {upper.x, band(upper.y - 24)},
                {lower.x, band(lower.y + 24)},
            };
            for (const MapPoint& target : places)
                if (place("s" + std::to_string(territory.section), text, extra, dot, 11, target)) {
                    ++kept;
                    break;
                }
        }
        if (R >= 170) {
            const double levels = std::max(scene.shownLevels(), 1.0);
            const auto ringText = [&](int k) {
                std::string text = std::to_string(k);
                if (R > 210) text = k == 1 ? "1 click" : layout.levels > 6 ? text : text + " clicks";
                if (layout.levels > 6 && k == layout.levels && R > 210) text = std::to_string(k) + " clicks";
                return text;
            };
            // A ring is named where it crosses the line to the right of the centre; one that
            // crosses it off the canvas is not named, as its plate held at the edge would name
            // another ring.
            const auto placeRing = [&](int k, double x) {
                const std::string text = ringText(k);
                const double width = plateWidth(text, std::nullopt, false, 10);
                if (x - width / 2 < 8 || x + width / 2 > size.width - 8 || frame.y < topLimit || frame.y > bottomLimit)
                    return false;
                return place("l" + std::to_string(k), text, std::nullopt, std::nullopt, 10, {x, frame.y});
            };
            const auto ringX = [&](int k) { return frame.x + MapLayout::ringRadius(k, levels) * R; };
            // The outermost ring tells how deep the site goes: it is named first, and a ring
            // inside it whose plate would lie over its plate gives way.
            placeRing(layout.levels, ringX(layout.levels));
            double lastX = -std::numeric_limits<double>::infinity();
            for (int k = 1; k < layout.levels; ++k) {
                const double x = ringX(k);
                const std::string key = "l" + std::to_string(k);
                const std::string text = ringText(k);
                const double needed = (static_cast<double>(text.size()) * 6.5 + 22) * (shown(key) ? 0.85 : 1);
                if (x - lastX >= needed && placeRing(k, x)) lastX = x;
            }
        }
    }

    const double dt = labelClock_ ? std::clamp(now - *labelClock_, 0.0, 0.1) : 0;
    labelClock_ = now;
    const double fade = scene.animate ? std::min(5 * dt, 1.0) : 1;
    const double move = scene.animate ? std::min(8 * dt, 1.0) : 1;
    labelsSettling_ = false;
    for (auto entry = labels_.begin(); entry != labels_.end();) {
        ShownLabel& label = entry->second;
        const double goal = label.wanted ? 1 : 0;
        label.alpha += (goal - label.alpha) * fade;
        if (!label.wanted && label.alpha < 0.02) {
            entry = labels_.erase(entry);
            continue;
        }
        label.at.x += (label.target.x - label.at.x) * move;
        label.at.y += (label.target.y - label.at.y) * move;
        if (std::abs(goal - label.alpha) > 0.01 ||
            std::abs(label.target.x - label.at.x) + std::abs(label.target.y - label.at.y) > 0.3)
            labelsSettling_ = true;
        ++entry;
    }

    std::vector<const ShownLabel*> order;
    for (const auto& [key, label] : labels_)
        order.push_back(&label);
    std::sort(order.begin(), order.end(), [](const ShownLabel* a, const ShownLabel* b) {
        return a->alpha != b->alpha ? a->alpha < b->alpha : a->order < b->order;
    });
    std::vector<MapPlate> plates;
    for (const ShownLabel* label : order) {
        MapPlate plate;
        plate.text = label->text;
        plate.extra = label->extra;
        plate.dot = label->dot;
        plate.size = label->size;
        plate.alpha = label->alpha;
        plate.width = measure(label->text, label->extra, label->size) + 14 + (label->dot ? 12 : 0);
        plate.left = std::min(std::max(label->at.x - plate.width / 2, 8.0), size.width - 8 - plate.width);
        plate.top = label->at.y - 10;
        plate.textLeft = plate.left + 7 + (label->dot ? 12 : 0);
        plate.textCentreY = label->at.y;
        plates.push_back(std::move(plate));
    }
    return plates;
}

// ---- Hit testing ----

std::optional<int> MapView::nearest(const MapScene& scene, MapPoint to, MapSize size, MapInsets insets, double within)
{
    const MapFrame frame = scene.frame(size, insets);
    if (frame.radius <= 0) return std::nullopt;
    setSpokes(frame);
    const auto& points = pointsFor(scene, frame);
    double best = within * within;
    std::optional<int> answer;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const double dx = points[i].x - to.x, dy = points[i].y - to.y;
        const double distance = dx * dx + dy * dy;
        if (distance < best) {
            best = distance;
            answer = static_cast<int>(i);
        }
    }
    return answer;
}

} // namespace talvix
