/*
 * Looks up a piece of lasting advice by the exact name of an issue type. The notes are written
 * once in a table of groups, each pairing one or more type names with one text, and the first
 * lookup turns that table into a map from type name to note. Later calls only search the map, so
 * the two function-local statics are the only shared state, and neither changes once it is built.
 * A name that no group lists gives no note rather than a default one, so a new or renamed issue
 * type has to be entered here to have one.
 */
#include "TalvixCore/Insights/SiteReports/BestPractice.h"

#include <map>
#include <vector>

namespace talvix {

namespace {

// One note and the issue types it answers. Grouping keeps a shared text in one place: the note on
// changed addresses is written once but reached by five names, from "Redirected internal link" to
// "HTTP to HTTPS redirect".
struct NoteGroup {
    // These are the lookup keys, compared byte for byte with no trimming or case folding, so
    // "hreflang without x-default" and "Robots.txt unavailable" must keep their capitals as they
    // are. List a type in one group only: the map holds one note per name, and a repeated name
    // would take the note of the later group.
    std::vector<std::string> types;
    // Adjacent string literals join with nothing between them, so a note split over several lines
    // needs its space before the closing quote. Some notes hold characters beyond ASCII, such as
    // curly quotes and dashes, so the size of the string can exceed the number of characters
    // shown.
    std::string note;
};

// Hands out a reference to the one table, which lives until the program ends, so the caller can
// walk it without a copy.
const std::vector<NoteGroup>& noteGroups()
{
    // Built on the first call and not at program start, so it does not depend on the order in
    // which other statics are set up. C++ makes concurrent first callers wait until it is
    // complete. The order of the groups has no effect on a lookup as long as no type is listed
    // twice.
    static const std::vector<NoteGroup> groups = {
        {{"Broken internal link"},
         "Check links whenever you move or delete a page. If a page is gone for good, redirect its address to the page "
         "that replaces it, not to the homepage."},
        {{"Broken image reference"},
         "Keep image files at a fixed address and replace them in place. Before you delete one, look for pages that "
         "still use it."},
        {{"Broken external link"},
         "Other websites change without warning, so check the links that leave your site a few times a year. Swap a "
         "dead link for a current source, or remove it."},
        {{"Redirected internal link", "Redirect", "Redirect chain", "Redirect loop", "HTTP to HTTPS redirect"},
         "When an address changes, update your own links and keep the redirect for everyone else. Point each old "
         "address straight at the final page, never at another redirect."},
        {{"Generic anchor text"},
         "Write link text that still makes sense when it’s read on its own. It helps people who use screen readers, "
         "and it tells search engines what the linked page is about."},
        {{"No discovered incoming links"},
         "Link to every page you want found from at least one related page. Links from pages people already visit help "
         "the most."},
        {{"Client error", "Possible soft 404"},
         "A missing page should answer with 404 or 410, not a normal page that says “not found”. Give visitors a way "
         "onward, such as a search box or links to your main sections."},
        {{"Server error", "Response error"},
         "Set up an alert for server errors so you hear about them before visitors do. A short outage is normal, but "
         "pages that keep failing can drop out of search results."},
        {{"Slow HTTP response"},
         "Cache pages that are the same for every visitor, and use a CDN if your visitors are spread around the world. "
         "A quick first response speeds up everything that loads after it."},
        {{"Missing title", "Duplicate title", "Title may be truncated"},
         "Put what makes the page different first and your brand name last. Aim for roughly 50–60 characters, because "
         "search engines often cut longer titles."},
        {{"Missing meta description", "Duplicate description", "Description may be truncated"},
         "Say what the page offers and who it’s for. Google may still show other text from the page, so start with "
         "your most-visited pages."},
        {{"Missing canonical", "Conflicting canonicals", "Canonicalized elsewhere", "Canonical to redirect or error",
          "Canonical chain", "Canonical to noindex page"},
         "Give each page one canonical link to the full address you want in search results. That address should be a "
         "working page that isn’t redirected or marked noindex."},
        {{"Missing H1", "Multiple H1 elements", "Empty heading", "Heading level skipped"},
         "Use a clear main heading that says what the page is about, with subheadings in order below it. Change how a "
         "heading looks with CSS, not by picking a different level."},
        {{"Empty content", "Content needs JavaScript"},
         "Put the main text in the HTML your server sends. Google can run JavaScript, but many AI crawlers read only "
         "that first response."},
        {{"Exact duplicate content", "Near-duplicate content"},
         "Keep one page for each topic, and merge or redirect the copies. If a copy has to stay, such as a print "
         "version, give it a canonical link to the original."},
        {{"Thin content"},
         "There’s no ideal length for a page. Ask whether it fully answers what the visitor came for, and merge pages "
         "that don’t have enough to say on their own."},
        {{"Large HTML document", "HTML not compressed", "Render-blocking scripts"},
         "Turn on gzip or Brotli at your server or CDN for HTML, CSS and JavaScript. Use defer for scripts the first "
         "screen doesn’t need."},
        {{"Noindex", "Nofollow directive", "Robots restriction"},
         "Use noindex to keep a page out of search results, and let crawlers reach the page so they can see it. "
         "robots.txt controls crawling, not indexing."},
        {{"Missing HTML language", "Missing viewport"},
         "Set the language and viewport once, in your site’s main template. Every page then has them, including the "
         "ones you add later."},
        {{"Insecure HTTP", "Mixed content"},
         "Serve everything over HTTPS and redirect every HTTP address to it. Browsers label HTTP pages as not secure, "
         "and can block insecure files on secure pages."},
        {{"Missing image alt attribute"},
         "Describe the picture as you would to someone on the phone, in one plain sentence. Skip “image of”, and leave "
         "the alt text empty when the picture is only decoration."},
        {{"Images without dimensions"},
         "Give every image a width and height in the HTML. The browser then saves the right space, so the page doesn’t "
         "jump while it loads."},
        {{"Missing social preview tags"},
         "Add a title, description and image for sharing to your page template. An image of about 1200 × 630 pixels "
         "works well in most apps."},
        {{"Structured data problem"},
         "Mark up only what visitors can see, and test one page of each kind with Google’s Rich Results Test. Valid "
         "markup makes rich results possible; it doesn’t guarantee them."},
        {{"Invalid hreflang code", "hreflang without x-default", "hreflang missing return link",
          "hreflang to redirect or error"},
         "Each language version should list every version, itself included, and they should all link back to each "
         "other. Use codes such as en-GB, and x-default for everyone else."},
        {{"AI crawlers restricted"},
         "The crawlers that train AI models and the ones that fetch pages for answers are separate, so you can block "
         "one kind and allow the other. Blocking the second kind makes it less likely that answers cite you."},
        {{"robots.txt blocks the whole site", "robots.txt has problems", "Robots.txt unavailable",
          "Sitemap not in robots.txt"},
         "Keep robots.txt short, and test it after every change, because one line can block a whole site. Include your "
         "sitemap’s address so every crawler can find it."},
        {{"No sitemap discovered", "Noindex in sitemap", "Sitemap URL redirects", "Sitemap URL returns an error",
          "Sitemap URL blocked by robots.txt", "Non-canonical URL in sitemap", "Sitemap unreadable",
          "Sitemap too large", "Duplicate URLs in sitemap", "Insecure URLs in sitemap", "Empty sitemap"},
         "List only working pages you want in search results, each at its final address. Let your content system "
         "generate the sitemap, so it stays right as pages come and go."},
        {{"Sitemap has invalid lastmod", "Sitemap lastmod in the future"},
         "Change lastmod only when the page’s content really changes. Google uses the date when it proves accurate, "
         "and ignores it when it doesn’t."},
        {{"Crawl safeguard", "Query variant safeguard"},
         "Avoid a new address for every filter and sort order. Crawlers spend their time on near-identical pages "
         "instead of the ones you want found."},
    };
    return groups;
}

} // namespace

// Searches the map and copies the note out, so the caller owns the text. "Redirect loop" finds its
// note, while "redirect loop" in lower case finds none, and neither does an empty name.
std::optional<std::string> BestPractice::forIssue(std::string_view issueType)
{
    // The lambda runs on the first call and flattens the groups: "Client error" and "Possible soft
    // 404" become two keys with the same text. If building the map throws, the static stays unset
    // and the next call tries again.
    static const auto tips = [] {
        // std::less<> lets find compare a string_view with the keys directly. With the default
        // comparator, the lookup below would not compile without first making a std::string.
        std::map<std::string, std::string, std::less<>> table;
        for (const auto& group : noteGroups()) {
            // Each key gets its own copy of the note, so the finished map does not point into the
            // groups.
            for (const auto& type : group.types)
                table[type] = group.note;
        }
        return table;
    }();
    const auto found = tips.find(issueType);
    // An unlisted type is an ordinary result and not an error, so callers have to test the
    // optional before they use it.
    if (found == tips.end()) return std::nullopt;
    return found->second;
}

} // namespace talvix
