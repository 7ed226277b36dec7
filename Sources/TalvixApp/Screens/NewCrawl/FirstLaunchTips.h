#pragma once

#include <vector>

#include <QString>
#include <QWidget>

#include "TalvixApp/Studio/Icon.h"

namespace talvix {

struct CrawlSettings;
class StyledText;

// Three small cards that introduce the application while no crawl exists yet. The politeness
// card names the rate the next crawl keeps to, the figure the options' footer shows.
class FirstLaunchTips : public QWidget {
    Q_OBJECT
public:
    struct Tip {
        Icon::Name icon;
        QString title;
        QString text;
    };

    explicit FirstLaunchTips(const CrawlSettings& settings, QWidget* parent = nullptr);
    void setSettings(const CrawlSettings& settings);

    static std::vector<Tip> tips(const CrawlSettings& settings);
    QString text(std::size_t index) const;

private:
    std::vector<StyledText*> texts_; // inside the cards
};

} // namespace talvix
