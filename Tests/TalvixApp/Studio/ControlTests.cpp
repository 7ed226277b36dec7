/*
 * Checks the buttons and the segmented control through size hints, painted pixels and mouse events
 * sent straight to the widgets. Expected widths are worked out again from font metrics and
 * paddings, in compact and normal size. For the segmented control, selections are option values
 * while rectangles go by index, so the value 3 belongs to the segment at index 2. The sliding
 * thumb is tested by setting the time of its animation by hand, without waiting.
 */
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "StudioTesting.h"
#include "TalvixApp/Studio/Fonts.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/Segmented.h"
#include "TalvixApp/Studio/SpringAnimation.h"
#include "TalvixApp/Studio/StudioButton.h"
#include "TalvixApp/Studio/Surface.h"

namespace talvix {
namespace {

using Kind = StudioButton::Kind;

class ControlTest : public test::StudioTest {};

// What each of the two sizes should give; padding is the room on one side of the content and so
// counts twice in a width.
struct ButtonSizeCase {
    bool compact;
    int height;
    double padding;
    double fontSize;
};

class ButtonSizeTest : public ControlTest, public ::testing::WithParamInterface<ButtonSizeCase> {};

TEST_P(ButtonSizeTest, HeightPaddingAndFontFollowTheSize)
{
    const auto& c = GetParam();
    StudioButton button(QStringLiteral("Start crawl"), Kind::normal, c.compact);
    // Font and metrics are both made for the button, so the text is measured at the button's own
    // resolution.
    const QFont font = Studio::font(c.fontSize, QFont::Medium, &button);
    const double text = QFontMetricsF(font, &button).horizontalAdvance(QStringLiteral("Start crawl"));
    EXPECT_EQ(button.sizeHint().height(), c.height);
    // Rounded up so that the text is never short of a fraction: 60.3 of text and 2 × 9 of padding
    // make 78.3, which asks for 79.
    EXPECT_EQ(button.sizeHint().width(), static_cast<int>(std::ceil(text + 2 * c.padding)));
    EXPECT_DOUBLE_EQ(button.face().fontSize(), c.fontSize);
    // An icon and a title sit 6 points apart.
    button.setIcon(Icon::Name::resume, 13);
    EXPECT_EQ(button.sizeHint().width(), static_cast<int>(std::ceil(text + 13 + 6 + 2 * c.padding)));
}

INSTANTIATE_TEST_SUITE_P(Sizes, ButtonSizeTest,
                         ::testing::Values(ButtonSizeCase{true, 24, 9, 11.5}, ButtonSizeCase{false, 28, 12, 12.5}));

// Reads the pixel at half the width in the row 3 below the top, which is past the border and well
// above the middle.
QColor centreOfCorner(const QImage& image)
{
    return image.pixelColor(image.width() / 2, 3);
}

TEST_F(ControlTest, KindsDifferInFillBorderAndShadow)
{
    // Builds a face without any widget, as its shadows and lacquer depend on its values alone.
    const auto face = [](Kind kind) { return ButtonFace{kind, false, QStringLiteral("Go"), std::nullopt, 13}; };
    EXPECT_TRUE(face(Kind::quiet).shadows().empty());
    EXPECT_EQ(face(Kind::normal).shadows().size(), 1u);
    EXPECT_EQ(face(Kind::primary).shadows().size(), 2u); // its own and the lacquer's
    EXPECT_TRUE(face(Kind::ruby).lacquered());
    EXPECT_FALSE(face(Kind::danger).lacquered());

    const auto drawn = [](Kind kind) {
        QImage image(80, 28, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        // The title is left empty, so no letter can cover the pixels that are read.
        ButtonFace{kind, false, QString(), std::nullopt, 13}.paintFace(painter, QRectF(0, 0, 80, 28),
                                                                       Appearance::light);
        return image.convertToFormat(QImage::Format_ARGB32);
    };
    EXPECT_EQ(centreOfCorner(drawn(Kind::quiet)).alpha(), 0);
    EXPECT_EQ(centreOfCorner(drawn(Kind::normal)).rgb(), Studio::redSurface.raise.resolve(Appearance::light).rgb());
    EXPECT_EQ(centreOfCorner(drawn(Kind::danger)).rgb(), Studio::redSurface.raise.resolve(Appearance::light).rgb());
    // The top edge of a normal button is its border; a lacquered one has none of that colour.
    EXPECT_NE(drawn(Kind::normal).pixelColor(40, 0).rgb(), Studio::redSurface.raise.resolve(Appearance::light).rgb());
    // The centre of the 80 × 28 face; red has to be more than twice as strong as green, which
    // leaves room for shading over the accent.
    const QColor accent = drawn(Kind::primary).pixelColor(40, 14);
    EXPECT_GT(accent.red(), accent.green() * 2);
}

TEST_F(ControlTest, ButtonReactsOnlyInsideItsRoundedShape)
{
    Surface surface;
    // The surface is the parent and deletes the button.
    auto* button = new StudioButton(QStringLiteral("Go"), Kind::quiet, false, &surface);
    // No layout places the button, so it is given its size by hand; the click points below depend
    // on it.
    button->resize(button->sizeHint());
    int clicks = 0;
    QObject::connect(button, &QAbstractButton::clicked, [&clicks] { ++clicks; });
    // The events go to the button directly, so it is the button that decides whether a point
    // counts as a hit. The release carries no held buttons, as the left one has just been let go.
    const auto click = [button](QPoint at) {
        QMouseEvent press(QEvent::MouseButtonPress, at, button->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, {});
        QApplication::sendEvent(button, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, button->mapToGlobal(at), Qt::LeftButton, {}, {});
        QApplication::sendEvent(button, &release);
    };
    // This corner lies in the button's rectangle but outside its rounded outline.
    click(QPoint(0, 0));
    EXPECT_EQ(clicks, 0);
    click(button->rect().center());
    EXPECT_EQ(clicks, 1);
}

// The values 1 to 3 differ from the indexes 0 to 2, so mixing the two up shows. The middle option
// has no icon, which lets its width be checked from its title alone.
std::vector<Segmented::Option> threeModes()
{
    return {{1, QStringLiteral("Rings"), Icon::Name::siteMap},
            {2, QStringLiteral("Constellation"), std::nullopt},
            {3, QStringLiteral("List"), Icon::Name::pages}};
}

// Heights follow from the 2 points of track above and below a segment: 20 + 4 = 24 and 23 + 4 =
// 27.
struct SegmentedCase {
    bool compact;
    double segmentHeight;
    int controlHeight;
    double padding;
};

class SegmentedGeometryTest : public ControlTest, public ::testing::WithParamInterface<SegmentedCase> {};

TEST_P(SegmentedGeometryTest, SegmentsAndThumbSitInTheTrack)
{
    const auto& c = GetParam();
    Segmented control(threeModes(), 2, c.compact);
    EXPECT_EQ(control.sizeHint().height(), c.controlHeight);
    // x walks through the track: 2 before the first segment and 2 after each one. After the last
    // segment it has therefore reached the width of the whole control.
    double x = 2;
    for (int i = 0; i < 3; ++i) {
        const QRectF segment = control.segmentRect(i);
        EXPECT_DOUBLE_EQ(segment.left(), x) << i;
        EXPECT_DOUBLE_EQ(segment.top(), 2) << i;
        EXPECT_DOUBLE_EQ(segment.height(), c.segmentHeight) << i;
        x = segment.right() + 2;
    }
    EXPECT_EQ(control.sizeHint().width(), static_cast<int>(std::ceil(x)));
    // The title alone, with no icon gap, padded on both sides; medium weight when selected.
    const QFont medium = Studio::font(c.compact ? 11.5 : 12, QFont::Medium, &control);
    const double title = QFontMetricsF(medium, &control).horizontalAdvance(QStringLiteral("Constellation"));
    // The width comes out of sums of fractions, so it is compared with a small tolerance.
    EXPECT_NEAR(control.segmentRect(1).width(), title + 2 * c.padding, 1e-6);
    ASSERT_TRUE(control.thumbRect());
    // The selected value 2 is the option at index 1.
    EXPECT_EQ(*control.thumbRect(), control.segmentRect(1));
}

INSTANTIATE_TEST_SUITE_P(Sizes, SegmentedGeometryTest,
                         ::testing::Values(SegmentedCase{true, 20, 24, 9}, SegmentedCase{false, 23, 27, 11}));

TEST_F(ControlTest, SegmentedWithoutMatchOrOptionsShowsNoThumb)
{
    Segmented unmatched(threeModes(), 9);
    // No option has the value 9: the index is -1 and the thumb's optional rectangle is empty.
    EXPECT_EQ(unmatched.selectedIndex(), -1);
    EXPECT_FALSE(unmatched.thumbRect());
    Segmented empty({}, {});
    // Without segments only the 2 points of track on each side remain.
    EXPECT_EQ(empty.sizeHint(), QSize(4, 4));
}

// Presses and releases at the same point, given in the widget's own coordinates.
void clickAt(QWidget& widget, QPointF at)
{
    QMouseEvent press(QEvent::MouseButtonPress, at, widget.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(&widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, widget.mapToGlobal(at), Qt::LeftButton, {}, {});
    QApplication::sendEvent(&widget, &release);
}

TEST_F(ControlTest, ClickSelectsAndTheThumbLandsAtOnceUnderReduceMotion)
{
    Segmented control(threeModes(), 1);
    std::vector<QVariant> changes;
    QObject::connect(&control, &Segmented::selectionChanged,
                     [&changes](const QVariant& value) { changes.push_back(value); });
    clickAt(control, control.segmentRect(2).center());
    ASSERT_EQ(changes.size(), 1u);
    // The signal carries the option's value 3, not its index 2.
    EXPECT_EQ(changes.front().toInt(), 3);
    EXPECT_EQ(control.selection().toInt(), 3);
    // No event loop runs between the click and this check, so the thumb must have jumped.
    EXPECT_EQ(*control.thumbRect(), control.segmentRect(2));
    // Clicking the selected segment again changes nothing.
    clickAt(control, control.segmentRect(2).center());
    EXPECT_EQ(changes.size(), 1u);
}

TEST_F(ControlTest, ThumbSlidesAlongTheSpringWithMotion)
{
    // Has to come before the click, which is when the control either slides or jumps.
    Theme::instance().setReduceMotion(false);
    Segmented control(threeModes(), 1);
    const QRectF start = control.segmentRect(0);
    clickAt(control, control.segmentRect(2).center());
    auto* slide = control.findChild<SpringAnimation*>();
    ASSERT_NE(slide, nullptr);
    ASSERT_EQ(slide->state(), QAbstractAnimation::Running);
    // Setting the time moves the animation by hand, so the test does not depend on the speed of
    // the machine.
    slide->setCurrentTime(70); // a quarter of the response in: on its way, not there
    const QRectF midway = *control.thumbRect();
    EXPECT_GT(midway.left(), start.left());
    EXPECT_LT(midway.left(), control.segmentRect(2).left());
    // A time past the end stops the animation, and the thumb must then lie exactly on its segment
    // with no remainder of the spring.
    slide->setCurrentTime(2000);
    EXPECT_EQ(slide->state(), QAbstractAnimation::Stopped);
    EXPECT_EQ(*control.thumbRect(), control.segmentRect(2));
    // A selection set from outside jumps unless asked to animate.
    control.setSelection(1);
    // The value 1 is the option at index 0.
    EXPECT_EQ(*control.thumbRect(), control.segmentRect(0));
}

} // namespace
} // namespace talvix
