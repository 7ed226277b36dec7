#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "TalvixCore/Screens/Report/ReportContent.h"
#include "TalvixCore/Screens/Report/ReportText.h"

// The sentences and rules of the structured-data page and of the head of the outbound-link
// list, apart from their drawing.
namespace talvix::ReportText {

// ---- Structured data ----

struct SchemaTypeRow {
    std::string label;
    double fraction = 0;
    std::string count;
    bool operator==(const SchemaTypeRow&) const = default;
};
struct SchemaPageText {
    std::string intro;
    // At most eight, in the report's order.
    std::vector<SchemaTypeRow> types;
    // The first block re-indented, cut to `budget` lines; none without a block.
    std::optional<std::string> code;
    std::size_t budget = 0;
    std::optional<std::string> note;
    std::optional<std::string> practice;
    bool operator==(const SchemaPageText&) const = default;
};
SchemaPageText schemaPage(const ReportContent& c);

// ---- Outbound head ----

struct OutboundHeadText {
    std::string summary;
    // Followed, nofollow alone, sponsored, ugc; a slice of 0 is left out when drawn.
    std::vector<Slice> marking;
    std::string check;
    std::string listHeading;
    bool operator==(const OutboundHeadText&) const = default;
};
OutboundHeadText outboundHead(const ReportContent& c, const OutboundReport& r);

} // namespace talvix::ReportText
