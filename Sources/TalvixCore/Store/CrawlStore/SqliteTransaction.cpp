/*
 * Guards that tie a transaction or savepoint to a scope: open_ stays true until the closing
 * statement has succeeded, and a destructor that finds it true undoes the writes without throwing.
 */
#include "TalvixCore/Store/CrawlStore/SqliteTransaction.h"

namespace talvix::sqlite {

Transaction::Transaction(Connection& connection) : connection_(connection)
{
    connection_.run("BEGIN IMMEDIATE");
}

Transaction::~Transaction()
{
    if (!open_) return;
    try {
        // SQLite may already have ended the transaction itself (a full disk, an I/O error).
        if (connection_.inTransaction()) connection_.run("ROLLBACK");
    } catch (...) {
    }
}

void Transaction::commit()
{
    connection_.run("COMMIT");
    // Reached only when COMMIT did not throw, so after a failed commit the destructor still rolls
    // back.
    open_ = false;
}

Savepoint::Savepoint(Connection& connection, std::string name) : connection_(connection), name_(std::move(name))
{
    connection_.run("SAVEPOINT " + name_);
}

Savepoint::~Savepoint()
{
    if (!open_) return;
    try {
        if (!connection_.inTransaction()) return;
        connection_.run("ROLLBACK TO " + name_);
        // ROLLBACK TO undoes the writes but keeps the savepoint on SQLite's stack; RELEASE takes
        // it off.
        connection_.run("RELEASE " + name_);
    } catch (...) {
    }
}

void Savepoint::release()
{
    connection_.run("RELEASE " + name_);
    open_ = false;
}

} // namespace talvix::sqlite
