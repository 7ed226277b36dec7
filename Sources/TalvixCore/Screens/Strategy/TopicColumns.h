#pragma once

// Where the topic list's columns sit in a row: the topic's name, the pages (a bar and its count),
// the median words and the last 90 days. With room to spare the figure columns have their full
// widths (150, 92 and 84) and the name takes the rest. In a narrower row, as beside the topic's
// detail in the default window, the name keeps room of its own, since a row without its name
// says nothing: the count's spare room gives way first, then the bar, then each figure column
// down to what its heading and figures need. Pure.
namespace talvix::topicstab {

struct Span {
    double left = 0;
    double width = 0;
    double right() const { return left + width; }
    bool operator==(const Span&) const = default;
};

struct TopicColumns {
    Span name;
    // The pages column, where its heading starts; the bar and the count lie in it.
    Span pages;
    Span bar;
    Span count;
    Span median;
    Span recent;
    bool operator==(const TopicColumns&) const = default;
};

// What the figure columns must hold whole: the widest page count, and for each of the other
// columns the wider of its heading and its widest figure (numbers are never cut).
struct TopicColumnNeeds {
    double pagesHeading = 0;
    double count = 0;
    double median = 0;
    double recent = 0;
};

// The room the name keeps before the figure columns give way.
inline constexpr double topicNameRoom = 150;
// The narrowest bar still read as a share.
inline constexpr double narrowestBar = 24;

// The columns of a row `width` wide, inside its 8-point padding.
TopicColumns topicColumns(double width, const TopicColumnNeeds& needs);

} // namespace talvix::topicstab
