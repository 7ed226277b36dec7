#pragma once

#include <future>
#include <string>
#include <vector>

namespace talvix::sqlite {
class Connection;
}

namespace talvix {

// Rows that a finishing step writes, read beforehand on a connection of its own while the
// store's one writer does other work: the step then copies them in one pass instead of computing
// them on the writer. The rows wait in a scratch database beside the crawl's file, so that a
// large crawl's rows are not held in memory; its columns have no type, so every value keeps the
// type it was computed with, and the rows keep their reading order (rowid).
class ReadAhead {
public:
    struct Query {
        // The scratch table the rows go to: `<name>.<table>` once attached.
        std::string table;
        std::string select;
        std::vector<std::string> arguments;
    };

    // While attached, the scratch database is `name` on the writer's connection.
    class Attached {
    public:
        Attached(sqlite::Connection& db, const std::string& name);
        ~Attached();
        Attached(Attached&& other) noexcept;
        Attached& operator=(Attached&&) = delete;

    private:
        sqlite::Connection* db_;
        std::string name_;
    };

    // Starts the queries, one after the other, on a thread reading the database file `database`.
    ReadAhead(const std::string& database, std::string name, std::vector<Query> queries);
    // Waits for the reads to end and removes the scratch file.
    ~ReadAhead();
    ReadAhead(const ReadAhead&) = delete;
    ReadAhead& operator=(const ReadAhead&) = delete;

    // Waits for the rows (a read that failed throws its error here) and attaches them to `db`.
    // ATTACH is refused inside a transaction, and a transaction begun while attached holds the
    // scratch file too: attach once its rows are read.
    [[nodiscard]] Attached attach(sqlite::Connection& db);
    const std::string& name() const { return name_; }

private:
    std::string name_;
    std::string file_;
    std::future<void> reading_;
};

} // namespace talvix
