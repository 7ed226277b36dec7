#pragma once

#include <optional>
#include <string>
#include <vector>

#include "TalvixApp/Studio/Card.h"
#include "TalvixCore/Foundation/Records/CrawlFigures.h"
#include "TalvixCore/Foundation/Records/IssueGroup.h"
#include "TalvixCore/Foundation/Records/SEOIssue.h"

class QScrollArea;

namespace talvix {

class CrawlModel;
class IssueDetail;
class IssueRow;
class StyledText;

// Every issue type of the open crawl, most severe and widespread first, in the order the store
// gives them. A click selects the type in the model (which loads its pages and lights them on
// the map) and unfolds its detail under the row; clicking the selected row again closes it.
class IssueList : public Card {
    Q_OBJECT
public:
    struct Data {
        std::vector<IssueGroup> groups;
        std::optional<std::string> selected;
        std::vector<SEOIssue> selectedPages;
        // What the rows' shares are of; none without a report.
        CrawlFigures::FindingWholes wholes;
    };

    IssueList(CrawlModel& model, bool advanced, QWidget* parent = nullptr);

    void setData(const Data& data);
    bool advanced() const { return advanced_; }

    const std::vector<IssueRow*>& rows() const { return rows_; }
    IssueDetail* detail() const { return detail_; }
    bool showsEmptyState() const;
    // The heading above the notices; none without any.
    StyledText* noticesHeading() const { return noticesHeading_; }
    QScrollArea& scroll() const { return *scroll_; }

private:
    void rebuildRows(const Data& data);
    void placeDetail(const Data& data);

    CrawlModel& model_;
    bool advanced_;
    std::vector<IssueGroup> groups_;
    CrawlFigures::FindingWholes wholes_;
    std::optional<std::string> selected_;
    QWidget* empty_ = nullptr;          // child widget
    QScrollArea* scroll_ = nullptr;     // child widget
    QWidget* list_ = nullptr;           // the scroll area's content
    std::vector<IssueRow*> rows_;       // children of list_
    IssueDetail* detail_ = nullptr;     // child of list_ while a row is selected
    QWidget* noticesHolder_ = nullptr;     // child of list_ while there are notices
    StyledText* noticesHeading_ = nullptr; // child of noticesHolder_
};

} // namespace talvix
