/*
 * Batches row inserts into multi-row statements and works out the order in which to visit rows by
 * ascending id.
 */
#include "TalvixCore/Store/CrawlStore/ManyRows.h"

#include <algorithm>
#include <numeric>

#include "TalvixCore/Store/CrawlStore/SqliteConnection.h"

namespace talvix {

void insertMany(sqlite::Connection& db, const std::string& head, std::size_t width,
                const std::vector<std::string>& values, std::size_t perStatement)
{
    if (width == 0) return;
    std::string row = "(";
    for (std::size_t column = 0; column < width; ++column)
        row += column == 0 ? "?" : ",?";
    row += ")";
    const auto statementOf = [&](std::size_t rows) {
        std::string sql = head;
        for (std::size_t index = 0; index < rows; ++index)
            sql += (index == 0 ? "" : ",") + row;
        return sql;
    };
    // Full batches share this text, so it is built once; only a shorter last batch builds its own.
    const std::string full = statementOf(perStatement);
    const std::size_t rows = values.size() / width;
    std::vector<std::string> arguments;
    // 150 rows at 64 a statement go as 64, 64 and 22. `perStatement` must be above 0, or `first`
    // would not advance.
    for (std::size_t first = 0; first < rows; first += perStatement) {
        const std::size_t count = std::min(perStatement, rows - first);
        arguments.assign(values.begin() + static_cast<std::ptrdiff_t>(first * width),
                         values.begin() + static_cast<std::ptrdiff_t>((first + count) * width));
        db.run(count == perStatement ? full : statementOf(count), arguments);
    }
}

std::vector<std::size_t> idOrder(const std::vector<std::int64_t>& ids)
{
    std::vector<std::size_t> order(ids.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // The ids stay where they are and only their positions are sorted: ids 30, 10, 20 give 1, 2,
    // 0.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return ids[a] < ids[b]; });
    return order;
}

} // namespace talvix
