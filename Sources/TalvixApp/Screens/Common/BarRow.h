#pragma once

#include <cstdint>
#include <functional>

#include <QString>
#include <QWidget>

#include "TalvixApp/Studio/DynamicColor.h"

namespace talvix {

class MeterView;
class StyledText;

// One labelled bar of a bar list: the label in a fixed width (so the bars of a list line up), a
// bar measuring `value` against the list's `peak`, and the count. With an action the row is a
// drill-down target.
class BarRow : public QWidget {
    Q_OBJECT
public:
    struct Data {
        QString label;
        std::int64_t value = 0;
        std::int64_t peak = 1;
        DynamicColor color;
        double labelWidth = 92;

        bool operator==(const Data&) const = default;
    };

    explicit BarRow(Data data, std::function<void()> action = {}, QWidget* parent = nullptr);

    void setData(Data data);
    const Data& data() const { return data_; }
    // The share of the bar filled: value ÷ peak (a peak below 1 counts as 1), held to 0…1.
    static double fraction(std::int64_t value, std::int64_t peak);

    MeterView* meter() const { return meter_; }
    StyledText* label() const { return label_; }
    StyledText* count() const { return count_; }
    bool clickable() const { return static_cast<bool>(action_); }

private:
    void refresh();

    Data data_;
    std::function<void()> action_;
    StyledText* label_ = nullptr; // child widget
    MeterView* meter_ = nullptr;  // child widget
    StyledText* count_ = nullptr; // child widget
};

} // namespace talvix
