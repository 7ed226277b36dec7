// The files a program reads hold the same bytes whatever locale the application runs under, and
// the report reads the same words, dates and numbers, its numbers in each locale's own separators. Qt takes the locale
// from the environment when the application starts, so each locale is a child run of this very
// test with LC_ALL set: one crawls a small loopback site under French (the texts a crawl stores
// are written then), and one per locale opens a copy of that crawl and writes every file.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLocale>
#include <QProcess>

#include <clocale>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "Report/PdfReadBack.h"
#include "Support/CrawlFixtureSite.h"
#include "Support/ProcessNumbers.h"
#include "Support/TempDir.h"
#include "TalvixApp/Model/GroupingLocale.h"
#include "TalvixApp/Report/ReportRender.h"
#include "TalvixApp/Screens/Export/ExportJobs.h"
#include "TalvixApp/Screens/Export/ReportJob.h"
#include "TalvixApp/Screens/Support/WindowTesting.h"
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

// What a child run does, and where: set only in the children.
constexpr const char* crawlVariable = "TALVIX_LOCALE_FILES_CRAWL";
constexpr const char* fromVariable = "TALVIX_LOCALE_FILES_FROM";
constexpr const char* outVariable = "TALVIX_LOCALE_FILES_OUT";

struct Locale {
    const char* name;
    // How the report's text reads the window's separators back.
    const char* group;
    const char* decimal;
};
const Locale classicLocale{"C", ",", "."};
// French groups with a narrow no-break space, which the PDF's text gives back as a space.
const std::vector<Locale> otherLocales{{"fr_FR.UTF-8", " ", ","}, {"de_DE.UTF-8", ".", ","}};

// A site with something of each kind to write: a slow page (its finding stores seconds with
// decimals), an llms.txt of over a megabyte (its status stores a size with decimals), a missing
// page, a redirect, an outbound link and a sitemap.
void buildSite(test::CrawlFixtureSite& site)
{
    site.robots("User-agent: *\nAllow: /\nSitemap: " + site.url("/sitemap.xml") + "\n");
    site.html("/", test::CrawlFixtureSite::page("Home of the fixture", {"/a", "/b", "/slow", "/gone", "/moved"},
                                                "<a href=\"https://example.org/elsewhere\">elsewhere</a>"));
    for (const std::string path : {"/a", "/b"})
        site.html(path, test::CrawlFixtureSite::page("Page " + path, {"/"}));
    site.answer("/slow", {200,
                          test::CrawlFixtureSite::page("A slow page", {"/"}),
                          "text/html; charset=utf-8",
                          {},
                          std::chrono::milliseconds(2100)});
    site.html("/gone", "missing", 404);
    site.redirect("/moved", "/a");
    site.sitemap("/sitemap.xml", {"/", "/a", "/b"});
    site.text("/llms.txt", "# Fixture\n" + std::string(1'250'000, 'x') + "\n", "text/plain");
    site.start();
}

class LocaleFilesTest : public test::WindowTest {
protected:
    void SetUp() override
    {
        // A writing run starts on a copy of the crawl's folders.
        if (const auto from = qEnvironmentVariable(fromVariable); !from.isEmpty())
            fs::copy(from.toStdString(), folder_.path(),
                     fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        test::WindowTest::SetUp();
        // The window takes the environment's locale, as the application does (screen tests read English).
        QLocale::setDefault(QLocale::system());
    }

    CrawlStore& store() { return *model_->store(); }

    void crawlInto(const fs::path& folder)
    {
        // The crawl's texts are stored under the environment's numbers too.
        const test::ProcessNumbers environment("");
        ASSERT_TRUE(environment.set());
        test::CrawlFixtureSite site;
        buildSite(site);
        model_->setUrlInput(site.url("/"));
        model_->start();
        ASSERT_TRUE(test::waitUntil(
            [&] {
                return model_->session() && model_->session()->state == CrawlState::completed &&
                       model_->report().has_value();
            },
            120s));
        ASSERT_TRUE(test::waitUntil([&] { return model_->pendingWork() == 0; }, 30s));
        model_.reset();
        fs::copy(folder_.path(), folder, fs::copy_options::recursive);
    }

    // Writes every file the application writes of the crawl into `out`.
    void writeFiles(const fs::path& out)
    {
        ASSERT_TRUE(test::waitUntil([&] { return !model_->sessions().empty(); }, 30s));
        model_->open(model_->sessions().front());
        ASSERT_TRUE(test::waitUntil(
            [&] {
                return model_->session() && model_->report() && model_->pendingWork() == 0 &&
                       model_->scene().graph().count() > 0;
            },
            60s));
        const std::string session = model_->session()->id;
        fs::create_directories(out);
        {
            // How the window writes numbers, for the parent to check that the run was French or
            // German, and the C library's numbers, which every program of ours puts back to "C".
            std::ofstream window(out / "window.txt");
            window << QLocale().name().toStdString() << " " << QLocale().decimalPoint().toStdString() << " "
                   << std::setlocale(LC_NUMERIC, nullptr) << "\n";
        }
        // The files are written with the C library's numbers as the environment would have them: the
        // formatters, not that switch, keep them the same in every locale.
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
            choices.rows = ExportOptions::Rows::all;
            const ExportSource source{model_->store(), session, model_->report()->health(), 0};
            auto job = exportJob(choices, source, out / name, groupingLocale());
            ASSERT_TRUE(job) << name;
            model_->runExport(job->title, (out / name).string(), std::move(job->work));
            ASSERT_TRUE(
                test::waitUntil([&] { return model_->exportActivity() && model_->exportActivity()->saved; }, 60s))
                << name << ": " << model_->error().value_or("");
            model_->dismissExport();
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
    }
};

// The addresses and the versions of the user agent in a report's text, whose dots are no decimal
// point.
const std::regex& notNumbers()
{
    static const std::regex pattern(R"(\d+(\.\d+){2,}(:\d+)?|[A-Za-z]+/\d+(\.\d+)*)");
    return pattern;
}

// A number as `locale` writes it in a report's text.
std::regex numberIn(const Locale& locale)
{
    const auto escaped = [](const std::string& separator) {
        return std::regex_replace(separator, std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)");
    };
    return std::regex(R"((?:\d{1,3}(?:)" + escaped(locale.group) + R"(\d{3}(?!\d))+|\d+)(?:)" +
                      escaped(locale.decimal) + R"(\d+)?)");
}

// A number of `locale` read back to the classic form.
std::string classicNumber(const std::string& written, const Locale& locale)
{
    std::string plain;
    for (std::size_t at = 0; at < written.size();) {
        if (written.compare(at, std::strlen(locale.group), locale.group) == 0) {
            at += std::strlen(locale.group);
        } else if (written.compare(at, std::strlen(locale.decimal), locale.decimal) == 0) {
            plain += '.';
            at += std::strlen(locale.decimal);
        } else {
            plain += written[at++];
        }
    }
    return plain;
}

// The numbers of a report's text as `locale` writes them, each read back to the classic form; the
// addresses and versions left out.
std::vector<std::string> numbers(std::string text, const Locale& locale)
{
    text = std::regex_replace(text, notNumbers(), " ");
    const std::regex number = numberIn(locale);
    std::vector<std::string> found;
    for (auto match = std::sregex_iterator(text.begin(), text.end(), number); match != std::sregex_iterator();
         ++match)
        found.push_back(classicNumber(match->str(), locale));
    return found;
}

// A report's text with its numbers read back to the classic form and its white space as single
// spaces (a line may break elsewhere where a number is wider): what must read the same in every
// locale, words and dates included.
std::string classicReading(const std::string& text, const Locale& locale)
{
    const std::regex number = numberIn(locale);
    const auto rewritten = [&](const std::string& piece) {
        std::string out;
        auto last = piece.cbegin();
        for (auto match = std::sregex_iterator(piece.begin(), piece.end(), number); match != std::sregex_iterator();
             ++match) {
            out.append(last, piece.cbegin() + match->position());
            out += classicNumber(match->str(), locale);
            last = piece.cbegin() + match->position() + match->length();
        }
        return out.append(last, piece.cend());
    };
    std::string read;
    auto last = text.cbegin();
    for (auto kept = std::sregex_iterator(text.begin(), text.end(), notNumbers()); kept != std::sregex_iterator();
         ++kept) {
        read += rewritten(std::string(last, text.cbegin() + kept->position())) + kept->str();
        last = text.cbegin() + kept->position() + kept->length();
    }
    read += rewritten(std::string(last, text.cend()));
    return std::regex_replace(read, std::regex(R"(\s+)"), " ");
}

// The first line where two texts part, for the message.
std::string firstDifference(const std::string& expected, const std::string& actual)
{
    std::size_t at = 0;
    while (at < expected.size() && at < actual.size() && expected[at] == actual[at])
        ++at;
    // From the start of the line, or a little before the difference in a text of one long line.
    const auto line = expected.rfind('\n', at);
    const auto from = line != std::string::npos && at - line < 120 ? line + 1 : (at > 60 ? at - 60 : 0);
    return "C:      " + expected.substr(from, 160) + "\nlocale: " + actual.substr(from, 160);
}

// Where two lists of numbers part, with the numbers around it, for the message.
std::string firstDifference(const std::vector<std::string>& expected, const std::vector<std::string>& actual)
{
    std::size_t at = 0;
    while (at < expected.size() && at < actual.size() && expected[at] == actual[at])
        ++at;
    const auto around = [at](const std::vector<std::string>& numbers) {
        std::string shown;
        for (auto k = at < 3 ? 0 : at - 3; k < numbers.size() && k < at + 4; ++k)
            shown += (k == at ? " [" : " ") + numbers[k] + (k == at ? "]" : "");
        return shown;
    };
    return "number " + std::to_string(at) + " of " + std::to_string(expected.size()) + "\nC:     " + around(expected) +
           "\nlocale:" + around(actual);
}

// Runs this test again as a child under `locale`, with `variables` set.
void runChild(const char* locale, const std::vector<std::pair<const char*, std::string>>& variables)
{
    QProcess child;
    auto environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QString::fromLatin1(locale));
    for (const auto& [name, value] : variables)
        environment.insert(QString::fromLatin1(name), QString::fromStdString(value));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=LocaleFilesTest.FilesReadTheSameInEveryLocale")});
    ASSERT_TRUE(child.waitForFinished(240'000)) << locale;
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << locale;
    EXPECT_EQ(child.exitCode(), 0) << locale << "\n" << child.readAll().toStdString();
}

TEST_F(LocaleFilesTest, FilesReadTheSameInEveryLocale)
{
    if (!qEnvironmentVariableIsEmpty(crawlVariable))
        return crawlInto(qEnvironmentVariable(crawlVariable).toStdString());
    if (!qEnvironmentVariableIsEmpty(outVariable)) return writeFiles(qEnvironmentVariable(outVariable).toStdString());

    for (const auto& locale : otherLocales)
        ASSERT_TRUE(test::ProcessNumbers(locale.name).set())
            << locale.name << " is not installed: scripts/install-deps.sh makes it";
    test::TempDir work;
    const auto crawl = work.path() / "crawl";
    runChild(otherLocales.front().name, {{crawlVariable, crawl.string()}});
    ASSERT_TRUE(fs::exists(crawl));
    std::vector<Locale> all{classicLocale};
    all.insert(all.end(), otherLocales.begin(), otherLocales.end());
    for (const auto& locale : all)
        runChild(locale.name, {{fromVariable, crawl.string()}, {outVariable, (work.path() / locale.name).string()}});

    const auto classic = work.path() / classicLocale.name;
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(classic))
        files.push_back(entry.path().filename().string());
    ASSERT_EQ(files.size(), 14u);
    for (const auto& locale : all) {
        SCOPED_TRACE(locale.name);
        const auto folder = work.path() / locale.name;
        EXPECT_EQ(test::readFile(folder / "window.txt"),
                  std::string(locale.name).substr(0, 5) + " " + locale.decimal + " C\n");
        for (const auto& name : files) {
            if (name == "window.txt") continue;
            SCOPED_TRACE(name);
            if (!name.ends_with(".pdf")) {
                const auto expected = test::readFile(classic / name);
                const auto written = test::readFile(folder / name);
                EXPECT_FALSE(written.empty());
                EXPECT_TRUE(written == expected) << firstDifference(expected, written);
                continue;
            }
            const auto check = test::run("qpdf --check " + test::quoted(folder / name) + "; echo \"exit $?\"");
            EXPECT_NE(check.find("No syntax or stream encoding errors found"), std::string::npos) << check;
            EXPECT_EQ(check.find("WARNING"), std::string::npos) << check;
            EXPECT_NE(check.find("exit 0"), std::string::npos) << check;
            const auto text = [](const fs::path& file) { return test::run("pdftotext " + test::quoted(file) + " -"); };
            const auto expected = numbers(text(classic / name), classicLocale);
            const auto read = numbers(text(folder / name), locale);
            EXPECT_GT(expected.size(), 100u);
            EXPECT_TRUE(read == expected) << firstDifference(expected, read);
            // Only the numbers' separators differ: every word and every date reads the same.
            const auto expectedText = classicReading(text(classic / name), classicLocale);
            const auto readText = classicReading(text(folder / name), locale);
            EXPECT_TRUE(readText == expectedText) << firstDifference(expectedText, readText);
        }
    }
    // The crawl stored its texts in the plain form while running under French: the slow page's
    // finding and the size of the llms.txt read with a full stop in the files of every locale.
    const auto issues = test::readFile(classic / "issues.csv");
    EXPECT_TRUE(std::regex_search(issues, std::regex(R"(,"?2\.\d\d seconds)"))) << issues;
    EXPECT_NE(test::run("pdftotext " + test::quoted(work.path() / "fr_FR.UTF-8" / "report.pdf") + " -").find("1,3 MB"),
              std::string::npos);
}

} // namespace
} // namespace talvix
