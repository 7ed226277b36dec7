#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "TalvixCore/Insights/SiteReports/ParallelReads.h"

namespace talvix {

// The rows of one statement, read as a part of its own beside the other parts of `reads`. They
// are there once `reads.run()` has returned; the object must stay where it is until then.
class ParallelRows {
public:
    ParallelRows(ParallelReads& reads, std::string sql, std::vector<std::string> arguments);
    ParallelRows(const ParallelRows&) = delete;
    ParallelRows& operator=(const ParallelRows&) = delete;

    const std::vector<std::vector<std::string>>& rows() const { return rows_; }
    // The first column of the first row as a whole number; 0 without one or for any other text.
    std::int64_t number() const;

private:
    std::vector<std::vector<std::string>> rows_;
};

} // namespace talvix
