#pragma once

#include "TalvixApp/Screens/PlaceholderScreen.h"

namespace talvix {

class CrawlModel;

// The outbound-links screen. Stands empty until the screen is built.
class OutboundView : public PlaceholderScreen {
public:
    explicit OutboundView(CrawlModel&, QWidget* parent = nullptr) : PlaceholderScreen(QStringLiteral("Outbound links"), parent) {}
};

} // namespace talvix
