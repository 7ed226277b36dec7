// The walk course: what a new user does in a first session, in one run, so that a sanitizer build
// of the application sees every path that crashed for users. It crawls a site whose links are
// written by script, with rendering on, and opens the summary, several times; opens every screen in
// both details; exports every format to a file through the export sheet, the PDF with its page
// pictures; after each PDF opens the project settings sheet and its image chooser; and opens
// every other sheet and each settings tab. Each step is logged as "walk …" with what it did.
//
// A walk that passes must have run every one of those paths: each step checks what it did (the
// crawl completed, the export wrote a file that is not empty, the logo was taken), and the first
// that did not says "walk failed <step>: <why>" and ends the run with status 1.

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
#include <stdexcept>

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

    std::optional<QString> chooseFolder(QWidget*, const QString&, const QString&, const QString&) override
    {
        return folder_;
    }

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

// A step that did not do its work. It ends the walk: what follows would run on its missing
// result, and a walk that goes on would print "walk done" without the path it was there for.
class WalkStepFailed : public std::runtime_error {
public:
    WalkStepFailed(const QString& step, const QString& reason)
        : std::runtime_error(QStringLiteral("%1: %2").arg(step, reason).toStdString())
    {
    }
};

// The sheets show within moments even in the sanitized build; the long waits are the walk's own.
constexpr double sheetWait = 60;

// Waits as the tour does, then tests once more: the tour's wait does not say whether its time ran
// out. `state` says where the step stood when it did.
TourTask waitFor(double seconds, std::function<bool()> done, QString step, QString what, std::function<QString()> state)
{
    co_await ScreenTour::wait(seconds, done);
    if (done()) co_return;
    const QString where = state ? QStringLiteral(" (%1)").arg(state()) : QString();
    throw WalkStepFailed(step, QStringLiteral("%1 after %2 s%3").arg(what).arg(seconds).arg(where));
}

// A dialog the model raised (a failed export, say) fails the step with its text.
void failOnError(CrawlModel& model, const QString& step)
{
    if (!model.error()) return;
    const QString message = QString::fromStdString(*model.error());
    model.setError(std::nullopt);
    throw WalkStepFailed(step, message);
}

TourTask crawls(CrawlModel& model, const std::string& address, bool rendering, double wait, QString prefix)
{
    CrawlSettings settings = model.settings();
    settings.concurrency = 2;
    settings.delayMilliseconds = 0;
    settings.renderJavaScript = rendering;
    model.setSettings(settings);
    for (int round = 1; round <= crawlRounds; ++round) {
        const QString step = QStringLiteral("crawl %1").arg(round);
        // The crawl before stays open until the new one has begun: only a crawl of another id counts.
        const std::string before = model.session() ? model.session()->id : std::string();
        model.setRoute(Route::Screen::newCrawl);
        model.setUrlInput(address);
        model.start();
        const auto ended = [&] {
            return model.error().has_value() || model.problem().has_value() ||
                   (model.report().has_value() && model.session() && model.session()->id != before);
        };
        const auto state = [&] {
            const QString now = model.session() && model.session()->id != before ? word(model.session()->state)
                                                                                 : QStringLiteral("not begun");
            return QStringLiteral("%1, %2 pages").arg(now).arg(model.pagesCrawled());
        };
        co_await waitFor(wait, ended, step, QStringLiteral("not ended"), state);
        failOnError(model, step);
        if (model.problem()) throw WalkStepFailed(step, QString::fromStdString(model.problem()->detail));
        if (model.session()->state != CrawlState::completed)
            throw WalkStepFailed(step, QStringLiteral("ended ") + state());
        co_await ScreenTour::pause(1.0);
        ScreenTour::log(
            QStringLiteral("walk crawl %1 completed with %2 pages").arg(round).arg(model.summary().crawled));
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

TourTask exportOne(CrawlModel& model, WalkChooser& chooser, const QString& folder, ExportFormat format, double wait)
{
    const QString name = word(format);
    const QString step = QStringLiteral("export ") + name;
    model.setExportFormat(format);
    co_await waitFor(sheetWait, [] { return shownWidget<ExportSheet>() != nullptr; }, step, QStringLiteral("no sheet"),
                     {});
    co_await waitFor(wait,
                     [] {
                         ExportSheet* open = shownWidget<ExportSheet>();
                         return !open || open->previewReady();
                     },
                     step, QStringLiteral("no preview"), {});
    ExportSheet* sheet = shownWidget<ExportSheet>();
    if (!sheet) throw WalkStepFailed(step, QStringLiteral("the sheet closed before its preview was ready"));
    const QString path = withExtension(folder + "/walk-export", format);
    QFile::remove(path);
    chooser.nextSave = path;
    sheet->save();
    failOnError(model, step);
    if (!model.exportActivity()) throw WalkStepFailed(step, QStringLiteral("the sheet started no export"));
    const UUID run = model.exportActivity()->id;
    // The card says "Exported" for a few seconds, then goes; a failed or cancelled run goes at once.
    const auto ended = [&] {
        const auto& activity = model.exportActivity();
        return model.error().has_value() || !activity || activity->id != run || activity->saved.has_value();
    };
    const auto state = [&] {
        const auto& activity = model.exportActivity();
        if (!activity || activity->id != run) return QStringLiteral("no card");
        return QString::fromStdString(activity->detail.empty() ? activity->title : activity->detail);
    };
    co_await waitFor(wait, ended, step, QStringLiteral("not written"), state);
    failOnError(model, step);
    const QFileInfo written(path);
    if (!written.exists()) throw WalkStepFailed(step, QStringLiteral("no file written"));
    if (written.size() == 0) throw WalkStepFailed(step, QStringLiteral("the file is empty"));
    ScreenTour::log(QStringLiteral("walk export %1 %2 bytes").arg(name).arg(written.size()));
}

TourTask projectSettings(CrawlModel& model, const std::string& key, QString prefix, int round)
{
    const QString step = QStringLiteral("project settings %1").arg(round);
    model.setEditingProject(key);
    co_await waitFor(sheetWait, [] { return shownWidget<ProjectSettingsSheet>() != nullptr; }, step,
                     QStringLiteral("no sheet"), {});
    co_await ScreenTour::pause(0.5);
    ProjectSettingsSheet* sheet = shownWidget<ProjectSettingsSheet>();
    if (!sheet) throw WalkStepFailed(step, QStringLiteral("the sheet closed by itself"));
    ScreenTour::shoot(prefix + "-walk-project-" + QString::number(round) + ".png", sheet->window());
    sheet->logoWell()->choose();
    const auto chosen = [] {
        ProjectSettingsSheet* open = shownWidget<ProjectSettingsSheet>();
        return !open || open->logoWell()->png().has_value() || !open->logoWell()->refusal().isEmpty();
    };
    co_await waitFor(sheetWait, chosen, step, QStringLiteral("no logo"), {});
    sheet = shownWidget<ProjectSettingsSheet>();
    if (!sheet) throw WalkStepFailed(step, QStringLiteral("the sheet closed while the logo was chosen"));
    if (!sheet->logoWell()->png()) throw WalkStepFailed(step, sheet->logoWell()->refusal());
    ScreenTour::log(QStringLiteral("walk project settings %1 logo chosen").arg(round));
    sheet->cancel();
    co_await waitFor(sheetWait, [] { return shownWidget<ProjectSettingsSheet>() == nullptr; }, step,
                     QStringLiteral("the sheet did not close"), {});
}

TourTask exportsAndProjectSettings(CrawlModel& model, WalkChooser& chooser, const QString& folder, double wait,
                                   QString prefix)
{
    const std::string key = model.session() ? ProjectInfo::key(model.session()->seed) : std::string();
    for (const ExportFormat format :
         {ExportFormat::fixes, ExportFormat::pages, ExportFormat::issues, ExportFormat::html})
        co_await exportOne(model, chooser, folder, format, wait);
    for (int round = 1; round <= settingsRounds; ++round) {
        co_await exportOne(model, chooser, folder, ExportFormat::pdf, wait);
        co_await projectSettings(model, key, prefix, round);
    }
}

// A sheet the model opens by one of its fields, looked at and closed as the user would.
TourTask sheetByModel(QString name, QString prefix, std::function<void()> open, std::function<void()> close)
{
    const QString step = QStringLiteral("sheet ") + name;
    open();
    co_await waitFor(sheetWait, [] { return shownDialog() != nullptr; }, step, QStringLiteral("not shown"), {});
    co_await ScreenTour::pause(0.6);
    QDialog* dialog = shownDialog();
    if (!dialog) throw WalkStepFailed(step, QStringLiteral("closed by itself"));
    ScreenTour::shoot(prefix + "-walk-sheet-" + name + ".png", dialog);
    dialog->reject();
    close();
    co_await waitFor(sheetWait, [] { return shownDialog() == nullptr; }, step, QStringLiteral("not closed"), {});
    ScreenTour::log(QStringLiteral("walk sheet %1").arg(name));
}

TourTask everySheet(CrawlModel& model, QString prefix)
{
    if (!model.session()) throw WalkStepFailed(QStringLiteral("sheets"), QStringLiteral("no crawl open"));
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
    const auto wait = static_cast<double>(environment.walkWait());

    // Rendering is on unless TALVIX_TOUR_RENDER is "0", which leaves the page pictures of the PDF
    // as the only pages the web engine loads.
    const bool rendering = environment.value("TALVIX_TOUR_RENDER").value_or("1") != "0";
    std::optional<QString> failure;
    try {
        co_await crawls(model, address, rendering, wait, prefix);
        co_await everyScreen(model, prefix);
        co_await exportsAndProjectSettings(model, *chooser, folder, wait, prefix);
        co_await everySheet(model, prefix);
    } catch (const std::exception& error) {
        // A step's own failure names the step; anything else the program threw is the walk's.
        failure = QString::fromStdString(error.what());
    }
    if (failure) {
        ScreenTour::log(QStringLiteral("walk failed ") + *failure);
        ScreenTour::end(1, ScreenTour::Database::remove);
        co_return;
    }
    ScreenTour::log(QStringLiteral("walk done"));
    ScreenTour::end(0, ScreenTour::Database::remove);
}

} // namespace talvix
