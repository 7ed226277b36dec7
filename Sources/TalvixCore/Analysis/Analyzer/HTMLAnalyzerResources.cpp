/*
 * Gathers what a parsed page refers to: images, anchors, alternates, scripts and stylesheets, with
 * counts of how they load. The functions read the document and write into the one PageAnalysis
 * they share, passing addresses from markup through its resolve. Order matters, because the mixed
 * content check reads the resources left by the script and stylesheet steps and the page's images.
 * collectImagesAndLinks must therefore run before collectResources, and collectAlternateLinks
 * needs the hreflang and canonical lists already filled.
 */
#include "TalvixCore/Analysis/Analyzer/HTMLAnalyzer.h"
#include "TalvixCore/Analysis/Analyzer/PageAnalysis.h"
#include "TalvixCore/Foundation/Support/Text.h"

namespace talvix::analysis {

namespace {

// Address lists beside exact counts keep at most this many entries, however large the page.
constexpr std::size_t listedAddresses = 100;

// The rel words that say how a link may be followed, in the order written, repeats kept.
std::vector<std::string> followWords(std::string_view rel)
{
    // A rel of "noopener nofollow ugc" leaves nofollow and ugc. The comparison is with lower-case
    // words, so it depends on the case relWords returns.
    auto words = relWords(rel);
    std::erase_if(words,
                  [](const std::string& word) { return word != "nofollow" && word != "sponsored" && word != "ugc"; });
    return words;
}

// A script counts as blocking when it sits inside head, carries neither async nor defer, and has
// one of the classic types. The type is lowercased first, so Text/JavaScript is found like
// text/javascript.
bool blocksRendering(const PageAnalysis& analysis, HTMLDocument::Element script)
{
    const auto& document = analysis.document;
    const auto head = document.head();
    if (!head || !document.contains(*head, script)) return false;
    // Presence alone counts, as for boolean attributes in HTML: async="false" still makes a script
    // asynchronous.
    if (document.hasAttribute(script, "async") || document.hasAttribute(script, "defer")) return false;
    return HTMLAnalyzer::classicScriptTypes().contains(text::lowercased(document.attributeOrEmpty(script, "type")));
}

void collectScripts(PageAnalysis& analysis)
{
    auto& document = analysis.document;
    auto& extras = analysis.extras;
    for (const auto element : document.select(selector<"script[src]">())) {
        auto url = analysis.resolve(document.attributeOrEmpty(element, "src"));
        if (!url) continue;
        ++extras.scripts;
        if (blocksRendering(analysis, element)) {
            ++extras.renderBlockingScripts;
            // The counter goes on past the cap: 250 blocking scripts give a count of 250 beside
            // 100 addresses. The address is copied here because the line after this block moves it
            // away, so the two can't be swapped.
            if (extras.blockingScripts.size() < listedAddresses) extras.blockingScripts.push_back(*url);
        }
        analysis.resources.emplace_back(std::move(*url), "", "script");
    }
}

void collectStylesheets(PageAnalysis& analysis)
{
    auto& document = analysis.document;
    for (const auto element : document.select(selector<"link[rel~=(?i)stylesheet][href]">())) {
        auto url = analysis.resolve(document.attributeOrEmpty(element, "href"));
        if (!url) continue;
        ++analysis.extras.stylesheets;
        analysis.resources.emplace_back(std::move(*url), "", "style");
    }
}

// Needs analysis.resources and page.images to be filled already. Repeats are kept, so one insecure
// address used twice counts twice.
void collectMixedContent(PageAnalysis& analysis)
{
    if (!analysis.page.finalURL.starts_with("https://")) return;
    auto& document = analysis.document;
    std::vector<std::string> insecure;
    const auto consider = [&](const std::string& url) {
        if (url.starts_with("http://")) insecure.push_back(url);
    };
    for (const auto& link : analysis.resources)
        consider(link.url);
    for (const auto& image : analysis.page.images)
        consider(image.url);
    // Frames and media aren't among the resources collected above, so they are read from the
    // document here. An address that doesn't resolve becomes an empty string, which fails the
    // prefix test.
    for (const auto element : document.select(selector<"iframe[src],video[src],audio[src],source[src]">()))
        consider(analysis.resolve(document.attributeOrEmpty(element, "src")).value_or(""));
    analysis.extras.mixedContent = std::move(insecure);
}

void collectImageFacts(PageAnalysis& analysis)
{
    auto& document = analysis.document;
    auto& extras = analysis.extras;
    const auto images = document.select(selector<"img[src]">());
    std::int64_t unsized = 0;
    std::int64_t lazy = 0;
    std::vector<std::string> unsizedAddresses;
    for (const auto element : images) {
        // Either attribute missing is enough, and the values aren't looked at.
        if (!document.hasAttribute(element, "width") || !document.hasAttribute(element, "height")) {
            // The cap tests the running count, so after 100 unsized images no more addresses are
            // resolved while counting continues. The list can be shorter than 100 when some
            // addresses didn't resolve.
            if (unsized < static_cast<std::int64_t>(listedAddresses)) {
                if (auto url = analysis.resolve(document.attributeOrEmpty(element, "src")))
                    unsizedAddresses.push_back(std::move(*url));
            }
            ++unsized;
        }
        if (text::lowercased(document.attributeOrEmpty(element, "loading")) == "lazy") ++lazy;
    }
    extras.imagesWithoutSize = unsized;
    extras.unsizedImages = std::move(unsizedAddresses);
    extras.lazyImages = lazy;
}

} // namespace

void collectImagesAndLinks(PageAnalysis& analysis)
{
    auto& document = analysis.document;
    std::vector<PageImage> images;
    for (const auto element : document.select(selector<"img[src]">())) {
        auto url = analysis.resolve(document.attributeOrEmpty(element, "src"));
        if (!url) continue;
        // Keeps an absent alt apart from an empty one, a difference the missing-alt rule depends
        // on. The text is copied, so the image doesn't rely on the document's memory.
        const auto alt = document.attribute(element, "alt");
        images.push_back({std::move(*url), alt ? std::optional<std::string>(*alt) : std::nullopt});
    }
    analysis.page.images = std::move(images);

    for (const auto element : document.select(selector<"a[href],area[href]">())) {
        auto url = analysis.resolve(document.attributeOrEmpty(element, "href"));
        if (!url) continue;
        const auto words = followWords(document.attributeOrEmpty(element, "rel"));
        const bool nofollow = std::find(words.begin(), words.end(), "nofollow") != words.end();
        // An area element holds no text, so its anchor stays empty. For other links the text is
        // cut at labelLimit.
        std::string anchor = document.tag(element) == GUMBO_TAG_AREA ? "" : document.text(element, labelLimit);
        analysis.links.emplace_back(std::move(*url), std::move(anchor), "link", nofollow, text::joined(words, " "));
    }
    // Reads page.images, since the local list was moved from above. Image links follow all anchor
    // links in the result.
    for (const auto& image : analysis.page.images)
        analysis.links.emplace_back(image.url, image.alt.value_or(""), "image");
}

void collectAlternateLinks(PageAnalysis& analysis)
{
    for (const auto& alternate : analysis.extras.hreflang)
        analysis.links.emplace_back(alternate.url, alternate.lang, "hreflang");
    for (const auto& canonical : analysis.page.canonicals)
        analysis.links.emplace_back(canonical, "", "canonical");
}

// Scripts and stylesheets come first because collectMixedContent goes through analysis.resources.
// Run earlier, it would miss insecure scripts and styles without any error.
void collectResources(PageAnalysis& analysis)
{
    collectScripts(analysis);
    collectStylesheets(analysis);
    collectMixedContent(analysis);
    collectImageFacts(analysis);
}

} // namespace talvix::analysis
