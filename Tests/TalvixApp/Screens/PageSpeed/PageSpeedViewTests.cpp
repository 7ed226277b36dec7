/*
 * Drives the page-speed screen inside a whole main window that is shown offscreen, with scripted
 * loads in place of a browser and a small local server standing in for the shop's site. Each
 * screen test calls `open`, which stores a crawl and optional earlier checks, routes to the screen
 * and hands back its view; the test then clicks, types and reads what the cards say. Work finishes
 * through the event loop, so tests wait for the models' pending work to reach zero before they
 * look. The filmstrip tests skip the window and build the card straight from a result. Screens are
 * also saved as PNG files in light and dark.
 */
#include "TalvixApp/Screens/PageSpeed/PageSpeedView.h"

#include "TalvixApp/Model/PictureHistogram.h"
#include "TalvixApp/Model/Support/EventLoop.h"
#include "TalvixApp/Model/Support/FakeSpeedLoads.h"
#include "TalvixApp/Model/SpeedCheck.h"
#include "TalvixApp/Screens/Common/StyledText.h"
#include "TalvixApp/Screens/PageSpeed/EarlierChecksCard.h"
#include "TalvixApp/Screens/PageSpeed/FilmstripCard.h"
#include "TalvixApp/Screens/PageSpeed/FixesCard.h"
#include "TalvixApp/Screens/PageSpeed/LivePicture.h"
#include "TalvixApp/Screens/PageSpeed/MetricRow.h"
#include "TalvixApp/Screens/PageSpeed/PassedCard.h"
#include "TalvixApp/Screens/PageSpeed/RowButton.h"
#include "TalvixApp/Screens/PageSpeed/SpeedAddressField.h"
#include "TalvixApp/Screens/PageSpeed/SpeedMessageCard.h"
#include "TalvixApp/Screens/PageSpeed/SpeedProgressCard.h"
#include "TalvixApp/Screens/PageSpeed/SpeedResultView.h"
#include "TalvixApp/Screens/PageSpeed/SpeedScoreCard.h"
#include "TalvixApp/Screens/PageSpeed/SuggestionCard.h"
#include "TalvixApp/Shell/MainWindow.h"
#include "TalvixApp/Shell/RoutedArea.h"
#include "TalvixApp/Shell/StudioRoot.h"
#include "TalvixApp/Studio/Segmented.h"
#include "TalvixApp/Shell/Support/ShellModel.h"
#include "TalvixApp/Studio/CardScroll.h"
#include "TalvixApp/Studio/StudioButton.h"

#include "TalvixCore/Analysis/Speed/SpeedLoad.h"
#include "TalvixCore/Analysis/Speed/SpeedReduction.h"
#include "TalvixCore/Store/CrawlStore/CrawlStore.h"
#include "TalvixCore/Web/HTTPClient/LocalStandIn.h"

#include "Support/FixtureServer.h"
#include "TalvixApp/Screens/Support/ScreensTesting.h"

#include <QBuffer>
#include <QDir>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>

namespace talvix {
namespace {

using namespace std::chrono_literals;

constexpr auto seed = "https://shop.example/";
constexpr auto project = "shop.example";

QString outputFolder()
{
    // The environment variable wins over the folder compiled in under the same name. An empty
    // variable counts as unset, because `qgetenv` gives an empty array in both cases.
    const QByteArray named = qgetenv("TALVIX_TEST_OUTPUT_DIR");
    return named.isEmpty() ? QStringLiteral(TALVIX_TEST_OUTPUT_DIR) : QString::fromLocal8Bit(named);
}

// A page as it fills in over eight pictures, in the device's frame size.
std::string framePicture(int step, SpeedDevice device)
{
    const SpeedPixels pixels = frameSize(device);
    const bool phone = device == SpeedDevice::mobile;
    QImage page(pixels.width, pixels.height, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    const int inset = phone ? 12 : 30;
    const int wide = pixels.width - 2 * inset;
    // Each shape stays once its step is reached, so the pictures only gain content. Nothing is
    // added at steps 3 and 7, which repeat steps 2 and 6. Step 0 is plain white, and the filmstrip
    // tests rely on that as their blank page.
    if (step >= 1) painter.fillRect(0, 0, pixels.width, phone ? 34 : 24, QColor(0x1f, 0x2a, 0x44));
    if (step >= 2) {
        painter.setPen(QColor(0x22, 0x22, 0x22));
        painter.setFont(QFont(QStringLiteral("Liberation Sans"), phone ? 16 : 13, QFont::Bold));
        painter.drawText(QRect(inset, phone ? 46 : 34, wide, 30), QStringLiteral("Summer sale"));
    }
    const int pictureTop = phone ? 86 : 66;
    const int pictureHeight = phone ? 120 : 90;
    if (step >= 4) painter.fillRect(inset, pictureTop, phone ? wide : wide / 2, pictureHeight, QColor(0xe8, 0x9f, 0x5a));
    if (step >= 5) {
        // On a phone the text goes below the picture, on a desktop to its right. The phone's lines
        // start at 86 + 120 + 14 = 220 and the sixth ends at 296, clear of the button drawn at
        // 330.
        const int left = phone ? inset : inset + wide / 2 + 14;
        const int top = phone ? pictureTop + pictureHeight + 14 : pictureTop;
        const int lineWidth = phone ? wide : wide / 2 - 14;
        for (int line = 0; line < 6; ++line)
            painter.fillRect(left, top + line * 14, line % 3 == 2 ? lineWidth * 2 / 3 : lineWidth, 6,
                             QColor(0xcc, 0xcc, 0xcc));
    }
    if (step >= 6) painter.fillRect(inset, phone ? 330 : 180, 90, 22, QColor(0xc4, 0x3a, 0x50));
    // Painting ends before the image is encoded, so no painter is still active on it while it is
    // read.
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    page.save(&buffer, "JPEG", 75);
    return bytes.toStdString();
}

// A complete result with three suggestions, five passed checks and eight frames. Its numbers,
// titles and order are asserted in several tests, so a change here has to be followed there.
// `slowed` decides whether the result view shows its local note.
SpeedResult sampleResult(const std::string& url, SpeedDevice device, double date, bool slowed = true)
{
    SpeedAdvice advice;
    SpeedSuggestion pictures;
    pictures.id = "largePictures";
    pictures.important = true;
    pictures.title = "Two pictures are much larger than they are shown";
    pictures.summary = "Resizing them saves about 410 KB";
    // Shown as "about 2.0 s": savings of this size keep one decimal.
    pictures.seconds = 2.04;
    pictures.why = "The browser downloads every pixel, then throws most of them away to fit the space on the page.";
    pictures.how = "Serve each picture at about twice the size it is shown, and list the sizes in `srcset` so the "
                   "browser picks one.";
    pictures.items = {{"https://shop.example/images/hero-banner-summer-collection-2025.jpg", "1,600 × 800 shown at 400 × 200"},
                      {"https://shop.example/images/team.png", "1,200 × 900 shown at 300 × 225"}};
    SpeedSuggestion blocking;
    blocking.id = "blockingFiles";
    blocking.important = true;
    blocking.title = "A stylesheet holds up the first paint";
    blocking.summary = "The browser waits for 1 file before it draws anything";
    // Shown as "about 300 ms": a saving below a second is rounded to a coarse step, not printed as
    // 340 ms.
    blocking.seconds = 0.34;
    blocking.why = "Files in the head without `async` or `defer` must arrive before anything shows.";
    blocking.how = "Inline the few rules the top of the page needs and load the rest with `media=\"print\"`.";
    blocking.items = {{"https://shop.example/css/site.css", "34 KB"}};
    // Neither `important` nor `seconds` is set, which gives the list one suggestion that carries
    // no saving.
    SpeedSuggestion fonts;
    fonts.id = "fonts";
    fonts.title = "Text waits for a web font";
    fonts.summary = "1 font family is shown only once it has loaded";
    fonts.why = "Until the font arrives the words stay invisible.";
    fonts.how = "Add `font-display: swap` to the font's `@font-face` rule.";
    fonts.items = {{"Inter", "blocks text"}};
    // The tests address cards by position: 0 is the pictures, 1 the stylesheet, 2 the font.
    advice.suggestions = {pictures, blocking, fonts};
    advice.passed = {"No redirects before the page", "The server answers quickly: 120 ms",
                     "Text files are compressed", "The page has a phone viewport",
                     "Pictures have their sizes set"};
    std::vector<SpeedFrame> frames;
    // Frames fall at 0.5, 1.0 and so on up to 4.0 s. The one at 0.5 s is the white picture of step
    // 0, so the first frame with anything on it is index 1, at 1.0 s.
    for (int step = 0; step < 8; ++step)
        frames.push_back({0.5 * (step + 1), framePicture(step, device)});
    return SpeedResult(url, device, Date::fromReferenceSeconds(date), 3, SpeedTimings{0.3, 1.4, 3.1, 3.4, 0.26, 0.12, 4.2},
                       "https://shop.example/images/hero-banner-summer-collection-2025.jpg", 23, 1'234'567, advice,
                       slowed, std::move(frames));
}

void seedShop(CrawlStore& store)
{
    // This is the one crawl the seeding stores, and `open` takes the front session of the model.
    store.saveSession(test::storedCrawl("shop-1", seed, 700'000'000));
}

// Owns the server, the scripted loads, the shell and the window for one test. Nothing is built in
// `SetUp` beyond the server, because each test chooses its own stored checks and passes them to
// `open`.
class PageSpeedViewTest : public test::ScreensTest {
protected:
    void SetUp() override
    {
        test::ScreensTest::SetUp();
        site.page("/", "<!doctype html><html><head><title>Shop</title></head><body><h1>Shop</h1></body></html>");
        site.page("/summer", "<!doctype html><html><body><h1>Summer</h1></body></html>");
        site.start();
    }
    void TearDown() override
    {
        // The window goes first because it was built on the model that the shell owns. The base
        // class cleans up last, when neither is left.
        window.reset();
        shell.reset();
        test::ScreensTest::TearDown();
    }

    // The window on the page-speed screen of the shop's crawl, with `saved` checks stored first.
    PageSpeedView& open(const std::vector<SpeedResult>& saved = {})
    {
        // The callback fills the store while the shell is being made, so the model finds the crawl
        // and the checks already saved. The shell takes its loads from the fake's factory.
        shell = std::make_unique<test::ShellModel>(
            [&](CrawlStore& store) {
                seedShop(store);
                for (const auto& result : saved)
                    store.saveSpeed(result, project);
            },
            false, loads.factory());
        // Pairs the shop's host with the address of the local server, which `SetUp` has already
        // started.
        LocalStandIn::setSite(LocalStandIn::Site{project, *URL::parse(site.url("/"))});
        auto& model = shell->model();
        model.open(model.sessions().front());
        shell->settle();
        // The route is set before the window exists, so the window comes up on the speed screen
        // and the cast below finds a `PageSpeedView` there.
        model.setRoute(Route::Screen::speed);
        window = std::make_unique<MainWindow>(model);
        window->resize(1280, 900);
        test::showOffscreen(*window);
        settle();
        auto* view = dynamic_cast<PageSpeedView*>(window->root()->routedArea()->screen());
        EXPECT_NE(view, nullptr);
        return *view;
    }
    void settle()
    {
        // The speed check counts its pending work apart from the rest of the model, so both counts
        // have to be zero.
        EXPECT_TRUE(test::waitUntil([&] {
            return shell->model().speed().pendingWork() == 0 && shell->model().pendingWork() == 0;
        }));
        // Idle models do not mean an updated screen; a short turn of the event loop lets queued
        // widget changes and layout happen.
        test::spin(60ms);
    }
    // Saves the window twice, once per appearance, and returns to light so that later steps look
    // the same as before. The window keeps the height given here, so a caller that goes on
    // clicking resizes it back.
    void picture(const QString& name, int height = 900)
    {
        window->resize(1280, height);
        test::spin(60ms);
        for (const Appearance appearance : {Appearance::light, Appearance::dark}) {
            Theme::instance().setForcedAppearance(appearance);
            test::spin(60ms);
            const QImage shot = window->grab().toImage();
            // A failure here leaves only this helper; the calling test carries on.
            ASSERT_TRUE(QDir().mkpath(outputFolder()));
            const QString file = QDir(outputFolder()).filePath(
                QStringLiteral("page-speed-%1-%2.png").arg(name, appearance == Appearance::dark ? "dark" : "light"));
            EXPECT_TRUE(shot.save(file, "PNG")) << file.toStdString();
        }
        Theme::instance().setForcedAppearance(Appearance::light);
    }
    SpeedCheck& speed() { return shell->model().speed(); }

    test::FixtureServer site;
    // Declared before the shell, which uses its factory, so it is destroyed after the shell. Tests
    // set `hold`, `script` or `picture` before starting a check and read `alive` and `asked`
    // afterwards.
    test::FakeSpeedLoads loads;
    std::unique_ptr<test::ShellModel> shell;
    std::unique_ptr<MainWindow> window;
};

// Follows the screen from its intro through a running check to a stopped one, where the intro's
// kind of card returns because there is no result to show.
TEST_F(PageSpeedViewTest, IntroThenARunningCheckWithItsLivePicture)
{
    auto& view = open();
    ASSERT_NE(view.messageCard(), nullptr);
    EXPECT_EQ(view.messageCard()->titleText(), "Check how fast one page loads");
    EXPECT_EQ(view.field()->edit()->text().toStdString(), seed);
    EXPECT_EQ(view.field()->edit()->placeholderText(), "https://shop.example/");
    EXPECT_EQ(view.actionButton()->face().title, "Check speed");
    EXPECT_EQ(view.earlierCard(), nullptr);
    picture(QStringLiteral("intro"));

    // Set before the check starts, so that the load stays alive and the running state can be
    // examined at leisure.
    loads.hold = true;
    QImage live(220, 439, QImage::Format_RGB32);
    live.fill(Qt::white);
    {
        QPainter painter(&live);
        painter.fillRect(0, 0, 220, 34, QColor(0x1f, 0x2a, 0x44));
        painter.setPen(Qt::black);
        painter.setFont(QFont(QStringLiteral("Liberation Sans"), 16, QFont::Bold));
        painter.drawText(QRect(12, 46, 200, 30), QStringLiteral("Summer sale"));
    }
    loads.picture = live;
    view.field()->edit()->setText(QStringLiteral("shop.example/summer"));
    // `setText` does not emit `textEdited`, which Qt keeps for typing. The signal is sent by hand
    // so that the view treats the text as the user's.
    emit view.field()->edit()->textEdited(view.field()->edit()->text());
    emit view.field()->edit()->returnPressed();
    // The load and its first picture arrive separately; waiting for both keeps the progress card
    // from being read while it still has no picture.
    ASSERT_TRUE(test::waitUntil([&] { return loads.alive() == 1 && !speed().picture().isNull(); }));
    test::spin(60ms);
    ASSERT_NE(view.progressCard(), nullptr);
    EXPECT_EQ(view.progressCard()->stepText(), "Loading the page, 1 of 3");
    EXPECT_FALSE(view.progressCard()->picture()->picture().isNull());
    EXPECT_EQ(view.actionButton()->face().title, "Stop");
    EXPECT_FALSE(view.field()->isEnabled());
    EXPECT_FALSE(view.devices()->isEnabled());
    // The address was typed without a scheme; starting the check writes the completed one back
    // into the field.
    EXPECT_EQ(view.field()->edit()->text(), "https://shop.example/summer");
    picture(QStringLiteral("running"));

    // The same button that starts a check stops it while one is running.
    view.actionButton()->click();
    test::spin(60ms);
    EXPECT_FALSE(speed().running());
    EXPECT_EQ(view.progressCard(), nullptr);
    EXPECT_NE(view.messageCard(), nullptr);
}

TEST_F(PageSpeedViewTest, AFailureShowsTheProblemAsItIs)
{
    auto& view = open();
    // Three scripted strings, each different, so that the body text shows which one reached the
    // card: the last, word for word.
    loads.script = {std::string("one"), std::string("two"), std::string("The request timed out.")};
    view.check();
    // Waits for the end of the check and also for the work it leaves pending, so the card is read
    // in its final state.
    ASSERT_TRUE(test::waitUntil([&] { return !speed().running() && speed().pendingWork() == 0; }));
    test::spin(60ms);
    ASSERT_NE(view.messageCard(), nullptr);
    EXPECT_EQ(view.messageCard()->titleText(), "Kelmar couldn\u2019t check this page");
    EXPECT_EQ(view.messageCard()->bodyText(), "The request timed out.");
    EXPECT_EQ(view.messageCard()->button(), nullptr);
    picture(QStringLiteral("failure"));
}

TEST_F(PageSpeedViewTest, AResultWithItsFilmstripAndFirstCardOpen)
{
    auto result = sampleResult(seed, SpeedDevice::mobile, 700'000'500);
    auto& view = open({result});
    SpeedResultView* shown = view.resultView();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(view.actionButton()->face().title, "Check again");
    // Nothing has been clicked yet: the first suggestion opens by itself.
    EXPECT_EQ(view.openCards(), (std::set<std::string>{"largePictures"}));
    ASSERT_NE(shown->filmstrip(), nullptr);
    EXPECT_EQ(shown->filmstrip()->timeLabels().front(), "0.5 s");
    // The sample was made with `slowed` left at true, and the note appears only for a check that
    // was not slowed.
    EXPECT_FALSE(shown->showsLocalNote());
    EXPECT_EQ(shown->scoreCard()->verdictText(), "Needs work");
    EXPECT_EQ(shown->scoreCard()->rows().size(), 5u);
    EXPECT_FALSE(shown->scoreCard()->rows().back()->ruled());
    // Comes from the 0.26 s in the sample's timings; a value below a second is given in
    // milliseconds.
    EXPECT_EQ(shown->scoreCard()->rows()[3]->valueText(), "260 ms");
    EXPECT_EQ(shown->scoreCard()->rows()[1]->toolTip().contains("hero-banner"), true);
    const auto& cards = shown->fixes()->cards();
    ASSERT_EQ(cards.size(), 3u);
    EXPECT_TRUE(cards[0]->isOpen());
    EXPECT_FALSE(cards[1]->isOpen());
    EXPECT_EQ(cards[0]->savingText(), "about 2.0 s");
    EXPECT_EQ(cards[1]->savingText(), "about 300 ms");
    EXPECT_EQ(shown->fixes()->countText(), "3 suggestions");
    EXPECT_EQ(shown->passed()->countText(), "5 checks");
    EXPECT_EQ(view.earlierCard(), nullptr); // the only saved check is the one shown
    picture(QStringLiteral("result"), 1500);
    // The tall size was only for the picture; the clicks below run at the normal height again.
    window->resize(1280, 900);

    // A click on a card opens it and leaves the others as they are; Reduce Motion makes it immediate.
    cards[1]->header()->click();
    EXPECT_EQ(view.openCards(), (std::set<std::string>{"largePictures", "blockingFiles"}));
    EXPECT_TRUE(cards[1]->isOpen());
    // Read right after the click without turning the event loop, so an animated opening would not
    // yet have reached 1.
    EXPECT_EQ(cards[1]->shown(), 1);
    cards[0]->header()->click();
    EXPECT_FALSE(cards[0]->isOpen());
    EXPECT_EQ(cards[0]->shown(), 0);
    EXPECT_TRUE(cards[1]->isOpen());

    // One more character hides the result and lists it; deleting it brings the result back.
    auto* edit = view.field()->edit();
    // The result on screen belongs to the exact address in the field. `shown` and `cards` must not
    // be used from here on, as the result view they came from goes away.
    edit->setText(edit->text() + QStringLiteral("x"));
    emit edit->textEdited(edit->text());
    test::spin(30ms);
    EXPECT_EQ(view.resultView(), nullptr);
    ASSERT_NE(view.messageCard(), nullptr);
    EXPECT_EQ(view.actionButton()->face().title, "Check speed");
    ASSERT_NE(view.earlierCard(), nullptr);
    // With its result hidden, the one saved check counts as an earlier one.
    EXPECT_EQ(view.earlierCard()->rows().size(), 1u);
    edit->setText(edit->text().chopped(1));
    emit edit->textEdited(edit->text());
    test::spin(30ms);
    EXPECT_NE(view.resultView(), nullptr);
    EXPECT_EQ(view.earlierCard(), nullptr);
}

// A result stores its advice with plain numbers; a French window shows them with its own
// separators, in the cards' words, their opened details and the passed checks.
TEST_F(PageSpeedViewTest, StoredAdviceShowsTheWindowsSeparators)
{
    // The default locale is shared by the whole process, so it is kept here and put back once the
    // French texts have been read.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    auto result = sampleResult(seed, SpeedDevice::mobile, 700'000'500);
    SpeedSuggestion elements;
    elements.id = "elements";
    elements.title = "The page has a lot of elements";
    elements.summary = "Saves about 1.5 MB over 12345 elements";
    elements.why = "Under 1500 is comfortable.";
    elements.how = "Show long lists a part at a time.";
    // The address holds digits too. They have to stay as they are, while the 2400 and 1200 beside
    // them gain separators.
    elements.items = {{"/list-2024", "2400 px wide, shown at 1200"}};
    // Replaces the sample's advice, leaving one card and one passed check whose numbers are known.
    result.suggestions = {elements};
    result.passed = {"A manageable page: 1200 elements"};
    auto& view = open({result});
    SpeedResultView* shown = view.resultView();
    ASSERT_NE(shown, nullptr);
    ASSERT_EQ(shown->fixes()->cards().size(), 1u);
    // The items are part of the card's details, so it is opened before its texts are gathered.
    shown->fixes()->cards()[0]->setOpen(true);
    test::spin(60ms);
    const auto texts = [](const QWidget* card) {
        QStringList all;
        // The search goes through all levels of children, so it reaches the opened details as well
        // as the heading.
        for (const auto* text : card->findChildren<StyledText*>())
            all << text->text();
        return all.join(QStringLiteral("\n"));
    };
    // Takes the French default set above. Expected texts are built from this locale instead of
    // typed out, because the space that French puts between thousands is a special one that
    // depends on the locale data.
    const QLocale window;
    const QString comma = window.decimalPoint();
    const auto count = [&](int value) { return window.toString(value); };
    const QString fixes = texts(shown->fixes());
    QLocale::setDefault(before);
    EXPECT_TRUE(fixes.contains(QStringLiteral("Saves about 1") + comma + QStringLiteral("5 MB over ") + count(12345) +
                               QStringLiteral(" elements")))
        << fixes.toStdString();
    EXPECT_TRUE(fixes.contains(count(2400) + QStringLiteral(" px wide, shown at ") + count(1200))) << fixes.toStdString();
    EXPECT_TRUE(fixes.contains(QStringLiteral("/list-2024"))) << fixes.toStdString();
    const QString passed = texts(shown->passed());
    EXPECT_TRUE(passed.contains(QStringLiteral("A manageable page: ") + count(1200) + QStringLiteral(" elements")))
        << passed.toStdString();
}

// First content at 0.45 s falls on the frame of 0.5 s, whose picture is still white: the marker
// moves on to the first frame that shows the page, and main content keeps its own frame.
TEST(FilmstripCard, AMarkerNeverSitsUnderABlankPicture)
{
    auto result = sampleResult(seed, SpeedDevice::mobile, 700'000'500);
    result.timings.first = 0.45;
    const FilmstripCard card(result);
    // Index 0, at 0.5 s, is the first frame not before 0.45 s but is white, so the marker moves to
    // index 1 at 1.0 s. Main content stays at index 6, which is 3.5 s.
    const std::vector<QString> markers{{}, "First content", {}, {}, {}, {}, "Main content", {}};
    EXPECT_EQ(card.markers(), markers);
    // Both times now lead to the same frame, which gets one joined label instead of two.
    result.timings.main = 0.45;
    EXPECT_EQ(FilmstripCard(result).markers()[1], "First and main content");
}

// Three lab loads of a small page as the test browser captures them: pictures every 0.072 s, and
// each picture shows the page only `lag` seconds after the browser painted it at `first`.
std::vector<SpeedLoad> capturedLoads(SpeedDevice device, double first, double lag)
{
    const Date begin = Date::fromUnixSeconds(1'000);
    // Times are in milliseconds from the start of the load. With `first` at 0.31 the answer comes
    // at 155, first and main content at 310 and the end of loading at 510.
    const json::Json reading{
        {"origin", 1'000'000},
        {"answer", first * 500},
        {"loaded", (first + 0.2) * 1000},
        {"first", first * 1000},
        {"main", {{"at", first * 1000}, {"tag", "H1"}, {"url", ""}, {"text", "Gear for every hill"}, {"lazy", false}}},
        {"shifts", json::Json::array()},
        {"blocks", json::Json::array()},
        {"resources", json::Json::array()},
        {"pictures", json::Json::array()},
        {"fonts", json::Json::array()},
        {"elements", 12},
        {"viewport", true},
        {"via", "http/1.1"},
        {"visible", true},
    };
    const std::string blank = framePicture(0, device), page = framePicture(6, device);
    std::vector<SpeedLoad> loads;
    // The three loads are identical, so whichever of them the reduction prefers, the expected
    // numbers stay the same.
    for (int load = 0; load < 3; ++load) {
        SpeedCapture capture;
        capture.collected = reading.dump();
        capture.start = begin;
        capture.firstConnection = begin;
        // Gives 17 pictures, the last at 16 × 0.072 = 1.152 s.
        for (int step = 0; step * 0.072 < 1.2; ++step) {
            const double at = step * 0.072;
            // With `first` 0.31 and `lag` 0.13 the page shows from 0.44 s: the picture at 0.432 s
            // is still blank and the one at 0.504 s is the first with content.
            const std::string& jpeg = at >= first + lag ? page : blank;
            const QImage picture = QImage::fromData(reinterpret_cast<const uchar*>(jpeg.data()), int(jpeg.size()));
            capture.snapshots.push_back({begin.addingSeconds(at), jpeg, pictureHistogram(picture)});
        }
        loads.push_back(SpeedLoad::read(capture));
    }
    return loads;
}

// The marked frame is the first whose picture shows the page, and it is the frame of the
// first-content time or the next: pictures that leave the browser late do not push the marker
// two frames past the metric.
TEST(FilmstripCard, TheMarkedFrameIsTheFirstThatShowsThePageAndAgreesWithTheMetric)
{
    struct Case {
        SpeedDevice device;
        double first, lag;
    };
    // The longest lag, 0.13 s, is close to two capture intervals of 0.072 s; the last case has
    // none, so its pictures agree with the metric from the start.
    for (const auto& item : {Case{SpeedDevice::mobile, 0.31, 0.13}, Case{SpeedDevice::mobile, 0.63, 0.09},
                             Case{SpeedDevice::desktop, 0.09, 0.1}, Case{SpeedDevice::desktop, 0.12, 0.0}}) {
        SCOPED_TRACE(std::to_string(item.first) + " s, late by " + std::to_string(item.lag));
        const auto reduced = SpeedReduction::of(capturedLoads(item.device, item.first, item.lag));
        ASSERT_TRUE(reduced);
        SpeedResult result;
        result.device = item.device;
        result.timings = reduced->timings();
        result.frames = reduced->filmstrip();
        const FilmstripCard card(result);
        // The search word matches "First content" as well as "First and main content", since both
        // times are equal in these loads.
        const auto marked = std::find_if(card.markers().begin(), card.markers().end(),
                                         [](const QString& marker) { return marker.contains("First"); });
        // Without a marker the index below would point past the last frame.
        ASSERT_NE(marked, card.markers().end());
        const auto index = std::size_t(marked - card.markers().begin());
        for (std::size_t frame = 0; frame <= index; ++frame) {
            const std::string& jpeg = result.frames[frame].jpeg;
            const QImage picture = QImage::fromData(reinterpret_cast<const uchar*>(jpeg.data()), int(jpeg.size()));
            // One comparison covers both halves of the rule: frames before the marked one must be
            // blank, and the marked one must not be.
            EXPECT_EQ(SpeedFilm::blank(pictureHistogram(picture)), frame < index)
                << "frame at " << result.frames[frame].at;
        }
        // The spacing of the strip is taken from its first two frames rather than assumed, so the
        // limit follows whatever step the reduction chose.
        const double step = result.frames[1].at - result.frames[0].at;
        // The frame may be up to 0.03 s ahead of the metric, and it must come less than one step
        // after it.
        EXPECT_GE(result.frames[index].at, result.timings.first - 0.03);
        EXPECT_LT(result.frames[index].at, result.timings.first + step) << "marked at " << result.frames[index].at;
    }
}

TEST_F(PageSpeedViewTest, EarlierChecksListTwelveAndOpenOnClick)
{
    std::vector<SpeedResult> saved;
    const int scores[] = {95, 89, 50, 49};
    // Twenty checks, more than the list holds, each an hour newer than the one before, so page-19
    // is the newest. Devices alternate, and every third check from index 0 was not slowed.
    for (int index = 0; index < 20; ++index) {
        auto result = sampleResult(std::string(seed) + "page-" + std::to_string(index),
                                   index % 2 ? SpeedDevice::desktop : SpeedDevice::mobile, 700'000'000 + index * 3600,
                                   index % 3 != 0);
        result.score = scores[index % 4];
        saved.push_back(result);
    }
    auto& view = open(saved);
    // The field holds the seed, which no check is of: the newest opens.
    ASSERT_NE(view.resultView(), nullptr);
    ASSERT_NE(view.earlierCard(), nullptr);
    // Nineteen checks remain besides the open one; the list stops at twelve.
    EXPECT_EQ(view.earlierCard()->rows().size(), 12u);
    EXPECT_EQ(speed().result()->url, std::string(seed) + "page-19");
    view.scroll()->ensureWidgetVisible(view.earlierCard(), 0, 0);
    picture(QStringLiteral("earlier"));

    // Newest first and without the open page-19, the rows begin with page-18, page-17 and page-16,
    // so index 2 is page-16.
    view.earlierCard()->rows()[2]->click();
    settle();
    ASSERT_NE(view.resultView(), nullptr);
    EXPECT_EQ(speed().result()->url, std::string(seed) + "page-16");
    EXPECT_EQ(view.field()->edit()->text().toStdString(), std::string(seed) + "page-16");
    EXPECT_TRUE(view.resultView()->showsLocalNote() == !speed().result()->slowed);
    // page-16 leaves the list and page-19 joins it, so it stays full.
    EXPECT_EQ(view.earlierCard()->rows().size(), 12u);
    // Opening another check starts again with just its first card open.
    EXPECT_EQ(view.openCards(), (std::set<std::string>{"largePictures"}));
}

TEST_F(PageSpeedViewTest, AnActiveCrawlDisablesTheCheck)
{
    // The returned view is not kept, because starting the crawl leaves this screen; the view is
    // looked up again after the route is set back.
    open();
    shell->model().setUrlInput("https://other.example/");
    shell->model().start();
    shell->settle();
    ASSERT_TRUE(shell->model().active());
    // The crawl shows itself live; back on this screen, nothing can start a check.
    shell->model().setRoute(Route::Screen::speed);
    test::spin(60ms);
    auto& view = *dynamic_cast<PageSpeedView*>(window->root()->routedArea()->screen());
    EXPECT_FALSE(view.actionButton()->isEnabled());
    ASSERT_NE(view.messageCard(), nullptr);
    EXPECT_FALSE(view.messageCard()->button()->isEnabled());
    // A disabled button covers only clicks. The Return signal and a direct call are two further
    // ways in, and both must be refused.
    emit view.field()->edit()->returnPressed();
    view.check();
    EXPECT_FALSE(speed().running());
    // Proves that not even a first load was asked for, which a check that started and ended
    // quickly would have left behind.
    EXPECT_TRUE(loads.asked.empty());
}

} // namespace
} // namespace talvix
