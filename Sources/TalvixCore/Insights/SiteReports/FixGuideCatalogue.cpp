/*
 * Supplies the built-in help for the issue types as one map from exact issue type to FixGuide. The
 * texts are written as a literal list in entries(), each put together by guide();
 * fixGuideCatalogue() moves that list into a map on its first call and hands out the same map by
 * reference afterwards. A type listed twice stops the process during that first call, so a
 * repeated entry can't silently lose its text. The list order only serves people who read or edit
 * it, because the map sorts by key. The finished map is const and its setup is guarded by the
 * language, so threads can read it without a lock.
 */
#include "TalvixCore/Insights/SiteReports/FixGuideCatalogue.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace talvix {

namespace {

using Effort = FixGuide::Effort;

// Takes the effort first and the example last, unlike the fields of FixGuide, so that an entry
// without an example can leave the last argument out and get nullopt. Pass the steps in one pair
// of braces: a second pair around two literals would select the string constructor that takes two
// iterators and read from one unrelated literal towards the other.
FixGuide guide(Effort effort, std::string why, std::vector<std::string> steps,
               std::optional<std::string> example = std::nullopt)
{
    // The values are matched to the fields by position, so this order has to follow the
    // declaration: why, steps, example, effort. The parameters arrive by value and are moved on,
    // which spares a second copy of each text.
    return FixGuide{std::move(why), std::move(steps), std::move(example), effort};
}

// One literal list, in the order a reader meets the problems: links, responses, redirects, titles
// and descriptions, canonicals, headings, content, indexing, page set-up, media, international,
// AI crawlers, sitemaps, robots.txt and the crawl's own safeguards.
std::vector<std::pair<std::string, FixGuide>> entries()
{
    // A vector keeps a repeated type as two elements, which lets fixGuideCatalogue() notice it. A
    // map filled straight from a literal list would keep the first and drop the second without a
    // word.
    std::vector<std::pair<std::string, FixGuide>> list;
    // Holds the list by reference, so it may only be used while this function runs. It does no
    // check for repeats; that happens when the map is built.
    auto add = [&list](std::string type, FixGuide value) { list.emplace_back(std::move(type), std::move(value)); };

    // Neighbouring literals join into one string and only a comma starts a new step. Here the
    // second step is spread over two literals, ending in "or point " and starting with "it at", so
    // the guide has three steps, not four. A lost comma still compiles and merges two steps, and a
    // lost space at the end of a literal glues two words together.
    add("Broken internal link",
        guide(Effort::quick,
              "Visitors land on an error page, and search engines spend crawl time on URLs that lead nowhere. Link "
              "value passed to the missing page is lost.",
              {"Open the issue in Pages to see each page that links to the broken URL.",
               "If the content moved, link straight to its new URL; if it's gone for good, remove the link or point "
               "it at the closest useful page.",
               "If many sites still link to the old URL, add a 301 redirect from it to the replacement."}));
    add("Broken image reference",
        guide(Effort::quick,
              "Visitors see a gap or a broken-image icon where the picture should be, and the image can't appear in "
              "image search. Every page that uses it still spends a request on the failure.",
              {"Point each page at the image's current address, or put the file back at the old one.",
               "If the picture is no longer needed, remove the <img> element or the CSS rule that loads it."}));
    // The first step sends the reader to a window of the application. The declaration of
    // reportSteps() says such steps are left out of documents read elsewhere, so the second step
    // has to make sense without it.
    add("Redirected internal link",
        guide(Effort::quick,
              "Each internal link that hits a redirect costs visitors an extra round trip, and makes crawlers fetch "
              "two URLs to reach one page.",
              {"Find the pages that use the old URL in the Links window.",
               "Change each link to the final URL, in the template or the content, so it no longer passes through "
               "the redirect."}));
    // The curly quotes are non-ASCII characters in narrow literals, so the file has to be saved
    // and compiled as UTF-8 for them to come out intact. Straight quotes, as in the example's
    // HTML, need a backslash instead.
    add("Generic anchor text",
        guide(Effort::quick,
              "Link text tells visitors and search engines what the destination is about. “Click here” says nothing.",
              {"Rewrite the link text to describe the destination, such as “pricing for teams”.",
               "Keep it short and natural; avoid stuffing keywords."},
              "<a href=\"/pricing\">See pricing for teams</a>"));
    // The second step pairs the sitemap with the redirect for a reason: a page that is redirected
    // but still listed would meet the problem described under "Sitemap URL redirects".
    add("No discovered incoming links",
        guide(Effort::moderate,
              "No crawled page links here, so visitors can't reach the page by browsing and search engines treat it "
              "as unimportant. Pages known only from a sitemap are often crawled rarely.",
              {"Link to the page from related pages, its section's index or the navigation, with text that says what "
               "it is about.",
               "If the page is no longer needed, take it out of the sitemap and redirect it to its closest "
               "replacement."}));
    add("Broken external link",
        guide(Effort::quick,
              "Links to dead pages on other sites send visitors to an error and make the page look neglected.",
              {"Replace each dead link with the page's new address, a current source or an archived copy.",
               "Remove the link where no good replacement exists."}));
    // The steps split by case, not by sequence. A moved page needs a redirect, a deleted one may
    // keep its 404 or 410 and only loses its links, and a 401 or 403 is about access, where a
    // redirect would not help.
    add("Client error",
        guide(Effort::quick,
              "These addresses answer with a 4xx error, so visitors who follow a link or a bookmark hit a dead end, "
              "and search engines drop them from their results.",
              {"If the content moved, add a 301 redirect from the old address to its new home.",
               "If it's gone for good, let it return 404 or 410, and remove the links that still point to it.",
               "If a page meant to be public answers 401 or 403, fix the access rule that blocks it."}));
    // Kept apart from "Client error" because the cause lies in the server and not in the address,
    // so changing links repairs nothing. The last step is about the crawl itself and depends on
    // the application's Settings.
    add("Server error",
        guide(Effort::moderate,
              "5xx errors mean the server failed. Repeated errors can make search engines crawl the site less and "
              "drop affected pages.",
              {"Check server and application logs for the time of the crawl.",
               "Fix the failing code path or resource limit, then re-crawl to confirm.",
               "Kelmar slows down when a server struggles. If it still overloaded the server, lower the crawl speed "
               "limit or connections in Settings."}));
    // Covers requests that ended without a usable HTTP answer, so there is no status code to
    // reason from, unlike the two entries before it. That is why the first step begins with
    // reproducing the failure in a browser.
    add("Response error",
        guide(Effort::moderate,
              "The address gave no usable answer: the connection failed, timed out or was refused, often because of "
              "a certificate or DNS problem. Visitors and crawlers that meet the same failure see nothing at all.",
              {"Load the address in a browser and look for the failure the crawl met, such as an expired "
               "certificate, a DNS error or a refused connection.",
               "Fix the server, certificate or firewall rule behind it, so the address answers in full within a few "
               "seconds.",
               "Raise the timeout in Settings if the server is just slow."}));
    // The fault is the status code, not the wording of the page. While the answer is 200, a
    // crawler has no formal sign that the content is gone; 404 or 410 gives it one.
    add("Possible soft 404",
        guide(Effort::quick,
              "The page says it can't be found but answers 200 OK, so search engines may index an error page and "
              "keep spending crawl time on it.",
              {"If the content is gone, make the server answer 404 or 410 for this address.",
               "If the page should exist, restore its real content so it no longer reads like an error page."}));
    // The last step separates waiting from transfer. With a TTFB of 1.8 s in a total of 2.0 s,
    // only 0.2 s is download, so the server is the place to look; with 0.2 s of 2.0 s, the
    // remaining 1.8 s points at page size.
    add("Slow HTTP response",
        guide(Effort::project,
              "Slow server responses delay everything else the browser does, and crawlers fetch fewer pages from slow "
              "sites.",
              {"Cache rendered pages at the server or CDN.",
               "Profile slow database queries and API calls on these templates.",
               "Compare TTFB with total time: a slow TTFB points at the server, a slow download at page size."}));
    // This key is also the beginning of "Redirect chain" and "Redirect loop". The map compares
    // whole keys, so a lookup of one can't return the guide of another.
    add("Redirect",
        guide(Effort::quick,
              "The address redirects before it shows a page. One redirect is fine for an old URL, but every link, "
              "canonical or sitemap entry that still uses it adds a needless hop.",
              {"Use the final address in your links, canonicals and sitemaps, and keep the redirect for visitors "
               "who arrive from elsewhere."}));
    // The example covers both old addresses. If /old-page went to /interim-page and that went to
    // /new-page, a visitor would make two hops; with both rules naming /new-page, either address
    // takes one. Changing only the first rule would also shorten the chain, but the interim
    // address still needs its own redirect for links that use it.
    add("Redirect chain",
        guide(Effort::quick,
              "Each extra hop adds a round trip for visitors, and crawlers may give up on long chains before they "
              "reach the page.",
              {"Change the first redirect so it points straight at the final address.",
               "Update internal links to the final address, so they skip the redirects entirely."},
              "# One hop from every old address to the final page\n"
              "Redirect 301 /old-page https://example.com/new-page\n"
              "Redirect 301 /interim-page https://example.com/new-page"));
    add("Redirect loop",
        guide(Effort::moderate,
              "The redirects never reach a page, so visitors see an error and the URL can't be indexed.",
              {"Trace the chain shown in the evidence and find the rule that sends it back.",
               "Fix the rule so it ends at a real page, often a trailing-slash or HTTP/HTTPS rule conflict."}));
    add("HTTP to HTTPS redirect",
        guide(Effort::quick,
              "Links to the http:// address send every visitor through a redirect before the secure page loads, and "
              "the first request travels unencrypted.",
              {"Change links, canonicals and sitemap entries to the https:// address, and keep the redirect for old "
               "bookmarks and other sites."}));
    // The limit is given in pixels because letters differ in width; 600 pixels over 55 to 60
    // characters assumes about 10 to 11 pixels a letter. The example title has 41 characters, well
    // inside it. "Title may be truncated" quotes the same figures, so change both entries
    // together.
    add("Missing title",
        guide(Effort::quick,
              "The title is the headline in search results and the browser tab. Without it, search engines make one "
              "up.",
              {"Write a unique title that describes the page, with the main topic first.",
               "Keep it under about 600 pixels (roughly 55–60 characters)."},
              "<title>Trail running shoes for wet ground | Acme</title>"));
    // The first step quotes this issue type as the name of a filter, so a change of the key has to
    // be carried into the text as well.
    add("Duplicate title",
        guide(Effort::moderate,
              "Pages with the same title compete with each other and look identical in results, so people can't tell "
              "them apart.",
              {"Use Pages with the Duplicate title filter to see each group.",
               "Give each page a title that names what makes it different.",
               "If the pages really are the same, consolidate them or set a canonical."}));
    add("Title may be truncated",
        guide(Effort::quick,
              "Search engines cut titles wider than about 600 pixels, so the end of the title, often the words that "
              "tell pages apart, goes missing in results.",
              {"Shorten the title to about 600 pixels (roughly 55–60 characters), with the main topic first.",
               "Move the brand name to the end, or drop it where space is tight."}));
    // The figures work like those for titles, but at about 6 pixels a character: 920 pixels for
    // 150 to 160 characters. The example description has 81 characters. The same figures appear
    // under "Description may be truncated" and have to stay equal to these.
    add("Missing meta description",
        guide(Effort::quick,
              "Without a description, search engines pick a snippet from the page themselves, and it may not tell "
              "searchers why to click.",
              {"Write a unique description that says what the page offers and who it's for.",
               "Keep it under about 920 pixels (roughly 150–160 characters)."},
              "<meta name=\"description\" content=\"Grippy trail-running shoes for wet and muddy ground, with free "
              "returns from Acme.\">"));
    add("Duplicate description",
        guide(Effort::moderate,
              "Pages with the same description look alike in search results, and search engines often replace a "
              "description that isn't specific to its page.",
              {"Write a description for each page that names what sets it apart, or build it from the page's own "
               "product or article data."}));
    add("Description may be truncated",
        guide(Effort::quick,
              "Search engines cut descriptions wider than about 920 pixels, so the end of the sentence is lost in "
              "results.",
              {"Shorten the description to about 920 pixels (roughly 150–160 characters), with the most important "
               "point first."}));
    // The page names itself, so the variants agree on one address. If /shoes/trail-running/ is
    // also reached with a tracking parameter, both forms serve the same link and search engines
    // are told to index the plain one.
    add("Missing canonical",
        guide(Effort::quick,
              "Without a canonical link, search engines guess which address to index when the same page can be "
              "reached with parameters, a trailing slash or tracking codes.",
              {"Add a canonical link to the <head> that names the page's own full, final address."},
              "<link rel=\"canonical\" href=\"https://example.com/shoes/trail-running/\">"));
    add("Conflicting canonicals",
        guide(Effort::quick,
              "The page names more than one canonical address, in its HTML or its HTTP headers, so search engines may "
              "ignore them all and choose for themselves.",
              {"Keep exactly one canonical address and remove the others, checking both the HTML and the Link "
               "header."}));
    // This can be a correct state, so the steps first make the reader decide: a page that should
    // rank needs its own address as canonical, while a real copy keeps the foreign one and only
    // its incoming links change.
    add("Canonicalized elsewhere",
        guide(Effort::quick,
              "The page's canonical points at another address, which asks search engines to index that one instead. "
              "That is right for copies, and a costly mistake on pages that should rank.",
              {"If this page should appear in search results, change its canonical to its own address.",
               "If it really is a copy, keep the canonical and make internal links point at the canonical address."}));
    add("Canonical to redirect or error",
        guide(Effort::quick,
              "The canonical points at an address that redirects or fails, a mixed signal that search engines often "
              "ignore.",
              {"Point the canonical at the final, working address that answers 200."}));
    add("Canonical to noindex page",
        guide(Effort::quick,
              "The canonical asks search engines to index a page that itself says noindex. The signals conflict, and "
              "neither page may end up in results.",
              {"Point the canonical at an indexable page, usually this page itself.",
               "If the target is the page that should rank, remove its noindex directive."}));
    // Suppose A names B and B names C. The repair makes A and B both name C, while C names itself,
    // so no canonical has to be followed further than one step.
    add("Canonical chain",
        guide(Effort::quick,
              "The canonical points at a page whose own canonical points somewhere else. Search engines may not "
              "follow the chain and can settle on the wrong address.",
              {"Point every canonical straight at the final address, the one whose canonical names itself."}));
    add("Missing H1",
        guide(Effort::quick,
              "The main heading tells visitors and search engines what the page is about at a glance, and "
              "screen-reader users often jump to it first.",
              {"Add one visible <h1> at the top of the main content that states the page's topic."},
              "<h1>Trail running shoes for wet ground</h1>"));
    add("Multiple H1 elements",
        guide(Effort::quick,
              "Several main headings blur what the page is mainly about and make its outline harder to follow for "
              "screen-reader users.",
              {"Keep one <h1> for the page's main topic and turn the others into <h2> or lower."}));
    add("Empty heading",
        guide(Effort::quick,
              "A heading with no text adds an empty stop to the page outline, which confuses screen readers and tells "
              "search engines nothing.",
              {"Put text in the heading or remove the element, and use CSS margins for spacing instead."}));
    // Only a jump downwards counts in this text. H2 to H4 leaves out H3, whereas going from H4
    // back to H2 simply starts a new section.
    add("Heading level skipped",
        guide(Effort::quick,
              "Jumping to a deeper heading level, such as from H2 straight to H4, breaks the outline that screen "
              "readers and search engines use to understand the page.",
              {"Give each subheading the next level down, and change its size with CSS instead of picking another "
               "level."}));
    add("Empty content",
        guide(Effort::project,
              "The page has almost no visible text in its HTML, so search engines and AI crawlers have nothing to "
              "index or quote.",
              {"Put the main content in the HTML the server sends, not behind a script or an interaction.",
               "If the page is only a shell, such as an empty tag or search page, add real content or keep it out of "
               "the index with noindex."}));
    // Differs from "Empty content" in that the text does exist, but only after rendering. A
    // crawler that doesn't run scripts sees the same near-empty page in both cases, so both guides
    // move the content into the HTML the server sends.
    add("Content needs JavaScript",
        guide(Effort::project,
              "Most of the text only appears after JavaScript runs. Google renders it later and less reliably; most "
              "AI crawlers never do.",
              {"Server-render or pre-render the main content and links.",
               "Keep JavaScript for interactivity rather than for the core text."}));
    // Identical copies can be settled by redirects or canonicals without new text, hence a smaller
    // effort than "Near-duplicate content", where pages have to be merged or given content of
    // their own.
    add("Exact duplicate content",
        guide(Effort::moderate,
              "Several addresses serve the same content, so search engines must pick one, split the links between "
              "them and spend crawl time on the copies.",
              {"Keep one address per group and redirect the others to it with a 301.",
               "Where a copy has to stay, such as a print or parameter version, give it a canonical link to the kept "
               "page."}));
    add("Near-duplicate content",
        guide(Effort::project,
              "Pages that are mostly the same text compete with each other, and search engines may index only one of "
              "them.",
              {"Merge pages that cover the same topic into one stronger page, and redirect the others to it.",
               "Where the pages must stay apart, such as product variants, give each content of its own or point "
               "their canonicals at one main version."}));
    // Base64 turns 3 bytes into 4, so a 300 KB image embedded this way adds about 400 KB to the
    // HTML. It is also sent again with each fresh copy of the page, while a separate file can be
    // cached.
    add("Large HTML document",
        guide(Effort::moderate,
              "A heavy HTML file takes longer to download and parse, especially on phones, and crawlers may stop "
              "reading before the end.",
              {"Move inline scripts, styles and embedded data, such as large JSON blocks or base64 images, into "
               "separate cached files.",
               "Trim repeated markup such as oversized menus and hidden panels, and split very long lists into "
               "pages."}));
    // The directive can sit in the meta tag, in the response header or in both. Removing it from
    // one place has no effect while the other still says noindex.
    add("Noindex",
        guide(Effort::quick,
              "The page asks search engines not to index it, so it can't appear in results. That's right for private "
              "or utility pages, and often left on by mistake after a launch.",
              {"If the page should be found, remove noindex from its robots meta tag and X-Robots-Tag header.",
               "If it should stay out, keep noindex and take the page out of the sitemap."}));
    add("Noindex in sitemap",
        guide(Effort::quick,
              "The sitemap asks search engines to index a page that says noindex. The mixed signal wastes crawl time "
              "and makes the sitemap less trusted.",
              {"Remove the address from the sitemap, or remove its noindex directive if the page should be found."}));
    add("Nofollow directive",
        guide(Effort::quick,
              "A page-wide nofollow tells search engines not to follow any of its links, so the pages it links to get "
              "no credit from it and may be found later.",
              {"Remove nofollow from the page's robots meta tag or X-Robots-Tag header, and mark only single "
               "untrusted links with rel=\"nofollow\"."}));
    // Blocking and noindex work against each other. A page with both a matching Disallow rule and
    // a noindex tag is not fetched, so the tag is never read and the address can still be indexed
    // from links. Hence the advice to allow crawling when the aim is to stay out of results.
    add("Robots restriction",
        guide(Effort::quick,
              "robots.txt stops crawlers from fetching this address, so search engines can't read its content and AI "
              "crawlers can't quote it. It can still be indexed from links, without a description.",
              {"If the page should be crawled, remove or narrow the Disallow rule that matches it.",
               "If it should stay out of search results, allow crawling and use noindex instead, because a blocked "
               "page can't show its noindex."}));
    add("Missing HTML language",
        guide(Effort::quick,
              "Without a lang attribute, screen readers may read the page with the wrong pronunciation, and browsers "
              "and search engines have to guess its language.",
              {"Add a lang attribute with the page's language code to the <html> element of the main template."},
              "<html lang=\"en-GB\">"));
    add("Missing viewport",
        guide(Effort::quick,
              "Without a viewport meta tag, phones show the desktop layout shrunk to fit, so text is tiny and the page "
              "fails mobile-friendly checks.",
              {"Add the viewport meta tag to the <head> of the main template."},
              "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"));
    add("Insecure HTTP",
        guide(Effort::moderate,
              "The page is served over plain HTTP, so browsers mark it as not secure and anyone on the network can "
              "read or change it. Search engines prefer the HTTPS version of a page.",
              {"Install a TLS certificate and serve the whole site over HTTPS.",
               "Redirect every http:// address to its https:// version with a 301, and update internal links, "
               "canonicals and sitemaps."}));
    add("Mixed content",
        guide(Effort::quick,
              "A secure page loads files over plain HTTP. Browsers block or flag them, so images, scripts or styles "
              "may silently fail to load.",
              {"Change every http:// file address on the page to https://, or serve the file from your own HTTPS "
               "site."}));
    // A 404 counts as having no rules, while a 5xx leaves crawlers unsure and may stop them. In
    // the example the empty "Disallow:" forbids nothing; adding a slash after it would forbid the
    // whole site. The literal that holds only a line break makes the blank line that ends the
    // group.
    add("Robots.txt unavailable",
        guide(Effort::quick,
              "robots.txt didn't answer, or answered with a server error. Search engines may then stop crawling the "
              "whole site until it answers again.",
              {"Make /robots.txt return 200 with plain text, or 404 when you have no rules, never a 5xx error or a "
               "timeout."},
              "User-agent: *\n"
              "Disallow:\n"
              "\n"
              "Sitemap: https://example.com/sitemap.xml"));
    add("No sitemap discovered",
        guide(Effort::moderate,
              "No XML sitemap was found at the usual address or in robots.txt. Without one, search engines find new "
              "and deep pages only by following links, which is slower.",
              {"Generate an XML sitemap of the pages you want indexed, ideally from your content system so it stays "
               "current.",
               "Publish it at the site root and name it in robots.txt with a Sitemap line."},
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<urlset xmlns=\"http://www.sitemaps.org/schemas/sitemap/0.9\">\n"
              "  <url><loc>https://example.com/</loc></url>\n"
              "  <url><loc>https://example.com/shoes/trail-running/</loc></url>\n"
              "</urlset>"));
    // The nginx directive gzip_types lists only the additional types, because text/html is
    // compressed whenever gzip is on. That is why HTML is missing from a list meant to fix
    // uncompressed HTML.
    add("HTML not compressed",
        guide(Effort::quick,
              "The HTML was sent without gzip or Brotli, so it takes several times longer to download than it needs "
              "to, especially on mobile connections.",
              {"Turn on gzip or Brotli compression for HTML, CSS and JavaScript at the server or CDN."},
              "# nginx: HTML is compressed whenever gzip is on\n"
              "gzip on;\n"
              "gzip_types text/css application/javascript application/json image/svg+xml;"));
    // The two attributes are not interchangeable. Scripts with defer wait for the document to be
    // parsed and keep their order; scripts with async run as soon as they arrive, in no fixed
    // order, so they suit only scripts that nothing else depends on.
    add("Render-blocking scripts",
        guide(Effort::quick,
              "Scripts in the head without defer or async stop the browser from showing anything until they have "
              "downloaded and run.",
              {"Add defer to scripts the first screen doesn't need, or async to independent ones such as analytics.",
               "Keep the few scripts that must run first small, or inline them."},
              "<script src=\"/js/app.js\" defer></script>"));
    // The browser uses the two numbers for the shape, not just the size. With 1200 by 800 and CSS
    // that sets a width of 600 pixels and an automatic height, it reserves 400 pixels before the
    // file arrives, so nothing moves.
    add("Images without dimensions",
        guide(Effort::quick,
              "Images without a width and height make the page jump as they load, which annoys visitors and counts "
              "against layout stability in Core Web Vitals.",
              {"Add width and height attributes that match each image's own size; CSS can still scale it."},
              "<img src=\"/images/trail-shoe.jpg\" width=\"1200\" height=\"800\" alt=\"Acme trail-running shoe on a "
              "muddy path\">"));
    // A missing attribute and an empty one mean different things. Without alt a screen reader may
    // fall back to the file name; with alt="" it skips the image. The example shows one image of
    // each valid kind.
    add("Missing image alt attribute",
        guide(Effort::quick,
              "Screen readers can't describe an image without alt text, and search engines use it to understand what "
              "the image shows.",
              {"Add alt text that says what the image shows in one short sentence.",
               "Use an empty alt=\"\" for images that are only decoration, so screen readers skip them."},
              "<img src=\"/images/trail-shoe.jpg\" alt=\"Acme trail-running shoe with a deep-lug sole\">\n"
              "<img src=\"/images/divider.svg\" alt=\"\">"));
    add("Missing social preview tags",
        guide(Effort::quick,
              "Without Open Graph tags, links shared in chat and social apps show a bare address or a random image "
              "instead of a proper preview card.",
              {"Add og:title, og:description and og:image to the page template, with an image of about 1200 × 630 "
               "pixels."},
              "<meta property=\"og:title\" content=\"Trail running shoes for wet ground\">\n"
              "<meta property=\"og:description\" content=\"Grippy, waterproof trail shoes from Acme.\">\n"
              "<meta property=\"og:image\" content=\"https://example.com/images/trail-shoe-1200x630.jpg\">"));
    add("Structured data problem",
        guide(Effort::moderate,
              "Structured data with missing required properties isn't eligible for rich results, and invalid JSON is "
              "ignored entirely.",
              {"Add the properties listed in the evidence.", "Validate the page with Google’s Rich Results Test."}));
    // The region comes from ISO 3166-1, where the United Kingdom is GB, so en-UK fails although it
    // looks plausible. The order is language first, then region, and x-default is the one accepted
    // value that is neither.
    add("Invalid hreflang code",
        guide(Effort::quick,
              "Search engines ignore hreflang values that aren't valid language or language-region codes, so "
              "visitors may be sent to the wrong language version.",
              {"Use an ISO 639-1 language code, optionally followed by an ISO 3166-1 region code, such as en or "
               "en-GB (not en-UK), or x-default."},
              "<link rel=\"alternate\" hreflang=\"en-GB\" href=\"https://example.com/uk/\">\n"
              "<link rel=\"alternate\" hreflang=\"de-DE\" href=\"https://example.com/de/\">"));
    add("hreflang without x-default",
        guide(Effort::quick,
              "Without x-default, search engines have no fallback for visitors whose language or region matches none "
              "of the listed versions.",
              {"Add an x-default alternate to every page of the set, pointing at the version for everyone else, "
               "often the main site or a language chooser."},
              "<link rel=\"alternate\" hreflang=\"x-default\" href=\"https://example.com/\">"));
    // The links have to be complete in both directions. Three language versions need three
    // alternates on each page, its own included, which makes nine in total; one left out breaks
    // the pair it belongs to.
    add("hreflang missing return link",
        guide(Effort::moderate,
              "Language versions must confirm each other. When the other version doesn't link back, search engines "
              "ignore the pair.",
              {"Add the missing alternates so every version lists all versions, itself included, with the same set "
               "on each page."}));
    add("hreflang to redirect or error",
        guide(Effort::quick,
              "An alternate that redirects or fails can't be used, so search engines may ignore it and show visitors "
              "the wrong language version.",
              {"Point each hreflang link at the final, working address of that language version."}));
    // A crawler follows the group that names it and ignores the general one. In the example the
    // first group shuts one crawler out and the second lets another in, whatever a "User-agent: *"
    // group says.
    add("AI crawlers restricted",
        guide(Effort::quick,
              "robots.txt keeps some AI crawlers out. Blocking the ones that train models can be a deliberate choice, "
              "but blocking the ones that fetch pages for answers makes AI assistants less likely to cite the site.",
              {"Confirm with the owner which AI crawlers the site should allow.",
               "Give each of those crawlers its own User-agent group in robots.txt, so search and answer crawlers get "
               "in while the training crawlers stay out if that is the choice."},
              "User-agent: GPTBot\n"
              "Disallow: /\n"
              "\n"
              "User-agent: OAI-SearchBot\n"
              "Allow: /"));
    add("Sitemap URL redirects",
        guide(Effort::quick,
              "The sitemap lists addresses that redirect. Search engines expect final addresses there, and every "
              "redirect wastes crawl time and weakens the sitemap's signal.",
              {"Replace each redirecting entry with the address it ends at.",
               "Fix the sitemap generator so it writes final addresses, with the right protocol, host and trailing "
               "slash."}));
    add("Sitemap URL returns an error",
        guide(Effort::quick,
              "The sitemap lists addresses that answer with an error. Search engines trust a sitemap less when its "
              "entries are broken.",
              {"Remove the addresses that are gone for good from the sitemap.",
               "Restore the pages that should still exist, and keep them listed."}));
    add("Sitemap URL blocked by robots.txt",
        guide(Effort::quick,
              "The sitemap asks search engines to crawl addresses that robots.txt forbids, so the pages can't be read "
              "and the two files contradict each other.",
              {"If the pages should be found, remove or narrow the robots.txt rule that blocks them.",
               "Otherwise take them out of the sitemap."}));
    add("Non-canonical URL in sitemap",
        guide(Effort::quick,
              "The sitemap lists addresses whose canonical points elsewhere. Search engines expect only canonical "
              "addresses there, so these entries send mixed signals.",
              {"Replace each entry with the address its canonical names.",
               "Make the sitemap generator and the canonical links use the same form of every address."}));
    // In the example the ampersand between the two parameters is written as an XML entity. A bare
    // one would start an entity that doesn't exist and make the whole file invalid, not just that
    // entry.
    add("Sitemap unreadable",
        guide(Effort::moderate,
              "The sitemap couldn't be read as valid sitemap XML, so search engines may ignore some or all of it.",
              {"Open the sitemap address and check that it returns 200 with XML, not an HTML error or login page.",
               "Escape special characters in addresses, such as an ampersand, as XML entities, and save the file as "
               "UTF-8.",
               "Validate the file against the sitemap schema before you publish it."},
              "<url><loc>https://example.com/shoes?color=red&amp;size=9</loc></url>"));
    // Either limit is enough to break the rule. A list of 120,000 addresses needs at least three
    // files, while 30,000 entries of 2 KB each come to about 60 MB and have to be split although
    // the count is fine.
    add("Sitemap too large",
        guide(Effort::moderate,
              "A sitemap file may hold at most 50,000 URLs and 50 MB uncompressed. Search engines may ignore a file "
              "over either limit.",
              {"Split the addresses into several sitemap files, each within both limits.",
               "List the files in a sitemap index, and submit the index instead."}));
    // Both forms in the step are valid: a plain date, or a date with a time. Once a time is given,
    // the offset from UTC has to follow it, as in +00:00.
    add("Sitemap has invalid lastmod",
        guide(Effort::quick,
              "lastmod values that aren't valid W3C dates are ignored, so search engines can't tell which pages "
              "changed.",
              {"Write lastmod as a W3C date, such as 2024-05-01 or 2024-05-01T08:30:00+00:00."},
              "<url>\n"
              "  <loc>https://example.com/shoes/trail-running/</loc>\n"
              "  <lastmod>2024-05-01</lastmod>\n"
              "</url>"));
    // A wrong zone alone can cause this. A local time of 10:30 at two hours ahead of UTC is 08:30
    // UTC; written as 10:30+00:00 it lies two hours in the future.
    add("Sitemap lastmod in the future",
        guide(Effort::quick,
              "A lastmod date in the future can't be right, so search engines may stop trusting the sitemap's dates "
              "altogether.",
              {"Set lastmod to the date the page's content last changed, and check the generator's clock and time "
               "zone."}));
    add("Duplicate URLs in sitemap",
        guide(Effort::quick,
              "The same address is listed more than once, which bloats the sitemap and usually points to a bug in "
              "its generator.",
              {"Remove the repeats so each address appears once across all sitemap files."}));
    add("Insecure URLs in sitemap",
        guide(Effort::quick,
              "The sitemap lists http:// addresses for a site that uses HTTPS, so it points search engines at "
              "addresses that only redirect.",
              {"Change every sitemap entry to its https:// address."}));
    add("Sitemap not in robots.txt",
        guide(Effort::quick,
              "robots.txt doesn't name the sitemap, so crawlers that don't already know its address may never find "
              "it.",
              {"Add a Sitemap line with the sitemap's full address to robots.txt."},
              "Sitemap: https://example.com/sitemap.xml"));
    add("Empty sitemap",
        guide(Effort::quick,
              "The sitemap lists no addresses, so it gives search engines nothing to crawl and often hides a broken "
              "generator.",
              {"Fix the generator so the sitemap lists the pages meant to be found, or remove the empty file and "
               "every reference to it."}));
    // A rule matches by the start of the path, and each path starts with a slash, so this single
    // line covers the whole site.
    add("robots.txt blocks the whole site",
        guide(Effort::quick,
              "“Disallow: /” for every user-agent stops search engines crawling any page. Often left over from a "
              "staging site.",
              {"Remove the “Disallow: /” rule under “User-agent: *”, unless the site must stay out of search.",
               "Re-crawl to confirm pages are allowed."},
              "User-agent: *\nAllow: /"));
    // Starts with a small letter, while "Robots.txt unavailable" starts with a capital. Lookups
    // are case-sensitive, so the key has to match the reported issue type letter for letter.
    add("robots.txt has problems",
        guide(Effort::quick, "Lines crawlers can't read are ignored, so the file may not do what you expect.",
              {"Fix each line listed in the evidence.",
               "Check the result in Google Search Console’s robots.txt report."}));
    // One type covers two causes, so the steps are alternatives: a higher limit helps a page that
    // is merely deep, but would only lead further into an endless pattern.
    add("Crawl safeguard",
        guide(Effort::quick, "Kelmar skipped this URL to avoid a crawler trap or because of the depth limit you set.",
              {"If the URL matters, raise the depth limit in Settings and crawl again.",
               "If it's an endless pattern such as a calendar, block it in robots.txt or stop linking to it."}));
    // Combinations multiply quickly. Three filters with five choices each and four sort orders
    // give 5 × 5 × 5 × 4 = 500 addresses for one page, which is why the steps reduce the crawlable
    // variants.
    add("Query variant safeguard",
        guide(Effort::moderate,
              "Kelmar found more query-string versions of this page than its limit allows, such as every filter and "
              "sort combination, and skipped the rest. Search engines can lose their crawl time in the same endless "
              "set.",
              {"Give filtered and sorted views a canonical link to the main page, and keep parameters that only "
               "re-order or narrow the list out of crawlable links.",
               "Block parameters that never need crawling in robots.txt, with a pattern such as /*?sort= after "
               "Disallow."}));
    return list;
}

} // namespace

// The std::less<> comparator allows a search with a string_view without building a std::string
// first. The returned reference stays valid until static objects are destroyed at program exit.
const std::map<std::string, FixGuide, std::less<>>& fixGuideCatalogue()
{
    // The lambda is called on the spot, which lets the table be const although a loop fills it.
    // The language runs it once and makes other threads that arrive meanwhile wait. If it throws,
    // for example for lack of memory, the next call tries again.
    static const auto table = [] {
        std::map<std::string, FixGuide, std::less<>> built;
        // The loop keeps the temporary list alive until it ends. The reference is not const, so
        // the guides can be moved out instead of copied.
        for (auto& [type, value] : entries()) {
            // emplace reports false when the key is already present and leaves the first guide in
            // place. The type is passed without a move because the message below still needs its
            // text.
            if (!built.emplace(type, std::move(value)).second) {
                // The text goes to stderr, which is not fully buffered, so it can appear even
                // though abort() need not flush open streams.
                std::fprintf(stderr, "The fix-guide catalogue lists \"%s\" twice.\n", type.c_str());
                // Unlike an assert, this check also runs in builds with NDEBUG defined. A second
                // "Redirect" entry, for instance, would stop the program at the first use of the
                // catalogue, whichever type was asked for.
                std::abort();
            }
        }
        return built;
    }();
    return table;
}

} // namespace talvix
