#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <locale>
#include <string>
#include <vector>

namespace talvix {

// The geometry and texts of a ring chart of counts: one arc per slice with a count above 0, in
// list order clockwise from twelve o'clock, each shortened at both ends by a small gap when more
// than one slice shows, and each slice's share of the total as a whole percentage, the shares
// adding up to 100.
struct DonutFigures {
    // Where a slice's arc runs, in turns from twelve o'clock at full growth.
    struct Arc {
        std::size_t slice = 0;
        double from = 0;
        double to = 0;
        bool operator==(const Arc&) const = default;
    };

    std::int64_t total = 0;
    double gap = 0;
    // Only the slices that draw an arc: a share no larger than two gaps draws none.
    std::vector<Arc> arcs;
    // One per slice: "37%", or "—" when the total is below 1; together they make 100%.
    std::vector<std::string> shares;

    static DonutFigures of(const std::vector<std::int64_t>& counts);

    // An arc drawn at `progress` (0…1) of its growth.
    static Arc grown(const Arc& arc, double progress) { return {arc.slice, arc.from * progress, arc.to * progress}; }

    static constexpr double gapTurn = 0.006;
    // The legend lists this many slices; the ring draws them all.
    static constexpr std::size_t legendRows = 7;
    static double lineWidth(double size) { return 0.16 * size; }
    static double totalSize(double size) { return std::min(0.18 * size, 16.0); }
    // Whether the legend stands beside a ring `ring` wide in a chart `width` wide, `gap` apart,
    // rather than under it: only where its widest row, its longest word with the count and the
    // share beside it, fits there. A label takes a second line between its words, but a word cut
    // short ("Pote…" for "Potentially") says nothing.
    static bool legendBeside(double width, double ring, double gap, double widestRow)
    {
        return width - ring - gap >= widestRow;
    }
    // The caption under the total needs a ring of at least 80 points.
    static bool showsCaption(double size, const std::string& caption) { return !caption.empty() && size >= 80; }
    // The caption under a total of `total`, given in the plural ("links"): one of a thing is
    // "1 link", not "1 links".
    static std::string caption(const std::string& plural, std::int64_t total)
    {
        return total == 1 && plural.ends_with('s') ? plural.substr(0, plural.size() - 1) : plural;
    }

    bool operator==(const DonutFigures&) const = default;
};

} // namespace talvix
