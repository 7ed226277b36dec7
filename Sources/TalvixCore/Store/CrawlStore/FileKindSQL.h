#pragma once

#include <cstddef>
#include <string>

struct sqlite3;

namespace talvix::filekindsql {

// Defines file_kind(contentType) on `db`: the position of the content type's kind of file
// (`FileKinds::of` of its media type), so that a listing keeps the files a report counted there.
void define(sqlite3* db);

// The condition over the page row `p` and record `r` that keeps the files of kind `kind`, as the
// report counts them: answered, not HTML, and of that kind.
std::string keeps(std::size_t kind);

} // namespace talvix::filekindsql
