#pragma once

namespace talvix::sqlite {
class Connection;
}

namespace talvix::findingrows {

// Files whose findings are a table of their own, each with all its texts, keep them in the form
// that names each set of texts once (`finding_rows` and `finding_kinds`, read as `issue_rows`).
// The former table is set aside before the schema is created, with the objects that name it, and
// its rows are moved into the new form after: a crawl interrupted between the two finishes the
// move on the next start.
void setAsideFormer(sqlite::Connection& db);
void restoreFormer(sqlite::Connection& db);

} // namespace talvix::findingrows
