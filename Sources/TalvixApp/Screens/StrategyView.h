#pragma once

#include "TalvixApp/Screens/PlaceholderScreen.h"

namespace talvix {

class CrawlModel;

// The content-strategy screen, or with `competitors` the competitor analysis. Stands empty until
// the screen is built.
class StrategyView : public PlaceholderScreen {
public:
    StrategyView(CrawlModel&, bool competitors, QWidget* parent = nullptr)
        : PlaceholderScreen(competitors ? QStringLiteral("Competitor analysis") : QStringLiteral("Content strategy"),
                            parent),
          competitors_(competitors)
    {
    }

    bool competitors() const { return competitors_; }

private:
    bool competitors_;
};

} // namespace talvix
