#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "TalvixCore/Foundation/Records/CrawlSession.h"
#include "TalvixCore/Foundation/Records/IssueGroup.h"
#include "TalvixCore/Insights/SiteReports/FixListOptions.h"

namespace talvix {

class CrawlStore;
class ParallelReads;

// Writes the Markdown fix list of one stored crawl, a work order for an AI coding agent, piece
// by piece to a sink: banner, title and summary, the agent's rules, the site tree, the table of
// problems and one section per problem with its places, then the notices and the footer. Reads
// one state of the crawl (`CrawlStore::readOneState`), so the document reflects it whatever a
// crawl writes meanwhile, and that crawl's saves do not wait for the document.
class FixListWriter {
public:
    using Sink = std::function<void(const std::string& piece)>;

    FixListWriter(CrawlStore& store, std::string session, std::optional<std::int64_t> health, FixListOptions options);

    // Throws TalvixError::database when the crawl is not stored or a query fails, Cancelled when
    // `stop` is requested between two pieces, and whatever the sink throws. Pieces already handed
    // to the sink stay handed.
    void write(const Sink& sink, std::stop_token stop = {});

    // What the places of one problem are built from; see `places`.
    struct PageFacts {
        std::string title;
        std::string heading;                       // the first level-1 heading, empty when none
        std::vector<std::string> imagesWithoutAlt; // in page order, each address once
    };

private:
    void writeDocument(const Sink& sink, std::stop_token stop, ParallelReads& reads);
    void prepare(ParallelReads& reads);
    void writeEntry(const Sink& emit, std::size_t position);
    void writeNotices(const Sink& emit);

    // The checklist texts of one problem: a cluster sentence, group headers, blocks of checklist
    // lines and a closing line for what was left out.
    std::vector<std::string> places(const IssueGroup& group);
    std::vector<std::string> linkPlaces(const IssueGroup& group);
    std::vector<std::string> duplicatePlaces(const IssueGroup& group);
    std::vector<std::string> findingPlaces(const IssueGroup& group);
    std::string findingDetail(const std::string& type, const std::string& url, const std::string& evidence);
    PageFacts about(const std::string& url);
    std::string display(const std::string& address) const;
    std::string line(const std::string& address, const std::string& detail) const;

    CrawlStore& store_;
    std::string session_;
    std::optional<std::int64_t> health_;
    FixListOptions options_;

    CrawlSession crawl_;
    std::string origin_;
    std::string host_;
    std::string date_;
    std::vector<IssueGroup> problems_;
    std::vector<IssueGroup> listed_;
    std::vector<IssueGroup> notices_;
    std::int64_t critical_ = 0;
    std::int64_t warnings_ = 0;
    std::int64_t pages_ = 0;
    std::map<std::string, long long> sectionPages_;
    std::map<std::string, long long> sectionIssues_;
};

} // namespace talvix
