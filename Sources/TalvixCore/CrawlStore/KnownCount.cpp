/*
 * Remembers a single count together with a stamp of the database state, and returns it only while
 * the statement, its arguments and a freshly taken stamp all match.
 */
#include "TalvixCore/CrawlStore/KnownCount.h"

#include "TalvixCore/CrawlStore/SqliteConnection.h"

namespace talvix {

KnownCount::Stamp KnownCount::stampOf(sqlite::Connection& db)
{
    const auto pragma = [&](const char* sql) {
        auto statement = db.prepare(sql);
        return statement.step() ? statement.integer(0) : 0;
    };
    return {&db, db.totalChanges(), pragma("PRAGMA data_version"), pragma("PRAGMA schema_version")};
}

void KnownCount::remember(sqlite::Connection& db, std::string sql, std::vector<std::string> arguments,
                          std::int64_t count)
{
    // Replaces whatever was remembered before; only the latest count is held.
    known_ = Known{stampOf(db), std::move(sql), std::move(arguments), count};
}

std::optional<std::int64_t> KnownCount::find(sqlite::Connection& db, const std::string& sql,
                                             const std::vector<std::string>& arguments) const
{
    if (!known_ || known_->sql != sql || known_->arguments != arguments || !(known_->stamp == stampOf(db)))
        return std::nullopt;
    return known_->count;
}

void KnownCount::forget()
{
    known_.reset();
}

} // namespace talvix
