#include <cstdint>

#include "TalvixCore/Store/CrawlStore/CrawlStore.h"
#include "TalvixCore/Store/CrawlStore/LinkTargets.h"
#include "TalvixCore/Store/CrawlStore/SqliteConnection.h"
#include "TalvixCore/Store/CrawlStore/SqliteTransaction.h"

namespace talvix {

namespace {

const std::string formerLinkTargets = "former_link_targets";

} // namespace

bool CrawlStore::targetsStored(std::int64_t crawl)
{
    auto statement = connection().prepare("SELECT COUNT(*) FROM target_crawls WHERE crawl=?", {std::to_string(crawl)});
    return statement.step() && statement.integer(0) > 0;
}

void CrawlStore::storeLinkTargets(std::int64_t crawl, std::optional<LinkTargetSets> gathered)
{
    const Operation operation(*this, Pending::commitFirst);
    auto& db = connection();
    if (targetsStored(crawl)) return;
    const std::string key = std::to_string(crawl);
    sqlite::Transaction transaction(db);
    db.run("DELETE FROM link_target_sets WHERE crawl=?", {key});
    writeLinkTargetSets(db, crawl, gathered ? *gathered : readLinkTargetSets(db, crawl));
    db.run("INSERT INTO target_crawls VALUES(?)", {key});
    transaction.commit();
    // Its inbound links are counted by target from now on.
    linkCounts_.drop(crawl);
}

void setAsideFormerLinkTargets(sqlite::Connection& db)
{
    // The former form was a table of one row per link; its name is now a view over the sets.
    if (!db.hasTable("link_targets")) return;
    sqlite::Transaction transaction(db);
    // It wrote into the former table; the schema makes it again.
    db.run("DROP TRIGGER IF EXISTS links_insert");
    db.run("DROP TABLE IF EXISTS " + formerLinkTargets);
    db.run("ALTER TABLE link_targets RENAME TO " + formerLinkTargets);
    transaction.commit();
}

void restoreFormerLinkTargets(sqlite::Connection& db)
{
    if (!db.hasTable(formerLinkTargets)) return;
    sqlite::Transaction transaction(db);
    // Read in its key order: the rows of one target and kind come together, their sources ascending.
    for (const auto& row : db.rows("SELECT crawl FROM target_crawls ORDER BY crawl")) {
        const auto crawl = std::stoll(row[0]);
        writeLinkTargetSets(db, crawl, readLinkTargetSets(db, crawl, formerLinkTargets, "target,kind,source"));
    }
    db.run("DROP TABLE " + formerLinkTargets);
    transaction.commit();
}

} // namespace talvix
