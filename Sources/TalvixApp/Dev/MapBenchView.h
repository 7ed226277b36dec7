#pragma once

#include <optional>

#include <QWidget>

#include "TalvixApp/Dev/BenchModel.h"
#include "TalvixCore/Foundation/URL/URL.h"

namespace talvix {

class SiteMapCanvas;

// The map benchmark's window content: the live map of the benchmark's own crawl, edge to edge
// on the window background, with a frame probe on its canvas. The crawl starts the first time
// the view is shown.
class MapBenchView : public QWidget {
    Q_OBJECT
public:
    static constexpr QSize minimum{900, 600};

    explicit MapBenchView(URL address, BenchModel::Environment environment = BenchModel::processEnvironment(),
                          QWidget* parent = nullptr);

    // The address the environment asks the benchmark to crawl, when it forms one.
    static std::optional<URL> requestedAddress(const BenchModel::Environment& environment = BenchModel::processEnvironment());
    // A top-level window holding the view, shown; the caller owns it.
    static QWidget* openWindow(const URL& address);

    BenchModel& model() { return model_; }
    SiteMapCanvas* canvas() const { return canvas_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    URL address_;
    BenchModel model_;
    SiteMapCanvas* canvas_ = nullptr; // child widget
    bool started_ = false;
};

} // namespace talvix
