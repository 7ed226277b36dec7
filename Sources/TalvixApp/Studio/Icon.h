#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include <QColor>
#include <QPainterPath>
#include <QRectF>

class QPainter;

namespace talvix {

// A named icon drawn from vector artwork on a 24 × 24 grid, at any size, in the colour of its
// surroundings (the icon has none of its own). Paints on any QPainter. `delete_` and `export_`
// carry a trailing underscore only because their words are C++ keywords; their keys are plain.
class Icon {
public:
    enum class Name {
        add,
        alert,
        arrowDown,
        back,
        forward,
        arrowUp,
        cancel,
        fit,
        passed,
        clock,
        computer,
        copy,
        csv,
        flow,
        overview,
        delete_,
        download,
        eye,
        page,
        importFile,
        inspect,
        filter,
        folder,
        globe,
        drive,
        heading,
        hourglass,
        siteMap,
        html,
        image,
        info,
        laptop,
        link,
        external,
        lock,
        minus,
        moon,
        note,
        pause,
        resume,
        plus,
        live,
        refresh,
        robot,
        search,
        noResults,
        settings,
        export_,
        sliders,
        stop,
        sun,
        tick,
        offline,
        speed,
        dashboard,
        sitemap,
        pages,
        issues,
        images,
        outbound,
    };
    static constexpr std::size_t count = 60;

    // One ready part of an icon, in grid units.
    struct Shape {
        QPainterPath path;
        bool filled = false;
        bool evenOdd = false;
    };

    Icon(Name name, double size) : name_(name), size_(size) {}

    Name name() const { return name_; }
    double size() const { return size_; }

    // Paints into the size × size square at `topLeft`.
    void paint(QPainter& painter, const QPointF& topLeft, const QColor& color) const;
    static void paint(QPainter& painter, Name name, const QRectF& square, const QColor& color);

    // Every name, in declaration order.
    static const std::array<Name, count>& allNames();
    // The key of a name in the artwork tables, and the name of a key (case-sensitive).
    static std::string_view key(Name name);
    static std::optional<Name> fromKey(std::string_view key);

    // The parsed parts of an icon (parsed once per process, on first use; safe from any thread).
    static const std::vector<Shape>& shapes(Name name);

    // 1.5 grid units at the drawn size, never thinner than one point.
    static double lineWidth(double size);

private:
    Name name_;
    double size_;
};

} // namespace talvix
