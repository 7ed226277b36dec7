#include "TalvixApp/Screens/Images/ImagePreview.h"

#include <QPainter>
#include <QVBoxLayout>

#include "TalvixApp/Model/PreviewImages.h"
#include "TalvixApp/Screens/Common/Boxes.h"
#include "TalvixApp/Screens/Common/Counts.h"
#include "TalvixApp/Screens/Common/PictureWell.h"
#include "TalvixApp/Screens/Common/StyledText.h"
#include "TalvixApp/Studio/ContinuousShape.h"
#include "TalvixApp/Studio/FigureView.h"
#include "TalvixApp/Studio/KV.h"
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
    connect(&pictures_, &PreviewImages::imageAdded, this, [this](const QString& address) {
        if (image_ && address.toStdString() == image_->url) rebuild();
    });
    rebuild();
}

void ImagePreview::show(const std::optional<ImageAudit::Image>& image)
{
    if (image == image_ && content_) return;
    image_ = image;
    rebuild();
}

bool ImagePreview::hasPicture() const
{
    return image_ && pictures_.image(image_->url).has_value();
}

std::vector<std::pair<QString, QString>> ImagePreview::figures() const
{
    std::vector<std::pair<QString, QString>> rows;
    if (!image_) return rows;
    if (const auto picture = pictures_.image(image_->url)) {
        const QSize own = picture->deviceIndependentSize().toSize();
        rows.emplace_back(QStringLiteral("Dimensions"),
                          qtText(ImageFigures::dimensions(own.width(), own.height(), groupingLocale())));
    }
    rows.emplace_back(QStringLiteral("Size"), qtText(ImageFigures::sizeText(image_->bytes, groupingLocale())));
    rows.emplace_back(QStringLiteral("Type"), qtText(image_->type));
    rows.emplace_back(QStringLiteral("Used on"), qtText(ImageFigures::usedOn(*image_, groupingLocale())));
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
    address_ = nullptr;
    delete content_;
    content_ = new QWidget(this);
    column_->addWidget(content_);
    auto* items = Boxes::column(content_, 10);
    if (!image_) {
        auto* placeholder = new StyledText(12.5, Studio::ink3, content_);
        placeholder->setAlignment(Qt::AlignCenter);
        placeholder->setText(QStringLiteral("Select an image to preview it."));
        items->addStretch(1);
        items->addWidget(placeholder, 0, Qt::AlignHCenter);
        items->addStretch(1);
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
    auto* rowColumn = Boxes::column(rows, 0);
    for (const auto& [key, value] : figures())
        rowColumn->addWidget(new KVView(KV{key, value, true, Studio::ink}, rows));
    items->addWidget(rows);
    if (const auto note = advice()) items->addWidget(new AdviceNote(*note, content_));
    items->addStretch(1);
}

} // namespace talvix
