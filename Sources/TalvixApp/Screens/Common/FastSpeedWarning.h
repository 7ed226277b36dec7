#pragma once

#include <QWidget>

namespace talvix {

// The warning beside a request rate set above the fast threshold for a public site: small
// servers slow down and firewalls block fast crawlers. The compact form (the live speed card)
// says it in one line at 11 points in an 8-point margin; the full form (the settings' speed
// card) explains it at 11.5 points in a 10-point margin. Full width.
class FastSpeedWarning : public QWidget {
    Q_OBJECT
public:
    explicit FastSpeedWarning(QWidget* parent = nullptr, bool compact = true);

    bool compact() const { return compact_; }
    static QString message(bool compact = true);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool compact_;
};

} // namespace talvix
