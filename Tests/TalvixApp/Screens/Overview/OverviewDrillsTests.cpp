/*
 * Checks where a click on the overview's numbers, slices and rows leads. The first tests are
 * tables: each row names a case, calls one function of OverviewDrills and compares the returned
 * drill with the route, preset and issue filter it must hold, without a model. The last two tests
 * run drills on a preview CrawlModel and compare the order in which its fields report a change. A
 * label that has no drill gives nullopt in some functions and a fallback drill in others, and the
 * tables pin down which.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Support/TempDir.h"
#include "TalvixApp/Model/CrawlModel.h"
#include "TalvixApp/Screens/Overview/OverviewDrills.h"

namespace talvix {
namespace {

namespace Drills = OverviewDrills;
using Screen = Route::Screen;

// What a row of the tables must hand the pages browser, field by field.
struct Expected {
    std::string label;
    std::string tab;
    // Hundreds of the status codes to keep: 4 goes with the label 4xx. In the rows below, the
    // first pair of empty braces is this set and the second is the depth.
    std::set<int> classes;
    std::string status;
    // A set value of 0 is the home page's depth and differs from no value, which puts no limit on
    // depth.
    std::optional<int> depth;
    std::string sort;
    // False puts the highest value first, as in the presets labelled Largest first, Slowest first
    // and Most linked.
    bool ascending;
    // Has a default so that rows can leave it out; the robots.txt row is the one that fills it.
    std::optional<std::string> issue = std::nullopt;
};

// Builds the whole drill for the pages screen, with no issue filter beside the preset. Because
// complete drills are compared, a stray filter or a wrong screen fails a row just as a wrong
// preset field does.
OverviewDrill toPages(const Expected& e)
{
    PagesPreset preset;
    preset.label = e.label;
    preset.tab = e.tab;
    preset.classes = e.classes;
    preset.status = e.status;
    preset.depth = e.depth;
    preset.sort = e.sort;
    preset.ascending = e.ascending;
    preset.issue = e.issue;
    return {Screen::pages, preset, std::nullopt};
}

// Both drills are optional so that one table can hold functions that return a drill and functions
// that may return none; an unknown label is then expected as nullopt.
struct Row {
    const char* what;
    std::optional<OverviewDrill> drill;
    std::optional<OverviewDrill> expected;
};

// Goes through the whole table even when a row differs, since EXPECT_EQ does not stop the test.
// The trace adds the row's own text to a failure, which would otherwise point at the same line for
// each row.
void check(const std::vector<Row>& rows)
{
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(row.drill, row.expected);
    }
}

// The label of the preset is often not that of the number clicked: Internal links opens Most
// linked. Two pairs of labels share a drill, p50 · p90 with Server response and Deepest with
// Deepest page, so a change to one of a pair must reach the other.
TEST(OverviewDrillsTest, SummaryNumbers)
{
    check({
        {"HTML pages", Drills::summary("HTML pages"), toPages({"HTML pages", "HTML", {}, "", {}, "depth", true})},
        {"Images & files", Drills::summary("Images & files"),
         toPages({"Images & files", "files", {}, "", {}, "size", false})},
        {"Internal links", Drills::summary("Internal links"),
         toPages({"Most linked", "HTML", {}, "", {}, "links", false})},
        {"Issues", Drills::summary("Issues"), OverviewDrill{Screen::issues, std::nullopt, std::nullopt}},
        {"Potentially indexable", Drills::summary("Potentially indexable"),
         toPages({"Potentially indexable", "HTML", {}, "indexable", {}, "depth", true})},
        {"p50 · p90", Drills::summary("p50 · p90"), toPages({"Slowest first", "HTML", {}, "", {}, "response", false})},
        {"Server response", Drills::summary("Server response"),
         toPages({"Slowest first", "HTML", {}, "", {}, "response", false})},
        {"Transferred", Drills::summary("Transferred"), toPages({"Largest first", "", {}, "", {}, "size", false})},
        {"Deepest", Drills::summary("Deepest"), toPages({"Deepest first", "HTML", {}, "", {}, "depth", false})},
        {"Deepest page", Drills::summary("Deepest page"),
         toPages({"Deepest first", "HTML", {}, "", {}, "depth", false})},
        {"any other label", Drills::summary("Something else"), std::nullopt},
    });
}

// Several ratios lead to the pages that fall short rather than to those counted: Alt text coverage
// opens the images missing alt, Compressed HTML the pages not compressed. Indexable share and
// Crawl efficiency open the pages that do count.
TEST(OverviewDrillsTest, Ratios)
{
    check({
        {"Indexable share", Drills::ratio("Indexable share"),
         toPages({"Potentially indexable", "HTML", {}, "indexable", {}, "depth", true})},
        {"Crawl efficiency", Drills::ratio("Crawl efficiency"),
         toPages({"Working HTML pages", "HTML", {}, "ok", {}, "depth", true})},
        {"Sitemap coverage", Drills::ratio("Sitemap coverage"),
         toPages({"Indexable, not in sitemap", "HTML", {}, "notInSitemap", {}, "depth", true})},
        {"Sitemap orphans", Drills::ratio("Sitemap orphans"),
         toPages({"Sitemap orphans", "HTML", {}, "sitemapOrphan", {}, "depth", true})},
        {"Within three clicks", Drills::ratio("Within three clicks"),
         toPages({"Within three clicks", "HTML", {}, "shallow", {}, "depth", true})},
        {"Link concentration", Drills::ratio("Link concentration"),
         toPages({"Most linked", "HTML", {}, "", {}, "links", false})},
        {"Duplicate share", Drills::ratio("Duplicate share"),
         toPages({"Duplicated pages", "HTML", {}, "duplicate", {}, "depth", true})},
        {"Alt text coverage", Drills::ratio("Alt text coverage"),
         toPages({"Images missing alt", "HTML", {}, "missingAlt", {}, "depth", true})},
        {"Structured data coverage", Drills::ratio("Structured data coverage"),
         toPages({"Without structured data", "HTML", {}, "noSchema", {}, "depth", true})},
        {"Compressed HTML", Drills::ratio("Compressed HTML"),
         toPages({"Not compressed", "HTML", {}, "uncompressed", {}, "depth", true})},
        {"a name without a preset", Drills::ratio("Made-up ratio"), std::nullopt},
    });
    // Ties the table above to the list of presets: it has ten named ratios, so a new preset fails
    // here until the number, and with it a row, is added.
    EXPECT_EQ(Drills::ratioPresets().size(), 10u);
}

// Numbers at the start of the names tie cases to the rows of the details. Fallbacks differ by
// function: a status label that is not a number opens 2xx, a depth label other than plain digits,
// such as 9–14 or -1, opens the pages deeper than 3 clicks, and a content label of no known kind
// opens all images and files. Indexability and sitemap labels that are not known give no drill.
TEST(OverviewDrillsTest, CrawlDetailsRows)
{
    check({
        {"1: status slice 404", Drills::statusSlice("404"), toPages({"4xx", "", {4}, "", {}, "depth", true})},
        {"1: status slice not a number", Drills::statusSlice("Other"), toPages({"2xx", "", {2}, "", {}, "depth", true})},
        {"1: status slice empty", Drills::statusSlice(""), toPages({"2xx", "", {2}, "", {}, "depth", true})},
        {"2: code 301 in the bar", Drills::statusCode(301), toPages({"3xx", "", {3}, "", {}, "depth", true})},
        {"2: code 200 for a label that is not one", Drills::statusCode(200),
         toPages({"2xx", "", {2}, "", {}, "depth", true})},
        {"3: blocked by robots.txt keeps the robots notice itself", Drills::robots(),
         toPages({"Blocked by robots.txt", "", {}, "", {}, "depth", true, "Robots restriction"})},
        {"4: any response column", Drills::slowestFirst(),
         toPages({"Slowest first", "HTML", {}, "", {}, "response", false})},
        {"5: depth 0", Drills::depthColumn("0"), toPages({"0 clicks deep", "HTML", {}, "", 0, "depth", true})},
        {"5: depth 1", Drills::depthColumn("1"), toPages({"1 click deep", "HTML", {}, "", 1, "depth", true})},
        {"5: depth 7", Drills::depthColumn("7"), toPages({"7 clicks deep", "HTML", {}, "", 7, "depth", true})},
        {"6: the merged tail", Drills::depthColumn("9–14"),
         toPages({"More than 3 clicks deep", "HTML", {}, "deep", {}, "depth", false})},
        {"6: a signed label", Drills::depthColumn("-1"),
         toPages({"More than 3 clicks deep", "HTML", {}, "deep", {}, "depth", false})},
        {"7: single inlink", Drills::singleInlink(),
         toPages({"Single inlink", "HTML", {}, "singleInlink", {}, "depth", true})},
        {"8: potentially indexable", Drills::indexability("Potentially indexable"),
         toPages({"Potentially indexable", "HTML", {}, "indexable", {}, "depth", true})},
        {"9: canonicalised", Drills::indexability("Canonicalised elsewhere"),
         toPages({"Canonicalised elsewhere", "HTML", {}, "canonicalised", {}, "depth", true})},
        {"10: noindex", Drills::indexability("noindex"), toPages({"noindex", "HTML", {}, "noindex", {}, "depth", true})},
        {"11: not 2xx", Drills::indexability("Not 2xx"), toPages({"Not 2xx", "HTML", {}, "not2xx", {}, "depth", true})},
        {"8–11: another label", Drills::indexability("Indexed"), std::nullopt},
        {"12: in sitemap", Drills::sitemap("In sitemap and crawled"),
         toPages({"In sitemap", "HTML", {}, "inSitemap", {}, "depth", true})},
        {"13: not in sitemap", Drills::sitemap("Indexable, not in sitemap"),
         toPages({"Indexable, not in sitemap", "HTML", {}, "notInSitemap", {}, "depth", true})},
        {"14: sitemap orphans", Drills::sitemap("In sitemap, not linked"),
         toPages({"Sitemap orphans", "HTML", {}, "sitemapOrphan", {}, "depth", true})},
        {"12–14: another label", Drills::sitemap("Elsewhere"), std::nullopt},
        {"15: the HTML slice", Drills::contentSlice("HTML"), toPages({"HTML pages", "HTML", {}, "", {}, "depth", true})},
        // A kind's slice keeps that kind, under a chip that names it.
        {"16: the scripts slice", Drills::contentSlice("Scripts"),
         toPages({"Scripts", "files", {}, "files:Scripts", {}, "size", false})},
        {"16: the images slice", Drills::contentSlice("Images"),
         toPages({"Images", "files", {}, "files:Images", {}, "size", false})},
        {"16: a label of no kind", Drills::contentSlice("Redirects and errors"),
         toPages({"Images & files", "files", {}, "", {}, "size", false})},
    });
}

// The address travels inside the route, query included, with no preset or filter. An issue type
// goes into the filter, the third field, and not into a preset as the robots.txt drill does.
TEST(OverviewDrillsTest, IssueDetail)
{
    EXPECT_EQ(Drills::inspect("https://shop.example/a?b=1"),
              (OverviewDrill{Route::inspector("https://shop.example/a?b=1"), std::nullopt, std::nullopt}));
    EXPECT_EQ(Drills::allPagesWith("Missing title"), (OverviewDrill{Screen::pages, std::nullopt, "Missing title"}));
}

// Gives each test a fresh preview model whose data and configuration paths lie in a temporary
// folder of its own, so that tests share no stored state.
class OverviewDrillRunTest : public ::testing::Test {
protected:
    OverviewDrillRunTest()
    {
        ModelEnvironment environment;
        environment.appDataLocation = QString::fromStdString((folder.path() / "share").string());
        environment.configLocation = QString::fromStdString((folder.path() / "config").string());
        model = CrawlModel::preview(environment);
    }
    // The fields the model reports changed, in order.
    std::vector<ModelField> record(const OverviewDrill& drill)
    {
        std::vector<ModelField> seen;
        // With no receiver given, Qt calls the lambda directly while the signal is emitted, so the
        // list is complete when run returns and needs no event loop.
        const auto connection = QObject::connect(model.get(), &CrawlModel::changed,
                                                 [&seen](ModelField field) { seen.push_back(field); });
        drill.run(*model);
        // The lambda holds a reference to the local list. Left connected, it would write to a dead
        // object at the model's next change.
        QObject::disconnect(connection);
        return seen;
    }

    // Declared before the model, so it is destroyed after it: the folder outlives the model that
    // was given paths inside it.
    test::TempDir folder;
    std::unique_ptr<CrawlModel> model;
};

TEST_F(OverviewDrillRunTest, PresetAndFilterAreInPlaceBeforeTheRouteChanges)
{
    // A filter left from earlier gives the drill something to clear, so that the clearing shows up
    // as a change in the recorded order. With the route last, whoever reacts to it finds the
    // preset and filter already in place.
    model->setPagesIssueFilter("Stale issue");
    EXPECT_EQ(record(Drills::robots()),
              (std::vector<ModelField>{ModelField::pagesPreset, ModelField::pagesIssueFilter, ModelField::route}));
    EXPECT_EQ(model->pagesPreset()->issue, "Robots restriction");
    EXPECT_EQ(model->pagesIssueFilter(), std::nullopt);
    EXPECT_EQ(model->route(), Screen::pages);

    // Leaves the pages screen so that the second drill has a route to change. The preset of the
    // first drill stays, which is what the second must clear.
    model->setRoute(Screen::overview);
    EXPECT_EQ(record(Drills::allPagesWith("Missing title")),
              (std::vector<ModelField>{ModelField::pagesPreset, ModelField::pagesIssueFilter, ModelField::route}));
    EXPECT_EQ(model->pagesPreset(), std::nullopt);
    EXPECT_EQ(model->pagesIssueFilter(), "Missing title");
}

TEST_F(OverviewDrillRunTest, TheIssuesNumberLeavesThePresetAlone)
{
    // An empty preset is still a preset: has_value stays true afterwards unless the drill clears
    // it. The recorded list holds the route alone, so neither the preset nor the filter was
    // touched.
    model->setPagesPreset(PagesPreset{});
    EXPECT_EQ(record(*Drills::summary("Issues")), (std::vector<ModelField>{ModelField::route}));
    EXPECT_TRUE(model->pagesPreset().has_value());
    EXPECT_EQ(model->route(), Screen::issues);
    record(Drills::inspect("https://shop.example/a"));
    EXPECT_EQ(model->route(), Route::inspector("https://shop.example/a"));
}

} // namespace
} // namespace talvix
