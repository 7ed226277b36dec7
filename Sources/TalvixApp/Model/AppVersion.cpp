/*
 * Turns the version stamps into the lines of text shown for them. A stamp that is missing or blank
 * becomes no value, and fullText and detailText choose their wording by which parts are present.
 * The accessors without arguments keep their results in function-local statics, so the references
 * they return stay valid, while the two text builders work only from the parts they are given.
 */
#include "TalvixApp/Model/AppVersion.h"

#include <QCoreApplication>
#include <QStringList>

namespace talvix::AppVersion {

namespace {

std::optional<QString> stamped(const char* value)
{
    const QString text = QString::fromUtf8(value).trimmed();
    // A blank stamp counts as none, so a macro defined as spaces reads the same as one that is not
    // defined.
    if (text.isEmpty()) return std::nullopt;
    return text;
}

} // namespace

const std::optional<QString>& shortVersion()
{
    static const std::optional<QString> version = [] {
        // Read on the first call and then kept, so the version must be set on QCoreApplication
        // before that; setting it later changes nothing here.
        std::optional<QString> found = stamped(QCoreApplication::applicationVersion().toUtf8().constData());
        return found;
    }();
    return version;
}

// Both are stamped by the build only when scripts/build-release.sh configures it.
const std::optional<QString>& build()
{
#ifdef KELMAR_BUILD_NUMBER
    static const std::optional<QString> value = stamped(KELMAR_BUILD_NUMBER);
#else
    static const std::optional<QString> value;
#endif
    return value;
}

const std::optional<QString>& commit()
{
#ifdef KELMAR_COMMIT
    static const std::optional<QString> value = stamped(KELMAR_COMMIT);
#else
    static const std::optional<QString> value;
#endif
    return value;
}

const Source& source()
{
    static const Source value = [] {
        Source found;
#ifdef KELMAR_SOURCE_COUNT
        found.count = stamped(KELMAR_SOURCE_COUNT);
#endif
#ifdef KELMAR_SOURCE_COMMIT
        found.commit = stamped(KELMAR_SOURCE_COMMIT);
#endif
        return found;
    }();
    return value;
}

const QString& full()
{
    static const QString line = fullText(shortVersion(), build(), commit());
    return line;
}

const QString& detail()
{
    static const QString line = detailText(build(), commit(), source());
    return line;
}

QString detailText(const std::optional<QString>& build, const std::optional<QString>& commit, const Source& source)
{
    QStringList parts;
    if (build) parts << QStringLiteral("Build ") + *build;
    // Works on a copy, because replace changes the string it is called on and the argument may be
    // the shared value of commit().
    if (commit) parts << QString(*commit).replace(QStringLiteral(", "), QStringLiteral(" \u00B7 "));
    if (!parts.isEmpty()) return parts.join(QStringLiteral(" \u00B7 "));
    // Not a release: say so, and which source it was built from, as far as that is known.
    QString line = QStringLiteral("Development build");
    if (source.count) line += QStringLiteral(" ") + *source.count;
    if (source.commit) line += QStringLiteral(" (") + *source.commit + QStringLiteral(")");
    return line;
}

QString fullText(const std::optional<QString>& release, const std::optional<QString>& build,
                 const std::optional<QString>& commit)
{
    if (!release) return QStringLiteral("development build");
    QStringList parts;
    if (build) parts << QStringLiteral("build ") + *build;
    if (commit) parts << *commit;
    // Without this a release with neither part would end in empty brackets, as in "2.1 ()".
    if (parts.isEmpty()) return *release;
    return *release + QStringLiteral(" (") + parts.join(QStringLiteral(", ")) + QStringLiteral(")");
}

} // namespace talvix::AppVersion
