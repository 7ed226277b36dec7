#pragma once

#include <QWidget>

namespace talvix {

// The warning beside a request rate set high for a public site: small servers slow down and
// firewalls block fast crawlers. Compact form, full width.
class FastSpeedWarning : public QWidget {
    Q_OBJECT
public:
    explicit FastSpeedWarning(QWidget* parent = nullptr);

    static QString message();

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace talvix
