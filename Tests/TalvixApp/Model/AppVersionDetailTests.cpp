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
    const Case cases[] = {
        {QString("212"), QString("a1b2c3d"), "Build 212 \u00B7 a1b2c3d"},
        {std::nullopt, std::nullopt, "Not built with scripts/build-release.sh"},
        {QString("212"), std::nullopt, "Build 212"},
        {QString("212"), QString("a1b2c3d, dirty"), "Build 212 \u00B7 a1b2c3d \u00B7 dirty"},
        {std::nullopt, QString("a1b2c3d"), "a1b2c3d"},
    };
    for (const Case& c : cases) EXPECT_EQ(AppVersion::detailText(c.build, c.commit), QString::fromUtf8(c.detail));
    // A build from the tests is not a release build.
    EXPECT_EQ(AppVersion::detail(), "Not built with scripts/build-release.sh");
    EXPECT_FALSE(AppVersion::build());
}

} // namespace
} // namespace talvix
