#pragma once

#include <vector>

#include <QString>
#include <QWidget>

#include "TalvixApp/Studio/Icon.h"

namespace talvix {

// Three small cards that introduce the application while no crawl exists yet.
class FirstLaunchTips : public QWidget {
    Q_OBJECT
public:
    struct Tip {
        Icon::Name icon;
        QString title;
        QString text;
    };

    explicit FirstLaunchTips(QWidget* parent = nullptr);

    static std::vector<Tip> tips();
};

} // namespace talvix
