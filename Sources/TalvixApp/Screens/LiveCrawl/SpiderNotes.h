#pragma once

#include <functional>
#include <optional>
#include <string>

#include <QWidget>

#include "TalvixApp/Model/SpiderNote.h"

namespace talvix {

class KelmarSays;
class StudioButton;

// The mascot saying the narrator's newest note; for the rendering hint, while the open crawl
// still renders, with the button that turns rendering off. Any newer note hides the button.
class SpiderNotes : public QWidget {
    Q_OBJECT
public:
    struct Data {
        std::optional<SpiderNote> newest;
        // The open crawl's site, with a port that is not the default; empty without one.
        std::string host;
        // A crawl is open and its settings still render JavaScript.
        bool rendering = false;

        // The newest note is the rendering hint and the open crawl still renders. A crawl that
        // has ended keeps the button; the model then leaves its settings as they are.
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
