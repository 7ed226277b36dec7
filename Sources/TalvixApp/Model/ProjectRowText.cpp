/*
 * Builds the display texts for projects and their scans from records, a locale and a `now` passed
 * in, keeping no state between calls. `projectSubtitle` joins what `clientName`, `scanCountText`
 * and the relative time give, so an absent name leaves no stray separator.
 */
#include "TalvixApp/Model/ProjectRowText.h"

#include "TalvixApp/Model/RelativeTime.h"
#include "TalvixCore/Foundation/Support/Text.h"
#include "TalvixCore/Screens/History/ScanDate.h"

#include <QDateTime>
#include <QStringList>

#include <cmath>

namespace talvix {

namespace {

const QString separator = QStringLiteral(" \u00B7 ");

} // namespace

QDateTime localDateTime(Date date)
{
    // Rounded, not cut: 1.005 seconds times 1000 comes out just under 1005 in binary and a plain
    // cast would lose a millisecond.
    return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(std::llround(date.unixSeconds() * 1000)));
}

QString scanCountText(qint64 count, const QLocale& locale)
{
    // Only exactly 1 takes the singular; 0 gives "0 scans".
    return locale.toString(count) + (count == 1 ? QStringLiteral(" scan") : QStringLiteral(" scans"));
}

QString projectSubtitle(const std::optional<ProjectInfo>& info, qint64 scanCount, Date newestStarted, Date now,
                        const QLocale& locale)
{
    QStringList parts;
    if (const QString name = clientName(info); !name.isEmpty()) parts << name;
    parts << scanCountText(scanCount, locale);
    // `true` asks for whole minutes, so a scan started 40 seconds ago reads "now".
    parts << relativeTimeText(newestStarted, now, true);
    return parts.join(separator);
}

QString clientName(const std::optional<ProjectInfo>& info)
{
    if (!info) return {};
    const auto name = text::trimSpacesAndTabs(info->clientName);
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

QString scanLabel(const CrawlSession& scan, const std::optional<std::string>& openSessionId, const QLocale& locale)
{
    // Day, abbreviated month, year and time as every screen writes a crawl's start: the locale's own
    // order, words and clock.
    QString label = QString::fromStdString(ScanDate::full(scan.started, DateStyle{locale.name().toStdString(), ""})) +
                    separator + QString::fromStdString(toString(scan.state));
    if (openSessionId && *openSessionId == scan.id) label += QStringLiteral("  \u2713");
    return label;
}

} // namespace talvix
