/*
 * Feeds small HTML snippets to the analyzer and checks the facts it writes into the page record
 * and the links it returns. Most tests list pairs of markup and expected value, build a fresh
 * record for each through the helpers below and print the markup when a case fails. A few run the
 * analyzer twice on one record, because some fields are replaced by a second pass while others are
 * kept or added to.
 */
#include <gtest/gtest.h>

#include "TalvixCore/Analysis/Analyzer/HTMLAnalyzer.h"
#include "TalvixCore/Analysis/Analyzer/TextBlocks.h"
#include "TalvixCore/Foundation/Support/TalvixError.h"

namespace talvix {
namespace {

using Texts = std::vector<std::string>;

// Builds the record of a successful HTML fetch. The address serves as both url and finalURL, as if
// no redirect had taken place, and relative links in the snippets resolve against it.
PageRecord pageAt(std::string_view address)
{
    PageRecord page{std::string(address), 0};
    page.finalURL = std::string(address);
    page.state = "done";
    page.status = 200;
    page.contentType = "text/html";
    return page;
}

// Drops the returned links and hands back only the record. The default address has a directory, so
// the two kinds of relative link give different results: "c2" becomes /dir/c2 while "/c" becomes
// /c.
PageRecord analyzed(std::string_view html, std::string_view address = "https://a.example/dir/page",
                    const std::vector<CustomRule>& rules = {})
{
    auto page = pageAt(address);
    HTMLAnalyzer::analyze(html, page, rules);
    return page;
}

// The counterpart of analyzed: the record is thrown away and the links are kept, those of images,
// scripts and stylesheets included.
std::vector<PageLink> linksOf(std::string_view html, std::string_view address = "https://a.example/dir/page")
{
    auto page = pageAt(address);
    return HTMLAnalyzer::analyze(html, page, {});
}

// The first title element counts, with entities decoded, runs of white space turned into one space
// and the ends trimmed. A blank title and a missing one both give an empty string.
TEST(HTMLAnalyzerTests, Titles)
{
    const std::vector<std::pair<std::string_view, std::string_view>> cases = {
        {"<title>One</title><title>Two</title>", "One"},
        {"<title>   </title>", ""},
        {"<title>\n  Spread \t over\n lines </title>", "Spread over lines"},
        {"<p>no title", ""},
        {"<title>A &amp; B</title>", "A & B"},
    };
    for (const auto& [html, expected] : cases)
        EXPECT_EQ(analyzed(html).title, expected) << html;
}

TEST(HTMLAnalyzerTests, DescriptionsAndViewports)
{
    // The first description element decides even when it has no content, so the second one is not
    // used here. The viewport differs: an element without content is passed over for the next one.
    EXPECT_EQ(analyzed(R"(<meta name="description"><meta name="description" content="Second">)").description, "");
    // The name is matched without regard to case, but the content keeps its outer spaces.
    EXPECT_EQ(analyzed(R"(<meta name="DESCRIPTION" content="  as written ">)").description, "  as written ");
    EXPECT_EQ(analyzed(R"(<meta name="viewport"><meta name="viewport" content="width=device-width">)").viewport,
              "width=device-width");
    EXPECT_EQ(analyzed("<p>x").viewport, "");
    EXPECT_EQ(analyzed(R"(<html lang="en-GB"><p>x)").language, "en-GB");
    EXPECT_EQ(analyzed("<p>x").language, "");
}

TEST(HTMLAnalyzerTests, CanonicalsInEveryRelForm)
{
    // The rel value is split at spaces and compared without regard to case. A tab does not split
    // it, so "x\tcanonical" is one unknown word. Repeated canonicals are all kept, since two equal
    // entries differ from one, and a base element changes what a relative href resolves to.
    const std::vector<std::pair<std::string_view, Texts>> cases = {
        {R"(<link rel="canonical" href="/c">)", {"https://a.example/c"}},
        {R"(<link rel="Canonical" href="https://a.example/C">)", {"https://a.example/C"}},
        {R"(<link rel="alternate canonical" href="c2">)", {"https://a.example/dir/c2"}},
        {R"(<link rel="canonical" href=""><link rel="canonical" href="mailto:x@a.example">)", {}},
        {"<link rel=\"x\tcanonical\" href=\"/tab\">", {}},
        {R"(<link rel="canonical" href="/a"><link rel="canonical" href="/a">)",
         {"https://a.example/a", "https://a.example/a"}},
        {R"(<base href="https://b.example/base/"><link rel="canonical" href="c">)", {"https://b.example/base/c"}},
    };
    for (const auto& [html, expected] : cases)
        EXPECT_EQ(analyzed(html).canonicals, expected) << html;
}

TEST(HTMLAnalyzerTests, CanonicalsThatNameNoWebAddressAreKeptAsWritten)
{
    using Unusable = std::vector<PageExtras::UnusableCanonical>;
    // An href that gives no http address, the empty one included, is stored unresolved with a
    // label for where it was found. A usable canonical beside it does not appear in this list, and
    // links with another rel are ignored.
    const std::vector<std::pair<std::string_view, Unusable>> cases = {
        {R"(<link rel="canonical" href="file:///usr/share/doc/python3/index.html">)",
         {{"link[rel=canonical]", "file:///usr/share/doc/python3/index.html"}}},
        {R"(<link rel="canonical" href=""><link rel="canonical" href="mailto:x@a.example">)",
         {{"link[rel=canonical]", ""}, {"link[rel=canonical]", "mailto:x@a.example"}}},
        {R"(<link rel="canonical" href="/c"><link rel="canonical" href="ftp://a.example/c">)",
         {{"link[rel=canonical]", "ftp://a.example/c"}}},
        {R"(<link rel="canonical" href="/c">)", {}},
        {R"(<link rel="stylesheet" href="file:///x.css">)", {}},
    };
    for (const auto& [html, expected] : cases) {
        const auto page = analyzed(html);
        // Stops the test here when extras is missing, because the next line reads through it.
        ASSERT_TRUE(page.extras) << html;
        EXPECT_EQ(page.extras->unusableCanonicals, expected) << html;
    }
}

TEST(HTMLAnalyzerTests, Headings)
{
    // Headings come in document order, not sorted by level, and an empty one is still recorded.
    // The h7 is not a heading element and leaves no entry.
    const auto page = analyzed("<h1>Main <b>title</b></h1><h3> Three </h3><h7>not</h7><h2></h2>");
    EXPECT_EQ(page.headings, (std::vector<Heading>{{1, "Main title"}, {3, "Three"}, {2, ""}}));
}

// A link inside a heading whose whole text is one permalink mark is not the heading's text; a
// mark that is part of the words, or a link with words of its own, is.
TEST(HTMLAnalyzerTests, HeadingsLeaveOutTheirPermalinkMark)
{
    const std::vector<std::pair<std::string_view, std::string>> cases = {
        {R"(<h2>What are options for?<a class="headerlink" href="#opt">¶</a></h2>)", "What are options for?"},
        {R"(<h2>Install <a href="#install" title="Permalink">¶</a></h2>)", "Install"},
        {R"(<h2><a href="#setup" aria-hidden="true">#</a> Setup</h2>)", "Setup"},
        {R"(<h3>Terms<a href="#terms">§</a></h3>)", "Terms"},
        {R"(<h2>Usage <a href="#usage">🔗</a></h2>)", "Usage"},
        {R"(<h2>C# and F#</h2>)", "C# and F#"},
        {R"(<h2>Learn <a href="/c-sharp">C#</a></h2>)", "Learn C#"},
        {R"(<h2>Section ¶ two</h2>)", "Section ¶ two"},
        {R"(<h2><a href="#only">¶</a></h2>)", ""},
    };
    // Each snippet starts with "<h" and a digit, so the third character gives the expected level:
    // for "<h3>Terms" it is '3' - '0' = 3.
    for (const auto& [html, expected] : cases)
        EXPECT_EQ(analyzed(html).headings, (std::vector<Heading>{{html[2] - '0', expected}})) << html;
}

TEST(HTMLAnalyzerTests, RobotsMetasPerAgent)
{
    // Directives are stored in lower case. Those of a named agent carry its name in front, as in
    // "googlebot: noindex", while plain robots ones have no prefix. An agent outside the
    // recognised names, here bingbot, adds nothing, and several elements give several entries
    // rather than one merged string.
    const std::vector<std::pair<std::string_view, Texts>> cases = {
        {R"(<meta name="robots" content="NoIndex, Follow">)", {"noindex, follow"}},
        {R"(<meta name="GoogleBot" content="NoIndex">)", {"googlebot: noindex"}},
        {R"(<meta name="talvix" content="nofollow"><meta name="kelmar" content="none">)",
         {"talvix: nofollow", "kelmar: none"}},
        {R"(<meta name="bingbot" content="noindex">)", {}},
        {R"(<meta name="robots" content="noindex"><meta name="robots" content="nofollow">)", {"noindex", "nofollow"}},
    };
    for (const auto& [html, expected] : cases)
        EXPECT_EQ(analyzed(html).robots, expected) << html;
    // Directives of the headers come first and stay.
    auto page = pageAt("https://a.example/");
    page.robots = {"noarchive"};
    HTMLAnalyzer::analyze(R"(<meta name="robots" content="noindex">)", page, {});
    EXPECT_EQ(page.robots, (Texts{"noarchive", "noindex"}));
}

TEST(HTMLAnalyzerTests, HreflangAlternates)
{
    // Two of the four links count: the third resolves to no web address and the fourth has no
    // hreflang. The language code keeps its case, while the rel value is matched without regard to
    // it.
    const auto page = analyzed(R"(<link rel="alternate" hreflang="en-GB" href="/en/">
        <link rel="ALTERNATE" hreflang="x-default" href="https://a.example/">
        <link rel="alternate" hreflang="fr" href="mailto:x@y">
        <link rel="alternate" href="/no-lang">)");
    EXPECT_EQ(page.extras->hreflang, (std::vector<PageExtras::Hreflang>{{"en-GB", "https://a.example/en/"},
                                                                        {"x-default", "https://a.example/"}}));
}

TEST(HTMLAnalyzerTests, SocialTags)
{
    // The first value of a key wins and keys ignore case, so "OG:Title" does not replace
    // "og:title". An empty content stores no key at all. Where an element has both property and
    // name, the property is the key: the last one is filed under og:site_name, not twitter:site.
    const auto page = analyzed(R"(<meta property="og:title" content="First"><meta property="OG:Title" content="Second">
        <meta property="og:image" content=""><meta name="twitter:card" content="summary">
        <meta name="twitter:site" property="og:site_name" content="Site">)");
    EXPECT_EQ(page.extras->openGraph,
              (std::map<std::string, std::string>{
                  {"og:title", "First"}, {"twitter:card", "summary"}, {"og:site_name", "Site"}}));
    // A second analysis adds keys and keeps those already there.
    auto again = page;
    // The image had empty content in the first pass and so has no key yet, which is why this pass
    // can add it. The value stays "/i.png" as written and is not resolved.
    HTMLAnalyzer::analyze(R"(<meta property="og:title" content="Rendered"><meta property="og:image" content="/i.png">)",
                          again, {});
    EXPECT_EQ(again.extras->openGraph.at("og:title"), "First");
    EXPECT_EQ(again.extras->openGraph.at("og:image"), "/i.png");
}

TEST(HTMLAnalyzerTests, StructuredDataFacts)
{
    // Types from JSON-LD and from itemtype attributes end up in one list without repeats: Article
    // occurs in both forms but is listed once. An itemtype is cut down to the part after its last
    // slash, and the address that ends in a slash adds nothing. The author in the JSON-LD takes
    // precedence over the meta element, while the modified date, which the JSON-LD lacks, comes
    // from the meta property.
    const auto page = analyzed(R"(<script type="application/ld+json">{"@type":"Article","author":"Ada",
        "datePublished":"2024-01-01"}</script>
        <div itemscope itemtype="https://schema.org/Product"><span itemprop="name">P</span></div>
        <div itemtype="https://schema.org/Article"></div><div itemtype="https://schema.org/Thing/"></div>
        <meta name="author" content="Meta Author"><meta property="article:modified_time" content="2024-02-02">)");
    EXPECT_TRUE(page.structuredData);
    EXPECT_EQ(page.extras->schemaTypes, (Texts{"Article", "Product"}));
    EXPECT_EQ(page.extras->author, "Ada");
    EXPECT_EQ(page.extras->published, "2024-01-01");
    EXPECT_EQ(page.extras->modified, "2024-02-02");
    EXPECT_EQ(page.extras->schemaJSON.size(), 1U);

    // Without JSON-LD the author comes from the meta element and the date from the time element in
    // the article. Such fallbacks do not make the page count as having structured data; a typeof
    // attribute does.
    const auto fallbacks = analyzed(R"(<meta name="author" content="Meta Author">
        <article><time datetime="2023-05-06">May</time></article>)");
    EXPECT_FALSE(fallbacks.structuredData);
    EXPECT_EQ(fallbacks.extras->author, "Meta Author");
    EXPECT_EQ(fallbacks.extras->published, "2023-05-06");
    EXPECT_TRUE(analyzed(R"(<span typeof="Person">x</span>)").structuredData);
}

TEST(HTMLAnalyzerTests, JSONLDBudget)
{
    // Makes a script whose JSON text is exactly the given number of bytes: two quotes plus bytes -
    // 2 letters. The white space around it is extra and must not show in the stored size.
    const auto block = [](std::size_t bytes) {
        return "<script type=\"application/ld+json\">  \"" + std::string(bytes - 2, 'x') + "\"\n</script>";
    };
    // The blocks of a page share a budget. After the first 20,000 bytes a second block still gets
    // in, but the third is dropped.
    const auto three = analyzed(block(20'000) + block(20'000) + block(20'000));
    ASSERT_EQ(three.extras->schemaJSON.size(), 2U);
    EXPECT_EQ(three.extras->schemaJSON[0].size(), 20'000U); // trimmed
    // A single block of 30,000 bytes is cut to 24,000 and uses up the budget, so even the ten-byte
    // block after it is left out.
    const auto huge = analyzed(block(30'000) + block(10));
    ASSERT_EQ(huge.extras->schemaJSON.size(), 1U);
    EXPECT_EQ(huge.extras->schemaJSON[0].size(), 24'000U);
    EXPECT_TRUE(analyzed("<script type=\"application/ld+json\">  </script>").extras->schemaJSON.empty());
}

TEST(HTMLAnalyzerTests, Favicon)
{
    // "Shortcut Icon" matches in any case, but the reversed "icon shortcut" does not, so that page
    // falls back to its apple-touch-icon. A missing href or one that is no web address gives an
    // empty string.
    const std::vector<std::pair<std::string_view, std::string_view>> cases = {
        {R"(<link rel="Shortcut Icon" href="/f.ico">)", "https://a.example/f.ico"},
        {R"(<link rel="icon shortcut" href="/no.ico"><link rel="apple-touch-icon" href="/t.png">)",
         "https://a.example/t.png"},
        {R"(<link rel="icon" href="javascript:x">)", ""},
        {R"(<link rel="icon">)", ""},
    };
    for (const auto& [html, expected] : cases)
        EXPECT_EQ(analyzed(html).extras->favicon, expected) << html;
}

TEST(HTMLAnalyzerTests, QuestionHeadings)
{
    // Thirty words are accepted as an answer and the 81 words built below are too many, so the
    // upper limit lies somewhere between the two.
    std::string answer = "<p>";
    for (int i = 0; i < 30; ++i)
        answer += "word ";
    answer += "</p>";
    std::string tooLong = "<div>";
    for (int i = 0; i < 81; ++i)
        tooLong += "w ";
    tooLong += "</div>";
    // The numbers are the question headings and how many of them are answered. The search for an
    // answer steps over a span but ends at another heading or an hr. "How to start" counts as a
    // question without a question mark, whereas h1 and h5 never count, whatever they say.
    const std::vector<std::tuple<std::string, int, int>> cases = {
        {"<h2>What is it?</h2><h3>Sub</h3>" + answer, 1, 0},
        {"<h2>What is it?</h2><span>x</span>" + answer, 1, 1},
        {"<h3>How to start</h3>" + answer, 1, 1},
        {"<h2>Why?</h2>" + tooLong, 1, 0},
        {"<h1>What?</h1>" + answer + "<h5>Who?</h5>" + answer, 0, 0},
        {"<h4>Plain heading</h4>" + answer, 0, 0},
        {"<h2>Is it?</h2><hr>" + answer, 1, 0},
    };
    for (const auto& [html, questions, answered] : cases) {
        const auto page = analyzed(html);
        EXPECT_EQ(page.extras->questionHeadings, questions) << html;
        EXPECT_EQ(page.extras->answeredQuestions, answered) << html;
    }
}

TEST(HTMLAnalyzerTests, BodyTextCountsAndHash)
{
    // Script, noscript and template content is left out of the text. What remains is "Hello big
    // world": three words and 5 + 1 + 3 + 1 + 5 = 15 bytes.
    const auto page = analyzed("<body><p>Hello <b>big</b> world</p><script>var hidden = 1;</script>"
                               "<noscript>no script</noscript><template><p>t</p></template></body>");
    EXPECT_EQ(page.wordCount, 3);
    // SHA-256 of "Hello big world".
    EXPECT_EQ(page.contentHash, "5317d183a30089644cd5c3423249d8f4672b9b4a6b709b27b87435b9ad4f4717");
    EXPECT_EQ(page.extras->textBytes, 15);

    // A body with no visible text gives no hash, rather than the hash of an empty string.
    auto scriptOnly = pageAt("https://a.example/");
    HTMLAnalyzer::analyze("<body><script>only()</script><noscript>words here</noscript></body>", scriptOnly, {});
    EXPECT_EQ(scriptOnly.wordCount, 0);
    EXPECT_EQ(scriptOnly.contentHash, "");
    // A marker value shows that an empty body leaves an earlier hash alone instead of clearing it.
    scriptOnly.contentHash = "kept";
    HTMLAnalyzer::analyze("<body></body>", scriptOnly, {});
    EXPECT_EQ(scriptOnly.contentHash, "kept");
}

TEST(HTMLAnalyzerTests, TextBlocks)
{
    // Gives the decoded blocks together with the number of words inside links, as the two are
    // worked out from the same text.
    const auto blocksOf = [](std::string_view html) {
        const auto page = analyzed(html);
        return std::pair(TextBlocks::decode(page.extras->blocks), page.extras->linkWords);
    };
    using Blocks = std::vector<TextBlocks::Block>;
    // Text that sits directly in a div forms no block, unlike the paragraph in the next check.
    EXPECT_EQ(blocksOf("<div>bare text in a div</div>").first, Blocks{});
    EXPECT_EQ(blocksOf("<p>text in a p</p>").first, (Blocks{{TextBlocks::hash("text in a p"), 4}}));
    // Case and spacing are evened out before hashing, so these three elements share one hash and
    // leave a single block.
    EXPECT_EQ(blocksOf("<p>Same  Text</p><p>same text</p><li>SAME TEXT</li>").first,
              (Blocks{{TextBlocks::hash("same text"), 2}}));
    // A link that is in no paragraph or list item forms a block of its own. Its two words count
    // both there and as link words.
    EXPECT_EQ(blocksOf("<div><a href=/x>two words</a></div>"),
              std::pair(Blocks{{TextBlocks::hash("two words"), 2}}, std::int64_t{2}));
    // Inside a paragraph the link forms no second block: the paragraph has all three words, two of
    // which are link words.
    EXPECT_EQ(blocksOf("<p>in <a href=/x>a link</a></p>"),
              std::pair(Blocks{{TextBlocks::hash("in a link"), 3}}, std::int64_t{2}));
    // Of nested block elements only the outer one is recorded, with the inner text included, so no
    // words are counted twice.
    EXPECT_EQ(blocksOf("<ul><li>outer <p>inner</p></li></ul>").first, (Blocks{{TextBlocks::hash("outer inner"), 2}}));

    std::string many;
    // The numbers make all 450 paragraphs distinct, as equal ones would merge into one block. The
    // count must stay above TextBlocks::limit for the cut to be reached, so raising the limit past
    // it means raising this too.
    for (int i = 0; i < 450; ++i)
        many += "<p>block " + std::to_string(i) + "</p>";
    EXPECT_EQ(blocksOf(many).first.size(), static_cast<std::size_t>(TextBlocks::limit));
}

TEST(HTMLAnalyzerTests, SoftNotFoundAndPixelWidths)
{
    const auto page = analyzed("<title>Oops</title><h2>x</h2><h1>Page not found</h1><h1>Other</h1>");
    EXPECT_TRUE(page.extras->softNotFound);
    EXPECT_FALSE(analyzed("<title>Products</title>").extras->softNotFound);
    // The title only has to have some width, while a missing description must measure exactly 0.
    EXPECT_GT(page.extras->titlePixels, 0);
    EXPECT_EQ(analyzed("<p>x").extras->descriptionPixels, 0);
}

TEST(HTMLAnalyzerTests, CustomRules)
{
    std::string headings;
    // Five more headings than the extract rule is expected to return, so the cap of 20 values
    // takes effect.
    for (int i = 1; i <= 25; ++i)
        headings += "<h2>H" + std::to_string(i) + "</h2>";
    const std::string html = "<html><head><script>GTAG('config')</script></head><body>" + headings +
                             "<a rel=next href=\"page/2\">next</a><p> </p><p>\n</p></body></html>";
    // Builds the expected value "H1 | H2 | ... | H20", with the separator in front of every item
    // except the first.
    std::string first20;
    for (int i = 1; i <= 20; ++i)
        first20 += (i > 1 ? " | H" : "H") + std::to_string(i);
    // Matching ignores case, so "gtag(" finds GTAG(. The same dot is a wildcard in the regex rule
    // but a plain character in the literal one, which finds nothing. A pattern that does not
    // compile counts as not found: contains then says "no" and lacks says "yes". An invalid
    // selector gives an empty value.
    const std::vector<CustomRule> rules = {
        {"Analytics", CustomRule::Kind::contains, "gtag("},
        {"No analytics", CustomRule::Kind::lacks, "gtag("},
        {"Regex", CustomRule::Kind::contains, "g.ag\\(", "", true},
        {"Bad regex", CustomRule::Kind::contains, "(", "", true},
        {"Bad regex lacks", CustomRule::Kind::lacks, "(", "", true},
        {"Literal", CustomRule::Kind::contains, "g.ag("},
        {"Headings", CustomRule::Kind::extract, "h2"},
        {"Next", CustomRule::Kind::extract, "a[rel=next]", "href"},
        {"Blank", CustomRule::Kind::extract, "p"},
        {"Missing", CustomRule::Kind::extract, "h6"},
        {"Bad selector", CustomRule::Kind::extract, "a["},
        {" \t", CustomRule::Kind::contains, "x"},
        {"Empty pattern", CustomRule::Kind::contains, ""},
        {"Twice", CustomRule::Kind::contains, "nothing-like-this"},
        {"Twice", CustomRule::Kind::lacks, "nothing-like-this"},
        {"Catastrophic", CustomRule::Kind::contains, "(a+)+$", "", true},
    };
    // The run of 5000 letters before a "!" can be split up in exponentially many ways by (a+)+$,
    // none of which reaches the end. The rule has to come back with "no" rather than hang in
    // backtracking.
    const auto page = analyzed(html + std::string(5000, 'a') + "!", "https://a.example/", rules);
    // Sixteen rules leave thirteen entries. The one with a blank name and the one with an empty
    // pattern are skipped, and the two named "Twice" share a key, where the later rule wins:
    // contains would say "no", lacks says "yes". The extracted href stays "page/2", not resolved.
    const std::map<std::string, std::string> expected = {
        {"Analytics", "yes"},   {"No analytics", "no"},     {"Regex", "yes"},
        {"Bad regex", "no"},    {"Bad regex lacks", "yes"}, {"Literal", "no"},
        {"Headings", first20},  {"Next", "page/2"},         {"Blank", ""},
        {"Missing", ""},        {"Bad selector", ""},       {"Twice", "yes"},
        {"Catastrophic", "no"},
    };
    EXPECT_EQ(page.extras->custom, expected);
}

TEST(HTMLAnalyzerTests, SecondAnalysisReplacesFactsAndKeepsWhatItMust)
{
    auto page = pageAt("https://a.example/");
    page.robots = {"noarchive"};
    // This pass gives every field that is checked below a value first, so that a later 0 or empty
    // string proves a reset.
    HTMLAnalyzer::analyze("<html><head><script src=/a.js></script><meta name=robots content=noindex></head>"
                          "<body><p>first words here</p><img src=/i.png></body></html>",
                          page, {});
    const auto firstHash = page.contentHash;
    const auto firstBlocks = page.extras->blocks;
    // Set here by hand because analyze does not produce these two values. They stand for what a
    // caller has noted on the record between two passes.
    page.extras->rendered = true;
    page.extras->rawWordCount = 3;
    // The new markup has no robots element, no images and only an inline script, which does not
    // count as a script. Robots directives build up over passes, whereas the counts and the image
    // list start afresh.
    HTMLAnalyzer::analyze("<html><head></head><body><script>render()</script></body></html>", page, {});
    EXPECT_EQ(page.robots, (Texts{"noarchive", "noindex"}));
    EXPECT_EQ(page.extras->scripts, 0);
    EXPECT_EQ(page.extras->renderBlockingScripts, 0);
    EXPECT_TRUE(page.images.empty());
    EXPECT_EQ(page.wordCount, 0);
    // The hash survives because the new body has no text, yet the blocks are emptied. The two
    // therefore may describe different passes.
    EXPECT_EQ(page.contentHash, firstHash);
    EXPECT_EQ(page.extras->blocks, "");
    EXPECT_TRUE(page.extras->rendered);
    EXPECT_EQ(page.extras->rawWordCount, 3);
    (void)firstBlocks;
}

TEST(HTMLAnalyzerTests, HostileInputNeverThrowsOrHangs)
{
    std::vector<std::string> pages;
    // Subtracting 1 drops the terminator added by the compiler but keeps the NUL written at the
    // end. The length has to be passed along, since the text begins with a NUL and would otherwise
    // be read as empty.
    constexpr char invalid[] = "\0\xFF\xFE<p>\xC3(\0";
    pages.emplace_back(invalid, sizeof invalid - 1);
    // Eight MiB in which every character could open a tag.
    pages.push_back(std::string(8 * 1024 * 1024, '<'));
    std::string attributes = "<a href=/x";
    for (int i = 0; i < 100'000; ++i)
        attributes += " data-" + std::to_string(i) + "=v";
    pages.push_back(attributes + ">x</a>");
    std::string nested;
    // Each round opens three elements and closes none, which makes 60,000 in all.
    for (int i = 0; i < 20'000; ++i)
        nested += "<h2><div><a href=/l>";
    pages.push_back(nested);
    // Half a million open brackets would exhaust the stack of a JSON parser that recurses once per
    // level without a limit.
    std::string jsonld = "<script type=application/ld+json>" + std::string(500'000, '[') + "</script>";
    pages.push_back(jsonld);
    for (const auto& html : pages) {
        auto page = pageAt("https://a.example/");
        // The rule "div a" makes the selector look for ancestors in the deeply nested page as
        // well.
        EXPECT_NO_THROW(HTMLAnalyzer::analyze(html, page, {{"Rule", CustomRule::Kind::extract, "div a"}}));
        EXPECT_TRUE(page.extras.has_value());
    }
}

TEST(HTMLAnalyzerTests, HyperlinksAndRelWords)
{
    struct Expected {
        std::string url, anchor;
        bool nofollow;
        std::string rel;
    };
    // Of the rel words, nofollow, ugc and sponsored are kept, in lower case, in their order and
    // with repeats, while external and noopener are dropped. Only a space separates words, so
    // "nofollow\tugc" is one unknown word and the link does not count as nofollow. An area element
    // gives a link without an anchor text, even when it has an alt.
    const std::vector<std::pair<std::string_view, std::vector<Expected>>> cases = {
        {R"(<a href="/x" rel="NoFollow UGC">T</a>)", {{"https://a.example/x", "T", true, "nofollow ugc"}}},
        {R"(<a href="/x" rel="external nofollow noopener">T</a>)", {{"https://a.example/x", "T", true, "nofollow"}}},
        {"<a href=\"/x\" rel=\"nofollow\tugc\">T</a>", {{"https://a.example/x", "T", false, ""}}},
        {R"(<a href="/x" rel="sponsored  sponsored">T</a>)",
         {{"https://a.example/x", "T", false, "sponsored sponsored"}}},
        {R"(<map><area href="/area" alt="ignored"></map>)", {{"https://a.example/area", "", false, ""}}},
        {R"html(<a href="mailto:a@b">m</a><a href="tel:1">t</a><a href="javascript:x()">j</a><a>no href</a>)html", {}},
    };
    for (const auto& [html, expected] : cases) {
        std::vector<Expected> actual;
        for (const auto& link : linksOf(html))
            if (link.kind == "link") actual.push_back({link.url, link.anchor, link.nofollow, link.rel});
        // The loop below indexes both lists by position, so a difference in length has to end the
        // test first.
        ASSERT_EQ(actual.size(), expected.size()) << html;
        for (std::size_t i = 0; i < actual.size(); ++i) {
            EXPECT_EQ(actual[i].url, expected[i].url) << html;
            EXPECT_EQ(actual[i].anchor, expected[i].anchor) << html;
            EXPECT_EQ(actual[i].nofollow, expected[i].nofollow) << html;
            EXPECT_EQ(actual[i].rel, expected[i].rel) << html;
        }
    }
}

TEST(HTMLAnalyzerTests, ImagesAndTheirLinks)
{
    auto page = pageAt("https://a.example/");
    const auto links = HTMLAnalyzer::analyze(
        R"(<img src="/a.png" alt=""><img src="/b.png"><img src="data:image/gif;base64,R0lG" alt="d"><img alt="no src">)",
        page, {});
    // An empty alt and a missing one are kept apart: the first is an empty string, the second
    // nullopt. The data: image and the one without a src appear neither here nor among the links.
    EXPECT_EQ(page.images,
              (std::vector<PageImage>{{"https://a.example/a.png", ""}, {"https://a.example/b.png", std::nullopt}}));
    ASSERT_EQ(links.size(), 2U);
    EXPECT_EQ(links[0], PageLink("https://a.example/a.png", "", "image"));
    EXPECT_EQ(links[1], PageLink("https://a.example/b.png", "", "image"));
}

TEST(HTMLAnalyzerTests, ScriptsAndStylesheets)
{
    struct Case {
        std::string html;
        std::int64_t scripts, blocking, stylesheets;
    };
    // With 120 scripts the total goes past the 100 that are listed by address.
    std::string many = "<head>";
    for (int i = 0; i < 120; ++i)
        many += "<script src=\"/s" + std::to_string(i) + ".js\"></script>";
    many += "</head>";
    // A script blocks rendering when it is in the head, has a usable src and a classic type, and
    // has neither async nor defer. As defer is a boolean attribute, defer=false still defers. A
    // type with a leading space is not taken as classic. Scripts that do not block still count as
    // scripts, but a javascript: or empty src does not count at all.
    const std::vector<Case> cases = {
        {"<head><script src=/a.js></script></head>", 1, 1, 0},
        {"<head><script src=/a.js async></script><script src=/b.js defer=false></script></head>", 2, 0, 0},
        {"<head><script type=module src=/m.js></script><script type=TEXT/JAVASCRIPT src=/t.js></script></head>", 2, 1,
         0},
        {"<head><script type=\" text/javascript\" src=/t.js></script><script type=application/ld+json "
         "src=/d></script></head>",
         2, 0, 0},
        {"<body><script src=/late.js></script></body>", 1, 0, 0},
        {"<head><script src=\"javascript:x\"></script><script src=\"\"></script></head>", 0, 0, 0},
        {"<link rel=\"alternate stylesheet\" href=/alt.css><link rel=STYLESHEET href=/s.css><link rel=stylesheet>", 0,
         0, 2},
        {many, 120, 120, 0},
    };
    for (const auto& c : cases) {
        auto page = pageAt("https://a.example/");
        const auto links = HTMLAnalyzer::analyze(c.html, page, {});
        EXPECT_EQ(page.extras->scripts, c.scripts) << c.html;
        EXPECT_EQ(page.extras->renderBlockingScripts, c.blocking) << c.html;
        // The count is the true total while the list of addresses stops at 100, so 120 blocking
        // scripts give 120 and 100.
        EXPECT_EQ(page.extras->blockingScripts.size(),
                  static_cast<std::size_t>(std::min<std::int64_t>(c.blocking, 100)))
            << c.html;
        EXPECT_EQ(page.extras->stylesheets, c.stylesheets) << c.html;
        const auto resources = std::count_if(links.begin(), links.end(), [](const PageLink& link) {
            return link.kind == "script" || link.kind == "style";
        });
        // Every counted script or stylesheet also gives one link, with no cap: the last case has
        // all 120.
        EXPECT_EQ(resources, c.scripts + c.stylesheets) << c.html;
    }
}

TEST(HTMLAnalyzerTests, MixedContentOnlyOnSecurePages)
{
    // Only what the page loads itself counts, so the plain link and the canonical are left out
    // although both are http. The address "//x.example/v.mp4" takes over the https of the page and
    // is fine. The results keep document order.
    const std::string html = R"(<head><script src="http://x.example/s.js"></script>
        <link rel=stylesheet href="http://x.example/s.css"></head><body><img src="http://x.example/i.png">
        <a href="http://x.example/page">insecure link</a><link rel=canonical href="http://x.example/c">
        <iframe src="http://x.example/f"></iframe><video src="//x.example/v.mp4"></video>
        <audio src="http://x.example/a.mp3"></audio><video><source src="http://x.example/s.mp4"></video>
        <img src="https://x.example/ok.png"></body>)";
    EXPECT_EQ(analyzed(html, "https://a.example/").extras->mixedContent,
              (Texts{"http://x.example/s.js", "http://x.example/s.css", "http://x.example/i.png", "http://x.example/f",
                     "http://x.example/a.mp3", "http://x.example/s.mp4"}));
    auto plain = pageAt("http://a.example/");
    // On an http page the list is not even cleared, which the marker value shows.
    plain.extras = PageExtras();
    plain.extras->mixedContent = {"kept"};
    HTMLAnalyzer::analyze(html, plain, {});
    EXPECT_EQ(plain.extras->mixedContent, Texts{"kept"});
}

TEST(HTMLAnalyzerTests, UnsizedAndLazyImages)
{
    // The numbers are the images without a size, how many of them are listed by address, and the
    // lazy ones. One dimension alone is not enough, but an empty width and height count as
    // present. The mailto: image is counted without being listed, having no web address. The value
    // " lazy" is not trimmed and so does not match.
    const std::vector<std::tuple<std::string, std::int64_t, std::size_t, std::int64_t>> cases = {
        {R"(<img src="/a" width="10">)", 1, 1, 0},
        {R"(<img src="/a" width="" height="">)", 0, 0, 0},
        {R"(<img src="mailto:x" loading="LAZY">)", 1, 0, 1},
        {R"(<img src="/a" width=1 height=1 loading=" lazy">)", 0, 0, 0},
    };
    for (const auto& [html, unsized, listed, lazy] : cases) {
        const auto page = analyzed(html);
        EXPECT_EQ(page.extras->imagesWithoutSize, unsized) << html;
        EXPECT_EQ(page.extras->unsizedImages.size(), listed) << html;
        EXPECT_EQ(page.extras->lazyImages, lazy) << html;
    }
    std::string many;
    for (int i = 0; i < 150; ++i)
        many += "<img src=\"/i" + std::to_string(i) + ".png\">";
    // All 150 images are counted, but only the first 100 addresses are stored.
    const auto page = analyzed(many);
    EXPECT_EQ(page.extras->imagesWithoutSize, 150);
    EXPECT_EQ(page.extras->unsizedImages.size(), 100U);
}

TEST(HTMLAnalyzerTests, ResolvesAgainstTheBaseAndDropsOtherSchemes)
{
    const auto links = linksOf(R"html(<base href="/root/"><a href="rel">r</a><a href="#top">self</a>
        <a href="mailto:x@y">m</a><a href="tel:1">t</a><a href="javascript:void(0)">j</a>
        <a href="https://user@a.example/">u</a><a href="  /spaced  ">s</a>)html");
    Texts urls;
    for (const auto& link : links)
        urls.push_back(link.url);
    EXPECT_EQ(urls, (Texts{"https://a.example/root/rel", "https://a.example/root/", "https://a.example/spaced"}));
    // Without a base the same link leads back to the page.
    EXPECT_EQ(linksOf(R"(<a href="#top">self</a>)").at(0).url, "https://a.example/dir/page");
}

} // namespace
} // namespace talvix
