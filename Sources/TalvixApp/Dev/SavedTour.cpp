#include "TalvixApp/Dev/ScreenTour.h"
#include "TalvixApp/Dev/TourLogos.h"
#include "TalvixApp/Dev/TourReport.h"
#include "TalvixApp/Dev/TourScripts.h"

#include "TalvixApp/Dev/TourWidth.h"
#include "TalvixApp/Model/BrandingPreference.h"
#include "TalvixApp/Model/CrawlModel.h"
#include "TalvixApp/Model/Preferences.h"
#include "TalvixApp/Screens/SavedCrawls/CrawlHistory.h"
#include "TalvixApp/Screens/Export/ExportSheet.h"
#include "TalvixApp/Screens/Pages/FilterBuilder.h"
#include "TalvixApp/Screens/Inspector/LinksSheet.h"
#include "TalvixApp/Studio/Theme.h"
#include "TalvixCore/Foundation/Records/ProjectInfo.h"
#include "TalvixCore/Store/CrawlStore/CrawlStore.h"
#include "TalvixCore/Foundation/Support/TalvixError.h"
#include "TalvixCore/Dev/Tour/TourDemoFilter.h"

#include <QStringList>

namespace talvix {

namespace {

constexpr double startupLimitSeconds = 900;

struct Shot {
    QString name;
    Route route;
};

std::vector<Shot> shotList(const CrawlModel& model, const TourEnvironment& environment)
{
    std::vector<Shot> shots = {
        {"1-live", Route::Screen::live},         {"2-overview", Route::Screen::overview},
        {"3-map", Route::Screen::siteMap},       {"4-pages", Route::Screen::pages},
        {"5-issues", Route::Screen::issues},     {"7-outbound", Route::Screen::outbound},
        {"8-images", Route::Screen::images},     {"9-sitemaps", Route::Screen::sitemaps},
    };
    // Last although numbered 6: only an open crawl has a page to inspect.
    if (model.session())
        shots.push_back({"6-inspector", Route::inspector(environment.value("TALVIX_TOUR_INSPECT").value_or(model.session()->seed))});
    return shots;
}

std::int64_t matchingPages(CrawlModel& model, const PageQuery& query)
{
    if (!model.store()) return 0;
    try {
        return model.store()->pageCount(model.session() ? model.session()->id : std::string(), query);
    } catch (const TalvixError&) {
        return 0;
    }
}

} // namespace

TourTask SavedTour::run(CrawlModel& model, TourEnvironment environment, QString dir)
{
    const std::string theme = environment.savedThemeWord();
    Theme::instance().setForcedAppearance(theme == "dark" ? Appearance::dark : Appearance::light);
    model.defaults().set(QStringLiteral("chartStyle"),
                         QString::fromStdString(environment.value("TALVIX_TOUR_CHARTS").value_or("bars")));

    // A database of an older layout is repaired at start-up before any crawl is listed; on a large
    // copy that outlasts the list's own wait by far, and every capture would show the empty window.
    co_await ScreenTour::wait(startupLimitSeconds, [&] { return !model.startingUp(); });
    co_await ScreenTour::wait(20, [&] { return !model.sessions().empty(); });
    if (!model.sessions().empty()) model.open(model.sessions().front());
    co_await ScreenTour::wait(30, [&] { return model.report().has_value() || model.route() == Route::Screen::live; });
    co_await ScreenTour::pause(2);

    if (environment.present("TALVIX_TOUR_SPEED")) {
        co_await SpeedTour::run(model, environment, dir + "/speed-" + QString::fromStdString(theme));
        // The page-speed results stay in the tour's database for a look afterwards.
        ScreenTour::end(0, ScreenTour::Database::keep);
        co_return;
    }

    const std::vector<Shot> shots = shotList(model, environment);
    for (const Detail detail : {Detail::basic, Detail::advanced}) {
        model.setDetail(detail);
        const QString word = QString::fromStdString(toString(detail));
        for (const Shot& shot : shots) {
            model.setRoute(shot.route);
            co_await ScreenTour::pause(2);
            ScreenTour::shoot(dir + "/saved-" + shot.name + "-" + word + ".png");
            ScreenTour::log(QStringLiteral("minwidth %1-%2 %3").arg(shot.name, word).arg(tourFittingWidth(model)));
        }
    }

    if (environment.flag("TALVIX_TOUR_CLIENT") && model.session()) {
        ProjectInfo client(ProjectInfo::key(model.session()->seed));
        client.clientName = "Nordvik Outdoor Co.";
        client.logoPNG = tourClientLogo();
        model.saveProject(client);
        co_await ScreenTour::pause(0.5);
    }
    model.setRoute(Route::Screen::overview);
    co_await ScreenTour::pause(1);
    co_await tourReport(model, {false, true, false, std::nullopt}, dir + "/saved-report.pdf");

    ReportBranding agency;
    agency.name = "Larchfield Digital";
    agency.website = "https://larchfield-digital.example";
    agency.email = "hello@larchfield-digital.example";
    agency.logoPNG = tourAgencyLogo();
    BrandingPreference::store(model.defaults(), agency);
    co_await tourReport(model, {true, true, false, std::nullopt}, dir + "/saved-report-white-label.pdf");

    if (model.session())
        co_await ScreenTour::shootPanel(std::make_unique<LinksSheet>(model, model.session()->seed), QSize(980, 620), false,
                                        dir + "/saved-8-links.png");
    co_await ScreenTour::shootPanel(std::make_unique<CrawlHistory>(model), QSize(820, 520), false,
                                    dir + "/saved-9-history.png");

    std::vector<std::string> issueTypes;
    for (const IssueGroup& group : model.groups()) issueTypes.push_back(group.type);
    const PageFilter filter = tourDemoFilter(issueTypes.empty() ? std::string() : issueTypes.front());
    PageQuery query;
    query.resourceType = "HTML";
    query.filter = filter;
    co_await ScreenTour::shootPanel(
        std::make_unique<FilterBuilder>(filter, issueTypes, std::vector<std::string>(), matchingPages(model, query),
                                        model.defaults()),
        QSize(640, 260), false, dir + "/saved-11-filters.png");
    co_await ScreenTour::shootPanel(std::make_unique<ExportSheet>(model, ExportFormat::fixes), QSize(860, 700), false,
                                    dir + "/saved-12-export-fixes.png");
    QStringList description{QStringLiteral("pages")};
    for (const PageFilter::Rule& rule : filter.active()) description << QString::fromStdString(rule.summary());
    co_await ScreenTour::shootPanel(
        std::make_unique<ExportSheet>(model, ExportFormat::pages, query, description.join(QStringLiteral(" · "))),
        QSize(860, 700), false, dir + "/saved-12-export-view.png");
    ScreenTour::end(0, ScreenTour::Database::keepWhenAsked);
}

} // namespace talvix
