/*
 * Checks the export sheet from the choices a user makes to what comes out of them. The first tests
 * turn an ExportChoices value into store options, fix list options, a file name and the key that
 * tells one preview from another. Others cover the preview texts for given figures and locales,
 * and the rows the sheet shows for each format, including how a row reads and sets its field. The
 * choices are plain values, so a test changes one and calls the functions again.
 */
#include <gtest/gtest.h>

#include "Support/EnglishLocale.h"
#include "TalvixCore/Screens/Export/ExportChoices.h"
#include "TalvixCore/Screens/Export/ExportOptionRows.h"
#include "TalvixCore/Screens/Export/ExportPreviewText.h"

namespace talvix {
namespace {

using Rows = ExportOptions::Rows;

// 2026-03-05 14:07:00 UTC.
const Date thursday = Date::fromUnixSeconds(1772719620);

PageQuery viewQuery()
{
    PageQuery query;
    query.search = "blog";
    query.sort = "depth";
    return query;
}

ExportChoices choicesFor(ExportFormat format)
{
    ExportChoices choices;
    choices.format = format;
    return choices;
}

TEST(ExportChoices, StartsAsANewSheetDoes)
{
    const ExportChoices fresh;
    EXPECT_EQ(fresh.format, ExportFormat::pages);
    EXPECT_EQ(fresh.rows, Rows::pages);
    EXPECT_FALSE(fresh.allColumns || fresh.includeNotices || fresh.criticalOnly || fresh.shortFixes ||
                 fresh.fixNotices);
    EXPECT_TRUE(fresh.useView && fresh.whiteLabel && fresh.everyPage && fresh.strategy);
    EXPECT_EQ(fresh.compareWith, "");
    EXPECT_EQ(toString(ExportFormat::fixes), "fixes");
    EXPECT_EQ(fromString<ExportFormat>("pdf"), ExportFormat::pdf);
    // Names match exactly, case included, and an unknown one gives no value.
    EXPECT_EQ(fromString<ExportFormat>("PDF"), std::nullopt);
    EXPECT_EQ(allCases<ExportFormat>().size(), 5u);
}

TEST(ExportChoices, KindAndStoreOptions)
{
    // The flags before kind are the input and those after it the expected options. The query goes
    // along only for pages, with the view in use and a query present; leaving out any one of the
    // three drops it. Critical only switches notices off, and both the fix list and the PDF report
    // map to the html kind.
    struct Case {
        const char* name;
        ExportFormat format;
        bool criticalOnly, includeNotices, useView, hasQuery;
        std::string kind;
        bool notices, critical, carriesQuery;
    } cases[] = {
        {"pages view", ExportFormat::pages, false, true, true, true, "pages", true, false, true},
        {"pages chosen rows", ExportFormat::pages, false, false, false, true, "pages", false, false, false},
        {"pages without view", ExportFormat::pages, false, false, true, false, "pages", false, false, false},
        {"critical wins over notices", ExportFormat::issues, true, true, true, true, "issues", false, true, false},
        {"issues with notices", ExportFormat::issues, false, true, true, false, "issues", true, false, false},
        {"html", ExportFormat::html, false, false, true, true, "html", false, false, false},
        {"fix list", ExportFormat::fixes, false, false, true, false, "html", false, false, false},
        {"report", ExportFormat::pdf, false, false, true, false, "html", false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto choices = choicesFor(c.format);
        choices.criticalOnly = c.criticalOnly;
        choices.includeNotices = c.includeNotices;
        choices.useView = c.useView;
        choices.allColumns = true;
        choices.rows = Rows::files;
        if (c.hasQuery) choices.pagesQuery = viewQuery();
        const auto options = exportOptions(choices);
        EXPECT_EQ(exportKind(choices), c.kind);
        EXPECT_EQ(options.includeNotices, c.notices);
        EXPECT_EQ(options.criticalOnly, c.critical);
        EXPECT_EQ(options.query.has_value(), c.carriesQuery);
        if (c.carriesQuery) {
            EXPECT_EQ(options.query, viewQuery());
        }
        EXPECT_EQ(options.rows, Rows::files);
        EXPECT_TRUE(options.allColumns);
    }
}

TEST(ExportChoices, FixListOptions)
{
    auto choices = choicesFor(ExportFormat::fixes);
    // The three values are critical only, notices and the cap on pages for each problem, where no
    // value means no cap.
    EXPECT_EQ(fixListOptions(choices), (FixListOptions{false, false, std::nullopt}));
    choices.shortFixes = true;
    choices.fixNotices = true;
    choices.includeNotices = false; // the CSV switch does not reach the fix list
    EXPECT_EQ(fixListOptions(choices), (FixListOptions{false, true, 25}));
    // Unlike in the store options, critical only leaves the notices flag set here.
    choices.criticalOnly = true;
    EXPECT_EQ(fixListOptions(choices), (FixListOptions{true, true, 25}));
}

TEST(ExportChoices, FileNames)
{
    // For pages the name depends on what is exported. A view in use gives pages-filtered whatever
    // rows says; otherwise files gives files, and both pages and all give pages. An issues export
    // keeps its name even with a query. An empty host is not replaced, so the name then starts
    // with the dash.
    struct Case {
        ExportFormat format;
        bool hasQuery, useView;
        Rows rows;
        std::string host;
        std::string expected;
    } cases[] = {
        {ExportFormat::pdf, false, true, Rows::pages, "example.com", "example.com-report-2026-03-05.pdf"},
        {ExportFormat::fixes, false, true, Rows::pages, "example.com", "example.com-fix-list-2026-03-05.md"},
        {ExportFormat::html, false, true, Rows::pages, "example.com", "example.com-audit-2026-03-05.html"},
        {ExportFormat::issues, true, true, Rows::files, "example.com", "example.com-issues-2026-03-05.csv"},
        {ExportFormat::pages, true, true, Rows::files, "example.com", "example.com-pages-filtered-2026-03-05.csv"},
        {ExportFormat::pages, true, false, Rows::files, "example.com", "example.com-files-2026-03-05.csv"},
        {ExportFormat::pages, true, false, Rows::all, "example.com", "example.com-pages-2026-03-05.csv"},
        {ExportFormat::pages, false, true, Rows::files, "example.com", "example.com-files-2026-03-05.csv"},
        {ExportFormat::pages, false, true, Rows::pages, "", "-pages-2026-03-05.csv"},
    };
    for (const auto& c : cases) {
        auto choices = choicesFor(c.format);
        if (c.hasQuery) choices.pagesQuery = viewQuery();
        choices.useView = c.useView;
        choices.rows = c.rows;
        EXPECT_EQ(exportFileName(choices, c.host, thursday), c.expected);
    }
}

TEST(ExportChoices, TheDayIsTheUTCDay)
{
    // 1772755200 is midnight UTC on 6 March. The first case lies 5400 seconds before it, at 22:30
    // on 5 March, and the third half a second before it, so a fraction must not be rounded up into
    // the next day.
    struct Case {
        const char* name;
        double unixSeconds;
        std::string day;
    } cases[] = {
        // 00:30 on 6 March in UTC+2 is still 5 March in UTC.
        {"just after midnight east of UTC", 1772749800, "2026-03-05"},
        {"midnight itself", 1772755200, "2026-03-06"},
        {"a second before midnight", 1772755199.5, "2026-03-05"},
        {"new year's eve", 1798761599, "2026-12-31"},
        {"leap day", 1709164800, "2024-02-29"},
        {"the reference date", Date::referenceOffset, "2001-01-01"},
    };
    for (const auto& c : cases) EXPECT_EQ(utcDay(Date::fromUnixSeconds(c.unixSeconds)), c.day) << c.name;
}

TEST(ExportChoices, OnlyThePreviewFieldsChangeTheKey)
{
    const ExportChoices base;
    // The key is the format, the rows, nine switches and a bar, with nothing between them. The
    // crawl to compare with is empty by default and adds nothing here. A changed default of one of
    // these fields shows up in this string.
    EXPECT_EQ(previewKey(base), "pagespagesfalsefalsefalsetruetruetruefalsefalsetrue|");
    // One entry for each field that must give a new key. The lambdas capture nothing, so they
    // convert to plain function pointers, and each sets a value other than the default, since
    // setting the same value would prove nothing.
    const std::vector<std::pair<const char*, void (*)(ExportChoices&)>> keyed = {
        {"format", [](ExportChoices& c) { c.format = ExportFormat::issues; }},
        {"rows", [](ExportChoices& c) { c.rows = Rows::all; }},
        {"allColumns", [](ExportChoices& c) { c.allColumns = true; }},
        {"includeNotices", [](ExportChoices& c) { c.includeNotices = true; }},
        {"criticalOnly", [](ExportChoices& c) { c.criticalOnly = true; }},
        {"useView", [](ExportChoices& c) { c.useView = false; }},
        {"whiteLabel", [](ExportChoices& c) { c.whiteLabel = false; }},
        {"everyPage", [](ExportChoices& c) { c.everyPage = false; }},
        {"shortFixes", [](ExportChoices& c) { c.shortFixes = true; }},
        {"fixNotices", [](ExportChoices& c) { c.fixNotices = true; }},
        {"strategy", [](ExportChoices& c) { c.strategy = false; }},
        {"compareWith", [](ExportChoices& c) { c.compareWith = "other"; }},
    };
    for (const auto& [name, change] : keyed) {
        auto changed = base;
        change(changed);
        EXPECT_NE(previewKey(changed), previewKey(base)) << name;
    }
    auto unkeyed = base;
    // The description feeds the help text of the Rows row, and a new one must leave the key as it
    // was.
    unkeyed.pagesDescription = "all pages";
    EXPECT_EQ(previewKey(unkeyed), previewKey(base));
}

TEST(ExportPreviewText, Titles)
{
    const auto& locale = test::englishLocale();
    // The token figure fits a quarter of the bytes cut down to a full hundred, with 100 as the
    // least. 1199 bytes give 299 and so 200, 1200 give 300, and 1,234,567 give 308,641 and so
    // 308,600. 399 bytes give 99, which the lower limit lifts to 100.
    const std::string bytes399(399, 'a'), bytes400(400, 'a'), bytes1199(1199, 'a'), bytes1200(1200, 'a');
    const std::string big(1'234'567, 'a');
    // The figures are rows, pages and the text of the fix list, and each format shows its own:
    // rows for the two CSV formats, pages for the PDF, text for the fix list. The html title shows
    // none of them. A fix list without text counts as still being written.
    struct Case {
        ExportFormat format;
        ExportFigures figures;
        std::string title;
    } cases[] = {
        {ExportFormat::pages, {1, 0, {}}, "Preview \u00B7 1 row"},
        {ExportFormat::issues, {12345, 0, {}}, "Preview \u00B7 12,345 rows"},
        {ExportFormat::pages, {0, 0, {}}, "Preview \u00B7 0 rows"},
        {ExportFormat::html, {1, 0, {}}, "One self-contained file, no external requests"},
        {ExportFormat::pdf, {1, 1234, {}}, "A4 \u00B7 about 1,234 pages"},
        {ExportFormat::fixes, {}, "Writing the list\u2026"},
        {ExportFormat::fixes, {0, 0, bytes399}, "Preview \u00B7 399 bytes \u00B7 roughly 100 tokens"},
        {ExportFormat::fixes, {0, 0, bytes400}, "Preview \u00B7 400 bytes \u00B7 roughly 100 tokens"},
        {ExportFormat::fixes, {0, 0, bytes1199}, "Preview \u00B7 1 KB \u00B7 roughly 200 tokens"},
        {ExportFormat::fixes, {0, 0, bytes1200}, "Preview \u00B7 1 KB \u00B7 roughly 300 tokens"},
        {ExportFormat::fixes, {0, 0, big}, "Preview \u00B7 1.2 MB \u00B7 roughly 308,600 tokens"},
    };
    for (const auto& c : cases) EXPECT_EQ(previewTitle(c.format, c.figures, locale), c.title);
}

TEST(ExportPreviewText, LinesAndLineEnds)
{
    // Forty-one lines, each closed by a line end, against the first forty without a closing one.
    // firstLines counts the pieces between line ends and keeps the line ends between the kept
    // ones, so the cut drops the one after the fortieth line.
    std::string fortyOne;
    for (int line = 1; line <= 41; ++line) fortyOne += "line " + std::to_string(line) + "\n";
    std::string forty;
    for (int line = 1; line <= 40; ++line) forty += (line > 1 ? "\n" : "") + std::string("line ") + std::to_string(line);
    struct Case {
        std::string text;
        std::size_t count;
        std::string expected;
    } cases[] = {
        {fortyOne, 40, forty},
        // Forty lines ending in "\n" are forty-one pieces: the empty last one is cut.
        {forty + "\n", 40, forty},
        {forty + "\n", 41, forty + "\n"},
        {"a\n\nb", 2, "a\n"},
        {"one line", 40, "one line"},
        {"", 40, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(firstLines(c.text, c.count), c.expected);

    EXPECT_EQ(withUnixLineEnds("\"URL\",\"Status\"\r\n\"a\",\"200\"\r\n"), "\"URL\",\"Status\"\n\"a\",\"200\"\n");
    // Just a CR directly before an LF goes. The lone CR after cell stays, and of the CR CR LF the
    // second CR is removed, which leaves a CR LF that is not converted again.
    EXPECT_EQ(withUnixLineEnds("cell\rwith\r\r\n"), "cell\rwith\r\n");
    EXPECT_EQ(htmlPreview("example.com"), "<!doctype html> \u2026 Kelmar \u00B7 Technical audit \u00B7 example.com");
}

TEST(ExportPreviewText, SheetSubtitle)
{
    // The moment used below is 20:07 UTC, which is 15:07 in New York and 21:07 in Berlin on that
    // day. The style decides the time zone as well as the language, the order of day and month and
    // the narrow space before PM.
    const DateStyle us{"en_US", "America/New_York"};
    EXPECT_EQ(sheetSubtitle("example.com", Date::fromUnixSeconds(1772741220), us), "example.com \u00B7 Mar 5, 3:07\u202FPM");
    EXPECT_EQ(sheetSubtitle("example.com", Date::fromUnixSeconds(1772741220), {"de_DE", "Europe/Berlin"}),
              "example.com \u00B7 5. März, 21:07");
    // Missing parts leave their place empty, and the separator stays.
    EXPECT_EQ(sheetSubtitle("", std::nullopt, us), " \u00B7 ");
}

TEST(ExportOptionRows, RowsOfEachFormat)
{
    auto fixes = choicesFor(ExportFormat::fixes);
    fixes.fixNotices = true;
    auto rows = optionRows(fixes);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], (ExportOptionRow{"Problems", "Most serious first, each with its fix and a way to check it.",
                                        ExportOptionField::criticalOnly}));
    EXPECT_EQ(rows[1].help, "Every affected page. On a big site, a shorter file is easier for an agent to work through.");
    EXPECT_TRUE(rows[2].isSwitch && rows[2].enabled);
    fixes.shortFixes = true;
    fixes.criticalOnly = true;
    rows = optionRows(fixes);
    EXPECT_EQ(rows[1].help, "The first 25 for each problem, with a count of the rest.");
    // Critical only disables the notices switch and leaves its value alone.
    EXPECT_FALSE(rows[2].enabled);
    EXPECT_TRUE(fixes.fixNotices);

    auto issues = choicesFor(ExportFormat::issues);
    rows = optionRows(issues);
    ASSERT_EQ(rows.size(), 2u);
    // The severity choice gets no help for the issues CSV, while the fix list gives the same field
    // a title and help of its own.
    EXPECT_EQ(rows[0], (ExportOptionRow{"Severity", std::nullopt, ExportOptionField::criticalOnly}));
    EXPECT_EQ(rows[1], (ExportOptionRow{"Include notices", "Informational findings. Not counted as issues on the dashboard.",
                                        ExportOptionField::includeNotices, true, true}));
    issues.criticalOnly = true;
    EXPECT_FALSE(optionRows(issues)[1].enabled);

    const auto html = optionRows(choicesFor(ExportFormat::html));
    ASSERT_EQ(html.size(), 1u);
    EXPECT_EQ(html[0].field, ExportOptionField::none);
    EXPECT_EQ(html[0].title, "Contents");
}

TEST(ExportOptionRows, ReportRowsFollowStrategyLogoAndCompetitors)
{
    // Titles with the field's mark: "+" help, "=" enabled control, "-" disabled control.
    const auto shape = [](const ExportChoices& choices, std::size_t competitors) {
        std::string result;
        for (const auto& row : optionRows(choices, competitors))
            result += row.title + (row.field == ExportOptionField::none ? "" : row.enabled ? "=" : "-") + "|";
        return result;
    };
    auto pdf = choicesFor(ExportFormat::pdf);
    // A bare =| at the end is a row whose title is empty; in these cases it comes with the logo
    // switched on and goes with it. Without competitors the competitor row is still listed but
    // disabled, with a help text that asks for a crawl.
    const struct {
        bool strategy, whiteLabel;
        std::string compareWith;
        std::size_t competitors;
        std::string rows;
        std::string competitorHelp;
    } cases[] = {
        {true, true, "", 0,
         "Contents|Pages under each problem=|Content strategy=|Competitor analysis-|Your logo=|=|",
         "Crawl a competitor to add a page comparing the two sites\u2019 topics."},
        {true, true, "", 2,
         "Contents|Pages under each problem=|Content strategy=|Competitor analysis=|Your logo=|=|",
         "Add a page comparing topics with a competitor\u2019s latest crawl."},
        {true, false, "c2", 1, "Contents|Pages under each problem=|Content strategy=|Competitor analysis=|Your logo=|",
         "What each site covers and the other doesn\u2019t."},
        // Strategy off hides the competitor row and keeps the chosen crawl.
        {false, true, "c2", 1, "Contents|Pages under each problem=|Content strategy=|Your logo=|=|", ""},
    };
    for (const auto& c : cases) {
        pdf.strategy = c.strategy;
        pdf.whiteLabel = c.whiteLabel;
        pdf.compareWith = c.compareWith;
        EXPECT_EQ(shape(pdf, c.competitors), c.rows);
        for (const auto& row : optionRows(pdf, c.competitors))
            if (row.field == ExportOptionField::compareWith) {
                EXPECT_EQ(row.help, c.competitorHelp);
            }
        EXPECT_EQ(pdf.compareWith, c.compareWith);
    }
    pdf.everyPage = true;
    EXPECT_EQ(optionRows(pdf)[1].help, "Every affected page, however long the report gets.");
    pdf.everyPage = false;
    EXPECT_EQ(optionRows(pdf)[1].help, "The first 25 for each problem. The Issues CSV has the rest.");
    // The last case left the logo on and strategy off, so the list ends with the logo switch
    // followed by the untitled row, which back() returns.
    const auto rows = optionRows(pdf);
    EXPECT_EQ(rows.back().help, "Saved for every report. Also in Settings \u203A General.");
    EXPECT_EQ(rows[rows.size() - 2].help, "Your logo on the cover and your name at the foot of every page. "
                                           "\u201CMade with Kelmar\u201D stays in the footer.");
    EXPECT_EQ(choiceList(ExportOptionField::everyPage),
              (std::vector<ExportChoice>{{"true", "All of them"}, {"false", "First 25"}}));
    choose(pdf, ExportOptionField::compareWith, "other-crawl");
    EXPECT_EQ(choiceValue(pdf, ExportOptionField::compareWith), "other-crawl");
}

TEST(ExportPreviewText, ReportPreview)
{
    const auto& locale = test::englishLocale();
    const std::string middle = "Summary \u00B7 Fix these first \u00B7 First impressions \u00B7 Site structure \u00B7 "
                               "Responses and indexing\nCoverage \u00B7 Page weight \u00B7 AI crawlers \u00B7 "
                               "Structured data \u00B7 Links to other websites\n";
    // Without a health value its line is left out as a whole, rather than shown empty.
    EXPECT_EQ(reportPreview("site.test", std::nullopt, {}, locale),
              "Technical SEO audit \u00B7 site.test\n" + middle +
                  "0 problems, each with its fix and pages \u00B7 0 notices \u00B7 How the crawl was run");
    // The counts are of groups, not pages: the critical group with 3 pages is one problem, and the
    // info group counts as a notice and not as a problem.
    std::vector<IssueGroup> groups{{"Broken internal link", "critical", "Links", 3}, {"Thin", "info", "Content", 1}};
    EXPECT_EQ(reportPreview("site.test", ReportHealth{82, "B"}, groups, locale),
              "Technical SEO audit \u00B7 site.test\nSite health 82 of 100 \u00B7 B\n" + middle +
                  "1 problem, each with its fix and pages \u00B7 1 notice \u00B7 How the crawl was run");
    groups.assign(1234, {"x", "warning", "Content", 1});
    EXPECT_NE(reportPreview("site.test", std::nullopt, groups, locale).find("1,234 problems,"), std::string::npos);
}

TEST(ExportOptionRows, PagesRowsFollowTheView)
{
    const auto titles = [](const ExportChoices& choices) {
        std::vector<std::string> result;
        for (const auto& row : optionRows(choices)) result.push_back(row.title + (row.help ? "+" : ""));
        return result;
    };
    // The sheet goes through three states. With no query, Rows is itself the choice of rows; with
    // a query in use it offers the view and quotes the description; with the view switched off, a
    // second row asks which rows to take.
    auto pages = choicesFor(ExportFormat::pages);
    EXPECT_EQ(titles(pages), (std::vector<std::string>{"Rows", "Columns+"}));
    EXPECT_EQ(optionRows(pages)[0].field, ExportOptionField::rows);
    pages.pagesQuery = viewQuery();
    pages.pagesDescription = "12 pages matching \u201Cblog\u201D";
    EXPECT_EQ(titles(pages), (std::vector<std::string>{"Rows+", "Columns+"}));
    EXPECT_EQ(optionRows(pages)[0].help,
              "Only what Pages is showing: 12 pages matching \u201Cblog\u201D, in the same order.");
    pages.useView = false;
    EXPECT_EQ(titles(pages), (std::vector<std::string>{"Rows", "Which rows", "Columns+"}));
}

TEST(ExportOptionRows, ChoicesReadAndSetTheirFields)
{
    EXPECT_EQ(choiceList(ExportOptionField::rows),
              (std::vector<ExportChoice>{{"pages", "HTML pages"}, {"files", "Images & files"}, {"all", "Everything"}}));
    // The raw values of shortFixes run against those of everyPage: here false stands for all pages
    // and true for the first 25.
    EXPECT_EQ(choiceList(ExportOptionField::shortFixes),
              (std::vector<ExportChoice>{{"false", "All of them"}, {"true", "First 25"}}));
    EXPECT_EQ(choiceList(ExportOptionField::allColumns)[1].title, "All \u00B7 19");
    EXPECT_EQ(choiceList(ExportOptionField::useView)[0], (ExportChoice{"true", "Current view"}));
    // fixNotices is an on/off switch, so there is no list to pick from, though its value can still
    // be set as text below.
    EXPECT_TRUE(choiceList(ExportOptionField::fixNotices).empty());

    ExportChoices choices;
    for (const auto field : {ExportOptionField::criticalOnly, ExportOptionField::shortFixes, ExportOptionField::fixNotices,
                             ExportOptionField::useView, ExportOptionField::allColumns,
                             ExportOptionField::includeNotices, ExportOptionField::everyPage,
                             ExportOptionField::strategy, ExportOptionField::whiteLabel}) {
        // Starting from the present value lets one loop serve fields that default to on and those
        // that default to off. A text that is neither true nor false is ignored and leaves the
        // flipped value.
        const auto before = choiceValue(choices, field);
        const std::string flipped = before == "true" ? "false" : "true";
        choose(choices, field, flipped);
        EXPECT_EQ(choiceValue(choices, field), flipped);
        choose(choices, field, "maybe");
        EXPECT_EQ(choiceValue(choices, field), flipped);
    }
    choose(choices, ExportOptionField::rows, "all");
    EXPECT_EQ(choices.rows, Rows::all);
    // The raw value is all; everything is not a raw value, so the earlier choice stays.
    choose(choices, ExportOptionField::rows, "everything");
    EXPECT_EQ(choices.rows, Rows::all);
}

} // namespace
} // namespace talvix
