#pragma once

#include <QWidget>

namespace talvix {

class CrawlModel;
class NewCrawlButton;
class SidebarFooter;
class SidebarProjects;
class StyledText;

// The left-hand column of the main window: the wordmark, the "New crawl" button, the projects
// with the open crawl's screens, and the footer with the settings link and the version.
class Sidebar : public QWidget {
    Q_OBJECT
public:
    explicit Sidebar(CrawlModel& model, QWidget* parent = nullptr);

    static constexpr int columnWidth = 252;

    NewCrawlButton* newCrawlButton() const { return newCrawl_; }
    SidebarProjects* projects() const { return projects_; }
    SidebarFooter* footer() const { return footer_; }
    // The line above the footer while the start brings saved crawls' figures up to date.
    StyledText* rebuildLine() const { return rebuild_; }

signals:
    void settingsRequested();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CrawlModel& model_;
    NewCrawlButton* newCrawl_ = nullptr;  // child widget
    SidebarProjects* projects_ = nullptr; // child widget
    SidebarFooter* footer_ = nullptr;     // child widget
    StyledText* rebuild_ = nullptr;       // child widget
};

} // namespace talvix
