/*
 * Checks the map's colours from palette to legend: the values for dark and light, the slot a page
 * takes in each colour mode, the final dot colour and the legend's labels. Slots link these steps,
 * since a slot is a position in the mode's palette and a section reaches its slot through a
 * separate table. Pages are built by hand for the slot and dot tests, while the legend tests use
 * whole graphs, because section entries depend on how many pages each section holds.
 */
#include <gtest/gtest.h>

#include "TalvixCore/Foundation/Formatting/GroupedNumber.h"
#include "TalvixCore/Screens/Map/MapColors.h"

namespace talvix {
namespace {

// The defaults give an instant page one level down in section 0, so a case spells out only what
// its mode reads. Time is in seconds.
SiteGraph::Node page(SiteGraph::NodeState state, int status, double time = 0, int level = 1, int section = 0)
{
    SiteGraph::Node node;
    node.state = state;
    node.status = status;
    node.responseTime = time;
    node.level = level;
    node.section = section;
    return node;
}

using State = SiteGraph::NodeState;

TEST(MapColors, PalettesHoldTheirValues)
{
    const MapColors dark(true), light(false);
    EXPECT_EQ(dark.sections[0], MapColor::rgb(0x86B4FF));
    EXPECT_EQ(light.sections[5], MapColor::rgb(0x4A8A1A));
    EXPECT_EQ(dark.accentSoft, MapColor::rgb(0x8F9DFF, 0.18));
    EXPECT_EQ(light.queued, MapColor::rgb(0x686D78, 0.8));
    EXPECT_EQ(dark.ring, MapColor::rgb(0xFFFFFF, 0.07));
    EXPECT_EQ(light.plate, MapColor::rgb(0xFFFFFF, 0.92));
    EXPECT_EQ(dark.depth[0], MapColor::white());
    EXPECT_EQ(light.depth[4], MapColor::rgb(0xAAB0EE));
    EXPECT_EQ(light.speed[4], MapColor::rgb(0xD23A2E));
    EXPECT_EQ(dark.palette(MapColorMode::section).size(), 8u);
    // The section palette ends with two special slots: 6 for "other" and 7 for the accent, which
    // the start page wears.
    EXPECT_EQ(dark.palette(MapColorMode::section)[7], dark.accent);
    EXPECT_EQ(dark.palette(MapColorMode::status), (std::vector{dark.ok, dark.redirect, dark.clientError, dark.serverError}));
    // Ties slotColor to palette for each slot of each mode, so a legend and the dots it explains
    // can't drift apart.
    for (const MapColorMode mode : allCases<MapColorMode>()) {
        const auto palette = light.palette(mode);
        for (int slot = 0; slot < static_cast<int>(palette.size()); ++slot)
            EXPECT_EQ(light.slotColor(mode, slot), palette[static_cast<std::size_t>(slot)]) << toString(mode) << slot;
    }
}

TEST(MapColors, SlotsByMode)
{
    // Indexed by section: section 0 has slot 0, section 1 falls under "other" (6) and section 2
    // has slot 2.
    const std::vector<int> slots{0, 6, 2};
    // Limits belong to the upper slot: 0.199 s is speed slot 0 and 0.2 s is slot 1, status 299 is
    // slot 0 and 300 is slot 1. Depth 7 is held at the last slot, 4. A page without a section (-1)
    // takes "other", and index 0 takes the accent slot.
    struct Case {
        SiteGraph::Node node;
        int index;
        MapColorMode mode;
        int slot;
    } cases[] = {
        {page(State::done, 299), 1, MapColorMode::status, 0},    {page(State::done, 300), 1, MapColorMode::status, 1},
        {page(State::done, 399), 1, MapColorMode::status, 1},    {page(State::done, 400), 1, MapColorMode::status, 2},
        {page(State::done, 500), 1, MapColorMode::status, 3},    {page(State::done, 503), 1, MapColorMode::status, 3},
        {page(State::fetching, 0), 1, MapColorMode::status, 0},  {page(State::done, 200, 0.199), 1, MapColorMode::speed, 0},
        {page(State::done, 200, 0.2), 1, MapColorMode::speed, 1}, {page(State::done, 200, 1.6), 1, MapColorMode::speed, 4},
        {page(State::done, 200, 0, 7), 1, MapColorMode::depth, 4}, {page(State::done, 200, 0, 0), 0, MapColorMode::section, 7},
        {page(State::done, 200, 0, 1, 1), 3, MapColorMode::section, 6},
        {page(State::done, 200, 0, 1, 2), 3, MapColorMode::section, 2},
        {page(State::done, 200, 0, 1, -1), 3, MapColorMode::section, 6},
    };
    for (const auto& c : cases)
        EXPECT_EQ(colorSlot(c.node, c.index, c.mode, slots), c.slot) << toString(c.mode) << c.node.status;
}

TEST(MapColors, DotColours)
{
    const MapColors colors(true);
    // Section 0 wears slot 1 here, so the plain page must come out as sections[1]; reading the
    // section number as a slot would give sections[0].
    const std::vector<int> slots{1};
    // State can outrank the mode: failed pages show their error colour by section and by depth,
    // and blocked or queued ones the queued colour, even with a status of 200. Speed still colours
    // a failed page by its time: 0.5 s lies between 0.4 and 0.8, hence speed[2].
    struct Case {
        SiteGraph::Node node;
        MapColorMode mode;
        MapColor color;
    } cases[] = {
        {page(State::failed, 404), MapColorMode::section, colors.clientError},
        {page(State::failed, 503), MapColorMode::depth, colors.serverError},
        {page(State::failed, 404, 0.5), MapColorMode::speed, colors.speed[2]},
        {page(State::blocked, 200), MapColorMode::status, colors.queued},
        {page(State::queued, 0), MapColorMode::section, colors.queued},
        {page(State::done, 200), MapColorMode::section, colors.sections[1]},
    };
    for (const auto& c : cases)
        EXPECT_EQ(dotColor(c.node, 1, c.mode, slots, colors), c.color) << toString(c.mode);
    // Index 0 takes the accent before its section is looked up; -1 would be no valid index into
    // slots.
    EXPECT_EQ(dotColor(page(State::done, 200, 0, 0, -1), 0, MapColorMode::section, slots, colors), colors.accent);
}

TEST(MapColors, ModesRestoreFromStoredTexts)
{
    // Each text must survive the round trip, as a stored mode is read back by it; an unknown or
    // differently cased text gives no mode.
    for (const char* text : {"section", "status", "speed", "depth"})
        EXPECT_EQ(toString(fromString<MapColorMode>(text).value()), text);
    EXPECT_EQ(fromString<MapColorMode>("Status"), std::nullopt);
    EXPECT_EQ(title(MapColorMode::speed), "Speed");
}

TEST(MapColors, TonesResolvePerAppearance)
{
    // A tone holds no fixed colour; the same tone resolves against whichever palette it is given.
    const MapColors dark(true), light(false);
    EXPECT_EQ(MapTone::of(Severity::critical).resolve(dark), MapColor::rgb(0xFF7369));
    EXPECT_EQ(MapTone::of(Severity::warning).resolve(light), MapColor::rgb(0xA35F00));
    EXPECT_EQ(MapTone::of(Severity::info).resolve(light), MapColor::rgb(0x55648A));
    EXPECT_EQ(MapTone::accentTone().resolve(dark), MapColor::rgb(0xC43A50));
    EXPECT_EQ(MapTone::sectionSlot(3).resolve(light), light.sections[3]);
    // Slot 6 lies past the six section colours and resolves to "other".
    EXPECT_EQ(MapTone::sectionSlot(6).resolve(light), light.other);
}

// Section s gets s + 1 pages, so sizes are all different and the last section added is the
// largest. Legend order by size is then the reverse of the order of adding, and the two can't be
// confused.
SiteGraph sectioned(int sections)
{
    SiteGraph graph("https://site.test/");
    graph.add("https://site.test/", std::nullopt, false);
    for (int s = 0; s < sections; ++s) {
        for (int i = 0; i <= s; ++i)
            graph.add("https://site.test/s" + std::to_string(s) + "/" + std::to_string(i), std::nullopt, false);
    }
    return graph;
}

std::vector<std::string> labelsOf(const std::vector<MapLegendEntry>& entries)
{
    std::vector<std::string> labels;
    for (const auto& entry : entries)
        labels.push_back(entry.label);
    return labels;
}

TEST(MapColors, LegendEntries)
{
    const MapColors colors(false);
    using Labels = std::vector<std::string>;
    EXPECT_EQ(labelsOf(legendEntries(MapColorMode::status, SiteGraph(), colors, false, std::locale::classic())),
              (Labels{"2xx", "3xx", "4xx", "5xx"}));
    // The graph is empty, yet every band is listed: these modes have fixed entries.
    EXPECT_EQ(labelsOf(legendEntries(MapColorMode::speed, SiteGraph(), colors, false, std::locale::classic())),
              (Labels{"<200 ms", "200\u2013400", "400\u2013800", "0.8\u20131.6 s", ">1.6 s"}));
    // The decimal sign in the labels follows the locale passed in.
    EXPECT_EQ(labelsOf(legendEntries(MapColorMode::speed, SiteGraph(), colors, false, numberLocale("\u202F", ","))),
              (Labels{"<200 ms", "200\u2013400", "400\u2013800", "0,8\u20131,6 s", ">1,6 s"}));
    EXPECT_EQ(labelsOf(legendEntries(MapColorMode::depth, SiteGraph(), colors, false, std::locale::classic())),
              (Labels{"0 clicks", "1 click", "2 clicks", "3 clicks", "4 clicks"}));
    // With no sections in the graph, just the error entry remains.
    EXPECT_EQ(labelsOf(legendEntries(MapColorMode::section, SiteGraph(), colors, false, std::locale::classic())),
              (Labels{"error"}));
    // The flag adds the two states of a crawl under way after the error entry.
    const auto live = legendEntries(MapColorMode::section, SiteGraph(), colors, true, std::locale::classic());
    EXPECT_EQ(labelsOf(live), (Labels{"error", "queued", "fetching"}));
    EXPECT_TRUE(live[1].hollow);
    EXPECT_EQ(live[1].color, colors.queued);
    EXPECT_EQ(live[2].color, colors.accent);

    // Largest section first; "other" only beyond six sections.
    EXPECT_EQ(labelsOf(legendEntries(MapColorMode::section, sectioned(6), colors, false, std::locale::classic())),
              (Labels{"/s5/", "/s4/", "/s3/", "/s2/", "/s1/", "/s0/", "error"}));
    // /s0/, with a single page, is the smallest of the seven and the one that gives way to
    // "other".
    const auto seven = legendEntries(MapColorMode::section, sectioned(7), colors, false, std::locale::classic());
    EXPECT_EQ(labelsOf(seven), (Labels{"/s6/", "/s5/", "/s4/", "/s3/", "/s2/", "/s1/", "other", "error"}));
    // Colours go by rank, not by the order of adding: /s6/ came last but is largest, so it takes
    // the first section colour.
    EXPECT_EQ(seven[0].color, colors.sections[0]);
    EXPECT_EQ(seven[6].color, colors.other);
    EXPECT_EQ(seven[7].color, colors.clientError);
}

} // namespace
} // namespace talvix
