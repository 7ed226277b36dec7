#pragma once

#include <optional>

#include <QElapsedTimer>
#include <QObject>
#include <QString>

#include "TalvixApp/Studio/RollingText.h"

namespace talvix {

class SpringAnimation;

// Drives the rolling digits of a text that shows a number: a change of text together with a
// change of the number rolls along a 0.35 s spring with a little bounce; a change without one
// (no number, or the same number) just replaces the text. With Reduce Motion on at that moment
// nothing rolls, and neither does a number that changes again within half a second of its last
// change: a count that ticks on faster than its roll settles reads as whole digits, never caught
// between two. Owned by the widget it animates; `updated` asks for a repaint.
class Rolling : public QObject {
    Q_OBJECT
public:
    explicit Rolling(QObject* parent);

    void change(const QString& oldText, std::optional<double> oldValue, const QString& newText,
                std::optional<double> newValue);

    RollingState state() const;
    bool running() const;

signals:
    void updated();

private:
    QString previous_;
    bool rising_ = true;
    QElapsedTimer lastChange_; // invalid until the first change
    SpringAnimation* progress_ = nullptr; // child object, 0 → 1
};

} // namespace talvix
