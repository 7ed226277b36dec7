#pragma once

#include "TalvixApp/Screens/PlaceholderScreen.h"

namespace talvix {

class CrawlModel;

// The new-crawl screen. Stands empty until the screen is built.
class NewCrawlView : public PlaceholderScreen {
public:
    explicit NewCrawlView(CrawlModel&, QWidget* parent = nullptr) : PlaceholderScreen(QStringLiteral("New crawl"), parent) {}
};

} // namespace talvix
