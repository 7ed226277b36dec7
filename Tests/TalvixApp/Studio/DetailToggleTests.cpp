/*
 * Checks that toggles built on one CrawlModel stay in step: a click on one changes the model and
 * its stored default, and a change of the model moves them both.
 */
#include "TalvixApp/Shell/Support/ShellModel.h"
#include "TalvixApp/Studio/DetailToggle.h"

#include "TalvixApp/Model/Preferences.h"

#include <QTest>

#include <gtest/gtest.h>

namespace talvix {
namespace {

TEST(DetailToggle, EveryToggleShowsTheModelsLevel)
{
    test::ShellModel shell;
    CrawlModel& model = shell.model();
    DetailToggle overview(model);
    // Never shown or clicked, so its index can change only by following the model.
    DetailToggle pages(model);
    // The click below aims at a segment's rectangle, so the toggle takes its natural size first.
    overview.resize(overview.sizeHint());
    overview.show();
    EXPECT_EQ(overview.selectedIndex(), 0);

    QTest::mouseClick(&overview, Qt::LeftButton, {}, overview.segmentRect(1).center().toPoint());
    EXPECT_EQ(model.detail(), Detail::advanced);
    EXPECT_EQ(model.defaults().text("detailLevel"), QString("advanced"));
    EXPECT_EQ(pages.selectedIndex(), 1);

    // As the "Essentials" menu command does.
    model.setDetail(Detail::basic);
    EXPECT_EQ(overview.selectedIndex(), 0);
    EXPECT_EQ(pages.selectedIndex(), 0);
}

} // namespace
} // namespace talvix
