#pragma once

#include <string_view>
#include <variant>
#include <vector>

namespace talvix {

// Path data of an SVG `d` attribute reduced to absolute move, line, cubic, quadratic and close
// commands, so any path builder can replay it with five primitives. Relative commands, the H/V
// and smooth shorthands and elliptical arcs are resolved here.
namespace SVGPath {

struct Move {
    double x = 0, y = 0;
    bool operator==(const Move&) const = default;
};
struct Line {
    double x = 0, y = 0;
    bool operator==(const Line&) const = default;
};
struct Cubic {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x = 0, y = 0;
    bool operator==(const Cubic&) const = default;
};
struct Quad {
    double x1 = 0, y1 = 0, x = 0, y = 0;
    bool operator==(const Quad&) const = default;
};
struct Close {
    bool operator==(const Close&) const = default;
};

using Command = std::variant<Move, Line, Cubic, Quad, Close>;

// Never fails: malformed data ends the parse at the first command that cannot be completed, and
// the result holds every complete command before it. Pure; safe from any thread.
std::vector<Command> parse(std::string_view data);

} // namespace SVGPath
} // namespace talvix
