// One figure, one value: a small site crawled three times through the real window's model, and
// every figure read from every place that shows it (the screens' values, the CSV, HTML and
// Markdown exports, the PDF report's text) as a table of (figure, place) rows that must agree.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <regex>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <tuple>

#include "Report/PdfReadBack.h"
#include "Support/CrawlFixtureSite.h"
#include "Support/LoopbackCrawlSettings.h"
#include "TalvixApp/Model/DatabaseSize.h"
#include "TalvixApp/Model/DesktopServices.h"
#include "TalvixApp/Model/SavedSettings.h"
#include "TalvixApp/Report/ReportRender.h"
#include "TalvixApp/Screens/Export/ReportJob.h"
#include "TalvixApp/Screens/LiveCrawl/BasicNumbers.h"
#include "TalvixApp/Screens/LiveCrawl/Handoff.h"
#include "TalvixApp/Screens/LiveCrawl/LiveCrawlView.h"
#include "TalvixApp/Screens/LiveCrawl/ProgressCard.h"
#include "TalvixApp/Screens/LiveCrawl/RequestLog.h"
#include "TalvixApp/Screens/LiveCrawl/TimingCard.h"
#include "TalvixApp/Screens/Strategy/StrategyView.h"
#include "TalvixApp/Screens/Support/WindowTesting.h"
#include "TalvixApp/Shell/SidebarScreens.h"
#include "TalvixApp/Studio/Stat.h"
#include "TalvixCore/Foundation/Formatting/Formatters.h"
#include "TalvixCore/Insights/ContentStrategy/ContentGaps.h"
#include "TalvixCore/Insights/LinkInsights/LinkGraphFigures.h"
#include "TalvixCore/Insights/LinkInsights/LinkInsights.h"
#include "TalvixCore/Insights/SiteGraph/StoredSiteGraph.h"
#include "TalvixCore/Insights/SiteReports/CrawlReports.h"
#include "TalvixCore/Insights/SiteReports/IssueReach.h"
#include "TalvixCore/Screens/History/CompareFigures.h"
#include "TalvixCore/Screens/History/CrawlTrends.h"
#include "TalvixCore/Screens/History/HistoryFigures.h"
#include "TalvixCore/Screens/History/SavedCrawls.h"
#include "TalvixCore/Screens/History/TrendPlot.h"
#include "TalvixCore/Screens/Inspector/InspectorFacts.h"
#include "TalvixCore/Screens/Inspector/InspectorSections.h"
#include "TalvixCore/Screens/Inspector/LinksSheetText.h"
#include "TalvixCore/Screens/Issues/IssueDetailText.h"
#include "TalvixCore/Screens/Issues/IssueSections.h"
#include "TalvixCore/Screens/Map/MapSections.h"
#include "TalvixCore/Screens/Overview/CrawlDetailsText.h"
#include "TalvixCore/Screens/Overview/IssueListFigures.h"
#include "TalvixCore/Screens/Overview/SummaryFigures.h"
#include "TalvixCore/Screens/Pages/FilterEdits.h"
#include "TalvixCore/Screens/Pages/PageCells.h"
#include "TalvixCore/Screens/Pages/PageRow.h"
#include "TalvixCore/Screens/Pages/PagesScreenText.h"
#include "TalvixCore/Screens/Report/RadialMap.h"
#include "TalvixCore/Screens/SitemapsAndRobots/RobotsTab.h"
#include "TalvixCore/Screens/SitemapsAndRobots/SitemapFigures.h"
#include "TalvixCore/Screens/Strategy/OverviewTab.h"
#include "TalvixCore/Screens/Strategy/PublishingTab.h"
#include "TalvixCore/Screens/Strategy/StrategyCandidates.h"
#include "TalvixCore/Screens/Strategy/StrategyCsv.h"
#include "TalvixCore/Screens/Strategy/StrategyTabFigures.h"
#include "TalvixCore/Screens/Strategy/TechnicalTab.h"
#include "TalvixCore/Store/CrawlStore/CrawlStore.h"

namespace talvix {
namespace {

using namespace std::chrono_literals;
using test::CrawlFixtureSite;

// Every value a figure takes, with where it was read; a figure agrees when all its places read
// the expected value.
class FigureTable {
public:
    void read(const std::string& figure, const std::string& place, std::string value)
    {
        rows_.push_back({figure, place, std::move(value)});
    }
    void read(const std::string& figure, const std::string& place, std::int64_t value)
    {
        read(figure, place, std::to_string(value));
    }
    // The places of `figure` that do not read `expected`, as lines of the table.
    std::string disagreeing(const std::string& figure, const std::string& expected) const
    {
        std::string lines;
        bool any = false;
        for (const auto& row : rows_) {
            if (row.figure != figure) continue;
            any = true;
            if (row.value != expected) lines += "  " + row.place + ": " + row.value + " (not " + expected + ")\n";
        }
        return any ? lines : "  no place read\n";
    }

private:
    struct Row {
        std::string figure, place, value;
    };
    std::vector<Row> rows_;
};

#define EXPECT_AGREES(table, figure, expected)                                                                   \
    EXPECT_EQ((table).disagreeing(figure, expected), "") << (figure)

// A desktop that keeps its notifications, and is never the active application.
class NoticeDesktop final : public DesktopServices {
public:
    std::unique_ptr<AwakeActivity> keepAwake(const QString&) override { return nullptr; }
    void notify(const QString&, const QString& body) override { notices.push_back(body.toStdString()); }
    bool applicationIsActive() const override { return false; }
    void reveal(const QString&) override {}
    std::vector<std::string> notices;
};

std::string fileText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The fields of one CSV line (quoted fields, doubled quotes).
std::vector<std::string> fields(const std::string& line)
{
    std::vector<std::string> cells(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted && c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
            cells.back() += '"';
            ++i;
        } else if (c == '"') {
            quoted = !quoted;
        } else if (c == ',' && !quoted) {
            cells.emplace_back();
        } else if (c != '\r') {
            cells.back() += c;
        }
    }
    return cells;
}

// The CSV row of `url`, by the header's column names.
std::map<std::string, std::string> csvRow(const std::string& csv, const std::string& url)
{
    std::istringstream in(csv);
    std::string line;
    std::getline(in, line);
    const auto header = fields(line);
    while (std::getline(in, line)) {
        const auto cells = fields(line);
        if (cells.empty() || cells[0] != url) continue;
        std::map<std::string, std::string> row;
        for (std::size_t i = 0; i < header.size() && i < cells.size(); ++i)
            row[header[i]] = cells[i];
        return row;
    }
    return {};
}

// The text between `before` and `after` in `text`, trimmed; empty when either is missing.
std::string between(const std::string& text, const std::string& before, const std::string& after)
{
    const auto start = text.find(before);
    if (start == std::string::npos) return {};
    const auto from = start + before.size();
    const auto end = text.find(after, from);
    if (end == std::string::npos) return {};
    auto value = text.substr(from, end - from);
    while (!value.empty() && value.front() == ' ') value.erase(value.begin());
    while (!value.empty() && value.back() == ' ') value.pop_back();
    return value;
}

// The first number in the text, digits only ("**1,234** ms" gives "1234"); empty without one.
std::string leadingNumber(const std::string& text)
{
    std::string digits;
    for (const char c : text) {
        if (c >= '0' && c <= '9')
            digits += c;
        else if (c == ',' && !digits.empty())
            continue;
        else if (!digits.empty())
            break;
    }
    return digits;
}

// The number written just before the first `word` after `from` ("… 4 pages" gives "4"); empty
// without one.
std::string numberBefore(const std::string& text, const std::string& from, const std::string& word)
{
    const auto start = text.find(from);
    if (start == std::string::npos) return {};
    auto end = text.find(word, start + from.size());
    if (end == std::string::npos) return {};
    while (end > 0 && text[end - 1] == ' ')
        --end;
    auto begin = end;
    while (begin > 0 && ((text[begin - 1] >= '0' && text[begin - 1] <= '9') || text[begin - 1] == ','))
        --begin;
    std::string digits;
    for (auto i = begin; i < end; ++i)
        if (text[i] != ',') digits += text[i];
    return digits;
}

// The PDF's text on one line, so that a sentence broken across lines still reads whole.
std::string pdfText(const std::filesystem::path& file)
{
    auto text = test::run("pdftotext " + test::quoted(file) + " -");
    for (auto& c : text)
        if (c == '\n' || c == '\f') c = ' ';
    std::string squeezed;
    for (const char c : text)
        if (!(c == ' ' && !squeezed.empty() && squeezed.back() == ' ')) squeezed += c;
    return squeezed;
}

// The site: four HTML pages under a home that links to itself three ways, a broken link (a 404
// answered with HTML), a plain-text page, an image; notices on every page; robots.txt missing; a
// "contains" rule that only one page meets. Once `changed`, a page is gone and so is the image.
void buildSite(CrawlFixtureSite& site, const std::atomic<bool>& changed)
{
    using Answer = CrawlFixtureSite::Answer;
    // Every address answers after a few milliseconds, so that no timing is below one.
    const auto slow = [](std::string body, int status = 200, std::string contentType = "text/html; charset=utf-8") {
        Answer answer;
        answer.status = status;
        answer.body = std::move(body);
        answer.contentType = std::move(contentType);
        answer.delay = std::chrono::milliseconds(4);
        return answer;
    };
    site.answer("/robots.txt", slow("Not here", 404, "text/plain"));
    site.answerFrom("/", [&changed, slow] {
        return slow(CrawlFixtureSite::page("Home of the cooks",
                                           {"/docs/cooking/bread", "/docs/cooking/soup", "/docs/cooking/cake", "/gone",
                                            "/notes.txt", "#top", "/#main", "/"},
                                           changed ? "" : "<img src=\"/logo.png\" alt=\"Logo\">"));
    });
    site.answer("/docs/cooking/bread", slow(CrawlFixtureSite::page("Bread", {"/", "/docs/cooking/soup", "#steps"},
                                                                   "<p>Special offer on rye flour.</p>")));
    site.answer("/docs/cooking/soup", slow(CrawlFixtureSite::page("Soup", {"/", "/docs/cooking/bread"})));
    site.answerFrom("/docs/cooking/cake", [&changed, slow] {
        return changed ? slow("<html><body>Gone</body></html>", 404) : slow(CrawlFixtureSite::page("Soup", {"/"}));
    });
    site.answer("/gone", slow("<html><body>Not found</body></html>", 404));
    site.answer("/notes.txt", slow("Notes of the kitchen.", 200, "text/plain"));
    site.answer("/logo.png", slow("not really a picture", 200, "image/png"));
}

// The competitor: a site whose pages speak of cooking, with a topic of its own.
void buildRival(CrawlFixtureSite& rival)
{
    rival.robots("User-agent: *\nAllow: /\n");
    rival.html("/", CrawlFixtureSite::page("Garden", {"/docs/gardening/rose", "/docs/gardening/tulip"}));
    rival.html("/docs/gardening/rose", CrawlFixtureSite::page("Rose", {"/"}, "<p>Cooking with roses.</p>"));
    rival.html("/docs/gardening/tulip", CrawlFixtureSite::page("Tulip", {"/"}, "<p>Cooking with tulips.</p>"));
}

// A site under a start folder, as documentation is often served: 520 pages below /3.11/, none
// with a meta description, each loading the folder's style sheet and logo, and a script that is
// gone and answers with an HTML page; a page of the folder that is gone, a root-absolute link out
// of the folder that answers 404, and a source file linked as a page; no robots.txt and no sitemap.
constexpr int folderPages = 520;
void buildFolderSite(CrawlFixtureSite& site)
{
    const std::string text = "<p>Reference text of the library.</p><link rel=\"stylesheet\" "
                             "href=\"/3.11/_static/site.css\"><img src=\"/3.11/_images/logo.png\" alt=\"\">"
                             "<script src=\"/3.11/_static/searchindex.js\"></script>";
    std::vector<std::string> links{"/3.11/gone.html", "/bugs.html", "/3.11/example.py"};
    for (int i = 0; i < folderPages; ++i)
        links.push_back("/3.11/library/p" + std::to_string(i) + ".html");
    site.html("/3.11/", CrawlFixtureSite::page("3.11 Documentation", links, text));
    for (int i = 0; i < folderPages; ++i) {
        CrawlFixtureSite::Answer answer;
        answer.body = CrawlFixtureSite::page("Page " + std::to_string(i), {"/3.11/", "/bugs.html"}, text);
        answer.delay = std::chrono::milliseconds(10); // slow enough to be seen running
        site.answer("/3.11/library/p" + std::to_string(i) + ".html", answer);
    }
    site.html("/3.11/gone.html", "<html><body>Not found</body></html>", 404);
    site.html("/bugs.html", "<html><body>Not found</body></html>", 404);
    site.text("/3.11/example.py", "print('example')\n", "text/x-python");
    site.text("/3.11/_static/site.css", "body{}", "text/css");
    site.text("/3.11/_images/logo.png", "not really a picture", "image/png");
    site.html("/3.11/_static/searchindex.js", "<html><body>Not found</body></html>", 404);
}

class FiguresAgree : public test::WindowTest {
protected:
    void configure(ModelServices& services) override { services.desktop = desktop_; }

    void SetUp() override
    {
        test::WindowTest::SetUp();
        auto settings = test::loopbackCrawlSettings();
        settings.customRules = {CustomRule("Offer", CustomRule::Kind::contains, "Special offer")};
        model_->setSettings(settings);
    }

    void crawl(const std::string& address)
    {
        const auto before = model_->sessions().size();
        model_->setUrlInput(address);
        model_->start();
        std::optional<MetricSample> live;
        ASSERT_TRUE(test::waitUntil(
            [&] {
                if (model_->latest()) live = model_->latest();
                return model_->sessions().size() > before && model_->session() &&
                       model_->session()->state == CrawlState::completed && model_->report() && !model_->finishing();
            },
            120s));
        ASSERT_TRUE(test::waitUntil([&] { return model_->pendingWork() == 0; }, 60s));
        live_ = live;
    }

    CrawlStore& store() { return *model_->store(); }
    std::string id() const { return model_->session()->id; }
    std::string url(const std::string& path) const { return site_.url(path); }

    // What the open crawl's places show of its pages, issues, links, timings and texts.
    void readOpenCrawl(FigureTable& table, const std::string& crawl)
    {
        const auto locale = std::locale::classic();
        const auto& report = *model_->report();
        const auto name = [&](const std::string& place) { return crawl + " " + place; };

        // Pages.
        table.read(crawl + " pages", name("dashboard"), SummaryFigures::basic(report, locale)[0].value);
        table.read(crawl + " pages", name("dashboard headline"),
                   leadingNumber(between(SummaryFigures::headline(report, 1, locale).lead, "Crawled", "page")));
        table.read(crawl + " pages", name("sidebar"),
                   SidebarScreens::of(*model_->session(), false, model_->summary(), model_->latest(),
                                      model_->htmlPages(), model_->urlCounts())
                       .main[2]
                       .count.value_or(0));
        const auto handoff = Handoff::figures(CrawlState::completed, model_->latest(), model_->summary(),
                                              model_->htmlPages(), 1, true, std::nullopt, model_->urlCounts());
        table.read(crawl + " pages", name("crawl complete card"),
                   leadingNumber(Handoff::message(handoff).toStdString()));
        ASSERT_FALSE(desktop_->notices.empty());
        table.read(crawl + " pages", name("crawl complete notice"), leadingNumber(between(desktop_->notices.back(), ":", "page")));
        table.read(crawl + " pages", name("saved crawls"), store().htmlPageCounts()[id()]);
        NumberStyle numbers;
        const auto trends = CrawlTrends(store()).trends(model_->sessions());
        for (const auto& line : HistoryFigures::scanLines(trends, id(), numbers, DateStyle()))
            if (line.id == id()) table.read(crawl + " pages", name("history scan list"), leadingNumber(line.pages));

        // Issues, the crawl's and one page's.
        table.read(crawl + " issues", name("dashboard"), SummaryFigures::basic(report, locale)[2].value);
        table.read(crawl + " issues", name("issues screen"),
                   leadingNumber(IssueSections::subtitle(report.issues, report.issuePages, report.notices, locale)));
        table.read(crawl + " issues", name("sidebar"),
                   SidebarScreens::of(*model_->session(), false, model_->summary(), model_->latest(),
                                      model_->htmlPages(), model_->urlCounts())
                       .main[1]
                       .count.value_or(0));
        const auto graph = siteGraph(store(), id(), model_->session()->seed);
        // The sections' issues, with those of the pages outside every section (the start page).
        std::int64_t sections = 0;
        for (const auto& row : MapSections::rows(graph, 100))
            sections += row.issues;
        for (const auto& node : graph.nodes())
            if (node.section < 0) sections += node.issues;
        table.read(crawl + " issues", name("site map sections, added up"), sections);
        std::int64_t mapped = 0;
        for (const auto& node : model_->scene().graph().nodes())
            mapped += node.issues;
        table.read(crawl + " issues", name("live map, added up"), mapped);

        const std::string home = url("/");
        const auto page = store().page(id(), home);
        ASSERT_TRUE(page);
        InspectorSections::Loaded loaded;
        loaded.issues = store().issues(id(), home, std::nullopt, 0);
        loaded.incoming = store().links(id(), home, true);
        loaded.outgoing = store().links(id(), home, false);
        loaded.inRows = store().linkRows(id(), home, true, "link", 50000);
        loaded.outRows = store().linkRows(id(), home, false, "link", 50000);
        const auto entries = InspectorSections::entries(*page, loaded, locale);
        table.read(crawl + " issues of /", name("inspector section"), entries[0].count);
        table.read(crawl + " issues of /", name("pages list"), page->issueCount);
        if (const auto node = model_->scene().graph().node(home))
            table.read(crawl + " issues of /", name("map panel"), model_->scene().graph().nodes()[*node].issues);

        // The links of the home page.
        const auto links = entries[4];
        table.read(crawl + " inlinks of /", name("inspector header"), leadingNumber(links.subtitle));
        table.read(crawl + " outlinks of /", name("inspector header"), leadingNumber(between(links.subtitle, "in \u00B7", "out")));
        for (const auto& number : InspectorSections::keyNumbers(*page, loaded, locale)) {
            if (number.label == "Inlinks") table.read(crawl + " inlinks of /", name("key number"), number.value);
            if (number.label == "Outlinks") table.read(crawl + " outlinks of /", name("key number"), number.value);
        }
        const auto sides = linkgraph::Sides::of(loaded.inRows, loaded.outRows, home);
        table.read(crawl + " inlinks of /", name("link graph"), sides.incomingPages);
        table.read(crawl + " outlinks of /", name("link graph"), sides.outgoingPages);
        table.read(crawl + " inlinks of /", name("inspector linked from column"),
                   std::int64_t(InspectorSections::linkRefs(loaded.incoming, home).size()));
        table.read(crawl + " outlinks of /", name("inspector links to column"),
                   std::int64_t(InspectorSections::linkRefs(loaded.outgoing, home).size()));
        const auto in = LinksSheetText::side(loaded.inRows, home);
        const auto out = LinksSheetText::side(loaded.outRows, home);
        table.read(crawl + " inlinks of /", name("links sheet"), leadingNumber(between(LinksSheetText::subtitle(true, in, locale), "from", "page")));
        table.read(crawl + " outlinks of /", name("links sheet"), leadingNumber(between(LinksSheetText::subtitle(false, out, locale), "to", "page")));
        loaded.linkRowsLoaded = true;
        table.read(crawl + " links listed of /", name("inspector rail"),
                   InspectorSections::entries(*page, loaded, locale)[4].count);
        table.read(crawl + " links listed of /", name("link graph button"), leadingNumber(between(sides.showAllTitle(locale), "Show all", "links")));
        table.read(crawl + " links listed of /", name("links sheet counts, added up"),
                   std::stoll(LinksSheetText::count(in.links, in, locale)) + std::stoll(LinksSheetText::count(out.links, out, locale)));
        table.read(crawl + " outlinks of /", name("site map panel"), store().page(id(), home)->outbound);
        // The inspector's two columns: the rows listed and "N more" add up to the page's links.
        const auto columnTotal = [](const InspectorFacts::LinkColumn& column) {
            return static_cast<std::int64_t>(column.rows.size()) +
                   (column.more.empty() ? 0 : std::stoll(leadingNumber(column.more)));
        };
        table.read(crawl + " inlinks of /", name("inspector linked from, with more"),
                   columnTotal(InspectorFacts::linkColumn(InspectorSections::linkRefs(loaded.incoming, home),
                                                          page->inbound, {}, std::locale::classic())));
        table.read(crawl + " outlinks of /", name("inspector links to, with more"),
                   columnTotal(InspectorFacts::linkColumn(InspectorSections::linkRefs(loaded.outgoing, home),
                                                          page->outbound, {}, std::locale::classic())));
        // The live request log's "Links" column, as the page's fetch reported it.
        for (const auto& line : model_->requests())
            if (line.page.url == home)
                table.read(crawl + " outlinks of /", name("request log"), RequestLog::cells(line)[8].toStdString());

        // The quick look and the dashboard's issue list count issues, with notices apart.
        table.read(crawl + " issues of /", name("quick look"),
                   leadingNumber(between(
                       PageCells::issuesHeading(PageRow::of(*page), loaded.issues, locale) + "\n", "\u00B7", "\n")));
        std::int64_t listed = 0;
        for (const auto& row : IssueListFigures::rows(model_->groups(), model_->findingWholes(), locale))
            if (!row.hollow) listed += std::stoll(leadingNumber(row.count));
        table.read(crawl + " issues", name("dashboard issue list, added up"), listed);
        // The issues screen's severity headings say how many issues they hold.
        std::int64_t headed = 0;
        for (const auto& section : IssueSections::sections(model_->groups(), locale))
            if (section.title != "Notice") {
                EXPECT_TRUE(section.note.ends_with(" issue") || section.note.ends_with(" issues")) << section.note;
                headed += std::stoll(leadingNumber(section.note));
            }
        table.read(crawl + " issues", name("issues screen headings, added up"), headed);

        // Places that speak of HTML pages count the crawl's HTML pages; the pages list's footer
        // counts its rows, 404s with HTML bodies among them, and says so.
        PageQuery htmlTab;
        htmlTab.resourceType = "HTML";
        const auto htmlRows = store().pageCount(id(), htmlTab);
        const auto footer = PagesScreenText::footerCount(PagesViewState(), htmlRows, htmlRows, locale);
        if (footer.find(" page") != std::string::npos) table.read(crawl + " pages", name("pages footer"), leadingNumber(footer));
        EXPECT_NE(footer.find(" HTML responses"), std::string::npos) << footer;
        ExportOptions htmlPages;
        htmlPages.rows = ExportOptions::Rows::pages;
        table.read(crawl + " pages", name("export sheet, HTML pages rows"), store().exportRowCount(id(), "pages", htmlPages));
        table.read(crawl + " pages", name("outbound, of HTML pages"), CrawlReports(store()).outbound(id(), 100).htmlPages);

        // The site map's sections and the PDF's structure legend count HTML pages too.
        const auto strategySections = CrawlReports(store()).contentStrategy(id(), std::nullopt).sections;
        for (const auto& row : MapSections::rows(graph, 100))
            if (row.label == "/docs/") table.read(crawl + " pages of /docs/", name("site map sections"), row.pages);
        for (const auto& section : strategySections)
            if (section.path == "/docs/")
                table.read(crawl + " pages of /docs/", name("content strategy"), static_cast<std::int64_t>(section.pages.size()));
        std::int64_t legend = 0;
        for (const auto& entry : RadialMap::make(graph, {}).legend)
            legend += entry.count;
        table.read(crawl + " pages", name("PDF structure legend, added up"), legend);
        // Pages › Images & files: a file is referenced by the pages that load it.
        PageQuery filesTab;
        filesTab.resourceType = "files";
        for (const auto& file : store().pages(id(), filesTab))
            if (file.url == url("/logo.png")) table.read(crawl + " pages using the logo", name("images & files"), file.inbound);
        for (const auto& image : CrawlReports(store()).imageAudit(id()).images)
            if (image.url == url("/logo.png")) table.read(crawl + " pages using the logo", name("images report"), image.pages);
        // A start address that is a file names the sections of its folder.
        const auto fromFile = siteGraph(store().mapRows(id()), url("/index.html"));
        for (const auto& row : MapSections::rows(fromFile, 100))
            EXPECT_EQ(row.label.find("/index.html/"), std::string::npos) << row.label;

        // Timings.
        const std::string median = std::to_string(Studio::milliseconds(report.p50));
        table.read(crawl + " median", name("dashboard"), SummaryFigures::basic(report, locale)[4].value);
        table.read(crawl + " median", name("dashboard, advanced"), leadingNumber(SummaryFigures::advanced(report, locale)[5].value));
        table.read(crawl + " median", name("crawl details"), leadingNumber(Studio::ms(report.p50, locale)));
        table.read(crawl + " median", name("summary"), std::to_string(Studio::milliseconds(model_->summary().median)));
        const auto profile = CrawlReports(store()).siteProfile(id());
        StrategyLoaded strategy;
        strategy.profile = std::make_shared<SiteProfile>(profile);
        for (const auto& row : technicaltab::build(strategy, StrategyStyle()).rows)
            if (row.label.find("response") != std::string::npos)
                table.read(crawl + " median", name("content strategy, technical"), leadingNumber(row.you.text));
        TimingCard timing;
        timing.setData(live_, model_->samples(), model_->report());
        table.read(crawl + " median", name("live timing card"), leadingNumber(timing.values()[0].toStdString()));
        table.read(crawl + " p99", name("live timing card"), leadingNumber(timing.values()[2].toStdString()));
        table.read(crawl + " p99", name("crawl details"), leadingNumber(Studio::ms(report.p99, locale)));

        // Exports.
        const auto folder = folder_.path() / crawl;
        std::filesystem::create_directories(folder);
        store().exportTo(id(), "pages", folder / "pages.csv", ExportOptions());
        const auto row = csvRow(fileText(folder / "pages.csv"), home);
        table.read(crawl + " issues of /", name("pages CSV"), row.count("Issues") ? row.at("Issues") : "none");
        table.read(crawl + " inlinks of /", name("pages CSV"), row.count("Inlinks") ? row.at("Inlinks") : "none");
        table.read(crawl + " response of /", name("pages CSV"), row.count("Server response ms") ? row.at("Server response ms") : "none");
        for (const auto& number : InspectorSections::keyNumbers(*page, loaded, locale))
            if (number.label == "Response") table.read(crawl + " response of /", name("key number"), leadingNumber(number.value));
        store().exportTo(id(), "html", folder / "audit.html", ExportOptions());
        const auto audit = fileText(folder / "audit.html");
        table.read(crawl + " median", name("HTML audit"), leadingNumber(between(audit, "response:", "ms")));
        const auto fixes = CrawlReports(store()).fixList(id(), report.health(), FixListOptions());
        table.read(crawl + " pages", name("fix list"), leadingNumber(between(fixes, "warnings \u00B7", "pages crawled")));
        table.read(crawl + " critical", name("fix list"), leadingNumber(between(fixes, "\n**", "critical")));
        table.read(crawl + " critical", name("dashboard headline"),
                   leadingNumber(between(SummaryFigures::headline(report, 1, locale).rest, ", ", "of them")));

        ExportChoices choices;
        choices.format = ExportFormat::pdf;
        const auto request = reportRequest(*model_, choices);
        ASSERT_TRUE(request);
        renderReport(gatherReportContent(store(), *request), ReportShots(), folder / "report.pdf");
        pdf_ = pdfText(folder / "report.pdf");
        table.read(crawl + " pages", name("PDF cover"), numberBefore(pdf_, "Technical SEO audit", " page"));
        // The summary's first time is its typical server response (the 90% figure follows it).
        table.read(crawl + " median", name("PDF summary"), numberBefore(pdf_, "issues to fix", " ms "));
    }

    std::shared_ptr<NoticeDesktop> desktop_ = std::make_shared<NoticeDesktop>();
    std::atomic<bool> changed_ = false;
    CrawlFixtureSite site_;
    CrawlFixtureSite rival_;
    std::optional<MetricSample> live_;
    std::string pdf_;
};

TEST_F(FiguresAgree, EveryPlaceShowsTheSameFigures)
{
    buildSite(site_, changed_);
    site_.start();
    buildRival(rival_);
    rival_.start();
    FigureTable table;

    crawl(url("/"));
    const std::string first = id();
    readOpenCrawl(table, "first");
    // What the site is: four HTML pages; the home page linked from three of them and linking to
    // five other pages, besides its three links to itself.
    EXPECT_AGREES(table, "first pages", "4");
    EXPECT_AGREES(table, "first inlinks of /", "3");
    EXPECT_AGREES(table, "first outlinks of /", "5");
    EXPECT_AGREES(table, "first links listed of /", "8");
    EXPECT_AGREES(table, "first pages of /docs/", "3");
    EXPECT_AGREES(table, "first pages using the logo", "1");
    const auto issues = store().rows("SELECT COUNT(*) FROM issues WHERE session=? AND severity IN ('critical','warning')",
                                     {first})[0][0];
    EXPECT_AGREES(table, "first issues", issues);
    const auto homeIssues = store().rows("SELECT COUNT(*) FROM issues WHERE session=? AND url=? AND severity IN "
                                         "('critical','warning')",
                                         {first, url("/")})[0][0];
    EXPECT_AGREES(table, "first issues of /", homeIssues);
    EXPECT_AGREES(table, "first median", std::to_string(Studio::milliseconds(model_->report()->p50)));
    EXPECT_AGREES(table, "first p99", std::to_string(Studio::milliseconds(model_->report()->p99)));
    EXPECT_AGREES(table, "first critical", std::to_string(model_->report()->critical));

    // robots.txt answered 404: every place that speaks of it says so.
    const auto& session = *model_->session();
    const auto robots = RobotsTab::findings(session.site ? session.site->robotsFindings : std::vector<RobotsLintFinding>(),
                                            model_->groups(), session.robotsStatus);
    EXPECT_NE(RobotsTab::noteCount(robots, std::locale::classic()), "No problems found");
    EXPECT_EQ(RobotsTab::fileFindings(robots).size(), 1u);
    EXPECT_TRUE(std::any_of(model_->groups().begin(), model_->groups().end(),
                            [](const IssueGroup& group) { return group.type == "Robots.txt unavailable"; }));
    const auto tiles = SitemapFigures::tiles({}, SitemapFigures::sitemapChecks(model_->groups()), std::nullopt,
                                             std::nullopt, std::locale::classic());
    EXPECT_EQ(tiles.back().value, "0") << "a notice is no problem";
    EXPECT_EQ(tiles.back().note, "0 checks failed \u00B7 1 notice");

    // The "contains" rule: its filter offers yes or no, and "is yes" finds what the inspector marks Yes.
    const auto rule = model_->session()->settings.customRules.front();
    PageFilter filter;
    filter.rules.emplace_back(PageFilter::Field::url, PageFilter::Op::contains, "");
    FilterEdits::chooseCustomRule(filter, filter.rules[0].id, rule.name, FilterEdits::answersYesOrNo(rule));
    EXPECT_EQ(FilterEdits::operators(PageFilter::Field::customValue, FilterEdits::Editor::strip,
                                     FilterEdits::answersYesOrNo(rule)),
              (std::vector<PageFilter::Op>{PageFilter::Op::yes, PageFilter::Op::no}));
    PageQuery query;
    query.filter = filter;
    std::int64_t markedYes = 0;
    for (const auto& listed : store().pages(id(), PageQuery()))
        markedYes += listed.extras && listed.extras->custom.count("Offer") && listed.extras->custom.at("Offer") == "yes";
    EXPECT_EQ(markedYes, 1);
    EXPECT_EQ(store().pageCount(id(), query), markedYes);

    // Texts around the figures follow their numbers.
    PagesViewState filtered;
    filtered.search = "bread";
    EXPECT_EQ(PagesScreenText::exportTitle(filtered, 1, std::locale::classic()), "Export 1 row");
    EXPECT_EQ(PagesScreenText::footerCount(filtered, 1, 1, std::locale::classic()), "1 HTML response");
    PageFilter complete;
    complete.rules.emplace_back(PageFilter::Field::url, PageFilter::Op::contains, "bread");
    EXPECT_EQ(FilterEdits::builderCount(complete, 1, std::locale::classic()), "1 page matches");

    // The second crawl: a page and the image gone. It is compared with the first.
    changed_ = true;
    crawl(url("/"));
    const std::string later = id();
    readOpenCrawl(table, "second");
    EXPECT_AGREES(table, "second pages", "3");
    EXPECT_AGREES(table, "second inlinks of /", "2");
    // The cake is gone: its 404 stays on the map, but as no page of its section.
    EXPECT_AGREES(table, "second pages of /docs/", "2");
    EXPECT_AGREES(table, "second outlinks of /", "5");
    EXPECT_AGREES(table, "second issues", store().rows("SELECT COUNT(*) FROM issues WHERE session=? AND severity IN "
                                                        "('critical','warning')",
                                                        {later})[0][0]);
    const auto comparison = LinkInsights(store()).compare(first, later, 200);
    const auto cells = CompareFigures::summary(comparison, NumberStyle());
    table.read("first pages", "compare, before", cells[1].before);
    table.read("second pages", "compare, after", cells[1].after);
    table.read("first issues", "compare, before", cells[2].before);
    table.read("second issues", "compare, after", cells[2].after);
    table.read("first median", "compare, before", cells[4].before);
    table.read("second median", "compare, after", cells[4].after);
    EXPECT_AGREES(table, "first pages", "4");
    EXPECT_AGREES(table, "second pages", "3");
    EXPECT_AGREES(table, "first issues", issues);
    EXPECT_AGREES(table, "first median", std::to_string(Studio::milliseconds(comparison.before.p50)));
    EXPECT_AGREES(table, "second median", std::to_string(Studio::milliseconds(model_->report()->p50)));
    // Fewer findings are better, whatever their severity.
    for (const auto& row : CompareFigures::issueRows(comparison, NumberStyle()))
        if (row.change.starts_with("-")) {
            EXPECT_EQ(row.tone, ChangeTone::improvement) << row.type;
        }
    // The strategy knows the earlier crawl: the texts say what it measured.
    const auto sessions = model_->sessions();
    const auto previous = strategycandidates::previous(*model_->session(), sessions);
    ASSERT_TRUE(previous);
    StrategyLoaded strategy;
    strategy.data = std::make_shared<ContentStrategy>(CrawlReports(store()).contentStrategy(later, previous->id));
    strategy.profile = std::make_shared<SiteProfile>(CrawlReports(store()).siteProfile(later));
    const auto publishing = publishingtab::build(strategy, StrategyFilters(), StrategyStyle());
    for (const auto& stat : publishing.freshness)
        if (stat.label == "Changed since the last crawl") {
            EXPECT_EQ(stat.note.value_or("").rfind("of 3 pages also crawled on ", 0), 0u) << stat.note.value_or("");
        }
    EXPECT_EQ(pdf_.find("A second crawl later shows which pages are new"), std::string::npos);

    // A third crawl of the same site: history says "was" of the scan before the newest.
    crawl(url("/"));
    const auto trends = CrawlTrends(store()).trends(model_->sessions());
    std::vector<ScanTrend> oldestFirst(trends.rbegin(), trends.rend());
    const auto summary = HistoryFigures::summary(oldestFirst, NumberStyle());
    for (const auto& series : HistoryFigures::series(oldestFirst)) {
        ASSERT_EQ(series.values.size(), 3u);
        EXPECT_EQ(TrendPlot::previous(series.values, NumberStyle()), "was " + TrendPlot::value(series.values[1], NumberStyle()))
            << series.title;
    }
    for (const auto& figure : summary)
        if (figure.label == "Issues") {
            EXPECT_EQ(figure.change.text, "same as the previous scan");
        }

    // The competitor: what each site covers and the other doesn't adds up with what they share.
    crawl("http://localhost:" + std::to_string(rival_.server().port()) + "/");
    const auto rivalCrawl = id();
    model_->open(*std::find_if(model_->sessions().begin(), model_->sessions().end(),
                               [&](const CrawlSession& s) { return s.id == later; }));
    ASSERT_TRUE(test::waitUntil([&] { return model_->session()->id == later && model_->pendingWork() == 0; }, 60s));
    StrategyLoaded both;
    both.data = std::make_shared<ContentStrategy>(CrawlReports(store()).contentStrategy(later, std::nullopt));
    both.other = std::make_shared<ContentStrategy>(CrawlReports(store()).contentStrategy(rivalCrawl, std::nullopt));
    both.profile = std::make_shared<SiteProfile>(CrawlReports(store()).siteProfile(later));
    both.otherProfile = std::make_shared<SiteProfile>(CrawlReports(store()).siteProfile(rivalCrawl));
    both.gaps = std::make_shared<ContentGaps>(ContentGaps::compare(*both.data, *both.other));
    const auto overview = overviewtab::build(both, strategycandidates::others(model_->session(), model_->sessions()),
                                             StrategyStyle());
    ASSERT_FALSE(overview.cards.empty());
    const auto& coverage = overview.cards.front();
    // Each bar is the site's own topic count, and the note counts this site's topics only.
    const auto mine = static_cast<std::int64_t>(both.data->topics.size());
    const auto theirs = static_cast<std::int64_t>(both.other->topics.size());
    ASSERT_GT(mine, 0);
    ASSERT_GT(theirs, 0);
    ASSERT_TRUE(coverage.pair);
    EXPECT_EQ(coverage.pair->youText, std::to_string(mine) + (mine == 1 ? " topic" : " topics"));
    EXPECT_EQ(coverage.pair->themText, std::to_string(theirs) + (theirs == 1 ? " topic" : " topics"));
    // This site's topics are those it shares with the other and those only it covers.
    const auto youOnly = std::stoll(leadingNumber(between(coverage.detail, "you cover", "they")));
    const auto note = coverage.pairNote.value_or("");
    EXPECT_EQ(std::stoll(leadingNumber(note)) + youOnly, mine) << coverage.detail << " / " << note;
    EXPECT_EQ(note.find(" of its "), std::string::npos) << note;

    // Deleting a crawl: the storage figure is the file once the deletion is folded in, the same
    // in every place that shows it, and no larger than before.
    model_->refreshDatabaseSize();
    const auto before = std::filesystem::file_size(*model_->databaseURL()) +
                        std::filesystem::file_size(*model_->databaseURL() + "-wal");
    model_->deleteSession(*std::find_if(model_->sessions().begin(), model_->sessions().end(),
                                        [&](const CrawlSession& s) { return s.id == first; }));
    ASSERT_TRUE(test::waitUntil([&] { return model_->sessions().size() == 3u && model_->pendingWork() == 0; }, 60s));
    const auto database = *model_->databaseURL();
    EXPECT_EQ(std::filesystem::file_size(database + "-wal"), 0u) << "the log is folded in";
    EXPECT_LE(std::filesystem::file_size(database), before);
    table.read("storage", "sidebar and storage tab", model_->databaseSize());
    table.read("storage", "all scans", between(SavedCrawls::summaryLine(model_->sessions().size(), model_->databaseSize(),
                                                                        NumberStyle()) + ";",
                                               "\u00B7", ";"));
    EXPECT_AGREES(table, "storage", databaseSizeText(database));
}

// The documentation under /3.11/, and a competitor that is a byte-for-byte copy of part of it.
// Its question headings stand at level 3, as the docs write them, and its whatsnew folder's titles
// never name the folder.
struct DocsPage {
    std::string path, title, heading;
    std::vector<std::string> questions;
    bool copied;
};

const std::vector<DocsPage>& docsPages()
{
    static const std::vector<DocsPage> pages = {
        {"library/doctest.html",
         "doctest \u2014 Test interactive Python examples",
         "Simple Usage: Checking Examples in Docstrings",
         {"Which Docstrings Are Examined?", "How are Docstring Examples Recognized?"},
         true},
        {"library/os.html",
         "os \u2014 Miscellaneous operating system interfaces",
         "Process Parameters",
         {"What Is The Process Environment?"},
         true},
        {"library/re.html",
         "re \u2014 Regular expression operations",
         "Regular Expression Syntax",
         {"How Do Flags Change Matching?"},
         true},
        {"library/json.html", "json \u2014 JSON encoder and decoder", "Using the Library", {}, true},
        // The docs' library is twice the copy's, and one heading on each names it.
        {"library/sys.html", "sys \u2014 System-specific parameters and functions", "Standard Streams", {}, false},
        {"library/math.html", "math \u2014 Mathematical functions", "Number-theoretic Functions", {}, false},
        {"library/time.html", "time \u2014 Time access and conversions", "Clock Functions", {}, false},
        {"library/csv.html", "csv \u2014 CSV File Reading and Writing", "Module Contents", {}, false},
        {"tutorial/index.html", "The Python Tutorial", "Whetting Your Appetite", {}, true},
        {"tutorial/interpreter.html", "Using the Python Interpreter", "Invoking the Interpreter", {}, true},
        {"tutorial/classes.html", "Classes", "Python Scopes and Namespaces", {"Why Write Classes At All?"}, true},
        {"tutorial/errors.html", "Errors and Exceptions", "Handling Exceptions", {}, true},
        {"whatsnew/3.11.html", "What\u2019s New In Python 3.11", "Summary \u2013 Release highlights", {}, true},
        {"whatsnew/3.10.html", "What\u2019s New In Python 3.10", "Summary \u2013 Release highlights", {}, true},
        {"whatsnew/3.9.html", "What\u2019s New In Python 3.9", "Summary \u2013 Release highlights", {}, false},
        {"whatsnew/3.8.html", "What\u2019s New In Python 3.8", "Summary \u2013 Release highlights", {}, false},
        {"howto/logging.html",
         "Logging HOWTO",
         "Basic Logging Tutorial",
         {"When Should Loggers Propagate Records?"},
         false},
        {"howto/sorting.html", "Sorting HOW TO", "Sorting Basics", {"How Do Key Functions Work?"}, false},
        {"howto/regex.html", "Regular Expression HOWTO", "Simple Patterns", {"Why Are Raw Strings Needed?"}, false},
        {"howto/urllib2.html", "HOWTO Fetch Internet Resources", "Fetching URLs", {"What Does Urlopen Return?"}, false},
    };
    return pages;
}

void buildDocs(CrawlFixtureSite& site, bool copy)
{
    site.robots("User-agent: *\nAllow: /\n");
    std::vector<std::string> links;
    for (const auto& page : docsPages())
        links.push_back("/3.11/" + page.path);
    // The copy's start page is the same file: it still links to the pages the copy lacks.
    site.html("/3.11/", CrawlFixtureSite::page("Python 3.11 documentation", links));
    for (const auto& page : docsPages()) {
        if (copy && !page.copied) continue;
        std::string body = "<h1>" + page.title + "</h1><h2>" + page.heading + "</h2>";
        for (const auto& question : page.questions)
            body += "<h3>" + question + "</h3><p>The answer, at length.</p>";
        site.html("/3.11/" + page.path, CrawlFixtureSite::page(page.title, {"/3.11/"}, body));
    }
}

// The competitor figures of the open crawl beside their twins: the overview, the Topics tab and its
// chips and lists, the content strategy of each site on its own, and the PDF's competitor page,
// from either side.
TEST_F(FiguresAgree, CompetitorFiguresAgreeFromEitherSide)
{
    CrawlFixtureSite docs;
    buildDocs(docs, false);
    docs.start();
    CrawlFixtureSite copy;
    buildDocs(copy, true);
    copy.start();
    crawl(docs.url("/3.11/"));
    const auto docsCrawl = *model_->session();
    crawl(copy.url("/3.11/"));
    const auto copyCrawl = *model_->session();
    // The sites as the strategy names them: host and port.
    const auto docsSite = CrawlReports(store()).contentStrategy(docsCrawl.id, std::nullopt).site;
    const auto copySite = CrawlReports(store()).contentStrategy(copyCrawl.id, std::nullopt).site;
    ASSERT_NE(docsSite, copySite);

    FigureTable table;
    std::map<std::string, std::int64_t> questionsOnly;
    std::map<std::string, std::int64_t> topicsOnly;
    std::map<std::string, std::size_t> deeperOn;
    const auto readSide = [&](const CrawlSession& open, const CrawlSession& other, const std::string& own,
                              const std::string& theirs) {
        model_->open(open);
        ASSERT_TRUE(
            test::waitUntil([&] { return model_->session()->id == open.id && model_->pendingWork() == 0; }, 60s));
        const auto topics = [&](const std::string& site) { return site + " topics"; };
        const auto onlyOn = [&](const std::string& site) { return "topics only on " + site; };
        const auto askedOnlyOn = [&](const std::string& site) { return "questions only on " + site; };
        const auto shared = own + " topics shared";
        const auto place = [&](const std::string& where) { return "open " + own + ": " + where; };

        // The content strategy of the open site alone.
        StrategyView alone(*model_, false);
        alone.resize(1280, 800);
        test::showOffscreen(alone);
        ASSERT_TRUE(test::waitUntil([&] { return alone.loaded().data && alone.loaded().profile; }, 60s));
        const auto style = StrategyStyle();
        const auto single = StrategyTabFigures::all(alone.loaded(), StrategyFilters(), {}, style);
        table.read(topics(own), place("content strategy, Topics chip All"), single.topics->explorer->chips[0].count);
        table.read(topics(own), place("content strategy, overview line"),
                   leadingNumber(between(single.overview->headline.title, "pages on", "topic")));
        // "The 4 largest of 90 topics" when it lists a few of many; the whole count otherwise.
        const auto& aloneCoverage = single.overview->cards[0].detail;
        table.read(topics(own), place("content strategy, coverage card"),
                   aloneCoverage.find("largest of") == std::string::npos
                       ? leadingNumber(aloneCoverage)
                       : leadingNumber(between(aloneCoverage, "largest of", "topic")));
        EXPECT_EQ(table.disagreeing(topics(own), std::to_string(alone.loaded().data->topics.size())), "");

        // The competitor analysis, compared with the other site.
        StrategyView view(*model_, true);
        view.resize(1280, 800);
        test::showOffscreen(view);
        model_->setStrategyOther(other.id);
        ASSERT_TRUE(test::waitUntil(
            [&] { return view.comparing() && view.loaded().otherProfile && !view.loadingOther(); }, 60s));
        const auto& gaps = *view.loaded().gaps;
        const auto figures = [&](const std::string& filter) {
            StrategyFilters filters;
            filters.topicFilter = filter;
            return StrategyTabFigures::all(view.loaded(), filters, {}, style);
        };
        const auto all = figures("all");
        const auto& coverage = all.overview->cards[0];
        const auto& tab = *all.topics;
        table.read(topics(own), place("overview bars"), leadingNumber(coverage.pair->youText));
        table.read(topics(own), place("Topics chip All"), tab.explorer->chips[0].count);
        table.read(topics(theirs), place("overview bars"), leadingNumber(coverage.pair->themText));
        const auto number = [](const std::string& text) { return text.empty() ? std::string("0") : text; };
        const bool theyHaveMore = !gaps.b.only.empty();
        table.read(onlyOn(theirs), place("Topics chip Only theirs"), leadingNumber(tab.filters[1].title));
        table.read(onlyOn(theirs), place("overview line"),
                   theyHaveMore ? leadingNumber(between(all.overview->headline.title, "covers", "topic")) : "0");
        table.read(onlyOn(theirs), place("coverage card"),
                   theyHaveMore ? leadingNumber(between(coverage.detail, "They cover", "topic")) : "0");
        table.read(onlyOn(theirs), place("Topics headline"),
                   theyHaveMore ? leadingNumber(between(tab.headline.title, "covers", "topic")) : "0");
        table.read(onlyOn(own), place("Topics chip Only yours"), leadingNumber(tab.filters[3].title));
        if (theyHaveMore)
            table.read(onlyOn(own), place("coverage card"),
                       number(leadingNumber(between(coverage.detail, "you cover", "they"))));
        table.read(shared, place("overview coverage note"), leadingNumber(coverage.pairNote.value_or("")));
        table.read(shared, place("Topics headline"), leadingNumber(tab.headline.detail.value_or("")));
        if (theyHaveMore)
            table.read(askedOnlyOn(theirs), place("Topics headline"),
                       leadingNumber(between(tab.headline.title, "answers", "question")));
        for (const auto& [filter, site] :
             {std::pair{std::string("theirs"), theirs}, std::pair{std::string("yours"), own}}) {
            const auto shown = figures(filter);
            table.read(onlyOn(site), place("Topics list " + filter),
                       static_cast<std::int64_t>(shown.topics->topicGaps->rows.size()));
            const auto& asked = *shown.topics->questionGaps;
            table.read(askedOnlyOn(site), place("Topics questions " + filter),
                       static_cast<std::int64_t>(asked.rows.size()) +
                           std::stoll(number(leadingNumber(asked.more.value_or("")))));
        }
        // What the figures must be: each site's own topics, the shared ones counted from the open
        // site's, and those it alone covers making up the rest.
        EXPECT_EQ(table.disagreeing(topics(own), std::to_string(view.loaded().data->topics.size())), "");
        EXPECT_EQ(table.disagreeing(topics(theirs), std::to_string(view.loaded().other->topics.size())), "");
        EXPECT_EQ(table.disagreeing(shared, std::to_string(gaps.shared)), "");
        EXPECT_EQ(gaps.shared + static_cast<std::int64_t>(gaps.a.only.size()),
                  static_cast<std::int64_t>(view.loaded().data->topics.size()));
        // The deeper view: a topic is much deeper on one site at most, and each of its counts is
        // that site's own page count, as that site's Topics tab shows it.
        const auto pagesOn = [](const ContentStrategy& site, const std::string& name) -> std::optional<std::string> {
            for (const auto& topic : site.topics)
                if (topic.name == name) return std::to_string(topic.pages.size());
            return std::nullopt;
        };
        const auto deeper = figures("deeper");
        std::set<std::string> deeperTopics;
        std::size_t deeperRows = 0;
        for (const auto& [card, them, us] :
             {std::tuple{deeper.topics->moreTheirs, view.loaded().other, view.loaded().data},
              std::tuple{deeper.topics->moreOurs, view.loaded().data, view.loaded().other}}) {
            if (!card) continue;
            for (const auto& row : card->rows) {
                SCOPED_TRACE(own + " open, " + row.name + " much deeper on " + card->themHeading);
                EXPECT_TRUE(deeperTopics.insert(row.name).second) << "deeper on both sites";
                EXPECT_EQ(row.themCount, pagesOn(*them, row.name).value_or("none"));
                if (const auto theirPages = pagesOn(*us, row.name)) {
                    EXPECT_EQ(row.usCount, *theirPages);
                }
                ++deeperRows;
            }
        }
        EXPECT_EQ(leadingNumber(tab.filters[2].title), std::to_string(deeperRows)) << tab.filters[2].title;
        deeperOn[own] = gaps.a.more.size();
        // `shared` counts the open site's topics only; no sentence claims it for both sites.
        EXPECT_EQ(tab.headline.detail.value_or("").find("both sites"), std::string::npos) << *tab.headline.detail;
        questionsOnly[own] = static_cast<std::int64_t>(gaps.a.questions.size());
        topicsOnly[own] = static_cast<std::int64_t>(gaps.a.only.size());
        questionsOnly[theirs] = static_cast<std::int64_t>(gaps.b.questions.size());

        // The PDF's competitor page.
        ExportChoices choices;
        choices.format = ExportFormat::pdf;
        choices.compareWith = other.id;
        const auto request = reportRequest(*model_, choices);
        ASSERT_TRUE(request && request->compareWith);
        const auto file = folder_.path() / ("competitor-" + open.id + ".pdf");
        renderReport(gatherReportContent(store(), *request), ReportShots(), file);
        const auto pdf = pdfText(file);
        // Its three figures stand side by side: the values, then the labels, then the details.
        const auto page = between(pdf, theirs + " compared with " + own, "Matching is literal");
        ASSERT_FALSE(page.empty()) << pdf;
        std::istringstream values(between(page, "the same words.", "topics only on " + theirs));
        std::string otherOnly, ownOnly, bothCover;
        values >> otherOnly >> ownOnly >> bothCover;
        EXPECT_NE(page.find(" topics only on " + theirs + " topics only on " + own + " topics also on " + theirs + " "),
                  std::string::npos)
            << page;
        table.read(onlyOn(theirs), place("PDF"), otherOnly);
        table.read(onlyOn(own), place("PDF"), ownOnly);
        table.read(shared, place("PDF"), bothCover);
        table.read(askedOnlyOn(theirs), place("PDF"), numberBefore(page, "topics also on " + theirs, " question"));
        table.read(askedOnlyOn(own), place("PDF"), numberBefore(page, "only it answers", " question"));
        EXPECT_EQ(table.disagreeing(shared, std::to_string(gaps.shared)), "");
        table.read(topics(own), place("PDF"), numberBefore(page, "of " + own + "\u2019s", " topics"));
        EXPECT_EQ(table.disagreeing(topics(own), std::to_string(view.loaded().data->topics.size())), "");
        EXPECT_EQ(page.find("both cover"), std::string::npos) << page.substr(0, 600);
    };
    readSide(docsCrawl, copyCrawl, docsSite, copySite);
    readSide(copyCrawl, docsCrawl, copySite, docsSite);

    // The copy holds nothing the docs lack: no topic, and no question, since each of its pages is
    // on the docs too. The docs' own questions are those of the pages the copy lacks.
    EXPECT_AGREES(table, "topics only on " + copySite, "0");
    EXPECT_AGREES(table, "topics only on " + docsSite, std::to_string(topicsOnly[docsSite]));
    EXPECT_AGREES(table, "questions only on " + copySite, "0");
    std::int64_t uncopied = 0;
    for (const auto& page : docsPages())
        if (!page.copied) uncopied += static_cast<std::int64_t>(page.questions.size());
    EXPECT_AGREES(table, "questions only on " + docsSite, std::to_string(uncopied));
    EXPECT_EQ(questionsOnly[docsSite], uncopied);
    EXPECT_EQ(questionsOnly[copySite], 0);
    ASSERT_GT(uncopied, 0);
    // The docs' library, twice the copy's, is much deeper on the docs alone.
    EXPECT_GT(deeperOn[docsSite], 0U);
    EXPECT_EQ(deeperOn[copySite], 0U);
}

// One name, one number, under a start folder: a highlighted issue lights every page it is on and
// says how many; "URLs", "responses", "HTML responses" and "pages" each count one thing wherever
// they are shown; what a screen shows together while the crawl runs is of one read of the store;
// and each share is of the whole it counts.
TEST_F(FiguresAgree, UnderAStartFolderEachTotalCountsOneThing)
{
    buildFolderSite(site_);
    site_.start();
    const std::int64_t pages = folderPages + 1;
    const std::int64_t urls = pages + 3;     // the gone page, the page outside the folder, the source file
    const std::int64_t responses = urls + 3; // and the three files the pages load
    const std::int64_t htmlResponses = pages + 3; // the two 404s and the gone script answer with HTML
    const auto locale = std::locale::classic();
    const auto groupOf = [&](const std::string& type) {
        const auto& groups = model_->groups();
        const auto found =
            std::find_if(groups.begin(), groups.end(), [&](const IssueGroup& g) { return g.type == type; });
        return found == groups.end() ? IssueGroup{type, "warning", "Performance", 0} : *found;
    };

    // While the crawl runs: each read of the store shows one moment on the screen and beside it.
    int moments = 0;
    std::string disagreements;
    int listings = 0;
    std::int64_t fetchingSeen = 0;
    const auto watching = QObject::connect(model_.get(), &CrawlModel::changed, model_.get(), [&](ModelField field) {
        if (field == ModelField::requests && model_->active()) {
            // The request log's chips count every line listed beside them, at every refresh.
            ++listings;
            std::map<int, std::int64_t> listed;
            for (const auto& line : model_->requests())
                if (line.page.status > 0) ++listed[line.page.status];
            for (const auto& [status, lines] : listed) {
                const auto counted = model_->codeCounts().count(status) ? model_->codeCounts().at(status) : 0;
                if (counted < lines)
                    disagreements += "  listing " + std::to_string(listings) + ": " + std::to_string(lines) +
                                     " lines of " + std::to_string(status) + ", its chip " + std::to_string(counted) +
                                     "\n";
            }
        }
        if (field != ModelField::groups || !model_->active()) return;
        ++moments;
        FigureTable moment;
        const auto html = model_->htmlPages();
        const auto sidebar = SidebarScreens::of(*model_->session(), true, model_->summary(), model_->latest(), html,
                                                model_->urlCounts());
        // Every page has the issue: its count is the page count of the same moment.
        moment.read("pages", "Missing meta description", groupOf("Missing meta description").count);
        moment.read("pages", "sidebar", sidebar.main[2].count.value_or(-1));
        moment.read("pages", "pages header",
                    leadingNumber(PagesScreenText::crawlSize(html, model_->filesFetched(), locale)));
        const auto chips = PagesScreenText::classCounts(model_->htmlStatusCounts());
        moment.read("pages", "2xx chip", chips.count(2) ? chips.at(2) : 0);
        moment.read("pages", "share base", model_->findingWholes().htmlPages.value_or(-1));
        moment.read(
            "share", "issues screen",
            IssueDetailText::shareCaption(groupOf("Missing meta description"), model_->findingWholes(), locale));
        std::int64_t chipsAddedUp = 0;
        for (const auto& [statusClass, count] : chips)
            chipsAddedUp += count;
        moment.read("HTML responses", "pages footer",
                    leadingNumber(PagesScreenText::footerCount(PagesViewState(), model_->htmlFetched(), 0, locale)));
        moment.read("HTML responses", "chips, added up", chipsAddedUp);
        moment.read("issues", "sidebar", sidebar.main[1].count.value_or(-1));
        std::int64_t grouped = 0;
        for (const auto& group : model_->groups())
            if (CrawlFigures::isIssue(group.severity)) grouped += group.count;
        moment.read("issues", "issue groups, added up", grouped);
        const auto progress = ProgressCard::figures(model_->latest(), model_->summary(), std::nullopt, true, 0,
                                                    model_->session(), model_->urlCounts());
        moment.read("URLs", "sidebar progress", sidebar.progress ? sidebar.progress->done : -1);
        moment.read("URLs", "live headline", progress.crawled);
        // What waits, with the URLs checked and those being fetched beside it, makes the URLs found
        // of the same moment; the queue is one number on every card that shows it.
        const auto waiting = BasicNumbers::stats(model_->latest(), model_->summary(), model_->filesFetched(),
                                                 model_->urlCounts(), model_->active())[0];
        const auto fetching = CrawlFigures::liveInFlight(model_->latest(), model_->summary(), model_->urlCounts(),
                                                           model_->active());
        fetchingSeen = std::max(fetchingSeen, fetching);
        moment.read("URLs found", "sidebar progress", sidebar.progress ? sidebar.progress->total : -1);
        moment.read("URLs found", "live headline", progress.found);
        moment.read("URLs found", "waiting, fetching and checked",
                    static_cast<std::int64_t>(waiting.roll.value_or(-1)) + fetching + progress.crawled);
        moment.read("queue", "waiting tile", static_cast<std::int64_t>(waiting.roll.value_or(-1)));
        moment.read(
            "queue", "queue card",
            CrawlFigures::liveQueue(model_->latest(), model_->summary(), model_->urlCounts(), model_->active()));
        const auto now = std::to_string(moments);
        disagreements += moment.disagreeing("pages", std::to_string(html));
        disagreements += moment.disagreeing("share", "pages \u00B7 100.0% of HTML pages");
        disagreements += moment.disagreeing("HTML responses", std::to_string(model_->htmlFetched()));
        disagreements += moment.disagreeing("issues", std::to_string(CrawlFigures::issues(model_->summary())));
        disagreements += moment.disagreeing("URLs", std::to_string(model_->pagesCrawled()));
        disagreements += moment.disagreeing("URLs found", std::to_string(progress.found));
        disagreements += moment.disagreeing("queue", std::to_string(progress.queued));
        // A URL checked is counted before the responses with HTML it holds.
        if (model_->pagesCrawled() < model_->htmlFetched())
            disagreements += "  moment " + now + ": " + std::to_string(model_->pagesCrawled()) + " URLs checked, " +
                             std::to_string(model_->htmlFetched()) + " HTML responses\n";
    });
    crawl(url("/3.11/"));
    QObject::disconnect(watching);
    EXPECT_GE(moments, 2) << "the crawl was seen running";
    EXPECT_GT(fetchingSeen, 0) << "the crawl was seen fetching";
    EXPECT_GE(listings, 2) << "the request log was seen running";
    EXPECT_EQ(disagreements, "");

    // After the crawl, every total beside its twins.
    const auto& report = *model_->report();
    FigureTable table;
    table.read("pages", "report", report.htmlPages);
    table.read("pages", "sidebar",
               SidebarScreens::of(*model_->session(), false, model_->summary(), model_->latest(), model_->htmlPages(),
                                  model_->urlCounts())
                   .main[2]
                   .count.value_or(-1));
    table.read("pages", "pages header",
               leadingNumber(PagesScreenText::crawlSize(report.htmlPages, report.files, locale)));
    table.read("pages", "Missing meta description", groupOf("Missing meta description").count);
    std::int64_t mapped = 0;
    for (const auto& node : model_->scene().graph().nodes())
        mapped += node.page;
    table.read("pages", "site map, its HTML pages", mapped);
    EXPECT_AGREES(table, "pages", std::to_string(pages));

    const auto& notes = model_->notes();
    const auto done =
        std::find_if(notes.begin(), notes.end(), [](const SpiderNote& n) { return n.text.starts_with("Done: "); });
    table.read("URLs", "closing note",
               done == notes.end() ? "none" : leadingNumber(between(done->text, "Done:", "URLs checked")));
    table.read("URLs", "site map", static_cast<std::int64_t>(model_->scene().graph().count()));
    table.read("URLs", "crawl complete card",
               Handoff::figures(CrawlState::completed, model_->latest(), model_->summary(), model_->htmlPages(), 1,
                                true, std::nullopt, model_->urlCounts())
                   .crawled);
    table.read("URLs", "the store's own",
               store().rows("SELECT COUNT(*) FROM page_rows p JOIN crawls c ON c.key=p.crawl WHERE c.id=? AND "
                            "p.source!='resource'",
                            {id()})[0][0]);
    // What the issues are on is said against those URLs, the gone script apart as a file.
    const auto summary = SummaryFigures::basic(report, locale);
    const auto headline = SummaryFigures::headline(report, 1, locale).rest;
    const auto issuesHeader = IssueSections::subtitle(report, locale);
    table.read("URLs", "dashboard issues note, its whole", numberBefore(summary[2].note, " of ", "URLs"));
    table.read("URLs", "dashboard headline, its whole", numberBefore(headline, " of ", "URLs"));
    table.read("URLs", "issues header, its whole", numberBefore(issuesHeader, " of ", "URLs"));
    EXPECT_AGREES(table, "URLs", std::to_string(urls));
    const auto issueURLs = store().rows(
        "SELECT COUNT(DISTINCT i.page) FROM issue_rows i JOIN crawls c ON c.key=i.crawl JOIN page_rows p ON "
        "p.address=i.page WHERE c.id=? AND i.severity!='info' AND p.source!='resource'",
        {id()})[0][0];
    const auto reach = issueURLs + " of " + std::to_string(urls) + " URLs and 1 file";
    EXPECT_EQ(summary[2].note, "on " + reach);
    EXPECT_NE(headline.find(" on " + reach + ", "), std::string::npos) << headline;
    EXPECT_NE(issuesHeader.find(" on " + reach + " \u00B7 "), std::string::npos) << issuesHeader;

    table.read("responses", "report", report.responses());
    table.read("responses", "status codes card",
               leadingNumber(CrawlDetailsText::responses(report.statusCodes, locale)));
    std::int64_t logged = 0;
    for (const auto& [status, count] : model_->codeCounts())
        logged += count;
    table.read("responses", "request log", logged);
    PageQuery htmlTab, filesTab;
    htmlTab.resourceType = "HTML";
    filesTab.resourceType = "files";
    table.read("responses", "pages tabs, added up",
               store().pageCount(id(), htmlTab) + store().pageCount(id(), filesTab));
    EXPECT_AGREES(table, "responses", std::to_string(responses));
    table.read(
        "HTML responses", "pages footer",
        leadingNumber(PagesScreenText::footerCount(PagesViewState(), store().pageCount(id(), htmlTab), 200, locale)));
    table.read("HTML responses", "request log", model_->htmlFetched());
    EXPECT_AGREES(table, "HTML responses", std::to_string(htmlResponses));
    EXPECT_EQ(model_->filesFetched(), report.files);

    // Each share is of the whole it counts; the site's own findings are a share of nothing.
    const auto rows = IssueListFigures::rows(model_->groups(), model_->findingWholes(), locale);
    const auto rowOf = [&](const std::string& type) {
        const auto found = std::find_if(rows.begin(), rows.end(), [&](const auto& row) { return row.type == type; });
        return found == rows.end() ? IssueListFigures::Row{} : *found;
    };
    EXPECT_EQ(rowOf("Missing meta description").share, "100.0%");
    EXPECT_EQ(groupOf("Client error").count, 3);
    EXPECT_EQ(rowOf("Client error").share, "0.6%") << "3 of the 527 responses";
    EXPECT_EQ(IssueDetailText::shareCaption(groupOf("Client error"), model_->findingWholes(), std::locale::classic()),
              "responses \u00B7 0.6% of all responses");
    for (const std::string type : {"No sitemap discovered", "Robots.txt unavailable"}) {
        EXPECT_EQ(groupOf(type).count, 1) << type;
        EXPECT_EQ(rowOf(type).type, type);
        EXPECT_EQ(rowOf(type).share, std::nullopt) << type;
        EXPECT_EQ(IssueDetailText::shareCaption(groupOf(type), model_->findingWholes(), std::locale::classic()),
                  "about the site, not a page");
    }

    // The highlighted issue lights every page it is on, past any window of rows, and says so.
    model_->selectIssue("Missing meta description");
    ASSERT_TRUE(test::waitUntil([&] { return !model_->issuePagesLoading() && model_->pendingWork() == 0; }));
    ASSERT_TRUE(model_->scene().highlight);
    table.read("highlighted", "map, lit", static_cast<std::int64_t>(model_->scene().highlight->size()));
    table.read(
        "highlighted", "map caption",
        numberBefore(IssueListFigures::mapSubtitle(model_->selectedIssue(), model_->groups(), std::locale::classic()), "\u00B7", " pages"));
    table.read("highlighted", "issues screen map",
               leadingNumber(IssueDetailText::mapLabel(groupOf("Missing meta description").count, std::locale::classic())));
    table.read("highlighted", "issue list", leadingNumber(rowOf("Missing meta description").count));
    EXPECT_AGREES(table, "highlighted", std::to_string(pages));
    EXPECT_EQ(IssueListFigures::mapSubtitle(model_->selectedIssue(), model_->groups(), std::locale::classic()),
              "Highlighting Missing meta description \u00B7 " + std::to_string(pages) + " pages");
    EXPECT_EQ(model_->selectedIssuePages().size(), 500u) << "the list stays a window of rows";
}

// The site's own findings, stored on its robots.txt and its sitemap (no rows of the crawl), are
// counted with the files: what the issues are on never passes the URLs checked, wherever it is
// said, and their detail offers no list of pages.
TEST_F(FiguresAgree, TheSitesOwnFindingsAreCountedWithItsFiles)
{
    // Their texts name the site's own address, known once it is serving.
    site_.answerFrom("/robots.txt", [this] {
        return CrawlFixtureSite::Answer{200, "User-agent: *\nCrawl-delay: soon\nSitemap: " + url("/sitemap.xml") + "\n",
                                        "text/plain", {}, {}};
    });
    site_.answerFrom("/sitemap.xml", [this] {
        return CrawlFixtureSite::Answer{
            200,
            "<?xml version=\"1.0\"?><urlset xmlns=\"http://www.sitemaps.org/schemas/sitemap/0.9\"><url><loc>" + url("/") +
                "</loc><lastmod>last week</lastmod></url><url><loc>" + url("/a.html") + "</loc></url></urlset>",
            "application/xml", {}, {}};
    });
    site_.html("/", CrawlFixtureSite::page("Home of the fixture", {"/a.html"}));
    site_.html("/a.html", CrawlFixtureSite::page("A page of the fixture", {"/"}));
    site_.start();
    crawl(url("/"));
    const auto& report = *model_->report();
    const auto locale = std::locale::classic();
    const auto groupOf = [&](const std::string& type) {
        for (const auto& group : model_->groups())
            if (group.type == type) return group;
        return IssueGroup{type, "", "", 0};
    };
    for (const std::string type : {"robots.txt has problems", "Sitemap has invalid lastmod"}) {
        const auto group = groupOf(type);
        ASSERT_EQ(group.count, 1) << type;
        EXPECT_EQ(IssueDetailText::showInPages(group, locale), std::nullopt) << type;
        EXPECT_EQ(IssueDetailText::listTitle(group), "Where it was found") << type;
    }
    EXPECT_EQ(IssueDetailText::countFigure(groupOf("robots.txt has problems"), locale), "site-wide");
    EXPECT_EQ(report.urls, 2);
    EXPECT_EQ(report.issueFiles, 2) << "robots.txt and the sitemap";
    EXPECT_LE(report.issuePages, report.urls);
    const auto reach = IssueReach::text(report, locale);
    EXPECT_EQ(reach, IssueReach::text(report.issuePages, 2, 2, locale));
    EXPECT_TRUE(reach.ends_with(" URLs and 2 files")) << reach;
    EXPECT_NE(SummaryFigures::headline(report, 1, locale).rest.find(" on " + reach + ", "), std::string::npos);
    EXPECT_EQ(SummaryFigures::basic(report, locale)[2].note, "on " + reach);
    EXPECT_EQ(SummaryFigures::advanced(report, locale)[3].note, "on " + reach);
    EXPECT_NE(IssueSections::subtitle(report, locale).find(" on " + reach + " \u00B7 "), std::string::npos);
}

// A crawl whose last ten seconds answered slower than the whole of it: once it has ended, the live
// screen's median under the hand-off is the crawl's, as the dashboard reads it, not the last
// sample's.
TEST_F(FiguresAgree, AnEndedCrawlsLiveMedianIsTheCrawlsOwn)
{
    buildSite(site_, changed_);
    site_.start();
    crawl(url("/"));
    const CrawlSession session = *model_->session();
    ASSERT_TRUE(model_->latest());
    MetricSample tail = *model_->latest();
    tail.t += 1;
    tail.p50 = model_->report()->p50 + 0.05;
    store().saveSample(session.id, tail);
    model_->open(session);
    ASSERT_TRUE(test::waitUntil([&] {
        return model_->pendingWork() == 0 && model_->report() && model_->latest() && model_->latest()->p50 == tail.p50;
    }));

    LiveCrawlView live(*model_);
    live.refresh();
    ASSERT_NE(live.handoff(), nullptr);
    ASSERT_NE(live.basicNumbers(), nullptr);
    const auto& report = *model_->report();
    FigureTable table;
    table.read("median", "dashboard", SummaryFigures::basic(report, std::locale::classic())[4].value);
    table.read("median", "live numbers card", live.basicNumbers()->shown()[1].value.toStdString());
    EXPECT_AGREES(table, "median", std::to_string(Studio::milliseconds(report.p50)));
}

} // namespace
} // namespace talvix
