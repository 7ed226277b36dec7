/*
 * Queues one statement as a single-part scan that fills this object's rows.
 */
#include "TalvixCore/Insights/SiteReports/ParallelRows.h"

#include "TalvixCore/Store/CrawlStore/StoreText.h"

namespace talvix {

ParallelRows::ParallelRows(ParallelReads& reads, std::string sql, std::vector<std::string> arguments)
{
    // One part means one thread appends, so no lock; rows are copied because the reader reuses its
    // row.
    reads.add({ParallelReads::Part{std::move(sql), std::move(arguments)}},
              [this](std::size_t, const std::vector<std::string>& row) { rows_.push_back(row); });
}

std::int64_t ParallelRows::number() const
{
    return rows_.empty() || rows_.front().empty() ? 0 : storetext::wholeNumber(rows_.front().front());
}

} // namespace talvix
