#pragma once

#include <cstdint>
#include <locale>
#include <optional>
#include <string>
#include <vector>

#include "TalvixCore/Foundation/Formatting/FigureTone.h"
#include "TalvixCore/Foundation/Records/LinkInstance.h"

namespace talvix {

// The link evidence table behind the four link findings: its variant, titles, caption and cells.
namespace LinkEvidence {

// The four link finding types, as the store names them.
bool isLinkType(const std::string& type);

enum class Variant { links, image, redirect, external };
Variant variant(const std::string& type);

// "Links" or "Image references".
std::string title(Variant variant);
// The four column titles, "On page" first.
std::vector<std::string> columns(Variant variant);
// "1,204 links on 87 pages", "1 reference on 1 page".
std::string caption(Variant variant, std::int64_t total, std::int64_t pages, const std::locale& locale);
// "Show 200 more" while rows are left, at most 200 at a time; none once all are loaded.
std::optional<std::string> showMore(std::int64_t total, std::size_t loaded, const std::locale& locale);

struct Cell {
    std::string text;
    std::string toolTip;
    FigureTone tone = FigureTone::ink;
    bool operator==(const Cell&) const = default;
};
// The page holding the link (its path), which opens in the page inspector.
Cell onPage(const LinkInstance& link);
// The target: the whole address for external links, else its path.
Cell target(Variant variant, const LinkInstance& link);
// What the target answered: "301 → /path" for redirects, else the outcome, coloured by status.
Cell response(Variant variant, const LinkInstance& link);
// The anchor between curly quotes, or "No link text" / "No alt text" in the faint tone.
Cell anchor(Variant variant, const LinkInstance& link);

} // namespace LinkEvidence

// The link rows of the selected check as requests out and answers in. A fresh read (a new check,
// crawl or count) starts over; "show more" appends the next 200. A show-more answer lands only
// while its check is still the one shown and no fresh read began since; a fresh answer only while
// it is the newest. A failed fresh read is remembered, so the pane can say so instead of waiting.
class LinkLoads {
public:
    struct Ask {
        bool fresh;
        std::uint64_t generation;
        std::string type;
        std::int64_t offset;
        bool operator==(const Ask&) const = default;
    };

    // A fresh read of `type`; for another type, or when nothing can be read, the rows are emptied
    // and nothing is asked.
    std::optional<Ask> fresh(const std::string& type, bool canRead);
    // The next 200 of `type`, while its rows are shown and more remain.
    std::optional<Ask> more(const std::string& type, bool canRead) const;

    // False when the answer was dropped.
    bool arrived(const Ask& ask, std::vector<LinkInstance> rows, std::int64_t total);
    bool failed(const Ask& ask);

    const std::vector<LinkInstance>& rows() const { return rows_; }
    std::int64_t total() const { return total_; }
    // The check the rows belong to; none while a fresh read runs or after it failed.
    const std::optional<std::string>& type() const { return type_; }
    // The newest fresh read of `type` failed.
    bool failedFor(const std::string& type) const { return failed_ && failedType_ == type; }

private:
    std::vector<LinkInstance> rows_;
    std::int64_t total_ = 0;
    std::optional<std::string> type_;
    std::uint64_t generation_ = 0;
    bool failed_ = false;
    std::string failedType_;
};

} // namespace talvix
