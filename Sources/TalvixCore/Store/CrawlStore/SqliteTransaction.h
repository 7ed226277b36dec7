#pragma once

#include <string>

#include "TalvixCore/Store/CrawlStore/SqliteConnection.h"

namespace talvix::sqlite {

// "BEGIN IMMEDIATE" on construction (the write lock is taken at once; a failure throws and
// nothing else runs), "COMMIT" on commit(); a transaction still open when the guard goes is
// rolled back, and a failure of that rollback is ignored so the first error is the one thrown.
class Transaction {
public:
    explicit Transaction(Connection& connection);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();

private:
    Connection& connection_;
    bool open_ = true;
};

// A named savepoint inside an open transaction: release() keeps its writes, while a savepoint
// still open when the guard goes undoes exactly its own writes and leaves the transaction open.
class Savepoint {
public:
    Savepoint(Connection& connection, std::string name);
    ~Savepoint();
    Savepoint(const Savepoint&) = delete;
    Savepoint& operator=(const Savepoint&) = delete;

    void release();

private:
    Connection& connection_;
    std::string name_;
    bool open_ = true;
};

} // namespace talvix::sqlite
