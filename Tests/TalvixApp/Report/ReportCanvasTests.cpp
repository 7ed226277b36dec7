#include <gtest/gtest.h>

#include <sys/stat.h>

#include <array>
#include <atomic>
#include <map>
#include <regex>
#include <sstream>
#include <thread>

#include <QBuffer>
#include <QLocale>
#include <QPainter>
#include <nlohmann/json.hpp>

#include "PdfReadBack.h"
#include <qpdf/QPDFOutlineDocumentHelper.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

#include "Support/EnglishLocale.h"
#include "Support/TempDir.h"
#include "TalvixApp/Report/PrintKit.h"
#include "TalvixApp/Report/ReportCanvas.h"
#include "TalvixApp/Report/ReportRender.h"
#include "TalvixApp/Studio/Fonts.h"
#include "TalvixCore/Foundation/Support/Cancellation.h"
#include "TalvixCore/Foundation/Support/TalvixError.h"
#include "TalvixCore/Insights/SiteReports/FixGuide.h"
#include "TalvixCore/Screens/Report/ReportText.h"

namespace talvix {
namespace {

using Row = ReportList::Row;

using test::annotations;
using test::quoted;
using test::run;

ReportContent fixture()
{
    Studio::registerFonts();
    ReportContent c;
    c.seed = "https://site.test/";
    c.host = "site.test";
    c.numbers = test::englishLocale();
    c.started = Date::fromUnixSeconds(1798200000);
    c.elapsed = 75;
    c.settings = CrawlSettings{};
    c.report.htmlPages = 40;
    c.report.cleanPages = 30;
    c.report.warningPages = 6;
    c.report.criticalPages = 4;
    c.report.issues = 12;
    c.report.critical = 4;
    c.report.ratios = {{"Titles", 38, 40, "Pages with a title of their own."},
                       {"Descriptions", 0, 0, "Pages with a meta description."}};
    c.groups = {{"Broken internal link", "critical", "Links", 4},
                {"Missing description", "warning", "Content", 2},
                {"Image without dimensions", "info", "Images", 9}};
    ReportList links;
    links.title = "Where they are";
    links.rows = {Row{Row::Kind::heading, "/gone", "https://site.test/gone", "2 pages link here", 404, true},
                  Row{Row::Kind::item, "/a", "https://site.test/a", "“Read more”", std::nullopt, true},
                  Row{Row::Kind::item, "/b", "javascript:alert(1)", "“x”", std::nullopt, true}};
    c.lists["Broken internal link"] = links;
    ReportList pages;
    pages.title = "All 2 pages";
    pages.rows = {Row{Row::Kind::item, "/long", "https://site.test/" + std::string(8000, 'p'), "", std::nullopt, true},
                  Row{Row::Kind::item, "/c", "https://site.test/c", "", std::nullopt, true}};
    pages.rows[0].text = "/" + std::string(599, 'p') + "…";
    c.lists["Missing description"] = pages;
    SiteGraph tree("https://site.test/");
    tree.add("https://site.test/", std::nullopt, false);
    for (int k = 0; k < 30; ++k)
        tree.add("https://site.test/s" + std::to_string(k % 3) + "/" + std::to_string(k), std::string_view("https://site.test/"), false);
    c.graph = std::make_shared<const SiteGraph>(std::move(tree));
    c.critical = {"https://site.test/s0/3", "https://site.test/s1/7"};

    // Enough of the site for every page about it to draw something.
    PageRecord home;
    home.url = "https://site.test/";
    home.title = "Site Test — Hand-made furniture from a small workshop";
    home.description = "Tables, chairs and shelves made to order in oak and walnut, delivered across the country.";
    c.home = home;
    c.report.ok = 36;
    c.report.notOK = 4;
    c.report.potentiallyIndexable = 30;
    c.report.canonicalised = 3;
    c.report.noindex = 3;
    c.report.blocked = 2;
    c.report.notFetched = 5;
    c.report.socialPages = 20;
    c.report.statusCodes = {{"200", 36}, {"301", 3}, {"404", 2}, {"503", 1}};
    c.report.depths = {{"0", 1}, {"1", 12}, {"2", 18}, {"3", 6}, {"4", 2}, {"5", 1}};
    c.report.responseBuckets = {{"<100", 8}, {"100–300", 20}, {"300–1,000", 9}, {"1,000+", 3}};
    c.report.fileKinds = {{"Images", 120}, {"Scripts", 14}, {"Stylesheets", 4}, {"Fonts", 3}};
    c.report.bytes = 18'400'000;
    c.report.medianWeight = 1'200'000;
    c.report.medianRequests = 24;
    c.report.compressedPages = 34;
    c.report.medianTextRatio = 0.18;
    c.report.questionPages = 6;
    c.report.answeredPages = 4;
    c.report.ratios.push_back({"Within three clicks", 37, 40, "Pages reachable within three clicks."});
    SiteChecks site;
    site.ai = {{"ExampleBot", "Example Labs", "model training", "allowed"},
               {"AnswerCrawler", "Answer Co", "live answers", "blocked"},
               {"SearchAssist", "Search Assist Inc", "answer engine index and citations for results", "partly blocked"}};
    site.llmsTxt = "HTTP 404";
    c.site = site;
    AuthorityFlow flow;
    flow.pages = 31;
    flow.sections = {{AuthorityFlow::startSection, 1, 0.34, 0.03, 0.0, 0.3, 0.04, "https://site.test/"},
                     {"/s0", 10, 0.3, 0.32, 0.2, 0.05, 0.1, "https://site.test/s0/0"},
                     {"/s1", 10, 0.22, 0.32, 0.12, 0.04, 0.06, "https://site.test/s1/1"},
                     {"/s2", 10, 0.14, 0.32, 0.08, 0.02, 0.04, "https://site.test/s2/2"}};
    flow.flows = {{AuthorityFlow::startSection, "/s0", 0.14, 10},
                  {AuthorityFlow::startSection, "/s1", 0.1, 10},
                  {AuthorityFlow::startSection, "/s2", 0.06, 10},
                  {"/s0", "/s1", 0.03, 4}};
    flow.findings = {"The start page passes most of its authority to /s0.", "/s2 holds less than its share of pages."};
    c.authority = flow;
    return c;
}

// A screenshot stand-in: a page-like picture of the given size.
QImage shot(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(250, 248, 244));
    QPainter painter(&image);
    painter.fillRect(QRect(0, 0, width, height / 9), QColor(40, 52, 66));
    painter.fillRect(QRect(width / 12, height / 4, width / 2, height / 14), QColor(40, 52, 66));
    for (int k = 0; k < 4; ++k)
        painter.fillRect(QRect(width / 12, height / 4 + height / 10 + k * height / 24, width * 5 / 6, height / 60), QColor(190, 190, 184));
    painter.fillRect(QRect(width / 12, height * 2 / 3, width * 5 / 6, height / 4), QColor(196, 150, 96));
    return image;
}

QImage favicon()
{
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(QColor(196, 150, 96));
    return image;
}

class ReportCanvasTest : public ::testing::Test {
protected:
    void SetUp() override { shots = {shot(1440, 900), shot(390, 844), favicon(), shot(1200, 630)}; }
    test::TempDir dir;
    ReportShots shots;
};

TEST_F(ReportCanvasTest, WritesANavigableCheckedPdf)
{
    const auto file = dir.file("report.pdf");
    auto content = fixture();
    PrintMeasure measure;
    ReportPlan plan(content, measure);
    measure.attach(plan, shots);
    plan.runAll();
    const auto pages = plan.finish();
    EXPECT_EQ(renderReport(content, shots, file), pages.size());

    EXPECT_NE(run("qpdf --check " + quoted(file)).find("No syntax or stream encoding errors"), std::string::npos);
    const auto info = run("pdfinfo " + quoted(file));
    EXPECT_NE(info.find("Title:           Technical SEO audit · site.test"), std::string::npos) << info;
    EXPECT_NE(info.find("Pages:           " + std::to_string(pages.size())), std::string::npos) << info;
    EXPECT_NE(info.find("595 x 842 pts"), std::string::npos) << info;
    const auto cover = run("pdftotext -f 1 -l 1 " + quoted(file) + " -");
    EXPECT_NE(cover.find("site.test"), std::string::npos);
    EXPECT_NE(cover.find("Technical SEO audit"), std::string::npos);
    const auto fonts = test::fonts(file);
    EXPECT_GT(fonts.listed, 0);
    EXPECT_EQ(fonts.notEmbedded, std::vector<std::string>{});
    EXPECT_NE(fonts.table.find("Inter"), std::string::npos) << fonts.table;
    EXPECT_NE(fonts.table.find("JetBrains"), std::string::npos) << fonts.table;

    QPDF pdf;
    pdf.setAttemptRecovery(false);
    pdf.processFile(file.string().c_str());
    auto documentPages = QPDFPageDocumentHelper(pdf).getAllPages();
    ASSERT_EQ(documentPages.size(), pages.size());

    // A destination atop every anchored page.
    std::map<std::string, QPDFObjectHandle> dests;
    auto names = pdf.getRoot().getKey("/Names").getKey("/Dests").getKey("/Names").getArrayAsVector();
    for (std::size_t k = 0; k + 1 < names.size(); k += 2) dests[names[k].getStringValue()] = names[k + 1];
    std::size_t anchored = 0;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (!pages[i].anchor) continue;
        ++anchored;
        ASSERT_TRUE(dests.contains(*pages[i].anchor)) << *pages[i].anchor;
        auto dest = dests[*pages[i].anchor].getArrayAsVector();
        EXPECT_EQ(dest[0].getObjGen(), documentPages[i].getObjectHandle().getObjGen());
        EXPECT_EQ(dest[1].getName(), "/XYZ");
        EXPECT_EQ(dest[3].getNumericValue(), 842);
    }
    EXPECT_EQ(dests.size(), anchored);

    // The summary's contents jump exactly over their entries.
    const auto summary = annotations(documentPages[1]);
    ASSERT_EQ(summary.size(), plan.contents().size());
    for (std::size_t j = 0; j < summary.size(); ++j) {
        const auto expected = ReportCanvas::annotationRect(ReportPlan::contentsFrame(j, summary.size()));
        EXPECT_NEAR(summary[j].rect[0], expected.left, 1e-3);
        EXPECT_NEAR(summary[j].rect[1], expected.bottom, 1e-3);
        EXPECT_NEAR(summary[j].rect[2], expected.right, 1e-3);
        EXPECT_NEAR(summary[j].rect[3], expected.top, 1e-3);
        EXPECT_EQ(summary[j].dest, plan.contents()[j].anchor);
    }

    // Address rows link up to their note column; no javascript: link anywhere.
    const auto problem = plan.numbers().at("issue-Broken internal link") - 1;
    const auto links = annotations(documentPages[static_cast<std::size_t>(problem)]);
    const auto& rows = pages[static_cast<std::size_t>(problem)].rows;
    ASSERT_EQ(links.size(), 2u);
    EXPECT_EQ(links[0].uri, "https://site.test/gone");
    EXPECT_EQ(links[1].uri, "https://site.test/a");
    EXPECT_NEAR(links[1].rect[2], *rows[1].noteX * 595 / 794, 1e-3);
    for (const auto& page : documentPages)
        for (const auto& a : annotations(page)) EXPECT_EQ(a.uri.find("javascript"), std::string::npos);

    // An 8,000-character address stays within its page and links whole.
    const auto second = static_cast<std::size_t>(plan.numbers().at("issue-Missing description") - 1);
    for (const auto& placed : pages[second].rows) EXPECT_LE(placed.frame.maxY(), 1052);
    EXPECT_EQ(annotations(documentPages[second])[0].uri, "https://site.test/" + std::string(8000, 'p'));

    // Bookmarks carry the plan's titles, problems under the entry that gathers them.
    std::vector<std::string> titles;
    for (auto& top : QPDFOutlineDocumentHelper(pdf).getTopLevelOutlines()) {
        titles.push_back(top.getTitle());
        for (auto& kid : top.getKids()) titles.push_back("  " + kid.getTitle());
    }
    std::vector<std::string> expected;
    for (const auto& page : pages) {
        if (page.outlineGroup) expected.push_back(page.outlineGroup->title);
        if (page.outline) expected.push_back((page.outline->level ? "  " : "") + page.outline->title);
    }
    EXPECT_EQ(titles, expected);

    // Digits set one by one in equal cells still read back as whole numbers.
    const auto weight = plan.numbers().at("weight");
    const auto weightText = run("pdftotext -f " + std::to_string(weight) + " -l " + std::to_string(weight) + " " + quoted(file) + " -");
    for (const char* figure : {"18.4 MB", "94%", "34 of 36 pages", "120", "7.8 s", "432 ms"})
        EXPECT_NE(weightText.find(figure), std::string::npos) << figure << "\n" << weightText;

    // Every drawn glyph stands for its character, so copied text keeps all of them: the slashes
    // of addresses, brackets beside capitals, colons between figures.
    EXPECT_EQ(test::glyphsWithoutText(file), std::vector<std::string>{});
    const auto copied = run("pdftotext -layout " + quoted(file) + " -");
    for (const char* text :
         {"at https://site.test/, and ran for 1:15.", "Kelmar/1.0 (local technical SEO audit)", "404     /gone"})
        EXPECT_NE(copied.find(text), std::string::npos) << text;
    EXPECT_TRUE(std::regex_search(copied, std::regex("https://site\\.test/ +11:04")))
        << "the message card's address and time";

    // Every page as a picture, for a person to look at.
    const auto shots = std::filesystem::path(TALVIX_TEST_OUTPUT_DIR) / "report";
    std::filesystem::create_directories(shots);
    run("pdftoppm -r 60 -png " + quoted(file) + " " + quoted(shots / "page"));
}

// The lines of `text`, each without the blanks around it.
std::vector<std::string> trimmedLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        const auto end = std::min(text.find('\n', start), text.size());
        const auto line = text.substr(start, end - start);
        const auto first = line.find_first_not_of(" \f");
        lines.push_back(first == std::string::npos ? "" : line.substr(first, line.find_last_not_of(" \f") + 1 - first));
        start = end + 1;
    }
    return lines;
}

// Whether the lines from `at` on spell `wanted` as one line wrapped: each continues where the one
// before it ended, the blank at a break left out.
bool spellsWrapped(const std::vector<std::string>& lines, std::size_t at, const std::string& wanted)
{
    std::size_t done = 0;
    for (std::size_t k = at; k < lines.size(); ++k) {
        if (k > at && done < wanted.size() && wanted[done] == ' ') ++done;
        if (lines[k].empty() || wanted.compare(done, lines[k].size(), lines[k]) != 0) return false;
        done += lines[k].size();
        if (done == wanted.size()) return true;
    }
    return false;
}

TEST_F(ReportCanvasTest, FixExamplesKeepTheirLinesIndentationAndEveryCharacter)
{
    const auto file = dir.file("examples.pdf");
    auto content = fixture();
    // Three guides' examples: several lines, indented lines, and one line wider than the box.
    const std::vector<std::string> types{"HTML not compressed", "No sitemap discovered", "Missing meta description"};
    content.groups.clear();
    for (const auto& type : types)
        content.groups.push_back({type, "warning", "Performance", 3});
    renderReport(content, shots, file);

    const auto text = run("pdftotext -layout " + quoted(file) + " -");
    const auto printed = trimmedLines(text);
    bool wrapped = false;
    for (const auto& type : types) {
        SCOPED_TRACE(type);
        const auto* guide = FixGuide::forIssue(type);
        ASSERT_TRUE(guide && guide->example);
        for (const auto& line : trimmedLines(*guide->example)) {
            const auto whole = std::find(printed.begin(), printed.end(), line);
            if (whole != printed.end()) continue;
            // Only a line too wide for the box may take more than one line, and then loses nothing.
            bool found = false;
            for (std::size_t k = 0; k < printed.size() && !found; ++k)
                found = spellsWrapped(printed, k, line);
            EXPECT_TRUE(found && PrintKit::lineWidth(QString::fromStdString(line), PrintKit::monoFace(12.5)) > 666 - 40)
                << line;
            wrapped = wrapped || found;
        }
    }
    EXPECT_TRUE(wrapped) << "the description example is wider than its box";
    // The sitemap example's indented lines stand further right than the line above them.
    std::istringstream lines(text);
    std::size_t urlset = std::string::npos, url = std::string::npos;
    for (std::string line; std::getline(lines, line);) {
        if (line.find("<urlset") != std::string::npos) urlset = line.find("<urlset");
        if (line.find("<url><loc>") != std::string::npos) url = line.find("<url><loc>");
    }
    ASSERT_NE(urlset, std::string::npos);
    ASSERT_NE(url, std::string::npos);
    EXPECT_GT(url, urlset);
}

// The lines of `text` that hold `part`, each without the blanks around it.
std::vector<std::string> linesWith(const std::string& text, const std::string& part)
{
    std::vector<std::string> found;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        if (line.find(part) != std::string::npos) found.push_back(line);
    return found;
}

// A branded cover holds four facts: each keeps its line while the row can hold them all, the
// date always does, and only a name too long for any share of the row wraps, at a space.
TEST_F(ReportCanvasTest, TheCoversFactsStayOnOneLineWhileTheRowHoldsThem)
{
    const std::string longName = "The Highmoor Outfitters and Mountain Equipment Company of Kirkby Stephen Ltd";
    const struct {
        std::string client;
        std::int64_t pages;
        // The facts that must read whole on the row's first line.
        std::vector<std::string> whole;
    } cases[] = {
        {"Agence Caf\u00E9 & Co", 40, {"Agence Caf\u00E9 & Co", "Tarnside Cycles", "29 December 2026", "40 pages"}},
        // The tour's white-label report.
        {"Highmoor Outfitters Ltd",
         239,
         {"Highmoor Outfitters Ltd", "Tarnside Cycles", "29 December 2026", "239 pages"}},
        {longName, 239, {"Tarnside Cycles", "29 December 2026", "239 pages"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.client);
        const auto file = dir.file("cover.pdf");
        auto content = fixture();
        content.dates = {"en_GB", "UTC"};
        content.started = Date::fromUnixSeconds(1798545600); // 29 December 2026, noon
        content.report.htmlPages = c.pages;
        content.project = ProjectInfo(ProjectInfo::key(content.seed));
        content.project->clientName = c.client;
        content.whiteLabel = true;
        content.branding.name = "Tarnside Cycles";
        renderReport(content, shots, file);

        const auto cover = run("pdftotext -layout -f 1 -l 1 " + quoted(file) + " -");
        ASSERT_EQ(linesWith(cover, "Prepared by").size(), 1u) << cover;
        const auto facts = linesWith(cover, "29 December 2026");
        ASSERT_EQ(facts.size(), 1u) << cover;
        for (const auto& fact : c.whole)
            EXPECT_NE(facts[0].find(fact), std::string::npos) << fact << "\n" << cover;
    }
    // The name too long for the row wraps between its words, none of them broken.
    const auto cover = run("pdftotext -layout -f 1 -l 1 " + quoted(dir.file("cover.pdf")) + " -");
    EXPECT_EQ(cover.find(longName), std::string::npos) << cover;
    std::istringstream words(longName);
    for (std::string word; words >> word;)
        EXPECT_NE(cover.find(word), std::string::npos) << word << "\n" << cover;
}

// Long names read whole: on the cover a line breaks at a blank or after a hyphen, never before
// one, a word too wide for its column is set smaller instead of split, and the footer cuts the
// agency's name at its end, keeping "Prepared by", the host and the page numbers.
TEST_F(ReportCanvasTest, LongNamesBreakBetweenWordsAndAreCutAtTheirEnd)
{
    // A word that fills the cover's mark to a hair while its hyphen does not.
    const QFont markFont = PrintKit::face(22, QFont::DemiBold);
    const auto wide = [&](const std::string& text) { return PrintKit::lineWidth(QString::fromStdString(text), markFont); };
    std::string filling;
    while (wide(filling + "W-") <= 666)
        filling += "W";
    while (wide(filling + "i-") <= 666)
        filling += "i";
    filling += "i";
    ASSERT_LE(wide(filling), 666);
    ASSERT_GT(wide(filling + "-"), 666);

    const struct {
        std::string client;
        std::string agency;
        bool logo;
        std::string host;
        bool clientLogo = false;
    } cases[] = {
        {"", filling + "-Partner", false, "site.test"},
        // Two names of one long word each share the facts row with the date and the count.
        {"Hochleistungsdrehteilefertigungsgesellschaft", "Suchmaschinenoptimierung", false, "site.test"},
        {"Hochleistungsdrehteilefertigungsgesellschaft", "Suchmaschinenoptimierung", true, "site.test", true},
        // With its logo in the corner, the agency is named only among the facts.
        {"Präzisionswerkzeug-und Maschinenbau GmbH & Co. KG Süddeutschland",
         "Nordwestdeutsche Agentur für Suchmaschinenoptimierung, Webanalyse und digitale Sichtbarkeit", true,
         "werkzeugmaschinen-und-praezisionsteile-sueddeutschland.example"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.agency);
        const auto file = dir.file("names.pdf");
        auto content = fixture();
        content.dates = {"en_GB", "UTC"};
        // The longest date leaves the names the least room.
        content.started = Date::fromUnixSeconds(1790683200); // 29 September 2026
        content.project = ProjectInfo(ProjectInfo::key(content.seed));
        content.project->clientName = c.client;
        content.whiteLabel = true;
        content.branding.name = c.agency;
        QImage logo(120, 40, QImage::Format_RGB32);
        logo.fill(QColor(20, 120, 90));
        QByteArray png;
        QBuffer buffer(&png);
        ASSERT_TRUE(buffer.open(QIODevice::WriteOnly) && logo.save(&buffer, "PNG"));
        if (c.logo) content.branding.logoPNG = png.toStdString();
        if (c.clientLogo) content.project->logoPNG = png.toStdString();
        content.host = c.host;
        content.groups.push_back({"Seitentitelzeichengrenzüberschreitungen", "warning", "Content", 3});
        renderReport(content, shots, file);

        // Laid out as printed, so that a line's end keeps its hyphen.
        const auto cover = run("pdftotext -layout -f 1 -l 1 " + quoted(file) + " -");
        std::istringstream lines(cover);
        for (std::string line; std::getline(lines, line);)
            EXPECT_TRUE(line.find(" -") == std::string::npos && !line.starts_with("-")) << line << "\n" << cover;
        std::istringstream words(c.client + " " + c.agency + " " + c.host);
        for (std::string word; words >> word;) {
            // Each word whole, or whole up to a hyphen it breaks after.
            const auto hyphen = word.find('-');
            EXPECT_NE(cover.find(hyphen == std::string::npos ? word : word.substr(0, hyphen + 1)), std::string::npos)
                << word << "\n" << cover;
        }
    }

    const auto all = run("pdftotext -layout " + quoted(dir.file("names.pdf")) + " -");
    // A finding's title too wide for its head is set smaller, not split: wherever it is named,
    // it is named whole.
    const auto titles = linesWith(all, "Seitentitel");
    EXPECT_GE(titles.size(), 2u) << all;
    for (const auto& line : titles)
        EXPECT_NE(line.find("Seitentitelzeichengrenzüberschreitungen"), std::string::npos) << line;
    // The text read back sets one blank around the dots.
    const auto footers = linesWith(all, " · 2 of ");
    ASSERT_EQ(footers.size(), 1u) << all;
    EXPECT_NE(footers[0].find("Prepared by Nordwestdeutsche"), std::string::npos) << footers[0];
    EXPECT_NE(footers[0].find("… · werkzeugmaschinen-"), std::string::npos) << footers[0];
    EXPECT_NE(footers[0].find("… · 2 of "), std::string::npos) << footers[0];
}

// The bookmarks of a report with outbound links, problems and notices: the problems stand under
// an entry of their own, named as the contents name it, not under the outbound list before them.
TEST_F(ReportCanvasTest, EveryProblemStandsUnderItsOwnBookmark)
{
    const auto file = dir.file("bookmarks.pdf");
    auto content = fixture();
    OutboundReport::Domain far;
    far.host = "far.test";
    far.links = 3;
    far.pages = 2;
    content.outbound = OutboundReport{};
    content.outbound->totalLinks = far.links;
    content.outbound->domains = {far};
    renderReport(content, shots, file);

    const auto json = nlohmann::json::parse(run("qpdf --json --json-key=outlines " + quoted(file)));
    std::vector<std::pair<std::string, std::vector<std::string>>> tree;
    std::map<std::string, int> opens;
    for (const auto& top : json.at("outlines")) {
        std::vector<std::string> kids;
        for (const auto& kid : top.at("kids")) {
            kids.push_back(kid.at("title").get<std::string>());
            opens[kids.back()] = kid.at("destpageposfrom1").get<int>();
        }
        tree.emplace_back(top.at("title").get<std::string>(), kids);
        opens[tree.back().first] = top.at("destpageposfrom1").get<int>();
    }
    const auto at = [&](const std::string& title) {
        return std::find_if(tree.begin(), tree.end(), [&](const auto& entry) { return entry.first == title; });
    };
    const auto problems = at("Every problem, with its pages");
    ASSERT_NE(problems, tree.end());
    EXPECT_EQ(problems->second, (std::vector<std::string>{"Broken internal link", "Missing description"}));
    EXPECT_EQ(opens["Every problem, with its pages"], opens["Broken internal link"]);
    for (const char* title : {"Links to other websites", "Notices", "How this crawl was run"}) {
        ASSERT_NE(at(title), tree.end()) << title;
        EXPECT_TRUE(at(title)->second.empty()) << title;
    }
    EXPECT_LT(at("Links to other websites"), problems);
    EXPECT_LT(problems, at("Notices"));
}

// A finding about the whole site has a word where the others have their count: the first
// problems' page sets it small enough to be read whole.
TEST_F(ReportCanvasTest, AFindingAboutTheSiteIsNamedWholeAmongTheFirstProblems)
{
    const auto file = dir.file("site-wide.pdf");
    auto content = fixture();
    content.groups.push_back({"robots.txt has problems", "critical", "Essentials", 1});
    renderReport(content, shots, file);

    const auto all = run("pdftotext -layout " + quoted(file) + " -");
    const auto rows = linesWith(all, "robots.txt has problems");
    ASSERT_FALSE(rows.empty()) << all;
    EXPECT_NE(rows[0].find("site-wide"), std::string::npos) << rows[0];
    EXPECT_EQ(all.find("site-wi…"), std::string::npos) << all;
}

// Nine sections make the authority drawing tall, so the page scales it down; its type is raised
// so that no word on the page prints below 7 points.
TEST_F(ReportCanvasTest, TheAuthorityPagePrintsNoTypeBelowSevenPoints)
{
    const auto file = dir.file("authority.pdf");
    auto content = fixture();
    AuthorityFlow flow;
    flow.pages = 527;
    const std::vector<std::pair<std::string, double>> sections = {
        {"/library/", 0.47},       {AuthorityFlow::otherSections, 0.2},
        {"/c-api/", 0.06},         {"/py-modindex.html", 0.05},
        {"/genindex.html", 0.05},  {"/index.html", 0.05},
        {"/copyright.html", 0.04}, {"/bugs.html", 0.04},
        {"/contents.html", 0.04}};
    for (const auto& [name, share] : sections) {
        flow.sections.push_back({name, 20, share, share, share / 2, share / 2, share / 4, "https://site.test" + name});
        for (const auto& [to, other] : sections)
            flow.flows.push_back({name, to, share * other, 3});
    }
    flow.findings = {
        "/library/ holds 47% of internal authority with 60% of pages.",
        "The strongest flow between sections is Other sections \u2192 /library/, 9% of all authority passed."};
    content.authority = flow;
    PrintMeasure measure;
    ReportPlan plan(content, measure);
    measure.attach(plan, shots);
    plan.runAll();
    plan.finish();
    renderReport(content, shots, file);

    const auto page = std::to_string(plan.numbers().at("authority"));
    // Font sizes at three times the printed size, so a third of a point shows.
    const auto xml = run("pdftohtml -xml -i -stdout -zoom 3 -f " + page + " -l " + page + " " + quoted(file));
    const std::regex size("<fontspec id=\"\\d+\" size=\"(\\d+)\"");
    int smallest = 1000, fonts = 0;
    for (auto it = std::sregex_iterator(xml.begin(), xml.end(), size); it != std::sregex_iterator(); ++it, ++fonts)
        smallest = std::min(smallest, std::stoi((*it)[1]));
    EXPECT_GT(fonts, 3) << xml;
    EXPECT_GE(smallest, 21) << "the smallest type prints at " << smallest / 3.0 << " pt";
    const auto text = run("pdftotext -layout -f " + page + " -l " + page + " " + quoted(file) + " -");
    for (const char* label : {"/py-modindex.html", "/contents.html", "Other sections", "47%"})
        EXPECT_NE(text.find(label), std::string::npos) << label << "\n" << text;
    run("pdftoppm -r 80 -png -singlefile -f " + page + " -l " + page + " " + quoted(file) + " " +
        quoted(std::filesystem::path(TALVIX_TEST_OUTPUT_DIR) / "report-authority-nine"));
}

TEST_F(ReportCanvasTest, OutlineNestsUnderTheLatestTopLevelEntry)
{
    const auto file = dir.file("outline.pdf");
    auto content = fixture();
    content.groups = {{"Image without dimensions", "info", "Images", 9}};
    content.report.htmlPages = 0;
    content.graph = std::make_shared<const SiteGraph>("https://site.test/");
    content.home.reset();
    content.authority.reset();
    PrintMeasure measure;
    ReportPlan plan(content, measure);
    measure.attach(plan, shots);
    plan.runAll();
    auto pages = plan.finish();
    ASSERT_EQ(pages.size(), 5u);
    const int levels[] = {1, 0, 1, 1, 0};
    for (std::size_t i = 0; i < pages.size(); ++i) pages[i].outline = ReportPage::Outline{"T" + std::to_string(i), levels[i]};
    ReportCanvas canvas(plan, pages, shots, file);
    for (std::size_t i = 0; i < pages.size(); ++i) canvas.draw(i);
    canvas.close();

    QPDF pdf;
    pdf.processFile(file.string().c_str());
    QPDFOutlineDocumentHelper outline(pdf);
    std::vector<std::pair<std::string, std::size_t>> shape;
    for (auto& top : outline.getTopLevelOutlines()) shape.emplace_back(top.getTitle(), top.getKids().size());
    EXPECT_EQ(shape, (std::vector<std::pair<std::string, std::size_t>>{{"T0", 0}, {"T1", 2}, {"T4", 0}}));
}

TEST_F(ReportCanvasTest, ProgressCountsPagesThenSaving)
{
    auto content = fixture();
    content.groups = {{"Image without dimensions", "info", "Images", 9}};
    content.lists.clear();
    content.report.htmlPages = 0;
    content.graph = std::make_shared<const SiteGraph>("https://site.test/");
    content.home.reset();
    content.authority.reset();
    std::vector<std::pair<double, std::string>> seen;
    const auto count = renderReport(content, shots, dir.file("five.pdf"), {},
                                    [&](double f, const std::string& m) { seen.emplace_back(f, m); });
    EXPECT_EQ(count, 5u);
    EXPECT_EQ(seen, (std::vector<std::pair<double, std::string>>{
                        {0, "Page 1 of 5"},
                        {0.2, "Page 2 of 5"},
                        {0.4, "Page 3 of 5"},
                        {0.6, "Page 4 of 5"},
                        {0.8, "Page 5 of 5"},
                        {1, "Saving 5 pages…"}}));
}

TEST_F(ReportCanvasTest, AStopOrAFailedWriteKeepsTheOlderFile)
{
    const auto file = dir.write("report.pdf", "older");
    std::stop_source stop;
    int calls = 0;
    EXPECT_THROW(renderReport(fixture(), shots, file, stop.get_token(),
                              [&](double, const std::string&) {
                                  if (++calls == 3) stop.request_stop();
                              }),
                 Cancelled);
    EXPECT_EQ(test::readFile(file), "older");
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path())) ++entries;
    EXPECT_EQ(entries, 1u);

    EXPECT_THROW(renderReport(fixture(), shots, dir.file("missing/report.pdf")), TalvixError);
    EXPECT_FALSE(std::filesystem::exists(dir.file("missing")));
}

// The report is written to a file reserved beside its destination: a new report is made as the
// user's other files are, and one written over an older report keeps that file's mode.
TEST_F(ReportCanvasTest, ANewReportFollowsTheUmaskAndAReplacedOneKeepsItsMode)
{
    const auto mask = ::umask(022);
    const auto mode = [](const std::filesystem::path& file) {
        struct stat status {};
        ::stat(file.c_str(), &status);
        return status.st_mode & 07777;
    };
    renderReport(fixture(), shots, dir.file("new.pdf"));
    EXPECT_EQ(mode(dir.file("new.pdf")), 0644u);
    const auto older = dir.write("older.pdf", "older");
    std::filesystem::permissions(older, std::filesystem::perms(0640));
    renderReport(fixture(), shots, older);
    EXPECT_EQ(mode(older), 0640u);
    ::umask(mask);
}

// Each export runs on a thread of its own, and two reports may be drawn at once. The list rows'
// fonts are each thread's own: a font shared between threads swaps its engines under the other
// thread's feet and can free them twice.
TEST_F(ReportCanvasTest, ReportsDrawnOnSeveralThreadsAtOnceComeOutWhole)
{
    const auto alone = renderReport(fixture(), shots, dir.file("alone.pdf"));
    std::array<std::size_t, 3> pages{};
    std::atomic<int> failures = 0;
    {
        std::vector<std::jthread> runs;
        for (std::size_t k = 0; k < pages.size(); ++k) {
            runs.emplace_back([&, k] {
                try {
                    pages[k] = renderReport(fixture(), shots, dir.file("run" + std::to_string(k) + ".pdf"));
                } catch (...) {
                    ++failures;
                }
            });
        }
    }
    EXPECT_EQ(failures, 0);
    for (std::size_t k = 0; k < pages.size(); ++k) {
        EXPECT_EQ(pages[k], alone) << k;
        EXPECT_NE(run("qpdf --check " + quoted(dir.file("run" + std::to_string(k) + ".pdf"))).find(
                      "No syntax or stream encoding errors"),
                  std::string::npos)
            << k;
    }

    const QFont* here = &PrintKit::rowFont(ReportFont::mono);
    bool shared = true;
    std::jthread([&] { shared = &PrintKit::rowFont(ReportFont::mono) == here; }).join();
    EXPECT_FALSE(shared);
    EXPECT_EQ(*here, PrintKit::monoFace(12.5));
}

TEST(ReportCanvasFooterTest, PageLine)
{
    auto c = fixture();
    const struct {
        bool whiteLabel;
        std::string name;
        std::size_t index, count;
        const char* line;
    } cases[] = {
        {false, "Agency", 9, 12, "site.test  ·  10 of 12"},
        {true, "   ", 9, 12, "site.test  ·  10 of 12"},
        {true, "  Agency ", 0, 1234, "Prepared by Agency  ·  site.test  ·  1 of 1,234"},
        {false, "", 1233, 1234, "site.test  ·  1,234 of 1,234"},
    };
    for (const auto& k : cases) {
        c.whiteLabel = k.whiteLabel;
        c.branding.name = k.name;
        EXPECT_EQ(ReportCanvas::pageLine(c, k.index, k.count).toStdString(), k.line);
    }
}

} // namespace
} // namespace talvix
