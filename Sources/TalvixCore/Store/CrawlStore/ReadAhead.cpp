/*
 * Computes rows ahead of time on a background thread and hands them to the writer as an attached
 * database. The constructor starts a thread that opens its own connection and fills the scratch
 * file through readInto(). attach() waits for that thread, then attaches the file to the caller's
 * connection under the same name, and the returned Attached detaches it when it goes. The scratch
 * file lives from the constructor to the destructor, so the Attached should go before its
 * ReadAhead.
 */
#include "TalvixCore/Store/CrawlStore/ReadAhead.h"

#include <filesystem>
#include <utility>

#include "TalvixCore/Store/CrawlStore/SqliteConnection.h"

namespace talvix {

namespace {

void removeScratch(const std::string& file)
{
    std::error_code ignored;
    // The empty suffix removes the file itself. A file that does not exist is no error here.
    for (const char* suffix : {"", "-journal"})
        std::filesystem::remove(file + suffix, ignored);
}

// Each query's rows into an untyped table of the scratch database `name`, in the order given.
void readInto(const std::string& database, const std::string& file, const std::string& name,
              const std::vector<ReadAhead::Query>& queries)
{
    sqlite::Connection reader(database);
    reader.run("ATTACH ? AS " + name, {file});
    // Scratch rows: lost with the process, like the finishing pass that reads them.
    reader.execute("PRAGMA " + name + ".journal_mode=OFF;PRAGMA " + name + ".synchronous=OFF");
    for (const auto& query : queries) {
        std::string columns;
        {
            // Prepared only to learn how many columns the query has; it is not stepped here. A
            // query of three columns gives "c0,c1,c2", so the select needs no usable column names
            // of its own.
            auto statement = reader.prepare(query.select, query.arguments);
            for (int column = 0; column < statement.columnCount(); ++column)
                columns += (column ? ",c" : "c") + std::to_string(column);
        }
        reader.execute("CREATE TABLE " + name + "." + query.table + "(" + columns + ")");
        reader.run("INSERT INTO " + name + "." + query.table + " " + query.select, query.arguments);
    }
}

} // namespace

ReadAhead::Attached::Attached(sqlite::Connection& db, const std::string& name) : db_(&db), name_(name) {}

ReadAhead::Attached::Attached(Attached&& other) noexcept
    : db_(std::exchange(other.db_, nullptr)), name_(std::move(other.name_))
{
}

ReadAhead::Attached::~Attached()
{
    // A moved-from object holds null, so the database is detached once, by the last holder.
    if (!db_) return;
    try {
        // A destructor must not throw, so a failed DETACH is dropped.
        db_->run("DETACH " + name_);
    } catch (...) {
    }
}

ReadAhead::ReadAhead(const std::string& database, std::string name, std::vector<Query> queries)
    : name_(std::move(name)), file_(database + "-" + name_)
{
    // A file left by an earlier run would still hold its tables, and CREATE TABLE would then fail.
    removeScratch(file_);
    // The thread works on its own copies and touches no member. An exception in it is kept in the
    // future until attach() asks for it.
    reading_ = std::async(std::launch::async, [database, file = file_, name = name_, queries = std::move(queries)] {
        readInto(database, file, name, queries);
    });
}

ReadAhead::~ReadAhead()
{
    // The file must not be removed while the thread still fills it. wait() does not rethrow a
    // failed read as get() would, and after attach() the future is no longer valid, so nothing is
    // waited for.
    if (reading_.valid()) reading_.wait();
    removeScratch(file_);
}

ReadAhead::Attached ReadAhead::attach(sqlite::Connection& db)
{
    // get() empties the future, so attach() may be called once per object.
    reading_.get();
    db.run("ATTACH ? AS " + name_, {file_});
    return Attached(db, name_);
}

} // namespace talvix
