/*
 * Holds a fixed table of search-engine tips and hands it out read-only, as a whole or by id. Three
 * overloads of tip() turn literals into SpiderTip records, and the number and type of a row's
 * arguments decide which one it gets. table() lists the rows, all() builds them on its first call
 * and keeps them for the rest of the program, and find() searches that same list. Callers
 * therefore share one vector through references and pointers.
 */
#include "TalvixCore/Screens/NewCrawl/SpiderTips.h"

namespace talvix::SpiderTips {
namespace {

// Each row names its source and its page separately, so nothing checks that the two belong
// together. These constants are constexpr views of literals and exist before any run-time
// initialisation, so all() can be called even while the statics of another file are being set up.
constexpr std::string_view search = "Google Search Central";
constexpr std::string_view mdn = "MDN";
// The topic of a row doesn't determine its source: under Images, two rows name this one and the
// third names MDN.
constexpr std::string_view performance = "Web performance guides";

// Several rows can cite one named page, while a page written inline in the table belongs to a
// single row. Editing a constant changes the link of every tip that names it, so search the table
// for the name first.
constexpr std::string_view robotsIntro = "https://developers.google.com/search/docs/crawling-indexing/robots/intro";
// Serves two rows of different kinds: robots-size, which leads to the sitemaps screen, and
// robots-noindex-rule, which has no way into the crawl.
constexpr std::string_view robotsRules =
    "https://developers.google.com/search/docs/crawling-indexing/robots/robots_txt";
constexpr std::string_view robotsCreate =
    "https://developers.google.com/search/docs/crawling-indexing/robots/create-robots-txt";
// Shared across three topics: Status codes, Crawling (crawl-rate-errors) and Redirects
// (redirect-hops). A change meant for the status code tips moves the links of the other two as
// well.
constexpr std::string_view statusCodes =
    "https://developers.google.com/search/docs/crawling-indexing/http-network-errors";
// Doesn't cover the whole Redirects topic: redirect-hops cites statusCodes instead.
constexpr std::string_view redirects = "https://developers.google.com/search/docs/crawling-indexing/301-redirects";
// Serves canonical-hint, canonical-final and canonical-chain, all under the topic Canonicals. The
// one row under Duplicates, duplicate-content, cites canonicalization instead, as does
// self-canonical.
constexpr std::string_view duplicates =
    "https://developers.google.com/search/docs/crawling-indexing/consolidate-duplicate-urls";
constexpr std::string_view canonicalization =
    "https://developers.google.com/search/docs/crawling-indexing/canonicalization";
constexpr std::string_view urlStructure = "https://developers.google.com/search/docs/crawling-indexing/url-structure";
// Also cited outside the Sitemaps topic, by robots-sitemap-line; within it, sitemap-not-guarantee
// has a page of its own.
constexpr std::string_view buildSitemap =
    "https://developers.google.com/search/docs/crawling-indexing/sitemaps/build-sitemap";
constexpr std::string_view titleLinks = "https://developers.google.com/search/docs/appearance/title-link";
constexpr std::string_view snippets = "https://developers.google.com/search/docs/appearance/snippet";
// Spans two topics: headings under Content and click-depth under Links.
constexpr std::string_view starterGuide = "https://developers.google.com/search/docs/fundamentals/seo-starter-guide";
constexpr std::string_view crawlableLinks =
    "https://developers.google.com/search/docs/crawling-indexing/links-crawlable";
// The three rows under International share this page but name three different issues, so a page
// doesn't identify a tip; the id does.
constexpr std::string_view hreflang =
    "https://developers.google.com/search/docs/specialty/international/localized-versions";
// Cited by js-rendering alone; lazy-content, the other JavaScript tip, gives its page inline.
constexpr std::string_view javascriptBasics =
    "https://developers.google.com/search/docs/crawling-indexing/javascript/javascript-seo-basics";

// Makes a tip with no way into the crawl; the two overloads below start from its result. All five
// parameters have the same type, so a row that swaps two of them, say topic and source, still
// compiles and the mistake shows only in the finished tip.
SpiderTip tip(std::string_view id, std::string_view topic, std::string_view source, std::string_view url,
              std::string_view text)
{
    // The braces fill the members of SpiderTip by position, and that order differs from the
    // parameters': text moves from fifth place to third, ahead of source and url. Reordering the
    // string members of the struct means changing this line too, because strings would otherwise
    // land in the wrong fields without an error. Each view is copied into a string of its own, so
    // the tip doesn't depend on the storage behind the arguments. The two nullopt values are issue
    // and route.
    return {std::string(id),  std::string(topic), std::string(text), std::string(source),
            std::string(url), std::nullopt,       std::nullopt};
}

// Makes a tip that points to an issue type. A row gets this overload by passing six arguments with
// a string in fifth place: soft-404 passes "Possible soft 404" there, which becomes its issue,
// while route stays empty. The name isn't compared with anything here, so a misspelt one goes
// through unnoticed.
SpiderTip tip(std::string_view id, std::string_view topic, std::string_view source, std::string_view url,
              std::string_view issue, std::string_view text)
{
    // Five arguments select the plain overload, so this is not recursion; the issue is left out of
    // the call and added afterwards.
    SpiderTip made = tip(id, topic, source, url, text);
    // The assignment gives the optional a value even if the text is empty. A row without an issue
    // must therefore use the five-argument form, not pass an empty string.
    made.issue = std::string(issue);
    return made;
}

// Makes a tip that points to a screen. A scoped enum and a string don't convert to each other, so
// the fifth argument alone tells this overload from the issue one: robots-size passes
// Screen::sitemaps and ends up with route set and issue empty. No overload sets both, so a tip in
// the table has at most one of the two.
SpiderTip tip(std::string_view id, std::string_view topic, std::string_view source, std::string_view url,
              SpiderTip::Screen route, std::string_view text)
{
    SpiderTip made = tip(id, topic, source, url, text);
    made.route = route;
    return made;
}

// Builds the whole list anew on each call, so callers should go through all(), which keeps the
// result. The elements of an initializer list are const, so each tip is made there first and then
// copied into the vector; the first caller of all() bears that cost. A new tip needs a new row
// here and, unless its issue or screen is new as well, nothing else.
std::vector<SpiderTip> table()
{
    using Screen = SpiderTip::Screen;
    // Commas decide what a row means. Adjacent literals join into one argument, so a long text can
    // span several lines, each but the last ending in the space that the join doesn't add. A stray
    // comma between two pieces still compiles, as a six-argument row: robots-not-noindex would get
    // its first line as issue and keep only the second as text. A missing comma after an issue
    // name does the reverse: "Redirect loop" would be glued to the front of its text and issue
    // would stay empty.
    return {
        tip("robots-not-noindex", "robots.txt", search, robotsIntro,
            "robots.txt controls crawling, not indexing. A blocked URL can still be indexed from links to it; to "
            "keep a page out, let it be crawled and mark it noindex."),
        tip("noindex-needs-crawl", "Indexing", search,
            "https://developers.google.com/search/docs/crawling-indexing/block-indexing",
            "A noindex rule works only if crawlers can fetch the page. When robots.txt blocks the URL, the noindex "
            "is never seen and the page can stay indexed."),
        tip("robots-size", "robots.txt", search, robotsRules, Screen::sitemaps,
            "Google reads only the first 500 KiB of a robots.txt file. Rules beyond that are ignored, so keep it "
            "short and grouped."),
        tip("robots-noindex-rule", "robots.txt", search, robotsRules,
            "Google doesn’t support noindex lines in robots.txt. Use a robots meta tag or an X-Robots-Tag header "
            "to keep pages out of the index."),
        tip("robots-location", "robots.txt", search, robotsCreate, Screen::sitemaps,
            "robots.txt works only at the root of a host, as in https://example.com/robots.txt. Each subdomain and "
            "protocol needs its own file."),
        tip("robots-sitemap-line", "robots.txt", search, buildSitemap, "No sitemap discovered",
            "Add a Sitemap: line to robots.txt with the full sitemap URL. Crawlers that read robots.txt then find "
            "your sitemap without being told."),
        tip("robots-css-js", "Crawling", search, robotsIntro,
            "Don’t block the CSS and JavaScript your pages need. Google renders pages like a browser, and blocked "
            "files can hide content and layout from it."),
        tip("crawl-budget-scale", "Crawling", search,
            "https://developers.google.com/search/docs/crawling-indexing/large-site-managing-crawl-budget",
            "Crawl budget matters mostly for very large or fast-changing sites. A site of a few thousand URLs is "
            "usually crawled fully without any tuning."),
        tip("facets", "Crawling", search,
            "https://developers.google.com/search/docs/crawling-indexing/crawling-managing-faceted-navigation",
            "Faceted filters can turn one listing into millions of URLs. Keep the combinations you don’t want "
            "crawled out of links, or block them in robots.txt."),
        tip("crawl-rate-errors", "Crawling", search, statusCodes, "Server error",
            "429 and 5xx responses make Google slow its crawling of your site. Persistent server errors mean fewer "
            "pages fetched and fresher pages found later."),
        tip("4xx-same", "Status codes", search, statusCodes, "Client error",
            "To Google, every 4xx except 429 means the content doesn’t exist. A 401 or 403 won’t keep a page "
            "indexed; it gets treated much like a 404."),
        tip("404-fine", "Status codes", search, statusCodes, "Broken internal link",
            "A 404 is the right answer for a page that’s really gone. What’s worth fixing is your own links that "
            "still point to it."),
        tip("soft-404", "Status codes", search, statusCodes, "Possible soft 404",
            "A “not found” page that returns 200 is a soft 404. Return a real 404 or 410 so search engines drop the "
            "URL instead of indexing an empty page."),
        tip("redirect-hops", "Redirects", search, statusCodes, "Redirect chain",
            "Google’s crawlers follow up to 10 redirect hops. Long chains also slow every visitor, so point links "
            "and redirects straight at the final URL."),
        tip("redirect-permanent", "Redirects", search, redirects,
            "Use a 301 or 308 when a page has moved for good. Search engines read a permanent redirect as a strong "
            "sign that the new URL should be shown."),
        tip("redirect-temporary", "Redirects", search, redirects,
            "A 302 or 307 says the move is temporary, so the old URL tends to stay in results. Switch to a "
            "permanent redirect once the change is final."),
        tip("redirect-loop", "Redirects", search, redirects, "Redirect loop",
            "A redirect loop never reaches a page, for visitors or crawlers. Check the rules for trailing slashes, "
            "www and HTTPS; loops often come from two of them disagreeing."),
        tip("internal-links-final", "Redirects", search, redirects,
            "Update internal links once a redirect is live. Links that point straight at the final URL save every "
            "visitor and crawler a round trip."),
        tip("maintenance-503", "Status codes", search, statusCodes,
            "For planned downtime, answer 503 with a Retry-After header. Crawlers come back later instead of "
            "indexing an error page, as long as it lasts hours, not days."),
        tip("site-move", "Site moves", search,
            "https://developers.google.com/search/docs/crawling-indexing/site-move-with-url-changes",
            "When a site moves, redirect each old URL to its closest new page, not everything to the home page, and "
            "keep the redirects for at least a year."),
        tip("canonical-hint", "Canonicals", search, duplicates, "Conflicting canonicals",
            "rel=canonical is a strong signal, not a command. Search engines weigh it with redirects, sitemaps and "
            "internal links, so keep those consistent."),
        tip("canonical-final", "Canonicals", search, duplicates, "Canonical to redirect or error",
            "Point canonicals at the final, working URL. A canonical that redirects or errors is likely to be "
            "ignored."),
        tip("canonical-chain", "Canonicals", search, duplicates, "Canonical chain",
            "If page A names B as canonical and B names C, the chain may not be followed. Every duplicate should "
            "point straight at the final canonical."),
        tip("self-canonical", "Canonicals", search, canonicalization, "Missing canonical",
            "A self-referencing canonical on each page helps when the same page is reachable with tracking "
            "parameters or different capitalisation."),
        tip("pagination-canonical", "Canonicals", search,
            "https://developers.google.com/search/docs/specialty/ecommerce/pagination-and-incremental-page-loading",
            "Give each page of a paginated series its own canonical. Pointing page 2 and later at page 1 hides the "
            "items listed on them from search."),
        tip("duplicate-content", "Duplicates", search, canonicalization, "Exact duplicate content",
            "Duplicate pages aren’t penalised, but search engines pick one version to show. Choose it yourself "
            "with redirects or canonicals."),
        tip("url-case", "URLs", search, urlStructure,
            "URLs are case-sensitive: /Shoes and /shoes are two different pages to a crawler. Pick one form, link "
            "to it everywhere and redirect the other."),
        tip("url-readable", "URLs", search, urlStructure,
            "Readable URLs made of words help people know a page before they click. Separate words with hyphens, "
            "not underscores, and avoid long ID strings."),
        tip("sitemap-limits", "Sitemaps", search, buildSitemap, "Sitemap too large",
            "One sitemap can hold 50,000 URLs or 50 MB uncompressed. Larger sites split it and list the parts in a "
            "sitemap index."),
        tip("sitemap-priority", "Sitemaps", search, buildSitemap, Screen::sitemaps,
            "Google ignores <priority> and <changefreq> in sitemaps. An accurate <lastmod> is the field worth "
            "maintaining."),
        tip("sitemap-lastmod", "Sitemaps", search, buildSitemap, "Sitemap has invalid lastmod",
            "Google uses <lastmod> only when it’s consistently accurate. Update it for real content changes, not on "
            "every deploy."),
        tip("sitemap-canonical-only", "Sitemaps", search, buildSitemap, "Non-canonical URL in sitemap",
            "List only canonical, indexable URLs in sitemaps. Redirects, noindex pages and duplicates send mixed "
            "signals."),
        tip("sitemap-noindex", "Sitemaps", search, buildSitemap, "Noindex in sitemap",
            "A sitemap says “please index these”, noindex says “don’t”. Remove noindex pages from sitemaps so the "
            "two don’t contradict each other."),
        tip("sitemap-absolute", "Sitemaps", search, buildSitemap, "Insecure URLs in sitemap",
            "Sitemap URLs must be absolute and fully qualified, including https:// and the right host."),
        tip("sitemap-not-guarantee", "Sitemaps", search,
            "https://developers.google.com/search/docs/crawling-indexing/sitemaps/overview",
            "A sitemap helps search engines discover URLs, but it doesn’t promise they’ll be crawled or indexed. "
            "Links from your own pages still matter most."),
        tip("title-unique", "Titles", search, titleLinks, "Missing title",
            "Give every page a unique, descriptive title. There’s no character limit, but long titles are "
            "truncated to fit the screen."),
        tip("title-duplicate", "Titles", search, titleLinks, "Duplicate title",
            "Identical titles across many pages make them hard to tell apart in results. Lead with what’s specific "
            "to each page."),
        tip("meta-description", "Snippets", search, snippets, "Missing meta description",
            "Google may use your meta description for the snippet when it describes the page better than the page "
            "text. Write it for people, not keywords."),
        tip("description-duplicate", "Snippets", search, snippets, "Duplicate description",
            "The same meta description on every page is no help in choosing a snippet. Make each one specific, "
            "starting with your key pages."),
        tip("headings", "Content", search, starterGuide, "Missing H1",
            "Break long pages into sections with headings. They help visitors find their way, and search engines "
            "read them to understand the page."),
        tip("helpful-content", "Content", search,
            "https://developers.google.com/search/docs/fundamentals/creating-helpful-content",
            "Write for people first. Pages made mainly to rank, with little original insight, rarely hold up "
            "against content that answers the question well."),
        tip("valid-head", "Metadata", search,
            "https://developers.google.com/search/docs/crawling-indexing/valid-page-metadata",
            "Keep meta tags in a valid <head>. An element such as <img> or <iframe> placed before them ends the "
            "head early, and the tags after it may be ignored."),
        tip("crawlable-links", "Links", search, crawlableLinks,
            "Make links <a> elements with an href. Crawlers don’t click buttons or run onclick handlers, so links "
            "made only in JavaScript may never be followed."),
        tip("anchor-text", "Links", search, crawlableLinks,
            "Descriptive anchor text tells people and search engines what the linked page is about. “Click here” "
            "or “read more” tells them nothing."),
        tip("rel-qualifiers", "Links", search,
            "https://developers.google.com/search/docs/crawling-indexing/qualify-outbound-links", Screen::outbound,
            "Mark paid links rel=\"sponsored\" and user-submitted ones rel=\"ugc\". Use nofollow when you don’t want "
            "to vouch for a link."),
        tip("click-depth", "Links", search, starterGuide, Screen::siteMap,
            "Google finds pages mainly through links from pages it already crawled. Link important pages from your "
            "navigation and hubs, not just the sitemap."),
        tip("hreflang-return", "International", search, hreflang, "hreflang missing return link",
            "hreflang works in pairs: if page X lists page Y as an alternate, Y must list X back. One-way links may "
            "be ignored."),
        tip("hreflang-x-default", "International", search, hreflang, "hreflang without x-default",
            "Add an x-default alternate for visitors whose language you don’t target. It works best pointing at a "
            "language selector page."),
        tip("hreflang-codes", "International", search, hreflang, "Invalid hreflang code",
            "hreflang uses ISO 639-1 language codes with optional ISO 3166-1 region codes, so English for the "
            "United Kingdom is en-GB."),
        tip("html-lang", "Accessibility", mdn,
            "https://developer.mozilla.org/en-US/docs/Web/HTML/Global_attributes/lang", "Missing HTML language",
            "Set the page language with <html lang>. Screen readers use it to pick pronunciation, and browsers to "
            "offer translation."),
        tip("sd-visible", "Structured data", search,
            "https://developers.google.com/search/docs/appearance/structured-data/sd-policies",
            "Structured data problem",
            "Structured data must describe content visible on the page. Marking up what readers can’t see breaks "
            "Google’s guidelines."),
        tip("sd-not-guaranteed", "Structured data", search,
            "https://developers.google.com/search/docs/appearance/structured-data/intro-structured-data",
            "Valid structured data makes a page eligible for rich results but doesn’t guarantee them. Google "
            "decides for each search what to show."),
        tip("breadcrumbs", "Structured data", search,
            "https://developers.google.com/search/docs/appearance/structured-data/breadcrumb",
            "Breadcrumb markup shows where a page sits in your site in search results. Keep it in step with the "
            "breadcrumb trail visitors see on the page."),
        tip("site-name", "Appearance", search, "https://developers.google.com/search/docs/appearance/site-names",
            "Google picks the site name shown in results from several signals. WebSite structured data on the home "
            "page, with your preferred name, helps it choose."),
        tip("favicon", "Appearance", search, "https://developers.google.com/search/docs/appearance/favicon-in-search",
            "Results can show your favicon beside the site name. Declare it with a <link rel=\"icon\"> on the home "
            "page and let crawlers fetch the file."),
        tip("alt-text", "Images", mdn, "https://developer.mozilla.org/en-US/docs/Web/HTML/Element/img",
            "Missing image alt attribute",
            "Alt text describes an image for people who can’t see it. Purely decorative images should use an empty "
            "alt=\"\" so screen readers skip them."),
        tip("lazy-lcp", "Images", performance, "https://web.dev/articles/browser-level-image-lazy-loading",
            "Don’t lazy-load the main image at the top of a page. loading=\"lazy\" holds it back until layout is "
            "done, which delays Largest Contentful Paint."),
        tip("image-dimensions", "Images", performance, "https://web.dev/articles/optimize-cls",
            "Give images width and height attributes so the browser reserves their space. Pages that jump as images "
            "arrive get a worse layout-shift score."),
        tip("ttfb", "Performance", performance, "https://web.dev/articles/ttfb", "Slow HTTP response",
            "Aim for a time to first byte of 0.8 seconds or less. A slow server delays everything the browser does "
            "after it."),
        tip("core-web-vitals", "Performance", performance, "https://web.dev/articles/vitals",
            "Core Web Vitals measure loading, responsiveness and visual stability as LCP, INP and CLS. Aim for “good” "
            "at the 75th percentile of visits."),
        tip("compression", "Performance", mdn, "https://developer.mozilla.org/en-US/docs/Web/HTTP/Compression",
            "HTML not compressed",
            "Serve HTML, CSS and JavaScript with gzip or Brotli. Compression can cut the size of text files by up "
            "to 70%."),
        tip("js-rendering", "JavaScript", search, javascriptBasics,
            "Google renders JavaScript, but rendering can trail crawling. Put key content and links in the HTML "
            "your server sends, so they’re seen at once."),
        tip("lazy-content", "JavaScript", search,
            "https://developers.google.com/search/docs/crawling-indexing/javascript/lazy-loading",
            "Crawlers don’t scroll or click, so content that waits for either may never be seen. Load it when it "
            "enters the viewport, without any user action."),
        tip("mobile-first", "Mobile", search,
            "https://developers.google.com/search/docs/crawling-indexing/mobile/mobile-sites-mobile-first-indexing",
            "Google indexes the mobile version of your pages. Make sure it has the same content, links, structured "
            "data and metadata as the desktop one."),
        tip("https", "Security", search, "https://developers.google.com/search/docs/appearance/page-experience",
            "Insecure HTTP",
            "Serve every page over HTTPS and redirect HTTP to it. Secure pages are part of Google’s page "
            "experience, and visitors’ data stays private."),
        tip("mixed-content", "Security", mdn, "https://developer.mozilla.org/en-US/docs/Web/Security/Mixed_content",
            "Mixed content",
            "An HTTPS page that loads scripts or images over HTTP has mixed content. Browsers block or warn about "
            "it."),
        tip("hsts", "Security", mdn,
            "https://developer.mozilla.org/en-US/docs/Web/HTTP/Headers/Strict-Transport-Security",
            "A Strict-Transport-Security header tells browsers to use only HTTPS for your site from then on, so "
            "they never try plain HTTP first."),
    };
}

} // namespace

// Returns the tips in the order their rows are written, so inserting or moving a row shifts the
// index of others; remember a tip by its id, not its position. The reference is to a const vector,
// so a caller that wants to alter a tip has to copy it.
const std::vector<SpiderTip>& all()
{
    // A function-local static is initialised when control first reaches it, and the language makes
    // concurrent first callers wait until that is done, so they need no lock. If table() throws,
    // for instance for lack of memory, the static counts as uninitialised and the next call tries
    // again. The vector is const and can't grow, so its elements keep their addresses until
    // statics are destroyed at program exit.
    static const std::vector<SpiderTip> tips = table();
    return tips;
}

// Returns a pointer into the list of all(), which the caller may keep while that list lives and
// must not delete. The match is exact, case included: "soft-404" finds its row, "Soft-404" gives
// null. An id kept in preferences stops matching once its row is renamed or removed, so test the
// result before using it.
const SpiderTip* find(std::string_view id)
{
    // The loop variable has to be a reference: with a copy, the returned address would be that of
    // a local that no longer exists. The search runs from the top and the first match wins, so ids
    // must be unique; a later row with a repeated id would still appear in all() but could not be
    // found here.
    for (const SpiderTip& tip : all())
        if (tip.id == id) return &tip;
    // Reached when no row matches, whatever the reason; null is the whole signal, with no
    // exception or default tip.
    return nullptr;
}

} // namespace talvix::SpiderTips
