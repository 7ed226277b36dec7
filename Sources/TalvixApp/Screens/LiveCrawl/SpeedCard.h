#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "TalvixApp/Studio/Card.h"
#include "TalvixApp/Studio/FigureView.h"
#include "TalvixCore/Foundation/Records/CrawlSettings.h"
#include "TalvixCore/Foundation/Records/MetricSample.h"

namespace talvix {

class RateSlider;

class Dot;
class FastSpeedWarning;
class StyledText;
class SwitchToggle;

// How fast the crawl goes against the rate it is allowed, what the automatic speed control is
// doing, and the three settings that change while it runs: the pace limit, the connections and
// JavaScript rendering. Every change goes out through `adjust`.
class SpeedCard : public Card {
    Q_OBJECT
public:
    using Change = std::function<void(CrawlSettings&)>;
    using Adjust = std::function<void(const Change&)>;

    struct Data {
        // The open crawl's settings, else the next crawl's.
        CrawlSettings settings;
        std::optional<MetricSample> latest;
        // Pages finished per second over the last 90 samples, oldest first.
        std::vector<double> throughput;
        // The open crawl's host; empty without one.
        std::string host;
        // The open crawl is paused: its last sample is no pace of the moment.
        bool paused = false;

        bool operator==(const Data&) const = default;
    };

    SpeedCard(bool advanced, Adjust adjust, QWidget* parent = nullptr);

    void setData(const Data& data);

    // What the automatic control is doing, and its dot; a paused crawl is doing nothing.
    static QString describe(const std::optional<std::string>& pace, bool paused = false);
    static DynamicColor color(const std::optional<std::string>& pace, bool paused = false);
    // The rate beside the title: "Paused" while paused, not the rate of the last sample.
    static QString detail(const std::optional<MetricSample>& latest, bool paused = false);
    // The highest rate a host may be given: 50 on a local host, 10 on any other.
    static int ceiling(bool local);
    // The slider's value label: "no cap" above a local host's ceiling, else "N/s".
    static QString rateLabel(int rate, bool local);
    static bool warns(int rate, bool local) { return !local && rate > CrawlSettings::fastRateThreshold; }

    bool local() const;
    int rate() const { return rate_; }
    int top() const;
    RateSlider* slider() const { return slider_; }
    QString rateText() const;
    QString paceText() const;
    bool warningShown() const;
    QString connectionsText() const;
    void stepConnections(int by);
    SwitchToggle* renderSwitch() const { return render_; }
    // The throughput graph; none at the basic level.
    const MiniGraphView* graph() const { return graph_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh();
    void placeSlider();
    void showRate();
    void commitRate();

    bool advanced_;
    Adjust adjust_;
    Data data_;
    bool shown_ = false;
    int rate_ = 10;
    bool sliderHeld_ = false;
    MiniGraphView* graph_ = nullptr;      // child widget, advanced only
    QWidget* paceLine_ = nullptr;         // child widget
    Dot* paceDot_ = nullptr;              // child of paceLine_
    StyledText* pace_ = nullptr;          // child of paceLine_
    RateSlider* slider_ = nullptr;        // child widget
    StyledText* rateLabel_ = nullptr;     // child widget
    FastSpeedWarning* warning_ = nullptr; // child widget
    StyledText* connections_ = nullptr;   // child widget, advanced only
    SwitchToggle* render_ = nullptr;      // child widget
};

} // namespace talvix
