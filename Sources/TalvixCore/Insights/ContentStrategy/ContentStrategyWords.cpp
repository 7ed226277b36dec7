/*
 * Supplies the word tables through accessors that build each set or phrase list on first call and
 * return a reference to the same object afterwards. Those references stay valid while the program
 * runs normally, and the first build is guarded by the language, which matters because the
 * template keys read the stop words from parallel ranges. The path tables are matched against
 * whole address segments, the title tables as substrings.
 */
#include "TalvixCore/Insights/ContentStrategy/ContentStrategy.h"

#include "TalvixCore/Analysis/Analyzer/TaxonomyWords.h"

// The fixed vocabularies the analysis reads a site through: one set, shared by the stage rules,
// the URL templates and the topic phase. Entries are lower case; spaces inside the title phrases
// belong to them. The stop words and boilerplate phrases hold stemmed forms ("doe", "share thi")
// because the texts they are compared with are stemmed.
namespace talvix {

namespace {

ContentStrategy::WordSet setOf(std::initializer_list<std::string_view> words)
{
    return ContentStrategy::WordSet(words);
}

} // namespace

// Segments are not stemmed before the lookup, so singular and plural each need an entry. This is
// the first word table stage() consults: /products/reviews is buying, although "reviews" is a
// comparing word.
const ContentStrategy::WordSet& ContentStrategy::buyingPaths()
{
    static const auto words =
        setOf({"pricing",      "price",  "prices",  "plans",     "plan",          "demo",        "trial",
               "free-trial",   "signup", "sign-up", "register",  "buy",           "checkout",    "quote",
               "get-a-quote",  "book",   "booking", "order",     "product",       "products",    "features",
               "integrations", "shop",   "store",   "subscribe", "contact-sales", "request-demo"});
    return words;
}

// Consulted after the title phrases, so for a page matching both, the reason names the title and
// not the address.
const ContentStrategy::WordSet& ContentStrategy::comparingPaths()
{
    static const auto words = setOf({"compare", "comparison", "comparisons", "vs", "versus", "alternatives",
                                     "alternative", "reviews", "review", "case-studies", "case-study", "customers",
                                     "customer-stories", "success-stories", "testimonials"});
    return words;
}

// Consulted after the company words in short addresses: /blog/about comes out as other when no
// buying or comparing rule matches.
const ContentStrategy::WordSet& ContentStrategy::learningPaths()
{
    static const auto words =
        setOf({"blog", "learn",    "guides", "guide",     "academy",  "resources", "articles",  "article",
               "news", "journal",  "wiki",   "tutorials", "tutorial", "insights",  "knowledge", "posts",
               "post", "glossary", "how-to", "tips",      "magazine", "stories"});
    return words;
}

// Used twice by stage(): early for addresses of up to two segments, and as a last resort for
// deeper ones. A word added here therefore outranks the learning rules only in short addresses.
const ContentStrategy::WordSet& ContentStrategy::otherPaths()
{
    static const auto words = setOf(
        {"about",    "about-us",   "contact",        "contact-us", "careers", "jobs",    "team",          "company",
         "press",    "privacy",    "privacy-policy", "terms",      "legal",   "cookies", "cookie-policy", "help",
         "support",  "docs",       "documentation",  "faq",        "login",   "log-in",  "signin",        "sign-in",
         "account",  "cart",       "search",         "sitemap",    "status",  "imprint", "returns",       "shipping",
         "partners", "affiliates", "author",         "authors"});
    return words;
}

const std::vector<std::string_view>& ContentStrategy::taxonomyWords()
{
    return taxonomyPathWords();
}

const ContentStrategy::WordSet& ContentStrategy::taxonomy()
{
    // begin() and end() come from two separate calls, which works because both return a reference
    // to the same vector.
    static const WordSet words(taxonomyWords().begin(), taxonomyWords().end());
    return words;
}

// In keyOf these words do not count as content, so a title that leaves only "best" and "new"
// beside the slug forms no template. Only the numerals 3, 5 and 10 are listed; a part such as "7"
// counts as content.
const ContentStrategy::WordSet& ContentStrategy::stopWords()
{
    static const auto words =
        setOf({"a",    "an",     "the",   "and",   "or",   "but",   "of",  "to",    "in",   "on",    "for",   "with",
               "at",   "by",     "from",  "as",    "is",   "are",   "was", "were",  "be",   "been",  "it",    "its",
               "this", "that",   "these", "those", "your", "you",   "our", "we",    "my",   "their", "they",  "his",
               "her",  "what",   "how",   "why",   "when", "where", "who", "which", "can",  "do",    "doe",   "does",
               "will", "should", "about", "into",  "than", "then",  "so",  "not",   "no",   "all",   "any",   "more",
               "most", "best",   "top",   "new",   "vs",   "v",     "up",  "out",   "get",  "use",   "using", "make",
               "one",  "two",    "3",     "5",     "10",   "ha",    "has", "have",  "here", "there", "s",     "t",
               "i",    "me",     "us",    "if",    "also", "just",  "&"});
    return words;
}

// Entries are whole phrases, not loose words. A new one must be written in the form the compared
// text has: "share this" would not equal "share thi".
const ContentStrategy::WordSet& ContentStrategy::boilerplate()
{
    static const auto words =
        setOf({"related post",    "related article",      "read more",       "leave reply",
               "recent post",     "latest post",          "popular post",    "share thi",
               "table content",   "about author",         "sign up",         "contact u",
               "privacy policy",  "term service",         "terms service",   "cookie policy",
               "follow u",        "subscribe newsletter", "join newsletter", "get started",
               "learn more",      "free trial",           "start free",      "load more",
               "next post",       "previous post",        "post navigation", "search result",
               "page found",      "all right reserved",   "customer review", "frequently asked question",
               "related product", "shopping cart"});
    return words;
}

// Order shows in the reason text: "comparison of a vs b" is reported as "vs", which stands before
// "comparison". Entries without spaces also match inside longer words, so "alternative" covers
// "alternatives".
const std::vector<std::string_view>& ContentStrategy::comparingTitle()
{
    static const std::vector<std::string_view> phrases = {" vs ",      " vs. ",      " versus ",      "alternative",
                                                          "compare",   "comparison", "pros and cons", "case study",
                                                          "review of", "reviews of", " reviewed"};
    return phrases;
}

// A trailing space demands that the word ends there: "why " does not match "whys". Entries without
// one accept endings, so "guide" also covers "guides" and "beginner" covers "beginners".
const std::vector<std::string_view>& ContentStrategy::learningTitle()
{
    static const std::vector<std::string_view> phrases = {
        "how to ",  "what is ",           "what are ", "why ",      "guide",    "tutorial",        "tips",
        "ideas",    "examples",           "checklist", "explained", "beginner", "introduction to", "ways to",
        "steps to", "everything you need"};
    return phrases;
}

} // namespace talvix
