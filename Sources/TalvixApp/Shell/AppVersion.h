#pragma once

#include <QString>

#include <optional>

// The application's version, as the build stamped it.
namespace talvix::AppVersion {

// The release number ("2.1"); none in a build without one. Read once per process.
const std::optional<QString>& shortVersion();
// One line: the release number alone, or with "(build 57, abc123)" when the build carries a build
// number or a commit; "development build" without a release number.
const QString& full();

// The line made of the given parts (what `full` is built from).
QString fullText(const std::optional<QString>& release, const std::optional<QString>& build,
                 const std::optional<QString>& commit);

} // namespace talvix::AppVersion
