/*
 * Checks the link previews of a page: search results, social cards and the section that holds
 * them. One sample page record, with or without share tags, becomes a PreviewInfo, and the result
 * and card objects measure and paint themselves from it, so their texts and sizes can be checked
 * without a window. The section tests go further: they show the widget offscreen and give it a
 * PreviewImages cache, which must outlive the sections that refer to it. Along the way pictures
 * are saved in the light and dark appearance for a person to look at.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QPainter>

#include "Support/FixtureServer.h"
#include "TalvixApp/Model/PreviewImages.h"
#include "TalvixApp/Model/Support/EventLoop.h"
#include "TalvixApp/Screens/Previews/GoogleResult.h"
#include "TalvixApp/Screens/Previews/PreviewsSection.h"
#include "TalvixApp/Screens/Previews/SocialCard.h"
#include "TalvixApp/Screens/Support/HistoryFixtures.h"
#include "TalvixApp/Screens/Support/ScreensTesting.h"
#include "TalvixApp/Studio/Theme.h"

namespace talvix {
namespace {

class PreviewsTest : public test::ScreensTest {};

// Without tags the extras stay unset, so the previews have just the title, description and address
// to work with. The long title matters: the desktop search result has to shorten it.
PageRecord page(bool tags)
{
    PageRecord made("https://www.example.com/guides/setting-up/", 1);
    made.finalURL = made.url;
    made.title = "Setting up the example toolkit in ten minutes, with every option explained for new teams";
    made.description = "A step-by-step guide to installing, configuring and checking the example toolkit, from the "
                       "first download to the first report, with screenshots of every screen along the way.";
    if (tags) {
        PageExtras extras;
        extras.openGraph = {{"og:title", "Set up the toolkit in ten minutes"},
                            {"og:description", "Every step from download to first report."},
                            {"og:image", "/images/share.png"},
                            {"og:site_name", "Example Docs"}};
        made.extras = extras;
    }
    return made;
}

// At 1200 x 500 pixels and 4 bytes a pixel the picture takes 2,400,000 bytes, the figure the cache
// test uses as its whole budget.
QImage shareImage()
{
    QImage image(1200, 500, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 1200, 500);
    gradient.setColorAt(0, QColor(0x6c72f5));
    gradient.setColorAt(1, QColor(0x2bb6a0));
    painter.fillRect(image.rect(), gradient);
    return image;
}

// Paints `draw` on a canvas of `size` in both appearances and saves them as `name`.
template <typename Draw> void picture(const std::string& name, QSize size, Draw draw)
{
    for (const auto appearance : {Appearance::light, Appearance::dark}) {
        QImage image(size, QImage::Format_ARGB32);
        image.fill(appearance == Appearance::dark ? QColor(0x131315) : QColor(0xF3F3F2));
        QPainter painter(&image);
        draw(painter, appearance);
        // Painting has to end before the image is saved, while the painter still holds it as its
        // device.
        painter.end();
        EXPECT_TRUE(image.save(test::outputFolder() + "/" + QString::fromStdString(name) +
                               (appearance == Appearance::dark ? "-dark.png" : "-light.png")));
    }
}

TEST_F(PreviewsTest, SearchResultsOnDesktopAndPhone)
{
    const PreviewInfo info(page(false));
    const GoogleResult desktop(info, false, std::nullopt);
    // The same title is cut on the desktop and shown whole on the phone, so the limit depends on
    // the mobile flag.
    EXPECT_TRUE(desktop.titleText().endsWith(" ..."));
    const GoogleResult phone(info, true, std::nullopt);
    EXPECT_EQ(phone.titleText().toStdString(), info.title);
    // A record with neither title nor description falls back to its address as the title and to
    // the fixed noDescription text.
    PageRecord bare("https://example.com/", 0);
    EXPECT_EQ(GoogleResult(PreviewInfo(bare), false, std::nullopt).descriptionText(), GoogleResult::noDescription);
    EXPECT_EQ(GoogleResult(PreviewInfo(bare), false, std::nullopt).titleText(), "https://example.com/");
    for (const bool mobile : {false, true}) {
        const GoogleResult result(info, mobile, std::nullopt);
        // The result is 660 wide and painted at 10, 10, so 10 + 660 + 10 gives the canvas width of
        // 680. The height gets the same 20 on top.
        picture(mobile ? "preview-search-mobile" : "preview-search-desktop", QSize(680, int(result.height(660)) + 20),
                [&](QPainter& painter, Appearance appearance) { result.paint(painter, {10, 10}, 660, appearance); });
    }
}

TEST_F(PreviewsTest, EveryAppCard)
{
    const PreviewInfo info(page(true));
    const QImage image = shareImage();
    for (const auto app : SocialCard::allApps) {
        const SocialCard card(app, info, image, false);
        // No picture is passed here, which is how a card looks while its image is still on the
        // way.
        const SocialCard waiting(app, info, std::nullopt, false);
        EXPECT_GT(card.height(), 40) << SocialCard::name(app).toStdString();
        // Room for both cards, one above the other. With heights of 300 and 200 the canvas is 540
        // high: the first card covers 10 to 310, the second starts at 320 and ends at 520.
        const int height = int(card.height() + waiting.height()) + 40;
        picture("preview-" + SocialCard::name(app).toLower().toStdString(), QSize(int(card.width()) + 20, height),
                [&](QPainter& painter, Appearance appearance) {
                    card.paint(painter, {10, 10}, appearance);
                    waiting.paint(painter, {10, 20 + card.height()}, appearance);
                });
        // Name and app must convert both ways, so a new app needs an entry in each direction.
        EXPECT_EQ(SocialCard::fromName(SocialCard::name(app)), app);
    }
    EXPECT_TRUE(SocialCard(SocialCard::App::x, info, std::nullopt, false).largeX());
    // The sample page sets no card type and still gets the large X card, even without a picture.
    // An explicit "summary" turns it off.
    PreviewInfo summary = info;
    summary.cardType = "summary";
    EXPECT_FALSE(SocialCard(SocialCard::App::x, summary, std::nullopt, false).largeX());
    EXPECT_EQ(SocialCard(SocialCard::App::whatsapp, PreviewInfo(page(false)), std::nullopt, false).host(),
              "example.com");
}

TEST_F(PreviewsTest, TheSectionSwitchesAppsAndAdaptsItsHeader)
{
    PreviewImages images;
    PreviewsSection section(page(true), images);
    EXPECT_EQ(section.app(), SocialCard::App::whatsapp);
    EXPECT_FALSE(section.mobile());
    EXPECT_EQ(section.backdrop(), QColor::fromRgbF(0.93, 0.90, 0.86, 0.25));
    section.resize(720, 900);
    test::showOffscreen(section);
    EXPECT_FALSE(section.stackedHeader());
    test::captureBothAppearances(section, "previews");
    section.setApp(SocialCard::App::slack);
    EXPECT_NE(section.backdrop(), QColor::fromRgbF(0.93, 0.90, 0.86, 0.25));
    section.setMobile(true);
    section.resize(380, 900);
    // Lets the pending resize and layout events run first, since whether the header stacks depends
    // on the new width: 380 stacks it, 720 does not.
    QApplication::processEvents();
    EXPECT_TRUE(section.stackedHeader());
    test::captureBothAppearances(section, "previews-narrow");
}

// Encodes the image in memory, so the fixture server can serve it without a file on disk. The
// buffer must be open for writing before the save.
std::string pngBytes(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

// The cache lets go of the share picture while the section shows it: the section asks for it
// again. A picture that fails shows the card's "didn't load" placeholder instead of waiting.
TEST_F(PreviewsTest, TheSectionAsksAgainForWhatTheCacheLetGoAndShowsWhatFailed)
{
    test::FixtureServer server;
    server.page("/share.png", pngBytes(shareImage()), "image/png");
    server.page("/other.png", pngBytes(shareImage()), "image/png");
    server.start();
    // Moves the sample page onto the fixture server. The page address has to change too, because a
    // relative image path such as "/share.png" is resolved against it. Extras can be dereferenced
    // here because page(true) fills them.
    const auto pageOn = [&](const std::string& image) {
        PageRecord made = page(true);
        made.url = made.finalURL = server.url("/guide");
        made.extras->openGraph["og:image"] = image;
        made.extras->favicon = server.url("/no-icon.png");
        return made;
    };

    PreviewImages images;
    // The budget equals one share picture, so the two equally large pictures do not fit together
    // and loading the second pushes out the first.
    images.setPixelBudget(shareImage().sizeInBytes());
    PreviewsSection shown(pageOn("/share.png"), images);
    shown.resize(720, 900);
    test::showOffscreen(shown);
    const auto share = shown.info().imageURL;
    ASSERT_TRUE(test::waitUntil([&] { return images.image(share).has_value(); }));
    images.load(server.url("/other.png"));
    ASSERT_TRUE(test::waitUntil([&] { return images.image(server.url("/other.png")).has_value(); }));
    // The test itself never loads the share picture a second time; that is left to the section on
    // screen.
    EXPECT_TRUE(test::waitUntil([&] { return images.image(share).has_value(); })) << "not asked for again";

    // No page is registered under this path, so the load ends in a failure, which the cache
    // remembers by address.
    PreviewsSection failing(pageOn("/missing.png"), images);
    failing.resize(720, 900);
    test::showOffscreen(failing);
    ASSERT_TRUE(test::waitUntil([&] { return images.hasFailed(failing.info().imageURL); }));
    QApplication::processEvents();
    test::captureBothAppearances(failing, "previews-image-failed");
}

} // namespace
} // namespace talvix
