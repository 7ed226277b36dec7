/*
 * Checks the parts of the new-crawl screen: the address field, the list field, list files, the box
 * for a failed start and the options panel with its summary. Wording and looks are mostly tested
 * through static functions that take a state or parsed input, without building a widget. Widgets
 * are built where timing, enabled state, clicks or layout matter. The options panel reports each
 * change through a callback and, like the list field's caller, the test decides what is fed back.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <QGraphicsOpacityEffect>

#include "Support/TempDir.h"
#include "TalvixApp/Model/Support/EventLoop.h"
#include "TalvixApp/Screens/Common/ListFile.h"
#include "TalvixApp/Screens/Common/StyledText.h"
#include "TalvixApp/Screens/NewCrawl/AddressField.h"
#include "TalvixApp/Screens/NewCrawl/CrawlOptionsPanel.h"
#include "TalvixApp/Screens/NewCrawl/FieldChrome.h"
#include "TalvixApp/Screens/NewCrawl/ListField.h"
#include "TalvixApp/Screens/NewCrawl/NewCrawlView.h"
#include "TalvixApp/Screens/NewCrawl/OptionRow.h"
#include "TalvixApp/Screens/NewCrawl/ProblemBox.h"
#include "TalvixApp/Screens/Support/ScreensTesting.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/StudioButton.h"
#include "TalvixCore/Web/URLNormalizer/URLNormalizer.h"

namespace talvix {
namespace {

class NewCrawlPartsTest : public test::ScreensTest {};

// Characters are counted after trimming: "  a.i\t " has three left and is refused, " ab.i " has
// four and passes. A stop under way refuses even a good address.
TEST(NewCrawlStartTest, StartNeedsFourCharactersAndNoStopUnderWay)
{
    EXPECT_TRUE(NewCrawlView::canStart("a.io", false));
    EXPECT_FALSE(NewCrawlView::canStart("a.i", false));
    EXPECT_FALSE(NewCrawlView::canStart("  a.i\t ", false));
    EXPECT_TRUE(NewCrawlView::canStart(" ab.i ", false));
    EXPECT_FALSE(NewCrawlView::canStart("example.com", true));
}

TEST(NewCrawlStartTest, StartButtonTitle)
{
    using Kind = StartProblem::Kind;
    // The braces hold whether a crawl is being stopped, its host, the last problem and whether a
    // start is possible. Stopping wins: this state also has a problem that would otherwise read
    // "Try again".
    EXPECT_EQ(AddressField::buttonTitle({true, "shop.example", Kind::unreachable, false}), "Stopping shop.example…");
    EXPECT_EQ(AddressField::buttonTitle({false, "", Kind::unreachable, true}), "Try again");
    // "Try again" is kept for a site that could not be reached or that answered with errors. Being
    // blocked by robots.txt or typing a bad address leaves the usual title.
    EXPECT_EQ(AddressField::buttonTitle({false, "", Kind::robotsBlocked, true}), "Start crawl ⏎");
    EXPECT_EQ(AddressField::buttonTitle({false, "", Kind::errorsOnly, true}), "Try again");
    EXPECT_EQ(AddressField::buttonTitle({false, "", Kind::invalidAddress, true}), "Start crawl ⏎");
    EXPECT_EQ(AddressField::buttonTitle({false, "", std::nullopt, true}), "Start crawl ⏎");
}

TEST_F(NewCrawlPartsTest, AddressFieldPrefixAndHalo)
{
    AddressField field;
    field.setText("example.com");
    EXPECT_TRUE(field.prefixShown());
    // A scheme typed by the user takes the place of the prefix shown in front of a bare host.
    field.setText("http://example.com");
    EXPECT_FALSE(field.prefixShown());
    field.setState({false, "", StartProblem::Kind::unreachable, false});
    EXPECT_EQ(field.halo().color(), Studio::critical.opacity(0.14));
    EXPECT_FALSE(field.button()->isEnabled());
    // The cast relies on the button carrying an opacity effect; a disabled start is shown through
    // that effect at 0.45.
    EXPECT_DOUBLE_EQ(static_cast<QGraphicsOpacityEffect*>(field.button()->graphicsEffect())->opacity(), 0.45);
    field.setState({false, "", StartProblem::Kind::robotsBlocked, true});
    // Being blocked by robots.txt does not turn the field critical: the halo stays in the accent
    // colour.
    EXPECT_EQ(field.halo().color(), Studio::red.accent.opacity(0.14));
}

struct ListCase {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores and has
    // to be unique in the suite.
    std::string name;
    std::string text;
    QString summary;
    QString button;
};

// Builds a sitemap with the given number of locations. They are numbered and so all different,
// unless `repeated` is set, which gives every one of them the same path.
std::string sitemapOf(int locations, const std::string& repeated = {})
{
    std::string xml = "<?xml version=\"1.0\"?><urlset xmlns=\"http://www.sitemaps.org/schemas/sitemap/0.9\">";
    for (int index = 0; index < locations; ++index)
        xml +=
            "<url><loc>https://example.com/" + (repeated.empty() ? std::to_string(index) : repeated) + "</loc></url>";
    return xml + "</urlset>";
}

// Pages come first, then sitemaps, one address per line. The .xml ending is what makes an address
// count as a sitemap, and the last line ends in a newline, so more can be appended.
std::string lines(int pages, int sitemaps)
{
    std::string text;
    for (int index = 0; index < pages; ++index)
        text += "https://example.com/p" + std::to_string(index) + "\n";
    for (int index = 0; index < sitemaps; ++index)
        text += "https://example.com/s" + std::to_string(index) + ".xml\n";
    return text;
}

class ListSummaryTest : public test::ScreensTest, public ::testing::WithParamInterface<ListCase> {};
TEST_P(ListSummaryTest, SaysHowTheListIsRead)
{
    const ListInput parsed = AddressLists::parseList(GetParam().text);
    EXPECT_EQ(ListField::summaryLine(parsed), GetParam().summary);
    EXPECT_EQ(ListField::buttonTitle(parsed), GetParam().button);
}
// The rows cover the choices behind both texts. A lone sitemap gives "Audit sitemap", but one
// sitemap beside a page already gives the plural. Repeats are treated by source: two equal typed
// lines count as 1 URL, while three equal locations in pasted XML count as 3. Figures of a
// thousand and more are grouped, as in "1,500".
INSTANTIATE_TEST_SUITE_P(
    Lists, ListSummaryTest,
    ::testing::Values(
        ListCase{"Empty", "",
                 "Only these pages are audited; sitemaps are expanded and checked. Links are recorded, not followed.",
                 "Audit list"},
        ListCase{"OnePage", lines(1, 0), "1 URL · sitemaps are expanded and checked", "Audit 1 URL"},
        ListCase{"PagesAndSitemaps", lines(12, 2), "12 URLs and 2 sitemaps · sitemaps are expanded and checked",
                 "Audit sitemaps"},
        ListCase{"OneSitemap", lines(0, 1), "1 sitemap · sitemaps are expanded and checked", "Audit sitemap"},
        ListCase{"SitemapAndPage", lines(1, 1), "1 URL and 1 sitemap · sitemaps are expanded and checked",
                 "Audit sitemaps"},
        ListCase{"PastedXML", sitemapOf(1500), "1,500 URLs from pasted XML · sitemaps are expanded and checked",
                 "Audit 1,500 URLs"},
        ListCase{"RepeatedLineCountsOnce", "https://example.com/a\nhttps://example.com/a\n",
                 "1 URL · sitemaps are expanded and checked", "Audit 1 URL"},
        ListCase{"RepeatedLocationCountsEachTime", sitemapOf(3, "same"),
                 "3 URLs from pasted XML · sitemaps are expanded and checked", "Audit 3 URLs"}),
    [](const auto& info) { return info.param.name; });

TEST(ListRefusedTest, NamesTheAddressesLeftOut)
{
    // The same path segment seven times in a row is an address the normalizer refuses.
    const std::string trap = "https://example.com/x/x/x/x/x/x/x";
    EXPECT_EQ(ListField::refusedLine(AddressLists::parseList(lines(2, 0))), QString());
    const ListInput one = AddressLists::parseList(lines(2, 0) + trap);
    // The refused address is not counted among the URLs: three lines were given and two remain.
    EXPECT_EQ(ListField::summaryLine(one), "2 URLs · sitemaps are expanded and checked");
    // The reason is taken from the normalizer itself, so that both stay in step. Dereferencing it
    // requires that the normalizer does refuse this address.
    EXPECT_EQ(ListField::refusedLine(one), QString::fromStdString("Refused, cannot be crawled: " + trap + " (" +
                                                                  *URLNormalizer::seedRefusal(trap) + ")"));
    EXPECT_EQ(ListField::refusedLine(AddressLists::parseList("htp://example.com/a\n")),
              "Refused, cannot be crawled: htp://example.com/a (htp: is not http: or https:)");
    std::string many;
    // A label of 64 characters is one longer than a host name allows. Each line uses another
    // letter, a to e, so that no two are the same address. Three are named in full and the other 5
    // − 3 = 2 are just counted.
    for (int index = 0; index < 5; ++index)
        many += std::string(64, static_cast<char>('a' + index)) + ".test\n";
    EXPECT_TRUE(ListField::refusedLine(AddressLists::parseList(many)).endsWith(") and 2 more"));
}

// A paste arrives as a burst of changes; the list is read once it rests, not per change.
TEST_F(NewCrawlPartsTest, ListIsReadOnceItRests)
{
    ListField field;
    // Counting starts from here, so it does not matter whether building the field has read the
    // empty list already.
    const int before = field.readings();
    // The three changes follow each other without the event loop running, so no timer can fire
    // between them; together they are one burst. The repaint afterwards checks that drawing does
    // not set off a reading either.
    field.setText("https://example.com/a");
    field.setText("https://example.com/a\nhttps://example.com/b");
    field.setText("https://example.com/a\nhttps://example.com/b\nhttps://example.com/c.xml");
    field.repaint();
    EXPECT_EQ(field.readings(), before);
    EXPECT_TRUE(test::waitFor([&] { return field.readings() == before + 1; }));
    // Waits twice the settling time, long enough for a second reading to show up if any of the
    // earlier changes had left one pending.
    test::spin(std::chrono::milliseconds(ListField::settleMilliseconds * 2));
    EXPECT_EQ(field.readings(), before + 1);
    EXPECT_EQ(field.summaryText(), "2 URLs and 1 sitemap · sitemaps are expanded and checked");
    // Drawing the field again uses the summary already made and does not parse the list anew.
    field.repaint();
    EXPECT_EQ(field.readings(), before + 1);
}

TEST_F(NewCrawlPartsTest, ListStartWaitsForAStopButKeepsItsLook)
{
    ListField field;
    test::showOffscreen(field);
    EXPECT_TRUE(field.placeholderShown());
    // An empty list cannot be started, and the button shows it by being faded to 0.45.
    EXPECT_FALSE(field.startButton()->isEnabled());
    EXPECT_DOUBLE_EQ(static_cast<QGraphicsOpacityEffect*>(field.startButton()->graphicsEffect())->opacity(), 0.45);
    field.setText("https://example.com/");
    // Reads the text at once instead of waiting for it to settle, so the button's state is up to
    // date for the next checks.
    field.readNow();
    EXPECT_FALSE(field.placeholderShown());
    EXPECT_TRUE(field.startButton()->isEnabled());
    field.setStopping(true);
    EXPECT_FALSE(field.startButton()->isEnabled());
    // During a stop the button is disabled but keeps full opacity, which sets waiting apart from
    // having nothing to start.
    EXPECT_DOUBLE_EQ(static_cast<QGraphicsOpacityEffect*>(field.startButton()->graphicsEffect())->opacity(), 1);
}

// Writes the bytes as they are into the folder and returns the file's path. Binary mode keeps line
// ends and odd bytes unchanged, and the stream is a temporary, so the file is closed before the
// path is returned. The folder must outlive any use of the path.
QString written(const test::TempDir& folder, const std::string& name, const std::string& bytes)
{
    const auto path = folder.path() / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return QString::fromStdString(path.string());
}

TEST(ListFileTest, ReadsUTF8WithoutItsByteOrderMark)
{
    test::TempDir folder;
    // EF BB BF is the UTF-8 byte order mark. Left in place it would become part of the first
    // address.
    const auto read = ListFile::read(written(folder, "list.txt", "\xEF\xBB\xBFhttps://example.com/\n"));
    ASSERT_TRUE(std::holds_alternative<QString>(read));
    EXPECT_EQ(std::get<QString>(read), "https://example.com/\n");
}

TEST(ListFileTest, TextThatIsNotUTF8IsAFailure)
{
    test::TempDir folder;
    // E9 is é in Latin-1, but in UTF-8 it opens a sequence of three bytes, and the newline after
    // it cannot continue one. The whole file is refused instead of being read with a replaced
    // character.
    const auto read = ListFile::read(written(folder, "latin.csv", "https://example.com/caf\xE9\n"));
    ASSERT_TRUE(std::holds_alternative<ListFile::Failure>(read));
    EXPECT_TRUE(std::get<ListFile::Failure>(read).message.startsWith("“latin.csv” isn’t UTF-8 text"));
    // A file that was never written takes the other way to fail; both messages name the file
    // without its folder.
    const auto missing = ListFile::read(QString::fromStdString((folder.path() / "gone.txt").string()));
    ASSERT_TRUE(std::holds_alternative<ListFile::Failure>(missing));
    EXPECT_TRUE(std::get<ListFile::Failure>(missing).message.startsWith("Couldn’t open “gone.txt”"));
}

TEST(ProblemBoxTest, LookPerKind)
{
    // The three values are the kind, the address or host as it is to be shown, and a detail. The
    // host keeps its capitals in the title.
    const auto unreachable = ProblemBox::lookOf({StartProblem::Kind::unreachable, "Shop.Example", "No response"});
    EXPECT_EQ(unreachable.icon, Icon::Name::offline);
    EXPECT_EQ(unreachable.color, Studio::critical);
    EXPECT_EQ(unreachable.title, "Couldn’t reach Shop.Example");
    EXPECT_EQ(unreachable.explanation,
              "No page was fetched. Check the spelling, or try again if this computer is offline.");
    const auto blocked = ProblemBox::lookOf({StartProblem::Kind::robotsBlocked, "shop.example", ""});
    EXPECT_EQ(blocked.icon, Icon::Name::robot);
    // Being blocked by robots.txt is the one kind here shown as a warning; the other three are
    // critical.
    EXPECT_EQ(blocked.color, Studio::warning);
    EXPECT_EQ(blocked.title, "robots.txt doesn’t allow this crawl");
    // A port is part of the host as shown, so it has to reach the title.
    const auto errors = ProblemBox::lookOf({StartProblem::Kind::errorsOnly, "shop.example:8080", "HTTP 503"});
    EXPECT_EQ(errors.icon, Icon::Name::alert);
    EXPECT_EQ(errors.color, Studio::critical);
    EXPECT_EQ(errors.title, "shop.example:8080 answered only with errors");
    const auto refused = ProblemBox::lookOf({StartProblem::Kind::invalidAddress, "htp:/x", "htp: is not http: or https:"});
    EXPECT_EQ(refused.icon, Icon::Name::globe);
    EXPECT_EQ(refused.color, Studio::critical);
    EXPECT_EQ(refused.title, "Not a web address: htp:/x");
    EXPECT_TRUE(refused.explanation.endsWith("Nothing was crawled."));
    EXPECT_EQ(ProblemBox({StartProblem::Kind::invalidAddress, "htp:/x", "htp: is not http: or https:"}).detailText(),
              "htp: is not http: or https:");
}

TEST_F(NewCrawlPartsTest, ProblemBoxShowsItsDetailOnlyWhenThereIsOne)
{
    EXPECT_EQ(ProblemBox({StartProblem::Kind::unreachable, "shop.example", "No response"}).detailText(), "No response");
    EXPECT_EQ(ProblemBox({StartProblem::Kind::unreachable, "shop.example", ""}).detailText(), "");
}

// A host of 5,000 characters is refused in a card of a few lines: the address keeps its start and
// its end around "…", and the card is no taller than the one for a short address.
TEST_F(NewCrawlPartsTest, ARefusedLongAddressKeepsTheCardSmall)
{
    // 8 + 5000 + 12 = 5020 characters, against a title of at most 160 below.
    const std::string typed = "https://" + std::string(5000, 'a') + ".example/end";
    const StartProblem problem{StartProblem::Kind::invalidAddress, typed, "The site name is longer than any name can be"};
    ProblemBox box(problem);
    EXPECT_TRUE(box.titleText().startsWith("Not a web address: https://aaa"));
    EXPECT_TRUE(box.titleText().contains(u'\u2026'));
    EXPECT_TRUE(box.titleText().endsWith("/end")) << box.titleText().toStdString();
    EXPECT_LE(box.titleText().size(), 160);
    // Shortening is a matter of display only; the box must still hand back the address in full.
    EXPECT_EQ(box.problem(), problem) << "the model's problem is kept whole";
    // Both boxes have the same detail, so a difference in height comes from the title alone. The
    // 40 pixels leave it room to wrap.
    ProblemBox small({StartProblem::Kind::invalidAddress, "htp:/x", "The site name is longer than any name can be"});
    EXPECT_LE(box.heightForWidth(640), small.heightForWidth(640) + 40);
}

struct FooterCase {
    std::string name;
    // Applied to default settings; left empty, it stands for the defaults themselves.
    std::function<void(CrawlSettings&)> change;
    QStringList texts;
    Icon::Name speedIcon;
};

class OptionsFooterTest : public test::ScreensTest, public ::testing::WithParamInterface<FooterCase> {};
TEST_P(OptionsFooterTest, SumsUpPaceAndScope)
{
    CrawlSettings settings;
    // Calling an empty std::function throws, so the row without a change has to skip the call.
    if (GetParam().change) GetParam().change(settings);
    const auto items = CrawlOptionsPanel::footer(settings);
    QStringList texts;
    for (const auto& item : items) {
        QString text;
        // An item's text is split into styled runs, which are joined so that it can be compared as
        // one string.
        for (const TextRun& run : item.runs)
            text += run.text;
        texts << text;
    }
    // Compares whole lists, so an item too many, one missing or a changed order fails as well.
    EXPECT_EQ(texts, GetParam().texts);
    EXPECT_EQ(items.front().icon, GetParam().speedIcon);
    // A help text is there exactly when the pace carries the alert icon, so the icon never warns
    // without an explanation.
    EXPECT_EQ(items.front().help.isEmpty(), GetParam().speedIcon == Icon::Name::speed);
}
// The pace rows pin both limits. The figure is cut, not rounded: 8.9 reads "8" and raises no
// alert, while 9 does. No rate and 25 both read "10", the ceiling for public sites, with the
// alert. Patterns and rules get an item only when some count.
INSTANTIATE_TEST_SUITE_P(
    Settings, OptionsFooterTest,
    ::testing::Values(FooterCase{"Defaults", {}, {"Speed auto, up to 5/s", "7 connections"}, Icon::Name::speed},
                      FooterCase{"NoRate",
                                 [](CrawlSettings& s) { s.requestsPerSecond.reset(); },
                                 {"Speed auto, up to 10/s", "7 connections"},
                                 Icon::Name::alert},
                      FooterCase{"Nine",
                                 [](CrawlSettings& s) { s.requestsPerSecond = 9; },
                                 {"Speed auto, up to 9/s", "7 connections"},
                                 Icon::Name::alert},
                      FooterCase{"JustUnderNine",
                                 [](CrawlSettings& s) { s.requestsPerSecond = 8.9; },
                                 {"Speed auto, up to 8/s", "7 connections"},
                                 Icon::Name::speed},
                      FooterCase{"AboveTheCeiling",
                                 [](CrawlSettings& s) { s.requestsPerSecond = 25; },
                                 {"Speed auto, up to 10/s", "7 connections"},
                                 Icon::Name::alert},
                      FooterCase{"OneConnection",
                                 [](CrawlSettings& s) { s.concurrency = 1; },
                                 {"Speed auto, up to 5/s", "1 connections"},
                                 Icon::Name::speed},
                      FooterCase{"PatternsAndRules",
                                 [](CrawlSettings& s) {
                                     // Blank patterns are left out, so three entries make "1
                                     // excluded pattern".
                                     s.excludePatterns = {"", "   ", " /private/* "};
                                     // Rules count only when complete: the first has a blank name
                                     // and the second nothing to look for, which leaves two of
                                     // four.
                                     s.customRules = {CustomRule("  ", CustomRule::Kind::contains, "x"),
                                                      CustomRule("Price", CustomRule::Kind::contains, ""),
                                                      CustomRule("Price", CustomRule::Kind::extract, ".price"),
                                                      CustomRule("Stock", CustomRule::Kind::lacks, "Sold out")};
                                 },
                                 {"Speed auto, up to 5/s", "7 connections", "1 excluded pattern", "2 custom rules"},
                                 Icon::Name::speed}),
    [](const auto& info) { return info.param.name; });

TEST_F(NewCrawlPartsTest, OptionRowsFlipTheirSettingAnywhereInTheRow)
{
    std::vector<CrawlSettings> applied;
    // Only records what the panel asks for. The settings are not passed back, so the panel keeps
    // working from those set below.
    CrawlOptionsPanel panel([&](const CrawlSettings& settings) { applied.push_back(settings); });
    panel.setSettings({});
    panel.resize(640, panel.sizeHint().height());
    test::showOffscreen(panel);
    // Stops here if the number of rows is off, since the rows below are picked by their index.
    ASSERT_EQ(panel.rows().size(), 8u);
    EXPECT_EQ(panel.rows()[2]->title(), "Include subdomains");
    EXPECT_EQ(panel.rows()[2]->note(), "shop.example.com counts as the site");
    OptionRow* robots = panel.rows().front();
    EXPECT_TRUE(robots->isChecked());
    // A click in the empty space right of the note.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(robots->width() - 4, robots->height() / 2.0),
                      robots->mapToGlobal(QPointF(robots->width() - 4, robots->height() / 2.0)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    // Same place as the press, so that the two together make a click.
    QMouseEvent release(QEvent::MouseButtonRelease, press.position(), press.globalPosition(), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(robots, &press);
    QApplication::sendEvent(robots, &release);
    ASSERT_EQ(applied.size(), 1u);
    EXPECT_FALSE(applied.back().respectRobots);
    EXPECT_TRUE(robots->isChecked()); // shows the model's settings until they come back
    panel.rows()[7]->click();
    EXPECT_TRUE(applied.back().checkExternalLinks);
    // The second change starts from the panel's settings and not from the first request, so
    // robots.txt is respected again here.
    EXPECT_TRUE(applied.back().respectRobots);
}

// In the narrowest panel the new-crawl column gives, the summary's four items show whole: one that
// does not fit beside the others goes onto a line of its own.
TEST_F(NewCrawlPartsTest, TheSummaryStripNeverCutsAnItem)
{
    CrawlOptionsPanel panel([](const CrawlSettings&) {});
    CrawlSettings settings;
    // One pattern and two complete rules add two items to the pace and the connections, which
    // makes the four expected below.
    settings.concurrency = 3;
    settings.excludePatterns = {"/private/*"};
    settings.customRules = {CustomRule("Price", CustomRule::Kind::extract, ".price"),
                            CustomRule("Stock", CustomRule::Kind::lacks, "Sold out")};
    panel.setSettings(settings);
    for (const int width : {460, 640}) {
        panel.resize(width, 600);
        test::showOffscreen(panel);
        // Lets pending layout work finish, as the positions read below depend on it.
        QApplication::processEvents();
        int shown = 0;
        for (const StyledText* text : panel.findChildren<StyledText*>()) {
            // The panel has other styled texts as well; only those that belong to the summary are
            // measured.
            if (!panel.footerTexts().contains(text->text())) continue;
            ++shown;
            EXPECT_FALSE(text->shortened()) << text->text().toStdString() << " at " << width;
            // The text's right edge, taken into the panel's coordinates, must lie inside the
            // panel: a text can be complete and still stick out.
            EXPECT_LE(text->mapTo(&panel, QPoint(text->width(), 0)).x(), panel.width()) << text->text().toStdString();
        }
        // Guards the loop itself, which would pass without checking anything if no text matched.
        EXPECT_EQ(shown, 4) << width;
    }
}

} // namespace
} // namespace talvix
