#pragma once

#include <QString>

#include "TalvixApp/Studio/Card.h"

namespace talvix {

// Where the live site map stands on the live screen: a plain card with the map's subtitle over
// the map's background, until the animated map takes its place.
class MapPlace : public Card {
    Q_OBJECT
public:
    explicit MapPlace(QWidget* parent = nullptr);

    void setSubtitle(const QString& subtitle, bool live);
    QString subtitle() const { return subtitle_; }
    bool live() const { return live_; }

private:
    QString subtitle_;
    bool live_ = false;
};

} // namespace talvix
