#include <algorithm>
#include <array>
#include <bit>
#include <functional>
#include <future>
#include <iterator>
#include <string_view>
#include <thread>
#include <unordered_map>

#include "TalvixCore/Store/CrawlStore/CrawlStore.h"
#include "TalvixCore/Store/CrawlStore/LinkGraph.h"
#include "TalvixCore/Store/CrawlStore/ManyRows.h"
#include "TalvixCore/Store/CrawlStore/ReadAhead.h"
#include "TalvixCore/Store/CrawlStore/RecordText.h"
#include "TalvixCore/Store/CrawlStore/SqliteConnection.h"
#include "TalvixCore/Store/CrawlStore/SqliteTransaction.h"
#include "TalvixCore/Store/CrawlStore/StoredAnchors.h"
#include "TalvixCore/Store/CrawlStore/StoredFigures.h"
#include "TalvixCore/Store/CrawlStore/StoreSQL.h"

#include "TalvixCore/Analysis/Analyzer/SEOText.h"
#include "TalvixCore/Analysis/Analyzer/TextBlocks.h"
#include "TalvixCore/Analysis/ThinContent/FingerprintBands.h"
#include "TalvixCore/Analysis/ThinContent/ThinContent.h"

namespace talvix {

namespace {

struct DuplicateRule {
    std::string column, type, category, explanation, fix;
};

const std::array<DuplicateRule, 3>& duplicateRules()
{
    static const std::array<DuplicateRule, 3> rules = {{
        {"title", "Duplicate title", "Metadata", "Multiple successfully fetched HTML pages share this title.",
         "Write a distinct title for pages with distinct purposes."},
        {"description", "Duplicate description", "Metadata", "Multiple pages share this description.",
         "Write a relevant description for each distinct page."},
        {"hash", "Exact duplicate content", "Content",
         "Body text is exactly identical after whitespace normalization; markup is excluded.",
         "Review intentional duplicates and consolidate or canonicalize where appropriate."},
    }};
    return rules;
}

struct LinkOutcomeRule {
    std::string type, severity, kind, explanation, fix;
};

const std::vector<LinkOutcomeRule>& linkOutcomeRules()
{
    static const std::vector<LinkOutcomeRule> rules = {
        {"Broken internal link", "critical", "link", "An internal link targets an HTTP error.",
         "Update the source link or restore its destination."},
        {"Broken image reference", "warning", "image", "An image reference targets an HTTP error.",
         "Restore the image or correct its source URL."},
        {"Redirected internal link", "info", "link", "An internal link targets a redirect.",
         "Update the source link to the final destination."},
    };
    return rules;
}

const std::vector<std::string> crossPageTypes = {"hreflang missing return link",   "hreflang to redirect or error",
                                                 "Canonical to redirect or error", "Canonical chain",
                                                 "Canonical to noindex page",      "Generic anchor text"};
const std::vector<std::string> contentTypes = {"Near-duplicate content", "Thin content"};

struct NearDuplicateCandidate {
    std::string url;
    std::uint64_t hash = 0;
    std::string exact;
};

// The duplicate rules in one pass over the fetched pages instead of two per rule: the values
// each column shares are counted in memory, and each rule's findings are written in page id
// order, appended to their keys.
void duplicateValueRules(sqlite::Connection& db, const std::string& crawl)
{
    const auto& rules = duplicateRules();
    std::vector<std::int64_t> pages;
    std::vector<std::array<std::string, 3>> values;
    {
        auto statement = db.prepare("SELECT p.address,p." + rules[0].column + ",p." + rules[1].column + ",p." +
                                        rules[2].column + " FROM page_rows p WHERE p.crawl=? AND " +
                                        storesql::fetchedOK("p"),
                                    {crawl});
        while (statement.step()) {
            pages.push_back(statement.integer(0));
            values.push_back({statement.text(1), statement.text(2), statement.text(3)});
        }
    }
    const auto order = idOrder(pages);
    sqlite::Transaction transaction(db);
    for (std::size_t column = 0; column < rules.size(); ++column) {
        const auto& rule = rules[column];
        std::unordered_map<std::string_view, std::size_t> counts;
        for (const auto& row : values)
            if (!row[column].empty()) ++counts[row[column]];
        std::vector<std::string> rows;
        for (const auto index : order) {
            const auto& value = values[index][column];
            const auto found = counts.find(value);
            if (found == counts.end() || found->second < 2) continue;
            rows.insert(rows.end(), {crawl, std::to_string(pages[index]), rule.type, "warning", rule.category,
                                     rule.explanation, value, rule.fix});
        }
        insertMany(db, "INSERT OR REPLACE INTO issue_rows VALUES", 8, rows);
    }
    transaction.commit();
}

using LinkRows = std::vector<std::array<std::string, 5>>;

// The link row `alias` has an anchor that says nothing about its destination ("click here").
std::string genericAnchor(const std::string& alias)
{
    const std::vector<std::string> phrases(SEOText::genericAnchors().begin(), SEOText::genericAnchors().end());
    return "lower(trim(" + alias + ".anchor)) IN (" + storesql::literals(phrases) + ")";
}

// The database file behind `db`; empty for an in-memory database.
std::string databaseFile(sqlite::Connection& db)
{
    for (const auto& row : db.rows("PRAGMA database_list"))
        if (row.size() > 2 && row[1] == "main") return row[2];
    return {};
}

// What the thin-content and near-duplicate rules need of one stored page.
struct PageFacts {
    std::optional<ThinContent::Page> thin;
    std::optional<NearDuplicateCandidate> candidate;
    // Kept for the duplicate search; its address is set by the reader.
    std::optional<ContentFact> content;
};

PageFacts pageFacts(const std::array<std::string, 3>& row)
{
    PageRecord page;
    try {
        page = recordtext::decode<PageRecord>(row[1]);
    } catch (const std::exception&) {
        return {};
    }
    PageFacts facts;
    facts.content.emplace(0, page);
    if (!page.extras) return facts;
    const auto& extras = *page.extras;
    if (!extras.blocks.empty() && page.redirects.empty()) {
        facts.thin = ThinContent::Page{row[0], page.wordCount, extras.linkWords, TextBlocks::decode(extras.blocks),
                                       page.potentiallyIndexable()};
    }
    if (extras.simhash != 0 && page.wordCount >= 50)
        facts.candidate = NearDuplicateCandidate{row[0], extras.simhash, row[2]};
    return facts;
}

// The facts of every (url, data, hash) row of `rows`, each at its row's place in `facts`.
void decodeFacts(const std::vector<std::array<std::string, 3>>& rows, std::vector<PageFacts>& facts)
{
    const std::size_t threads = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 6);
    std::vector<std::jthread> workers;
    for (std::size_t first = 0; first < threads; ++first) {
        workers.emplace_back([&, first] {
            for (std::size_t index = first; index < rows.size(); index += threads)
                facts[index] = pageFacts(rows[index]);
        });
    }
}

} // namespace

struct ContentFacts {
    std::vector<ThinContent::Page> thin;
    std::vector<NearDuplicateCandidate> candidates;
    // The pages' address ids, for the findings written from them.
    std::unordered_map<std::string, std::int64_t> ids;
    // Kept for the duplicate search.
    std::vector<ContentFact> content;
};

namespace {

// What the thin-content and near-duplicate rules read of a crawl's fetched HTML pages. Only
// reads, so a connection of its own gathers it while the rules before them write findings.
ContentFacts readContentFacts(sqlite::Connection& db, std::int64_t crawl)
{
    ContentFacts result;
    auto& [thinInput, candidates, ids, contentFacts] = result;
    // Streamed in batches: only the few facts the two rules need are kept, never the records.
    // Decoding the records is nearly all of the work, so a batch is decoded on several threads;
    // the facts keep the reading order.
    auto statement = db.prepare("SELECT p.url,r.data,p.hash,p.address FROM page_rows p JOIN page_records r ON "
                                "r.address=p.address WHERE p.crawl=? AND " +
                                    storesql::fetchedOK("p") + " AND " + storesql::htmlTest("r"),
                                {std::to_string(crawl)});
    constexpr std::size_t batchSize = 2048;
    std::vector<std::array<std::string, 3>> batch;
    std::vector<std::int64_t> addresses;
    std::vector<PageFacts> facts;
    bool more = true;
    while (more) {
        batch.clear();
        addresses.clear();
        while (batch.size() < batchSize && (more = statement.step())) {
            batch.push_back({statement.text(0), statement.text(1), statement.text(2)});
            addresses.push_back(statement.integer(3));
            ids.emplace(batch.back()[0], addresses.back());
        }
        facts.assign(batch.size(), {});
        decodeFacts(batch, facts);
        for (std::size_t index = 0; index < facts.size(); ++index) {
            auto& fact = facts[index];
            if (fact.thin) thinInput.push_back(std::move(*fact.thin));
            if (fact.candidate) candidates.push_back(std::move(*fact.candidate));
            if (fact.content) {
                fact.content->address = addresses[index];
                contentFacts.push_back(std::move(*fact.content));
            }
        }
    }
    return result;
}

} // namespace

void CrawlStore::finalize(const std::string& session, const std::string& seed)
{
    const Operation operation(*this, Pending::commitFirst);
    auto& db = connection();
    const auto key = crawlKey(session);
    const auto crawl = std::to_string(key);
    // The link metrics read every page and link of the crawl, and count findings only at the end.
    // The rules never change the pages or links, so a connection of its own reads them meanwhile
    // (the store's lock keeps other writers out); an in-memory crawl has no file to share and reads
    // them later. The same pass picks out the links the cross-page rules start from.
    std::future<std::unique_ptr<LinkGraph>> graph;
    // And the anchor texts of every page's inbound links, which the stored figures keep.
    std::future<std::shared_ptr<storedanchors::Gathered>> anchors;
    // And the links sorted by target, which the rules that follow links to their targets read.
    std::future<LinkTargetSets> targets;
    // And the facts of the near-duplicate and thin-content rules, which decode every page's record.
    std::future<ContentFacts> contentFacts;
    // And the rows of the figures' record facts and of the report's, which parse every record.
    std::optional<ReadAhead> recordFacts, reportFacts;
    const auto file = databaseFile(db);
    if (!file.empty()) {
        recordFacts.emplace(file, "ahead_facts",
                            std::vector<ReadAhead::Query>{{"rows", storedfigures::factsSelect(), {crawl}}});
        reportFacts.emplace(file, "ahead_report",
                            std::vector<ReadAhead::Query>{{"rows", storesql::recordFactRows(), {crawl}}});
        contentFacts = std::async(std::launch::async, [file, key] {
            sqlite::Connection reader(file);
            return readContentFacts(reader, key);
        });
        graph = std::async(std::launch::async, [file, key] {
            sqlite::Connection reader(file);
            return readLinkGraph(reader, key);
        });
        anchors = std::async(std::launch::async, [file, key] {
            sqlite::Connection reader(file);
            return storedanchors::gather(reader, key, storedanchors::crawlPages(reader, key));
        });
        if (!targetsStored(key)) {
            targets = std::async(std::launch::async, [file, key] {
                sqlite::Connection reader(file);
                return readLinkTargetSets(reader, key);
            });
        }
    }
    // The figures are made again at the end: until then the page list counts live, and the rules'
    // findings need not keep them right one by one.
    db.run("DELETE FROM figure_sessions WHERE crawl=?", {crawl});
    duplicateValueRules(db, crawl);
    sitemapChecks(session);
    robotsChecks(session);
    // Without a reader beside it, the stored figures' record facts are read now, while the
    // targets are still being sorted.
    if (!recordFacts) {
        storedfigures::gatherFacts(db, key);
    } else {
        const auto attached = recordFacts->attach(db);
        storedfigures::gatherFactsFrom(db, recordFacts->name() + ".rows");
    }
    // The near-duplicate and thin-content rules read no other rule's findings, and no rule reads
    // theirs: they run while the links by target are still being sorted.
    nearDuplicatesAndThinContent(session, contentFacts.valid() ? contentFacts.get() : readContentFacts(db, key));
    // Every rule below follows links to their targets.
    storeLinkTargets(key, targets.valid() ? std::optional<LinkTargetSets>(targets.get()) : std::nullopt);
    // The sources that redirected are left out of every link-outcome rule: found once, in the
    // record facts read above.
    db.execute("DROP TABLE IF EXISTS temp.redirected_sources;CREATE TEMP TABLE redirected_sources(address INTEGER "
               "PRIMARY KEY)");
    db.run("INSERT INTO temp.redirected_sources SELECT address FROM " + storedfigures::gatheredFacts() +
           " WHERE redirected");
    for (const auto& rule : linkOutcomeRules()) {
        // Starts from the few failing targets and walks their inbound links.
        const auto failing = *storesql::failingTargets(rule.type);
        std::vector<std::string> arguments(static_cast<std::size_t>(failing.crawlArguments), crawl);
        arguments.insert(arguments.end(),
                         {rule.type, rule.severity, rule.explanation, rule.fix, crawl, storesql::kindCode(rule.kind)});
        db.run("WITH failing(address) AS MATERIALIZED (" + failing.sql +
                   ") INSERT OR REPLACE INTO issue_rows SELECT l.crawl,l.source,?,?,'Links',?,MIN(t.url)||CASE WHEN "
                   "COUNT(DISTINCT l.target)>1 THEN ' and '||(COUNT(DISTINCT l.target)-1)||' more' ELSE '' END,? FROM "
                   "failing f CROSS JOIN link_targets l ON l.crawl=? AND l.target=f.address AND l.kind=? CROSS JOIN "
                   "addresses t ON t.id=l.target WHERE l.source NOT IN (SELECT address FROM temp.redirected_sources) "
                   "GROUP BY l.source",
               arguments);
    }
    db.execute("DROP TABLE IF EXISTS temp.redirected_sources");
    db.run("DELETE FROM issue_rows WHERE crawl=? AND type='No discovered incoming links'", {crawl});
    const auto stored = this->session(session);
    if (!stored || !stored->listMode) {
        db.run("INSERT OR REPLACE INTO issue_rows SELECT p.crawl,p.address,'No discovered incoming links','info',"
               "'Links','No HTML hyperlink to this HTML page was found in this crawl. Sitemap-only pages are not "
               "proven orphans.','0 discovered incoming HTML hyperlinks','Review navigation and add relevant internal "
               "links if appropriate.' FROM page_rows p JOIN page_records r ON r.address=p.address WHERE p.crawl=? AND "
               "p.url!=? AND p.state='done' AND p.status BETWEEN 200 AND 299 AND " +
                   storesql::htmlTest("r") +
                   // A page's links to itself (a "#main" skip link) are no way in from elsewhere.
                   " AND NOT EXISTS(SELECT 1 FROM link_targets l WHERE l.crawl=p.crawl AND l.target=p.address AND "
                   "l.kind=1 AND l.source<>p.address)",
               {crawl, seed});
    }
    // The cross-page rules wait for the pass over the links, the longest of the reads beside the
    // rules: the rules above read no finding of theirs, so they run first, while it is still read.
    std::unique_ptr<LinkGraph> links;
    crossPageChecks(session, [&] {
        links = graph.valid() ? graph.get() : readLinkGraph(db, key);
        return std::move(links->ruleLinks);
    });
    // Last: the stored figures count the findings of every rule above.
    if (!links) links = graph.valid() ? graph.get() : readLinkGraph(db, key);
    if (anchors.valid()) links->anchors = anchors.get();
    {
        FinishingReads ahead{true, {}};
        std::vector<ReadAhead::Attached> attached;
        if (reportFacts) {
            attached.push_back(reportFacts->attach(db));
            ahead.reportFacts = reportFacts->name() + ".rows";
        }
        storeMetrics(session, *links, ahead);
    }
    markContentFacts(key);
    // The crawl's tables have just grown: fresh statistics let the screens' queries pick the covering
    // indexes, and keep a query of one crawl from scanning the rows of every crawl. "PRAGMA optimize"
    // kept the first crawl's statistics until the tables had grown 25-fold, so with a few crawls
    // stored a crawl key looked as if it selected every row. A sampled analysis takes milliseconds.
    db.execute("PRAGMA analysis_limit=1000; ANALYZE");
}

void CrawlStore::crossPageChecks(const std::string& session, const std::function<LinkRows()>& ruleLinks)
{
    auto& db = connection();
    const auto crawl = std::to_string(crawlKey(session));
    for (const auto& type : crossPageTypes)
        db.run("DELETE FROM issue_rows WHERE crawl=? AND type=?", {crawl, type});
    // The rules below each want a few kinds of link out of millions: those rows are set aside
    // once, instead of one pass over the links per rule.
    db.execute("DROP TABLE IF EXISTS temp.rule_links;CREATE TEMP TABLE rule_links(crawl INTEGER, source INTEGER, "
               "target INTEGER, anchor TEXT, kind INTEGER)");
    {
        sqlite::Transaction transaction(db);
        for (const auto& row : ruleLinks())
            db.run("INSERT INTO temp.rule_links VALUES(?,?,?,?,?)", std::vector<std::string>(row.begin(), row.end()));
        transaction.commit();
    }
    db.run("INSERT OR REPLACE INTO issue_rows SELECT l.crawl,l.source,'hreflang missing return link','warning',"
           "'International','An alternate page doesn\u2019t link back with its own hreflang, so search engines may "
           "ignore the pair.',MIN(t.url)||' ('||l.anchor||')','Add a reciprocal hreflang link on each alternate "
           "page.' FROM temp.rule_links l CROSS JOIN page_rows p ON p.address=l.target CROSS JOIN addresses t ON "
           "t.id=l.target WHERE l.crawl=? AND l.kind=6 AND l.target!=l.source AND " +
               storesql::fetchedOK("p") +
               " AND NOT EXISTS(SELECT 1 FROM link_rows b WHERE b.crawl=l.crawl AND b.source=l.target AND "
               "b.target=l.source AND b.kind=6) GROUP BY l.source",
           {crawl});
    db.run("INSERT OR REPLACE INTO issue_rows SELECT l.crawl,l.source,'hreflang to redirect or error','warning',"
           "'International','An hreflang alternate points to a URL that redirects or fails.',MIN(t.url)||' \u00B7 "
           "HTTP '||p.status,'Point hreflang at the final, working URL.' FROM temp.rule_links l CROSS JOIN page_rows p "
           "ON p.address=l.target CROSS JOIN addresses t ON t.id=l.target WHERE l.crawl=? AND l.kind=6 AND "
           "p.state IN ('done','error') AND (p.status>=300 OR p.state='error') GROUP BY l.source",
           {crawl});
    db.run("INSERT OR REPLACE INTO issue_rows SELECT l.crawl,l.source,'Canonical to redirect or error','warning',"
           "'Indexability','The canonical URL redirects or fails, so search engines may ignore it.',MIN(t.url)||' "
           "\u00B7 HTTP '||p.status,'Point the canonical at the final, working URL.' FROM temp.rule_links l CROSS JOIN "
           "page_rows p ON p.address=l.target CROSS JOIN addresses t ON t.id=l.target WHERE l.crawl=? AND "
           "l.kind=5 AND l.target!=l.source AND p.state IN ('done','error') AND (p.status>=300 OR "
           "p.state='error') GROUP BY l.source",
           {crawl});
    db.run("INSERT OR REPLACE INTO issue_rows SELECT l.crawl,l.source,'Canonical chain','warning','Indexability','The "
           "canonical page names a different canonical of its own, so the chain may not be followed.',t.url||' "
           "\u2192 '||MIN(u.url),'Point every page straight at the final canonical URL.' FROM temp.rule_links l "
           "CROSS JOIN link_rows c ON c.crawl=l.crawl AND c.source=l.target AND c.kind=5 AND "
           "c.target!=l.target CROSS JOIN addresses t ON t.id=l.target CROSS JOIN addresses u ON u.id=c.target WHERE "
           "l.crawl=? AND l.kind=5 AND l.target!=l.source GROUP BY l.source",
           {crawl});
    canonicalToNoindex(crawlKey(session), "temp.rule_links");
    db.run("INSERT OR REPLACE INTO issue_rows SELECT l.crawl,l.source,'Generic anchor text','info','Links','Some "
           "internal links use text like \u201Cclick here\u201D that says nothing about the destination.',"
           "COUNT(*)||CASE COUNT(*) WHEN 1 THEN ' link' ELSE ' links' END||', e.g. '||MIN('\u201C'||l.anchor||"
           "'\u201D \u2192 '||t.url),'Describe the destination in the link text.' FROM temp.rule_links l CROSS JOIN "
           "addresses t ON t.id=l.target WHERE l.crawl=? AND l.kind=1 AND " +
               genericAnchor("l") + " GROUP BY l.source",
           {crawl});
    db.execute("DROP TABLE IF EXISTS temp.rule_links");
}

void CrawlStore::nearDuplicatesAndThinContent(const std::string& session, ContentFacts facts)
{
    auto& db = connection();
    const auto crawl = crawlKey(session);
    // Plain references, not structured bindings: the lambdas below use them, and clang before 16
    // cannot capture a structured binding.
    auto& thinInput = facts.thin;
    const auto& candidates = facts.candidates;
    const auto& ids = facts.ids;
    auto& contentFacts = facts.content;
    for (const auto& type : contentTypes)
        db.run("DELETE FROM issue_rows WHERE crawl=? AND type=?", {std::to_string(crawl), type});
    // Tens of thousands of findings: one commit, and many to a statement. The crawl's figures are
    // made again after the rules, so the findings are written as they are.
    sqlite::Transaction transaction(db);
    std::vector<std::string> rows;
    std::vector<std::int64_t> pages;
    const auto write = [&](const SEOIssue& issue) {
        const auto found = ids.find(issue.url);
        const auto page = found != ids.end() ? found->second : addressId(crawl, issue.url);
        pages.push_back(page);
        rows.insert(rows.end(), {std::to_string(crawl), std::to_string(page), issue.type, toString(issue.severity),
                                 issue.category, issue.explanation, issue.evidence, issue.fix});
    };
    for (const auto& finding : ThinContent::find(thinInput))
        write(finding.issue());

    std::vector<std::uint64_t> fingerprints;
    fingerprints.reserve(candidates.size());
    for (const auto& candidate : candidates)
        fingerprints.push_back(candidate.hash);
    std::vector<std::optional<std::size_t>> partner(candidates.size());
    forEachBandPair(fingerprints, [&](std::size_t earlier, std::size_t later) {
        const auto& a = candidates[earlier];
        const auto& b = candidates[later];
        if (!a.exact.empty() && a.exact == b.exact) return;
        if (std::popcount(a.hash ^ b.hash) > 3) return;
        if (!partner[later]) partner[later] = earlier;
        if (!partner[earlier]) partner[earlier] = later;
    });
    for (std::size_t position = 0; position < candidates.size(); ++position) {
        if (!partner[position]) continue;
        write(SEOIssue("Near-duplicate content", Severity::warning, "Content", candidates[position].url,
                       "The body text is almost the same as another page\u2019s. Search engines may "
                       "treat them as duplicates and pick one.",
                       "Similar to " + candidates[*partner[position]].url,
                       "Make each page substantially distinct, consolidate them, or set a canonical."));
    }
    // In page id order (a page's own findings keep theirs): the pages came in the order of the
    // index that picked them, and the findings are then appended to their key and page index
    // instead of written at random places of both.
    std::vector<std::string> sorted;
    sorted.reserve(rows.size());
    for (const auto row : idOrder(pages))
        std::move(rows.begin() + static_cast<std::ptrdiff_t>(row * 8),
                  rows.begin() + static_cast<std::ptrdiff_t>(row * 8 + 8), std::back_inserter(sorted));
    insertMany(db, "INSERT OR REPLACE INTO issue_rows VALUES", 8, sorted);
    storeContentFacts(crawl, contentFacts);
    transaction.commit();
}

void CrawlStore::canonicalToNoindex(const std::optional<std::int64_t>& crawl, const std::string& links)
{
    std::vector<std::string> arguments;
    if (crawl) arguments.push_back(std::to_string(*crawl));
    connection().run(
        "INSERT OR REPLACE INTO issue_rows SELECT l.crawl,l.source,'Canonical to noindex page','warning',"
        "'Indexability','The canonical URL asks search engines not to index it, so neither page may be indexed.',"
        "MIN(t.url)||' \u00B7 '||MIN(n.evidence),'Point the canonical at an indexable page, or remove noindex from the "
        "target.' FROM " +
            links +
            " l CROSS JOIN page_rows p ON p.address=l.target JOIN issue_rows n ON n.crawl=l.crawl AND n.page=l.target "
            "AND n.type='Noindex' CROSS JOIN addresses t ON t.id=l.target WHERE " +
            std::string(crawl ? "l.crawl=?" : "1") +
            " AND l.kind=5 AND l.target!=l.source AND p.state='done' AND p.status BETWEEN 200 AND 299 GROUP "
            "BY l.crawl,l.source",
        arguments);
}

} // namespace talvix
