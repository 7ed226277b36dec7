#pragma once

#include <QWidget>

#include <optional>
#include <string>
#include <vector>

class QAbstractButton;
class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace talvix {

class CrawlModel;
class FaviconLookup;
class ProjectRow;
class SidebarScreenList;

// The sidebar's project list: the "Projects" header with the number of projects and the
// "All scans" button, then one row per project, newest first, with the open crawl's screens
// under its project's row; or a line saying there are no projects yet.
class SidebarProjects : public QWidget {
    Q_OBJECT
public:
    explicit SidebarProjects(CrawlModel& model, QWidget* parent = nullptr);

    const std::vector<ProjectRow*>& rows() const { return rows_; }
    SidebarScreenList* screenList() const { return screens_; }
    QLabel* countLabel() const { return count_; }
    QAbstractButton* allScansButton() const { return allScans_; }
    QLabel* emptyText() const { return empty_; }

private:
    void rebuild();
    static void fadeIn(QWidget* widget);

    CrawlModel& model_;
    FaviconLookup* favicons_ = nullptr;   // child object
    QLabel* count_ = nullptr;             // child widget
    QAbstractButton* allScans_ = nullptr; // child widget
    QLabel* empty_ = nullptr;             // child widget
    QScrollArea* scroll_ = nullptr;       // child widget
    QWidget* blocks_ = nullptr;           // child widget inside the scroll area
    QVBoxLayout* blockColumn_ = nullptr;
    std::vector<ProjectRow*> rows_;       // child widgets of blocks_
    SidebarScreenList* screens_ = nullptr; // child widget of blocks_, while a crawl is open
    std::optional<std::string> shownOpenKey_;
    bool built_ = false;
};

} // namespace talvix
