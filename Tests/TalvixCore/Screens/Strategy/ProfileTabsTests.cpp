/*
 * Checks two tabs that depend on a SiteProfile loaded apart from the ContentStrategy: priorities,
 * with the most linked pages, outbound sites and languages, and technical, with a table of health
 * figures. Until the profile is there, both report that they are loading. The strategy supplies
 * the stage of a linked page, matched by address. A second profile adds the other site's cards or
 * column, but only in a comparison.
 */
#include <gtest/gtest.h>

#include "ScreenFixtures.h"
#include "Support/EnglishNumbers.h"
#include "TalvixCore/Screens/Strategy/PrioritiesTab.h"
#include "TalvixCore/Screens/Strategy/TechnicalTab.h"

namespace talvix {
namespace {

using Stage = ContentStrategy::Stage;


// Keeps the pages in the order given and allows the same path twice, which the test on repeated
// addresses relies on.
ContentStrategy staged(const std::string& site, std::vector<std::pair<std::string, Stage>> pages)
{
    ContentStrategy strategy(site, test::strategyNow);
    for (const auto& [path, stage] : pages)
        strategy.pages.push_back(test::stagedPage("https://" + site + path, stage));
    return strategy;
}

SiteProfile linkedProfile(const std::string& site, std::vector<std::string> paths)
{
    SiteProfile profile;
    profile.site = site;
    // Scores fall by one from 99.5, so the list is already in rank order and the first path is the
    // most linked page.
    for (std::size_t i = 0; i < paths.size(); ++i)
        profile.topLinked.push_back({"https://" + site + paths[i], i == 1 ? "" : "Title " + paths[i], 99.5 - i, 3});
    return profile;
}

TEST(PrioritiesTab, HeadlineNamesThePlaceAndTheLeadingStage)
{
    const ContentStrategy strategy = staged("s.example", {{"/", Stage::other},
                                                          {"/buy1", Stage::buying},
                                                          {"/buy2", Stage::buying},
                                                          {"/buy3", Stage::buying},
                                                          {"/learn1", Stage::learning},
                                                          {"/learn2", Stage::learning},
                                                          {"/learn3", Stage::learning}});
    using prioritiestab::headlineSentence;
    // Without linked pages there is no place to name, whatever pages the strategy has.
    EXPECT_EQ(headlineSentence(strategy, SiteProfile{}), "This crawl has no internal link scores yet.");
    // Three buying and three learning pages: the tie goes to Buying by name.
    EXPECT_EQ(headlineSentence(strategy, linkedProfile("s.example", {"/", "/buy1", "/buy2", "/buy3", "/learn1",
                                                                     "/learn2", "/learn3"})),
              "s.example links hardest to its home page; 3 of its 10 most linked pages are buying pages.");
    // /missing is not among the strategy's pages, so it has no stage and counts for none. The
    // three learning pages still lead.
    EXPECT_EQ(headlineSentence(strategy, linkedProfile("s.example", {"/learn1", "/learn2", "/learn3", "/missing"})),
              "s.example links hardest to /learn1; 3 of its 10 most linked pages are learning pages.");
    // Two pages of one stage are too few for the second half of the sentence, while three were
    // enough above.
    EXPECT_EQ(headlineSentence(strategy, linkedProfile("s.example", {"/buy1", "/buy2"})),
              "s.example links hardest to /buy1.");
}

TEST(PrioritiesTab, CardsNeedTheProfileAndOnlyTheOwnSiteOpensPages)
{
    const auto style = test::englishStyle();
    const ContentStrategy own = staged("own.example", {{"/a", Stage::learning}, {"/b", Stage::other}});
    auto loaded = test::loadedOf(own);
    // No profile has been set yet, which must read as loading and not as a site without links.
    EXPECT_TRUE(prioritiestab::build(loaded, style).loading);
    std::vector<std::string> paths;
    // Thirteen linked pages, one more than the card shows. Only /a exists in the strategy, so only
    // the first row can have a stage.
    for (int i = 0; i < 13; ++i)
        paths.push_back(i == 0 ? "/a" : "/p" + std::to_string(i));
    SiteProfile profile = linkedProfile("own.example", paths);
    // Scores are shown as whole numbers: 42.49 rounds down to 42, and the first row's 99.5 rounds
    // up to 100.
    profile.topLinked[2].score = 42.49;
    // Eleven sites, one more than the list shows. Bars are measured against the largest count, so
    // 10 against 40 gives 0.25.
    for (int i = 0; i < 11; ++i)
        profile.outbound.push_back({"site" + std::to_string(i), i == 0 ? 40 : 10});
    loaded.profile = std::make_shared<const SiteProfile>(profile);
    auto model = prioritiestab::build(loaded, style);
    EXPECT_EQ(model.headline.detail,
              "The internal link score is a link-authority score over this crawl\u2019s links, shown 0\u2013100 on a log "
              "scale: the pages a site links to most, from pages that are themselves linked to most.");
    ASSERT_EQ(model.linked.size(), 1u);
    const auto& card = model.linked[0];
    EXPECT_TRUE(card.opens);
    EXPECT_EQ(card.rows.size(), 12u);
    EXPECT_EQ(card.rows[0].stage, "Learning");
    EXPECT_EQ(card.rows[0].score, "100");
    EXPECT_EQ(card.rows[1].title, "/p1");
    EXPECT_EQ(card.rows[2].score, "42");
    EXPECT_FALSE(card.rows[3].stage);
    ASSERT_EQ(model.counts.size(), 2u);
    EXPECT_EQ(model.counts[0].title.title, "Sites it links to");
    EXPECT_EQ(model.counts[0].rows.size(), 10u);
    EXPECT_DOUBLE_EQ(model.counts[0].rows[1].fraction, 0.25);
    // The profile declares no languages, but the card stays and explains why it is empty.
    EXPECT_EQ(model.counts[1].empty, "No page declares hreflang alternates.");

    // Comparing: the other site's cards in the rival colour, its rows inert.
    auto both = test::comparingOf(own, staged("them.example", {{"/x", Stage::buying}}));
    // The other site's profile is still unset. The tab already shows the own site's cards, under
    // the titles of the single-site view.
    both.profile = loaded.profile;
    model = prioritiestab::build(both, style);
    EXPECT_EQ(model.linked.size(), 1u);
    EXPECT_EQ(model.counts[0].title.title, "Sites it links to");
    both.otherProfile = std::make_shared<const SiteProfile>(linkedProfile("them.example", {"/x"}));
    model = prioritiestab::build(both, style);
    ASSERT_EQ(model.linked.size(), 2u);
    EXPECT_FALSE(model.linked[1].opens);
    EXPECT_EQ(model.linked[1].tone, StrategyTone::rival);
    EXPECT_EQ(model.linked[1].rows[0].stage, "Buying");
    // The cards are grouped by subject and not by site, with the own site first in each pair. The
    // titles name a site only now that there are two to tell apart.
    ASSERT_EQ(model.counts.size(), 4u);
    EXPECT_EQ(model.counts[0].title.title, "Sites own.example links to");
    EXPECT_EQ(model.counts[1].title.title, "Sites them.example links to");
    EXPECT_EQ(model.counts[2].title.title, "Languages");
    EXPECT_EQ(model.counts[3].title.title, "them.example languages");
}

TEST(PrioritiesTab, TheFirstPageOfAnAddressGivesItsStage)
{
    // The address /a appears twice with different stages, and the first must win. /b has
    // Stage::other and /gone is not in the strategy at all; both rows show no stage.
    auto loaded = test::loadedOf(staged("own.example", {{"/a", Stage::learning}, {"/a", Stage::buying}, {"/b", Stage::other}}));
    loaded.profile = std::make_shared<const SiteProfile>(linkedProfile("own.example", {"/a", "/b", "/gone"}));
    const auto model = prioritiestab::build(loaded, test::englishStyle());
    ASSERT_EQ(model.linked.size(), 1u);
    ASSERT_EQ(model.linked[0].rows.size(), 3u);
    EXPECT_EQ(model.linked[0].rows[0].stage, "Learning");
    EXPECT_FALSE(model.linked[0].rows[1].stage);
    EXPECT_FALSE(model.linked[0].rows[2].stage);
}

// The figures are chosen for their rounding: 1,204 of 1,530 is 78.7%, shown as 79%; 6 of 1,530 is
// 0.4%, shown as "<1%"; 0.2345 seconds is 235 ms; and 30 of 40 is 75%. Fields not set here keep
// their defaults.
SiteProfile technicalProfile(const std::string& site, std::optional<std::int64_t> health)
{
    SiteProfile profile;
    profile.site = site;
    profile.health = health;
    profile.htmlPages = 1530;
    profile.cleanPages = 1204;
    profile.indexable = 1530;
    profile.schema = 6;
    profile.medianResponse = 0.2345;
    profile.rendered = 40;
    profile.jsDependent = 30;
    return profile;
}

TEST(TechnicalTab, HeadlineAndRows)
{
    using technicaltab::headlineSentence;
    const SiteProfile you = technicalProfile("own.example", 82);
    const SiteProfile same = technicalProfile("them.example", 82);
    const SiteProfile lower = technicalProfile("them.example", 74);
    const SiteProfile unscored = technicalProfile("them.example", std::nullopt);
    // The own site's missing score decides the headline, even though the other site has one.
    EXPECT_EQ(headlineSentence(technicalProfile("own.example", std::nullopt), &lower, test::englishNumbers()),
              "No page could be scored in this crawl.");
    EXPECT_EQ(headlineSentence(you, nullptr, test::englishNumbers()), "own.example has a site health of 82: 1,204 of 1,530 pages have no issues.");
    // An unscored rival can't be compared, so the sentence is the same as for one site.
    EXPECT_EQ(headlineSentence(you, &unscored, test::englishNumbers()),
              "own.example has a site health of 82: 1,204 of 1,530 pages have no issues.");
    EXPECT_EQ(headlineSentence(you, &same, test::englishNumbers()), "Both sites have a site health of 82.");
    EXPECT_EQ(headlineSentence(you, &lower, test::englishNumbers()), "Your site health is 82, against 74 for them.example.");

    const auto style = test::englishStyle();
    // The strategy has no pages, which shows that the table takes its figures from the profile.
    auto loaded = test::loadedOf(ContentStrategy("own.example", test::strategyNow));
    EXPECT_TRUE(technicaltab::build(loaded, style).loading);
    loaded.profile = std::make_shared<const SiteProfile>(you);
    // A loaded second profile counts only while comparing.
    loaded.otherProfile = std::make_shared<const SiteProfile>(lower);
    auto model = technicaltab::build(loaded, style);
    EXPECT_EQ(model.youHeading, "own.example");
    EXPECT_FALSE(model.themHeading);
    ASSERT_EQ(model.rows.size(), 9u);
    EXPECT_EQ(model.rows[0].you, (technicaltab::Cell{"82", 0.82}));
    EXPECT_EQ(model.rows[1].you.text, "79%");
    EXPECT_EQ(model.rows[3].you, (technicaltab::Cell{"235 ms", std::nullopt}));
    // A small share above zero reads "<1%", so that it isn't mistaken for the true "0%" in the
    // next row.
    EXPECT_EQ(model.rows[4].you.text, "<1%");
    EXPECT_EQ(model.rows[5].you, (technicaltab::Cell{"0%", 0.0}));
    EXPECT_EQ(model.rows[8].you, (technicaltab::Cell{"75%", std::nullopt}));
    EXPECT_FALSE(model.rows[0].them);

    // A profile with nothing but a name stands for a crawl that measured nothing.
    SiteProfile empty;
    empty.site = "them.example";
    auto both = test::comparingOf(ContentStrategy("own.example", test::strategyNow),
                                  ContentStrategy("them.example", test::strategyNow));
    both.profile = loaded.profile;
    both.otherProfile = std::make_shared<const SiteProfile>(empty);
    model = technicaltab::build(both, style);
    EXPECT_EQ(model.youHeading, "You \u00B7 own.example");
    EXPECT_EQ(model.themHeading, "them.example");
    // A missing health score has no fraction at all, while row 2 below keeps an empty bar at 0.0.
    // Cell equality compares both parts, so the difference matters.
    EXPECT_EQ(model.rows[0].them, (technicaltab::Cell{"\u2014", std::nullopt}));
    EXPECT_EQ(model.rows[2].them, (technicaltab::Cell{"\u2014", 0.0}));
    EXPECT_EQ(model.rows[3].them->text, "\u2014");
    // This row explains why it has no figure where the others show a dash: without rendered pages
    // there is nothing to take a share of.
    EXPECT_EQ(model.rows[8].them->text, "not rendered");
}

} // namespace
} // namespace talvix
