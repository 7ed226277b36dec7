#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <deque>
#include <future>

#include "TalvixCore/Foundation/Formatting/FindingCountText.h"
#include "TalvixCore/Foundation/Formatting/Formatters.h"
#include "TalvixCore/Store/CrawlStore/EvidenceTargets.h"
#include "TalvixCore/Store/CrawlStore/IssueOrder.h"
#include "TalvixCore/Store/CrawlStore/ReadSnapshot.h"
#include "TalvixCore/Store/CrawlStore/SqliteConnection.h"
#include "TalvixCore/Store/CrawlStore/SqliteStatement.h"
#include "TalvixCore/Store/CrawlStore/StoreSQL.h"
#include "TalvixCore/Store/CrawlStore/StoreText.h"
#include "TalvixCore/Foundation/Support/Csv.h"
#include "TalvixCore/Foundation/Support/DateStyle.h"
#include "TalvixCore/Foundation/Support/Cancellation.h"
#include "TalvixCore/Foundation/Support/TalvixError.h"

namespace talvix {

namespace {

constexpr std::int64_t exportWindow = 500;
// Windows of a whole pages file being turned into text at once.
constexpr std::size_t windowsInFlight = 6;

std::string rounded(double value)
{
    return std::to_string(std::llround(value));
}

std::string escapeHTML(const std::string& text)
{
    std::string result;
    result.reserve(text.size());
    for (const char character : text) {
        switch (character) {
        case '&':
            result += "&amp;";
            break;
        case '<':
            result += "&lt;";
            break;
        case '>':
            result += "&gt;";
            break;
        case '"':
            result += "&quot;";
            break;
        default:
            result += character;
        }
    }
    return result;
}

std::string trimmedSpacesAndTabs(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::string joined(const std::vector<std::string>& parts, const std::string& separator)
{
    std::string result;
    for (std::size_t index = 0; index < parts.size(); ++index) {
        if (index > 0) result += separator;
        result += parts[index];
    }
    return result;
}

std::string indexability(const PageRecord& page)
{
    if (page.state != "done") return page.state;
    const auto type = page.mediaType();
    if (type != "text/html" && type != "application/xhtml+xml") return "not HTML";
    if (page.potentiallyIndexable()) return "potentially indexable";
    if (page.noindex()) return "noindex";
    if (page.status >= 200 && page.status <= 299) return "canonicalised elsewhere";
    return "not 2xx";
}

std::vector<std::string> pageCells(const PageRecord& page, bool allColumns, const std::vector<std::string>& custom)
{
    std::vector<std::string> cells = {
        page.url,
        page.status > 0 ? std::to_string(page.status) : "",
        page.title,
        page.depth >= 0 ? std::to_string(page.depth) : "",
        page.responseTime > 0 ? rounded(page.responseTime * 1000) : "",
        std::to_string(page.inbound),
        std::to_string(page.issueCount),
    };
    if (allColumns) {
        std::vector<std::string> types;
        if (page.extras) types = page.extras->schemaTypes;
        cells.insert(cells.end(),
                     {page.mediaType(), indexability(page), joined(page.canonicals, " "),
                      page.ttfb ? rounded(*page.ttfb * 1000) : "", std::to_string(page.bytes),
                      std::to_string(page.outbound), page.inSitemap ? "yes" : "no", page.state,
                      page.linkScore ? rounded(*page.linkScore) : "", page.weight ? std::to_string(*page.weight) : "",
                      std::to_string(page.wordCount), joined(types, " ")});
    }
    for (const auto& name : custom) {
        std::string value;
        if (page.extras) {
            if (const auto found = page.extras->custom.find(name); found != page.extras->custom.end())
                value = found->second;
        }
        cells.push_back(value);
    }
    return cells;
}

PageQuery exportQuery(const ExportOptions& options)
{
    if (options.query) return *options.query;
    PageQuery query;
    if (options.rows == ExportOptions::Rows::pages) {
        // The crawl's HTML pages (`CrawlFigures::isHTMLPage`): a 404 or a redirect that answers
        // with an HTML body is no page of the site, and every other place leaves it out.
        query.resourceType = "HTML";
        query.statusClasses = {2};
    }
    if (options.rows == ExportOptions::Rows::files) query.resourceType = "files";
    return query;
}

std::string severityCondition(const ExportOptions& options)
{
    if (options.criticalOnly) return " AND k.severity='critical'";
    if (!options.includeNotices) return " AND k.severity!='info'";
    return "";
}

bool isPagesKind(const std::string& kind)
{
    return kind == "pages" || kind == "urls";
}

// Whether the cells of one finding (severity, check, category, URL, explanation, evidence, fix)
// are of a link finding whose evidence counts more targets than it names.
bool namesSomeTargets(const std::vector<std::string>& cells)
{
    if (cells.size() != 7 || !evidencetargets::countsMoreTargets(cells[5])) return false;
    const auto& types = CrawlStore::linkFindings();
    return std::find(types.begin(), types.end(), cells[1]) != types.end();
}

// What the crawl did with JavaScript, as its setup card says it.
std::string renderingSentence(const std::optional<CrawlSession>& session)
{
    if (session && session->partlyRendered())
        return "JavaScript was rendered for part of the crawl: rendering was switched as it ran.";
    return session && session->settings.renderJavaScript ? "JavaScript was rendered." : "JavaScript was not rendered.";
}

} // namespace

void CrawlStore::spellOutLinkEvidence(const std::string& session, std::vector<std::string>& cells, std::int64_t page,
                                      FailingTargetsRead& read, bool whole)
{
    if (!namesSomeTargets(cells)) return;
    auto failing = read.find(cells[1]);
    if (failing == read.end()) failing = read.emplace(cells[1], failingTargets(session, cells[1], whole)).first;
    if (!failing->second) return;
    auto links = failing->second->linksOf(page);
    if (!links) links = linksPerTarget(session, cells[1], page);
    if (auto text = evidencetargets::spelledOut(failing->second->among(*links))) cells[5] = std::move(*text);
}

void CrawlStore::writeExport(const std::string& session, const std::string& kind, const ExportOptions& options,
                             const std::function<bool(const std::string&)>& sink, const std::stop_token& stop)
{
    // On a snapshot each statement runs whole, stepped outside the store's lock; otherwise (a
    // preview under the caller's lock, an in-memory store) rows are read in windows, and a
    // preview that stops early reads only its first.
    const bool whole = ReadSnapshot::active(*this);
    if (kind == "html") {
        const auto figures = summary(session);
        const auto groups = issueGroups(session);
        const auto stored = this->session(session);
        std::string head =
            "<!doctype html><html lang=\"en\"><meta charset=\"utf-8\"><title>Kelmar audit</title><style>body{font:16px "
            "system-ui;max-width:960px;margin:60px auto;padding:24px;color:#182333}td,th{padding:12px;text-align:left;"
            "border-bottom:1px solid #ddd}table{width:100%}</style><h1>Kelmar \u00B7 Technical audit</h1><p>";
        head += stored ? escapeHTML(stored->seed) : "";
        // Dated and scored as the fix list and the report are, so the three files agree.
        if (stored) head += "</p><p>Crawled on " + escapeHTML(localdate::format(stored->started, {"en_GB", {}}, "yMMMMd"));
        if (options.health) head += "</p><p>Site health " + std::to_string(*options.health) + " of 100";
        head += "</p><p>" + std::to_string(figures.crawled) + " fetched \u00B7 " + std::to_string(figures.failed) +
                " failed \u00B7 " + std::to_string(figures.indexable) +
                " potentially indexable</p><p>Median server response: " + Studio::ms(figures.median, std::locale::classic()) +
                ". This is not browser load time. " + renderingSentence(stored) +
                " Search-engine indexing status is unknown.</p><table><tr><th>Issue</th><th>Severity</th><th>Affected "
                "URLs</th></tr>";
        sink(head);
        for (const auto& group : groups) {
            sink("<tr><td>" + escapeHTML(group.type) + "</td><td>" + (group.severity == "info" ? "notice" : group.severity) +
                 "</td><td>" +
                 (FindingCountText::hasFigure(group) ? std::to_string(group.count) : FindingCountText::siteWide) +
                 "</td></tr>");
        }
        sink("</table></html>");
        return;
    }
    if (isPagesKind(kind)) {
        std::vector<std::string> header = {"URL",     "Status", "Title", "Depth", "Server response ms",
                                           "Inlinks", "Issues"};
        if (options.allColumns) {
            header.insert(header.end(),
                          {"Content type", "Indexability", "Canonical", "TTFB ms", "Size bytes", "Outlinks",
                           "In sitemap", "State", "Link score", "Page weight bytes", "Word count", "Structured data"});
        }
        std::vector<std::string> custom;
        if (const auto stored = this->session(session)) {
            for (const auto& rule : stored->settings.customRules) {
                if (!trimmedSpacesAndTabs(rule.name).empty() && !rule.pattern.empty()) custom.push_back(rule.name);
            }
        }
        header.insert(header.end(), custom.begin(), custom.end());
        if (!sink(csv::line(header))) return;
        auto query = exportQuery(options);
        if (!whole) {
            query.offset = 0;
            query.limit = exportWindow;
            while (true) {
                throwIfStopped(stop);
                const auto window = pages(session, query);
                for (const auto& page : window) {
                    if (!sink(csv::line(pageCells(page, options.allColumns, custom)))) return;
                }
                if (static_cast<std::int64_t>(window.size()) < exportWindow) return;
                query.offset += exportWindow;
            }
        }
        // One statement for the whole file: windows found by a growing offset would walk every
        // row before each window again.
        auto statement = [&] {
            const Operation operation(*this);
            const auto [sql, arguments] = ReadSnapshot::listing(*this, session, query, false);
            return connection().prepare(sql, arguments);
        }();
        // Decoding each page's record and writing its line cost more than reading it: windows of
        // rows are turned into text on other threads while the next are read, and written in order.
        using Rows = std::vector<std::vector<std::string>>;
        const auto lines = [&options, &custom](const Rows& rows) {
            std::vector<std::string> text;
            text.reserve(rows.size());
            for (const auto& row : rows)
                text.push_back(csv::line(pageCells(listedPage(row), options.allColumns, custom)));
            return text;
        };
        std::deque<std::future<std::vector<std::string>>> pending;
        const auto writeOldest = [&] {
            throwIfStopped(stop);
            const auto text = pending.front().get();
            pending.pop_front();
            for (const auto& line : text) {
                if (!sink(line)) return false;
            }
            return true;
        };
        Rows window;
        while (true) {
            const bool more = statement.step();
            if (more) window.push_back(statement.row());
            if (window.size() == static_cast<std::size_t>(exportWindow) || (!more && !window.empty())) {
                throwIfStopped(stop);
                pending.push_back(std::async(std::launch::async, lines, std::move(window)));
                window = Rows();
                if (pending.size() >= windowsInFlight && !writeOldest()) return;
            }
            if (!more) break;
        }
        while (!pending.empty()) {
            if (!writeOldest()) return;
        }
        return;
    }
    if (!sink(csv::line({"Severity", "Check", "Category", "URL", "Explanation", "Evidence", "Fix"}))) return;
    // The findings go out by severity, then check, then address. Sorting every finding of a large
    // crawl at once carries all their texts through one sort; each check's findings are sorted
    // alone instead, and a preview sorts only the first few checks.
    const auto crawl = std::to_string(crawlKey(session));
    // Each finding's row ends in its page's address id, which its link evidence reads by.
    FailingTargetsRead failing;
    const auto line = [&](const sqlite::Statement& statement) {
        auto cells = statement.row();
        const auto page = storetext::wholeNumber(cells.back());
        cells.pop_back();
        spellOutLinkEvidence(session, cells, page, failing, whole);
        return csv::line(cells);
    };
    if (!whole && figuresStored(session)) {
        // A finished crawl keeps its findings in this order: a window is a walk of that key, where a
        // preview would otherwise sort the first check's findings, often most of the crawl's.
        const std::string ranks = options.criticalOnly ? "0" : options.includeNotices ? "0,1,2" : "0,1";
        const std::string ordered = "SELECT CASE i.severity WHEN 'info' THEN 'notice' ELSE i.severity END,i.type,"
                                    "i.category,a.url,i.explanation,i.evidence,i.fix,o.page FROM issue_order o CROSS "
                                    "JOIN issue_rows i ON i.crawl=o.crawl AND i.page=o.page AND i.type=" +
                                    issueorder::typeText("o") +
                                    " CROSS JOIN addresses a ON a.id=o.page WHERE o.crawl=? AND o.rank IN (" + ranks +
                                    ") ORDER BY o.rank,o.type_place,o.type,o.place,o.url LIMIT ? OFFSET ?";
        for (std::int64_t offset = 0;; offset += exportWindow) {
            throwIfStopped(stop);
            auto statement = [&] {
                const Operation operation(*this);
                return connection().prepare(ordered, {crawl, std::to_string(exportWindow), std::to_string(offset)});
            }();
            std::int64_t read = 0;
            for (; statement.step(); ++read) {
                if (!sink(line(statement))) return;
            }
            if (read < exportWindow) return;
        }
    }
    struct Group {
        int rank;
        std::string type;
        std::string severity;
        auto operator<=>(const Group&) const = default;
    };
    std::vector<Group> groups;
    {
        // The (check, severity) pairs from the crawl's sets of finding texts, a few dozen, each
        // tested with one step along the findings by set instead of a pass over every finding.
        const Operation operation(*this);
        for (const auto& row :
             connection().rows("SELECT DISTINCT k.type,k.severity FROM finding_kinds k WHERE EXISTS(SELECT 1 FROM "
                               "finding_rows r WHERE r.crawl=? AND r.kind=k.id)",
                               {crawl})) {
            const auto& type = row[0];
            const auto& severity = row[1];
            const bool kept = options.criticalOnly ? severity == "critical" : options.includeNotices || severity != "info";
            if (kept) groups.push_back({severity == "critical" ? 0 : severity == "warning" ? 1 : 2, type, severity});
        }
    }
    std::sort(groups.begin(), groups.end());
    const std::string select =
        "SELECT CASE k.severity WHEN 'info' THEN 'notice' ELSE k.severity END,k.type,k.category,a.url,k.explanation,"
        "r.evidence,k.fix,r.page FROM " +
        storesql::findingsOfSets() + " JOIN addresses a ON a.id=r.page WHERE k.type=? AND k.severity=? ORDER BY a.url";
    std::int64_t row = 0;
    for (const auto& group : groups) {
        for (std::int64_t offset = 0;; offset += exportWindow) {
            std::vector<std::string> arguments = {crawl, group.type, group.severity};
            if (!whole) arguments.insert(arguments.end(), {std::to_string(exportWindow), std::to_string(offset)});
            // The rows are stepped outside the lock: the statement belongs to this thread's
            // snapshot connection, or the caller holds the lock throughout.
            auto statement = [&] {
                const Operation operation(*this);
                return connection().prepare(whole ? select : select + " LIMIT ? OFFSET ?", arguments);
            }();
            std::int64_t read = 0;
            for (; statement.step(); ++row, ++read) {
                if (row % exportWindow == 0) throwIfStopped(stop);
                if (!sink(line(statement))) return;
            }
            if (whole || read < exportWindow) break;
        }
    }
}

std::string CrawlStore::exportPreview(const std::string& session, const std::string& kind, const ExportOptions& options,
                                      std::int64_t lines)
{
    const Operation operation(*this);
    std::string preview;
    std::int64_t chunks = 0;
    writeExport(session, kind, options, [&](const std::string& chunk) {
        preview += chunk;
        return ++chunks < lines;
    });
    return preview;
}

std::int64_t CrawlStore::exportRowCount(const std::string& session, const std::string& kind,
                                        const ExportOptions& options)
{
    if (kind == "issues")
        return crawlNumber("SELECT COUNT(*) FROM " + storesql::findingsOfSets() + " WHERE 1" + severityCondition(options),
                           session);
    return pageCount(session, exportQuery(options));
}

} // namespace talvix
