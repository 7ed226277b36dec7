#pragma once

#include "TalvixApp/Studio/MeterView.h"

namespace talvix {

// The thin bar of progress: the share done in a colour over the empty track, 6 points tall.
class ProgressBar : public MeterView {
    Q_OBJECT
public:
    explicit ProgressBar(QWidget* parent = nullptr);

    void setProgress(double fraction, DynamicColor color);
};

} // namespace talvix
