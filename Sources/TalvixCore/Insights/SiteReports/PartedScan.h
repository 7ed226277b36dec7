#pragma once

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "TalvixCore/Insights/SiteReports/ParallelReads.h"

namespace talvix {

// One accumulator per part of a scan, merged in part order once every part has run, so what
// keeps the order of the rows (page lines, sample pages) keeps it across parts.
template <typename Accumulator> class PartedScan {
public:
    template <typename... Arguments>
    void add(ParallelReads& reads, std::vector<ParallelReads::Part> queries, const Arguments&... prototype)
    {
        parts_.assign(std::max<std::size_t>(queries.size(), 1), Accumulator(prototype...));
        reads.add(std::move(queries),
                  [this](std::size_t part, const std::vector<std::string>& row) { parts_[part].count(row); });
    }

    Accumulator merged()
    {
        if (parts_.empty()) return Accumulator();
        for (std::size_t part = 1; part < parts_.size(); ++part)
            parts_.front().merge(parts_[part]);
        return std::move(parts_.front());
    }

private:
    std::vector<Accumulator> parts_;
};

template <typename Value> void appendAll(std::vector<Value>& into, std::vector<Value>& from)
{
    into.insert(into.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
}

template <typename Map> void addCounts(Map& into, const Map& from)
{
    for (const auto& [key, count] : from)
        into[key] += count;
}

} // namespace talvix
