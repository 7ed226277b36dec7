#include "TalvixApp/Dev/ScreenTour.h"
#include "TalvixApp/Dev/TourReport.h"
#include "TalvixApp/Dev/TourScripts.h"

#include "TalvixApp/Map/MapCard.h"
#include "TalvixApp/Model/CrawlModel.h"
#include "TalvixApp/Screens/Common/ExportProgressCard.h"
#include "TalvixApp/Screens/Export/ExportSheet.h"
#include "TalvixApp/Screens/LiveCrawl/SpiderNotes.h"
#include "TalvixApp/Screens/NewCrawl/SpiderTipCard.h"
#include "TalvixApp/Screens/Settings/CrawlSettingsTab.h"
#include "TalvixApp/Screens/Settings/CustomRulesSettings.h"
#include "TalvixApp/Screens/Settings/GeneralSettings.h"
#include "TalvixApp/Screens/Settings/MapSettings.h"
#include "TalvixApp/Screens/Settings/StorageSettings.h"
#include "TalvixApp/Screens/Updates/Updates.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/Theme.h"
#include "TalvixCore/Dev/Tour/TourText.h"

#include <QVBoxLayout>

#include <functional>

namespace talvix {

namespace {

const std::vector<std::string> strategyTabs = {"overview",   "topics",     "funnel",   "publishing",
                                               "types",      "priorities", "technical"};

// `inner` in a frame of `size`, placed by `alignment` within a holder with `margin` around it.
std::unique_ptr<QWidget> framed(QWidget* inner, QSize size, Qt::Alignment alignment, int margin = 0)
{
    auto holder = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(holder.get());
    layout->setContentsMargins(margin, margin, margin, margin);
    inner->setParent(holder.get());
    if (size.isValid()) inner->setFixedSize(size);
    layout->addWidget(inner, 1, alignment);
    return holder;
}

TourTask crawlAgainAndWait(CrawlModel& model)
{
    co_await ScreenTour::wait(30, [&] { return !model.report(); });
    co_await ScreenTour::wait(180, [&] { return model.report().has_value(); });
    co_await ScreenTour::pause(2);
}

} // namespace

TourTask LiveTour::secondHalf(CrawlModel& model, TourEnvironment environment, QString prefix)
{
    ScreenTour::shoot(prefix + "-17-content-links.png");

    model.setContentTab("duplicates");
    for (const std::string& tab : strategyTabs) {
        model.setStrategyTab(tab);
        model.setRoute(Route::Screen::strategy);
        co_await ScreenTour::pause(tab == "overview" ? 3 : 2);
        ScreenTour::shoot(prefix + "-18-strategy-" + QString::fromStdString(tab) + ".png");
    }

    if (const std::optional<std::string> competitor = environment.value("TALVIX_TOUR_GAPS"); competitor && model.session()) {
        const std::string first = model.session()->id;
        model.setUrlInput(*competitor);
        model.start();
        co_await crawlAgainAndWait(model);
        model.setStrategyOther(std::nullopt);
        model.setStrategyTab("overview");
        model.setRoute(Route::Screen::competitors);
        co_await ScreenTour::pause(3);
        ScreenTour::shoot(prefix + "-18-competitors-choose.png");
        model.setStrategyOther(first);
        for (const std::string& tab : strategyTabs) {
            model.setStrategyTab(tab);
            co_await ScreenTour::pause(tab == "overview" ? 4 : 2.5);
            ScreenTour::shoot(prefix + "-18-compare-" + QString::fromStdString(tab) + ".png");
        }
        co_await tourReport(model, {false, true, true, first}, prefix + "-strategy-report.pdf");
    }

    if (environment.flag("TALVIX_TOUR_COMPARE")) {
        model.setRoute(Route::Screen::overview);
        co_await ScreenTour::pause(1);
        co_await tourReport(model, {false, true, false, std::nullopt}, prefix + "-report.pdf");
        co_await tourReport(model, {true, true, false, std::nullopt}, prefix + "-report-white-label.pdf");
        model.crawlAgain();
        co_await crawlAgainAndWait(model);
        model.setDetail(Detail::advanced);
        model.setRoute(Route::Screen::compare);
        co_await ScreenTour::pause(3);
        ScreenTour::shoot(prefix + "-10-compare.png");
        model.setRoute(Route::Screen::history);
        co_await ScreenTour::pause(3);
        ScreenTour::shoot(prefix + "-16-history.png");
    }

    for (const ExportFormat format :
         {ExportFormat::pdf, ExportFormat::fixes, ExportFormat::pages, ExportFormat::issues, ExportFormat::html}) {
        co_await ScreenTour::shootPanel(std::make_unique<ExportSheet>(model, format), QSize(860, 700), false,
                                        prefix + "-7-export-" + QString::fromStdString(toString(format)) + ".png");
    }

    const std::vector<std::pair<QString, ExportActivity>> cards = {
        {"progress", ExportActivity{"Building PDF report", "Page 6 of 15", 0.4, std::nullopt, UUID::random()}},
        {"done", ExportActivity{"Exported", "example-audit.pdf", std::nullopt, "/tmp/example-audit.pdf", UUID::random()}},
    };
    for (const auto& [key, activity] : cards) {
        model.setExportActivity(activity);
        // The card is an overlay that places itself at the bottom of its parent, as over a screen.
        auto holder = std::make_unique<QWidget>();
        QPalette palette = holder->palette();
        palette.setColor(QPalette::Window, Studio::bg.resolve(Theme::instance().appearance()));
        holder->setPalette(palette);
        holder->setAutoFillBackground(true);
        new ExportProgressCard(model, holder.get());
        co_await ScreenTour::shootPanel(std::move(holder), QSize(620, 110), false,
                                        prefix + "-7-export-card-" + key + ".png");
    }

    model.setExportActivity(std::nullopt);
    model.setPreparing("Reading sitemaps · 3 so far");
    {
        auto* card = new MapCard(model);
        card->setSubtitle(QStringLiteral("Each dot is a page, drawn as its link is found."));
        card->setLive(true);
        co_await ScreenTour::shootPanel(framed(card, QSize(900, 520), Qt::AlignCenter), QSize(900, 520), false,
                                        prefix + "-7-live-preparing.png");
    }

    model.setPreparing(std::nullopt);
    const std::vector<std::pair<QString, std::function<QWidget*()>>> settingsTabs = {
        {"general", [&] { return new GeneralSettings(model, Updates::shared()); }},
        {"crawling", [&] { return new CrawlSettingsTab(model); }},
        {"custom", [&] { return new CustomRulesSettings(model); }},
        {"map", [&] { return new MapSettings(model); }},
        {"storage", [&] { return new StorageSettings(model); }},
    };
    for (const auto& [key, make] : settingsTabs) {
        co_await ScreenTour::shootPanel(framed(make(), QSize(620, 560), Qt::AlignCenter), QSize(620, 560), true,
                                        prefix + "-8-settings-" + key + ".png");
    }

    co_await ScreenTour::shootPanel(framed(new SpiderTipCard(model), QSize(), Qt::Alignment(), 24), QSize(688, 230), false,
                                    prefix + "-11-tip.png");
    {
        auto* notes = new SpiderNotes([] {});
        SpiderNotes::Data said;
        if (!model.notes().empty()) said.newest = model.notes().front();
        said.host = model.site();
        said.rendering = model.session() && model.session()->settings.renderJavaScript;
        notes->setData(said);
        co_await ScreenTour::shootPanel(framed(notes, QSize(), Qt::Alignment(), 24), QSize(348, 200), false,
                                        prefix + "-11-notes.png");
    }

    const std::string address = environment.value("TALVIX_TOUR_URL").value_or("");
    const std::vector<std::pair<QString, std::string>> problems = {
        {"robots", tourOriginWithPort(address) + "/blocked"},
        {"unreachable", "http://127.0.0.1:9"},
    };
    for (const auto& [name, start] : problems) {
        model.setReport(std::nullopt);
        model.setProblem(std::nullopt);
        CrawlSettings settings = model.settings();
        settings.useSitemaps = name != "robots";
        model.setSettings(settings);
        model.setUrlInput(start);
        model.start();
        co_await ScreenTour::wait(60, [&] { return model.problem().has_value(); });
        co_await ScreenTour::pause(1.5);
        ScreenTour::shoot(prefix + "-9-problem-" + name + ".png");
    }
    ScreenTour::end(0, ScreenTour::Database::keepWhenAsked);
}

} // namespace talvix
