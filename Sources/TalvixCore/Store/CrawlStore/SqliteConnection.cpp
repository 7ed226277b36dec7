/*
 * Wraps one SQLite connection and lends out its compiled statements. run(), rows() and prepare()
 * go through lease(), which finds or compiles the statement for an SQL text, marks it in use and
 * binds the arguments; the Statement's destructor gives it back. Failures of scripts, compilations
 * and leased statements reach the failure hook before they are thrown. SQLite keeps raw pointers
 * to the held functions and to the commit hook, so these live in the connection, which cannot be
 * copied or moved.
 */
#include "TalvixCore/Store/CrawlStore/SqliteConnection.h"

#include <algorithm>

#include <sqlite3.h>

#include <mutex>

#include "TalvixCore/Foundation/Support/TalvixError.h"
#include "TalvixCore/Store/CrawlStore/AnchorRuns.h"
#include "TalvixCore/Store/CrawlStore/FileKindSQL.h"
#include "TalvixCore/Store/CrawlStore/LinkSources.h"

namespace talvix::sqlite {

namespace {
// Statement texts built from variable parts (placeholder lists, filters) would otherwise grow the
// cache without end; past this size the idle entries are dropped and compiled again on demand.
constexpr std::size_t cacheLimit = 400;
} // namespace

void configureLibrary()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // SQLite's memory statistics take one process-wide mutex on every allocation: parallel
        // readers parsing JSON row by row ran slower than a single one. Nothing reads them.
        sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    });
}

Connection::Connection(const std::string& path, Access access)
{
    configureLibrary();
    const int flags = access == Access::readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    // SQLite usually hands back a handle even when opening fails, and it has to be closed here:
    // the destructor does not run for a constructor that throws.
    if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        sqlite3_close(db_);
        db_ = nullptr;
        throw TalvixError::database("Cannot open crawl database.");
    }
    sqlite3_busy_timeout(db_, busyTimeoutMilliseconds);
    anchorruns::define(db_);
    linksources::define(db_);
    filekindsql::define(db_);
}

Connection::~Connection()
{
    // The cached statements are finalised first, because sqlite3_close refuses to close a
    // connection that still has statements. Leases must be gone by then, since they point into
    // this cache.
    cache_.clear();
    sqlite3_close(db_);
}

void Connection::defineFunction(const std::string& name, int arguments, IntegerFunction value)
{
    // SQLite is given the address of the function object. Each one has its own allocation, so the
    // address stays the same when the vector grows.
    auto& held = functions_.emplace_back(std::make_unique<IntegerFunction>(std::move(value)));
    const auto call = [](sqlite3_context* context, int count, sqlite3_value** values) {
        // Eight places match the largest argument count accepted below, so the arguments fit
        // without an allocation per call.
        std::int64_t integers[8];
        const int used = std::min(count, 8);
        for (int index = 0; index < used; ++index)
            integers[index] = sqlite3_value_int64(values[index]);
        const auto& function = *static_cast<IntegerFunction*>(sqlite3_user_data(context));
        sqlite3_result_int64(context, function(std::span<const std::int64_t>(integers, static_cast<std::size_t>(used))));
    };
    if (arguments < 0 || arguments > 8 ||
        sqlite3_create_function_v2(db_, name.c_str(), arguments, SQLITE_UTF8, held.get(), call, nullptr, nullptr,
                                   nullptr) != SQLITE_OK)
        throw TalvixError::database("Cannot define the SQL function " + name + ".");
}

void Connection::execute(const std::string& script, const std::string& fallback)
{
    char* message = nullptr;
    if (sqlite3_exec(db_, script.c_str(), nullptr, nullptr, &message) == SQLITE_OK) return;
    // SQLite's own message only tells whether there is one. The text thrown comes from
    // failureMessage(), which also words a full disk plainly.
    const bool said = message != nullptr;
    sqlite3_free(message);
    const std::string text = said ? failureMessage(db_) : fallback;
    if (failureHook_) failureHook_(text);
    throw TalvixError::database(text);
}

StatementHandle Connection::compile(const std::string& sql)
{
    sqlite3_stmt* raw = nullptr;
    // The size counts the closing NUL, which spares SQLite a copy of the text. The persistent flag
    // tells it that the statement will be kept for long.
    const int result = sqlite3_prepare_v3(db_, sql.c_str(), static_cast<int>(sql.size() + 1), SQLITE_PREPARE_PERSISTENT,
                                          &raw, nullptr);
    // Owned before the result is checked, so that a throw below cannot leak it.
    StatementHandle handle(raw);
    if (result != SQLITE_OK || !handle) {
        const std::string message = errorMessage();
        if (failureHook_) failureHook_(message);
        throw TalvixError::database(message);
    }
    return handle;
}

Statement Connection::prepare(const std::string& sql, const std::vector<std::string>& arguments)
{
    // The caller may step the statement after its arguments are gone, for example when they were
    // temporaries, so SQLite copies them.
    return lease(sql, arguments, Statement::Texts::copied);
}

Statement Connection::lease(const std::string& sql, const std::vector<std::string>& arguments, Statement::Texts texts)
{
    auto found = cache_.find(sql);
    // Sharing the statement would reset the outer loop's position and bindings. If a loop over the
    // rows of a query runs the same SQL text inside its body, the inner call compiles its own
    // statement, which is finalised when its lease ends.
    if (found != cache_.end() && found->second->inUse) {
        // The same text is already being stepped further up the call chain: use a private copy.
        Statement statement(db_, compile(sql));
        statement.reportFailuresTo(&failureHook_);
        statement.bind(arguments, texts);
        return statement;
    }
    if (found == cache_.end()) {
        auto handle = compile(sql);
        // Entries in use stay, because a live Statement points at their handle and flag; the cache
        // can therefore pass the limit while many are lent out. Compiling comes first, so a text
        // that fails to compile evicts nothing.
        if (cache_.size() >= cacheLimit) std::erase_if(cache_, [](const auto& entry) { return !entry.second->inUse; });
        auto entry = std::make_unique<CachedStatement>();
        entry->handle = std::move(handle);
        found = cache_.emplace(sql, std::move(entry)).first;
    }
    // The constructor sets the entry's flag and the destructor clears it, so the entry is free
    // again even if binding or stepping throws.
    Statement statement(db_, found->second->handle.get(), &found->second->inUse);
    statement.reportFailuresTo(&failureHook_);
    statement.bind(arguments, texts);
    return statement;
}

// run and rows finish with their statement (reset, bindings cleared) before they return, so
// SQLite may read the caller's texts in place: a crawl binds hundreds of texts per saved page.
void Connection::run(const std::string& sql, const std::vector<std::string>& arguments)
{
    lease(sql, arguments, Statement::Texts::borrowed).run();
}

bool Connection::runInsert(const std::string& sql, const std::vector<std::string>& arguments)
{
    // The update branch of an upsert leaves the last inserted rowid alone; rowids are never 0.
    sqlite3_set_last_insert_rowid(db_, 0);
    run(sql, arguments);
    // Still 0 means that no row was added, as with an ignored duplicate.
    return sqlite3_last_insert_rowid(db_) != 0;
}

std::vector<std::vector<std::string>> Connection::rows(const std::string& sql,
                                                       const std::vector<std::string>& arguments)
{
    auto statement = lease(sql, arguments, Statement::Texts::borrowed);
    std::vector<std::vector<std::string>> result;
    while (statement.step())
        result.push_back(statement.row());
    return result;
}

bool Connection::hasTable(const std::string& name)
{
    // Only the main database's schema is searched, not that of an attached one. The name is
    // compared with its case, unlike table names in SQL.
    return !rows("SELECT 1 FROM sqlite_schema WHERE type='table' AND name=?", {name}).empty();
}

int Connection::checkpoint() noexcept
{
    int logPages = 0;
    int copiedPages = 0;
    // The null name covers the attached databases too, while the counts are those of the main one.
    // Without write-ahead mode SQLite sets the count itself to -1.
    if (sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logPages, &copiedPages) != SQLITE_OK)
        return -1;
    return copiedPages;
}

void Connection::onCommit(std::function<void(int frames)> hook)
{
    commitHook_ = std::move(hook);
    // SQLite gets the address of the member, so a later call can replace the hook in place. The
    // hook must be callable, as it is called without a check. Any result but SQLITE_OK would come
    // back as an error from the statement that committed.
    sqlite3_wal_hook(
        db_,
        [](void* context, sqlite3*, const char*, int frames) {
            (*static_cast<std::function<void(int)>*>(context))(frames);
            return SQLITE_OK;
        },
        &commitHook_);
}

std::int64_t Connection::changes() const
{
    return sqlite3_changes64(db_);
}

std::pair<std::int64_t, std::int64_t> Connection::dataStamp()
{
    // data_version does not move for this connection's own commits, so the count of its own
    // changes is paired with it. From {10, 3}, inserting two rows here gives {12, 3}, while a
    // commit elsewhere changes only the second number.
    auto version = prepare("PRAGMA data_version");
    const std::int64_t others = version.step() ? version.integer(0) : 0;
    return {sqlite3_total_changes64(db_), others};
}

std::int64_t Connection::lastInsertRowid() const
{
    return sqlite3_last_insert_rowid(db_);
}

bool Connection::inTransaction() const
{
    // Asks SQLite instead of keeping a flag, so the answer is right even after an error made
    // SQLite roll the transaction back by itself.
    return sqlite3_get_autocommit(db_) == 0;
}

std::string Connection::errorMessage() const
{
    return failureMessage(db_);
}

} // namespace talvix::sqlite
