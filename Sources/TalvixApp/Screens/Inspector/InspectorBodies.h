#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "TalvixCore/Foundation/Records/LinkRow.h"
#include "TalvixCore/Foundation/Records/PageLink.h"
#include "TalvixCore/Foundation/Records/PageRecord.h"
#include "TalvixCore/Foundation/Records/SEOIssue.h"
#include "TalvixCore/Screens/Inspector/InspectorEvidence.h"
#include "TalvixCore/Store/CrawlStore/CrawlStore.h"

class QVBoxLayout;
class QWidget;

namespace talvix {

// What the sections' buttons do; the inspector routes them to the model.
struct InspectorActions {
    std::function<void(const std::string&)> openPage;
    std::function<void()> showLinks;
    std::function<void(const std::string&)> checkSpeed;
    std::function<void()> toggleNotices;
};

// The bodies of the inspector's sections, each filled into its section frame's body from the
// core's values. They hold no state; the inspector refills a body when what it shows changes.
namespace InspectorBodies {

struct IssueInputs {
    const std::vector<SEOIssue>& issues;
    bool showNotices;
    const PageRecord* page; // none: no evidence blocks yet
    const InspectorEvidence::Sharing& sharing;
    const InspectorEvidence::LinkDetails& details;
};
void issues(QVBoxLayout& body, const IssueInputs& inputs, const InspectorActions& actions);
void metadata(QVBoxLayout& body, const PageRecord& page);
void headings(QVBoxLayout& body, const PageRecord& page);
void indexability(QVBoxLayout& body, const PageRecord& page);
// `page` gives the totals of the two columns: its inlinks and outlinks.
void links(QVBoxLayout& body, const PageRecord& page, const std::vector<PageLink>& incoming,
           const std::vector<PageLink>& outgoing, const std::function<int(const std::string&)>& status,
           const InspectorActions& actions);
void images(QVBoxLayout& body, const PageRecord& page);
struct PerformanceInputs {
    const PageRecord& page;
    const std::optional<CrawlStore::PageMetric>& metric;
    bool crawlActive;
    bool advanced;
};
void performance(QVBoxLayout& body, const PerformanceInputs& inputs, const InspectorActions& actions);
void structured(QVBoxLayout& body, const PageRecord& page);
// The social tags, below the previews' place.
void social(QVBoxLayout& body, const PageRecord& page);
void international(QVBoxLayout& body, const PageRecord& page, const std::vector<LinkRow>& hreflangRows);
void security(QVBoxLayout& body, const PageRecord& page);
void customResults(QVBoxLayout& body, const PageRecord& page);
void rendering(QVBoxLayout& body, const PageRecord& page);

} // namespace InspectorBodies

} // namespace talvix
