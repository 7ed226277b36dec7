/*
 * Runs the writes of several threads in one SQLite transaction. `join` opens it or enters the open
 * one, `shouldCommit` tells whether to end it now, and `flush` commits. However a batch ends,
 * `finish` records the outcome and wakes the waiting writers.
 */
#include "TalvixCore/Store/CrawlStore/GroupCommit.h"

#include "TalvixCore/Foundation/Support/TalvixError.h"

namespace talvix::sqlite {

GroupCommit::GroupCommit(Connection& connection) : connection_(connection)
{
    connection_.onFailure([this](const std::string& message) {
        // A failed statement that leaves the transaction open does not end the batch.
        if (batch_ && !connection_.inTransaction()) finish(message);
    });
}

GroupCommit::~GroupCommit()
{
    // The handler captures `this`, so it must not outlive this object.
    connection_.onFailure({});
}

std::shared_ptr<GroupCommit::Batch> GroupCommit::join(Write write)
{
    if (!batch_) {
        // Begins before the batch exists, so a failure here leaves no batch open and uses up no
        // number.
        connection_.run("BEGIN IMMEDIATE");
        batch_ = std::make_shared<Batch>();
        batch_->number = ++begun_;
        batch_->due = Clock::now() + batchAge;
    }
    if (write == Write::page) ++batch_->pages;
    return batch_;
}

bool GroupCommit::shouldCommit(int contenders) const
{
    return !batch_ || contenders == 0 || batch_->pages >= batchLimit || Clock::now() >= batch_->due;
}

void GroupCommit::flush()
{
    if (!batch_) return;
    try {
        connection_.run("COMMIT");
        finish(std::nullopt);
    } catch (const TalvixError& error) {
        try {
            if (connection_.inTransaction()) connection_.run("ROLLBACK");
        } catch (...) {
        }
        // A commit that ended the transaction has ended the batch already.
        if (batch_) finish(error.message());
    }
}

void GroupCommit::abandon(const std::string& message)
{
    if (batch_) finish(message);
}

std::shared_ptr<GroupCommit::Batch> GroupCommit::openBatch(std::uint64_t number) const
{
    return batch_ && batch_->number == number ? batch_ : nullptr;
}

std::optional<std::string> GroupCommit::failureOf(std::uint64_t number) const
{
    const auto found = failures_.find(number);
    if (found == failures_.end()) return std::nullopt;
    return found->second;
}

void GroupCommit::finish(std::optional<std::string> failure)
{
    if (failure) {
        failures_.insert_or_assign(batch_->number, *failure);
        // The map is ordered by batch number, so the first entry is the oldest failure.
        if (failures_.size() > failuresKept) failures_.erase(failures_.begin());
    }
    if (failure && forget_) forget_();
    batch_->failure = std::move(failure);
    batch_->done = true;
    // Writers that hold the pointer from `join` can still read the outcome after this reset.
    batch_.reset();
    finished.notify_all();
}

} // namespace talvix::sqlite
