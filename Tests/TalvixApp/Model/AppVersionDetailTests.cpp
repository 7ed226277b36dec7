/*
 * Checks the text that names the running build, both from values passed in and from the test
 * binary itself. Build and commit are joined when present, and the checkout, given as a third
 * argument, is used when neither is.
 */
#include "TalvixApp/Model/AppVersion.h"

#include <gtest/gtest.h>

namespace talvix {
namespace {

TEST(AppVersion, DetailLineOfBuildAndCommit)
{
    struct Case {
        std::optional<QString> build;
        std::optional<QString> commit;
        const char* detail;
    };
    // A comma in the commit text becomes a separator of its own: "a1b2c3d, dirty" is shown as two
    // parts.
    const Case cases[] = {
        {QString("212"), QString("a1b2c3d"), "Build 212 \u00B7 a1b2c3d"},
        {std::nullopt, std::nullopt, "Development build"},
        {QString("212"), std::nullopt, "Build 212"},
        {QString("212"), QString("a1b2c3d, dirty"), "Build 212 \u00B7 a1b2c3d \u00B7 dirty"},
        {std::nullopt, QString("a1b2c3d"), "a1b2c3d"},
    };
    for (const Case& c : cases) EXPECT_EQ(AppVersion::detailText(c.build, c.commit), QString::fromUtf8(c.detail));
    // A build from the tests is not a release build: it names the checkout it came from.
    EXPECT_EQ(AppVersion::detailText(std::nullopt, std::nullopt, {QString("664"), QString("aa9c40b")}),
              "Development build 664 (aa9c40b)");
    EXPECT_EQ(AppVersion::detailText(std::nullopt, std::nullopt, {QString("664"), std::nullopt}),
              "Development build 664");
    // A release build's own numbers win; the checkout 664 is ignored.
    EXPECT_EQ(AppVersion::detailText(QString("212"), QString("a1b2c3d"), {QString("664"), QString("aa9c40b")}),
              "Build 212 \u00B7 a1b2c3d");
    EXPECT_TRUE(AppVersion::detail().startsWith("Development build")) << AppVersion::detail().toStdString();
    EXPECT_FALSE(AppVersion::build());
}

} // namespace
} // namespace talvix
