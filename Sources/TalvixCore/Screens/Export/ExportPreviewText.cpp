/*
 * Composes the short texts of the export previews as pure functions of their arguments, with no
 * state kept between calls. previewTitle() words the line above the preview by format and sizes
 * the fix list through tokenEstimate(). firstLines() and withUnixLineEnds() work on raw text,
 * while reportPreview() and htmlPreview() describe their documents in words instead of quoting
 * them.
 */
#include "TalvixCore/Screens/Export/ExportPreviewText.h"

#include "TalvixCore/Foundation/Formatting/FileSizeText.h"
#include "TalvixCore/Foundation/Formatting/GroupedNumber.h"

namespace talvix {

std::int64_t tokenEstimate(std::size_t bytes)
{
    // Whole blocks of 400 bytes count 100 tokens each: 799 bytes give 100 and 800 give 200.
    // Without this return a shorter file would be estimated at 0.
    if (bytes < 400) return 100;
    return static_cast<std::int64_t>(bytes / 400) * 100;
}

std::string previewTitle(ExportFormat format, const ExportFigures& figures, const std::locale& locale)
{
    switch (format) {
    case ExportFormat::pdf:
        // The pages are counted from the report's own plan, which takes a moment.
        if (figures.pdfPages <= 0) return "A4 \u00B7 counting the pages\u2026";
        return "A4 \u00B7 about " + groupedNumber(figures.pdfPages, locale) + " pages";
    case ExportFormat::fixes:
        // Empty means still being written, so this has to come before the size and token estimate,
        // which would otherwise describe a file of zero bytes.
        if (figures.fixes.empty()) return "Writing the list\u2026";
        return "Preview \u00B7 " + fileSizeText(static_cast<std::int64_t>(figures.fixes.size()), locale) +
               " \u00B7 roughly " + groupedNumber(tokenEstimate(figures.fixes.size()), locale) + " tokens";
    case ExportFormat::pages:
    case ExportFormat::issues:
        return "Preview \u00B7 " + groupedNumber(figures.count, locale) + (figures.count == 1 ? " row" : " rows");
    case ExportFormat::html:
        return "One self-contained file, no external requests";
    }
    return {};
}

std::string firstLines(std::string_view text, std::size_t count)
{
    // `end` is where the next search starts. For "a\nb\nc" and two lines the breaks are found at 1
    // and 3, and the first three characters, "a\nb", come back without the closing break. Text
    // that runs out of breaks earlier is returned whole.
    std::size_t end = 0;
    for (std::size_t line = 0; line < count; ++line) {
        const auto next = text.find('\n', end);
        if (next == std::string_view::npos) return std::string(text);
        if (line + 1 == count) return std::string(text.substr(0, next));
        end = next + 1;
    }
    // Reached when `count` is 0, as the loop then never runs.
    return {};
}

std::string withUnixLineEnds(std::string_view text)
{
    std::string result;
    result.reserve(text.size());
    for (std::size_t index = 0; index < text.size(); ++index) {
        // Only a "\r" directly before "\n" is dropped; a lone one stays, so "\r\r\n" becomes
        // "\r\n".
        if (text[index] == '\r' && index + 1 < text.size() && text[index + 1] == '\n') continue;
        result += text[index];
    }
    return result;
}

std::string sheetSubtitle(const std::string& host, std::optional<Date> started, const DateStyle& style)
{
    return host + " \u00B7 " + (started ? ScanDate::dayAndTime(*started, style) : std::string());
}

std::string reportPreview(const std::string& host, const std::optional<ReportHealth>& health,
                          const std::vector<IssueGroup>& groups, const std::locale& locale)
{
    std::int64_t problems = 0;
    std::int64_t notices = 0;
    // Whatever is not "info" counts as a problem, unknown severities included. Groups are counted
    // here, not the pages in them.
    for (const auto& group : groups) ++(group.severity == "info" ? notices : problems);
    const auto plural = [](std::int64_t count) { return count == 1 ? "" : "s"; };
    std::string text = "Technical SEO audit \u00B7 " + host + "\n";
    if (health) text += "Site health " + std::to_string(health->score) + " of 100 \u00B7 " + health->grade + "\n";
    text += "Summary \u00B7 Fix these first \u00B7 First impressions \u00B7 Site structure \u00B7 Responses and indexing\n"
            "Coverage \u00B7 Page weight \u00B7 AI crawlers \u00B7 Structured data \u00B7 Links to other websites\n";
    text += groupedNumber(problems, locale) + " problem" + plural(problems) + ", each with its fix and pages \u00B7 " +
            groupedNumber(notices, locale) + " notice" + plural(notices) + " \u00B7 How the crawl was run";
    return text;
}

std::string htmlPreview(const std::string& host)
{
    return "<!doctype html> \u2026 Kelmar \u00B7 Technical audit \u00B7 " + host;
}

} // namespace talvix
