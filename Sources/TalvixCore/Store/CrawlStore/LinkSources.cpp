/*
 * Packs ascending ids into compact blobs and reads them back, for C++ callers and inside SQL
 * statements. `append` writes an id as its distance from the last and `next` undoes exactly that,
 * so the two must change together; `decode`, `unite` and the SQL table function build on them. In
 * a query SQLite has `bestIndex` pass the blob on, `filter` copy it into the cursor, then calls
 * `eof`, `column` and `step` by turns. `define` must run on a connection before its statements
 * name either function.
 */
#include "TalvixCore/Store/CrawlStore/LinkSources.h"

#include <sqlite3.h>

#include <algorithm>
#include <iterator>
#include <memory>

namespace talvix::linksources {

namespace {

// The next id of `blob` after `last`, moving `at` past it; false at the end or at a number cut short.
bool next(std::string_view blob, std::size_t& at, std::int64_t& last)
{
    std::uint64_t value = 0;
    // Ten groups (shifts 0 to 63) hold any 64-bit distance. The bytes 05 A7 02 read as 5, then as
    // 0x27 + (2 << 7) = 295, which added to 5 gives the id 300.
    for (int shift = 0; at < blob.size() && shift < 64; shift += 7) {
        const auto byte = static_cast<unsigned char>(blob[at++]);
        value |= static_cast<std::uint64_t>(byte & 0x7F) << shift;
        if ((byte & 0x80) == 0) {
            // Added unsigned, so a distance that wrapped in `append` wraps back without signed
            // overflow.
            last = static_cast<std::int64_t>(static_cast<std::uint64_t>(last) + value);
            return true;
        }
    }
    // Going to the end makes later calls fail too; `last` keeps the id before the cut.
    at = blob.size();
    return false;
}

std::string_view blobOf(sqlite3_value* value)
{
    // SQLite gives a null pointer for an empty blob. The view points into `value` and lasts only
    // as long as it does.
    const auto* bytes = static_cast<const char*>(sqlite3_value_blob(value));
    return {bytes ? bytes : "", static_cast<std::size_t>(sqlite3_value_bytes(value))};
}

// --- link_sources(blob): an eponymous table-valued function -------------------------------

constexpr int sourceColumn = 0;
constexpr int blobColumn = 1;

// `base` must stay the first member, since `cursorOf` casts SQLite's pointer to it back to the
// whole cursor. The blob is a copy because the values handed to `filter` end with that call.
struct Cursor {
    sqlite3_vtab_cursor base{};
    std::string blob;
    std::size_t at = 0;
    std::int64_t source = 0;
    sqlite3_int64 row = 0;
    bool done = true;

    void advance()
    {
        done = !next(blob, at, source);
        ++row;
    }
};

int connect(sqlite3* db, void*, int, const char* const*, sqlite3_vtab** table, char**)
{
    const int status = sqlite3_declare_vtab(db, "CREATE TABLE x(source INTEGER, sources HIDDEN)");
    if (status != SQLITE_OK) return status;
    *table = static_cast<sqlite3_vtab*>(sqlite3_malloc(sizeof(sqlite3_vtab)));
    if (*table == nullptr) return SQLITE_NOMEM;
    **table = sqlite3_vtab{};
    sqlite3_vtab_config(db, SQLITE_VTAB_INNOCUOUS);
    return SQLITE_OK;
}

int disconnect(sqlite3_vtab* table)
{
    sqlite3_free(table);
    return SQLITE_OK;
}

// Only a call with its blob can be read: there is no table to scan without one.
int bestIndex(sqlite3_vtab*, sqlite3_index_info* info)
{
    for (int index = 0; index < info->nConstraint; ++index) {
        const auto& constraint = info->aConstraint[index];
        if (constraint.iColumn != blobColumn || constraint.op != SQLITE_INDEX_CONSTRAINT_EQ) continue;
        // The blob comes from a table not yet read in this join order; refusing makes the planner
        // try another.
        if (!constraint.usable) return SQLITE_CONSTRAINT;
        info->aConstraintUsage[index].argvIndex = 1;
        info->aConstraintUsage[index].omit = 1;
        info->estimatedCost = 10;
        info->estimatedRows = 40;
        // Ids decode in ascending order, so only that order needs no sort.
        if (info->nOrderBy == 1 && info->aOrderBy[0].iColumn == sourceColumn && !info->aOrderBy[0].desc)
            info->orderByConsumed = 1;
        return SQLITE_OK;
    }
    return SQLITE_CONSTRAINT;
}

int open(sqlite3_vtab*, sqlite3_vtab_cursor** cursor)
{
    auto* made = new (std::nothrow) Cursor;
    if (made == nullptr) return SQLITE_NOMEM;
    *cursor = &made->base;
    return SQLITE_OK;
}

Cursor& cursorOf(sqlite3_vtab_cursor* cursor)
{
    return *reinterpret_cast<Cursor*>(cursor);
}

int close(sqlite3_vtab_cursor* cursor)
{
    // The cursor was made by `open` and SQLite hands it back exactly once.
    std::unique_ptr<Cursor> owned(&cursorOf(cursor));
    return SQLITE_OK;
}

int filter(sqlite3_vtab_cursor* cursor, int, const char*, int arguments, sqlite3_value** values)
{
    auto& state = cursorOf(cursor);
    // A join runs this again on the same cursor for each outer row, so all the state starts over.
    // NULL or another non-blob value gives an empty blob and thus no rows.
    state.blob.assign(arguments > 0 && sqlite3_value_type(values[0]) == SQLITE_BLOB ? blobOf(values[0])
                                                                                     : std::string_view());
    state.at = 0;
    state.source = 0;
    state.row = 0;
    // SQLite asks `eof` right after this, so the cursor must already stand on the first id.
    state.advance();
    return SQLITE_OK;
}

int step(sqlite3_vtab_cursor* cursor)
{
    cursorOf(cursor).advance();
    return SQLITE_OK;
}

int eof(sqlite3_vtab_cursor* cursor)
{
    return cursorOf(cursor).done ? 1 : 0;
}

int column(sqlite3_vtab_cursor* cursor, sqlite3_context* context, int index)
{
    const auto& state = cursorOf(cursor);
    if (index == sourceColumn)
        sqlite3_result_int64(context, state.source);
    else
        sqlite3_result_blob(context, state.blob.data(), static_cast<int>(state.blob.size()), SQLITE_TRANSIENT);
    return SQLITE_OK;
}

int rowid(sqlite3_vtab_cursor* cursor, sqlite3_int64* row)
{
    *row = cursorOf(cursor).row;
    return SQLITE_OK;
}

sqlite3_module makeModule()
{
    sqlite3_module module{};
    module.iVersion = 0;
    module.xCreate = nullptr; // eponymous only: never a table of the schema
    module.xConnect = connect;
    module.xBestIndex = bestIndex;
    module.xDisconnect = disconnect;
    module.xOpen = open;
    module.xClose = close;
    module.xFilter = filter;
    module.xNext = step;
    module.xEof = eof;
    module.xColumn = column;
    module.xRowid = rowid;
    return module;
}

// SQLite keeps the pointer given in `define`, so the module has to outlive the connections.
const sqlite3_module sourcesModule = makeModule();

// --- link_sources_union(a, b) ---------------------------------------------------------------

std::string asBlob(sqlite3_value* value)
{
    // An integer becomes a blob of one id, so 300 gives AC 02; NULL, text and reals count as no
    // ids.
    switch (sqlite3_value_type(value)) {
    case SQLITE_BLOB:
        return std::string(blobOf(value));
    case SQLITE_INTEGER: {
        std::string blob;
        std::int64_t last = 0;
        append(blob, last, sqlite3_value_int64(value));
        return blob;
    }
    default:
        return {};
    }
}

void unionOf(sqlite3_context* context, int, sqlite3_value** values)
{
    const auto united = unite(asBlob(values[0]), asBlob(values[1]));
    sqlite3_result_blob(context, united.data(), static_cast<int>(united.size()), SQLITE_TRANSIENT);
}

} // namespace

void append(std::string& blob, std::int64_t& last, std::int64_t source)
{
    // A source equal to `last` would add a zero byte and decode as the same id twice, so callers
    // leave out repeats first.
    auto value = static_cast<std::uint64_t>(source) - static_cast<std::uint64_t>(last);
    while (value >= 0x80) {
        blob.push_back(static_cast<char>((value & 0x7F) | 0x80));
        value >>= 7;
    }
    blob.push_back(static_cast<char>(value));
    last = source;
}

std::vector<std::int64_t> decode(std::string_view blob)
{
    std::vector<std::int64_t> sources;
    std::size_t at = 0;
    std::int64_t last = 0;
    while (next(blob, at, last))
        sources.push_back(last);
    return sources;
}

std::string unite(std::string_view first, std::string_view second)
{
    const auto left = decode(first);
    const auto right = decode(second);
    std::vector<std::int64_t> both;
    // Needs both sides ascending. An id repeated within one side survives it (3,3 with 3 gives
    // 3,3), hence the `unique` after it.
    std::set_union(left.begin(), left.end(), right.begin(), right.end(), std::back_inserter(both));
    both.erase(std::unique(both.begin(), both.end()), both.end());
    std::string blob;
    std::int64_t last = 0;
    for (const auto source : both)
        append(blob, last, source);
    return blob;
}

void define(sqlite3* db)
{
    sqlite3_create_module_v2(db, "link_sources", &sourcesModule, nullptr, nullptr);
    sqlite3_create_function_v2(db, "link_sources_union", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS,
                               nullptr, unionOf, nullptr, nullptr, nullptr);
}

} // namespace talvix::linksources
