#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QString>
#include <QWidget>

#include "TalvixApp/Model/ModelField.h"
#include "TalvixApp/Model/ScreenLoads.h"
#include "TalvixApp/Screens/Strategy/StrategyParts.h"
#include "TalvixApp/Screens/Strategy/StrategyReads.h"
#include "TalvixCore/Foundation/Design/Spring.h"
#include "TalvixCore/Screens/Strategy/StrategyCandidates.h"
#include "TalvixCore/Screens/Strategy/StrategyState.h"
#include "TalvixCore/Screens/Strategy/StrategyTabFigures.h"

class QMenu;
class QStackedLayout;
class QVBoxLayout;

namespace talvix {

class CardScroll;
class CrawlModel;
class EmptyStatePanel;
class Segmented;
class StudioButton;
class StyledText;

// The content-strategy screen, or with `competitors` the competitor analysis: the open crawl's
// strategy and site profile over seven tabs, and, once another website's crawl is chosen, that
// site laid over every tab with the gaps between the two. Both reads run off the GUI thread; an
// answer for a crawl or a choice that is no longer current is never shown. The tab's figures can
// be saved as CSV.
class StrategyView : public QWidget {
    Q_OBJECT
public:
    StrategyView(CrawlModel& model, bool competitors, QWidget* parent = nullptr);
    StrategyView(CrawlModel& model, bool competitors, StrategyReads reads, QWidget* parent = nullptr);

    // The crawl to measure `session` against for first-seen and changed marks, and the other
    // websites' crawls that can be laid over it; the printed report asks the same.
    static std::optional<CrawlSession> previous(const CrawlSession& session, const std::vector<CrawlSession>& sessions)
    {
        return strategycandidates::previous(session, sessions);
    }
    static std::vector<CrawlSession> others(const std::optional<CrawlSession>& current,
                                            const std::vector<CrawlSession>& sessions)
    {
        return strategycandidates::others(current, sessions);
    }

    bool competitors() const { return competitors_; }
    const StrategyLoaded& loaded() const { return loaded_; }
    const StrategyFilters& filters() const { return filters_; }
    bool comparing() const { return loaded_.comparing(); }
    bool loadingOther() const { return loadingOther_; }
    // What failed: the open crawl's strategy read, the compared crawl's read (the line shown).
    const std::optional<std::string>& failure() const { return failure_; }
    const std::optional<std::string>& otherFailure() const { return otherFailure_; }

    QString titleText() const;
    QString subtitleText() const;
    // The tab the screen shows (an unknown id shows the overview).
    std::string shownTab() const { return shownTab_; }
    QWidget* tabView() const { return tabView_; }
    Segmented* tabs() const { return tabs_; }
    StudioButton* compareButton() const { return compare_; }
    StudioButton* exportButton() const { return export_; }
    QWidget* chooser() const { return chooser_; }
    // The line at the top of the tabs: "Reading the other crawl…", or why it could not be read.
    QString statusLine() const;
    QString problemText() const;

    // The compare menu's entries, as a click shows them.
    void populateCompareMenu(QMenu& menu);

    // Writes the filters and shows the tab again.
    void setFilters(StrategyFilters filters);
    // The CSV export of the tab that shows.
    void exportCSV();
    // Opens `address` in the browser when it is an http or https address; anything else is dropped.
    void openLink(const std::string& address);

    // Test seams: the save dialog (given the suggested name, the chosen path or none) and the
    // browser.
    void setSaveChooser(std::function<std::optional<QString>(const QString& suggested)> chooser)
    {
        saveChooser_ = std::move(chooser);
    }
    void setLinkOpener(std::function<void(const std::string&)> opener) { linkOpener_ = std::move(opener); }

private:
    void build();
    void changed(ModelField field);
    void loadStrategy();
    void loadOther();
    void clearComparison();
    // Whether the chosen crawl is one the open crawl can be compared with: only then is a
    // comparison laid over, or being read. A choice made from another project (this very site,
    // say) or of a crawl since deleted compares nothing.
    bool choiceCompares() const;
    void takeFigures(StrategyTabFigures figures, const StrategyFilters& asked,
                     const std::vector<CrawlSession>& candidates);
    void refresh();
    void refreshBar();
    void refreshTop();
    void showTab(bool settled);
    void openTabWith(StrategyFilters filters, std::string tab);
    // Runs `change`; a tab it shows eases in along `spring`.
    void easing(Spring spring, const std::function<void()>& change);
    void search(const std::string& text);
    StrategyActions actions();
    QWidget* makeChooser();
    std::string otherKey() const;

    CrawlModel& model_;
    bool competitors_;
    StrategyReads reads_;
    StrategyStyle style_;
    ScreenLoad strategyLoad_;
    ScreenLoad otherLoad_;
    StrategyLoaded loaded_;
    StrategyFilters filters_;
    bool loadingOther_ = false;
    std::optional<std::string> failure_;
    std::optional<std::string> otherFailure_;
    std::string shownTab_;
    // The spring the next tab shown eases in along, while a click's change runs.
    std::optional<Spring> easing_;
    // The tabs' figures for `loaded_` and `filters_`; missing ones are computed when their tab shows.
    StrategyTabFigures figures_;
    std::function<std::optional<QString>(const QString&)> saveChooser_;
    std::function<void(const std::string&)> linkOpener_;

    StyledText* title_ = nullptr;       // in the screen bar
    StyledText* subtitle_ = nullptr;    // in the screen bar
    QWidget* trailing_ = nullptr;       // in the screen bar
    StudioButton* compare_ = nullptr;   // in trailing_
    StudioButton* export_ = nullptr;    // in trailing_
    QStackedLayout* states_ = nullptr;  // owned by the widget
    QWidget* loading_ = nullptr;        // in states_
    EmptyStatePanel* problem_ = nullptr; // in states_
    QWidget* content_ = nullptr;        // in states_
    Segmented* tabs_ = nullptr;         // in content_
    QWidget* legends_ = nullptr;        // beside tabs_
    CardScroll* scroll_ = nullptr;      // in content_
    QVBoxLayout* column_ = nullptr;     // in scroll_
    QWidget* chooser_ = nullptr;        // top of column_
    QWidget* status_ = nullptr;         // top of column_
    StyledText* statusText_ = nullptr;  // in status_
    QWidget* tabView_ = nullptr;        // in column_
};

} // namespace talvix
