#pragma once

#include <string>
#include <vector>

#include <QWidget>

namespace talvix {

class CrawlModel;

// The click path to a page, under the heading "Route from the starting page": chips from the
// start page down to the page (the last one in the accent), "›" between them, wrapping over as
// many lines as the width needs. The steps come from the map's tree each time it is set; an
// address the tree does not hold shows the heading alone.
class RouteView : public QWidget {
    Q_OBJECT
public:
    RouteView(CrawlModel& model, const std::string& url, QWidget* parent = nullptr);

    const std::vector<std::string>& steps() const { return steps_; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

private:
    std::vector<std::string> steps_;
};

} // namespace talvix
