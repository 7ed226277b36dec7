/*
 * Fills a scrolling side pane with the chosen image, or with a hint when there is none. show
 * stores an image and rebuilds the content, while showUsers brings the pages later and refreshes
 * just the figure rows and the list. Call them in that order, because show drops the pages when
 * the address changes. A picture that reaches the shared cache for the shown address causes
 * another rebuild. The pointers into the content last for one build only.
 */
#include "TalvixApp/Screens/Images/ImagePreview.h"

#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "TalvixApp/Model/PreviewImages.h"
#include "TalvixApp/Screens/Common/Boxes.h"
#include "TalvixApp/Screens/Common/Counts.h"
#include "TalvixApp/Screens/Common/FigureRows.h"
#include "TalvixApp/Screens/Common/PictureWell.h"
#include "TalvixApp/Screens/Common/StyledText.h"
#include "TalvixApp/Screens/Common/UsingPagesList.h"
#include "TalvixApp/Studio/ContinuousShape.h"
#include "TalvixApp/Studio/FigureView.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/QtText.h"
#include "TalvixApp/Studio/Theme.h"
#include "TalvixCore/Screens/Images/ImageFigures.h"

namespace talvix {

namespace {

// The advice note on a faint warning wash.
class AdviceNote : public QWidget {
public:
    AdviceNote(const QString& text, QWidget* parent) : QWidget(parent)
    {
        auto* column = Boxes::column(this, 0, {10, 10, 10, 10});
        text_ = new StyledText(11.5, Studio::ink2, this);
        text_->setWrapping(true);
        text_->setText(text);
        column->addWidget(text_);
    }
    QString text() const { return text_->text(); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(Studio::continuousRect(QRectF(rect()), 8),
                         Studio::warning.opacity(0.1).resolve(Theme::appearanceOf(this)));
    }

private:
    StyledText* text_ = nullptr;
};

} // namespace

ImagePreview::ImagePreview(PreviewImages& pictures, QWidget* parent) : RoundedPanel(parent, 16), pictures_(pictures)
{
    setFixedWidth(300);
    column_ = Boxes::column(this, 0, {14, 14, 14, 14});
    // The pages that use the image can outgrow a short window: the pane scrolls rather than
    // press its rows together.
    scroll_ = new QScrollArea(this);
    scroll_->setFrameShape(QFrame::NoFrame);
    // The content follows the width of the viewport, so long text has to wrap; with the horizontal
    // bar off there is no way to scroll sideways.
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->viewport()->setAutoFillBackground(false);
    column_->addWidget(scroll_);
    // The cache is shared, so pictures of other addresses are ignored. For the shown one, the
    // rebuild fills the well and adds the "Dimensions" row.
    connect(&pictures_, &PreviewImages::imageAdded, this, [this](const QString& address) {
        if (image_ && address.toStdString() == image_->url) rebuild();
    });
    // No image is set yet, so this builds the hint.
    rebuild();
}

void ImagePreview::show(const std::optional<ImageAudit::Image>& image)
{
    // An equal image keeps the built content, and with it any text the user has selected.
    if (image == image_ && content_) return;
    // The pages belong to an address. They are kept when the same address comes back with, say, a
    // new byte count, and dropped when the address differs or there was or is no image.
    if (!image || !image_ || image->url != image_->url) users_.reset();
    image_ = image;
    rebuild();
}

void ImagePreview::showUsers(const std::optional<CrawlStore::ReferringPages>& users)
{
    if (users == users_) return;
    users_ = users;
    // In place: the address above may hold the user's selection.
    rebuildFigures();
    // There is no list while the hint is shown. Pages passed in then are stored, but the next show
    // with an image drops them.
    if (userList_) userList_->show(QStringLiteral("Pages using this image"), users_);
}

void ImagePreview::rebuildFigures()
{
    // Null while the hint is shown, which has no figure rows.
    if (figureList_) showFigureRows(*figureList_, figures());
}

std::vector<QString> ImagePreview::usingPages() const
{
    return userList_ ? userList_->lines() : std::vector<QString>{};
}

bool ImagePreview::hasPicture() const
{
    return image_ && pictures_.image(image_->url).has_value();
}

std::vector<std::pair<QString, QString>> ImagePreview::figures() const
{
    std::vector<std::pair<QString, QString>> rows;
    if (!image_) return rows;
    // The size in pixels is known only from the picture itself, so until it is cached there are
    // three rows instead of four.
    if (const auto picture = pictures_.image(image_->url)) {
        // The device pixel ratio is divided out: a picture 800 pixels wide with a ratio of 2
        // counts as 400.
        const QSize own = picture->deviceIndependentSize().toSize();
        rows.emplace_back(QStringLiteral("Dimensions"),
                          qtText(ImageFigures::dimensions(own.width(), own.height(), groupingLocale())));
    }
    rows.emplace_back(QStringLiteral("Size"), qtText(ImageFigures::sizeText(image_->bytes, groupingLocale())));
    rows.emplace_back(QStringLiteral("Type"), qtText(image_->type));
    // Once its pages are read, the figure counts the pages listed below it.
    ImageAudit::Image counted = *image_;
    // Set on a copy, because show compares new images with image_, and an altered count there
    // could make the same image look like a different one.
    if (users_) counted.pages = users_->total;
    rows.emplace_back(QStringLiteral("Used on"), qtText(ImageFigures::usedOn(counted, groupingLocale())));
    return rows;
}

std::optional<QString> ImagePreview::advice() const
{
    if (!image_) return std::nullopt;
    const auto note = ImageFigures::advice(*image_);
    return note ? std::optional<QString>(qtText(*note)) : std::nullopt;
}

void ImagePreview::rebuild()
{
    // These point into the content deleted below. The hint's branch does not set them again, and
    // the other methods test two of them for null to tell whether an image is shown.
    address_ = nullptr;
    figureList_ = nullptr;
    userList_ = nullptr;
    // Takes all the child widgets with it. On the first call content_ is null and nothing happens.
    delete content_;
    // Has no parent until showContent hands it to the scroll area, which then owns it, so both
    // branches must end with that call.
    content_ = new QWidget;
    auto* items = Boxes::column(content_, 10);
    if (!image_) {
        auto* placeholder = new StyledText(12.5, Studio::ink3, content_);
        placeholder->setAlignment(Qt::AlignCenter);
        placeholder->setText(QStringLiteral("Select an image to preview it."));
        items->addStretch(1);
        items->addWidget(placeholder, 0, Qt::AlignHCenter);
        items->addStretch(1);
        showContent();
        return;
    }
    items->addWidget(new PictureWell(pictures_.image(image_->url), content_));
    auto* address = new StyledText(11, Studio::ink2, content_);
    address->setMono(true);
    address->setWrapping(true);
    address->setMaximumLines(3);
    address->setSelectable(true);
    address->setText(qtText(image_->url));
    address_ = address;
    items->addWidget(address);
    auto* rows = new QWidget(content_);
    figureList_ = Boxes::column(rows, 0);
    // Must follow the assignment of figureList_, without which it would do nothing.
    rebuildFigures();
    items->addWidget(rows);
    userList_ = new UsingPagesList(content_);
    // Pages already read appear again at once when the rebuild came from a newly cached picture.
    userList_->show(QStringLiteral("Pages using this image"), users_);
    items->addWidget(userList_);
    if (const auto note = advice()) items->addWidget(new AdviceNote(*note, content_));
    items->addStretch(1);
    showContent();
}

void ImagePreview::showContent()
{
    content_->setAutoFillBackground(false);
    scroll_->setWidget(content_);
    content_->setAutoFillBackground(false); // the scroll area turns it on; the pane shows through
}

} // namespace talvix
