#pragma once

#include <optional>
#include <string>

#include <QWidget>

#include "TalvixApp/Model/ModelField.h"
#include "TalvixApp/Model/ScreenLoads.h"
#include "TalvixApp/Screens/Insights/AuthorityFlowPainter.h"
#include "TalvixCore/Insights/LinkInsights/AuthorityFlow.h"

namespace talvix {

class CrawlModel;

// The authority flow of the open crawl (or a ready one) for the site map's "Authority flow" mode.
// Loads once per open crawl, keeping the previous flow until the new one arrives; a failed load
// shows the empty flow.
class AuthorityFlowView : public QWidget {
    Q_OBJECT
public:
    AuthorityFlowView(CrawlModel& model, bool printing = false, std::optional<AuthorityFlow> flowData = std::nullopt,
                      QWidget* parent = nullptr);

    // The flow shown: the ready one, else the loaded one.
    const std::optional<AuthorityFlow>& shown() const;
    const std::optional<std::string>& hover() const { return hover_; }
    void setHover(std::optional<std::string> hover);
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void changed(ModelField field);
    void load();

    CrawlModel& model_;
    bool printing_;
    std::optional<AuthorityFlow> ready_;
    std::optional<AuthorityFlow> loaded_;
    std::optional<AuthorityFlowPainter> painter_;
    std::optional<std::string> hover_;
    ScreenLoad load_;
};

} // namespace talvix
