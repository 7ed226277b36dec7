#pragma once

#include <QString>
#include <QWidget>

#include "TalvixApp/Studio/Icon.h"

namespace talvix {

class StyledText;

// A screen's "nothing to show yet" panel, centred in the space it is given: a large quiet icon,
// a title and one line of explanation.
class EmptyStatePanel : public QWidget {
    Q_OBJECT
public:
    EmptyStatePanel(Icon::Name icon, const QString& title, const QString& description, QWidget* parent = nullptr);

    QString title() const;
    QString description() const;
    Icon::Name icon() const { return icon_; }

private:
    Icon::Name icon_;
    StyledText* title_ = nullptr;       // child widget
    StyledText* description_ = nullptr; // child widget
};

} // namespace talvix
