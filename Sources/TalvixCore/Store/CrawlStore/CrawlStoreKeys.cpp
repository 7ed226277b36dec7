/*
 * Turns the texts that name crawls and addresses into the integer ids the store's link and page
 * tables use. crawlKey and addresses answer from memory where they can (crawlKeys_ and book_) and
 * ask SQLite for the rest; newCrawlKey and addresses also insert what SQLite lacks. Operation
 * objects have to nest, because newCrawlKey holds one while crawlKey opens another. Remembered ids
 * are good only while their rows exist, so forgetAddresses drops them together with the counts
 * kept beside them.
 */
#include <unordered_map>

#include "TalvixCore/Store/CrawlStore/CrawlStore.h"
#include "TalvixCore/Store/CrawlStore/SqliteConnection.h"
#include "TalvixCore/Store/CrawlStore/StoreSQL.h"
#include "TalvixCore/Store/CrawlStore/StoreText.h"

namespace talvix {

// Returns 0 for an unknown session and does not remember that answer, so a crawl inserted later is
// found by the next call.
std::int64_t CrawlStore::crawlKey(const std::string& session)
{
    const Operation operation(*this);
    if (const auto found = crawlKeys_.find(session); found != crawlKeys_.end()) return found->second;
    auto statement = connection().prepare("SELECT key FROM crawls WHERE id=?", {session});
    if (!statement.step()) return 0;
    const auto key = statement.integer(0);
    crawlKeys_.emplace(session, key);
    return key;
}

std::int64_t CrawlStore::newCrawlKey(const std::string& session)
{
    const Operation operation(*this);
    if (const auto key = crawlKey(session)) return key;
    connection().run("INSERT INTO crawls(id) VALUES(?)", {session});
    // Reading the key back through crawlKey also puts it into crawlKeys_.
    return crawlKey(session);
}

namespace {

constexpr int lookupsPerStatement = 64;

} // namespace

std::vector<AddressBook::Entry> CrawlStore::addresses(std::int64_t crawl, const std::vector<std::string_view>& urls)
{
    const Operation operation(*this);
    auto& db = connection();
    book_.use(crawl);
    // Texts are bound up to their first NUL: the address stored is that part.
    std::vector<std::string_view> bound;
    bound.reserve(urls.size());
    for (const auto url : urls)
        bound.push_back(url.substr(0, url.find('\0')));
    // The answers of this call are kept apart from the book: the book may start over while it
    // learns them.
    std::vector<AddressBook::Entry> result(bound.size());
    // Holds positions rather than texts, so that each answer lands in the slot its address had in
    // `urls`; an address named twice is listed twice.
    std::vector<std::size_t> missing;
    for (std::size_t index = 0; index < bound.size(); ++index) {
        if (const auto* known = book_.find(bound[index]))
            result[index] = *known;
        else
            missing.push_back(index);
    }
    // Most misses are addresses the crawl already has: looked up many to a statement.
    static const std::string lookup = "SELECT a.url,a.id,p.depth FROM addresses a LEFT JOIN page_rows p ON "
                                      "p.address=a.id WHERE a.crawl=?1 AND a.url IN(" +
                                      storesql::parameterList(2, lookupsPerStatement) + ")";
    std::unordered_map<std::string, AddressBook::Entry> found;
    std::vector<std::string> arguments;
    // With 70 misses the first statement binds positions 0 to 63, the second 64 to 69 and then
    // position 69 another 58 times.
    for (std::size_t first = 0; first < missing.size(); first += lookupsPerStatement) {
        arguments.assign({std::to_string(crawl)});
        // A short last list repeats its last address: one statement text serves every count.
        for (std::size_t i = first; i < first + lookupsPerStatement; ++i)
            arguments.emplace_back(bound[missing[std::min(i, missing.size() - 1)]]);
        auto statement = db.prepare(lookup, arguments);
        while (statement.step()) {
            // An address without a page row has a NULL depth from the LEFT JOIN, which is kept as
            // no depth instead of 0.
            AddressBook::Entry entry{statement.integer(1), std::nullopt};
            if (!statement.isNull(2)) entry.depth = statement.integer(2);
            found.insert_or_assign(std::string(statement.bytes(0)), entry);
        }
    }
    for (const auto index : missing) {
        const std::string url(bound[index]);
        auto entry = found.find(url);
        if (entry == found.end()) {
            // New to the crawl (once, however often the call names it).
            db.run("INSERT INTO addresses(crawl,url) VALUES(?,?)", {std::to_string(crawl), url});
            entry = found.emplace(url, AddressBook::Entry{db.lastInsertRowid(), std::nullopt}).first;
        }
        result[index] = entry->second;
    }
    for (const auto& [url, entry] : found)
        book_.remember(url, entry);
    return result;
}

std::int64_t CrawlStore::addressId(std::int64_t crawl, const std::string& url)
{
    // Inserts an address the crawl lacks. One address in gives one entry out, so front() has an
    // element to return.
    return addresses(crawl, {url}).front().id;
}

// The lookup for readers: an unknown address gives nullopt and is not inserted.
std::optional<std::int64_t> CrawlStore::knownAddress(std::int64_t crawl, const std::string& url)
{
    const Operation operation(*this);
    auto statement =
        connection().prepare("SELECT id FROM addresses WHERE crawl=? AND url=?", {std::to_string(crawl), url});
    if (!statement.step()) return std::nullopt;
    return statement.integer(0);
}

void CrawlStore::forgetAddresses()
{
    book_.clear();
    crawlKeys_.clear();
    countedTotal_.reset();
    linkCounts_.forget();
    fetchCounts_.forget();
}

} // namespace talvix
