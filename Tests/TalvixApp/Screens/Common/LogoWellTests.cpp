#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QThread>
#include <QThreadPool>

#include <condition_variable>
#include <mutex>
#include <set>

#include "Support/ImageFixtures.h"
#include "Support/TempDir.h"
#include "TalvixApp/Model/Support/EventLoop.h"
#include "TalvixApp/Screens/Common/LogoImage.h"
#include "TalvixApp/Screens/Common/LogoWell.h"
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

// Conversions that wait, each for its picture, until the test lets them go: results then arrive in
// the order the test picks, and the thread they ran on is kept.
class HeldConversions {
public:
    ~HeldConversions()
    {
        releaseAll();
        QThreadPool::globalInstance()->waitForDone();
    }

    LogoWell::Conversion conversion()
    {
        return [this](const QByteArray& bytes) {
            {
                std::unique_lock lock(mutex_);
                threads_.insert(QThread::currentThread());
                // Bounded, so that a conversion run on the window's thread fails the test instead
                // of hanging it.
                released_.wait_for(lock, std::chrono::seconds(5), [&] { return all_ || let_.contains(bytes); });
            }
            return LogoImage::convert(bytes);
        };
    }
    void release(const QByteArray& bytes)
    {
        const std::lock_guard lock(mutex_);
        let_.insert(bytes);
        released_.notify_all();
    }
    void releaseAll()
    {
        const std::lock_guard lock(mutex_);
        all_ = true;
        released_.notify_all();
    }
    // Lets every conversion end and delivers what they sent back.
    void finish()
    {
        releaseAll();
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
    }
    bool ranOn(QThread* thread)
    {
        const std::lock_guard lock(mutex_);
        return threads_.contains(thread);
    }

private:
    std::mutex mutex_;
    std::condition_variable released_;
    std::set<QByteArray> let_;
    std::set<QThread*> threads_;
    bool all_ = false;
};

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
    held.releaseAll();
    ASSERT_TRUE(test::waitUntil([&] { return !well.converting(); }));
    EXPECT_EQ(logoSize(well.png()), QSize(40, 20));
    EXPECT_FALSE(held.ranOn(QThread::currentThread()));
}

// Whatever comes between a choice and its result wins over it: a later choice, whichever
// conversion ends first, Remove, a logo set from outside; and a well gone meanwhile takes nothing.
TEST_F(LogoWellTest, TheLastChoiceWinsOverALateResult)
{
    const QByteArray first = pngOf(40, 20);
    const QByteArray second = pngOf(30, 30);
    const QByteArray stored = pngOf(10, 10);
    enum class Then { chooseAgainEarlierEndsLast, chooseAgainEarlierEndsFirst, remove, setFromOutside, destroy };
    const struct {
        const char* name;
        Then then;
        QSize shown;
    } cases[] = {
        {"a second choice, the first ending last", Then::chooseAgainEarlierEndsLast, QSize(30, 30)},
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
        switch (c.then) {
        case Then::chooseAgainEarlierEndsLast:
            well->take(second);
            held.release(second);
            ASSERT_TRUE(test::waitUntil([&] { return !well->converting(); }));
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

} // namespace
} // namespace talvix
