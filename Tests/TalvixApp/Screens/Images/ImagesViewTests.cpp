/*
 * Checks the image audit screen from its tiles through the table to the preview pane. A test opens
 * a seeded crawl, gets a loaded ImagesView from the fixture, then picks a filter or an image and
 * reads back the rows, the selection and the preview. Filter and selection are separate state, and
 * a filter change leaves the selection as it was. The pages that use an image and the picture
 * itself arrive later than the rows, so tests wait for them with waitUntil.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QTableView>
#include <QTest>

#include "Support/FixtureServer.h"
#include "Support/ImageFixtures.h"
#include "TalvixApp/Model/PreviewImages.h"
#include "TalvixApp/Screens/Common/Donut.h"
#include "TalvixApp/Screens/Common/StyledText.h"
#include "TalvixApp/Screens/Images/ImagePreview.h"
#include "TalvixApp/Screens/Images/ImageRows.h"
#include "TalvixApp/Screens/Images/ImageTiles.h"
#include "TalvixApp/Screens/Images/ImagesView.h"
#include "TalvixApp/Screens/Support/BrowserTesting.h"
#include "TalvixApp/Studio/StatView.h"
#include "TalvixCore/Store/CrawlStore/CrawlStore.h"

namespace talvix {
namespace {

class ImagesViewTest : public test::BrowserTest {
protected:
    // Returns once the screen has left the loading state, so callers can read rows and tiles
    // straight away; open the crawl before calling it. A timeout is recorded as a failure but
    // doesn't stop the test, and the view is returned all the same.
    ImagesView& images(PreviewImages& pictures)
    {
        auto& view = show<ImagesView>(1440, 900, pictures);
        EXPECT_TRUE(test::waitUntil([&] { return view.state() != ImagesView::State::loading; }));
        return view;
    }
    // Kept in the fixture and not in a test body, so it is still there after the body's own locals
    // are gone.
    PreviewImages pictures;
};

TEST_F(ImagesViewTest, TilesFilterTheTableAndTheSelectionSurvives)
{
    openCrawl([](CrawlStore& store) { test::BrowserCrawls::seed(store); });
    auto& view = images(pictures);
    ASSERT_EQ(view.state(), ImagesView::State::content);
    EXPECT_EQ(view.countLine(), QStringLiteral("4 images \u00B7 952 KB"));
    EXPECT_EQ(view.rows()->rowCount(), 4);
    EXPECT_EQ(view.rows()->at(0)->url, "https://shop.example/hero.jpg") << "largest first";
    ASSERT_EQ(view.tiles()->views().size(), 5u);
    EXPECT_EQ(view.tiles()->views()[1]->stat().value, QStringLiteral("1"));
    EXPECT_EQ(view.tiles()->views()[3]->stat().value, QStringLiteral("3")) << "references without alt";
    EXPECT_EQ(view.formats()->slices().size(), 4u);

    // Heavy, legacy, alt and broken add up to 1 + 3 + 3 + 1 = 8 rows over 4 images, so one image
    // can fall under several filters. The closing "all" shows that the full table comes back.
    const std::vector<std::pair<std::string, int>> filters{{"heavy", 1}, {"legacy", 3}, {"alt", 3}, {"broken", 1},
                                                           {"all", 4}};
    for (const auto& [key, rows] : filters) {
        view.setShow(key);
        EXPECT_EQ(view.rows()->rowCount(), rows) << key;
    }
    // The icon is not the one heavy image, so the next filter takes its row out of the table while
    // it stays selected.
    view.select("https://shop.example/icon.webp");
    view.setShow("heavy");
    EXPECT_EQ(view.selection(), "https://shop.example/icon.webp") << "a hidden selection is still previewed";
    ASSERT_TRUE(view.preview()->image());
    EXPECT_EQ(view.preview()->image()->url, "https://shop.example/icon.webp");
    EXPECT_FALSE(view.preview()->advice());
}

TEST_F(ImagesViewTest, ATileClickMovesItsMarkAndTheTablePicksThePreview)
{
    openCrawl([](CrawlStore& store) { test::BrowserCrawls::seed(store); });
    auto& view = images(pictures);
    const QRectF before = view.tiles()->markRect();
    // Emitting the signal runs the same connected slots as a click on the tile would, without
    // depending on where the tile is drawn.
    emit view.tiles()->chosen(QStringLiteral("broken"));
    EXPECT_EQ(view.show(), "broken");
    EXPECT_GT(view.tiles()->markRect().left(), before.left()) << "reduce motion: the mark lands at once";
    // A filter change selects nothing by itself, so the preview is empty until the table gets a
    // current row.
    EXPECT_EQ(view.preview()->image(), std::nullopt);
    // The broken filter leaves a single row, so row 0 is missing.gif.
    view.table()->setCurrentIndex(view.rows()->index(0, 0));
    ASSERT_TRUE(view.selection());
    EXPECT_EQ(*view.selection(), "https://shop.example/missing.gif");
    const auto figures = view.preview()->figures();
    ASSERT_EQ(figures.size(), 3u) << "no dimensions before a picture";
    // No byte count is known for the broken image, so a dash stands in its place instead of a
    // zero.
    EXPECT_EQ(figures[0], (std::pair<QString, QString>{"Size", "\u2014"}));
    EXPECT_EQ(figures[2], (std::pair<QString, QString>{"Used on", "1 page"}));
    EXPECT_EQ(view.preview()->advice(),
              QStringLiteral("Consider WebP or AVIF, which are usually smaller at the same quality."));
}

// The preview lists the pages it counts under "Used on", as the table's Pages column counts them.
TEST_F(ImagesViewTest, ThePreviewListsThePagesItCounts)
{
    openCrawl([](CrawlStore& store) { test::BrowserCrawls::seed(store); });
    auto& view = images(pictures);
    // Two pages, two pages and one page cover both the plural and the singular wording of the
    // figure.
    const std::vector<std::pair<std::string, std::vector<QString>>> cases{
        {"/hero.jpg", {"/", "/shoes"}}, {"/logo.png", {"/", "/bags"}}, {"/missing.gif", {"/shoes"}}};
    for (const auto& [path, pages] : cases) {
        SCOPED_TRACE(path);
        const std::string url = "https://shop.example" + path;
        view.select(url);
        // The list of pages is filled in after the selection, so reading it at once could find it
        // empty.
        ASSERT_TRUE(test::waitUntil([&] { return !view.preview()->usingPages().empty(); }));
        EXPECT_EQ(view.preview()->usingPages(), pages);
        const auto figures = view.preview()->figures();
        const auto counted = QString::number(pages.size()) + (pages.size() == 1 ? " page" : " pages");
        EXPECT_EQ(figures.back(), (std::pair<QString, QString>{"Used on", counted}));
        const int row = view.rows()->rowOf(url);
        ASSERT_GE(row, 0);
        EXPECT_EQ(view.rows()->at(row)->pages, static_cast<std::int64_t>(pages.size())) << "the table's count";
    }
}

// Under the tour the screen previews the first heavy image a moment after its audit arrives.
TEST_F(ImagesViewTest, TheTourPreviewsTheFirstHeavyImage)
{
    openCrawl([](CrawlStore& store) { test::BrowserCrawls::seed(store); });
    TourDirectives tour;
    tour.tourOn = true;
    // The directives are in place before the view is built, so the view finds the tour on when its
    // audit arrives.
    model().setTourDirectives(tour);
    auto& view = images(pictures);
    EXPECT_FALSE(view.selection()) << "not before the pause";
    ASSERT_TRUE(test::waitUntil([&] { return view.selection().has_value(); }));
    EXPECT_EQ(*view.selection(), "https://shop.example/hero.jpg");
    ASSERT_TRUE(view.preview()->image());
    EXPECT_EQ(view.preview()->image()->url, "https://shop.example/hero.jpg");

    // Empty directives switch the tour off for the next view. That nothing gets selected can't be
    // waited for as a condition, so the event loop runs for a fixed 500 ms before the check.
    model().setTourDirectives({});
    auto& plain = images(pictures);
    test::spin(std::chrono::milliseconds(500));
    EXPECT_FALSE(plain.selection());
}

// The full address keeps to three lines, and the user can select and copy it.
TEST_F(ImagesViewTest, ThePreviewsAddressIsThreeLinesAtMostAndCopies)
{
    openCrawl([](CrawlStore& store) { test::BrowserCrawls::seed(store); });
    auto& view = images(pictures);
    view.select("https://shop.example/hero.jpg");
    StyledText* address = view.preview()->address();
    ASSERT_NE(address, nullptr);
    EXPECT_EQ(address->maximumLines(), 3);
    EXPECT_TRUE(address->selectable());
    const QString longer = QStringLiteral("https://shop.example/") + QString(400, QLatin1Char('x')) + ".jpg";
    // Measured on the short address, as the upper bound for its height once the long text has been
    // replaced again.
    const int threeLines = address->heightForWidth(272);
    address->setText(longer);
    // At 272 pixels the 400 extra letters need more than three lines, while at 4000 pixels the
    // address fits on one. Three times that single line is therefore the capped height.
    EXPECT_EQ(address->heightForWidth(272), 3 * address->heightForWidth(4000));
    address->setText("https://shop.example/hero.jpg");
    EXPECT_LE(address->heightForWidth(272), threeLines);

    // The pane shows its new content on the next turn of the event loop.
    test::spin(std::chrono::milliseconds(50));
    ASSERT_TRUE(address->isVisible());
    // Four pixels from the left edge lies inside the first word, and the selection stops at the
    // colon.
    QTest::mouseDClick(address, Qt::LeftButton, {}, QPoint(4, address->height() / 2));
    EXPECT_EQ(address->selectedText(), "https") << "a double click takes the word";
    address->selectAll();
    QTest::keyClick(address, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "https://shop.example/hero.jpg");
    address->select(8, 20);
    captureBothLooks(view, "images-preview-address-selected");
}

TEST_F(ImagesViewTest, NoImagesAndNoCrawlShowTheEmptyAudit)
{
    // This crawl has a session but no pages, which has to end in the empty state and not in
    // endless loading.
    openCrawl([](CrawlStore& store) { store.saveSession(test::storedCrawl("plain", "https://a.example/", 1)); },
              std::string("plain"));
    auto& empty = images(pictures);
    EXPECT_EQ(empty.state(), ImagesView::State::empty);
    EXPECT_EQ(empty.countLine(), QStringLiteral("0 images \u00B7 0 bytes"));
}

TEST_F(ImagesViewTest, ScreenshotWithAPreview)
{
    test::FixtureServer server;
    server.page("/hero.jpg", test::jpegPicture(640, 400, 85), "image/jpeg");
    server.start();
    const std::string origin = server.url("");
    // Seeding with the local server's origin in place of shop.example gives the hero image an
    // address that can really be fetched.
    openCrawl([&](CrawlStore& store) { test::BrowserCrawls::seed(store, origin); });
    auto& view = images(pictures);
    view.select(origin + "/hero.jpg");
    ASSERT_TRUE(test::waitUntil([&] { return view.preview()->hasPicture(); }));
    const auto figures = view.preview()->figures();
    // With a picture loaded, Dimensions comes first among the figures; without one, Size does.
    EXPECT_EQ(figures[0], (std::pair<QString, QString>{"Dimensions", "640 \u00D7 400 px"}));
    EXPECT_TRUE(view.preview()->advice()->startsWith(QStringLiteral("Large for the web.")));
    captureBothLooks(view, "images-preview");
}

} // namespace
} // namespace talvix
