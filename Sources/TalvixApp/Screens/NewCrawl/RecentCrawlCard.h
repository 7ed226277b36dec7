#pragma once

#include <QString>
#include <QWidget>

#include "TalvixCore/Foundation/Records/CrawlSession.h"

namespace talvix {

class StudioButton;

// One saved crawl under the new-crawl screen's "RECENT" heading, to open, delete or crawl again.
class RecentCrawlCard : public QWidget {
    Q_OBJECT
public:
    // `inProgress`: that very crawl is running or paused; `anyActive`: some crawl is.
    RecentCrawlCard(const CrawlSession& session, bool inProgress, bool anyActive, QWidget* parent = nullptr);

    const CrawlSession& session() const { return session_; }
    // The host of the start address, or the address itself when it names none.
    static QString hostOf(const std::string& seed);
    // "Mar 4, 3:07 PM" in the user's locale.
    static QString startTime(const Date& started);

    QString hostText() const { return host_; }
    QString timeText() const { return time_; }
    StudioButton* openButton() const { return open_; }
    StudioButton* deleteButton() const { return delete_; }
    StudioButton* againButton() const { return again_; }

signals:
    void openRequested(const talvix::CrawlSession& session);
    void deleteRequested(const talvix::CrawlSession& session);
    void crawlAgainRequested(const talvix::CrawlSession& session);

private:
    CrawlSession session_;
    QString host_;
    QString time_;
    StudioButton* open_ = nullptr;   // child widget
    StudioButton* delete_ = nullptr; // child widget
    StudioButton* again_ = nullptr;  // child widget
};

} // namespace talvix
