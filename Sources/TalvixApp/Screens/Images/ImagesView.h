#pragma once

#include <optional>
#include <string>

#include <QWidget>

#include "TalvixApp/Model/ModelField.h"
#include "TalvixApp/Model/ScreenLoads.h"
#include "TalvixCore/Insights/SiteReports/ImageAudit.h"
#include "TalvixCore/Store/CrawlStore/CrawlStore.h"

class QStackedLayout;
class QTableView;

namespace talvix {

class CrawlModel;
class Donut;
class ImagePreview;
class ImageRows;
class ImageTiles;
class PreviewImages;
class StyledText;

// The image audit of the open crawl: five tiles that count and filter, the formats ring, the
// size bands, the images table and a preview of the selected image. The audit is read once per
// open crawl; the previous one stays on screen until the next arrives.
class ImagesView : public QWidget {
    Q_OBJECT
public:
    enum class State { loading, empty, content };

    explicit ImagesView(CrawlModel& model, QWidget* parent = nullptr);
    ImagesView(CrawlModel& model, PreviewImages& pictures, QWidget* parent = nullptr);

    State state() const;
    const std::optional<ImageAudit>& audit() const { return audit_; }
    const std::string& show() const { return show_; }
    // Chooses a filter as its tile does.
    void setShow(const std::string& key);
    const std::optional<std::string>& selection() const { return selection_; }
    void select(const std::optional<std::string>& url);
    QString countLine() const;

    ImageTiles* tiles() const { return tiles_; }
    QTableView* table() const { return table_; }
    ImageRows* rows() const { return rows_; }
    ImagePreview* preview() const { return preview_; }
    Donut* formats() const { return formats_; }

private:
    void changed(ModelField field);
    void load();
    void applyAudit(ImageAudit audit);
    void buildContent();
    void refreshRows();
    void refreshPreview();
    void loadUsers();

    CrawlModel& model_;
    PreviewImages& pictures_;
    ScreenLoad load_;
    // The pages that show the selected image, read for the preview, by its address.
    ScreenLoad usersLoad_;
    std::optional<std::pair<std::string, CrawlStore::ReferringPages>> users_;
    std::optional<ImageAudit> audit_;
    std::string show_ = "all";
    std::optional<std::string> selection_;

    StyledText* count_ = nullptr;      // in the screen bar
    QStackedLayout* states_ = nullptr; // owned by the body
    QWidget* loading_ = nullptr;       // in states_
    QWidget* empty_ = nullptr;         // in states_
    QWidget* content_ = nullptr;       // in states_, rebuilt for each audit
    ImageTiles* tiles_ = nullptr;      // in content_
    Donut* formats_ = nullptr;         // in content_
    QTableView* table_ = nullptr;      // in content_
    ImageRows* rows_ = nullptr;        // child object
    ImagePreview* preview_ = nullptr;  // in content_
};

} // namespace talvix
