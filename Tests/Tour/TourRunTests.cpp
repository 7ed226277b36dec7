// Runs the screenshot tour the way a developer does (scripts/tour.sh against the loopback tour
// sites) and checks what it leaves: the exit status, every capture at its size, and its log.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QProcess>
#include <QRegularExpression>

#include <map>
#include <string>
#include <vector>

namespace {

struct TourOutcome {
    int status = -1;
    QStringList lines;
    QString dir;

    int count(const QString& prefix) const
    {
        int n = 0;
        for (const QString& line : lines) n += line.startsWith(prefix) ? 1 : 0;
        return n;
    }
};

// Runs `script` of scripts/ with `arguments` and the output folder last.
TourOutcome runScript(const QString& script, QStringList arguments, const QString& name,
                      const std::map<QString, QString>& variables)
{
    TourOutcome run;
    run.dir = QStringLiteral(TALVIX_TEST_OUTPUT_DIR "/tour/") + name;
    QDir(run.dir).removeRecursively();
    QDir().mkpath(run.dir);
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString& key : environment.keys())
        if (key.startsWith(QStringLiteral("TALVIX_TOUR_"))) environment.remove(key);
    environment.insert(QStringLiteral("TOUR_NO_BUILD"), QStringLiteral("1"));
    environment.insert(QStringLiteral("BUILD_DIR"), QStringLiteral(TALVIX_BUILD_DIR));
    for (const auto& [key, value] : variables) environment.insert(key, value);
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start(QStringLiteral("bash"), QStringList{QStringLiteral(TALVIX_SOURCE_DIR "/scripts/") + script} +
                                              arguments + QStringList{run.dir});
    // The demo-site course crawls its shop five times at the tour's slow rates: minutes, not seconds.
    process.waitForFinished(14 * 60 * 1000);
    run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.lines = QString::fromUtf8(process.readAllStandardError()).split(u'\n', Qt::SkipEmptyParts);
    return run;
}

TourOutcome tour(const QString& course, const QString& name, const std::map<QString, QString>& variables)
{
    return runScript(QStringLiteral("tour.sh"), {course}, name, variables);
}

// The walk as the sanitized run takes it: through the script that judges what each step did.
TourOutcome judgedWalk(const QString& name, const std::map<QString, QString>& variables)
{
    return runScript(QStringLiteral("walk.sh"), {}, name, variables);
}

// Every named file is there and decodes at its size; a log free of failures.
void expectCaptures(const TourOutcome& run, const std::vector<std::pair<QString, QSize>>& files)
{
    for (const auto& [file, size] : files) {
        QImageReader reader(run.dir + "/" + file);
        const QImage image = reader.read();
        EXPECT_FALSE(image.isNull()) << file.toStdString() << ": " << reader.errorString().toStdString();
        EXPECT_EQ(image.size(), size) << file.toStdString();
    }
    EXPECT_EQ(run.count(QStringLiteral("tour failed")), 0) << run.lines.join(u'\n').toStdString();
    EXPECT_EQ(run.count(QStringLiteral("tour no pdf")), 0) << run.lines.join(u'\n').toStdString();
    EXPECT_EQ(run.count(QStringLiteral("tour: no window")), 0);
}

void expectPdf(const TourOutcome& run, const QString& file)
{
    QFile pdf(run.dir + "/" + file);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly)) << file.toStdString();
    EXPECT_TRUE(pdf.read(5) == "%PDF-") << file.toStdString();
}

const QSize window(1280, 800);

TEST(TourRun, UpdateWindowPhases)
{
    const TourOutcome run = tour(QStringLiteral("updates"), QStringLiteral("updates"), {});
    ASSERT_EQ(run.status, 0) << run.lines.join(u'\n').toStdString();
    std::vector<std::pair<QString, QSize>> files = {{"dark-0-new.png", window}};
    for (const auto& [name, height] : std::vector<std::pair<QString, int>>{
             {"found", 470}, {"downloading", 200}, {"ready", 470}, {"uptodate", 200}, {"failed", 200}, {"checking", 200}})
        files.push_back({"dark-update-" + name + ".png", QSize(540, height)});
    expectCaptures(run, files);
    const QStringList tourLines = run.lines.filter(QRegularExpression(QStringLiteral("^tour")));
    ASSERT_FALSE(tourLines.isEmpty());
    EXPECT_EQ(tourLines.front(), QStringLiteral("tour start"));
}

TEST(TourRun, LiveTourThenTheSavedTourOnItsKeptCrawl)
{
    const TourOutcome live = tour(QStringLiteral("live"), QStringLiteral("live"), {{"TALVIX_TOUR_KEEP", ""}});
    ASSERT_EQ(live.status, 0) << live.lines.join(u'\n').toStdString();
    std::vector<std::pair<QString, QSize>> files = {
        {"dark-0-new.png", window}, {"dark-1-live-basic.png", window}, {"dark-1-live-advanced.png", window}};
    const QStringList screens = {"2-overview", "3-map", "4-pages", "5-issues", "6-inspector",
                                 "9-sitemaps", "14-ai", "15-toolkit", "17-content", "10-new-after"};
    for (const QString detail : {"basic", "advanced"})
        for (const QString& screen : screens) files.push_back({"dark-" + screen + "-" + detail + ".png", window});
    for (const QString tab : {"sitemap", "robots", "redirects"}) files.push_back({"dark-15-toolkit-" + tab + ".png", window});
    files.push_back({"dark-17-content-links.png", window});
    for (const QString tab : {"overview", "topics", "funnel", "publishing", "types", "priorities", "technical"})
        files.push_back({"dark-18-strategy-" + tab + ".png", window});
    for (const QString format : {"pdf", "fixes", "pages", "issues", "html"})
        files.push_back({"dark-7-export-" + format + ".png", QSize(860, 700)});
    for (const QString card : {"progress", "done"}) files.push_back({"dark-7-export-card-" + card + ".png", QSize(620, 110)});
    files.push_back({"dark-7-live-preparing.png", QSize(900, 520)});
    for (const QString tab : {"general", "crawling", "custom", "map", "storage"})
        files.push_back({"dark-8-settings-" + tab + ".png", QSize(620, 560)});
    files.push_back({"dark-11-tip.png", QSize(688, 230)});
    files.push_back({"dark-11-notes.png", QSize(348, 200)});
    for (const QString problem : {"robots", "unreachable"}) files.push_back({"dark-9-problem-" + problem + ".png", window});
    expectCaptures(live, files);
    EXPECT_EQ(live.count(QStringLiteral("minwidth ")), 20);

    const QRegularExpression kept(QStringLiteral("^tour kept (.+)$"));
    QString database;
    for (const QString& line : live.lines)
        if (const auto match = kept.match(line); match.hasMatch()) database = match.captured(1);
    ASSERT_FALSE(database.isEmpty()) << "no tour kept line";
    ASSERT_TRUE(QFileInfo::exists(database));

    const TourOutcome saved = tour(QStringLiteral("saved"), QStringLiteral("saved"), {{"TALVIX_TOUR_COPY", database}});
    QDir(QFileInfo(database).absolutePath()).removeRecursively();
    ASSERT_EQ(saved.status, 0) << saved.lines.join(u'\n').toStdString();
    std::vector<std::pair<QString, QSize>> savedFiles;
    for (const QString detail : {"basic", "advanced"})
        for (const QString shot : {"1-live", "2-overview", "3-map", "4-pages", "5-issues", "7-outbound", "8-images",
                                   "9-sitemaps", "6-inspector"})
            savedFiles.push_back({"saved-" + shot + "-" + detail + ".png", window});
    savedFiles.push_back({"saved-8-links.png", QSize(980, 620)});
    savedFiles.push_back({"saved-9-history.png", QSize(820, 520)});
    savedFiles.push_back({"saved-11-filters.png", QSize(640, 260)});
    savedFiles.push_back({"saved-12-export-fixes.png", QSize(860, 700)});
    savedFiles.push_back({"saved-12-export-view.png", QSize(860, 700)});
    expectCaptures(saved, savedFiles);
    expectPdf(saved, QStringLiteral("saved-report.pdf"));
    expectPdf(saved, QStringLiteral("saved-report-white-label.pdf"));
    EXPECT_EQ(saved.count(QStringLiteral("minwidth ")), 18);
}

// The walk's log: what it crawled, exported and opened.
struct WalkLog {
    QStringList lines;
    std::vector<int> crawled;
    std::map<QString, int> exports;
    int projectSettingsWithLogo = 0;

    explicit WalkLog(const TourOutcome& run)
        : lines(run.lines.filter(QRegularExpression(QStringLiteral("^walk "))))
    {
        const QRegularExpression crawl(QStringLiteral("^walk crawl \\d completed with (\\d+) pages$"));
        const QRegularExpression exported(QStringLiteral("^walk export (\\w+) (\\d+) bytes$"));
        const QRegularExpression settings(QStringLiteral("^walk project settings \\d logo chosen$"));
        for (const QString& line : lines) {
            if (const auto match = crawl.match(line); match.hasMatch()) crawled.push_back(match.captured(1).toInt());
            if (const auto match = exported.match(line); match.hasMatch() && match.captured(2).toLongLong() > 0)
                ++exports[match.captured(1)];
            if (settings.match(line).hasMatch()) ++projectSettingsWithLogo;
        }
    }
    std::string text() const { return lines.join(u'\n').toStdString(); }
};

// A new user's first session in the real program: both paths that crashed for users (a rendered
// crawl through to its summary, and a PDF export followed by the project settings sheet and its
// image chooser) run three rounds each, among every screen, export and sheet. The script that
// judges the sanitized walk passes it.
TEST(TourRun, WalkARenderedCrawlThroughEveryScreenExportAndSheet)
{
    const TourOutcome run = judgedWalk(QStringLiteral("walk"), {});
    ASSERT_EQ(run.status, 0) << run.lines.join(u'\n').toStdString();
    const WalkLog walk(run);
    EXPECT_EQ(run.count(QStringLiteral("walk failed")), 0) << walk.text();
    // The home page writes two of the six addresses by script: only a rendered crawl finds them
    // and the two missing pages they link to.
    EXPECT_EQ(walk.crawled, std::vector<int>({6, 6, 6})) << walk.text();
    const std::map<QString, int> expected = {{"pdf", 3}, {"fixes", 1}, {"pages", 1}, {"issues", 1}, {"html", 1}};
    EXPECT_EQ(walk.exports, expected) << walk.text();
    EXPECT_EQ(walk.projectSettingsWithLogo, 3) << walk.text();
    EXPECT_EQ(run.count(QStringLiteral("walk sheet ")), 5);
    EXPECT_EQ(run.count(QStringLiteral("walk settings tabs 5")), 1);
    ASSERT_FALSE(walk.lines.isEmpty());
    EXPECT_EQ(walk.lines.last(), QStringLiteral("walk done"));
    std::vector<std::pair<QString, QSize>> files = {{"dark-0-new.png", window}};
    for (const QString round : {"1", "2", "3"}) files.push_back({"dark-walk-summary-" + round + ".png", window});
    for (const QString detail : {"basic", "advanced"})
        for (const QString screen : {"live", "overview", "map", "pages", "issues", "compare", "outbound", "images",
                                     "sitemaps", "speed", "ai", "toolkit", "history", "content", "strategy",
                                     "competitors", "inspector", "new"})
            files.push_back({"dark-walk-" + screen + "-" + detail + ".png", window});
    // The settings window as it first opens, tall enough for a tab's groups on this screen.
    for (const QString tab : {"general", "crawling", "custom", "map", "storage"})
        files.push_back({"dark-walk-settings-" + tab + ".png", QSize(620, 840)});
    expectCaptures(run, files);
}

// The same walk with rendering off, so the PDF's page pictures are the only pages the web engine
// loads before each project settings sheet: the second crash, on its own.
TEST(TourRun, WalkWithoutRenderingExportsThePDFThenOpensProjectSettings)
{
    const TourOutcome run = judgedWalk(QStringLiteral("walk-unrendered"), {{"TALVIX_TOUR_RENDER", "0"}});
    ASSERT_EQ(run.status, 0) << run.lines.join(u'\n').toStdString();
    const WalkLog walk(run);
    EXPECT_EQ(run.count(QStringLiteral("walk failed")), 0) << walk.text();
    // Without rendering only the home page and the page it links to in its markup are found.
    EXPECT_EQ(walk.crawled, std::vector<int>({2, 2, 2})) << walk.text();
    EXPECT_EQ(walk.exports.count(QStringLiteral("pdf")) ? walk.exports.at(QStringLiteral("pdf")) : 0, 3) << walk.text();
    EXPECT_EQ(walk.projectSettingsWithLogo, 3) << walk.text();
    ASSERT_FALSE(walk.lines.isEmpty());
    EXPECT_EQ(walk.lines.last(), QStringLiteral("walk done"));
}

// A rendered crawl outlasts a wait of one second: the walk fails there and then, and the script's
// verdict names the step, instead of the walk going on to "walk done" without the path it was
// there to run.
TEST(TourRun, AWalkWhoseRenderedCrawlTimesOutFailsAndNamesTheStep)
{
    const TourOutcome run = judgedWalk(QStringLiteral("walk-timeout"), {{"TALVIX_TOUR_WALK_WAIT", "1"}});
    EXPECT_EQ(run.status, 1) << run.lines.join(u'\n').toStdString();
    const QStringList walkLines = run.lines.filter(QRegularExpression(QStringLiteral("^walk ")));
    ASSERT_FALSE(walkLines.isEmpty()) << run.lines.join(u'\n').toStdString();
    EXPECT_TRUE(walkLines.last().startsWith(QStringLiteral("walk failed crawl 1: not ended after 1 s (")))
        << walkLines.last().toStdString();
    EXPECT_EQ(run.count(QStringLiteral("walk crawl ")), 0);
    EXPECT_EQ(run.count(QStringLiteral("walk done")), 0);
    EXPECT_EQ(run.count(QStringLiteral("walk.sh: walk failed crawl 1: not ended after 1 s")), 1)
        << run.lines.join(u'\n').toStdString();
    EXPECT_EQ(run.count(QStringLiteral("walk.sh: the program ended with exit status 1")), 1);
}

TEST(TourRun, DemoSiteTourWithTheSlowServer)
{
    const TourOutcome run = tour(QStringLiteral("site"), QStringLiteral("site"), {});
    ASSERT_EQ(run.status, 0) << run.lines.join(u'\n').toStdString();
    std::vector<std::pair<QString, QSize>> files = {{"fix-list.png", QSize(860, 592)}};
    for (const QString name :
         {"live", "overview", "map", "issues", "pages", "images", "outbound", "sitemaps", "compare", "ai-issue", "flow",
          "inspector", "previews", "custom", "speed", "history", "ai", "strategy-overview", "strategy-topics",
          "strategy-funnel", "strategy-publishing", "strategy-types", "duplicates", "links", "toolkit",
          "sitemap-generator", "robots", "redirects", "list", "projects", "rendering"})
        files.push_back({name + "-dark.png", window});
    // Report pages are read back at twice their A4 size in points.
    for (const QString report : {"report", "report-white-label"})
        for (int page = 1; page <= 16; ++page) files.push_back({report + "-" + QString::number(page) + ".png", QSize(1190, 1684)});
    expectCaptures(run, files);
    expectPdf(run, QStringLiteral("report.pdf"));
    expectPdf(run, QStringLiteral("report-white-label.pdf"));
    // Five monthly crawls, each logged; the shop's faults reach the issue list.
    EXPECT_EQ(run.count(QStringLiteral("site scan ")), 5);
    EXPECT_EQ(run.count(QStringLiteral("site no pdf")), 0);
    EXPECT_EQ(run.count(QStringLiteral("site speed ")), 1);
    for (const QString issue : {"site issue critical Broken internal link ", "site issue info AI crawlers restricted "})
        EXPECT_EQ(run.count(issue), 1) << issue.toStdString();
    ASSERT_FALSE(run.lines.filter(QRegularExpression(QStringLiteral("^site"))).isEmpty());
    EXPECT_EQ(run.lines.filter(QRegularExpression(QStringLiteral("^site"))).last(), QStringLiteral("site done"));
}

} // namespace
