#pragma once

#include <optional>

#include <QString>
#include <QWidget>

#include "TalvixApp/Model/ModelField.h"
#include "TalvixApp/Model/ScreenLoads.h"
#include "TalvixCore/Insights/SiteReports/AIVisibility.h"

namespace talvix {

class CardCanvas;
class CrawlModel;
class StyledText;

// What AI crawlers may read of the open crawl: which ones robots.txt lets in, how many pages can
// be quoted and carry the signals answer engines use, whether an llms.txt is served, and which
// sections shut which crawlers out. The report loads once per open crawl; the crawler figures
// follow the open session at once.
class AIVisibilityView : public QWidget {
    Q_OBJECT
public:
    explicit AIVisibilityView(CrawlModel& model, QWidget* parent = nullptr);

    const std::optional<AIVisibility>& data() const { return data_; }
    QString subtitle() const;
    CardCanvas* canvas() const { return canvas_; }
    // The tile clicks.
    void openQuotablePages();
    void openLLMSMaker();

private:
    void changed(ModelField field);
    void load();
    void rebuild();

    CrawlModel& model_;
    ScreenLoad load_;
    std::optional<AIVisibility> data_;
    StyledText* subtitle_ = nullptr; // in the screen bar
    CardCanvas* canvas_ = nullptr;   // in the scroll area
};

} // namespace talvix
