/*
 * Looks up, by the exact text of an issue type, the sentence that says when the issue is finished,
 * and names the types whose findings concern an address instead of a page. Each lookup rests on a
 * function-local static container that is filled on the first call and not changed afterwards, so
 * calls share it without a lock. doneWhen copies its sentence out, while aboutAddresses hands out
 * the set itself. findingPlaces in FixListPlaces.cpp reads that set to choose its wording. Keys
 * are compared byte for byte, so a renamed issue type has to be renamed here as well.
 */
#include <map>
#include <utility>

#include "TalvixCore/Insights/SiteReports/FixGuide.h"

namespace talvix {

namespace {

// When the agent may tick an issue type off: one sentence each, worded so it can be checked.
const std::map<std::string, std::string, std::less<>>& doneSentences()
{
    // Initialisation of a local static runs once even when several threads arrive together, and
    // the map is const from then on. The transparent comparator lets find take a string_view
    // without building a temporary string. A key listed twice would not be reported here: the map
    // keeps one of the two entries and drops the other. The sentences hold Markdown code spans
    // around element names, because a bare tag in Markdown would be taken as HTML. They also hold
    // typographic apostrophes, so the source has to be read as UTF-8.
    static const std::map<std::string, std::string, std::less<>> table = {
        {"Broken internal link", "No page links to an address that fails."},
        {"Broken image reference", "Every image address returns the image."},
        {"Redirected internal link", "Each link points straight at the final address."},
        {"Generic anchor text", "Each link’s text says where it goes when it’s read on its own."},
        {"No discovered incoming links", "Each page is linked from at least one other page, or has been retired."},
        {"Broken external link", "Every link opens a working page, or is gone."},
        {"Client error",
         "Each address works, redirects to a useful page, or returns 410. Nothing links to the ones that are gone."},
        {"Server error", "Each address returns 200 on several tries in a row."},
        {"Response error", "Each address answers in full, without a timeout or certificate error."},
        {"Possible soft 404", "Each address returns its real content with 200, or an error page with 404 or 410."},
        {"Slow HTTP response", "Each page answers faster than in this crawl, measured more than once."},
        {"Redirect", "Links and sitemaps use the final address."},
        {"Redirect chain", "The address reaches its final page in one redirect."},
        {"Redirect loop", "The address ends at a working page."},
        {"HTTP to HTTPS redirect", "Links use the HTTPS address, and the redirect stays for old ones."},
        {"Missing title", "Each page has one `<title>` with text in it."},
        {"Duplicate title", "No two pages share a title, or the copies redirect to one page."},
        {"Title may be truncated", "Each title makes sense when it’s cut after about 55 characters."},
        {"Missing meta description", "Each page has one `<meta name=\"description\">` with text in it."},
        {"Duplicate description", "No two pages share a description."},
        {"Description may be truncated", "Each description makes sense when it’s cut after about 150 characters."},
        {"Missing canonical", "Each page has one canonical link to its own final address, or to the page it copies."},
        {"Conflicting canonicals", "Each page names one canonical address, in the HTML and the headers together."},
        {"Canonicalized elsewhere", "Each canonical is the page you want in search results."},
        {"Canonical to redirect or error", "Each canonical address returns 200 without redirecting."},
        {"Canonical chain", "Each canonical address names itself as its canonical."},
        {"Canonical to noindex page", "No canonical points at a page marked noindex."},
        {"Missing H1", "Each page has one visible `<h1>` that says what it’s about."},
        {"Multiple H1 elements",
         "The main heading is clear, and the others are lower levels unless they’re meant to be equal."},
        {"Empty heading", "No heading element is empty."},
        {"Heading level skipped", "Heading levels go down one at a time."},
        {"Empty content", "The main text is in the HTML the server sends."},
        {"Content needs JavaScript", "The main text is in the HTML the server sends, before any script runs."},
        {"Exact duplicate content",
         "Each group has one page left to index. The others redirect to it or name it as their canonical."},
        {"Near-duplicate content", "Each page has content of its own, or the group is merged into one page."},
        {"Large HTML document", "The HTML is smaller, with nothing visitors need missing."},
        {"Thin content", "Each page answers what its visitor came for, or has been merged into one that does."},
        {"Noindex", "Only pages meant to stay out of search results are marked noindex."},
        {"Noindex in sitemap", "Every address in the sitemap can be indexed."},
        {"Nofollow directive", "Pages whose links should count no longer have a nofollow directive."},
        {"Robots restriction", "Only pages meant to stay uncrawled are blocked in robots.txt."},
        {"Missing HTML language", "Each page’s `<html>` element has the right `lang`."},
        {"Missing viewport", "Each page has a viewport meta tag."},
        {"Insecure HTTP", "Each address redirects to HTTPS."},
        {"Mixed content", "Every file on these pages loads over HTTPS."},
        {"HTML not compressed", "Each page is sent with gzip or Brotli when the request accepts it."},
        {"Render-blocking scripts", "Scripts in the head are deferred, or needed before the page can show."},
        {"Images without dimensions", "Every image has a width and height, and the page doesn’t jump as it loads."},
        {"Missing image alt attribute",
         "Every `<img>` on these pages has an `alt` attribute. It’s empty only for decoration."},
        {"Missing social preview tags", "Each page has `og:title`, `og:description` and `og:image`."},
        {"Structured data problem", "The structured data parses, and has every property listed here."},
        {"Invalid hreflang code", "Every hreflang value is a valid language code, or x-default."},
        {"hreflang without x-default", "Each set of language versions names an x-default."},
        {"hreflang missing return link", "Every language version links back to the others."},
        {"hreflang to redirect or error", "Every hreflang address returns 200 without redirecting."},
        {"AI crawlers restricted", "The owner has confirmed which AI crawlers to allow, and robots.txt says the same."},
        {"Robots.txt unavailable", "`/robots.txt` returns 200 as plain text, or 404 if the site doesn’t need one."},
        {"robots.txt blocks the whole site", "robots.txt lets search engines reach the pages meant to be found."},
        {"robots.txt has problems", "Every line in robots.txt is valid."},
        {"No sitemap discovered", "A sitemap returns 200, and robots.txt names it."},
        {"Sitemap not in robots.txt", "robots.txt names each sitemap by its full address."},
        {"Sitemap URL redirects", "The sitemap lists the final address, which returns 200."},
        {"Sitemap URL returns an error", "Every address in the sitemap returns 200."},
        {"Sitemap URL blocked by robots.txt", "No address in the sitemap is blocked by robots.txt."},
        {"Non-canonical URL in sitemap", "The sitemap lists only canonical addresses."},
        {"Sitemap unreadable", "The sitemap returns 200 and valid XML."},
        {"Sitemap too large", "Each sitemap file has at most 50,000 addresses and 50 MB."},
        {"Sitemap has invalid lastmod", "Every lastmod is a valid W3C date."},
        {"Sitemap lastmod in the future", "No lastmod is in the future."},
        {"Duplicate URLs in sitemap", "Each address is in the sitemap once."},
        {"Insecure URLs in sitemap", "Every address in the sitemap starts with https."},
        {"Empty sitemap", "The sitemap lists the pages meant to be found."},
        {"Crawl safeguard", "Crawlers can’t reach an endless set of addresses."},
        {"Query variant safeguard",
         "Filters and sorting no longer create a new address to crawl for every combination."},
    };
    // Returning a reference is sound because the static map lives until the program ends, so no
    // lookup copies the table.
    return table;
}

} // namespace

// Gives the sentence for one issue type, or nothing when the table has no entry, which lets the
// caller tell a type without a sentence from one with an empty sentence. The match covers the
// whole key and respects case: "Redirect" finds its own entry and not the one for "Redirect
// chain", while "redirect" finds nothing.
std::optional<std::string> FixGuide::doneWhen(std::string_view issueType)
{
    const auto& table = doneSentences();
    // The view is compared directly with the stored strings, so it need not end in a null
    // character and has to stay valid just for this call.
    const auto found = table.find(issueType);
    // An unknown type is an ordinary result and not an error; this test must come before the
    // iterator is read, since end() has no entry behind it.
    if (found == table.end()) return std::nullopt;
    // The sentence is copied into the optional, so the caller owns its text and can change it
    // without touching the shared table.
    return found->second;
}

// Membership here has two effects in findingPlaces: the sentence about a shared template is left
// out, and the closing line counts addresses instead of pages. With three findings left over,
// "Server error" ends with "3 more addresses" and "Thin content" with "3 more pages". Adding a
// type to the set therefore changes both parts of its text. The names must equal the issue types
// exactly, as in the table above.
const std::set<std::string, std::less<>>& FixGuide::aboutAddresses()
{
    // Findings of these types describe an address's answer, not a page's content.
    static const std::set<std::string, std::less<>> types = {
        "Client error",   "Server error",  "Response error",        "Redirect",
        "Redirect chain", "Redirect loop", "Sitemap URL redirects", "Sitemap URL returns an error"};
    // The set is static and const, so callers may keep the reference for as long as the program
    // runs.
    return types;
}

} // namespace talvix
