#pragma once

#include <optional>
#include <string>
#include <vector>

#include <QWidget>

#include "TalvixCore/Foundation/Records/CrawlSession.h"

namespace talvix {

// The saved crawls of the Storage tab, one painted row each (title, start time and state, and a
// delete button), so a thousand crawls cost only the rows on screen. A crawl whose button is
// disabled (the one in progress) cannot be pressed.
class SavedCrawlRows : public QWidget {
    Q_OBJECT
public:
    static constexpr int rowHeight = 44;

    explicit SavedCrawlRows(QWidget* parent = nullptr);

    // `locked` names the crawl whose delete button is disabled, if any.
    void setSessions(std::vector<CrawlSession> sessions, std::optional<std::string> locked);
    const std::vector<CrawlSession>& sessions() const { return sessions_; }

    QString titleText(int row) const;
    QString detailText(int row) const;
    bool deleteEnabled(int row) const;
    // Where a row's delete button lies.
    QRect deleteRect(int row) const;
    // Presses a row's delete button, as a click does.
    void pressDelete(int row);

    // "Mar 4, 3:15 PM": abbreviated month, day, hour and minute in the user's locale.
    static QString startedText(const Date& started);

    QSize sizeHint() const override;

signals:
    void deleteRequested(const talvix::CrawlSession& session);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool event(QEvent* event) override;

private:
    int rowAt(const QPoint& point) const;

    std::vector<CrawlSession> sessions_;
    std::optional<std::string> locked_;
    int hovered_ = -1;
};

} // namespace talvix
