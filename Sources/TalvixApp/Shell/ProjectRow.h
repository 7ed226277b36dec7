#pragma once

#include "TalvixApp/Shell/ProjectList.h"

#include <QWidget>

#include <memory>

class QMenu;
class QSpacerItem;
class QTimer;
class QToolButton;

namespace talvix {

class CrawlModel;
class ElidedLabel;
class FaviconLookup;
class ProjectAvatar;

// One project of the sidebar: its avatar, its key, a line with the client name, scan count and
// age of the newest scan (the name on a line of its own above the others when the three do not
// fit on one), the live marker while the project's crawl runs, and the actions menu (also the
// context menu). A click opens the project's newest scan, or, on the open project, goes to its
// live screen or dashboard.
class ProjectRow : public QWidget {
    Q_OBJECT
public:
    ProjectRow(CrawlModel& model, ProjectGroup project, bool open, FaviconLookup& favicons, QWidget* parent = nullptr);

    const ProjectGroup& project() const { return project_; }
    bool isOpen() const { return open_; }
    bool hovering() const { return hovering_; }
    QString subtitle() const;
    ElidedLabel* subtitleLabel() const { return subtitle_; }
    // The client's name on its own line; hidden while the subtitle holds it.
    ElidedLabel* clientLabel() const { return client_; }
    bool showsLiveMarker() const;

    // The actions menu as it is now: the actions button and the context menu both show it.
    std::unique_ptr<QMenu> makeMenu();
    // What a click on the row does.
    void activate();

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void showSubtitle();
    void placeTitleEnd();
    void fillMenu(QMenu& menu);
    void refresh();
    void setHovering(bool hovering);
    // Redraws the age of the newest scan whenever it reaches a new minute.
    void scheduleAge();

    CrawlModel& model_;
    ProjectGroup project_;
    bool open_;
    FaviconLookup& favicons_;
    bool hovering_ = false;
    bool lookedUp_ = false;
    ProjectAvatar* avatar_ = nullptr;  // child widget
    ElidedLabel* title_ = nullptr;     // child widget
    ElidedLabel* client_ = nullptr;    // child widget
    ElidedLabel* subtitle_ = nullptr;  // child widget
    QWidget* liveMarker_ = nullptr;    // child widget
    QToolButton* actions_ = nullptr;   // child widget
    QTimer* age_ = nullptr;            // child object
    QSpacerItem* titleEnd_ = nullptr;  // owned by the layout
};

} // namespace talvix
