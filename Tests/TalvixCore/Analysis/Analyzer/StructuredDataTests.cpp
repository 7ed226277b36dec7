#include <gtest/gtest.h>

#include "TalvixCore/Analysis/Analyzer/StructuredData.h"

namespace talvix {
namespace {

using Texts = std::vector<std::string>;

TEST(StructuredDataTests, ProblemsAndTypes)
{
    const std::vector<std::tuple<std::string_view, Texts, Texts, Texts>> cases = {
        {"no blocks", {}, {}, {}},
        {"product with a name only",
         {R"({"@type":"Product","name":"x"})"},
         {"Product"},
         {"Product is missing offers or review or aggregateRating"}},
        {"second of two blocks",
         {R"({"@type":"Thing"})", R"({"@type":"Product","name":"x"})"},
         {"Thing", "Product"},
         {"Product is missing offers or review or aggregateRating (JSON-LD block 2)"}},
        {"invalid first block",
         {"{", R"({"@type":"Event","name":"e","startDate":"d"})"},
         {"Event"},
         {"Event is missing location (JSON-LD block 2)", "JSON-LD block 1 is not valid JSON"}},
        {"single invalid block is numbered", {""}, {}, {"JSON-LD block 1 is not valid JSON"}},
        {"type list",
         {R"({"@type":["Product","Thing"],"offers":{}})"},
         {"Product", "Thing"},
         {"Product is missing name"}},
        {"type as address",
         {R"({"@type":"https://schema.org/Recipe","name":"r"})"},
         {"Recipe"},
         {"Recipe is missing image"}},
        {"type list with a number", {R"({"@type":["Product",3]})"}, {}, {}},
        {"FAQ with an unanswered question",
         {R"({"@type":"FAQPage","mainEntity":[{"@type":"Question","acceptedAnswer":{"text":"a"}},
             {"@type":"Question","acceptedAnswer":{"@type":"Answer"}}]})"},
         {"FAQPage", "Question", "Answer"},
         {"FAQPage has a question without acceptedAnswer text"}},
        {"FAQ with an empty list", {R"({"@type":"FAQPage","mainEntity":[]})"}, {"FAQPage"}, {}},
        {"FAQ with a single object",
         {R"({"@type":"FAQPage","mainEntity":{"@type":"Question"}})"},
         {"FAQPage", "Question"},
         {}},
        {"repeated problem in one block",
         {R"([{"@type":"Recipe","name":"a"},{"@type":"Recipe","name":"b"}])"},
         {"Recipe"},
         {"Recipe is missing image"}},
        {"same problem in two blocks",
         {R"({"@type":"Recipe","name":"a"})", R"({"@type":"Recipe","name":"b"})"},
         {"Recipe"},
         {"Recipe is missing image (JSON-LD block 1)", "Recipe is missing image (JSON-LD block 2)"}},
        {"nested objects are not judged",
         {R"({"@type":"Thing","about":{"@type":"Product"}})"},
         {"Thing", "Product"},
         {}},
        {"null counts as present", {R"({"@type":"LocalBusiness","name":null,"address":""})"}, {"LocalBusiness"}, {}},
        {"bare string", {R"("text")"}, {}, {}},
        {"bare number", {"42"}, {}, {}},
        {"case of type names matters", {R"({"@type":"product"})"}, {"product"}, {}},
    };
    for (const auto& [name, blocks, types, problems] : cases) {
        const auto result = StructuredData::check(blocks);
        EXPECT_EQ(result.types, types) << name;
        EXPECT_EQ(result.problems, problems) << name;
    }
}

TEST(StructuredDataTests, GraphMembersAreJudgedAndNamedAuthorsFound)
{
    const auto result = StructuredData::check({R"({"@context":"https://schema.org","@graph":[
        {"@type":"Organization","name":"Org"},
        {"@type":"WebPage","datePublished":"2024-01-02"},
        {"@type":"Article","author":{"@type":"Person","name":"Ada"},"dateModified":"2024-02-03"}]})"});
    EXPECT_EQ(result.types, (Texts{"Article", "Person", "WebPage", "Organization"}));
    EXPECT_TRUE(result.problems.empty());
    EXPECT_EQ(result.author, "Ada");
    EXPECT_EQ(result.published, "2024-01-02");
    EXPECT_EQ(result.modified, "2024-02-03");
}

TEST(StructuredDataTests, FirstAuthorAndDatesWin)
{
    const std::vector<std::pair<std::string, std::string>> authors = {
        {R"({"author":"Plain"})", "Plain"}, {R"({"author":[{"name":"First"},{"name":"Second"}]})", "First"},
        {R"({"author":42})", ""},           {R"({"author":["text"]})", ""},
        {R"({"author":{"name":7}})", ""},
    };
    for (const auto& [block, expected] : authors)
        EXPECT_EQ(StructuredData::check({block}).author, expected) << block;
    const auto result = StructuredData::check({R"({"datePublished":"one"})", R"({"datePublished":"two"})"});
    EXPECT_EQ(result.published, "one");
    EXPECT_EQ(StructuredData::check({R"({"datePublished":2024})"}).published, "");
}

TEST(StructuredDataTests, HostileBlocksNeverThrow)
{
    const std::string deep = std::string(200'000, '[') + std::string(200'000, ']');
    const std::string invalidUTF8 = "{\"@type\":\"\xFF\"}";
    std::string giant = "[";
    for (int i = 0; i < 100'000; ++i)
        giant += R"({"@type":"Recipe","name":"n"},)";
    giant += "{}]";
    const auto result = StructuredData::check({deep, invalidUTF8, giant});
    EXPECT_EQ(result.types, Texts{"Recipe"});
    EXPECT_EQ(result.problems,
              (Texts{"JSON-LD block 2 is not valid JSON", "Recipe is missing image (JSON-LD block 3)"}));
}

} // namespace
} // namespace talvix
