#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "TalvixCore/Foundation/Records/LinkInstance.h"
#include "TalvixCore/Insights/SiteReports/AddressUses.h"
#include "TalvixCore/Store/CrawlStore/CrawlStore.h"

namespace talvix {

struct ReportContent;

// The printed list of one problem type: its rows and the sentences that frame them. Built once
// while a report is gathered, from exactly one store answer.
struct ReportList {
    struct Row {
        enum class Kind { heading, item, notice };
        Kind kind = Kind::item;
        std::string text;
        // The full address the row stands for; rows with one become links.
        std::optional<std::string> url;
        std::string note;
        // An HTTP status printed as a badge.
        std::optional<std::int64_t> code;
        bool mono = false;
        // A notice's count with what it counts ("524 pages", "site-wide").
        std::string figure = {};
        bool operator==(const Row&) const = default;
    };

    std::vector<Row> rows;
    std::string title;
    std::string detail;
    std::string more;
    std::optional<std::string> note;

    bool operator==(const ReportList&) const = default;

    // No rows, or only items without a note: such a list is laid out in balanced columns.
    bool isPlain() const;

    // The four link types: one heading per target (rows of a target adjacent, as the store
    // returns them), its sources below. Reads `seed` and `report.htmlPages` of the content. A
    // target's heading counts its linking pages from `linkingPages` where it names the target,
    // else from the rows.
    static ReportList links(const std::vector<LinkInstance>& rows, std::int64_t total, std::int64_t targets,
                            const std::string& type, const ReportContent& content,
                            const std::map<std::string, std::int64_t>& linkingPages = {});
    // The duplicate types: one heading per shared value, at most `limit` addresses in all.
    static ReportList duplicates(const std::vector<CrawlStore::DuplicateGroup>& groups, std::int64_t total,
                                 std::int64_t pages, std::optional<std::int64_t> limit, const ReportContent& content);
    // Every other problem type: one item per page with its evidence, and for an address that
    // fails, who asks for it, from `uses` where it names the address.
    static ReportList findings(const std::string& type, const std::vector<CrawlStore::Finding>& rows, std::int64_t total,
                               const ReportContent& content, const std::map<std::string, AddressUses>& uses = {});
    // "used on 518 pages", "linked on 3 pages", both, or "no page links to it".
    static std::string usesNote(const AddressUses& uses, const ReportContent& content);
};

// `text` whole when it has at most `limit` characters, else its first `limit` characters and "…".
std::string reportCut(const std::string& text, std::size_t limit);

} // namespace talvix
