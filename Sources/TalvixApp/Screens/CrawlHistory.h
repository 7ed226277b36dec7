#pragma once

#include "TalvixApp/Screens/PlaceholderScreen.h"

namespace talvix {

class CrawlModel;

// The sheet of every saved crawl. Stands empty until the screen is built.
class CrawlHistory : public PlaceholderScreen {
public:
    explicit CrawlHistory(CrawlModel&, QWidget* parent = nullptr) : PlaceholderScreen(QStringLiteral("Saved crawls"), parent) {}
};

} // namespace talvix
