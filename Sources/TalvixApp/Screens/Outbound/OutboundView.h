#pragma once

#include <optional>
#include <string>
#include <vector>

#include <QWidget>

#include "TalvixApp/Model/ModelField.h"
#include "TalvixApp/Model/ScreenLoads.h"
#include "TalvixCore/Insights/SiteReports/OutboundReport.h"

class QListView;
class QStackedLayout;
class QTableView;
class QVBoxLayout;

namespace talvix {

class CrawlModel;
class DomainRows;
class OutboundLinkRows;
class SearchField;
class StyledText;

// Where the crawled site links out: headline figures, the rel and destination charts, the pages
// that link out most, the domains table with the selected domain's links, and two CSV exports.
// The report is read once per open crawl; a domain's links once per selection.
class OutboundView : public QWidget {
    Q_OBJECT
public:
    enum class State { loading, empty, content };

    explicit OutboundView(CrawlModel& model, QWidget* parent = nullptr);

    State state() const;
    const std::optional<OutboundReport>& report() const { return report_; }
    const std::optional<std::string>& selection() const { return selection_; }
    void select(const std::optional<std::string>& host);
    const std::vector<OutboundReport::Link>& links() const;
    // The links of the selection have arrived.
    bool linksLoaded() const { return links_.answered(); }
    void setSearch(const QString& text);
    QString countLine() const;
    // Asks where to write and writes the domains or every outbound link as CSV.
    void exportFile(bool domainsOnly);

    DomainRows* domainRows() const { return domainRows_; }
    QTableView* domainsTable() const { return table_; }
    QWidget* detail() const { return detail_; }
    SearchField* searchField() const { return search_; }

private:
    void changed(ModelField field);
    void load();
    void loadLinks();
    void applyReport(OutboundReport report);
    void buildContent();
    void refreshDetail();

    CrawlModel& model_;
    ScreenLoad load_;
    ScreenLoad links_;
    std::optional<OutboundReport> report_;
    std::optional<std::string> selection_;

    StyledText* count_ = nullptr;         // in the screen bar
    SearchField* search_ = nullptr;       // in the screen bar
    QStackedLayout* states_ = nullptr;    // owned by the body
    QWidget* loading_ = nullptr;          // in states_
    QWidget* empty_ = nullptr;            // in states_
    QWidget* content_ = nullptr;          // in states_, rebuilt for each report
    QTableView* table_ = nullptr;         // in content_
    QWidget* detail_ = nullptr;           // in content_
    QVBoxLayout* detailColumn_ = nullptr; // the detail's layout
    QListView* linkList_ = nullptr;       // in detail_
    DomainRows* domainRows_ = nullptr;    // child object
    OutboundLinkRows* linkRows_ = nullptr; // child object
};

} // namespace talvix
