#pragma once

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "TalvixCore/Screens/Report/RadialMap.h"
#include "TalvixCore/Screens/Report/ReportContent.h"
#include "TalvixCore/Screens/Report/ReportMeasure.h"
#include "TalvixCore/Screens/Report/ReportPage.h"

namespace talvix {

// Turns one report content into its printed pages: which pages, in which order, every list
// paginated under its head, the pages numbered and the contents made clickable. The pages point
// at rows the plan and its content own, so the plan outlives them. Not thread-safe; one caller
// runs `steps` once each, in order, then `finish` once.
class ReportPlan {
public:
    struct ContentsEntry {
        std::string anchor;
        std::string title;
        InkColor color;
        int page = 0;
        bool operator==(const ContentsEntry&) const = default;
    };

    ReportPlan(ReportContent content, const ReportMeasure& measure);
    ReportPlan(const ReportPlan&) = delete;
    ReportPlan& operator=(const ReportPlan&) = delete;

    const std::vector<std::function<void()>>& steps() const { return steps_; }
    // Runs every step, for callers that need no progress.
    void runAll();
    // Cover, summary and fix-first pages, then the body. Leaves the body as it is.
    std::vector<ReportPage> finish();

    const ReportContent& content() const { return content_; }
    const RadialMap& map() const { return map_; }
    const std::vector<ReportPage>& body() const { return body_; }
    // Filled by `finish`: the summary page's entries and the page number of every anchor.
    const std::vector<ContentsEntry>& contents() const { return contents_; }
    const std::map<std::string, int>& numbers() const { return numbers_; }
    // The problem groups the fix-first page shows, at most 10.
    std::vector<IssueGroup> fixFirst() const;

    // The summary's clickable rectangle of entry `index` among `count`.
    static ReportRect contentsFrame(std::size_t index, std::size_t count);

private:
    void single(ReportView view, InkColor color, std::string anchor, std::string title);
    void flow(ReportPage head, InkColor color, const std::string& title, const ReportList& list);
    void flowPlain(const ReportList& list, ReportPage& page, double& y, InkColor color, const std::string& title);
    void flowGrouped(const ReportList& list, ReportPage& page, double& y, InkColor color, const std::string& title);
    PlacedRow place(const ReportList::Row& row, bool striped, double noteWidth) const;
    void closePage(ReportPage& page, InkColor color, const std::string& title);
    void listStep(ReportHead head, InkColor color, const std::string& title, const ReportList& list,
                  std::string anchor, ReportPage::Outline outline);
    void speed();
    void outbound();
    void problem(const IssueGroup& group, bool first);
    void notices();
    std::vector<ContentsEntry> bodyContents() const;
    const ReportList& keep(ReportList list);

    ReportContent content_;
    const ReportMeasure& measure_;
    RadialMap map_;
    std::vector<std::function<void()>> steps_;
    std::vector<ReportPage> body_;
    std::deque<ReportList> lists_;
    std::deque<ReportList::Row> extraRows_;
    std::vector<ContentsEntry> contents_;
    std::map<std::string, int> numbers_;
};

// The note column's width for the notes' lengths: 190, 260 or 330 by their average length
// (each counted up to 200 characters), 0 without notes.
double reportNoteColumn(const std::vector<std::size_t>& noteLengths);

} // namespace talvix
