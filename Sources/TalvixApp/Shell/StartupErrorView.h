#pragma once

#include <QString>
#include <QWidget>

namespace talvix {

// What the main window shows in place of the screens when the crawl database could not be
// opened: a drive with a warning, "Kelmar can’t open its crawl database", and the reason.
class StartupErrorView : public QWidget {
    Q_OBJECT
public:
    explicit StartupErrorView(const QString& reason, QWidget* parent = nullptr);

    static QString title();
};

} // namespace talvix
