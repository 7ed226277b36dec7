#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace talvix::sqlite {
class Connection;
}

namespace talvix::storedfigures {

// A finished crawl's stored figures (`page_figures`) hold, beside the link and finding counts,
// every page value the page list sorts or filters by: the page row's columns and the facts of
// the record that its sorts and rules read. A list of a finished crawl then never reads a record
// nor counts links; only the pages of the window are read whole. The long texts and lists lie in
// `page_figure_texts` beside them, so the rows that walks and index builds read stay narrow.

// Writes the stored figures of the rows of `source` (alias x, with the columns crawl, address,
// url, inbound, outbound, score, html, status, issues, flagged, words) that `where` (over x)
// selects; the other figures are read from the crawl's page rows, records and link metrics,
// which must be current.
// With `Facts::gathered`, the record facts that `gatherFacts` read ahead are used when they hold
// every row written; they are read afresh otherwise.
enum class Facts { read, gathered };
void fill(sqlite::Connection& db, const std::string& source, const std::string& where, Facts ahead = Facts::read);

// Reads the record facts of every page of `crawl` ahead of `fill`, into a scratch table of `db`.
// They come from the page rows and records alone, which the finishing rules never change: a
// finishing crawl reads them while the links are still being gathered beside it.
void gatherFacts(sqlite::Connection& db, std::int64_t crawl);
// The statement `gatherFacts` reads the facts with (the crawl's key its one argument), and the
// same gathering from rows it gave that were kept elsewhere (`rows`, in its column order).
std::string factsSelect();
void gatherFactsFrom(sqlite::Connection& db, const std::string& rows);
// The scratch table `gatherFacts` fills: a page's address and a column per stored fact, named as
// in `page_figures` (the weight aside).
const std::string& gatheredFacts();

// `sql`, a condition or an order of the page list over the page row `p`, its record `r` and its
// link metrics `m`, rewritten over the stored figures of the finished crawl `crawl` as `p`.
// Anything without a stored form is left as it is (the caller still joins what it reads).
std::string over(std::string sql, std::int64_t crawl);

// `sql` (as for `over`) reads something of the page besides the page row's columns that the
// narrow listing index holds.
bool reads(const std::string& sql);

// Every column of the figures that `condition` (over them, as `over` makes it) reads lies in one
// of their indexes, so a count of it walks that narrow index instead of the rows.
bool indexCounts(const std::string& condition);

// Removes the stored figures of `crawl` with their texts.
void forget(sqlite::Connection& db, std::int64_t crawl);

// The join of the figures' long texts and lists (`page_figure_texts`, alias tx, keyed by the
// crawl and place of their row) when `sql`, as `over` makes it, reads any of them; empty otherwise.
std::string textJoin(const std::string& sql);

// A walk of the figures' texts alone for a test (as `over` makes it, without the crawl's) that
// reads them and nothing of the rows: half the pages, and no look-up of a text for every row.
// `range` selects the crawl's texts, `key` orders them as the rows, `place` is the row's place and
// `first` the key of the place 0.
struct TextsWalk {
    std::string table;
    std::string range;
    std::string key;
    std::string place;
    std::string first;
};
std::optional<TextsWalk> textsWalk(const std::string& test, std::int64_t crawl);

// A walk of the figures' rows themselves, in the order of their key (crawl, place): what a test
// that no index answers reads anyway. SQLite would otherwise take the place index, which holds
// the same key, and look up every row it passes.
std::string rowWalk();

// How a window ordered by the stored `key` (a column of `p`, as `over` makes it) in the given
// direction walks the stored figures: "INDEXED BY" the key's index for that direction (the place
// index for address order, walked backwards for the reverse).
std::string walk(const std::string& key, bool ascending);

// Stored figures of a former form (before the facts, before the list of schema type names and
// the noindex fact, or with the long texts in their rows) are set aside before the schema is made (their table and indexes make way for
// the new ones), then made again in the new form for every crawl still marked current. Either
// step may be repeated after an interruption.
void setAsideFormer(sqlite::Connection& db);
void restoreFormer(sqlite::Connection& db);

// A file from before the figures carried the version of their definitions gains the stamp's
// column; its crawls' figures read 0, older than any definitions, and are made again.
void addDefinitionStamp(sqlite::Connection& db);

} // namespace talvix::storedfigures
