/*
 * Writes two small fixed crawls of one site into a CrawlStore, then turns what the store and the
 * classes built on it answer into one plain text that can be compared between runs. The filling
 * function has to run first: the answer functions look the crawls up by the ids "fixture" and
 * "live" that it saves. One crawl is taken through its closing steps and the other is left
 * running, so the same questions meet both states. Answers pass through small converters into a
 * shared text collector, one named entry after another. Lists without a dependable order are
 * sorted on the way, so a difference in the text points to a changed answer.
 */
#include "StoreAnswers.h"

#include <algorithm>
#include <map>
#include <sstream>
#include <tuple>

#include "TalvixCore/Foundation/PageFilter/PageFilter.h"
#include "TalvixCore/Foundation/Records/PageQuery.h"
#include "TalvixCore/Foundation/Support/Json.h"
#include "TalvixCore/Insights/LinkInsights/LinkInsights.h"
#include "TalvixCore/Insights/SiteReports/CrawlReports.h"
#include "TalvixCore/Screens/History/CrawlTrends.h"

namespace talvix::test {

namespace {

// Part of most printed addresses, so a new value changes nearly the whole text. The project name
// "a.test" and the speed check row further down spell the host out themselves and would have to
// change with it.
const std::string origin = "https://a.test";

// Builds a successful HTML page whose numbers follow from its depth. Depth 0 gives 0.125 s, 1000
// bytes and 120 words; depth 2 gives 0.375 s, 1200 bytes and 200 words. Callers overwrite the
// fields that make their page special, so a new default here reaches each page of both crawls
// except the logo, which is built without this function.
PageRecord page(const std::string& path, const std::string& title, int depth)
{
    PageRecord record(origin + path, depth);
    record.state = "done";
    record.status = 200;
    record.finalStatus = 200;
    record.finalURL = record.url;
    record.contentType = "text/html; charset=utf-8";
    // Multiples of 0.125 are exact in binary floating point, as is 0.0625 below, so neither value
    // brings rounding digits into the text.
    record.responseTime = 0.125 * (depth + 1);
    record.ttfb = 0.0625;
    record.bytes = 1000 + 100 * depth;
    record.title = title;
    record.description = "About " + title;
    // The hash follows the title, so pages with equal titles also count as equal content unless a
    // caller overrides it. The two fixture pages with an empty title, /missing and /moved, both
    // end up with "hash-".
    record.contentHash = "hash-" + title;
    record.canonicals = {record.url};
    record.headings = {Heading{1, title}};
    record.images = {PageImage{origin + "/img/logo.png", std::nullopt}};
    record.language = "en";
    record.wordCount = 120 + 40 * depth;
    PageExtras extras;
    extras.schemaTypes = {"WebPage"};
    // Pages at the same depth share one value. From depth 0 to depth 1 the last byte goes from 0F
    // to 10, which flips five bits; from depth 1 to depth 2 it goes from 10 to 11, which flips
    // one.
    extras.simhash = 0x0F0F0F0F0F0F0F0FULL + static_cast<std::uint64_t>(depth);
    // Odd depths are marked compressed and even ones are not, so the "compressed" and
    // "uncompressed" listings each have candidates in both crawls.
    extras.contentEncoding = depth % 2 ? "br" : "";
    extras.custom = {{"Price", std::to_string(depth)}};
    record.extras = extras;
    return record;
}

// Category, explanation and fix are the same for each finding made here, so findings differ only
// in address, type, severity and evidence. The address comes first in this function but fourth in
// SEOIssue; both are strings, so swapped arguments would still compile.
SEOIssue finding(const std::string& url, const std::string& type, Severity severity, const std::string& evidence)
{
    return SEOIssue(type, severity, "Test", url, "Explained.", evidence, "Fixed.");
}

// Plays one step of a crawl: claim, then save the page with its links, findings and the addresses
// it offers for crawling. Pages have to be saved in an order where the session already exists,
// since both calls work on its id.
void savePage(CrawlStore& store, const std::string& session, const PageRecord& record,
              const std::vector<PageLink>& links, const std::vector<SEOIssue>& issues)
{
    std::vector<FrontierOffer> offers;
    for (const auto& link : links) {
        // Only links and images become offers. The other kinds are still saved as links of the
        // page but are not put forward for crawling: the home page of the fixture has ten links
        // and makes five offers, for three pages, one redirect and the logo.
        if (link.kind != "link" && link.kind != "image") continue;
        FrontierOffer offer;
        offer.url = link.url;
        // An offered address lies one step below the page that names it, so the home page at depth
        // 0 offers /about at depth 1.
        offer.depth = record.depth + 1;
        offer.parent = record.url;
        offer.source = link.kind == "image" ? DiscoverySource::resource : DiscoverySource::link;
        offers.push_back(offer);
    }
    // The claim moves the store's queue on, but its result is not used: the record saved next is
    // the one passed in, whichever address the store handed out.
    store.claimNext(session, true);
    store.savePage(session, record, links, issues, offers);
}

} // namespace

// Expects a store without these sessions and fills it in a fixed order. The values are constants
// rather than clock readings or random ids, because the answers are printed and compared as text.
void fillFixtureCrawls(CrawlStore& store)
{
    CrawlSettings settings;
    CustomRule rule;
    // A fixed id keeps the settings equal from run to run. The parse result is dereferenced
    // without a check, so the literal has to stay a well-formed UUID.
    rule.id = *UUID::parse("8EB3696D-7836-4C12-AF32-57A950929A5F");
    // The same name that page() uses for its custom value, so the rule and the values stored on
    // the pages belong together.
    rule.name = "Price";
    rule.pattern = "price";
    settings.customRules = {rule};
    // Both sessions start at the same moment, so the start time alone cannot decide which of them
    // is listed first.
    const auto started = Date::fromReferenceSeconds(800000000);
    store.saveSession(CrawlSession("fixture", origin + "/", started, CrawlState::completed, settings));
    store.saveSession(CrawlSession("live", origin + "/", started, CrawlState::running, CrawlSettings()));

    const std::string s = "fixture";
    store.discover(s, origin + "/", 0, false, std::nullopt, DiscoverySource::seed);
    store.saveSitemapFile(s, SitemapFile{.url = origin + "/sitemap.xml",
                                         .status = 200,
                                         .kind = "urlset",
                                         .entries = 3,
                                         .bytes = 512,
                                         .problem = "",
                                         .inRobots = true,
                                         .source = "robots.txt"});
    store.saveSitemapFile(s, SitemapFile{.url = origin + "/old.xml",
                                         .status = 404,
                                         .kind = "unreachable",
                                         .entries = 0,
                                         .bytes = 0,
                                         .problem = "HTTP 404",
                                         .inRobots = false,
                                         .source = "guess"});
    // An address known from the sitemap alone: no page links to it and no record is saved for it.
    // Its depth of -1 cannot come from a link, since savePage gives offers the parent's depth plus
    // one.
    FrontierOffer listed;
    listed.url = origin + "/listed-only";
    listed.depth = -1;
    listed.source = DiscoverySource::sitemap;
    // Three entries but one offer: the home page is already the seed, and /about is offered later
    // by a link on the home page. The entry for /about carries text that is no date, to be read
    // beside two proper ones.
    store.saveSitemapEntries(
        s, origin + "/sitemap.xml",
        {{origin + "/", "2024-01-01"}, {origin + "/about", "not a date"}, {origin + "/listed-only", "2024-02-01"}},
        {listed});
    // Lists /about a second time, under another sitemap and with an empty date, so answers about
    // that page have two entries to deal with.
    store.saveSitemapEntries(s, origin + "/other.xml", {{origin + "/about", ""}});

    auto home = page("/", "Home", 0);
    home.inSitemap = true;
    // One link or more of each kind the answers ask about, with anchors from telling ("About us")
    // to vague ("click here") and empty. The two external addresses get different results near the
    // end of the crawl.
    savePage(store, s, home,
             {PageLink(origin + "/about", "About us", "link"), PageLink(origin + "/shop/", "click here", "link"),
              PageLink(origin + "/missing", "Old page", "link"), PageLink(origin + "/moved", "Moved", "link"),
              PageLink(origin + "/img/logo.png", "", "image"), PageLink(origin + "/app.js", "", "script"),
              PageLink("https://elsewhere.test/a", "Partner", "external", false, "sponsored"),
              PageLink("https://gone.test/", "Gone", "external"), PageLink(origin + "/", "", "canonical"),
              PageLink(origin + "/de/", "de", "hreflang")},
             {finding(origin + "/", "Missing meta description", Severity::warning, "")});
    // Shares its title and description with /shop/, which makes one duplicate pair. Only the
    // canonical link points to /shop/; the record's own canonicals list keeps the self reference
    // from page().
    auto about = page("/about", "Shared title", 1);
    about.description = "Shared description";
    // Two links lead to /shop/ under different anchors, so counting links gives two where counting
    // linking pages gives one. The same address is therefore offered twice in one save.
    savePage(store, s, about,
             {PageLink(origin + "/", "Home", "link"), PageLink(origin + "/shop/", "Shop", "link"),
              PageLink(origin + "/shop/", "Shop again", "link"), PageLink(origin + "/missing", "Missing", "link"),
              PageLink(origin + "/img/logo.png", "Logo", "image"), PageLink(origin + "/shop/", "", "canonical"),
              PageLink("https://elsewhere.test/b", "More", "external")},
             {finding(origin + "/about", "Missing H1", Severity::warning, "no h1"),
              finding(origin + "/about", "Title may be truncated", Severity::info, "72 characters")});
    auto shop = page("/shop/", "Shared title", 1);
    shop.description = "Shared description";
    // Without this line the hash would be "hash-Shared title" and match /about. Pointing it at the
    // home page makes the content pair (/ and /shop/) differ from the title pair (/about and
    // /shop/), so an answer that mixes the two checks up shows.
    shop.contentHash = "hash-Home";
    // The item is linked with x=1 and x=2, which gives the query variant count two addresses with
    // one path. Only x=1 is saved as a page below; x=2 stays an offer.
    savePage(store, s, shop,
             {PageLink(origin + "/", "Home", "link"), PageLink(origin + "/shop/item?x=1", "Item", "link"),
              PageLink(origin + "/shop/item?x=2", "Item two", "link"), PageLink(origin + "/moved", "read more", "link"),
              PageLink(origin + "/style.css", "", "style"), PageLink(origin + "/shop/item?x=1", "", "canonical")},
             {finding(origin + "/shop/", "Missing image alt attribute", Severity::warning, "1 image")});
    auto item = page("/shop/item?x=1", "Item", 2);
    item.robots = {"noindex"};
    savePage(store, s, item, {PageLink(origin + "/shop/", "Back", "link")},
             {finding(item.url, "Noindex", Severity::warning, "noindex")});
    auto missing = page("/missing", "", 1);
    missing.status = 404;
    missing.finalStatus = 404;
    missing.contentType = "text/html";
    missing.error = "Not found";
    savePage(store, s, missing, {}, {finding(missing.url, "Client error", Severity::critical, "HTTP 404")});
    // The status is that of the first answer and the final status that of the page reached, so
    // this record is a redirect by one field and a success by the other.
    auto moved = page("/moved", "", 1);
    moved.status = 301;
    moved.finalStatus = 200;
    moved.finalURL = origin + "/about";
    moved.redirects = {origin + "/about"};
    savePage(store, s, moved, {}, {finding(moved.url, "Redirect", Severity::info, "301 to /about")});
    // Built without page(), because a file should have no title, headings, words or extras. What
    // is not set here keeps the defaults of PageRecord.
    PageRecord logo(origin + "/img/logo.png", 1);
    logo.state = "done";
    logo.status = 200;
    logo.contentType = "image/png";
    logo.bytes = 4096;
    logo.responseTime = 0.05;
    savePage(store, s, logo, {}, {});
    store.log(s, "Crawl started");
    store.saveSample(s, MetricSample{});
    MetricSample later;
    later.t = 2;
    later.crawled = 5;
    store.saveSample(s, later);
    // These steps come after the last saved page, since they work on the crawl as a whole. The
    // external results follow, and flagBrokenExternal comes after all three of them: it receives
    // only the session id, so it can judge only what is stored by then.
    store.resetFetching(s);
    store.finalize(s, origin + "/");
    store.saveExternal(s, "https://elsewhere.test/a", 200, "");
    store.saveExternal(s, "https://elsewhere.test/b", 404, "");
    // Status 0 with an error text stands for a host that gave no HTTP answer, next to one external
    // address that answered 200 and one that answered 404.
    store.saveExternal(s, "https://gone.test/", 0, "Could not resolve host");
    store.flagBrokenExternal(s);
    // A finding for an address that was never saved as a page, so queries that join findings to
    // pages meet one without a partner.
    store.insertIssue(s, finding(origin + "/robots.txt", "robots.txt has problems", Severity::warning, "line 3"));

    // This crawl gets neither resetFetching nor finalize, so its answers show what the store can
    // tell in the middle of a crawl. The home page is the only address saved as a page in both
    // crawls, under different titles, which also shows whether a query keeps to its own session.
    const std::string l = "live";
    store.discover(l, origin + "/", 0, false, std::nullopt, DiscoverySource::seed);
    savePage(store, l, page("/", "Live home", 0),
             {PageLink(origin + "/next", "Next", "link"), PageLink(origin + "/gone", "Gone", "link"),
              PageLink(origin + "/img/logo.png", "", "image")},
             {finding(origin + "/", "Missing H1", Severity::warning, "")});
    auto next = page("/next", "Next", 1);
    savePage(store, l, next, {PageLink(origin + "/", "Home", "link"), PageLink(origin + "/gone", "click here", "link")},
             {});
    auto gone = page("/gone", "", 1);
    gone.status = 410;
    savePage(store, l, gone, {}, {finding(gone.url, "Client error", Severity::critical, "HTTP 410")});
    store.log(l, "Still crawling");

    ProjectInfo project("a.test");
    project.clientName = "Client";
    store.saveProject(project);
    // Asks for a deletion under a name that has no speed checks, and does so before the one row is
    // inserted.
    store.deleteSpeed("nobody");
    // The statement names no columns, so its seven values have to match the table's columns in
    // number and order. A change to that table needs a change here.
    store.run("INSERT INTO speed_checks VALUES('check-1','a.test','https://a.test/','phone',1.5,'{}','[]')");
}

namespace {

// Collects the answers as text in the order they are added. That order is part of the result, so
// moving a call changes the text even when no answer changed.
class Answers {
public:
    // Takes whatever converts to OrderedJson and writes it on a single line after its name, so a
    // text comparison names the answer that differs.
    template <typename Value> void add(const std::string& name, const Value& value)
    {
        json::OrderedJson text = value;
        out_ << name << ": " << text.dump() << '\n';
    }
    // For answers that are text of several lines, such as exports. They are written as they are
    // rather than escaped into one JSON string, and the closing dashes mark where the next answer
    // begins.
    void text(const std::string& name, const std::string& value) { out_ << name << ":\n" << value << "\n---\n"; }
    std::string str() const { return out_.str(); }

private:
    std::ostringstream out_;
};

json::OrderedJson summaryJSON(const CrawlSummary& s)
{
    json::OrderedJson j;
    j["discovered"] = s.discovered;
    j["queued"] = s.queued;
    j["fetching"] = s.fetching;
    j["blocked"] = s.blocked;
    j["crawled"] = s.crawled;
    j["failed"] = s.failed;
    j["successful"] = s.successful;
    j["redirects"] = s.redirects;
    j["indexable"] = s.indexable;
    j["critical"] = s.critical;
    j["warnings"] = s.warnings;
    j["maxDepth"] = s.maxDepth;
    j["average"] = s.average;
    j["median"] = s.median;
    // The three distributions go into one array: statuses, then depths, then times. If all three
    // are empty, the loop never touches the key and it is absent from the output.
    for (const auto* list : {&s.statuses, &s.depths, &s.times})
        for (const auto& item : *list)
            j["distributions"].push_back({item.label, item.count});
    return j;
}

// Yields 69 queries: 26 for sorting (13 keys, each in both directions), 9 for single fields, 23
// for status presets and 11 for filter rules. The answers name a query by its position, so "url"
// ascending is 0 and "weight" descending is 25. Add new queries at the end; one put in the middle
// renumbers those after it.
std::vector<PageQuery> listingQueries()
{
    std::vector<PageQuery> queries;
    for (const auto* sort : {"url", "status", "title", "depth", "response", "links", "issues", "outlinks", "size",
                             "ttfb", "type", "score", "weight"}) {
        for (const bool ascending : {true, false}) {
            PageQuery query;
            query.sort = sort;
            query.ascending = ascending;
            queries.push_back(query);
        }
    }
    // Starts from a default query for each change, so each query tests one thing and does not
    // inherit the one before.
    const auto with = [&](auto change) {
        PageQuery query;
        change(query);
        queries.push_back(query);
    };
    with([](PageQuery& q) { q.resourceType = "HTML"; });
    with([](PageQuery& q) { q.resourceType = "files"; });
    with([](PageQuery& q) { q.statusClasses = {2, 4}; });
    with([](PageQuery& q) { q.hasIssues = true; });
    with([](PageQuery& q) { q.depth = 1; });
    // The addresses spell "shop" in lower case, so this result depends on how the search treats
    // case.
    with([](PageQuery& q) { q.search = "SHOP"; });
    with([](PageQuery& q) { q.state = "done"; });
    with([](PageQuery& q) { q.issue = "Client error"; });
    with([](PageQuery& q) {
        q.offset = 2;
        q.limit = 3;
    });
    for (const auto* preset :
         {"success",      "fetched",    "broken",       "indexable",  "noindex",       "canonicalised",
          "not2xx",       "ok",         "notInSitemap", "inSitemap",  "sitemapOrphan", "singleInlink",
          "uncompressed", "compressed", "schema",       "noSchema",   "questions",     "rendered",
          "shallow",      "deep",       "duplicate",    "missingAlt", "redirect"})
        with([&](PageQuery& q) { q.status = preset; });
    using Field = PageFilter::Field;
    using Op = PageFilter::Op;
    // The limits are chosen to split the fixture data. More than 150 words, for instance, leaves
    // out the home page with 120 and keeps pages at depth 1 with 160.
    for (const auto& rule :
         {PageFilter::Rule(Field::inlinks, Op::gte, "1"), PageFilter::Rule(Field::outlinks, Op::gt, "1"),
          PageFilter::Rule(Field::anchorIn, Op::contains, "shop"), PageFilter::Rule(Field::words, Op::gt, "150"),
          PageFilter::Rule(Field::issues, Op::eq, "0"), PageFilter::Rule(Field::linkScore, Op::gt, "50"),
          PageFilter::Rule(Field::weight, Op::gt, "1"), PageFilter::Rule(Field::issueType, Op::equals, "Noindex"),
          PageFilter::Rule(Field::h1, Op::contains, "i"), PageFilter::Rule(Field::canonical, Op::isNotEmpty, ""),
          PageFilter::Rule(Field::indexability, Op::equals, "noindex")}) {
        with([&](PageQuery& q) {
            PageFilter filter;
            filter.rules = {rule};
            q.filter = filter;
        });
    }
    return queries;
}

// Asks the same questions of whichever crawl is named and puts the session id before each answer's
// name, so the two crawls can stand in one text.
void answerCrawl(Answers& answers, CrawlStore& store, const std::string& s)
{
    const auto named = [&](const std::string& name) { return s + " " + name; };
    // An unknown session prints as a default one here instead of stopping the run.
    answers.add(named("session"), store.session(s).value_or(CrawlSession()));
    answers.add(named("summary"), summaryJSON(store.summary(s)));
    // Created as an array so that an empty result prints as [] and not as null. The other row
    // lists below start the same way.
    json::OrderedJson groups = json::OrderedJson::array();
    for (const auto& group : store.issueGroups(s))
        groups.push_back({group.type, group.severity, group.category, group.count});
    answers.add(named("issue groups"), groups);
    // Offset 3 lies past the two findings given to the live crawl, while the fixture crawl has
    // more than three.
    for (const auto offset : {0, 3})
        answers.add(named("issues from " + std::to_string(offset)),
                    store.issues(s, std::nullopt, std::nullopt, offset));
    answers.add(named("issues of /about"), store.issues(s, origin + "/about", std::nullopt, 0));
    answers.add(named("issues of a type"), store.issues(s, std::nullopt, "Client error", 0));
    const auto queries = listingQueries();
    for (std::size_t index = 0; index < queries.size(); ++index) {
        answers.add(named("pages " + std::to_string(index)), store.pages(s, queries[index]));
        answers.add(named("page count " + std::to_string(index)), store.pageCount(s, queries[index]));
    }
    // One list serves both crawls, so each is also asked about pages only the other has: /next and
    // /gone belong to the live crawl. /listed-only was never saved as a page, and /nowhere is in
    // neither crawl.
    const std::vector<std::string> urls = {origin + "/",        origin + "/about", origin + "/shop/",
                                           origin + "/missing", origin + "/moved", origin + "/img/logo.png",
                                           origin + "/next",    origin + "/gone",  origin + "/listed-only",
                                           origin + "/nowhere"};
    for (const auto& url : urls) {
        const auto found = store.page(s, url);
        // A page that is not found prints as null, which keeps its line in the text. Metrics below
        // do the same.
        answers.add(named("page " + url), found ? json::OrderedJson(*found) : json::OrderedJson());
        for (const bool incoming : {true, false}) {
            const std::string side = incoming ? " in" : " out";
            // In the store's row order, which nothing relies on: compared as sorted.
            auto links = store.links(s, url, incoming);
            // std::sort promises no order among elements that compare equal. The two links from
            // /about to /shop/ stay apart by their anchors, "Shop" and "Shop again".
            std::sort(links.begin(), links.end(), [](const PageLink& a, const PageLink& b) {
                return std::tie(a.url, a.anchor, a.kind) < std::tie(b.url, b.anchor, b.kind);
            });
            answers.add(named("links" + side + " " + url), links);
            for (const auto* kind : {"link", "image", "external", "canonical"}) {
                json::OrderedJson rows = json::OrderedJson::array();
                // Unlike the links above, these rows are not sorted and they print their ids, so a
                // change in their order or numbering shows up.
                for (const auto& row : store.linkRows(s, url, incoming, kind, 50))
                    rows.push_back({row.id, row.url, row.anchor, row.status, row.state});
                answers.add(named("link rows" + side + " " + kind + " " + url), rows);
            }
        }
        const auto metric = store.pageMetric(s, url);
        answers.add(named("metric " + url), metric
                                                ? json::OrderedJson{metric->linkScore, metric->weight, metric->requests}
                                                : json::OrderedJson());
        for (const bool resources : {true, false}) {
            const auto graph = store.neighborhood(s, url, resources, 10);
            json::OrderedJson nodes = json::OrderedJson::array();
            for (const auto& node : graph.nodes)
                nodes.push_back({node.url, node.depth, node.state, node.status, node.issues, node.inbound,
                                 node.responseTime, node.resourceType});
            json::OrderedJson edges = json::OrderedJson::array();
            for (const auto& edge : graph.edges)
                edges.push_back({edge.source, edge.target, edge.kind});
            answers.add(named("neighbourhood " + std::string(resources ? "with" : "without") + " resources " + url),
                        json::OrderedJson{nodes, edges});
        }
        for (const auto* type : {"Duplicate title", "Duplicate description", "Exact duplicate content"}) {
            const auto shared = store.pagesSharing(s, url, type, 10);
            answers.add(named("sharing " + std::string(type) + " " + url),
                        json::OrderedJson{shared.value, shared.urls, shared.total});
        }
    }
    const auto graph = store.graph(s);
    json::OrderedJson nodes = json::OrderedJson::array();
    for (const auto& node : graph.nodes)
        nodes.push_back({node.url, node.depth, node.state, node.status, node.issues, node.inbound});
    json::OrderedJson edges = json::OrderedJson::array();
    for (const auto& edge : graph.edges)
        edges.push_back({edge.source, edge.target, edge.kind});
    answers.add(named("graph"), json::OrderedJson{nodes, edges});
    for (const auto* type : {"Duplicate title", "Duplicate description", "Exact duplicate content"}) {
        const auto duplicates = store.duplicateGroups(s, type, 10, 5);
        json::OrderedJson list = json::OrderedJson::array();
        for (const auto& group : duplicates.groups)
            list.push_back({group.value, group.count, group.urls});
        answers.add(named("duplicates " + std::string(type)), json::OrderedJson{list, duplicates.total});
    }
    // The types come from the store itself, so a type added there appears in the answers without a
    // change here.
    for (const auto& type : CrawlStore::linkFindings()) {
        // Used for all three calls below, so the whole-crawl, single-address and by-target answers
        // have the same shape and can be compared with each other.
        const auto instances = [](const CrawlStore::LinkInstances& found) {
            json::OrderedJson rows = json::OrderedJson::array();
            for (const auto& row : found.rows)
                rows.push_back({row.source, row.target, row.anchor, row.status, row.error, row.final, row.finalStatus});
            return json::OrderedJson{rows, found.total, found.targets};
        };
        answers.add(named("instances " + type), instances(store.linkInstances(s, type, std::nullopt, 10, 0)));
        answers.add(named("instances of / " + type), instances(store.linkInstances(s, type, origin + "/", 10, 0)));
        answers.add(named("instances by target " + type), instances(store.linkInstancesByTarget(s, type, 10)));
    }
    for (const auto* type : {"Client error", "Noindex", "Near-duplicate content", "No discovered incoming links"}) {
        json::OrderedJson found = json::OrderedJson::array();
        for (const auto& item : store.findings(s, type, std::nullopt))
            found.push_back({item.url, item.evidence});
        answers.add(named("findings " + std::string(type)), found);
    }
    const auto criticalURLs = store.criticalURLs(s);
    // A set without an order: written in address order.
    auto criticalInOrder = std::vector<std::string>(criticalURLs.begin(), criticalURLs.end());
    std::sort(criticalInOrder.begin(), criticalInOrder.end());
    answers.add(named("critical"), criticalInOrder);
    json::OrderedJson map = json::OrderedJson::array();
    for (const auto& row : store.mapRows(s))
        map.push_back(
            {row.url, row.parent.value_or("-"), row.state, row.status, row.duration, row.issues, row.isResource});
    answers.add(named("map"), map);
    answers.add(named("activity"), store.activity(s));
    answers.add(named("samples"), store.samples(s));
    answers.add(named("sample addresses"), store.sampleURLs(s, 10));
    auto unchecked = store.uncheckedExternal(s, 10);
    // Sorting can only settle the order of what was returned, not which addresses a limit of 10
    // picks. The fixture has three external addresses, so the limit does not come into play.
    std::sort(unchecked.begin(), unchecked.end());
    answers.add(named("unchecked external"), unchecked);
    const auto external = store.externalSummary(s);
    answers.add(named("external"), json::OrderedJson{external.checked, external.broken});
    answers.add(named("issue count"), store.issueCount(s));
    json::OrderedJson files = json::OrderedJson::array();
    for (const auto& file : store.sitemapFiles(s))
        files.push_back(
            {file.url, file.status, file.kind, file.entries, file.bytes, file.problem, file.inRobots, file.source});
    answers.add(named("sitemap files"), files);
    // The prefix ends with the question mark, so it fits both x=1 and x=2.
    answers.add(named("variants"), store.queryVariantCount(s, origin + "/shop/item?"));
    answers.add(named("claimed"), store.claimedPageCount(s));
    answers.add(named("queued"), store.queuedPageCount(s));
    // The preview uses all columns while the row count uses critical findings only, so the count
    // is not the number of lines in the preview above it.
    ExportOptions all;
    all.allColumns = true;
    ExportOptions critical;
    critical.criticalOnly = true;
    for (const auto* kind : {"pages", "html", "issues"}) {
        answers.text(named(std::string("export ") + kind), store.exportPreview(s, kind, all, 100));
        answers.add(named(std::string("export rows ") + kind), store.exportRowCount(s, kind, critical));
    }

    CrawlReports reports(store);
    const auto report = reports.report(s);
    // The figures have no names in the text; a value is known by its position alone. The order
    // here is therefore part of the format, as it is in the other bare arrays.
    answers.add(named("report"), json::OrderedJson{report.htmlPages,
                                                   report.files,
                                                   report.blocked,
                                                   report.notFetched,
                                                   report.ok,
                                                   report.issues,
                                                   report.issuePages,
                                                   report.critical,
                                                   report.notices,
                                                   report.cleanPages,
                                                   report.warningPages,
                                                   report.criticalPages,
                                                   report.potentiallyIndexable,
                                                   report.canonicalised,
                                                   report.noindex,
                                                   report.notOK,
                                                   report.inSitemapCrawled,
                                                   report.indexableNotInSitemap,
                                                   report.sitemapNotLinked,
                                                   report.internalLinks,
                                                   report.singleInlink,
                                                   report.bytes,
                                                   report.p50,
                                                   report.p90});
    json::OrderedJson ratios = json::OrderedJson::array();
    for (const auto& ratio : report.ratios)
        ratios.push_back({ratio.name, ratio.part, ratio.whole});
    answers.add(named("report ratios"), ratios);
    const auto images = reports.imageAudit(s);
    json::OrderedJson imageRows = json::OrderedJson::array();
    for (const auto& image : images.images)
        imageRows.push_back({image.url, image.status, image.bytes, image.type, image.pages, image.missingAlt});
    answers.add(named("images"), json::OrderedJson{imageRows, images.references, images.unfetched, images.totalBytes});
    json::OrderedJson outbound = json::OrderedJson::array();
    for (const auto& link : reports.outboundLinks(s, std::nullopt, 50))
        outbound.push_back({link.source, link.target, link.anchor, link.rel, link.status});
    answers.add(named("outbound links"), outbound);
    json::OrderedJson indexable = json::OrderedJson::array();
    for (const auto& entry : reports.indexablePages(s, 50))
        indexable.push_back({entry.url, entry.title, entry.description, entry.depth, entry.lastmod});
    answers.add(named("indexable pages"), indexable);
    const auto profile = reports.siteProfile(s);
    json::OrderedJson linked = json::OrderedJson::array();
    for (const auto& top : profile.topLinked)
        linked.push_back({top.url, top.title, top.score, top.inlinks});
    answers.add(named("site profile linked"), linked);
    answers.text(named("fix list"), reports.fixList(s, std::nullopt, FixListOptions()));
}

json::OrderedJson trendJSON(const ScanTrend& t)
{
    return {t.id,     t.htmlPages, t.cleanPages, t.warningPages,   t.criticalPages,
            t.indexable, t.broken, t.issues,     t.critical,       t.averageResponse};
}

// Prints each list beside its separate count, so a case where the two differ is visible.
json::OrderedJson comparisonJSON(const CrawlComparison& c)
{
    json::OrderedJson issues = json::OrderedJson::array();
    for (const auto& issue : c.issues)
        issues.push_back({issue.type, issue.severity, issue.before, issue.after});
    json::OrderedJson changed = json::OrderedJson::array();
    for (const auto& page : c.statusChanged)
        changed.push_back({page.url, page.before, page.after});
    return {issues,          c.added,   c.addedCount,  c.removed,      c.removedCount,
            changed,         c.statusChangedCount,     c.newFindings,  c.fixedFindings};
}

// The strategy's inputs in address order, its links as address pairs: the order rows come in is
// the store's own.
json::OrderedJson strategyJSON(const CrawlReports::StrategyInputs& read)
{
    json::OrderedJson pages = json::OrderedJson::array();
    // A sorted copy, used only for printing. The links refer to pages by position in read.inputs,
    // so that list has to keep its order.
    auto inputs = read.inputs;
    std::sort(inputs.begin(), inputs.end(), [](const auto& a, const auto& b) { return a.url < b.url; });
    for (const auto& input : inputs) {
        json::OrderedJson headings = json::OrderedJson::array();
        for (const auto& heading : input.headings)
            headings.push_back({heading.level, heading.text});
        // The simhash is printed as text because its values lie far above 2^53, where a JSON
        // reader that uses doubles would lose the low bits. A missing link score prints as null.
        pages.push_back({input.url, input.title, input.words, input.indexable, headings, input.published,
                         input.modified, input.author, input.schemaTypes, input.schemaJSON, input.lastmod,
                         std::to_string(input.simhash), input.linkScore ? json::OrderedJson(*input.linkScore)
                                                                        : json::OrderedJson()});
    }
    std::vector<std::pair<std::string, std::string>> links;
    // Positions are looked up in read.inputs, not in the sorted copy. If /shop/ came before /about
    // there, the link (0, 1) would run from /shop/ to /about; the sorted copy would turn it round.
    for (const auto& [source, target] : read.links)
        links.emplace_back(read.inputs[source].url, read.inputs[target].url);
    std::sort(links.begin(), links.end());
    // The map orders the listings by address, and each target list is sorted on its own, so
    // neither depends on the order of the input.
    std::map<std::string, std::vector<std::string>> hubs;
    for (const auto& [listing, targets] : read.hubs) {
        auto sorted = targets;
        std::sort(sorted.begin(), sorted.end());
        hubs[listing] = sorted;
    }
    // Stays empty both when there is no previous crawl and when that crawl has no pages, so the
    // two cases print alike.
    std::map<std::string, std::string> previous;
    if (read.previous) {
        for (const auto& [url, simhash] : read.previous->pages)
            previous[url] = std::to_string(simhash);
    }
    return {read.site, pages, links, hubs, previous};
}

} // namespace

// Covers the answers that set crawls against each other or feed the strategy.
std::string historyAndStrategyAnswers(CrawlStore& store)
{
    Answers answers;
    std::vector<CrawlSession> sessions;
    // value() throws if a session is missing, so a store that was not filled fails here at once
    // instead of printing defaults.
    for (const auto* id : {"fixture", "live"})
        sessions.push_back(store.session(id).value());
    CrawlTrends trends(store);
    for (const auto& session : sessions)
        answers.add(session.id + " trend", trendJSON(trends.trend(session)));
    json::OrderedJson together = json::OrderedJson::array();
    for (const auto& trend : trends.trends(sessions))
        together.push_back(trendJSON(trend));
    answers.add("trends", together);
    json::OrderedJson issueTrends = json::OrderedJson::array();
    // Asks for the crawls in the reverse of the order used above, so counts that ignored the
    // requested order would stand out.
    for (const auto& trend : trends.issueTrends({"live", "fixture"}))
        issueTrends.push_back({trend.type, trend.severity, trend.counts});
    answers.add("issue trends", issueTrends);
    LinkInsights insights(store);
    answers.add("compare live with fixture", comparisonJSON(insights.compare("live", "fixture", 500)));
    // Swaps the two sides, so what was added becomes removed, and passes 2 instead of 500 as the
    // last argument.
    answers.add("compare fixture with live", comparisonJSON(insights.compare("fixture", "live", 2)));
    CrawlReports reports(store);
    // The first entry writes its type out so that the compiler can deduce the type of the list;
    // the second, in bare braces, takes it over. The fixture crawl is read with a previous crawl
    // and the live one without.
    for (const auto& [session, previous] : {std::pair<std::string, std::optional<std::string>>{"fixture", "live"},
                                            {"live", std::nullopt}}) {
        const auto read = reports.strategyInputs(session, previous);
        answers.add(session + " strategy inputs", read ? strategyJSON(*read) : json::OrderedJson());
    }
    return answers.str();
}

// Gives the answers about the whole store first, then the full set of questions for each crawl.
std::string screenAnswers(CrawlStore& store)
{
    Answers answers;
    json::OrderedJson sessions = json::OrderedJson::array();
    for (const auto& session : store.sessions())
        sessions.push_back(session.id);
    answers.add("sessions", sessions);
    answers.add("fetched counts", store.htmlPageCounts());
    json::OrderedJson projects = json::OrderedJson::array();
    for (const auto& [key, project] : store.projects())
        projects.push_back({key, project.clientName});
    answers.add("projects", projects);
    // Reads the table directly, with an explicit ORDER BY, since SQLite promises no row order
    // without one.
    answers.add("speed checks", store.rows("SELECT id,project,url FROM speed_checks ORDER BY id"));
    for (const auto* session : {"fixture", "live"})
        answerCrawl(answers, store, session);
    return answers.str();
}

} // namespace talvix::test
