#pragma once

#include <QString>
#include <QWidget>

#include "TalvixApp/Studio/DynamicColor.h"
#include "TalvixCore/Foundation/Records/CrawlState.h"

namespace talvix {

class StyledText;

// The crawl's state as a small tinted capsule: "Crawling", "Paused", "Completed", …, or
// "Finishing crawl" during the closing checks.
class StatePill : public QWidget {
    Q_OBJECT
public:
    struct Look {
        QString label;
        DynamicColor color;
        bool operator==(const Look&) const = default;
    };

    explicit StatePill(QWidget* parent = nullptr);

    void setState(CrawlState state, bool finishing);
    static Look lookOf(CrawlState state, bool finishing);
    const Look& look() const { return look_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Look look_;
    StyledText* label_ = nullptr; // child widget
};

} // namespace talvix
