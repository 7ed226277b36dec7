/*
 * Checks the parsed document the analyzer works on: how text is collected, how the tree is built
 * and walked, and how oversized markup is held within limits. Most tests parse a string, find
 * elements with a Selector and look at their text, attributes or place in the tree. The last two
 * call MarkupLimiter directly, to show that ordinary markup does not set it off.
 */
#include <gtest/gtest.h>

#include "TalvixCore/Analysis/Analyzer/HTMLDocument.h"
#include "TalvixCore/Analysis/Analyzer/MarkupLimiter.h"
#include "TalvixCore/Analysis/Analyzer/Selector.h"

namespace talvix {
namespace {

std::string textOf(std::string_view html, std::string_view selector)
{
    const auto document = HTMLDocument::parse(html);
    const auto element = document.selectFirst(Selector::parse(selector));
    return element ? document.text(*element) : "<none>";
}

// Counts the steps up to an element without a parent, which itself has depth 0.
int depthOf(const HTMLDocument& document, HTMLDocument::Element element)
{
    int depth = 0;
    for (auto parent = document.parent(element); parent; parent = document.parent(*parent))
        ++depth;
    return depth;
}

TEST(HTMLDocumentTests, ElementTextCollapsesSpaceAndSeparatesBlocks)
{
    // A block element or a br puts one space between its neighbours, however much white space is
    // there already, while an inline element such as span puts none. Script and style content
    // vanishes without leaving a gap, giving "xy". A no-break space is not collapsed or trimmed,
    // so it stays at the end.
    const std::vector<std::tuple<std::string_view, std::string_view, std::string_view>> cases = {
        {"<p>Hello   <b>big</b>\n\t world </p>", "p", "Hello big world"},
        {"<div>one<p>two</p>three</div>", "div", "one two three"},
        {"<p>a<br>b</p>", "p", "a b"},
        {"<p>a <br> b</p>", "p", "a b"},
        {"<p>in<span>line</span></p>", "p", "inline"},
        {"<ul><li>x</li><li>y</li></ul>", "ul", "x y"},
        {"<table><tr><td>1</td><td>2</td></tr></table>", "table", "1 2"},
        {"<p>x<script>var a = 1;</script>y<style>p{}</style></p>", "p", "xy"},
        {"<p>&amp; &lt;tag&gt; &nbsp;</p>", "p", "& <tag> \u00A0"},
        {"<p>   </p>", "p", ""},
        {"<h2>  Spaced   out  </h2>", "h2", "Spaced out"},
    };
    for (const auto& [html, selector, expected] : cases)
        EXPECT_EQ(textOf(html, selector), expected) << html;
}

TEST(HTMLDocumentTests, BuildsHeadAndBodyAsBrowsersDo)
{
    // The markup has no html, head or body tags; the parser has to add them and to sort the title
    // into the head.
    const auto document = HTMLDocument::parse("<title> A \n title </title><p>text");
    ASSERT_TRUE(document.head());
    ASSERT_TRUE(document.body());
    EXPECT_EQ(document.title(), "A title");
    EXPECT_EQ(document.text(*document.body()), "text");
    EXPECT_TRUE(document.contains(*document.head(), *document.selectFirst(Selector::parse("title"))));
}

TEST(HTMLDocumentTests, TitleIsTheFirstTitleElement)
{
    EXPECT_EQ(HTMLDocument::parse("<title>One</title><title>Two</title>").title(), "One");
    EXPECT_EQ(HTMLDocument::parse("<p>no title").title(), "");
}

TEST(HTMLDocumentTests, RemovedElementsLeaveTextAndSelection)
{
    auto document = HTMLDocument::parse("<body><p>keep</p><noscript><p>drop</p></noscript><script>x()</script></body>");
    const auto script = document.select(Selector::parse("script"));
    ASSERT_EQ(script.size(), 1U);
    // The script source is available through data, whereas text leaves it out.
    EXPECT_EQ(document.data(script[0]), "x()");
    // Removing the noscript takes the paragraph inside it along, so one of the two is left to
    // select.
    document.remove(document.select(Selector::parse("script,noscript")));
    EXPECT_EQ(document.text(*document.body()), "keep");
    EXPECT_EQ(document.select(Selector::parse("p")).size(), 1U);
}

TEST(HTMLDocumentTests, SiblingsAndChildrenSkipText)
{
    const auto document = HTMLDocument::parse("<div><h2>Q</h2> text <span>s</span><p>a</p></div>");
    const auto heading = *document.selectFirst(Selector::parse("h2"));
    const auto next = document.nextElementSibling(heading);
    ASSERT_TRUE(next);
    EXPECT_EQ(document.tagName(*next), "span");
    // The h2, the span and the p count; the loose text between them does not.
    EXPECT_EQ(document.children(*document.parent(heading)).size(), 3U);
}

TEST(HTMLDocumentTests, ForeignAttributeNamesAreLowerCase)
{
    // HTML parsers keep the mixed case of SVG names such as viewBox. The document offers them in
    // lower case, so one spelling works for every lookup.
    const auto document = HTMLDocument::parse("<svg viewBox='0 0 1 1'><linearGradient id=g></linearGradient></svg>");
    const auto svg = *document.selectFirst(Selector::parse("svg"));
    EXPECT_EQ(document.attributeOrEmpty(svg, "viewbox"), "0 0 1 1");
    EXPECT_TRUE(document.selectFirst(Selector::parse("lineargradient")));
}

TEST(HTMLDocumentTests, HostileNestingIsCappedLikeABrowser)
{
    const int count = 100'000;
    // Parsers treat these tags differently: an open b is reopened in later blocks, a new li or p
    // ends the one before it, and misplaced content is moved out of a table. The cap has to hold
    // in each case.
    for (const std::string_view tag : {"div", "b", "span", "table", "li", "p"}) {
        std::string html = "<body>";
        for (int i = 0; i < count; ++i)
            html.append("<").append(tag).append(">");
        html += "deep";
        for (int i = 0; i < count; ++i)
            html.append("</").append(tag).append(">");
        html += "<p id=after>after</p>";
        const auto document = HTMLDocument::parse(html);
        int deepest = 0;
        for (const auto element : document.select(Selector::parse("*")))
            deepest = std::max(deepest, depthOf(document, element));
        // The bound is 20 levels above the cap of the limiter, not the cap itself.
        EXPECT_LE(deepest, MarkupLimiter::maximumDepth + 20) << tag;
        // What follows the nesting must still be parsed, not lost with the excess.
        EXPECT_TRUE(document.selectFirst(Selector::parse("#after"))) << tag;
    }
}

TEST(HTMLDocumentTests, DeepElementsStayInTheTreeAtTheCap)
{
    std::string html = "<body>";
    for (int i = 0; i < 2000; ++i)
        html += "<div><a href=/x>x</a>";
    const auto document = HTMLDocument::parse(html);
    // The cap limits depth, not number: all 2000 elements of each kind are still there, though
    // none is ever closed.
    EXPECT_EQ(document.select(Selector::parse("div")).size(), 2000U);
    EXPECT_EQ(document.select(Selector::parse("a")).size(), 2000U);
}

TEST(HTMLDocumentTests, HugeAttributeListsKeepTheFirstDistinctNames)
{
    // The name a0 comes up again in the loop with the value v. The first value has to win, as it
    // does in browsers, and the early id must survive the cut.
    std::string html = "<div id=first a0=dup";
    for (int i = 0; i < 100'000; ++i)
        html += " a" + std::to_string(i) + "=v";
    html += ">x</div>";
    const auto document = HTMLDocument::parse(html);
    const auto div = *document.selectFirst(Selector::parse("div"));
    EXPECT_EQ(document.attributes(div).size(), static_cast<std::size_t>(MarkupLimiter::maximumAttributes));
    EXPECT_EQ(document.attributeOrEmpty(div, "id"), "first");
    EXPECT_EQ(document.attributeOrEmpty(div, "a0"), "dup");
    EXPECT_EQ(document.text(div), "x");
}

TEST(HTMLDocumentTests, InvalidBytesAndNulsAreText)
{
    constexpr char markup[] = "<title>bad \xFF\xFE bytes</title><p>nul\0here</p>";
    // The length is given because the markup contains a NUL, at which a C string would end.
    const std::string html(markup, sizeof markup - 1);
    const auto document = HTMLDocument::parse(html);
    // These three bytes are U+FFFD in UTF-8, the replacement character for bytes that are not
    // valid UTF-8.
    EXPECT_NE(document.title().find("\xEF\xBF\xBD"), std::string::npos);
    EXPECT_FALSE(document.text(*document.body()).empty());
}

TEST(MarkupLimiterTests, OrdinaryMarkupPassesUntouched)
{
    // Covers omitted end tags, void and self-closing elements, and tags that are only text within
    // a script, a comment or a textarea. A false result from limit means that it changed nothing.
    const std::vector<std::string_view> pages = {
        "<!doctype html><html><head><title>x</title></head><body><p>a<p>b<ul><li>1<li>2</ul></body></html>",
        "<table><tr><td>1<td>2<tr><td>3</table><select><option>a<option>b</select>",
        "<script>if (a < b) { document.write('<div><div><div>'); }</script><!-- <div><div> -->",
        "<svg><path d='M0 0'/><circle/></svg><textarea><b><b></textarea>",
    };
    for (const auto page : pages)
        EXPECT_FALSE(MarkupLimiter::limit(page)) << page;
}

TEST(MarkupLimiterTests, ImpliedEndsKeepRepeatedOptionalTagsShallow)
{
    std::string html;
    // Seven start tags a round and no end tags would nest 14,000 deep if none of them ended an
    // earlier one.
    for (int i = 0; i < 2000; ++i)
        html += "<p>para<li>item<dt>term<dd>def<option>o<tr><td>cell";
    EXPECT_FALSE(MarkupLimiter::limit(html));
}

} // namespace
} // namespace talvix
