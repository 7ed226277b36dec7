/*
 * Reads path data from left to right and turns it into absolute commands. Tokenizer moves one
 * index over the text; Parser asks it for a command letter or a repeated argument set, and apply
 * reads the arguments and appends the result. The current point, the subpath's start and the last
 * control point carry over from command to command, so the order of updates matters. A failed read
 * is not undone: it ends the parse, and what was appended before it is returned.
 */
#include "TalvixCore/Foundation/Design/SVGPath.h"

#include <array>
#include <charconv>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>

#include <unicode/uchar.h>
#include <unicode/utf8.h>

namespace talvix::SVGPath {
namespace {

struct Point {
    double x = 0, y = 0;
    Point operator+(Point other) const { return {x + other.x, y + other.y}; }
    bool operator==(const Point&) const = default;
};

// The mirror image of `control` through `about`: (2, 3) about (5, 5) gives (8, 7).
Point reflect(Point control, Point about)
{
    return {2 * about.x - control.x, 2 * about.y - control.y};
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The cursor over the path data. Carriage returns are deliberately no separator: they end the
// parse wherever a command or number is expected.
class Tokenizer {
public:
    // Only a view is kept, so the text has to outlive the tokenizer.
    explicit Tokenizer(std::string_view text) : text_(text) {}

    bool atEnd() const { return index_ >= text_.size(); }
    char peek() const { return text_[index_]; }
    void take() { ++index_; }

    void skip()
    {
        while (!atEnd()) {
            const char c = peek();
            if (c != ' ' && c != ',' && c != '\n' && c != '\t') return;
            take();
        }
    }

    // Steps over separators and judges the next character alone. A lone "-" passes here and then
    // fails in number.
    bool hasNumber()
    {
        skip();
        if (atEnd()) return false;
        const char c = peek();
        return isDigit(c) || c == '-' || c == '+' || c == '.';
    }

    // Takes the longest run that can be one number, so no separator is needed where a second sign
    // or dot begins the next: "10-5" reads as 10 and -5, "1.5.5" as 1.5 and .5.
    std::optional<double> number()
    {
        skip();
        const std::size_t start = index_;
        bool convertible = true;
        if (!atEnd() && (peek() == '-' || peek() == '+')) take();
        bool seenDot = false;
        bool seenExponent = false;
        while (!atEnd()) {
            const char c = peek();
            if (isDigit(c)) {
                take();
            } else if (c == '.' && !seenDot && !seenExponent) {
                seenDot = true;
                take();
            } else if ((c == 'e' || c == 'E') && !seenExponent) {
                seenExponent = true;
                take();
                if (!atEnd() && (peek() == '-' || peek() == '+')) take();
            } else if (static_cast<unsigned char>(c) >= 0x80 && takeForeignNumeral()) {
                // Digits of other scripts belong to the number but do not convert.
                convertible = false;
            } else {
                break;
            }
        }
        if (index_ == start) return std::nullopt;
        if (!convertible) return std::nullopt;
        std::string_view taken = text_.substr(start, index_ - start);
        // from_chars reads a leading minus but refuses a plus.
        if (taken.front() == '+') taken.remove_prefix(1);
        double value = 0;
        const auto [end, error] = std::from_chars(taken.data(), taken.data() + taken.size(), value);
        // A partial conversion ("1e", "-", ".") or one out of range is no number.
        if (error != std::errc() || end != taken.data() + taken.size() || !std::isfinite(value)) return std::nullopt;
        return value;
    }

    template <std::size_t N> std::optional<std::array<double, N>> numbers()
    {
        std::array<double, N> values{};
        for (auto& value : values) {
            const auto read = number();
            if (!read) return std::nullopt;
            value = *read;
        }
        return values;
    }

    // Takes one character and not a number, because arc flags may be written without separators:
    // in "0110 10" the flags are 0 and 1 and the end point is (10, 10).
    std::optional<bool> flag()
    {
        skip();
        if (atEnd()) return std::nullopt;
        const char c = peek();
        if (c != '0' && c != '1') return std::nullopt;
        take();
        return c == '1';
    }

private:
    bool takeForeignNumeral()
    {
        std::int32_t offset = static_cast<std::int32_t>(index_);
        UChar32 codePoint = 0;
        // U8_NEXT advances the local offset and gives a negative code point for malformed UTF-8;
        // the index moves only once a numeral is confirmed.
        U8_NEXT(text_.data(), offset, static_cast<std::int32_t>(text_.size()), codePoint);
        if (codePoint < 0 || u_getIntPropertyValue(codePoint, UCHAR_NUMERIC_TYPE) == U_NT_NONE) return false;
        index_ = static_cast<std::size_t>(offset);
        return true;
    }

    std::string_view text_;
    std::size_t index_ = 0;
};

class Parser {
public:
    explicit Parser(std::string_view text) : tokens_(text) {}

    std::vector<Command> run()
    {
        while (true) {
            tokens_.skip();
            char command = 0;
            if (!tokens_.atEnd() && isCommandLetter(tokens_.peek())) {
                command = tokens_.peek();
                tokens_.take();
            } else if (tokens_.hasNumber() && previous_ != 'Z' && previous_ != 'z') {
                command = previous_;
            } else {
                // The end, a stray character, or numbers after a close (which would repeat the
                // close without consuming anything).
                break;
            }
            if (!apply(command)) break;
        }
        // The result is moved out, so a parser serves one run.
        return std::move(result_);
    }

private:
    // The letters e and E belong to exponents and do not start a command; other unknown letters
    // pass here and are refused by apply.
    static bool isCommandLetter(char c)
    {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        return letter && c != 'e' && c != 'E';
    }

    static char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

    void clearControls()
    {
        lastCubic_.reset();
        lastQuad_.reset();
    }

    // False stops the parse: the command was unknown or could not read all its numbers.
    bool apply(char command)
    {
        const bool relative = command >= 'a' && command <= 'z';
        // Added to the coordinates read; the origin leaves absolute ones as they are. Taken before
        // the command moves the current point, so all pairs of one curve count from its start.
        const Point base = relative ? current_ : Point{};
        switch (upper(command)) {
        case 'M': {
            const auto n = tokens_.numbers<2>();
            if (!n) return false;
            current_ = start_ = base + Point{(*n)[0], (*n)[1]};
            result_.push_back(Move{current_.x, current_.y});
            clearControls();
            // Further pairs after a move are lines: "M0 0 10 0" gives a move to (0, 0) and a line
            // to (10, 0). Returning here keeps `previous_` from being set back to M.
            previous_ = relative ? 'l' : 'L';
            return true;
        }
        case 'L': {
            const auto n = tokens_.numbers<2>();
            if (!n) return false;
            lineTo(base + Point{(*n)[0], (*n)[1]});
            break;
        }
        case 'H': {
            const auto n = tokens_.numbers<1>();
            if (!n) return false;
            lineTo({base.x + (*n)[0], current_.y});
            break;
        }
        case 'V': {
            const auto n = tokens_.numbers<1>();
            if (!n) return false;
            lineTo({current_.x, base.y + (*n)[0]});
            break;
        }
        case 'C': {
            const auto n = tokens_.numbers<6>();
            if (!n) return false;
            cubicTo(base + Point{(*n)[0], (*n)[1]}, base + Point{(*n)[2], (*n)[3]}, base + Point{(*n)[4], (*n)[5]});
            break;
        }
        case 'S': {
            const auto n = tokens_.numbers<4>();
            if (!n) return false;
            // Only a cubic just before gives a control point to mirror; otherwise the first
            // control is the current point.
            const Point first = lastCubic_ ? reflect(*lastCubic_, current_) : current_;
            cubicTo(first, base + Point{(*n)[0], (*n)[1]}, base + Point{(*n)[2], (*n)[3]});
            break;
        }
        case 'Q': {
            const auto n = tokens_.numbers<4>();
            if (!n) return false;
            quadTo(base + Point{(*n)[0], (*n)[1]}, base + Point{(*n)[2], (*n)[3]});
            break;
        }
        case 'T': {
            const auto n = tokens_.numbers<2>();
            if (!n) return false;
            // quadTo stores this derived control, so a chain of T commands keeps mirroring: after
            // "Q5 5 10 0", "T20 0" gets the control (15, -5).
            const Point control = lastQuad_ ? reflect(*lastQuad_, current_) : current_;
            quadTo(control, base + Point{(*n)[0], (*n)[1]});
            break;
        }
        case 'A': {
            // Two radii and the rotation in degrees; in a relative arc only the end point is
            // relative.
            const auto radii = tokens_.numbers<3>();
            if (!radii) return false;
            const auto largeArc = tokens_.flag();
            if (!largeArc) return false;
            const auto sweep = tokens_.flag();
            if (!sweep) return false;
            const auto end = tokens_.numbers<2>();
            if (!end) return false;
            arcTo((*radii)[0], (*radii)[1], (*radii)[2], *largeArc, *sweep, base + Point{(*end)[0], (*end)[1]});
            break;
        }
        case 'Z':
            result_.push_back(Close{});
            // A relative command after the close counts from the subpath's start.
            current_ = start_;
            clearControls();
            break;
        default:
            return false;
        }
        previous_ = command;
        return true;
    }

    void lineTo(Point to)
    {
        result_.push_back(Line{to.x, to.y});
        current_ = to;
        clearControls();
    }

    void cubicTo(Point first, Point second, Point end)
    {
        result_.push_back(Cubic{first.x, first.y, second.x, second.y, end.x, end.y});
        // At most one of the two stored controls is set, so S does not mirror a quadratic's
        // control nor T a cubic's.
        lastCubic_ = second;
        lastQuad_.reset();
        current_ = end;
    }

    void quadTo(Point control, Point end)
    {
        result_.push_back(Quad{control.x, control.y, end.x, end.y});
        lastQuad_ = control;
        lastCubic_.reset();
        current_ = end;
    }

    // Endpoint arc to centre form, then at most quarter-turn cubic segments.
    void arcTo(double rx, double ry, double rotationDegrees, bool largeArc, bool sweep, Point end)
    {
        const Point from = current_;
        // A zero radius would be divided by below, and equal end points leave the centre
        // undetermined.
        if (rx == 0 || ry == 0 || from == end) {
            lineTo(end);
            return;
        }
        rx = std::abs(rx);
        ry = std::abs(ry);
        const double phi = rotationDegrees * std::numbers::pi / 180;
        const double cosPhi = std::cos(phi);
        const double sinPhi = std::sin(phi);
        const double dx = (from.x - end.x) / 2;
        const double dy = (from.y - end.y) / 2;
        // Half the chord, turned into the ellipse's own axes.
        const double x1p = cosPhi * dx + sinPhi * dy;
        const double y1p = -sinPhi * dx + cosPhi * dy;

        // Above 1 the radii are too small to span the chord, and both grow by the root of this
        // value: radii of 1 with end points 4 apart give 4, so they become 2.
        const double lambda = (x1p * x1p) / (rx * rx) + (y1p * y1p) / (ry * ry);
        if (lambda > 1) {
            rx *= std::sqrt(lambda);
            ry *= std::sqrt(lambda);
        }
        const double rx2 = rx * rx;
        const double ry2 = ry * ry;
        const double numerator = rx2 * ry2 - rx2 * y1p * y1p - ry2 * x1p * x1p;
        const double denominator = rx2 * y1p * y1p + ry2 * x1p * x1p;
        // Rounding can push the numerator just below zero when the radii only just reach, hence
        // the floor.
        double c = std::sqrt(std::max(0.0, numerator / denominator));
        // Two ellipses fit the end points; the sign picks the centre that matches the flags.
        if (largeArc == sweep) c = -c;
        const double cxp = c * rx * y1p / ry;
        const double cyp = -c * ry * x1p / rx;
        const double cx = cosPhi * cxp - sinPhi * cyp + (from.x + end.x) / 2;
        const double cy = sinPhi * cxp + cosPhi * cyp + (from.y + end.y) / 2;

        const double ux = (x1p - cxp) / rx;
        const double uy = (y1p - cyp) / ry;
        const double vx = (-x1p - cxp) / rx;
        const double vy = (-y1p - cyp) / ry;
        // Signed angle from a to b, between -pi and pi.
        const auto angle = [](double ax, double ay, double bx, double by) {
            return std::atan2(ax * by - ay * bx, ax * bx + ay * by);
        };
        const double theta1 = angle(1, 0, ux, uy);
        double delta = angle(ux, uy, vx, vy);
        // Brings the angle's sign in line with the sweep: -pi/2 with the flag set becomes 3pi/2.
        if (sweep && delta < 0) delta += 2 * std::numbers::pi;
        if (!sweep && delta > 0) delta -= 2 * std::numbers::pi;

        const double segments = std::max(1.0, std::ceil(std::abs(delta) / (std::numbers::pi / 2)));
        // Extreme inputs can turn the intermediates non-finite; a straight line is the safe answer.
        if (!std::isfinite(cx) || !std::isfinite(cy) || !std::isfinite(theta1) || !std::isfinite(delta) ||
            !std::isfinite(rx) || !std::isfinite(ry)) {
            lineTo(end);
            return;
        }
        // Converted only after the finite check, since casting a non-finite value to int is
        // undefined. A turn of 3pi/2 gives 3 segments.
        const int count = static_cast<int>(segments);
        const double step = delta / count;
        // Handle length as a share of the derivative; about 0.5523 for a quarter turn.
        const double k = 4.0 / 3.0 * std::tan(step / 4);
        const auto pointAt = [&](double t) {
            return Point{cx + rx * cosPhi * std::cos(t) - ry * sinPhi * std::sin(t),
                         cy + rx * sinPhi * std::cos(t) + ry * cosPhi * std::sin(t)};
        };
        const auto derivativeAt = [&](double t) {
            return Point{-rx * cosPhi * std::sin(t) - ry * sinPhi * std::cos(t),
                         -rx * sinPhi * std::sin(t) + ry * cosPhi * std::cos(t)};
        };
        for (int i = 0; i < count; ++i) {
            const double t0 = theta1 + i * step;
            const double t1 = t0 + step;
            const Point p0 = pointAt(t0);
            const Point d0 = derivativeAt(t0);
            const Point p1 = pointAt(t1);
            const Point d1 = derivativeAt(t1);
            result_.push_back(Cubic{p0.x + k * d0.x, p0.y + k * d0.y, p1.x - k * d1.x, p1.y - k * d1.y, p1.x, p1.y});
        }
        // The exact end point, so rounding does not accumulate along the path.
        current_ = end;
        clearControls();
    }

    Tokenizer tokens_;
    Point current_;
    Point start_;
    // Absolute control points for S and T, empty unless the last command drew that kind of curve.
    std::optional<Point> lastCubic_;
    std::optional<Point> lastQuad_;
    // Starting as M lets data that begins with numbers read as an absolute move.
    char previous_ = 'M';
    std::vector<Command> result_;
};

} // namespace

// Each call has its own parser, and the commands hold plain numbers, so nothing in the result
// refers to `data`.
std::vector<Command> parse(std::string_view data)
{
    return Parser(data).run();
}

} // namespace talvix::SVGPath
