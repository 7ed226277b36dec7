#pragma once

#include <functional>
#include <optional>
#include <string>

#include <QWidget>

#include "TalvixApp/Model/SpiderNote.h"

namespace talvix {

class KelmarSays;
class StudioButton;

// The mascot saying the narrator's newest note; for an open offer to stop rendering, with the
// button that answers it.
class SpiderNotes : public QWidget {
    Q_OBJECT
public:
    struct Data {
        std::optional<SpiderNote> newest;
        // The open crawl's host; empty without one.
        std::string host;
        // The open crawl still renders JavaScript.
        bool rendering = false;
        // The open crawl is running or paused.
        bool active = false;

        // The offer stands while the crawl that made it runs and still renders.
        bool offersStopRendering() const;
        bool operator==(const Data&) const = default;
    };

    SpiderNotes(std::function<void()> stopRendering, QWidget* parent = nullptr);

    void setData(const Data& data);

    KelmarSays& bubble() const { return *bubble_; }
    QString saidText() const;
    QString timeText() const;
    StudioButton* stopButton() const { return button_; }

private:
    std::function<void()> stopRendering_;
    Data data_;
    bool built_ = false;
    KelmarSays* bubble_ = nullptr;   // child widget
    StudioButton* button_ = nullptr; // inside the bubble's content while offered
};

} // namespace talvix
