#pragma once

#include <cstddef>
#include <cstdint>
#include <locale>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "TalvixCore/Foundation/Records/IssueGroup.h"
#include "TalvixCore/Foundation/Support/Date.h"
#include "TalvixCore/Screens/Export/ExportFormat.h"
#include "TalvixCore/Screens/History/ScanDate.h"

namespace talvix {

// The lines of a table preview (the header and five rows) and of the fix list's preview.
inline constexpr std::int64_t tablePreviewLines = 6;
inline constexpr std::size_t fixListPreviewLines = 40;

// What the last preview found, for its title.
struct ExportFigures {
    // Data rows of the CSV.
    std::int64_t count = 0;
    // Estimated pages of the report.
    std::int64_t pdfPages = 0;
    // The whole fix list; empty while it is being written.
    std::string_view fixes;
};

// The line above the preview ("Preview · 1,204 rows", "Preview · 12 KB · roughly 3,000 tokens").
std::string previewTitle(ExportFormat format, const ExportFigures& figures, const std::locale& locale);
// What an AI agent spends on a file of `bytes`: 100 tokens per started 400 bytes, rounded down,
// at least 100.
std::int64_t tokenEstimate(std::size_t bytes);
// The first `count` lines of `text` split at "\n" (empty lines count, and so does the empty piece
// after a final "\n"), joined again with "\n".
std::string firstLines(std::string_view text, std::size_t count);
// `text` with every "\r\n" as "\n".
std::string withUnixLineEnds(std::string_view text);
// The sheet's subtitle: the host, " · " and when the crawl started (abbreviated month, day, hour
// and minute in the user's locale and zone); nothing after the dot without a crawl.
std::string sheetSubtitle(const std::string& host, std::optional<Date> started, const DateStyle& style);
// The report's preview: its title line, the site health when the crawl has one ("Site health 82 of
// 100 · B"), the pages every report has, then the problem and notice counts of `groups`.
struct ReportHealth {
    std::int64_t score = 0;
    std::string grade;
};
std::string reportPreview(const std::string& host, const std::optional<ReportHealth>& health,
                          const std::vector<IssueGroup>& groups, const std::locale& locale);
// The HTML audit's preview: it is one file with no requests, so its head line is all it shows.
std::string htmlPreview(const std::string& host);

} // namespace talvix
