#include "TalvixCore/Foundation/Records/CrawlFigures.h"

#include <algorithm>

#include "TalvixCore/Foundation/Records/PageRecord.h"

namespace talvix::CrawlFigures {

bool isResponse(int status)
{
    return status >= 1;
}

bool isHTMLPage(int status, std::string_view contentType)
{
    return status >= 200 && status <= 299 && PageRecord::isHTML(contentType);
}

bool isFile(int status, std::string_view contentType)
{
    return isResponse(status) && !PageRecord::isHTML(contentType);
}

std::int64_t htmlPages(std::optional<std::int64_t> reported, const std::optional<MetricSample>& latest, bool live)
{
    if (reported && !live) return *reported;
    return latest ? latest->htmlPages : reported.value_or(0);
}

double pageShare(std::int64_t pages, std::int64_t htmlPages)
{
    if (htmlPages < 1) return 0;
    return static_cast<double>(std::clamp<std::int64_t>(pages, 0, htmlPages)) / static_cast<double>(htmlPages) * 100;
}

std::int64_t pagesCrawled(const std::optional<MetricSample>& latest, const CrawlSummary& summary)
{
    return latest ? latest->crawled : summary.crawled;
}

bool isIssue(Severity severity)
{
    return severity == Severity::critical || severity == Severity::warning;
}

bool isIssue(std::string_view severity)
{
    return severity == "critical" || severity == "warning";
}

std::int64_t issues(std::int64_t critical, std::int64_t warnings)
{
    return critical + warnings;
}

std::int64_t issues(const CrawlSummary& summary)
{
    return issues(summary.critical, summary.warnings);
}

std::int64_t issues(const std::vector<SEOIssue>& findings)
{
    return std::count_if(findings.begin(), findings.end(),
                         [](const SEOIssue& finding) { return isIssue(finding.severity); });
}

bool linksAnotherPage(std::string_view source, std::string_view target)
{
    return source != target;
}

bool linksAnotherPage(std::int64_t source, std::int64_t target)
{
    return source != target;
}

double percentile(const std::vector<double>& ascending, double p)
{
    if (ascending.empty()) return 0;
    const auto index = static_cast<std::size_t>(p * static_cast<double>(ascending.size()));
    return ascending[std::min(ascending.size() - 1, index)];
}

} // namespace talvix::CrawlFigures
