/*
 * Checks the speed card of the live crawl: first its static wording and colours, then a real card
 * driven by mouse, keys and new data. The fixture gives the card settings, a host and a callback;
 * a user's action comes back through that callback as a function that edits settings, which the
 * fixture runs on a copy and records. Since nothing is fed back on its own, tests can tell what
 * the card shows by itself from what it shows after another setData. Tests that force a look on
 * the shared theme put it back before they end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <QApplication>
#include <QMouseEvent>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>

#include "TalvixApp/Screens/Common/RateSlider.h"
#include "TalvixApp/Screens/Common/SwitchToggle.h"
#include "TalvixApp/Screens/LiveCrawl/SpeedCard.h"
#include "TalvixApp/Screens/Settings/SpeedLimitHero.h"
#include "TalvixApp/Screens/Support/ScreensTesting.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/Theme.h"

namespace talvix {
namespace {

struct PaceCase {
    // An empty optional means no pace was reported, which is a different input from a string the
    // card does not know; the table holds one row for each.
    std::optional<std::string> pace;
    const char* sentence;
    DynamicColor color;
};

TEST(SpeedCardPaceTest, SentenceAndDotPerPace)
{
    using namespace Studio;
    // The last two rows pin the fallback: no pace and the unknown "sideways" both read "Starting
    // gently" in the accent colour, so a new pace word without wording of its own would show as a
    // start.
    const std::vector<PaceCase> cases{
        {"rising", "Speeding up while responses stay quick", red.accent},
        {"probing", "Carefully trying a little faster", red.accent},
        {"holding", "Responses recovered; pausing before trying faster", ok},
        {"ceiling", "At the limit, responses are quick", ok},
        {"steady", "The site or rendering sets the pace", ok},
        {"slowing", "Easing off: responses slowed", warning},
        {"backingOff", "Backing off: the server pushed back", warning},
        {std::nullopt, "Starting gently", red.accent},
        {"sideways", "Starting gently", red.accent},
    };
    for (const PaceCase& pace : cases) {
        EXPECT_EQ(SpeedCard::describe(pace.pace), QString::fromUtf8(pace.sentence));
        EXPECT_EQ(SpeedCard::color(pace.pace), pace.color) << pace.sentence;
    }
}

TEST(SpeedCardDetailTest, AchievedAgainstAllowed)
{
    // Fills in just the two figures that the detail line is made from; an empty allowance stands
    // for a crawl with no allowed rate to compare with.
    const auto sample = [](double achieved, std::optional<double> allowance) {
        MetricSample made;
        made.urlsPerSecond = achieved;
        made.allowance = allowance;
        return made;
    };
    EXPECT_EQ(SpeedCard::detail(std::nullopt), "0.0/s");
    // Without an allowance the "of … allowed" half is dropped, and 3.44 is rounded to one decimal.
    EXPECT_EQ(SpeedCard::detail(sample(3.44, std::nullopt)), "3.4/s");
    EXPECT_EQ(SpeedCard::detail(sample(3.4, 4.8)), "3.4 of 4.8/s allowed");
    // The decimal goes once a figure would round to 10.0: 9.95 is written "10", while 9.94 in the
    // next check is still "9.9".
    EXPECT_EQ(SpeedCard::detail(sample(9.8, 9.95)), "9.8 of 10/s allowed");
    EXPECT_EQ(SpeedCard::detail(sample(9.8, 9.94)), "9.8 of 9.9/s allowed");
    // Fetches that end together in one window measure above the pace they were started at.
    EXPECT_EQ(SpeedCard::detail(sample(5.2, 5.0)), "5.0 of 5.0/s allowed");
    // The achieved rate is held to the allowance before it is rounded: 10.4 becomes 9.96, and both
    // figures then read "10".
    EXPECT_EQ(SpeedCard::detail(sample(10.4, 9.96)), "10 of 10/s allowed");
    // A paused crawl's last sample is not its pace now.
    EXPECT_EQ(SpeedCard::detail(sample(4.4, 5.0), true), "Paused");
    // Being paused overrides the pace, in the sentence as well as in the colour: "ceiling" would
    // otherwise give the text about quick responses and the ok colour.
    EXPECT_EQ(SpeedCard::describe("ceiling", true), "Paused: no requests until you resume");
    EXPECT_EQ(SpeedCard::color("ceiling", true), Studio::ink3);
}

// Holds one card at a time together with the settings it was given and the edits it asked for, and
// turns rates into mouse events on the card's slider.
class SpeedCardTest : public test::ScreensTest {
protected:
    // Builds, fills and shows a card, replacing the one before it, so a reference from an earlier
    // call must not be used after the next. Settings other than the rate have to be put into
    // settings_ before the call, because they are handed over here.
    SpeedCard& card(bool advanced, std::optional<double> rate, const std::string& host)
    {
        card_ = std::make_unique<SpeedCard>(advanced, [this](const SpeedCard::Change& change) {
            // The edit is applied to a copy. settings_ keeps its values, so each recorded entry
            // holds just one edit on top of what the card was given, not the sum of all edits so
            // far.
            CrawlSettings changed = settings_;
            change(changed);
            changes_.push_back(changed);
        });
        // Overwrites whatever rate the test left in settings_; an empty rate means that no limit
        // is set.
        settings_.requestsPerSecond = rate;
        card_->setData({settings_, std::nullopt, {}, host});
        // The mouse helpers work out pixels from the slider's real width, so the card needs a size
        // and has to be shown before they are used.
        card_->resize(300, card_->sizeHint().height());
        test::showOffscreen(*card_);
        return *card_;
    }

    // The pointer's position over the slider for `rate`.
    static QPoint positionOf(RateSlider& slider, int rate)
    {
        // A rate is not itself a slider value: the slider has a scale of its own, and its
        // positionOf turns the one into the other.
        const int value = slider.positionOf(rate);
        // The style option is filled by hand because QSlider's own initStyleOption is protected;
        // the style needs it to tell how wide the handle is.
        QStyleOptionSlider option;
        option.initFrom(&slider);
        option.orientation = Qt::Horizontal;
        option.minimum = slider.minimum();
        option.maximum = slider.maximum();
        option.sliderPosition = slider.sliderPosition();
        const QRect handle =
            slider.style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, &slider);
        // The handle's left edge travels over the slider's width less the handle's own, and half a
        // handle is added to reach its centre. With a slider of 240 and a handle of 20, the middle
        // value gives 110 + 10 = 120.
        const int x =
            QStyle::sliderPositionFromValue(slider.minimum(), slider.maximum(), value, slider.width() - handle.width());
        return {x + handle.width() / 2, slider.height() / 2};
    }
    static void mouse(RateSlider& slider, QEvent::Type type, QPoint at)
    {
        // Qt reports the buttons still down after the event, so a release carries none while a
        // press and a drag carry the left one.
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, QPointF(at), slider.mapToGlobal(QPointF(at)), Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(&slider, &event);
    }
    // Starts a drag and leaves it open: the press lands on the handle where it stands now, and the
    // move takes it to the rate. Call release() to end it.
    void pressAt(int rate)
    {
        RateSlider& slider = *card_->slider();
        mouse(slider, QEvent::MouseButtonPress, positionOf(slider, slider.rate()));
        mouse(slider, QEvent::MouseMove, positionOf(slider, rate));
    }
    // Lets go at the rate the drag has already reached, so that the release itself moves nothing.
    void release()
    {
        mouse(*card_->slider(), QEvent::MouseButtonRelease, positionOf(*card_->slider(), card_->slider()->rate()));
    }

    CrawlSettings settings_;
    std::vector<CrawlSettings> changes_;
    // Declared last so that it is destroyed first: the card's callback uses settings_ and
    // changes_, which must outlive it.
    std::unique_ptr<SpeedCard> card_;
};

// The contrast of two colours as accessibility guidelines measure it, from 1 (alike) to 21.
double contrast(const QColor& a, const QColor& b)
{
    const auto luminance = [](const QColor& colour) {
        // Undoes the sRGB curve, so that the weights below are applied to linear light; they add
        // up to 1, which gives white a luminance of 1 and black 0.
        const auto channel = [](double value) {
            return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) + 0.0722 * channel(colour.blueF());
    };
    const double first = luminance(a), second = luminance(b);
    // Dividing the lighter by the darker makes the order of the arguments irrelevant. White on
    // black gives 1.05 / 0.05 = 21.
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

// The speed slider's handle stands out from the track on either side of it in both looks, and in
// the dark one from the card as well (the light card is as pale as the handle, which its edge and
// shadow set apart).
TEST_F(SpeedCardTest, TheSlidersHandleStandsOutInBothLooks)
{
    for (const Appearance look : {Appearance::light, Appearance::dark}) {
        SCOPED_TRACE(look == Appearance::dark ? "dark" : "light");
        Theme::instance().setForcedAppearance(look);
        QWidget card;
        QPalette palette = card.palette();
        // A plain widget painted in the card's panel colour takes the card's place, so the pixels
        // around the slider are known for each look.
        palette.setColor(QPalette::Window, Studio::redSurface.panel.resolve(look));
        card.setPalette(palette);
        card.setAutoFillBackground(true);
        card.resize(260, 40);
        RateSlider slider(&card);
        slider.setTop(50);
        slider.setRate(12);
        slider.setGeometry(10, 8, 240, 24);
        const QImage image = card.grab().toImage();
        // handleRect() is in the slider's coordinates and the picture in the card's, hence the
        // shift by the slider's position.
        const QRect handle = slider.handleRect().translated(slider.pos());
        const QColor knob = image.pixelColor(handle.center());
        // Rate 12 of 50 leaves track on both sides, so 20 pixels beyond either edge of the handle
        // still hit it.
        const QColor past = image.pixelColor(handle.right() + 20, handle.center().y());
        const QColor before = image.pixelColor(handle.left() - 20, handle.center().y());
        // In the light look the track past the handle is pale too, so only a slight difference is
        // asked for there; the part before the handle has to reach 3.0 in both looks.
        EXPECT_GE(contrast(knob, past), look == Appearance::dark ? 3.0 : 1.2) << knob.name().toStdString() << " on "
                                                                              << past.name().toStdString();
        EXPECT_GE(contrast(knob, before), 3.0) << knob.name().toStdString() << " on " << before.name().toStdString();
        if (look == Appearance::dark) {
            // The slider starts 8 pixels down, so a point at height 2 is the bare card above it.
            const QColor around = image.pixelColor(handle.center().x(), 2);
            EXPECT_GE(contrast(knob, around), 3.0) << knob.name().toStdString() << " on " << around.name().toStdString();
        }
    }
    // The theme is shared by all tests in the process. The checks above are EXPECTs, which do not
    // leave the test early, so this line is reached even when one fails.
    Theme::instance().setForcedAppearance(std::nullopt);
}

// With no rate set, a public host is shown at its limit of 10, and merely showing that must not
// write 10 into the settings.
TEST_F(SpeedCardTest, PublicHostWithoutRateSitsAtTheCeilingAndWarns)
{
    SpeedCard& shown = card(false, std::nullopt, "example.com");
    EXPECT_EQ(shown.slider()->top(), 10);
    EXPECT_EQ(shown.slider()->rate(), 10);
    EXPECT_EQ(shown.rateText(), "10/s");
    EXPECT_TRUE(shown.warningShown());
    EXPECT_TRUE(changes_.empty());
}

// The warning starts between 8 and 9. Text and warning follow the drag, while the settings are
// asked to change once, at the release, however far the handle went.
TEST_F(SpeedCardTest, DragFollowsAtOnceButCommitsOnRelease)
{
    SpeedCard& shown = card(false, 8.0, "example.com");
    EXPECT_EQ(shown.rateText(), "8/s");
    EXPECT_FALSE(shown.warningShown());
    pressAt(9);
    EXPECT_EQ(shown.rateText(), "9/s");
    EXPECT_TRUE(shown.warningShown());
    EXPECT_TRUE(changes_.empty());
    release();
    ASSERT_EQ(changes_.size(), 1u);
    EXPECT_EQ(changes_.back().requestsPerSecond, 9.0);
}

TEST_F(SpeedCardTest, PublicRateAboveTheCeilingShowsTheCeiling)
{
    SpeedCard& shown = card(false, 20.0, "example.com");
    EXPECT_EQ(shown.slider()->rate(), 10);
    EXPECT_EQ(shown.rateText(), "10/s");
    EXPECT_TRUE(shown.warningShown());
}

TEST_F(SpeedCardTest, LocalHostHasANoCapPosition)
{
    SpeedCard& shown = card(false, std::nullopt, "localhost");
    // Rates 1 to 50 are followed by one more position, 51, which stands for no cap and is
    // committed as an empty rate instead of a number.
    EXPECT_EQ(shown.slider()->top(), 51);
    EXPECT_EQ(shown.rateText(), "no cap");
    EXPECT_FALSE(shown.warningShown());
    pressAt(30);
    release();
    ASSERT_EQ(changes_.size(), 1u);
    EXPECT_EQ(changes_.back().requestsPerSecond, 30.0);
    // This drag begins where the slider was left by the first one, as no new settings have reached
    // the card in between.
    pressAt(51);
    EXPECT_EQ(shown.rateText(), "no cap");
    release();
    ASSERT_EQ(changes_.size(), 2u);
    EXPECT_EQ(changes_.back().requestsPerSecond, std::nullopt);
}

TEST_F(SpeedCardTest, LocalRateAtTheCeilingIsAFigure)
{
    EXPECT_EQ(card(false, 50.0, "127.0.0.1").rateText(), "50/s");
}

TEST_F(SpeedCardTest, KeysCommitEachStep)
{
    SpeedCard& shown = card(false, 5.0, "example.com");
    // A key step has no release to wait for, so it has to commit at once, here from 5 to 6.
    shown.slider()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    ASSERT_EQ(changes_.size(), 1u);
    EXPECT_EQ(changes_.back().requestsPerSecond, 6.0);
}

// The default 5/s sits where the settings' slider puts it, on a public host's card and on a
// local host's, whose slider runs on to 50 and no cap; a key still moves by one rate there.
TEST_F(SpeedCardTest, TheDefaultRateSitsWhereTheSettingsPutIt)
{
    SpeedLimitHero settings(5, CrawlSettings::publicRateLimit);
    // Compares how far along the track each handle sits, since raw values of sliders with
    // different ranges would say nothing. The cast keeps the division from being done in whole
    // numbers.
    const auto share = [](const QSlider& slider) {
        return static_cast<double>(slider.value() - slider.minimum()) / (slider.maximum() - slider.minimum());
    };
    for (const char* host : {"example.com", "127.0.0.1"}) {
        SpeedCard& shown = card(false, 5.0, host);
        EXPECT_DOUBLE_EQ(share(*shown.slider()), share(*settings.slider())) << host;
    }
    changes_.clear();
    // card_ is now the card from the loop's last pass, the one for 127.0.0.1.
    card_->slider()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    ASSERT_EQ(changes_.size(), 1u);
    EXPECT_EQ(changes_.back().requestsPerSecond, 6.0);
    EXPECT_EQ(card_->rateText(), "6/s");
}

TEST_F(SpeedCardTest, SettingsFromOutsideMoveTheSliderWithoutCommitting)
{
    SpeedCard& shown = card(false, 5.0, "example.com");
    settings_.requestsPerSecond = 3;
    // Moving the slider from code must not count as a user's change; otherwise every update of the
    // settings would come straight back as another one.
    shown.setData({settings_, std::nullopt, {}, "example.com"});
    EXPECT_EQ(shown.slider()->rate(), 3);
    EXPECT_TRUE(changes_.empty());
}

TEST_F(SpeedCardTest, BasicDetailHasNoGraphOrStepper)
{
    SpeedCard& shown = card(false, 5.0, "example.com");
    EXPECT_EQ(shown.connectionsText(), "");
    EXPECT_EQ(shown.graph(), nullptr);
    EXPECT_EQ(shown.paceText(), "Starting gently");
}

TEST_F(SpeedCardTest, APausedCrawlSaysSoInsteadOfItsLastPace)
{
    SpeedCard& shown = card(true, 5.0, "example.com");
    MetricSample last;
    last.urlsPerSecond = 4.4;
    last.allowance = 5.0;
    last.pace = "ceiling";
    shown.setData({settings_, last, {4.4}, "example.com", false});
    EXPECT_EQ(shown.paceText(), "At the limit, responses are quick");
    // Sample, history and host are the same as before and just the paused flag differs, so the new
    // sentence comes from that flag alone.
    shown.setData({settings_, last, {4.4}, "example.com", true});
    EXPECT_EQ(shown.paceText(), "Paused: no requests until you resume");
    for (const auto appearance : {Appearance::light, Appearance::dark}) {
        Theme::instance().setForcedAppearance(appearance);
        EXPECT_TRUE(test::savePicture(shown, appearance == Appearance::dark ? "speed-card-paused-dark" : "speed-card-paused-light"));
    }
    Theme::instance().setForcedAppearance(std::nullopt);
}

TEST_F(SpeedCardTest, AdvancedStepsConnectionsWithinBounds)
{
    // Starts at the upper bound: a step up is swallowed without calling back, and a step down
    // commits 15.
    settings_.concurrency = 16;
    SpeedCard& shown = card(true, 5.0, "example.com");
    EXPECT_EQ(shown.connectionsText(), "16");
    EXPECT_NE(shown.graph(), nullptr);
    shown.stepConnections(1);
    EXPECT_TRUE(changes_.empty());
    shown.stepConnections(-1);
    ASSERT_EQ(changes_.size(), 1u);
    EXPECT_EQ(changes_.back().concurrency, 15);
}

TEST_F(SpeedCardTest, RenderSwitchAsksAndKeepsShowingTheSettings)
{
    SpeedCard& shown = card(false, 5.0, "example.com");
    shown.renderSwitch()->click();
    ASSERT_EQ(changes_.size(), 1u);
    EXPECT_TRUE(changes_.back().renderJavaScript);
    // The click only asks. The card was not given new settings, so its switch goes on showing the
    // old ones, with rendering off.
    EXPECT_FALSE(shown.renderSwitch()->isChecked());
}

TEST_F(SpeedCardTest, PaceLineOnlyWithAutomaticSpeed)
{
    settings_.autoSpeed = false;
    EXPECT_EQ(card(false, 5.0, "example.com").paceText(), "");
}

TEST_F(SpeedCardTest, TooltipNamesTheCap)
{
    // An empty host gets the wording for public sites, whereas a name ending in .test counts as
    // local development.
    EXPECT_TRUE(card(false, 5.0, "").toolTip().endsWith("Public sites are never sent more than 10 requests a second."));
    EXPECT_TRUE(card(false, 5.0, "site.test").toolTip().endsWith("Local development sites can run uncapped."));
}

} // namespace
} // namespace talvix
