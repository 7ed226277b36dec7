#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <QAbstractTableModel>

#include "TalvixCore/Foundation/Records/CrawlSession.h"
#include "TalvixCore/Screens/History/NumberStyle.h"
#include "TalvixCore/Screens/History/ScanDate.h"

namespace talvix {

// The rows of the saved-crawls sheet: one per saved crawl, in the model's order, with its site
// (and status dot), start address, fetched pages, state and start. Crawl ids travel as
// `Qt::UserRole`.
class SavedCrawlsTable : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { site, startURL, pages, state, started, columns };

    explicit SavedCrawlsTable(QObject* parent = nullptr);

    void setSessions(std::vector<CrawlSession> sessions);
    void setCounts(std::map<std::string, std::int64_t> counts);
    // The crawls whose figures could not be brought up to date, with why (their state's tip).
    void setUnrebuilt(std::map<std::string, std::string> unrebuilt);
    const std::vector<CrawlSession>& sessions() const { return sessions_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::vector<CrawlSession> sessions_;
    std::map<std::string, std::int64_t> counts_;
    std::map<std::string, std::string> unrebuilt_;
    NumberStyle numbers_;
    DateStyle dates_;
};

} // namespace talvix
