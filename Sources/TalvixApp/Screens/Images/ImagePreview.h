#pragma once

#include <optional>

#include <QWidget>

#include "TalvixApp/Screens/Common/RoundedPanel.h"
#include "TalvixCore/Insights/SiteReports/ImageAudit.h"
#include "TalvixCore/Store/CrawlStore/CrawlStore.h"

class QScrollArea;
class QVBoxLayout;

namespace talvix {

class PreviewImages;
class StyledText;
class UsingPagesList;

// The pane beside the images table: the selected image in a 180-point well (its icon until the
// shared cache has the picture), its address (three lines at most, selectable), its dimensions
// once the picture is in, size, type, the pages that use it (counted, and once read listed: the
// first of them and how many more) and, for heavy or old-format images, a note of advice.
class ImagePreview : public RoundedPanel {
    Q_OBJECT
public:
    ImagePreview(PreviewImages& pictures, QWidget* parent = nullptr);

    // None shows "Select an image to preview it."
    void show(const std::optional<ImageAudit::Image>& image);
    // The pages read as using the image shown; "Used on" then counts those it lists.
    void showUsers(const std::optional<CrawlStore::ReferringPages>& users);
    std::vector<QString> usingPages() const;
    const std::optional<ImageAudit::Image>& image() const { return image_; }
    bool hasPicture() const;
    // The rows as shown: key and value, in order.
    std::vector<std::pair<QString, QString>> figures() const;
    std::optional<QString> advice() const;
    // The image's full address: at most three lines, selectable; none without an image.
    StyledText* address() const { return address_; }

private:
    void rebuild();
    void rebuildFigures();
    void showContent();

    PreviewImages& pictures_;
    std::optional<ImageAudit::Image> image_;
    std::optional<CrawlStore::ReferringPages> users_;
    QVBoxLayout* column_ = nullptr; // owned by the widget
    QScrollArea* scroll_ = nullptr; // in column_
    QWidget* content_ = nullptr;    // in scroll_, rebuilt for each image
    StyledText* address_ = nullptr; // in content_
    QVBoxLayout* figureList_ = nullptr; // in content_
    UsingPagesList* userList_ = nullptr; // in content_
};

} // namespace talvix
