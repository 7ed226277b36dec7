/*
 * Holds the map's colours and decides which one a page, a highlight or a legend entry gets. A
 * palette is filled once, for the dark or the light look. For a page, dotColor first settles the
 * states that override the mode; otherwise colorSlot reduces the page to a small number and
 * slotColor turns that number into a colour. In section mode 0 to 5 are sections, 6 is the shared
 * colour and 7 the accent, so colorSlot, slotColor and palette must change together.
 */
#include "TalvixCore/Screens/Map/MapColors.h"

#include <algorithm>

#include "TalvixCore/Foundation/Formatting/GroupedCounts.h"

namespace talvix {

MapColors::MapColors(bool isDark) : dark(isDark)
{
    // The dark look's value comes first in each pair and the light look's second; opacities follow
    // in the same order and default to opaque.
    const auto pick = [isDark](std::uint32_t d, std::uint32_t l, double alphaDark = 1, double alphaLight = 1) {
        return isDark ? MapColor::rgb(d, alphaDark) : MapColor::rgb(l, alphaLight);
    };
    sections = {pick(0x86B4FF, 0x2C6CD8), pick(0x6FE3C4, 0x0E8F70), pick(0xC9A2FF, 0x7A4BD2),
                pick(0xFFB97E, 0xBD6118), pick(0xF590BE, 0xC0407A), pick(0xA6DC72, 0x4A8A1A)};
    other = pick(0x9AA3B5, 0x6E7480);
    accent = pick(0x8F9DFF, 0x4954D4);
    accentSoft = pick(0x8F9DFF, 0x4954D4, 0.18, 0.12);
    queued = pick(0x878B95, 0x686D78, 0.8, 0.8);
    edge = pick(0xC8D7FF, 0x28283C, 0.16, 0.16);
    ring = pick(0xFFFFFF, 0x141628, 0.07, 0.08);
    ink = pick(0xEDEEF2, 0x15171C);
    ink2 = pick(0xA9ADB7, 0x545964);
    ink3 = pick(0x878B95, 0x686D78);
    plate = pick(0x15171C, 0xFFFFFF, 0.88, 0.92);
    plateLine = pick(0xFFFFFF, 0x141628, 0.08, 0.08);
    ok = pick(0x5FD39A, 0x1E8A55);
    redirect = pick(0xF2BF5E, 0xA35F00);
    clientError = pick(0xFF7369, 0xD23A2E);
    serverError = pick(0xEB82DA, 0xA12F8E);
    speed = {pick(0x63D9A6, 0x1E9466), pick(0xB7DE79, 0x6E9020), pick(0xF2C35E, 0xA97500), pick(0xF38B5E, 0xC4562A),
             pick(0xFF6B6B, 0xD23A2E)};
    depth = {pick(0xFFFFFF, 0x11154A), pick(0xC9D0FF, 0x2B339A), pick(0x9AA7FF, 0x4954D4), pick(0x7380E6, 0x7F88E3),
             pick(0x5662C2, 0xAAB0EE)};
    pulse = pick(0xC43A50, 0x8E1C2D);
    complete = pick(0x5FD39A, 0x1E8A55);
    critical = pick(0xFF7369, 0xD23A2E);
    warning = pick(0xF2BF5E, 0xA35F00);
    info = pick(0x9AA6C4, 0x55648A);
}

std::vector<MapColor> MapColors::palette(MapColorMode mode) const
{
    switch (mode) {
    case MapColorMode::status: return {ok, redirect, clientError, serverError};
    case MapColorMode::speed: return {speed.begin(), speed.end()};
    case MapColorMode::depth: return {depth.begin(), depth.end()};
    case MapColorMode::section: break;
    }
    std::vector<MapColor> colors(sections.begin(), sections.end());
    colors.push_back(other);
    colors.push_back(accent);
    return colors;
}

MapColor MapColors::slotColor(MapColorMode mode, int slot) const
{
    // A slot outside the list takes its nearest end, so -1 reads the first colour and 9 the last
    // instead of reading past the array.
    const auto pickFrom = [slot](const auto& list) {
        return list[static_cast<std::size_t>(std::clamp(slot, 0, static_cast<int>(list.size()) - 1))];
    };
    switch (mode) {
    // The same order as in palette and in the numbers colorSlot returns: a 404 gets slot 2 and so
    // clientError.
    case MapColorMode::status: return pickFrom(std::array{ok, redirect, clientError, serverError});
    case MapColorMode::speed: return pickFrom(speed);
    case MapColorMode::depth: return pickFrom(depth);
    case MapColorMode::section: break;
    }
    if (slot >= 7) return accent;
    if (slot == 6) return other;
    return pickFrom(sections);
}

int colorSlot(const SiteGraph::Node& node, int index, MapColorMode mode, const std::vector<int>& slots)
{
    switch (mode) {
    case MapColorMode::status:
        // Tested from the highest class down, so the first match is the right one; whatever is
        // below 300, a status of 0 included, lands in slot 0.
        if (node.status >= 500) return 3;
        if (node.status >= 400) return 2;
        if (node.status >= 300) return 1;
        return 0;
    case MapColorMode::speed: {
        int band = 0;
        // A limit belongs to the band above it: 0.2 s falls in band 1, 0.5 s stops at the 0.8
        // limit in band 2, and 1.6 s or more passes all four limits into band 4.
        for (const double limit : MapColors::speedLimits) {
            if (node.responseTime < limit) return band;
            ++band;
        }
        return band;
    }
    case MapColorMode::depth: return std::clamp(node.level, 0, 4);
    case MapColorMode::section: break;
    }
    if (index == 0) return 7;
    // A section number without an entry in slots shares slot 6, and larger slots fold into 6
    // below, since 7 would read as the accent.
    if (node.section < 0 || node.section >= static_cast<int>(slots.size())) return 6;
    return std::min(slots[static_cast<std::size_t>(node.section)], 6);
}

MapColor dotColor(const SiteGraph::Node& node, int index, MapColorMode mode, const std::vector<int>& slots,
                  const MapColors& colors)
{
    using State = SiteGraph::NodeState;
    // Checked before the mode, because a queued page with status 0 would otherwise show as ok in
    // status mode.
    if (node.state == State::queued || node.state == State::blocked) return colors.queued;
    // In the status and speed modes a failed page goes on to its slot. In the other two the
    // failure replaces the colour, and a status below 500, 0 included, counts as a client error.
    if (node.state == State::failed && (mode == MapColorMode::section || mode == MapColorMode::depth))
        return node.status < 500 ? colors.clientError : colors.serverError;
    return colors.slotColor(mode, colorSlot(node, index, mode, slots));
}

MapColor MapTone::resolve(const MapColors& colors) const
{
    switch (kind) {
    case Kind::severity:
        return severity == Severity::critical ? colors.critical
               : severity == Severity::warning ? colors.warning
                                               : colors.info;
    case Kind::accent: return colors.pulse;
    case Kind::section: break;
    }
    // Unlike in slotColor, a slot outside the sections is not clamped: 6 or -1 gives the shared
    // colour, not a neighbouring section's.
    return slot >= 0 && slot < static_cast<int>(colors.sections.size()) ? colors.sections[static_cast<std::size_t>(slot)]
                                                                        : colors.other;
}

std::vector<MapLegendEntry> legendEntries(MapColorMode mode, const SiteGraph& graph, const MapColors& colors, bool live,
                                          const std::locale& locale)
{
    std::vector<MapLegendEntry> entries;
    switch (mode) {
    case MapColorMode::status:
        entries = {{colors.ok, "2xx"}, {colors.redirect, "3xx"}, {colors.clientError, "4xx"}, {colors.serverError, "5xx"}};
        break;
    case MapColorMode::speed: {
        // One label per speed band, in band order. They repeat speedLimits as text, so a changed
        // limit needs its label changed here too.
        static const char* const labels[] = {"<200 ms", "200\u2013400", "400\u2013800", "0.8\u20131.6 s", ">1.6 s"};
        for (std::size_t i = 0; i < colors.speed.size(); ++i)
            entries.push_back({colors.speed[i], shownDecimals(labels[i], locale)});
        break;
    }
    case MapColorMode::depth:
        for (std::size_t i = 0; i < colors.depth.size(); ++i)
            entries.push_back({colors.depth[i], std::to_string(i) + (i == 1 ? " click" : " clicks")});
        break;
    case MapColorMode::section: {
        // The limit must equal the one the dots' slots were made with, or the legend would show
        // other colours than the map.
        const auto slots = graph.paletteSlots(6);
        std::vector<int> own;
        for (std::size_t section = 0; section < slots.size(); ++section) {
            if (slots[section] <= 5) own.push_back(static_cast<int>(section));
        }
        // Sorting by slot makes the legend follow the palette while own still holds section
        // numbers for the labels: with slots {2, 0, 1} the sections appear as 1, 2, 0.
        std::sort(own.begin(), own.end(), [&slots](int a, int b) {
            return slots[static_cast<std::size_t>(a)] < slots[static_cast<std::size_t>(b)];
        });
        for (const int section : own) {
            const auto slot = static_cast<std::size_t>(slots[static_cast<std::size_t>(section)]);
            entries.push_back({slot < colors.sections.size() ? colors.sections[slot] : colors.other,
                               graph.sectionLabel(section)});
        }
        if (graph.sections().size() > 6) entries.push_back({colors.other, "other"});
        entries.push_back({colors.clientError, "error"});
        break;
    }
    }
    if (live) {
        // The true makes this swatch a ring, like the dots of pages not fetched yet.
        entries.push_back({colors.queued, "queued", true});
        entries.push_back({colors.accent, "fetching"});
    }
    return entries;
}

} // namespace talvix
