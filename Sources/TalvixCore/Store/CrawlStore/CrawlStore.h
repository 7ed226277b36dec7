#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "TalvixCore/Foundation/Records/CrawlSession.h"
#include "TalvixCore/Foundation/Records/CrawlSummary.h"
#include "TalvixCore/Foundation/Records/DiscoverySource.h"
#include "TalvixCore/Foundation/Records/GraphSnapshot.h"
#include "TalvixCore/Foundation/Records/IssueGroup.h"
#include "TalvixCore/Foundation/Records/LinkInstance.h"
#include "TalvixCore/Foundation/Records/LinkRow.h"
#include "TalvixCore/Foundation/Records/MetricSample.h"
#include "TalvixCore/Foundation/Records/PageLink.h"
#include "TalvixCore/Foundation/Records/PageQuery.h"
#include "TalvixCore/Foundation/Records/PageRecord.h"
#include "TalvixCore/Foundation/Records/ProjectInfo.h"
#include "TalvixCore/Foundation/Records/SEOIssue.h"
#include "TalvixCore/Store/CrawlStore/AddressBook.h"
#include "TalvixCore/Store/CrawlStore/ContentFacts.h"
#include "TalvixCore/Store/CrawlStore/ExportOptions.h"
#include "TalvixCore/Store/CrawlStore/FetchLog.h"
#include "TalvixCore/Store/CrawlStore/FrontierOffer.h"
#include "TalvixCore/Store/CrawlStore/LinkTargets.h"
#include "TalvixCore/Store/CrawlStore/LiveFetchCounts.h"
#include "TalvixCore/Store/CrawlStore/LiveLinkCounts.h"
#include "TalvixCore/Store/CrawlStore/PageFilterSQL.h"
#include "TalvixCore/Store/CrawlStore/ReadAhead.h"
#include "TalvixCore/Store/CrawlStore/RecentSaves.h"
#include "TalvixCore/Store/CrawlStore/SitemapFile.h"

namespace talvix {

namespace sqlite {
class Checkpointer;
class Connection;
class Statement;
class GroupCommit;
struct GroupCommitBatch;
} // namespace sqlite

namespace evidencetargets {
class FailingTargets;
struct LinksTo;
} // namespace evidencetargets

struct ContentFacts;
struct LinkGraph;
struct SpeedFrame;
struct SpeedResult;

// What the finishing pass read ahead of the link metrics' writes: the figures' record facts
// (gathered), and the table of report facts the writes copy (ReadAhead); empty when not read ahead.
struct FinishingReads {
    bool facts = false;
    std::string reportFacts;
};

// The crawl database: one SQLite file in write-ahead mode behind one connection. The store is a
// serialised object: every public operation takes the store's lock and runs whole, one at a time,
// from any thread, so no statement of another caller lands between the statements of one
// operation. Operations may call each other (the lock is re-entrant). Every value crosses the
// connection as text: arguments are bound as text, results are read as text (NULL as "").
// Failures are TalvixError::database with SQLite's message ("Database closed" without a
// connection; a full disk's message begins "The disk is full"). A write made while crawl workers
// share a commit returns, like a page save, only once that commit has succeeded, and throws its
// failure otherwise: no caller is told a write was done that a failed commit then undid.
class CrawlStore {
public:
    // Opens or creates the database at `path` (":memory:" for one that lives only as long as the
    // store), creating the missing folders of the path, then runs the schema. Folder errors pass
    // through unchanged; a failed open throws TalvixError::database("Cannot open crawl
    // database."), a failed schema SQLite's message. A file a newer build wrote (its data version
    // above this build's) is refused untouched, with a message that names both versions.
    explicit CrawlStore(const std::string& path);
    // The same; a file of the former layout is first converted (see LayoutConversion), with one
    // line per step of it to `conversion`. A conversion that fails throws its TalvixError and
    // leaves the file as it was.
    CrawlStore(const std::string& path, const std::function<void(const std::string&)>& conversion);
    ~CrawlStore();
    CrawlStore(const CrawlStore&) = delete;
    CrawlStore& operator=(const CrawlStore&) = delete;

    // The words of `text` in order: the text lower-cased, then cut at every character that is
    // neither a letter nor a number (combining marks stay with the word they follow), empty pieces
    // dropped. Pure; any thread.
    static std::vector<std::string> words(std::string_view text);

    // ---- Statement primitives (public: report builders and the engine run their SQL here) ----
    // Each call is one store operation under the lock. Compiled statements are cached by their
    // text and reused, so pass user values only as arguments, never inside `sql`.

    // Runs one statement to its end.
    void run(const std::string& sql, const std::vector<std::string>& arguments = {});
    // Runs one query to its end and returns every row as its column texts.
    std::vector<std::vector<std::string>> rows(const std::string& sql, const std::vector<std::string>& arguments = {});
    // Streams the rows of one query to `visit` until it answers false; for results too large to
    // hold. `visit` runs under the store's lock (but for a read on a `readOneState` snapshot):
    // it must not wait for another thread's store call.
    void forEachRow(const std::string& sql, const std::vector<std::string>& arguments,
                    const std::function<bool(const std::vector<std::string>&)>& visit);
    // The same with `integer` bound as a whole number to the parameter after the texts, for a
    // value SQL compares with numbers (a count against a threshold).
    void forEachRow(const std::string& sql, const std::vector<std::string>& arguments, std::int64_t integer,
                    const std::function<bool(const std::vector<std::string>&)>& visit);
    // The first column of the first row as a decimal integer; 0 for no row, NULL or any text that
    // is not a plain integer.
    std::int64_t number(const std::string& sql, const std::vector<std::string>& arguments = {});
    // Rows changed by the last INSERT, UPDATE or DELETE. Meaningful only inside `serialized`,
    // together with the statement it follows.
    std::int64_t changes();

    // Runs `work` as one store operation: store calls made inside it (on this thread) see no
    // statement of any other caller in between. Keep it short: every other caller waits.
    template <typename Work> decltype(auto) serialized(Work&& work)
    {
        const Operation operation(*this);
        return std::forward<Work>(work)();
    }
    // The same after committing the writes waiting for a shared commit, so that read connections
    // to the file see everything written so far (for work whose result is kept).
    template <typename Work> decltype(auto) serializedCommitted(Work&& work)
    {
        const Operation operation(*this, Pending::commitFirst);
        return std::forward<Work>(work)();
    }

    // Runs `work` with every store call of this thread reading one state of the store, that of the
    // writes committed as it starts, on a read-only connection of its own (CrawlStoreSnapshot.cpp):
    // what `work` reads in several steps is of one moment, while a crawl's saves wait only for
    // each statement to be prepared, not for all of `work` (a report, a list read again). `begun`
    // runs under the lock at the moment that state is taken, for readers of their own that must
    // read the same state (`ParallelReads::pin`). A store in memory has one connection: `work`
    // then runs as one store operation, as `serialized` runs it.
    void readOneState(const std::function<void()>& work, const std::function<void()>& begun = {});

    // ---- Start-up repair ----

    // Run once after opening, before any crawl: puts rows left "fetching" back to "queued", turns sessions left
    // running or paused into interrupted ones, says of each crawl failed by an older build whether it reached
    // nothing, and brings data written by older versions up to the current data version
    // (`dataversion::current`). Stored figures that its repairs made stale, or that older definitions made (a
    // stamp below `dataversion::figureDefinitions`, whoever wrote them), are dropped and their crawls listed for
    // `rebuildFigures`: made again at the end of the pass, or, with `FigureRebuilds::later`, left to the caller
    // (each takes a while on a large crawl). Each step commits on its own. A data repair that fails ends the data
    // repairs, and the next call repeats it; the steps that make a crash's leftovers resumable run all the same.
    // The first failure is thrown at the end, naming its repair ("The start-up repair of … failed (…). …").
    enum class FigureRebuilds { now, later };
    void recover(FigureRebuilds rebuilds = FigureRebuilds::now);
    // The crawls whose stored figures wait to be made again, oldest first: until then their lists count live.
    std::vector<std::string> figureRebuilds();
    // Makes the stored figures of `session` again and takes it off that list; a crawl that is no longer stored, or
    // that runs again (its end makes them), just leaves it. Throws the failure of the link metrics (the crawl then stays listed, and counts live).
    void rebuildFigures(const std::string& session);

    // ---- Sessions and the frontier ----

    struct UnreadableSession {
        std::string id;
        std::string problem;
        bool operator==(const UnreadableSession&) const = default;
    };
    struct SessionList {
        std::vector<CrawlSession> sessions; // newest stored first
        std::vector<UnreadableSession> unreadable;
    };

    // Stores the session whole; the stored session becomes the newest. A crawl that the start-up
    // repair could not mark interrupted is read as interrupted until this succeeds for it.
    void saveSession(const CrawlSession& session);
    // Every readable session, newest stored first. A row that does not decode is left out (see
    // `sessionList` for which and why) instead of failing the whole list.
    std::vector<CrawlSession> sessions();
    SessionList sessionList();
    // The session, or none; throws when its stored JSON does not decode.
    std::optional<CrawlSession> session(const std::string& id);
    // Whether the session is read as interrupted only because the start-up repair could not mark
    // it (every write failing): it is stored as the stopped application left it, its pages in hand
    // not back in the queue.
    bool unmarkedByRepair(const std::string& id);

    // Adds the address to the frontier when new (true) and otherwise only lowers its depth to a
    // smaller non-negative one or sets its sitemap flag. `source` defaults to sitemap when
    // `inSitemap`, else link when a parent is given, else seed.
    bool discover(const std::string& session, const std::string& url, std::int64_t depth, bool inSitemap,
                  const std::optional<std::string>& parent = std::nullopt,
                  const std::optional<DiscoverySource>& source = std::nullopt);
    // The number of the session's addresses that begin with `prefix`.
    std::int64_t queryVariantCount(const std::string& session, const std::string& prefix);

    struct Claim {
        PageRecord page;
        bool resource = false;
        // The shared commit that holds the row's "fetching" mark; 0 when the mark was committed by
        // itself.
        std::uint64_t commit = 0;
    };
    // Marks the next queued row "fetching" and hands it out: shallowest first, sitemap-only rows
    // (negative depth) last, then insertion order. With `pages` false only resource rows qualify.
    // While pages wait for a shared commit, the mark waits with them and the claim returns at once:
    // its worker confirms it (`confirmClaim`) before the page's first request, and names it when
    // saving the page.
    std::optional<Claim> claimNext(const std::string& session, bool pages);
    // Returns once the commit that holds a claim's mark (`Claim::commit`) is over, and throws that
    // commit's failure: a mark that a failed commit undid put the row back in the queue, where
    // another worker may take it, so the page must not be fetched.
    void confirmClaim(std::uint64_t commit);
    // The next claim's page, its mark committed.
    std::optional<PageRecord> claim(const std::string& session);
    bool hasPendingWork(const std::string& session, bool pages);
    std::int64_t claimedPageCount(const std::string& session);
    std::int64_t queuedPageCount(const std::string& session);
    // The rows fetched with an answer that is not an error (a status of 1 to 399): none means the
    // crawl reached nothing of the site.
    std::int64_t answeredPageCount(const std::string& session);
    void markRequest(const std::string& session, const std::string& url);
    void resetFetching(const std::string& session);

    // ---- Page writes, issues, activity, samples, external links ----

    // Stores one processed page with its links and findings: all or nothing. Pages saved by
    // several threads at once share one commit; the call returns only once the commit holding
    // this page has succeeded, so a page reported saved survives a crash of the process.
    void savePage(const std::string& session, const PageRecord& page, const std::vector<PageLink>& links,
                  const std::vector<SEOIssue>& issues);
    // What one save wrote: the fate of each offer, in the order of `offers`, and the save's place
    // in the order the store wrote pages (`FetchLog::through` compares with it).
    struct SavedPage {
        std::vector<OfferOutcome> offers;
        std::uint64_t sequence = 0;
    };
    // The same, with the addresses the page offers to the frontier written in the same unit (so
    // a page's discoveries cost no commit of their own). `claimCommit`, the page's
    // `Claim::commit`: when a failed commit undid the claim, the save writes nothing and throws
    // that commit's failure.
    SavedPage savePage(const std::string& session, const PageRecord& page, const std::vector<PageLink>& links,
                       const std::vector<SEOIssue>& issues, const std::vector<FrontierOffer>& offers,
                       std::uint64_t claimCommit = 0);
    void insertIssue(const std::string& session, const SEOIssue& issue);
    // A finding about the site that a run writes once, as this run found it: the rows of `type`
    // an earlier run of the crawl wrote go, wherever it wrote them (an older build put some on
    // another address), and `issue`, of that type, takes their place; none when it is absent.
    void replaceSiteFinding(const std::string& session, const std::string& type, const std::optional<SEOIssue>& issue);
    void log(const std::string& session, const std::string& message);
    // The newest 8 activity lines, newest first.
    std::vector<std::string> activity(const std::string& session);
    // The crawl's finished fetches (`FetchLog`), with the newest `limit` of them, as the store's
    // own connection sees them (not inside a `ReadSnapshot`, whose state is older).
    FetchLog fetchLog(const std::string& session, std::int64_t limit);
    void saveSample(const std::string& session, const MetricSample& sample);
    std::vector<MetricSample> samples(const std::string& session);
    std::vector<std::string> sampleURLs(const std::string& session, std::int64_t limit);
    std::vector<std::string> uncheckedExternal(const std::string& session, std::int64_t limit);
    void saveExternal(const std::string& session, const std::string& url, std::int64_t status,
                      const std::string& error);
    void flagBrokenExternal(const std::string& session);
    struct ExternalSummary {
        std::int64_t checked = 0;
        std::int64_t broken = 0;
        bool operator==(const ExternalSummary&) const = default;
    };
    ExternalSummary externalSummary(const std::string& session);

    struct MapRow {
        std::string url;
        std::optional<std::string> parent;
        std::string state;
        std::int64_t status = 0;
        double duration = 0;
        std::int64_t issues = 0;
        bool isResource = false;
        // It answered as an HTML page (`CrawlFigures::isHTMLPage`).
        bool htmlPage = false;
        bool operator==(const MapRow&) const = default;
    };
    // One row per stored address of the session, in insertion order, resources included. A
    // finished crawl's rows are read from the narrow copy its link metrics stored; any other
    // crawl's from its page records.
    std::vector<MapRow> mapRows(const std::string& session);
    // The same rows handed to `visit` one at a time as views valid during the call (under the
    // store's lock), without copying them into a list.
    struct MapRowView {
        std::string_view url;
        std::optional<std::string_view> parent;
        std::string_view state;
        std::int64_t status = 0;
        double duration = 0;
        std::int64_t issues = 0;
        bool isResource = false;
        bool htmlPage = false;
    };
    void forEachMapRow(const std::string& session, const std::function<void(const MapRowView&)>& visit);
    // The crawl's issues (`CrawlFigures::isIssue`: critical and warning findings, no notices) and
    // its HTML pages so far (`CrawlFigures::isHTMLPage`), for a run that carries on counting them.
    std::int64_t issueCount(const std::string& session);
    std::int64_t htmlPageCount(const std::string& session);

    // ---- Summary, link, issue and graph queries ----

    CrawlSummary summary(const std::string& session);

    static const std::vector<std::string>& linkFindings();
    std::vector<PageLink> links(const std::string& session, const std::string& url, bool incoming);
    // The other pages that reference a file (link to it, or load it as an image, a script or a
    // style sheet), each once, by address: at most `limit` of them, and how many there are, the
    // count the files tab shows as the file's inbound. `Uses::images` keeps only the pages that
    // show it as an image, the pages the image audit counts.
    struct ReferringPages {
        std::vector<std::string> urls;
        std::int64_t total = 0;
        bool operator==(const ReferringPages&) const = default;
    };
    enum class Uses { anyReference, images };
    ReferringPages referringPages(const std::string& session, const std::string& url, std::int64_t limit,
                                  Uses uses = Uses::anyReference);
    struct DuplicateGroup {
        std::string value;
        std::int64_t count = 0;
        std::vector<std::string> urls;
        bool operator==(const DuplicateGroup&) const = default;
    };
    struct DuplicateGroups {
        std::vector<DuplicateGroup> groups;
        std::int64_t total = 0;
    };
    DuplicateGroups duplicateGroups(const std::string& session, const std::string& type, std::int64_t limit,
                                    std::int64_t examples);
    struct SharedValue {
        std::string value;
        std::vector<std::string> urls;
        std::int64_t total = 0;
    };
    SharedValue pagesSharing(const std::string& session, const std::string& url, const std::string& type,
                             std::int64_t limit);
    struct LinkInstances {
        std::vector<LinkInstance> rows;
        std::int64_t total = 0;
        std::int64_t targets = 0;
        // By target: the distinct pages with the finding that link to it, all of them even where
        // `rows` stop at the limit (one page's links to a target's #parts can fill it alone).
        // Filled by `linkInstancesByTarget` for the targets whose rows it reads.
        std::map<std::string, std::int64_t> linkingPages;
        bool operator==(const LinkInstances&) const = default;
    };
    LinkInstances linkInstances(const std::string& session, const std::string& type,
                                const std::optional<std::string>& source, std::int64_t limit, std::int64_t offset);
    LinkInstances linkInstancesByTarget(const std::string& session, const std::string& type,
                                        std::optional<std::int64_t> limit);
    struct Finding {
        std::string url;
        std::string evidence;
        bool operator==(const Finding&) const = default;
    };
    std::vector<Finding> findings(const std::string& session, const std::string& type,
                                  std::optional<std::int64_t> limit);
    // The addresses of the pages with a critical finding, for lookups by address.
    std::unordered_set<std::string> criticalURLs(const std::string& session);
    // The addresses of pages with a finding of one type, in no order (what a map lights, read
    // without the evidence and the sort a listing needs), with the newest page save they hold
    // (`SavedPage::sequence`; 0 inside a `ReadSnapshot`, whose state is older than the writer's).
    struct FindingPages {
        std::vector<std::string> urls;
        std::uint64_t through = 0;
        bool operator==(const FindingPages&) const = default;
    };
    // Every page with the finding.
    FindingPages findingURLs(const std::string& session, const std::string& type);
    // The findings of one type on the pages saved after save `after`, in no order: what a reader
    // who holds the pages up to `after` lacks, read by page instead of every finding of the type.
    // None inside a `ReadSnapshot`, or when the store no longer knows every page saved since; a
    // finding written without a page save (`insertIssue`, the closing rules) is not among them.
    struct FindingsSince {
        std::vector<SEOIssue> rows;
        std::uint64_t through = 0;
    };
    std::optional<FindingsSince> findingsSince(const std::string& session, const std::string& type,
                                               std::uint64_t after);
    std::vector<LinkRow> linkRows(const std::string& session, const std::string& url, bool incoming,
                                  const std::string& kind, std::int64_t limit);
    std::vector<IssueGroup> issueGroups(const std::string& session);
    // One window of findings in the order they are listed: at most `issuesPerWindow` of them,
    // from `offset` on.
    static constexpr std::int64_t issuesPerWindow = 500;
    std::vector<SEOIssue> issues(const std::string& session, const std::optional<std::string>& url,
                                 const std::optional<std::string>& type, std::int64_t offset);
    // The issue of `type` on the lexically smallest address: the report's sample of the type.
    std::optional<SEOIssue> sampleIssue(const std::string& session, const std::string& type);
    GraphSnapshot graph(const std::string& session);
    GraphSnapshot neighborhood(const std::string& session, const std::string& url, bool includeResources,
                               std::int64_t limit);

    // ---- Site-wide rules and link metrics ----

    // The site-wide findings of a finished crawl, then the link metrics.
    void finalize(const std::string& session, const std::string& seed);
    void sitemapChecks(const std::string& session);
    void robotsChecks(const std::string& session);
    void computeMetrics(const std::string& session);
    // Keeps the content facts of every finished crawl whose figures are stored but whose facts
    // are not (files written before crawls kept them); part of `recover`, one crawl per commit.
    void storeMissingContentFacts();
    struct PageMetric {
        double linkScore = 0;
        std::int64_t weight = 0;
        std::int64_t requests = 0;
        bool operator==(const PageMetric&) const = default;
    };
    std::optional<PageMetric> pageMetric(const std::string& session, const std::string& url);

    // ---- Page listing ----

    std::int64_t pageCount(const std::string& session, const PageQuery& query);
    // At most 500 records per call.
    std::vector<PageRecord> pages(const std::string& session, const PageQuery& query);
    // The first `count` records of `query`'s order (its window aside), however many, read by one
    // statement and so of one moment of the crawl: a list that a running crawl moves under it is
    // read again through its end, and lists no page twice and leaves none out.
    std::vector<PageRecord> leadingPages(const std::string& session, const PageQuery& query, std::int64_t count);
    // A listed page as its place in the order tells it apart from the same page read before: the
    // values a running crawl changes under it (its fetch; the counts it may be sorted by) beside
    // its row, without the record, its counts and its parent that a listed page reads.
    struct ListedPlace {
        std::int64_t row = 0;
        std::string url;
        std::string state;
        int status = 0;
        // The value the order sorts by, as text.
        std::string sortValue;
        bool operator==(const ListedPlace&) const = default;
    };
    // The places of the first `count` pages of `query`'s order (its window aside), in that order, by
    // one statement; none for a crawl whose figures are stored, whose rows no longer move.
    std::optional<std::vector<ListedPlace>> leadingPlaces(const std::string& session, const PageQuery& query,
                                                          std::int64_t count);
    // The listed pages of a running crawl's rows named (`ListedPlace::row`), in `query`'s order.
    std::vector<PageRecord> pagesInRows(const std::string& session, const PageQuery& query,
                                        const std::vector<std::int64_t>& rows);
    std::optional<PageRecord> page(const std::string& session, const std::string& url);

    // ---- Exports ----

    // Writes the pages CSV ("pages", "urls"), the HTML audit ("html") or the issues CSV (any other
    // kind) to `path` through a temporary file renamed into place: a failure or a stop leaves an
    // older file as it was and no partial file behind. The export reads one state of the crawl, in
    // one read transaction on a read-only connection of its own, so a running crawl's saves wait
    // for one window of 500 rows at most, never for the whole file. A stop requested through
    // `stop` ends it with Cancelled at the next window.
    void exportTo(const std::string& session, const std::string& kind, const std::filesystem::path& path,
                  const ExportOptions& options, std::stop_token stop = {});
    // The same, handing the file's bytes to `sink` as they are made; what `sink` throws ends the
    // export and passes through.
    void exportTo(const std::string& session, const std::string& kind,
                  const std::function<void(std::string_view)>& sink, const ExportOptions& options,
                  std::stop_token stop = {});
    std::string exportPreview(const std::string& session, const std::string& kind, const ExportOptions& options,
                              std::int64_t lines);
    std::int64_t exportRowCount(const std::string& session, const std::string& kind, const ExportOptions& options);

    // ---- Content-strategy inputs ----

    // The statements that read a crawl's content-strategy inputs, in the order they are listed.
    // Each takes the crawl's id as its first parameter (the earlier crawl's for `previousPages`);
    // `navigationTargets` takes its threshold after that, as an integer. None asks for an order.
    enum class StrategyQuery {
        sitemapDates,      // url, greatest non-empty lastmod
        linkScores,        // url, link_score
        pages,             // url, data, address id of the successful HTML pages
        navigationTargets, // target linked from more than a fifth of the threshold's distinct pages
        hubLinks,          // source, target of links from taxonomy addresses
        previousPages,     // url, data, address id of the successful pages
        leadLinks,         // source, target address ids of the links between different addresses
    };
    struct StrategyStatement {
        // Ends in the WHERE clause, so a reader may add conditions (a range of address ids) before
        // `rest`.
        std::string select;
        std::string rest;
        std::string text() const { return select + rest; }
    };
    static const StrategyStatement& strategyStatement(StrategyQuery query);

    // ---- Maintenance and projects ----

    // Each saved crawl's HTML pages (`CrawlFigures::isHTMLPage`), by crawl id.
    std::map<std::string, std::int64_t> htmlPageCounts();
    void deleteSession(const std::string& id);
    void compact();
    // For when a crawl's writes are over: copies the whole write-ahead log into the database file,
    // truncates the log to nothing and hands back the memory the connection's page cache holds.
    // A reader that keeps the log from starting over is waited for up to the busy timeout; after
    // that the log stays as long as it is.
    void checkpoint();
    // ---- Stored speed checks (the speed_checks table, made on first use by each of these) ----

    // Stores the result with its filmstrip under the project key; a result with the same id is
    // replaced whole. A result that cannot be written as JSON throws json::EncodingError and
    // writes nothing.
    void saveSpeed(const SpeedResult& result, const std::string& project);
    // The project's newest results (at most max(limit, 1)), without their filmstrips. Rows that do
    // not decode are left out.
    std::vector<SpeedResult> speedResults(const std::string& project, std::int64_t limit);
    // The filmstrip of one stored result; empty for an unknown id or frames that do not decode.
    std::vector<SpeedFrame> speedFrames(const std::string& id);
    void deleteSpeed(const std::string& project);
    std::map<std::string, ProjectInfo> projects();
    void saveProject(const ProjectInfo& info);
    void deleteProject(const std::string& key);

    // ---- Sitemap tables ----

    // Stores (or replaces) the outcome of reading one sitemap; a replaced row moves to the end of
    // the reading order.
    void saveSitemapFile(const std::string& session, const SitemapFile& file);
    // Stores the (location, lastmod) entries of one URL-set sitemap in one transaction: all or
    // none. A location listed twice keeps its first lastmod.
    void saveSitemapEntries(const std::string& session, const std::string& sitemap,
                            const std::vector<std::pair<std::string, std::string>>& entries);
    // The same, with the listed pages offered to the frontier (as `discover` with the sitemap
    // flag) in the same transaction. Answers, in the order of `pages`, which became new rows.
    std::vector<bool> saveSitemapEntries(const std::string& session, const std::string& sitemap,
                                         const std::vector<std::pair<std::string, std::string>>& entries,
                                         const std::vector<FrontierOffer>& pages);
    // The session's sitemap files in the order they were last saved.
    std::vector<SitemapFile> sitemapFiles(const std::string& session);

private:
    // The lock of one store operation. Statements of ordinary operations (claims, request marks,
    // reads, issue and activity lines) run inside the open transaction of pages waiting for a
    // shared commit (the same connection sees those writes), and their writes are committed with
    // them (`commitWrite`). An operation that opens a transaction of its own, runs long, or whose
    // result is announced as saved the moment it returns (sessions, projects) commits the waiting
    // pages first (`Pending::commitFirst`) and then commits on its own.
    enum class Pending { join, commitFirst };
    // Prepares the statement `prepare` makes under the store's lock and hands it to `read`, which
    // steps it: on this thread's snapshot outside the lock, so that a crawl's saves wait only while
    // it is prepared; otherwise under it, the store's own connection being every caller's.
    void readBeside(const std::function<sqlite::Statement()>& prepare,
                    const std::function<void(sqlite::Statement&)>& read);
    class Operation {
    public:
        explicit Operation(CrawlStore& store, Pending pending = Pending::join);
        ~Operation();
        Operation(const Operation&) = delete;
        Operation& operator=(const Operation&) = delete;

        bool outermost() const { return outermost_; }
        // Runs `work` with the lock let go when this thread reads the store's snapshot and this is
        // its outermost operation: the snapshot's connection is the thread's own, so stepping its
        // statements needs no lock, and a crawl's saves need not wait for a long read. Otherwise
        // `work` runs under the lock. The store's caches are not for `work` to touch.
        template <typename Work> decltype(auto) unlockedOnSnapshot(Work&& work)
        {
            if (!outermost_ || snapshotStore_ != &store_) return std::forward<Work>(work)();
            const Released released(*this);
            return std::forward<Work>(work)();
        }
        // Waits until `deadline` for `done` with the lock released (as the outermost operation of
        // this thread); answers `done()`.
        template <typename Condition>
        bool waitUntil(std::condition_variable_any& signal, std::chrono::steady_clock::time_point deadline,
                       Condition done)
        {
            --store_.depth_;
            const bool result = signal.wait_until(lock_, deadline, done);
            ++store_.depth_;
            return result;
        }

    private:
        // Lets the operation's lock go while it exists, taking it back at its end.
        class Released {
        public:
            explicit Released(Operation& operation) : operation_(operation)
            {
                --operation_.store_.depth_;
                operation_.lock_.unlock();
            }
            ~Released()
            {
                operation_.lock_.lock();
                ++operation_.store_.depth_;
            }
            Released(const Released&) = delete;
            Released& operator=(const Released&) = delete;

        private:
            Operation& operation_;
        };

        CrawlStore& store_;
        std::unique_lock<std::recursive_mutex> lock_;
        bool outermost_ = false;
    };

    sqlite::Connection& connection();
    void startCheckpointer(const std::string& path);
    // Runs the writes of `operation`. While a batch of pages is open they join it, and the call
    // returns once its commit has succeeded (the commit's failure is thrown); otherwise each
    // statement commits by itself, as does a write inside a transaction of the store's own.
    void commitWrite(Operation& operation, const std::function<void()>& write);
    // Commits the open batch now when the write just made into it should not wait for others.
    void commitWhenDue(Operation& operation);
    // Steps `statement` to its end or until `visit` answers false, committing what it writes as
    // `commitWrite` does.
    void stepRows(Operation& operation, sqlite::Statement& statement,
                  const std::function<bool(const std::vector<std::string>&)>& visit);
    // The end of a write into `batch`: commits the batch when it is due (at once inside another
    // operation), waits for its commit with the lock released and throws its failure. `failure`,
    // the write's own, is thrown instead once the batch is settled.
    void awaitCommit(Operation& operation, const std::shared_ptr<sqlite::GroupCommitBatch>& batch,
                     std::exception_ptr failure);

    // ---- Keys ----
    // The crawl's integer key; 0 when the crawl has no row anywhere (a query for it finds nothing).
    std::int64_t crawlKey(const std::string& session);
    // The same, created when the crawl has none.
    std::int64_t newCrawlKey(const std::string& session);
    // The ids of `urls` in `crawl`, each created when missing, with their frontier depths, in the
    // order of `urls`.
    std::vector<AddressBook::Entry> addresses(std::int64_t crawl, const std::vector<std::string_view>& urls);
    std::int64_t addressId(std::int64_t crawl, const std::string& url);
    // The id of `url` in `crawl`, without creating it.
    std::optional<std::int64_t> knownAddress(std::int64_t crawl, const std::string& url);
    // After writes the store did not make itself (statements run through the primitives), or a
    // crawl's deletion: what the writer remembered may no longer hold.
    void forgetAddresses();
    // The first column of `sql`, which binds the crawl's key as its one argument, as an integer.
    std::int64_t crawlNumber(const std::string& sql, const std::string& session);
    // The summary from the crawl's page rows and findings as they are, not a kept one.
    CrawlSummary liveSummary(const std::string& session);

    // Runs `write` inside the savepoint `name`: kept whole or undone whole. An undone write takes
    // with it what the writer remembered of the rows it added (address ids, crawl keys): the ids
    // are given again to the next rows, which would otherwise be taken for the undone ones.
    void writeWhole(const std::string& name, const std::function<void()>& write);
    // Answers the page's address id.
    std::int64_t writePage(std::int64_t crawl, const std::string& session, const PageRecord& page,
                           const std::string& data, const std::vector<PageLink>& links,
                           const std::vector<SEOIssue>& issues, const std::vector<FrontierOffer>& offers,
                           std::vector<OfferOutcome>& outcomes);
    void writeIssue(std::int64_t crawl, std::int64_t page, const SEOIssue& issue);
    void writeLog(std::int64_t crawl, const std::string& message);
    void flagBrokenExternalRows(const std::string& session);
    // The table to find the crawl's links by target in (columns crawl, kind, target, source): a
    // finished crawl's sorted copy, else the links themselves, read whole. The copy holds each
    // (source, target, kind) once; the links may hold it under several anchors.
    std::string linksByTarget(const std::string& session);
    // The crawl's links by target are stored and current.
    bool targetsStored(std::int64_t crawl);
    // Writes the crawl's links by target, unless they are stored and current; `gathered` may bring
    // them already read (see LinkTargetSets).
    void storeLinkTargets(std::int64_t crawl, std::optional<LinkTargetSets> gathered = std::nullopt);
    // The links (alias l) into one target: a FROM clause and the WHERE condition that binds the
    // crawl's key and the target's id, then the kind when `ofKind`.
    struct LinksInto {
        std::string from;
        std::string where;
    };
    LinksInto linksInto(std::int64_t crawl, bool ofKind);
    // Adds the address to the frontier or lowers its depth (see `discover`); true when added.
    bool insertFrontierRow(std::int64_t crawl, const std::string& url, std::int64_t depth, bool inSitemap,
                           const std::string& parent, const std::string& source);
    void writeOffers(std::int64_t crawl, const std::string& session, const std::vector<FrontierOffer>& offers,
                     std::vector<OfferOutcome>& outcomes);

    void repairRedirectsAndStructuredData();
    void repairGooglebotDirectives();
    // Sites on one host but another port were once one project, under the host's key: their
    // project record and speed checks move to the site's own key (see CrawlStoreProjects.cpp).
    void keySitesByPort();
    // `ruleLinks` gives the links the cross-page rules start from, once, when needed.
    void crossPageChecks(const std::string& session,
                         const std::function<std::vector<std::array<std::string, 5>>()>& ruleLinks);
    void nearDuplicatesAndThinContent(const std::string& session, ContentFacts facts);
    // Replaces the crawl's content facts; they count once `markContentFacts` has run after the
    // crawl's figures were stored.
    void storeContentFacts(std::int64_t crawl, const std::vector<ContentFact>& facts);
    void markContentFacts(std::int64_t crawl);
    // `links` names the table of link rows to start from (the links, or a copy of some of them);
    // without a crawl, every crawl's.
    void canonicalToNoindex(const std::optional<std::int64_t>& crawl, const std::string& links = "link_rows");

    struct Predicate {
        std::string condition;
        std::vector<std::string> arguments;
    };
    // The listing's WHERE clause over the page row `p`, its record `r` and metrics `m`.
    static Predicate predicate(const PageQuery& query, InboundLinks inbound);
    // The same clause over the stored figures of the finished crawl `crawl` as `p`.
    static Predicate storedPredicate(const PageQuery& query, InboundLinks inbound, std::int64_t crawl);
    // How the crawl's statements count inbound links: by target once the crawl has them so, else
    // from the counts the store keeps (read first when not kept), or grouped on a snapshot's
    // connection.
    InboundLinks inboundLinks(const std::string& session);
    // The session's per-page link counts and scores were stored by the link metrics and no page
    // has been written since.
    bool figuresStored(const std::string& session);
    // Stores the lists of the session's internal link findings (inside the link metrics'
    // transaction), and whether they are stored and current.
    void storeLinkFindings(const std::string& session);
    bool linkFindingsStored(const std::string& session);
    // Findings of `type` change which links the stored lists hold.
    static bool shapesLinkFindings(const std::string& type);
    // A finding by its page and type.
    using FindingKey = std::pair<std::string, std::string>;
    // Keeps a finished crawl's stored finding counts and issue order right after `findings` were
    // written or removed.
    void refreshFindingFigures(const std::string& session, std::vector<FindingKey> findings);
    // Writes the link metrics and the stored figures of `graph`, the session's pages and links as
    // read before its findings are counted, with what was read `ahead`. Its callers hold the
    // store's lock.
    void storeMetrics(const std::string& session, const LinkGraph& graph, const FinishingReads& ahead = {});
    // The narrow copy of the session's map rows, written with its stored figures and valid as
    // long as they are, with the finding counts of `counts` (as `storesql::mapRowsOf` reads
    // them); a finding's page count kept right after the end.
    void storeMapRows(const std::string& crawl, const std::string& counts);
    void refreshMapIssues(const std::string& crawl, const std::string& page);
    static PageRecord listedPage(const std::vector<std::string>& row);
    // The statement that counts the pages of `query` (SQL and arguments).
    Predicate countStatement(const std::string& session, const PageQuery& query);
    // The window of `query` when it is one of a finished crawl's stored figures in address order,
    // whose walk counts every matching page on its way (none for any other window).
    std::optional<std::vector<PageRecord>> countedWindow(const std::string& session, const PageQuery& query);
    // What the last such walk found of its total: a screen reads a window, then its total, and
    // the count's own statement would walk the same rows again. The pages up to the window's end,
    // and the statement that counts those after it (none when the window held the last); only for
    // a count of the same statement as the very next operation, on the same connection, over
    // unchanged data. A further window that nobody counts costs no count.
    struct CountedTotal {
        std::string statement;
        std::int64_t before = 0;
        Predicate after;
        std::uint64_t operation = 0;
        const sqlite::Connection* connection = nullptr;
        std::pair<std::int64_t, std::int64_t> stamp;
    };
    std::optional<CountedTotal> countedTotal_;
    void rememberTotal(sqlite::Connection& db, const std::string& session, const PageQuery& query,
                       std::int64_t before, Predicate after);
    std::vector<GraphNode> graphNodes(const std::string& session, const std::optional<std::vector<std::string>>& urls,
                                      std::int64_t limit);
    // Streams one export as chunks to `sink`, which answers whether to go on. Takes the store's
    // lock per window of rows, not for the whole export: its callers decide what it reads.
    void writeExport(const std::string& session, const std::string& kind, const ExportOptions& options,
                     const std::function<bool(const std::string&)>& sink, const std::stop_token& stop = {});
    // The failing targets of the link findings one issues CSV has met, by type (none for a type
    // that is no link finding).
    using FailingTargetsRead = std::map<std::string, std::optional<evidencetargets::FailingTargets>>;
    // The Issues CSV's cells of one finding, on the page with the address id `page`, with a link
    // finding's shortened evidence written out (see evidencetargets::spelledOut): the failing
    // targets of its type are read once into `read`, with every source's links to them for a
    // `whole` file, else the finding's own links are read for it.
    void spellOutLinkEvidence(const std::string& session, std::vector<std::string>& cells, std::int64_t page,
                              FailingTargetsRead& read, bool whole);
    // The failing targets of the link finding `type` (none for another type), with every source's
    // links to them when `everySource`: read in one pass over the links into them, stepped outside
    // the store's lock on a snapshot.
    std::optional<evidencetargets::FailingTargets> failingTargets(const std::string& session, const std::string& type,
                                                                  bool everySource);
    // The links of the page with the address id `source` of the kind that the link finding `type`
    // follows, counted per target.
    std::vector<evidencetargets::LinksTo> linksPerTarget(const std::string& session, const std::string& type,
                                                         std::int64_t source);
    // While it exists, every store call of the thread that made it reads one state of the crawl on
    // a read-only connection of its own; each call still takes the store's lock, which also
    // guards the store's caches (CrawlStoreSnapshot.cpp).
    class ReadSnapshot;

    std::recursive_mutex mutex_;
    // Crawl workers waiting to claim or save a page: a save that sees some defers its commit, since their pages are
    // likely to follow. Others waiting (an export, a screen's read) never join: the batch does not wait for them.
    std::atomic<int> contenders_{0};
    int depth_ = 0;
    // Outermost operations begun.
    std::uint64_t operations_ = 0;
    std::unique_ptr<sqlite::Connection> db_;
    // The store whose snapshot this thread reads through, and the snapshot's connection (read
    // under the lock).
    static thread_local const CrawlStore* snapshotStore_;
    static thread_local sqlite::Connection* snapshotConnection_;
    std::unique_ptr<sqlite::GroupCommit> group_;
    std::unique_ptr<sqlite::Checkpointer> checkpointer_;
    std::unordered_map<std::string, std::int64_t> crawlKeys_;
    AddressBook book_;
    LiveLinkCounts linkCounts_;
    LiveFetchCounts fetchCounts_;
    // The pages written so far by this store, in the order they were written (`SavedPage::sequence`).
    std::uint64_t pagesWritten_ = 0;
    RecentSaves recentSaves_;
    // Crawls the start-up repair found running or paused and could not mark interrupted (every
    // write failing, as on a full disk): no engine runs them, so they are read as interrupted
    // until a save of the crawl succeeds.
    std::unordered_set<std::string> leftRunning_;
    // `session` as it is read: interrupted when it is one of `leftRunning_`.
    CrawlSession asRead(CrawlSession session) const;
};

} // namespace talvix
