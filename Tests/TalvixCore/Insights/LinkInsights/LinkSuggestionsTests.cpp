/*
 * Checks how pages with few internal links are matched with pages that name their topic in a
 * title, heading or description. Tests on hand-made ContentRows go through suggest(), and
 * described() flattens the result for one target into a string that can be compared whole. The
 * last test starts from a stored crawl instead and asks LinkInsights, so the inbound counts and
 * linking pages come from saved links.
 */
#include <gtest/gtest.h>

#include "InsightCrawl.h"
#include "TalvixCore/Insights/LinkInsights/LinkInsights.h"

namespace talvix {
namespace {

using test::InsightCrawl;

const std::string site = "https://example.com";

ContentRow page(std::string path, std::string title, std::vector<Heading> headings = {}, std::string description = {},
                bool indexable = true)
{
    ContentRow made;
    made.url = site + path;
    made.title = std::move(title);
    made.headings = std::move(headings);
    made.description = std::move(description);
    made.indexable = indexable;
    return made;
}

std::vector<LinkSuggestion> suggest(const ContentRows& content, std::set<std::string> linking = {},
                                    std::int64_t perTarget = 5)
{
    // The 2 is the highest inbound count a target may have: TargetTests gets a suggestion at 2 and
    // none at 3. The callback ignores the target it is asked about, so the pages in `linking`
    // count as already linking to every target.
    return contentclusters::suggestions(content, 2, perTarget, 200, [&](const std::string&) {
        std::unordered_set<std::string> out;
        for (const auto& path : linking)
            out.insert(site + path);
        return out;
    });
}

// The one suggestion for `target`, as "topic: source(field) ...", or "none".
std::string described(const std::vector<LinkSuggestion>& suggestions, const std::string& target)
{
    for (const auto& suggestion : suggestions) {
        if (suggestion.url != site + target) continue;
        std::string text = suggestion.topic + ":";
        // Sources keep the order they were returned in, so comparing this text also checks the
        // sorting. Cutting off `site` relies on each address starting with it.
        for (const auto& source : suggestion.sources)
            text += " " + source.url.substr(site.size()) + "(" + source.field + ")";
        return text;
    }
    return "none";
}

TEST(LinkSuggestions, TargetTests)
{
    struct Case {
        const char* name;
        ContentRow target;
        std::int64_t inbound;
        std::string expected;
    };
    // The topic is the level-1 heading if there is one, else the title before " | "; "Nope" is
    // passed over because it is level 2. One word is too short and nine are too many, and "2024
    // results" fails because only one of its words has a letter. A heading equal to the site name,
    // whatever its case, gives no topic.
    const std::vector<Case> cases{
        {"title head as topic", page("/t", "Blue widgets | Shop"), 0, "Blue widgets: /s(title)"},
        {"level-1 heading first", page("/t", "Other | Shop", {{2, "Nope"}, {1, "Blue widgets"}}), 2,
         "Blue widgets: /s(title)"},
        {"three linking pages", page("/t", "Blue widgets | Shop"), 3, "none"},
        {"one word", page("/t", "Widgets | Shop"), 0, "none"},
        {"nine words", page("/t", "blue widgets one two three four five six seven | Shop"), 0, "none"},
        {"one word with a letter", page("/t", "2024 results | Shop"), 0, "none"},
        {"the site name as heading", page("/t", "Blue widgets | Shop", {{1, "SHOP"}}), 0, "none"},
        {"not indexable", page("/t", "Blue widgets | Shop", {}, {}, false), 0, "none"},
    };
    for (const auto& item : cases) {
        ContentRows content;
        // The description of "/s" also holds "2024 results" and "widgets", so those cases give
        // "none" because of the target and not for want of a source.
        content.rows = {item.target,
                        page("/s", "All about blue widgets | Shop", {}, "Blue widgets and 2024 results widgets"),
                        page("/u", "Unrelated | Shop")};
        content.inbound[site + "/t"] = item.inbound;
        EXPECT_EQ(described(suggest(content), "/t"), item.expected) << item.name;
    }
}

TEST(LinkSuggestions, TopicsSharedByTwoPagesGiveNone)
{
    ContentRows content;
    // The two titles differ in case and punctuation but make the same topic. "/s" names it, so the
    // result is empty because the topic is shared, not because no source was found.
    content.rows = {page("/a", "Our team | Shop"), page("/b", "our team! | Shop"),
                    page("/s", "Meet our team | Shop")};
    EXPECT_TRUE(suggest(content).empty());
}

TEST(LinkSuggestions, PhrasesMatchWholeWordsInOrder)
{
    ContentRows content;
    // "shoestring" is not the word "shoes", so "/string" does not match. "RED-shoes." does, as
    // case is ignored and the hyphen separates words. In "/headings" the phrase runs across two
    // neighbouring headings, "red" ending one and "Shoes" starting the next. "/linked" is dropped
    // by the callback and "/closed" because it is not indexable.
    content.rows = {page("/t", "Red shoes | Shop"),
                    page("/title", "Best red shoes for running | Shop", {{2, "Red shoes"}}),
                    page("/string", "Red shoestring budget | Shop"),
                    page("/headings", "Kids | Shop", {{2, "Colours: red"}, {2, "Shoes for kids"}}),
                    page("/description", "Sale | Shop", {}, "Cheap RED-shoes."),
                    page("/linked", "Red shoes again | Shop"),
                    page("/closed", "Red shoes closed | Shop", {}, {}, false)};
    // "/title" names the topic in its heading too, but its title comes first.
    EXPECT_EQ(described(suggest(content, {"/linked"}), "/t"),
              "Red shoes: /description(description) /headings(heading) /title(title)");
}

TEST(LinkSuggestions, SourcesByScoreThenAddressAndCut)
{
    ContentRows content;
    content.rows.push_back(page("/t", "Red shoes | Shop"));
    for (int i = 0; i < 7; ++i)
        content.rows.push_back(page("/s" + std::to_string(i), "Red shoes " + std::to_string(i) + " | Shop"));
    // Scores 20, 10 and 1 put "/s3", "/s6" and "/s5" first. The pages without a score follow by
    // address, and the limit of five sources cuts off "/s2" and "/s4".
    content.scores[site + "/s6"] = 10;
    content.scores[site + "/s3"] = 20;
    content.scores[site + "/s5"] = 1;
    const auto suggestions = suggest(content);
    EXPECT_EQ(described(suggestions, "/t"), "Red shoes: /s3(title) /s6(title) /s5(title) /s0(title) /s1(title)");
    EXPECT_EQ(suggestions.front().sources[0].linkScore, 20);
    // A page without a score reports none, rather than 0.
    EXPECT_EQ(suggestions.front().sources[3].linkScore, std::nullopt);
}

TEST(LinkSuggestions, OrderByMoreSourcesThenFewerLinksThenAddress)
{
    ContentRows content;
    content.rows = {page("/b", "Green apples | Shop"), page("/a", "Red shoes | Shop"),
                    page("/c", "Blue hats | Shop"), page("/s1", "Red shoes green apples blue hats | Shop"),
                    page("/s2", "Red shoes green apples | Shop")};
    // "/b" and "/a" both have the sources "/s1" and "/s2". This link puts "/a" second although its
    // address sorts first. "/c" and "/s2" have one source and no links each, so their addresses
    // decide.
    content.inbound[site + "/a"] = 1;
    const auto suggestions = suggest(content);
    std::vector<std::string> order;
    for (const auto& suggestion : suggestions)
        order.push_back(suggestion.url.substr(site.size()) + ":" + std::to_string(suggestion.inbound));
    // "/s2" is a target of its own, found in the title of "/s1".
    EXPECT_EQ(order, (std::vector<std::string>{"/b:0", "/a:1", "/c:0", "/s2:0"}));
}

TEST(LinkSuggestionsQuery, LeavesOutPagesThatAlreadyLink)
{
    InsightCrawl crawl;
    crawl.page("/t", {.title = "Red shoes | Shop"});
    // "/s" names the topic but already links to "/t", which leaves "/r" as the only source. The
    // same link gives "/t" its inbound count of 1, still within the limit of 2.
    crawl.page("/s", {.title = "Best red shoes | Shop", .links = {"/t"}});
    crawl.page("/r", {.title = "Our red shoes | Shop"});
    crawl.page("/u", {.title = "Unrelated | Shop"});
    const auto suggestions = LinkInsights(crawl.store()).linkSuggestions(InsightCrawl::session, 2, 5, 200);
    EXPECT_EQ(described(suggestions, "/t"), "Red shoes: /r(title)");
    EXPECT_EQ(suggestions.front().inbound, 1);
}

} // namespace
} // namespace talvix
