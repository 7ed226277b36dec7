/*
 * Builds the SQL that fetches the facts of pages and turns a returned row into a StoredPageFacts.
 * query works the facts out from the page records, while storedQuery selects the kept ones and
 * adds the page's address as a sixth column. read takes either kind of row, starting at the column
 * `first`, after any columns the caller put in front. The facts arrive as one JSON array read by
 * position, so the enums below and the SQL have to keep the same order.
 */
#include "TalvixCore/Insights/SiteReports/StoredPageFacts.h"

#include "TalvixCore/Foundation/Support/Json.h"
#include "TalvixCore/Store/CrawlStore/CrawlStore.h"
#include "TalvixCore/Store/CrawlStore/StoreSQL.h"
#include "TalvixCore/Store/CrawlStore/StoreText.h"

namespace talvix {

namespace {

namespace field {
// The record's own keys, read strictly as its decoding reads them; positions match the paths of
// `storesql::recordFacts`.
enum RecordKey {
    url,
    state,
    status,
    contentType,
    redirects,
    bytes,
    responseTime,
    ttfb,
    error,
    robots,
    xRobots,
    canonicals,
    finalURL,
    wordCount,
    // Not a key but the number of record keys, 14, which is also the position of the first extras
    // key.
    recordKeys
};
// The extras' keys, read tolerantly as the extras' decoding reads them.
enum ExtrasKey {
    textBytes = recordKeys,
    htmlBytes,
    contentEncoding,
    schemaTypes,
    ogTitle,
    ogImage,
    questionHeadings,
    answeredQuestions,
    rendered,
    author,
    published,
    modified,
    rawWordCount,
    // The length of a full array, 27. A new key raises it, and read then expects the longer array.
    allKeys
};
} // namespace field

// A value that does not decode throws, and read then gives up the whole row.
template <typename T> T strict(const json::Json& values, int key)
{
    return json::decode<T>(values[static_cast<std::size_t>(key)], "page");
}

// Only null counts as absent; a value of the wrong type still throws.
template <typename T> std::optional<T> strictOptional(const json::Json& values, int key)
{
    const auto& value = values[static_cast<std::size_t>(key)];
    if (value.is_null()) return std::nullopt;
    return json::decode<T>(value, "page");
}

// Null and a wrong type both become the empty value of T, so one bad extra costs that field and
// not the page.
template <typename T> T tolerant(const json::Json& values, int key)
{
    try {
        return strictOptional<T>(values, key).value_or(T());
    } catch (const json::DecodingError&) {
        return T();
    }
}

} // namespace

std::string StoredPageFacts::query(const std::string& columns, const std::string& condition)
{
    // The caller's columns and condition go into the SQL as they are. The left join keeps pages
    // that have no record.
    return "SELECT " + (columns.empty() ? std::string() : columns + ",") + storesql::recordFacts() +
           " FROM page_rows p LEFT JOIN page_records r ON r.address=p.address WHERE " + condition;
}

std::string StoredPageFacts::storedQuery(const std::string& columns, const std::string& condition)
{
    // read relies on this order: facts, type of the extras, type of the images, image count,
    // images with alt text, address.
    return "SELECT " + (columns.empty() ? std::string() : columns + ",") +
           "f.facts,f.extras,f.images_type,f.images,f.alt,p.url FROM page_rows p LEFT JOIN page_report_facts f ON "
           "f.address=p.address WHERE " +
           condition;
}

bool StoredPageFacts::stored(CrawlStore& store, const std::string& session)
{
    // The join asks for the crawl in both tables; a row in only one of them gives false.
    return store.number("SELECT EXISTS(SELECT 1 FROM report_fact_crawls k JOIN figure_sessions f ON f.crawl=k.crawl "
                        "WHERE k.crawl=" +
                            storesql::crawlNamed() + ")",
                        {session}) == 1;
}

std::optional<StoredPageFacts> StoredPageFacts::read(const std::vector<std::string>& row, std::size_t first)
{
    // A row that is too short, has no facts or has images that are not an array yields nothing,
    // before any JSON is parsed.
    if (row.size() < first + 5 || row[first].empty() || row[first + 2] != "array") return std::nullopt;
    try {
        auto values = json::parse(row[first]);
        if (!values.is_array()) return std::nullopt;
        // Kept facts leave out the page's own address (and a final address that is the same),
        // which the page row gives after the five columns.
        if (row.size() > first + 5 && values.size() + 2 >= field::allKeys && values.size() < field::allKeys) {
            // Of 27 values, 26 mean that only the page's address was left out, and 25 that the
            // final address was too.
            const bool finalToo = values.size() + 2 == field::allKeys;
            // The page's address has to go in first: it shifts the rest by one, and only then is
            // finalURL the right position for the second insert.
            values.insert(values.begin(), row[first + 5]);
            if (finalToo) values.insert(values.begin() + field::finalURL, row[first + 5]);
        }
        if (values.size() != field::allKeys) return std::nullopt;
        StoredPageFacts facts;
        auto& page = facts.page;
        page.url = strict<std::string>(values, field::url);
        page.state = strict<std::string>(values, field::state);
        page.status = strict<int>(values, field::status);
        page.contentType = strict<std::string>(values, field::contentType);
        // Only the number of redirects is kept, but the list is decoded in full, so an entry that
        // is not a string rejects the row.
        facts.redirectHops =
            static_cast<std::int64_t>(strict<std::vector<std::string>>(values, field::redirects).size());
        page.bytes = strict<std::int64_t>(values, field::bytes);
        page.responseTime = strict<double>(values, field::responseTime);
        page.ttfb = strictOptional<double>(values, field::ttfb);
        page.error = strictOptional<std::string>(values, field::error);
        page.robots = strict<std::vector<std::string>>(values, field::robots);
        page.xRobots = strict<std::string>(values, field::xRobots);
        page.canonicals = strict<std::vector<std::string>>(values, field::canonicals);
        page.finalURL = strict<std::string>(values, field::finalURL);
        page.wordCount = strict<std::int64_t>(values, field::wordCount);
        facts.images = storetext::wholeNumber(row[first + 3]);
        facts.imagesWithAlt = storetext::wholeNumber(row[first + 4]);
        // Extras are filled only for an object. An empty or "null" type leaves them unset and the
        // page is still returned.
        if (row[first + 1] == "object") {
            PageExtras extras;
            extras.textBytes = tolerant<std::int64_t>(values, field::textBytes);
            extras.htmlBytes = tolerant<std::int64_t>(values, field::htmlBytes);
            extras.contentEncoding = tolerant<std::string>(values, field::contentEncoding);
            extras.schemaTypes = tolerant<std::vector<std::string>>(values, field::schemaTypes);
            for (auto [key, name] : {std::pair{field::ogTitle, "og:title"}, std::pair{field::ogImage, "og:image"}}) {
                const auto& value = values[static_cast<std::size_t>(key)];
                // A title or image that is not a string gets no entry in openGraph, unlike the
                // tolerant fields, which fall back to an empty value.
                if (value.is_string()) extras.openGraph[name] = value.get<std::string>();
            }
            extras.questionHeadings = tolerant<std::int64_t>(values, field::questionHeadings);
            extras.answeredQuestions = tolerant<std::int64_t>(values, field::answeredQuestions);
            extras.rendered = tolerant<bool>(values, field::rendered);
            extras.author = tolerant<std::string>(values, field::author);
            extras.published = tolerant<std::string>(values, field::published);
            extras.modified = tolerant<std::string>(values, field::modified);
            extras.rawWordCount = tolerant<std::int64_t>(values, field::rawWordCount);
            page.extras = std::move(extras);
        } else if (!row[first + 1].empty() && row[first + 1] != "null") {
            return std::nullopt; // extras of another type: the record would not decode
        }
        return facts;
    } catch (const json::DecodingError&) {
        // One strict field that fails discards all that was read so far, so callers get complete
        // facts or none.
        return std::nullopt;
    }
}

} // namespace talvix
