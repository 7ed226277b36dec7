#pragma once

#include "TalvixApp/Shell/SidebarScreens.h"

#include <QWidget>

#include <optional>
#include <vector>

class QLabel;

namespace talvix {

class CrawlModel;
class MeterView;
class SidebarNavEntry;
class SpringAnimation;

// The screens of the open crawl, listed under its project's row: the progress row while the
// crawl is live, the four main entries and, once it is neither running nor paused, the "Reports"
// and "Explore" groups. One selection pill glides to the entry of the current screen.
class SidebarScreenList : public QWidget {
    Q_OBJECT
public:
    explicit SidebarScreenList(CrawlModel& model, QWidget* parent = nullptr);

    const SidebarScreens& screens() const { return screens_; }
    // Every entry shown, top to bottom.
    std::vector<SidebarNavEntry*> entries() const;
    SidebarNavEntry* selectedEntry() const;
    // "1,200/3,400"; empty while no progress row is shown.
    QString progressText() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();
    void moveSelection();
    QRectF pillRect() const;

    CrawlModel& model_;
    SidebarScreens screens_;
    QWidget* progressRow_ = nullptr; // child widget
    MeterView* meter_ = nullptr;     // child widget
    QLabel* progressLabel_ = nullptr; // child widget
    std::vector<SidebarNavEntry*> main_;    // child widgets
    std::vector<QWidget*> groupWidgets_;    // child widgets: headings and entries of both groups
    std::vector<SidebarNavEntry*> grouped_; // child widgets
    SidebarNavEntry* selected_ = nullptr;
    std::optional<QRectF> pillFrom_;
    SpringAnimation* glide_ = nullptr; // child object: 0 at pillFrom_, 1 at the selected entry
};

} // namespace talvix
