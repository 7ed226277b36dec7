/*
 * Packs a crawl's link rows into one set per target and kind, then writes the sets to
 * link_target_sets. Reading depends on the sorted query: rows of one set are adjacent, so a single
 * open set is enough, and its sources form one unbroken stretch of the shared string. Writing cuts
 * each stretch out again by its offset and size.
 */
#include "TalvixCore/CrawlStore/LinkTargets.h"

#include "TalvixCore/CrawlStore/LinkSources.h"
#include "TalvixCore/CrawlStore/SqliteConnection.h"

namespace talvix {

namespace {

// At four values a row this binds 256 parameters, which must stay within SQLite's limit for one
// statement.
constexpr std::size_t rowsPerStatement = 64;

} // namespace

LinkTargetSets readLinkTargetSets(sqlite::Connection& db, std::int64_t crawl, const std::string& table)
{
    LinkTargetSets gathered;
    // The same order as the key of link_target_sets: codes before texts, texts byte by byte.
    auto links = db.prepare("SELECT target,kind,source FROM " + table + " WHERE crawl=? ORDER BY target,kind,source",
                            {std::to_string(crawl)});
    // Points into gathered.sets, which may move when it grows, so it is taken again after each
    // push_back.
    LinkTargetSets::Set* open = nullptr;
    std::int64_t last = 0;
    while (links.step()) {
        const auto target = links.integer(0);
        const bool textKind = !links.isInteger(1);
        std::int64_t kind = 0;
        if (!textKind) {
            kind = links.integer(1);
        } else {
            const auto text = links.bytes(1);
            // Only the latest text is compared, so a text can be listed again for a later target:
            // two targets with kinds 'a' and 'b' give a, b, a, b.
            if (gathered.texts.empty() || gathered.texts.back() != text) gathered.texts.emplace_back(text);
            kind = static_cast<std::int64_t>(gathered.texts.size() - 1);
        }
        const auto source = links.integer(2);
        // Comparing textKind matters because code 0 and the text at place 0 are the same number.
        if (open == nullptr || open->target != target || open->kind != kind || open->textKind != textKind) {
            gathered.sets.push_back({target, kind, textKind, gathered.sources.size(), 0});
            open = &gathered.sets.back();
            // Each set is packed from 0 again, so it can be read without the sets before it.
            last = 0;
        } else if (source == last) {
            continue; // the same link under another anchor
        }
        linksources::append(gathered.sources, last, source);
        open->size = gathered.sources.size() - open->from;
    }
    return gathered;
}

void writeLinkTargetSets(sqlite::Connection& db, std::int64_t crawl, const LinkTargetSets& sets)
{
    std::string many = "INSERT INTO link_target_sets(crawl,target,kind,sources) VALUES";
    for (std::size_t row = 0; row < rowsPerStatement; ++row)
        many += std::string(row == 0 ? "" : ",") + "(?,?,?,?)";
    const std::string one = "INSERT INTO link_target_sets(crawl,target,kind,sources) VALUES(?,?,?,?)";
    // The range must hold as many sets as sql has groups of placeholders, and the binding order
    // must follow the column list.
    const auto write = [&](std::size_t from, std::size_t to, const std::string& sql) {
        auto statement = db.prepare(sql);
        int parameter = 1;
        for (std::size_t index = from; index < to; ++index) {
            const auto& set = sets.sets[index];
            statement.bindInteger(parameter++, crawl);
            statement.bindInteger(parameter++, set.target);
            if (set.textKind)
                statement.bindText(parameter++, sets.texts[static_cast<std::size_t>(set.kind)]);
            else
                statement.bindInteger(parameter++, set.kind);
            statement.bindBlob(parameter++, std::string_view(sets.sources).substr(set.from, set.size));
        }
        statement.run();
    };
    // For 130 sets, two statements write 64 rows each and the last two rows go in one by one.
    std::size_t index = 0;
    for (; index + rowsPerStatement <= sets.sets.size(); index += rowsPerStatement)
        write(index, index + rowsPerStatement, many);
    for (; index < sets.sets.size(); ++index)
        write(index, index + 1, one);
}

} // namespace talvix
