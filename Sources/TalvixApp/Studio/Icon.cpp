/*
 * Turns a name into vector shapes and paints them at a requested place and size. A name maps to a
 * text key, the key finds a ready list of shapes, and these are scaled into the target square,
 * then filled or stroked. The shapes come from the two artwork tables, whose path text is parsed
 * when shapes() is first called; later calls only look the result up.
 */
#include "TalvixApp/Studio/Icon.h"

#include <algorithm>
#include <map>
#include <variant>

#include <QPainter>
#include <QPen>

#include "TalvixApp/Studio/IconArt.h"
#include "TalvixCore/Foundation/Design/SVGPath.h"

namespace talvix {
namespace {

using Name = Icon::Name;

// Entries must stand in the order of Icon::Name, because key() uses the enum value as an index:
// Name::back is 3 and reads the fourth entry. Icon::count must grow with the enum; a table left
// short still compiles, its tail filled with Name::add and an empty key. siteMap and sitemap
// differ only in case and are two separate icons.
constexpr std::array<std::pair<Name, std::string_view>, Icon::count> keys{{
    {Name::add, "Add01"},
    {Name::alert, "Alert02"},
    {Name::arrowDown, "ArrowDown01"},
    {Name::back, "ArrowLeft01"},
    {Name::forward, "ArrowRight01"},
    {Name::arrowUp, "ArrowUp01"},
    {Name::cancel, "Cancel01"},
    {Name::fit, "CenterFocus"},
    {Name::passed, "CheckmarkCircle02"},
    {Name::clock, "Clock01"},
    {Name::computer, "Computer"},
    {Name::copy, "Copy01"},
    {Name::csv, "Csv01"},
    {Name::flow, "DashboardSpeed02"},
    {Name::overview, "DashboardSquare02"},
    {Name::delete_, "Delete02"},
    {Name::download, "Download04"},
    {Name::eye, "Eye"},
    {Name::page, "File02"},
    {Name::importFile, "FileImport"},
    {Name::inspect, "FileSearch"},
    {Name::filter, "FilterHorizontal"},
    {Name::folder, "Folder01"},
    {Name::globe, "Globe02"},
    {Name::drive, "HardDrive"},
    {Name::heading, "Heading"},
    {Name::hourglass, "Hourglass"},
    {Name::siteMap, "HierarchyCircle01"},
    {Name::html, "HtmlFile01"},
    {Name::image, "Image01"},
    {Name::info, "InformationCircle"},
    {Name::laptop, "Laptop"},
    {Name::link, "Link02"},
    {Name::external, "LinkSquare02"},
    {Name::lock, "Lock"},
    {Name::minus, "MinusSign"},
    {Name::moon, "Moon02"},
    {Name::note, "Note01"},
    {Name::pause, "Pause"},
    {Name::resume, "PlayCircle"},
    {Name::plus, "PlusSign"},
    {Name::live, "Radar01"},
    {Name::refresh, "Refresh"},
    {Name::robot, "Robot01"},
    {Name::search, "Search01"},
    {Name::noResults, "SearchRemove"},
    {Name::settings, "Settings02"},
    {Name::export_, "Share03"},
    {Name::sliders, "SlidersHorizontal"},
    {Name::stop, "StopCircle"},
    {Name::sun, "Sun03"},
    {Name::tick, "Tick02"},
    {Name::offline, "WifiDisconnected01"},
    {Name::speed, "TxSpeed"},
    {Name::dashboard, "TxDashboard"},
    {Name::sitemap, "TxSitemap"},
    {Name::pages, "TxPages"},
    {Name::issues, "TxIssues"},
    {Name::images, "TxImages"},
    {Name::outbound, "TxOutbound"},
}};

// Coordinates are taken as absolute, so the relative, horizontal, vertical and arc forms in the
// artwork must leave the parser as one of the types tested here. The last branch closes the
// subpath for whatever type is not tested, so a new command type needs its own branch above it.
QPainterPath pathOf(std::string_view data)
{
    QPainterPath path;
    for (const SVGPath::Command& command : SVGPath::parse(data)) {
        std::visit(
            [&path](const auto& c) {
                using T = std::decay_t<decltype(c)>;
                if constexpr (std::is_same_v<T, SVGPath::Move>)
                    path.moveTo(c.x, c.y);
                else if constexpr (std::is_same_v<T, SVGPath::Line>)
                    path.lineTo(c.x, c.y);
                else if constexpr (std::is_same_v<T, SVGPath::Cubic>)
                    path.cubicTo(c.x1, c.y1, c.x2, c.y2, c.x, c.y);
                else if constexpr (std::is_same_v<T, SVGPath::Quad>)
                    path.quadTo(c.x1, c.y1, c.x, c.y);
                else
                    path.closeSubpath();
            },
            command);
    }
    return path;
}

using ShapeTable = std::map<std::string_view, std::vector<Icon::Shape>>;

void addShapes(ShapeTable& table, const std::map<std::string_view, std::vector<IconPart>>& art, bool evenOdd)
{
    for (const auto& [key, parts] : art) {
        std::vector<Icon::Shape> shapes;
        for (const IconPart& part : parts) {
            QPainterPath path = pathOf(part.d);
            path.setFillRule(evenOdd ? Qt::OddEvenFill : Qt::WindingFill);
            shapes.push_back({path, part.filled, evenOdd});
        }
        // A key already in the table is replaced, so glyph art, added second, would win over line
        // art under the same key.
        table[key] = std::move(shapes);
    }
}

const ShapeTable& shapeTable()
{
    static const ShapeTable table = [] {
        ShapeTable made;
        addShapes(made, lineIconArt(), false);
        addShapes(made, glyphIconArt(), true);
        return made;
    }();
    return table;
}

} // namespace

const std::array<Name, Icon::count>& Icon::allNames()
{
    static const std::array<Name, count> names = [] {
        std::array<Name, count> made{};
        for (std::size_t i = 0; i < count; ++i)
            made[i] = keys[i].first;
        return made;
    }();
    return names;
}

std::string_view Icon::key(Name name)
{
    return keys[static_cast<std::size_t>(name)].second;
}

std::optional<Name> Icon::fromKey(std::string_view key)
{
    const auto found = std::find_if(keys.begin(), keys.end(), [key](const auto& entry) { return entry.second == key; });
    if (found == keys.end()) return std::nullopt;
    return found->first;
}

const std::vector<Icon::Shape>& Icon::shapes(Name name)
{
    static const std::vector<Shape> none;
    const auto found = shapeTable().find(key(name));
    // A key with no artwork gives the shared empty list, which paint() treats as nothing to draw.
    return found == shapeTable().end() ? none : found->second;
}

double Icon::lineWidth(double size)
{
    // The floor takes over below size 16: 24 gives 1.5 and 16 gives 1.0, while 12 would give 0.75
    // and is raised to 1.0.
    return std::max(1.5 * size / 24, 1.0);
}

void Icon::paint(QPainter& painter, const QPointF& topLeft, const QColor& color) const
{
    paint(painter, name_, QRectF(topLeft, QSizeF(size_, size_)), color);
}

void Icon::paint(QPainter& painter, Name name, const QRectF& square, const QColor& color)
{
    const std::vector<Shape>& parts = shapes(name);
    if (parts.empty() || square.width() <= 0) return;
    // Only the width sets the scale, so a taller or shorter rectangle neither stretches nor
    // centres the icon.
    const double scale = square.width() / 24;
    QTransform transform;
    // QTransform applies the later call first, so a point is scaled and then moved: with a 48-wide
    // square at (10, 20), grid point (12, 12) becomes (24, 24) and lands on (34, 44). Swapping the
    // calls would scale the offset too.
    transform.translate(square.left(), square.top());
    transform.scale(scale, scale);
    QPen pen(color, lineWidth(square.width()), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    pen.setMiterLimit(10);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    for (const Shape& shape : parts) {
        // Scaling the path (not the painter) keeps the stroke width in points.
        const QPainterPath placed = transform.map(shape.path);
        if (shape.filled) {
            painter.fillPath(placed, color);
        } else {
            painter.strokePath(placed, pen);
        }
    }
    painter.restore();
}

} // namespace talvix
