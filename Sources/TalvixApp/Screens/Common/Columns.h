#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QWidget>

#include "TalvixCore/Foundation/Records/Distribution.h"

namespace talvix {

class ColumnsBar;
class SpringAnimation;

// A row of vertical columns, one per bucket left to right, each with its count above it and its
// label under it, scaled to the largest bucket. Columns from `slowFrom` on are drawn as slow.
// The columns grow from the floor when the chart first appears (standing at full height at once
// with Reduce Motion on); a column with pages hands its label to `onColumn` when clicked.
class Columns : public QWidget {
    Q_OBJECT
public:
    Columns(std::vector<Distribution> values, std::optional<std::size_t> slowFrom = std::nullopt,
            std::function<void(const std::string&)> onColumn = {}, QWidget* parent = nullptr);

    // The bucket list cut to `limit` buckets, the tail merged into one.
    static std::vector<Distribution> grouped(const std::vector<Distribution>& values, std::size_t limit);

    const std::vector<Distribution>& values() const { return values_; }
    const std::vector<ColumnsBar*>& bars() const { return bars_; }
    // How far the columns have grown, 0 to 1.
    double growth() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    friend class ColumnsBar;
    friend class ColumnsLabels;

    std::vector<Distribution> values_;
    std::int64_t scale_ = 1;
    bool grown_;
    std::vector<ColumnsBar*> bars_;      // child widgets
    SpringAnimation* growth_ = nullptr; // child object
};

// One column: the count over its bar, a drill target while it has pages and a receiver.
class ColumnsBar : public QWidget {
    Q_OBJECT
public:
    ColumnsBar(const Columns& chart, std::size_t position, bool slow,
               std::function<void(const std::string&)> onColumn, QWidget* parent = nullptr);

    bool clickable() const { return clickable_; }
    bool slow() const { return slow_; }
    // The bar's height as drawn now.
    double barHeight() const;
    void activate();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const Columns& chart_;
    std::size_t position_;
    bool slow_;
    bool clickable_;
    std::function<void(const std::string&)> onColumn_;
};

} // namespace talvix
