#pragma once

#include <QString>
#include <QWidget>

namespace talvix {

class CrawlModel;
class RoutedArea;
class Sidebar;
class WindowPresentations;

// The content of the main window: the sidebar beside the routed screens, and everything that
// belongs to the whole window rather than to one screen (sheets, confirmations, the error
// alert). It keeps no state of its own: all of it is the model's. The mouse's back button,
// pressed anywhere over the window, returns to the screen shown before. A click that gives focus
// to no control gives it to the root, where it shows nowhere.
class StudioRoot : public QWidget {
    Q_OBJECT
public:
    explicit StudioRoot(CrawlModel& model, QWidget* parent = nullptr);

    // The title of the delete-crawls confirmation for the crawls pending deletion.
    QString deleteTitle() const;

    Sidebar* sidebar() const { return sidebar_; }
    RoutedArea* routedArea() const { return routed_; }
    WindowPresentations* presentations() const { return presentations_; }

signals:
    void settingsRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CrawlModel& model_;
    Sidebar* sidebar_ = nullptr;                    // child widget
    RoutedArea* routed_ = nullptr;                  // child widget
    WindowPresentations* presentations_ = nullptr;  // child object
};

} // namespace talvix
