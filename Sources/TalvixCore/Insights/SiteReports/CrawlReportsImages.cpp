/*
 * Builds the image audit of one crawl by joining two reads of the store: the image lists kept in
 * page records, and the stored rows of the URLs that image links point at. Both are queued in
 * parts, run together and merged afterwards by image URL. The first supplies alt text and page
 * counts, the second status, size and media type, and an image known from one side only is still
 * listed. The byte total, formats and size bands are counted from the merged list, so the merge
 * has to be complete before them.
 */
#include <algorithm>
#include <map>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "TalvixCore/Foundation/Records/PageImage.h"
#include "TalvixCore/Foundation/Support/Json.h"
#include "TalvixCore/Insights/SiteReports/CrawlReports.h"
#include "TalvixCore/Insights/SiteReports/ParallelReads.h"
#include "TalvixCore/Store/CrawlStore/CrawlStore.h"
#include "TalvixCore/Store/CrawlStore/StoreSQL.h"
#include "TalvixCore/Store/CrawlStore/StoreText.h"

namespace talvix {

namespace {

// An image's references. Parts of the scan split the pages by address, so each page falls in one
// part and the per-part page counts add up.
struct ImageUses {
    // missing and decorative count references, while pages counts a page once. A page that uses
    // one image twice, once without alt and once with an empty alt, adds 1 to each of the three.
    std::int64_t missing = 0;
    std::int64_t decorative = 0;
    std::int64_t pages = 0;
};

struct ReferencePart {
    std::int64_t references = 0;
    std::unordered_map<std::string, ImageUses> tally;
};

struct SizeBand {
    const char* label;
    std::int64_t from;
    std::int64_t to;
};
// Both ends are inclusive and each band starts one byte after the one before it, so a positive
// size falls in exactly one: 51,199 bytes in the first, 51,200 (50 × 1024) in the second.
constexpr std::array<SizeBand, 4> sizeBands = {{{"< 50 KB", 0, 51'199},
                                                {"50–200 KB", 51'200, 204'799},
                                                {"200 KB–1 MB", 204'800, 1'048'575},
                                                {"> 1 MB", 1'048'576, INT64_MAX}}};

// Turns "image/svg+xml" into "SVG+XML". A type without the prefix is only upper-cased, so
// "unknown" becomes "UNKNOWN".
std::string formatLabel(std::string type)
{
    for (auto at = type.find("image/"); at != std::string::npos; at = type.find("image/", at))
        type.erase(at, 6);
    std::transform(type.begin(), type.end(), type.begin(),
                   [](unsigned char character) { return static_cast<char>(std::toupper(character)); });
    return type;
}

} // namespace

ImageAudit CrawlReports::imageAudit(const std::string& session)
{
    return store_.serialized([&] {
        ImageAudit audit;
        ParallelReads reads(store_);
        // A stored record that is not JSON at all would make json_extract fail the whole query, so
        // the record is tested before its list is read, once per page: a page whose list is no
        // array, or does not decode, is left out when it is decoded below.
        auto referenceParts = reads.addressParts(
            "SELECT p.url,CASE WHEN json_valid(r.data) THEN json_extract(r.data,'$.images') END FROM page_rows p JOIN "
            "page_records r ON r.address=p.address WHERE p.crawl=" +
                storesql::crawlNamed(),
            "p.address", " AND p.state='done'", session);
        // Sized before the parts are moved into add, with one entry per part, so each callback
        // writes only to its own tally. The callbacks refer to this vector, so it must outlive
        // run().
        std::vector<ReferencePart> references(referenceParts.size());
        reads.add(std::move(referenceParts), [&](std::size_t part, const std::vector<std::string>& row) {
            if (row[1].empty()) return;
            std::vector<PageImage> images;
            try {
                images = json::decode<std::vector<PageImage>>(json::parse(row[1]), "images");
            } catch (const json::DecodingError&) {
                return;
            }
            auto& into = references[part];
            into.references += static_cast<std::int64_t>(images.size());
            // Holds views into images, which must stay unchanged until the loop ends.
            std::unordered_set<std::string_view> onThisPage;
            for (const auto& image : images) {
                auto& uses = into.tally[image.url];
                if (!image.alt)
                    ++uses.missing;
                else if (image.alt->empty())
                    ++uses.decorative;
                if (onThisPage.insert(image.url).second) ++uses.pages;
            }
        });
        // The fetched rows of the images, read beside the references: url, status, bytes, media
        // type, state.
        const std::string imageColumns =
            "SELECT p.url,p.status,COALESCE(json_extract(p.j,'$.bytes'),0),lower(trim(substr(COALESCE(json_extract("
            "p.j,'$.contentType'),''),1,instr(COALESCE(json_extract(p.j,'$.contentType'),'')||';',';')-1))),p.state";
        // Decides which of two queries finds the image rows. Both return the same five columns in
        // the same order, so the code that reads them serves either.
        const bool byTarget =
            store_.number("SELECT COUNT(*) FROM target_crawls WHERE crawl=" + storesql::crawlNamed(), {session}) > 0;
        std::vector<ParallelReads::Part> imageParts;
        if (byTarget) {
            // A finished crawl's links by target answer for each page whether an image link points
            // at it, one key lookup per page, in parts by address.
            imageParts = reads.addressParts(
                imageColumns + "\nFROM (SELECT p.address,p.url,p.status,p.state,p.crawl,CASE WHEN json_valid(r.data) "
                               "THEN r.data END AS j FROM page_rows p LEFT JOIN page_records r ON r.address=p.address) p "
                               "WHERE p.crawl=" +
                    storesql::crawlNamed(),
                "p.address", " AND EXISTS(SELECT 1 FROM link_targets x WHERE x.crawl=p.crawl AND x.target=p.address AND "
                             "x.kind=2)",
                session);
        } else {
            // Without them, the crawl's image targets come from one walk of its link keys.
            imageParts.emplace_back(
                imageColumns + "\nFROM (SELECT p.url,p.status,p.state,CASE WHEN json_valid(r.data) THEN r.data END AS "
                               "j FROM page_rows p LEFT JOIN page_records r ON r.address=p.address WHERE p.crawl=" +
                    storesql::crawlNamed("?1") + " AND p.address IN (SELECT DISTINCT target FROM link_rows WHERE crawl=" +
                    storesql::crawlNamed("?1") + " AND kind=2)) p",
                std::vector<std::string>{session});
        }
        // Rows are kept as they come, because the counts they are joined with are complete only
        // after run().
        std::vector<std::vector<std::vector<std::string>>> imageRows(imageParts.size());
        reads.add(std::move(imageParts),
                  [&](std::size_t part, const std::vector<std::string>& row) { imageRows[part].push_back(row); });
        reads.run();

        std::unordered_map<std::string, ImageUses> tally;
        for (auto& part : references) {
            audit.references += part.references;
            // The first tally with entries is moved whole, and the later ones are added to it.
            if (tally.empty()) {
                tally = std::move(part.tally);
                continue;
            }
            for (auto& [url, uses] : part.tally) {
                auto& into = tally[url];
                into.missing += uses.missing;
                into.decorative += uses.decorative;
                into.pages += uses.pages;
            }
        }

        std::unordered_set<std::string> listed;
        // The lookup goes by image.url because url has already been moved from. An image that no
        // page's list names keeps its default counts.
        const auto imageOf = [&](std::string url, std::int64_t status, std::int64_t bytes, std::string type) {
            ImageAudit::Image image{std::move(url), status, bytes, std::move(type)};
            if (auto found = tally.find(image.url); found != tally.end()) {
                image.pages = found->second.pages;
                image.missingAlt = found->second.missing;
                image.decorative = found->second.decorative;
            }
            return image;
        };
        for (const auto& part : imageRows) {
            for (const auto& row : part) {
                listed.insert(row[0]);
                // A row that ended in an error is not counted as unfetched.
                if (row[4] != "done" && row[4] != "error") ++audit.unfetched;
                audit.images.push_back(imageOf(row[0], storetext::wholeNumber(row[1]), storetext::wholeNumber(row[2]),
                                               row[3].empty() ? "unknown" : row[3]));
            }
        }
        // Images that pages name but the second read did not return would otherwise be lost. They
        // join the list with status 0 and 0 bytes, and listed keeps out those that already have a
        // row.
        for (const auto& [url, uses] : tally) {
            if (listed.contains(url)) continue;
            audit.images.push_back(imageOf(url, 0, 0, "not fetched"));
            ++audit.unfetched;
        }

        // The address breaks ties because the tally is walked in no fixed order. Without it,
        // images of 0 bytes could change places from one run to the next.
        std::stable_sort(audit.images.begin(), audit.images.end(), [](const auto& a, const auto& b) {
            return a.bytes != b.bytes ? a.bytes > b.bytes : a.url < b.url;
        });
        std::map<std::string, std::int64_t> formats;
        std::array<std::int64_t, sizeBands.size()> sizes{};
        for (const auto& image : audit.images) {
            audit.totalBytes += image.bytes;
            if (image.heavy()) ++audit.heavy;
            if (image.broken()) ++audit.broken;
            if (image.legacyFormat()) ++audit.legacy;
            // Adds up references, so one image used without alt in three places counts 3, unlike
            // the counts above it, which go up by one per image.
            audit.missingAlt += image.missingAlt;
            // Images without a row stay out of the formats, while fetched rows with no media type
            // are counted as "UNKNOWN".
            if (image.type != "not fetched") ++formats[formatLabel(image.type)];
            // A size missing from the record is read as 0, so the bands can add up to fewer images
            // than the list holds.
            if (image.bytes <= 0) continue;
            for (std::size_t band = 0; band < sizeBands.size(); ++band) {
                if (image.bytes >= sizeBands[band].from && image.bytes <= sizeBands[band].to) ++sizes[band];
            }
        }
        for (const auto& [label, count] : formats)
            audit.formats.push_back({label, count});
        // The map yields labels in alphabetical order and the stable sort keeps that order among
        // equal counts: PNG 4, then GIF 2, then WEBP 2.
        std::stable_sort(audit.formats.begin(), audit.formats.end(),
                         [](const auto& a, const auto& b) { return a.count > b.count; });
        // A band with no images is still added with a count of 0, so the audit has the same four
        // bands for any crawl.
        for (std::size_t band = 0; band < sizeBands.size(); ++band) {
            audit.sizes.push_back({sizeBands[band].label, sizes[band]});
        }
        return audit;
    });
}

} // namespace talvix
