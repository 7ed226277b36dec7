#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "TalvixCore/CrawlStore/SqliteStatement.h"

namespace talvix::sqlite {

// One SQLite connection with a cache of compiled statements: each SQL text is compiled once and
// reused for the life of the connection. Not thread-safe; its owner serialises every call.
class Connection {
public:
    // Opens (creating when missing) the database at `path`; ":memory:" gives a private in-memory
    // database. Throws TalvixError::database("Cannot open crawl database.") on failure.
    explicit Connection(const std::string& path);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Runs a script of several statements in one call; throws TalvixError::database with SQLite's
    // message, or `fallback` when SQLite gives none.
    void execute(const std::string& script, const std::string& fallback = "SQL error");

    // The cached statement for `sql` with `arguments` bound, lent out until the lease goes. A text
    // that compiles to no statement (an empty text) throws as a compile failure does.
    Statement prepare(const std::string& sql, const std::vector<std::string>& arguments = {});

    void run(const std::string& sql, const std::vector<std::string>& arguments = {});
    std::vector<std::vector<std::string>> rows(const std::string& sql, const std::vector<std::string>& arguments = {});

    // Rows changed by the most recent INSERT, UPDATE or DELETE on this connection.
    std::int64_t changes() const;
    // True while an explicit transaction is open.
    bool inTransaction() const;
    std::string errorMessage() const;

private:
    struct CachedStatement {
        StatementHandle handle;
        bool inUse = false;
    };
    StatementHandle compile(const std::string& sql);

    sqlite3* db_ = nullptr;
    std::unordered_map<std::string, std::unique_ptr<CachedStatement>> cache_;
};

} // namespace talvix::sqlite
