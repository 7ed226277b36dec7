#pragma once

#include <string>
#include <vector>

#include "TalvixCore/Foundation/Records/PageRecord.h"
#include "TalvixCore/Foundation/Records/SEOIssue.h"

// Internal to the analyser: the pieces of HTMLAnalyzer::issues that live in separate files.
namespace talvix::analysis {

// Appends findings of one page; every finding carries the page's own address.
class IssueList {
public:
    explicit IssueList(const PageRecord& page) : page_(page) {}

    void add(std::string type, Severity severity, std::string category, std::string explanation, std::string evidence,
             std::string fix)
    {
        issues_.emplace_back(std::move(type), severity, std::move(category), page_.url, std::move(explanation),
                             std::move(evidence), std::move(fix));
    }

    std::vector<SEOIssue> take() { return std::move(issues_); }

private:
    const PageRecord& page_;
    std::vector<SEOIssue> issues_;
};

// The status code the rules judge: the final status when there is one, else the first.
inline int statusCode(const PageRecord& page)
{
    return page.finalStatus > 0 ? page.finalStatus : page.status;
}

// The rules on the extra page facts, for a page that passed the document gate.
void extraFactRules(const PageRecord& page, const PageExtras& extras, IssueList& issues);

} // namespace talvix::analysis
