/*
 * Runs speed checks on a list of pages, once as a mobile and once as a desktop device, and
 * captures the screen before, during and after them. It then starts one more check to stop it
 * midway and logs what is left, and ends with the inspector for the first page. The checks share
 * the model's single SpeedCheck, so each is stopped or awaited before the next begins. With no
 * pages, just the first capture and the width line are made.
 */
#include "TalvixApp/Dev/ScreenTour.h"
#include "TalvixApp/Dev/TourScripts.h"

#include "TalvixApp/Dev/TourWidth.h"
#include "TalvixApp/Model/CrawlModel.h"
#include "TalvixApp/Model/SpeedCheck.h"
#include "TalvixApp/Shell/StudioRoot.h"
#include "TalvixCore/Dev/Tour/TourSpeedLine.h"
#include "TalvixCore/Web/HTTPClient/LocalStandIn.h"

#include <QApplication>

namespace talvix {

namespace {

// Leaves requests as they are when no site is given or its address does not parse to one with a
// host.
void useLocalSite(const TourEnvironment& environment)
{
    const std::optional<TourEnvironment::SpeedSite> site = environment.speedSite();
    if (!site) return;
    const std::optional<URL> server = URL::parse(site->address);
    if (!server || !server->hasHost()) return;
    LocalStandIn::setSite(LocalStandIn::Site{site->host, *server});
}

// Windows that float above the others, as the speed lab's picture-in-picture would.
int floatingWindows()
{
    // Hidden windows are left out, so a window that is merely kept for reuse does not count.
    int count = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && widget->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) ++count;
    return count;
}

QString checkLine(const SpeedCheck& speed, SpeedDevice device, const std::string& address)
{
    // The shared line may end in a newline; it is cut so that the log entry stays on one line.
    QString line = QString::fromStdString(tourSpeedLine(toString(device), address, speed.result(), speed.problem()));
    if (line.endsWith(u'\n')) line.chop(1);
    return line;
}

} // namespace

TourTask SpeedTour::run(CrawlModel& model, TourEnvironment environment, QString prefix)
{
    useLocalSite(environment);
    const std::vector<std::string> pages = environment.speedPages();
    SpeedCheck& speed = model.speed();
    model.setRoute(Route::Screen::speed);
    co_await ScreenTour::pause(1.5);
    ScreenTour::shoot(prefix + "-before.png");

    if (!pages.empty()) {
        for (std::size_t index = 0; index < pages.size(); ++index) {
            for (const SpeedDevice device : {SpeedDevice::mobile, SpeedDevice::desktop}) {
                const QString word = QString::fromStdString(toString(device));
                // Ends a check that outlived its wait, so the device changes while nothing is
                // measuring.
                speed.stop();
                speed.setDevice(device);
                model.checkSpeed(pages[index]);
                // The progress capture is made for the first page alone, once per device. It waits
                // for the step text to reach "2 of", then a little longer so there is something to
                // see.
                if (index == 0) {
                    co_await ScreenTour::wait(60, [&] { return speed.step().find("2 of") != std::string::npos; });
                    co_await ScreenTour::pause(3);
                    ScreenTour::shoot(prefix + "-" + word + "-running.png");
                }
                co_await ScreenTour::wait(240, [&] { return !speed.running(); });
                ScreenTour::log(checkLine(speed, device, pages[index]));
                co_await ScreenTour::pause(1);
                const QString name = prefix + "-" + QString::number(index) + "-" + word;
                ScreenTour::shoot(name + ".png");
                // A second StudioRoot on the same model shows the same result in a taller frame,
                // which takes in content the normal window would have to scroll to.
                co_await ScreenTour::shootPanel(std::make_unique<StudioRoot>(model), QSize(1280, 1900), false,
                                                name + "-tall.png");
            }
        }

        // Counted before the check starts, so the log can show whether a stopped check was saved:
        // 0 means that nothing was added.
        const std::size_t savedBefore = speed.saved().size();
        model.checkSpeed(pages.front());
        co_await ScreenTour::wait(30, [&] { return speed.step().find("1 of") != std::string::npos; });
        co_await ScreenTour::pause(1);
        speed.stop();
        co_await ScreenTour::pause(2);
        ScreenTour::log(QStringLiteral("speed stopped: running %1 problem %2 saved %3 windows %4")
                            .arg(speed.running() ? QStringLiteral("true") : QStringLiteral("false"),
                                 QString::fromStdString(speed.problem().value_or("none")))
                            .arg(static_cast<long long>(speed.saved().size()) - static_cast<long long>(savedBefore))
                            .arg(floatingWindows()));

        model.setDetail(Detail::basic);
        model.setRoute(Route::inspector(pages.front()));
        co_await ScreenTour::pause(2);
        co_await ScreenTour::shootPanel(std::make_unique<StudioRoot>(model), QSize(1280, 2900), false,
                                        prefix + "-inspector.png");
    }
    ScreenTour::log(QStringLiteral("minwidth speed %1").arg(tourFittingWidth(model)));
}

} // namespace talvix
