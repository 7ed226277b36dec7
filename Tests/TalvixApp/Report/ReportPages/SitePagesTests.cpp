/*
 * Paints whole report pages into pictures and samples single pixels to prove what stands where. A
 * plan is built from a small fixed content and a measure that returns simple made-up sizes, the
 * page painter draws from it, and the picture is saved for viewing. Expected positions are counted
 * from the top of the body, which is the band's height for that page's title and lead plus 38.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include <QImage>
#include <QPainter>

#include "Support/EnglishLocale.h"
#include "TalvixApp/Report/ReportPages/PageKit.h"
#include "TalvixApp/Report/ReportPages/SitePages.h"
#include "TalvixApp/Studio/Fonts.h"
#include "TalvixCore/Screens/Report/SitePagesText.h"

namespace talvix {
namespace {

// Made-up measurements keep the plan's input independent of real fonts. Line width goes by bytes:
// "site.test" has 9, so it measures 63.
class FixedMeasure : public ReportMeasure {
public:
    double rowHeight(const std::string&, ReportFont, double, bool) const override { return 18; }
    double lineWidth(const std::string& text, ReportFont) const override { return 7.0 * static_cast<double>(text.size()); }
    double wrappedHeight(const std::string&, ReportFont, double) const override { return 18; }
    double headHeight(const ReportPage&) const override { return 0; }
};

ReportContent content()
{
    // These tests have no fixture, so the fonts are registered here; content() must be called
    // before a page is painted.
    Studio::registerFonts();
    ReportContent c;
    c.seed = "https://site.test/";
    c.host = "site.test";
    c.numbers = test::englishLocale();
    c.report.htmlPages = 12;
    c.report.ok = 12;
    PageRecord home;
    home.url = c.seed;
    home.title = "Site Test";
    c.home = home;
    return c;
}

QImage filled(int width, int height, QColor color)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

// The page at one pixel a point, kept as a picture for a person to look at.
QImage render(const ReportPagePainter& page, const std::string& name)
{
    QImage image(794, 1123, QImage::Format_RGB32);
    // 2835 dots a metre is 72 to the inch, so a font size in points comes out as the same number
    // of pixels.
    image.setDotsPerMeterX(2835);
    image.setDotsPerMeterY(2835);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        page.paint(painter);
    }
    const auto folder = std::filesystem::path(TALVIX_TEST_OUTPUT_DIR) / "report-pages";
    std::filesystem::create_directories(folder);
    image.save(QString::fromStdString((folder / (name + ".png")).string()));
    return image;
}

// Compared exactly, so the samples have to fall on flat colour, away from smoothed edges.
const QColor stageColor(221, 240, 238);
const QColor phoneBody(22, 20, 43);
const QColor windowBar(242, 245, 245);

TEST(SitePagesTest, FirstImpressionsStagesTheShotsItHas)
{
    const struct {
        bool desktop, phone;
        const char* name;
    } cases[] = {{true, true, "first-impressions-both"},
                 {false, true, "first-impressions-phone"},
                 {true, false, "first-impressions-desktop"},
                 {false, false, "first-impressions-none"}};
    for (const auto& k : cases) {
        FixedMeasure measure;
        ReportPlan plan(content(), measure);
        ReportShots shots;
        if (k.desktop) shots.desktop = filled(1440, 900, QColor(255, 0, 0));
        if (k.phone) shots.phone = filled(390, 1200, QColor(0, 0, 255));
        const auto image = render(FirstImpressionsPage(plan, shots), k.name);
        const bool any = k.desktop || k.phone;
        // The lead depends on whether there are screenshots and goes into the band's height, so
        // top is worked out for each case.
        const double top = PageKit::bandHeight(QStringLiteral("First impressions"),
                                               PageKit::text(ReportText::firstImpressionsLead(any))) + 38;
        // x and y count from the stage's top left corner, 64 in from the page's edge.
        const auto at = [&](double x, double y) { return image.pixelColor(int(64 + x), int(top + y)); };
        SCOPED_TRACE(k.name);
        if (!any) {
            EXPECT_EQ(at(40, 40), QColor(Qt::white)) << "no stage without screenshots";
            continue;
        }
        EXPECT_EQ(at(640, 370), stageColor);
        EXPECT_EQ(at(34 + 100, 34 + 15), k.desktop ? windowBar : stageColor);
        EXPECT_EQ(at(34 + 100, 34 + 30 + 100), k.desktop ? QColor(255, 0, 0) : stageColor);
        // The phone stands 60 down, beside the window or centred alone at 261.
        const double left = k.desktop ? 490 : 261;
        // With both shots the phone overlaps the window: red still shows 2 left of the phone. With
        // the desktop alone red reaches 493 but has ended by 560, where the stage shows again.
        EXPECT_EQ(at(left - 2, 60 + 100), k.desktop ? QColor(255, 0, 0) : stageColor);
        EXPECT_EQ(at(left + 3, 60 + 100), k.phone ? phoneBody : (k.desktop ? QColor(255, 0, 0) : stageColor));
        EXPECT_EQ(at(left + 70, 60 + 100), k.phone ? QColor(0, 0, 255) : stageColor);
        // A tall phone shot runs past the stage's foot and is cut there.
        if (k.phone) {
            // The stage's foot lies between 385 and 395: the first still shows the shot, the
            // second is bare page.
            EXPECT_EQ(at(left + 70, 385), QColor(0, 0, 255));
            EXPECT_EQ(at(left + 70, 395), QColor(Qt::white));
        }
    }
}

TEST(SitePagesTest, PagesWithoutTheirOptionalParts)
{
    auto c = content();
    FixedMeasure measure;
    {
        ReportPlan plan(c, measure);
        const auto image = render(AnswersPage(plan), "answers-no-checks");
        const double top = PageKit::bandHeight(QStringLiteral("AI crawlers and answers"),
                                               PageKit::text(ReportText::answersLead(c))) + 38;
        EXPECT_EQ(image.pixelColor(64 + 12, int(top + 12)), QColor(249, 239, 249)) << "the figures come first without crawler rows";
    }
    {
        ReportPlan plan(c, measure);
        // content() sets no weight figures; the page has to paint through without them, and the
        // picture is kept to look at.
        render(WeightPage(plan), "weight-no-median");
    }
}

} // namespace
} // namespace talvix
