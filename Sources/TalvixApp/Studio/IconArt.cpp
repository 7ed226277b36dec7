/*
 * Holds the artwork of the icons as path text on a 24 × 24 grid, in two maps from key to parts.
 * The parts of the first map are all stroked lines, those of the second all filled silhouettes.
 * Each map is built on the first call of its function, and the same object is returned after that.
 * Icon.cpp parses both into its own table of shapes and finds them by key, so a key must match its
 * table there letter for letter, or that icon draws nothing.
 */
#include "TalvixApp/Studio/IconArt.h"

namespace talvix {
namespace {

// Starts at the top (12, 3), runs half a turn to (12, 21) and another half back, giving radius 9
// around (12, 12). Two arcs are needed because an SVG arc that ends where it starts draws nothing.
// The smaller circles below follow the same pattern, with a step of twice their radius.
constexpr std::string_view circle = "M12 3a9 9 0 1 0 0 18a9 9 0 1 0 0-18Z";
// A page from x 5 to 19 and y 3 to 21 with its top right corner cut: the right side stops at (19,
// 8) and Z draws the slanted edge back to (14, 3). FileImport and FileSearch need a gap in the
// outline and HtmlFile01 adds the fold to it, so these spell out their own version and do not
// follow a change made here.
constexpr std::string_view document = "M14 3H7a2 2 0 0 0-2 2v14a2 2 0 0 0 2 2h10a2 2 0 0 0 2-2V8Z";
// Goes from (14, 3) down to (14, 8) and across to (19, 8), so it meets both ends of the cut corner
// of the page outline. If one moves, the other must follow.
constexpr std::string_view fold = "M14 3v5h5";

// The part is drawn with the round-capped pen of Icon::paint, so its coordinates are the middle of
// the line. At 1.5 units wide the ink reaches 0.75 units beyond them, and further at sizes below
// 16, where the line is held at one point.
IconPart stroke(std::string_view d)
{
    return {d, false};
}
// The part is filled with no outline, so its coordinates are the edge of the ink and thin bars
// shrink with the icon. A bar 1.8 units wide is 0.9 points at size 12, where a stroked line would
// still be one point.
IconPart fill(std::string_view d)
{
    return {d, true};
}

} // namespace

const std::map<std::string_view, std::vector<IconPart>>& lineIconArt()
{
    // Long paths are split into adjacent literals, which are joined with nothing between them.
    // Where a split falls between two numbers, the space before the closing quote is part of the
    // data: in Settings02, 10.19 and 21.09 would otherwise run together and change the outline.
    // The order of entries is free, since the map sorts its keys, but each key may appear only
    // once, as the map keeps a single entry for it.
    static const std::map<std::string_view, std::vector<IconPart>> art{
        {"Add01", {stroke("M12 4v16"), stroke("M4 12h16")}},
        {"Alert02",
         {stroke("M10.3 4.2 2.6 17.5A2 2 0 0 0 4.3 20.5h15.4a2 2 0 0 0 1.7-3L13.7 4.2a2 2 0 0 0-3.4 0Z"),
          stroke("M12 9.5v4"), stroke("M12 16.8v.2")}},
        {"ArrowDown01", {stroke("M6 9l6 6 6-6")}},
        {"ArrowLeft01", {stroke("M15 6l-6 6 6 6")}},
        {"ArrowRight01", {stroke("M9 6l6 6-6 6")}},
        {"ArrowUp01", {stroke("M18 15l-6-6-6 6")}},
        {"Cancel01", {stroke("M18 6 6 18M6 6l12 12")}},
        {"CenterFocus",
         {stroke("M4 8V6a2 2 0 0 1 2-2h2M16 4h2a2 2 0 0 1 2 2v2M20 16v2a2 2 0 0 1-2 2h-2M8 20H6a2 2 0 0 1-2-2v-2"),
          stroke("M12 10a2 2 0 1 0 0 4a2 2 0 1 0 0-4Z")}},
        {"CheckmarkCircle02", {stroke(circle), stroke("M8 12.5l2.5 2.5L16 9.5")}},
        {"Clock01", {stroke(circle), stroke("M12 7.5V12l3 2")}},
        {"Computer",
         {stroke(
              "M4 4.5h16a1.5 1.5 0 0 1 1.5 1.5v9a1.5 1.5 0 0 1-1.5 1.5H4A1.5 1.5 0 0 1 2.5 15V6A1.5 1.5 0 0 1 4 4.5Z"),
          stroke("M12 16.5v3.5M8 20h8")}},
        {"Copy01",
         {stroke(
              "M9 8.5h9a1.5 1.5 0 0 1 1.5 1.5v9a1.5 1.5 0 0 1-1.5 1.5H9A1.5 1.5 0 0 1 7.5 19v-9A1.5 1.5 0 0 1 9 8.5Z"),
          stroke("M15.5 8.5V5a1.5 1.5 0 0 0-1.5-1.5H5A1.5 1.5 0 0 0 3.5 5v9A1.5 1.5 0 0 0 5 15.5h2.5")}},
        {"Csv01", {stroke(document), stroke(fold), stroke("M8.5 12.5h7M8.5 16h7M12 11v6.5")}},
        {"DashboardSpeed02",
         {stroke("M4.2 17.5A9 9 0 1 1 19.8 17.5"), stroke("M12 13l3.5-3.5"),
          stroke("M12 11.7a1.3 1.3 0 1 0 0 2.6a1.3 1.3 0 1 0 0-2.6Z")}},
        {"DashboardSquare02",
         {stroke(
              "M5.5 4h3A1.5 1.5 0 0 1 10 5.5v5A1.5 1.5 0 0 1 8.5 12h-3A1.5 1.5 0 0 1 4 10.5v-5A1.5 1.5 0 0 1 5.5 4Z"),
          stroke("M5.5 15h3a1.5 1.5 0 0 1 1.5 1.5v2A1.5 1.5 0 0 1 8.5 20h-3A1.5 1.5 0 0 1 4 18.5v-2A1.5 1.5 0 0 1 5.5 "
                 "15Z"),
          stroke(
              "M15.5 4h3A1.5 1.5 0 0 1 20 5.5v2A1.5 1.5 0 0 1 18.5 9h-3A1.5 1.5 0 0 1 14 7.5v-2A1.5 1.5 0 0 1 15.5 4Z"),
          stroke("M15.5 12h3a1.5 1.5 0 0 1 1.5 1.5v5a1.5 1.5 0 0 1-1.5 1.5h-3a1.5 1.5 0 0 1-1.5-1.5v-5a1.5 1.5 0 0 1 "
                 "1.5-1.5Z")}},
        {"Delete02",
         {stroke("M4 6.5h16"), stroke("M9 6.5V5a1.5 1.5 0 0 1 1.5-1.5h3A1.5 1.5 0 0 1 15 5v1.5"),
          stroke("M6 6.5l.8 12.2a2 2 0 0 0 2 1.8h6.4a2 2 0 0 0 2-1.8L18 6.5"), stroke("M10 10.5v6M14 10.5v6")}},
        {"Download04",
         {stroke("M12 4v11M7.5 10.5 12 15l4.5-4.5"),
          stroke("M4 15.5v2A2.5 2.5 0 0 0 6.5 20h11a2.5 2.5 0 0 0 2.5-2.5v-2")}},
        {"Eye",
         {stroke("M2.5 12C4.5 7.5 8 5 12 5s7.5 2.5 9.5 7c-2 4.5-5.5 7-9.5 7s-7.5-2.5-9.5-7Z"),
          stroke("M12 9a3 3 0 1 0 0 6a3 3 0 1 0 0-6Z")}},
        {"File02", {stroke(document), stroke(fold), stroke("M9 13h6M9 17h4")}},
        {"FileImport",
         {stroke("M19 12V8l-5-5H7a2 2 0 0 0-2 2v14a2 2 0 0 0 2 2h5"), stroke(fold),
          stroke("M21 17.5h-7m2.5-2.5-2.5 2.5 2.5 2.5")}},
        {"FileSearch",
         {stroke("M19 10V8l-5-5H7a2 2 0 0 0-2 2v14a2 2 0 0 0 2 2h3"), stroke(fold),
          stroke("M16 12.5a3 3 0 1 0 0 6a3 3 0 1 0 0-6ZM18.2 17.7 20.5 20")}},
        {"FilterHorizontal", {stroke("M4 7h16"), stroke("M7 12h10"), stroke("M10 17h4")}},
        {"Folder01",
         {stroke("M3.5 7.5V6a2 2 0 0 1 2-2h3.6a2 2 0 0 1 1.6.8L12 7h6.5a2 2 0 0 1 2 2v9a2 2 0 0 1-2 2h-13a2 2 0 0 "
                 "1-2-2Z")}},
        {"Globe02",
         {stroke(circle), stroke("M12 3c-2.5 2.5-3.8 5.5-3.8 9s1.3 6.5 3.8 9c2.5-2.5 3.8-5.5 3.8-9S14.5 5.5 12 3Z"),
          stroke("M3 12h18"), stroke("M4.5 7.5h15M4.5 16.5h15")}},
        {"HardDrive",
         {stroke("M3.5 13.5 6 6a2 2 0 0 1 1.9-1.5h8.2A2 2 0 0 1 18 6l2.5 7.5"),
          stroke("M3.5 13.5h17v4a2 2 0 0 1-2 2h-13a2 2 0 0 1-2-2Z"), stroke("M16 16.5h.1M13 16.5h.1")}},
        {"Heading", {stroke("M6 4v16"), stroke("M18 4v16"), stroke("M6 12h12")}},
        {"HierarchyCircle01",
         {stroke("M12 3a2.5 2.5 0 1 0 0 5a2.5 2.5 0 1 0 0-5Z"), stroke("M5.5 16a2.5 2.5 0 1 0 0 5a2.5 2.5 0 1 0 0-5Z"),
          stroke("M18.5 16a2.5 2.5 0 1 0 0 5a2.5 2.5 0 1 0 0-5Z"),
          stroke("M12 8v4M5.5 16v-2a2 2 0 0 1 2-2h9a2 2 0 0 1 2 2v2")}},
        {"HtmlFile01",
         {stroke("M14 3H7a2 2 0 0 0-2 2v14a2 2 0 0 0 2 2h10a2 2 0 0 0 2-2V8l-5-5v5h5"),
          stroke("M9.5 11.5 7.5 14l2 2.5M14.5 11.5l2 2.5-2 2.5")}},
        {"Image01",
         {stroke("M5.5 4h13A1.5 1.5 0 0 1 20 5.5v13a1.5 1.5 0 0 1-1.5 1.5h-13A1.5 1.5 0 0 1 4 18.5v-13A1.5 1.5 0 0 1 "
                 "5.5 4Z"),
          stroke("M9 7.5a1.5 1.5 0 1 0 0 3a1.5 1.5 0 1 0 0-3Z"), stroke("M4 16l4.5-4.5 4 4 2.5-2.5 5 5")}},
        {"InformationCircle", {stroke(circle), stroke("M12 11v5.5"), stroke("M12 7.8v.2")}},
        {"Laptop",
         {stroke("M5 5.5h14a1 1 0 0 1 1 1V16H4V6.5a1 1 0 0 1 1-1Z"),
          stroke("M2.5 16h19v1a2 2 0 0 1-2 2h-15a2 2 0 0 1-2-2Z")}},
        {"Hourglass",
         {stroke("M5.5 3.5h13M5.5 20.5h13"), stroke("M7.5 3.5V6c0 2 1.5 3.5 4.5 6c3-2.5 4.5-4 4.5-6V3.5"),
          stroke("M7.5 20.5V18c0-2 1.5-3.5 4.5-6c3 2.5 4.5 4 4.5 6v2.5"), stroke("M10 18.2h4")}},
        {"Link02",
         {stroke("M10 14a4.2 4.2 0 0 0 6 0l3-3a4.24 4.24 0 0 0-6-6l-1 1"),
          stroke("M14 10a4.2 4.2 0 0 0-6 0l-3 3a4.24 4.24 0 0 0 6 6l1-1")}},
        {"LinkSquare02",
         {stroke("M11 4.5H7A2.5 2.5 0 0 0 4.5 7v10A2.5 2.5 0 0 0 7 19.5h10a2.5 2.5 0 0 0 2.5-2.5v-4"),
          stroke("M14 4.5h5.5V10M19.5 4.5 11 13")}},
        {"Lock",
         {stroke("M6.5 10.5h11a2 2 0 0 1 2 2v6a2 2 0 0 1-2 2h-11a2 2 0 0 1-2-2v-6a2 2 0 0 1 2-2Z"),
          stroke("M8 10.5v-3a4 4 0 0 1 8 0v3")}},
        {"MinusSign", {stroke("M5 12h14")}},
        {"Moon02", {stroke("M20.5 14.5A8.5 8.5 0 1 1 9.5 3.5a7 7 0 0 0 11 11Z")}},
        {"Note01",
         {stroke("M6 4h12a1.5 1.5 0 0 1 1.5 1.5v13A1.5 1.5 0 0 1 18 20H6a1.5 1.5 0 0 1-1.5-1.5v-13A1.5 1.5 0 0 1 6 4Z"),
          stroke("M8.5 9h7"), stroke("M8.5 13h7M8.5 17h4")}},
        {"Pause", {stroke("M8.5 5v14"), stroke("M15.5 5v14")}},
        {"PlayCircle",
         {stroke(circle), stroke("M10 8.8v6.4a.6.6 0 0 0 .9.5l5.1-3.2a.6.6 0 0 0 0-1l-5.1-3.2a.6.6 0 0 0-.9.5Z")}},
        {"PlusSign", {stroke("M12 5v14M5 12h14")}},
        {"Radar01", {stroke("M21 12a9 9 0 1 1-9-9M16 12a4 4 0 1 1-4-4"), stroke("M12 12l6.4-6.4")}},
        {"Refresh", {stroke("M20 11a8 8 0 0 0-14.9-3.5M4 13a8 8 0 0 0 14.9 3.5M20 4.5V9h-4.5M4 19.5V15h4.5")}},
        {"Robot01",
         {stroke("M7 8h10a3 3 0 0 1 3 3v6a3 3 0 0 1-3 3H7a3 3 0 0 1-3-3v-6a3 3 0 0 1 3-3Z"), stroke("M12 8V4.5"),
          stroke("M9 13v1M15 13v1"), stroke("M10 17h4"), stroke("M4 13.5H2.5M21.5 13.5H20")}},
        {"Search01", {stroke("M11 4a7 7 0 1 0 0 14a7 7 0 1 0 0-14Z"), stroke("M16 16l4.5 4.5")}},
        {"SearchRemove",
         {stroke("M11 4a7 7 0 1 0 0 14a7 7 0 1 0 0-14Z"), stroke("M16 16l4.5 4.5"), stroke("M9 9l4 4M13 9l-4 4")}},
        {"Settings02",
         {stroke("M10.19 5.24 10.56 2.91H13.44L13.81 5.24 15.5 5.94 17.41 4.56 19.44 6.59 18.06 8.5 18.76 10.19 "
                 "21.09 10.56V13.44L18.76 13.81 18.06 15.5 19.44 17.41 17.41 19.44 15.5 18.06 13.81 18.76 13.44 "
                 "21.09H10.56L10.19 18.76 8.5 18.06 6.59 19.44 4.56 17.41 5.94 15.5 5.24 13.81 2.91 13.44V10.56L5.24 "
                 "10.19 5.94 8.5 4.56 6.59 6.59 4.56 8.5 5.94Z"),
          stroke("M12 9a3 3 0 1 0 0 6a3 3 0 1 0 0-6Z")}},
        {"Share03",
         {stroke("M12 14V3.5M8 7.5l4-4 4 4"),
          stroke("M8 10.5H6.5a2 2 0 0 0-2 2V19a2 2 0 0 0 2 2h11a2 2 0 0 0 2-2v-6.5a2 2 0 0 0-2-2H16")}},
        {"SlidersHorizontal",
         {stroke("M3 6h10"), stroke("M17 6h4"), stroke("M15 4a2 2 0 1 0 0 4a2 2 0 1 0 0-4Z"), stroke("M3 12h3"),
          stroke("M10 12h11"), stroke("M8 10a2 2 0 1 0 0 4a2 2 0 1 0 0-4Z"), stroke("M3 18h8"), stroke("M15 18h6"),
          stroke("M13 16a2 2 0 1 0 0 4a2 2 0 1 0 0-4Z")}},
        {"StopCircle",
         {stroke(circle),
          stroke("M9.5 9h5a.5.5 0 0 1 .5.5v5a.5.5 0 0 1-.5.5h-5a.5.5 0 0 1-.5-.5v-5a.5.5 0 0 1 .5-.5Z")}},
        {"Sun03",
         {stroke("M12 8a4 4 0 1 0 0 8a4 4 0 1 0 0-8Z"),
          stroke("M12 2.5V4M12 20v1.5M2.5 12H4M20 12h1.5M5.3 5.3l1 1M17.7 17.7l1 1M5.3 18.7l1-1M17.7 6.3l1-1")}},
        {"Tick02", {stroke("M5 12.5l4.5 4.5L19 7.5")}},
        {"WifiDisconnected01",
         {stroke("M2.5 9a14 14 0 0 1 19 0"), stroke("M5.5 12.5a9.5 9.5 0 0 1 13 0"),
          stroke("M9 16a4.5 4.5 0 0 1 6 0M12 19.5h.1"), stroke("M3 3l18 18")}},
    };
    return art;
}

// Each icon is a single part, because the even-odd rule makes holes only between subpaths of one
// path. Split into several parts, the exclamation mark of TxIssues would be painted in the colour
// of the triangle and vanish. Pieces meant to be solid must not overlap for the same reason: in
// TxSitemap the connector starts at y 8, where the top box ends, and stops at y 16, where the
// lower boxes begin.
const std::map<std::string_view, std::vector<IconPart>>& glyphIconArt()
{
    // A point is painted when an odd number of nested outlines encloses it. In TxImages, (4, 12)
    // is inside the outer rectangle alone and is painted, which gives a frame 1.8 units wide; (6,
    // 6) is also inside the inner rectangle, so the count is two and it stays empty; (9, 9), the
    // centre of the small circle, is inside three and is painted again.
    static const std::map<std::string_view, std::vector<IconPart>> art{
        {"TxSpeed",
         {fill("M12 3a9 9 0 1 0 0 18a9 9 0 1 0 0-18ZM10.76 11.99 16.5 7.5 13.24 14.01A1.6 1.6 0 0 1 10.76 11.99Z")}},
        {"TxDashboard",
         {fill("M5 3h4a2 2 0 0 1 2 2v6a2 2 0 0 1-2 2H5a2 2 0 0 1-2-2V5a2 2 0 0 1 2-2Z"
               "M15 3h4a2 2 0 0 1 2 2v2a2 2 0 0 1-2 2h-4a2 2 0 0 1-2-2V5a2 2 0 0 1 2-2Z"
               "M5 15h4a2 2 0 0 1 2 2v2a2 2 0 0 1-2 2H5a2 2 0 0 1-2-2v-2a2 2 0 0 1 2-2Z"
               "M15 11h4a2 2 0 0 1 2 2v6a2 2 0 0 1-2 2h-4a2 2 0 0 1-2-2v-6a2 2 0 0 1 2-2Z")}},
        {"TxSitemap",
         {fill("M10.2 3h3.6A1.2 1.2 0 0 1 15 4.2v2.6A1.2 1.2 0 0 1 13.8 8h-3.6A1.2 1.2 0 0 1 9 6.8V4.2A1.2 1.2 0 0 1 "
               "10.2 3Z"
               "M11.25 8h1.5v3.25h7V16h-1.5v-3.25h-5.5V16h-1.5v-3.25h-5.5V16h-1.5v-4.75h7Z"
               "M3.7 16h2.6a1.2 1.2 0 0 1 1.2 1.2v2.6A1.2 1.2 0 0 1 6.3 21H3.7a1.2 1.2 0 0 1-1.2-1.2v-2.6A1.2 1.2 0 0 "
               "1 3.7 16Z"
               "M10.7 16h2.6a1.2 1.2 0 0 1 1.2 1.2v2.6a1.2 1.2 0 0 1-1.2 1.2h-2.6a1.2 1.2 0 0 1-1.2-1.2v-2.6a1.2 1.2 0 "
               "0 1 1.2-1.2Z"
               "M17.7 16h2.6a1.2 1.2 0 0 1 1.2 1.2v2.6a1.2 1.2 0 0 1-1.2 1.2h-2.6a1.2 1.2 0 0 1-1.2-1.2v-2.6a1.2 1.2 0 "
               "0 1 1.2-1.2Z")}},
        {"TxPages",
         {fill("M5 2.5h9.5V4H5.5v14H4V3.5a1 1 0 0 1 1-1Z"
               "M9 5h6.5L19 8.5V19a2 2 0 0 1-2 2H9a2 2 0 0 1-2-2V7a2 2 0 0 1 2-2Z"
               "M10.75 11a.75.75 0 0 0 0 1.5h4.5a.75.75 0 0 0 0-1.5Z"
               "M10.75 14.5a.75.75 0 0 0 0 1.5h4.5a.75.75 0 0 0 0-1.5Z"
               "M10.75 18a.75.75 0 0 0 0 1.5h2.5a.75.75 0 0 0 0-1.5Z")}},
        {"TxIssues",
         {fill("M10.3 3.6 2.4 17.3A2 2 0 0 0 4.1 20.3h15.8a2 2 0 0 0 1.7-3L13.7 3.6a2 2 0 0 0-3.4 0Z"
               "M12 8.6a.9.9 0 0 0-.9.9v4.6a.9.9 0 0 0 1.8 0V9.5a.9.9 0 0 0-.9-.9Z"
               "M12 15.7a1.1 1.1 0 1 0 0 2.2a1.1 1.1 0 1 0 0-2.2Z")}},
        {"TxImages",
         {fill(
             "M5.5 4h13A2.5 2.5 0 0 1 21 6.5v11a2.5 2.5 0 0 1-2.5 2.5h-13A2.5 2.5 0 0 1 3 17.5v-11A2.5 2.5 0 0 1 5.5 4Z"
             "M5.8 5.8h12.4a1 1 0 0 1 1 1v10.4a1 1 0 0 1-1 1H5.8a1 1 0 0 1-1-1V6.8a1 1 0 0 1 1-1Z"
             "M6.5 16.5 10 12l3 3 2-1.5 2.5 3Z"
             "M9 7.5a1.5 1.5 0 1 0 0 3a1.5 1.5 0 1 0 0-3Z")}},
        {"TxOutbound",
         {fill("M11 6v1.8H4.8v11.4h11.4V13H18v8H3V6Z"
               "M14 3h7v7l-2.61-2.61-7.75 7.75a.9.9 0 0 1-1.28-1.28l7.75-7.75Z")}},
    };
    return art;
}

} // namespace talvix
