#pragma once

#include <QString>

#include <optional>

// The application's version, as the build stamped it.
namespace talvix::AppVersion {

// The release number ("2.1"); none in a build without one. Read once per process.
const std::optional<QString>& shortVersion();
// The build number (the commit count) and the commit ("abc1234", or "abc1234, dirty" for a changed
// tree) that scripts/build-release.sh stamps; none in any other build.
const std::optional<QString>& build();
const std::optional<QString>& commit();
// One line: the release number alone, or with "(build 57, abc123)" when the build carries a build
// number or a commit; "development build" without a release number.
const QString& full();

// What a build that scripts/build-release.sh did not stamp knows of its source, read from the
// checkout when the build was configured: its commit count and commit; none outside a checkout.
struct Source {
    std::optional<QString> count;
    std::optional<QString> commit;
};
const Source& source();

// "Build 212 · abc1234 · dirty"; for any other build "Development build 664 (aa9c40b)", with as
// much of that as its source tells.
const QString& detail();

// The line made of the given parts (what `full` is built from).
QString fullText(const std::optional<QString>& release, const std::optional<QString>& build,
                 const std::optional<QString>& commit);
// The detail line made of the given parts.
QString detailText(const std::optional<QString>& build, const std::optional<QString>& commit,
                   const Source& source = {});

} // namespace talvix::AppVersion
