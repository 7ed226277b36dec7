/*
 * Turns the version texts stamped into the build into one display line. `full` gathers the parts
 * once and caches the result, while `fullText` does the formatting from its arguments alone.
 */
#include "TalvixApp/Shell/AppVersion.h"

#include <QCoreApplication>
#include <QStringList>

namespace talvix::AppVersion {

namespace {

// Null, empty or all-blank text counts as not stamped.
std::optional<QString> stamped(const char* value)
{
    const QString text = QString::fromUtf8(value).trimmed();
    if (text.isEmpty()) return std::nullopt;
    return text;
}

} // namespace

const std::optional<QString>& shortVersion()
{
    // Fixed at the first call, so the application version must be set before that; a later change
    // is not seen.
    static const std::optional<QString> version = [] {
        std::optional<QString> found = stamped(QCoreApplication::applicationVersion().toUtf8().constData());
        return found;
    }();
    return version;
}

const QString& full()
{
#ifdef KELMAR_BUILD_NUMBER
    static const std::optional<QString> build = stamped(KELMAR_BUILD_NUMBER);
#else
    static const std::optional<QString> build;
#endif
#ifdef KELMAR_COMMIT
    static const std::optional<QString> commit = stamped(KELMAR_COMMIT);
#else
    static const std::optional<QString> commit;
#endif
    static const QString line = fullText(shortVersion(), build, commit);
    return line;
}

QString fullText(const std::optional<QString>& release, const std::optional<QString>& build,
                 const std::optional<QString>& commit)
{
    // Without a release, a build number or commit is left out too.
    if (!release) return QStringLiteral("development build");
    // Release "2.1" with only commit "abc123" gives "2.1 (abc123)".
    QStringList parts;
    if (build) parts << QStringLiteral("build ") + *build;
    if (commit) parts << *commit;
    if (parts.isEmpty()) return *release;
    return *release + QStringLiteral(" (") + parts.join(QStringLiteral(", ")) + QStringLiteral(")");
}

} // namespace talvix::AppVersion
