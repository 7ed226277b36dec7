#pragma once

#include "TalvixApp/Dev/TourTask.h"
#include "TalvixApp/Model/TourDirectives.h"
#include "TalvixCore/Dev/Tour/TourEnvironment.h"

#include <QPointer>
#include <QSize>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace talvix {

class CrawlModel;

// The screenshot tour: the developer mode that drives the real interface off-screen through
// every screen and writes each view as a PNG or PDF file. Only the environment starts it. All of
// it runs on the GUI thread except `enabled`.
class ScreenTour {
public:
    ScreenTour() = delete;

    // Whether TALVIX_TOUR_URL or TALVIX_TOUR_COPY is present; computed once, any thread.
    static bool enabled();
    // A variable of the process environment as it is now; an empty value is the empty text.
    static std::optional<QString> env(const char* name);
    static std::optional<QString> copyFrom();
    // The tour database in the tour's private folder, none with the tour off. The first read
    // makes the folder and copies the copy source into it; later reads give the same file.
    static std::optional<QString> database();
    // The private folder itself, once `database` has made it.
    static std::optional<QString> folder();
    // TALVIX_TOUR_SIZE, 1280 x 800 by default.
    static QSize size();
    // What the screens are to do by the environment as it is now, `enabled` included: the model's
    // directives at launch, tour or not, which the demo-site tour then changes as it goes.
    static TourDirectives directives();

    // Opens the off-screen tour window over the main window's root view and starts the course
    // the environment chooses; returns at once.
    static void launch(CrawlModel& model);
    // The tour window, none before `launch`.
    static QWidget* window() { return window_.data(); }
    // Closes the tour window and drops the script, before the model goes at the end of the run.
    static void close();

    // What becomes of the private folder with the tour database when a script ends.
    enum class Database {
        remove,        // removed
        keepWhenAsked, // kept when TALVIX_TOUR_KEEP is present, removed otherwise
        keep,          // kept
    };
    // Ends the run: removes or keeps the private folder (a kept one says "tour kept <path>") and
    // quits the event loop with `status`. The script must return right after.
    static void end(int status, Database database);
    // The status `end` asked for, none before.
    static std::optional<int> exitStatus() { return exitStatus_; }
    // Whether `end` decided to keep the private folder.
    static bool keepsFolder() { return keepFolder_; }
    // Removes the private folder as `end` decided; called once the model has closed its store.
    static void removeFolder();

    // Capture primitives. `shoot` writes the window (the tour window when none is given) as a
    // PNG and logs "tour <path>"; a capture that fails logs "tour failed <path>: <reason>", a
    // missing window "tour: no window ([…])". A capture never stops a script.
    static bool shoot(const QString& path, QWidget* window = nullptr);
    // Shows `view` alone, at `size`, in an off-screen window on the platform's window colour
    // (`system`) or the product surface, lets it settle 1.2 s and shoots it.
    static TourTask shootPanel(std::unique_ptr<QWidget> view, QSize size, bool system, QString path);
    static TourSleep pause(double seconds) { return TourSleep{clock(), seconds}; }
    static TourTask wait(double seconds, std::function<bool()> condition)
    {
        return tourWait(clock(), seconds, std::move(condition));
    }

    // The clock of pauses and waits; tests put a manual one in (none restores the event loop's).
    static ModelClock& clock();
    static void setClock(ModelClock* clock);
    // Where log lines go: standard error, or a test's sink (none restores standard error).
    static void log(const QString& line);
    static void setLogSink(std::function<void(const QString&)> sink);

    // Writes PDF bytes to `path`; empty bytes (a report that could not be built) write no file
    // and log "tour no pdf <name>". A failed write logs "tour failed <path>: <reason>".
    static bool writePdf(const QString& path, const QByteArray& bytes);

private:
    static inline QPointer<QWidget> window_;
    static inline std::optional<int> exitStatus_;
    static inline bool keepFolder_ = false;
};

} // namespace talvix
