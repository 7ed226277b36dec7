#pragma once

#include "TalvixApp/Screens/PlaceholderScreen.h"

namespace talvix {

class CrawlModel;

// The live crawl screen. Stands empty until the screen is built.
class LiveCrawlView : public PlaceholderScreen {
public:
    explicit LiveCrawlView(CrawlModel&, QWidget* parent = nullptr) : PlaceholderScreen(QStringLiteral("Live crawl"), parent) {}
};

} // namespace talvix
