/*
 * Builds the findings for one crawled page. A blocked or skipped page gets one finding and no
 * further rules. For other pages the response rules run first, and only an HTML document fetched
 * with a 2xx status, no redirects and no error goes on to the metadata, heading, indexability and
 * content rules, then to the extra facts if present. The rule groups read the page and add to the
 * same list, which is handed back at the end. Rules don't exclude one another by default, so a
 * single cause can produce several findings.
 */
#include <locale>
#include <set>
#include <string>

#include "TalvixCore/Analysis/Analyzer/HTMLAnalyzer.h"
#include "TalvixCore/Analysis/Analyzer/PageIssueRules.h"
#include "TalvixCore/Analysis/Analyzer/UnusableCanonicals.h"
#include "TalvixCore/Foundation/Formatting/GroupedNumber.h"
#include "TalvixCore/Foundation/Support/Text.h"

namespace talvix {

namespace {

using analysis::IssueList;

constexpr std::string_view arrow = " \u2192 ";

// Compares whole words, so "noindex, NOFOLLOW" matches through its second token but a longer word
// that merely contains nofollow doesn't. The value "none" counts because in robots directives it
// stands for noindex and nofollow together. Splitting at whitespace as well as commas means
// "googlebot: nofollow" also matches.
bool nofollowDirective(const std::vector<std::string>& robots)
{
    const std::string joined = text::lowercased(text::joined(robots, ","));
    const auto tokens = text::splitWhere(joined, [](char32_t c) { return c == ',' || text::isWhitespaceOrNewline(c); });
    return std::any_of(tokens.begin(), tokens.end(),
                       [](std::string_view token) { return token == "nofollow" || token == "none"; });
}

// Only steps to a deeper level can be skips: H2 to H4 is one, H4 to H2 is not. The first heading
// has nothing before it to compare with, so an outline that starts at H3 isn't reported. Lists of
// zero or one heading give false.
bool skipsAHeadingLevel(const std::vector<Heading>& headings)
{
    for (std::size_t i = 1; i < headings.size(); ++i) {
        if (headings[i].level > headings[i - 1].level + 1) return true;
    }
    return false;
}

// Headings of level 1, 3 and 2 give "H1 → H3 → H2", which lets the reader find the gap in the
// finding.
std::string outline(const std::vector<Heading>& headings)
{
    std::vector<std::string> levels;
    for (const auto& heading : headings)
        levels.push_back("H" + std::to_string(heading.level));
    return text::joined(levels, arrow);
}

void responseRules(const PageRecord& page, IssueList& issues)
{
    const int code = analysis::statusCode(page);
    const std::string chain = text::joined(page.redirects, arrow);
    // Independent of the status tests below: a page with both an error text and status 503 gets
    // this finding and "Server error".
    if (page.error) {
        issues.add("Response error", Severity::warning, "HTTP", "The request could not be fully inspected.",
                   *page.error, "Check server availability, TLS, response size and request timeouts.");
    }
    if (code >= 400 && code <= 499) {
        issues.add("Client error", Severity::warning, "HTTP", "The server returned a client error.",
                   "HTTP " + std::to_string(code),
                   "Restore this page or update references to an appropriate working URL.");
    }
    // There is no upper bound, so nonstandard codes such as 600 are reported as server errors as
    // well. Code 499 is still a warning, and 500 is the first critical one.
    if (code >= 500) {
        issues.add("Server error", Severity::critical, "HTTP", "The server failed to serve this URL.",
                   "HTTP " + std::to_string(code), "Inspect server logs and resolve the failing request.");
    }
    if (!page.redirects.empty()) {
        issues.add("Redirect", Severity::info, "Redirects", "The requested URL redirects.", chain,
                   "Link directly to the intended final destination where possible.");
    }
    // Adds to the plain "Redirect" finding and doesn't replace it, so three entries in the list
    // yield both, with the same chain as evidence.
    if (page.redirects.size() >= 3) {
        issues.add("Redirect chain", Severity::warning, "Redirects",
                   "Three or more redirect hops add request overhead.", chain,
                   "Replace intermediate redirects with a direct redirect to the destination.");
    }
    // Recognises a loop by the lower-case word "loop" in the error text. Whoever rewords the
    // message that reports a loop must keep that word, or this critical finding disappears and
    // only "Response error" remains.
    if (page.error && page.error->find("loop") != std::string::npos) {
        issues.add("Redirect loop", Severity::critical, "Redirects",
                   "A repeated URL prevents the redirect from completing.", chain,
                   "Remove the circular redirect rule.");
    }
    // Looks at the two ends only, so a route from http through other addresses to https counts,
    // however many hops lie between.
    if (page.url.starts_with("http://") && page.finalURL.starts_with("https://")) {
        issues.add("HTTP to HTTPS redirect", Severity::info, "Redirects", "The URL upgrades to a secure connection.",
                   page.finalURL, "Use HTTPS URLs in internal links and sitemaps.");
    }
}

// Decides whether the document rules make sense for this page. A redirected address is turned away
// even when the final answer was 200, and so is a 404 page, so neither is blamed for a missing
// title or heading.
bool passesDocumentGate(const PageRecord& page)
{
    const int code = analysis::statusCode(page);
    return page.isHTML() && page.state == "done" && code >= 200 && code <= 299 && page.redirects.empty() && !page.error;
}

void metadataRules(const PageRecord& page, IssueList& issues)
{
    if (page.title.empty()) {
        issues.add("Missing title", Severity::warning, "Metadata", "This HTML document has no page title.",
                   "Empty or absent <title>", "Add a unique, descriptive title in the document head.");
    }
    // Trimmed for the test, so a description made only of blanks is reported as missing.
    if (text::trimWhitespace(page.description).empty()) {
        issues.add("Missing meta description", Severity::warning, "Metadata", "No meta description was found.",
                   "Missing meta[name=description] content",
                   "Write a relevant description of the page in the document head.");
    }
    if (page.canonicals.empty()) {
        // A canonical that is written but names no web address is as good as none to a search
        // engine, and keeps the type, but the finding says what the page does declare.
        const auto* unusable = page.extras ? &page.extras->unusableCanonicals : nullptr;
        // The extras are optional. Without them the pointer is null, the first operand is false
        // and the plain wording below is used.
        if (unusable && !unusable->empty()) {
            issues.add("Missing canonical", Severity::info, "Metadata",
                       "The page declares a canonical, but not as an http or https address, so search engines "
                       "can't use it. A canonical is a hint, not an indexing guarantee.",
                       unusableCanonicalEvidence(*unusable),
                       "Consider a canonical tag if alternate URLs can serve the same content.");
        } else {
            issues.add("Missing canonical", Severity::info, "Metadata",
                       "No explicit canonical URL was found. A canonical is a hint, not an indexing guarantee.",
                       "No link[rel=canonical] or HTTP Link canonical",
                       "Consider a canonical tag if alternate URLs can serve the same content.");
        }
    }
    // The set folds repeats, so the same address declared twice is no conflict. Comparison is by
    // exact string: addresses ending in "/a" and "/a/" are two distinct ones. The evidence still
    // lists the canonicals as stored, repeats included.
    const std::set<std::string> distinct(page.canonicals.begin(), page.canonicals.end());
    if (distinct.size() >= 2) {
        issues.add("Conflicting canonicals", Severity::warning, "Metadata",
                   "The document specifies different canonical URLs.", text::joined(page.canonicals, ", "),
                   "Keep a single consistent canonical destination.");
    }
    // One canonical that differs from the final address is enough. A page that declares itself and
    // one other address therefore gets this finding and "Conflicting canonicals". An empty list
    // gives false, which leaves the case to "Missing canonical".
    const bool elsewhere = std::any_of(page.canonicals.begin(), page.canonicals.end(),
                                       [&](const std::string& canonical) { return canonical != page.finalURL; });
    if (elsewhere) {
        issues.add("Canonicalized elsewhere", Severity::info, "Indexability",
                   "The page points search engines to another canonical URL.", text::joined(page.canonicals, ", "),
                   "Confirm that the canonical destination is intentional and accessible.");
    }
}

void headingRules(const PageRecord& page, IssueList& issues)
{
    // Zero and two or more are reported under different types, and exactly one H1 raises neither.
    const auto h1s =
        std::count_if(page.headings.begin(), page.headings.end(), [](const Heading& h) { return h.level == 1; });
    if (h1s == 0) {
        issues.add("Missing H1", Severity::warning, "Headings", "No primary heading was found.", "0 H1 elements",
                   "Add a descriptive visible heading that explains the page.");
    }
    if (h1s >= 2) {
        issues.add("Multiple H1 elements", Severity::info, "Headings",
                   "Multiple primary headings deserve a structural review; they are not inherently an SEO error.",
                   std::to_string(h1s) + " H1 elements",
                   "Review the document outline and use headings that express the content structure.");
    }
    // One finding covers the page, however many headings are empty and whatever their levels.
    if (std::any_of(page.headings.begin(), page.headings.end(), [](const Heading& h) { return h.text.empty(); })) {
        issues.add("Empty heading", Severity::warning, "Headings", "At least one heading has no text.",
                   "Empty heading element", "Add meaningful text or remove the empty heading.");
    }
    if (skipsAHeadingLevel(page.headings)) {
        issues.add("Heading level skipped", Severity::info, "Headings", "The heading outline skips a level.",
                   outline(page.headings), "Review heading levels for a logical, accessible outline.");
    }
}

void indexabilityRules(const PageRecord& page, IssueList& issues)
{
    const std::string directives = text::joined(page.robots, "; ");
    if (page.noindex()) {
        issues.add("Noindex", Severity::info, "Indexability",
                   "A robots directive asks search engines not to index this page.", directives,
                   "Remove noindex only if this page should be eligible for indexing.");
        // Nested on purpose of meaning: being in the sitemap matters only once the page asks not
        // to be indexed. Such a page gets both the info finding and this critical one.
        if (page.inSitemap) {
            issues.add("Noindex in sitemap", Severity::critical, "Indexability",
                       "The sitemap includes a URL that explicitly requests no indexing.", directives,
                       "Remove the URL from the sitemap or remove the unintended noindex directive.");
        }
    }
    // Runs whether or not noindex was found, with the same joined directives as evidence.
    if (nofollowDirective(page.robots)) {
        issues.add("Nofollow directive", Severity::info, "Indexability",
                   "A document-level directive requests that links not be followed.", directives,
                   "Confirm that document-level nofollow is intentional.");
    }
}

void contentRules(const PageRecord& page, IssueList& issues)
{
    if (page.wordCount == 0) {
        issues.add("Empty content", Severity::warning, "Content",
                   "No body text is available in the server HTML. Client-rendered content may be missing from this "
                   "crawl.",
                   "0 words", "Inspect the source response and provide server-rendered content if required.");
    }
    // Tests whether the optional is set, not whether the text is empty. An image with alt="" has a
    // value and isn't counted, which relies on collectImagesAndLinks storing nullopt only for an
    // absent attribute.
    const auto withoutAlt =
        std::count_if(page.images.begin(), page.images.end(), [](const PageImage& image) { return !image.alt; });
    if (withoutAlt > 0) {
        issues.add("Missing image alt attribute", Severity::warning, "Images",
                   "Some images lack an alt attribute. Empty alt attributes on decorative images are valid.",
                   std::to_string(withoutAlt) + " of " + std::to_string(page.images.size()) + " images",
                   "Add descriptive alternative text, or alt=\"\" for decorative images.");
    }
    if (page.language.empty()) {
        issues.add("Missing HTML language", Severity::warning, "Essentials",
                   "The document does not declare its language.", "html[lang] absent or empty",
                   "Set the primary language using a valid lang attribute on html.");
    }
    if (page.viewport.empty()) {
        issues.add("Missing viewport", Severity::info, "Essentials", "No viewport metadata was found.",
                   "meta[name=viewport] absent", "Review mobile layout and add appropriate viewport metadata.");
    }
    if (page.finalURL.starts_with("http://")) {
        issues.add("Insecure HTTP", Severity::warning, "Essentials",
                   "This document is served over an unencrypted connection.", page.finalURL,
                   "Serve the page over HTTPS with a valid certificate.");
    }
    // Strictly more than two seconds: a response of exactly 2.0 raises nothing.
    if (page.responseTime > 2.0) {
        // Stored with the crawl: the same text in every locale, which screens show in their own.
        const std::string seconds = decimalNumber(page.responseTime, 2, std::locale::classic()) + " seconds";
        issues.add("Slow HTTP response", Severity::warning, "Performance",
                   "The HTTP response took more than two seconds. This is not browser load time.", seconds,
                   "Inspect server latency, caching and document transfer size.");
    }
}

} // namespace

// The order of the steps decides what a page can be reported for. States that rule out a normal
// fetch are settled first, the response comes next, and the document's content is judged last.
std::vector<SEOIssue> HTMLAnalyzer::issues(const PageRecord& page)
{
    IssueList issues(page);
    // Returning here keeps the response and document rules from judging an address that robots.txt
    // kept from being crawled.
    if (page.state == "blocked") {
        issues.add("Robots restriction", Severity::info, "Indexability",
                   "This URL is not crawlable by Kelmar under robots.txt. Indexing status is unknown.",
                   "robots.txt disallow", "Review the matching robots rule if this page should be crawlable.");
        return issues.take();
    }
    // For a skipped page the error field carries the reason for the exclusion. The early return
    // keeps that text from also being reported as "Response error" by responseRules.
    if (page.state == "skipped") {
        issues.add("Crawl safeguard", Severity::info, "Crawl",
                   "A trap safeguard or chosen depth limit excluded this URL.", page.error.value_or("Excluded"),
                   "Review the URL pattern and crawl settings before retrying.");
        return issues.take();
    }
    // Must come before the gate, which turns away the pages with errors, redirects or failing
    // codes that these rules exist to report.
    responseRules(page, issues);
    if (!passesDocumentGate(page)) return issues.take();
    metadataRules(page, issues);
    headingRules(page, issues);
    indexabilityRules(page, issues);
    contentRules(page, issues);
    // The test guards the dereference, since pages without extras reach this point too.
    if (page.extras) analysis::extraFactRules(page, *page.extras, issues);
    // Counts in decimal megabytes and strictly, so a body of exactly 1,000,000 bytes passes. Being
    // after the gate, it applies to HTML documents only, not to other large responses.
    if (page.bytes > 1'000'000) {
        issues.add("Large HTML document", Severity::info, "Performance", "The delivered HTML body is over 1 MB.",
                   std::to_string(page.bytes) + " decoded body bytes", "Review unnecessary markup and inline content.");
    }
    return issues.take();
}

} // namespace talvix
