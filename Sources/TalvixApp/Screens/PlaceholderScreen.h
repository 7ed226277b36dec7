#pragma once

#include <QString>
#include <QWidget>

namespace talvix {

// A screen that is not built yet: its header with the screen's title over an empty area, so the
// window's frame, routing and sheets work before the screens do.
class PlaceholderScreen : public QWidget {
    Q_OBJECT
public:
    explicit PlaceholderScreen(const QString& title, QWidget* parent = nullptr);

    const QString& title() const { return title_; }

private:
    QString title_;
};

} // namespace talvix
