/*
 * Parses a page once and fills a working copy of its record through a chain of readers that share
 * one PageAnalysis. The base address is settled first, because the readers resolve references
 * against it. Structured data is read before the author and dates, which prefer its values. The
 * body text comes last of the readers, since it deletes scripts and other elements from the shared
 * document. The finished copy then replaces the caller's record, and the collected links are
 * returned with the resources behind them.
 */
#include "TalvixCore/Analysis/Analyzer/HTMLAnalyzer.h"

#include "TalvixCore/Analysis/Analyzer/CustomRuleRun.h"
#include "TalvixCore/Analysis/Analyzer/PageAnalysis.h"
#include "TalvixCore/Analysis/Analyzer/SEOText.h"
#include "TalvixCore/Analysis/Analyzer/Sha256.h"
#include "TalvixCore/Analysis/Analyzer/StructuredData.h"
#include "TalvixCore/Foundation/Support/Text.h"
#include "TalvixCore/Web/HTTPClient/HeaderRobots.h"
#include "TalvixCore/Web/URLNormalizer/URLNormalizer.h"

namespace talvix::HTMLAnalyzer {

using analysis::PageAnalysis;
using analysis::selector;

namespace {

// Shared by the JSON-LD blocks of a page, and also the most that is kept of a single block.
constexpr std::size_t schemaBudget = 24'000;

// The value of `name` on the first selected element that has it; "" when none has it.
std::string_view firstAttribute(const HTMLDocument& document, const Selector& query, std::string_view name)
{
    for (const auto element : document.select(query)) {
        if (const auto value = document.attribute(element, name)) return *value;
    }
    return {};
}

// The value of `name` on the first selected element; "" when there is none or it lacks it.
std::string_view firstElementAttribute(const HTMLDocument& document, const Selector& query, std::string_view name)
{
    const auto element = document.selectFirst(query);
    return element ? document.attributeOrEmpty(*element, name) : std::string_view();
}

// The order of the sources is their priority. The winner is copied, so the views need to live only
// for the call.
std::string firstNonEmpty(std::initializer_list<std::string_view> sources)
{
    for (const auto source : sources) {
        if (!source.empty()) return std::string(source);
    }
    return {};
}

// Blocks of 10,000, 20,000 and 5,000 bytes show the rule: the first leaves 14,000, the second is
// still kept whole and takes the rest to -6,000, and the third is dropped. The remainder is signed
// because it can fall below zero this way.
std::vector<std::string> keptSchemaJSON(const std::vector<std::string>& blocks)
{
    std::vector<std::string> kept;
    auto remaining = static_cast<std::int64_t>(schemaBudget);
    for (const auto& block : blocks) {
        const std::string_view trimmed = text::trimWhitespace(block);
        if (trimmed.empty()) continue;
        if (remaining <= 0) break;
        remaining -= static_cast<std::int64_t>(trimmed.size());
        // Shortened only when the block alone exceeds the whole budget, not when it merely exceeds
        // what remains.
        kept.push_back(trimmed.size() > schemaBudget ? text::prefixCharacters(trimmed, schemaBudget) : std::string(trimmed));
    }
    return kept;
}

// Splits rel into words, so a link whose rel lists "canonical" among other words counts too. Both
// lists replace what the record held before.
void readCanonicals(PageAnalysis& analysis)
{
    auto& document = analysis.document;
    std::vector<std::string> canonicals;
    std::vector<PageExtras::UnusableCanonical> unusable;
    for (const auto element : document.select(selector<"link[rel]">())) {
        const auto words = analysis::relWords(document.attributeOrEmpty(element, "rel"));
        if (std::find(words.begin(), words.end(), "canonical") == words.end()) continue;
        const auto href = document.attributeOrEmpty(element, "href");
        // An address that cannot be resolved is kept as written, so it can still be reported
        // instead of looking like a missing canonical.
        if (auto url = analysis.resolve(href))
            canonicals.push_back(std::move(*url));
        else
            unusable.push_back({"link[rel=canonical]", std::string(href)});
    }
    analysis.page.canonicals = std::move(canonicals);
    analysis.extras.unusableCanonicals = std::move(unusable);
}

// Documentation generators put a link to each heading inside it whose whole text is one mark;
// it is the page's furniture, not its words.
bool isPermalinkMark(std::string_view text)
{
    return text == "\u00B6" || text == "#" || text == "\u00A7" || text == "\U0001F517";
}

// `heading` without the `mark` it begins or ends with.
std::string withoutMark(std::string heading, std::string_view mark)
{
    // Cuts one end at most, trying the end of the text first: "# Setup" becomes "Setup", but "#
    // Setup #" becomes "# Setup".
    if (heading.ends_with(mark)) heading.erase(heading.size() - mark.size());
    else if (heading.starts_with(mark)) heading.erase(0, mark.size());
    return std::string(text::trimWhitespace(heading));
}

// Gathers the permalink links first, then removes a mark from a heading only if that heading
// contains such a link. "Install #" with a linked "#" becomes "Install", while a heading "Notes on
// C#" without one keeps its last character.
void readHeadings(PageAnalysis& analysis)
{
    auto& document = analysis.document;
    std::vector<std::pair<HTMLDocument::Element, std::string>> marks;
    for (const auto link : document.select(selector<"h1 a,h2 a,h3 a,h4 a,h5 a,h6 a">())) {
        auto mark = document.text(link, 8);
        if (isPermalinkMark(mark)) marks.emplace_back(link, std::move(mark));
    }
    std::vector<Heading> headings;
    for (const auto element : document.select(selector<"h1,h2,h3,h4,h5,h6">())) {
        const std::string_view name = document.tagName(element);
        // The level is the digit in the tag name, so "h3" gives '3' - '0' = 3; a name without a
        // digit there falls back to 1.
        const int level = name.size() > 1 && name[1] >= '0' && name[1] <= '9' ? name[1] - '0' : 1;
        auto words = document.text(element, analysis::labelLimit);
        for (const auto& [link, mark] : marks)
            if (document.contains(element, link)) words = withoutMark(std::move(words), mark);
        headings.push_back({level, std::move(words)});
    }
    analysis.page.headings = std::move(headings);
}

// Directives are appended, unlike canonicals and headings, so entries already in the record stay
// in front. Those for a named agent carry its name as a prefix, which keeps them apart from the
// general ones.
void readRobots(PageAnalysis& analysis)
{
    auto& document = analysis.document;
    for (const auto element : document.select(selector<"meta[name]">())) {
        const std::string name = text::lowercased(document.attributeOrEmpty(element, "name"));
        const std::string content = text::lowercased(document.attributeOrEmpty(element, "content"));
        if (name == "robots") {
            analysis.page.robots.push_back(content);
        } else if (isRobotsAgent(name)) {
            analysis.page.robots.push_back(name + ": " + content);
        }
    }
}

void readSocialTags(PageAnalysis& analysis)
{
    auto& document = analysis.document;
    for (const auto element : document.select(selector<"meta[property^=og:], meta[name^=twitter:]">())) {
        const auto property = document.attribute(element, "property");
        const std::string_view key = property ? *property : document.attributeOrEmpty(element, "name");
        const std::string_view content = document.attributeOrEmpty(element, "content");
        // Skipped before the insert, so an empty tag cannot claim the key ahead of a later one
        // with content.
        if (content.empty()) continue;
        // The first value for a key wins: of two og:image tags the second is ignored, as is a tag
        // whose key the extras already hold.
        analysis.extras.openGraph.try_emplace(text::lowercased(key), content);
    }
}

// Alternates whose address does not resolve are dropped without a trace, unlike canonicals. The
// language code is kept as the page wrote it.
void readHreflang(PageAnalysis& analysis)
{
    auto& document = analysis.document;
    std::vector<PageExtras::Hreflang> alternates;
    for (const auto element : document.select(selector<"link[rel=alternate][hreflang]">())) {
        if (auto url = analysis.resolve(document.attributeOrEmpty(element, "href")))
            alternates.push_back({std::string(document.attributeOrEmpty(element, "hreflang")), std::move(*url)});
    }
    analysis.extras.hreflang = std::move(alternates);
}

// Has to run before readBodyText, which removes the script elements read here. The result is
// returned because its author and dates are needed afterwards.
StructuredData::Result readStructuredData(PageAnalysis& analysis)
{
    auto& document = analysis.document;
    std::vector<std::string> blocks;
    for (const auto element : document.select(selector<"script[type=application/ld+json]">()))
        blocks.push_back(document.data(element));
    auto result = StructuredData::check(blocks);

    // A copy, since the result itself is still returned whole.
    std::vector<std::string> types = result.types;
    for (const auto element : document.select(selector<"[itemtype]">())) {
        const std::string_view value = document.attributeOrEmpty(element, "itemtype");
        const std::size_t slash = value.rfind('/');
        // Keeps what follows the last slash: a value ending in "/Product" gives "Product", a value
        // without a slash is taken whole, and one ending in a slash gives nothing and is skipped.
        const std::string_view last = slash == std::string_view::npos ? value : value.substr(slash + 1);
        if (!last.empty()) types.emplace_back(last);
    }
    // Removes duplicates but keeps first-seen order, so JSON-LD types come before itemtype ones.
    std::vector<std::string> unique;
    for (auto& type : types) {
        if (std::find(unique.begin(), unique.end(), type) == unique.end()) unique.push_back(std::move(type));
    }
    analysis.extras.schemaTypes = std::move(unique);
    analysis.extras.schemaProblems = result.problems;
    analysis.extras.schemaJSON = keptSchemaJSON(blocks);
    return result;
}

void readFavicon(PageAnalysis& analysis)
{
    auto& document = analysis.document;
    // The anchored pattern accepts "icon" and "shortcut icon" in any letter case, but not a longer
    // value such as "mask-icon".
    const auto icon =
        document.selectFirst(selector<"link[rel~=(?i)^(shortcut )?icon$][href], link[rel=apple-touch-icon][href]">());
    analysis.extras.favicon = icon ? analysis.resolve(document.attributeOrEmpty(*icon, "href")).value_or("") : "";
}

// Structured data takes precedence over the page's markup; a field stays empty when none of its
// sources has a value.
void readAuthorAndDates(PageAnalysis& analysis, const StructuredData::Result& data)
{
    auto& document = analysis.document;
    analysis.extras.author =
        firstNonEmpty({data.author, firstElementAttribute(document, selector<"meta[name=author]">(), "content")});
    analysis.extras.published = firstNonEmpty(
        {data.published,
         firstElementAttribute(document, selector<"meta[property=article:published_time]">(), "content"),
         firstElementAttribute(document, selector<"time[itemprop=datePublished][datetime], article time[datetime]">(),
                               "datetime")});
    analysis.extras.modified =
        firstNonEmpty({data.modified,
                       firstElementAttribute(document, selector<"meta[property=article:modified_time]">(), "content")});
}

void readBodyText(PageAnalysis& analysis)
{
    auto& document = analysis.document;
    // Changes the shared document for good, so whatever needs scripts, styles or templates must
    // have read them by now.
    document.remove(document.select(selector<"script,style,noscript,template">()));
    const auto body = document.body();
    const std::string text = body ? document.text(*body) : std::string();
    analysis.page.wordCount = TextBlocks::wordCount(text);
    // A page without text keeps the hash its record came with; hashing the empty text would make
    // such pages look like duplicates of each other.
    if (!text.empty()) analysis.page.contentHash = sha256Hex(text);
    analysis.extras.textBytes = static_cast<std::int64_t>(text.size());
    analysis.extras.simhash = SEOText::simhash(text);
    // Without a body, the blocks and link words carried in the extras stay as they were.
    if (body) {
        auto walk = analysis::textBlocks(document, *body);
        analysis.extras.blocks = TextBlocks::encode(walk.blocks);
        analysis.extras.linkWords = walk.linkWords;
    }
}

} // namespace

std::vector<PageLink> analyze(std::string_view html, PageRecord& page, const std::vector<CustomRule>& rules)
{
    auto document = HTMLDocument::parse(html);
    // The work is done on copies, so an exception on the way leaves the caller's record untouched.
    PageRecord result = page;
    PageExtras extras = result.extras.value_or(PageExtras());
    PageAnalysis analysis{document, result, extras, URL::parse(result.finalURL), {}, {}};

    // Runs while the document is still complete, so extract rules can select scripts and templates
    // as well.
    auto custom = runCustomRules(rules, html, document);

    // Must come before the first reader that resolves an address. With a base of "/docs/", the
    // reference "x.html" on a page at "/a/b.html" leads to "/docs/x.html". A base that cannot be
    // normalised leaves the final address in use.
    if (const auto baseElement = document.selectFirst(selector<"base[href]">()); baseElement && analysis.base) {
        if (auto base = URLNormalizer::normalize(document.attributeOrEmpty(*baseElement, "href"), *analysis.base))
            analysis.base = std::move(base);
    }

    result.title = std::string(text::trimWhitespace(document.title()));
    result.description = std::string(firstElementAttribute(document, selector<"meta[name=description]">(), "content"));
    readCanonicals(analysis);
    readHeadings(analysis);
    readRobots(analysis);
    result.language = std::string(firstAttribute(document, selector<"html">(), "lang"));
    result.viewport = std::string(firstAttribute(document, selector<"meta[name=viewport]">(), "content"));
    result.structuredData =
        document.selectFirst(selector<"script[type=application/ld+json], [itemscope], [typeof]">()).has_value();

    analysis::collectImagesAndLinks(analysis);
    extras.custom = std::move(custom);
    extras.htmlBytes = static_cast<std::int64_t>(html.size());
    // Extras already in the record are carried over, so these are cleared to keep an earlier count
    // from surviving.
    extras.questionHeadings = 0;
    extras.answeredQuestions = 0;
    extras.scripts = 0;
    extras.stylesheets = 0;
    extras.renderBlockingScripts = 0;
    extras.blockingScripts.clear();

    extras.titlePixels = SEOText::pixelWidth(result.title, 20);
    extras.descriptionPixels = SEOText::pixelWidth(result.description, 14);
    readSocialTags(analysis);
    readHreflang(analysis);
    analysis::collectAlternateLinks(analysis);
    const auto data = readStructuredData(analysis);
    readFavicon(analysis);
    readAuthorAndDates(analysis, data);
    analysis::collectResources(analysis);
    analysis::countQuestions(analysis);
    readBodyText(analysis);

    // A view into the headings of the working copy, so it must be used before that copy is moved
    // into the caller's record. It stays empty when there is no level 1 heading.
    std::string_view h1;
    for (const auto& heading : result.headings) {
        if (heading.level == 1) {
            h1 = heading.text;
            break;
        }
    }
    extras.softNotFound = SEOText::looksNotFound(result.title, h1);

    // The extras go into the copy first, and then the copy replaces the caller's record in one
    // step.
    result.extras = std::move(extras);
    page = std::move(result);
    auto links = std::move(analysis.links);
    links.insert(links.end(), std::make_move_iterator(analysis.resources.begin()),
                 std::make_move_iterator(analysis.resources.end()));
    return links;
}

// The transparent comparison lets callers look up a string_view without building a string.
const std::set<std::string, std::less<>>& blockTags()
{
    static const std::set<std::string, std::less<>> tags = {
        "p",          "li", "h1", "h2",         "h3",  "h4",      "h5",      "h6",    "td",     "th",
        "blockquote", "dd", "dt", "figcaption", "pre", "caption", "summary", "label", "button",
    };
    return tags;
}

// Types outside this set, such as "module", do not count as classic scripts.
const std::set<std::string, std::less<>>& classicScriptTypes()
{
    static const std::set<std::string, std::less<>> types = {
        "",
        "text/javascript",
        "application/javascript",
        "application/ecmascript",
        "text/ecmascript",
        "application/x-javascript",
    };
    return types;
}

} // namespace talvix::HTMLAnalyzer

namespace talvix::analysis {

// Lowercases the value and splits it at spaces, skipping the empty pieces between repeated ones:
// "Shortcut  Icon" gives "shortcut" and "icon".
std::vector<std::string> relWords(std::string_view rel)
{
    std::vector<std::string> words;
    const std::string lowered = text::lowercased(rel);
    std::size_t begin = 0;
    while (begin <= lowered.size()) {
        // Capping at the length turns "no further space" into the end of the text, so the last
        // word is taken and the next start lies past the end, which stops the loop.
        const std::size_t end = std::min(lowered.find(' ', begin), lowered.size());
        if (end > begin) words.push_back(lowered.substr(begin, end - begin));
        begin = end + 1;
    }
    return words;
}

// Uses the page's base when there is one and otherwise normalises the reference by itself. An
// empty result leaves the caller to decide whether to drop the reference or record it.
std::optional<std::string> PageAnalysis::resolve(std::string_view reference) const
{
    auto url = base ? URLNormalizer::normalize(reference, *base) : URLNormalizer::normalize(reference);
    if (!url) return std::nullopt;
    return url->string();
}

} // namespace talvix::analysis
