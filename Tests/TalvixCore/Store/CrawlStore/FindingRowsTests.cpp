/*
 * Runs short scripts of SQL against issue_rows, each on a store of its own, and compares what is
 * read back with the expected findings and with the number of rows in finding_kinds. A finding is
 * unique by crawl, page and type, while the texts behind it are kept once per distinct set. Sets
 * outlive the findings that used them, so the two counts can differ in either direction.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StoreFixtures.h"

namespace talvix {
namespace {

using test::Rows;

// Findings written and changed as rows with all their texts keep one finding per page and type,
// whatever its texts, and each set of texts once.
TEST(FindingRows, WritesThroughTheTextsKeepOneFindingPerPageAndTypeAndEachSetOnce)
{
    const std::string columns = "SELECT page,type,severity,explanation,evidence FROM issue_rows ORDER BY page,type";
    struct Case {
        std::string name;
        std::vector<std::string> statements;
        Rows findings;
        // Counts the rows of finding_kinds, among them sets that no finding uses any more.
        std::int64_t sets;
    };
    // Evidence is not part of a set: 'a' and 'b' on two pages still give 1. In "a changed text"
    // the sets are T with E, U with E and T with E3, so 3 remain for two findings.
    const std::vector<Case> cases = {
        {"pages sharing their texts",
         {"INSERT INTO issue_rows VALUES(1,1,'T','warning','C','E','a','F')",
          "INSERT INTO issue_rows VALUES(1,2,'T','warning','C','E','b','F')"},
         {{"1", "T", "warning", "E", "a"}, {"2", "T", "warning", "E", "b"}},
         1},
        {"a replaced finding of the type takes its new texts",
         {"INSERT INTO issue_rows VALUES(1,1,'T','warning','C','E','a','F')",
          "INSERT OR REPLACE INTO issue_rows VALUES(1,1,'T','critical','C','E2','b','F')"},
         {{"1", "T", "critical", "E2", "b"}},
         2},
        {"an ignored one leaves it (its set is kept unused)",
         {"INSERT INTO issue_rows VALUES(1,1,'T','warning','C','E','a','F')",
          "INSERT OR IGNORE INTO issue_rows VALUES(1,1,'T','critical','C','E','b','F')"},
         {{"1", "T", "warning", "E", "a"}},
         2},
        {"a changed text",
         {"INSERT INTO issue_rows VALUES(1,1,'T','warning','C','E','a','F')",
          "INSERT INTO issue_rows VALUES(1,1,'U','info','C','E','a','F')",
          "UPDATE issue_rows SET explanation='E3',evidence='c' WHERE page=1 AND type='T'"},
         {{"1", "T", "warning", "E3", "c"}, {"1", "U", "info", "E", "a"}},
         3},
        {"a type deleted",
         {"INSERT INTO issue_rows VALUES(1,1,'T','warning','C','E','a','F')",
          "INSERT INTO issue_rows VALUES(1,1,'U','info','C','E','a','F')", "DELETE FROM issue_rows WHERE type='T'"},
         {{"1", "U", "info", "E", "a"}},
         2},
    };
    for (const auto& c : cases) {
        // A new store for each case keeps the sets of one case out of the next one's count.
        CrawlStore store(":memory:");
        for (const auto& statement : c.statements)
            store.run(statement);
        EXPECT_EQ(store.rows(columns), c.findings) << c.name;
        EXPECT_EQ(store.number("SELECT COUNT(*) FROM finding_kinds"), c.sets) << c.name;
        // A plain insert of a page's type again fails, as the key of the findings' table did.
        EXPECT_ANY_THROW(store.run("INSERT INTO issue_rows SELECT * FROM issue_rows LIMIT 1")) << c.name;
    }
}

} // namespace
} // namespace talvix
