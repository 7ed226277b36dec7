/*
 * Derives findings about a crawl's sitemaps and robots.txt from what is already stored, without
 * fetching anything. sitemapChecks first applies SQL rules to pages that a sitemap lists, then
 * examines each sitemap file and its entries, and last looks for addresses shared between
 * sitemaps. robotsChecks condenses the stored robots.txt findings into at most two issues. Both
 * delete their earlier findings before adding new ones, so they can be run again on the same
 * session.
 */
#include "TalvixCore/CrawlStore/CrawlStore.h"
#include "TalvixCore/CrawlStore/SqliteConnection.h"
#include "TalvixCore/Sitemap/SitemapDocument.h"
#include "TalvixCore/Support/Date.h"
#include "TalvixCore/URLNormalizer/URL.h"

namespace talvix {

namespace {

// These types are cleared at the start of sitemapChecks. A new type added there belongs here too,
// or its findings would outlive their cause. "Noindex in sitemap" is not in the list, so existing
// ones stay.
const std::vector<std::string> sitemapTypes = {"Sitemap URL redirects",
                                               "Sitemap URL returns an error",
                                               "Sitemap URL blocked by robots.txt",
                                               "Non-canonical URL in sitemap",
                                               "Sitemap unreadable",
                                               "Sitemap too large",
                                               "Sitemap has invalid lastmod",
                                               "Sitemap lastmod in the future",
                                               "Duplicate URLs in sitemap",
                                               "Insecure URLs in sitemap",
                                               "Sitemap not in robots.txt",
                                               "Empty sitemap"};

// Both fragments refer to the alias p, so the statement around them must select from pages under
// that name.
const std::string listed = "EXISTS(SELECT 1 FROM sitemap_urls s WHERE s.session=p.session AND s.url=p.url)";
// MIN settles on one sitemap when several list the page: a 404 page in a.xml and b.xml gets the
// evidence "HTTP 404 · in a.xml".
const std::string firstSitemap =
    "(SELECT MIN(s.sitemap) FROM sitemap_urls s WHERE s.session=p.session AND s.url=p.url)";

// condition and evidence are SQL that is pasted into the statement and must stay fixed text; the
// other fields are bound as values.
struct ListedPageRule {
    std::string type, severity, category, condition, evidence, explanation, fix;
};

const std::vector<ListedPageRule>& listedPageRules()
{
    // The rules are independent, so one page can match several. The canonical rule depends on
    // "Canonicalized elsewhere" findings that must exist before the checks run, and its COALESCE
    // is needed because joining text with NULL would make the whole evidence NULL.
    static const std::vector<ListedPageRule> rules = {
        {"Sitemap URL redirects", "warning", "Sitemaps", "p.status BETWEEN 300 AND 399",
         "'HTTP '||p.status||' \u00B7 in '||" + firstSitemap,
         "A URL listed in the sitemap redirects. Sitemaps should list final URLs only.",
         "List the redirect\u2019s destination in the sitemap instead."},
        {"Sitemap URL returns an error", "critical", "Sitemaps", "(p.status>=400 OR p.state='error')",
         "'HTTP '||p.status||' \u00B7 in '||" + firstSitemap,
         "A URL listed in the sitemap returns an error, wasting crawl budget and signalling a poorly maintained "
         "sitemap.",
         "Remove the URL from the sitemap, or restore the page."},
        {"Sitemap URL blocked by robots.txt", "warning", "Sitemaps", "p.state='blocked'", "'in '||" + firstSitemap,
         "The sitemap asks search engines to crawl a URL that robots.txt blocks: a mixed signal.",
         "Remove the URL from the sitemap, or allow it in robots.txt."},
        {"Non-canonical URL in sitemap", "warning", "Sitemaps",
         "EXISTS(SELECT 1 FROM issues i WHERE i.session=p.session AND i.url=p.url AND i.type='Canonicalized "
         "elsewhere')",
         "'canonical \u2192 '||COALESCE(json_extract(p.data,'$.canonicals[0]'),'')",
         "The sitemap lists a page whose canonical points elsewhere. Sitemaps should list canonical URLs only.",
         "List the canonical URL in the sitemap instead."},
    };
    return rules;
}

// Keeps scheme, host and port and drops the rest: a seed with port 8443 and path /shop gives the
// same host followed by ":8443/robots.txt". A seed that can't be parsed is returned unchanged, so
// the finding still has an address.
std::string robotsAddress(const std::string& seed)
{
    const auto url = URL::parse(seed);
    if (!url || !url->hasHost()) return seed;
    std::string address = std::string(url->scheme()) + "://" + std::string(url->host());
    if (const auto port = url->port()) address += ":" + std::to_string(*port);
    return address + "/robots.txt";
}

} // namespace

void CrawlStore::sitemapChecks(const std::string& session)
{
    const Operation operation(*this);
    auto& db = connection();
    for (const auto& type : sitemapTypes)
        db.run("DELETE FROM issues WHERE session=? AND type=?", {session, type});
    for (const auto& rule : listedPageRules()) {
        // The placeholders run type, severity, category, explanation, then the pasted evidence,
        // then fix and session, which is why session is bound last.
        db.run("INSERT OR REPLACE INTO issues SELECT p.session,p.url,?,?,?,?," + rule.evidence +
                   ",? FROM pages p WHERE p.session=? AND " + listed + " AND " + rule.condition,
               {rule.type, rule.severity, rule.category, rule.explanation, rule.fix, session});
    }
    // Copies the evidence of the page's "Noindex" finding. IGNORE keeps a finding that is already
    // there.
    db.run("INSERT OR IGNORE INTO issues SELECT p.session,p.url,'Noindex in sitemap','critical','Indexability','The "
           "sitemap includes a URL that explicitly requests no indexing.',i.evidence,'Remove the URL from the sitemap "
           "or remove the unintended noindex directive.' FROM issues i JOIN pages p ON p.session=i.session AND "
           "p.url=i.url WHERE i.session=? AND i.type='Noindex' AND " +
               listed,
           {session});

    const auto stored = this->session(session);
    // Plain http entries are a fault only on a site crawled over https; without a stored session
    // the test is off.
    const bool insecureTest = stored && stored->seed.starts_with("https://");
    // Allows one day, so a date that is merely ahead through its time zone isn't reported: 20
    // hours ahead passes, 30 hours ahead counts.
    const Date futureLimit = Date::now().addingSeconds(86400);
    // Files the finding under the sitemap's own address. The lambda takes evidence before
    // explanation, while the table has them the other way round.
    const auto add = [&](const SitemapFile& file, const std::string& type, const std::string& severity,
                         const std::string& evidence, const std::string& explanation, const std::string& fix) {
        db.run("INSERT OR REPLACE INTO issues VALUES(?,?,?,?,?,?,?,?)",
               {session, file.url, type, severity, "Sitemaps", explanation, evidence, fix});
    };
    for (const auto& file : sitemapFiles(session)) {
        if (file.kind == "unreachable" || file.kind == "unreadable") {
            add(file, "Sitemap unreadable", "critical", file.problem,
                "Search engines can't read this sitemap, so none of its URLs are submitted through it.",
                "Serve the sitemap with status 200 as valid sitemap XML.");
            // No entries could be read from such a file, so going on would also report it as
            // empty.
            continue;
        }
        if (file.entries == 0)
            add(file, "Empty sitemap", "warning", "0 entries", "The sitemap lists no URLs.",
                "Add the site\u2019s indexable URLs, or remove the empty sitemap.");
        // Either limit is enough, and exactly 50,000 entries still pass. 52428800 is 50 times
        // 1048576, and the division rounds down, so 60,000,000 bytes show as 57 MB.
        if (file.entries > 50000 || file.bytes > 52428800)
            add(file, "Sitemap too large", "critical",
                std::to_string(file.entries) + " URLs \u00B7 " + std::to_string(file.bytes / 1048576) + " MB",
                "Sitemaps are limited to 50,000 URLs and 50 MB uncompressed; search engines may ignore the rest or "
                "the whole file.",
                "Split it into several sitemaps listed in a sitemap index.");
        // Sitemaps that came from an index or a list are exempt, as robots.txt need not name them
        // itself.
        if (!file.inRobots && file.source != "sitemap index" && file.source != "list")
            add(file, "Sitemap not in robots.txt", "info", file.url,
                "robots.txt doesn't reference this sitemap. Listing it there helps every crawler find it.",
                "Add \u201CSitemap: " + file.url + "\u201D to robots.txt.");

        std::int64_t invalid = 0, future = 0, insecure = 0;
        std::string firstInvalid, firstFuture, firstInsecure;
        auto entries =
            db.prepare("SELECT url,lastmod FROM sitemap_urls WHERE session=? AND sitemap=?", {session, file.url});
        while (entries.step()) {
            const std::string url = entries.text(0);
            const std::string lastmod = entries.text(1);
            // The counter is raised only when the tests before it hold, and compares equal to 0
            // just once. Three bad dates thus give a count of 3 with the first as the example; the
            // next two tests work the same way.
            if (!lastmod.empty() && !SitemapDocument::validLastmod(lastmod) && invalid++ == 0) firstInvalid = lastmod;
            if (const auto date = SitemapDocument::date(lastmod); date && *date > futureLimit && future++ == 0)
                firstFuture = lastmod;
            if (insecureTest && url.starts_with("http://") && insecure++ == 0) firstInsecure = url;
        }
        if (invalid > 0)
            add(file, "Sitemap has invalid lastmod", "warning",
                std::to_string(invalid) + " entries, e.g. \u201C" + firstInvalid + "\u201D",
                "Some lastmod values aren't valid W3C dates, so search engines ignore them.",
                "Use dates like 2026-10-20 or 2026-10-20T09:30:00+00:00.");
        if (future > 0)
            add(file, "Sitemap lastmod in the future", "warning",
                std::to_string(future) + " entries, e.g. " + firstFuture,
                "Some lastmod dates are in the future, which makes all of this sitemap's dates less trustworthy to "
                "search engines.",
                "Set lastmod to when each page last changed.");
        if (insecure > 0)
            add(file, "Insecure URLs in sitemap", "warning", std::to_string(insecure) + " URLs, e.g. " + firstInsecure,
                "The sitemap lists http:// URLs on an https site.", "List the https:// version of each URL.");
    }

    // DISTINCT counts sitemaps, not rows: an address in two sitemaps counts once, while one
    // repeated within a single sitemap doesn't count.
    const auto count = number("SELECT COUNT(*) FROM (SELECT url FROM sitemap_urls WHERE session=? GROUP BY url HAVING "
                              "COUNT(DISTINCT sitemap)>1)",
                              {session});
    const auto example = db.rows("SELECT url,COUNT(DISTINCT sitemap) FROM sitemap_urls WHERE session=? GROUP BY url "
                                 "HAVING COUNT(DISTINCT sitemap)>1 LIMIT 5",
                                 {session});
    // The problem belongs to no single sitemap, so it is filed under the seed, which takes a
    // stored session.
    if (count > 0 && stored && !example.empty()) {
        db.run("INSERT OR REPLACE INTO issues VALUES(?,?,?,?,?,?,?,?)",
               {session, stored->seed, "Duplicate URLs in sitemap", "info", "Sitemaps",
                "Some URLs are listed in more than one sitemap. Harmless, but it makes sitemaps harder to maintain.",
                std::to_string(count) + " URLs, e.g. " + example[0][0], "List each URL in one sitemap."});
    }
}

void CrawlStore::robotsChecks(const std::string& session)
{
    const Operation operation(*this);
    auto& db = connection();
    // Deleted before the early returns below, so old findings also disappear when there is no
    // longer any robots.txt data.
    for (const char* type : {"robots.txt blocks the whole site", "robots.txt has problems"})
        db.run("DELETE FROM issues WHERE session=? AND type=?", {session, type});
    const auto stored = this->session(session);
    if (!stored || !stored->site) return;
    const auto& site = *stored->site;
    if (site.robotsText.empty() && site.robotsFindings.empty()) return;
    const std::string address = robotsAddress(stored->seed);
    // Only the first critical finding is used, and its message serves as both explanation and
    // evidence.
    for (const auto& finding : site.robotsFindings) {
        if (finding.severity != "critical") continue;
        db.run("INSERT OR REPLACE INTO issues VALUES(?,?,?,?,?,?,?,?)",
               {session, address, "robots.txt blocks the whole site", "critical", "Essentials", finding.message,
                finding.message, "Remove the rule unless the whole site really should stay out of search."});
        break;
    }
    std::string evidence;
    int warnings = 0;
    for (const auto& finding : site.robotsFindings) {
        // Quotes the first three warnings and passes over the rest.
        if (finding.severity != "warning" || warnings == 3) continue;
        if (warnings++ > 0) evidence += " \u00B7 ";
        evidence +=
            finding.line >= 1 ? "line " + std::to_string(finding.line) + ": " + finding.message : finding.message;
    }
    if (warnings > 0) {
        db.run("INSERT OR REPLACE INTO issues VALUES(?,?,?,?,?,?,?,?)",
               {session, address, "robots.txt has problems", "warning", "Essentials",
                "Some lines in robots.txt are ignored or misread by crawlers.", evidence,
                "Fix the listed lines; test with Google Search Console\u2019s robots.txt report."});
    }
}

} // namespace talvix
