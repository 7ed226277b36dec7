/*
 * Pins down how a Pages view, held as plain fields in PagesViewState, turns into a store query, a
 * reload key, removable chips and the wording on screen. Most cases set fields directly or through
 * apply and handOver, then read the derived results, so no store or window takes part. The same
 * fields feed several outputs that have to agree: the key must change when the rows asked for
 * would change, and each chip must clear just the restriction it shows. The later tests pass the
 * view to PagesScreenText, with a fixed English locale where numbers are formatted.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "Support/EnglishLocale.h"
#include "TalvixCore/Screens/Pages/PagesScreenText.h"
#include "TalvixCore/Screens/Pages/PagesViewState.h"

namespace talvix {
namespace {

using Field = PageFilter::Field;
using Op = PageFilter::Op;
using Value = PageSortValue;

// apply and handOver accept this test-local type, so they depend on its member names rather than
// on one particular preset class. The cases below fill it by position, which makes the order of
// the fields matter. Trailing fields left out keep their defaults: Preset{"x"} is the HTML tab
// with no classes, issue, page set or depth, an empty sort key and ascending order.
struct Preset {
    std::string label;
    std::string tab = "HTML";
    std::set<int> classes;
    bool hasIssues = false;
    std::optional<std::string> issue;
    std::string status;
    std::optional<int> depth;
    std::string sort;
    bool ascending = true;
};

// Each field gets a value other than its default, so a field that query() dropped or put in the
// wrong member would show up.
TEST(PagesViewStateTest, TheQueryCarriesTheViewInWindowsOf200)
{
    PagesViewState view;
    view.tab = "files";
    view.search = " Blog ";
    // Given out of order on purpose: the query lists the classes ascending, as 4 and then 5.
    view.classes = {5, 4};
    view.hasIssues = true;
    view.issue = "Missing title";
    view.status = "shallow";
    view.depth = 2;
    view.sort = PageSort{Value::inbound, false};
    // The argument is the offset of the first row wanted, and the window size is fixed. Offset 400
    // with limit 200 asks for rows 400 to 599, the third window.
    const PageQuery query = view.query(400);
    EXPECT_EQ(query.search, " Blog ") << "passed untrimmed";
    EXPECT_EQ(query.state, "");
    EXPECT_EQ(query.issue, "Missing title");
    EXPECT_EQ(query.status, "shallow");
    EXPECT_EQ(query.sort, "links");
    EXPECT_FALSE(query.ascending);
    EXPECT_EQ(query.resourceType, "files");
    EXPECT_EQ(query.statusClasses, (std::vector<int>{4, 5}));
    EXPECT_TRUE(query.hasIssues);
    EXPECT_EQ(query.depth, 2);
    // With no rules in advancedFilter the query has no filter at all, rather than an empty one.
    EXPECT_FALSE(query.filter);
    EXPECT_EQ(query.offset, 400);
    EXPECT_EQ(query.limit, 200);
    // A view without an issue yields an empty string in the query, so the optional does not reach
    // the store.
    EXPECT_EQ(PagesViewState().query(0).issue, "");
}

// The last two rows matter to the reload key: Value::other and a missing sort both fall back to
// "depth", so switching between them leaves the order of the rows as it was.
TEST(PagesViewStateTest, SortKeysOfEveryColumnValue)
{
    const std::vector<std::pair<std::optional<PageSort>, std::string>> cases{
        {PageSort{Value::url}, "url"},          {PageSort{Value::status}, "status"},
        {PageSort{Value::title}, "title"},      {PageSort{Value::responseTime}, "response"},
        {PageSort{Value::inbound}, "links"},    {PageSort{Value::outbound}, "outlinks"},
        {PageSort{Value::issueCount}, "issues"}, {PageSort{Value::bytes}, "size"},
        {PageSort{Value::contentType}, "type"}, {PageSort{Value::sortScore}, "score"},
        {PageSort{Value::sortWeight}, "weight"}, {PageSort{Value::depth}, "depth"},
        {PageSort{Value::other}, "depth"},      {std::nullopt, "depth"},
    };
    for (const auto& [sort, key] : cases)
        EXPECT_EQ(PageSort::key(sort), key);
    // With no sort set the direction is ascending, which together with the "depth" fallback gives
    // a complete order.
    EXPECT_TRUE(PageSort::ascending(std::nullopt));
    EXPECT_FALSE(PageSort::ascending(PageSort{Value::url, false}));
}

// A reload is due exactly when the key differs, so the test compares keys instead of counting
// loads. Too coarse a key would leave old rows on screen, and too fine a one would reload on
// changes that cannot alter the result.
TEST(PagesViewStateTest, WhatReloadsAndWhatDoesNot)
{
    const PagesViewState base;
    const auto key = base.key(std::string("crawl"));
    using Change = std::function<void(PagesViewState&)>;
    const std::vector<std::pair<std::string, Change>> reloads{
        {"tab", [](auto& v) { v.tab = "files"; }},
        {"search keystroke", [](auto& v) { v.search = "b"; }},
        {"class", [](auto& v) { v.classes = {4}; }},
        {"has issues", [](auto& v) { v.hasIssues = true; }},
        {"issue", [](auto& v) { v.issue = "Missing title"; }},
        {"page set", [](auto& v) { v.status = "deep"; }},
        {"depth", [](auto& v) { v.depth = 1; }},
        {"sort key", [](auto& v) { v.sort = PageSort{Value::title}; }},
        {"sort direction", [](auto& v) { v.sort = PageSort{Value::depth, false}; }},
        {"complete rule", [](auto& v) { v.advancedFilter.rules.emplace_back(Field::response, Op::gt, "800"); }},
    };
    for (const auto& [name, change] : reloads) {
        // A fresh view for each change keeps an earlier change from hiding one that fails to alter
        // the key.
        PagesViewState view;
        change(view);
        EXPECT_NE(view.key(std::string("crawl")), key) << name;
    }
    // Changes that leave the query the same. "8oo" is not a number, so its rule is incomplete and
    // does not count. Value::other and no sort at all both resolve to "depth" ascending, which is
    // also what the default view resolves to.
    const std::vector<std::pair<std::string, Change>> stays{
        {"preset label", [](auto& v) { v.presetLabel = "Deep pages"; }},
        {"incomplete rule", [](auto& v) { v.advancedFilter.rules.emplace_back(Field::response, Op::gt, "8oo"); }},
        {"another column of the same key", [](auto& v) { v.sort = PageSort{Value::other}; }},
        {"no comparator", [](auto& v) { v.sort.reset(); }},
    };
    for (const auto& [name, change] : stays) {
        PagesViewState view;
        change(view);
        EXPECT_EQ(view.key(std::string("crawl")), key) << name;
    }
    // The view is untouched here. Only the crawl passed to key() differs, so the crawl has to be
    // part of the key.
    EXPECT_NE(base.key(std::string("other crawl")), key) << "another crawl opened";
}

// One rule passes through three values: "" and "3o" are incomplete and leave the query without a
// filter, while "300" completes it. From then on the filter is handed over whole, so the key has
// to follow edits to its other rules too.
TEST(PagesViewStateTest, IncompleteRulesRideAlongOnceOneRuleIsComplete)
{
    PagesViewState view;
    view.advancedFilter.rules.emplace_back(Field::words, Op::lt, "");
    EXPECT_FALSE(view.query(0).filter);
    EXPECT_FALSE(view.isFiltered());
    const auto before = view.key(std::nullopt);
    view.advancedFilter.rules.front().value = "3o";
    EXPECT_EQ(view.key(std::nullopt), before) << "still incomplete: no reload";
    view.advancedFilter.rules.front().value = "300";
    view.advancedFilter.rules.emplace_back(Field::title, Op::contains, "");
    ASSERT_TRUE(view.query(0).filter);
    EXPECT_EQ(*view.query(0).filter, view.advancedFilter) << "the whole filter, incomplete rules included";
    const auto complete = view.key(std::nullopt);
    view.advancedFilter.rules.back().value = "s";
    EXPECT_NE(view.key(std::nullopt), complete) << "editing an incomplete rule reloads once one is complete";
}

// Eight keys are taken over together with their direction. For "title", "status", "outlinks",
// "type" and the empty key, the sort the view already had stays.
TEST(PagesViewStateTest, PresetsTakeOnlyTheSortKeysTheyMaySet)
{
    const std::vector<std::tuple<std::string, bool, std::optional<PageSort>>> cases{
        {"links", false, PageSort{Value::inbound, false}},
        {"depth", true, PageSort{Value::depth, true}},
        {"response", false, PageSort{Value::responseTime, false}},
        {"issues", true, PageSort{Value::issueCount, true}},
        {"size", true, PageSort{Value::bytes, true}},
        {"score", true, PageSort{Value::sortScore, true}},
        {"weight", false, PageSort{Value::sortWeight, false}},
        {"url", true, PageSort{Value::url, true}},
        {"title", true, PageSort{Value::outbound, true}},
        {"status", false, PageSort{Value::outbound, true}},
        {"outlinks", false, PageSort{Value::outbound, true}},
        {"type", false, PageSort{Value::outbound, true}},
        {"", true, PageSort{Value::outbound, true}},
    };
    for (const auto& [key, ascending, expected] : cases) {
        PagesViewState view;
        // No accepted key leads to outbound, so finding it afterwards proves the preset's sort was
        // ignored. The direction is ignored along with it: "status" with descending still leaves
        // outbound ascending.
        view.sort = PageSort{Value::outbound, true};
        Preset preset;
        preset.sort = key;
        preset.ascending = ascending;
        view.apply(preset);
        EXPECT_EQ(view.sort, expected) << key;
    }
}

// Applying a preset replaces the chip-style restrictions and the search text, but rules the user
// built by hand survive. Removing it undoes less than applying it set: page set, depth and label
// go, while the issue and the issues flag remain.
TEST(PagesViewStateTest, APresetEmptiesTheSearchAndKeepsTheRuleFilter)
{
    PagesViewState view;
    view.search = "shop";
    view.advancedFilter.rules.emplace_back(Field::response, Op::gt, "800");
    const auto filter = view.advancedFilter;
    Preset preset{"Shallow pages", "HTML", {2}, true, "Thin content", "", 3, "depth", true};
    view.apply(preset);
    EXPECT_EQ(view.search, "");
    EXPECT_EQ(view.advancedFilter, filter);
    EXPECT_EQ(view.classes, std::set<int>{2});
    EXPECT_TRUE(view.hasIssues);
    EXPECT_EQ(view.issue, "Thin content");
    EXPECT_EQ(view.depth, 3);
    EXPECT_EQ(view.presetLabel, "Shallow pages");
    // The chip shows because depth is 3. The page set is empty in this preset, so either of the
    // two is enough.
    EXPECT_TRUE(view.showsPresetChip());
    view.removePreset();
    EXPECT_FALSE(view.depth);
    EXPECT_FALSE(view.presetLabel);
    EXPECT_EQ(view.issue, "Thin content") << "the rest of the preset stays";
    EXPECT_TRUE(view.hasIssues);
}

// The order decides the outcome. The issue filter is written first and the preset is applied over
// it, so a preset without an issue ends with none: "Missing title" is set and then cleared. With
// neither argument the view's earlier issue is left alone.
TEST(PagesViewStateTest, HandOverTakesTheIssueFilterThenThePreset)
{
    const std::vector<std::tuple<std::string, std::optional<std::string>, std::optional<Preset>,
                                 std::optional<std::string>>>
        cases{
            {"filter alone", "Missing title", std::nullopt, "Missing title"},
            {"preset with its issue wins", "Missing title", Preset{"x", "HTML", {}, false, "Thin content"},
             "Thin content"},
            {"preset without an issue clears it", "Missing title", Preset{"x"}, std::nullopt},
            {"neither", std::nullopt, std::nullopt, "kept"},
        };
    for (const auto& [name, filter, preset, issue] : cases) {
        PagesViewState view;
        view.issue = "kept";
        view.handOver(filter, preset);
        EXPECT_EQ(view.issue, issue) << name;
    }
}

// An empty tab is a valid choice, not a missing one: it reaches the query as an empty resourceType
// and lifts the restriction to one kind of address. It also differs from the files tab, so
// listsFiles() is false.
TEST(PagesViewStateTest, APresetWithNoTabListsEveryAddressWithoutClassChips)
{
    PagesViewState view;
    Preset preset{"Sitemap checks", "", {}, false, std::nullopt, "sitemapOrphan"};
    view.apply(preset);
    EXPECT_EQ(view.query(0).resourceType, "");
    EXPECT_FALSE(view.showsClassChips());
    EXPECT_TRUE(view.showsPresetChip()) << "its page set is in force, so its chip shows";
    EXPECT_FALSE(view.listsFiles());
}

// Every restriction in force shows once: the pages tab's toggles show its classes and issues
// flag, a removable chip each of the others, whatever the tab; pressing a chip clears what it
// shows and nothing else.
TEST(PagesViewStateTest, EveryRestrictionInForceHasAChipThatClearsItAlone)
{
    using Kind = PagesFilterChip::Kind;
    // The expected chips are compared in order: status classes ascending, then the issues flag,
    // the preset, and last the issue.
    struct Case {
        std::string name;
        Preset preset;
        std::vector<PagesFilterChip> chips;
    };
    // A label alone makes no preset chip. "4xx" with class 4 gives just the class chip, and
    // "Largest first" gives none, because a sort restricts nothing. A page set or depth without a
    // label is named by its own value, such as "deep" or "depth 2".
    const std::vector<Case> cases{
        {"a status drill lists every address", {"4xx", "", {4}}, {{Kind::statusClass, "4xx", 4}}},
        {"the pages tab toggles its classes and issues flag", {"4xx", "HTML", {4}, true}, {}},
        {"off the pages tab",
         {"", "files", {5, 4}, true},
         {{Kind::statusClass, "4xx", 4}, {Kind::statusClass, "5xx", 5}, {Kind::hasIssues, "Has issues"}}},
        {"a page set on another tab",
         {"Potentially indexable", "files", {}, false, std::nullopt, "indexable"},
         {{Kind::preset, "Potentially indexable"}}},
        {"an unnamed depth", {"", "HTML", {}, false, std::nullopt, "", 2}, {{Kind::preset, "depth 2"}}},
        {"an unnamed page set", {"", "", {}, false, std::nullopt, "deep"}, {{Kind::preset, "deep"}}},
        {"the robots row", {"Blocked by robots.txt", "", {}, false, "Robots restriction"},
         {{Kind::issue, "Robots restriction"}}},
        {"everything at once",
         {"Deep", "", {3}, true, "Missing title", "deep", 4},
         {{Kind::statusClass, "3xx", 3}, {Kind::hasIssues, "Has issues"}, {Kind::preset, "Deep"},
          {Kind::issue, "Missing title"}}},
        {"a sort alone", {"Largest first", "", {}, false, std::nullopt, "", std::nullopt, "size", false}, {}},
    };
    // What a chip may clear, field by field.
    const auto restrictions = [](const PagesViewState& v) {
        // The preset label is left out of the comparison because it restricts nothing by itself.
        // Removing a preset chip may therefore change the label without failing the test.
        return std::make_tuple(v.classes, v.hasIssues, v.status, v.depth, v.issue);
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PagesViewState view;
        view.apply(c.preset);
        EXPECT_EQ(view.removableChips(), c.chips);
        for (const auto& chip : c.chips) {
            // Every chip is pressed on its own copy of the view, so one removal cannot cover for
            // another that cleared too much or too little.
            PagesViewState pressed = view;
            pressed.remove(chip);
            auto expected = view;
            switch (chip.kind) {
            case Kind::statusClass: expected.classes.erase(chip.statusClass); break;
            case Kind::hasIssues: expected.hasIssues = false; break;
            // One chip stands for both the page set and the depth, so pressing it has to clear the
            // two together. In "everything at once" that means "deep" and 4.
            case Kind::preset:
                expected.status.clear();
                expected.depth.reset();
                break;
            case Kind::issue: expected.issue.reset(); break;
            }
            EXPECT_EQ(restrictions(pressed), restrictions(expected)) << chip.label;
            EXPECT_EQ(pressed.tab, view.tab);
            EXPECT_EQ(pressed.sort, view.sort);
            const auto left = pressed.removableChips();
            EXPECT_EQ(std::count(left.begin(), left.end(), chip), 0) << chip.label;
        }
        // The chips and toggles between them clear every restriction the view holds.
        for (const auto& chip : c.chips)
            view.remove(chip);
        // On the pages tab classes and the issues flag have toggles instead of chips, so removing
        // the chips leaves them set. They are cleared by hand here, as the toggles would do.
        if (view.showsClassChips()) {
            view.classes.clear();
            view.hasIssues = false;
        }
        EXPECT_FALSE(view.hasFilters());
    }
}

// The parts follow a fixed order, joined by middle dots, and parts that are not in force are left
// out. Classes are again listed ascending, whatever order they were given in.
TEST(PagesViewStateTest, ViewDescriptions)
{
    PagesViewState view;
    EXPECT_EQ(view.viewDescription(), "pages");
    view.tab = "files";
    EXPECT_EQ(view.viewDescription(), "images and files");
    view.tab = "";
    EXPECT_EQ(view.viewDescription(), "URLs");
    view.tab = "HTML";
    view.classes = {5, 4};
    view.hasIssues = true;
    view.search = "blog";
    EXPECT_EQ(view.viewDescription(), "pages \u00B7 4xx, 5xx \u00B7 with issues \u00B7 matching \u201Cblog\u201D");
    view = PagesViewState();
    view.issue = "Missing title";
    view.presetLabel = "Deep Pages";
    EXPECT_EQ(view.viewDescription(), "pages \u00B7 with \u201CMissing title\u201D") << "a label without set or depth";
    // Setting a depth puts the preset in force, so its label now appears, in lower case: "Deep
    // Pages" becomes "deep pages". The incomplete words rule added below is left out of the text.
    view.depth = 4;
    view.advancedFilter.rules.emplace_back(Field::response, Op::between, "200", "800");
    view.advancedFilter.rules.emplace_back(Field::words, Op::lt, "");
    EXPECT_EQ(view.viewDescription(), "pages \u00B7 with \u201CMissing title\u201D \u00B7 deep pages \u00B7 "
                                      "Response time between 200\u2013800 ms");
}

// Separates two questions: hasFilters() ignores the search, while isFiltered() counts it. After
// clearing, the first is false and the second still true, because "shop" remains.
TEST(PagesViewStateTest, ClearFiltersKeepsSearchTabAndSort)
{
    PagesViewState view;
    view.tab = "files";
    view.search = "shop";
    view.classes = {4};
    view.hasIssues = true;
    view.issue = "x";
    view.status = "deep";
    view.depth = 3;
    view.presetLabel = "Deep";
    view.sort = PageSort{Value::title, false};
    view.advancedFilter.rules.emplace_back(Field::response, Op::gt, "1");
    view.advancedFilter.matchAll = false;
    EXPECT_TRUE(view.hasFilters());
    view.clearFilters();
    EXPECT_FALSE(view.hasFilters());
    EXPECT_FALSE(view.presetLabel);
    EXPECT_EQ(view.advancedFilter, PageFilter());
    EXPECT_EQ(view.search, "shop");
    EXPECT_EQ(view.tab, "files");
    EXPECT_EQ(view.sort, (PageSort{Value::title, false}));
    EXPECT_TRUE(view.isFiltered()) << "the search still narrows";
}

// The first argument is a row's zero-based index, the second the number of rows loaded. Row 181 of
// 200 has 19 rows from itself to the end and triggers a load; row 180 has 20 and does not. Lists
// shorter than that trigger from their first row, but an empty list never asks.
TEST(PagesViewStateTest, LoadAheadFromTheLast19Rows)
{
    EXPECT_FALSE(PagesViewState::wantsMore(180, 200));
    EXPECT_TRUE(PagesViewState::wantsMore(181, 200));
    EXPECT_TRUE(PagesViewState::wantsMore(199, 200));
    EXPECT_TRUE(PagesViewState::wantsMore(0, 1));
    EXPECT_TRUE(PagesViewState::wantsMore(0, 5));
    EXPECT_FALSE(PagesViewState::wantsMore(0, 0));
}

// Uppercase letters come before lowercase ones in byte order, so "Missing" precedes "thin".
// Neither severity nor count affects the order: "Broken" comes first with 3 although "Missing" has
// 9.
TEST(PagesViewStateTest, IssueTypesInByteOrder)
{
    const std::vector<IssueGroup> groups{{"thin", "warning", "c", 1}, {"Missing", "critical", "c", 9},
                                         {"Broken", "info", "c", 3}};
    EXPECT_EQ(PagesViewState::issueTypes(groups), (std::vector<std::string>{"Broken", "Missing", "thin"}));
}

// The arguments after the view are the total and then the rows loaded. The loaded part appears
// only while the two differ, so 200 of 200 shows one number and 200 of 201 shows both.
TEST(PagesScreenTextTest, FooterAt200And201Rows)
{
    PagesViewState view;
    // The HTML tab's rows are responses with HTML, its 404s among them: not pages, nor all the URLs.
    EXPECT_EQ(PagesScreenText::footerCount(view, 200, 200, test::englishLocale()), "200 HTML responses");
    EXPECT_EQ(PagesScreenText::footerCount(view, 201, 200, test::englishLocale()),
              "201 HTML responses \u00B7 200 loaded");
    EXPECT_EQ(PagesScreenText::footerCount(view, 1, 1, test::englishLocale()), "1 HTML response");
    EXPECT_EQ(PagesScreenText::footerCount(view, 1234, 200, test::englishLocale()),
              "1,234 HTML responses \u00B7 200 loaded");
    // The chips while a crawl runs: its HTML answers by status class.
    EXPECT_EQ(PagesScreenText::classCounts({{200, 36}, {203, 1}, {301, 2}, {404, 3}, {410, 1}}),
              (std::map<int, std::int64_t>{{2, 37}, {3, 2}, {4, 4}}));
    view.tab = "files";
    EXPECT_EQ(PagesScreenText::footerCount(view, 3, 3, test::englishLocale()), "3 files");
    // A drill-down by status lists every address: its pages and its files are URLs.
    view.tab = "";
    EXPECT_EQ(PagesScreenText::footerCount(view, 13, 13, test::englishLocale()), "13 URLs");
    EXPECT_EQ(PagesScreenText::footerCount(view, 1, 1, test::englishLocale()), "1 URL");
    EXPECT_EQ(PagesScreenText::footerNote(false), "Response = server response time, not browser load");
    EXPECT_EQ(PagesScreenText::footerNote(true),
              "Indexable = potentially indexable from crawl signals \u00B7 double-click opens the Page Inspector");
}

// Only a count of exactly one takes the singular "image or file"; zero uses the plural form.
TEST(PagesScreenTextTest, HeaderAndExportButton)
{
    EXPECT_EQ(PagesScreenText::crawlSize(1234, 1, test::englishLocale()), "1,234 HTML \u00B7 1 image or file");
    EXPECT_EQ(PagesScreenText::crawlSize(3, 0, test::englishLocale()), "3 HTML \u00B7 0 images & files");
    EXPECT_EQ(PagesScreenText::crawlSize(3, 12, test::englishLocale()), "3 HTML \u00B7 12 images & files");
    PagesViewState view;
    view.tab = "files";
    view.sort = PageSort{Value::title, false};
    // A tab and a sort do not count as narrowing, so the button keeps its general title without
    // the row count. The search set next is what brings the count in.
    EXPECT_EQ(PagesScreenText::exportTitle(view, 1234, test::englishLocale()), "Export CSV");
    view.search = "x";
    EXPECT_EQ(PagesScreenText::exportTitle(view, 1234, test::englishLocale()), "Export 1,234 rows");
}

// The texts name different parts of the view: the loading line the issue, the empty title the
// search, and the explanation the classes, issues flag and issue. Each falls back to a general
// wording when its part is not set.
TEST(PagesScreenTextTest, LoadingAndEmptyStates)
{
    PagesViewState view;
    EXPECT_EQ(PagesScreenText::loadingLine(view), "Loading pages\u2026");
    EXPECT_EQ(PagesScreenText::emptyTitle(view), "No pages match");
    EXPECT_EQ(PagesScreenText::emptyExplanation(view), "Search looks at URLs and titles.");
    view.tab = "files";
    EXPECT_EQ(PagesScreenText::loadingLine(view), "Loading files\u2026");
    EXPECT_EQ(PagesScreenText::emptyTitle(view), "No files match");
    view.tab = "HTML";
    view.search = "shop";
    view.classes = {5, 4};
    view.hasIssues = true;
    view.issue = "Missing title";
    EXPECT_EQ(PagesScreenText::loadingLine(view), "Finding pages with \u201CMissing title\u201D\u2026");
    EXPECT_EQ(PagesScreenText::emptyTitle(view), "No pages match \u201Cshop\u201D");
    EXPECT_EQ(PagesScreenText::emptyExplanation(view),
              "Search looks at URLs and titles, only 4xx, 5xx responses are shown, only pages with issues are "
              "shown, only \u201CMissing title\u201D pages are shown.");
    // Depth is a restriction the explanation does not mention, so the sentence is the same as for
    // an unfiltered view.
    PagesViewState depthOnly;
    depthOnly.depth = 3;
    EXPECT_EQ(PagesScreenText::emptyExplanation(depthOnly), "Search looks at URLs and titles.");
    EXPECT_TRUE(depthOnly.hasFilters()) << "Clear filters shows although the sentence names no filter";
}

} // namespace
} // namespace talvix
