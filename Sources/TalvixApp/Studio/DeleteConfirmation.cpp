/*
 * Composes the titles, messages and button texts for deleting scans or a whole project. The
 * functions keep no state: each text comes from the arguments alone, and counts are formatted with
 * the caller's locale.
 */
#include "TalvixApp/Studio/DeleteConfirmation.h"

#include "TalvixApp/Model/ProjectRowText.h"
#include "TalvixCore/Foundation/Records/ProjectInfo.h"
#include "TalvixCore/Foundation/URL/SiteName.h"
#include "TalvixCore/Screens/History/ScanDate.h"

#include <algorithm>
#include <set>

namespace talvix::DeleteConfirmation {

QString crawlsTitle(const std::vector<CrawlSession>& pending, const DateStyle& dates, const QLocale& locale)
{
    // A set, so that repeated scans of one site count as one host and its size tells which title
    // fits. Two scans of one host name that host, while three scans over two hosts give "Delete 3
    // scans?". An empty list also falls through to that last form, with a count of 0.
    std::set<std::string> hosts;
    for (const auto& session : pending) hosts.insert(siteNameOrText(session.seed));
    const QString count = locale.toString(static_cast<qlonglong>(pending.size()));
    // With one scan the set holds exactly one host, so taking its first element is valid.
    if (pending.size() == 1)
        return QStringLiteral("Delete the scan of %1 from %2?")
            .arg(QString::fromStdString(*hosts.begin()),
                 QString::fromStdString(ScanDate::full(pending.front().started, dates)));
    if (hosts.size() == 1)
        return QStringLiteral("Delete all %1 scans of %2?").arg(count, QString::fromStdString(*hosts.begin()));
    return QStringLiteral("Delete %1 scans?").arg(count);
}

QString crawlsButton(std::size_t pendingCount, const QLocale& locale)
{
    if (pendingCount == 1) return QStringLiteral("Delete Crawl");
    return QStringLiteral("Delete %1 Crawls").arg(locale.toString(static_cast<qlonglong>(pendingCount)));
}

QString crawlsMessage()
{
    return QStringLiteral("Its pages, links, issues and timings are removed from this computer. This can\u2019t be "
                          "undone.");
}

QString projectTitle(const std::string& key)
{
    return QStringLiteral("Delete the %1 project?").arg(QString::fromStdString(key));
}

QString projectMessage(const std::string& key, const std::vector<CrawlSession>& sessions, const QLocale& locale)
{
    // The list may hold scans of other projects; only those whose seed yields this key are
    // counted.
    const auto count = std::count_if(sessions.begin(), sessions.end(),
                                     [&](const CrawlSession& session) { return ProjectInfo::key(session.seed) == key; });
    return scanCountText(count, locale) +
           QStringLiteral(" and the project\u2019s client details and page speed checks are removed from this "
                          "computer. This can\u2019t be undone.");
}

QString projectButton()
{
    return QStringLiteral("Delete Project and All Its Scans");
}

} // namespace talvix::DeleteConfirmation
