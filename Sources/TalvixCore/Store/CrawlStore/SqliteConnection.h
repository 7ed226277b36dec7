#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "TalvixCore/Store/CrawlStore/SqliteStatement.h"

namespace talvix::sqlite {

// Process-wide SQLite settings that only take effect before the library's first use; every
// connection of the program (the store's and the reports' private readers) calls it first.
void configureLibrary();

// How long a connection waits for a lock another one holds. Every connection needs one, readers
// too: a reader that opens while a commit rewrites the log's index may find it briefly locked.
constexpr int busyTimeoutMilliseconds = 5000;

// One SQLite connection with a cache of compiled statements: each SQL text is compiled once and
// reused for the life of the connection. Not thread-safe; its owner serialises every call.
class Connection {
public:
    enum class Access { readWrite, readOnly };
    // Opens (creating when missing) the database at `path`; ":memory:" gives a private in-memory
    // database. A read-only connection creates nothing and refuses every write. Throws
    // TalvixError::database("Cannot open crawl database.") on failure.
    explicit Connection(const std::string& path, Access access = Access::readWrite);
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
    // Runs an INSERT (an upsert too) and answers whether it added a row: false when it ignored
    // the row or updated an existing one instead.
    bool runInsert(const std::string& sql, const std::vector<std::string>& arguments);
    std::vector<std::vector<std::string>> rows(const std::string& sql, const std::vector<std::string>& arguments = {});
    // Whether the database has a table (not a view) of that name.
    bool hasTable(const std::string& name);
    // Defines the SQL function `name` of `arguments` integer arguments on this connection, valued
    // by `value` (called with the arguments in order, each read as an integer). Held as long as
    // the connection.
    using IntegerFunction = std::function<std::int64_t(std::span<const std::int64_t>)>;
    void defineFunction(const std::string& name, int arguments, IntegerFunction value);

    // Copies what it can of the write-ahead log into the database file without waiting for any
    // other connection. A copy that fails or stops short only leaves the log longer: never throws.
    // Returns how many of the log's pages are now copied, counted since it last started over, or
    // -1 if the copy failed.
    int checkpoint() noexcept;
    // Called after every commit with the write-ahead log's size in pages. Replaces SQLite's own
    // automatic checkpoints (PRAGMA wal_autocheckpoint) on this connection.
    void onCommit(std::function<void(int frames)> hook);
    // Called with SQLite's message whenever a statement or script of this connection fails, reads
    // included, before the failure is thrown: SQLite may have ended the open transaction with it
    // (an I/O error, no memory), which the owner of that transaction must learn at once.
    void onFailure(Statement::FailureHook hook) { failureHook_ = std::move(hook); }

    // Rows changed by the most recent INSERT, UPDATE or DELETE on this connection.
    std::int64_t changes() const;
    // A stamp of what this connection sees: it changes with every row this connection writes and
    // with every commit of another connection to the file. Equal stamps, the same data.
    std::pair<std::int64_t, std::int64_t> dataStamp();
    // The rowid of the row the most recent successful INSERT added.
    std::int64_t lastInsertRowid() const;
    // True while an explicit transaction is open.
    bool inTransaction() const;
    std::string errorMessage() const;

private:
    Statement lease(const std::string& sql, const std::vector<std::string>& arguments, Statement::Texts texts);

    struct CachedStatement {
        StatementHandle handle;
        bool inUse = false;
    };
    StatementHandle compile(const std::string& sql);

    sqlite3* db_ = nullptr;
    std::function<void(int)> commitHook_;
    Statement::FailureHook failureHook_;
    std::unordered_map<std::string, std::unique_ptr<CachedStatement>> cache_;
    std::vector<std::unique_ptr<IntegerFunction>> functions_;
};

} // namespace talvix::sqlite
