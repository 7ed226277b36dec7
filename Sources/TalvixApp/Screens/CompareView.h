#pragma once

#include "TalvixApp/Screens/PlaceholderScreen.h"

namespace talvix {

class CrawlModel;

// The comparison of the open crawl with an earlier one. Stands empty until the screen is built.
class CompareView : public PlaceholderScreen {
public:
    explicit CompareView(CrawlModel&, QWidget* parent = nullptr) : PlaceholderScreen(QStringLiteral("Compare crawls"), parent) {}
};

} // namespace talvix
