#pragma once

#include "TalvixApp/Model/Route.h"

#include <QWidget>

#include <optional>
#include <string>

namespace talvix {

class CrawlModel;
class DelayedLoading;
class ExportProgressCard;
class FadingPicture;
class SpringAnimation;
class StartupErrorView;

// The main window's area beside the sidebar: the screen of the current route, built afresh
// whenever the route changes (the comparison also when the open crawl changes), sliding up 8
// points and fading in while the old one fades out; the loading cover while a saved crawl opens;
// or, when the crawl database could not be opened, only the start-up error.
//
// The screen a page inspector is opened from is kept, hidden, while inspectors are shown, so that
// going back finds it as it was left. A screen that is left goes only once control is back in the
// event loop: the click or key that changed the route may still be running in it. Focus inside a
// screen that is left comes to the area itself, where it shows nowhere, rather than moving on to
// the next control of the window.
class RoutedArea : public QWidget {
    Q_OBJECT
public:
    explicit RoutedArea(CrawlModel& model, QWidget* parent = nullptr);

    QWidget* screen() const { return screen_; }
    // The screen kept for the way back from the inspector; none when none is kept.
    QWidget* keptScreen() const { return kept_; }
    StartupErrorView* startupError() const { return startupError_; }
    DelayedLoading* loading() const { return loading_; }

    // "Opening example.com…" for the start address of the crawl being opened.
    static QString openingText(const std::string& seed);

signals:
    // A screen asked for the settings window (the new-crawl screen's "More settings").
    void settingsRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Identity {
        Route route;
        std::optional<std::string> comparedSession;
        bool operator==(const Identity&) const = default;
    };
    Identity identity() const;
    void follow();
    void replaceScreen();
    void leave(QWidget* screen, const Identity& identity, const Identity& next);
    void retire(QWidget*& screen);
    void followOpening();
    void place();

    CrawlModel& model_;
    std::optional<Identity> shown_;
    QWidget* screen_ = nullptr;                   // child widget
    QWidget* kept_ = nullptr;                     // child widget, hidden
    std::optional<Identity> keptIdentity_;
    std::optional<std::string> keptSession_;
    StartupErrorView* startupError_ = nullptr;    // child widget
    DelayedLoading* loading_ = nullptr;           // child widget
    ExportProgressCard* exportCard_ = nullptr;    // child widget, over every screen
    FadingPicture* outgoing_ = nullptr;           // child widget: the old screen's picture, fading
    SpringAnimation* entrance_ = nullptr; // child object: 0 as a change starts, 1 when done
};

} // namespace talvix
