#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace talvix {

class CrawlStore;

// Large report scans split into parts that run at the same time, each on a read connection of
// its own to the store's database file. A report of a hundred thousand pages reads hundreds of
// megabytes of page records and millions of link rows; one connection cannot do that in the
// time a screen may wait.
//
// Use it inside `CrawlStore::serialized`: while the store's lock is held no write lands, so every
// part sees the same committed crawl as the store's own connection. Inside
// `CrawlStore::readOneState`, `pin` its readers as that state is taken instead. A store without
// a file (an in-memory database) runs the parts one after the other on its own connection.
class ParallelReads {
public:
    struct Part {
        Part(std::string sql, std::vector<std::string> arguments, std::optional<std::int64_t> integer = std::nullopt)
            : sql(std::move(sql)), arguments(std::move(arguments)), integer(integer)
        {
        }

        std::string sql;
        std::vector<std::string> arguments;
        // Bound as a whole number to the parameter after the texts, when SQL compares it with
        // numbers.
        std::optional<std::int64_t> integer;
    };

    explicit ParallelReads(CrawlStore& store);
    ~ParallelReads();
    ParallelReads(const ParallelReads&) = delete;
    ParallelReads& operator=(const ParallelReads&) = delete;

    // Opens the readers and begins their read transactions now, so that every later scan reads
    // the state of this moment, whatever commits follow: call it under the store's lock, as
    // `CrawlStore::readOneState` runs its `begun`, and the scans read the snapshot's state
    // without holding the lock. Nothing to do for an in-memory store, whose parts run on the
    // store's own calls.
    void pin();

    // How many parts a scan should be cut into: 1 for an in-memory store.
    std::size_t parallelism() const { return parallelism_; }

    using Visit = std::function<void(std::size_t part, const std::vector<std::string>& row)>;

    // Adds one scan made of `parts`; `visit(part, row)` sees the rows of one part in order and may
    // be called for different parts, and different scans, at the same time.
    void add(std::vector<Part> parts, Visit visit);
    // Runs every part of every added scan to its end, as many at the same time as the machine has
    // cores, then forgets them.
    // Rethrows the first failure once every part has stopped.
    void run();

    // `sql` once per range of rowids of the crawl's rows in `table` (a table with a `crawl` key
    // column; fewer parts for small tables, none for no rows), bound to the range's first and last
    // rowid and the crawl's text id: "... WHERE p.rowid BETWEEN ? AND ? AND +p.crawl=(SELECT key
    // FROM crawls WHERE id=?)" (the "+" keeps SQLite on the rowid range).
    std::vector<Part> rowidParts(const std::string& table, const std::string& sql, const std::string& session);

    // `select` (which ends in a WHERE clause binding the crawl's text id as its one parameter) once
    // per run of the crawl's address ids, with `column` (an address id column) limited to the run,
    // then `rest` (such as a GROUP BY). The runs together cover every id, so each row falls in
    // exactly one part.
    std::vector<Part> addressParts(const std::string& select, const std::string& column, const std::string& rest,
                                   const std::string& session);

private:
    class Reader;
    struct Scan {
        std::vector<Part> parts;
        Visit visit;
    };

    CrawlStore& store_;
    std::vector<Scan> scans_;
    std::string path_;
    std::size_t parallelism_ = 1;
    // The first and last address id of each session, found once per read.
    std::map<std::string, std::pair<std::int64_t, std::int64_t>> idRanges_;
    // Readers begun by `pin`, one for each reading thread.
    std::vector<std::unique_ptr<Reader>> pinned_;
};

} // namespace talvix
