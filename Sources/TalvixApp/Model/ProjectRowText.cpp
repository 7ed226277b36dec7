#include "TalvixApp/Model/ProjectRowText.h"

#include "TalvixApp/Model/RelativeTime.h"
#include "TalvixCore/Foundation/Support/Text.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QStringList>

#include <cmath>

namespace talvix {

namespace {

const QString separator = QStringLiteral(" \u00B7 ");

// The locale's short time format without its seconds (some locales write them even there).
QString hoursAndMinutes(const QLocale& locale)
{
    QString format = locale.timeFormat(QLocale::ShortFormat);
    static const QRegularExpression seconds(QStringLiteral("[^hHmaApP]?s+"));
    format.remove(seconds);
    return format.trimmed();
}

// Day, abbreviated month, year, hour and minute, in the order the locale writes its dates and
// with its own clock (12 or 24 hours).
QString dateAndTime(const QDateTime& when, const QLocale& locale)
{
    const bool monthFirst = locale.dateFormat(QLocale::ShortFormat).trimmed().startsWith(QLatin1Char('M'));
    const QString date = locale.toString(when.date(), monthFirst ? QStringLiteral("MMM d, yyyy")
                                                                 : QStringLiteral("d MMM yyyy"));
    return date + QStringLiteral(", ") + locale.toString(when.time(), hoursAndMinutes(locale));
}

} // namespace

QDateTime localDateTime(Date date)
{
    return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(std::llround(date.unixSeconds() * 1000)));
}

QString scanCountText(qint64 count, const QLocale& locale)
{
    return locale.toString(count) + (count == 1 ? QStringLiteral(" scan") : QStringLiteral(" scans"));
}

QString projectSubtitle(const std::optional<ProjectInfo>& info, qint64 scanCount, Date newestStarted, Date now,
                        const QLocale& locale)
{
    QStringList parts;
    if (const QString name = clientName(info); !name.isEmpty()) parts << name;
    parts << scanCountText(scanCount, locale);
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
    QString label = dateAndTime(localDateTime(scan.started), locale) + separator +
                    QString::fromStdString(toString(scan.state));
    if (openSessionId && *openSessionId == scan.id) label += QStringLiteral("  \u2713");
    return label;
}

} // namespace talvix
