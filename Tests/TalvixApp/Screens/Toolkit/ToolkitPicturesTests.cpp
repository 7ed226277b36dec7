/*
 * Drives the toolkit's panes offscreen, checks their texts and counts, and saves pictures of them.
 * RedirectSite supplies both sides of a redirect check: a loopback server with known answers and
 * the map of old and new URLs that is tested against it. The redirect text and results live in the
 * model and the panes only show them, which is why a second pane can pick up a finished check and
 * why the last test can run one before any view exists. Work that runs in the background is waited
 * for before its results are read.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QPlainTextEdit>

#include "Support/FixtureServer.h"
#include "TalvixApp/Model/Support/EventLoop.h"
#include "TalvixApp/Screens/Common/StyledText.h"
#include "TalvixApp/Screens/Common/TextBox.h"
#include "TalvixApp/Screens/Support/ScreensTesting.h"
#include "TalvixApp/Screens/Toolkit/RedirectMapPane.h"
#include "TalvixApp/Screens/Toolkit/RedirectResultsList.h"
#include "TalvixApp/Screens/Toolkit/ToolkitView.h"
#include "TalvixApp/Shell/Support/ShellModel.h"
#include "TalvixApp/Studio/Card.h"
#include "TalvixApp/Studio/DrawnText.h"
#include "TalvixApp/Studio/MeterView.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/StatView.h"
#include "TalvixApp/Studio/StudioButton.h"
#include "ToolkitTesting.h"

namespace talvix {
namespace {

using namespace std::chrono_literals;

// A loopback site behind a small migration: a correct move, a chain, a temporary redirect, a
// missing target, a move elsewhere and an old page that still answers.
class RedirectSite {
public:
    // Against the map below, /blog/a needs two hops to reach its target, /press lands on /
    // although the map wants /news, and /contact answers directly instead of redirecting.
    RedirectSite()
    {
        server.redirect("/pricing", "/plans");
        server.page("/plans", "ok");
        server.redirect("/blog/a", "/blog/a/");
        server.redirect("/blog/a/", "/articles/a");
        server.page("/articles/a", "ok");
        server.redirect("/team", "/about", 302);
        server.page("/about", "ok");
        server.redirect("/old-shop", "/shop");
        server.page("/shop", "gone", "text/html", 404);
        server.redirect("/press", "/");
        server.page("/", "home");
        server.page("/contact", "still here");
        server.start();
    }

    // Gives six pairs with absolute old URLs and relative new ones, then a seventh line that
    // cannot be parsed, so that the skipped-line report has something to show. The URLs come from
    // the running server, so tests compare with this text instead of a fixed string.
    std::string map() const
    {
        std::string text;
        for (auto [from, to] :
             {std::pair{"/pricing", "/plans"}, std::pair{"/blog/a", "/articles/a"}, std::pair{"/team", "/about"},
              std::pair{"/old-shop", "/shop"}, std::pair{"/press", "/news"}, std::pair{"/contact", "/support"}})
            text += server.url(from) + ", " + to + "\n";
        return text + "this line is no pair\n";
    }

    test::FixtureServer server;
};

class ToolkitPicturesTest : public test::ScreensTest {};

TEST_F(ToolkitPicturesTest, TheRedirectPaneChecksAgainstTheLiveSiteAndExports)
{
    RedirectSite site;
    test::ShellModel shell;
    test::ChooserInPlace dialogs;
    RedirectMapPane pane(shell.model(), shell.model().redirects());
    pane.resize(1000, 700);
    test::showOffscreen(pane);
    EXPECT_TRUE(pane.introCard()->isVisibleTo(&pane));
    EXPECT_EQ(pane.countLine()->text(), "0 pairs");
    EXPECT_FALSE(pane.checkButton()->isEnabled());

    pane.editor()->editor()->setPlainText(QString::fromStdString(site.map()));
    EXPECT_EQ(shell.model().redirects().text(), site.map());
    EXPECT_EQ(pane.countLine()->text(), "6 pairs \u00B7 1 line skipped");
    EXPECT_EQ(pane.skippedLines()->text(),
              "Skipped: 1 old URL without http:// or https:// and a site.\nLine 7: this line is no pair");
    // The faster rate depends on each old URL being on this computer; the map of public URLs at
    // the end of this test gets 10 a second instead.
    EXPECT_TRUE(pane.helpLine()->text().contains("at up to 50 requests a second: every old URL is on this computer"))
        << pane.helpLine()->text().toStdString();
    EXPECT_FALSE(pane.estimateLine()->isVisibleTo(&pane)) << "six pairs take no minute";
    EXPECT_EQ(pane.checkButton()->face().title, "Check 6 redirects");
    pane.check();
    // Read straight after check() without running the event loop, so the pane must switch to its
    // running state before check() returns.
    EXPECT_EQ(pane.checkButton()->face().title, "Checking\u2026");
    EXPECT_TRUE(pane.stopButton()->isVisibleTo(&pane));
    EXPECT_TRUE(pane.progress()->isVisibleTo(&pane));
    // An ASSERT, since the counts below mean nothing while the check is still running.
    ASSERT_TRUE(test::waitUntil([&] { return !shell.model().redirects().running(); }));
    QApplication::processEvents();

    EXPECT_FALSE(pane.introCard()->isVisibleTo(&pane));
    EXPECT_FALSE(pane.stopButton()->isVisibleTo(&pane));
    // The three counts after this one add up to the six pairs: 1 correct, 2 in the warning colour
    // and 3 others. The list shows 5 because the pane starts on the problems filter, which leaves
    // the correct pair out.
    EXPECT_EQ(pane.counters()[0]->stat().value, "6 of 6");
    EXPECT_EQ(pane.counters()[1]->stat().value, "1");
    EXPECT_EQ(pane.counters()[2]->stat().value, "2");
    EXPECT_EQ(pane.counters()[2]->stat().color, Studio::warning);
    EXPECT_EQ(pane.counters()[3]->stat().value, "3");
    EXPECT_EQ(pane.list()->count(), 5); // the problems

    // As narrow as the smallest window makes it, each tile's words keep clear of the next tile's.
    pane.resize(870, 700);
    QApplication::processEvents();
    const auto drawnSpan = [&](StatView& tile) {
        // Starts inverted, so the first text run replaces both ends and later runs can only widen
        // the span.
        std::pair span{1e9, -1e9};
        for (const auto& run : test::DrawnText::of(tile)) {
            // Run positions are relative to their tile; they are moved into the pane's coordinates
            // because spans of different tiles are compared.
            const double left = tile.mapTo(&pane, QPoint(0, 0)).x() + run.at.x();
            span = {std::min(span.first, left), std::max(span.second, left + run.width)};
        }
        return span;
    };
    // Written as index + 1 < size because size() - 1 would wrap around to a huge number if there
    // were no counters.
    for (std::size_t index = 0; index + 1 < pane.counters().size(); ++index)
        EXPECT_GE(drawnSpan(*pane.counters()[index + 1]).first - drawnSpan(*pane.counters()[index]).second, 8)
            << "tiles " << index << " and " << index + 1;
    test::savePicture(pane, "toolkit-redirects-narrow-light");
    // Back to the first width, so the later pictures are not taken at the narrow size.
    pane.resize(1000, 700);
    QApplication::processEvents();
    pane.setFilter("ok");
    ASSERT_EQ(pane.list()->count(), 1);
    EXPECT_EQ(pane.list()->row(0).pair.from.string(), site.server.url("/pricing"));
    // The tooltip has one line per hop, status first: the redirect from the old URL, then the page
    // that finally answered.
    EXPECT_EQ(pane.list()->toolTipFor(0).toStdString(),
              "301  " + site.server.url("/pricing") + "\n200  " + site.server.url("/plans"));
    test::savePicture(pane, "toolkit-redirects-correct-light");
    pane.setFilter("all");
    EXPECT_EQ(pane.list()->count(), 6);

    // The scripted chooser returns this path instead of showing a dialog, and records in asked
    // what it was asked for, including the suggested file name.
    dialogs.chooser->answer = QString::fromStdString((shell.folder.path() / "check.csv").string());
    pane.exportCSV();
    EXPECT_EQ(dialogs.chooser->asked.back(), "save " + test::firstSaveFolder() + "/redirect-check.csv | CSV (*.csv)");
    const auto csv = test::readFile(shell.folder.path() / "check.csv");
    EXPECT_EQ(csv, shell.model().redirects().csv());
    // Skips the header line and takes the URL's length plus two for the quotes around it, so this
    // checks that the first data row starts with the quoted old URL.
    EXPECT_EQ(csv.substr(csv.find('\n') + 1, site.server.url("/pricing").size() + 2),
              "\"" + site.server.url("/pricing") + "\"");

    // Leaving and coming back keeps the check; the filter starts on the problems again.
    {
        // Built over the same model while the first pane is still on "all": the text and results
        // carry over, but the filter belongs to each pane.
        RedirectMapPane again(shell.model(), shell.model().redirects());
        EXPECT_EQ(again.filter(), "problems");
        EXPECT_EQ(again.list()->count(), 5);
        EXPECT_EQ(again.editor()->text().toStdString(), site.map());
    }

    // A file with no pair in it is no map: the map and its results stay, and the user is told.
    dialogs.chooser->answer = QString::fromStdString(shell.folder.write("empty.csv", "").string());
    pane.importFile();
    EXPECT_EQ(pane.editor()->text().toStdString(), site.map());
    EXPECT_EQ(shell.model().redirects().results().size(), 6u);
    EXPECT_FALSE(pane.introCard()->isVisibleTo(&pane));
    ASSERT_TRUE(shell.model().error());
    EXPECT_EQ(*shell.model().error(), "empty.csv holds no redirect pair, so the map and its results are kept.");

    // A map that takes long says so before it starts, at the public rate that applies to it.
    std::string big;
    // These lines are only typed in and never checked, so no request goes to the host they name.
    for (int i = 0; i < 400; ++i)
        big += "https://old.example.com/" + std::to_string(i) + ",/new\n";
    pane.editor()->editor()->setPlainText(QString::fromStdString(big));
    EXPECT_TRUE(pane.estimateLine()->isVisibleTo(&pane));
    // 400 pairs at 2 requests each make 800 requests, which take 80 seconds at 10 a second; the
    // text rounds that up to 2 minutes. The six pairs above come to a fraction of a second and
    // show no estimate.
    EXPECT_EQ(pane.estimateLine()->text(),
              "Checking takes about 2 minutes: 2 requests for each of the 400 pairs, at 10 requests a second.");
    EXPECT_TRUE(pane.helpLine()->text().contains("at no more than 10 requests a second"));
    for (auto appearance : {Appearance::light, Appearance::dark}) {
        Theme::instance().setForcedAppearance(appearance);
        test::spin(50ms);
        EXPECT_TRUE(test::savePicture(pane, appearance == Appearance::light ? "toolkit-redirects-estimate-light"
                                                                            : "toolkit-redirects-estimate-dark"));
    }
    Theme::instance().setForcedAppearance(Appearance::light);
}

TEST_F(ToolkitPicturesTest, AnImportThatCannotBeReadSaysWhy)
{
    test::ShellModel shell;
    test::ChooserInPlace dialogs;
    RedirectMapPane pane(shell.model(), shell.model().redirects());
    // The byte E9 is an accented e in Latin-1, but in UTF-8 it opens a three-byte sequence, and
    // the comma after it cannot continue one. The comma also ends the hex escape; a letter from a
    // to f there would be read as part of it.
    const auto latin = shell.folder.write("map.csv", "https://old.example.com/caf\xE9,https://new.example.com/\n");
    dialogs.chooser->answer = QString::fromStdString(latin.string());
    pane.importFile();
    EXPECT_EQ(dialogs.chooser->asked.back(), "open | Text, CSV or TSV (*.txt *.csv *.tsv)");
    ASSERT_TRUE(shell.model().error());
    // The length counts bytes, not characters: each curly quote and the apostrophe take three in
    // UTF-8, so 3 + 7 + 3 + 4 + 3 + 7 makes 27.
    EXPECT_EQ(shell.model().error()->substr(0, 27), "\u201Cmap.csv\u201D isn\u2019t UTF-8");
    EXPECT_EQ(pane.editor()->text(), "");

    // The same pane imports again after the refusal, this time a pair separated by a space, which
    // also checks the singular wording.
    const auto good = shell.folder.write("map.txt", "https://old.example.com/a https://new.example.com/a\n");
    dialogs.chooser->answer = QString::fromStdString(good.string());
    pane.importFile();
    EXPECT_EQ(pane.countLine()->text(), "1 pair");
    EXPECT_EQ(pane.checkButton()->face().title, "Check 1 redirect");
}

TEST_F(ToolkitPicturesTest, TheFourPanesOverAStoredCrawl)
{
    RedirectSite site;
    test::ShellModel shell(test::seedToolkitCrawl);
    for (const auto& session : shell.model().sessions()) {
        if (session.id == test::toolkitCrawl) shell.model().open(session);
    }
    // Waits for both conditions, so that the session is there and its opening has ended before
    // anything is drawn from it.
    ASSERT_TRUE(test::waitUntil([&] { return shell.model().session() && !shell.model().opening(); }));
    shell.settle();
    shell.model().redirects().setText(site.map());
    // Runs the check once before the loop, so the redirects tab has finished results to show in
    // both appearances.
    shell.model().redirects().start("Kelmar test");
    ASSERT_TRUE(test::waitUntil([&] { return !shell.model().redirects().running(); }));

    for (auto appearance : {Appearance::light, Appearance::dark}) {
        Theme::instance().setForcedAppearance(appearance);
        const QString look = appearance == Appearance::light ? "light" : "dark";
        for (const char* tab : {"llms", "sitemap", "robots", "redirects"}) {
            // The tab is set on the model before the view is built. Each picture gets a fresh
            // view, so nothing carries over from the previous tab or appearance.
            shell.model().setToolkitTab(tab);
            ToolkitView view(shell.model());
            view.resize(1100, 760);
            test::showOffscreen(view);
            ASSERT_TRUE(test::waitUntil([&] { return view.loaded(); }));
            test::spin(50ms);
            EXPECT_TRUE(test::savePicture(view, QStringLiteral("toolkit-%1-%2").arg(tab, look)));
        }
    }
}

} // namespace
} // namespace talvix
