#pragma once

#include <array>
#include <cstddef>
#include <utility>

#include <QEvent>

namespace talvix {

// The last few heights a widget gave for a width. Layouts ask a wrapping widget for the same few
// widths many times over while they settle, and each answer lays its text out again; the owner
// clears the memo whenever what it shows or how it is set changes.
class HeightMemo {
public:
    // More widths than a dashboard's rows are asked for while the dashboard settles (up to
    // thirteen, for a legend row): with fewer, each settling pass measures them again.
    static constexpr std::size_t capacity = 16;

    template <typename Measure> int height(int width, Measure&& measure)
    {
        // Widths of 0 and below are measured each time, so a width of 0 marks an empty entry.
        for (const auto& [known, height] : entries_)
            if (known == width && known > 0) return height;
        const int measured = measure(width);
        if (width > 0) {
            entries_[next_] = {width, measured};
            next_ = (next_ + 1) % entries_.size();
        }
        return measured;
    }

    void clear() { entries_.fill({0, 0}); }

    // `event` changes what the widget's text measures: its font, or the screen whose resolution
    // its faces are sized for.
    static bool remeasures(const QEvent& event)
    {
        return event.type() == QEvent::ScreenChangeInternal || event.type() == QEvent::FontChange;
    }

private:
    std::array<std::pair<int, int>, capacity> entries_{};
    std::size_t next_ = 0;
};

} // namespace talvix
