/*
 * Gives SQLite a function that maps a content type to its kind of file, and builds the condition
 * that calls it. SQL functions belong to one connection, so `define` must have run on the
 * connection that uses the text from `keeps`.
 */
#include "TalvixCore/Store/CrawlStore/FileKindSQL.h"

#include <sqlite3.h>

#include <string_view>

#include "TalvixCore/Foundation/Records/FileKinds.h"
#include "TalvixCore/Foundation/Records/PageRecord.h"
#include "TalvixCore/Store/CrawlStore/StoreSQL.h"

namespace talvix::filekindsql {

namespace {

void fileKind(sqlite3_context* context, int, sqlite3_value** values)
{
    // An SQL NULL gives a null pointer here and is classified as an empty content type. The text
    // is fetched before its byte count, so that the count is that of the UTF-8 form.
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(values[0]));
    const std::string_view contentType = text ? std::string_view(text, static_cast<std::size_t>(sqlite3_value_bytes(values[0])))
                                              : std::string_view();
    sqlite3_result_int64(context, static_cast<sqlite3_int64>(FileKinds::of(PageRecord::mediaType(contentType))));
}

} // namespace

void define(sqlite3* db)
{
    sqlite3_create_function_v2(db, "file_kind", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr,
                               fileKind, nullptr, nullptr, nullptr);
}

std::string keeps(std::size_t kind)
{
    // The content type as the listing's stored figures spell it, so that they answer for it.
    return "p.status>0 AND NOT (" + storesql::htmlTest("r") +
           ") AND file_kind(COALESCE(json_extract(r.data,'$.contentType'),''))=" + std::to_string(kind);
}

} // namespace talvix::filekindsql
