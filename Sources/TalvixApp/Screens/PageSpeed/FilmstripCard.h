#pragma once

#include "TalvixApp/Studio/Card.h"

#include "TalvixCore/Analysis/Speed/SpeedResult.h"

#include <vector>

namespace talvix {

// "How it loaded": the result's frames side by side in equal shares of the width, each pictured
// in the viewport's proportions (a white tile when its picture cannot be read) over its time and,
// on the frames where first and main content appear, a marker.
class FilmstripCard : public Card {
    Q_OBJECT
public:
    explicit FilmstripCard(const SpeedResult& result, QWidget* parent = nullptr);

    // Whether a result has a filmstrip worth showing: one frame at least holds a picture.
    static bool shows(const SpeedResult& result);

    const std::vector<QString>& timeLabels() const { return times_; }
    const std::vector<QString>& markers() const { return markers_; }

private:
    std::vector<QString> times_;
    std::vector<QString> markers_;
};

} // namespace talvix
