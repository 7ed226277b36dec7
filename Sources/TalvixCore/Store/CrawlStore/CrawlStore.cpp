#include "TalvixCore/Store/CrawlStore/CrawlStore.h"

#include <filesystem>

#include "TalvixCore/Store/CrawlStore/Checkpointer.h"
#include "TalvixCore/Store/CrawlStore/CrawlSchema.h"
#include "TalvixCore/Store/CrawlStore/DataVersion.h"
#include "TalvixCore/Store/CrawlStore/FindingRows.h"
#include "TalvixCore/Store/CrawlStore/FindingLinks.h"
#include "TalvixCore/Store/CrawlStore/GroupCommit.h"
#include "TalvixCore/Store/CrawlStore/IssueOrder.h"
#include "TalvixCore/Store/CrawlStore/LayoutConversion.h"
#include "TalvixCore/Store/CrawlStore/LogGrowth.h"
#include "TalvixCore/Store/CrawlStore/SqliteConnection.h"
#include "TalvixCore/Store/CrawlStore/StoredAnchors.h"
#include "TalvixCore/Store/CrawlStore/StoredFigures.h"
#include "TalvixCore/Store/CrawlStore/StoreText.h"
#include "TalvixCore/Foundation/Support/TalvixError.h"

namespace talvix {

CrawlStore::Operation::Operation(CrawlStore& store, Pending pending)
    : store_(store), lock_(store.mutex_, std::defer_lock)
{
    lock_.lock();
    outermost_ = store_.depth_++ == 0;
    if (outermost_) ++store_.operations_;
    if (pending == Pending::commitFirst && store_.group_ && store_.group_->isOpen()) store_.group_->flush();
}

CrawlStore::Operation::~Operation()
{
    --store_.depth_;
}

CrawlStore::CrawlStore(const std::string& path) : CrawlStore(path, {}) {}

CrawlStore::CrawlStore(const std::string& path, const std::function<void(const std::string&)>& conversion)
{
    if (path != ":memory:") {
        const auto folder = std::filesystem::path(path).parent_path();
        if (!folder.empty()) std::filesystem::create_directories(folder);
        dataversion::refuseNewerFile(path);
        if (LayoutConversion::needed(path)) LayoutConversion::run(path, conversion);
    }
    auto connection = std::make_unique<sqlite::Connection>(path);
    storedfigures::setAsideFormer(*connection);
    findingrows::setAsideFormer(*connection);
    setAsideFormerContentFacts(*connection);
    setAsideFormerLinkTargets(*connection);
    connection->execute(schema::script(), "Schema error");
    storedfigures::addDefinitionStamp(*connection);
    findingrows::restoreFormer(*connection);
    storedfigures::restoreFormer(*connection);
    issueorder::complete(*connection);
    findinglinks::complete(*connection);
    restoreFormerContentFacts(*connection);
    restoreFormerLinkTargets(*connection);
    storedanchors::complete(*connection);
    connection->execute(schema::tuning());
    // The connection is the store's before anything holds on to it: members go in the reverse of
    // their order, so the group commit, which lets go of the connection as it goes, always goes
    // first, even when the constructor throws after making it.
    db_ = std::move(connection);
    group_ = std::make_unique<sqlite::GroupCommit>(*db_);
    group_->onFailure([this] { forgetAddresses(); });
    linkCounts_.defineOn(*db_);
    if (path != ":memory:") startCheckpointer(path);
}

void CrawlStore::startCheckpointer(const std::string& path)
{
    // A log this long means the checkpointer fell behind: the writer copies it itself, as SQLite
    // would, rather than let the file grow without bound. But only once more for every further
    // threshold of growth: while an export's snapshot keeps the log from starting over, no copy
    // shortens it, and a copy with its syncs inside every commit made each of a crawl's saves wait
    // for it. The checkpointer keeps copying beside the writer meanwhile.
    constexpr int threshold = sqlite::Checkpointer::defaultThreshold;
    checkpointer_ = std::make_unique<sqlite::Checkpointer>(path, [this](const std::function<void()>& work) {
        // The log starts over only at a write transaction that begins after a complete copy: a
        // batch left open across the copy would commit more pages first, and the log would grow
        // until the writer's own copy.
        const Operation operation(*this, Pending::commitFirst);
        work();
    });
    db_->onCommit([this, writerCopies = sqlite::LogGrowth(2 * threshold, threshold)](int frames) mutable {
        if (writerCopies.reached(frames))
            db_->checkpoint();
        else if (checkpointer_)
            checkpointer_->committed(frames);
    });
}

CrawlStore::~CrawlStore()
{
    // Before taking the lock: the checkpointer's thread may be waiting for it.
    checkpointer_.reset();
    const std::lock_guard lock(mutex_);
    if (group_) group_->flush();
    group_.reset();
}

sqlite::Connection& CrawlStore::connection()
{
    if (!db_) throw TalvixError::database("Database closed");
    if (snapshotStore_ == this) return *snapshotConnection_;
    return *db_;
}

// Statements of the store's callers may change rows the writer remembers: any that can write makes
// it forget them.
void CrawlStore::run(const std::string& sql, const std::vector<std::string>& arguments)
{
    Operation operation(*this);
    forgetAddresses();
    commitWrite(operation, [&] { connection().run(sql, arguments); });
}

std::vector<std::vector<std::string>> CrawlStore::rows(const std::string& sql,
                                                       const std::vector<std::string>& arguments)
{
    std::vector<std::vector<std::string>> result;
    forEachRow(sql, arguments, [&](const std::vector<std::string>& row) {
        result.push_back(row);
        return true;
    });
    return result;
}

void CrawlStore::forEachRow(const std::string& sql, const std::vector<std::string>& arguments,
                            const std::function<bool(const std::vector<std::string>&)>& visit)
{
    Operation operation(*this);
    auto statement = connection().prepare(sql, arguments);
    stepRows(operation, statement, visit);
}

void CrawlStore::forEachRow(const std::string& sql, const std::vector<std::string>& arguments, std::int64_t integer,
                            const std::function<bool(const std::vector<std::string>&)>& visit)
{
    Operation operation(*this);
    auto statement = connection().prepare(sql, arguments);
    statement.bindInteger(static_cast<int>(arguments.size()) + 1, integer);
    stepRows(operation, statement, visit);
}

void CrawlStore::stepRows(Operation& operation, sqlite::Statement& statement,
                          const std::function<bool(const std::vector<std::string>&)>& visit)
{
    const auto walk = [&] {
        while (statement.step()) {
            if (!visit(statement.row())) return;
        }
    };
    if (statement.readOnly()) {
        operation.unlockedOnSnapshot(walk);
        return;
    }
    forgetAddresses();
    commitWrite(operation, walk);
}

std::int64_t CrawlStore::number(const std::string& sql, const std::vector<std::string>& arguments)
{
    std::int64_t result = 0;
    forEachRow(sql, arguments, [&](const std::vector<std::string>& row) {
        result = row.empty() ? 0 : storetext::wholeNumber(row[0]);
        return false;
    });
    return result;
}

std::int64_t CrawlStore::changes()
{
    const Operation operation(*this);
    return connection().changes();
}

} // namespace talvix
