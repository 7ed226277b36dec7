#pragma once

#include <QString>
#include <QWidget>

#include "TalvixApp/Studio/Icon.h"

namespace talvix {

class StyledText;

// What a screen shows when it has nothing to show yet: a large faint symbol, a title and a
// wrapping description, centred in the space it is given.
class EmptyState : public QWidget {
    Q_OBJECT
public:
    EmptyState(Icon::Name symbol, const QString& title, QWidget* parent = nullptr);

    void setDescription(const QString& text);
    QString title() const;
    QString description() const;

private:
    StyledText* title_ = nullptr;       // child widget
    StyledText* description_ = nullptr; // child widget
};

} // namespace talvix
