/*
 * Turns a crawl's sitemap files and issue groups into the texts, tones and page presets of the
 * sitemaps tab. `sitemapChecks` picks the groups whose type is in a fixed set; `tiles` counts
 * whatever groups it is given, so the choice has to be made before the call. `urlsListed` feeds
 * both the subtitle and a tile, which keeps the two numbers equal for the same files. Apart from
 * the constant set of types, nothing is kept between calls.
 */
#include "TalvixCore/Screens/SitemapsAndRobots/SitemapFigures.h"

#include "TalvixCore/Foundation/Formatting/FileSizeText.h"
#include "TalvixCore/Foundation/Formatting/FindingCountText.h"
#include "TalvixCore/Foundation/Formatting/Percent.h"
#include "TalvixCore/Foundation/Records/CrawlFigures.h"
#include "TalvixCore/Screens/Pages/PageCells.h"

namespace talvix::SitemapFigures {

namespace {

FigureTone severityTone(const std::string& severity)
{
    // The match is exact; a severity other than these two falls back to the info tone.
    if (severity == "critical") return FigureTone::critical;
    if (severity == "warning") return FigureTone::warning;
    return FigureTone::info;
}

} // namespace

const std::set<std::string>& sitemapTypes()
{
    // Types are looked up by exact, case-sensitive text, so these strings must stay letter for
    // letter what the issue groups carry, or `sitemapChecks` leaves the group out.
    static const std::set<std::string> types{
        "Sitemap URL redirects",     "Sitemap URL returns an error", "Sitemap URL blocked by robots.txt",
        "Non-canonical URL in sitemap", "Sitemap unreadable",        "Sitemap too large",
        "Sitemap has invalid lastmod", "Sitemap lastmod in the future", "Duplicate URLs in sitemap",
        "Insecure URLs in sitemap",  "Sitemap not in robots.txt",    "Empty sitemap",
        "Noindex in sitemap",        "No sitemap discovered",
    };
    return types;
}

std::vector<IssueGroup> sitemapChecks(const std::vector<IssueGroup>& groups)
{
    std::vector<IssueGroup> kept;
    for (const auto& group : groups)
        if (sitemapTypes().contains(group.type)) kept.push_back(group);
    return kept;
}

std::string unitWord(const std::string& type)
{
    // Both tests are case-sensitive: "Sitemap too large" counts sitemaps, while "Sitemap URL
    // redirects" names a URL and "Duplicate URLs in sitemap" begins with another word, so both
    // count URLs.
    return type.starts_with("Sitemap") && type.find("URL") == std::string::npos ? "sitemap" : "URL";
}

std::int64_t urlsListed(const std::vector<SitemapFile>& files)
{
    std::int64_t total = 0;
    // The entries of an index are sitemaps, as `fileRow` words them, so adding them would inflate
    // the number of URLs.
    for (const auto& file : files)
        if (file.kind == "urlset") total += file.entries;
    return total;
}

std::string subtitle(const std::vector<SitemapFile>& files, const std::locale& locale)
{
    return counted(static_cast<std::int64_t>(files.size()), "sitemap", locale) + " \u00B7 " +
           counted(urlsListed(files), "URL", locale) + " listed";
}

Preset indexableNotListed()
{
    // The fields left out keep the struct's defaults, so the list opens sorted by depth,
    // ascending.
    return {"Indexable, not in sitemap", "HTML", "notInSitemap", std::nullopt};
}

Preset sitemapOrphans()
{
    return {"Sitemap orphans", "HTML", "sitemapOrphan", std::nullopt};
}

Preset checkPages(const std::string& type)
{
    // The type rides in the preset itself: the Pages screen applies a preset over any filter set
    // beside it, so a filter set apart would be lost.
    return {type, "", "", type};
}

std::vector<Tile> tiles(const std::vector<SitemapFile>& files, const std::vector<IssueGroup>& checks,
                        std::optional<std::int64_t> notInSitemap, std::optional<std::int64_t> notLinked,
                        const std::locale& locale)
{
    std::int64_t indexes = 0;
    std::int64_t unreadable = 0;
    for (const auto& file : files) {
        indexes += file.kind == "index" ? 1 : 0;
        unreadable += file.kind == "unreadable" || file.kind == "unreachable" ? 1 : 0;
    }
    // Problems are the checks' issues (`CrawlFigures::isIssue`); their notices are named apart.
    std::int64_t problems = 0;
    std::int64_t groups = 0;
    std::int64_t notices = 0;
    bool critical = false;
    for (const auto& group : checks) {
        // Notices leave the loop early, so they touch neither the problem total nor the number of
        // failed checks. Issue groups of 3 and 4 findings beside a notice group of 2 give the
        // value 7 and the note "2 checks failed · 2 notices".
        if (!CrawlFigures::isIssue(group.severity)) {
            notices += group.count;
            continue;
        }
        problems += group.count;
        ++groups;
        critical = critical || group.severity == "critical";
    }
    // Without a report the tile shows 0 in the plain tone; the warning tone needs a reported
    // number above 0.
    const std::int64_t missing = notInSitemap.value_or(0);
    return {
        {"Sitemap files", grouped(static_cast<std::int64_t>(files.size()), locale),
         grouped(indexes, locale) + " index \u00B7 " + grouped(unreadable, locale) + " unreadable", FigureTone::ink,
         std::nullopt},
        {"URLs listed", grouped(urlsListed(files), locale), "across all sitemaps", FigureTone::ink, std::nullopt},
        {"Indexable, not listed", grouped(missing, locale), "pages missing from sitemaps",
         notInSitemap && missing > 0 ? FigureTone::warning : FigureTone::ink, indexableNotListed()},
        {"Listed, not linked", grouped(notLinked.value_or(0), locale), "orphans", FigureTone::ink, sitemapOrphans()},
        {"Problems", grouped(problems, locale),
         counted(groups, "check", locale) + " failed" +
             (notices > 0 ? " \u00B7 " + counted(notices, "notice", locale) : ""),
         critical ? FigureTone::critical : FigureTone::ink, std::nullopt},
    };
}

FileRow fileRow(const SitemapFile& file, const std::locale& locale)
{
    FileRow row;
    // The dot follows the kind alone and the problem flag follows the text alone, so a URL set
    // that was read but has a problem is both good and a problem.
    row.good = file.kind == "urlset" || file.kind == "index";
    row.url = file.url;
    row.problem = !file.problem.empty();
    row.detail = row.problem ? file.problem
                             : (file.kind == "index" ? "Sitemap index" : "URL set") + std::string(" \u00B7 found via ") +
                                   file.source;
    row.inRobots = file.inRobots;
    row.entries = counted(file.entries, file.kind == "index" ? "sitemap" : "URL", locale);
    row.size = file.bytes < 1 ? "\u2014" : fileSizeText(file.bytes, locale);
    row.status = file.status < 1 ? "\u2014" : std::to_string(file.status);
    row.statusTone = PageCells::statusTone(file.status);
    return row;
}

std::string noFiles(bool sitemapsTurnedOff)
{
    return sitemapsTurnedOff ? "Sitemaps were turned off for this crawl."
                             : "No sitemap was found in robots.txt or at /sitemap.xml.";
}

CheckRow checkRow(const IssueGroup& group, const std::locale& locale)
{
    return {group.type, severityTone(group.severity), FindingCountText::counted(group, locale, unitWord(group.type))};
}

} // namespace talvix::SitemapFigures
