/*
 * Packs repeated anchor texts into a blob of runs, each a count, a byte length and the text, and
 * spells them out again. encode writes the runs, and join reads them back in the form joinTexts
 * gives. define makes join available to SQL as anchor_text, so a query need not know which form a
 * row holds.
 */
#include "TalvixCore/Store/CrawlStore/AnchorRuns.h"

#include <sqlite3.h>

#include <cstdint>

namespace talvix::anchorruns {

namespace {

constexpr std::string_view separator = " | ";

void putNumber(std::string& out, std::uint64_t value)
{
    // Seven bits per byte, lowest first, with the high bit set while more follow: 300 becomes 0xAC
    // 0x02.
    while (value >= 0x80) {
        out.push_back(static_cast<char>((value & 0x7F) | 0x80));
        value >>= 7;
    }
    out.push_back(static_cast<char>(value));
}

// The number at `at` of `runs`, moving `at` past it; a number cut short ends the runs.
bool takeNumber(std::string_view runs, std::size_t& at, std::uint64_t& value)
{
    value = 0;
    // The shift bound stops a damaged number after ten bytes, before a shift of 64 or more, which
    // is undefined.
    for (int shift = 0; at < runs.size() && shift < 64; shift += 7) {
        const auto byte = static_cast<unsigned char>(runs[at++]);
        value |= static_cast<std::uint64_t>(byte & 0x7F) << shift;
        if ((byte & 0x80) == 0) return true;
    }
    return false;
}

void anchorText(sqlite3_context* context, int, sqlite3_value** values)
{
    if (sqlite3_value_type(values[0]) != SQLITE_BLOB) {
        sqlite3_result_value(context, values[0]);
        return;
    }
    const auto* bytes = static_cast<const char*>(sqlite3_value_blob(values[0]));
    // Passing -1 reads the connection's length limit without changing it.
    const auto limit = sqlite3_limit(sqlite3_context_db_handle(context), SQLITE_LIMIT_LENGTH, -1);
    const auto joined = join(std::string_view(bytes ? bytes : "", static_cast<std::size_t>(sqlite3_value_bytes(values[0]))),
                             static_cast<std::size_t>(limit));
    if (!joined) {
        sqlite3_result_error_toobig(context);
        return;
    }
    // SQLite must take its own copy, since `joined` ends with this call.
    sqlite3_result_text(context, joined->data(), static_cast<int>(joined->size()), SQLITE_TRANSIENT);
}

} // namespace

std::string encode(const std::vector<std::string_view>& texts)
{
    std::string runs;
    bool repeats = false;
    for (std::size_t first = 0; first < texts.size();) {
        std::size_t end = first + 1;
        while (end < texts.size() && texts[end] == texts[first])
            ++end;
        repeats = repeats || end - first > 1;
        // Home, Home, Shop is written as 2, 4, Home, 1, 4, Shop.
        putNumber(runs, end - first);
        putNumber(runs, texts[first].size());
        runs.append(texts[first]);
        first = end;
    }
    return repeats ? runs : std::string();
}

std::string joinTexts(const std::vector<std::string_view>& texts)
{
    std::string joined;
    for (std::size_t at = 0; at < texts.size(); ++at)
        joined.append(at == 0 ? "" : separator).append(texts[at]);
    return joined;
}

std::optional<std::string> join(std::string_view runs, std::size_t limit)
{
    std::string joined;
    std::size_t at = 0;
    bool first = true;
    std::uint64_t count = 0, length = 0;
    while (at < runs.size() && takeNumber(runs, at, count) && takeNumber(runs, at, length) &&
           length <= runs.size() - at) {
        const auto text = runs.substr(at, static_cast<std::size_t>(length));
        at += static_cast<std::size_t>(length);
        // Each repeat adds a separator and the text, and the first text of all comes without one.
        const std::uint64_t each = separator.size() + text.size();
        // `joined` never exceeds `limit`, so the subtraction cannot wrap.
        const std::uint64_t room = limit - joined.size() + (first ? separator.size() : 0);
        // Dividing avoids the overflow that multiplying a huge count could cause. With limit 10
        // and a first text of 2 bytes, room is 13 and each is 5, so two repeats (7 bytes) pass and
        // three (12) do not.
        if (count > room / each) return std::nullopt;
        for (std::uint64_t repeat = 0; repeat < count; ++repeat) {
            joined.append(first ? "" : separator).append(text);
            first = false;
        }
    }
    return joined;
}

void define(sqlite3* db)
{
    // Functions belong to one connection, so each connection that runs anchor_text needs this
    // call.
    sqlite3_create_function_v2(db, "anchor_text", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr,
                               anchorText, nullptr, nullptr, nullptr);
}

} // namespace talvix::anchorruns
