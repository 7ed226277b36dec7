// The walk course: what a new user does in a first session, in one run, so that a sanitizer build
// of the application sees every path that crashed for users. It crawls a site whose links are
// written by script, with rendering on, and opens the summary, several times; opens every screen in
// both details; exports every format to a file through the export sheet, the PDF with its page
// pictures; after each PDF opens the project settings sheet and its image chooser; and opens
// every other sheet and each settings tab. Each step is logged as "walk …".

#include "TalvixApp/Dev/ScreenTour.h"
#include "TalvixApp/Dev/TourLogos.h"
#include "TalvixApp/Dev/TourScripts.h"

#include "TalvixApp/Model/CrawlModel.h"
#include "TalvixApp/Screens/Export/ExportJobs.h"
#include "TalvixApp/Screens/Export/ExportSheet.h"
#include "TalvixApp/Screens/ProjectSettings/ProjectSettingsSheet.h"
#include "TalvixApp/Screens/Settings/SettingsView.h"
#include "TalvixApp/Shell/SettingsWindow.h"
#include "TalvixApp/Studio/ConfirmationDialog.h"
#include "TalvixApp/Studio/FileChooser.h"
#include "TalvixApp/Screens/Common/LogoWell.h"
#include "TalvixCore/Foundation/Records/ProjectInfo.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QTimer>

#include <memory>

namespace talvix {

namespace {

constexpr int crawlRounds = 3;
constexpr int settingsRounds = 3;

// The files the sheets ask for: exports go into the tour's private folder, and the image
// chooser shows a real file dialog for a moment before it answers with the demo logo.
class WalkChooser : public FileChooser {
public:
    explicit WalkChooser(QString folder) : folder_(std::move(folder)) {}

    QString nextSave;

    std::optional<QString> saveFile(QWidget*, const QString&, const QString&) override { return nextSave; }

    std::optional<QString> openFile(QWidget* parent, const QString& nameFilter) override
    {
        QFileDialog dialog(parent, QStringLiteral("Choose Image"), folder_, nameFilter);
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.show();
        QEventLoop loop;
        QTimer::singleShot(400, &loop, &QEventLoop::quit);
        loop.exec();
        dialog.reject();
        const QString logo = folder_ + QStringLiteral("/walk-logo.png");
        if (const std::optional<std::string> png = tourClientLogo()) {
            QFile file(logo);
            if (file.open(QIODevice::WriteOnly)) file.write(png->data(), static_cast<qint64>(png->size()));
        }
        return logo;
    }

    std::optional<QString> chooseFolder(QWidget*, const QString&, const QString&) override { return folder_; }

private:
    QString folder_;
};

template <typename Widget>
Widget* shownWidget()
{
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (!top->isVisible()) continue;
        if (auto* widget = qobject_cast<Widget*>(top)) return widget;
        if (auto* widget = top->findChild<Widget*>()) return widget;
    }
    return nullptr;
}

QDialog* shownDialog()
{
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QDialog*>(top); dialog && dialog->isVisible()) return dialog;
    return nullptr;
}

QString word(const auto& value)
{
    return QString::fromStdString(std::string(toString(value)));
}

// Reports a dialog the model raised (a failed export, say) and closes it, so the walk goes on
// and the log says what went wrong.
bool noError(CrawlModel& model, const QString& step)
{
    if (!model.error()) return true;
    ScreenTour::log(QStringLiteral("walk failed %1: %2").arg(step, QString::fromStdString(*model.error())));
    model.setError(std::nullopt);
    return false;
}

TourTask crawls(CrawlModel& model, const std::string& address, bool rendering, QString prefix)
{
    CrawlSettings settings = model.settings();
    settings.concurrency = 2;
    settings.delayMilliseconds = 0;
    settings.renderJavaScript = rendering;
    model.setSettings(settings);
    for (int round = 1; round <= crawlRounds; ++round) {
        model.setRoute(Route::Screen::newCrawl);
        model.setUrlInput(address);
        model.start();
        co_await ScreenTour::wait(30, [&] { return !model.report(); });
        co_await ScreenTour::wait(180, [&] {
            return model.report().has_value() && model.session() && model.session()->state == CrawlState::completed;
        });
        co_await ScreenTour::pause(1.0);
        ScreenTour::log(QStringLiteral("walk crawl %1 %2 pages %3")
                            .arg(round)
                            .arg(model.session() ? word(model.session()->state) : QStringLiteral("-"))
                            .arg(model.summary().crawled));
        // "View summary": the live screen goes and the dashboard takes its place.
        model.setRoute(Route::Screen::overview);
        co_await ScreenTour::pause(1.5);
        ScreenTour::shoot(prefix + "-walk-summary-" + QString::number(round) + ".png");
    }
}

TourTask everyScreen(CrawlModel& model, QString prefix)
{
    const std::string seed = model.session() ? model.session()->seed : std::string();
    const std::vector<std::pair<QString, Route>> screens = {
        {"live", Route::Screen::live},         {"overview", Route::Screen::overview},
        {"map", Route::Screen::siteMap},       {"pages", Route::Screen::pages},
        {"issues", Route::Screen::issues},     {"compare", Route::Screen::compare},
        {"outbound", Route::Screen::outbound}, {"images", Route::Screen::images},
        {"sitemaps", Route::Screen::sitemaps}, {"speed", Route::Screen::speed},
        {"ai", Route::Screen::ai},             {"toolkit", Route::Screen::toolkit},
        {"history", Route::Screen::history},   {"content", Route::Screen::content},
        {"strategy", Route::Screen::strategy}, {"competitors", Route::Screen::competitors},
        {"inspector", Route::inspector(seed)}, {"new", Route::Screen::newCrawl},
    };
    for (const Detail detail : {Detail::basic, Detail::advanced}) {
        model.setDetail(detail);
        for (const auto& [name, route] : screens) {
            model.setRoute(route);
            co_await ScreenTour::pause(0.8);
            ScreenTour::shoot(prefix + "-walk-" + name + "-" + word(detail) + ".png");
        }
    }
    model.setRoute(Route::Screen::overview);
    co_await ScreenTour::pause(0.5);
}

TourTask exportOne(CrawlModel& model, WalkChooser& chooser, const QString& folder, ExportFormat format)
{
    const QString name = word(format);
    model.setExportFormat(format);
    co_await ScreenTour::wait(10, [] { return shownWidget<ExportSheet>() != nullptr; });
    ExportSheet* sheet = shownWidget<ExportSheet>();
    if (!sheet) {
        ScreenTour::log(QStringLiteral("walk failed export %1: no sheet").arg(name));
        co_return;
    }
    co_await ScreenTour::wait(60, [&] {
        ExportSheet* open = shownWidget<ExportSheet>();
        return !open || open->previewReady();
    });
    sheet = shownWidget<ExportSheet>();
    if (!sheet) co_return;
    const QString path = withExtension(folder + "/walk-export", format);
    QFile::remove(path);
    chooser.nextSave = path;
    sheet->save();
    co_await ScreenTour::pause(0.2);
    co_await ScreenTour::wait(240, [&] {
        return model.error().has_value() || (model.exportActivity() && model.exportActivity()->saved) ||
               !model.exportActivity();
    });
    if (!noError(model, "export " + name)) co_return;
    ScreenTour::log(QStringLiteral("walk export %1 %2 bytes").arg(name).arg(QFileInfo(path).size()));
}

TourTask projectSettings(CrawlModel& model, const std::string& key, QString prefix, int round)
{
    model.setEditingProject(key);
    co_await ScreenTour::wait(10, [] { return shownWidget<ProjectSettingsSheet>() != nullptr; });
    ProjectSettingsSheet* sheet = shownWidget<ProjectSettingsSheet>();
    if (!sheet) {
        ScreenTour::log(QStringLiteral("walk failed project settings: no sheet"));
        co_return;
    }
    co_await ScreenTour::pause(0.5);
    ScreenTour::shoot(prefix + "-walk-project-" + QString::number(round) + ".png", sheet->window());
    sheet->logoWell()->choose();
    co_await ScreenTour::pause(0.5);
    sheet = shownWidget<ProjectSettingsSheet>();
    const bool logo = sheet && sheet->logoWell()->png().has_value();
    ScreenTour::log(QStringLiteral("walk project settings %1 logo %2").arg(round).arg(logo ? "yes" : "no"));
    if (sheet) sheet->cancel();
    co_await ScreenTour::wait(5, [] { return shownWidget<ProjectSettingsSheet>() == nullptr; });
}

TourTask exportsAndProjectSettings(CrawlModel& model, WalkChooser& chooser, const QString& folder, QString prefix)
{
    const std::string key = model.session() ? ProjectInfo::key(model.session()->seed) : std::string();
    for (const ExportFormat format :
         {ExportFormat::fixes, ExportFormat::pages, ExportFormat::issues, ExportFormat::html})
        co_await exportOne(model, chooser, folder, format);
    for (int round = 1; round <= settingsRounds; ++round) {
        co_await exportOne(model, chooser, folder, ExportFormat::pdf);
        co_await projectSettings(model, key, prefix, round);
    }
}

// A sheet the model opens by one of its fields, looked at and closed as the user would.
TourTask sheetByModel(QString name, QString prefix, std::function<void()> open, std::function<void()> close)
{
    open();
    co_await ScreenTour::wait(10, [] { return shownDialog() != nullptr; });
    QDialog* dialog = shownDialog();
    if (!dialog) {
        ScreenTour::log(QStringLiteral("walk failed sheet %1: not shown").arg(name));
        close();
        co_return;
    }
    co_await ScreenTour::pause(0.6);
    ScreenTour::shoot(prefix + "-walk-sheet-" + name + ".png", dialog);
    dialog->reject();
    close();
    co_await ScreenTour::wait(5, [] { return shownDialog() == nullptr; });
    ScreenTour::log(QStringLiteral("walk sheet %1").arg(name));
}

TourTask everySheet(CrawlModel& model, QString prefix)
{
    if (!model.session()) co_return;
    const CrawlSession session = *model.session();
    const std::string key = ProjectInfo::key(session.seed);
    co_await sheetByModel("history", prefix, [&] { model.setShowingHistory(true); },
                          [&] { model.setShowingHistory(false); });
    co_await sheetByModel("links", prefix, [&] { model.setLinksPage(session.seed); }, [&] { model.setLinksPage(std::nullopt); });
    co_await sheetByModel("delete-project", prefix, [&] { model.setPendingDeleteProject(key); },
                          [&] { model.setPendingDeleteProject(std::nullopt); });
    co_await sheetByModel("delete-crawl", prefix, [&] { model.setPendingDelete({session}); },
                          [&] { model.setPendingDelete({}); });
    co_await sheetByModel("alert", prefix, [&] { model.setError("The walk shows an alert."); },
                          [&] { model.setError(std::nullopt); });

    auto settings = std::make_unique<SettingsWindow>(model);
    settings->setAttribute(Qt::WA_DontShowOnScreen);
    settings->show();
    const char* tabs[] = {"general", "crawling", "custom", "map", "storage"};
    for (int tab = 0; tab < 5; ++tab) {
        settings->view()->setCurrentTab(tab);
        co_await ScreenTour::pause(0.6);
        ScreenTour::shoot(prefix + "-walk-settings-" + tabs[tab] + ".png", settings.get());
    }
    ScreenTour::log(QStringLiteral("walk settings tabs %1").arg(5));
}

} // namespace

TourTask WalkTour::run(CrawlModel& model, TourEnvironment environment, QString prefix)
{
    const std::string address = environment.value("TALVIX_TOUR_URL").value_or("");
    const QString folder = ScreenTour::folder().value_or(QDir::tempPath());
    auto chooser = std::make_shared<WalkChooser>(folder);
    const FileChooser::Override answering(chooser);

    // Rendering is on unless TALVIX_TOUR_RENDER is "0", which leaves the page pictures of the PDF
    // as the only pages the web engine loads.
    const bool rendering = environment.value("TALVIX_TOUR_RENDER").value_or("1") != "0";
    co_await crawls(model, address, rendering, prefix);
    if (!model.report()) {
        ScreenTour::log(QStringLiteral("walk failed: the crawl has no report"));
        ScreenTour::end(1, ScreenTour::Database::remove);
        co_return;
    }
    co_await everyScreen(model, prefix);
    co_await exportsAndProjectSettings(model, *chooser, folder, prefix);
    co_await everySheet(model, prefix);
    ScreenTour::log(QStringLiteral("walk done"));
    ScreenTour::end(0, ScreenTour::Database::remove);
}

} // namespace talvix
