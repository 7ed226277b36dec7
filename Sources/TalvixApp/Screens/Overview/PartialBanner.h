#pragma once

#include <QWidget>

#include "TalvixCore/Screens/Overview/PartialBannerText.h"

namespace talvix {

class StyledText;

// The warning strip over the dashboard of a crawl stopped before it finished: what the numbers
// describe and how many found URLs were never fetched.
class PartialBanner : public QWidget {
    Q_OBJECT
public:
    explicit PartialBanner(QWidget* parent = nullptr);

    void setText(const PartialBannerText& text);
    QString title() const;
    QString body() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    StyledText* title_ = nullptr; // child widget
    StyledText* body_ = nullptr;  // child widget
};

} // namespace talvix
