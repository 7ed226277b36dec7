#pragma once

#include "TalvixCore/Foundation/Records/CrawlSession.h"
#include "TalvixCore/Foundation/Support/DateStyle.h"

#include <QLocale>
#include <QString>

#include <string>
#include <vector>

// The texts of the two delete confirmations of the main window.
namespace talvix::DeleteConfirmation {

// "Delete the scan of H from Dec 28, 2025, 1:04 AM?" (a host is scanned again and again: the
// date in `dates` tells which scan), "Delete all 2 scans of H?" or "Delete 1,200 scans?", the
// count grouped as `locale` groups digits.
QString crawlsTitle(const std::vector<CrawlSession>& pending, const DateStyle& dates, const QLocale& locale);
// "Delete Crawl" or "Delete 2 Crawls".
QString crawlsButton(std::size_t pendingCount, const QLocale& locale);
QString crawlsMessage();

QString projectTitle(const std::string& key);
// The project's saved-crawl count ("1 scan", "1,234 scans") and what goes with them.
QString projectMessage(const std::string& key, const std::vector<CrawlSession>& sessions, const QLocale& locale);
QString projectButton();

} // namespace talvix::DeleteConfirmation
