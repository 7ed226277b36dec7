#pragma once

#include <array>
#include <locale>
#include <string>
#include <vector>

#include "TalvixCore/Foundation/Records/Severity.h"
#include "TalvixCore/Insights/SiteGraph/SiteGraph.h"
#include "TalvixCore/Screens/Map/MapColor.h"
#include "TalvixCore/Screens/Map/MapColorMode.h"

namespace talvix {

// The map's complete palette for the dark or the light appearance, built afresh wherever a map
// or its legend is drawn. The last group holds the design system's state colours the map draws
// with (its finishing pulses, the completion pulse and highlight tones), with the same values.
struct MapColors {
    bool dark = true;
    std::array<MapColor, 6> sections{};
    MapColor other, accent, accentSoft, queued, edge, ring, ink, ink2, ink3, plate, plateLine, ok, redirect, clientError,
        serverError;
    std::array<MapColor, 5> speed{};
    std::array<MapColor, 5> depth{};
    // Design-system tones: the ruby accent, good, critical, warning and informational.
    MapColor pulse, complete, critical, warning, info;

    explicit MapColors(bool dark);

    // Upper limits (seconds) of the first four speed bands.
    static constexpr std::array<double, 4> speedLimits{0.2, 0.4, 0.8, 1.6};

    // The colours of a mode, in slot order: the six section colours, "other" and the accent;
    // the four status classes; the five speed bands; the five depths.
    std::vector<MapColor> palette(MapColorMode mode) const;
    // Entry `slot` of that palette (clamped to it), without building the list.
    MapColor slotColor(MapColorMode mode, int slot) const;

    bool operator==(const MapColors&) const = default;
};

// The slot of a page in a mode's palette. `slots` are the tree's section slots (limit 6).
int colorSlot(const SiteGraph::Node& node, int index, MapColorMode mode, const std::vector<int>& slots);
// The colour of a page's highlight, fetch flash and marks: queued and blocked pages `queued`,
// failed pages by their status class in the section and depth modes, others their slot's.
MapColor dotColor(const SiteGraph::Node& node, int index, MapColorMode mode, const std::vector<int>& slots,
                  const MapColors& colors);

// A colour chosen by meaning and resolved for each appearance: the highlight of an issue's
// severity, of a search (the accent) or of an isolated section (its slot).
struct MapTone {
    enum class Kind { severity, accent, section };
    Kind kind = Kind::accent;
    Severity severity = Severity::info;
    int slot = 0;

    static MapTone of(Severity severity) { return {Kind::severity, severity, 0}; }
    static MapTone accentTone() { return {Kind::accent, Severity::info, 0}; }
    static MapTone sectionSlot(int slot) { return {Kind::section, Severity::info, slot}; }

    MapColor resolve(const MapColors& colors) const;
    bool operator==(const MapTone&) const = default;
};

// One entry of the map's legend: a swatch (a ring when hollow) and its label.
struct MapLegendEntry {
    MapColor color;
    std::string label;
    bool hollow = false;
    bool operator==(const MapLegendEntry&) const = default;
};
// The legend of a mode: its fixed entries, or for sections the up to six sections with their
// own colour, "other" beyond six sections and "error"; a live crawl adds "queued" and "fetching".
// Decimals read as `locale` writes them.
std::vector<MapLegendEntry> legendEntries(MapColorMode mode, const SiteGraph& graph, const MapColors& colors, bool live,
                                          const std::locale& locale);

} // namespace talvix
