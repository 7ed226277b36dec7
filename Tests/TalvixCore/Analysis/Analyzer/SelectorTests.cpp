/*
 * Runs selectors over small HTML documents and compares the ids of the matched elements, so one
 * table row covers parsing, matching and result order together. One large fixture serves the
 * attribute, class, id, list and combinator forms. Smaller documents isolate backtracking and
 * unknown tags. The last test lists texts that must be refused while they are parsed.
 */
#include <gtest/gtest.h>

#include "TalvixCore/Analysis/Analyzer/HTMLDocument.h"
#include "TalvixCore/Analysis/Analyzer/Selector.h"
#include "TalvixCore/Foundation/Support/TalvixError.h"

namespace talvix {
namespace {

// Every element of the fixture carries an id, so a match list reads as a list of ids.
constexpr std::string_view fixture = R"(<!doctype html>
<html id="root" lang="en"><head id="head">
<meta id="m1" name="Description" content="d">
<meta id="m2" name=" viewport " content="width=device-width">
<meta id="m3" property="OG:title" content="t">
<meta id="m4" name="twitter:card" content="c">
<meta id="m5" name="author" content="A">
<meta id="m6" property="article:published_time" content="2024">
<base id="b1" href="/base/">
<link id="l1" rel="Canonical" href="/c">
<link id="l2" rel="alternate" hreflang="en" href="/en">
<link id="l3" rel="Shortcut Icon" href="/favicon.ico">
<link id="l4" rel="icon shortcut" href="/no.ico">
<link id="l5" rel="apple-touch-icon" href="/apple.png">
<link id="l6" rel="alternate stylesheet" href="/alt.css">
<link id="l7" rel="stylesheet">
<script id="s1" type="application/ld+json">{}</script>
<script id="s2" src="/app.js"></script>
<style id="st1">p{}</style>
</head><body id="body">
<div id="d1" class="card featured" itemscope itemtype="https://schema.org/Product">
  <h1 id="h1">Title</h1>
  <p id="p1">One <a id="a1" href="/x" rel="next">x</a></p>
  <section id="sec"><p id="p2">Two</p></section>
</div>
<h3 id="h3">Three</h3>
<article id="art"><time id="t1" datetime="2024-01-01">Jan</time></article>
<time id="t2" itemprop="datePublished" datetime="2023">Old</time>
<img id="i1" src="/a.png"><img id="i2">
<map id="map"><area id="ar1" href="/area"></map>
<iframe id="f1" src="http://x/"></iframe>
<video id="v1" src="/v.mp4"><source id="so1" src="/s.mp4"></video>
<span id="sp1" typeof="Person">x</span>
<noscript id="ns1">n</noscript><template id="tp1"><p>t</p></template>
</body></html>)";

// Parses the selector, runs it and reads the id of each match in the order returned. A matched
// element without an id would show up as an empty string, so it is not lost from the comparison.
std::vector<std::string> ids(const HTMLDocument& document, std::string_view selector)
{
    std::vector<std::string> result;
    for (const auto element : document.select(Selector::parse(selector)))
        result.emplace_back(document.attributeOrEmpty(element, "id"));
    return result;
}

using Ids = std::vector<std::string>;

TEST(SelectorTests, SelectsInDocumentOrderEachOnce)
{
    // Parsed once and shared by all the rows, which only read from it.
    const auto document = HTMLDocument::parse(fixture);
    // Attribute values compare without regard to case or outer white space: "Description" and "
    // viewport " both match. Class names keep their case, so ".Card" finds nothing. The ~=
    // operator takes a regular expression, not a word from a list: "Shortcut Icon" fits the icon
    // pattern and "icon shortcut" does not. Results follow the document even when the selector
    // list runs the other way: the first time selector matches t2 and the second t1, yet t1 comes
    // first.
    const std::vector<std::pair<std::string_view, Ids>> cases = {
        {"meta[name=description]", {"m1"}},
        {"meta[name=viewport]", {"m2"}},
        {"meta[name]", {"m1", "m2", "m4", "m5"}},
        {"meta[property^=og:], meta[name^=twitter:]", {"m3", "m4"}},
        {"meta[name=author]", {"m5"}},
        {"meta[property=article:published_time]", {"m6"}},
        {"meta[property=article:modified_time]", {}},
        {"base[href]", {"b1"}},
        {"link[rel]", {"l1", "l2", "l3", "l4", "l5", "l6", "l7"}},
        {"link[rel=alternate][hreflang]", {"l2"}},
        {"link[rel~=(?i)^(shortcut )?icon$][href], link[rel=apple-touch-icon][href]", {"l3", "l5"}},
        {"link[rel~=(?i)stylesheet][href]", {"l6"}},
        {"script[type=application/ld+json]", {"s1"}},
        {"script[type=application/ld+json], [itemscope], [typeof]", {"s1", "d1", "sp1"}},
        {"script[src]", {"s2"}},
        {"[itemtype]", {"d1"}},
        {"h1,h2,h3,h4,h5,h6", {"h1", "h3"}},
        {"h2,h3,h4", {"h3"}},
        {"html", {"root"}},
        {"img[src]", {"i1"}},
        {"a[href],area[href]", {"a1", "ar1"}},
        {"time[itemprop=datePublished][datetime], article time[datetime]", {"t1", "t2"}},
        {"iframe[src],video[src],audio[src],source[src]", {"f1", "v1", "so1"}},
        {"script,style,noscript,template", {"s1", "s2", "st1", "ns1", "tp1"}},
        // The forms users type in extraction rules.
        {".card", {"d1"}},
        {"div.featured.card", {"d1"}},
        {".Card", {}},
        {"#p2", {"p2"}},
        {"div p", {"p1", "p2"}},
        {"div > p", {"p1"}},
        {"body > div > section > p", {"p2"}},
        {"div>p", {"p1"}},
        {"a[rel=next]", {"a1"}},
        {"a[rel=\"next\"]", {"a1"}},
        {"a[rel='NEXT']", {"a1"}},
        {"meta[content=\"width=device-width\"]", {"m2"}},
        {"* > h1", {"h1"}},
        {"  h1 ,  h3  ", {"h1", "h3"}},
        {"custom-tag", {}},
    };
    for (const auto& [selector, expected] : cases)
        EXPECT_EQ(ids(document, selector), expected) << selector;
}

TEST(SelectorTests, ChildCombinatorBacktracksToFartherAncestors)
{
    // The nearest div above the span is not a child of section, the farther one is.
    const auto document = HTMLDocument::parse(
        "<section><div id=outer><div id=inner><p><span id=target>x</span></p></div></div></section>");
    // Matching climbs from the span. The inner div is tried first, but its parent is the outer
    // div, so the search has to go on to the outer div, whose parent is the section. Settling for
    // the nearest div would lose the match.
    EXPECT_EQ(ids(document, "section > div span"), Ids{"target"});
    // Going farther up does not help here: the only p is a child of the inner div, and that div is
    // not a child of the section.
    EXPECT_EQ(ids(document, "section > div > p span"), Ids{});
    // Spells out every level with child steps, so each element has just one candidate parent and
    // no second try is needed.
    EXPECT_EQ(ids(document, "section > div > div > p > span"), Ids{"target"});
}

TEST(SelectorTests, UnknownTagsMatchByName)
{
    const auto document = HTMLDocument::parse("<my-widget id=w><x-a id=x></x-a></my-widget>");
    EXPECT_EQ(ids(document, "my-widget"), Ids{"w"});
    // The tag in the selector may be in upper case although the document writes it in lower case,
    // and a descendant step works between unknown tags too.
    EXPECT_EQ(ids(document, "MY-WIDGET x-a"), Ids{"x"});
}

TEST(SelectorTests, RejectsWhatIsNotASelector)
{
    // Besides broken syntax, the list holds valid CSS that is not supported: the |=, *= and $=
    // operators, sibling combinators and pseudo-classes. An empty entry in a comma list spoils the
    // whole list, and so does a combinator with nothing on one side. "[x~=(]" is well formed as a
    // selector but holds a regular expression that does not compile.
    for (const std::string_view text :
         {"",     " ",    "[",  "a[",       "a[href",     "a[href=", "div >",  "> p",
          ",",    "a,,b", "a,", "[x|=y]",   "[x*=y]",     "[x$=y]",  "[x~=(]", "p:first-child",
          "a..b", "#",    ".",  "a[\"x\"]", "a[x='open]", "a + b",   "a ~ b"}) {
        // The error has to come from parsing alone, with no document involved, so a mistyped rule
        // can be reported before any page is searched. A text that is accepted does not stop the
        // loop, and the message names it.
        EXPECT_THROW(Selector::parse(text), TalvixError) << text;
    }
}

} // namespace
} // namespace talvix
