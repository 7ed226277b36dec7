#pragma once

#include <array>
#include <optional>

#include <QWidget>

#include "TalvixApp/Model/Detail.h"
#include "TalvixApp/Model/ModelField.h"
#include "TalvixApp/Screens/Common/LeavingScreen.h"
#include "TalvixApp/Screens/Common/QueuedRefresh.h"
#include "TalvixApp/Screens/Overview/OverviewMapSlot.h"
#include "TalvixCore/Insights/SiteReports/CrawlReport.h"
#include "TalvixCore/Screens/Overview/OverviewSituation.h"

class QHBoxLayout;
class QVBoxLayout;

namespace talvix {

class AtAGlance;
class CardScroll;
class CrawlDetails;
class CrawlModel;
class EmptyStatePanel;
class IssueList;
class PartialBanner;
class StudioButton;
class Summary;
class UrlCapsule;

// The results dashboard of the open crawl: the address and the crawl's actions in the bar, and
// below it either "Summary not ready" or a scrolling column of cards built from the model's
// report: the stopped-crawl banner, the summary, the issue list beside the site map, and the
// crawl details (advanced) or the at-a-glance rings (basic). It reads only the model and loads
// nothing itself; the level of detail switches in place. Leaving it for any screen but the site
// map, the issues screen or an inspector clears the issue selection and its map highlight.
class OverviewView : public QWidget, public LeavingScreen {
    Q_OBJECT
public:
    explicit OverviewView(CrawlModel& model, QWidget* parent = nullptr);
    ~OverviewView() override;
    // Clears the selected issue unless the screen the user went to shows it too.
    void left() override;

    const OverviewSituation& situation() const { return situation_; }

    UrlCapsule& capsule() const { return *capsule_; }
    StudioButton& compareButton() const { return *compare_; }
    StudioButton& exportButton() const { return *export_; }
    StudioButton& primaryButton() const { return *primary_; }
    EmptyStatePanel& notReady() const { return *notReady_; }
    CardScroll& cards() const { return *scroll_; }
    bool showsCards() const;

    // The parts of the card column; null while not shown.
    PartialBanner* banner() const;
    Summary* summary() const;
    IssueList* issueList() const;
    QWidget* mapCard() const { return map_.widget; }
    const QString& mapSubtitle() const { return mapSubtitle_; }
    CrawlDetails* crawlDetails() const;
    AtAGlance* atAGlance() const;

    // Brings the screen up to date with the model now rather than on the next turn of the loop.
    void refresh();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitBar();
    bool left_ = false;
    void build();
    void changed(ModelField field);
    void refreshBar();
    void refreshBody();
    void refreshIssues();

    // The cards of one level of detail, with what they were last given.
    struct Level {
        Summary* summary = nullptr;   // in the column
        IssueList* issues = nullptr;  // in the pair
        CrawlDetails* details = nullptr; // in the column, advanced only
        AtAGlance* glance = nullptr;     // in the column, basic only
        QWidget* lower = nullptr;        // whichever of the two the level has
        std::optional<CrawlReport> shownReport;
        std::optional<CrawlSession> shownSession;
    };
    Level& level(Detail detail);
    void showLevel(Detail detail);
    Level* shown();

    CrawlModel& model_;
    QueuedRefresh refreshQueue_;
    OverviewSituation situation_;
    std::optional<Detail> shownLevel_;
    std::array<Level, 2> levels_; // basic, advanced
    QString mapSubtitle_;

    UrlCapsule* capsule_ = nullptr;        // in the bar
    StudioButton* compare_ = nullptr;      // in the bar
    StudioButton* export_ = nullptr;       // in the bar
    StudioButton* primary_ = nullptr;      // in the bar
    QWidget* controls_ = nullptr;          // in the bar
    EmptyStatePanel* notReady_ = nullptr;  // child widget
    CardScroll* scroll_ = nullptr;         // child widget
    QVBoxLayout* column_ = nullptr;        // the card column inside the scroll area
    PartialBanner* banner_ = nullptr;      // in the column
    QWidget* pair_ = nullptr;              // in the column: the issue list beside the map
    QHBoxLayout* pairRow_ = nullptr;       // the pair's layout
    OverviewMap map_;                      // in the pair
};

} // namespace talvix
