#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <QWidget>

#include "TalvixCore/Foundation/Records/Distribution.h"

namespace talvix {

class StatusMixEntry;

// Pages by HTTP status code as one thin stacked bar, one segment per code in list order, with a
// legend of the first six codes under it. A legend entry hands its code to `onCode` (200 for a
// label that is not a number); without `onCode` the entries do not react.
class StatusMix : public QWidget {
    Q_OBJECT
public:
    StatusMix(std::vector<Distribution> codes, std::function<void(std::int64_t)> onCode = {},
              QWidget* parent = nullptr);

    const std::vector<Distribution>& codes() const { return codes_; }
    // The segments' widths in the bar as drawn now.
    std::vector<double> segmentWidths() const;
    const std::vector<StatusMixEntry*>& entries() const { return entries_; }

private:
    friend class StatusMixBar;

    std::vector<Distribution> codes_;
    QWidget* bar_ = nullptr;               // child widget
    std::vector<StatusMixEntry*> entries_; // child widgets
};

// One legend entry: the code in its class colour over its page count.
class StatusMixEntry : public QWidget {
    Q_OBJECT
public:
    StatusMixEntry(const Distribution& code, std::function<void(std::int64_t)> onCode, QWidget* parent = nullptr);

    const Distribution& code() const { return code_; }
    bool clickable() const { return static_cast<bool>(onCode_); }
    void activate();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Distribution code_;
    std::function<void(std::int64_t)> onCode_;
};

} // namespace talvix
