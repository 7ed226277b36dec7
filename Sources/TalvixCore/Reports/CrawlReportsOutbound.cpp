/*
 * Lists a crawl's external links and writes them, or their per-domain totals, as CSV. The list and
 * the link export both run OutboundPass::query with more SQL appended, so the column order there
 * (source, target, anchor, rel, status) is what the row indexes here rest on. The domain export
 * takes its totals from the outbound report instead. An export builds its whole text first, inside
 * one serialized store call, and only then opens the output file.
 */
#include <algorithm>
#include <map>
#include <unordered_map>
#include <unordered_set>

#include "TalvixCore/CrawlStore/CrawlStore.h"
#include "TalvixCore/CrawlStore/StoreText.h"
#include "TalvixCore/Reports/CrawlReports.h"
#include "TalvixCore/Reports/OutboundPass.h"
#include "TalvixCore/Support/Csv.h"
#include "TalvixCore/Support/PendingFile.h"
#include "TalvixCore/Support/Text.h"
#include "TalvixCore/URLNormalizer/URL.h"

namespace talvix {

namespace {

constexpr std::int64_t linkFileLimit = 1'000'000;

// The host of a link target, lower case; none for a target that is not an address with a host.
std::optional<std::string> targetHost(const std::string& target)
{
    const auto url = URL::parse(target);
    if (!url || !url->hasHost()) return std::nullopt;
    return text::lowercased(url->host());
}

} // namespace

std::vector<OutboundReport::Link>
CrawlReports::outboundLinks(const std::string& session, const std::optional<std::string>& host, std::int64_t limit)
{
    std::string sql = OutboundPass::query();
    std::vector<std::string> arguments = {session};
    std::string wanted;
    if (host) {
        // The text test narrows the rows read; the host test below decides.
        wanted = text::lowercased(*host);
        // A substring test lets too much through: for shop.test it also passes the host
        // myshop.test, or another site's URL with that name in its path, so it can't replace the
        // host test.
        sql += " AND instr(lower(t.url),?)>0";
        arguments.push_back(wanted);
    }
    sql += " ORDER BY t.url,s.url";
    std::vector<OutboundReport::Link> links;
    // The row callback tests the limit only after adding a link, so without this return a limit of
    // 0 would still yield one link.
    if (limit <= 0) return links;
    store_.forEachRow(sql, arguments, [&](const std::vector<std::string>& row) {
        if (host) {
            const auto found = targetHost(row[1]).value_or("");
            if (found != wanted && found != "www." + wanted) return true;
        }
        links.push_back({static_cast<std::int64_t>(links.size()), row[0], row[1], row[2], row[3],
                         storetext::integer(row[4]).value_or(-1)});
        // The count is taken after filtering, so the limit applies to links returned and not to
        // rows read.
        return static_cast<std::int64_t>(links.size()) < limit;
    });
    return links;
}

void CrawlReports::exportOutbound(const std::string& session, bool domainsOnly, const std::filesystem::path& path)
{
    store_.serialized([&] {
        std::string text;
        if (domainsOnly) {
            text += csv::line({"Domain", "Category", "Links", "Linking pages", "Unique URLs", "Follow", "Nofollow",
                               "Sponsored", "UGC", "HTTP (insecure)", "Broken", "Checked", "Most used anchor"});
            for (const auto& domain : outbound(session, linkFileLimit).domains) {
                const auto number = [](std::int64_t value) { return std::to_string(value); };
                text += csv::line({domain.host, domain.category, number(domain.links), number(domain.pages),
                                   number(domain.urls), number(domain.follow), number(domain.nofollow),
                                   number(domain.sponsored), number(domain.ugc), number(domain.insecure),
                                   number(domain.broken), number(domain.checked), domain.topAnchor});
            }
        } else {
            text += csv::line({"Source page", "Destination", "Anchor text", "Rel", "Status"});
            for (const auto& link : outboundLinks(session, std::nullopt, linkFileLimit)) {
                // A negative status means the link wasn't checked and gives an empty cell, while 0
                // is a check result and is printed.
                text += csv::line({link.source, link.target, link.anchor, link.rel,
                                   link.status < 0 ? std::string() : std::to_string(link.status)});
            }
        }
        PendingFile file(path);
        file.write(text);
        file.commit();
    });
}

} // namespace talvix
