#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace talvix {

class ConfirmationDialog;
class CrawlModel;

// Closing the main window quits the application where no tray icon keeps it running, and a crawl
// in progress stops with it. Such a close first says so: "The crawl stops and can be resumed next
// time.", with "Quit" beside "Keep Crawling". Any other close goes ahead at once.
class CloseWhileCrawling : public QObject {
    Q_OBJECT
public:
    CloseWhileCrawling(CrawlModel& model, QWidget& window);

    // True when the window may close now. Otherwise the question is shown (once) and the window
    // is closed again when the user confirms.
    bool allows();
    ConfirmationDialog* question() const;

private:
    CrawlModel& model_;
    QWidget& window_;
    QPointer<ConfirmationDialog> question_;
    bool confirmed_ = false;
};

} // namespace talvix
