/*
 * Plays scripted tours through the application and saves a picture at each stop. LiveTour::run()
 * picks a course from the environment; the course changes the shared CrawlModel, suspends until a
 * condition holds or a pause has passed, then shoots. Courses are coroutines awaited one after
 * another, because they all steer the same model or screen. The shorter courses here close with
 * ScreenTour::end(), whose status tells success from failure, while the full course hands over to
 * LiveTour::secondHalf().
 */
#include "TalvixApp/Dev/ScreenTour.h"
#include "TalvixApp/Dev/TourScripts.h"

#include "TalvixApp/Model/CrawlModel.h"
#include "TalvixApp/Screens/Updates/UpdateFlow.h"
#include "TalvixApp/Screens/Updates/UpdateView.h"
#include "TalvixCore/Dev/Tour/TourText.h"
#include "TalvixCore/Foundation/Support/Date.h"

#include "TalvixApp/Dev/TourWidth.h"
#include "TalvixCore/Dev/Tour/TourText.h"
#include "TalvixCore/Foundation/Support/TalvixError.h"
#include "TalvixCore/Store/CrawlStore/CrawlStore.h"
#include "TalvixCore/Web/URLNormalizer/URLNormalizer.h"

#include <QFile>

namespace talvix {

namespace {

// The path is relative, so the notes depend on the working directory; a file that cannot be opened
// gives empty notes and the tour goes on.
QString changelogNotes()
{
    QFile file(QStringLiteral("CHANGELOG.md"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromStdString(tourUnreleasedNotes(file.readAll().toStdString()));
}

// Shows the update panel in each phase from made-up data, without a crawl model. `prefix` is a
// reference used across suspensions, so the caller must keep the string until the course is done,
// as run() does by awaiting it.
TourTask updateCourse(const QString& prefix)
{
    UpdateRelease release;
    release.version = "1.2.0";
    release.date = Date::now();
    release.notes = changelogNotes().toStdString();
    release.size = 21'400'000;
    struct Row {
        const char* name;
        UpdatePhase phase;
        int height;
    };
    // The total in the downloading row repeats release.size, so the panel stands at 8.3 of 21.4
    // million, about 39 percent. Each name becomes part of the picture's file name.
    const std::vector<Row> rows = {
        {"found", UpdatePhases::Found{release, false}, 470},
        {"downloading", UpdatePhases::Downloading{release, 8'300'000, 21'400'000}, 200},
        {"ready", UpdatePhases::Ready{release}, 470},
        {"uptodate", UpdatePhases::UpToDate{}, 200},
        {"failed", UpdatePhases::Failed{"The update’s signature doesn’t match. It was not installed."}, 200},
        {"checking", UpdatePhases::Checking{}, 200},
    };
    for (const Row& row : rows) {
        // Each row gets a new flow and view, so nothing of one phase carries over into the next
        // picture. The flow must exist first, since the view takes a reference to it.
        auto* flow = new UpdateFlow;
        flow->setPhase(row.phase);
        auto view = std::make_unique<UpdateView>(*flow);
        // Last among the view's children, so it outlives the widgets that read it.
        flow->setParent(view.get());
        co_await ScreenTour::shootPanel(std::move(view), QSize(540, row.height), false,
                                        prefix + "-update-" + QString::fromLatin1(row.name) + ".png");
    }
    ScreenTour::end(0, ScreenTour::Database::remove);
}

// An inspector route is written as the screen name followed by ("address"); for other screens the
// name alone is enough.
QString routeText(const Route& route)
{
    const QString name = QString::fromStdString(toString(route.screen()));
    if (route.screen() != Route::Screen::inspector) return name;
    return name + "(\"" + QString::fromStdString(route.address()) + "\")";
}

bool hasReport(const CrawlModel& model)
{
    return model.report().has_value();
}

// False without a session, and also for a crawl that was stopped or failed, so it is stricter than
// "no longer running".
bool completed(const CrawlModel& model)
{
    return model.session() && model.session()->state == CrawlState::completed;
}

bool checkingExternalLinks(const CrawlModel& model)
{
    return model.finishing() && model.finishing()->kind == CrawlFinishingPhase::Kind::checkingExternalLinks;
}

// Starts one crawl, then replaces it with a second while watching whether the first one's report
// stays visible. It sets its own address and does not go through tourSettings().
TourTask switchCourse(CrawlModel& model, const TourEnvironment& environment, QString prefix)
{
    model.setUrlInput(environment.value("TALVIX_TOUR_URL").value_or(""));
    model.start();
    // The first crawl needs some pages behind it, here 20, before the switch has results to
    // replace.
    co_await ScreenTour::wait(30, [&] { return model.summary().crawled >= 20; });
    model.setRoute(Route::Screen::newCrawl);
    // Entering the second address does not start it; the picture shows the new-crawl screen while
    // the first crawl is still the model's session.
    model.setUrlInput(environment.value("TALVIX_TOUR_SWITCH").value_or(""));
    co_await ScreenTour::pause(1.0);
    ScreenTour::shoot(prefix + "-12-switch-notice.png");

    // Must be made before stopAndStart(): it takes the id of the old session, by which the new one
    // can be told apart. Without a session the id is empty.
    TourSwitchWatch watch(model.session() ? model.session()->id : std::string());
    model.stopAndStart(std::nullopt);
    // Each call builds a fresh observation, so the session fields keep their defaults in the
    // moment between two sessions, when none is open. The report is noted separately, because it
    // can be present whatever the session is. What the watch gathers here is read by
    // staleReportShown() after the wait.
    co_await ScreenTour::wait(120, [&] {
        TourSwitchWatch::Observed observed;
        if (model.session()) {
            observed.crawlOpen = true;
            observed.id = model.session()->id;
            observed.running = model.session()->state == CrawlState::running;
            observed.completed = model.session()->state == CrawlState::completed;
        }
        observed.hasReport = hasReport(model);
        return watch.holds(observed);
    });
    ScreenTour::log(QStringLiteral("switch stale results shown during new crawl: %1")
                        .arg(watch.staleReportShown() ? QStringLiteral("true") : QStringLiteral("false")));
    co_await ScreenTour::pause(1.0);

    std::vector<CrawlSession> stored;
    if (model.store()) {
        try {
            stored = model.store()->sessions();
        } catch (const TalvixError&) {
            // No list: the per-crawl lines are left out, the current line still says where we are.
        }
    }
    for (const CrawlSession& session : stored)
        ScreenTour::log(QStringLiteral("switch %1 %2").arg(QString::fromStdString(session.seed),
                                                           QString::fromStdString(toString(session.state))));
    // Refers to the model's session, so it is used up before the next suspension, after which the
    // session could have changed. With none open, seed and state are logged as dashes.
    const std::optional<CrawlSession>& open = model.session();
    ScreenTour::log(QStringLiteral("switch current %1 %2 pages %3 route %4")
                        .arg(open ? QString::fromStdString(open->seed) : QStringLiteral("-"),
                             open ? QString::fromStdString(toString(open->state)) : QStringLiteral("-"))
                        .arg(model.summary().crawled)
                        .arg(routeText(model.route())));
    ScreenTour::end(0, ScreenTour::Database::remove);
}

// Settings for the finishing and full courses. They must reach the model before start(), as run()
// does.
CrawlSettings tourSettings(const TourEnvironment& environment)
{
    CrawlSettings settings;
    settings.concurrency = 4;
    settings.delayMilliseconds = 0;
    settings.requestsPerSecond = environment.requestsPerSecond();
    settings.autoSpeed = environment.flag("TALVIX_TOUR_AUTO");
    settings.maxPages = environment.pageLimit();
    // The finishing course photographs the external link checks, so its flag turns them on even
    // when TALVIX_TOUR_EXTERNAL is not set. It also leaves out sitemaps.
    const bool finishing = environment.flag("TALVIX_TOUR_FINISHING");
    if (finishing) settings.useSitemaps = false;
    settings.checkExternalLinks = environment.flag("TALVIX_TOUR_EXTERNAL") || finishing;
    settings.renderJavaScript = environment.flag("TALVIX_TOUR_RENDER");
    if (environment.flag("TALVIX_TOUR_CUSTOM")) {
        settings.customRules = {
            CustomRule("Has og:image", CustomRule::Kind::contains, "og:image"),
            CustomRule("H2s", CustomRule::Kind::extract, "h2"),
            CustomRule("Script src", CustomRule::Kind::extract, "script[src]", "src"),
        };
    }
    return settings;
}

TourTask finishingCourse(CrawlModel& model, QString prefix)
{
    model.setDetail(Detail::advanced);
    // A report also ends this wait, so a crawl whose checks were over too soon does not use up the
    // whole limit.
    co_await ScreenTour::wait(20, [&] { return checkingExternalLinks(model) || hasReport(model); });
    bool missed = false;
    for (const MapStyle style : {MapStyle::rings, MapStyle::constellation}) {
        model.setMapStyle(style);
        for (int shot = 1; shot <= 3; ++shot) {
            co_await ScreenTour::pause(0.35);
            // Tested after the pause and directly before the shot, with no suspension between, so
            // a saved picture belongs to the checking phase. The break leaves just the inner loop:
            // the second style is still tried, but `missed` stays set and the course ends with
            // status 1.
            if (!checkingExternalLinks(model)) {
                missed = true;
                break;
            }
            ScreenTour::shoot(prefix + "-finishing-" + QString::fromStdString(toString(style)) + "-" +
                              QString::number(shot) + ".png");
        }
    }
    // A report alone is not enough: the session must be completed and the finishing phase gone. It
    // is evaluated again after the wait, because the wait's own outcome is not looked at.
    auto ended = [&] { return hasReport(model) && completed(model) && !model.finishing(); };
    co_await ScreenTour::wait(20, ended);
    if (missed || !ended()) {
        ScreenTour::log(QStringLiteral("tour missed external link checks or completion"));
        ScreenTour::end(1, ScreenTour::Database::remove);
        co_return;
    }
    // One picture soon after the end and another after a further 2.5 record the map just after
    // completion and once it has had time to come to rest.
    co_await ScreenTour::pause(0.2);
    ScreenTour::shoot(prefix + "-finishing-closing.png");
    co_await ScreenTour::pause(2.5);
    ScreenTour::shoot(prefix + "-crawl-complete.png");
    ScreenTour::end(0, ScreenTour::Database::remove);
}

// Visits ten screens in both detail levels, 20 pictures in all, and logs a minimum width for each.
// The model is left in advanced detail, which the toolkit panes that follow inherit.
TourTask screenPasses(CrawlModel& model, const TourEnvironment& environment, QString prefix)
{
    // The page to inspect is the variable's value if it is present, even when empty; otherwise the
    // seed of the open session, and without a session the tour's address.
    std::string inspect = environment.value("TALVIX_TOUR_INSPECT").value_or("");
    if (!environment.present("TALVIX_TOUR_INSPECT"))
        inspect = model.session() ? model.session()->seed : environment.value("TALVIX_TOUR_URL").value_or("");
    // The numbers belong to the file names and do not give the order; the list does. The new-crawl
    // screen comes last although it is numbered 10. The map in basic detail, for instance, is
    // saved as the prefix, "-3-map-" and the word for that detail.
    const std::vector<std::pair<QString, Route>> screens = {
        {"2-overview", Route::Screen::overview}, {"3-map", Route::Screen::siteMap},
        {"4-pages", Route::Screen::pages},       {"5-issues", Route::Screen::issues},
        {"6-inspector", Route::inspector(inspect)}, {"9-sitemaps", Route::Screen::sitemaps},
        {"14-ai", Route::Screen::ai},            {"15-toolkit", Route::Screen::toolkit},
        {"17-content", Route::Screen::content},  {"10-new-after", Route::Screen::newCrawl},
    };
    for (const Detail detail : {Detail::basic, Detail::advanced}) {
        model.setDetail(detail);
        const QString word = QString::fromStdString(toString(detail));
        for (const auto& [name, route] : screens) {
            model.setRoute(route);
            co_await ScreenTour::pause(1.5);
            ScreenTour::shoot(prefix + "-" + name + "-" + word + ".png");
            ScreenTour::log(QStringLiteral("minwidth %1-%2 %3").arg(name, word).arg(tourFittingWidth(model)));
        }
    }
}

// Photographs the sitemap, robots and redirects tabs, running a redirect check before the last of
// them.
TourTask toolkitPanes(CrawlModel& model, const TourEnvironment& environment, QString prefix)
{
    for (const char* tab : {"sitemap", "robots"}) {
        model.setToolkitTab(tab);
        model.setRoute(Route::Screen::toolkit);
        co_await ScreenTour::pause(1.5);
        ScreenTour::shoot(prefix + "-15-toolkit-" + tab + ".png");
    }
    const std::string address = environment.value("TALVIX_TOUR_URL").value_or("");
    // An address that does not parse is used as it stands, so the redirect map still gets some
    // origin.
    std::string origin = address;
    if (const std::optional<URL> url = URL::parse(address)) origin = URLNormalizer::origin(*url);
    // The pairs build on each other: /redirect, /chain/1 and /loop-a all lead to /a, which is
    // itself mapped to /b. The list thus holds a target that is also a source, besides two plain
    // moves under /tree/blog.
    model.redirects().setText(tourRedirectMap({{"/redirect", "/a"},
                                               {"/chain/1", "/a"},
                                               {"/loop-a", "/a"},
                                               {"/a", "/b"},
                                               {"/tree/blog/0/old", "/tree/blog/1"},
                                               {"/tree/blog/1/old", "/tree/blog/1"}},
                                              origin));
    model.redirects().start(model.settings().userAgent);
    // The tab is opened after the check, so the picture shows results instead of a run in
    // progress.
    co_await ScreenTour::wait(20, [&] { return !model.redirects().running(); });
    model.setToolkitTab("redirects");
    model.setRoute(Route::Screen::toolkit);
    co_await ScreenTour::pause(1.5);
    ScreenTour::shoot(prefix + "-15-toolkit-redirects.png");
    // No picture is taken after this. The model is left on the content screen with its links tab,
    // and with llms chosen for the toolkit, which is the state secondHalf() starts from.
    model.setToolkitTab("llms");
    model.setContentTab("links");
    model.setRoute(Route::Screen::content);
    co_await ScreenTour::pause(1.5);
}

// Photographs the running crawl first, then waits for the report that the later screens show. It
// does not call ScreenTour::end() itself, since secondHalf() carries on from here.
TourTask fullCourse(CrawlModel& model, const TourEnvironment& environment, QString prefix)
{
    const long long liveAt = environment.liveThreshold();
    // The threshold has to be below the size of the crawled site; otherwise the "live" pictures
    // are not of a crawl in progress.
    co_await ScreenTour::wait(60, [&] { return model.summary().crawled >= liveAt; });
    for (const Detail detail : {Detail::basic, Detail::advanced}) {
        model.setDetail(detail);
        co_await ScreenTour::pause(1.2);
        ScreenTour::shoot(prefix + "-1-live-" + QString::fromStdString(toString(detail)) + ".png");
    }
    co_await ScreenTour::wait(180, [&] { return hasReport(model); });
    co_await ScreenTour::pause(2.0);
    co_await screenPasses(model, environment, prefix);
    co_await toolkitPanes(model, environment, prefix);
    co_await LiveTour::secondHalf(model, environment, prefix);
}

} // namespace

// The environment and directory are taken by value, so they live in this coroutine's frame while
// the awaited courses refer to them. The model is a reference and must outlive the whole tour.
TourTask LiveTour::run(CrawlModel& model, TourEnvironment environment, QString dir)
{
    // With the directory "out" and the theme word "dark", the ready screen is saved as
    // out/dark-0-new-ready.png.
    const QString prefix = dir + "/" + QString::fromStdString(environment.liveThemeWord());
    const std::string address = environment.value("TALVIX_TOUR_URL").value_or("");
    // The cases listed return once their course is done; any other course falls through to the
    // crawl below.
    switch (environment.course(false)) {
    case TourEnvironment::Course::updates:
        co_await updateCourse(prefix);
        co_return;
    case TourEnvironment::Course::brandOnly:
        // Fills in the address without starting a crawl, so the picture shows the form ready to
        // go.
        model.setUrlInput(address);
        co_await ScreenTour::pause(0.4);
        ScreenTour::shoot(prefix + "-0-new-ready.png");
        ScreenTour::end(0, ScreenTour::Database::remove);
        co_return;
    case TourEnvironment::Course::crawlSwitch:
        co_await switchCourse(model, environment, prefix);
        co_return;
    case TourEnvironment::Course::walk:
        co_await WalkTour::run(model, environment, prefix);
        co_return;
    default:
        break;
    }
    model.setUrlInput(address);
    model.setSettings(tourSettings(environment));
    model.start();
    // The same flag shaped the settings above, so the finishing course runs just when external
    // link checks were switched on for it.
    if (environment.flag("TALVIX_TOUR_FINISHING"))
        co_await finishingCourse(model, prefix);
    else
        co_await fullCourse(model, environment, prefix);
}

} // namespace talvix
