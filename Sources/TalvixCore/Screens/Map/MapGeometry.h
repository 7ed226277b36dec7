#pragma once

namespace talvix {

// Points, sizes and insets of the map's drawing, in points.
struct MapPoint {
    double x = 0;
    double y = 0;
    bool operator==(const MapPoint&) const = default;
};

struct MapSize {
    double width = 0;
    double height = 0;
    bool operator==(const MapSize&) const = default;
};

struct MapInsets {
    double top = 0;
    double leading = 0;
    double bottom = 0;
    double trailing = 0;
    bool operator==(const MapInsets&) const = default;
};

// Where the map lies on a canvas for one drawing: its centre and radius.
struct MapFrame {
    double x = 0;
    double y = 0;
    double radius = 0;
    bool operator==(const MapFrame&) const = default;
};

} // namespace talvix
