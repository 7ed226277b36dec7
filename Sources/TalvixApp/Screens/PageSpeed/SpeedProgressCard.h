#pragma once

#include "TalvixApp/Studio/Card.h"

#include "TalvixCore/Analysis/Speed/SpeedDevice.h"

#include <QImage>

namespace talvix {

class LivePicture;
class MeterView;
class StyledText;

// The running check: the live picture of the loading page in the device's shape, the step, a
// meter of the fraction done and a line on the connection.
class SpeedProgressCard : public Card {
    Q_OBJECT
public:
    explicit SpeedProgressCard(SpeedDevice device, QWidget* parent = nullptr);

    void setProgress(const QString& step, double fraction);
    void setPicture(const QImage& picture);

    SpeedDevice device() const { return device_; }
    LivePicture* picture() const { return picture_; }
    QString stepText() const;

private:
    SpeedDevice device_;
    LivePicture* picture_ = nullptr; // child widget
    StyledText* step_ = nullptr;     // child widget
    MeterView* meter_ = nullptr;     // child widget
};

} // namespace talvix
