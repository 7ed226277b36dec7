#pragma once

#include <functional>
#include <string>
#include <vector>

#include "TalvixApp/Screens/Strategy/TintedPanel.h"

#include "TalvixCore/Foundation/Records/CrawlSession.h"

namespace talvix {

class StudioButton;

// The competitor route's card while no other crawl is chosen: which website to compare with
// (the first six candidates by host), or an invitation to crawl one first. Not a standard card:
// a tinted panel with a faint accent border and no shadow.
class StrategyChooser : public TintedPanel {
    Q_OBJECT
public:
    StrategyChooser(const std::string& site, const std::vector<CrawlSession>& candidates,
                    std::function<void(const std::string& id)> choose, std::function<void()> crawlCompetitor,
                    QWidget* parent = nullptr);

    QString sentence() const;
    const std::vector<StudioButton*>& hostButtons() const { return hosts_; }
    StudioButton* crawlButton() const { return crawl_; }

private:
    QString sentence_;
    std::vector<StudioButton*> hosts_;
    StudioButton* crawl_ = nullptr;
};

} // namespace talvix
