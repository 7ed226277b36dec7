/*
 * Keeps, for each page of a crawl, its word count, simhash, title and description in
 * content_facts, and marks in content_crawls the crawls whose facts are complete. Writing a
 * crawl's facts clears its mark, so the mark has to be set again afterwards. Crawls that have
 * figures but no mark are filled in from their stored page records. A table in the former form is
 * moved aside by renaming, and its rows are copied back once a new content_facts exists to take
 * them.
 */
#include <algorithm>
#include <optional>
#include <unordered_map>

#include "TalvixCore/Foundation/Support/ChunkedWork.h"
#include "TalvixCore/Store/CrawlStore/CrawlStore.h"
#include "TalvixCore/Store/CrawlStore/ManyRows.h"
#include "TalvixCore/Store/CrawlStore/RecordText.h"
#include "TalvixCore/Store/CrawlStore/SqliteConnection.h"
#include "TalvixCore/Store/CrawlStore/SqliteTransaction.h"
#include "TalvixCore/Store/CrawlStore/StoreSQL.h"
#include "TalvixCore/Store/CrawlStore/StoreText.h"

namespace talvix {

namespace {

const std::string formerContentFacts = "former_content_facts";

} // namespace

ContentFact::ContentFact(std::int64_t pageAddress, const PageRecord& page)
    : address(pageAddress), words(page.wordCount), simhash(page.extras ? page.extras->simhash : 0), title(page.title),
      description(page.description)
{
}

// Replaces all facts of the crawl and opens no transaction itself; storeMissingContentFacts wraps
// it in one together with the mark.
void CrawlStore::storeContentFacts(std::int64_t crawl, const std::vector<ContentFact>& facts)
{
    auto& db = connection();
    const auto key = std::to_string(crawl);
    db.run("DELETE FROM content_crawls WHERE crawl=?", {key});
    db.run("DELETE FROM content_facts WHERE crawl=?", {key});
    // In key order, so the rows are appended.
    std::vector<const ContentFact*> ordered;
    ordered.reserve(facts.size());
    for (const auto& fact : facts)
        ordered.push_back(&fact);
    // Sorts pointers, so the caller's facts keep their order and no texts are copied.
    std::sort(ordered.begin(), ordered.end(), [](const auto* a, const auto* b) { return a->address < b->address; });
    // The texts are kept only where the page row holds others.
    std::unordered_map<std::int64_t, std::pair<std::string, std::string>> rowTexts;
    {
        auto statement = db.prepare("SELECT address,title,description FROM page_rows WHERE crawl=?", {key});
        while (statement.step())
            rowTexts.emplace(statement.integer(0), std::pair{statement.text(1), statement.text(2)});
    }
    std::vector<std::string> rows;
    rows.reserve(4 * facts.size());
    std::vector<const ContentFact*> ownTexts;
    for (const auto* fact : ordered) {
        // The cast keeps the simhash's bits but may change its sign: a value with all 64 bits set
        // is written as -1.
        rows.insert(rows.end(), {key, std::to_string(fact->address), std::to_string(fact->words),
                                 std::to_string(static_cast<std::int64_t>(fact->simhash))});
        const auto row = rowTexts.find(fact->address);
        // A fact whose page row has the same title and description leaves both columns unset. A
        // differing description alone, or no page row at all, is enough to store both texts.
        if (row == rowTexts.end() || row->second.first != fact->title || row->second.second != fact->description)
            ownTexts.push_back(fact);
    }
    insertMany(db, "INSERT OR REPLACE INTO content_facts(crawl,address,words,simhash) VALUES", 4, rows);
    // Must follow the insert, since an UPDATE finds only rows that already exist.
    for (const auto* fact : ownTexts)
        db.run("UPDATE content_facts SET title=?,description=? WHERE crawl=? AND address=?",
               {fact->title, fact->description, key, std::to_string(fact->address)});
}

void setAsideFormerContentFacts(sqlite::Connection& db)
{
    // The former form kept every title and description: its title column is NOT NULL.
    bool former = false;
    // In a table_info row, index 1 is the column's name and index 3 its NOT NULL flag. A missing
    // table gives no rows, so nothing is renamed.
    for (const auto& row : db.rows("PRAGMA table_info(content_facts)"))
        if (row.size() > 3 && row[1] == "title" && row[3] == "1") former = true;
    if (!former) return;
    sqlite::Transaction transaction(db);
    // A table left under this name would make the rename fail.
    db.run("DROP TABLE IF EXISTS " + formerContentFacts);
    db.run("ALTER TABLE content_facts RENAME TO " + formerContentFacts);
    transaction.commit();
}

void restoreFormerContentFacts(sqlite::Connection& db)
{
    if (!db.hasTable(formerContentFacts)) return;
    sqlite::Transaction transaction(db);
    // IS counts two NULLs as equal, and COALESCE turns a missing page row into 0, so texts are
    // dropped only when a page row repeats both.
    db.run("INSERT INTO content_facts(crawl,address,words,simhash,title,description) SELECT f.crawl,f.address,f.words,"
           "f.simhash,CASE WHEN same THEN NULL ELSE f.title END,CASE WHEN same THEN NULL ELSE f.description END FROM "
           "(SELECT x.*,COALESCE((SELECT p.title IS x.title AND p.description IS x.description FROM page_rows p WHERE "
           "p.address=x.address),0) AS same FROM " +
           formerContentFacts + " x) f ORDER BY f.crawl,f.address");
    // Dropped in the same transaction as the copy: if either fails, the former table remains for
    // another attempt.
    db.run("DROP TABLE " + formerContentFacts);
    transaction.commit();
}

void CrawlStore::markContentFacts(std::int64_t crawl)
{
    // Only beside stored figures: losing them (any page written) then takes the mark away too.
    connection().run("INSERT OR REPLACE INTO content_crawls SELECT crawl FROM figure_sessions WHERE crawl=?",
                     {std::to_string(crawl)});
}

void CrawlStore::storeMissingContentFacts()
{
    // The list is read in full first, as the loop below adds to content_crawls, which this query
    // tests.
    std::vector<std::int64_t> crawls;
    {
        const Operation operation(*this, Pending::commitFirst);
        for (const auto& row :
             connection().rows("SELECT crawl FROM figure_sessions WHERE crawl NOT IN (SELECT crawl FROM content_crawls)"))
            crawls.push_back(storetext::wholeNumber(row[0]));
    }
    // Each crawl commits on its own, so a failure in a later one keeps those already done.
    for (const auto crawl : crawls) {
        const Operation operation(*this, Pending::commitFirst);
        auto& db = connection();
        // The pages the crawl's near-duplicate rule reads, decoded as it decodes them; batches
        // bound the records held at a time.
        std::vector<ContentFact> facts;
        std::vector<std::pair<std::int64_t, std::string>> batch;
        const auto decode = [&] {
            std::vector<std::optional<ContentFact>> decoded(batch.size());
            // Each index writes only its own slot, so ranges share no element and the facts keep
            // the batch's order.
            chunked::forRanges(batch.size(), [&](std::size_t begin, std::size_t end) {
                for (auto index = begin; index < end; ++index) {
                    try {
                        decoded[index].emplace(batch[index].first,
                                               recordtext::decode<PageRecord>(batch[index].second));
                    } catch (const std::exception&) { // a record that does not decode has no facts
                    }
                }
            });
            for (auto& fact : decoded)
                if (fact) facts.push_back(std::move(*fact));
            batch.clear();
        };
        {
            auto statement = db.prepare("SELECT p.address,r.data FROM page_rows p JOIN page_records r ON "
                                        "r.address=p.address WHERE p.crawl=? AND " +
                                            storesql::fetchedOK("p") + " AND " + storesql::htmlTest("r"),
                                        {std::to_string(crawl)});
            while (statement.step()) {
                batch.emplace_back(statement.integer(0), statement.text(1));
                if (batch.size() == 8192) decode();
            }
        }
        // Takes the remainder: 20000 rows are decoded as 8192, 8192 and then 3616 here.
        decode();
        sqlite::Transaction transaction(db);
        storeContentFacts(crawl, facts);
        // Comes after storing, which deletes the mark. A crawl with no facts is marked too, so it
        // isn't picked again.
        markContentFacts(crawl);
        transaction.commit();
    }
}

} // namespace talvix
