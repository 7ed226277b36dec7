#include <gtest/gtest.h>

#include <QImage>
#include <QThread>

#include "Support/ImageFixtures.h"
#include "Support/TempDir.h"
#include "TalvixApp/Model/Support/EventLoop.h"
#include "TalvixApp/Screens/Common/LogoImage.h"
#include "TalvixApp/Screens/Common/LogoWell.h"
#include "TalvixApp/Screens/Support/LogoWellTesting.h"
#include "TalvixApp/Screens/Support/ScreensTesting.h"
#include "TalvixApp/Screens/Toolkit/ToolkitTesting.h"

namespace talvix {
namespace {

QByteArray pngOf(int width, int height)
{
    return QByteArray::fromStdString(test::pngPicture(width, height, false));
}

QSize logoSize(const std::optional<QByteArray>& png)
{
    return png ? QImage::fromData(*png, "PNG").size() : QSize();
}

using test::HeldConversions;

class LogoWellTest : public test::ScreensTest {};

// The window's thread only starts the conversion: the choice returns at once, while the picture is
// still being read, and its logo comes later.
TEST_F(LogoWellTest, AChoiceReturnsAtOnceAndItsLogoComesLater)
{
    test::TempDir folder;
    HeldConversions held;
    LogoWell well(QStringLiteral("Drop a logo"), QSize(150, 90));
    well.setConversion(held.conversion());
    test::ChooserInPlace chooser;
    chooser.chooser->answer =
        QString::fromStdString(folder.write("logo.png", test::pngPicture(40, 20, false)).string());
    well.choose();
    EXPECT_TRUE(well.converting());
    EXPECT_FALSE(well.png());
    EXPECT_EQ(well.helpLine(), "Reading picture\u2026");
    held.releaseAll();
    ASSERT_TRUE(test::waitUntil([&] { return !well.converting(); }));
    EXPECT_EQ(logoSize(well.png()), QSize(40, 20));
    EXPECT_EQ(well.helpLine(), "PNG, JPEG, SVG or PDF. Scaled to 512 px.");
    EXPECT_FALSE(held.ranOn(QThread::currentThread()));
}

// Whatever comes between a choice and its result wins over it: a later choice, even one let go
// first (it waits for the reading under way), Remove, a logo set from outside; and a well gone
// meanwhile takes nothing.
TEST_F(LogoWellTest, TheLastChoiceWinsOverALateResult)
{
    const QByteArray first = pngOf(40, 20);
    const QByteArray second = pngOf(30, 30);
    const QByteArray stored = pngOf(10, 10);
    enum class Then { chooseAgainLaterLetGoFirst, chooseAgainEarlierEndsFirst, remove, setFromOutside, destroy };
    const struct {
        const char* name;
        Then then;
        QSize shown;
    } cases[] = {
        {"a second choice let go before the first", Then::chooseAgainLaterLetGoFirst, QSize(30, 30)},
        {"a second choice, the first ending first", Then::chooseAgainEarlierEndsFirst, QSize(30, 30)},
        {"Remove", Then::remove, QSize()},
        {"a logo set from outside", Then::setFromOutside, QSize(10, 10)},
        {"the well destroyed", Then::destroy, QSize()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HeldConversions held;
        auto well = std::make_unique<LogoWell>(QStringLiteral("Drop a logo"), QSize(150, 90));
        well->setConversion(held.conversion());
        int changes = 0;
        QObject::connect(well.get(), &LogoWell::changed, [&changes] { ++changes; });
        well->take(first);
        // Under way: a choice made before its conversion began would skip it.
        ASSERT_TRUE(test::waitUntil([&] { return !held.started().empty(); }));
        switch (c.then) {
        case Then::chooseAgainLaterLetGoFirst:
            well->take(second);
            held.release(second);
            test::spin(std::chrono::milliseconds(50));
            EXPECT_TRUE(well->converting());
            EXPECT_EQ(held.started(), std::vector{first});
            break;
        case Then::chooseAgainEarlierEndsFirst:
            well->take(second);
            held.release(first);
            test::spin(std::chrono::milliseconds(50));
            break;
        case Then::remove:
            well->remove();
            break;
        case Then::setFromOutside:
            well->setPNG(stored);
            break;
        case Then::destroy:
            well.reset();
            break;
        }
        held.finish();
        if (!well) continue;
        EXPECT_FALSE(well->converting());
        EXPECT_EQ(logoSize(well->png()), c.shown);
        EXPECT_EQ(changes, c.shown == QSize(30, 30) ? 1 : 0);
    }
}

// A choice made while a picture is read waits for that reading to end instead of running beside it,
// so two huge pictures chosen in a row never hold two decodes at once; one chosen over meanwhile is
// never read, and the last choice is the logo.
TEST_F(LogoWellTest, OnePictureIsReadAtATime)
{
    const QByteArray first = pngOf(40, 20);
    const QByteArray second = pngOf(30, 30);
    const QByteArray third = pngOf(20, 40);
    HeldConversions held;
    LogoWell well(QStringLiteral("Drop a logo"), QSize(150, 90));
    well.setConversion(held.conversion());
    int changes = 0;
    QObject::connect(&well, &LogoWell::changed, [&changes] { ++changes; });
    well.take(first);
    ASSERT_TRUE(test::waitUntil([&] { return !held.started().empty(); }));
    well.take(second);
    well.take(third);
    test::spin(std::chrono::milliseconds(50));
    EXPECT_EQ(held.started(), std::vector{first});
    EXPECT_TRUE(well.converting());
    held.finish();
    EXPECT_EQ(held.started(), (std::vector{first, third}));
    EXPECT_EQ(held.mostAtOnce(), 1);
    EXPECT_FALSE(well.converting());
    EXPECT_EQ(logoSize(well.png()), QSize(20, 40));
    EXPECT_EQ(changes, 1);
}

} // namespace
} // namespace talvix
