#pragma once

#include "TalvixApp/Studio/Segmented.h"

namespace talvix {

class CrawlModel;

// The switch between the two levels of detail, "Essentials" and "Advanced". The level is the
// model's, so every toggle shows the same choice and follows the menu commands.
class DetailToggle : public Segmented {
    Q_OBJECT
public:
    explicit DetailToggle(CrawlModel& model, QWidget* parent = nullptr);

private:
    CrawlModel& model_;
};

} // namespace talvix
