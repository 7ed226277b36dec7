/*
 * Turns the store's rows for one problem type into printable rows with a title and optional
 * framing sentences. Links and duplicates are printed as headings with items below, and other
 * findings as one item per page. Callers may pass fewer rows than exist along with the full total;
 * the difference between the two drives the closing sentence that points to the CSV. Numbers are
 * formatted and addresses shortened through the report content, while each row's link keeps the
 * full address.
 */
#include "TalvixCore/Screens/Report/ReportList.h"

#include <limits>
#include <set>

#include "TalvixCore/Foundation/Formatting/GroupedCounts.h"
#include "TalvixCore/Foundation/Records/CrawlFigures.h"
#include "TalvixCore/Screens/Report/ReportContent.h"

namespace talvix {

namespace {

using Row = ReportList::Row;

// Byte offset after the first `limit` code points, or npos when the text has no more than that.
std::size_t cutOffset(const std::string& text, std::size_t limit)
{
    std::size_t seen = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        // Bytes of the form 10xxxxxx continue a UTF-8 character, so only lead bytes are counted
        // and a cut never splits one. In "éa" with a limit of 1, é takes bytes 0 and 1 and the cut
        // falls at 2.
        if ((static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) continue;
        if (seen == limit) return at;
        ++seen;
    }
    return std::string::npos;
}

std::string quoted(const std::string& text) { return "“" + text + "”"; }

const char* plural(std::int64_t count, const char* one, const char* many) { return count == 1 ? one : many; }

Row item(std::string text, std::optional<std::string> url, std::string note, bool mono)
{
    return Row{Row::Kind::item, std::move(text), std::move(url), std::move(note), std::nullopt, mono};
}

void replaceAll(std::string& text, const std::string& from, const std::string& to)
{
    if (from.empty()) return;
    // The search resumes after the inserted text, so a replacement that contains the searched text
    // cannot make the loop endless.
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

} // namespace

std::string reportCut(const std::string& text, std::size_t limit)
{
    // The ellipsis comes on top of the limit: a cut text has `limit` characters plus one.
    const auto at = cutOffset(text, limit);
    return at == std::string::npos ? text : text.substr(0, at) + "…";
}

bool ReportList::isPlain() const
{
    for (const auto& row : rows)
        if (row.kind != Row::Kind::item || !row.note.empty()) return false;
    return true;
}

ReportList ReportList::links(const std::vector<LinkInstance>& rows, std::int64_t total, std::int64_t targets,
                             const std::string& type, const ReportContent& content,
                             const std::map<std::string, std::int64_t>& linkingPages)
{
    const bool image = type == "Broken image reference";
    const bool redirect = type == "Redirected internal link";
    ReportList list;
    // Each pass handles one run of rows with the same target, from `start` up to `end`. Rows of a
    // target that were not adjacent would get a second heading.
    for (std::size_t start = 0; start < rows.size();) {
        auto end = start;
        // A set, because a page that links to the target several times counts as one linking page.
        // Its size is only the fallback: when the rows are capped it can fall short of the figure
        // in `linkingPages`.
        std::set<std::string> sources;
        while (end < rows.size() && rows[end].target == rows[start].target) sources.insert(rows[end++].source);
        const auto& first = rows[start];
        const auto known = linkingPages.find(rows[start].target);
        const auto pages =
            known != linkingPages.end() ? known->second : static_cast<std::int64_t>(sources.size());
        Row heading{Row::Kind::heading, content.printedAddress(first.target), first.target, {}, std::nullopt, true};
        // A status of 0 gets no badge; the error text, if there is one, is printed under the
        // heading instead.
        if (first.status >= 1) heading.code = first.status;
        heading.note = image ? "used on " + content.count(pages) + " " + plural(pages, "page", "pages")
                             : content.count(pages) + " " + plural(pages, "page links", "pages link") + " here";
        list.rows.push_back(std::move(heading));
        if (first.status == 0 && !first.error.empty())
            list.rows.push_back(item(reportCut(first.error, 300), std::nullopt, {}, false));
        if (redirect && !first.final.empty())
            list.rows.push_back(item("Now at " + content.printedAddress(first.final), first.final, {}, true));
        // One row per linking page: its links to this target differ at most by a #fragment (a
        // contents page links to every part of a long page), so they are one target with a count.
        std::vector<std::pair<std::size_t, std::int64_t>> bySource; // first row, links
        // Only neighbouring rows are merged, so a target's rows must also keep each source
        // together. The index kept is that of the source's first row, which supplies the anchor
        // text shown.
        for (auto at = start; at < end; ++at) {
            if (!bySource.empty() && rows[bySource.back().first].source == rows[at].source) ++bySource.back().second;
            else bySource.emplace_back(at, 1);
        }
        const auto run = static_cast<std::int64_t>(bySource.size());
        // Template-wide means at least 60 linking pages that are also more than half of the HTML
        // pages. With 60 linking pages, a site of 100 qualifies (100 < 120) and one of 130 does
        // not.
        const bool templateWide = pages >= 60 && content.report.htmlPages < 2 * pages;
        // `run` counts the sources among the given rows, while `pages` may come from the store's
        // full figure, so the minimum keeps the loop inside `bySource`.
        const auto listed = templateWide ? std::min<std::int64_t>(run, 10) : run;
        for (std::int64_t k = 0; k < listed; ++k) {
            const auto& [first, count] = bySource[static_cast<std::size_t>(k)];
            const auto& link = rows[first];
            std::string note;
            if (!image) note = link.anchor.empty() ? "no link text" : quoted(reportCut(link.anchor, 160));
            // Three links from one page with the text Home read “Home” and 2 more links; three
            // uses of an image read "3 uses".
            if (count > 1)
                note = image ? content.count(count) + " uses"
                             : note + " and " + content.count(count - 1) + (count == 2 ? " more link" : " more links");
            list.rows.push_back(item(content.printedAddress(link.source), link.source, std::move(note), true));
        }
        if (templateWide)
            list.rows.push_back(item("and " + content.count(run - 10) +
                                         " more. It’s on most of the site, so it’s probably in a menu, footer or "
                                         "template: one change there fixes them all.",
                                     std::nullopt, {}, false));
        start = end;
    }

    const std::string one = image ? "broken image" : redirect ? "redirected address" : "broken address";
    const std::string many = image ? "broken images" : redirect ? "redirected addresses" : "broken addresses";
    const std::string verb = image ? "used" : "linked";
    list.title = targets == 1 ? "The " + one + ", and where it’s " + verb
                              : "The " + content.count(targets) + " " + many + ", and where they’re " + verb;
    // The note appears only when there are on average two or more links per address, where fixing
    // by address clearly saves work. With 12 links to 3 addresses it says there are 3 things to
    // fix, not 12.
    if (total >= 2 * targets) {
        std::string note = content.count(total) + " " +
                           (image ? plural(total, "use", "uses") : plural(total, "link", "links")) + " " +
                           (total == 1 ? "leads" : "lead") + " to ";
        note += targets == 1 ? std::string("one address, so there is one thing")
                             : "just " + content.count(targets) + " addresses, so there are " +
                                   content.count(targets) + " things";
        list.note = note + " to fix, not " + content.count(total) + ".";
    }
    const auto given = static_cast<std::int64_t>(rows.size());
    // With only part of the rows listed, the title that promises every address would be untrue, so
    // a neutral one replaces it.
    if (given < total) {
        list.title = "Where they are";
        list.more = content.count(total - given) + " more links are in the Issues CSV.";
    }
    return list;
}

ReportList ReportList::duplicates(const std::vector<CrawlStore::DuplicateGroup>& groups, std::int64_t total,
                                  std::int64_t pages, std::optional<std::int64_t> limit,
                                  const ReportContent& content)
{
    ReportList list;
    // The budget is spent on addresses across all groups; headings cost nothing. Without a limit
    // it is the largest integer, so it never runs out.
    auto budget = limit.value_or(std::numeric_limits<std::int64_t>::max());
    std::int64_t shown = 0;
    for (const auto& group : groups) {
        // Tested before the heading is added, so a group reached after the budget is spent gets no
        // heading at all.
        if (budget <= 0) break;
        list.rows.push_back(Row{Row::Kind::heading,
                                group.value.empty() ? "Same body text" : quoted(reportCut(group.value, 400)),
                                std::nullopt,
                                content.count(group.count) + " " + plural(group.count, "page", "pages"),
                                std::nullopt, false});
        // The last group may be listed in part while its heading still gives the full count. With
        // a limit of 25 and groups of 20 and 10, the second lists 5 addresses under "10 pages",
        // and the closing sentence reports the other 5.
        const auto taken = std::min<std::int64_t>(static_cast<std::int64_t>(group.urls.size()), budget);
        for (std::int64_t k = 0; k < taken; ++k) {
            const auto& url = group.urls[static_cast<std::size_t>(k)];
            list.rows.push_back(item(content.printedAddress(url), url, {}, true));
        }
        shown += taken;
        budget -= taken;
    }
    list.title = total == 1 ? "The group that shares it"
                            : "The " + content.count(total) + " groups, and what each one shares";
    if (total >= 2)
        list.note = content.count(pages) + " " + plural(pages, "page", "pages") + " fall into " +
                    content.count(total) + " groups. Each group is one decision.";
    if (shown < pages) list.more = content.count(pages - shown) + " more pages are in the Issues CSV.";
    return list;
}

std::string ReportList::usesNote(const AddressUses& uses, const ReportContent& content)
{
    const auto pages = [&](std::int64_t count) { return content.count(count) + " " + plural(count, "page", "pages"); };
    if (uses.pages == 0) return "no page links to it";
    // From here on some page uses the address. Links alone are named first; otherwise loading
    // leads and links follow only if there are any.
    if (uses.loading == 0) return "linked on " + pages(uses.linking);
    std::string note = "used on " + pages(uses.loading);
    if (uses.linking > 0) note += ", linked on " + pages(uses.linking);
    return note;
}

ReportList ReportList::findings(const std::string& type, const std::vector<CrawlStore::Finding>& rows, std::int64_t total,
                                const ReportContent& content, const std::map<std::string, AddressUses>& uses)
{
    ReportList list;
    const auto originSlash = content.origin() + "/";
    for (const auto& finding : rows) {
        std::string note;
        // Evidence that merely repeats the address would print it twice, so the note stays empty.
        if (finding.evidence != finding.url) {
            note = groupedCounts(type, finding.evidence, content.numbers);
            // Shortens the site's own addresses to paths. This comes before the cut, so the 600
            // characters are spent on the shortened text. The slash in the searched text keeps a
            // longer host name that starts with the same origin from matching.
            replaceAll(note, originSlash, "/");
            note = note == "1 of 1 images" ? "its only image" : reportCut(note, 600);
        }
        // Added after the cut, so long evidence cannot push out who uses the address.
        if (const auto used = uses.find(finding.url); used != uses.end())
            note += (note.empty() ? "" : " \u00B7 ") + usesNote(used->second, content);
        list.rows.push_back(item(content.printedAddress(finding.url), finding.url, std::move(note), true));
    }
    const auto given = static_cast<std::int64_t>(rows.size());
    // A finding about the site is recorded where it was found (robots.txt, a sitemap), which is no
    // page it affects.
    if (CrawlFigures::findingCounts(type, {}) != CrawlFigures::FindingCounts::pages)
        list.title = total == 1 ? "Where it was found" : "The " + content.count(total) + " places it was found";
    else if (total == 1)
        list.title = "The page it affects";
    else if (given < total)
        list.title = "The first " + content.count(given) + " of " + content.count(total) + " pages";
    else
        list.title = "All " + content.count(total) + " pages";
    // A note that is the same on every row is printed once above the list and cleared from the
    // rows. Without notes the list becomes plain by `isPlain`, which changes its layout. A single
    // row keeps its note, as does a list whose first note is empty.
    if (list.rows.size() > 1 && !list.rows.front().note.empty()) {
        const auto shared = list.rows.front().note;
        bool same = true;
        for (const auto& row : list.rows) same = same && row.note == shared;
        if (same) {
            list.detail = "Found on each: " + shared;
            for (auto& row : list.rows) row.note.clear();
        }
    }
    if (given < total) list.more = content.count(total - given) + " more pages are in the Issues CSV.";
    return list;
}

} // namespace talvix
