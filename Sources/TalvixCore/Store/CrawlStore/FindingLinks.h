#pragma once

#include <optional>
#include <string>
#include <vector>

namespace talvix::sqlite {
class Connection;
}

namespace talvix::findinglinks {

// The links behind a finished crawl's findings about internal links run by type, then source and
// target address text, then anchor; both ends are kept as their places among the crawl's figures
// (addressplaces), so that two address texts are not in every key.
const std::string& tableSQL();

// The findings whose links are kept, in the order of their codes: a row keeps its type's
// position in this list (`codeOf`), as every list reads one type's links.
const std::vector<std::string>& types();
std::string codeOf(const std::string& type);
// The code of the type named by the SQL expression `column`, NULL for another type.
std::string codeSQL(const std::string& column);

// The rows of the links `source` selects as (crawl, type, source, page, anchor, source_url,
// target_url), with `source` and `page` the ends' address ids; `with` is a WITH clause the
// selection reads, and `arguments` are bound to both. `crawl` names the one crawl selected, when
// it is one. The crawls' figures must already be stored, with their places collected
// (addressplaces::collect).
void insert(sqlite::Connection& db, const std::string& with, const std::string& source,
            const std::vector<std::string>& arguments, const std::optional<std::string>& crawl);

// Files whose rows keep both ends as text have them moved into places, in one transaction.
void complete(sqlite::Connection& db);

} // namespace talvix::findinglinks
