#include "TalvixCore/Store/CrawlStore/StoredFigures.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include "TalvixCore/Store/CrawlStore/PageFilterSQL.h"
#include "TalvixCore/Store/CrawlStore/SqliteConnection.h"
#include "TalvixCore/Store/CrawlStore/SqliteTransaction.h"
#include "TalvixCore/Store/CrawlStore/StoredAnchors.h"
#include "TalvixCore/Store/CrawlStore/StoreSQL.h"

namespace talvix::storedfigures {

namespace {

using Field = PageFilter::Field;

std::string field(Field which)
{
    return *fieldSQL(which, PageFigures::counted, InboundLinks::byTarget);
}

// A stored column and the value it holds, over the page row `p`, record `r` and metrics `m`: the
// same texts the page list's live statements use, so a live expression found in a statement is
// replaced by its column. The long texts and lists (`apart`) are kept in a table of their own
// beside the rows, so that a walk of the rows for a number or a yes/no fact reads half the pages.
struct Fact {
    std::string column;
    std::string value;
    bool apart = false;
};

const std::vector<Fact>& facts()
{
    static const std::vector<Fact> all = {
        {"depth", "p.depth"},
        {"state", "p.state"},
        {"duration", "p.duration"},
        {"indexable", "p.indexable"},
        {"sitemap", "p.sitemap"},
        {"title", "p.title"},
        {"description", "p.description", true},
        {"bytes", "COALESCE(json_extract(r.data,'$.bytes'),0)"},
        {"ttfb", "COALESCE(json_extract(r.data,'$.ttfb'),0)"},
        {"content_type", "COALESCE(json_extract(r.data,'$.contentType'),'')"},
        {"h1", field(Field::h1), true},
        {"canonicals", field(Field::canonical), true},
        {"weight", "COALESCE(m.weight,0)"},
        {"title_pixels", field(Field::titlePixels)},
        {"description_pixels", field(Field::descriptionPixels)},
        {"text_ratio", field(Field::textRatio)},
        {"images", field(Field::images)},
        {"schema_count", field(Field::schemaCount)},
        {"schema_list", schemaTypeListSQL(), true},
        {"custom", "json_extract(r.data,'$.extras.custom')", true},
        {"robots", "json_extract(r.data,'$.robots')", true},
        {"content_encoding", "COALESCE(json_extract(r.data,'$.extras.contentEncoding'),'')"},
        {"questions", "COALESCE(json_extract(r.data,'$.extras.questionHeadings'),0)"},
        {"rendered", "COALESCE(json_extract(r.data,'$.extras.rendered'),0)"},
        {"redirected", field(Field::redirected)},
        {"open_graph", field(Field::hasOpenGraph)},
        {"hreflang", field(Field::hasHreflang)},
        {"https", field(Field::httpsPage)},
        {"noindex", field(Field::noindex)},
    };
    return all;
}

// Live expressions and their stored forms, longest first: an expression that holds a shorter one
// is replaced whole before the shorter one could be.
const std::vector<std::pair<std::string, std::string>>& replacements()
{
    static const auto all = [] {
        std::vector<std::pair<std::string, std::string>> pairs;
        for (const auto& fact : facts()) {
            if (fact.value.starts_with("p.") && !fact.apart) continue; // the same name in both tables
            pairs.emplace_back(fact.value, (fact.apart ? "tx." : "p.") + fact.column);
        }
        pairs.emplace_back(storesql::htmlTest("r"), "p.html=1");
        // A type rule is then a text search of one short column instead of a walk of a JSON list.
        pairs.emplace_back(schemaTypeSQL(""), storedSchemaTypeSQL("tx.schema_list"));
        // A page's stored issues are its critical and warning findings, the count its index sorts.
        pairs.emplace_back("EXISTS(SELECT 1 FROM issue_rows i WHERE i.crawl=p.crawl AND i.page=p.address AND "
                           "i.severity!='info')",
                           "p.issues>0");
        pairs.emplace_back(field(Field::issues), "p.issues");
        pairs.emplace_back(field(Field::words), "p.words");
        pairs.emplace_back(field(Field::anchorIn), storedanchors::column());
        pairs.emplace_back(*fieldSQL(Field::anchorIn, PageFigures::counted, InboundLinks::grouped),
                           storedanchors::column());
        pairs.emplace_back(inboundSQL(InboundLinks::byTarget), "p.inbound");
        pairs.emplace_back(inboundSQL(InboundLinks::grouped), "p.inbound");
        pairs.emplace_back(inboundSQL(InboundLinks::counted), "p.inbound");
        pairs.emplace_back(outboundSQL(InboundLinks::byTarget), "p.outbound");
        pairs.emplace_back(outboundSQL(InboundLinks::counted), "p.outbound");
        pairs.emplace_back(field(Field::linkScore), "MAX(p.score,0)");
        pairs.emplace_back("COALESCE(m.link_score,-1)", "p.score");
        pairs.emplace_back("COALESCE((SELECT m.weight FROM page_metric_rows m WHERE m.crawl=p.crawl AND "
                           "m.address=p.address),0)",
                           "p.weight");
        std::stable_sort(pairs.begin(), pairs.end(),
                         [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
        return pairs;
    }();
    return all;
}

const std::string former = "former_page_figures";

// The alias of the figures' texts in a rewritten statement.
const std::string textsAlias = "tx.";

// The first and last key of the texts of `crawl`: (crawl<<32)+place.
std::pair<std::int64_t, std::int64_t> textKeys(std::int64_t crawl)
{
    return {crawl << 32, (crawl << 32) + 0xFFFFFFFF};
}

// The facts' scratch table and the statement that fills it, over the page row `p` and record `r`.
// The weight is left out: it is the link metrics', which are written after the rules.
std::pair<std::string, std::string> factsTable()
{
    std::string columns = "address INTEGER PRIMARY KEY";
    std::string values = "p.address";
    for (const auto& fact : facts()) {
        if (fact.column == "weight") continue;
        columns += "," + fact.column;
        values += "," + fact.value;
    }
    return {"DROP TABLE IF EXISTS " + gatheredFacts() + ";CREATE TEMP TABLE figure_facts(" + columns + ")",
            "INSERT OR REPLACE INTO " + gatheredFacts() + " SELECT " + values};
}

} // namespace

const std::string& gatheredFacts()
{
    static const std::string table = "temp.figure_facts";
    return table;
}

std::string factsSelect()
{
    const auto insert = factsTable().second;
    return insert.substr(insert.find("SELECT ")) +
           " FROM page_rows p LEFT JOIN page_records r ON r.address=p.address WHERE p.crawl=?";
}

void gatherFacts(sqlite::Connection& db, std::int64_t crawl)
{
    const auto [create, insert] = factsTable();
    db.execute(create);
    db.run(insert.substr(0, insert.find("SELECT ")) + factsSelect(), {std::to_string(crawl)});
}

void gatherFactsFrom(sqlite::Connection& db, const std::string& rows)
{
    const auto [create, insert] = factsTable();
    db.execute(create);
    db.run(insert.substr(0, insert.find("SELECT ")) + "SELECT * FROM " + rows + " ORDER BY rowid");
}

void fill(sqlite::Connection& db, const std::string& source, const std::string& where, Facts ahead)
{
    const auto incoming = db.rows("SELECT COUNT(*) FROM " + source + " x WHERE " + where);
    const std::string count = incoming.empty() ? "0" : incoming[0][0];
    // Facts gathered ahead serve only if they hold every row written now.
    const bool covered =
        ahead == Facts::gathered &&
        db.rows("SELECT COUNT(*) FROM " + source + " x JOIN temp.figure_facts f ON f.address=x.address WHERE " +
                where)[0][0] == count;
    if (!covered) {
        // The facts first, in the order the records lie in (a record is about 2 KB of JSON).
        // Sorted into address order with their records, the statement's sorter carried every
        // record; now it carries only the facts. The facts' columns have no type, so each value
        // is kept as computed.
        const auto [create, insert] = factsTable();
        db.execute(create);
        db.run(insert + " FROM " + source +
               " x JOIN page_rows p ON p.address=x.address LEFT JOIN page_records r ON r.address=x.address WHERE " +
               where);
    }
    const std::string place = "row_number() OVER (PARTITION BY x.crawl ORDER BY x.url)";
    std::string columns = "crawl,address,url,inbound,outbound,score,html,status,issues,flagged,words,place";
    std::string values = "x.crawl,x.address,x.url,x.inbound,x.outbound,x.score,x.html,x.status,x.issues,x.flagged,"
                         "x.words," + place;
    std::string textColumns = "key";
    std::string textValues = "(x.crawl<<32)+" + place;
    for (const auto& fact : facts()) {
        (fact.apart ? textColumns : columns) += "," + fact.column;
        (fact.apart ? textValues : values) += fact.column == "weight" ? "," + fact.value : ",f." + fact.column;
    }
    // The figures carry an index per sort key and direction: a row written into each of them
    // costs a write at a random place of every one. When the table holds fewer rows than are
    // written now (a first crawl, or one that replaces most of the figures), the indexes are
    // dropped and built again from the rows in one sorted pass each, which is cheaper and leaves
    // their pages full. In the same transaction: no reader sees them missing.
    const auto kept = db.rows("SELECT COUNT(*) FROM (SELECT 1 FROM page_figures LIMIT ?)", {count});
    const bool rebuild = count != "0" && !kept.empty() && kept[0][0] != count;
    std::vector<std::string> indexes;
    if (rebuild) {
        for (auto& row : db.rows("SELECT name,sql FROM sqlite_schema WHERE type='index' AND tbl_name='page_figures' "
                                 "AND sql IS NOT NULL")) {
            db.run("DROP INDEX \"" + row[0] + "\"");
            indexes.push_back(std::move(row[1]));
        }
    }
    // In address order, so the rows and the address-ordered index are appended.
    db.run("INSERT OR REPLACE INTO page_figures(" + columns + ") SELECT " + values + " FROM " + source +
           " x JOIN temp.figure_facts f ON f.address=x.address LEFT JOIN page_metric_rows m ON m.crawl=x.crawl AND "
           "m.address=x.address WHERE " + where + " ORDER BY x.crawl,x.url");
    db.run("INSERT OR REPLACE INTO page_figure_texts(" + textColumns + ") SELECT " + textValues + " FROM " + source +
           " x JOIN temp.figure_facts f ON f.address=x.address WHERE " + where + " ORDER BY x.crawl,x.url");
    for (const auto& index : indexes)
        db.run(index);
    db.execute("DROP TABLE temp.figure_facts");
}

namespace {

bool wordCharacter(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// Whole expressions only: a column name is not replaced inside a longer one (p.description in
// p.description_pixels).
void replaceAll(std::string& sql, const std::string& live, const std::string& stored)
{
    for (auto at = sql.find(live); at != std::string::npos;) {
        const auto end = at + live.size();
        if (end < sql.size() && wordCharacter(live.back()) && wordCharacter(sql[end])) {
            at = sql.find(live, end);
            continue;
        }
        sql.replace(at, live.size(), stored);
        at = sql.find(live, at + stored.size());
    }
}

} // namespace

std::string over(std::string sql, std::int64_t crawl)
{
    for (const auto& [live, stored] : replacements())
        replaceAll(sql, live, stored);
    // A test for a finding of some type, asked of every page, becomes one read of the crawl's
    // findings of that type (an address id belongs to one crawl; the key is a number the store
    // holds).
    replaceAll(sql, "EXISTS(SELECT 1 FROM issue_rows i WHERE i.crawl=p.crawl AND i.page=p.address AND i.type",
               "p.address IN (SELECT i.page FROM issue_rows i WHERE i.crawl=" + std::to_string(crawl) + " AND i.type");
    return sql;
}

namespace {

// The columns of the figures (`p`) that `sql` names.
std::set<std::string, std::less<>> columnsRead(const std::string& sql)
{
    std::set<std::string, std::less<>> columns;
    const auto word = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    for (auto at = sql.find("p."); at != std::string::npos; at = sql.find("p.", at + 2)) {
        if (at > 0 && word(sql[at - 1])) continue;
        auto end = at + 2;
        while (end < sql.size() && word(sql[end]))
            ++end;
        columns.emplace(sql.substr(at + 2, end - at - 2));
    }
    return columns;
}

// The sort keys' indexes of the figures, by the column they order.
const std::vector<std::pair<std::string, std::string>>& sortIndexes()
{
    static const std::vector<std::pair<std::string, std::string>> indexes = {
        {"status", "figures_by_status"},   {"title", "figures_by_title"},     {"depth", "figures_by_depth"},
        {"duration", "figures_by_response"}, {"inbound", "figures_by_inbound"}, {"outbound", "figures_by_outbound"},
        {"issues", "figures_by_issues"},   {"bytes", "figures_by_size"},      {"ttfb", "figures_by_ttfb"},
        {"content_type", "figures_by_type"}, {"score", "figures_by_score"},   {"weight", "figures_by_weight"},
    };
    return indexes;
}

} // namespace

bool reads(const std::string& sql)
{
    if (sql.find("r.data") != std::string::npos || sql.find("m.") != std::string::npos ||
        sql.find("SELECT") != std::string::npos || sql.find("json_") != std::string::npos)
        return true;
    // A column of the page row outside the narrow listing index costs a read of the row for every
    // page the index walk passes; the stored figures hold it in the rows they walk.
    static const std::set<std::string, std::less<>> listed = {"crawl", "url", "status", "state", "title", "address"};
    const auto columns = columnsRead(sql);
    return std::any_of(columns.begin(), columns.end(), [](const auto& column) { return !listed.contains(column); });
}

bool indexCounts(const std::string& condition)
{
    if (condition.find("SELECT") != std::string::npos || condition.find("r.data") != std::string::npos ||
        condition.find("m.") != std::string::npos || condition.find(textsAlias) != std::string::npos)
        return false;
    // Each index entry holds the key (crawl, place) beside its own columns.
    static const auto indexed = [] {
        std::vector<std::set<std::string, std::less<>>> columns = {{"crawl", "place", "html", "status", "flagged"},
                                                                   {"crawl", "place", "address"}};
        for (const auto& [column, index] : sortIndexes())
            columns.push_back({"crawl", "place", column});
        return columns;
    }();
    const auto columns = columnsRead(condition);
    return std::any_of(indexed.begin(), indexed.end(), [&](const auto& index) {
        return std::all_of(columns.begin(), columns.end(), [&](const auto& column) { return index.contains(column); });
    });
}

std::string textJoin(const std::string& sql)
{
    // CROSS JOIN keeps the figures' walk outside: SQLite would otherwise be free to walk the texts
    // and look up every row in an order that no index of the window gives. Keyed by a number in
    // the rows' order, a walk in that order finds each text next to the one before instead of
    // searching the tree for it.
    return sql.find(textsAlias) == std::string::npos
               ? ""
               : " CROSS JOIN page_figure_texts tx ON tx.key=(p.crawl<<32)+p.place";
}

std::optional<TextsWalk> textsWalk(const std::string& test, std::int64_t crawl)
{
    if (test.find(textsAlias) == std::string::npos || !columnsRead(test).empty() ||
        test.find("r.data") != std::string::npos || test.find("m.") != std::string::npos)
        return std::nullopt;
    const auto [first, last] = textKeys(crawl);
    return TextsWalk{"page_figure_texts tx",
                     "tx.key BETWEEN " + std::to_string(first) + " AND " + std::to_string(last), "tx.key",
                     "tx.key-" + std::to_string(first), std::to_string(first)};
}

void forget(sqlite::Connection& db, std::int64_t crawl)
{
    const auto [first, last] = textKeys(crawl);
    db.run("DELETE FROM page_figures WHERE crawl=?", {std::to_string(crawl)});
    db.run("DELETE FROM page_figure_texts WHERE key BETWEEN CAST(? AS INTEGER) AND CAST(? AS INTEGER)",
           {std::to_string(first), std::to_string(last)});
}

std::string rowWalk()
{
    // SQLite names the primary key's index after the table's first constraint.
    return "INDEXED BY sqlite_autoindex_page_figures_1";
}

std::string walk(const std::string& key, bool ascending)
{
    for (const auto& [column, index] : sortIndexes())
        if ("p." + column == key) return "INDEXED BY " + index + (ascending ? "" : "_down");
    return "INDEXED BY figures_by_place";
}

void setAsideFormer(sqlite::Connection& db)
{
    if (!db.hasTable("page_figures")) return;
    // The latest column tells the current form, with the texts kept apart.
    bool latest = false;
    bool texts = false;
    for (const auto& row : db.rows("PRAGMA table_info(page_figures)")) {
        if (row.size() > 1 && row[1] == "noindex") latest = true;
        if (row.size() > 1 && row[1] == "description") texts = true;
    }
    if (latest && !texts) return;
    sqlite::Transaction transaction(db);
    if (db.hasTable(former)) db.run("DROP TABLE " + former);
    if (db.hasTable("page_figure_texts")) db.run("DELETE FROM page_figure_texts");
    // The former indexes keep their names when their table is renamed; the new ones take them.
    for (const auto& row : db.rows("SELECT name FROM sqlite_schema WHERE type='index' AND tbl_name='page_figures' AND "
                                   "sql IS NOT NULL"))
        db.run("DROP INDEX \"" + row[0] + "\"");
    db.run("ALTER TABLE page_figures RENAME TO " + former);
    transaction.commit();
}

void restoreFormer(sqlite::Connection& db)
{
    if (!db.hasTable(former)) return;
    sqlite::Transaction transaction(db);
    fill(db, former, "x.crawl IN (SELECT crawl FROM figure_sessions)", Facts::read);
    db.run("DROP TABLE " + former);
    transaction.commit();
}

void addDefinitionStamp(sqlite::Connection& db)
{
    for (const auto& row : db.rows("PRAGMA table_info(figure_sessions)"))
        if (row.size() > 1 && row[1] == "version") return;
    db.run("ALTER TABLE figure_sessions ADD COLUMN version INTEGER NOT NULL DEFAULT 0");
}

} // namespace talvix::storedfigures
