// The demo-site tour: five monthly crawls of the demo shop served on loopback, then the screens,
// sheets, toolkit panes and reports over the last one. Every capture is dark.
#include "TalvixApp/Dev/ScreenTour.h"
#include "TalvixApp/Dev/TourLogos.h"
#include "TalvixApp/Dev/TourReport.h"
#include "TalvixApp/Dev/TourScripts.h"

#include "TalvixApp/Model/BrandingPreference.h"
#include "TalvixApp/Model/CrawlModel.h"
#include "TalvixApp/Model/Preferences.h"
#include "TalvixApp/Model/PreviewImages.h"
#include "TalvixApp/Model/RedirectCheck.h"
#include "TalvixApp/Model/SpeedCheck.h"
#include "TalvixApp/Screens/Export/ExportSheet.h"
#include "TalvixApp/Studio/Theme.h"
#include "TalvixCore/Foundation/Records/ProjectInfo.h"
#include "TalvixCore/Foundation/Support/TalvixError.h"
#include "TalvixCore/Foundation/Support/UUID.h"
#include "TalvixCore/Store/CrawlStore/CrawlStore.h"
#include "TalvixCore/Web/HTTPClient/LocalStandIn.h"

#include <QFile>
#include <QImage>
#include <QPdfDocument>

#include <curl/curl.h>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

namespace talvix {

namespace {

// Drives the app through its own model, so that a demo shop on a local server is crawled under its
// made-up host name and then photographed. Demo carries the model, the server address and the
// output folder; firstHalf makes the crawls and the first captures, and secondHalf goes on from
// the state it leaves. The steps run strictly one after another, because the route, tabs, settings
// and tour directives are shared state in the model. A crawl that leaves no session or report ends
// the first half early, and run then finds the completed flag still unset.
const std::string demoHost = "highmoor-outfitters.example";
// Strings in one file are initialised from top to bottom, so demoHost has to stand above
// demoOrigin and demoOrigin above demoAddress. The origin has no final slash because the paths
// appended to it begin with one.
const std::string demoOrigin = "https://" + demoHost;
const std::string demoAddress = demoOrigin + "/";
const std::string demoClient = "Highmoor Outfitters Ltd";

struct Client {
    std::string host;
    std::string name;
};
// The first entry does double duty: secondHalf also takes its name and host for the white-label
// branding, so changing the order changes that report.
const std::vector<Client> clients = {
    {"tarnside-cycles.example", "Tarnside Cycles"},
    {"brackenfold-farm.example", "Brackenfold Farm Shop"},
    {"skelwith-climbing.example", "Skelwith Climbing Wall"},
};

// A vector of pairs keeps both lines for /blog, which name different destinations; a map keyed by
// the old path would drop one before the redirect check saw it.
const std::vector<std::pair<std::string, std::string>> redirectPairs = {
    {"/tents", "/shop/tents/"},       {"/boots", "/shop/boots/"},
    {"/blog", "/journal/"},           {"/store-finder", "/stores/"},
    {"/sale", "/shop/"},              {"/winter-sale", "/offers/winter"},
    {"/blog", "/journal/packing-light-on-a-budget"},
    {"/shop/tents/ridgeline-tent", "/shop/tents/"},
    {"/about", "/help/"},
};

// Builds a fresh object per call, so a caller can alter its copy freely. The crawls, the made-up
// client records and the rendered gift finder crawl all start from it. The rules cover the
// extract, contains and lacks kinds, which gives the inspector's custom section something of each.
CrawlSettings tourSettings()
{
    CrawlSettings settings;
    settings.concurrency = 6;
    settings.delayMilliseconds = 0;
    settings.requestsPerSecond = 10;
    settings.autoSpeed = false;
    settings.checkExternalLinks = true;
    settings.customRules = {
        CustomRule("Price", CustomRule::Kind::extract, ".price"),
        CustomRule("Says “repair”", CustomRule::Kind::contains, "repair"),
        CustomRule("Missing partner notice", CustomRule::Kind::lacks, "partner"),
        CustomRule("First subheading", CustomRule::Kind::extract, "h2"),
    };
    return settings;
}

// The newline goes in front of a line once there is text before it, so "a" and "b" give "a\nb"
// with no newline at the end. An empty line at the very start leaves no trace.
std::string joinedLines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
    return text;
}

// Writes one pair per line with both sides made absolute and a comma between them: the first is
// the origin with /tents, then the origin with /shop/tents/.
std::string redirectText()
{
    std::vector<std::string> lines;
    for (const auto& [from, to] : redirectPairs) lines.push_back(demoOrigin + from + ", " + demoOrigin + to);
    return joinedLines(lines);
}

// Puts the sitemap's address ahead of six page addresses, so the pasted list mixes both kinds in
// seven lines.
std::string listText()
{
    std::vector<std::string> lines{demoOrigin + "/sitemap.xml"};
    for (const char* path : {"/shop/tents/", "/shop/boots/", "/shop/jackets/", "/journal/", "/stores/kirkby", "/help/returns"})
        lines.push_back(demoOrigin + path);
    return joinedLines(lines);
}

// The tour's state and its local operations, shared by both halves.
struct Demo {
    CrawlModel& model;
    const TourEnvironment& environment;
    QString server;
    QString dir;

    static void log(const QString& text) { ScreenTour::log(QStringLiteral("site ") + text); }

    // One POST to the demo server; the answer and any failure are ignored.
    TourTask stage(int number) const
    {
        // Trailing slashes go first, as the path added next brings its own; an address ending in
        // one would otherwise give a double slash.
        QString address = server;
        while (address.endsWith(u'/')) address.chop(1);
        const std::string url = (address + QStringLiteral("/__stage/") + QString::number(number)).toStdString();
        // The thread and the wait share ownership of the flag. The thread is detached and may
        // outlive this coroutine, so a plain local would be gone by the time it stores its result.
        auto done = std::make_shared<std::atomic<bool>>(false);
        // curl_easy_perform blocks until the request ends, so it gets its own thread and the event
        // loop keeps turning. The address is captured by value for the same reason as the flag.
        std::thread([url, done] {
            if (CURL* curl = curl_easy_init()) {
                curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
                curl_easy_setopt(curl, CURLOPT_POST, 1L);
                // An empty body has to be given explicitly: without one, libcurl would read the
                // POST data from its read callback, which is standard input by default.
                curl_easy_setopt(curl, CURLOPT_POSTFIELDS, "");
                curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, 0L);
                // One below the 61 given to the wait below, so a server that does not answer still
                // lets the thread raise the flag before that limit.
                curl_easy_setopt(curl, CURLOPT_TIMEOUT, 60L);
                // Keeps libcurl from using signals for its timeouts, which must not happen in a
                // program with several threads.
                curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
                curl_easy_perform(curl);
                curl_easy_cleanup(curl);
            }
            done->store(true);
        }).detach();
        // The wait is a named task, not a temporary of the co_await: with GCC 12 a closure made in
        // the co_await's own expression gave up its captures twice, freeing `done` while the
        // thread could still write to it.
        TourTask staged = ScreenTour::wait(61, [done] { return done->load(); });
        co_await staged;
    }

    // Through another screen first, so the target is built afresh.
    TourTask go(Route target) const
    {
        // A target of newCrawl detours through overview, since newCrawl as its own detour would be
        // no change of screen. The pause lets the detour take effect before the real route is set.
        model.setRoute(target.screen() == Route::Screen::newCrawl ? Route::Screen::overview : Route::Screen::newCrawl);
        co_await ScreenTour::pause(0.3);
        model.setRoute(std::move(target));
    }

    // Changes what the next screens built or shown take from the tour.
    void direct(const std::function<void(TourDirectives&)>& change) const
    {
        // Edits a copy and hands the whole set back, so the fields a caller does not touch keep
        // their values from earlier steps.
        TourDirectives directives = model.tourDirectives();
        change(directives);
        model.setTourDirectives(std::move(directives));
    }

    // Waits first, so that `after` is the time the screen has to load and settle. The name is
    // taken by value because it is used after the suspension.
    TourTask take(QString name, double after) const
    {
        co_await ScreenTour::pause(after);
        ScreenTour::shoot(dir + "/" + name + "-dark.png");
    }

    // The report as a PDF and images of its first 16 pages at twice their size.
    TourTask render(QString name, bool whiteLabel) const
    {
        const QString path = dir + "/" + name + ".pdf";
        // Clearing any earlier file makes the existence test below mean that this run wrote the
        // PDF.
        QFile::remove(path);
        co_await tourReport(model, {whiteLabel, true, whiteLabel, std::nullopt}, path);
        if (!QFile::exists(path)) co_return;
        QPdfDocument document;
        // A file that Qt cannot read back is removed as well, so no broken PDF stays among the
        // captures.
        if (document.load(path) != QPdfDocument::Error::None) {
            QFile::remove(path);
            log(QStringLiteral("no pdf ") + name);
            co_return;
        }
        // Points times two gives the pixels: a page of 595 by 842 points becomes an image of 1190
        // by 1684. File numbers start at 1 and follow the page, so a skipped page leaves a gap in
        // the numbering.
        for (int index = 0; index < std::min(document.pageCount(), 16); ++index) {
            const QSizeF points = document.pagePointSize(index);
            if (points.isEmpty()) continue;
            const QImage image = document.render(index, (points * 2).toSize());
            if (image.isNull()) continue;
            image.save(dir + "/" + name + "-" + QString::number(index + 1) + ".png", "PNG");
        }
    }

    // Also asks for the report to be gone, which separates a new crawl from one whose results are
    // still on show.
    bool running() const
    {
        return model.session() && model.session()->state == CrawlState::running && !model.report();
    }
    // The completed state alone is not enough: the report must be there and the finishing work
    // over, as the steps that follow read the report and move the session's dates.
    bool finished() const
    {
        return model.report() && model.session() && model.session()->state == CrawlState::completed &&
               !model.finishing();
    }
    bool opened() const { return model.report() && !model.opening(); }

    // The environment's value is appended straight to the host, so it must be a path that begins
    // with a slash.
    std::string inspectorPage() const
    {
        return "https://" + demoHost + environment.value("TALVIX_TOUR_INSPECT").value_or("/shop/stoves/haverby-stove");
    }

    // Loads the image at once as well as naming it, so that it has the pauses before the next
    // captures to arrive.
    void showFavicon() const
    {
        model.setFaviconURL(demoHost, demoOrigin + "/favicon.png");
        PreviewImages::shared().load(demoOrigin + "/favicon.png");
    }

    // Moves the open crawl `days` days back, in the store and in the model's lists.
    void backdate(double days) const
    {
        // Needs an open session, which the crawl loop checks beforehand. The days are added, so
        // the past takes a negative number: -30 moves the start back by 2,592,000 seconds. Start
        // and end shift by the same amount, which keeps the crawl's duration.
        CrawlSession moved = *model.session();
        const double seconds = days * 86'400;
        moved.started = moved.started.addingSeconds(seconds);
        if (moved.ended) moved.ended = moved.ended->addingSeconds(seconds);
        if (CrawlStore* store = model.store()) {
            try {
                store->saveSession(moved);
            } catch (const TalvixError&) {
                // The moved crawl then lives only in the model's lists.
            }
        }
        // The list and the open session are separate copies, so both are replaced; otherwise the
        // list and the current crawl would disagree about the date. The entry is found by id.
        std::vector<CrawlSession> sessions = model.sessions();
        for (CrawlSession& session : sessions) {
            if (session.id == moved.id) {
                session = moved;
                break;
            }
        }
        model.setSessions(std::move(sessions));
        model.setSession(moved);
    }

    // Needs a report to be present. A health of -1 in the log means that the report gave none.
    void logScan(int number) const
    {
        const CrawlReport& report = *model.report();
        log(QStringLiteral("scan %1 pages %2 health %3 critical %4 issues %5")
                .arg(number)
                .arg(report.htmlPages)
                .arg(report.health().value_or(-1))
                .arg(report.critical)
                .arg(report.issues));
    }

    TourTask previewCrawl() const;
    TourTask firstHalf() const;
    TourTask secondHalf() const;

    // Set by the second half's last step; a tour that returns before it keeps its database.
    std::shared_ptr<bool> completed = std::make_shared<bool>(false);
};

// Runs an extra crawl, slow enough to be caught in progress, for the live view, the overview and
// the map, then deletes it. It comes just before the last monthly crawl.
TourTask Demo::previewCrawl() const
{
    CrawlSettings settings = model.settings();
    settings.requestsPerSecond = 3;
    model.setSettings(settings);
    settings.concurrency = 4;
    model.setSettings(settings);
    settings.useSitemaps = false;
    model.setSettings(settings);
    model.setUrlInput(demoAddress);
    model.start();
    // The low count shows that the summary belongs to the new crawl. A total of 190 or more left
    // from the previous one would satisfy the next wait at once.
    co_await ScreenTour::wait(20, [this] { return running() && model.summary().crawled < 20; });
    co_await ScreenTour::wait(240, [this] { return model.summary().crawled >= 190; });
    model.setRoute(Route::Screen::live);
    co_await take(QStringLiteral("live"), 1);
    co_await ScreenTour::wait(400, [this] { return finished(); });
    showFavicon();
    co_await go(Route::Screen::overview);
    co_await take(QStringLiteral("overview"), 2.6);
    co_await go(Route::Screen::siteMap);
    co_await take(QStringLiteral("map"), 2.6);
    // Without the deletion the preview would stand as a sixth crawl of the shop in the history and
    // beside the crawls to compare.
    if (model.session()) model.deleteSession(*model.session());
    co_await ScreenTour::pause(1.5);
    // Starts from the model's current settings and switches sitemaps back on. The slower rate and
    // the concurrency of 4 are not reset here; secondHalf raises the rate later.
    settings = model.settings();
    settings.useSitemaps = true;
    model.save(settings);
    model.setSettings(settings);
}

TourTask Demo::firstHalf() const
{
    // From here on, requests for the demo host are meant to go to the local server. It has to be
    // in place before the first crawl, as the host name exists nowhere else.
    if (const auto url = URL::parse(server.toStdString())) LocalStandIn::setSite(LocalStandIn::Site{demoHost, *url});
    Theme::instance().setForcedAppearance(Appearance::dark);
    ProjectInfo project(demoHost);
    project.clientName = demoClient;
    model.saveProject(project);
    model.setMapStyle(MapStyle::rings);
    model.setMapColor(MapColorMode::section);
    model.defaults().set(QStringLiteral("chartStyle"), QStringLiteral("bars"));
    model.setDetail(Detail::advanced);
    model.setSettings(tourSettings());
    // Puts the server in its first state before anything is crawled, in case an earlier run left
    // it in a later one.
    co_await stage(0);

    // Crawl n sees stage n of the shop. The dates are spread afterwards: crawls 0 to 4 move by
    // -120, -90, -60, -30 and 0 days, so the newest keeps its real time.
    for (int number = 0; number <= 4; ++number) {
        // Stage 4 was already set after crawl 3, so the preview and the last crawl see the same
        // shop.
        if (number == 4) co_await previewCrawl();
        model.setUrlInput(demoAddress);
        model.start();
        // Waits for the start before the end. Straight after start() the previous crawl's report
        // could still be there, and finished() would then be true too early.
        co_await ScreenTour::wait(20, [this] { return running(); });
        co_await ScreenTour::wait(400, [this] { return finished(); });
        // A wait that ends is no proof of success, so both are tested before logScan and backdate
        // dereference them.
        if (!model.session() || !model.report()) {
            log(QStringLiteral("crawl %1 failed").arg(number));
            co_return;
        }
        logScan(number);
        backdate((4 - number) * -30.0);
        // Moves the shop on only once the crawl is over, so that no crawl sees two stages mixed.
        if (number < 4) co_await stage(number + 1);
    }

    // Screen captures over the last crawl.
    if (!model.session()) co_return;
    showFavicon();
    // Opens the crawl again after its dates were saved, so the captures show it as a stored crawl.
    model.open(*model.session());
    co_await ScreenTour::wait(20, [this] { return opened(); });
    co_await ScreenTour::pause(2);
    for (const IssueGroup& group : model.groups())
        log(QStringLiteral("issue %1 %2 %3").arg(QString::fromStdString(group.severity), QString::fromStdString(group.type)).arg(group.count));
    co_await go(Route::Screen::overview);
    co_await ScreenTour::pause(2);
    const std::pair<const char*, Route::Screen> sections[] = {
        {"issues", Route::Screen::issues},     {"pages", Route::Screen::pages},
        {"images", Route::Screen::images},     {"outbound", Route::Screen::outbound},
        {"sitemaps", Route::Screen::sitemaps}, {"compare", Route::Screen::compare},
    };
    for (const auto& [name, screen] : sections) {
        // Chosen before the screen is built, so the issues list opens with this entry selected.
        if (screen == Route::Screen::issues) model.selectIssue("Broken internal link");
        co_await go(screen);
        co_await take(QString::fromLatin1(name), 2.6);
    }
    model.selectIssue("AI crawlers restricted");
    co_await go(Route::Screen::issues);
    co_await take(QStringLiteral("ai-issue"), 2.6);
    // Directives are set before go, as a screen takes them when it is built or shown. They stay in
    // force until changed, hence the resets between captures.
    direct([](TourDirectives& tour) { tour.siteMapFlow = true; });
    co_await go(Route::Screen::siteMap);
    co_await take(QStringLiteral("flow"), 2.6);
    direct([this](TourDirectives& tour) {
        tour.siteMapFlow = environment.siteMapFlow();
        tour.capturedSection.reset();
    });
    co_await go(Route::inspector(inspectorPage()));
    co_await take(QStringLiteral("inspector"), 2.4);
    direct([](TourDirectives& tour) { tour.capturedSection = "social"; });
    co_await go(Route::inspector(demoOrigin + "/journal/how-to-choose-a-tent-for-wild-camping"));
    co_await take(QStringLiteral("previews"), 3.5);
    direct([](TourDirectives& tour) { tour.capturedSection = "custom"; });
    co_await go(Route::inspector(demoOrigin + "/shop/tents/kestrel-tent"));
    co_await take(QStringLiteral("custom"), 2.4);
    direct([](TourDirectives& tour) { tour.capturedSection.reset(); });

    const std::optional<std::string> slowText = environment.value("TALVIX_TOUR_SLOW");
    const std::optional<URL> slow = slowText ? URL::parse(*slowText) : std::nullopt;
    // The speed capture is optional: it needs a second server address with a host in the
    // environment. That server stands in for the demo host during the check, and the main one is
    // put back afterwards, or later requests would go to the wrong place.
    if (slow && slow->hasHost()) {
        LocalStandIn::setSite(LocalStandIn::Site{demoHost, *slow});
        model.speed().setDevice(SpeedDevice::mobile);
        model.checkSpeed(demoOrigin + "/shop/jackets/lowther-jacket");
        // Sees the check begin before waiting for its end; "not running" is also true before it
        // has started.
        co_await ScreenTour::wait(10, [this] { return model.speed().running(); });
        co_await ScreenTour::wait(180, [this] { return !model.speed().running(); });
        const SpeedCheck& speed = model.speed();
        log(QStringLiteral("speed ") +
            (speed.result() ? QString::number(speed.result()->score)
                            : QString::fromStdString(speed.problem().value_or("none"))));
        co_await take(QStringLiteral("speed"), 1.5);
        if (const auto url = URL::parse(server.toStdString())) LocalStandIn::setSite(LocalStandIn::Site{demoHost, *url});
    }
    model.setRoute(Route::Screen::newCrawl);
    co_await go(Route::Screen::overview);
    // The plain report comes before secondHalf stores any branding, and the white-label one after
    // it.
    co_await render(QStringLiteral("report"), false);
    co_await secondHalf();
}

TourTask Demo::secondHalf() const
{
    // Stored in the preferences rather than passed along, so it must be saved before the
    // white-label render below.
    ReportBranding branding;
    branding.name = clients.front().name;
    branding.website = clients.front().host;
    branding.email = "reports@" + clients.front().host;
    branding.logoPNG = tourDemoLogo(QString::fromStdString(clients.front().name));
    BrandingPreference::store(model.defaults(), branding);
    co_await render(QStringLiteral("report-white-label"), true);
    co_await ScreenTour::shootPanel(std::make_unique<ExportSheet>(model, ExportFormat::fixes, std::nullopt, QString()),
                                    QSize(860, 592), false, dir + "/fix-list.png");
    co_await go(Route::Screen::history);
    co_await take(QStringLiteral("history"), 2.6);
    co_await go(Route::Screen::ai);
    co_await take(QStringLiteral("ai"), 2.6);
    // The tab is set first and the screen rebuilt for each one, so no capture shows a tab left
    // from the round before. The first tab is restored after the loop.
    for (const char* tab : {"overview", "topics", "funnel", "publishing", "types"}) {
        model.setStrategyTab(tab);
        co_await go(Route::Screen::strategy);
        co_await take(QStringLiteral("strategy-") + QString::fromLatin1(tab), 2.6);
    }
    model.setStrategyTab("overview");
    model.setContentTab("duplicates");
    co_await go(Route::Screen::content);
    co_await take(QStringLiteral("duplicates"), 2.6);
    model.setContentTab("links");
    co_await go(Route::Screen::content);
    co_await take(QStringLiteral("links"), 2.6);
    model.setContentTab("duplicates");
    const std::pair<const char*, const char*> panes[] = {
        {"llms", "toolkit"}, {"sitemap", "sitemap-generator"}, {"robots", "robots"}};
    for (const auto& [tab, name] : panes) {
        model.setToolkitTab(tab);
        co_await go(Route::Screen::toolkit);
        co_await take(QString::fromLatin1(name), 2.4);
    }
    RedirectCheck& redirects = model.redirects();
    // The check is started and awaited before its pane is opened, so the capture shows answers
    // instead of progress.
    redirects.setText(redirectText());
    redirects.start(model.settings().userAgent);
    co_await ScreenTour::wait(30, [&redirects] { return !redirects.running(); });
    model.setToolkitTab("redirects");
    co_await go(Route::Screen::toolkit);
    co_await take(QStringLiteral("redirects"), 2.0);
    model.setToolkitTab("llms");
    // The pasted list is read by the new crawl screen, so it is given before go and cleared before
    // the next screens.
    direct([](TourDirectives& tour) { tour.pastedList = listText(); });
    co_await go(Route::Screen::newCrawl);
    co_await take(QStringLiteral("list"), 1.6);

    // Three client projects beside the demo shop, dated by their names' lengths.
    direct([](TourDirectives& tour) { tour.pastedList.reset(); });
    CrawlSettings settings = model.settings();
    settings.requestsPerSecond = 10;
    model.setSettings(settings);
    const Date demoStarted = model.session() ? model.session()->started : Date::now();
    std::vector<CrawlSession> sessions = model.sessions();
    for (const Client& client : clients) {
        ProjectInfo project(client.host);
        project.clientName = client.name;
        model.saveProject(project);
        // The length of the name is the age in days relative to the demo crawl: "Tarnside Cycles"
        // has 15 characters and lands 15 days earlier, the other two 21 and 22. The records go
        // into the model's list and are not saved to the store here.
        CrawlSession record(UUID::random().text(), "https://" + client.host + "/",
                            demoStarted.addingSeconds(-86'400.0 * static_cast<double>(QString::fromStdString(client.name).size())),
                            CrawlState::completed, tourSettings());
        record.ended = record.started.addingSeconds(60);
        sessions.push_back(std::move(record));
    }
    model.setSessions(sessions);
    std::map<std::string, ProjectInfo> projects = model.projects();
    // Replaces the shop's entry in a copy of the map and leaves the other projects as they are.
    ProjectInfo demo(demoHost);
    demo.clientName = demoClient;
    projects[demoHost] = demo;
    model.setProjects(std::move(projects));
    co_await go(Route::Screen::overview);
    co_await take(QStringLiteral("projects"), 2.6);

    // A one-page list crawl of the gift finder, rendered, for the inspector's rendering section.
    std::vector<CrawlSession> demoOnly;
    // Drops the made-up client records again, as their seeds are other addresses, and keeps the
    // shop's own crawls.
    for (const CrawlSession& session : model.sessions())
        if (session.seed == demoAddress) demoOnly.push_back(session);
    model.setSessions(std::move(demoOnly));
    settings = tourSettings();
    settings.renderJavaScript = true;
    settings.customRules.clear();
    model.setSettings(settings);
    model.start(demoOrigin + "/gift-finder");
    // The old report has to go first, or the next wait would be met by it. That wait does not ask
    // for the completed state, so a crawl that ended otherwise but has a report is captured too.
    co_await ScreenTour::wait(20, [this] { return !model.report(); });
    co_await ScreenTour::wait(90, [this] { return model.report() && !model.finishing(); });
    direct([](TourDirectives& tour) { tour.capturedSection = "render"; });
    co_await go(Route::inspector(demoOrigin + "/gift-finder"));
    co_await take(QStringLiteral("rendering"), 3.0);
    direct([](TourDirectives& tour) { tour.capturedSection.reset(); });
    *completed = true;
    log(QStringLiteral("done"));
}

} // namespace

TourTask SiteShots::run(CrawlModel& model, TourEnvironment environment, QString server, QString dir)
{
    // Held in this coroutine's frame, as are the environment it refers to and the paths, so they
    // last through all the awaited steps. The object is const; the completed flag can still be set
    // because it sits behind a shared pointer.
    const Demo demo{model, environment, std::move(server), std::move(dir)};
    // The second half is awaited from inside the first, so one call covers the whole tour.
    co_await demo.firstHalf();
    // The whole tour removes its database at the end; after a crawl that failed the database
    // stays, for a look at what went wrong.
    ScreenTour::end(0, *demo.completed ? ScreenTour::Database::remove : ScreenTour::Database::keep);
}

} // namespace talvix
