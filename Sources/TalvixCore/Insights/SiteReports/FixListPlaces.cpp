/*
 * Writes the places listed under each problem of the fix list, as Markdown blocks: an optional
 * sentence about a shared template, then checkbox lines, then a line for whatever the limit left
 * out. places picks one of three writers by issue type, and each reads its rows from the store for
 * the current session. They share display and line for the look of an address, and about for the
 * page's title, main heading and images. The limit in options_ covers the whole problem, not each
 * group within it.
 */
#include <algorithm>
#include <limits>
#include <set>
#include <unordered_set>

#include "TalvixCore/Foundation/Records/Heading.h"
#include "TalvixCore/Foundation/Records/PageImage.h"
#include "TalvixCore/Foundation/Support/Json.h"
#include "TalvixCore/Insights/SiteReports/AddressUses.h"
#include "TalvixCore/Insights/SiteReports/FixGuide.h"
#include "TalvixCore/Insights/SiteReports/FixList.h"
#include "TalvixCore/Insights/SiteReports/FixListWriter.h"
#include "TalvixCore/Store/CrawlStore/CrawlStore.h"
#include "TalvixCore/Store/CrawlStore/StoreSQL.h"
#include "TalvixCore/Store/CrawlStore/StoreText.h"

namespace talvix {

namespace {

constexpr std::size_t addressLimit = 2000;
constexpr std::size_t factLimit = 300;
constexpr std::size_t imagesListed = 10;

bool isLinkProblem(const std::string& type)
{
    return type == "Broken internal link" || type == "Broken image reference" || type == "Redirected internal link" ||
           type == "Broken external link";
}

bool isDuplicateProblem(const std::string& type)
{
    return type == "Duplicate title" || type == "Duplicate description" || type == "Exact duplicate content";
}

// The word "more" travels inside the noun, because count puts the number in front and the plural
// ending at the back: 3 and "page" give "3 more pages". Callers check that at least one is left.
std::string rest(std::int64_t left, const std::string& noun)
{
    return "…and " + FixList::count(left, "more " + noun) + ". Export the full list from Kelmar when these are done.";
}

std::vector<std::string> addresses(const std::vector<CrawlStore::Finding>& findings)
{
    std::vector<std::string> urls;
    urls.reserve(findings.size());
    for (const auto& finding : findings)
        urls.push_back(finding.url);
    return urls;
}

// A list that cannot be decoded counts as empty, so a damaged record costs a line its extra detail
// and not the whole report. Exceptions of other types still reach the caller.
template <typename T> std::vector<T> decodedList(const std::string& text)
{
    try {
        return json::decode<std::vector<T>>(json::parse(text), "list");
    } catch (const json::DecodingError&) {
        return {};
    }
}

} // namespace

// Shortens an address on the site to its path: the bare origin becomes "/", and the origin
// followed by "/a" becomes "/a". If something other than a slash follows, such as a query or the
// rest of a longer host name, the address stays whole, since the remainder alone would mislead.
std::string FixListWriter::display(const std::string& address) const
{
    if (!address.starts_with(origin_)) return address;
    const auto rest = address.substr(origin_.size());
    if (rest.empty()) return "/";
    return rest.front() == '/' ? rest : address;
}

std::string FixListWriter::line(const std::string& address, const std::string& detail) const
{
    return "- [ ] " + FixList::code(display(address), addressLimit) + (detail.empty() ? "" : " · " + detail);
}

FixListWriter::PageFacts FixListWriter::about(const std::string& url)
{
    // The left join keeps a page that has no record, so its title is still found. The json_valid
    // test turns malformed data into NULL before json_extract sees it, which would otherwise raise
    // an SQL error; COALESCE then supplies an empty list.
    const auto rows = store_.rows(
        "SELECT title,COALESCE(json_extract(j,'$.headings'),'[]'),COALESCE(json_extract(j,'$.images'),'[]') FROM "
        "(SELECT p.title,CASE WHEN json_valid(r.data) THEN r.data END AS j FROM page_rows p LEFT JOIN page_records r "
        "ON r.address=p.address WHERE p.crawl=" +
            storesql::crawlNamed() + " AND p.url=?)",
        {session_, url});
    PageFacts facts;
    if (rows.empty()) return facts;
    facts.title = rows[0][0];
    // The search stops at the first level 1 heading, even when its text is empty.
    for (const auto& heading : decodedList<Heading>(rows[0][1])) {
        if (heading.level == 1) {
            facts.heading = heading.text;
            break;
        }
    }
    std::unordered_set<std::string> seen;
    for (const auto& image : decodedList<PageImage>(rows[0][2])) {
        // The alt test comes before the insert, so an address is marked as seen only when it is
        // listed. An image used once with alt text and later without it is therefore still
        // reported, and repeated uses without it are reported once.
        if (!image.alt && seen.insert(image.url).second) facts.imagesWithoutAlt.push_back(image.url);
    }
    return facts;
}

// The test is on exact names, so "Near-duplicate content" is not a duplicate problem here and goes
// to findingPlaces, which takes whatever the first two do not claim.
std::vector<std::string> FixListWriter::places(const IssueGroup& group)
{
    if (isLinkProblem(group.type)) return linkPlaces(group);
    if (isDuplicateProblem(group.type)) return duplicatePlaces(group);
    return findingPlaces(group);
}

std::vector<std::string> FixListWriter::linkPlaces(const IssueGroup& group)
{
    std::vector<std::string> texts;
    const bool images = group.type == "Broken image reference";
    const auto links = store_.linkInstancesByTarget(session_, group.type, options_.limit);
    if (group.type != "Broken external link") {
        // The sentence is worked out from the findings without the limit, so its share describes
        // the whole problem even when few links are listed.
        if (auto sentence = FixList::cluster(addresses(store_.findings(session_, group.type, std::nullopt)), origin_)) {
            texts.push_back(std::move(*sentence));
        }
    }
    const auto read = static_cast<std::int64_t>(links.rows.size());
    // Each pass takes one run of rows with the same target, which relies on the store returning
    // equal targets next to each other. The first row always matches itself, so end moves past
    // start and the loop finishes.
    for (std::size_t start = 0; start < links.rows.size();) {
        const auto& first = links.rows[start];
        auto end = start;
        std::set<std::string> sources;
        while (end < links.rows.size() && links.rows[end].target == first.target)
            sources.insert(links.rows[end++].source);
        // Only the last run can have been cut by the limit. With ten links in total and a limit of
        // four, three rows for one target and one for the next, the first says "Linked from 3
        // pages" and the second "Some of the pages that use it", because its page count is not
        // known.
        const bool cut = end == links.rows.size() && read < links.total;
        const auto ending = !first.final.empty() && first.final != first.target
                                ? ", ending at " + FixList::code(display(first.final), addressLimit)
                                : std::string();
        // The set counts distinct source pages, so a page that links twice adds two lines below
        // but one to this number.
        const auto label = cut ? std::string("Some of the pages that use it")
                               : (images ? "Used on " : "Linked from ") +
                                     FixList::count(static_cast<long long>(sources.size()), "page");
        texts.push_back("**" + FixList::code(display(first.target), addressLimit) + "** · " + first.outcome() + ending +
                        ". " + label + ":");
        std::string block;
        for (auto row = start; row < end; ++row) {
            const auto& link = links.rows[row];
            std::string detail;
            if (!link.anchor.empty()) {
                detail = (images ? "alt text " : "link text ") + FixList::code(link.anchor, factLimit);
            } else if (!images) {
                detail = "no link text";
            }
            if (row > start) block += "\n";
            block += line(link.source, detail);
        }
        texts.push_back(std::move(block));
        start = end;
    }
    if (links.total - read >= 1) texts.push_back(rest(links.total - read, "link"));
    return texts;
}

std::vector<std::string> FixListWriter::duplicatePlaces(const IssueGroup& group)
{
    std::vector<std::string> texts;
    const auto most = options_.limit.value_or(std::numeric_limits<std::int64_t>::max());
    // Without a limit, the largest int64 stands for no bound. With one, it bounds the query, and
    // the loop below then spends it across the groups.
    const auto duplicates = store_.duplicateGroups(session_, group.type, most, most);
    if (auto sentence = FixList::cluster(addresses(store_.findings(session_, group.type, std::nullopt)), origin_)) {
        texts.push_back(std::move(*sentence));
    }
    std::int64_t listed = 0;
    for (const auto& duplicate : duplicates.groups) {
        if (options_.limit && listed >= *options_.limit) break;
        auto urls = duplicate.urls;
        // Trims the group to what is left of the limit. With a limit of 5 and groups of 3 and 4
        // addresses, the second keeps 2 and a third is not reached. The break above keeps this
        // difference positive, so the cast cannot wrap.
        if (options_.limit)
            urls.resize(std::min<std::size_t>(urls.size(), static_cast<std::size_t>(*options_.limit - listed)));
        listed += static_cast<std::int64_t>(urls.size());
        // An empty value means the pages share their content and not a title or description. The
        // detail then shows the title; otherwise it shows the main heading, as something that may
        // tell the pages apart.
        const bool shared = !duplicate.value.empty();
        texts.push_back("**" + FixList::count(duplicate.count, "page") + "** " +
                        (shared ? "use " + FixList::code(duplicate.value, factLimit) + ":" : "have the same content:"));
        std::string block;
        for (std::size_t index = 0; index < urls.size(); ++index) {
            const auto facts = about(urls[index]);
            std::string detail;
            if (shared && !facts.heading.empty()) detail = "main heading " + FixList::code(facts.heading, factLimit);
            if (!shared && !facts.title.empty()) detail = "title " + FixList::code(facts.title, factLimit);
            if (index > 0) block += "\n";
            block += line(urls[index], detail);
        }
        texts.push_back(std::move(block));
    }
    // Subtracts the addresses written, not the groups, from the problem's count: 7 pages with 5
    // listed leave "2 more pages".
    if (group.count - listed >= 1) texts.push_back(rest(group.count - listed, "page"));
    return texts;
}

std::vector<std::string> FixListWriter::findingPlaces(const IssueGroup& group)
{
    std::vector<std::string> texts;
    const bool aboutAddresses = FixGuide::aboutAddresses().contains(group.type);
    // Findings are read in full and cut afterwards, because both the shared-template sentence and
    // the number left over need the complete list.
    const auto findings = store_.findings(session_, group.type, std::nullopt);
    if (!aboutAddresses) {
        if (auto sentence = FixList::cluster(addresses(findings), origin_)) texts.push_back(std::move(*sentence));
    }
    const auto taken = options_.limit
                           ? std::min<std::size_t>(findings.size(), static_cast<std::size_t>(*options_.limit))
                           : findings.size();
    std::string block;
    for (std::size_t index = 0; index < taken; ++index) {
        const auto& finding = findings[index];
        if (index > 0) block += "\n";
        block += line(finding.url, findingDetail(group.type, finding.url, finding.evidence));
    }
    // With no findings, an empty block would otherwise be added as a text of its own.
    if (taken > 0) texts.push_back(std::move(block));
    const auto left = static_cast<std::int64_t>(findings.size() - taken);
    if (left >= 1) texts.push_back(rest(left, aboutAddresses ? "address" : "page"));
    return texts;
}

std::string FixListWriter::findingDetail(const std::string& type, const std::string& url, const std::string& evidence)
{
    const auto evidenceCode = [&] { return FixList::code(evidence, factLimit); };
    if (type == "Missing image alt attribute") {
        const auto images = about(url).imagesWithoutAlt;
        // The page may have no readable record, or no image that qualifies; the evidence stored
        // with the finding then takes the place of the list. With 12 images, ten are listed,
        // followed by "and 2 more".
        if (images.empty()) return evidenceCode();
        std::string list;
        for (std::size_t index = 0; index < std::min(images.size(), imagesListed); ++index) {
            if (index > 0) list += ", ";
            list += FixList::code(display(images[index]), addressLimit);
        }
        if (images.size() > imagesListed)
            list += " and " + FixList::number(static_cast<long long>(images.size() - imagesListed)) + " more";
        return (images.size() == 1 ? "image " : "images ") + list;
    }
    if (type == "Missing meta description" || type == "Missing H1" || type == "Noindex in sitemap") {
        const auto facts = about(url);
        return facts.title.empty() ? "no title either" : "title " + FixList::code(facts.title, factLimit);
    }
    if (type == "Missing title") {
        const auto facts = about(url);
        return facts.heading.empty() ? "no main heading either"
                                     : "main heading " + FixList::code(facts.heading, factLimit);
    }
    if (type == "Client error" || type == "Server error" || type == "Response error") {
        const auto uses = AddressUses::of(store_, session_, url);
        // The order matters: no use at all comes first, then links alone, and what remains is
        // loaded by at least one page. Loading on 2 pages and linking on 3 reads "used on 2 pages,
        // linked on 3 pages".
        if (uses.pages == 0) return evidenceCode() + " · not linked on this site";
        // A page's image, script or stylesheet that fails breaks that page, linked or not.
        if (uses.loading == 0) return evidenceCode() + " · linked on " + FixList::count(uses.linking, "page");
        std::string text = evidenceCode() + " · used on " + FixList::count(uses.loading, "page");
        if (uses.linking > 0) text += ", linked on " + FixList::count(uses.linking, "page");
        return text;
    }
    if (type == "Near-duplicate content") {
        constexpr std::string_view similar = "Similar to ";
        // The prefix is removed so that the address can be shortened and quoted by itself.
        // Evidence in another form, or with nothing after the prefix, is quoted unchanged.
        if (evidence.starts_with(similar) && evidence.size() > similar.size()) {
            return "similar to " + FixList::code(display(evidence.substr(similar.size())), addressLimit);
        }
        return evidenceCode();
    }
    if (type == "Sitemap URL redirects") {
        const auto rows = store_.rows("SELECT COALESCE(json_extract(CASE WHEN json_valid(r.data) THEN r.data END,"
                                      "'$.finalURL'),'') FROM page_rows p LEFT JOIN page_records r ON "
                                      "r.address=p.address WHERE p.crawl=" +
                                          storesql::crawlNamed() + " AND p.url=?",
                                      {session_, url});
        const auto final = rows.empty() ? std::string() : rows[0][0];
        // The end address is added only when it is known and differs from the listed one; a
        // missing or malformed record gives an empty string and leaves the evidence alone.
        return evidenceCode() +
               (!final.empty() && final != url ? " · ends at " + FixList::code(display(final), addressLimit) : "");
    }
    if (type == "Redirect chain") {
        constexpr std::string_view arrow = " → ";
        std::vector<std::string> hops;
        std::size_t start = 0;
        while (true) {
            const auto at = evidence.find(arrow, start);
            // At the last hop, at is npos, and substr cuts the oversized length down to the end of
            // the text. Each hop is quoted separately, so "A → B → C" becomes three code spans,
            // and evidence without an arrow becomes one.
            hops.push_back(FixList::code(display(evidence.substr(start, at - start)), addressLimit));
            if (at == std::string::npos) break;
            start = at + arrow.size();
        }
        std::string text = "goes through ";
        for (std::size_t index = 0; index < hops.size(); ++index)
            text += (index > 0 ? " → " : "") + hops[index];
        return text;
    }
    // Empty evidence has to stay empty so that line drops its separator; code would turn it into a
    // visible "(empty)".
    return evidence.empty() ? std::string() : evidenceCode();
}

} // namespace talvix
