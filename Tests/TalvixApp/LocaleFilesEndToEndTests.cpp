// The files a program reads hold the same bytes whatever locale the application runs under, and
// the report reads the same words, dates and numbers, its numbers in each locale's own separators. Qt takes the locale
// from the environment when the application starts, so each locale is a child run of this very
// test with LC_ALL set. Each child crawls the same two loopback sites under its locale (the texts a
// crawl stores are written then) and writes every file from its own crawl, so that a number stored
// in a locale's form shows as a difference between the locales' files. The crawls differ only in
// their times (when each started, how long it and each answer took), which are left out of the
// comparison digit by digit, their separators kept.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLocale>
#include <QProcess>

#include <clocale>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "Report/PdfReadBack.h"
#include "Screens/Toolkit/ToolkitTesting.h"
#include "Support/CrawlFixtureSite.h"
#include "Support/LoopbackCrawlSettings.h"
#include "Support/ProcessNumbers.h"
#include "Support/TempDir.h"
#include "TalvixApp/LocaleFiles/LocaleReading.h"
#include "TalvixApp/LocaleFiles/LocaleSites.h"
#include "TalvixApp/Model/GroupingLocale.h"
#include "TalvixApp/Report/ReportRender.h"
#include "TalvixApp/Screens/Content/ContentView.h"
#include "TalvixApp/Screens/Export/ExportJobs.h"
#include "TalvixApp/Screens/Export/ReportJob.h"
#include "TalvixApp/Screens/Inspector/LinksSheet.h"
#include "TalvixApp/Screens/Strategy/StrategyView.h"
#include "TalvixApp/Screens/Support/WindowTesting.h"
#include "TalvixApp/Screens/Toolkit/RedirectMapPane.h"
#include "TalvixCore/Foundation/Records/ProjectInfo.h"
#include "TalvixCore/Insights/ContentStrategy/ContentStrategy.h"
#include "TalvixCore/Insights/SiteReports/CrawlReports.h"
#include "TalvixCore/Insights/SiteReports/LLMSTxt.h"
#include "TalvixCore/Insights/SiteReports/XMLSitemap.h"
#include "TalvixCore/Screens/Report/ReportGathering.h"
#include "TalvixCore/Screens/Strategy/StrategyCsv.h"
#include "TalvixCore/Screens/Toolkit/ToolkitScreen.h"
#include "TalvixCore/Store/CrawlStore/CrawlStore.h"

namespace talvix {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;
using test::localereading::Locale;

// The sites a child crawls and where it writes: set only in the children.
constexpr const char* siteVariable = "TALVIX_LOCALE_FILES_SITE";
constexpr const char* rivalVariable = "TALVIX_LOCALE_FILES_RIVAL";
constexpr const char* outVariable = "TALVIX_LOCALE_FILES_OUT";

const Locale classicLocale{"C", ",", "."};
// French groups with a narrow no-break space, which the PDF's text gives back as a space.
const std::vector<Locale> otherLocales{{"fr_FR.UTF-8", " ", ","}, {"de_DE.UTF-8", ".", ","}};

class LocaleFilesTest : public test::WindowTest {
protected:
    void SetUp() override
    {
        test::WindowTest::SetUp();
        // The window takes the environment's locale, as the application does (screen tests read English).
        QLocale::setDefault(QLocale::system());
        // Every page of a site at once, each paced by its own delay alone.
        auto settings = test::loopbackCrawlSettings();
        settings.concurrency = 8;
        model_->setSettings(settings);
    }

    CrawlStore& store() { return *model_->store(); }

    // Crawls `url` to its end, and keeps the crawl open.
    void crawl(const std::string& url)
    {
        const auto before = model_->session() ? model_->session()->id : std::string();
        model_->setUrlInput(url);
        model_->start();
        ASSERT_TRUE(test::waitUntil(
            [&] {
                return model_->session() && model_->session()->id != before &&
                       model_->session()->state == CrawlState::completed && model_->report().has_value();
            },
            120s))
            << url;
        ASSERT_TRUE(test::waitUntil([&] { return model_->pendingWork() == 0; }, 30s));
    }

    // Waits for the export the model runs to be written, and puts its card away.
    void waitForExport(const std::string& name)
    {
        ASSERT_TRUE(test::waitUntil([&] { return model_->exportActivity() && model_->exportActivity()->saved; }, 60s))
            << name << ": " << model_->error().value_or("");
        model_->dismissExport();
    }

    // Crawls the competitor, then the site, and writes every file the application writes of the
    // site's crawl into `out`.
    void crawlAndWrite(const std::string& site, const std::string& rival, const fs::path& out)
    {
        std::string rivalSession;
        {
            // The crawls store their texts, as the files below are written, with the C library's
            // numbers as the environment would have them: the formatters, not the switch back to
            // "C" that every program of ours makes, keep them the same in every locale.
            const test::ProcessNumbers environment("");
            ASSERT_TRUE(environment.set());
            ASSERT_NO_FATAL_FAILURE(crawl(rival));
            rivalSession = model_->session()->id;
            ASSERT_NO_FATAL_FAILURE(crawl(site));
            ASSERT_TRUE(test::waitUntil([&] { return model_->scene().graph().count() > 0; }, 60s));
        }
        const std::string session = model_->session()->id;
        fs::create_directories(out);
        {
            // How the window writes numbers, for the parent to check that the run was French or
            // German, and the C library's numbers, which every program of ours puts back to "C".
            std::ofstream window(out / "window.txt");
            window << QLocale().name().toStdString() << " " << QLocale().decimalPoint().toStdString() << " "
                   << std::setlocale(LC_NUMERIC, nullptr) << "\n";
        }
        // The files too are written with the environment's numbers.
        const test::ProcessNumbers environment("");
        ASSERT_TRUE(environment.set());

        // The export sheet's files, through the sheet's own jobs and the model's runner.
        for (const auto& [format, name] :
             std::vector<std::pair<ExportFormat, std::string>>{{ExportFormat::fixes, "fixes.md"},
                                                               {ExportFormat::pages, "pages.csv"},
                                                               {ExportFormat::issues, "issues.csv"},
                                                               {ExportFormat::html, "audit.html"}}) {
            ExportChoices choices;
            choices.format = format;
            choices.allColumns = true;
            choices.includeNotices = true;
            choices.fixNotices = true;
            choices.rows = ExportOptions::Rows::all;
            const ExportSource source{model_->store(), session, model_->report()->health(), 0};
            auto job = exportJob(choices, source, out / name, groupingLocale());
            ASSERT_TRUE(job) << name;
            model_->runExport(job->title, (out / name).string(), std::move(job->work));
            waitForExport(name);
        }

        // The report, plain and under an agency's brand for a named client, with the window's dates.
        for (const bool branded : {false, true}) {
            ExportChoices choices;
            choices.format = ExportFormat::pdf;
            choices.whiteLabel = branded;
            auto request = reportRequest(*model_, choices);
            ASSERT_TRUE(request);
            if (branded) {
                request->branding = ReportBranding{"Acme Digital", "https://acme.example", "hello@acme.example", {}};
                ProjectInfo project(ProjectInfo::key(request->session.seed));
                project.clientName = "Caf\u00E9 Z\u00FCrich GmbH";
                request->project = project;
            }
            renderReport(gatherReportContent(store(), *request), ReportShots{},
                         out / (branded ? "branded.pdf" : "report.pdf"));
        }

        // The strategy screens' files, the outbound links, and the toolkit's llms.txt and sitemap.
        CrawlReports reports(store());
        StrategyLoaded loaded;
        loaded.data = std::make_shared<const ContentStrategy>(reports.contentStrategy(session, std::nullopt));
        loaded.profile = std::make_shared<const SiteProfile>(reports.siteProfile(session));
        for (const auto& [kind, name] :
             std::vector<std::pair<strategycsv::Kind, std::string>>{{strategycsv::Kind::topics, "topics.csv"},
                                                                    {strategycsv::Kind::pages, "strategy-pages.csv"},
                                                                    {strategycsv::Kind::profile, "profile.csv"}})
            std::ofstream(out / name, std::ios::binary) << strategycsv::file(kind, loaded);
        reports.exportOutbound(session, true, out / "outbound-domains.csv");
        reports.exportOutbound(session, false, out / "outbound-links.csv");
        const auto pages = reports.indexablePages(session, Toolkit::pageLimit);
        LLMSTxt::Options options("Fixture", "A small site.");
        std::ofstream(out / "llms.txt", std::ios::binary) << LLMSTxt::generate(pages, LLMSTxt::group(pages), options);
        std::ofstream(out / "sitemap.xml", std::ios::binary) << XMLSitemap::file(pages, true, 0);

        // The screens' own exports, each through its save dialog: a screen shown, once it has
        // read what it shows, saves its file as `name`.
        test::ChooserInPlace dialogs;
        const auto answer = [&](const std::string& name) {
            dialogs.chooser->answer = QString::fromStdString((out / name).string());
        };
        const auto saved = [&](QWidget& screen, const std::function<bool()>& read, const std::string& name,
                               const std::function<void()>& save) {
            test::showOffscreen(screen);
            ASSERT_TRUE(test::waitUntil(read, 30s)) << name;
            answer(name);
            save();
            waitForExport(name);
        };
        {
            // The content screen's link suggestions and the inspector's links of the start page.
            model_->setContentTab("links");
            ContentView content(*model_);
            saved(
                content, [&] { return content.loaded(); }, "link-suggestions.csv",
                [&] { content.exportSuggestions(); });
            LinksSheet links(*model_, site);
            saved(
                links, [&] { return links.loaded(); }, "links.csv", [&] { links.exportLinks(); });
        }
        {
            // The competitor analysis of the site against the other crawl, from its Topics tab.
            StrategyView competitors(*model_, true);
            test::showOffscreen(competitors);
            model_->setStrategyOther(rivalSession);
            model_->setStrategyTab("topics");
            ASSERT_TRUE(test::waitUntil([&] { return competitors.comparing(); }, 30s));
            competitors.setSaveChooser([&](const QString&) {
                return std::optional<QString>(QString::fromStdString((out / "content-gaps.csv").string()));
            });
            competitors.exportCSV();
            waitForExport("content-gaps.csv");
        }
        {
            // The toolkit's redirect map, checked against the site.
            RedirectMapPane redirects(*model_, model_->redirects());
            test::showOffscreen(redirects);
            model_->redirects().setText(test::localesites::redirectMap(site));
            redirects.check();
            ASSERT_TRUE(test::waitUntil(
                [&] {
                    return !model_->redirects().running() && model_->redirects().results().size() ==
                                                                 static_cast<std::size_t>(model_->redirects().total());
                },
                60s));
            answer("redirect-check.csv");
            redirects.exportCSV();
        }
    }
};

// Runs this test again as a child under `locale`, with `variables` set and what it prints in
// `log`.
std::unique_ptr<QProcess>
startChild(const char* locale, const std::vector<std::pair<const char*, std::string>>& variables, const fs::path& log)
{
    auto child = std::make_unique<QProcess>();
    auto environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QString::fromLatin1(locale));
    for (const auto& [name, value] : variables)
        environment.insert(QString::fromLatin1(name), QString::fromStdString(value));
    child->setProcessEnvironment(environment);
    // Into a file, so a child that prints much never waits for the parent to read.
    child->setProcessChannelMode(QProcess::MergedChannels);
    child->setStandardOutputFile(QString::fromStdString(log.string()));
    child->start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--gtest_filter=LocaleFilesTest.FilesReadTheSameInEveryLocale")});
    return child;
}

std::string pdfText(const fs::path& file)
{
    return test::run("pdftotext " + test::quoted(file) + " -");
}

TEST_F(LocaleFilesTest, FilesReadTheSameInEveryLocale)
{
    using namespace test::localereading;
    if (!qEnvironmentVariableIsEmpty(outVariable))
        return crawlAndWrite(qEnvironmentVariable(siteVariable).toStdString(),
                             qEnvironmentVariable(rivalVariable).toStdString(),
                             qEnvironmentVariable(outVariable).toStdString());

    for (const auto& locale : otherLocales)
        ASSERT_TRUE(test::ProcessNumbers(locale.name).set())
            << locale.name << " is not installed: scripts/install-deps.sh makes it";
    // One site for every locale's crawl, so that the files name the same addresses.
    test::CrawlFixtureSite site;
    test::localesites::buildSite(site);
    test::CrawlFixtureSite rival;
    test::localesites::buildRival(rival);
    test::TempDir work;
    std::vector<Locale> all{classicLocale};
    all.insert(all.end(), otherLocales.begin(), otherLocales.end());
    // The locales crawl at once: each page's delay, not the order of the crawls, sets its time.
    std::vector<std::unique_ptr<QProcess>> children;
    for (const auto& locale : all)
        children.push_back(startChild(locale.name,
                                      {{siteVariable, site.url("/")},
                                       {rivalVariable, rival.url("/")},
                                       {outVariable, (work.path() / locale.name).string()}},
                                      work.path() / (std::string(locale.name) + ".log")));
    for (std::size_t index = 0; index < all.size(); ++index) {
        const char* name = all[index].name;
        ASSERT_TRUE(children[index]->waitForFinished(240'000)) << name;
        EXPECT_EQ(children[index]->exitStatus(), QProcess::NormalExit) << name;
        EXPECT_EQ(children[index]->exitCode(), 0) << name << "\n"
                                                  << test::readFile(work.path() / (std::string(name) + ".log"));
    }

    const auto classic = work.path() / classicLocale.name;
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(classic))
        files.push_back(entry.path().filename().string());
    ASSERT_EQ(files.size(), 18u);
    for (const auto& locale : all) {
        SCOPED_TRACE(locale.name);
        const auto folder = work.path() / locale.name;
        EXPECT_EQ(test::readFile(folder / "window.txt"),
                  std::string(locale.name).substr(0, 5) + " " + locale.decimal + " C\n");
        for (const auto& name : files) {
            if (name == "window.txt") continue;
            SCOPED_TRACE(name);
            if (!name.ends_with(".pdf")) {
                const auto expected = withoutCrawlTimes(name, test::readFile(classic / name));
                const auto written = withoutCrawlTimes(name, test::readFile(folder / name));
                EXPECT_FALSE(written.empty());
                EXPECT_TRUE(written == expected) << firstDifference(expected, written);
                continue;
            }
            const auto check = test::run("qpdf --check " + test::quoted(folder / name) + "; echo \"exit $?\"");
            EXPECT_NE(check.find("No syntax or stream encoding errors found"), std::string::npos) << check;
            EXPECT_EQ(check.find("WARNING"), std::string::npos) << check;
            EXPECT_NE(check.find("exit 0"), std::string::npos) << check;
            // Only the numbers' separators differ: every word, every date and every number reads
            // the same, the crawl's own times aside.
            const auto expectedText = withoutCrawlTimes(name, classicReading(pdfText(classic / name), classicLocale));
            const auto readText = withoutCrawlTimes(name, classicReading(pdfText(folder / name), locale));
            const auto expected = numbers(expectedText, classicLocale);
            const auto read = numbers(readText, classicLocale);
            EXPECT_GT(expected.size(), 100u);
            EXPECT_TRUE(read == expected) << firstDifference(expected, read);
            EXPECT_TRUE(readText == expectedText) << firstDifference(expectedText, readText);
        }
    }
    // The crawls stored their texts in the plain form whatever their locale: the slow page's
    // finding and the size of the llms.txt read with a full stop in the files of every locale.
    const auto issues = test::readFile(classic / "issues.csv");
    EXPECT_TRUE(std::regex_search(issues, std::regex(R"(,"?2\.\d\d seconds)"))) << issues;
    EXPECT_NE(pdfText(work.path() / "fr_FR.UTF-8" / "report.pdf").find("1,3 MB"), std::string::npos);
    // Each file holds what the sites give it to write: the fix list what robots.txt says and the
    // server settings of its fixes, the insights a suggestion and the links, the comparison its
    // gaps and the redirect check a verdict for every pair.
    const auto fixes = test::readFile(classic / "fixes.md");
    for (const std::string said :
         {"line 6: Crawl-delay \u201C1s\u201D is not a number of seconds", "| AI crawlers restricted | 1 |", "gzip on;",
          "No Content-Encoding \u00B7 1984 bytes"})
        EXPECT_NE(fixes.find(said), std::string::npos) << said << "\n" << fixes;
    EXPECT_NE(test::readFile(classic / "link-suggestions.csv").find("\"" + site.url("/limits") + "\",\"Rate limits\""),
              std::string::npos);
    EXPECT_NE(test::readFile(classic / "links.csv").find("\"Links to\",\"" + site.url("/slow") + "\""),
              std::string::npos);
    const auto gaps = test::readFile(classic / "content-gaps.csv");
    EXPECT_NE(gaps.find("\"Question\",\"How often should roses be watered?\""), std::string::npos) << gaps;
    const auto redirects = test::readFile(classic / "redirect-check.csv");
    for (const std::string verdict :
         {"Lands on the new URL", "Lands on the new URL after a chain",
          "Lands on the new URL with a temporary redirect", "New URL returns an error", "Doesn\u2019t redirect"})
        EXPECT_NE(redirects.find(",\"" + verdict + "\","), std::string::npos) << verdict << "\n" << redirects;
}

} // namespace
} // namespace talvix
