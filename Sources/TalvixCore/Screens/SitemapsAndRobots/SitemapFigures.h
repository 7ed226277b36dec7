#pragma once

#include <cstdint>
#include <locale>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "TalvixCore/Foundation/Formatting/FigureTone.h"
#include "TalvixCore/Foundation/Records/IssueGroup.h"
#include "TalvixCore/Store/CrawlStore/SitemapFile.h"

namespace talvix {

// The sitemaps tab: the header's subtitle, the figure tiles, the file rows, the failed checks with
// their unit words, and the canned page lists the tiles and checks open.
namespace SitemapFigures {

// The issue types the site-wide sitemap checks write.
const std::set<std::string>& sitemapTypes();
// The groups of sitemap checks, in the store's order.
std::vector<IssueGroup> sitemapChecks(const std::vector<IssueGroup>& groups);
// "sitemap" for a type that begins with "Sitemap" and does not name a URL; "URL" otherwise.
std::string unitWord(const std::string& type);

// "3 sitemaps · 12,500 URLs listed".
std::string subtitle(const std::vector<SitemapFile>& files, const std::locale& locale);
// Entries of the URL-set files.
std::int64_t urlsListed(const std::vector<SitemapFile>& files);

// A page list the Pages screen opens with.
struct Preset {
    std::string label;
    std::string tab;
    std::string status;
    std::optional<std::string> issue;
    std::string sort = "depth";
    bool ascending = true;
    bool operator==(const Preset&) const = default;
};
Preset indexableNotListed();
Preset sitemapOrphans();
// The pages carrying one check's issue type.
Preset checkPages(const std::string& type);

struct Tile {
    std::string label;
    std::string value;
    std::string note;
    FigureTone tone = FigureTone::ink;
    std::optional<Preset> preset;
    bool operator==(const Tile&) const = default;
};
// `notInSitemap` and `notLinked` come from the crawl's report (none while it runs).
std::vector<Tile> tiles(const std::vector<SitemapFile>& files, const std::vector<IssueGroup>& checks,
                        std::optional<std::int64_t> notInSitemap, std::optional<std::int64_t> notLinked,
                        const std::locale& locale);

struct FileRow {
    bool good = false;       // the status dot
    std::string url;
    std::string detail;      // the problem, or the kind word and where it was found
    bool problem = false;
    bool inRobots = false;
    std::string entries;     // "12,000 URLs", "3 sitemaps"
    std::string size;        // "—" below 1 byte
    std::string status;      // "—" below 1
    FigureTone statusTone = FigureTone::ink2;
    bool operator==(const FileRow&) const = default;
};
FileRow fileRow(const SitemapFile& file, const std::locale& locale);
// The card's line when no file was read.
std::string noFiles(bool sitemapsTurnedOff);

struct CheckRow {
    std::string type;
    FigureTone dot = FigureTone::info;
    std::string count; // "2 URLs", "1 sitemap"
    bool operator==(const CheckRow&) const = default;
};
CheckRow checkRow(const IssueGroup& group, const std::locale& locale);

} // namespace SitemapFigures

} // namespace talvix
