/*
 * Checks the list of saved page filters as plain values: decoding stored text gives the readable
 * entries plus the unreadable ones kept aside, adding and removing return a new list, and encoding
 * turns a list back into text. The tests carry lists round that loop and compare the results, down
 * to the exact JSON in one case. Two rules run through them: what can't be read must survive a
 * save, and the built-in starters stay apart from the user's own entries.
 */
#include <gtest/gtest.h>

#include "TalvixCore/Screens/Pages/SavedFilters.h"

namespace talvix {
namespace {

using Field = PageFilter::Field;
using Op = PageFilter::Op;

// Sets no id, on the filter or on its rules, so a test that compares stored text has to assign
// fixed ids first.
SavedFilter named(const std::string& name, std::vector<PageFilter::Rule> rules, bool matchAll = true)
{
    SavedFilter saved;
    saved.name = name;
    saved.filter.rules = std::move(rules);
    saved.filter.matchAll = matchAll;
    return saved;
}

TEST(SavedFiltersTest, SixStartersBuiltOncePerRun)
{
    const auto& starters = SavedFilters::starters();
    ASSERT_EQ(starters.size(), 6u);
    const std::vector<std::string> names{"Slow pages",   "Thin content",  "Titles too wide", "Deep and weakly linked",
                                         "Indexable without structured data", "Heavy pages"};
    for (std::size_t index = 0; index < names.size(); ++index) {
        EXPECT_EQ(starters[index].name, names[index]);
        EXPECT_TRUE(starters[index].filter.matchAll);
    }
    EXPECT_EQ(starters[1].filter.rules[0].field, Field::words);
    EXPECT_EQ(starters[1].filter.rules[0].op, Op::lt);
    EXPECT_EQ(starters[1].filter.rules[0].value, "300");
    EXPECT_EQ(starters[4].filter.rules[1].op, Op::no);
    EXPECT_EQ(starters[5].filter.rules[0].value, "1500");
    // Addresses are compared, not contents: an equal list built afresh would fail here.
    EXPECT_EQ(&SavedFilters::starters(), &starters) << "the same ids on every use";
}

TEST(SavedFiltersTest, TheStoredFormWritesUpperCaseIdsAndEveryKey)
{
    // The blanks round the name are deliberate. Encoding and decoding leave a name as it is;
    // trimming belongs to adding.
    SavedFilter saved = named(" kept ", {PageFilter::Rule(Field::response, Op::between, "200", "800")}, false);
    saved.id = *UUID::parse("0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d");
    saved.filter.rules[0].id = *UUID::parse("aaaaaaaa-bbbb-4ccc-8ddd-eeeeeeeeeeee");
    const std::string text = SavedFilters::encode({{saved}, {}});
    // Keys stand in alphabetical order at each level, and an empty customName is still written.
    // The ids were parsed from lower case, so the upper case comes from the encoder.
    EXPECT_EQ(text, R"([{"filter":{"matchAll":false,"rules":[{"customName":"","field":"response",)"
                    R"("id":"AAAAAAAA-BBBB-4CCC-8DDD-EEEEEEEEEEEE","op":"between","value":"200","value2":"800"}]},)"
                    R"("id":"0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D","name":" kept "}])");
    EXPECT_EQ(SavedFilters::decode(text).entries, std::vector<SavedFilter>{saved});
    // Lower-case ids read as well.
    std::string lower = text;
    // Only the first eight characters are lowered, so the id that is read back mixes both cases.
    lower.replace(lower.find("0A1B2C3D"), 8, "0a1b2c3d");
    EXPECT_EQ(SavedFilters::decode(lower).entries, std::vector<SavedFilter>{saved});
}

TEST(SavedFiltersTest, ABadEntryAmongGoodOnesIsKeptAsideAndWrittenBack)
{
    const SavedFilter good = named("Good", {PageFilter::Rule(Field::title, Op::contains, "shop")});
    const SavedFilter other = named("Other", {});
    // The array is spliced by hand: the closing bracket of the first encoded list is popped, three
    // bad entries follow, each with its own comma, and the second list without its opening bracket
    // closes the whole. The bad ones have, in turn, an id that is no UUID, no name, and a rule on
    // an unknown field; one such rule makes its whole entry unreadable.
    std::string stored = "[" + SavedFilters::encode({{good}, {}}).substr(1);
    stored.pop_back();
    stored += R"(,{"id":"not-a-uuid","name":"x","filter":{"rules":[],"matchAll":true}},)";
    stored += R"({"id":"0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D","filter":{"rules":[],"matchAll":true}},)";
    stored += R"({"id":"0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4E","name":"y","filter":{"rules":[{"field":"bogus","op":"gt"}],"matchAll":true}},)";
    stored += SavedFilters::encode({{other}, {}}).substr(1);
    const auto list = SavedFilters::decode(stored);
    EXPECT_EQ(list.entries, (std::vector<SavedFilter>{good, other}));
    ASSERT_EQ(list.unreadable.size(), 3u);
    // Adding has to carry the unreadable entries over into the new list, or the next save would
    // lose them.
    const auto saved = SavedFilters::adding(list, "New", PageFilter());
    ASSERT_TRUE(saved);
    const auto reread = SavedFilters::decode(SavedFilters::encode(*saved));
    ASSERT_EQ(reread.entries.size(), 3u);
    EXPECT_EQ(reread.entries.back().name, "New");
    EXPECT_EQ(reread.unreadable, list.unreadable) << "the bad entries survive the save unchanged";
}

TEST(SavedFiltersTest, AMissingValueOrNoArrayHoldsNoFilterOfTheUsers)
{
    for (const std::optional<std::string>& stored :
         std::vector<std::optional<std::string>>{std::nullopt, "", "{}", "not json", "\"text\"", "[1,", "[]"}) {
        const auto list = SavedFilters::decode(stored);
        EXPECT_TRUE(list.entries.empty()) << stored.value_or("(none)");
        EXPECT_TRUE(list.unreadable.empty()) << stored.value_or("(none)");
        // isList takes a string, so the missing value is left out, and "[]" is left out because it
        // is a list, though an empty one.
        if (stored && *stored != "[]") {
            EXPECT_FALSE(SavedFilters::isList(*stored)) << *stored;
        }
    }
    // Only the outer array counts, not what it holds: a list of a number and a string is still a
    // list, and decoding it keeps both elements as unreadable.
    for (const char* list : {"[]", "[1, \"x\"]", " [ {} ] "})
        EXPECT_TRUE(SavedFilters::isList(list)) << list;
    const auto allBad = SavedFilters::decode("[1, \"x\"]");
    EXPECT_TRUE(allBad.entries.empty());
    EXPECT_EQ(allBad.unreadable.size(), 2u);
}

TEST(SavedFiltersTest, TheListRulesNeverTouchTheStarters)
{
    // A copy, not a reference: the last check compares the shared list with this snapshot, which
    // would prove nothing if both were the same object.
    const auto starters = SavedFilters::starters();
    const auto none = SavedFilters::decode(std::nullopt);
    PageFilter current;
    current.rules = {PageFilter::Rule(Field::response, Op::gt, "800"), PageFilter::Rule(Field::words, Op::lt, "")};
    current.matchAll = false;
    EXPECT_FALSE(SavedFilters::adding(none, " \t ", current)) << "a blank name saves nothing";
    const auto first = SavedFilters::adding(none, "\t Slow  and thin \t", current);
    ASSERT_TRUE(first);
    ASSERT_EQ(first->entries.size(), 1u);
    EXPECT_EQ(first->entries[0].name, "Slow  and thin");
    EXPECT_EQ(first->entries[0].filter, current) << "incomplete rules and the match mode are kept";
    const auto second = SavedFilters::adding(*first, "Slow  and thin", current);
    ASSERT_EQ(second->entries.size(), 2u) << "names may repeat";
    EXPECT_NE(second->entries[0].id, second->entries[1].id);
    // Trimming stops at the line break: the blank after it goes, the break itself stays.
    EXPECT_EQ(SavedFilters::trimmedName(" a\n "), "a\n") << "line breaks are no white space here";
    // Both entries have the same name by now, so only the id can tell which one to remove.
    const auto fewer = SavedFilters::removing(*second, second->entries[0].id);
    EXPECT_EQ(fewer.entries, std::vector<SavedFilter>{second->entries[1]});
    // A starter's id names none of the user's entries: "deleting" it changes nothing.
    EXPECT_EQ(SavedFilters::removing(fewer, starters[0].id), fewer);
    const auto empty = SavedFilters::removing(fewer, fewer.entries[0].id);
    EXPECT_EQ(SavedFilters::encode(empty), "[]") << "the starters are never stored";
    EXPECT_TRUE(SavedFilters::decode(SavedFilters::encode(empty)).entries.empty());
    EXPECT_EQ(SavedFilters::starters(), starters) << "the starters stay as they were";
}

} // namespace
} // namespace talvix
