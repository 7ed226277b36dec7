/*
 * Derives the sitemap and robots.txt findings of one crawl from what the store already holds and
 * writes them as issue rows. The sitemap check works in three stages: SQL rules over the pages
 * that a sitemap lists, a loop over the stored sitemap files and their entries, and one count
 * across all sitemaps. The first stage also reads the "Canonicalized elsewhere" and "Noindex"
 * issue rows, so those have to be written before it runs. The robots.txt check reads the findings
 * kept with the session and attaches its issues to the robots.txt address built from the seed.
 */
#include "TalvixCore/Foundation/Formatting/Percent.h"
#include "TalvixCore/Foundation/Support/Date.h"
#include "TalvixCore/Foundation/URL/URL.h"
#include "TalvixCore/Store/CrawlStore/CrawlStore.h"
#include "TalvixCore/Store/CrawlStore/SqliteConnection.h"
#include "TalvixCore/Web/XMLSitemaps/SitemapDocument.h"

namespace talvix {

namespace {

// sitemapChecks deletes these types before it writes, so a finding whose cause is gone does not
// survive a second run. The delete matches by exact text, so a type renamed in a rule or a call
// below has to be renamed here too.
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

// Refers to the outer query's page_rows by the alias p, which every statement using it must
// declare. EXISTS rather than a join keeps a page listed in several sitemaps to a single row.
const std::string listed = "EXISTS(SELECT 1 FROM sitemap_entry_rows s WHERE s.crawl=p.crawl AND s.address=p.address)";
// The first sitemap by its address text.
const std::string firstSitemap = "(SELECT MIN(m.url) FROM sitemap_entry_rows s JOIN addresses m ON m.id=s.sitemap "
                                 "WHERE s.crawl=p.crawl AND s.address=p.address)";

// The condition and evidence are SQL fragments spliced into the statement, so they must be
// constant text written for the alias p. The other fields are bound as plain values. The condition
// is appended after an AND, so one that contains OR needs its own parentheses.
struct ListedPageRule {
    std::string type, severity, category, condition, evidence, explanation, fix;
};

const std::vector<ListedPageRule>& listedPageRules()
{
    // A listed page with status 301 gets the evidence "HTTP 301 · in " followed by its first
    // sitemap. In the canonical rule, COALESCE keeps the evidence from becoming NULL as a whole
    // when the page has no stored canonical, because joining text with NULL gives NULL in SQL.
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
         "EXISTS(SELECT 1 FROM issue_rows i WHERE i.crawl=p.crawl AND i.page=p.address AND i.type='Canonicalized "
         "elsewhere')",
         "'canonical \u2192 '||COALESCE((SELECT json_extract(r.data,'$.canonicals[0]') FROM page_records r WHERE "
         "r.address=p.address),'')",
         "The sitemap lists a page whose canonical points elsewhere. Sitemaps should list canonical URLs only.",
         "List the canonical URL in the sitemap instead."},
    };
    return rules;
}

Severity severityNamed(const std::string& text)
{
    // Any text other than "critical" and "warning" becomes info, including a misspelled one.
    return text == "critical" ? Severity::critical : text == "warning" ? Severity::warning : Severity::info;
}

// "1 entry" or "3 entries", "1 URL" or "3 URLs": evidence keeps plain digits, grouped where it is
// shown.
std::string countedEntries(std::int64_t count)
{
    return std::to_string(count) + (count == 1 ? " entry" : " entries");
}

std::string countedURLs(std::int64_t count)
{
    return counted(count, "URL", std::locale::classic());
}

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
    // Part of the finishing pass: the pages waiting for a shared commit are committed first.
    const Operation operation(*this, Pending::commitFirst);
    auto& db = connection();
    const auto key = crawlKey(session);
    const auto crawl = std::to_string(key);
    for (const auto& type : sitemapTypes)
        db.run("DELETE FROM issue_rows WHERE crawl=? AND type=?", {crawl, type});
    for (const auto& rule : listedPageRules()) {
        // The parameters follow the order of the question marks: the evidence expression stands
        // between the explanation and the fix, and the crawl comes last, for the WHERE clause.
        db.run("INSERT OR REPLACE INTO issue_rows SELECT p.crawl,p.address,?,?,?,?," + rule.evidence +
                   ",? FROM page_rows p WHERE p.crawl=? AND " + listed + " AND " + rule.condition,
               {rule.type, rule.severity, rule.category, rule.explanation, rule.fix, crawl});
    }
    // Builds on the "Noindex" issues and carries their evidence over. With OR IGNORE, a
    // conflicting row that is already stored stays as it is.
    db.run("INSERT OR IGNORE INTO issue_rows SELECT p.crawl,p.address,'Noindex in sitemap','critical','Indexability',"
           "'The sitemap includes a URL that explicitly requests no indexing.',i.evidence,'Remove the URL from the "
           "sitemap or remove the unintended noindex directive.' FROM issue_rows i JOIN page_rows p ON "
           "p.address=i.page WHERE i.crawl=? AND i.type='Noindex' AND " +
               listed,
           {crawl});

    // The parameter hides the method of the same name, hence this->. Without a stored session, the
    // insecure URL test and the duplicate finding are both skipped.
    const auto stored = this->session(session);
    const bool insecureTest = stored && stored->seed.starts_with("https://");
    // Allows 24 hours of leeway: a lastmod ten hours ahead is accepted, one two days ahead is
    // counted.
    const Date futureLimit = Date::now().addingSeconds(86400);
    // Attaches the issue to the sitemap's own address. The evidence comes before the explanation
    // here, while SEOIssue takes them the other way round.
    const auto add = [&](const SitemapFile& file, const std::string& type, const std::string& severity,
                         const std::string& evidence, const std::string& explanation, const std::string& fix) {
        writeIssue(key, addressId(key, file.url),
                   SEOIssue(type, severityNamed(severity), "Sitemaps", file.url, explanation, evidence, fix));
    };
    for (const auto& file : sitemapFiles(session)) {
        // A file that could not be read gets this one finding only. Without the continue it could
        // also be reported as empty or as having bad entries.
        if (file.kind == "unreachable" || file.kind == "unreadable") {
            add(file, "Sitemap unreadable", "critical", file.problem,
                "Search engines can't read this sitemap, so none of its URLs are submitted through it.",
                "Serve the sitemap with status 200 as valid sitemap XML.");
            continue;
        }
        if (file.entries == 0)
            add(file, "Empty sitemap", "warning", "0 entries", "The sitemap lists no URLs.",
                "Add the site\u2019s indexable URLs, or remove the empty sitemap.");
        // Both limits are inclusive: 50000 entries and 52428800 bytes (50 × 1048576) still pass.
        // The size shown is rounded down, so 53000000 bytes reads as "50 MB".
        if (file.entries > 50000 || file.bytes > 52428800)
            add(file, "Sitemap too large", "critical",
                countedURLs(file.entries) + " \u00B7 " + std::to_string(file.bytes / 1048576) + " MB",
                "Sitemaps are limited to 50,000 URLs and 50 MB uncompressed; search engines may ignore the rest or "
                "the whole file.",
                "Split it into several sitemaps listed in a sitemap index.");
        // Files that came from a sitemap index or a list are exempt, whether or not robots.txt
        // names them.
        if (!file.inRobots && file.source != "sitemap index" && file.source != "list")
            add(file, "Sitemap not in robots.txt", "info", file.url,
                "robots.txt doesn't reference this sitemap. Listing it there helps every crawler find it.",
                "Add \u201CSitemap: " + file.url + "\u201D to robots.txt.");

        std::int64_t invalid = 0, future = 0, insecure = 0;
        std::string firstInvalid, firstFuture, firstInsecure;
        const auto sitemap = knownAddress(key, file.url);
        auto entries = db.prepare("SELECT a.url,s.lastmod FROM sitemap_entry_rows s JOIN addresses a ON "
                                  "a.id=s.address WHERE s.crawl=? AND s.sitemap=?",
                                  {crawl, sitemap ? std::to_string(*sitemap) : "0"});
        while (entries.step()) {
            const std::string url = entries.text(0);
            const std::string lastmod = entries.text(1);
            // The increment comes last in the condition, so it runs only for invalid values, and
            // only the first of them becomes the example. Three bad values give a count of 3 and
            // the text of the first one read. An empty lastmod is not counted as invalid.
            if (!lastmod.empty() && !SitemapDocument::validLastmod(lastmod) && invalid++ == 0) firstInvalid = lastmod;
            // A lastmod that yields no date is never counted as future. Counting and choosing the
            // example work as for the invalid values.
            if (const auto date = SitemapDocument::date(lastmod); date && *date > futureLimit && future++ == 0)
                firstFuture = lastmod;
            if (insecureTest && url.starts_with("http://") && insecure++ == 0) firstInsecure = url;
        }
        if (invalid > 0)
            add(file, "Sitemap has invalid lastmod", "warning",
                countedEntries(invalid) + ", e.g. \u201C" + firstInvalid + "\u201D",
                "Some lastmod values aren't valid W3C dates, so search engines ignore them.",
                "Use dates like 2026-10-20 or 2026-10-20T09:30:00+00:00.");
        if (future > 0)
            add(file, "Sitemap lastmod in the future", "warning",
                countedEntries(future) + ", e.g. " + firstFuture,
                "Some lastmod dates are in the future, which makes all of this sitemap's dates less trustworthy to "
                "search engines.",
                "Set lastmod to when each page last changed.");
        if (insecure > 0)
            add(file, "Insecure URLs in sitemap", "warning", countedURLs(insecure) + ", e.g. " + firstInsecure,
                "The sitemap lists http:// URLs on an https site.", "List the https:// version of each URL.");
    }

    // Counts addresses, not entries: a URL in sitemaps A and B counts once, and a URL found only
    // in A does not count.
    const auto count = crawlNumber("SELECT COUNT(*) FROM (SELECT address FROM sitemap_entry_rows WHERE crawl=? GROUP "
                                   "BY address HAVING COUNT(DISTINCT sitemap)>1)",
                                   session);
    // The example is the smallest such address as text.
    const auto example = db.rows("SELECT a.url FROM sitemap_entry_rows s JOIN addresses a ON a.id=s.address WHERE "
                                 "s.crawl=? GROUP BY s.address HAVING COUNT(DISTINCT s.sitemap)>1 ORDER BY a.url "
                                 "LIMIT 1",
                                 {crawl});
    // The issue needs the seed as its address and a first row for its example, so both are tested
    // along with the count.
    if (count > 0 && stored && !example.empty()) {
        writeIssue(key, addressId(key, stored->seed),
                   SEOIssue("Duplicate URLs in sitemap", Severity::info, "Sitemaps", stored->seed,
                            "Some URLs are listed in more than one sitemap. Harmless, but it makes sitemaps harder to "
                            "maintain.",
                            countedURLs(count) + ", e.g. " + example[0][0], "List each URL in one sitemap."));
    }
}

void CrawlStore::robotsChecks(const std::string& session)
{
    // Part of the finishing pass: the pages waiting for a shared commit are committed first.
    const Operation operation(*this, Pending::commitFirst);
    auto& db = connection();
    const auto key = crawlKey(session);
    // The delete comes before the early returns, so findings of an earlier run go away even when
    // the session now has no robots.txt data.
    for (const char* type : {"robots.txt blocks the whole site", "robots.txt has problems"})
        db.run("DELETE FROM issue_rows WHERE crawl=? AND type=?", {std::to_string(key), type});
    const auto stored = this->session(session);
    if (!stored || !stored->site) return;
    const auto& site = *stored->site;
    if (site.robotsText.empty() && site.robotsFindings.empty()) return;
    const std::string address = robotsAddress(stored->seed);
    // Only the first critical finding is written, with its message as both explanation and
    // evidence.
    for (const auto& finding : site.robotsFindings) {
        if (finding.severity != "critical") continue;
        writeIssue(newCrawlKey(session), addressId(newCrawlKey(session), address),
                   SEOIssue("robots.txt blocks the whole site", Severity::critical, "Essentials", address,
                            finding.message, finding.message,
                            "Remove the rule unless the whole site really should stay out of search."));
        break;
    }
    std::string evidence;
    int warnings = 0;
    for (const auto& finding : site.robotsFindings) {
        // Only the first three warnings go into the evidence; later ones are passed over.
        if (finding.severity != "warning" || warnings == 3) continue;
        if (warnings++ > 0) evidence += " \u00B7 ";
        evidence +=
            finding.line >= 1 ? "line " + std::to_string(finding.line) + ": " + finding.message : finding.message;
    }
    if (warnings > 0) {
        writeIssue(newCrawlKey(session), addressId(newCrawlKey(session), address),
                   SEOIssue("robots.txt has problems", Severity::warning, "Essentials", address,
                            "Some lines in robots.txt are ignored or misread by crawlers.", evidence,
                            "Fix the listed lines; test with Google Search Console\u2019s robots.txt report."));
    }
}

} // namespace talvix
