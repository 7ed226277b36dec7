#pragma once

#include <optional>
#include <string>
#include <vector>

#include <QWidget>

#include "TalvixCore/Foundation/Records/CrawlSession.h"

namespace talvix {

class RecentCrawlCard;

// The "RECENT" section of the new-crawl screen: a card for each crawl it is given, one per project.
class RecentCrawlList : public QWidget {
    Q_OBJECT
public:
    // `active`: the id of the crawl that is running or paused, when one is.
    RecentCrawlList(const std::vector<CrawlSession>& sessions, const std::optional<std::string>& active,
                    QWidget* parent = nullptr);

    const std::vector<RecentCrawlCard*>& cards() const { return cards_; }

signals:
    void openRequested(const talvix::CrawlSession& session);
    void deleteRequested(const talvix::CrawlSession& session);
    void crawlAgainRequested(const talvix::CrawlSession& session);

private:
    std::vector<RecentCrawlCard*> cards_; // child widgets
};

} // namespace talvix
